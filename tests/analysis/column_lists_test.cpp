/*
 * Tests parsing of column lists typed as numbers, letters and ranges. ParseColumnList checks one
 * list against a column count and reports the first fault with a 1-based item number.
 * ParseColumnLists reads the fixed and analysis boxes against the sheet's columns into
 * AnalysisState, sorting the analysis list and dropping its repeats. It shows one message for the
 * first fault.
 */
#include "analysis/column_lists.h"

#include "analysis_fixture.h"

namespace qrv::analysis {
namespace {

using Fault = ColumnListResult::Fault;
using Cols = std::vector<long>;

TEST(ParseColumnList, ReadsNumbersLettersAndRanges) {
    struct Case {
        const char* text;
        Cols cols;
    } cases[] = {
        {"B-D", {2, 3, 4}},
        {"1,3,4-8,9,10-12", {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"3,1", {3, 1}},  // the list keeps the typed order; ParseColumnLists sorts
        {"aa,c", {27, 3}},
        {"b - d , F", {2, 3, 4, 6}},
        {"5-3", {}},
        {"1,5-3,7", {1, 7}},
        {" 2.5", {2}},  // rounded half to even
        {"3.5", {4}},
        {"7-7", {7}},
        {"A-30", Cols{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                      16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}},
    };
    for (const auto& c : cases) {
        // 30 is the column limit, so A-30 reaches exactly the last column. A reversed range such
        // as 5-3 gives no columns and no fault, and halves round to even, so 2.5 becomes 2 and 3.5
        // becomes 4.
        auto result = ParseColumnList(c.text, 30);
        EXPECT_EQ(result.fault, Fault::None) << c.text;
        EXPECT_EQ(result.columns, c.cols) << c.text;
    }
}

TEST(ParseColumnList, RefusesBadItemsWithTheirNumber) {
    struct Case {
        const char* text;
        Fault fault;
        long item;
    } cases[] = {
        {"1,B", Fault::NotANumber, 2},  // a list that begins with a digit holds numbers only
        {"", Fault::NotANumber, 1},
        {"  ", Fault::NotANumber, 1},
        {"1,,3", Fault::NotANumber, 2},
        {"1,3,", Fault::NotANumber, 3},
        {"ABC", Fault::NotANumber, 1},
        {"A,B2", Fault::NotANumber, 2},
        {"3-", Fault::NotANumber, 1},
        {"-5", Fault::NotANumber, 1},
        {"2-x", Fault::NotANumber, 1},
        {"1-3-5", Fault::NotANumber, 1},
        {"1-99999999", Fault::NotANumber, 1},
        {"1-32768", Fault::NotANumber, 1},
        {"1.5-3", Fault::NotANumber, 1},
        {"1-3,AF-AG", Fault::NotANumber, 4},  // items count the columns of earlier ranges
        {"25-33", Fault::OutOfRange, 7},      // a range is expanded before it is checked
        {"1,28-40", Fault::OutOfRange, 5},
        {"0-2", Fault::OutOfRange, 1},
        {"AB-AF", Fault::OutOfRange, 4},
        {"1-16385", Fault::NotANumber, 1},  // past any sheet: refused before expanding
        {"31", Fault::OutOfRange, 1},
        {"1,2,0", Fault::OutOfRange, 3},
        {"AE", Fault::OutOfRange, 1},
        {"99999999999", Fault::OutOfRange, 1},
        {"0.4", Fault::OutOfRange, 1},
    };
    for (const auto& c : cases) {
        // Item numbers count expanded columns. In 25-33, columns 25 to 30 pass and 31 is the
        // seventh item. In 1-3,AF-AG, 1-3 supplies three items, so AF-AG is item 4 and fails
        // because a list beginning with a digit takes numbers only. A range end of 16385 or 32768
        // is refused as not a number before expanding. A lone 99999999999 is out of range, and 0.4
        // rounds to 0, which is also out of range.
        auto result = ParseColumnList(c.text, 30);
        EXPECT_EQ(result.fault, c.fault) << c.text;
        EXPECT_EQ(result.item, c.item) << c.text;
    }
}

class ParseColumnListsTest : public testing::SheetTest {
  protected:
    // Twelve columns, so 13 is out of range in the cases below.
    ParseColumnListsTest() { Size(10, 12); }
};

TEST_F(ParseColumnListsTest, SortsAnalysisColumnsAndDropsRepeats) {
    // D,b,D,C-E reads as 4,2,4,3,4,5 and ends sorted with repeats dropped. The fixed list 1,3 is
    // stored as 1,3.
    ASSERT_TRUE(ParseColumnLists(*sheet, "1,3", "D,b,D,C-E", state, GlobalMessageService()));
    EXPECT_EQ(state.AnaCols, (Cols{2, 3, 4, 5}));
    EXPECT_EQ(state.FixedCols, (Cols{1, 3}));
    EXPECT_TRUE(recorded.messages().empty());
}

TEST_F(ParseColumnListsTest, AnEmptyFixedBoxMeansNoFixedColumns) {
    ASSERT_TRUE(ParseColumnLists(*sheet, "", "3", state, GlobalMessageService()));
    EXPECT_TRUE(state.FixedCols.empty());
    EXPECT_EQ(state.AnaCols, (Cols{3}));
}

TEST_F(ParseColumnListsTest, ShowsTheMessageOfTheFirstFault) {
    struct Case {
        const char* fixed;
        const char* ana;
        const char* message;
    } cases[] = {
        {"1", "  ", "请指定分析范围！"},
        {"", "", "请指定分析范围！"},
        {"  ", "3", "输入的第1个列值不是有效数字！"},
        {"1,x", "3", "输入的第2个列值不是有效数字！"},
        {"1", "2,13", "输入的第2个列值超出范围！"},
        {"1", "2-99999999", "输入的第1个列值不是有效数字！"},
    };
    // An empty or blank analysis box gives the scope message. A blank fixed box counts as a bad
    // first item, while an empty one means no fixed columns. A range too large to be a number is
    // reported as not a number rather than out of range.
    for (const auto& c : cases) {
        testing::RecordedMessages messages;
        AnalysisState fresh;
        EXPECT_FALSE(ParseColumnLists(*sheet, c.fixed, c.ana, fresh, GlobalMessageService()))
            << c.ana;
        EXPECT_EQ(messages.messages(), std::vector<std::string>{c.message}) << c.ana;
    }
}

}  // namespace
}  // namespace qrv::analysis
