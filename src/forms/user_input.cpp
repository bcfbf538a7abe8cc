/*
 * Plays user gestures against form controls. Most gestures first check that the control is of a
 * kind they take and that their arguments fit, raising the error built by Refused. They then move
 * the focus through Focus and drop the rest of the gesture when the form or control is gone
 * afterwards. Only then do they change the control and fire its handlers. Typed characters pass
 * through KeyPress and TypeChar, and PressKey dispatches to the button, arrow or typing helpers.
 * Gestures that fire several events recheck StillThere between them.
 */
#include "forms/user_input.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <unordered_map>

#include "forms/form.h"
#include "platform/text.h"
#include "qrvvesmar/error.h"

namespace qrv::forms {
namespace {

// The message is the control's Ref followed by the reason, and the owning form's name is passed as
// the third argument.
Error Refused(const Control& control, const std::string& why) {
    return Error(qrv::errnum::kInvalidProcedureCall, control.Ref() + " " + why,
                 control.Owner().Name());
}

void RequireUsable(const Control& control) {
    if (!control.Owner().IsUsable(control)) throw Refused(control, "is hidden or disabled");
}

// Whether the form is still open and the control still usable: a gesture
// of several events stops when a handler closed the one or hid the other.
bool StillThere(const Control& control) {
    return control.Owner().IsLoaded() && control.Owner().IsUsable(control);
}

// Moves the focus to the control; false when the form or the control is
// gone once LostFocus of the previous control has run.
bool Focus(Control& control) {
    // An unusable control raises before the focus moves. A control that cannot take the focus,
    // such as a spinner, still passes, and the focus stays where it was.
    RequireUsable(control);
    if (control.CanFocus()) control.Owner().SetFocus(control);
    // Checked after SetFocus because the previous control's LostFocus may have closed the form or
    // hidden this control.
    return StillThere(control);
}

void FireMouse(const MouseHandler& handler, int x, int y) {
    // Button 1 with a shift state of 0: every simulated mouse event is a plain left-button one.
    constexpr int kLeftButton = 1;
    if (handler) handler(kLeftButton, 0, x, y);
}

void RequireRow(const ListView& list, int row) {
    if (row < 0 || row >= list.Count()) throw Refused(list, "has no row " + std::to_string(row));
}

// Leaves exactly `rows` marked and the last of them current. REQUIRES: rows
// inside the list, at least one.
void MarkRows(ListView& list, const std::vector<int>& rows) {
    // Clearing every row first makes the result exact whatever was marked before; a row listed
    // twice is simply marked twice.
    for (int i = 0; i < list.Count(); ++i) list.Item(i).selected = false;
    for (int row : rows) list.Item(row).selected = true;
    list.SetSelectedItem(rows.back());
}

// The text up to the first blank, or the whole text.
std::string_view CodeOf(std::string_view entry) { return entry.substr(0, entry.find(' ')); }

// Runs KeyPress; the key that survives it, "" when the handler discarded it.
std::string KeyPress(const std::function<void(std::string&)>& handler, std::string key) {
    // The handler may replace the key or empty it, and the copy it edited is what the caller goes
    // on to type.
    if (handler) handler(key);
    return key;
}

ComboBox* EditableCombo(Control& control) {
    auto* combo = dynamic_cast<ComboBox*>(&control);
    // Only a combo box that is not a drop-down list takes typing; any other control yields null.
    return combo != nullptr && combo->style != ComboStyle::kDropdownList ? combo : nullptr;
}

// Types one character where the caret is.
void TypeChar(Control& control, const std::string& ch) {
    if (auto* box = dynamic_cast<TextBox*>(&control)) {
        const std::string key = KeyPress(box->on_key_press, ch);
        // A text box types over its selection, so when ReplaceSelection refuses (locked, or past
        // MaxLength) the text stays as it was.
        if (!key.empty()) box->ReplaceSelection(key);
    } else if (auto* combo = EditableCombo(control)) {
        const std::string key = KeyPress(combo->on_key_press, ch);
        // A combo box has no caret here: each surviving key is appended to the end of its text.
        if (!key.empty()) combo->SetText(combo->Text() + key);
    }
}

// A drop-down list jumps to the next entry after the chosen one that begins
// with the letter, searching round from the top.
void JumpToLetter(ComboBox& combo, const std::string& ch) {
    const std::string key = KeyPress(combo.on_key_press, ch);
    if (key.empty()) return;
    // With no entries the loop never runs, so the modulo below is never taken by zero.
    const int count = combo.ListCount();
    for (int step = 1; step <= count; ++step) {
        // Steps start just after the current entry and wrap around. With 4 entries and entry 2
        // chosen, the order is 3, 0, 1, 2; with ListIndex -1, the search starts at 0.
        const int i = (combo.ListIndex() + step) % count;
        // Only the first character is compared, ignoring case, against the key KeyPress left.
        if (text::EqualsNoCase(text::Left(combo.List(i), 1), key)) {
            combo.SetListIndex(i);
            return;
        }
    }
}

UpDown* SpinnerOf(const TextBox& box) {
    // Returns the first spinner on the form whose buddy is this box, or null when there is none.
    for (const auto& c : box.Owner().Controls())
        if (auto* spinner = dynamic_cast<UpDown*>(c.get()); spinner && spinner->buddy == &box)
            return spinner;
    return nullptr;
}

void PressButton(CommandButton* button) {
    // A form without that button, or with the button hidden or disabled, makes the key do nothing.
    if (button != nullptr && button->Owner().IsUsable(*button)) Fire(button->on_click);
}

// `up` is +1 for the Up key: a spinner counts up, a list moves to the entry
// above.
void PressArrow(Control& control, int up) {
    if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
        // Up is +1 and list indexes grow downward, so Up subtracts one from the index; a move past
        // either end is ignored.
        const int next = combo->ListIndex() - up;
        if (next >= 0 && next < combo->ListCount()) combo->SetListIndex(next);
        return;
    }
    auto* box = dynamic_cast<TextBox*>(&control);
    UpDown* spinner = box != nullptr ? SpinnerOf(*box) : nullptr;
    // This check runs after PressKey has moved the focus, so the refusal comes with the focus
    // already on the control.
    if (spinner == nullptr) throw Refused(control, "has nothing to step");
    spinner->Step(up);
}

}  // namespace

void Click(Control& control) {
    // A picture box is refused even when it could take the focus.
    if (!control.CanFocus() || dynamic_cast<PictureBox*>(&control) != nullptr)
        throw Refused(control, "cannot be clicked");
    if (!Focus(control)) return;
    if (auto* option = dynamic_cast<OptionButton*>(&control)) {
        option->SetValue(true);
    } else if (auto* check = dynamic_cast<CheckBox*>(&control)) {
        // Any value other than 0 counts as ticked and becomes 0.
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
        // Clearing goes through the selection, so a non-empty box fires exactly one Change for the
        // deletion.
        box->SelectAll();
        box->DeleteSelection();
    } else {
        combo->SetText("");
    }
    const long count = text::Len(typed);
    // Mid positions run from 1 to the character count, so a character of several bytes is typed as
    // one key.
    for (long i = 1; i <= count; ++i) TypeChar(control, text::Mid(typed, i, 1));
}

void EditText(Control& control, long start, long length, std::string_view typed) {
    auto* box = dynamic_cast<TextBox*>(&control);
    ComboBox* combo = EditableCombo(control);
    if (box == nullptr && combo == nullptr) throw Refused(control, "does not take typing");
    if (box != nullptr && box->locked) throw Refused(control, "is locked");
    if (!Focus(control)) return;
    std::string key(typed);
    // Only a single character counts as a key press; a longer text or an empty one skips KeyPress.
    if (text::Len(typed) == 1) {
        // One of box and combo is non-null here, since the earlier check refused a control that is
        // neither.
        key = KeyPress(box != nullptr ? box->on_key_press : combo->on_key_press, key);
        if (key.empty()) return;
    }
    if (box != nullptr) {
        box->Select(start, length);
        // The key is empty here only when nothing was typed, because a discarded key already
        // returned above.
        if (key.empty())
            box->DeleteSelection();
        else
            box->ReplaceSelection(key);
        return;
    }
    const std::string& old = combo->Text();
    // The combo box is clipped here, and a negative length means nothing is replaced, unlike
    // Select on a text box, where it runs to the end. For example, "abcdef" with start 2, length 3
    // and "X" becomes "abXf".
    const long from = std::clamp(start, 0L, text::Len(old));
    const long count = std::clamp(length, 0L, text::Len(old) - from);
    combo->SetText(text::Left(old, from) + key + text::Mid(old, from + count + 1));
}

void Choose(Control& control, const std::string& entry) {
    int index = -1;
    if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
        index = combo->FindItem(entry);
    } else if (auto* tabs = dynamic_cast<TabStrip*>(&control)) {
        index = tabs->FindKey(entry);
        // Captions are searched only when no key matched, and the first matching caption wins.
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
    // The index is checked before the focus moves, so a refused choice leaves the focus where it
    // was.
    const int count = combo != nullptr ? combo->ListCount() : static_cast<int>(tabs->Tabs().size());
    if (index < 0 || index >= count)
        throw Refused(control, "has no entry " + std::to_string(index));
    if (!Focus(control)) return;
    if (combo != nullptr)
        combo->SetListIndex(index);
    else
        tabs->Select(index);
}

void ChooseData(ComboBox& combo, std::int32_t data) {
    for (int i = 0; i < combo.ListCount(); ++i)
        if (combo.ItemData(i) == data) return Choose(combo, i);
    throw Refused(combo, "has no entry of item data " + std::to_string(data));
}

void ChooseCode(ComboBox& combo, const std::string& code) {
    // CodeOf cuts at the first blank, so "1002" matches the entry "1002 Cash" but not "10021
    // Cash".
    for (int i = 0; i < combo.ListCount(); ++i)
        if (CodeOf(combo.List(i)) == code) return Choose(combo, i);
    throw Refused(combo, "has no entry of code \"" + code + "\"");
}

void PressKey(Control& control, const std::string& key) {
    // Named keys must match exactly, including case; anything else must be a single character.
    const bool named = key == "Enter" || key == "Esc" || key == "Up" || key == "Down";
    if (!named && text::Len(key) != 1) throw Refused(control, "knows no key \"" + key + "\"");
    if (!Focus(control)) return;
    Form& form = control.Owner();
    // Enter and Esc act on the form's buttons, not on the focused control.
    if (key == "Enter") return PressButton(form.DefaultButton());
    if (key == "Esc") return PressButton(form.CancelButton());
    if (key == "Up" || key == "Down") return PressArrow(control, key == "Up" ? 1 : -1);
    auto* combo = dynamic_cast<ComboBox*>(&control);
    // A drop-down list treats a letter only as a jump and never receives text.
    if (combo != nullptr && combo->style == ComboStyle::kDropdownList)
        return JumpToLetter(*combo, key);
    // Unlike the checks made before Focus, this refusal comes after the focus has already moved.
    if (dynamic_cast<TextBox*>(&control) == nullptr && combo == nullptr)
        throw Refused(control, "does not take typing");
    TypeChar(control, key);
}

void Spin(UpDown& spinner, int steps) {
    RequireUsable(spinner);
    // Without a buddy, no focus moves; the spinner itself only has to be usable.
    if (spinner.buddy != nullptr && !Focus(*spinner.buddy)) return;
    const int direction = steps < 0 ? -1 : 1;
    const long count = std::labs(static_cast<long>(steps));  // the most negative int too
    // Each round is one step, so the buddy's text changes and Change fires once per step. The loop
    // stops as soon as a handler unloads the form.
    for (long i = 0; i < count && spinner.Owner().IsLoaded(); ++i) spinner.Step(direction);
}

void SelectRows(ListView& list, const std::vector<int>& rows) {
    if (rows.empty()) throw Refused(list, "needs a row to select");
    if (rows.size() > 1 && !list.multi_select) throw Refused(list, "selects one row only");
    // Every row is checked before the focus moves or any mark changes.
    for (int row : rows) RequireRow(list, row);
    if (!Focus(list)) return;
    MarkRows(list, rows);
    Fire(list.on_click);
}

std::vector<int> RowsWithTexts(const ListView& list, const std::vector<std::string>& texts) {
    std::unordered_map<std::string, int> first_row;
    // The keys are row texts without leading blanks, and emplace keeps the first insertion, so a
    // text shared by several rows maps to the topmost one.
    for (int i = 0; i < list.Count(); ++i) first_row.emplace(text::LTrim(list.Item(i).text), i);
    std::vector<int> rows;
    rows.reserve(texts.size());
    for (const std::string& wanted : texts) {
        // The wanted text is matched as given, so a wanted text with leading blanks never matches.
        auto it = first_row.find(wanted);
        if (it == first_row.end()) throw Refused(list, "has no row \"" + wanted + "\"");
        rows.push_back(it->second);
    }
    return rows;
}

void DoubleClick(ListView& list, int row) {
    RequireRow(list, row);
    if (!Focus(list)) return;
    MarkRows(list, {row});
    Fire(list.on_click);
    // DblClick is skipped when the Click handler closed the form or made the list unusable.
    if (StillThere(list)) Fire(list.on_dbl_click);
}

void ClickColumnHeader(ListView& list, int column) {
    if (column < 1 || column > static_cast<int>(list.column_headers.size()))
        throw Refused(list, "has no column " + std::to_string(column));
    if (!Focus(list)) return;
    // Column 1 reaches the handler as 0.
    if (list.on_column_click) list.on_column_click(column - 1);
}

void Tick(Grid& grid, int row, bool value) {
    constexpr int kTickColumn = 1;
    if (row < 1 || row > grid.Rows() || grid.Cols() < kTickColumn)
        throw Refused(grid, "has no cell (" + std::to_string(row) + ", 1)");
    if (grid.KindOf(row, kTickColumn) != CellKind::kCheck)
        throw Refused(grid, "has no tick box in row " + std::to_string(row));
    if (grid.LockedAt(row, kTickColumn))
        throw Refused(grid, "has row " + std::to_string(row) + " locked");
    // Focus runs before the comparison, so ticking a box to the value it already shows still moves
    // the focus but fires nothing.
    if (!Focus(grid) || grid.Ticked(row, kTickColumn) == value) return;
    // The cell changes before on_tick runs, so the handler reads the new state.
    grid.Cell(row, kTickColumn).checked = value;
    if (grid.on_tick) grid.on_tick(row, kTickColumn);
}

void Drag(PictureBox& bar, int twips) {
    // The press lands at the bar's middle in the bar's own units. With width 120, height 60 and
    // twips -200, MouseDown is at (60, 30), and MouseMove and MouseUp are at (-140, 30).
    const int x = bar.width / 2;
    const int y = bar.height / 2;
    // The target is checked against the int range before anything fires, so a refused drag leaves
    // the focus alone.
    const long to = static_cast<long>(x) + twips;
    if (to < std::numeric_limits<int>::min() || to > std::numeric_limits<int>::max())
        throw Refused(bar, "cannot be dragged that far");
    if (!Focus(bar)) return;
    FireMouse(bar.on_mouse_down, x, y);
    // Each later event requires the form and the bar to still be there after the one before it.
    if (StillThere(bar)) FireMouse(bar.on_mouse_move, static_cast<int>(to), y);
    if (StillThere(bar)) FireMouse(bar.on_mouse_up, static_cast<int>(to), y);
}

}  // namespace qrv::forms
