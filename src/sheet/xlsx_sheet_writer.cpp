#include "sheet/xlsx_sheet_writer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "sheet/a1.h"
#include "sheet/xlsx_element_order.h"
#include "sheet/xml_writer.h"

namespace qrv::sheet {
namespace {

constexpr std::string_view kNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kRelationshipsNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The children of <worksheet> in the order the format requires.
constexpr std::array<std::string_view, 39> kOrder = {
    "sheetPr",
    "dimension",
    "sheetViews",
    "sheetFormatPr",
    "cols",
    "sheetData",
    "sheetCalcPr",
    "sheetProtection",
    "protectedRanges",
    "scenarios",
    "autoFilter",
    "sortState",
    "dataConsolidate",
    "customSheetViews",
    "mergeCells",
    "phoneticPr",
    "conditionalFormatting",
    "dataValidations",
    "hyperlinks",
    "printOptions",
    "pageMargins",
    "pageSetup",
    "headerFooter",
    "rowBreaks",
    "colBreaks",
    "customProperties",
    "cellWatches",
    "ignoredErrors",
    "smartTags",
    "drawing",
    "legacyDrawing",
    "legacyDrawingHF",
    "drawingHF",
    "picture",
    "oleObjects",
    "controls",
    "webPublishItems",
    "tableParts",
    "extLst",
};

class SheetWriter {
  public:
    SheetWriter(const Workbook& book, int sheet, SharedStringWriter& strings, StyleWriter& styles)
        : book_(book),
          index_(sheet),
          sheet_(*book.sheets[sheet]),
          strings_(strings),
          styles_(styles) {}

    std::string Write() {
        xml_.Start("worksheet").Attr("xmlns", kNamespace).Attr("xmlns:r", kRelationshipsNs);
        const ModeledElement modeled[] = {
            {"dimension", [this] { WriteDimension(); }},
            {"cols", [this] { WriteColumns(); }},
            {"sheetData", [this] { WriteRows(); }},
            {"mergeCells", [this] { WriteMerges(); }},
        };
        WriteInOrder(xml_, kOrder, sheet_.raw_elements, modeled);
        xml_.End();
        return xml_.Take();
    }

  private:
    void WriteDimension() {
        CellArea area{{1, 1}, {sheet_.max_row, sheet_.max_col}};
        xml_.Start("dimension").Attr("ref", AreaName(area)).End();
    }

    void WriteColumns() {
        const auto& columns = sheet_.columns;
        bool started = false;
        for (std::size_t first = 0; first < columns.size();) {
            std::size_t last = first;
            while (last + 1 < columns.size() && columns[last + 1] == columns[first]) ++last;
            if (!columns[first].IsDefault()) {
                if (!started) xml_.Start("cols");
                started = true;
                WriteColumn(columns[first], first + 1, last + 1);
            }
            first = last + 1;
        }
        if (started) xml_.End();
    }

    void WriteColumn(const ColumnFormat& format, std::size_t first, std::size_t last) {
        xml_.Start("col").Attr("min", static_cast<std::int64_t>(first));
        xml_.Attr("max", static_cast<std::int64_t>(last));
        if (format.width != 0) xml_.NumberAttr("width", format.width);
        if (format.style) xml_.Attr("style", std::int64_t{styles_.XfIndex(*format.style)});
        if (format.hidden) xml_.Attr("hidden", "1");
        if (format.custom_width) xml_.Attr("customWidth", "1");
        xml_.JoinedAttrs(format.other_attributes).End();
    }

    void WriteRows() {
        xml_.Start("sheetData");
        for (std::size_t r = 0; r < sheet_.rows.size(); ++r) {
            const Row& row = sheet_.rows[r];
            bool any = std::any_of(row.cells.begin(), row.cells.end(),
                                   [](const Cell& c) { return !c.IsBlank(); });
            if (!any && row.format.IsDefault()) continue;
            WriteRowStart(row.format, static_cast<std::int64_t>(r + 1));
            for (std::size_t c = 0; c < row.cells.size(); ++c)
                if (!row.cells[c].IsBlank())
                    WriteCell(row.cells[c],
                              {static_cast<std::int64_t>(r + 1), static_cast<std::int64_t>(c + 1)});
            xml_.End();
        }
        xml_.End();
    }

    void WriteRowStart(const RowFormat& format, std::int64_t row) {
        xml_.Start("row").Attr("r", row);
        if (format.style)
            xml_.Attr("s", std::int64_t{styles_.XfIndex(*format.style)}).Attr("customFormat", "1");
        if (format.height != 0) xml_.NumberAttr("ht", format.height);
        if (format.custom_height) xml_.Attr("customHeight", "1");
        if (format.hidden) xml_.Attr("hidden", "1");
        xml_.JoinedAttrs(format.other_attributes);
    }

    void WriteCell(const Cell& cell, CellPos pos) {
        xml_.Start("c").Attr("r", CellName(pos));
        if (cell.style != 0) xml_.Attr("s", std::int64_t{styles_.XfIndex(cell.style)});
        bool finite = cell.kind != Cell::Kind::Number || std::isfinite(cell.number);
        switch (cell.kind) {
            case Cell::Kind::Text:
                xml_.Attr("t", cell.formula ? "str" : "s");
                break;
            case Cell::Kind::Boolean:
                xml_.Attr("t", "b");
                break;
            case Cell::Kind::Error:
                xml_.Attr("t", "e");
                break;
            case Cell::Kind::Number:
                if (!finite) xml_.Attr("t", "e");
                break;
            case Cell::Kind::Empty:
                break;
        }
        if (cell.formula) {
            xml_.Start("f").JoinedAttrs(cell.formula->attributes());
            xml_.Text(book_.FormulaText(index_, cell));
            xml_.End();
        }
        WriteValue(cell, finite);
        xml_.End();
    }

    void WriteValue(const Cell& cell, bool finite) {
        switch (cell.kind) {
            case Cell::Kind::Text:
                if (cell.formula)
                    xml_.TextElement("v", EncodeCellText(cell.text));
                else
                    xml_.TextElement("v", std::to_string(strings_.Index(cell.text)));
                break;
            case Cell::Kind::Boolean:
                xml_.TextElement("v", cell.number != 0 ? "1" : "0");
                break;
            case Cell::Kind::Error:
                xml_.TextElement("v", cell.text);
                break;
            case Cell::Kind::Number:
                xml_.TextElement("v", finite ? FormatDouble(cell.number) : "#NUM!");
                break;
            case Cell::Kind::Empty:
                break;
        }
    }

    void WriteMerges() {
        std::vector<std::string> refs;
        for (const BoundArea& area : sheet_.merges)
            if (auto at = area.Resolve(book_, index_))
                refs.push_back(AreaName({{(*at)[0], (*at)[1]}, {(*at)[2], (*at)[3]}}));
        if (refs.empty()) return;
        xml_.Start("mergeCells").Attr("count", static_cast<std::int64_t>(refs.size()));
        for (const std::string& ref : refs) xml_.Start("mergeCell").Attr("ref", ref).End();
        xml_.End();
    }

    const Workbook& book_;
    int index_;
    const Worksheet& sheet_;
    SharedStringWriter& strings_;
    StyleWriter& styles_;
    XmlWriter xml_;
};

}  // namespace

std::string WriteSheet(const Workbook& book, int sheet, SharedStringWriter& strings,
                       StyleWriter& styles) {
    return SheetWriter(book, sheet, strings, styles).Write();
}

}  // namespace qrv::sheet
