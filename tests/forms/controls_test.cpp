/*
 * Each test builds an EventLogForm, drives one control or the form through its setters, and
 * compares both the resulting state and the event names collected in form.log. The logs show that
 * events fire only when a value really changes. The EXPECT_THROW checks mark the calls that reject
 * out-of-range indices, unknown texts or foreign controls with Error. The Form tests cover lookup
 * by reference text, focus changes, stacking order, and how a frame's visible and enabled flags
 * reach the controls inside it.
 */
#include <gtest/gtest.h>

#include "forms/event_log_form.h"
#include "forms/list_view.h"
#include "qrvvesmar/error.h"

namespace qrv::forms {
namespace {

using testing::EventLogForm;
using Log = std::vector<std::string>;

TEST(Controls, SettingTextFiresChangeOnlyWhenItDiffers) {
    EventLogForm form;
    form.txtA(1).SetText("12");
    form.txtA(1).SetText("12");
    form.txtA(1).SetText("");
    // Three calls give two Changes: "12" differs from the starting empty text, the repeat does
    // not, and "" differs again.
    EXPECT_EQ(form.log, (Log{"txtA(1).Change", "txtA(1).Change"}));
}

TEST(Controls, CheckBoxValueFiresClickWhenItChanges) {
    EventLogForm form;
    auto& check = form.Item<CheckBox>("chkB");
    check.SetValue(1);
    check.SetValue(1);
    check.SetValue(2);
    // The repeated SetValue(1) fires nothing, so there are two Clicks, and a value of 2 is kept as
    // set.
    EXPECT_EQ(form.log, (Log{"chkB.Click", "chkB.Click"}));
    EXPECT_EQ(check.Value(), 2);
}

TEST(Controls, OptionButtonClearsItsContainerOnly) {
    EventLogForm form;
    form.Item<OptionButton>("optY", 2).SetValue(true);
    form.Item<OptionButton>("optX", 0).SetValue(true);
    form.Item<OptionButton>("optX", 1).SetValue(true);
    form.Item<OptionButton>("optX", 1).SetValue(true);  // already selected: no Click
    // optX lives in fraOpt(0) and optY in fraOpt(1), so selecting optX buttons leaves optY(2) set;
    // the optX(0) that optX(1) clears logs no Click of its own.
    EXPECT_EQ(form.log, (Log{"optY(2).Click", "optX(0).Click", "optX(1).Click"}));
    EXPECT_FALSE(form.Item<OptionButton>("optX", 0).Value());
    EXPECT_TRUE(form.Item<OptionButton>("optX", 1).Value());
    EXPECT_TRUE(form.Item<OptionButton>("optY", 2).Value());
}

TEST(Controls, ComboListIndexFiresClickAndShowsTheEntry) {
    EventLogForm form;
    auto& combo = form.Item<ComboBox>("cboC");
    // In this style the combo takes only the texts of its entries, as the throw on "1999" below
    // shows.
    combo.style = ComboStyle::kDropdownList;
    for (const char* text : {"2000", "2001", "2002"}) {
        combo.AddItem(text);
        // NewIndex is the index of the entry just added, so each entry's data is its year as an
        // int.
        combo.SetItemData(combo.NewIndex(), std::stoi(text));
    }
    combo.SetListIndex(1);
    combo.SetListIndex(1);
    combo.SetText("2002");
    // SetListIndex(1) clicks, its repeat does not, and SetText("2002") picks entry 2 with a Click
    // rather than a Change.
    EXPECT_EQ(form.log, (Log{"cboC.Click", "cboC.Click"}));
    EXPECT_EQ(combo.Text(), "2002");
    EXPECT_EQ(combo.ItemData(combo.ListIndex()), 2002);
    EXPECT_THROW(combo.SetText("1999"), Error);
    // Index 3 is past the three entries 0 to 2.
    EXPECT_THROW(combo.SetListIndex(3), Error);
    combo.AddItem("1999", 0);  // the choice moves with its entry
    // Inserting at 0 pushes "2002" from index 2 to 3.
    EXPECT_EQ(combo.ListIndex(), 3);
    combo.RemoveItem(3);
    // Removing the chosen entry clears both the choice and the shown text.
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.Text(), "");
}

// With no style set, the combo takes any text: a text equal to an entry sets ListIndex to it, any
// other sets -1, and each fires Change, not Click.
TEST(Controls, EditableComboTakesAnyTextWithChange) {
    EventLogForm form;
    auto& combo = form.Item<ComboBox>("cboC");
    combo.AddItem("0");
    combo.AddItem("1");
    combo.SetText("1");
    EXPECT_EQ(combo.ListIndex(), 1);
    combo.SetText("7");
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(form.log, (Log{"cboC.Change", "cboC.Change"}));
}

// The form gives the spinner Min 1 and Max 4. Traced: "4" up one without wrap stays 4 and with
// wrap goes to 1; "x" is no number, so two steps start from Value 1 and give 3; "9" is clamped to
// 4 before stepping down to 3.
TEST(Controls, SpinnerStepsItsBuddy) {
    struct Case {
        const char* shown;
        int steps;
        bool wrap;
        const char* expected;
    } cases[] = {
        {"2", 1, false, "3"},  {"4", 1, false, "4"},  {"4", 1, true, "1"},
        {"1", -1, true, "4"},  {"1", -1, false, "1"}, {"x", 2, false, "3"},  // from Value 1
        {"9", -1, false, "3"},  // a number past Max counts from Max
    };
    for (const Case& c : cases) {
        EventLogForm form;
        auto& spinner = form.Item<UpDown>("upA", 0);
        spinner.wrap = c.wrap;
        form.txtA(0).SetText(c.shown);
        // Drops the Change from setting the buddy's text, so only Step's events are compared.
        form.log.clear();
        spinner.Step(c.steps);
        EXPECT_EQ(form.txtA(0).Text(), c.expected) << c.shown << " " << c.steps;
        // The buddy logs Change only when its text moves, and it comes ahead of the spinner's own
        // Change, which fires on every Step, even "4" up one unwrapped.
        const bool changed = std::string(c.shown) != c.expected;
        const Log expected =
            changed ? Log{"txtA(0).Change", "upA(0).Change"} : Log{"upA(0).Change"};
        EXPECT_EQ(form.log, expected) << c.shown << " " << c.steps;
    }
}

TEST(Controls, SpinnerMaxPullsTheValueIn) {
    EventLogForm form;
    auto& spinner = form.Item<UpDown>("upA", 0);
    spinner.SetValue(4);
    // Lowering Max below the Value of 4 pulls Value down to 2.
    spinner.SetMax(2);
    EXPECT_EQ(spinner.Value(), 2);
}

TEST(Controls, TypingKeepsMaxLengthAndLock) {
    EventLogForm form;
    TextBox& box = form.txtA(1);
    box.max_length = 2;
    EXPECT_TRUE(box.ReplaceSelection("1"));
    EXPECT_TRUE(box.ReplaceSelection("2"));
    // Two characters fill max_length 2, so a third is refused with false and fires no Change.
    EXPECT_FALSE(box.ReplaceSelection("3"));
    box.Select(0, 1);
    // Replacing "1" by "年" passes max_length 2 even though "年2" takes four bytes in UTF-8, so the
    // limit counts characters.
    EXPECT_TRUE(box.ReplaceSelection("年"));
    EXPECT_EQ(box.Text(), "年2");
    box.locked = true;
    box.SelectAll();
    // A locked box ignores the deletion; the log holds only the three Changes from "1", "2" and
    // "年".
    box.DeleteSelection();
    EXPECT_EQ(box.Text(), "年2");
    EXPECT_EQ(form.log, Log(3, "txtA(1).Change"));
}

TEST(Controls, ListViewSortsByColumnText) {
    EventLogForm form;
    auto& list = form.Item<ListView>("lvwL");
    for (const char* code : {"1002", "1001.01", "1001"}) {
        ListItem& item = list.Add(code);
        item.SetSubItem(1, std::string("name ") + code);
        item.tag = code;
    }
    // Sort key 1 compares sub-item texts, "name 1001" < "name 1001.01" < "name 1002", so row 0 is
    // 1001 ascending and the row tagged 1002 descending.
    list.SetSortKey(1);
    list.SetSorted(true);
    EXPECT_EQ(list.Item(0).text, "1001");
    list.SetSortOrder(SortOrder::kDescending);
    EXPECT_EQ(list.Item(0).tag, "1002");
    // Key 0 in descending order gives 1002, 1001.01, 1001, and the new 1001.02 lands between the
    // first two at index 1.
    list.SetSortKey(0);
    list.Add("1001.02");  // added in its sorted place
    EXPECT_EQ(list.Item(1).text, "1001.02");
    list.Item(1).selected = true;
    list.Item(3).selected = true;
    EXPECT_EQ(list.SelectedRows(), (std::vector<int>{1, 3}));
    // A sub-item never set reads as empty, while Item(4) is past the four rows and throws.
    EXPECT_EQ(list.Item(0).SubItem(4), "");
    EXPECT_THROW(list.Item(4), Error);
}

TEST(Controls, ListViewCurrentRowFollowsSortingAndRemoval) {
    EventLogForm form;
    auto& list = form.Item<ListView>("lvwL");
    for (const char* code : {"1122", "1002", "1001"}) list.Add(code);
    EXPECT_EQ(list.SelectedItem(), -1);
    list.SetSelectedItem(0);
    list.SetSelectedItem(1);  // moves, and leaves the first row's mark
    EXPECT_EQ(list.SelectedRows(), (std::vector<int>{0, 1}));
    // The current row, 1002, sits at index 1 both before and after the ascending sort.
    list.SetSorted(true);  // 1001 1002 1122
    EXPECT_EQ(list.SelectedItem(), 1);
    list.SetSortOrder(SortOrder::kDescending);  // 1122 1002 1001
    EXPECT_EQ(list.Item(list.SelectedItem()).text, "1002");
    list.Remove(2);
    // Removing 1001 below the current row leaves the current row at 1.
    EXPECT_EQ(list.SelectedItem(), 1);
    list.Remove(1);
    // Removing the current row itself leaves no row current.
    EXPECT_EQ(list.SelectedItem(), -1);
    list.SetSelectedItem(0);
    list.SetSelectedItem(-1);
    EXPECT_EQ(list.SelectedItem(), -1);
    // Only one row is left, so index 1 is refused.
    EXPECT_THROW(list.SetSelectedItem(1), Error);
    list.SetSelectedItem(0);
    list.Clear();
    list.Add("1001");
    // Clear drops the current row, and a row added afterwards is not made current.
    EXPECT_EQ(list.SelectedItem(), -1);
    EXPECT_EQ(form.log, Log{});  // setting the current row fires nothing
}

TEST(Controls, SingleSelectListKeepsOneMark) {
    EventLogForm form;
    auto& list = form.Item<ListView>("lvwL");
    list.multi_select = false;
    // Both rows are marked directly on their items before the current row is set.
    for (const char* code : {"1001", "1002"}) list.Add(code).selected = true;
    list.SetSelectedItem(1);
    // In a single-select list, setting the current row leaves it as the only mark.
    EXPECT_EQ(list.SelectedRows(), (std::vector<int>{1}));
}

TEST(Controls, TabStripSelectsByKey) {
    EventLogForm form;
    auto& tabs = form.Item<TabStrip>("tabT");
    tabs.AddTab("Guide", "批量定义");
    tabs.AddTab("Sql", "SQL查询");
    // The first tab added becomes the selected one.
    EXPECT_EQ(tabs.SelectedItem().key, "Guide");
    tabs.Select(tabs.FindKey("Sql"));
    tabs.Select(1);
    // Selecting tab 1 clicks once; selecting it again fires nothing.
    EXPECT_EQ(form.log, (Log{"tabT.Click"}));
    EXPECT_THROW(tabs.Select(2), Error);
}

TEST(Form, FindsControlsByReference) {
    EventLogForm form;
    EXPECT_EQ(&form.Item("txtA(1)"), &form.txtA(1));
    // Lookup ignores blanks and case, and Ref returns the name as it was added.
    EXPECT_EQ(&form.Item(" TXTA ( 1 ) "), &form.txtA(1));
    EXPECT_EQ(form.Item("cmdok").Ref(), "CmdOK");
    // Refused: an index past the array, an array name without an index, an unknown name, an
    // unclosed or non-numeric index, and an empty or missing name.
    for (const char* bad : {"txtA(7)", "txtA", "nothing", "txtA(1", "txtA(x)", "", "(1)"})
        EXPECT_THROW(form.Item(bad), Error) << bad;
    // chkB exists but is no TextBox, so the typed lookup throws.
    EXPECT_THROW(form.Item<TextBox>("chkB"), Error);
}

TEST(Form, FocusFiresLostFocusOnTheControlLeft) {
    EventLogForm form;
    form.SetFocus(form.txtA(0));
    // Focusing the control that is already active fires nothing, and the first focus has no
    // control to leave.
    form.SetFocus(form.txtA(0));
    form.SetFocus(form.txtA(1));
    EXPECT_EQ(form.log, (Log{"txtA(0).LostFocus"}));
    EXPECT_EQ(form.ActiveControl(), &form.txtA(1));
}

TEST(Form, BringToFrontStacksAControlAboveEveryOther) {
    EventLogForm form;
    auto& first = form.Item<Frame>("fraOpt", 0);
    auto& second = form.Item<Frame>("fraOpt", 1);
    EXPECT_LT(form.ZOrderOf(first), form.ZOrderOf(second));  // as added
    form.BringToFront(first);
    EXPECT_GT(form.ZOrderOf(first), form.ZOrderOf(second));
    // BringToFront puts a control at the top, which is index Controls().size() minus one.
    EXPECT_EQ(form.ZOrderOf(first), static_cast<int>(form.Controls().size()) - 1);
    form.BringToFront(second);
    EXPECT_GT(form.ZOrderOf(second), form.ZOrderOf(first));
    EventLogForm other;
    // A control that belongs to another form is refused.
    EXPECT_THROW(form.BringToFront(other.txtA(0)), Error);
}

TEST(Form, HiddenFrameHidesItsControls) {
    EventLogForm form;
    auto& option = form.Item<OptionButton>("optY", 0);
    EXPECT_TRUE(form.IsUsable(option));
    // optY(0) sits in fraOpt(1): disabling the frame makes it unusable while it stays shown, and
    // hiding the frame hides it.
    form.Item<Frame>("fraOpt", 1).enabled = false;
    EXPECT_TRUE(form.IsShown(option));
    EXPECT_FALSE(form.IsUsable(option));
    form.Item<Frame>("fraOpt", 1).visible = false;
    EXPECT_FALSE(form.IsShown(option));
}

}  // namespace
}  // namespace qrv::forms
