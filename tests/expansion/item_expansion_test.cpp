// The expandable-item check and the expansion of filled blocks on the demo
// ledger: down and across, accounts, accounting items and cash-flow items,
// again and collapsed, and what an expansion must leave alone.
#include "expansion/expansion_fixture.h"

namespace qrv::expansion {
namespace {

TEST_F(ExpansionTest, CheckFindsRecordedCodesInTheirCodeLine) {
    Fill({Account("1002", "银行存款", "1,0"), Account("1001", "库存现金", "0,0")});
    HeaderPositions p;
    EXPECT_TRUE(CheckExpandable(book_, 1, 3, 2, p));
    EXPECT_EQ(p.AcctCodeCol, 2);
    EXPECT_EQ(p.ItemCodeCol + p.AcctCodeRow + p.ItemCodeRow, 0);
    EXPECT_TRUE(CheckExpandable(book_, 1, 9, 2, p) == false);  // empty cell
    EXPECT_FALSE(CheckExpandable(book_, 1, 4, 2, p));          // 1001 is a detail account
    EXPECT_FALSE(CheckExpandable(book_, 1, 2, 2, p));          // the header
    sheet_->Cells(3, 3)->SetCellValue(Variant("'1002"));
    EXPECT_FALSE(CheckExpandable(book_, 1, 3, 3, p));  // not the code column

    struct Case {
        const char* records;
        bool expandable;
    };
    for (const Case& c : {Case{"0,1,2,0,1002,", false}, Case{"1,1,2,0,1002", false},
                          Case{"1,1,3,0,1002,||1,1,2,0,1002,", true}, Case{"1,x,2,0,1002,", false},
                          Case{" ", false}, Case{"1,1,2,0,1002*1001,", true}}) {
        SetRptProp("RptBatchFillCell", Variant(c.records), book_, 1);
        EXPECT_EQ(CheckExpandable(book_, 1, 3, 2, p), c.expandable) << c.records;
    }
}

TEST_F(ExpansionTest, AccountDownGetsItsSubLevelsAndExpandsAgainInPlace) {
    Fill({Account("1002", "银行存款", "1,0"), Account("1001", "库存现金", "0,0")});
    // A look-alike code and a second block below the first survive.
    sheet_->Cells(10, 2)->SetCellValue(Variant("'21002"));
    sheet_->Cells(11, 2)->SetCellValue(Variant("1002.01"));
    ASSERT_TRUE(Expand(3, 2));
    const Strings expanded = {"2:科目代码", "3:1002",   "4:1002.01", "5:1002.02",
                              "6:1001",     "12:21002", "13:1002.01"};
    EXPECT_EQ(Column(2), expanded);
    EXPECT_EQ(sheet_->Cells(4, 3)->Formula(), "  工商银行");
    EXPECT_EQ(sheet_->Cells(5, 5)->Formula(), "=ACCT(\"1002.02\",\"JF\",\"\",0,0,0,\"\")");
    ASSERT_TRUE(Expand(3, 2));  // the block does not grow
    EXPECT_EQ(Column(2), expanded);

    HeaderPositions p;
    ASSERT_TRUE(CheckExpandable(book_, 1, 3, 2, p));
    ItemExpansion collapse(*sheet_, p, 3, 2, props_);
    ASSERT_TRUE(collapse.Locate());
    EXPECT_EQ(collapse.Collapse(), 2);
    EXPECT_EQ(Column(2), (Strings{"2:科目代码", "3:1002", "4:1001", "10:21002", "11:1002.01"}));
}

TEST_F(ExpansionTest, AccountAcrossBecomesColumns) {
    Fill({Account("1002", "银行存款", "1,0")}, true);
    ASSERT_TRUE(Expand(2, 3));
    EXPECT_EQ(sheet_->Cells(2, 4)->Formula(), "1002.01");
    EXPECT_EQ(sheet_->Cells(2, 5)->Formula(), "1002.02");
    EXPECT_EQ(sheet_->Cells(5, 5)->Formula(), "=ACCT(\"1002.02\",\"JF\",\"\",0,0,0,\"\")");
}

TEST_F(ExpansionTest, AccountingItemGetsItsSubItemsForItsAccount) {
    Fill({{"1122", "应收账款", "01", "华东公司", "1122|客户|01", false, false, "2,0,0"},
          {"1122", "应收账款", "02", "华南公司", "1122|客户|02", false, false, "0,0,0"}});
    ASSERT_TRUE(Expand(3, 4));
    EXPECT_EQ(Column(4), (Strings{"2:核算项目代码", "3:01", "4:01.01", "5:02"}));
    EXPECT_EQ(sheet_->Cells(4, 2)->Formula(), "1122");
    EXPECT_EQ(sheet_->Cells(4, 6)->Formula(), "=ACCT(\"1122|客户|01.01\",\"Y\",\"\",0,0,0,\"\")");
    ASSERT_TRUE(Expand(3, 4));
    EXPECT_EQ(Column(4), (Strings{"2:核算项目代码", "3:01", "4:01.01", "5:02"}));
}

TEST_F(ExpansionTest, ItemCodeInsideTheAccountCodeIsReplacedInTheItemPart) {
    // Item 01 of account 1101: its code stands first inside the account code.
    Fill({{"1101", "短期投资", "01", "华东公司", "1101|客户|01", false, false, "2,0,0"}});
    ASSERT_TRUE(Expand(3, 4));
    EXPECT_EQ(sheet_->Cells(4, 6)->Formula(), "=ACCT(\"1101|客户|01.01\",\"Y\",\"\",0,0,0,\"\")");
}

TEST_F(ExpansionTest, CashFlowItemAndAnotherAccountSet) {
    Fill({Account("01", "经营活动产生的现金流量", "1,0")}, false, "ACCTCASH");
    ASSERT_TRUE(Expand(3, 2));
    EXPECT_EQ(sheet_->Cells(4, 2)->Formula(), "01.01");
    EXPECT_EQ(sheet_->Cells(4, 4)->Formula(), "=ACCTCASH(\"01.01\",\"Y\",\"\",0,0,0,\"\")");

    // 分公司账套 has no sub-accounts of 1002: the block stays as it was.
    sheet_ = book_.SheetList().Item(1);
    sheet_->Cells(4, 2)->Delete();
    Fill({Account("1002", "银行存款", "1,0")}, false, "ACCT", "分公司账套");
    ASSERT_TRUE(Expand(3, 2));
    EXPECT_TRUE(sheet_->Cells(4, 2)->Formula().empty());
}

TEST_F(ExpansionTest, ItemOnTheLastRowGrowsTheSheetAndACodeWithoutHeaderIsNoItem) {
    Fill({Account("1002", "银行存款", "1,0")});
    sheet_->SetMaxRowCol(3, 10);
    ASSERT_TRUE(Expand(3, 2));
    EXPECT_EQ(sheet_->MaxRow(), 5);
    sheet_->Cells(2, 2)->Delete();  // the header goes
    EXPECT_FALSE(Expand(3, 2));
}

}  // namespace
}  // namespace qrv::expansion
