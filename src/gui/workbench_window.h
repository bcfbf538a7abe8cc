// The report workbench: the main window that plays the report designer's
// part. It holds one report (ReportDocument), shows its sheets as tabs over
// table views of the engine, keeps a current cell, and hands the report with
// the current sheet and cell to the component's tools (ReportAna). A tool's
// workbook replaces the report, and one step of undo takes it back.
//
// Every failure (a file that cannot be read or written, a tool's error) is
// said in a message box; the report stays as it was.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <vector>

#include "gui/report_document.h"

class QAction;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;

namespace qrv::gui {

class SheetModel;

// The cell the tools work at: sheet, row and column, all from 1.
struct CellPlace {
    long sheet = 1;
    long row = 1;
    long col = 1;
};

class WorkbenchWindow : public QMainWindow {
  public:
    explicit WorkbenchWindow(QWidget* parent = nullptr);

    // Opens the report file; false after a message box when it cannot be
    // read (the report shown stays).
    bool OpenReport(const QString& path);
    // Writes the report; false after a message box when it cannot be
    // written. Save writes to the report's file, or asks for one.
    bool SaveReportAs(const QString& path);
    bool Save();

    // The tools at the current sheet and cell; true when a workbook came
    // back and replaced the report.
    bool RunAnalysis();
    bool RunBatchFill();
    bool RunExpand();
    void UndoTool();

    ReportDocument& Document() { return document_; }
    CellPlace CurrentCell() const;
    // Moves to sheet `place.sheet` and selects the cell.
    void SetCurrentCell(const CellPlace& place);
    // Shows the login in the status bar (after a login).
    void ShowLogin();

    QAction* AnalysisAction() const { return analysis_; }
    QAction* BatchFillAction() const { return batch_fill_; }
    QAction* ExpandAction() const { return expand_; }
    QAction* UndoAction() const { return undo_; }
    QTableView* CurrentView() const;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildActions();
    // One tab per sheet, each a view over a SheetModel.
    void ShowSheets();
    bool TakeToolResult(const Variant& result, const QString& tool);
    void CurrentCellChanged();
    void CheckExpandable();
    void UpdateTitle();

    ReportDocument document_;
    QTabWidget* sheets_;
    QLineEdit* cell_text_;
    QLabel* cell_name_;
    QLabel* login_;
    QAction* analysis_ = nullptr;
    QAction* batch_fill_ = nullptr;
    QAction* expand_ = nullptr;
    QAction* undo_ = nullptr;
    QString last_tool_;
    // The expansion check runs once the current cell has stayed put a
    // moment: it reads the whole report.
    QTimer expand_check_;
};

}  // namespace qrv::gui
