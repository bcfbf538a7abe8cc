/*
 * Puts the form's caption and the caption field of each control type that has one through
 * `translate`. Dynamic_cast picks those controls; others are left alone.
 */
#include "forms/captions.h"

namespace qrv::forms {
namespace {

// The caption of a control that shows one; null for the others.
std::string* CaptionOf(Control& control) {
    if (auto* label = dynamic_cast<Label*>(&control)) return &label->caption;
    if (auto* frame = dynamic_cast<Frame*>(&control)) return &frame->caption;
    if (auto* option = dynamic_cast<OptionButton*>(&control)) return &option->caption;
    if (auto* check = dynamic_cast<CheckBox*>(&control)) return &check->caption;
    if (auto* button = dynamic_cast<CommandButton*>(&control)) return &button->caption;
    return nullptr;
}

}  // namespace

void TranslateCaptions(Form& form,
                       const std::function<std::string(const std::string&)>& translate) {
    form.caption = translate(form.caption);
    // Controls are visited in the order they were added, and each caption is translated once.
    for (const auto& control : form.Controls())
        if (std::string* caption = CaptionOf(*control)) *caption = translate(*caption);
}

}  // namespace qrv::forms
