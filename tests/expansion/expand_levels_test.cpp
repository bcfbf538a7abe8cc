// The expansion through several levels on the demo ledger, whose account 1002
// has 1002.01 with 1002.01.01 below it, here also 1002.02 with 1002.02.01 so
// that two sub-levels have lower levels, and whose cash-flow item 01 has 01.01
// with 01.01.01.
#include "expansion/expand_levels.h"

#include "expansion/expansion_fixture.h"
#include "suite/ledger_db.h"

namespace qrv::expansion {
namespace {

// SetUpTestSuite runs once for the suite, after the base has built the ledger, so every case here
// sees the extra level.
class ExpandLevelsTest : public ExpansionTest {
  protected:
    static void SetUpTestSuite() {
        ExpansionTest::SetUpTestSuite();
        auto db = suite::OpenLedgerDb(Ledger(), suite::OpenMode::kWrite);
        // Marking 1002.02 as not a detail account lets it hold the row inserted below it.
        db->Query("UPDATE accounts SET is_detail = 0 WHERE code = '1002.02'", {});
        db->Query(
            "INSERT INTO accounts (id, code, name, level, is_detail, parent_id) "
            "SELECT 100, '1002.02.01', '基本户', 3, 1, id FROM accounts WHERE code = '1002.02'",
            {});
    }
};

// Builds an item row of account 1122 under class 客户; the fifth field is the composite code the
// formula gets, 1122|客户|01 for item 01.
FillRow Item(const char* code, const char* name, const char* tag) {
    return {"1122", "应收账款", code, name, std::string("1122|客户|") + code, false, false, tag};
}

// levels is the depth asked: 1 adds only the direct sub-levels, while 0 and a depth beyond the
// tree both add all of them. lines is the count ExpandLevels returns, new lines only: 1002.01 and
// 1002.02 make 2, and the four codes on rows 4 to 7 make 4. Names are indented two spaces per
// level, so 人民币户 at depth two starts with four spaces.
TEST_F(ExpandLevelsTest, ExpandsEachLevelUnderItsParentDownToTheDepthAsked) {
    struct Case {
        const char* what;
        std::vector<FillRow> rows;
        const char* function;
        long col;  // of the code in row 3
        long levels;
        Strings codes;  // the code column afterwards
        std::size_t lines;
        long probe_row, probe_col;  // a cell of the deepest line
        const char* probe;
    } cases[] = {
        {"one level",
         {Account("1002", "银行存款", "1,0"), Account("1001", "库存现金", "0,0")},
         "ACCT",
         2,
         1,
         {"2:科目代码", "3:1002", "4:1002.01", "5:1002.02", "6:1001"},
         2,
         4,
         3,
         "  工商银行"},
        {"every level",
         {Account("1002", "银行存款", "1,0"), Account("1001", "库存现金", "0,0")},
         "ACCT",
         2,
         0,
         {"2:科目代码", "3:1002", "4:1002.01", "5:1002.01.01", "6:1002.02", "7:1002.02.01",
          "8:1001"},
         4,
         5,
         5,
         R"(=ACCT("1002.01.01","JF","",0,0,0,""))"},
        {"more levels than the tree has",
         {Account("1002", "银行存款", "1,0")},
         "ACCT",
         2,
         7,
         {"2:科目代码", "3:1002", "4:1002.01", "5:1002.01.01", "6:1002.02", "7:1002.02.01"},
         4,
         5,
         3,
         "    人民币户"},
        {"cash-flow items, two levels of three",
         {Account("01", "经营活动产生的现金流量", "1,0")},
         "ACCTCASH",
         2,
         2,
         {"2:科目代码", "3:01", "4:01.01", "5:01.01.01"},
         2,
         5,
         4,
         R"(=ACCTCASH("01.01.01","Y","",0,0,0,""))"},
        {"cash-flow items, one level",
         {Account("01", "经营活动产生的现金流量", "1,0")},
         "ACCTCASH",
         2,
         1,
         {"2:科目代码", "3:01", "4:01.01"},
         1,
         4,
         4,
         R"(=ACCTCASH("01.01","Y","",0,0,0,""))"},
        {"an accounting item",
         {Item("01", "华东公司", "2,0,0"), Item("02", "华南公司", "0,0,0")},
         "ACCT",
         4,
         -1,
         {"2:核算项目代码", "3:01", "4:01.01", "5:02"},
         1,
         4,
         6,
         R"(=ACCT("1122|客户|01.01","Y","",0,0,0,""))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh empty workbook so no earlier expansion is left behind.
        book_.SetBookContent(sheet::XwsControl().BookContent());
        sheet_ = book_.SheetList().Item(1);
        sheet_->SetMaxRowCol(12, 10);
        Fill(c.rows, false, c.function);
        HeaderPositions p;
        // CheckExpandable fills p with the header positions ExpandLevels needs; row 3 is the first
        // line under the headers on row 2.
        ASSERT_TRUE(CheckExpandable(book_, 1, 3, c.col, p));
        EXPECT_EQ(ExpandLevels(*sheet_, p, 3, c.col, props_, c.levels), c.lines);
        EXPECT_EQ(Column(c.col), c.codes);
        EXPECT_EQ(sheet_->Cells(c.probe_row, c.probe_col)->Formula(), c.probe);
    }
}

TEST_F(ExpandLevelsTest, ExpandingAgainReplacesTheWholeEarlierExpansion) {
    Fill({Account("1002", "银行存款", "1,0"), Account("1001", "库存现金", "0,0")});
    // The look-alike on row 10 shows how far the block grew: after the full expansion it sits on
    // row 14, four rows down.
    sheet_->Cells(10, 2)->SetCellValue(Variant("'21002"));  // a look-alike below the block
    HeaderPositions p;
    ASSERT_TRUE(CheckExpandable(book_, 1, 3, 2, p));
    ASSERT_EQ(ExpandLevels(*sheet_, p, 3, 2, props_, 0), 4u);
    const Strings every = {"2:科目代码", "3:1002",       "4:1002.01", "5:1002.01.01",
                           "6:1002.02",  "7:1002.02.01", "8:1001",    "14:21002"};
    // A second full expansion replaces the first rather than adding to it, giving 4 lines again
    // and the same column.
    EXPECT_EQ(ExpandLevels(*sheet_, p, 3, 2, props_, 0), 4u);
    EXPECT_EQ(Column(2), every);
    // Going back to one level removes the deeper rows, so the look-alike ends on row 12, two rows
    // below its start.
    EXPECT_EQ(ExpandLevels(*sheet_, p, 3, 2, props_, 1), 2u);
    EXPECT_EQ(Column(2),
              (Strings{"2:科目代码", "3:1002", "4:1002.01", "5:1002.02", "6:1001", "12:21002"}));
}

// Across, the headers run down column B from B2 and each code is a column from C2; rows 4 and 5
// hold the Y and JF formulas.
TEST_F(ExpandLevelsTest, AcrossEachLevelIsAColumn) {
    Fill({Account("1002", "银行存款", "1,0")}, true);
    HeaderPositions p;
    ASSERT_TRUE(CheckExpandable(book_, 1, 2, 3, p));
    EXPECT_EQ(ExpandLevels(*sheet_, p, 2, 3, props_, 0), 4u);
    Strings codes;
    for (long c = 3; c <= 7; ++c) codes.push_back(sheet_->Cells(2, c)->Formula());
    EXPECT_EQ(codes, (Strings{"1002", "1002.01", "1002.01.01", "1002.02", "1002.02.01"}));
    EXPECT_EQ(sheet_->Cells(5, 5)->Formula(), R"(=ACCT("1002.01.01","JF","",0,0,0,""))");
}

TEST_F(ExpandLevelsTest, AnItemWithoutItsHeaderAddsNothing) {
    Fill({Account("1002", "银行存款", "1,0")});
    HeaderPositions p;
    ASSERT_TRUE(CheckExpandable(book_, 1, 3, 2, p));
    // The header is removed after the check succeeded, so ExpandLevels finds it gone and adds
    // nothing.
    sheet_->Cells(2, 2)->Delete();
    EXPECT_EQ(ExpandLevels(*sheet_, p, 3, 2, props_, 0), 0u);
    EXPECT_EQ(Column(2), (Strings{"3:1002"}));
}

}  // namespace
}  // namespace qrv::expansion
