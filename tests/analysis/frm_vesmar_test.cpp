#include "analysis/frm_vesmar.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <map>
#include <thread>

#include "forms/scripted_host.h"
#include "platform/object_factory.h"
#include "platform/servers.h"
#include "services/login_fixture.h"
#include "sheet/xws_control.h"
#include "suite/stand_ins.h"

namespace qrv::analysis {
namespace {

using forms::ParseActions;
using forms::ScriptedHost;

// The accounting-function server with fixed answers; a key it does not hold
// fails as a ledger error would.
class FakeAcct : public Acct {
  public:
    explicit FakeAcct(std::map<std::string, std::int32_t> values) : values_(std::move(values)) {}
    // Both the first argument and the map's order are ignored; only the key decides the answer.
    std::int32_t GetSysInfo(const std::string&, const std::string& key) override {
        auto it = values_.find(key);
        // Throwing for an absent key lets a test drop single values and see which ones
        // LoadCurrentPeriod still takes and which it keeps from before.
        if (it == values_.end()) throw Error(5, "no " + key, progid::kAcct);
        return it->second;
    }

  private:
    std::map<std::string, std::int32_t> values_;
};

using AcctValues = std::map<std::string, std::int32_t>;
// Year 2001, period 3 of 12: the answers every test starts with, so year boxes read 2001 and
// period boxes read 3.
const AcctValues kLedger2001 = {{"CurrentYear", 2001}, {"CurrentPeriod", 3}, {"PeriodCount", 12}};

// The lambda captures values by copy, so each FakeAcct the factory builds holds its own map and no
// longer depends on the caller's argument.
void UseAcct(const AcctValues& values) {
    GlobalObjectFactory().Register(progid::kAcct,
                                   [values] { return std::make_unique<FakeAcct>(values); });
}

// Gives today's year when year is true, otherwise the 1-based month, from local time; tm_year
// counts from 1900 and tm_mon from 0, so tm_year 101 gives 2001 and tm_mon 2 gives 3.
std::string Today(bool year) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(year ? local.tm_year + 1900 : local.tm_mon + 1);
}

// A report of one sheet: a title row and two rows of report formulas in
// column B, a total in B4.
class FrmVesmarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        suite::RegisterServiceStandIns(GlobalObjectFactory());
        // The returned service is kept so TearDown can reinstall it; recorded() depends on the
        // recording service staying installed for the whole test.
        previous_ = InstallMessageService(std::make_unique<RecordingMessageService>());
        // Resetting the module state keeps period counts, texts and analysis columns from carrying
        // over between tests.
        AnalysisModule() = AnalysisState{};
        UseAcct(kLedger2001);
        auto sheet = book.SheetList().Item(1);
        // Four rows by two columns: titles in row 1, ACCT formulas for 2001 period 3 in B2:B3 and
        // their total in B4.
        sheet->SetMaxRowCol(4, 2);
        sheet->Cells(1, 1)->SetCellValue(Variant("项目"));
        sheet->Cells(1, 2)->SetCellValue(Variant("金额"));
        sheet->Cells(2, 2)->SetFormula("=ACCT(\"1001\",\"Y\",\"\",2001,3,3,\"\")");
        sheet->Cells(3, 2)->SetFormula("=ACCT(\"1002\",\"Y\",\"\",2001,3,3,\"\")");
        sheet->Cells(4, 2)->SetFormula("=B2+B3");
    }
    void TearDown() override {
        GlobalObjectFactory().Unregister(progid::kAcct);
        InstallMessageService(std::move(previous_));
    }

    // Reads the current period, creates the dialog and shows it through a
    // scripted host playing `json`. The form stays for inspection.
    FrmVesmar& Show(std::string_view json) {
        // Runs before the form exists, so the form loads from the server answers registered at
        // this point.
        LoadCurrentPeriod();
        // The callback captures this snapshot by value, so calling it puts the book back to its
        // state before the dialog opened.
        Variant loaded = book.BookContent();
        form = std::make_unique<FrmVesmar>(
            VesmarContext{book, 1, result, GlobalMessageService(),
                          [this, loaded] { book.SetBookContent(loaded); }});
        // "[]" plays no action, so the dialog only loads; when the actions run out without OK, the
        // form ends unloaded and result is left alone, as CancelLeavesTheResultAlone checks.
        ScriptedHost host(ParseActions(json));
        form->ShowModal(host);
        // The reference points into form, so it is valid only until the next Show replaces form
        // and destroys the previous dialog.
        return *form;
    }

    // The static_cast is valid only because SetUp installs a RecordingMessageService and no test
    // installs another one.
    RecordingMessageService& recorded() {
        return static_cast<RecordingMessageService&>(GlobalMessageService());
    }

    sheet::XwsControl book;
    // Null stands for "nothing written"; the OK and failed-check paths overwrite it.
    Variant result = Variant::Null();
    std::unique_ptr<FrmVesmar> form;

  private:
    std::unique_ptr<MessageService> previous_;
};

// With no action the boxes show ledger year 2001 and period 3, and the dialog starts on the
// comparison method with period class 1.
TEST_F(FrmVesmarTest, LoadFillsEveryBoxFromTheCurrentPeriod) {
    FrmVesmar& f = Show("[]");
    for (const char* box : {"txtC(0)", "txtC(2)", "txtT(0)", "txtT(2)", "txtS(0)"})
        EXPECT_EQ(f.Item<forms::TextBox>(box).Text(), "2001") << box;
    // txtS(3) follows txtS(1): period 3 lies below the 12 periods
    for (const char* box : {"txtC(1)", "txtC(3)", "txtT(1)", "txtT(3)", "txtS(1)", "txtS(3)"})
        EXPECT_EQ(f.Item<forms::TextBox>(box).Text(), "3") << box;
    EXPECT_EQ(f.Label1(21).caption,
              "请键入以\",\"或\"-\"相隔的分析范围,(例如：1,3,5或B-D或1,3,4-8,9,10-12)");
    // OptAnaWay(1) selects the comparison method, as MethodShowsItsFrame shows through
    // FrameANA(2).
    EXPECT_TRUE(f.OptAnaWay(1).Value());
    EXPECT_FALSE(f.txtC(2).visible);  // base row hidden by OptC(0)
    // Class 1 belongs to OptANAPeriod(0), because each option index i gives class i + 1.
    EXPECT_EQ(f.GetPeriodClass(), 1);
}

TEST_F(FrmVesmarTest, NoCurrentPeriodStartsFromToday) {
    // With no accounting server registered, LoadCurrentPeriod cannot read the ledger, so the boxes
    // fall back to today's year and month.
    GlobalObjectFactory().Unregister(progid::kAcct);
    // Without a period count a period box still takes periods up to 13.
    FrmVesmar& f = Show(R"js([{"click": "OptAnaWay(2)"}, {"type": "txtT(2)", "text": "2030"},
                              {"type": "txtT(3)", "text": "12"}, {"click": "txtCol(0)"}])js");
    // Clicking txtCol(0) moves focus out of txtT(3), which runs the range check; 12 passes and no
    // message is recorded.
    EXPECT_EQ(f.txtT(3).Text(), "12");
    EXPECT_TRUE(recorded().messages.empty());
    // The typed trend boxes are set back to today so the loops below can check every box against
    // the same date.
    f.txtT(2).SetText(Today(true));
    f.txtT(3).SetText(Today(false));
    EXPECT_EQ(AnalysisModule().CurYearPeriod, "本年本期");
    for (const char* box : {"txtC(0)", "txtC(2)", "txtT(0)", "txtT(2)", "txtS(0)"})
        EXPECT_EQ(f.Item<forms::TextBox>(box).Text(), Today(true)) << box;
    for (const char* box : {"txtC(1)", "txtC(3)", "txtT(1)", "txtT(3)", "txtS(1)"})
        EXPECT_EQ(f.Item<forms::TextBox>(box).Text(), Today(false)) << box;
}

TEST_F(FrmVesmarTest, CaptionsAndCurrentPeriodInTheLoginLanguage) {
    // The translation loader is kept per thread: a fresh thread starts in English.
    std::thread([this] {
        // The login language applies only while login is in scope on this thread.
        testing::ScopedLogin login("Language=en");
        FrmVesmar& f = Show("[]");
        // In English the period text is year, "Year", period, "Period", with no spaces.
        EXPECT_EQ(AnalysisModule().CurYearPeriod, "2001Year3Period");
        EXPECT_EQ(f.caption, "Report Analysis");
        EXPECT_EQ(f.txtT(0).Text(), "2001");
        EXPECT_EQ(f.txtT(1).Text(), "3");
    }).join();
}

// Each case registers a new set of ledger answers and checks which values LoadCurrentPeriod takes
// and which it keeps.
TEST_F(FrmVesmarTest, LoadCurrentPeriodKeepsWhatTheServerCannotGive) {
    struct Case {
        AcctValues values;
        const char* expected_text;
        long expected_count;
    } cases[] = {
        {kLedger2001, "2001年3期", 12},
        {{{"CurrentYear", 2001}, {"PeriodCount", 12}}, "本年本期", 12},
        {{{"CurrentYear", 2001}, {"CurrentPeriod", 3}}, "2001年3期", 7},  // count kept
        {{{"CurrentYear", 0}, {"CurrentPeriod", 3}, {"PeriodCount", 4}}, "本年本期", 4},
    };
    for (const Case& c : cases) {
        UseAcct(c.values);
        // Presetting 7 shows whether a case reads the count: a case without PeriodCount keeps 7.
        AnalysisModule().PeriodCount = 7;
        LoadCurrentPeriod();
        EXPECT_EQ(AnalysisModule().CurYearPeriod, c.expected_text);
        EXPECT_EQ(AnalysisModule().PeriodCount, c.expected_count);
    }
    // With no server, the text falls back, and the count stays 4 from the last case because the
    // preset to 7 runs only inside the loop.
    GlobalObjectFactory().Unregister(progid::kAcct);
    LoadCurrentPeriod();
    EXPECT_EQ(AnalysisModule().CurYearPeriod, "本年本期");
    EXPECT_EQ(AnalysisModule().PeriodCount, 4);
}

// Each case first clicks OptAnaWay(2), so the second click switches away from the trend frame,
// except in the case that clicks (2) again.
TEST_F(FrmVesmarTest, MethodShowsItsFrame) {
    struct Case {
        const char* click;
        bool comparison, structure, trend;
    } cases[] = {
        {"OptAnaWay(0)", false, true, false},
        {"OptAnaWay(1)", true, false, false},
        {"OptAnaWay(2)", false, false, true},
    };
    for (const Case& c : cases) {
        FrmVesmar& f =
            Show(R"js([{"click": "OptAnaWay(2)"}, {"click": ")js" + std::string(c.click) + "\"}]");
        EXPECT_EQ(f.FrameANA(2).visible, c.comparison) << c.click;
        EXPECT_EQ(f.FrameANA(4).visible, c.structure) << c.click;
        EXPECT_EQ(f.FrameANA(5).visible, c.trend) << c.click;
    }
}

TEST_F(FrmVesmarTest, PeriodClassOfTheOptionChosen) {
    for (int i = 0; i < 3; ++i) {
        // For i = 1 this builds [{"click": "OptANAPeriod(1)"}].
        FrmVesmar& f = Show(R"js([{"click": "OptANAPeriod()js" + std::to_string(i) + ")\"}]");
        EXPECT_EQ(f.GetPeriodClass(), i + 1);
    }
}

// OptC(3) shows the base row and OptAnaWay(0) picks the structure method before the class changes
// to quarter and 2 is typed into the structure start box.
TEST_F(FrmVesmarTest, QuarterClassResetsTheBoxesAndHidesTheEndRow) {
    FrmVesmar& f = Show(R"js([{"click": "OptC(3)"}, {"click": "OptAnaWay(0)"},
                              {"click": "OptANAPeriod(1)"}, {"type": "txtS(1)", "text": "2"}])js");
    // Switching to the quarter class sets these period boxes to 1.
    for (const char* box : {"txtT(1)", "txtT(3)", "txtC(1)", "txtC(3)"})
        EXPECT_EQ(f.Item<forms::TextBox>(box).Text(), "1") << box;
    EXPECT_EQ(f.txtS(3).Text(), "2");  // the hidden end box follows the quarter
    EXPECT_FALSE(f.IsShown(f.txtS(3)));
    EXPECT_FALSE(f.Label2().visible);
    EXPECT_TRUE(f.Label1(8).visible);
    EXPECT_EQ(f.Label1(2).caption, "季");
    EXPECT_EQ(f.Label1(6).caption, "季");
    // In the quarter class the period spinners stop at 4.
    EXPECT_EQ(f.upT(1).Max(), 4);
    EXPECT_EQ(f.upC(3).Max(), 4);
}

// Typing 5 and then 4 under the quarter class, then going back to the period class, shows the end
// row again with 4, the value the start box held last.
TEST_F(FrmVesmarTest, BackToPeriodShowsTheEndRowWithItsValues) {
    FrmVesmar& f = Show(R"js([{"click": "OptAnaWay(0)"}, {"type": "txtS(1)", "text": "5"},
                              {"click": "OptANAPeriod(1)"}, {"type": "txtS(1)", "text": "4"},
                              {"click": "OptANAPeriod(0)"}])js");
    EXPECT_TRUE(f.IsShown(f.txtS(3)));
    EXPECT_TRUE(f.Label2().visible);
    EXPECT_FALSE(f.Label1(8).visible);
    EXPECT_EQ(f.txtS(1).Text(), "4");
    EXPECT_EQ(f.txtS(3).Text(), "4");
    EXPECT_EQ(f.Label1(23).caption, "期");
    // Back in the period class the spinner allows 13, even though the ledger has 12 periods.
    EXPECT_EQ(f.upS(1).Max(), 13);
}

// OptC(3) shows the base row first, so the txtC(2) check below shows the year class keeps it.
TEST_F(FrmVesmarTest, YearClassHidesThePeriods) {
    FrmVesmar& f = Show(R"js([{"click": "OptC(3)"}, {"click": "OptANAPeriod(2)"}])js");
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &f.txtT(1), &f.txtT(3), &f.upT(1), &f.txtS(1), &f.txtC(1), &f.txtC(3), &f.upC(3),
             &f.Label1(1), &f.Label1(5), &f.Label1(6), &f.Label1(16), &f.Label2(), &f.txtS(3)})
        EXPECT_FALSE(c->visible) << c->Ref();
    EXPECT_TRUE(f.txtC(2).visible);  // the base year stays
    EXPECT_EQ(f.Label1(2).caption, "期");
}

// Each case sets the trend end box to 9 and then types into the start box; each keystroke counts
// as a change.
TEST_F(FrmVesmarTest, EndPeriodFollowsEachKeystrokeBelowTheLastPeriod) {
    struct Case {
        const char* typed;
        const char* end;
    } cases[] = {
        {"5", "5"},
        {"11", "11"},
        {"12", "1"},  // "1" is copied, "12" (the last period) is not
        {"x", "9"},
    };
    for (const Case& c : cases) {
        FrmVesmar& f = Show(R"js([{"click": "OptAnaWay(2)"}, {"type": "txtT(3)", "text": "9"},
                                  {"type": "txtT(1)", "text": ")js" +
                            std::string(c.typed) + "\"}]");
        EXPECT_EQ(f.txtT(3).Text(), c.end) << c.typed;
    }
    // SetText gives a whole value at once: "12" is the last period and leaves the end at 9, while
    // "5" is copied.
    FrmVesmar& f = Show("[]");
    f.txtT(3).SetText("9");
    f.txtT(1).SetText("12");
    EXPECT_EQ(f.txtT(3).Text(), "9");
    f.txtT(1).SetText("5");
    EXPECT_EQ(f.txtT(3).Text(), "5");
}

// In the quarter class, trend copies the start to the end only below quarter 4; structure also
// copies quarter 4.
TEST_F(FrmVesmarTest, InTheQuarterClassOnlyTheStructureEndTakesTheLastQuarter) {
    struct Case {
        const char* method;
        const char* start;
        const char* end;
        const char* typed;
        const char* expected;
    } cases[] = {
        {"OptAnaWay(2)", "txtT(1)", "txtT(3)", "3", "3"},
        {"OptAnaWay(2)", "txtT(1)", "txtT(3)", "4", "1"},
        {"OptAnaWay(0)", "txtS(1)", "txtS(3)", "3", "3"},
        {"OptAnaWay(0)", "txtS(1)", "txtS(3)", "4", "4"},
    };
    for (const Case& c : cases) {
        FrmVesmar& f = Show(R"js([{"click": ")js" + std::string(c.method) +
                            R"js("}, {"click": "OptANAPeriod(1)"}, {"type": ")js" + c.start +
                            R"js(", "text": ")js" + c.typed + "\"}]");
        EXPECT_EQ(f.Item<forms::TextBox>(c.end).Text(), c.expected) << c.start << " " << c.typed;
    }
}

TEST_F(FrmVesmarTest, SpinningTheStartMovesTheEnd) {
    // Spinning up by 2 from the current period 3 gives 5, and the end box follows as it does for
    // typing.
    FrmVesmar& f = Show(R"js([{"click": "OptAnaWay(2)"}, {"spin": "upT(1)", "by": 2}])js");
    EXPECT_EQ(f.txtT(1).Text(), "5");
    EXPECT_EQ(f.txtT(3).Text(), "5");
}

// Leaving a period box accepts 1 to 12 with this ledger and a year box accepts 1950 to 2100;
// anything else is put back to the current period or year with a message.
TEST_F(FrmVesmarTest, LeavingABoxResetsWhatIsOutOfRange) {
    struct Case {
        const char* box;
        const char* typed;
        const char* expected;
        const char* message;  // "" for none
    } cases[] = {
        {"txtT(1)", "0", "3", "期间输入错误！"},
        {"txtT(1)", "13", "3", "期间输入错误！"},
        {"txtT(1)", "12", "12", ""},
        {"txtT(0)", "1949", "2001", "年度输入错误！"},
        {"txtT(0)", "2101", "2001", "年度输入错误！"},
        {"txtT(2)", "2100", "2100", ""},
        {"txtT(3)", "第三", "3", "非法输入，请指定正确的年期！"},
        {"txtC(0)", "", "2001", "非法输入，请指定正确的年期！"},
        {"txtC(1)", "12", "12", ""},
    };
    for (const Case& c : cases) {
        recorded().messages.clear();
        // Index 3 is the letter after "txt": "txtT(1)" gives 'T' and opens the trend frame, while
        // the C boxes use the comparison frame.
        const std::string frame = c.box[3] == 'T' ? "OptAnaWay(2)" : "OptAnaWay(1)";
        FrmVesmar& f = Show(R"js([{"click": ")js" + frame + R"js("}, {"type": ")js" + c.box +
                            R"js(", "text": ")js" + c.typed + R"js("}, {"click": "txtCol(0)"}])js");
        EXPECT_EQ(f.Item<forms::TextBox>(c.box).Text(), c.expected) << c.box << " " << c.typed;
        const std::vector<std::string> expected =
            *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{};
        EXPECT_EQ(recorded().messages, expected) << c.box << " " << c.typed;
    }
}

// The quarter class narrows the accepted range to 1 to 4, so 5 is refused when focus leaves the
// box.
TEST_F(FrmVesmarTest, QuarterClassLimitsPeriodBoxesToFour) {
    FrmVesmar& f = Show(R"js([{"click": "OptANAPeriod(1)"}, {"type": "txtC(1)", "text": "5"},
                              {"click": "txtCol(0)"}])js");
    EXPECT_EQ(f.txtC(1).Text(), "3");  // the current period, as every reset
    EXPECT_EQ(recorded().messages, std::vector<std::string>{"期间输入错误！"});
}

// Cases: no range at all, a blank range, a range whose second item is not a number, structure
// without a total, and trend with analysed and reference periods both at 2001 period 3.
TEST_F(FrmVesmarTest, FailedCheckClosesWithTheWorkbookUnchanged) {
    struct Case {
        const char* actions;
        const char* message;
    } cases[] = {
        {R"js([{"click": "CmdOK"}])js", "请指定分析范围！"},
        {R"js([{"type": "txtCol(1)", "text": "  "}, {"click": "CmdOK"}])js", "请指定分析范围！"},
        {R"js([{"type": "txtCol(1)", "text": "1,B"}, {"click": "CmdOK"}])js",
         "输入的第2个列值不是有效数字！"},
        {R"js([{"click": "OptAnaWay(0)"}, {"type": "txtCol(1)", "text": "B"},
               {"click": "CmdOK"}])js",
         "请指定分析总体！"},
        {R"js([{"click": "OptAnaWay(2)"}, {"type": "txtCol(1)", "text": "B"},
               {"click": "CmdOK"}])js",
         "分析年期必须大于原值年期！"},
    };
    const Variant before = book.BookContent();
    for (const Case& c : cases) {
        recorded().messages.clear();
        // Result is set back to Null for each case, so the check below shows that the failed check
        // itself wrote the unchanged workbook into it.
        result = Variant::Null();
        FrmVesmar& f = Show(c.actions);
        EXPECT_EQ(recorded().messages, std::vector<std::string>{c.message}) << c.actions;
        EXPECT_FALSE(f.IsLoaded());
        EXPECT_EQ(result, before) << c.actions;
    }
}

// Cancel, or running out of actions after typing a range, leaves result Null and no analysis
// columns stored.
TEST_F(FrmVesmarTest, CancelLeavesTheResultAlone) {
    for (const char* actions :
         {R"js([{"type": "txtCol(1)", "text": "B"}, {"click": "CmdCancel"}])js",
          R"js([{"type": "txtCol(1)", "text": "B"}])js"}) {
        FrmVesmar& f = Show(actions);
        EXPECT_FALSE(f.IsLoaded());
        EXPECT_TRUE(result.IsNull()) << actions;
        EXPECT_TRUE(AnalysisModule().AnaCols.empty());
    }
}

// OK with column B builds the analysis into the book, and result holds the changed content.
TEST_F(FrmVesmarTest, OkBuildsTheAnalysisIntoTheResult) {
    const Variant before = book.BookContent();
    Show(R"js([{"type": "txtCol(1)", "text": "B"}, {"click": "CmdOK"}])js");
    EXPECT_TRUE(recorded().messages.empty());
    EXPECT_TRUE(recorded().errors.empty());
    EXPECT_NE(result, before);
    EXPECT_EQ(result, book.BookContent());
    // More than the original two columns shows that the build added columns.
    EXPECT_GT(book.SheetList().Item(1)->MaxCol(), 2);
}

TEST_F(FrmVesmarTest, ErrorWhileBuildingIsReportedAndHandsBackTheWorkbook) {
    // A sheet at the column limit cannot take the spare column the build adds.
    book.SheetList().Item(1)->SetMaxRowCol(4, 16384);
    const Variant before = book.BookContent();
    FrmVesmar& f = Show(R"js([{"type": "txtCol(1)", "text": "B"}, {"click": "CmdOK"}])js");
    // The build error is recorded once, the form is unloaded, and result holds the workbook as it
    // was.
    EXPECT_EQ(recorded().errors.size(), 1u);
    EXPECT_FALSE(f.IsLoaded());
    EXPECT_EQ(result, before);
}

TEST_F(FrmVesmarTest, BuildFailingMidwayHandsBackTheWorkbookAsItWas) {
    // Room for the spare column but not for the analysis column after it:
    // the build has changed the sheet when it fails.
    book.SheetList().Item(1)->Cells(1, 16383)->SetCellValue(Variant("last"));
    const Variant before = book.BookContent();
    Show(R"js([{"type": "txtCol(1)", "text": "B"}, {"click": "CmdOK"}])js");
    EXPECT_EQ(recorded().errors.size(), 1u);
    EXPECT_EQ(result, before);
    // The cell written before the dialog opened is still there, so the partly changed sheet was
    // put back.
    EXPECT_EQ(book.SheetList().Item(1)->Cells(1, 16383)->Formula(), "last");
}

}  // namespace
}  // namespace qrv::analysis
