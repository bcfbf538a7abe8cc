// ReportDocument: the report the workbench holds, as the designer holds
// one: the workbook in the engine's control, the file it came from, and the
// workbook as it was before the last tool, for one step of undo.
//
// Nothing here changes the report unless the whole step succeeds: a file
// that cannot be read or written raises qrv::Error and leaves the report
// (and the file on disk) as they were.
#pragma once

#include <QString>
#include <optional>

#include "qrvvesmar/variant.h"
#include "sheet/xws_control.h"

namespace qrv::gui {

class ReportDocument {
  public:
    // A new report: one empty sheet, no file.
    ReportDocument();

    // Reads the .xlsx file as the report; undo is forgotten.
    void Open(const QString& path);
    // Writes the report to `path` (replacing the file only once the whole
    // workbook is written) and makes it the report's file.
    void SaveAs(const QString& path);

    // The whole workbook as the tools take it (.xlsx bytes).
    const Variant& Content() const { return content_; }
    // Makes a tool's result the report, when the tool gave back a workbook
    // (a Blob): the report before it becomes the undo step. Returns false,
    // changing nothing, for any other result (cancelled, failed).
    bool ApplyToolResult(const Variant& result);
    bool CanUndo() const { return before_tool_.has_value(); }
    // Puts back the report as it was before the last tool.
    void Undo();

    Spreadsheet& Book() { return book_; }
    long SheetCount() const;
    // The name of sheet `index` (from 1).
    QString SheetName(long index) const;
    const QString& Path() const { return path_; }
    bool Modified() const { return modified_; }

  private:
    void Load(Variant content);

    sheet::XwsControl book_;
    Variant content_;
    std::optional<Variant> before_tool_;
    QString path_;
    bool modified_ = false;
};

}  // namespace qrv::gui
