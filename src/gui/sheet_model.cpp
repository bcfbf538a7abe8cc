/*
 * Presents one sheet of a Spreadsheet as a Qt table model. It caches the sheet object and its row
 * and column counts, which Reload refreshes inside a model reset. The counts are the sheet's
 * extent plus a margin, capped at the sheet limits. data reads cells only when asked.
 */
#include "gui/sheet_model.h"

#include <algorithm>

#include "analysis/cell_names.h"
#include "sheet/limits.h"

namespace qrv::gui {
namespace {

// Empty lines shown past the sheet's last row and column.
constexpr long kRowMargin = 50;
// Example: a sheet with MaxRow 20 and MaxCol 4 shows 70 rows and 14 columns.
constexpr long kColMargin = 10;

}  // namespace

SheetModel::SheetModel(Spreadsheet& book, long sheet_index, QObject* parent)
    : QAbstractTableModel(parent), book_(book), sheet_index_(sheet_index) {
    Reload();
}

void SheetModel::Reload() {
    beginResetModel();
    // The sheet object is replaced inside the reset, so no view reads the old sheet with the new
    // counts.
    sheet_ = book_.SheetList().Item(sheet_index_);
    rows_ = static_cast<int>(
        std::min(sheet_->MaxRow() + kRowMargin, static_cast<long>(sheet::kMaxRows)));
    cols_ = static_cast<int>(
        std::min(sheet_->MaxCol() + kColMargin, static_cast<long>(sheet::kMaxCols)));
    endResetModel();
}

int SheetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int SheetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols_;
}

QVariant SheetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
    const long row = index.row() + 1;
    const long col = index.column() + 1;
    // Margin cells show nothing and are never read from the sheet.
    if (row > sheet_->MaxRow() || col > sheet_->MaxCol()) return {};
    // Display and tooltip show the same Formula text.
    return QString::fromStdString(sheet_->Cells(row, col)->Formula());
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Columns are headed by CellName of the 1-based column with row 0; rows are headed by their
    // 1-based number.
    if (orientation == Qt::Horizontal)
        return QString::fromStdString(analysis::CellName(section + 1, 0));
    return section + 1;
}

}  // namespace qrv::gui
