/*
 * Keeps the tabs in insertion order along with the selected position. Adding the first tab selects
 * it silently, Select checks the index and fires Click only on a change, and FindKey searches the
 * keys one by one.
 */
#include "forms/tab_strip.h"

#include "qrvvesmar/error.h"

namespace qrv::forms {

void TabStrip::AddTab(const std::string& key, const std::string& caption) {
    tabs_.push_back(Tab{key, caption});
    if (selected_ < 0) selected_ = 0;
}

void TabStrip::Select(int index) {
    if (index < 0 || index >= static_cast<int>(tabs_.size()))
        throw Error(35600, "Index out of bounds", Ref());
    if (index == selected_) return;
    selected_ = index;
    Fire(on_click);
}

int TabStrip::FindKey(const std::string& key) const {
    for (std::size_t i = 0; i < tabs_.size(); ++i)
        if (tabs_[i].key == key) return static_cast<int>(i);
    return -1;
}

}  // namespace qrv::forms
