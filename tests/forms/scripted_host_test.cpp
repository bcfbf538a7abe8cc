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
    EXPECT_EQ(form.log,
              (Log{"txtA(1).Change", "txtA(1).Change", "txtA(1).LostFocus", "CmdCancel.Click"}));
}

TEST(ScriptedHost, KeyPressHandlerCanDiscardCharacters) {
    EventLogForm form;
    form.txtA(1).on_key_press = [](std::string& key) {
        if (key == "x") key.clear();
    };
    Play(form, R"js([{"type": "txtA(1)", "text": "1x2"}, {"key": "txtA(1)", "press": "3"}])js");
    EXPECT_EQ(form.txtA(1).Text(), "123");
}

TEST(ScriptedHost, MovingOnFiresLostFocusAndButtonsTakeTheFocusFirst) {
    EventLogForm form;
    Play(form, R"js([{"type": "txtA(0)", "text": "1"}, {"click": "chkB"},
                   {"click": "optX(2)"}, {"click": "CmdOK"}])js");
    EXPECT_EQ(form.log,
              (Log{"txtA(0).Change", "txtA(0).LostFocus", "chkB.Click", "chkB.LostFocus",
                   "optX(2).Click", "optX(2).LostFocus", "CmdOK.Click", "CmdCancel.Click"}));
    EXPECT_EQ(form.Item<CheckBox>("chkB").Value(), 1);
}

TEST(ScriptedHost, RunningOutCancelsAndAFormWithoutCancelStillCloses) {
    EventLogForm form;
    Play(form, "[]");
    EXPECT_EQ(form.log, (Log{"CmdCancel.Click"}));
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(form.unloads, 1);

    EventLogForm stubborn;
    stubborn.Item<CommandButton>("CmdCancel").on_click = nullptr;
    Play(stubborn, "[]");
    EXPECT_FALSE(stubborn.IsLoaded());
}

TEST(ScriptedHost, StopsWhenTheFormUnloadsAndKeepsTheRest) {
    EventLogForm form;
    ScriptedHost host = Play(form, R"js([{"click": "CmdCancel"}, {"click": "chkB"}])js");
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
    EXPECT_EQ(combo.Text(), "ACCTCASH");  // to ACCTGROUP by "a", back up by Up
    EXPECT_EQ(tabs.SelectedIndex(), 0);
    EXPECT_EQ(form.txtA(0).Text(), "2");  // the spinner's Value 1, one step up
    EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "cboC.Click"), 3);
    EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "tabT.Click"), 2);
    EXPECT_EQ(form.log.back(), "CmdCancel.Click");
    EXPECT_EQ(form.log[form.log.size() - 2], "CmdOK.Click");
}

TEST(ScriptedHost, SpinFocusesTheBuddy) {
    EventLogForm form;
    Play(form, R"js([{"click": "chkB"}, {"spin": "upA(0)", "by": 2}])js");
    EXPECT_EQ(form.txtA(0).Text(), "3");
    EXPECT_EQ(form.log[1], "chkB.LostFocus");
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
    EXPECT_EQ(form.log, (Log{"tmrT.Timer", "chkB.Click", "CmdCancel.Click"}));
}

TEST(ScriptedHost, AnswersQuestionsFromTheNextAction) {
    EventLogForm form;
    std::vector<bool> answers;
    form.Item<CommandButton>("CmdOK").on_click = [&] {
        answers.push_back(form.AskYesNo("Tavren提示", "填充吗？"));
    };
    ScriptedHost host = Play(form, R"js([{"click": "CmdOK"}, {"answer": "yes"},
                                        {"click": "CmdOK"}, {"answer": "no"}, {"click": "CmdOK"}])js");
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(host.Questions().size(), 3u);
    EXPECT_EQ(host.Questions()[0], "Tavren提示: 填充吗？");
    EXPECT_FALSE(form.AskYesNo("t", "not shown"));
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
    };
    for (const char* script : scripts) {
        EventLogForm form;
        EXPECT_THROW(Play(form, script), Error) << script;
    }
    EventLogForm form;
    form.Item<Frame>("fraOpt", 1).visible = false;
    EXPECT_THROW(Play(form, R"js([{"click": "optY(0)"}])js"), Error);
    form.txtA(1).locked = true;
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
        R"js([{"choose": "cboC", "index": -2147483649}])js",
        R"js([{"answer": "maybe"}])js",
        R"js([{"click": 3}])js",
    };
    for (const char* file : files) EXPECT_THROW(ParseActions(file), Error) << file;
}

TEST(ParseActions, ReadsEveryVerb) {
    auto actions = ParseActions(R"js([{"click": "CmdOK"}, {"type": "txtA(0)", "text": "B-D"},
        {"choose": "cboC", "index": 2}, {"key": "cboC", "press": "Esc"}, {"spin": "upA(0)"},
        {"answer": "yes"}])js");
    ASSERT_EQ(actions.size(), 6u);
    EXPECT_EQ(actions[1].verb, Verb::kType);
    EXPECT_EQ(actions[1].text, "B-D");
    EXPECT_EQ(actions[2].index, 2);
    EXPECT_EQ(actions[3].text, "Esc");
    EXPECT_EQ(actions[4].steps, 1);
    EXPECT_TRUE(actions[5].yes);
    EXPECT_EQ(actions[5].position, 6u);
}

}  // namespace
}  // namespace qrv::forms
