// The demo ledger: a small account set with every kind of entry the servers
// list, a second account set, two users, and optional bulk for benchmarks.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "suite/demo_vouchers.h"
#include "suite/ledger_db.h"
#include "suite/ledger_setup.h"

namespace qrv::suite {
namespace {

// Every user_rights row written here is for this object type and id. The admin gets
// kBatchFillRight and the clerk gets a zero mask.
constexpr std::int32_t kBatchFillObjectType = 126, kBatchFillObjectId = 3;
constexpr std::int32_t kBatchFillRight = 0x20000;
// The 客户 class in item_classes; GrowItems puts its items here.
constexpr std::int32_t kCustomerClass = 1;
constexpr std::int32_t kAdmin = 1, kClerk = 2;
// Generated accounts: one parent with this many children per group.
constexpr long kGeneratedChildren = 4;
// Generated accounts and items take ids from here upward, above every fixed id in the tables
// below.
constexpr long kGeneratedIdBase = 100000;

// One row of a code hierarchy. `parent` is the id of a row in the same table, and 0 is written as
// Null by Parent.
struct Entry {
    std::int32_t id;
    const char* code;
    const char* name;
    std::int32_t level;
    bool detail;
    std::int32_t parent;  // 0: none
};

// Codes nest by dots, level equals the depth, and `detail` is true exactly for rows without
// children.
constexpr Entry kAccounts[] = {
    {1, "1001", "库存现金", 1, true, 0},     {2, "1002", "银行存款", 1, false, 0},
    {3, "1002.01", "工商银行", 2, false, 2}, {4, "1002.01.01", "人民币户", 3, true, 3},
    {5, "1002.02", "建设银行", 2, true, 2},  {6, "1122", "应收账款", 1, true, 0},
    {7, "2202", "应付账款", 1, true, 0},     {8, "6602", "管理费用", 1, true, 0},
};
constexpr Entry kMgAccounts[] = {
    {1, "5001", "管理费用", 1, false, 0},
    {2, "5001.01", "办公费", 2, true, 1},
    {3, "5001.02", "差旅费", 2, true, 1},
};
// Top-level cash-flow items are at level 2, as the suite's ledgers keep them;
// the batch-fill list indents a cash-flow item by its level - 2.
constexpr Entry kCashItems[] = {
    {1, "01", "经营活动产生的现金流量", 2, false, 0},
    {2, "01.01", "销售商品、提供劳务收到的现金", 3, false, 1},
    {3, "01.01.01", "货款", 4, true, 2},
    {4, "02", "投资活动产生的现金流量", 2, true, 0},
};
struct DemoItem {
    Entry entry;
    std::int32_t class_id;
};
// Code "01" occurs in classes 1, 2 and 3. This is the case GetSubItem resolves by class text.
constexpr DemoItem kItems[] = {
    {{1, "01", "华东公司", 1, false, 0}, 1}, {{2, "01.01", "上海分部", 2, true, 1}, 1},
    {{3, "02", "华南公司", 1, true, 0}, 1},  {{4, "01", "华北材料厂", 1, true, 0}, 2},
    {{5, "01", "财务部", 1, true, 0}, 3},    {{6, "02", "销售部", 1, true, 0}, 3},
};

// A parent of 0 becomes SQL Null, so top-level rows have a Null parent_id.
Variant Parent(std::int32_t id) { return id == 0 ? Variant::Null() : Variant(id); }

class Writer {
  public:
    explicit Writer(LedgerDb& db) : db_(db) {}

    // Every insert is one parameterised query, with `values` bound to $1, $2 and so on in order.
    void Row(const std::string& insert, const std::vector<Variant>& values) {
        db_.Query(insert, values);
    }

    void Hierarchy(const char* table, std::int32_t id, const std::string& code,
                   const std::string& name, std::int32_t level, bool detail, std::int32_t parent) {
        // Only `table` is spliced into the SQL, and every value is bound. `detail` is stored as 0
        // or 1.
        Row(std::string("INSERT INTO ") + table +
                " (id, code, name, level, is_detail, parent_id) VALUES ($1, $2, $3, $4, $5, $6)",
            {id, code, name, level, Variant(detail ? 1 : 0), Parent(parent)});
    }
    void Hierarchy(const char* table, const Entry& e) {
        Hierarchy(table, e.id, e.code, e.name, e.level, e.detail, e.parent);
    }

    void Item(std::int32_t class_id, std::int32_t id, const std::string& code,
              const std::string& name, std::int32_t level, bool detail, std::int32_t parent) {
        Row("INSERT INTO items (id, class_id, code, name, level, is_detail, parent_id) "
            "VALUES ($1, $2, $3, $4, $5, $6, $7)",
            {id, class_id, code, name, level, Variant(detail ? 1 : 0), Parent(parent)});
    }

    void Pair(const char* table, const char* code, const char* name) {
        Row(std::string("INSERT INTO ") + table + " (code, name) VALUES ($1, $2)", {code, name});
    }

    // Both ledgers get year 2001, period 3, and 12 periods, as key/value rows.
    void SysInfo(std::int32_t year, std::int32_t period, std::int32_t count) {
        const char* insert = "INSERT INTO sys_info (key, value) VALUES ($1, $2)";
        Row(insert, {"CurrentYear", year});
        Row(insert, {"CurrentPeriod", period});
        Row(insert, {"PeriodCount", count});
    }

    void User(std::int32_t id, const char* name) {
        Row("INSERT INTO users (id, name) VALUES ($1, $2)", {id, name});
    }

    void Right(std::int32_t user, std::int32_t mask) {
        Row("INSERT INTO user_rights (user_id, object_type, object_id, access_mask) "
            "VALUES ($1, $2, $3, $4)",
            {user, kBatchFillObjectType, kBatchFillObjectId, mask});
    }

    // Writes the set's row and then one link row per user. AccountSetsOfUser later reads these
    // rows to find a user's sets.
    void AccountSet(std::int32_t id, const char* name, const std::string& props,
                    const std::vector<std::int32_t>& users) {
        Row("INSERT INTO account_sets (id, name, props_string) VALUES ($1, $2, $3)",
            {id, name, props});
        for (std::int32_t user : users)
            Row("INSERT INTO account_set_users (set_id, user_id) VALUES ($1, $2)", {id, user});
    }

  private:
    LedgerDb& db_;
};

// Formats `number` with a format that takes a long. For example, Code(3, ".%02ld") gives ".03" and
// Code(700001, "%06ld") gives "700001".
std::string Code(long number, const char* format) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, number);
    return buffer;
}

// Groups of one parent account and its children until the ledger holds
// `accounts` accounts.
void GrowAccounts(Writer& w, long accounts) {
    // Counting starts from the 8 fixed accounts. The last group is cut short so the total lands
    // exactly on `accounts`. With accounts = 15, group 0 adds a parent and 4 children (13), and
    // group 1 adds a parent and 1 child (15). When `accounts` is at most 8, nothing is added.
    long have = static_cast<long>(std::size(kAccounts));
    auto id = static_cast<std::int32_t>(kGeneratedIdBase);
    for (long group = 0; have < accounts; ++group) {
        long children = std::min(kGeneratedChildren, accounts - have - 1);
        std::int32_t parent = id++;
        // Group g's parent has code 700000+g, and its children have that code plus .01, .02 and so
        // on. A parent left without children is written as a detail account.
        std::string code = Code(700000 + group, "%06ld"), name = "生成科目" + std::to_string(group);
        w.Hierarchy("accounts", parent, code, name, 1, children == 0, 0);
        for (long c = 1; c <= children; ++c)
            w.Hierarchy("accounts", id++, code + Code(c, ".%02ld"), name + "-" + std::to_string(c),
                        2, true, parent);
        have += children + 1;
    }
}

// `count` detail items of the class 客户.
void GrowItems(Writer& w, long count) {
    // Each generated item is a top-level detail customer with id 100000+i and code 900000+i.
    for (long i = 0; i < count; ++i)
        w.Item(kCustomerClass, static_cast<std::int32_t>(kGeneratedIdBase + i),
               Code(900000 + i, "%06ld"), "生成客户" + std::to_string(i), 1, true, 0);
}

// The account-set registry lives only in the main ledger, with one props string per ledger. The
// admin may use both sets, and the clerk only the main one.
void WriteMainSet(Writer& w, const LedgerLocation& main, const LedgerLocation& branch) {
    w.SysInfo(2001, 3, 12);
    for (const Entry& e : kAccounts) w.Hierarchy("accounts", e);
    for (const Entry& e : kMgAccounts) w.Hierarchy("mg_accounts", e);
    for (const Entry& e : kCashItems) w.Hierarchy("cash_items", e);
    const char* classes =
        "INSERT INTO item_classes (id, name, name_cht, name_en) VALUES ($1, $2, $3, $4)";
    w.Row(classes, {1, "客户", "客戶", "Customer"});
    w.Row(classes, {2, "供应商", "供應商", "Supplier"});
    w.Row(classes, {3, "部门", "部門", "Department"});
    for (const DemoItem& i : kItems)
        w.Item(i.class_id, i.entry.id, i.entry.code, i.entry.name, i.entry.level, i.entry.detail,
               i.entry.parent);
    const char* link = "INSERT INTO account_item_classes (account_id, class_id) VALUES ($1, $2)";
    // Links accounts 1122, 2202 and 6602 to classes 1, 2 and 3. GetListByItemClass reads these
    // links.
    w.Row(link, {6, 1});
    w.Row(link, {7, 2});
    w.Row(link, {8, 3});
    w.Pair("currencies", "RMB", "人民币");
    w.Pair("currencies", "USD", "美元");
    w.Pair("organisations", "01", "总部");
    w.Pair("organisations", "02", "分公司");
    w.User(kAdmin, "admin");
    w.User(kClerk, "clerk");
    w.Right(kAdmin, kBatchFillRight);
    w.Right(kClerk, 0);
    w.AccountSet(1, "演示账套", LocationProps(main), {kAdmin, kClerk});
    w.AccountSet(2, "分公司账套", LocationProps(branch), {kAdmin});
}

// The branch holds only two accounts, one currency, one organisation and the admin with the
// batch-fill right. It has no items, classes or account-set rows.
void WriteBranchSet(Writer& w) {
    w.SysInfo(2001, 3, 12);
    w.Hierarchy("accounts", {1, "1001", "库存现金", 1, true, 0});
    w.Hierarchy("accounts", {2, "1002", "银行存款", 1, true, 0});
    w.Pair("currencies", "RMB", "人民币");
    w.Pair("organisations", "02", "分公司");
    w.User(kAdmin, "admin");
    w.Right(kAdmin, kBatchFillRight);
}

// Creates the ledger at `location` and fills it in one transaction.
template <class Fill>
void Build(const LedgerLocation& location, Fill fill) {
    // The ledger is initialised before it is opened for writing. BEGIN and COMMIT wrap the fill
    // and the demo vouchers in one transaction, so a throw from either leaves nothing committed.
    InitLedger(location);
    std::unique_ptr<LedgerDb> db = OpenLedgerDb(location, OpenMode::kWrite);
    Writer w(*db);
    db->ExecuteScript("BEGIN");
    fill(w);
    WriteDemoVouchers(*db);
    db->ExecuteScript("COMMIT");
}

}  // namespace

// The branch location is derived from the main one and built second. A positive `accounts` also
// adds that many generated customers, even when it is too small to add accounts: accounts = 5 adds
// 5 items and no accounts.
void BuildDemoLedger(const LedgerLocation& main, long accounts) {
    LedgerLocation branch = BranchLocation(main);
    Build(main, [&](Writer& w) {
        WriteMainSet(w, main, branch);
        GrowAccounts(w, accounts);
        if (accounts > 0) GrowItems(w, accounts);
    });
    Build(branch, [](Writer& w) { WriteBranchSet(w); });
}

}  // namespace qrv::suite
