// The gestures on lists, grids, splitter bars, combo entries chosen by item
// data or code, and the edits of a desktop text field.
#include <gtest/gtest.h>

#include "forms/event_log_form.h"
#include "forms/user_input.h"
#include "qrvvesmar/error.h"

namespace qrv::forms {
namespace {

using testing::EventLogForm;
using Log = std::vector<std::string>;
using Rows = std::vector<int>;

// The form with its list holding account codes, child accounts indented.
struct AccountList : EventLogForm {
    // Rows 0 to 5 hold 1001, 1002, 1002.01, 1002.02, 1122 and a second 1002; the indented rows
    // keep two leading blanks in their text.
    AccountList() {
        for (const char* code : {"1001", "1002", "  1002.01", "  1002.02", "1122", "1002"})
            list.Add(code);
        // The two headers make 1 and 2 the only column numbers that ClickColumnHeader accepts.
        list.column_headers = {{"科目代码"}, {"科目名称"}};
        Load();
    }
    // A default member initializer runs before the constructor body, so the body can already fill
    // `list`.
    ListView& list = Item<ListView>("lvwL");
};

TEST(ListGestures, SelectRowsMarksExactlyThoseAndClicksOnce) {
    AccountList form;
    form.list.Item(0).selected = true;
    form.SetFocus(form.txtA(0));
    // Row 0's mark is dropped and rows 4 and 2 are marked; SelectedRows reports them in ascending
    // order, whatever order they were given in.
    SelectRows(form.list, {4, 2});
    EXPECT_EQ(form.list.SelectedRows(), (Rows{2, 4}));
    EXPECT_EQ(form.list.SelectedItem(), 2);  // the last one given
    // The list takes the focus first, so txtA(0) loses it before the single Click that the whole
    // gesture fires.
    EXPECT_EQ(form.log, (Log{"txtA(0).LostFocus", "lvwL.Click"}));
    EXPECT_EQ(form.ActiveControl(), &form.list);
}

TEST(ListGestures, SelectRowsRefusals) {
    const struct {
        const char* why;
        Rows rows;
        bool multi_select;
        bool enabled;
    } cases[] = {
        {"no rows", {}, true, true},    {"past the end", {1, 6}, true, true},
        {"negative", {-1}, true, true}, {"two in a single-select list", {0, 1}, false, true},
        {"disabled", {0}, true, false},
    };
    for (const auto& c : cases) {
        AccountList form;
        form.list.multi_select = c.multi_select;
        form.list.enabled = c.enabled;
        // Six rows make 6 past the end, and a single-select list refuses two rows; each refusal
        // throws before focus moves, any event fires or any row becomes current.
        EXPECT_THROW(SelectRows(form.list, c.rows), Error) << c.why;
        EXPECT_EQ(form.log, Log{}) << c.why;
        EXPECT_EQ(form.list.SelectedItem(), -1) << c.why;
    }
}

TEST(ListGestures, RowsWithTextsIgnoresLeadingBlanks) {
    AccountList form;
    // Leading blanks of the row texts are skipped, the results follow the order asked, and the
    // duplicate 1002 resolves to its first row, 1 rather than 5.
    EXPECT_EQ(RowsWithTexts(form.list, {"1002.02", "1001", "1002"}), (Rows{3, 0, 1}));
    try {
        RowsWithTexts(form.list, {"1001", "9999"});
        ADD_FAILURE() << "a missing text was taken";
    } catch (const Error& e) {
        // A missing text raises Error number 5 with that text in its description.
        EXPECT_EQ(e.number(), 5);
        EXPECT_NE(e.description().find("9999"), std::string::npos) << e.description();
    }
    // Only the row texts are trimmed, not the texts asked for, so "  1002.01" matches nothing.
    EXPECT_THROW(RowsWithTexts(form.list, {"  1002.01"}), Error);  // the text is trimmed
}

TEST(ListGestures, DoubleClickSelectsThenClicksThenDoubleClicks) {
    AccountList form;
    form.list.Item(0).selected = true;
    form.list.on_click = [&] {
        // DoubleClick makes row 3 current and its only mark before Click runs, then fires
        // DblClick.
        EXPECT_EQ(form.list.SelectedItem(), 3);  // already current when Click runs
        form.log.push_back("lvwL.Click");
    };
    DoubleClick(form.list, 3);
    EXPECT_EQ(form.list.SelectedRows(), (Rows{3}));
    EXPECT_EQ(form.log, (Log{"lvwL.Click", "lvwL.DblClick"}));
    // Row 6 is past the six rows 0 to 5.
    EXPECT_THROW(DoubleClick(form.list, 6), Error);

    AccountList closing;  // a Click that closes the dialog ends the gesture
    closing.list.on_click = [&] { closing.Unload(); };
    DoubleClick(closing.list, 0);
    // This handler logs nothing, so the empty log shows that DblClick never fired once the form
    // had unloaded.
    EXPECT_EQ(closing.log, Log{});
}

TEST(ListGestures, ColumnHeadersCountFromOne) {
    AccountList form;
    ClickColumnHeader(form.list, 1);
    ClickColumnHeader(form.list, 2);
    // Header numbers count from 1 while the handler gets a 0-based column, so header 1 reports 0.
    EXPECT_EQ(form.log, (Log{"lvwL.ColumnClick 0", "lvwL.ColumnClick 1"}));
    // With two headers, 0 and 3 both fall outside 1 to 2.
    for (int column : {0, 3}) EXPECT_THROW(ClickColumnHeader(form.list, column), Error) << column;
}

// A grid of a header row and three rows: a tick-box first column, its row 3
// locked, and a read-only second column.
struct FlagGrid : EventLogForm {
    FlagGrid() {
        // Four rows and two columns: row 1 is the header and rows 2 to 4 are the data.
        grid.SetGridSize(4, 2);
        // Row 0 sets column defaults, so column 1 becomes tick boxes and column 2 is locked, and
        // the header cell is turned back into text.
        grid.Cell(0, 1).kind = CellKind::kCheck;
        grid.Cell(0, 2).locked = true;
        grid.Cell(1, 1).kind = CellKind::kText;
        grid.Cell(1, 1).text = "选择";
        grid.Cell(3, 1).locked = true;
        // Row 4 starts ticked, and rows 2 and 3 start as Null.
        grid.Cell(4, 1).checked = true;
        Load();
    }
    Grid& grid = Item<Grid>("grdG");
};

TEST(GridGestures, TickSetsTheBoxAndTellsTheGrid) {
    FlagGrid form;
    Tick(form.grid, 2, true);   // Null to ticked
    Tick(form.grid, 2, true);   // already ticked: nothing
    Tick(form.grid, 4, false);  // ticked to unticked
    EXPECT_TRUE(form.grid.Ticked(2, 1));
    EXPECT_FALSE(form.grid.Ticked(4, 1));
    // The ticks land in column 1, and only real changes are logged, so the repeat on row 2 adds
    // nothing.
    EXPECT_EQ(form.log, (Log{"grdG.Tick 2,1", "grdG.Tick 4,1"}));
    // Ticking moves the focus to the grid.
    EXPECT_EQ(form.ActiveControl(), &form.grid);
}

TEST(GridGestures, TickRefusals) {
    const struct {
        const char* why;
        int row;
        bool enabled;
    } cases[] = {
        {"the header is plain text", 1, true}, {"a locked row", 3, true},     {"row 0", 0, true},
        {"past the last row", 5, true},        {"a disabled grid", 2, false},
    };
    for (const auto& c : cases) {
        FlagGrid form;
        form.grid.enabled = c.enabled;
        // Whatever the refusal, row 4 stays the only ticked box and nothing is logged.
        EXPECT_THROW(Tick(form.grid, c.row, true), Error) << c.why;
        for (int row = 1; row <= 4; ++row)
            EXPECT_EQ(form.grid.Ticked(row, 1), row == 4) << c.why << " row " << row;
        EXPECT_EQ(form.log, Log{}) << c.why;
    }
}

TEST(BarGestures, DragMovesTheBarThroughItsHandlers) {
    EventLogForm form;
    form.Load();
    auto& bar = form.Item<PictureBox>("picBar");
    // Move takes left, top, width and height, so the bar is 60 wide and 4000 tall at left 3000.
    bar.Move(3000, 0, 60, 4000);
    bool dragging = false;
    Log mouse;
    // Mouse coordinates are relative to the bar: Drag presses at its middle, x 30, moves to 30
    // plus the distance at y 2000, and releases there.
    bar.on_mouse_down = [&](int button, int, int x, int) {
        dragging = button == 1;
        mouse.push_back("down " + std::to_string(x));
    };
    bar.on_mouse_move = [&](int, int, int x, int y) {
        // The handler moves the bar by x minus half its width, which equals the drag distance:
        // 3000 + 300 - 500 = 2800.
        if (dragging) bar.left += x - bar.width / 2;
        mouse.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    };
    bar.on_mouse_up = [&](int, int, int x, int) {
        dragging = false;
        mouse.push_back("up " + std::to_string(x));
    };
    Drag(bar, 300);
    Drag(bar, -500);
    EXPECT_EQ(bar.left, 2800);
    EXPECT_EQ(mouse,
              (Log{"down 30", "move 330,2000", "up 330", "down 30", "move -470,2000", "up -470"}));
    bar.visible = false;
    // A hidden bar refuses the drag, so left stays at 2800.
    EXPECT_THROW(Drag(bar, 10), Error);
    EXPECT_EQ(bar.left, 2800);
    EXPECT_THROW(Click(bar), Error);  // a picture box still takes no clicks
}

TEST(ComboGestures, ChooseByItemDataOrCode) {
    const struct {
        bool by_code;
        std::int32_t data;
        const char* code;
        int chosen;  // -1: refused
    } cases[] = {
        {false, 7, "", 1},
        {false, 3, "", 0},
        {false, 8, "", -1},
        {true, 0, "1002", 1},
        {true, 0, "1122", 2},
        {true, 0, "100", -1},
        {true, 0, "1002 银行存款", -1},
    };
    for (const auto& c : cases) {
        EventLogForm form;
        form.Load();
        auto& combo = form.Item<ComboBox>("cboC");
        // Entries 1 and 2 share data 7 and ChooseData takes the first, index 1. ChooseCode
        // compares the text before the first blank, so "1002" finds entry 1 and "1122" the whole
        // text of entry 2, while "100" and the full text "1002 银行存款" match no code.
        const std::pair<const char*, std::int32_t> entries[] = {
            {"1001 库存现金", 3}, {"1002 银行存款", 7}, {"1122", 7}};
        for (auto [text, data] : entries) {
            combo.AddItem(text);
            combo.SetItemData(combo.NewIndex(), data);
        }
        auto choose = [&] { c.by_code ? ChooseCode(combo, c.code) : ChooseData(combo, c.data); };
        if (c.chosen < 0) {
            EXPECT_THROW(choose(), Error) << c.code << c.data;
        } else {
            choose();
        }
        EXPECT_EQ(combo.ListIndex(), c.chosen) << c.code << c.data;
        // A refused choice leaves ListIndex at -1 and logs nothing; a choice that is taken logs
        // one Click.
        EXPECT_EQ(form.log, c.chosen < 0 ? Log{} : Log{"cboC.Click"}) << c.code << c.data;
    }
}

// A desktop text field's edit: one character typed goes through KeyPress, a
// longer text (a paste) and a deletion are one Change each.
TEST(TextGestures, EditTextAtThePlaceEdited) {
    const struct {
        const char* why;
        const char* control;
        const char* before;
        long start, length;
        const char* typed;
        const char* after;
        Log log;
    } cases[] = {
        {"a key in the middle",
         "txtA(0)",
         "2001",
         2,
         0,
         "9",
         "20901",
         {"txtA(0).KeyPress 9", "txtA(0).Change"}},
        {"a key over a selection",
         "txtA(0)",
         "2001",
         0,
         4,
         "7",
         "7",
         {"txtA(0).KeyPress 7", "txtA(0).Change"}},
        {"a discarded key", "txtA(0)", "2001", 4, 0, "x", "2001", {"txtA(0).KeyPress x"}},
        {"a paste", "txtA(0)", "2001", 0, 4, "B-D", "B-D", {"txtA(0).Change"}},
        {"a deletion", "txtA(0)", "科目代码", 1, 2, "", "科码", {"txtA(0).Change"}},
        {"a combo's edit part",
         "cboC",
         "abc",
         1,
         1,
         "Z",
         "aZc",
         {"cboC.KeyPress Z", "cboC.Change"}},
    };
    for (const auto& c : cases) {
        EventLogForm form;
        form.Load();
        // Logs KeyPress under the case's control name and clears an "x", which makes the edit drop
        // that key.
        auto discard_x = [&form, &c](std::string& key) {
            form.log.push_back(std::string(c.control) + ".KeyPress " + key);
            if (key == "x") key.clear();
        };
        // The same handler goes on both the box and the combo, so either case can use it.
        form.txtA(0).on_key_press = discard_x;
        form.Item<ComboBox>("cboC").on_key_press = discard_x;
        Control& control = form.Item(c.control);
        if (auto* box = dynamic_cast<TextBox*>(&control)) box->SetText(c.before);
        if (auto* combo = dynamic_cast<ComboBox*>(&control)) combo->SetText(c.before);
        // Clears the Change from setting the starting text, so only the edit's events remain.
        form.log.clear();
        // Start and length count characters: in "科目代码", start 1 and length 2 remove 目代 and leave
        // 科码, and an empty typed text is a pure deletion.
        EditText(control, c.start, c.length, c.typed);
        const std::string text = dynamic_cast<TextBox*>(&control) != nullptr
                                     ? form.txtA(0).Text()
                                     : form.Item<ComboBox>("cboC").Text();
        EXPECT_EQ(text, c.after) << c.why;
        EXPECT_EQ(form.log, c.log) << c.why;
        // The edit moves the focus to the control that was edited.
        EXPECT_EQ(form.ActiveControl(), &control) << c.why;
    }
    EventLogForm form;
    form.txtA(1).locked = true;
    // A locked box refuses the edit with Error.
    EXPECT_THROW(EditText(form.txtA(1), 0, 0, "1"), Error);
}

}  // namespace
}  // namespace qrv::forms
