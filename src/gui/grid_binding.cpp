// The data-type grid: a table view whose header is the grid's row 1 and
// whose rows are rows 2 and on; tick boxes in column 1 tick through the
// form, the other cells only show their text.
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>

#include "forms/grid.h"
#include "forms/user_input.h"
#include "gui/control_bindings.h"
#include "gui/twips.h"

namespace qrv::gui {
namespace {

// Grid row 1 is the header, so model row r is grid row r + 2 (model row 0 is grid row 2), and
// model column c is grid column c + 1.
constexpr int kHeaderRow = 1;

// Reads straight from the form's grid and keeps only the row and column counts it last announced.
// Those counts change only between beginResetModel and endResetModel in Follow, so a view never
// sees counts that differ from the model's.
class GridModel : public QAbstractTableModel {
  public:
    GridModel(forms::Grid& grid, FormEvents& events, QObject* parent)
        : QAbstractTableModel(parent), grid_(grid), events_(events) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : rows_;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : cols_;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const int row = index.row() + kHeaderRow + 1;
        const int col = index.column() + 1;
        // The check against the grid's own size covers a grid that has shrunk before Follow has
        // run.
        if (!index.isValid() || row > grid_.Rows() || col > grid_.Cols()) return {};
        // Tick cells answer only CheckStateRole and other cells only DisplayRole, so a tick cell
        // shows no text.
        const bool tick = grid_.KindOf(row, col) == forms::CellKind::kCheck;
        if (role == Qt::CheckStateRole && tick)
            return grid_.Ticked(row, col) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole && !tick)
            return QString::fromStdString(grid_.Cell(row, col).text);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // Only the horizontal header has text: section s shows grid cell (1, s + 1). A grid with
        // no rows at all gives no header.
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= grid_.Cols() ||
            grid_.Rows() < kHeaderRow)
            return {};
        return QString::fromStdString(grid_.Cell(kHeaderRow, section + 1).text);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        const int row = index.row() + kHeaderRow + 1;
        const int col = index.column() + 1;
        // Every cell is enabled. A tick cell is also user-checkable unless the grid locks it
        // there.
        Qt::ItemFlags flags = Qt::ItemIsEnabled;
        if (grid_.KindOf(row, col) == forms::CellKind::kCheck && !grid_.LockedAt(row, col))
            flags |= Qt::ItemIsUserCheckable;
        return flags;
    }
    // A tick goes to the form; the view shows it once the form has it.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::CheckStateRole) return false;
        const int row = index.row() + kHeaderRow + 1;
        // Only the grid row reaches forms::Tick; the column that was clicked is not passed on.
        const bool ticked = value.toInt() == Qt::Checked;
        events_.Run([this, row, ticked] { forms::Tick(grid_, row, ticked); });
        return true;
    }

    // Follows the grid: a new size resets the view, else it repaints.
    bool Follow() {
        // The header row is not a model row. max keeps a grid with no rows at 0 model rows rather
        // than -1.
        const int rows = std::max(0, grid_.Rows() - kHeaderRow);
        // The same size only repaints, which keeps scroll position and column widths. The rows and
        // cols_ guards avoid an invalid index range on an empty grid.
        if (rows == rows_ && grid_.Cols() == cols_) {
            if (rows > 0) emit dataChanged(index(0, 0), index(rows - 1, cols_ - 1));
            if (cols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
            return false;
        }
        beginResetModel();
        rows_ = rows;
        cols_ = grid_.Cols();
        endResetModel();
        return true;
    }

  private:
    forms::Grid& grid_;
    FormEvents& events_;
    int rows_ = 0;
    int cols_ = 0;
};

// Owns a QTableView and a model parented to that view, so the model is deleted with the view.
class GridBinding : public ControlBinding {
  public:
    GridBinding(forms::Grid& grid, QWidget* parent, FormEvents& events)
        : ControlBinding(grid, new QTableView(parent), events),
          grid_(grid),
          model_(new GridModel(grid, events, widget())) {
        auto* view = static_cast<QTableView*>(widget());
        view->setModel(model_);
        view->verticalHeader()->hide();
        // Rows are the font's height plus 4 pixels tall; there is no row header.
        view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
        // Cells are never selected; only tick boxes respond to clicks.
        view->setSelectionMode(QAbstractItemView::NoSelection);
        view->horizontalHeader()->setStretchLastSection(true);
    }

  private:
    void SyncContent() override {
        // Widths are applied only after a reset, so a plain repaint keeps widths the user has
        // dragged.
        if (!model_->Follow()) return;
        auto* view = static_cast<QTableView*>(widget());
        // Grid widths are in twips, converted at the form's horizontal DPI; grid column c goes to
        // view column c - 1.
        for (int col = 1; col <= grid_.Cols(); ++col)
            view->setColumnWidth(
                col - 1, TwipsToPixels(static_cast<int>(grid_.ColumnWidth(col)), events().DpiX()));
    }
    forms::Grid& grid_;
    GridModel* model_;
};

}  // namespace

std::unique_ptr<ControlBinding> BindGrid(forms::Grid& grid, QWidget* parent, FormEvents& events) {
    return std::make_unique<GridBinding>(grid, parent, events);
}

}  // namespace qrv::gui
