// The tab strip: tabs with a key and a caption, one of them selected.
#pragma once

#include <string>
#include <vector>

#include "forms/control.h"

namespace qrv::forms {

struct Tab {
    std::string key;
    std::string caption;
};

class TabStrip : public Control {
  public:
    using Control::Control;

    // Appends a tab; the first tab added becomes the selected one (no Click).
    void AddTab(const std::string& key, const std::string& caption);
    std::vector<Tab>& Tabs() { return tabs_; }
    const std::vector<Tab>& Tabs() const { return tabs_; }

    // The selected tab (from 0), or -1 for a strip without tabs.
    int SelectedIndex() const { return selected_; }
    // REQUIRES: the strip has a tab.
    const Tab& SelectedItem() const { return tabs_.at(static_cast<std::size_t>(selected_)); }
    // Selects tab `index` and fires Click when the selection changes. Raises
    // qrv::Error 35600 for an index outside the strip.
    void Select(int index);
    // The tab whose key equals `key`; -1.
    int FindKey(const std::string& key) const;

    Handler on_click;

  private:
    std::vector<Tab> tabs_;
    int selected_ = -1;
};

}  // namespace qrv::forms
