// The sheets of the control's workbook and one sheet, seen through the control.
#pragma once

#include <memory>
#include <vector>

#include "platform/spreadsheet.h"
#include "sheet/xws_control.h"
#include "sheet/xws_names.h"

namespace qrv::sheet {

// Counts and hands out the sheets of the control's workbook; each Item call builds a new XwsSheet.
class XwsSheets : public Sheets {
  public:
    explicit XwsSheets(XwsControl& control) : control_(control) {}
    long Count() const override;
    std::unique_ptr<Sheet> Item(long index) override;

  private:
    XwsControl& control_;
};

// One sheet, known only by its zero-based position in the workbook, so sheet() checks that
// position on each use.
class XwsSheet : public Sheet {
  public:
    XwsSheet(XwsControl& control, int index)
        : control_(control), index_(index), names_(control, index) {}
    long MaxRow() const override;
    long MaxCol() const override;
    void SetMaxRowCol(long rows, long cols) override;
    std::unique_ptr<Range> Cells(long row, long col) override;
    std::unique_ptr<Range> Area(long first_row, long first_col, long last_row,
                                long last_col) override;
    Names& SheetNames() override { return names_; }

  private:
    Worksheet& sheet() const;

    XwsControl& control_;
    int index_;
    // Names scoped to this sheet, built from the same control and index.
    XwsNames names_;
};

}  // namespace qrv::sheet
