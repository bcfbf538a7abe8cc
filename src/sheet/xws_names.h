// Defined names of the workbook or of one sheet, seen through the control.
#pragma once

#include "platform/spreadsheet.h"
#include "sheet/xws_control.h"

namespace qrv::sheet {

class XwsNames : public Names {
  public:
    // `scope` is a 0-based sheet index, or -1 for the workbook's own names.
    XwsNames(XwsControl& control, int scope) : control_(control), scope_(scope) {}

    std::unique_ptr<Name> Item(const std::string& name) override;
    void Add(const std::string& name, const std::string& value, bool visible) override;

  private:
    XwsControl& control_;
    int scope_;
};

// Whether `name` may name a defined name: a letter, "_" or "\" first, then
// letters, digits, "_", "\" and "."; at most 255 characters; not a cell name.
bool IsValidDefinedName(const std::string& name);

}  // namespace qrv::sheet
