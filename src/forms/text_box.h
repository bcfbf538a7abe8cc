// The text box and the up-down spinner that steps the number in it.
#pragma once

#include <string>

#include "forms/control.h"

namespace qrv::forms {

// A one-line or multi-line text box. Positions and lengths of the selection
// count characters, not bytes.
class TextBox : public Control {
  public:
    using Control::Control;

    const std::string& Text() const { return text_; }
    // Replaces the whole text, puts the caret at the start with nothing
    // selected, and fires Change when the text differs from the old one.
    // MaxLength limits typing only, as on the desktop.
    void SetText(const std::string& text);

    long SelStart() const { return sel_start_; }
    long SelLength() const { return sel_length_; }
    // Selects `length` characters from `start` (0-based); both are clipped to
    // the text.
    void Select(long start, long length);
    void SelectAll() { Select(0, -1); }

    // The editing of a user who types. ReplaceSelection puts `typed` in place
    // of the selection, leaves the caret after it and fires Change; it
    // returns false, changing nothing, when the box is locked or the text
    // would grow past MaxLength. DeleteSelection removes the selection and
    // fires Change when something was selected.
    bool ReplaceSelection(const std::string& typed);
    void DeleteSelection();

    long max_length = 0;  // 0: no limit
    bool locked = false;
    bool multi_line = false;

    Handler on_change;
    // Called with each typed character before it reaches the box; a handler
    // that empties the text discards the key.
    std::function<void(std::string& key)> on_key_press;

  private:
    std::string text_;
    long sel_start_ = 0;
    long sel_length_ = 0;
};

// An up-down spinner tied to a buddy text box: each step writes the new
// number into the buddy, so the buddy's Change fires.
class UpDown : public Control {
  public:
    using Control::Control;
    bool CanFocus() const override { return false; }

    int Value() const { return value_; }
    // Keeps the value within Min..Max.
    void SetValue(int value);
    int Max() const { return max_; }
    int Min() const { return min_; }
    // Setting a bound pulls the value inside the new range.
    void SetMax(int max);
    void SetMin(int min);

    // Steps `count` increments up (negative: down) from the number the buddy
    // shows (or the value when the buddy holds no number); at an end the
    // value wraps to the other end when `wrap` is set, else it stays there.
    // Writes the result into the buddy and fires Change.
    void Step(int count);

    int increment = 1;
    bool wrap = false;
    TextBox* buddy = nullptr;

    Handler on_change;

  private:
    int StepOnce(int from, int direction) const;

    int min_ = 0;
    int max_ = 10;
    int value_ = 0;
};

}  // namespace qrv::forms
