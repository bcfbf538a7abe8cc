#include "sheet/xlsx_sheet_reader.h"

#include <algorithm>
#include <unordered_map>

#include "platform/text.h"
#include "sheet/a1.h"
#include "sheet/limits.h"
#include "sheet/xlsx_error.h"
#include "sheet/xlsx_shared_formula.h"
#include "sheet/xlsx_shared_strings.h"
#include "sheet/xml_reader.h"

namespace qrv::sheet {
namespace {

// Children of <worksheet> that the model holds itself.
bool IsModeled(std::string_view name) {
    return name == "dimension" || name == "cols" || name == "sheetData" || name == "mergeCells";
}

class SheetReader {
  public:
    SheetReader(std::string_view part, const SheetInputs& inputs, Workbook& book, int sheet)
        : part_(part), inputs_(inputs), book_(book), sheet_(*book.sheets[sheet]) {}

    void Read(pugi::xml_node root) {
        CellArea dimension{{1, 1}, {1, 1}};
        for (pugi::xml_node node : root.children()) {
            if (node.type() != pugi::node_element) continue;
            std::string_view name = LocalName(node);
            if (name == "dimension") dimension = Area(node.attribute("ref").value());
            if (name == "cols") ReadColumns(node);
            if (name == "sheetData") ReadRows(node);
            if (name == "mergeCells") ReadMerges(node);
            if (!IsModeled(name))
                sheet_.raw_elements.push_back({std::string(name), OuterXml(node)});
        }
        sheet_.max_row = std::max({dimension.last.row, sheet_.LastUsedRow(), std::int64_t{1}});
        sheet_.max_col = std::max({dimension.last.col, sheet_.LastUsedCol(), std::int64_t{1}});
    }

  private:
    [[noreturn]] void Fail(const std::string& what) const {
        FailRead("sheet \"" + sheet_.name() + "\" (" + std::string(part_) + "): " + what);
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

    std::optional<std::uint32_t> Style(pugi::xml_node node) const {
        pugi::xml_attribute s = node.attribute("s");
        if (!s) return std::nullopt;
        auto count = static_cast<std::int64_t>(inputs_.cell_styles.size());
        return inputs_.cell_styles[Integer(s.value(), 0, count - 1, "style index")];
    }

    std::uint32_t DefaultStyle() const {
        return inputs_.cell_styles.empty() ? 0 : inputs_.cell_styles[0];
    }

    void ReadColumns(pugi::xml_node cols) {
        for (pugi::xml_node col : cols.children()) {
            if (LocalName(col) != "col") continue;
            std::int64_t first = Integer(col.attribute("min").value(), 1, kMaxCols, "column");
            std::int64_t last = Integer(col.attribute("max").value(), first, kMaxCols, "column");
            ColumnFormat format;
            if (pugi::xml_attribute width = col.attribute("width"))
                format.width = Double(width.value(), "column width");
            format.custom_width = ToBool(col.attribute("customWidth").value(), false);
            format.hidden = ToBool(col.attribute("hidden").value(), false);
            format.style = Style(col);
            format.other_attributes = JoinAttributes(col, "min max width customWidth hidden style");
            if (last > static_cast<std::int64_t>(sheet_.columns.size()))
                inputs_.budget.Spend(last - sheet_.columns.size(), sizeof(ColumnFormat));
            for (std::int64_t c = first; c <= last; ++c) sheet_.ColumnAt(c) = format;
        }
    }

    void ReadRows(pugi::xml_node data) {
        std::int64_t row = 0;
        for (pugi::xml_node node : data.children()) {
            if (LocalName(node) != "row") continue;
            pugi::xml_attribute r = node.attribute("r");
            row = r ? Integer(r.value(), 1, kMaxRows, "row number") : row + 1;
            if (row > kMaxRows) Fail("more than " + std::to_string(kMaxRows) + " rows");
            ReadRowFormat(node, row);
            ReadCells(node, row);
        }
    }

    Row& RowAt(std::int64_t row) {
        if (row > static_cast<std::int64_t>(sheet_.rows.size())) {
            inputs_.budget.Spend(row - sheet_.rows.size(), sizeof(Row));
            sheet_.rows.resize(row);
        }
        return sheet_.rows[row - 1];
    }

    void ReadRowFormat(pugi::xml_node node, std::int64_t row) {
        RowFormat format;
        if (pugi::xml_attribute height = node.attribute("ht"))
            format.height = Double(height.value(), "row height");
        format.custom_height = ToBool(node.attribute("customHeight").value(), false);
        format.hidden = ToBool(node.attribute("hidden").value(), false);
        if (ToBool(node.attribute("customFormat").value(), false)) format.style = Style(node);
        format.other_attributes =
            JoinAttributes(node, "r spans s customFormat ht customHeight hidden");
        if (!format.IsDefault()) RowAt(row).format = format;
    }

    void ReadCells(pugi::xml_node row_node, std::int64_t row) {
        std::int64_t col = 0;
        for (pugi::xml_node node : row_node.children()) {
            if (LocalName(node) != "c") continue;
            pugi::xml_attribute r = node.attribute("r");
            if (r) {
                std::optional<CellPos> pos = ParseCellName(r.value());
                if (!pos || pos->row != row)
                    Fail("bad cell name \"" + std::string(r.value()) + "\"");
                col = pos->col;
            } else if (++col > kMaxCols) {
                Fail("more than " + std::to_string(kMaxCols) + " columns");
            }
            Row& cells = RowAt(row);
            if (col > static_cast<std::int64_t>(cells.cells.size())) {
                inputs_.budget.Spend(col - cells.cells.size(), sizeof(Cell));
                cells.cells.resize(col);
            }
            Cell& cell = cells.cells[col - 1];
            cell = Cell{};
            ReadCell(node, row, col, cell);
        }
    }

    void ReadCell(pugi::xml_node node, std::int64_t row, std::int64_t col, Cell& cell) {
        cell.style = Style(node).value_or(DefaultStyle());
        if (pugi::xml_node f = ChildNamed(node, "f")) ReadFormula(f, row, col, cell);
        std::string_view type = node.attribute("t").value();
        pugi::xml_node v = ChildNamed(node, "v");
        std::string_view value = v.text().get();
        if (type == "inlineStr") {
            cell.kind = Cell::Kind::Text;
            cell.text = ReadStringItem(ChildNamed(node, "is"));
        } else if (!v || (value.empty() && type != "str")) {  // "<v></v>": no value
            cell.kind = Cell::Kind::Empty;
        } else if (type == "s") {
            auto count = static_cast<std::int64_t>(inputs_.shared_strings.size());
            cell.kind = Cell::Kind::Text;
            cell.text = inputs_.shared_strings[Integer(value, 0, count - 1, "shared string index")];
        } else if (type == "str" || type == "d") {
            cell.kind = Cell::Kind::Text;
            cell.text = CellTextFromFile(value);
        } else if (type == "b") {
            cell.kind = Cell::Kind::Boolean;
            cell.number = static_cast<double>(Integer(value, 0, 1, "boolean"));
        } else if (type == "e") {
            cell.kind = Cell::Kind::Error;
            cell.text = value;
        } else if (type.empty() || type == "n") {
            cell.kind = Cell::Kind::Number;
            cell.number = Double(value, "number");
        } else {
            Fail("unknown cell type \"" + std::string(type) + "\"");
        }
    }

    void ReadFormula(pugi::xml_node f, std::int64_t row, std::int64_t col, Cell& cell) {
        std::string_view type = f.attribute("t").value();
        std::string text = f.text().get();
        if (type == "shared") text = SharedText(f, std::move(text), row, col);
        if (static_cast<std::int64_t>(text.size()) > kMaxFormulaText &&
            text::Len(text) > kMaxFormulaText)
            Fail("a formula is longer than " + std::to_string(kMaxFormulaText) + " characters");
        bool kept_whole = type == "array" || type == "dataTable";
        cell.formula_attributes = JoinAttributes(f, kept_whole ? "" : "t si ref");
        cell.formula = std::make_unique<Formula>(std::move(text), 0);
    }

    // The master cell of a group gives its text; the others shift it.
    std::string SharedText(pugi::xml_node f, std::string text, std::int64_t row, std::int64_t col) {
        std::int64_t group = Integer(f.attribute("si").value(), 0, INT32_MAX, "shared formula");
        if (!text.empty()) {
            shared_[group] = {text, row, col};
            return text;
        }
        auto master = shared_.find(group);
        if (master == shared_.end()) Fail("a shared formula cell comes before its group's first");
        return ShiftFormula(master->second.text, row - master->second.row,
                            col - master->second.col);
    }

    void ReadMerges(pugi::xml_node merges) {
        for (pugi::xml_node node : merges.children()) {
            if (LocalName(node) != "mergeCell") continue;
            CellArea a = Area(node.attribute("ref").value());
            sheet_.merges.push_back(BoundArea::Bind(book_, sheet_.index(), a.first.row, a.first.col,
                                                    a.last.row, a.last.col));
        }
    }

    struct SharedMaster {
        std::string text;
        std::int64_t row;
        std::int64_t col;
    };

    std::string_view part_;
    const SheetInputs& inputs_;
    Workbook& book_;
    Worksheet& sheet_;
    std::unordered_map<std::int64_t, SharedMaster> shared_;
};

}  // namespace

void GridBudget::Spend(std::uint64_t items, std::uint64_t item_size) {
    spent_ += items * item_size;
    if (spent_ > kMaxBytes) FailRead("its cells spread too far apart to hold in memory");
}

void ReadSheet(std::string& bytes, std::string_view part, const SheetInputs& inputs, Workbook& book,
               int sheet) {
    XmlDocument doc = ParseXmlInPlace(bytes, part);
    pugi::xml_node root = RootElement(*doc, "worksheet", part);
    SheetReader(part, inputs, book, sheet).Read(root);
}

}  // namespace qrv::sheet
