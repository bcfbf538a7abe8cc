/*
 * Builds the main window around a tab widget of table views, one per sheet of the held report,
 * with menu and toolbar actions for files, the three tools and undo. A change of current cell, by
 * tab or by selection, updates the cell's name and text, turns Expand off and restarts a
 * single-shot timer whose timeout asks the component whether the cell can expand. Each tool reads
 * the report's content at the current cell, and TakeToolResult hands what comes back to the
 * document; only when it is taken are the tabs rebuilt and the cell restored. Failures go through
 * ReportException to the global message service, and the report stays as it was.
 */
#include "gui/workbench_window.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>

#include "analysis/cell_names.h"
#include "gui/login.h"
#include "gui/message_boxes.h"
#include "gui/sheet_model.h"
#include "gui/texts.h"
#include "platform/message_service.h"
#include "qrvvesmar/report_ana.h"

namespace qrv::gui {
namespace {

constexpr int kExpandCheckDelayMs = 150;
const char* const kReportFilter = "Excel (*.xlsx)";

}  // namespace

WorkbenchWindow::WorkbenchWindow(QWidget* parent)
    : QMainWindow(parent),
      sheets_(new QTabWidget(this)),
      cell_text_(new QLineEdit(this)),
      cell_name_(new QLabel(this)),
      login_(new QLabel(this)) {
    sheets_->setTabPosition(QTabWidget::South);
    sheets_->setDocumentMode(true);
    setCentralWidget(sheets_);
    cell_text_->setReadOnly(true);
    cell_name_->setMinimumWidth(60);
    // BuildActions must run before ShowSheets below, since CurrentCellChanged uses the expand
    // action and UpdateTitle uses the undo action.
    BuildActions();
    statusBar()->addPermanentWidget(login_);
    // Restarted on each cell change, so a run of moves less than 150 ms apart leads to one check.
    expand_check_.setSingleShot(true);
    expand_check_.setInterval(kExpandCheckDelayMs);
    connect(&expand_check_, &QTimer::timeout, this, [this] { CheckExpandable(); });
    // Switching tabs also changes the current cell, so it takes the same path as a change of
    // selection.
    connect(sheets_, &QTabWidget::currentChanged, this, [this] { CurrentCellChanged(); });
    ShowSheets();
    resize(1000, 640);
}

void WorkbenchWindow::BuildActions() {
    QMenu* file = menuBar()->addMenu(Tr("文件(&F)"));
    file->addAction(Tr("打开(&O)…"), QKeySequence::Open, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, Tr("打开报表"), {}, kReportFilter);
        if (!path.isEmpty()) OpenReport(path);
    });
    file->addAction(Tr("保存(&S)"), QKeySequence::Save, this, [this] { Save(); });
    file->addAction(Tr("另存为(&A)…"), QKeySequence::SaveAs, this, [this] {
        const QString path =
            QFileDialog::getSaveFileName(this, Tr("另存为"), document_.Path(), kReportFilter);
        if (!path.isEmpty()) SaveReportAs(path);
    });
    file->addSeparator();
    file->addAction(Tr("退出(&X)"), QKeySequence::Quit, this, [this] { close(); });

    QMenu* edit = menuBar()->addMenu(Tr("编辑(&E)"));
    // Kept so that UpdateTitle can enable it and add the last tool's name to its text.
    undo_ = edit->addAction(Tr("撤销(&U)"), QKeySequence::Undo, this, [this] { UndoTool(); });

    QMenu* tools = menuBar()->addMenu(Tr("工具"));
    // These actions' texts also become the tool's name in the undo label, through TakeToolResult.
    analysis_ = tools->addAction(Tr("报表分析…"), this, [this] { RunAnalysis(); });
    batch_fill_ = tools->addAction(Tr("批量填充…"), this, [this] { RunBatchFill(); });
    expand_ = tools->addAction(Tr("展开下级"), this, [this] { RunExpand(); });

    QToolBar* bar = addToolBar(Tr("工具"));
    bar->setObjectName("tools");
    bar->setMovable(false);
    bar->addActions({analysis_, batch_fill_, expand_});
    bar->addSeparator();
    bar->addAction(undo_);
    bar->addSeparator();
    bar->addWidget(cell_name_);
    bar->addWidget(cell_text_);
}

void WorkbenchWindow::ShowSheets() {
    // Remembers the tab to return to; -1 with no tabs becomes 0.
    const int current = std::max(sheets_->currentIndex(), 0);
    // Blocks currentChanged while tabs are removed and re-added, so CurrentCellChanged runs once
    // at the end instead of once per removal.
    const QSignalBlocker blocker(sheets_);
    while (sheets_->count() > 0) {
        QWidget* page = sheets_->widget(0);
        sheets_->removeTab(0);
        // removeTab leaves the page alive, so it is deleted here, and the SheetModel parented to
        // the view goes with it.
        delete page;
    }
    // The document counts sheets from 1; tab indexes count from 0.
    for (long index = 1; index <= document_.SheetCount(); ++index) {
        auto* view = new QTableView;
        view->setModel(new SheetModel(document_.Book(), index, view));
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->horizontalHeader()->setDefaultSectionSize(110);
        // Each view starts at its first cell, so CurrentCell finds a valid index.
        view->setCurrentIndex(view->model()->index(0, 0));
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this] { CurrentCellChanged(); });
        sheets_->addTab(view, document_.SheetName(index));
    }
    // Clamps to the last tab when the new report has fewer sheets; with no sheets this is -1.
    sheets_->setCurrentIndex(std::min(current, sheets_->count() - 1));
    UpdateTitle();
    CurrentCellChanged();
}

QTableView* WorkbenchWindow::CurrentView() const {
    return static_cast<QTableView*>(sheets_->currentWidget());
}

CellPlace WorkbenchWindow::CurrentCell() const {
    const QTableView* view = CurrentView();
    const QModelIndex at = view != nullptr ? view->currentIndex() : QModelIndex();
    // Converts to counting from 1: tab 0, row index 1, column index 2 gives {1, 2, 3}; with no
    // valid index the row and column fall back to 1, and with no tabs the sheet is 0.
    return {sheets_->currentIndex() + 1L, at.isValid() ? at.row() + 1L : 1L,
            at.isValid() ? at.column() + 1L : 1L};
}

void WorkbenchWindow::SetCurrentCell(const CellPlace& place) {
    // The place must name an existing sheet, since the view found here is used without a check.
    sheets_->setCurrentIndex(static_cast<int>(place.sheet - 1));
    QTableView* view = CurrentView();
    // Back to counting from 0: {1, 2, 1} selects the first tab's row index 1, column index 0.
    const QModelIndex at =
        view->model()->index(static_cast<int>(place.row - 1), static_cast<int>(place.col - 1));
    view->setCurrentIndex(at);
    view->scrollTo(at);
}

void WorkbenchWindow::CurrentCellChanged() {
    const CellPlace place = CurrentCell();
    // CellName takes the column first, then the row.
    cell_name_->setText(QString::fromStdString(analysis::CellName(place.col, place.row)));
    const QTableView* view = CurrentView();
    cell_text_->setText(view != nullptr ? view->currentIndex().data().toString() : QString());
    // Expand stays off until the delayed check answers, so it never reflects the previous cell
    // while the check is pending.
    expand_->setEnabled(false);
    expand_check_.start();
}

// The component says whether the current cell holds an expandable item; an
// empty cell holds no item code, so it is not asked then.
void WorkbenchWindow::CheckExpandable() {
    const CellPlace place = CurrentCell();
    // The text box holds the cell's shown text, set in CurrentCellChanged, so an empty box stands
    // for an empty cell.
    if (cell_text_->text().isEmpty()) return;
    try {
        ReportAna component;
        expand_->setEnabled(
            component.CheckExpandItem(document_.Content(), place.sheet, place.row, place.col));
    } catch (const std::exception&) {  // the check raises only for a report it cannot read
        expand_->setEnabled(false);
    }
}

bool WorkbenchWindow::OpenReport(const QString& path) {
    try {
        document_.Open(path);
    } catch (const std::exception& failure) {
        ReportException(GlobalMessageService(), failure);
        return false;
    }
    // A newly opened report has nothing to undo, so the undo label loses its tool name.
    last_tool_.clear();
    ShowSheets();
    return true;
}

bool WorkbenchWindow::SaveReportAs(const QString& path) {
    try {
        document_.SaveAs(path);
    } catch (const std::exception& failure) {
        ReportException(GlobalMessageService(), failure);
        return false;
    }
    UpdateTitle();
    return true;
}

bool WorkbenchWindow::Save() {
    // A report with a file is saved over it; otherwise a file is asked for, and cancelling the
    // dialog returns false.
    if (!document_.Path().isEmpty()) return SaveReportAs(document_.Path());
    const QString path = QFileDialog::getSaveFileName(this, Tr("另存为"), {}, kReportFilter);
    return !path.isEmpty() && SaveReportAs(path);
}

bool WorkbenchWindow::TakeToolResult(const Variant& result, const QString& tool) {
    // Taken before the tool runs, because ShowSheets rebuilds the views and would lose the
    // selection.
    const CellPlace place = CurrentCell();
    bool taken = false;
    try {
        taken = document_.ApplyToolResult(result);
    } catch (const std::exception& failure) {  // a workbook the engine cannot read back
        ReportException(GlobalMessageService(), failure);
    }
    // A result that was not taken, or one whose reading failed, leaves the report, the tabs and
    // the undo label as they were.
    if (!taken) return false;
    // Set before ShowSheets, whose UpdateTitle puts it in the undo action's text.
    last_tool_ = tool;
    ShowSheets();
    SetCurrentCell({place.sheet, place.row, place.col});
    return true;
}

bool WorkbenchWindow::RunAnalysis() {
    const CellPlace place = CurrentCell();
    ReportAna component;
    // Analysis gets only the sheet; batch fill and expand also get the row and column.
    return TakeToolResult(component.ReportAnalysis(document_.Content(), place.sheet),
                          analysis_->text());
}

bool WorkbenchWindow::RunBatchFill() {
    const CellPlace place = CurrentCell();
    ReportAna component;
    return TakeToolResult(
        component.RptBatchFill(document_.Content(), place.sheet, place.row, place.col),
        batch_fill_->text());
}

bool WorkbenchWindow::RunExpand() {
    const CellPlace place = CurrentCell();
    ReportAna component;
    return TakeToolResult(
        component.ExpandItem(document_.Content(), place.sheet, place.row, place.col),
        expand_->text());
}

void WorkbenchWindow::UndoTool() {
    // The cell is kept so that the same place is selected again after the tabs are rebuilt.
    const CellPlace place = CurrentCell();
    try {
        document_.Undo();
    } catch (const std::exception& failure) {
        ReportException(GlobalMessageService(), failure);
        return;
    }
    // After an undo, the label no longer names a tool.
    last_tool_.clear();
    ShowSheets();
    SetCurrentCell(place);
}

void WorkbenchWindow::ShowLogin() { login_->setText(LoginSummary()); }

void WorkbenchWindow::UpdateTitle() {
    const QString name =
        document_.Path().isEmpty() ? Tr("新报表") : QFileInfo(document_.Path()).fileName();
    setWindowTitle(name + "[*] - QRVVesmar");
    setWindowModified(document_.Modified());
    undo_->setEnabled(document_.CanUndo());
    // While undo is possible, the label is the undo text followed by a space and the last tool's
    // action text.
    undo_->setText(document_.CanUndo() ? Tr("撤销") + " " + last_tool_ : Tr("撤销(&U)"));
}

// A report changed by a tool and not saved: Yes saves it, No drops it,
// Cancel keeps the window open.
void WorkbenchWindow::closeEvent(QCloseEvent* event) {
    // An unmodified report closes without asking.
    if (!document_.Modified()) return event->accept();
    QMessageBox box(QMessageBox::Question, windowTitle(), Tr("报表已修改，是否保存？"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    const int answer = RunBox(box);
    // Yes closes only when Save succeeds, so a cancelled or failed save keeps the window open, as
    // Cancel does.
    if (answer == QMessageBox::No || (answer == QMessageBox::Yes && Save()))
        event->accept();
    else
        event->ignore();
}

}  // namespace qrv::gui
