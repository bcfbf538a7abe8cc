// XwsControl: the spreadsheet control that holds a report workbook in memory
// and implements the operations of platform/spreadsheet.h over it.
//
// A fresh control holds an empty workbook of one sheet. BookContent put
// replaces the whole workbook; when the bytes cannot be read it raises and
// keeps what it had. Handles (Sheet, Range, Name) refer to the control and
// to positions, so they see the workbook that is current when they are used.
#pragma once

#include <memory>
#include <optional>

#include "platform/spreadsheet.h"
#include "sheet/workbook.h"

namespace qrv::sheet {

class XwsNames;
class XwsSheets;

class XwsControl : public Spreadsheet {
  public:
    XwsControl();
    ~XwsControl() override;

    Variant BookContent() const override;
    void SetBookContent(const Variant& blob) override;
    Sheets& SheetList() override;
    Names& BookNames() override;
    bool Switch(const std::string& name) const override;
    void SetSwitch(const std::string& name, bool on) override;
    void SetEventSink(SpreadsheetEvents* sink) override { events_ = sink; }

    // The model, for the engine's own objects and for read-only tools.
    Workbook& book() { return *book_; }
    const Workbook& book() const { return *book_; }
    SpreadsheetEvents* events() const { return events_; }

    // What Copy put on the control's clipboard: an area of a sheet that
    // follows later inserts and deletes, and whether it was whole lines.
    struct Clipboard {
        int sheet = 0;
        BoundArea area;
        bool entire_rows = false;
        bool entire_cols = false;
    };
    std::optional<Clipboard>& clipboard() { return clipboard_; }

  private:
    std::unique_ptr<Workbook> book_;
    bool disable_name_protect_ = false;
    SpreadsheetEvents* events_ = nullptr;
    std::optional<Clipboard> clipboard_;
    std::unique_ptr<XwsSheets> sheets_;
    std::unique_ptr<XwsNames> names_;
};

// A workbook of one empty sheet, as a new control or a new report has.
std::unique_ptr<Workbook> NewWorkbook();

}  // namespace qrv::sheet
