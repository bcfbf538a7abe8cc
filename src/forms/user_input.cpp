#include "forms/user_input.h"

#include <cstdlib>

#include "forms/form.h"
#include "forms/list_view.h"
#include "platform/text.h"
#include "qrvvesmar/error.h"

namespace qrv::forms {
namespace {

Error Refused(const Control& control, const std::string& why) {
    return Error(qrv::errnum::kInvalidProcedureCall, control.Ref() + " " + why,
                 control.Owner().Name());
}

void RequireUsable(const Control& control) {
    if (!control.Owner().IsUsable(control)) throw Refused(control, "is hidden or disabled");
}

// Moves the focus to the control; false when the form or the control is
// gone once LostFocus of the previous control has run.
bool Focus(Control& control) {
    RequireUsable(control);
    Form& form = control.Owner();
    if (control.CanFocus()) form.SetFocus(control);
    return form.IsLoaded() && form.IsUsable(control);
}

// Runs KeyPress; the key that survives it, "" when the handler discarded it.
std::string KeyPress(const std::function<void(std::string&)>& handler, std::string key) {
    if (handler) handler(key);
    return key;
}

ComboBox* EditableCombo(Control& control) {
    auto* combo = dynamic_cast<ComboBox*>(&control);
    return combo != nullptr && combo->style != ComboStyle::kDropdownList ? combo : nullptr;
}

// Types one character where the caret is.
void TypeChar(Control& control, const std::string& ch) {
    if (auto* box = dynamic_cast<TextBox*>(&control)) {
        const std::string key = KeyPress(box->on_key_press, ch);
        if (!key.empty()) box->ReplaceSelection(key);
    } else if (auto* combo = EditableCombo(control)) {
        const std::string key = KeyPress(combo->on_key_press, ch);
        if (!key.empty()) combo->SetText(combo->Text() + key);
    }
}

// A drop-down list jumps to the next entry after the chosen one that begins
// with the letter, searching round from the top.
void JumpToLetter(ComboBox& combo, const std::string& ch) {
    const std::string key = KeyPress(combo.on_key_press, ch);
    if (key.empty()) return;
    const int count = combo.ListCount();
    for (int step = 1; step <= count; ++step) {
        const int i = (combo.ListIndex() + step) % count;
        if (text::EqualsNoCase(text::Left(combo.List(i), 1), key)) {
            combo.SetListIndex(i);
            return;
        }
    }
}

UpDown* SpinnerOf(const TextBox& box) {
    for (const auto& c : box.Owner().Controls())
        if (auto* spinner = dynamic_cast<UpDown*>(c.get()); spinner && spinner->buddy == &box)
            return spinner;
    return nullptr;
}

void PressButton(CommandButton* button) {
    if (button != nullptr && button->Owner().IsUsable(*button)) Fire(button->on_click);
}

// `up` is +1 for the Up key: a spinner counts up, a list moves to the entry
// above.
void PressArrow(Control& control, int up) {
    if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
        const int next = combo->ListIndex() - up;
        if (next >= 0 && next < combo->ListCount()) combo->SetListIndex(next);
        return;
    }
    auto* box = dynamic_cast<TextBox*>(&control);
    UpDown* spinner = box != nullptr ? SpinnerOf(*box) : nullptr;
    if (spinner == nullptr) throw Refused(control, "has nothing to step");
    spinner->Step(up);
}

}  // namespace

void Click(Control& control) {
    if (!control.CanFocus() || dynamic_cast<PictureBox*>(&control) != nullptr)
        throw Refused(control, "cannot be clicked");
    if (!Focus(control)) return;
    if (auto* option = dynamic_cast<OptionButton*>(&control)) {
        option->SetValue(true);
    } else if (auto* check = dynamic_cast<CheckBox*>(&control)) {
        check->SetValue(check->Value() == 0 ? 1 : 0);
    } else if (auto* button = dynamic_cast<CommandButton*>(&control)) {
        Fire(button->on_click);
    } else if (auto* list = dynamic_cast<ListView*>(&control)) {
        Fire(list->on_click);
    }
}

void Type(Control& control, std::string_view typed) {
    auto* box = dynamic_cast<TextBox*>(&control);
    ComboBox* combo = EditableCombo(control);
    if (box == nullptr && combo == nullptr) throw Refused(control, "does not take typing");
    if (box != nullptr && box->locked) throw Refused(control, "is locked");
    if (!Focus(control)) return;
    if (box != nullptr) {
        box->SelectAll();
        box->DeleteSelection();
    } else {
        combo->SetText("");
    }
    const long count = text::Len(typed);
    for (long i = 1; i <= count; ++i) TypeChar(control, text::Mid(typed, i, 1));
}

void Choose(Control& control, const std::string& entry) {
    int index = -1;
    if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
        index = combo->FindItem(entry);
    } else if (auto* tabs = dynamic_cast<TabStrip*>(&control)) {
        index = tabs->FindKey(entry);
        for (std::size_t i = 0; index < 0 && i < tabs->Tabs().size(); ++i)
            if (tabs->Tabs()[i].caption == entry) index = static_cast<int>(i);
    } else {
        throw Refused(control, "has no entries to choose");
    }
    if (index < 0) throw Refused(control, "has no entry \"" + entry + "\"");
    Choose(control, index);
}

void Choose(Control& control, int index) {
    auto* combo = dynamic_cast<ComboBox*>(&control);
    auto* tabs = dynamic_cast<TabStrip*>(&control);
    if (combo == nullptr && tabs == nullptr) throw Refused(control, "has no entries to choose");
    const int count = combo != nullptr ? combo->ListCount() : static_cast<int>(tabs->Tabs().size());
    if (index < 0 || index >= count)
        throw Refused(control, "has no entry " + std::to_string(index));
    if (!Focus(control)) return;
    if (combo != nullptr)
        combo->SetListIndex(index);
    else
        tabs->Select(index);
}

void PressKey(Control& control, const std::string& key) {
    const bool named = key == "Enter" || key == "Esc" || key == "Up" || key == "Down";
    if (!named && text::Len(key) != 1) throw Refused(control, "knows no key \"" + key + "\"");
    if (!Focus(control)) return;
    Form& form = control.Owner();
    if (key == "Enter") return PressButton(form.DefaultButton());
    if (key == "Esc") return PressButton(form.CancelButton());
    if (key == "Up" || key == "Down") return PressArrow(control, key == "Up" ? 1 : -1);
    auto* combo = dynamic_cast<ComboBox*>(&control);
    if (combo != nullptr && combo->style == ComboStyle::kDropdownList)
        return JumpToLetter(*combo, key);
    if (dynamic_cast<TextBox*>(&control) == nullptr && combo == nullptr)
        throw Refused(control, "does not take typing");
    TypeChar(control, key);
}

void Spin(UpDown& spinner, int steps) {
    RequireUsable(spinner);
    if (spinner.buddy != nullptr && !Focus(*spinner.buddy)) return;
    const int direction = steps < 0 ? -1 : 1;
    const long count = std::labs(static_cast<long>(steps));  // the most negative int too
    for (long i = 0; i < count && spinner.Owner().IsLoaded(); ++i) spinner.Step(direction);
}

}  // namespace qrv::forms
