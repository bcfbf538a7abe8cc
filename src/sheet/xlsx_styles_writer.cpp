/*
 * Writes the styles part for the model styles that StyleWriter has registered. Each registered
 * style gets a cellXfs entry at its assigned index, and its number format code becomes a built-in
 * id or a custom id numbered in order of first use. Fonts, fills, borders, cellStyleXfs and
 * cellStyles come from book.raw_styles when kept, or else from minimal defaults. The dxfs,
 * tableStyles, colors and extLst elements appear only when kept. Write only covers styles already
 * passed to XfIndex, so it must run after every cell has been written.
 */
#include <map>

#include "sheet/xlsx_number_formats.h"
#include "sheet/xlsx_styles.h"
#include "sheet/xml_writer.h"

namespace qrv::sheet {
namespace {

// Declared on the root; the reader's OuterXml leaves out this declaration, counting on it being
// present here.
constexpr std::string_view kNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// One font, so that fontId 0 resolves.
void WriteDefaultFonts(XmlWriter& xml) {
    xml.Start("fonts").Attr("count", std::int64_t{1}).Start("font");
    xml.Start("sz").Attr("val", "11").End();
    xml.Start("name").Attr("val", "Calibri").End();
    xml.Start("family").Attr("val", "2").End();
    xml.End();
    xml.End();
}

// Two fills, so that fillId 0 and 1 resolve.
void WriteDefaultFills(XmlWriter& xml) {
    xml.Start("fills").Attr("count", std::int64_t{2});
    for (const char* pattern : {"none", "gray125"}) {
        xml.Start("fill").Start("patternFill").Attr("patternType", pattern).End();
        xml.End();
    }
    xml.End();
}

// One border whose five sides are all empty elements.
void WriteDefaultBorders(XmlWriter& xml) {
    xml.Start("borders").Attr("count", std::int64_t{1}).Start("border");
    for (const char* side : {"left", "right", "top", "bottom", "diagonal"}) xml.Start(side).End();
    xml.End();
    xml.End();
}

// The single style format that xfId 0 refers to.
void WriteDefaultStyleXfs(XmlWriter& xml) {
    xml.Start("cellStyleXfs").Attr("count", std::int64_t{1}).Start("xf");
    xml.Attr("numFmtId", "0").Attr("fontId", "0").Attr("fillId", "0").Attr("borderId", "0");
    xml.End();
    xml.End();
}

// A "Normal" named style that points at xfId 0.
void WriteDefaultCellStyles(XmlWriter& xml) {
    xml.Start("cellStyles").Attr("count", std::int64_t{1}).Start("cellStyle");
    xml.Attr("name", "Normal").Attr("xfId", "0").Attr("builtinId", "0");
    xml.End();
    xml.End();
}

// Number format ids of the codes in use: built-in ids where the code has
// one, custom ids from kFirstCustomFormatId in order of first use.
class FormatIds {
  public:
    // Built-in codes keep their own id. Each new custom code takes kFirstCustomFormatId plus the
    // number already taken, so the first two distinct codes get kFirstCustomFormatId and
    // kFirstCustomFormatId + 1. A repeated code returns its earlier id and is not appended again.
    std::int64_t IdOf(const std::string& code) {
        if (std::optional<int> builtin = BuiltinFormatId(code)) return *builtin;
        auto [it, added] = custom_.try_emplace(code, kFirstCustomFormatId + custom_.size());
        if (added) order_.push_back(code);
        return it->second;
    }
    void Write(XmlWriter& xml) const {
        // No numFmts element is written when every code in use is built-in.
        if (order_.empty()) return;
        xml.Start("numFmts").Attr("count", static_cast<std::int64_t>(order_.size()));
        for (const std::string& code : order_)
            xml.Start("numFmt").Attr("numFmtId", custom_.at(code)).Attr("formatCode", code).End();
        xml.End();
    }

  private:
    std::map<std::string, std::int64_t> custom_;
    std::vector<std::string> order_;
};

// Each apply flag is set only where the style departs from the default. For example, font_id 2
// with fill_id 0 writes applyFont but not applyFill.
void WriteCellFormat(XmlWriter& xml, const CellStyle& style, std::int64_t format_id) {
    xml.Start("xf").Attr("numFmtId", format_id);
    xml.Attr("fontId", std::int64_t{style.font_id}).Attr("fillId", std::int64_t{style.fill_id});
    xml.Attr("borderId", std::int64_t{style.border_id}).Attr("xfId", std::int64_t{style.xf_id});
    if (style.quote_prefix) xml.Attr("quotePrefix", "1");
    if (format_id != 0) xml.Attr("applyNumberFormat", "1");
    if (style.font_id != 0) xml.Attr("applyFont", "1");
    if (style.fill_id != 0) xml.Attr("applyFill", "1");
    if (style.border_id != 0) xml.Attr("applyBorder", "1");
    bool aligned =
        !style.horizontal.empty() || !style.vertical.empty() || !style.other_alignment.empty();
    if (aligned) xml.Attr("applyAlignment", "1");
    if (!style.protection.empty()) xml.Attr("applyProtection", "1");
    if (aligned) {
        xml.Start("alignment");
        if (!style.horizontal.empty()) xml.Attr("horizontal", style.horizontal);
        if (!style.vertical.empty()) xml.Attr("vertical", style.vertical);
        // The remaining alignment attributes follow horizontal and vertical, in the order they
        // were read.
        xml.JoinedAttrs(style.other_alignment).End();
    }
    if (!style.protection.empty()) xml.Start("protection").JoinedAttrs(style.protection).End();
    xml.End();
}

}  // namespace

// The first call for a style takes the next free index, and later calls return that same index.
// The constructor's XfIndex(0) pins style 0 to index 0, so XfIndex(7), XfIndex(3), XfIndex(7) then
// return 1, 2, 1.
std::uint32_t StyleWriter::XfIndex(std::uint32_t style) {
    auto [it, added] =
        xf_of_style_.try_emplace(style, static_cast<std::uint32_t>(styles_in_use_.size()));
    if (added) styles_in_use_.push_back(style);
    return it->second;
}

// Format ids are resolved before any output, because numFmts must precede cellXfs and must list
// every custom code.
std::string StyleWriter::Write() const {
    FormatIds formats;
    std::vector<std::int64_t> format_ids;
    for (std::uint32_t style : styles_in_use_)
        format_ids.push_back(formats.IdOf(book_.styles.Get(style).number_format));
    XmlWriter xml;
    xml.Start("styleSheet").Attr("xmlns", kNamespace);
    formats.Write(xml);
    // Writes the kept XML verbatim when present. Otherwise it calls the fallback, and a null
    // fallback means the element is omitted.
    auto raw_or = [&](const char* name, void (*fallback)(XmlWriter&)) {
        auto found = book_.raw_styles.find(name);
        if (found != book_.raw_styles.end())
            xml.Raw(found->second);
        else if (fallback)
            fallback(xml);
    };
    raw_or("fonts", WriteDefaultFonts);
    raw_or("fills", WriteDefaultFills);
    raw_or("borders", WriteDefaultBorders);
    raw_or("cellStyleXfs", WriteDefaultStyleXfs);
    // The count equals the number of registered styles, and entry i is the style given index i.
    xml.Start("cellXfs").Attr("count", static_cast<std::int64_t>(styles_in_use_.size()));
    for (std::size_t i = 0; i < styles_in_use_.size(); ++i)
        WriteCellFormat(xml, book_.styles.Get(styles_in_use_[i]), format_ids[i]);
    xml.End();
    raw_or("cellStyles", WriteDefaultCellStyles);
    for (const char* name : {"dxfs", "tableStyles", "colors", "extLst"}) raw_or(name, nullptr);
    xml.End();
    return xml.Take();
}

}  // namespace qrv::sheet
