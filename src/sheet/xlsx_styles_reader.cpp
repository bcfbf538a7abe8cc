/*
 * Parses the styles part into the model. The elements named in kRawElements are kept verbatim in
 * book.raw_styles, and the items of the counted ones are tallied. Each cellXfs entry then becomes
 * a CellStyle: its number format id is resolved to code text, its font, fill, border and
 * style-format indices are checked against those tallies, and its alignment and protection
 * attributes are flattened to strings. The custom formats and the tallies must be gathered before
 * the cellXfs loop, because FormatCode and ReadIndex consult them.
 */
#include <map>

#include "sheet/xlsx_error.h"
#include "sheet/xlsx_number_formats.h"
#include "sheet/xlsx_styles.h"
#include "sheet/xml_reader.h"

namespace qrv::sheet {
namespace {

// The style elements carried through as read, with the name of their items.
constexpr std::pair<std::string_view, std::string_view> kRawElements[] = {
    {"fonts", "font"},
    {"fills", "fill"},
    {"borders", "border"},
    {"cellStyleXfs", "xf"},
    {"cellStyles", "cellStyle"},
    {"dxfs", "dxf"},
    {"tableStyles", ""},
    {"colors", ""},
    {"extLst", ""},
};

// Only children with the item's local name count, so whitespace and unrelated elements do not
// raise the bound that ReadIndex checks against.
std::size_t CountChildren(pugi::xml_node node, std::string_view item) {
    std::size_t count = 0;
    for (pugi::xml_node child : node.children())
        if (LocalName(child) == item) ++count;
    return count;
}

// An absent attribute means index 0. The bound is at least 1, so index 0 passes even when the
// element is missing or empty. With 3 fonts, "0" to "2" pass, while "3", "-1" and "x" fail the
// read.
std::uint32_t ReadIndex(pugi::xml_node xf, const char* attribute, std::size_t available) {
    std::string_view text = xf.attribute(attribute).value();
    if (text.empty()) return 0;
    std::optional<std::int64_t> value = ToInteger(text);
    if (!value || *value < 0 ||
        static_cast<std::size_t>(*value) >= std::max<std::size_t>(available, 1))
        FailRead("a cell format has a bad " + std::string(attribute) + " \"" + std::string(text) +
                 "\"");
    return static_cast<std::uint32_t>(*value);
}

// A missing numFmts gives no children, so the map is empty. A repeated numFmtId keeps the later
// code, and a missing formatCode is stored as "".
std::map<std::int64_t, std::string> ReadNumberFormats(pugi::xml_node root) {
    std::map<std::int64_t, std::string> codes;
    for (pugi::xml_node node : ChildNamed(root, "numFmts").children()) {
        std::optional<std::int64_t> id = ToInteger(node.attribute("numFmtId").value());
        if (!id) FailRead("a number format has a bad id");
        codes[*id] = node.attribute("formatCode").value();
    }
    return codes;
}

// Custom definitions win over built-in ones, even for ids below kFirstCustomFormatId. An absent
// attribute, or an id with neither a custom nor a built-in code, yields "General". Only
// non-integer text fails.
std::string FormatCode(pugi::xml_node xf, const std::map<std::int64_t, std::string>& custom) {
    std::string_view text = xf.attribute("numFmtId").value();
    if (text.empty()) return "General";
    std::optional<std::int64_t> id = ToInteger(text);
    if (!id) FailRead("a cell format has a bad numFmtId \"" + std::string(text) + "\"");
    if (auto found = custom.find(*id); found != custom.end()) return found->second;
    std::optional<std::string_view> builtin = *id >= 0 && *id < kFirstCustomFormatId
                                                  ? BuiltinFormatCode(static_cast<int>(*id))
                                                  : std::nullopt;
    return builtin ? std::string(*builtin) : "General";
}

}  // namespace

std::vector<std::uint32_t> ReadStyles(std::string_view bytes, Workbook& book) {
    XmlDocument doc = ParseXml(bytes, "styles");
    pugi::xml_node root = RootElement(*doc, "styleSheet", "styles");
    // Read with operator[], so an element the part lacks counts as 0.
    std::map<std::string_view, std::size_t> counts;
    for (const auto& [element, item] : kRawElements) {
        pugi::xml_node node = ChildNamed(root, element);
        if (!node) continue;
        // OuterXml also copies the namespace declarations that the element inherits from its
        // ancestors.
        book.raw_styles[std::string(element)] = OuterXml(node);
        if (!item.empty()) counts[element] = CountChildren(node, item);
    }
    std::map<std::int64_t, std::string> custom = ReadNumberFormats(root);
    std::vector<std::uint32_t> styles;
    // Only xf children are pushed, so position i of the result is the file's cell format index i.
    for (pugi::xml_node xf : ChildNamed(root, "cellXfs").children()) {
        if (LocalName(xf) != "xf") continue;
        CellStyle style;
        style.number_format = FormatCode(xf, custom);
        style.font_id = ReadIndex(xf, "fontId", counts["fonts"]);
        style.fill_id = ReadIndex(xf, "fillId", counts["fills"]);
        style.border_id = ReadIndex(xf, "borderId", counts["borders"]);
        style.xf_id = ReadIndex(xf, "xfId", counts["cellStyleXfs"]);
        // Any value other than 1, true, 0 or false counts as false.
        style.quote_prefix = ToBool(xf.attribute("quotePrefix").value(), false);
        // A missing alignment is a null node, whose attributes read as "", and JoinAttributes then
        // gives "".
        pugi::xml_node alignment = ChildNamed(xf, "alignment");
        style.horizontal = alignment.attribute("horizontal").value();
        style.vertical = alignment.attribute("vertical").value();
        // Holds every unprefixed attribute except these two, joined as "name=value;name=value".
        style.other_alignment = JoinAttributes(alignment, "horizontal vertical");
        style.protection = JoinAttributes(ChildNamed(xf, "protection"), "");
        // The index that Intern returns is what this cell format index maps to for the cells that
        // use it.
        styles.push_back(book.styles.Intern(style));
    }
    return styles;
}

}  // namespace qrv::sheet
