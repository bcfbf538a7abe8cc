/*
 * Reads a worksheet part as a stream of XML events: the parser calls Handler's StartElement, Text
 * and EndElement, and a stack of Tags tells which element each text and child belongs to. Cells,
 * formulas, column and row formats, merges and the dimension go into the workbook's model. Every
 * other child of the root goes to a KeptElementCapture until it closes, and is then stored on the
 * sheet as a raw element. Rows and cells are grown densely, and each growth is charged to the
 * shared GridBudget. Shared string cells keep a marked index until ResolveSharedStrings turns it
 * into a pool id.
 */
#include "sheet/xlsx_sheet_reader.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <unordered_map>

#include "platform/text.h"
#include "sheet/a1.h"
#include "sheet/limits.h"
#include "sheet/xlsx_error.h"
#include "sheet/xlsx_kept_element.h"
#include "sheet/xlsx_shared_formula.h"
#include "sheet/xlsx_shared_strings.h"
#include "sheet/xml_reader.h"
#include "sheet/xml_stream.h"

namespace qrv::sheet {
namespace {

// Bytes of element text past which the text cannot be within its limit: a
// character of a cell text takes at most 7 bytes ("_xHHHH_"), one of a
// formula at most 4 (UTF-8). Text is not collected past them.
constexpr std::size_t kMaxCellTextBytes = 7 * kMaxCellText;
constexpr std::size_t kMaxFormulaBytes = 4 * kMaxFormulaText;

// A cell naming a shared string holds its index with this bit set until
// ResolveSharedStrings gives it the string's id in the workbook's pool.
constexpr std::uint32_t kSharedMark = 1u << 31;
// The largest index that fits below the mark. ReadValue rejects larger ones, so the mark bit never
// mixes with an index.
constexpr std::int64_t kMaxSharedIndex = kSharedMark - 1;
constexpr const char* kSharedIndex = "shared string index";

// Where an element sits, as far as the model cares.
enum class Tag : std::uint8_t {
    Root,
    Cols,
    SheetData,
    Row,
    Cell,
    Formula,
    Value,
    Inline,      // <is> of an inline string cell
    Run,         // <r> of a rich inline string
    InlineText,  // <t> of either
    Merges,
    Ignored,
};

// Declarations the writer puts on the root of every part it writes.
bool IsWrittenOnRoot(std::string_view name, std::string_view uri) {
    // Only these exact name and URI pairs match. Another prefix, or the default namespace bound to
    // another URI, is kept by KeepDeclarations.
    return (name == "xmlns" &&
            uri == "http://schemas.openxmlformats.org/spreadsheetml/2006/main") ||
           (name == "xmlns:r" &&
            uri == "http://schemas.openxmlformats.org/officeDocument/2006/relationships");
}

// The text and position of a shared formula group's master cell. SharedText shifts the group's
// other cells from it.
struct SharedMaster {
    std::string text;
    std::int64_t row;
    std::int64_t col;
};

}  // namespace

// StartCell resets the per-cell fields and EndCell consumes them. row_ and col_ track the
// position, so a row or cell without an r attribute follows the previous one.
class SheetPartReader::Handler : public XmlHandler {
  public:
    Handler(std::string part, const SheetInputs& inputs, Workbook& book, int sheet)
        : part_(std::move(part)),
          inputs_(inputs),
          book_(book),
          sheet_(*book.sheets[sheet]),
          parser_(*this, part_) {}

    XmlStreamParser& parser() { return parser_; }

    void StartElement(std::string_view name, const XmlAttributes& attributes) override {
        // While an unmodeled top-level element is being captured, its whole subtree goes to the
        // capture and nothing is pushed on stack_.
        if (capture_) return capture_->StartElement(name, attributes);
        std::string_view local = LocalName(name);
        // The first element must be <worksheet>. Its namespace declarations are saved before any
        // child can be captured.
        if (stack_.empty()) {
            if (local != "worksheet") FailRead("the part " + part_ + " is not a worksheet part");
            KeepDeclarations(attributes);
            stack_.push_back(Tag::Root);
            return;
        }
        // A child the model does not know stays Ignored but is still pushed, so the EndElement
        // that pops it keeps stack_ matched with the nesting. Its own children reach the default
        // case and are ignored too.
        Tag tag = Tag::Ignored;
        switch (stack_.back()) {
            case Tag::Root:
                // A captured top-level element is not pushed, because its end tag goes to the
                // capture.
                if (!StartTopLevel(name, local, attributes, tag)) return;
                break;
            case Tag::Cols:
                if (local == "col") ReadColumn(attributes);
                break;
            case Tag::SheetData:
                if (local == "row") tag = StartRow(attributes);
                break;
            case Tag::Row:
                if (local == "c") tag = StartCell(attributes);
                break;
            case Tag::Cell:
                tag = StartCellChild(local, attributes);
                break;
            case Tag::Inline:
                if (local == "t") tag = Tag::InlineText;
                if (local == "r") tag = Tag::Run;
                break;
            case Tag::Run:
                if (local == "t") tag = Tag::InlineText;
                break;
            case Tag::Merges:
                if (local == "mergeCell") ReadMerge(attributes);
                break;
            default:
                break;
        }
        stack_.push_back(tag);
    }

    void EndElement(std::string_view name) override {
        if (capture_) {
            capture_->EndElement(name);
            // The capture's depth drops to zero at the end tag of the element it began with. The
            // finished element then moves into the sheet and capturing stops.
            if (capture_->depth() == 0) {
                sheet_.raw_elements.push_back(capture_->Take());
                capture_.reset();
            }
            return;
        }
        Tag tag = stack_.back();
        stack_.pop_back();
        // Row and cell ends finish what their start tags began. The root's end fixes the grid size
        // once every row is read.
        if (tag == Tag::Row) EndRow();
        if (tag == Tag::Cell) EndCell();
        if (tag == Tag::Root) EndSheet();
    }

    void Text(std::string_view text) override {
        if (capture_) return capture_->Text(text);
        // Only text directly inside <f>, <v> or an inline <t> is collected. Any other text,
        // including text outside every element, is dropped.
        switch (stack_.empty() ? Tag::Ignored : stack_.back()) {
            case Tag::Formula:
                Collect(formula_text_, text, kMaxFormulaBytes, "a formula", kMaxFormulaText);
                break;
            case Tag::Value:
                Collect(value_text_, text, kMaxCellTextBytes, "a cell text", kMaxCellText);
                break;
            // Every <t> of an inline string, whether direct or inside runs, appends to the same
            // buffer, so rich runs join into one plain text.
            case Tag::InlineText:
                Collect(inline_text_, text, kMaxCellTextBytes, "a cell text", kMaxCellText);
                break;
            default:
                break;
        }
    }

  private:
    [[noreturn]] void Fail(const std::string& what) const {
        FailRead("sheet \"" + sheet_.name() + "\" (" + part_ + "): " + what);
    }

    // The byte cap is checked before appending, so a runaway text fails before it is held, while
    // the message gives the character limit. For a formula limit of L characters, up to 4L bytes
    // are taken.
    void Collect(std::string& into, std::string_view text, std::size_t max_bytes, const char* what,
                 std::int64_t limit) const {
        if (into.size() + text.size() > max_bytes)
            FailRead(std::string(what) + " is longer than " + std::to_string(limit) +
                     " characters");
        into.append(text);
    }

    CellArea Area(std::string_view ref) const {
        std::optional<CellArea> area = ParseAreaName(ref);
        if (!area)
            Fail("the area \"" + std::string(ref) + "\" is malformed or past the sheet's limits (" +
                 std::to_string(kMaxRows) + " rows, " + std::to_string(kMaxCols) + " columns)");
        return *area;
    }

    std::int64_t Integer(std::string_view text, std::int64_t low, std::int64_t high,
                         const char* what) const {
        std::optional<std::int64_t> value = ToInteger(text);
        if (!value || *value < low || *value > high)
            Fail(std::string("bad ") + what + " \"" + std::string(text) +
                 "\" (allowed: " + std::to_string(low) + " to " + std::to_string(high) + ")");
        return *value;
    }

    double Double(std::string_view text, const char* what) const {
        std::optional<double> value = ToDouble(text);
        if (!value) Fail(std::string("bad ") + what + " \"" + std::string(text) + "\"");
        return *value;
    }

    // Maps the file's s attribute through cell_styles. When no styles exist at all, the allowed
    // range is 0 to -1, so any s fails.
    std::optional<std::uint32_t> Style(const XmlAttributes& attributes) const {
        const char* s = attributes.Find("s");
        if (!s) return std::nullopt;
        auto count = static_cast<std::int64_t>(inputs_.cell_styles.size());
        return inputs_.cell_styles[Integer(s, 0, count - 1, "style index")];
    }

    // Format 0 of the file is the style of a cell without s. It is 0 when the file lists no
    // formats.
    std::uint32_t DefaultStyle() const {
        return inputs_.cell_styles.empty() ? 0 : inputs_.cell_styles[0];
    }

    // The root's namespace declarations, for the elements kept as read.
    void KeepDeclarations(const XmlAttributes& attributes) {
        attributes.ForEach([&](std::string_view name, std::string_view value) {
            // Only declarations the writer does not put on its own root are kept. They are handed
            // to each capture.
            if (name.substr(0, 5) == "xmlns" && !IsWrittenOnRoot(name, value))
                declarations_.emplace_back(name, value);
        });
    }

    // A child of <worksheet>. Returns false when it is captured as read.
    bool StartTopLevel(std::string_view name, std::string_view local,
                       const XmlAttributes& attributes, Tag& tag) {
        // The dimension only widens the grid size in EndSheet. Its tag stays Ignored.
        if (local == "dimension") {
            dimension_ = Area(attributes.Get("ref"));
        } else if (local == "cols") {
            tag = Tag::Cols;
        } else if (local == "sheetData") {
            tag = Tag::SheetData;
        } else if (local == "mergeCells") {
            tag = Tag::Merges;
        } else {
            // Any other child is captured whole, its start tag included, along with the sheet's
            // index.
            capture_.emplace(declarations_, book_, sheet_.index(), local);
            capture_->StartElement(name, attributes);
            return false;
        }
        return true;
    }

    void ReadColumn(const XmlAttributes& col) {
        // max may not be below min, and each column from first to last gets a copy of one format.
        // Example: min=2 max=4 width=12 sets columns 2, 3 and 4.
        std::int64_t first = Integer(col.Get("min"), 1, kMaxCols, "column");
        std::int64_t last = Integer(col.Get("max"), first, kMaxCols, "column");
        ColumnFormat format;
        if (const char* width = col.Find("width")) format.width = Double(width, "column width");
        format.custom_width = ToBool(col.Get("customWidth"), false);
        format.hidden = ToBool(col.Get("hidden"), false);
        format.style = Style(col);
        // Unmodeled attributes are kept joined, for the writer to write back.
        format.other_attributes = JoinAttributes(col, "min max width customWidth hidden style");
        // Only the growth of the columns vector is charged.
        if (last > static_cast<std::int64_t>(sheet_.columns.size()))
            inputs_.budget.Spend(last - sheet_.columns.size(), sizeof(ColumnFormat));
        for (std::int64_t c = first; c <= last; ++c) sheet_.ColumnAt(c) = format;
    }

    // Rows are 1-based and dense. Naming row 1000 first creates 1000 rows, all charged to the
    // budget before the resize.
    Row& RowAt(std::int64_t row) {
        if (row > static_cast<std::int64_t>(sheet_.rows.size())) {
            inputs_.budget.Spend(row - sheet_.rows.size(), sizeof(Row));
            sheet_.rows.resize(row);
        }
        return sheet_.rows[row - 1];
    }

    Tag StartRow(const XmlAttributes& node) {
        const char* r = node.Find("r");
        // A row without r follows the previous one. A row with r is range-checked, so the next
        // check only catches an implicit row past the limit.
        row_ = r ? Integer(r, 1, kMaxRows, "row number") : row_ + 1;
        if (row_ > kMaxRows) Fail("more than " + std::to_string(kMaxRows) + " rows");
        // col_ restarts so that the row's first cell without r lands in column 1.
        col_ = 0;
        RowFormat format;
        if (const char* height = node.Find("ht")) format.height = Double(height, "row height");
        format.custom_height = ToBool(node.Get("customHeight"), false);
        format.hidden = ToBool(node.Get("hidden"), false);
        // The row's s counts only when customFormat is set.
        if (ToBool(node.Get("customFormat"), false)) format.style = Style(node);
        format.other_attributes =
            JoinAttributes(node, "r spans s customFormat ht customHeight hidden");
        // A default format does not create the row. A row with neither cells nor a format
        // therefore never enters sheet_.rows.
        if (!format.IsDefault()) RowAt(row_).format = std::move(format);
        // A row read before (a file may repeat one) takes its cells directly;
        // a new one collects them and gets exactly as many.
        bool seen = row_ <= static_cast<std::int64_t>(sheet_.rows.size()) &&
                    !sheet_.rows[row_ - 1].cells.empty();
        row_cells_ = seen ? &sheet_.rows[row_ - 1].cells : &scratch_;
        scratch_.clear();
        return Tag::Row;
    }

    void EndRow() {
        // A row whose cells were written directly, or a new row with no cells, has nothing to
        // move.
        if (row_cells_ != &scratch_ || scratch_.empty()) return;
        // Charges every cell, including the blanks EndCell padded in, before RowAt may grow the
        // rows.
        inputs_.budget.Spend(scratch_.size(), sizeof(Cell));
        std::vector<Cell>& cells = RowAt(row_).cells;
        cells.reserve(scratch_.size());
        std::move(scratch_.begin(), scratch_.end(), std::back_inserter(cells));
        scratch_.clear();
    }

    Tag StartCell(const XmlAttributes& node) {
        // A named cell must lie in the current row, but it may jump forward or back. Example: in
        // row 3, "C3" sets col_ to 3 and "C4" fails. A cell without r takes the next column.
        if (const char* r = node.Find("r")) {
            std::optional<CellPos> pos = ParseCellName(r);
            if (!pos || pos->row != row_) Fail("bad cell name \"" + std::string(r) + "\"");
            col_ = pos->col;
        } else if (++col_ > kMaxCols) {
            Fail("more than " + std::to_string(kMaxCols) + " columns");
        }
        // Every per-cell field is reset here, because they persist from the previous cell.
        style_ = Style(node).value_or(DefaultStyle());
        type_ = node.Get("t");
        has_formula_ = has_value_ = has_inline_ = false;
        value_text_.clear();
        inline_text_.clear();
        return Tag::Cell;
    }

    // The first <f>, <v> and <is> of a cell count; anything else is ignored.
    Tag StartCellChild(std::string_view local, const XmlAttributes& node) {
        if (local == "f" && !has_formula_) {
            has_formula_ = true;
            formula_type_ = node.Get("t");
            // Array and data-table formulas keep all their attributes. Other formulas drop t, si
            // and ref, and shared ones are expanded per cell in SharedText.
            bool kept_whole = formula_type_ == "array" || formula_type_ == "dataTable";
            formula_attributes_ = JoinAttributes(node, kept_whole ? "" : "t si ref");
            // si must be in 0..INT32_MAX. It is 0 for formulas that are not shared, where it goes
            // unused.
            shared_group_ = formula_type_ == "shared"
                                ? Integer(node.Get("si"), 0, INT32_MAX, "shared formula")
                                : 0;
            formula_text_.clear();
            return Tag::Formula;
        }
        if (local == "v" && !has_value_) {
            has_value_ = true;
            return Tag::Value;
        }
        if (local == "is" && !has_inline_) {
            has_inline_ = true;
            return Tag::Inline;
        }
        return Tag::Ignored;
    }

    void EndCell() {
        std::vector<Cell>& cells = *row_cells_;
        auto size = static_cast<std::int64_t>(cells.size());
        // A cell past the row's end pads the row with blank cells up to it. Cells in scratch_ are
        // charged at EndRow instead.
        if (col_ > size) {
            if (row_cells_ != &scratch_) inputs_.budget.Spend(col_ - size, sizeof(Cell));
            cells.resize(col_);  // a new cell is blank already
        } else {                 // the file names the cell again
            // A cell named again, or out of order, releases its formula and is reset before its
            // new content is read.
            book_.ClearFormula(sheet_.index(), cells[col_ - 1]);
            cells[col_ - 1] = Cell{};
        }
        Cell& cell = cells[col_ - 1];
        cell.style = style_;
        if (has_formula_) ReadFormula(cell);
        ReadValue(cell);
    }

    void ReadValue(Cell& cell) {
        std::string_view value = value_text_;
        // inlineStr reads the <is> text and ignores <v>. Example: <c t="n"><v></v></c> is Empty,
        // while <c t="str"><v></v></c> is an empty text.
        if (type_ == "inlineStr") {
            SetText(cell, CellTextFromFile(inline_text_), Cell::Kind::Text);
        } else if (!has_value_ || (value.empty() && type_ != "str")) {  // "<v></v>": no value
            cell.kind = Cell::Kind::Empty;
        } else if (type_ == "s") {
            cell.kind = Cell::Kind::Text;
            cell.text =
                static_cast<std::uint32_t>(Integer(value, 0, kMaxSharedIndex, kSharedIndex)) |
                kSharedMark;
        } else if (type_ == "str" || type_ == "d") {
            SetText(cell, CellTextFromFile(value), Cell::Kind::Text);
        } else if (type_ == "b") {
            cell.kind = Cell::Kind::Boolean;
            cell.number = static_cast<double>(Integer(value, 0, 1, "boolean"));
        } else if (type_ == "e") {
            SetText(cell, value, Cell::Kind::Error);
        } else if (type_.empty() || type_ == "n") {
            cell.kind = Cell::Kind::Number;
            cell.number = Double(value, "number");
        } else {
            Fail("unknown cell type \"" + type_ + "\"");
        }
    }

    void ReadFormula(Cell& cell) {
        // The text of a shared formula comes from its master, or is shifted from it.
        std::string text = formula_type_ == "shared" ? SharedText() : formula_text_;
        // Only a text whose byte size passes the limit is measured with text::Len. A shifted text
        // was never capped while it was collected.
        if (static_cast<std::int64_t>(text.size()) > kMaxFormulaText &&
            text::Len(text) > kMaxFormulaText)
            Fail("a formula is longer than " + std::to_string(kMaxFormulaText) + " characters");
        book_.SetFormula(sheet_.index(), cell, text, formula_attributes_);
    }

    // Texts read in the sheet go to the pool as they are: the same text in
    // many cells is the shared strings' job.
    void SetText(Cell& cell, std::string_view text, Cell::Kind kind) {
        cell.kind = kind;
        cell.text = book_.strings.Add(text);
    }

    // The master cell of a group gives its text; the others shift it.
    std::string SharedText() {
        // A non-empty <f> makes this cell its group's master, replacing any earlier master with
        // the same si.
        if (!formula_text_.empty()) {
            shared_[shared_group_] = {formula_text_, row_, col_};
            return formula_text_;
        }
        auto master = shared_.find(shared_group_);
        if (master == shared_.end()) Fail("a shared formula cell comes before its group's first");
        // Example: a master at B2 (row 2, column 2) and a cell at B5 give a shift of 3 rows and 0
        // columns.
        return ShiftFormula(master->second.text, row_ - master->second.row,
                            col_ - master->second.col);
    }

    void ReadMerge(const XmlAttributes& node) {
        // Merges are stored bound through the workbook. The writer resolves them again.
        CellArea a = Area(node.Get("ref"));
        sheet_.merges.push_back(BoundArea::Bind(book_, sheet_.index(), a.first.row, a.first.col,
                                                a.last.row, a.last.col));
    }

    void EndSheet() {
        // The grid covers at least the dimension, the last used cell and 1×1. Example: dimension
        // A1:D10 with a cell at F3 gives 10 rows and 6 columns.
        sheet_.max_row = std::max({dimension_.last.row, sheet_.LastUsedRow(), std::int64_t{1}});
        sheet_.max_col = std::max({dimension_.last.col, sheet_.LastUsedCol(), std::int64_t{1}});
    }

    std::string part_;
    const SheetInputs inputs_;  // a copy: the caller's may be a temporary
    Workbook& book_;
    Worksheet& sheet_;
    XmlStreamParser parser_;
    std::vector<Tag> stack_;
    // The root's namespace declarations, other than the writer's own, handed to each capture.
    std::vector<std::pair<std::string, std::string>> declarations_;
    std::optional<KeptElementCapture> capture_;  // an element kept as read, while it lasts
    // A sheet without <dimension> counts as A1.
    CellArea dimension_{{1, 1}, {1, 1}};

    std::int64_t row_ = 0;
    std::int64_t col_ = 0;
    std::vector<Cell> scratch_;  // the cells of a new row, until it ends
    // Points at scratch_ for a new row, or at the row's own cells for a repeated one.
    std::vector<Cell>* row_cells_ = &scratch_;

    // The cell being read.
    std::uint32_t style_ = 0;
    std::string type_;
    bool has_formula_ = false, has_value_ = false, has_inline_ = false;
    std::string value_text_, inline_text_;
    std::string formula_type_, formula_attributes_, formula_text_;
    std::int64_t shared_group_ = 0;
    // Masters of shared formula groups by si, for the whole part.
    std::unordered_map<std::int64_t, SharedMaster> shared_;
};

// The mark is set only on text cells from t="s". Example: with first 100 and count 5, index 3
// becomes id 103 and index 5 fails.
void ResolveSharedStrings(Worksheet& sheet, std::uint32_t first, std::uint32_t count) {
    for (Row& row : sheet.rows)
        for (Cell& cell : row.cells) {
            if (cell.kind != Cell::Kind::Text || !(cell.text & kSharedMark)) continue;
            std::uint32_t index = cell.text & ~kSharedMark;
            if (index >= count)
                FailRead("sheet \"" + sheet.name() + "\": bad " + kSharedIndex + " \"" +
                         std::to_string(index) + "\" (the part holds " + std::to_string(count) +
                         ")");
            cell.text = first + index;
        }
}

void GridBudget::Spend(std::uint64_t items, std::uint64_t item_size) {
    // Spending accumulates over every call on one budget, which SheetInputs passes to every sheet
    // of the workbook by reference.
    spent_ += items * item_size;
    if (spent_ > kMaxBytes) FailRead("its cells spread too far apart to hold in memory");
}

SheetPartReader::SheetPartReader(std::string part, const SheetInputs& inputs, Workbook& book,
                                 int sheet)
    : handler_(std::make_unique<Handler>(std::move(part), inputs, book, sheet)) {}

SheetPartReader::~SheetPartReader() = default;

// The parser calls back into the handler as elements in the piece complete, so a failure may come
// from any Feed.
void SheetPartReader::Feed(std::string_view piece) { handler_->parser().Feed(piece); }

void SheetPartReader::Finish() { handler_->parser().Finish(); }

}  // namespace qrv::sheet
