/*
 * Merges the elements kept as read with the modelled ones in one pass. Each raw element raises a
 * running rank in `order`, and before it is written, every modelled element ranked below that rank
 * is flushed. Any modelled elements still left are written at the end.
 */
#include "sheet/xlsx_element_order.h"

#include <algorithm>

namespace qrv::sheet {

void WriteInOrder(std::span<const std::string_view> order, const std::vector<RawElement>& raw,
                  const std::function<void(const RawElement&)>& write_raw,
                  std::span<const ModeledElement> modeled) {
    auto rank_of = [&](std::string_view name) {
        return static_cast<std::size_t>(std::find(order.begin(), order.end(), name) -
                                        order.begin());
    };
    std::size_t next = 0;
    auto write_before = [&](std::size_t rank) {
        for (; next < modeled.size() && rank_of(modeled[next].name) < rank; ++next)
            modeled[next].write();
    };
    std::size_t rank = 0;
    for (const RawElement& element : raw) {
        std::size_t known = rank_of(element.name);
        // An unlisted name ranks as order.size() and leaves `rank` unchanged. For example, with
        // order {a,b,c}, raw {c} and modelled {a,b}, the rank becomes 2, so a and b are written
        // before c.
        if (known < order.size()) rank = std::max(rank, known);
        write_before(rank);
        write_raw(element);
    }
    write_before(order.size());
}

}  // namespace qrv::sheet
