/*
 * Keeps the entries, the chosen index, the last inserted index and the text. Each index-taking
 * accessor checks the index through At, which raises error 5. Choosing an entry fires Click;
 * editing the text fires Change.
 */
#include "forms/combo_box.h"

#include "qrvvesmar/error.h"

namespace qrv::forms {
namespace {

constexpr long kInvalidPropertyValue = 380;
constexpr long kPropertyReadOnly = 383;

}  // namespace

const ComboBox::Item& ComboBox::At(int index) const {
    if (index < 0 || index >= ListCount())
        throw Error(qrv::errnum::kInvalidProcedureCall, "Invalid procedure call or argument",
                    Ref());
    return items_[static_cast<std::size_t>(index)];
}

void ComboBox::AddItem(const std::string& text, int index) {
    // An index equal to ListCount appends, as any negative index does.
    if (index > ListCount())
        throw Error(qrv::errnum::kInvalidProcedureCall, "Invalid procedure call or argument",
                    Ref());
    if (index < 0) index = ListCount();
    items_.insert(items_.begin() + index, Item{text, 0});
    // A chosen entry at or after the insertion point moves with it: with entry 2 chosen, inserting
    // at 1 makes it 3.
    if (list_index_ >= index) ++list_index_;
    new_index_ = index;
}

void ComboBox::RemoveItem(int index) {
    // Called only to raise error 5 before the erase for an index outside the list.
    At(index);
    items_.erase(items_.begin() + index);
    if (list_index_ == index) {
        list_index_ = -1;
        // An editable combo keeps its text when its chosen entry is removed.
        if (style == ComboStyle::kDropdownList) text_.clear();
    } else if (list_index_ > index) {
        --list_index_;
    }
}

void ComboBox::Clear() {
    items_.clear();
    list_index_ = -1;
    new_index_ = -1;
    if (style == ComboStyle::kDropdownList) text_.clear();
}

const std::string& ComboBox::List(int index) const { return At(index).text; }

std::int32_t ComboBox::ItemData(int index) const { return At(index).data; }

void ComboBox::SetItemData(int index, std::int32_t data) {
    At(index);
    items_[static_cast<std::size_t>(index)].data = data;
}

void ComboBox::SetListIndex(int index) {
    if (index < -1 || index >= ListCount())
        throw Error(kInvalidPropertyValue, "Invalid property value", Ref());
    // Choosing the same entry again changes nothing and fires no Click.
    if (index == list_index_) return;
    list_index_ = index;
    text_ = index < 0 ? std::string() : items_[static_cast<std::size_t>(index)].text;
    Fire(on_click);
}

void ComboBox::SetText(const std::string& text) {
    const int found = FindItem(text);
    if (style == ComboStyle::kDropdownList) {
        if (found < 0) throw Error(kPropertyReadOnly, "'Text' property is read-only", Ref());
        SetListIndex(found);
        return;
    }
    // An editable combo sets the chosen index directly, -1 when no entry matches, without Click;
    // this happens even when the text is unchanged.
    list_index_ = found;
    if (text == text_) return;
    text_ = text;
    Fire(on_change);
}

int ComboBox::FindItem(const std::string& text, int start) const {
    // A negative start searches from 0.
    for (int i = std::max(start, 0); i < ListCount(); ++i)
        if (items_[static_cast<std::size_t>(i)].text == text) return i;
    return -1;
}

}  // namespace qrv::forms
