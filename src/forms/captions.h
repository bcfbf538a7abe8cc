// The captions of a form in the user's language.
#pragma once

#include <functional>
#include <string>

#include "forms/form.h"

namespace qrv::forms {

// Replaces the form's caption and the caption of every label, frame, option
// button, check box and command button by `translate` of it. Tooltips, list
// headers and tab captions are left to the dialog, which knows which of them
// it shows translated.
void TranslateCaptions(Form& form, const std::function<std::string(const std::string&)>& translate);

}  // namespace qrv::forms
