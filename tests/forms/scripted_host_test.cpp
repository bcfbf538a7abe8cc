/*
 * Tests ScriptedHost playing actions parsed from JSON against an EventLogForm shown with
 * ShowModal. Each action acts like a user gesture on a named control and fires the events the form
 * logs, and each question asked takes its answer from the next action. When the actions run out
 * the host presses Esc, which clicks CmdCancel; once the form unloads, play stops and leaves the
 * rest of the actions unplayed. The ParseActions tests fix which JSON shapes are accepted and
 * which Action fields each verb fills.
 */
#include "forms/scripted_host.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "forms/event_log_form.h"

namespace qrv::forms {
namespace {

using testing::EventLogForm;
using Log = std::vector<std::string>;

// Shows `form` through a scripted host playing `json`; returns the host.
ScriptedHost Play(EventLogForm& form, std::string_view json) {
    // The host is returned after ShowModal, so tests can read its remaining actions and recorded
    // questions.
    ScriptedHost host(ParseActions(json));
    form.ShowModal(host);
    return host;
}

TEST(ScriptedHost, TypingIsOneChangePerCharacter) {
    EventLogForm form;
    form.txtA(1).SetText("old");
    form.log.clear();
    Play(form, R"js([{"type": "txtA(1)", "text": "B-D"}])js");
    EXPECT_EQ(form.txtA(1).Text(), "B-D");
    // clearing the old text, then B, -, D; then the script ran out: Esc
    EXPECT_EQ(form.log, (Log{"txtA(1).Change", "txtA(1).Change", "txtA(1).Change", "txtA(1).Change",
                             "CmdCancel.Click"}));
}

TEST(ScriptedHost, TypingIntoAnEmptyBoxHasNoClearingChange) {
    EventLogForm form;
    Play(form, R"js([{"type": "txtA(1)", "text": "年度"}, {"type": "txtA(0)", "text": ""}])js");
    // "年度" is two characters and gives two Changes with no clearing one; typing "" into txtA(0)
    // only moves the focus, so txtA(1) logs LostFocus and no Change follows.
    EXPECT_EQ(form.log,
              (Log{"txtA(1).Change", "txtA(1).Change", "txtA(1).LostFocus", "CmdCancel.Click"}));
}

TEST(ScriptedHost, KeyPressHandlerCanDiscardCharacters) {
    EventLogForm form;
    form.txtA(1).on_key_press = [](std::string& key) {
        if (key == "x") key.clear();
    };
    Play(form, R"js([{"type": "txtA(1)", "text": "1x2"}, {"key": "txtA(1)", "press": "3"}])js");
    // Typed and pressed keys both go through on_key_press, so the x is dropped and the pressed 3
    // lands after "12".
    EXPECT_EQ(form.txtA(1).Text(), "123");
}

TEST(ScriptedHost, MovingOnFiresLostFocusAndButtonsTakeTheFocusFirst) {
    EventLogForm form;
    Play(form, R"js([{"type": "txtA(0)", "text": "1"}, {"click": "chkB"},
                   {"click": "optX(2)"}, {"click": "CmdOK"}])js");
    // Each click takes the focus first, so the control left behind logs LostFocus before the
    // Click; the closing Esc clicks CmdCancel with no LostFocus on CmdOK.
    EXPECT_EQ(form.log,
              (Log{"txtA(0).Change", "txtA(0).LostFocus", "chkB.Click", "chkB.LostFocus",
                   "optX(2).Click", "optX(2).LostFocus", "CmdOK.Click", "CmdCancel.Click"}));
    // The click ticks the check box to 1.
    EXPECT_EQ(form.Item<CheckBox>("chkB").Value(), 1);
}

TEST(ScriptedHost, RunningOutCancelsAndAFormWithoutCancelStillCloses) {
    EventLogForm form;
    Play(form, "[]");
    EXPECT_EQ(form.log, (Log{"CmdCancel.Click"}));
    // An empty script goes straight to Esc, which clicks CmdCancel and unloads the form once.
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(form.unloads, 1);

    EventLogForm stubborn;
    stubborn.Item<CommandButton>("CmdCancel").on_click = nullptr;
    Play(stubborn, "[]");
    // With CmdCancel's handler removed, Esc still closes the form.
    EXPECT_FALSE(stubborn.IsLoaded());
}

TEST(ScriptedHost, StopsWhenTheFormUnloadsAndKeepsTheRest) {
    EventLogForm form;
    ScriptedHost host = Play(form, R"js([{"click": "CmdCancel"}, {"click": "chkB"}])js");
    // Clicking CmdCancel unloads the form, so the chkB click stays unplayed and the box stays at
    // 0.
    EXPECT_EQ(host.Remaining(), 1u);
    EXPECT_EQ(form.Item<CheckBox>("chkB").Value(), 0);
}

TEST(ScriptedHost, ChooseAndKeys) {
    EventLogForm form;
    auto& combo = form.Item<ComboBox>("cboC");
    combo.style = ComboStyle::kDropdownList;
    for (const char* text : {"ACCT", "ACCTCASH", "ACCTGROUP", "BUDGET"}) combo.AddItem(text);
    auto& tabs = form.Item<TabStrip>("tabT");
    tabs.AddTab("Guide", "批量定义");
    tabs.AddTab("Sql", "SQL查询");
    Play(form, R"js([{"choose": "cboC", "item": "ACCTCASH"}, {"key": "cboC", "press": "a"},
                   {"key": "cboC", "press": "Up"}, {"choose": "tabT", "item": "SQL查询"},
                   {"choose": "tabT", "index": 0}, {"key": "txtA(0)", "press": "Up"},
                   {"key": "txtA(0)", "press": "Enter"}])js");
    // The lowercase "a" reaches ACCTGROUP, so the match ignores case; the choice, the key and Up
    // each fire a Click, three in all.
    EXPECT_EQ(combo.Text(), "ACCTCASH");  // to ACCTGROUP by "a", back up by Up
    // The tab is chosen once by caption and once by index, two Clicks in all, ending on tab 0.
    EXPECT_EQ(tabs.SelectedIndex(), 0);
    EXPECT_EQ(form.txtA(0).Text(), "2");  // the spinner's Value 1, one step up
    EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "cboC.Click"), 3);
    EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "tabT.Click"), 2);
    EXPECT_EQ(form.log.back(), "CmdCancel.Click");
    // Enter clicks CmdOK, the default button, before Esc ends the script.
    EXPECT_EQ(form.log[form.log.size() - 2], "CmdOK.Click");
}

TEST(ScriptedHost, SpinFocusesTheBuddy) {
    EventLogForm form;
    Play(form, R"js([{"click": "chkB"}, {"spin": "upA(0)", "by": 2}])js");
    EXPECT_EQ(form.txtA(0).Text(), "3");
    // Spinning moves the focus to the buddy txtA(0), so chkB logs LostFocus right after its Click.
    EXPECT_EQ(form.log[1], "chkB.LostFocus");
    // The two steps go one at a time from Value 1, "2" then "3", with one Change each.
    EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "txtA(0).Change"), 2);
}

TEST(ScriptedHost, TimersTickBetweenActions) {
    EventLogForm form;
    auto& timer = form.Item<Timer>("tmrT");
    timer.enabled = true;
    timer.on_timer = [&] {
        form.log.push_back("tmrT.Timer");
        timer.enabled = false;  // a one-shot start-up timer
    };
    Play(form, R"js([{"click": "chkB"}])js");
    // The enabled timer fires before the first action, and its handler disables it, so it fires
    // only once.
    EXPECT_EQ(form.log, (Log{"tmrT.Timer", "chkB.Click", "CmdCancel.Click"}));
}

TEST(ScriptedHost, AnswersQuestionsFromTheNextAction) {
    EventLogForm form;
    std::vector<bool> answers;
    form.Item<CommandButton>("CmdOK").on_click = [&] {
        // Each question takes its answer from the action right after the click.
        answers.push_back(form.AskYesNo("Tavren提示", "填充吗？"));
    };
    ScriptedHost host = Play(form, R"js([{"click": "CmdOK"}, {"answer": "yes"},
                                        {"click": "CmdOK"}, {"answer": "no"}, {"click": "CmdOK"}])js");
    // The third question has no answer action after it and gets No.
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(host.Questions().size(), 3u);
    // Each question is recorded as its title, a colon and a blank, then its text.
    EXPECT_EQ(host.Questions()[0], "Tavren提示: 填充吗？");
    // With no host playing, AskYesNo answers No.
    EXPECT_FALSE(form.AskYesNo("t", "not shown"));

    // A host told to confirm answers Yes where no action answers.
    answers.clear();
    ScriptedHost confirming(ParseActions(R"js([{"click": "CmdOK"}, {"click": "CmdOK"},
                                               {"answer": "no"}])js"));
    // With SetDefaultAnswer(true), the unanswered first question gets Yes and the second gets the
    // scripted No.
    confirming.SetDefaultAnswer(true);
    form.ShowModal(confirming);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST(ScriptedHost, PlaysListGridBarAndComboVerbs) {
    EventLogForm form;
    auto& list = form.Item<ListView>("lvwL");
    for (const char* code : {"1001", "  1002.01", "1122"}) list.Add(code);
    list.column_headers = {{"code"}, {"name"}};
    auto& grid = form.Item<Grid>("grdG");
    grid.SetGridSize(3, 2);
    grid.Cell(0, 1).kind = CellKind::kCheck;
    grid.Cell(3, 1).checked = true;
    auto& bar = form.Item<PictureBox>("picBar");
    bar.Move(3000, 0, 60, 4000);
    bar.on_mouse_move = [&](int, int, int x, int) { bar.left += x - bar.width / 2; };
    auto& combo = form.Item<ComboBox>("cboC");
    for (const char* text : {"RMB 人民币", "USD 美元"}) combo.AddItem(text);
    combo.SetItemData(1, 840);
    Play(form, R"js([{"select": "lvwL", "texts": ["1122", "1002.01"]},
                   {"select": "lvwL", "rows": [0]}, {"dblclick": "lvwL", "text": "1002.01"},
                   {"dblclick": "lvwL", "row": 2}, {"columnclick": "lvwL", "column": 2},
                   {"tick": "grdG", "row": 2}, {"tick": "grdG", "row": 3, "value": false},
                   {"drag": "picBar", "by": -200}, {"choose": "cboC", "data": 840},
                   {"choose": "cboC", "code": "RMB"}])js");
    // Traced: the select by texts and the select by rows click once each; the dblclick by text
    // "1002.01" (row "  1002.01") and the dblclick by row 2 each give Click then DblClick; column
    // 2 reports 1; ticking takes the focus from the list, and the drag and the choose each move it
    // on again.
    EXPECT_EQ(form.log, (Log{"lvwL.Click", "lvwL.Click", "lvwL.Click", "lvwL.DblClick",
                             "lvwL.Click", "lvwL.DblClick", "lvwL.ColumnClick 1", "lvwL.LostFocus",
                             "grdG.Tick 2,1", "grdG.Tick 3,1", "grdG.LostFocus", "picBar.LostFocus",
                             "cboC.Click", "cboC.Click", "CmdCancel.Click"}));
    // The last dblclick leaves row 2 as the only mark and as the current row.
    EXPECT_EQ(list.SelectedRows(), (std::vector<int>{2}));
    EXPECT_EQ(list.SelectedItem(), 2);
    EXPECT_TRUE(grid.Ticked(2, 1));
    EXPECT_FALSE(grid.Ticked(3, 1));
    // 3000 - 200 = 2800, since the handler adds the drag distance.
    EXPECT_EQ(bar.left, 2800);
    // Data 840 picks "USD 美元", then code "RMB" picks the first entry.
    EXPECT_EQ(combo.Text(), "RMB 人民币");
}

TEST(ScriptedHost, RefusesWhatTheUserCannotDo) {
    const char* scripts[] = {
        R"js([{"click": "txtZ(0)"}])js",                   // no such control
        R"js([{"click": "fraOpt(0)"}])js",                 // frames take no clicks
        R"js([{"type": "chkB", "text": "1"}])js",          // not a box
        R"js([{"answer": "yes"}])js",                      // no question open
        R"js([{"choose": "cboC", "item": "nothing"}])js",  // no such entry
        R"js([{"spin": "txtA(0)"}])js",                    // not a spinner
        R"js([{"key": "txtA(0)", "press": "F13"}])js",     // unknown key
        R"js([{"select": "lvwL", "texts": ["9999"]}])js",  // no such row
        R"js([{"select": "cboC", "rows": [0]}])js",        // not a list
        R"js([{"columnclick": "lvwL", "column": 1}])js",   // no headers
        R"js([{"tick": "grdG", "row": 1}])js",             // no such cell
        R"js([{"drag": "chkB", "by": 5}])js",              // not a bar
        R"js([{"choose": "tabT", "code": "a"}])js",        // not a combo box
    };
    for (const char* script : scripts) {
        EventLogForm form;
        // Every refusal throws out of Play.
        EXPECT_THROW(Play(form, script), Error) << script;
    }
    EventLogForm form;
    form.Item<Frame>("fraOpt", 1).visible = false;
    // optY(0) sits in the hidden fraOpt(1), so the click is refused.
    EXPECT_THROW(Play(form, R"js([{"click": "optY(0)"}])js"), Error);
    form.txtA(1).locked = true;
    // A locked box refuses typing.
    EXPECT_THROW(Play(form, R"js([{"type": "txtA(1)", "text": "1"}])js"), Error);
}

TEST(ParseActions, RefusesMalformedFiles) {
    const char* files[] = {
        "{",
        R"js({"click": "CmdOK"})js",
        R"js([1])js",
        R"js([{"clik": "CmdOK"}])js",
        R"js([{"click": "CmdOK", "type": "txtA(0)"}])js",
        R"js([{"click": "CmdOK", "text": "x"}])js",
        R"js([{"type": "txtA(0)"}])js",
        R"js([{"type": "txtA(0)", "text": 5}])js",
        R"js([{"choose": "cboC"}])js",
        R"js([{"choose": "cboC", "item": "a", "index": 1}])js",
        R"js([{"spin": "upA(0)", "by": 1.5}])js",
        R"js([{"spin": "upA(0)", "by": 4294967297}])js",
        R"js([{"spin": "upA(0)", "by": 1E400}])js",  // beyond any double
        R"js([{"choose": "cboC", "index": -2147483649}])js",
        R"js([{"answer": "maybe"}])js",
        R"js([{"click": 3}])js",
        R"js([{"select": "lvwL"}])js",
        R"js([{"select": "lvwL", "texts": ["a"], "rows": [0]}])js",
        R"js([{"select": "lvwL", "texts": []}])js",
        R"js([{"select": "lvwL", "texts": "1001"}])js",
        R"js([{"select": "lvwL", "texts": ["1001", 2]}])js",
        R"js([{"select": "lvwL", "rows": [0, "1"]}])js",
        R"js([{"select": "lvwL", "rows": [4294967296]}])js",
        R"js([{"select": "lvwL", "row": 0}])js",
        R"js([{"dblclick": "lvwL"}])js",
        R"js([{"dblclick": "lvwL", "text": "1001", "row": 0}])js",
        R"js([{"dblclick": "lvwL", "row": "0"}])js",
        R"js([{"columnclick": "lvwL"}])js",
        R"js([{"columnclick": "lvwL", "column": 1.0}])js",
        R"js([{"tick": "grdG"}])js",
        R"js([{"tick": "grdG", "row": 2, "value": 1}])js",
        R"js([{"tick": "grdG", "row": 2, "column": 1}])js",
        R"js([{"drag": "picBar"}])js",
        R"js([{"drag": "picBar", "by": "300"}])js",
        R"js([{"choose": "cboC", "data": 1, "code": "a"}])js",
        R"js([{"choose": "cboC", "data": "1"}])js",
        R"js([{"choose": "cboC", "code": 1}])js",
    };
    // Refused: a root that is not an array, items that are not objects, unknown or doubled verbs,
    // stray or missing fields, wrong JSON types, non-integral numbers, numbers outside the 32-bit
    // int range, an answer other than yes or no, an empty texts list, and conflicting alternatives
    // such as item with index.
    for (const char* file : files) EXPECT_THROW(ParseActions(file), Error) << file;
}

TEST(ParseActions, ReadsEveryVerb) {
    auto actions = ParseActions(R"js([{"click": "CmdOK"}, {"type": "txtA(0)", "text": "B-D"},
        {"choose": "cboC", "index": 2}, {"key": "cboC", "press": "Esc"}, {"spin": "upA(0)"},
        {"answer": "yes"}, {"select": "lvwL", "texts": ["1002.01", "1122"]},
        {"select": "lvwL", "rows": [0, -2147483648]}, {"dblclick": "lvwL", "text": "1002"},
        {"dblclick": "lvwL", "row": 3}, {"columnclick": "lvwL", "column": 1},
        {"tick": "grdG", "row": 10}, {"tick": "grdG", "row": 2, "value": false},
        {"drag": "picBar", "by": -300}, {"choose": "cboC", "data": -7},
        {"choose": "cboC", "code": "1002"}])js");
    // All 16 objects parse, one action each, in order.
    ASSERT_EQ(actions.size(), 16u);
    EXPECT_EQ(actions[1].verb, Verb::kType);
    EXPECT_EQ(actions[1].text, "B-D");
    EXPECT_EQ(actions[2].index, 2);
    EXPECT_EQ(actions[3].text, "Esc");
    // A spin without "by" steps 1.
    EXPECT_EQ(actions[4].steps, 1);
    EXPECT_TRUE(actions[5].yes);
    // Position counts actions from 1, so the sixth object, at index 5, has position 6.
    EXPECT_EQ(actions[5].position, 6u);
    EXPECT_EQ(actions[6].verb, Verb::kSelect);
    EXPECT_EQ(actions[6].texts, (std::vector<std::string>{"1002.01", "1122"}));
    // -2147483648 is the smallest 32-bit int and is accepted.
    EXPECT_EQ(actions[7].rows, (std::vector<int>{0, -2147483647 - 1}));
    EXPECT_EQ(actions[8].verb, Verb::kDblClick);
    EXPECT_EQ(actions[8].text, "1002");
    // A dblclick by text leaves index empty, while one by row fills it.
    EXPECT_FALSE(actions[8].index);
    EXPECT_EQ(actions[9].index, 3);
    EXPECT_EQ(actions[10].verb, Verb::kColumnClick);
    EXPECT_EQ(actions[10].index, 1);
    EXPECT_EQ(actions[11].verb, Verb::kTick);
    EXPECT_EQ(actions[11].index, 10);
    // A tick without "value" means ticked.
    EXPECT_TRUE(actions[11].value);
    EXPECT_FALSE(actions[12].value);
    EXPECT_EQ(actions[13].verb, Verb::kDrag);
    EXPECT_EQ(actions[13].steps, -300);
    EXPECT_EQ(actions[14].data, -7);
    EXPECT_FALSE(actions[14].code);
    EXPECT_EQ(actions[15].code, "1002");
    // Data and code exclude each other, so each choose fills only the one it was given.
    EXPECT_FALSE(actions[15].data);
}

}  // namespace
}  // namespace qrv::forms
