#include "sheet/xlsx_shared_strings.h"

#include <cctype>

#include "platform/text.h"
#include "sheet/limits.h"
#include "sheet/xlsx_error.h"
#include "sheet/xml_reader.h"
#include "sheet/xml_writer.h"

namespace qrv::sheet {
namespace {

constexpr std::string_view kNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// The plain text of an <si>: its <t>, or the <t> of each run <r>;
// phonetic runs are left out.
std::string ItemText(pugi::xml_node item) {
    std::string joined;
    for (pugi::xml_node child : item.children()) {
        if (LocalName(child) == "t")
            joined += child.text().get();
        else if (LocalName(child) == "r")
            joined += ChildNamed(child, "t").text().get();
    }
    return joined;
}

}  // namespace

std::string CellTextFromFile(std::string_view raw) {
    std::string decoded = DecodeCellText(raw);
    if (decoded.size() > static_cast<std::size_t>(kMaxCellText) &&
        text::Len(decoded) > kMaxCellText)
        FailRead("a cell text is longer than " + std::to_string(kMaxCellText) + " characters");
    return decoded;
}

std::vector<std::string> ReadSharedStrings(std::string_view bytes) {
    XmlDocument doc = ParseXml(bytes, "sharedStrings");
    pugi::xml_node root = RootElement(*doc, "sst", "sharedStrings");
    std::vector<std::string> texts;
    for (pugi::xml_node item : root.children())
        if (LocalName(item) == "si") texts.push_back(CellTextFromFile(ItemText(item)));
    return texts;
}

std::uint32_t SharedStringWriter::Index(const std::string& text) {
    ++references_;
    auto [it, added] = index_.try_emplace(text, static_cast<std::uint32_t>(texts_.size()));
    if (added) texts_.push_back(&it->first);
    return it->second;
}

std::string SharedStringWriter::Write() const {
    XmlWriter xml;
    xml.Start("sst").Attr("xmlns", kNamespace);
    xml.Attr("count", static_cast<std::int64_t>(references_));
    xml.Attr("uniqueCount", static_cast<std::int64_t>(texts_.size()));
    for (const std::string* text : texts_) {
        xml.Start("si").Start("t");
        std::string_view t = *text;
        bool keep_blanks = !t.empty() && (std::isspace(static_cast<unsigned char>(t.front())) ||
                                          std::isspace(static_cast<unsigned char>(t.back())));
        if (keep_blanks) xml.Attr("xml:space", "preserve");
        xml.Text(EncodeCellText(t));
        xml.End();
        xml.End();
    }
    xml.End();
    return xml.Take();
}

}  // namespace qrv::sheet
