// The gestures of a user on a shown form and the events each one fires.
// Every host goes through these, so a script and a desktop user reach the
// dialog's handlers in the same order.
//
// A gesture that moves the focus fires LostFocus on the control that had it
// before anything else happens; when that handler unloads the form or makes
// the control unusable, the rest of the gesture is dropped, as a click on a
// control that vanished under the mouse is.
//
// Each gesture raises qrv::Error 5 when the control is hidden or disabled
// (itself or a frame around it) or is not of a kind the gesture works on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "forms/combo_box.h"
#include "forms/control.h"
#include "forms/grid.h"
#include "forms/list_view.h"
#include "forms/tab_strip.h"
#include "forms/text_box.h"

namespace qrv::forms {

// Focuses the control, then: an option button becomes selected (Click when
// it was not), a check box toggles between ticked and unticked (Click), a
// button or a list view fires Click. Text boxes, combo boxes and tab strips
// only take the focus. Labels, frames, pictures, timers and spinners refuse.
void Click(Control& control);

// Focuses the box, selects its whole text and types `typed` one character
// at a time: deleting the selection is one Change when the box was not
// empty, and each character is one Change after its KeyPress (a character
// the handler discards, or one past MaxLength, changes nothing). Works on
// text boxes and editable combo boxes; a locked box refuses.
void Type(Control& control, std::string_view typed);

// Focuses the box and edits it where the user did: the `length` characters
// from `start` (0-based, clipped to the text) give way to `typed`. One typed
// character goes through KeyPress first, as a key does (a discarded one
// changes nothing); a longer text, as a paste, replaces them at once with one
// Change and no KeyPress; nothing typed deletes them (one Change when there
// was something to delete). Works on text boxes and editable combo boxes; a
// locked box refuses. The edits of a desktop text box reach the form here.
void EditText(Control& control, long start, long length, std::string_view typed);

// Focuses the control and chooses an entry: in a combo box the first entry
// of that text (Click when the choice changes), in a tab strip the tab of
// that key or, failing that, that caption (Click when the selection changes).
// Refuses an entry the control does not have.
void Choose(Control& control, const std::string& entry);
// The same by position, counting from 0.
void Choose(Control& control, int index);
// The same for the first entry of a combo box whose item data is `data`.
void ChooseData(ComboBox& combo, std::int32_t data);
// The same for the first entry whose code, its text up to the first blank
// (the whole text when it has none), is `code`: "1002" chooses
// "1002 银行存款".
void ChooseCode(ComboBox& combo, const std::string& code);

// Focuses the control and presses one key there: "Enter" clicks the form's
// default button and "Esc" its cancel button (the focus stays where it is);
// "Up" and "Down" move a combo box's choice or step the spinner of a text
// box; one character goes through KeyPress and is then typed into a text
// box or an editable combo box, or chooses the next entry of a drop-down
// list that begins with it. Other keys are refused.
void PressKey(Control& control, const std::string& key);

// Focuses the spinner's buddy and steps the spinner `steps` times (negative:
// down), each step one Change of the buddy.
void Spin(UpDown& spinner, int steps);

// Focuses the list and selects exactly `rows` (display positions from 0) as
// the user's clicks do: every other selection mark is cleared, the last row
// becomes the current row, and Click fires once.
// Refuses no rows, a row outside the list, and more than one row in a list
// without multi_select.
void SelectRows(ListView& list, const std::vector<int>& rows);

// The row of each text, in the order of `texts`: the first row whose text
// (column 0), without its leading blanks, equals it. Refuses a text that no
// row holds.
std::vector<int> RowsWithTexts(const ListView& list, const std::vector<std::string>& texts);

// Focuses the list, selects exactly `row` and makes it current, then fires
// Click and DblClick.
void DoubleClick(ListView& list, int row);

// Focuses the list and clicks the header of `column`, counting from 1 as
// users do: ColumnClick fires with the column counted from 0. Refuses a
// column without a header.
void ClickColumnHeader(ListView& list, int column);

// Focuses the grid and sets the tick box of cell (row, 1) (row 1 is the
// header row) to `value`; when that changes the tick, on_tick runs with
// (row, 1), and when the box already shows `value` nothing happens. Refuses a row
// outside 1..Rows(), a cell that is not a tick box and a locked cell.
void Tick(Grid& grid, int row, bool value);

// Drags the bar `twips` to the right (negative: left) with the left button:
// MouseDown at the bar's middle, one MouseMove and MouseUp there moved by
// `twips`. The bar takes the focus first, as any control clicked does.
void Drag(PictureBox& bar, int twips);

}  // namespace qrv::forms
