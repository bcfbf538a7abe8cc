/*
 * Tests the option checks that run before a structure or trend analysis. Each case feeds one set
 * of options and compares three things: the pass or fail result, the single recorded message and,
 * for structure checks, the total cell stored in a fresh AnalysisState. The fixture sheet holds a
 * SUM formula, a typed number, text, an empty cell and two formulas whose kept values are set by
 * hand.
 */
#include "analysis/analysis_builders.h"
#include "analysis_fixture.h"
#include "platform/text.h"

namespace qrv::analysis {
namespace {

class ChecksTest : public testing::SheetTest {
  protected:
    ChecksTest() {
        Size(10, 4);
        // The comma-joined Put calls run left to right. D8 gets an empty value, so it later fails
        // as not numeric, like the text in D9.
        Put("B9", "=SUM(B2:B8)"), Put("C9", "12"), Put("D9", "合计"), Put("D8", "");
        // Formulas with the values a spreadsheet kept from its last calculation.
        Put("A9", "=\"abc\""), Put("A8", "=C9");
        // Row 9, column 1 is A9. Its kept value is the text abc, so A9 fails as a total although
        // it is a formula. A8's kept value is set to the number 12, so A8 passes.
        control.book().SetText(Kept(9, 1), "abc");
        Kept(8, 1).kind = sheet::Cell::Kind::Number, Kept(8, 1).number = 12;
    }
    sheet::Cell& Kept(long row, long col) { return control.book().sheets[0]->CellAt(row, col); }
};

TEST_F(ChecksTest, StructureChecksInOrder) {
    struct Case {
        StructureOptions options;
        const char* total;
        const char* message;  // "" for a pass
    } cases[] = {
        {{2001, 3, 2, PeriodClass::Period}, "B9", "结构分析的开始期间不能大于结束期间！"},
        {{2001, 4, 3, PeriodClass::Quarter}, "B9", ""},  // the hidden end box is not read
        {{2001, 1, 1, PeriodClass::Period}, " ", "请指定分析总体！"},
        {{2001, 1, 1, PeriodClass::Period}, "E9", "您指定的分析总体不存在，请重新指定！"},
        {{2001, 1, 1, PeriodClass::Period}, "B 9", "您指定的分析总体不存在，请重新指定！"},
        {{2001, 1, 1, PeriodClass::Period}, "D9", "您指定的分析总体不是数值型数据，请重新指定！"},
        {{2001, 1, 1, PeriodClass::Period}, "D8", "您指定的分析总体不是数值型数据，请重新指定！"},
        {{2001, 1, 1, PeriodClass::Period}, "c9", ""},
        {{2001, 1, 2, PeriodClass::Period}, "B9", ""},  // a formula not calculated yet
        {{2001, 1, 2, PeriodClass::Period}, "A8", ""},  // a formula that gave a figure
        {{2001, 1, 2, PeriodClass::Period}, "A9", "您指定的分析总体不是数值型数据，请重新指定！"},
    };
    for (const auto& c : cases) {
        testing::RecordedMessages messages;
        // A fresh state per case lets each case's stored TotalCell be checked on its own.
        AnalysisState fresh;
        bool ok =
            ValidateStructureOptions(*sheet, c.options, c.total, fresh, GlobalMessageService());
        // A case passes exactly when its expected message is empty. On a pass no message may be
        // recorded, and the stored total is the typed name upper-cased, so c9 is stored as C9.
        EXPECT_EQ(ok, std::string(c.message).empty()) << c.total;
        if (ok) {
            EXPECT_TRUE(messages.messages().empty());
            EXPECT_EQ(fresh.TotalCell, text::UCase(c.total)) << c.total;
        } else {
            EXPECT_EQ(messages.messages(), std::vector<std::string>{c.message}) << c.total;
        }
    }
}

// The analysis year and period must be strictly later than the reference. 2001/12 to 2002/1 passes
// across the year boundary, and with PeriodClass::Year the periods are still compared, so 2001/1
// to 2001/2 passes.
TEST(TrendChecks, TheAnalysisPeriodMustComeAfterTheReference) {
    struct Case {
        long y1, p1, y2, p2;
        PeriodClass period_class;
        bool ok;
    } cases[] = {
        {2001, 3, 2001, 5, PeriodClass::Period, true},
        {2001, 5, 2001, 5, PeriodClass::Period, false},
        {2002, 1, 2001, 12, PeriodClass::Period, false},
        {2001, 12, 2002, 1, PeriodClass::Period, true},
        {2001, 1, 2001, 1, PeriodClass::Year, false},
        {2001, 1, 2001, 2, PeriodClass::Year, true},
    };
    for (const auto& c : cases) {
        testing::RecordedMessages messages;
        TrendOptions o;
        o.ref_year = c.y1, o.ref_period = c.p1, o.ana_year = c.y2, o.ana_period = c.p2;
        o.period_class = c.period_class;
        EXPECT_EQ(ValidateTrendOptions(o, 12, GlobalMessageService()), c.ok) << c.y1 << "/" << c.p1;
        if (!c.ok) {
            EXPECT_EQ(messages.messages(), std::vector<std::string>{"分析年期必须大于原值年期！"});
        }
    }
}

}  // namespace
}  // namespace qrv::analysis
