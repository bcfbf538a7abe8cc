/*
 * Implements editing in the text box and stepping in the up-down spinner. TextBox keeps its text
 * and a selection counted in characters, and builds every edit from Left and Mid. It fires Change
 * only after the text was edited. UpDown keeps a value inside Min..Max; when stepping, it starts
 * from the number its buddy box shows and writes the result back into the buddy.
 */
#include "forms/text_box.h"

#include <algorithm>
#include <cmath>

#include "platform/text.h"

namespace qrv::forms {

void TextBox::SetText(const std::string& text) {
    sel_start_ = 0;
    sel_length_ = 0;
    if (text == text_) return;
    text_ = text;
    Fire(on_change);
}

void TextBox::Select(long start, long length) {
    const long size = text::Len(text_);
    sel_start_ = std::clamp(start, 0L, size);
    // A negative length selects to the end. For a 5-character text, Select(3, -1) gives start 3
    // and length 2, while Select(7, 1) gives start 5 and length 0.
    sel_length_ = length < 0 ? size - sel_start_ : std::min(length, size - sel_start_);
}

bool TextBox::ReplaceSelection(const std::string& typed) {
    if (locked) return false;
    const long size = text::Len(text_);
    // The limit counts the text as it would be after the edit: 10 characters with 2 selected and 3
    // typed make 11, which a max_length of 10 refuses.
    if (max_length > 0 && size - sel_length_ + text::Len(typed) > max_length) return false;
    // Mid takes a position from 1, as Type's loop uses it, so sel_start_ + sel_length_ + 1 is the
    // first character after the selection. For "abcdef" with start 2 and length 3, this keeps "ab"
    // and "f".
    text_ = text::Left(text_, sel_start_) + typed + text::Mid(text_, sel_start_ + sel_length_ + 1);
    sel_start_ += text::Len(typed);
    sel_length_ = 0;
    Fire(on_change);
    return true;
}

void TextBox::DeleteSelection() {
    if (locked || sel_length_ == 0) return;
    text_ = text::Left(text_, sel_start_) + text::Mid(text_, sel_start_ + sel_length_ + 1);
    sel_length_ = 0;
    Fire(on_change);
}

// When Max is below Min, the range shrinks to Min alone: with Min 5 and Max 3, any value clamps to
// 5.
void UpDown::SetValue(int value) { value_ = std::clamp(value, min_, std::max(min_, max_)); }

void UpDown::SetMax(int max) {
    max_ = max;
    SetValue(value_);
}

void UpDown::SetMin(int min) {
    min_ = min;
    SetValue(value_);
}

int UpDown::StepOnce(int from, int direction) const {
    const long next = static_cast<long>(from) + static_cast<long>(direction) * increment;
    // Past an end, the result is the opposite end when wrap is set and that end itself otherwise,
    // however far the step overshot.
    if (next > max_) return wrap ? min_ : max_;
    if (next < min_) return wrap ? max_ : min_;
    return static_cast<int>(next);
}

void UpDown::Step(int count) {
    int from = value_;
    if (buddy != nullptr) {
        // A number in the buddy wins over the stored value. It is rounded half to even and pulled
        // into Min..Max, so "2.5" starts from 2 and "3.5" from 4.
        if (auto shown = text::ParseNumber(buddy->Text()))
            from =
                static_cast<int>(std::clamp(text::RoundHalfEven(*shown), static_cast<double>(min_),
                                            static_cast<double>(std::max(min_, max_))));
    }
    const int direction = count < 0 ? -1 : 1;
    // Each increment is checked against the bounds separately, so with wrap set a count of several
    // steps can wrap more than once.
    for (int i = 0; i < std::abs(count); ++i) from = StepOnce(from, direction);
    value_ = from;
    if (buddy != nullptr) buddy->SetText(std::to_string(value_));
    Fire(on_change);
}

}  // namespace qrv::forms
