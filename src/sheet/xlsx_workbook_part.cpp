/*
 * Reads the workbook part's sheet list and defined names into checked model values, and keeps
 * every other root element as raw XML except calcPr. Writing merges the modeled elements (sheets,
 * definedNames and a fresh calcPr) with the kept ones, following the schema order in kOrder.
 * Sheets are read before names because each localSheetId is checked against the sheet count.
 * calcPr is always regenerated and asks for a full recalculation when the book is not marked
 * calculated.
 */
#include "sheet/xlsx_workbook_part.h"

#include <array>
#include <set>

#include "platform/text.h"
#include "sheet/limits.h"
#include "sheet/xlsx_element_order.h"
#include "sheet/xlsx_error.h"
#include "sheet/xml_reader.h"
#include "sheet/xml_writer.h"

namespace qrv::sheet {
namespace {

// These are the two declarations that xml_reader's IsWrittenOnRoot recognizes, so kept elements
// copied by OuterXml do not repeat them.
constexpr std::string_view kNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kRelationshipsNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// The calculation engine version the written file names; any version asks
// an older Excel to recalculate, and fullCalcOnLoad asks every reader.
constexpr std::string_view kCalcId = "191029";

// The schema's child order for the workbook element, given to WriteInOrder to place both kept and
// modeled elements.
constexpr std::array<std::string_view, 19> kOrder = {
    "fileVersion",    "fileSharing",
    "workbookPr",     "workbookProtection",
    "bookViews",      "sheets",
    "functionGroups", "externalReferences",
    "definedNames",   "calcPr",
    "oleSize",        "customWorkbookViews",
    "pivotCaches",    "smartTagPr",
    "smartTagTypes",  "webPublishing",
    "fileRecoveryPr", "webPublishObjects",
    "extLst",
};

// Only sheet children are read, and a missing sheets element yields an empty list. Names are
// compared after UCase, so "Data" and "DATA" clash and fail the read.
std::vector<SheetEntry> ReadSheets(pugi::xml_node sheets) {
    std::vector<SheetEntry> entries;
    std::set<std::string> seen;
    for (pugi::xml_node node : sheets.children()) {
        if (LocalName(node) != "sheet") continue;
        SheetEntry entry{node.attribute("name").value(), std::string(RelationshipId(node)),
                         node.attribute("state").value()};
        if (entry.name.empty() || text::Len(entry.name) > kMaxSheetName)
            FailRead("a sheet name is empty or longer than " + std::to_string(kMaxSheetName) +
                     " characters");
        if (!seen.insert(text::UCase(entry.name)).second)
            FailRead("the sheet name \"" + entry.name + "\" is used twice");
        entries.push_back(std::move(entry));
    }
    return entries;
}

// When present, localSheetId must index a sheet of this part: with 3 sheets, "0" to "2" pass while
// "3" or "-1" fail. Without it, local_sheet keeps its default.
DefinedName ReadName(pugi::xml_node node, std::size_t sheet_count) {
    DefinedName name;
    name.name = node.attribute("name").value();
    if (name.name.empty()) FailRead("a defined name has no name");
    if (pugi::xml_attribute local = node.attribute("localSheetId")) {
        std::optional<std::int64_t> index = ToInteger(local.value());
        if (!index || *index < 0 || *index >= static_cast<std::int64_t>(sheet_count))
            FailRead("the defined name \"" + name.name + "\" belongs to a sheet that is not there");
        name.local_sheet = static_cast<int>(*index);
    }
    name.hidden = ToBool(node.attribute("hidden").value(), false);
    // Attributes other than these three are kept joined, so that WriteNames can emit them again.
    name.other_attributes = JoinAttributes(node, "name localSheetId hidden");
    std::string value = node.text().get();
    // The length is measured with text::Len, the same measure used for sheet names.
    if (text::Len(value) > kMaxDefinedNameText)
        FailRead("the defined name \"" + name.name + "\" is longer than " +
                 std::to_string(kMaxDefinedNameText) + " characters");
    name.value = std::make_unique<Formula>(std::move(value), 0);
    return name;
}

// sheetId is renumbered 1 to n by sheet index, whatever the ids were when read. ids needs an entry
// for every sheet index.
void WriteSheets(XmlWriter& xml, const Workbook& book, const std::vector<std::string>& ids) {
    xml.Start("sheets");
    for (const auto& sheet : book.sheets) {
        xml.Start("sheet").Attr("name", sheet->name());
        xml.Attr("sheetId", std::int64_t{sheet->index() + 1});
        if (!sheet->state.empty()) xml.Attr("state", sheet->state);
        xml.Attr("r:id", ids[sheet->index()]).End();
    }
    xml.End();
}

// No definedNames element is written when the book has no names. Each value is taken from
// book.NameText, not from the text that was read.
void WriteNames(XmlWriter& xml, const Workbook& book) {
    if (book.names.empty()) return;
    xml.Start("definedNames");
    for (const DefinedName& name : book.names) {
        xml.Start("definedName").Attr("name", name.name);
        if (name.local_sheet >= 0) xml.Attr("localSheetId", std::int64_t{name.local_sheet});
        if (name.hidden) xml.Attr("hidden", "1");
        xml.JoinedAttrs(name.other_attributes);
        xml.Text(book.NameText(name));
        xml.End();
    }
    xml.End();
}

}  // namespace

std::vector<SheetEntry> ReadWorkbookPart(std::string_view bytes, std::string_view part,
                                         Workbook& book) {
    XmlDocument doc = ParseXml(bytes, part);
    pugi::xml_node root = RootElement(*doc, "workbook", part);
    std::vector<SheetEntry> sheets = ReadSheets(ChildNamed(root, "sheets"));
    // The key is the scope plus the uppercased name, so one name may exist at workbook level and
    // on a sheet, but not twice in the same scope.
    std::set<std::pair<int, std::string>> seen;
    for (pugi::xml_node node : ChildNamed(root, "definedNames").children()) {
        if (LocalName(node) != "definedName") continue;
        DefinedName name = ReadName(node, sheets.size());
        if (!seen.emplace(name.local_sheet, text::UCase(name.name)).second)
            FailRead("the defined name \"" + name.name + "\" is defined twice");
        book.names.push_back(std::move(name));
    }
    // Only elements are kept. sheets, definedNames and calcPr are skipped because the writer
    // regenerates them.
    for (pugi::xml_node node : root.children()) {
        std::string_view name = LocalName(node);
        if (node.type() != pugi::node_element || name == "sheets" || name == "definedNames" ||
            name == "calcPr")
            continue;
        book.raw_workbook_elements.push_back({std::string(name), OuterXml(node), {}, {}});
    }
    return sheets;
}

std::string WriteWorkbookPart(const Workbook& book, const std::vector<std::string>& sheet_ids) {
    XmlWriter xml;
    xml.Start("workbook").Attr("xmlns", kNamespace).Attr("xmlns:r", kRelationshipsNs);
    // The lambdas capture xml by reference and run inside WriteInOrder, at each element's place in
    // kOrder.
    const ModeledElement modeled[] = {
        {"sheets", [&] { WriteSheets(xml, book, sheet_ids); }},
        {"definedNames", [&] { WriteNames(xml, book); }},
        {"calcPr",
         [&] {
             xml.Start("calcPr").Attr("calcId", kCalcId);
             // This is added only when the book is not marked calculated.
             if (!book.calculated) xml.Attr("fullCalcOnLoad", "1");
             xml.End();
         }},
    };
    WriteInOrder(
        kOrder, book.raw_workbook_elements, [&](const RawElement& e) { xml.Raw(e.xml); }, modeled);
    xml.End();
    return xml.Take();
}

}  // namespace qrv::sheet
