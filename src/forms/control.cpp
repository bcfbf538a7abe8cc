/*
 * Gives a control its script reference from its name and array index. It also makes the check box
 * and option button setters fire Click only when the value changes.
 */
#include "forms/control.h"

#include "forms/form.h"

namespace qrv::forms {

Control::Control(Form& form, std::string name, int index, Control* container)
    : form_(form), name_(std::move(name)), index_(index), container_(container) {}

std::string Control::Ref() const {
    // Name "txtCol" with index 1 gives "txtCol(1)".
    if (index_ == kNoIndex) return name_;
    return name_ + "(" + std::to_string(index_) + ")";
}

Control& Control::Move(int left_twips, int top_twips, int width_twips, int height_twips) {
    left = left_twips;
    top = top_twips;
    width = width_twips;
    height = height_twips;
    return *this;
}

void CheckBox::SetValue(int value) {
    if (value == value_) return;
    value_ = value;
    Fire(on_click);
}

void OptionButton::SetValue(bool value) {
    if (value == value_) return;
    value_ = value;
    // Clearing a button leaves the others untouched and fires nothing.
    if (!value) return;
    // The others are cleared before Click fires, so its handler sees this button as the only one
    // selected.
    Owner().ClearOtherOptions(*this);
    Fire(on_click);
}

void Timer::Tick() {
    if (enabled) Fire(on_timer);
}

}  // namespace qrv::forms
