// The batch-fill dialog on the demo ledger, played by scripts: its start-up,
// the lists, the generated items, the formula texts, the checks of OK and the
// fill it hands back.
#include <gtest/gtest.h>

#include "batchfill/batch_fill_fixture.h"
#include "services/report_props.h"
#include "suite/ledger_db.h"

namespace qrv::batchfill {
namespace {

std::vector<std::string> Entries(const forms::ComboBox& combo) {
    std::vector<std::string> entries;
    for (int i = 0; i < combo.ListCount(); ++i) entries.push_back(combo.List(i));
    return entries;
}

// Each row of a list as "text|sub1|sub2...|#tag".
std::vector<std::string> Rows(const forms::ListView& list, int columns) {
    std::vector<std::string> rows;
    for (const forms::ListItem& item : list.Items()) {
        std::string row = item.text;
        for (int c = 1; c < columns; ++c) row += "|" + item.SubItem(c);
        // The tag follows '#', so text, sub-items and tag are compared in one string.
        rows.push_back(row + "#" + item.tag);
    }
    return rows;
}

using Strings = std::vector<std::string>;

TEST_F(BatchFillDialogTest, StartUpLoadsTheCurrentAccountSet) {
    // An empty script closes the dialog without OK, so the result stays Null. Start cell (3,2) is
    // shown as B3.
    Variant result = Run("[]", 3, 2);
    EXPECT_TRUE(result.IsNull());  // cancelled
    FrmBatchFillCell& d = *dialog_;
    EXPECT_EQ(d.Box("TxtStartPos").Text(), "B3");
    EXPECT_EQ(Entries(d.CmbDsn()), (Strings{"(当前账套)", "演示账套", "分公司账套"}));
    EXPECT_EQ(Entries(d.cbCurrency()), (Strings{"(综合本位币)", "RMB  人民币", "USD  美元"}));
    EXPECT_EQ(Entries(d.cmbGroup()), (Strings{"", "01  总部", "02  分公司"}));
    EXPECT_EQ(Entries(d.cbItemClass()), (Strings{"(全部)", "客户", "供应商", "部门"}));
    // Five fixed years are followed by four relative entries. Fixed entries carry the year as
    // ItemData (index 2 → 2001), and relative ones carry an offset (index 8 → -3).
    EXPECT_EQ(Entries(d.cbYear()), (Strings{"1999", "2000", "2001", "2002", "2003", "本年", "去年",
                                            "前年", "倒数第三年"}));
    EXPECT_EQ(d.cbYear().Text(), "本年");
    EXPECT_EQ(d.cbYear().ItemData(2), 2001);
    EXPECT_EQ(d.cbYear().ItemData(8), -3);
    EXPECT_EQ(d.cbStartPeriod().ListCount(), 16);
    EXPECT_EQ(d.cbEndPeriod().Text(), "本期");
    EXPECT_EQ(d.cmbFormula().Text(), "ACCT");
    const Strings accounts = Rows(d.lvwAcct(), 2);
    ASSERT_EQ(accounts.size(), 8u);
    EXPECT_EQ(accounts[1], "1002|银行存款#1,0");
    EXPECT_EQ(accounts[3], "1002.01.01|人民币户#0,2");
    EXPECT_EQ(d.lvwItem().Count(), 0);
    EXPECT_EQ(Rows(d.lvwCash(), 1), (Strings{"01#1,0", "01.01#1,1", "01.01.01#0,2", "02#0,0"}));
    EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(BatchFillDialogTest, AnItemClassListsItsAccountsWithTheirAncestors) {
    {  // 部门 also serves 1002.01.01, and an account whose parent the ledger lacks
        auto db = suite::OpenLedgerDb(ledger_, suite::OpenMode::kWrite);
        db->Query("INSERT INTO account_item_classes (account_id, class_id) VALUES (4, 3)", {});
        db->Query(
            "INSERT INTO accounts (id, code, name, level, is_detail) "
            "VALUES (9, '3001.05', '孤儿科目', 2, 1)",
            {});
        db->Query("INSERT INTO account_item_classes (account_id, class_id) VALUES (9, 3)", {});
    }
    Run(R"([{"choose": "cbItemClass", "item": "部门"}])");
    // Both ancestors of the linked 1002.01.01 are listed. The orphan is listed alone, between them
    // and 6602 in code order.
    EXPECT_EQ(Rows(dialog_->lvwAcct(), 2),
              (Strings{"1002|银行存款#1,0", "1002.01|工商银行#1,1", "1002.01.01|人民币户#0,2",
                       "3001.05|孤儿科目#0,1", "6602|管理费用#0,0"}));
    EXPECT_EQ(Rows(dialog_->lvwItem(), 2), (Strings{"01|财务部#0,0", "02|销售部#0,0"}));
    EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(BatchFillDialogTest, AddsRowsFromTheLists) {
    // chkView shows account names as the full path joined by " - ". Double-clicking an account
    // adds one row for each selected item. Cash rows are added after switching the formula to
    // ACCTCASH.
    Run(R"([{"click": "chkView"},
            {"select": "lvwAcct", "texts": ["1002", "1002.01.01"]}, {"click": "cmdAdd"},
            {"choose": "cbItemClass", "item": "客户"},
            {"select": "lvwItem", "texts": ["01", "01.01", "02"]},
            {"dblclick": "lvwAcct", "text": "1122"},
            {"choose": "cmbFormula", "item": "ACCTCASH"},
            {"select": "lvwCash", "texts": ["01.01"]}, {"click": "cmdAdd"}])");
    EXPECT_EQ(Rows(dialog_->lvwRpt(), 5),
              (Strings{
                  "1002|银行存款|||1002#1,0",
                  "1002.01.01|银行存款 - 工商银行 - 人民币户|||1002.01.01#0,2",
                  "1122|应收账款|01|华东公司|1122|客户|01#2,0,0",
                  "1122|应收账款|01.01|华东公司 - 上海分部|1122|客户|01.01#0,0,1",
                  "1122|应收账款|02|华南公司|1122|客户|02#0,0,0",
                  "01.01|经营活动产生的现金流量 - 销售商品、提供劳务收到的现金|||01.01#1,1",
              }));
}

TEST_F(BatchFillDialogTest, AddsRowsWithCells) {
    // Cell options give REF texts built as in the FuncArg forms. " b3" keeps its blanks in the REF
    // because the name check trims only to validate.
    Run(R"([{"click": "chkAcct"}, {"type": "txtAcct", "text": " b3"}, {"click": "cmdAdd"},
            {"choose": "cbItemClass", "item": "客户"},
            {"click": "chkItem"}, {"type": "txtItem", "text": "C3"}, {"click": "cmdAdd"},
            {"click": "chkAcct"}, {"click": "chkItemClass"}, {"type": "txtItemClass", "text": "D3"},
            {"select": "lvwAcct", "texts": ["1122"]}, {"click": "cmdAdd"},
            {"click": "chkItem"}, {"select": "lvwItem", "texts": ["02"]}, {"click": "cmdAdd"}])");
    EXPECT_EQ(Rows(dialog_->lvwRpt(), 5),
              (Strings{
                  "REF(\" b3\",1)||||REF(\" b3\",1)#0,1,1",
                  "REF(\" b3\",1)||REF(\"C3\",1)||REF(\" b3\",1)&\"|客户|\"&REF(\"C3\",1)#",
                  "1122|应收账款|REF(\"C3\",1)||LEFT(\"1122|\",100)&REF(\"D3\",1)&\"|\"&REF(\"C3\","
                  "1)#0,0,1",
                  "1122|应收账款|02|华南公司|LEFT(\"1122|\",100)&REF(\"D3\",1)&\"|02\"#0,0,0",
              }));
    // Ticking a cell option unticks and disables level-by-level expansion.
    EXPECT_FALSE(dialog_->Check("chkExpand").enabled);
}

TEST_F(BatchFillDialogTest, CellBoxesAreCheckedBeforeAnythingIsAdded) {
    struct Case {
        const char* check;
        const char* box;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"chkAcct", "txtAcct", "", "请指定科目单元格！"},
        {"chkAcct", "txtAcct", "ABC1", "输入的科目位置不存在!"},
        {"chkAcct", "txtAcct", "K3", "输入的科目位置不存在!"},  // outside the 10 columns
        {"chkItem", "txtItem", " ", "输入的核算项目位置不存在!"},
        {"chkItemClass", "txtItemClass", "", "请指定核算类别单元格！"},
    };
    // Each case is a fresh Run, and a failed check leaves the fill list empty.
    for (const Case& c : cases) {
        Messages().messages.clear();
        Run(std::string(R"([{"click": ")") + c.check + R"("}, {"type": ")" + c.box +
            R"(", "text": ")" + c.typed + R"("}, {"click": "cmdAdd"}])");
        EXPECT_EQ(Messages().messages, Strings{c.message}) << c.box << " '" << c.typed << "'";
        EXPECT_EQ(dialog_->lvwRpt().Count(), 0);
    }
}

TEST_F(BatchFillDialogTest, FormulaTailFollowsTheControls) {
    // "code" chooses the entry with that code, and "data" chooses the entry with that ItemData.
    Run(R"([{"choose": "cbCurrency", "code": "USD"}, {"choose": "cbYear", "data": -1},
            {"choose": "cbStartPeriod", "data": -1}, {"choose": "cbEndPeriod", "data": 3}])");
    EXPECT_EQ(dialog_->BuildFormulaTail("Y"), "\"Y\",\"USD\",-1,-1,3,\"\")");
    // Another account set reloads its lists with the defaults.
    Run(R"([{"choose": "cbCurrency", "code": "USD"}, {"choose": "CmbDsn", "item": "分公司账套"}])");
    // After the account set changes, the currency returns to its first entry, the list is rebuilt
    // for that set, and the set's name becomes the source argument.
    EXPECT_EQ(dialog_->cbCurrency().ListIndex(), 0);
    EXPECT_EQ(dialog_->cbCurrency().ListCount(), 2);
    EXPECT_EQ(dialog_->BuildFormulaTail("Y"), "\"Y\",\"\",0,0,0,\"分公司账套\")");
    Run(R"([{"choose": "CmbDsn", "item": "分公司账套"}, {"choose": "cmbFormula", "item": "ACCTGROUP"},
            {"choose": "cmbGroup", "code": "02"},
            {"click": "chkYear"}, {"type": "txtYear", "text": "d1"}])");
    // The organisation replaces the account set; the year comes from a cell.
    EXPECT_EQ(dialog_->BuildFormulaTail("BG"), "\"BG\",\"\",REF(\"d1\",1),0,0,\"02\")");
}

TEST_F(BatchFillDialogTest, OkFillsDownAndRecordsTheFill) {
    Variant result = Run(R"([{"click": "chkExpand"}, {"choose": "cbItemClass", "item": "客户"},
            {"select": "lvwItem", "texts": ["01", "02"]}, {"dblclick": "lvwAcct", "text": "1122"},
            {"tick": "XWFlag", "row": 10}, {"type": "cmbView", "text": "2"},
            {"click": "CmdOK"}])");
    // A successful OK hands back the filled book as a blob. The first message is printed if it did
    // not.
    ASSERT_EQ(result.type(), Variant::Type::Blob)
        << (Messages().messages.empty() ? "" : Messages().messages[0]);
    auto sheet = SheetOf(result);
    EXPECT_EQ(F(*sheet, 3, 2), "科目代码");
    EXPECT_EQ(F(*sheet, 3, 4), "核算项目代码");
    EXPECT_EQ(F(*sheet, 3, 6), "期末余额");
    EXPECT_EQ(F(*sheet, 3, 7), "借方发生额");
    EXPECT_EQ(F(*sheet, 4, 2), "1122");
    EXPECT_EQ(F(*sheet, 4, 5), "华东公司");
    EXPECT_EQ(F(*sheet, 4, 6), "=ACCT(\"1122|客户|01\",\"Y\",\"\",0,0,0,\"\")");
    EXPECT_EQ(F(*sheet, 5, 7), "=ACCT(\"1122|客户|02\",\"JF\",\"\",0,0,0,\"\")");
    // The fill record and a one-blank __SelfDsn__ are stored as properties of sheet 1 of the
    // returned book.
    EXPECT_EQ(GetRptProp("RptBatchFillCell", back_, 1), Variant("1,1,2,4,,01"));
    EXPECT_EQ(GetRptProp("__SelfDsn__", back_, 1), Variant(" "));
}

TEST_F(BatchFillDialogTest, OkChecksKeepTheDialogOpen) {
    struct Case {
        const char* actions;
        const char* message;
    };
    const Case cases[] = {
        {R"({"type": "TxtStartPos", "text": "Z99"})", "输入的起始位置不存在!"},
        {R"({"choose": "cbStartPeriod", "data": 5}, {"choose": "cbEndPeriod", "data": 3})",
         "开始期间不得大于结束期间！"},
        {R"({"click": "chkYear"})", "请请指定年度单元格!"},
        {R"({"click": "chkDG"}, {"type": "txtDG", "text": "X"})", "输入的账套位置不存在!"},
        {R"({"type": "cmbView", "text": "abc"})", "分级缩进显示必须是0到255之间的整数！"},
        {R"({"type": "cmbView", "text": "256"})", "分级缩进显示必须是0到255之间的整数！"},
        {R"({"click": "cmdDel"})", "没有批量填充的项目！"},
    };
    for (const Case& c : cases) {
        Messages().messages.clear();
        // Each script first adds account 1001 and selects it, so only the case's own action makes
        // OK fail. cmdDel removes that row, leaving nothing to fill.
        Variant result = Run(std::string(R"([{"select": "lvwAcct", "texts": ["1001"]},
            {"click": "cmdAdd"}, {"select": "lvwRpt", "rows": [0]}, )") +
                             c.actions + R"(, {"click": "CmdOK"}])");
        EXPECT_TRUE(result.IsNull()) << c.actions;
        EXPECT_EQ(Messages().messages, Strings{c.message}) << c.actions;
    }
}

TEST_F(BatchFillDialogTest, TextsWithDoubleQuotesNeverReachAFormula) {
    {
        auto db = suite::OpenLedgerDb(ledger_, suite::OpenMode::kWrite);
        // The item class name becomes a text holding quote, comma, quote.
        db->Query("UPDATE item_classes SET name = 'K\",\"Y' WHERE id = 1", {});
    }
    Run(R"([{"choose": "cbItemClass", "index": 1}, {"select": "lvwItem", "texts": ["01"]},
            {"dblclick": "lvwAcct", "text": "1122"}])");
    // The row is refused before it reaches the list, and the single message includes the offending
    // name.
    EXPECT_EQ(dialog_->lvwRpt().Count(), 0);
    ASSERT_EQ(Messages().messages.size(), 1u);
    EXPECT_NE(Messages().messages[0].find("K\",\"Y"), std::string::npos);
}

TEST_F(BatchFillDialogTest, QueryTextIsKeptOnTheSheet) {
    // The query text comes from the sheet's SqlText property, and the Sql tab shows its frame in
    // place of the automatic one.
    SetRptProp("SqlText", Variant("SELECT 1"), report_, 1);
    Run(R"([{"choose": "TabGuide", "item": "Sql"}])");
    EXPECT_EQ(dialog_->Box("TxtSql").Text(), "SELECT 1");
    EXPECT_FALSE(dialog_->C("FraAuto").visible);
    EXPECT_TRUE(dialog_->C("FraSql").visible);
}

// A driver whose account-set list fails.
class BrokenGlobal : public GlobalObj {
  public:
    // Every call to this list throws, while DsnPropsString answers "".
    std::vector<std::string> GetCsDsnList() override {
        throw Error(0x80004005L, "registry unreachable");
    }
    std::string DsnPropsString(const std::string&) override { return ""; }
};

TEST_F(BatchFillDialogTest, AFailingAccountSetListLeavesTheCurrentSetUsable) {
    // Run creates GlobalObj from the factory, so this registration is used by the dialog.
    GlobalObjectFactory().Register(progid::kGlobalObj,
                                   [] { return std::make_unique<BrokenGlobal>(); });
    Run("[]");
    // Only the current-set entry remains, yet the current set's eight accounts still load, and the
    // error text reaches the user in one message.
    EXPECT_EQ(Entries(dialog_->CmbDsn()), Strings{"(当前账套)"});
    EXPECT_EQ(dialog_->lvwAcct().Count(), 8);
    ASSERT_EQ(Messages().messages.size(), 1u);
    EXPECT_NE(Messages().messages[0].find("registry unreachable"), std::string::npos);
}

}  // namespace
}  // namespace qrv::batchfill
