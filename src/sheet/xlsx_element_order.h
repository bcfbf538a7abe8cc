// The children of a part in the order its schema requires: the elements
// kept as read, in their own order, with the modelled ones placed among them.
#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "sheet/workbook.h"

namespace qrv::sheet {

struct ModeledElement {
    std::string_view name;        // its name in `order`
    std::function<void()> write;  // writes it (or nothing, when it is empty)
};

// Writes `raw` (each through `write_raw`) and `modeled` interleaved by their
// rank in `order`. An element `order` does not list (mc:AlternateContent)
// keeps the place of the one before it. REQUIRES: `modeled` is in the order
// of `order`.
void WriteInOrder(std::span<const std::string_view> order, const std::vector<RawElement>& raw,
                  const std::function<void(const RawElement&)>& write_raw,
                  std::span<const ModeledElement> modeled);

}  // namespace qrv::sheet
