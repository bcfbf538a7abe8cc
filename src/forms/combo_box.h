// The combo box: a list of entries, each with a whole number of item data,
// and an edit part (or, for a drop-down list, only the chosen entry).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "forms/control.h"

namespace qrv::forms {

enum class ComboStyle { kDropdownCombo, kSimpleCombo, kDropdownList };

class ComboBox : public Control {
  public:
    using Control::Control;

    // Appends an entry (or inserts it before entry `index`); NewIndex gives
    // its position. A chosen entry after it keeps its choice.
    void AddItem(const std::string& text, int index = -1);
    // Raises qrv::Error 5 for an index outside the list. Removing the chosen
    // entry leaves nothing chosen.
    void RemoveItem(int index);
    // Empties the list; nothing is chosen, and a drop-down list's text is "".
    void Clear();

    int ListCount() const { return static_cast<int>(items_.size()); }
    int NewIndex() const { return new_index_; }
    // Raise qrv::Error 5 for an index outside the list.
    const std::string& List(int index) const;
    std::int32_t ItemData(int index) const;
    void SetItemData(int index, std::int32_t data);

    // The chosen entry from 0, or -1.
    int ListIndex() const { return list_index_; }
    // Chooses entry `index` (-1: none), shows its text and fires Click when
    // the choice changes. Raises qrv::Error 380 for an index outside the list.
    void SetListIndex(int index);

    const std::string& Text() const { return text_; }
    // An editable combo takes any text (Change fires when it differs) and
    // chooses the entry of exactly that text, if any, without Click. A
    // drop-down list chooses the entry of that text as SetListIndex does and
    // raises qrv::Error 383 when there is none.
    void SetText(const std::string& text);

    // The first entry, searched from `start`, whose text equals `text`; -1.
    int FindItem(const std::string& text, int start = 0) const;

    ComboStyle style = ComboStyle::kDropdownCombo;

    Handler on_click;
    Handler on_change;
    std::function<void(std::string& key)> on_key_press;

  private:
    struct Item {
        std::string text;
        std::int32_t data = 0;
    };
    const Item& At(int index) const;

    std::vector<Item> items_;
    int list_index_ = -1;
    int new_index_ = -1;
    std::string text_;
};

}  // namespace qrv::forms
