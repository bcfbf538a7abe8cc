/*
 * Writes a worksheet part in pieces through Next. First comes the part without its rows, cut at
 * the point inside sheetData, then the rows in pieces of about kPieceBytes, then the rest of the
 * part, then empty views. The frame is built once, with the modeled elements and the sheet's kept
 * raw elements merged in the format's order. Each text cell without a formula asks the
 * SharedStringWriter for its index, so a sheet must be written before that writer's Next is
 * called. Style ids become indexes through StyleWriter.
 */
#include "sheet/xlsx_sheet_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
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

// Rows are handed out once a piece has grown past this many bytes.
constexpr std::size_t kPieceBytes = 64 * 1024;

}  // namespace

class SheetPartWriter::Impl {
  public:
    Impl(const Workbook& book, int sheet, SharedStringWriter& strings, StyleWriter& styles)
        : book_(book),
          index_(sheet),
          sheet_(*book.sheets[sheet]),
          strings_(strings),
          styles_(styles),
          rows_(XmlWriter::Opening::Fragment) {}

    // Each returned view points into frame_ or rows_ and is valid until the next call.
    std::string_view Next() {
        switch (step_) {
            case Step::Frame:
                WriteFrame();
                step_ = Step::Rows;
                // The first piece ends where the rows go.
                return std::string_view(frame_).substr(0, rows_at_);
            case Step::Rows:
                // Once NextRows yields nothing, the frame from the rows' place to its end is the
                // last piece.
                if (std::string_view piece = NextRows(); !piece.empty()) return piece;
                step_ = Step::Done;
                return std::string_view(frame_).substr(rows_at_);
            case Step::Done:
                break;
        }
        return {};
    }

  private:
    enum class Step : std::uint8_t { Frame, Rows, Done };

    // The part without its rows, and where they go.
    void WriteFrame() {
        XmlWriter xml;
        xml.Start("worksheet").Attr("xmlns", kNamespace).Attr("xmlns:r", kRelationshipsNs);
        // The elements the model writes itself. WriteInOrder puts each at its place in kOrder
        // among the kept raw elements.
        const ModeledElement modeled[] = {
            {"dimension", [&] { WriteDimension(xml); }},
            {"cols", [&] { WriteColumns(xml); }},
            {"sheetData",
             [&] {
                 xml.Start("sheetData").Raw("");
                 // The offset is taken inside the open sheetData, so the rows are spliced between
                 // its start and end tags.
                 rows_at_ = xml.size();
                 xml.End();
             }},
            {"mergeCells", [&] { WriteMerges(xml); }},
        };
        auto write_raw = [&](const RawElement& element) {
            // A raw element with no positioned parts is written as stored. One that has them is
            // rendered against the current workbook and sheet.
            if (element.positioned.empty())
                xml.Raw(element.xml);
            else
                xml.Raw(element.Render(book_, index_));
        };
        WriteInOrder(kOrder, sheet_.raw_elements, write_raw, modeled);
        xml.End();
        frame_ = xml.Take();
    }

    // The rows that fit in the next piece; empty after the last.
    std::string_view NextRows() {
        rows_.Clear();
        while (next_row_ < sheet_.rows.size() && rows_.size() < kPieceBytes) WriteRow(next_row_++);
        return rows_.view();
    }

    void WriteDimension(XmlWriter& xml) {
        // The dimension always starts at A1 and spans the sheet's grid size.
        CellArea area{{1, 1}, {sheet_.max_row, sheet_.max_col}};
        xml.Start("dimension").Attr("ref", AreaName(area)).End();
    }

    void WriteColumns(XmlWriter& xml) {
        const auto& columns = sheet_.columns;
        bool started = false;
        for (std::size_t first = 0; first < columns.size();) {
            std::size_t last = first;
            while (last + 1 < columns.size() && columns[last + 1] == columns[first]) ++last;
            // Default runs are skipped, and <cols> opens only at the first run written, so a sheet
            // without column formats has no <cols>.
            if (!columns[first].IsDefault()) {
                if (!started) xml.Start("cols");
                started = true;
                WriteColumn(xml, columns[first], first + 1, last + 1);
            }
            first = last + 1;
        }
        if (started) xml.End();
    }

    void WriteColumn(XmlWriter& xml, const ColumnFormat& format, std::size_t first,
                     std::size_t last) {
        xml.Start("col").Attr("min", static_cast<std::int64_t>(first));
        xml.Attr("max", static_cast<std::int64_t>(last));
        // A width of 0 writes no width attribute.
        if (format.width != 0) xml.NumberAttr("width", format.width);
        if (format.style) xml.Attr("style", std::int64_t{styles_.XfIndex(*format.style)});
        if (format.hidden) xml.Attr("hidden", "1");
        if (format.custom_width) xml.Attr("customWidth", "1");
        xml.JoinedAttrs(format.other_attributes).End();
    }

    void WriteRow(std::size_t r) {
        const Row& row = sheet_.rows[r];
        bool any = std::any_of(row.cells.begin(), row.cells.end(),
                               [](const Cell& c) { return !c.IsBlank(); });
        // A row with only blank cells and the default format is left out. A row with a format but
        // no non-blank cells becomes an empty <row>.
        if (!any && row.format.IsDefault()) return;
        WriteRowStart(row.format, static_cast<std::int64_t>(r + 1));
        for (std::size_t c = 0; c < row.cells.size(); ++c)
            if (!row.cells[c].IsBlank())
                WriteCell(row.cells[c],
                          {static_cast<std::int64_t>(r + 1), static_cast<std::int64_t>(c + 1)});
        rows_.End();
    }

    void WriteRowStart(const RowFormat& format, std::int64_t row) {
        rows_.Start("row").Attr("r", row);
        if (format.style)
            rows_.Attr("s", std::int64_t{styles_.XfIndex(*format.style)}).Attr("customFormat", "1");
        if (format.height != 0) rows_.NumberAttr("ht", format.height);
        if (format.custom_height) rows_.Attr("customHeight", "1");
        if (format.hidden) rows_.Attr("hidden", "1");
        rows_.JoinedAttrs(format.other_attributes);
    }

    void WriteCell(const Cell& cell, CellPos pos) {
        rows_.Start("c").PlainAttr("r", Name(pos));
        if (cell.style != 0) rows_.Attr("s", std::int64_t{styles_.XfIndex(cell.style)});
        // Every kind but Number counts as finite. A NaN or infinite number becomes an error cell
        // holding "#NUM!".
        bool finite = cell.kind != Cell::Kind::Number || std::isfinite(cell.number);
        switch (cell.kind) {
            case Cell::Kind::Text:
                // A formula's text result is written inline as t="str", while a plain text refers
                // to the shared strings as t="s".
                rows_.Attr("t", cell.formula ? "str" : "s");
                break;
            case Cell::Kind::Boolean:
                rows_.Attr("t", "b");
                break;
            case Cell::Kind::Error:
                rows_.Attr("t", "e");
                break;
            case Cell::Kind::Number:
                if (!finite) rows_.Attr("t", "e");
                break;
            case Cell::Kind::Empty:
                break;
        }
        if (cell.formula) {
            rows_.Start("f").JoinedAttrs(book_.FormulaAttributes(index_, cell));
            rows_.Text(book_.FormulaText(index_, cell));
            rows_.End();
        }
        WriteValue(cell, finite);
        rows_.End();
    }

    void WriteValue(const Cell& cell, bool finite) {
        switch (cell.kind) {
            case Cell::Kind::Text:
                if (cell.formula)
                    rows_.TextElement("v", EncodeCellText(book_.Text(cell)));
                else
                    rows_.PlainElement("v", Digits(strings_.Index(cell.text)));
                break;
            case Cell::Kind::Boolean:
                // Any nonzero number is written as true.
                rows_.TextElement("v", cell.number != 0 ? "1" : "0");
                break;
            case Cell::Kind::Error:
                rows_.TextElement("v", book_.Text(cell));
                break;
            case Cell::Kind::Number:
                // number_ also backs Digits. Each result is written out before the buffer is used
                // again.
                rows_.PlainElement("v", finite ? FormatDouble(cell.number, number_) : "#NUM!");
                break;
            case Cell::Kind::Empty:
                break;
        }
    }

    // The cell's name ("AB12"), valid until the next call.
    std::string_view Name(CellPos pos) {
        // Column letters are computed once and cached, growing up to the widest column written.
        // Example: column 28 and row 12 give "AB" followed by "12".
        while (static_cast<std::int64_t>(letters_.size()) < pos.col)
            letters_.push_back(ColumnLetters(static_cast<std::int64_t>(letters_.size()) + 1));
        const std::string& letters = letters_[pos.col - 1];
        std::copy(letters.begin(), letters.end(), name_);
        auto end = std::to_chars(name_ + letters.size(), name_ + sizeof name_, pos.row).ptr;
        return std::string_view(name_, end - name_);
    }

    std::string_view Digits(std::uint32_t value) {
        // The view points into number_ and lasts only until number_ is next written.
        auto end = std::to_chars(number_, number_ + sizeof number_, value).ptr;
        return std::string_view(number_, end - number_);
    }

    void WriteMerges(XmlWriter& xml) {
        std::vector<std::string> refs;
        for (const BoundArea& area : sheet_.merges)
            if (auto at = area.Resolve(book_, index_))
                refs.push_back(AreaName({{(*at)[0], (*at)[1]}, {(*at)[2], (*at)[3]}}));
        if (refs.empty()) return;
        xml.Start("mergeCells").Attr("count", static_cast<std::int64_t>(refs.size()));
        for (const std::string& ref : refs) xml.Start("mergeCell").Attr("ref", ref).End();
        xml.End();
    }

    const Workbook& book_;
    int index_;
    const Worksheet& sheet_;
    SharedStringWriter& strings_;
    StyleWriter& styles_;
    Step step_ = Step::Frame;
    std::string frame_;                 // the part without its rows
    std::size_t rows_at_ = 0;           // where in frame_ the rows go
    XmlWriter rows_;                    // the rows of the current piece
    std::size_t next_row_ = 0;          // index in sheet_.rows
    std::vector<std::string> letters_;  // column letters, by column - 1
    char name_[24];                     // the cell name being written
    char number_[32];                   // the number being written
};

SheetPartWriter::SheetPartWriter(const Workbook& book, int sheet, SharedStringWriter& strings,
                                 StyleWriter& styles)
    : impl_(std::make_unique<Impl>(book, sheet, strings, styles)) {}

SheetPartWriter::~SheetPartWriter() = default;

std::string_view SheetPartWriter::Next() { return impl_->Next(); }

}  // namespace qrv::sheet
