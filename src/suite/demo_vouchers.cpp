/*
 * Fills a demo ledger with bookkeeping built from the detail accounts, item links, cash-flow items
 * and management accounts already in the database. WriteDemoVouchers runs one Bookkeeper. Its
 * constructor reads the year and period settings and those lists. Write records each account's
 * direction and seeds opening balances. It then posts vouchers against one bank account for every
 * period of the previous year and for the current year up to its current period, then adds
 * budgets. Every posted line also updates the balances_ map, so the openings written for the
 * current year are the previous year's openings plus all of that year's postings.
 */
#include "suite/demo_vouchers.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include "suite/bulk_insert.h"

namespace qrv::suite {
namespace {

constexpr double kUsdRate[] = {8.27, 8.28};  // base currency per USD: previous, current year

// One detail account; `items` stays empty when no item class is linked to it, and `code` order
// decides its index and so its amounts.
struct Account {
    std::int32_t id;
    std::string code;
    int direction;                    // 1 debit, -1 credit
    std::vector<std::int32_t> items;  // detail items of its item classes
};

// Liabilities (2), owners' equity (4) and revenue (60xx) keep credit balances.
int Direction(const std::string& code) {
    // rfind(x, 0) == 0 is a prefix test: "2202" and "6001" give -1, while "6601" gives 1 because
    // it starts with "66", not "60".
    bool credit = code[0] == '2' || code[0] == '4' || code.rfind("60", 0) == 0;
    return credit ? -1 : 1;
}

// Codes under 1001 or 1002 count as cash; CashItem relies on this test.
bool IsCash(const std::string& code) {
    return code.rfind("1001", 0) == 0 || code.rfind("1002", 0) == 0;
}

// Keeps the first column of each row, in the query's order.
std::vector<std::int32_t> Ids(LedgerDb& db, const std::string& sql) {
    std::vector<std::int32_t> ids;
    for (const auto& row : db.Query(sql, {}).rows) ids.push_back(row[0].ToLong());
    return ids;
}

std::int32_t SysValue(LedgerDb& db, const char* key) {
    return db.Query("SELECT value FROM sys_info WHERE key = $1", {key}).rows.at(0).at(0).ToLong();
}

// Ordered by code, so Counter and the index-based amounts depend on code order.
std::vector<Account> DetailAccounts(LedgerDb& db) {
    std::vector<Account> accounts;
    for (const auto& row :
         db.Query("SELECT id, code FROM accounts WHERE is_detail = 1 ORDER BY code", {}).rows)
        accounts.push_back({row[0].ToLong(), row[1].AsString(), Direction(row[1].AsString()), {}});
    // An account linked to several item classes collects the detail items of all of them, ordered
    // by item id.
    std::map<std::int32_t, std::vector<std::int32_t>> items;
    for (const auto& row : db.Query("SELECT l.account_id, i.id FROM account_item_classes l "
                                    "JOIN items i ON i.class_id = l.class_id "
                                    "WHERE i.is_detail = 1 ORDER BY l.account_id, i.id",
                                    {})
                               .rows)
        items[row[0].ToLong()].push_back(row[1].ToLong());
    // operator[] yields an empty list for accounts with no linked class.
    for (Account& a : accounts) a.items = items[a.id];
    return accounts;
}

// Cycles through the ids by `n`: with 3 ids, n = 7 picks ids[1]; an empty list gives Null instead
// of an index.
Variant OrNull(const std::vector<std::int32_t>& ids, long n) {
    return ids.empty() ? Variant::Null() : Variant(ids[static_cast<std::size_t>(n) % ids.size()]);
}

// Rounds to two decimals, for example 1420.0164 to 1420.02.
double Cents(double x) { return std::round(x * 100) / 100; }

// Holds the running balances and the open bulk inserts, so one instance writes one ledger's data
// in a single Write call.
class Bookkeeper {
  public:
    // Members are built in declaration order, not in this list's order; lines_ takes &vouchers_,
    // which works only because vouchers_ is declared before lines_.
    explicit Bookkeeper(LedgerDb& db)
        : db_(db),
          year_(SysValue(db, "CurrentYear")),
          period_(SysValue(db, "CurrentPeriod")),
          periods_(SysValue(db, "PeriodCount")),
          accounts_(DetailAccounts(db)),
          cash_items_(Ids(db, "SELECT id FROM cash_items WHERE is_detail = 1 ORDER BY id")),
          mg_accounts_(Ids(db, "SELECT id FROM mg_accounts WHERE is_detail = 1 ORDER BY id")),
          vouchers_(db, "vouchers", "id, voucher_date, year, period", 4),
          lines_(db, "voucher_lines",
                 "voucher_id, line_no, account_id, mg_account_id, item_id, cash_item_id, "
                 "currency, amount, amount_base, side, quantity",
                 11, &vouchers_),
          openings_(db, "opening_balances",
                    "account_id, item_id, currency, year, amount, amount_base, quantity", 7),
          budgets_(db, "budgets", "account_id, year, period, highest, lowest", 5) {}

    void Write() {
        // With no detail accounts nothing is written; Counter's front() would otherwise read an
        // empty vector.
        if (accounts_.empty()) return;
        BulkInsert directions(db_, "account_directions", "account_id, direction", 2);
        for (const Account& a : accounts_) directions.Add({a.id, a.direction});
        directions.Flush();
        // Must be set before Opening and Period, which compare account addresses with bank_; the
        // pointer stays valid because accounts_ is never resized after construction.
        bank_ = &Counter("1002");
        for (long i = 0; i < static_cast<long>(accounts_.size()); ++i) Opening(i);
        // The order matters: the previous year's openings are written first, then that year's
        // postings change balances_, and only then are the sums written as the current year's
        // openings.
        WriteOpenings(year_ - 1);
        for (std::int32_t p = 1; p <= periods_; ++p) Period(year_ - 1, p);
        WriteOpenings(year_);
        for (std::int32_t p = 1; p <= period_; ++p) Period(year_, p);
        // Budgets cover every period of both years, including current-year periods that have no
        // vouchers.
        for (std::int32_t year : {year_ - 1, year_})
            for (std::int32_t p = 1; p <= periods_; ++p) Budgets(year, p);
        // openings_ is absent here because WriteOpenings already flushes it.
        vouchers_.Flush(), lines_.Flush(), budgets_.Flush();
        LinkOrganisation();
    }

  private:
    using Key = std::tuple<std::int32_t, std::int32_t, std::string>;  // account, item, currency
    // The amount in its own currency, the amount in base currency, and a quantity.
    struct Balance {
        double amount = 0, base = 0, quantity = 0;
    };

    // The first detail account under `prefix`, or the first account.
    const Account& Counter(const std::string& prefix) const {
        for (const Account& a : accounts_)
            if (a.code.rfind(prefix, 0) == 0) return a;
        return accounts_.front();
    }

    // Because 37 and 50 share no factor, the first 50 indexes get distinct sizes between 1000 and
    // 5900: index 2 gives 74 % 50 = 24, so 3400.
    double Size(long index) const { return 1000 + static_cast<double>(index * 37 % 50) * 100; }

    void Opening(long index) {
        const Account& a = accounts_[index];
        // A credit account at index 2 opens at -34000 with quantity -340; signs follow
        // `direction`, because Line adds side × amount with 1 for debit.
        double amount = a.direction * Size(index) * 10;
        // Item 0 stands for "no item"; it is written as NULL and is also the key that Line uses
        // for a null item. Each item gets the full amount.
        std::vector<std::int32_t> items = a.items.empty() ? std::vector<std::int32_t>{0} : a.items;
        for (std::int32_t item : items)
            balances_[{a.id, item, "RMB"}] = {amount, amount, std::round(amount / 100)};
        // The bank also opens with 10000 USD, whose base is 82700 at the previous year's rate.
        if (&a == bank_) {
            double usd = 10000;
            balances_[{a.id, 0, "USD"}] = {usd, Cents(usd * kUsdRate[0]), 0};
        }
    }

    void WriteOpenings(std::int32_t year) {
        // The map's order (account id, item, currency) decides the row order.
        for (const auto& [key, b] : balances_) {
            auto [account, item, currency] = key;
            openings_.Add({account, item == 0 ? Variant::Null() : Variant(item), currency, year,
                           b.amount, b.base, b.quantity});
        }
        openings_.Flush();
    }

    void Period(std::int32_t year, std::int32_t period) {
        for (long i = 0; i < static_cast<long>(accounts_.size()); ++i) {
            const Account& a = accounts_[i];
            if (&a == bank_) continue;  // the bank is the other side of every voucher
            const Account& other = *bank_;
            // Index 2 in period 3 gives 3400 + 150 = 3550.
            double size = Size(i) + period * 50;
            // An increase of the balance, then a smaller decrease (in USD in odd periods).
            Voucher(year, period, a, other, "RMB", size, 1.0, a.direction, i);
            bool usd = period % 2 == 1;
            // For that case in the current year, the second voucher books Cents(1420 / 8.28) =
            // 171.50 USD, with a base of Cents(171.50 × 8.28) = 1420.02.
            double rate = usd ? kUsdRate[year == year_ ? 1 : 0] : 1.0;
            // Passing i + 1 as `n` makes the second voucher pick the next item and cash-flow item
            // in the cycle.
            Voucher(year, period, a, other, usd ? "USD" : "RMB", Cents(size * 0.4 / rate), rate,
                    -a.direction, i + 1);
        }
    }

    // Books `amount` on `a` (debit when side is 1) against `other`.
    void Voucher(std::int32_t year, std::int32_t period, const Account& a, const Account& other,
                 const char* currency, double amount, double rate, int side, long n) {
        // Voucher ids start at 1 and run on across both years.
        std::int32_t id = ++voucher_id_;
        char date[48];
        // The period is used as the month and the day is 1 + id % 28 (id 30 gives day 3), so the
        // day never passes 28.
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, period, 1 + id % 28);
        vouchers_.Add({id, std::string(date), year, period});
        double base = Cents(amount * rate), quantity = std::round(amount / 100);
        Line(id, 1, a, OrNull(a.items, n), CashItem(a, other, n), currency, amount, base, side,
             quantity);
        Line(id, 2, other, Variant::Null(), CashItem(other, a, n), currency, amount, base, -side,
             0);
    }

    // Money that moves between a cash account and any other account is a cash flow.
    Variant CashItem(const Account& a, const Account& other, long n) const {
        // With `a` as the bank (1002) and `other` not cash, the line gets a cash-flow item;
        // between two cash accounts it gets none.
        return IsCash(a.code) && !IsCash(other.code) ? OrNull(cash_items_, n) : Variant::Null();
    }

    void Line(std::int32_t voucher, std::int32_t line, const Account& a, const Variant& item,
              const Variant& cash_item, const char* currency, double amount, double base, int side,
              double quantity) {
        // Accounts under code 66 get a management account, cycled by voucher id.
        Variant mg = a.code.rfind("66", 0) == 0 ? OrNull(mg_accounts_, voucher) : Variant::Null();
        lines_.Add(
            {voucher, line, a.id, mg, item, cash_item, currency, amount, base, side, quantity});
        // A null item maps to key 0, the same key Opening used, so postings add to the seeded
        // balance.
        Balance& b = balances_[{a.id, item.IsNull() ? 0 : item.ToLong(), currency}];
        b.amount += side * amount, b.base += side * base, b.quantity += side * quantity;
    }

    void Budgets(std::int32_t year, std::int32_t period) {
        for (long i = 0; i < static_cast<long>(accounts_.size()); ++i) {
            // The budget bands ±10% around the first voucher's size: index 0 in period 1 gives
            // 1050, so highest 1155 and lowest 945.
            double expected = Size(i) + period * 50;
            budgets_.Add(
                {accounts_[i].id, year, period, Cents(expected * 1.1), Cents(expected * 0.9)});
        }
    }

    // The first organisation reaches every account set of the registry.
    void LinkOrganisation() {
        // Only the organisation first in code order is linked.
        RecordTable orgs = db_.Query("SELECT code FROM organisations ORDER BY code", {});
        if (orgs.rows.empty()) return;
        BulkInsert links(db_, "organisation_account_sets", "org_code, set_name", 2);
        // DISTINCT links each set name once, even if several sets share it.
        for (const auto& row : db_.Query("SELECT DISTINCT name FROM account_sets", {}).rows)
            links.Add({orgs.rows[0][0], row[0]});
        links.Flush();
    }

    LedgerDb& db_;
    // Read from sys_info once at construction.
    std::int32_t year_, period_, periods_;
    std::vector<Account> accounts_;
    std::vector<std::int32_t> cash_items_, mg_accounts_;
    const Account* bank_ = nullptr;
    // The running balance per account, item (0 for none) and currency, shared by Opening, Line and
    // WriteOpenings.
    std::map<Key, Balance> balances_;
    std::int32_t voucher_id_ = 0;
    BulkInsert vouchers_, lines_, openings_, budgets_;
};

}  // namespace

// Each call builds fresh state, so calling it twice numbers vouchers from 1 again.
void WriteDemoVouchers(LedgerDb& db) { Bookkeeper(db).Write(); }

}  // namespace qrv::suite
