// The report-style list view: a tree view without branches over a table
// model of the list's rows. The form keeps the rows in display order, so the
// view never sorts; a header click goes to the form, which sorts.
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeView>
#include <algorithm>

#include "forms/list_view.h"
#include "forms/user_input.h"
#include "gui/control_bindings.h"
#include "gui/twips.h"

namespace qrv::gui {
namespace {

// A read-only table over the list. Like the grid's model, it changes its announced counts only
// within a reset in Follow. It has no flags or setData of its own, so nothing is edited through
// it.
class ListModel : public QAbstractTableModel {
  public:
    explicit ListModel(const forms::ListView& list, QObject* parent)
        : QAbstractTableModel(parent), list_(list) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : rows_;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : columns_;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // Guards against the list having shrunk before Follow has run.
        if (!index.isValid() || index.row() >= list_.Count()) return {};
        const forms::ListItem& item = list_.Item(index.row());
        // Column c shows the item's sub-item of the same index.
        if (role == Qt::DisplayRole) return QString::fromStdString(item.SubItem(index.column()));
        // Tick boxes appear only in column 0 and only when the list has checkboxes on.
        if (role == Qt::CheckStateRole && list_.checkboxes && index.column() == 0)
            return item.checked ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // Columns without a header entry get no header text.
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole ||
            section >= static_cast<int>(list_.column_headers.size()))
            return {};
        return QString::fromStdString(list_.column_headers[section].text);
    }

    // Follows the list: a new shape resets the view, the same shape only
    // repaints it (so the scroll position stays). True after a reset.
    bool Follow() {
        const int rows = list_.Count();
        // There is at least one column, so a list with no column headers still shows its items in
        // column 0.
        const int columns = std::max<int>(1, static_cast<int>(list_.column_headers.size()));
        if (rows == rows_ && columns == columns_) {
            if (rows > 0) emit dataChanged(index(0, 0), index(rows - 1, columns - 1));
            // columns is never below 1, so this range is always valid.
            emit headerDataChanged(Qt::Horizontal, 0, columns - 1);
            return false;
        }
        beginResetModel();
        rows_ = rows;
        columns_ = columns;
        endResetModel();
        return true;
    }

  private:
    const forms::ListView& list_;
    int rows_ = 0;
    // Starts at 1 to match the minimum that Follow enforces.
    int columns_ = 1;
};

class ListBinding : public ControlBinding {
  public:
    ListBinding(forms::ListView& list, QWidget* parent, FormEvents& events)
        : ControlBinding(list, new QTreeView(parent), events),
          list_(list),
          model_(new ListModel(list, widget())) {
        QTreeView* view = tree();
        // No root decoration removes the tree's branch indent. Uniform heights let the view skip
        // measuring each row.
        view->setRootIsDecorated(false);
        view->setUniformRowHeights(true);
        view->setAllColumnsShowFocus(true);
        view->setModel(model_);
        view->header()->setSectionsClickable(true);
        view->header()->setStretchLastSection(false);
        // The click passes a 1-based column to the form (view column 0 becomes 1). The form sorts,
        // and the next SyncContent repaints the rows in the new order.
        QObject::connect(view->header(), &QHeaderView::sectionClicked, view, [this](int column) {
            this->events().Run([this, column] { forms::ClickColumnHeader(list_, column + 1); });
        });
        QObject::connect(view, &QTreeView::doubleClicked, view, [this](const QModelIndex& at) {
            // The row is passed 0-based, as the view gives it.
            this->events().Run([this, row = at.row()] { forms::DoubleClick(list_, row); });
        });
        // This must follow setModel, because setModel gives the view a new selection model; a
        // connection made earlier would be to the old one.
        ConnectSelection();
    }

  private:
    QTreeView* tree() const { return static_cast<QTreeView*>(widget()); }

    void ConnectSelection() {
        QItemSelectionModel* selection = tree()->selectionModel();
        QObject::connect(selection, &QItemSelectionModel::selectionChanged, tree(),
                         [this] { SelectionMade(); });
    }

    // The rows the person selected, the current one last, as one selection.
    void SelectionMade() {
        // selectedRows gives one index per fully selected row, in no guaranteed order.
        QItemSelectionModel* selection = tree()->selectionModel();
        std::vector<int> rows;
        for (const QModelIndex& index : selection->selectedRows()) rows.push_back(index.row());
        // A cleared selection sends nothing, so the form keeps its last selection.
        if (rows.empty()) return;
        // Rows are sorted, then the current row, if selected, moves to the end. Example: selected
        // {5, 2, 8} with current 2 gives {2, 5, 8}, then {5, 8, 2}.
        std::sort(rows.begin(), rows.end());
        const int current = selection->currentIndex().row();
        if (auto it = std::find(rows.begin(), rows.end(), current); it != rows.end())
            std::rotate(it, it + 1, rows.end());
        events().Run([this, rows] { forms::SelectRows(list_, rows); });
    }

    void SyncContent() override {
        QTreeView* view = tree();
        // The mode is reapplied on every sync, so it follows changes to multi_select.
        view->setSelectionMode(list_.multi_select ? QAbstractItemView::ExtendedSelection
                                                  : QAbstractItemView::SingleSelection);
        QItemSelectionModel* selection = view->selectionModel();
        // Blocking the selection model's signals keeps the reset and the selection written back
        // below from coming back as SelectionMade calls to the form.
        const QSignalBlocker selection_blocker(selection);
        // Columns are sized only after a reset, so a repaint keeps the widths the user set.
        if (model_->Follow()) SizeColumns();
        view->header()->setSortIndicatorShown(list_.Sorted());
        // The form's sort key is used directly as the view section index.
        view->header()->setSortIndicator(
            list_.SortKey(), list_.Order() == forms::SortOrder::kAscending ? Qt::AscendingOrder
                                                                           : Qt::DescendingOrder);
        SyncSelection(*selection);
    }

    void SizeColumns() {
        const double dpi = events().DpiX();
        for (std::size_t c = 0; c < list_.column_headers.size(); ++c)
            tree()->setColumnWidth(static_cast<int>(c),
                                   TwipsToPixels(list_.column_headers[c].width, dpi));
    }

    void SyncSelection(QItemSelectionModel& selection) {
        QItemSelection marked;
        const int last_column = model_->columnCount() - 1;
        for (int row : list_.SelectedRows())
            marked.select(model_->index(row, 0), model_->index(row, last_column));
        selection.select(marked, QItemSelectionModel::ClearAndSelect);
        const int current = list_.SelectedItem();
        // NoUpdate moves the current index without changing the selection just made; a
        // SelectedItem of -1 clears it.
        selection.setCurrentIndex(current >= 0 ? model_->index(current, 0) : QModelIndex(),
                                  QItemSelectionModel::NoUpdate);
    }

    forms::ListView& list_;
    ListModel* model_;
};

}  // namespace

std::unique_ptr<ControlBinding> BindListView(forms::ListView& list, QWidget* parent,
                                             FormEvents& events) {
    return std::make_unique<ListBinding>(list, parent, events);
}

}  // namespace qrv::gui
