// Changing the expandable item in a cell of a report without the component:
// the item is found as the expansion finds it (the fill's record lists its
// code in that code line, and the block's header stands above it, or left of
// it across), then the change works on it in the engine.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "expansion/expandable_check.h"
#include "expansion/item_expansion.h"
#include "platform/spreadsheet.h"
#include "qrvvesmar/variant.h"
#include "sheet/a1.h"

namespace qrv::cli {

struct LocatedItem {
    Sheet& sheet;
    const expansion::HeaderPositions& positions;
    expansion::ItemExpansion& item;  // Locate() has returned true
    long row, col;
    const std::string& login_props;  // the login PropsString
};

// Loads `report`, finds the item in `cell` of sheet `sheet_index`, runs
// `change` on it and gives back the changed workbook. When the cell holds no
// expandable item, shows the component's message and gives back nothing.
// Raises qrv::Error when the report cannot be loaded or the change fails.
std::optional<Variant> ChangeItem(const Variant& report, long sheet_index, sheet::CellPos cell,
                                  const std::function<void(const LocatedItem&)>& change);

}  // namespace qrv::cli
