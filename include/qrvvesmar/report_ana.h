// ReportAna: the component's public class. A host hands it a whole report
// workbook (.xlsx bytes in a Variant) and gets the changed workbook back.
//
// Creating an instance resets the shared result slot and gives the thread a
// new hidden spreadsheet host (the previous one is released). The methods
// run on the calling thread; their dialogs are shown modally through the
// thread's dialog host. No exception leaves a method: run-time errors go to
// the process's message service (ReportError).
#pragma once

#include "qrvvesmar/variant.h"

namespace qrv {

class Spreadsheet;

class ReportAna {
  public:
    ReportAna();
    ~ReportAna();
    ReportAna(const ReportAna&) = delete;
    ReportAna& operator=(const ReportAna&) = delete;

    // The report analysis. (The component's interface calls this method
    // ReportAna; in C++ that name belongs to the constructor.)
    // Loads `vBlob`, shows the analysis dialog on sheet `lSheetIndex`
    // (counting from 1) and returns the whole changed workbook when the
    // dialog closed through OK. Returns Null when the dialog was cancelled,
    // and Empty after an error, which has been reported; the host's own
    // report is never touched.
    Variant ReportAnalysis(const Variant& vBlob, long lSheetIndex);

    // The batch fill. Unless `IsCrRpt` is true, the login's user must hold
    // the batch-fill right; without it a message says so and the result is
    // Empty. Loads `vBlob` and shows the batch-fill dialog on sheet
    // `lSheetIndex` with the start cell (`lStartRow`, `lStartCol`), counting
    // from 1. Returns the whole changed workbook when the dialog closed
    // through OK, Null when it was cancelled, and Empty after an error,
    // which has been reported.
    Variant RptBatchFill(const Variant& vBlob, long lSheetIndex, long lStartRow, long lStartCol,
                         bool IsCrRpt = false);

    // The item expansion: when cell (`lngMouseRow`, `lngMouseCol`) of sheet
    // `lSheetIndex` holds the code of an item that a batch fill recorded as
    // expandable, replaces any earlier expansion of it by one new line per
    // sub-level and returns the whole changed workbook. Otherwise a message
    // says the cell is no expandable item and the result is Empty; after an
    // error, which has been reported, it is Empty too.
    Variant ExpandItem(const Variant& vBlob, long lSheetIndex, long lngMouseRow, long lngMouseCol);

    // True when that cell holds an expandable item's code. Shows nothing.
    // A report that cannot be loaded raises its qrv::Error to the caller.
    bool CheckExpandItem(const Variant& vBlob, long lSheetIndex, long lngMouseRow,
                         long lngMouseCol);

  private:
    // Runs the expandable-item check on the loaded report and keeps the
    // positions it finds.
    bool CheckLoaded(Spreadsheet& book, long sheet, long row, long col);

    // Where the last check found the code line: the column of the account
    // or item codes (down) or their row (across); one of them at most is set.
    long AcctCodeCol = 0;
    long ItemCodeCol = 0;
    long AcctCodeRow = 0;
    long ItemCodeRow = 0;
};

}  // namespace qrv
