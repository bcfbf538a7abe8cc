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
};

}  // namespace qrv
