// The servers on the demo ledger, on SQLite and on PostgreSQL.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "suite/ledger_errors.h"
#include "suite/ledger_fixture.h"

namespace qrv::suite::testing {
namespace {

using Row = std::tuple<std::string, std::string, std::int32_t, bool>;

// FNumber, FName, FLevel, FDetail of every record, walked forward.
std::vector<Row> Rows(Recordset rs) {
    // Walks from the current record to EOF and turns each record into one tuple, in walk order. A
    // recordset already at EOF gives an empty vector.
    std::vector<Row> rows;
    for (; !rs.IsEOF(); rs.MoveNext())
        rows.emplace_back(rs.Field("FNumber").ToText(), rs.Field("FName").ToText(),
                          rs.Field("FLevel").AsLong(), rs.Field("FDetail").AsBool());
    return rows;
}

// The same forward walk as Rows, but it reads only one field as text. An empty recordset returns
// an empty list without ever reading the field. Otherwise a field name the recordset lacks raises
// on the first record.
std::vector<std::string> Codes(Recordset rs, const char* field = "FNumber") {
    std::vector<std::string> codes;
    for (; !rs.IsEOF(); rs.MoveNext()) codes.push_back(rs.Field(field).ToText());
    return codes;
}

// Turns a thrown Error into its number and a normal return into 0, so a test can compare against
// an error code in one expression. Exceptions of any other type pass through to the test
// framework.
long ErrorNumber(const std::function<void()>& call) {
    try {
        call();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

using Servers = LedgerTest;

// The unfiltered kind-1 list holds all eight demo accounts in code order. FDetail is false only
// for 1002 and 1002.01, the two accounts that have children listed beneath them.
TEST_P(Servers, AccountListGivesCodesNamesLevelsAndDetailFlags) {
    auto accounts = Create<AccountInfo>(progid::kAccountInfo);
    std::vector<Row> expected = {
        {"1001", "库存现金", 1, true},     {"1002", "银行存款", 1, false},
        {"1002.01", "工商银行", 2, false}, {"1002.01.01", "人民币户", 3, true},
        {"1002.02", "建设银行", 2, true},  {"1122", "应收账款", 1, true},
        {"2202", "应付账款", 1, true},     {"6602", "管理费用", 1, true},
    };
    EXPECT_EQ(Rows(accounts->GetList(Props(), 1, "")), expected);
}

TEST_P(Servers, ParentFilterListsChildrenWalkedFromTheLast) {
    auto accounts = Create<AccountInfo>(progid::kAccountInfo);
    // The account id is read from the detail record and fed back as the parent filter, so the test
    // does not depend on which ids the demo build assigned.
    RecordItem bank = accounts->GetDetailByNumber(Props(), "1002");
    EXPECT_EQ(bank.Field("FName").ToText(), "银行存款");
    EXPECT_FALSE(bank.Field("FDetail").AsBool());
    Recordset children =
        accounts->GetList(Props(), 1, " FParentID=" + bank.Field("FAccountID").ToText());
    std::vector<std::string> backwards;
    // MoveLast, then MovePrevious until BOF, reads the children in reverse. The two children
    // therefore come back as 1002.02 and then 1002.01.
    for (children.MoveLast(); !children.IsBOF(); children.MovePrevious())
        backwards.push_back(children.Field("FNumber").ToText());
    EXPECT_EQ(backwards, (std::vector<std::string>{"1002.02", "1002.01"}));
}

TEST_P(Servers, FiltersOtherThanOneParentIdAreRefusedWithoutReachingTheDatabase) {
    auto accounts = Create<AccountInfo>(progid::kAccountInfo);
    // Each filter breaks the accepted form in a different way: a non-number, extra clauses after
    // the id, a raw column name, an empty value, a negative value, an oversized number, or no '='.
    for (const char* filter :
         {"FParentID=abc", " FParentID=1 OR 1=1", " FParentID=1; DELETE FROM accounts",
          "parent_id=2", " FParentID=", " FParentID=-2", " FParentID=99999999999", "FParentID 2"}) {
        faults_->fail_on_statement = "parent_id";  // a filter that got through would fail here
        // The filter text is streamed into the message, so a failing case names itself. Every case
        // must give kCommandFailed.
        EXPECT_EQ(ErrorNumber([&] { accounts->GetList(Props(), 1, filter); }),
                  ledger_error::kCommandFailed)
            << filter;
    }
    // The plan is cleared before the checks below for two reasons. The unchanged count of 8 shows
    // that no case deleted rows. The last query, whose filter does name the parent id, must reach
    // the database.
    faults_->fail_on_statement.clear();
    EXPECT_EQ(CountRows("accounts"), 8);
    // A filter with leading and trailing blanks, a lowercase field name and spaces around '=' is
    // accepted. Two matches the id of 1002 in the demo data, so its children come back in code
    // order.
    EXPECT_EQ(Codes(accounts->GetList(Props(), 1, "  fparentid = 2 ")),
              (std::vector<std::string>{"1002.01", "1002.02"}));
}

TEST_P(Servers, UnknownCodesAndKindsRaise) {
    auto accounts = Create<AccountInfo>(progid::kAccountInfo);
    // An unknown code raises kNoSuchRecord rather than returning an empty item.
    EXPECT_EQ(ErrorNumber([&] { accounts->GetDetailByNumber(Props(), "9999"); }),
              ledger_error::kNoSuchRecord);
    // Kind 2 is refused as an invalid procedure call, while kind 1 is the kind every other call
    // here uses.
    EXPECT_EQ(ErrorNumber([&] { accounts->GetList(Props(), 2, ""); }),
              errnum::kInvalidProcedureCall);
    auto cash = Create<RptPropItemInfo>(progid::kRptPropItemInfo);
    // A code that contains quotes is matched as literal text. It finds no record instead of
    // changing the query.
    EXPECT_EQ(ErrorNumber([&] { cash->GetCashDetailByNumber(Props(), "1' OR '1'='1"); }),
              ledger_error::kNoSuchRecord);
}

TEST_P(Servers, ManagementAccountsHaveTheirOwnIdField) {
    auto mg = Create<MgAccountInfo>(progid::kMgAccountInfo);
    RecordItem parent = mg->GetDetailByNumber(Props(), "5001");
    // Management accounts carry their id in FMgAcctID, and that value is what their parent filter
    // takes. The children of 5001 come back in code order.
    Recordset children =
        mg->GetList(Props(), 1, " FParentID=" + parent.Field("FMgAcctID").ToText());
    EXPECT_EQ(Codes(children), (std::vector<std::string>{"5001.01", "5001.02"}));
}

TEST_P(Servers, ItemClassNamesAnswerTheNameFieldOfEveryLoginLanguage) {
    {
        // A fourth class, with no English name, is inserted inside its own block. The write handle
        // is therefore released before the servers open the ledger for reading.
        std::unique_ptr<LedgerDb> db = OpenLedgerDb(main_, OpenMode::kWrite);
        db->Query(
            "INSERT INTO item_classes (id, name, name_cht, name_en) VALUES (4, '项目', "
            "'項目', NULL)",
            {});
    }
    // The field the dialog reads for each Language of the login.
    struct Case {
        // The column name asked of the recordset. The suffix matches without regard to case, and
        // an empty or unknown suffix answers with the plain name.
        const char* field;
        // Expected names in class order. For the English fields, the fourth class keeps its base
        // name because its English column was inserted as NULL.
        std::vector<std::string> names;
    } cases[] = {
        {"FName", {"客户", "供应商", "部门", "项目"}},                 // chs
        {"FName_CHS", {"客户", "供应商", "部门", "项目"}},             // CHS
        {"FName_", {"客户", "供应商", "部门", "项目"}},                // none
        {"FName_xx", {"客户", "供应商", "部门", "项目"}},              // no translations
        {"FName_cht", {"客戶", "供應商", "部門", "項目"}},             // cht
        {"FName_CHT", {"客戶", "供應商", "部門", "項目"}},             // CHT
        {"FName_en", {"Customer", "Supplier", "Department", "项目"}},  // en
        {"FName_En", {"Customer", "Supplier", "Department", "项目"}},  // En
    };
    auto classes = Create<ItemClassInfo>(progid::kItemClassInfo);
    for (const Case& c : cases)
        EXPECT_EQ(Codes(classes->GetList(Props()), c.field), c.names) << c.field;
    // FNumber is not a name variant, so no fallback applies to it and the missing column raises
    // kFieldNotFound.
    EXPECT_EQ(ErrorNumber([&] { classes->GetList(Props()).Field("FNumber"); }),
              errnum::kFieldNotFound);
}

TEST_P(Servers, ItemsAndLinkedAccounts) {
    auto items = Create<ItemInfo>(progid::kItemInfo);
    std::vector<Row> customers = {
        {"01", "华东公司", 1, false}, {"01.01", "上海分部", 2, true}, {"02", "华南公司", 1, true}};
    // Kind 1 items come back in code order. Item 01 is not a detail item because 01.01 sits
    // beneath it.
    EXPECT_EQ(Rows(items->GetList(Props(), 1)), customers);

    auto linked = Create<AccountItemInfo>(progid::kAccountItemInfo);
    // Class 1 is linked to exactly one account. Its fields carry an FAccount prefix rather than
    // the plain names used by the account list.
    Recordset accounts = linked->GetListByItemClass(Props(), 1);
    // ASSERT stops the test here, so the field reads below never run on an empty set.
    ASSERT_EQ(accounts.RecordCount(), 1);
    EXPECT_EQ(accounts.Field("FAccountNumber").ToText(), "1122");
    EXPECT_EQ(accounts.Field("FAccountName").ToText(), "应收账款");
    EXPECT_EQ(accounts.Field("FAccountLevel").AsLong(), 1);
    EXPECT_TRUE(accounts.Field("FAccountDetail").AsBool());
}

TEST_P(Servers, CashFlowItemsDetailsAndChildren) {
    auto cash = Create<RptPropItemInfo>(progid::kRptPropItemInfo);
    // The whole cash-flow tree is listed flat in code order, with each parent before its children.
    EXPECT_EQ(Codes(cash->GetCashItem(Props())),
              (std::vector<std::string>{"01", "01.01", "01.01.01", "02"}));
    RecordItem top = cash->GetCashDetailByNumber(Props(), "01.01");
    EXPECT_EQ(top.Field("FName").ToText(), "销售商品、提供劳务收到的现金");
    // FLevel is 3 for a code with two segments, and 4 for its child below, so the level is not the
    // segment count of the code.
    EXPECT_EQ(top.Field("FLevel").AsLong(), 3);
    std::vector<Row> children = {{"01.01.01", "货款", 4, true}};
    // The children are found through FItemID, the id field of cash-flow items.
    EXPECT_EQ(Rows(cash->GetCashSubItem(Props(), " FParentID=" + top.Field("FItemID").ToText())),
              children);
}

TEST_P(Servers, SubItemsOfAnItemWhoseCodeSeveralClassesUse) {
    auto cash = Create<RptPropItemInfo>(progid::kRptPropItemInfo);
    struct Case {
        const char* code;
        // Text naming the class to look in: either the class name, or the item's own name with
        // leading blanks allowed.
        const char* class_text;
        std::vector<std::string> sub_items;
    } cases[] = {
        {"01", "客户", {"01.01"}},       // the class name
        {"01", " 华东公司", {"01.01"}},  // the item's own name, after a path's last "-"
        {"01", "部门", {}},              // the department 01 has no sub-items
        {"01", "", {"01.01"}},           // no match: the first class's item
        {"77", "客户", {}},              // an unknown code
    };
    // Code 01 exists in several classes, so the class text decides whose sub-items are listed. The
    // answer is an empty list when the chosen item has none or when the code is unknown.
    for (const Case& c : cases)
        EXPECT_EQ(Codes(cash->GetSubItem(Props(), c.code, c.class_text)), c.sub_items)
            << c.code << " " << c.class_text;
}

TEST_P(Servers, AccessCheckFollowsTheUsersRights) {
    auto security = Create<SecurityInfo>(progid::kSecurityInfo);
    // With 126, 3 and 0x20000, only admin is granted. An unknown user is denied with false, not
    // with an error. Changing the third argument or the mask value denies admin too.
    EXPECT_TRUE(security->AccessCheck(Props("admin"), 126, 3, 0x20000));
    EXPECT_FALSE(security->AccessCheck(Props("clerk"), 126, 3, 0x20000));
    EXPECT_FALSE(security->AccessCheck(Props("nobody"), 126, 3, 0x20000));
    EXPECT_FALSE(security->AccessCheck(Props("admin"), 126, 4, 0x20000));
    EXPECT_FALSE(security->AccessCheck(Props("admin"), 126, 3, 0x30000));
}

TEST_P(Servers, SystemInformation) {
    auto acct = Create<Acct>("QRVReportFunc2.ACCT");
    // GetSysInfo answers the demo ledger's numeric settings by name.
    EXPECT_EQ(acct->GetSysInfo(Props(), "CurrentYear"), 2001);
    EXPECT_EQ(acct->GetSysInfo(Props(), "CurrentPeriod"), 3);
    EXPECT_EQ(acct->GetSysInfo(Props(), "PeriodCount"), 12);
    // A name outside the known set raises kInvalidProcedureCall instead of returning a value.
    EXPECT_EQ(ErrorNumber([&] { acct->GetSysInfo(Props(), "Password"); }),
              errnum::kInvalidProcedureCall);
}

TEST_P(Servers, AccountSetsOfEachUserReachTheirLedgers) {
    auto sets = Create<MultiAccountInfo>(progid::kMultiAccountInfo);
    RecordList admin = sets->GetListByUser(Props("admin"));
    // RecordList bounds are inclusive, so upper - lower + 1 counts the sets. The items below are
    // addressed from 1.
    ASSERT_EQ(admin.UpperBound() - admin.LowerBound() + 1, 2);
    EXPECT_EQ(admin.Item(1).Field("FName").ToText(), "演示账套");
    EXPECT_EQ(admin.Item(2).Field("FName").ToText(), "分公司账套");
    // The branch set's PropsString keeps the caller's UserName. Passing it straight to another
    // server reaches the branch ledger as the same user, which has only accounts 1001 and 1002.
    std::string branch = admin.Item(2).Field("FPropsString").ToText();
    EXPECT_EQ(FindPropsKey(branch, "UserName"), "admin");
    auto accounts = Create<AccountInfo>(progid::kAccountInfo);
    EXPECT_EQ(Codes(accounts->GetList(branch, 1, "")), (std::vector<std::string>{"1001", "1002"}));

    RecordList clerk = sets->GetListByUser(Props("clerk"));
    // clerk reaches one set. nobody reaches none, an empty list whose upper bound is 0.
    EXPECT_EQ(clerk.UpperBound(), 1);
    EXPECT_EQ(sets->GetListByUser(Props("nobody")).UpperBound(), 0);
}

TEST_P(Servers, FunctionDriverOffersChoicesBetweenAHeaderAndAnEndRow) {
    auto info = Create<FuncInfo>(progid::kFuncInfo);
    // DefPropsString is set first, so the context that the GlobalObj shares already has a login
    // when it is asked for set names.
    info->SetProperties("DefPropsString", Props());
    auto global = Create<GlobalObj>(progid::kGlobalObj);  // shares the driver's context
    EXPECT_EQ(global->GetCsDsnList(), (std::vector<std::string>{"演示账套", "分公司账套"}));
    // An unknown set name gives an empty string rather than an error.
    EXPECT_EQ(global->DsnPropsString("没有的账套"), "");

    Variant currencies = info->GetInfoToShow("ACCT", "货币", "");
    const VariantArray& table = currencies.AsArray();
    // The table is two-dimensional with rows on dimension 1. Rows are counted and addressed from
    // Lower(1), and columns by fixed index 1 and 2.
    ASSERT_EQ(table.Upper(1) - table.Lower(1) + 1, 4);
    EXPECT_EQ(table.At(table.Lower(1) + 1, 1), Variant("RMB"));
    EXPECT_EQ(table.At(table.Lower(1) + 2, 2), Variant("美元"));

    // CURPROPSSTRING points the driver at the branch set for the queries that follow. Reading it
    // back below under a lowercase name shows that property names ignore case.
    info->SetProperties("CURPROPSSTRING", global->DsnPropsString("分公司账套"));
    Variant organisations = info->GetInfoToShow("ACCTGROUP", "组织机构", "");
    ASSERT_EQ(organisations.AsArray().Upper(1) - organisations.AsArray().Lower(1) + 1, 3);
    EXPECT_EQ(organisations.AsArray().At(1, 2), Variant("分公司"));
    // A category that answers for one function kind gives an empty Variant under another kind. An
    // unknown kind also gives an empty Variant.
    EXPECT_TRUE(info->GetInfoToShow("ACCT", "组织机构", "").IsEmpty());
    EXPECT_TRUE(info->GetInfoToShow("SUM", "货币", "").IsEmpty());
    EXPECT_EQ(info->Properties("curpropsstring"), Variant(global->DsnPropsString("分公司账套")));
}

TEST_P(Servers, AnInjectedFaultEndsOnlyThatCall) {
    auto accounts = Create<AccountInfo>(progid::kAccountInfo);
    // With the plan set to 0, the first GetList fails with kUnavailable. The next call on the same
    // server object still returns all eight rows.
    faults_->fail_at_call = 0;
    EXPECT_EQ(ErrorNumber([&] { accounts->GetList(Props(), 1, ""); }), ledger_error::kUnavailable);
    EXPECT_EQ(accounts->GetList(Props(), 1, "").RecordCount(), 8);
}

// Every test above runs once per backend, named Sqlite and Postgres. The Postgres runs skip or
// fail in SetUp when no server is configured.
INSTANTIATE_TEST_SUITE_P(Backends, Servers, ::testing::Values(Backend::kSqlite, Backend::kPostgres),
                         BackendName);

}  // namespace
}  // namespace qrv::suite::testing
