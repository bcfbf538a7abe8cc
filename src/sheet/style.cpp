/*
 * Interns cell styles: the hash covers every field that `operator==` compares, so `StyleTable`
 * maps each distinct style to one index, and the constructor interns the default style first so
 * that it holds index 0.
 */
#include "sheet/style.h"

#include <functional>

#include "qrvvesmar/error.h"

namespace qrv::sheet {

std::size_t CellStyleHash::operator()(const CellStyle& s) const {
    std::hash<std::string> h;
    std::size_t v = h(s.number_format);
    // Each field's hash is folded into `v` together with a constant and shifted copies of `v`, so
    // equal values in different fields still change the result.
    auto mix = [&v](std::size_t x) { v ^= x + 0x9e3779b97f4a7c15ULL + (v << 6) + (v >> 2); };
    mix(h(s.horizontal));
    mix(h(s.vertical));
    mix(s.quote_prefix);
    mix(s.font_id);
    mix(s.fill_id);
    mix(s.border_id);
    mix(s.xf_id);
    mix(h(s.other_alignment));
    mix(h(s.protection));
    return v;
}

StyleTable::StyleTable() { Intern(CellStyle{}); }

std::uint32_t StyleTable::Intern(const CellStyle& style) {
    auto found = index_.find(style);
    if (found != index_.end()) return found->second;
    // The cap keeps every index within the 24-bit style field of `Cell`.
    if (styles_.size() >= kMaxStyles)
        throw Error(errnum::kApplicationDefined, "The workbook has too many cell formats");
    auto [it, added] = index_.try_emplace(style, static_cast<std::uint32_t>(styles_.size()));
    // `added` is always true here because `find` failed; pushing only then keeps `styles_[i]` the
    // style whose index is `i`.
    if (added) styles_.push_back(style);
    return it->second;
}

}  // namespace qrv::sheet
