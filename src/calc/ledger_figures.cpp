/*
 * Holds the ledger sums a report needs, keyed by entry, item, currency and year. The constructor
 * loads the entry hierarchy, item hierarchy, item lookup names and account directions. Cover
 * widens the loaded year span on demand. LoadYears queries opening balances, budgets and voucher
 * lines. RollUp adds each row to every ancestor combination, so a report can read any subtotal
 * directly through Year. Find, FindItem and Direction answer from the maps loaded at construction.
 */
#include "calc/ledger_figures.h"

#include <functional>

#include "platform/text.h"

namespace qrv::calc {
namespace {

struct Names {
    const char* table;   // the hierarchy
    const char* column;  // the voucher line column that points into it
};

Names NamesOf(Dimension d) {
    switch (d) {
        case Dimension::kAccount:
            return {"accounts", "account_id"};
        case Dimension::kMgAccount:
            return {"mg_accounts", "mg_account_id"};
        case Dimension::kCashItem:
            return {"cash_items", "cash_item_id"};
    }
    // Unreachable for the three dimensions; falls back to the account hierarchy.
    return {"accounts", "account_id"};
}

// A null parent becomes 0, which ends every ancestor walk.
std::int32_t IdOr0(const Variant& v) { return v.IsNull() ? 0 : v.ToLong(); }

}  // namespace

void Flow::Add(const Flow& f) {
    debit += f.debit, credit += f.credit, base_debit += f.base_debit;
    base_credit += f.base_credit, qty_debit += f.qty_debit, qty_credit += f.qty_credit;
}

std::size_t LedgerFigures::KeyHash::operator()(const Key& k) const {
    return std::hash<std::string>()(k.currency) ^ (static_cast<std::size_t>(k.id) * 1000003u) ^
           (static_cast<std::size_t>(k.item) * 7919u) ^ static_cast<std::size_t>(k.year);
}

LedgerFigures::LedgerFigures(suite::LedgerDb& db, Dimension dimension)
    : db_(db), dimension_(dimension) {
    const Names n = NamesOf(dimension);
    for (const auto& r :
         db.Query(std::string("SELECT id, code, parent_id FROM ") + n.table, {}).rows) {
        // Codes map to ids; a repeated code keeps the last id read.
        codes_[r[1].AsString()] = r[0].ToLong();
        parents_[r[0].ToLong()] = IdOr0(r[2]);
    }
    for (const auto& r : db.Query("SELECT i.id, i.code, i.parent_id, c.id, c.name, c.name_cht, "
                                  "c.name_en FROM items i JOIN item_classes c ON c.id = i.class_id",
                                  {})
                             .rows) {
        item_parents_[r[0].ToLong()] = IdOr0(r[2]);
        // Each item can be found by its code together with any of the class id, as text, or the
        // class's three names, all in upper case.
        for (int k = 3; k <= 6; ++k)
            if (!r[k].IsNull())
                items_[{text::UCase(r[k].ToText()), r[1].AsString()}] = r[0].ToLong();
    }
    if (dimension == Dimension::kAccount)
        for (const auto& r :
             db.Query("SELECT account_id, direction FROM account_directions", {}).rows)
            directions_[r[0].ToLong()] = r[1].ToLong() < 0 ? -1 : 1;
}

// Returns true when it loaded anything. The first call loads exactly the range asked. Later calls
// load only the years missing on either side, so the span stays contiguous. For example, with
// 2022..2023 loaded, Cover(2020, 2024) loads 2020..2021 and then 2024.
bool LedgerFigures::Cover(int first_year, int last_year) {
    if (!loaded_) {
        LoadYears(first_year, last_year);
        first_year_ = first_year, last_year_ = last_year, loaded_ = true;
        return true;
    }
    if (first_year >= first_year_ && last_year <= last_year_) return false;
    if (first_year < first_year_) LoadYears(first_year, first_year_ - 1), first_year_ = first_year;
    if (last_year > last_year_) LoadYears(last_year_ + 1, last_year), last_year_ = last_year;
    return true;
}

void LedgerFigures::LoadYears(int first_year, int last_year) {
    suite::LedgerDb& db = db_;
    const Names n = NamesOf(dimension_);
    const std::vector<Variant> years = {first_year, last_year};
    if (dimension_ == Dimension::kAccount) {
        for (const auto& r :
             db.Query("SELECT year, account_id, COALESCE(item_id, 0), currency, SUM(amount), "
                      "SUM(amount_base), SUM(quantity) FROM opening_balances "
                      "WHERE year BETWEEN $1 AND $2 GROUP BY year, account_id, item_id, currency",
                      years)
                 .rows) {
            // An opening amount goes on the debit side with credit 0, so its net is the signed
            // amount itself.
            Flow f{r[4].ToDouble(), 0, r[5].ToDouble(), 0, r[6].ToDouble(), 0};
            RollUp(r[1].ToLong(), r[2].ToLong(), r[3].AsString(), r[0].ToLong(),
                   [&](YearFigures& y, bool base_only) {
                       Flow g = f;
                       if (base_only) g.debit = 0;
                       y.opening.Add(g);
                   });
        }
        for (const auto& r :
             db.Query("SELECT year, period, account_id, SUM(highest), SUM(lowest) FROM budgets "
                      "WHERE year BETWEEN $1 AND $2 GROUP BY year, period, account_id",
                      years)
                 .rows) {
            auto p = static_cast<std::size_t>(r[1].ToLong());
            // Budgets roll up with item 0 and currency "", so only the all-item, all-currency
            // figures of each ancestor get them.
            if (p > kMaxPeriods) continue;
            RollUp(r[2].ToLong(), 0, "", r[0].ToLong(), [&](YearFigures& y, bool) {
                y.highest[p] += r[3].ToDouble(), y.lowest[p] += r[4].ToDouble();
            });
        }
    }
    const std::string col = std::string("l.") + n.column;
    for (const auto& r :
         db.Query("SELECT v.year, v.period, " + col +
                      ", COALESCE(l.item_id, 0), l.currency, l.side, SUM(l.amount), "
                      "SUM(l.amount_base), SUM(l.quantity) FROM voucher_lines l "
                      "JOIN vouchers v ON v.id = l.voucher_id WHERE v.year BETWEEN $1 AND $2 "
                      "AND " +
                      col + " IS NOT NULL GROUP BY v.year, v.period, " + col +
                      ", l.item_id, l.currency, l.side",
                  years)
             .rows) {
        auto p = static_cast<std::size_t>(r[1].ToLong());
        if (p < 1 || p > kMaxPeriods) continue;
        // A positive side is debit and anything else is credit. Periods outside 1..kMaxPeriods are
        // dropped.
        bool debit = r[5].ToLong() > 0;
        double amount = r[6].ToDouble(), base = r[7].ToDouble(), qty = r[8].ToDouble();
        Flow f = debit ? Flow{amount, 0, base, 0, qty, 0} : Flow{0, amount, 0, base, 0, qty};
        RollUp(r[2].ToLong(), r[3].ToLong(), r[4].AsString(), r[0].ToLong(),
               [&](YearFigures& y, bool base_only) {
                   Flow g = f;
                   // Currency amounts are zeroed in the all-currency sums, leaving base amounts
                   // and quantities.
                   if (base_only) g.debit = g.credit = 0;
                   y.periods[p].Add(g);
               });
    }
}

// Adds to the entry and its ancestors, for the item and its ancestors and for
// every item (0), in the currency and in every currency (""). The sums over
// every currency keep base amounts and quantities only: amounts of different
// currencies do not add up.
template <class Apply>
void LedgerFigures::RollUp(std::int32_t id, std::int32_t item, const std::string& currency,
                           int year, Apply apply) {
    // For example, account 5 under 2, item 7 under 3, and currency EUR. Each account gets (7,
    // EUR), (7, ""), (3, EUR), (3, ""), (0, EUR) and (0, ""), which is 12 additions in all. An
    // item without a known parent goes straight to 0.
    for (std::int32_t a = id; a != 0;) {
        for (std::int32_t i = item;;) {
            apply(figures_[{a, i, currency, year}], false);
            if (!currency.empty()) apply(figures_[{a, i, "", year}], true);
            if (i == 0) break;
            auto up = item_parents_.find(i);
            i = up == item_parents_.end() ? 0 : up->second;
        }
        auto up = parents_.find(a);
        a = up == parents_.end() ? 0 : up->second;
    }
}

std::optional<std::int32_t> LedgerFigures::Find(const std::string& code) const {
    auto it = codes_.find(code);
    if (it == codes_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::int32_t> LedgerFigures::FindItem(const std::string& item_class,
                                                    const std::string& code) const {
    auto it = items_.find({text::UCase(item_class), code});
    if (it == items_.end()) return std::nullopt;
    return it->second;
}

// Returns the direction of the nearest ancestor that has one, or 1. Outside accounts it is
// therefore always 1.
int LedgerFigures::Direction(std::int32_t id) const {
    for (std::int32_t a = id; a != 0;) {
        if (auto d = directions_.find(a); d != directions_.end()) return d->second;
        auto up = parents_.find(a);
        a = up == parents_.end() ? 0 : up->second;
    }
    return 1;
}

const YearFigures& LedgerFigures::Year(std::int32_t id, std::int32_t item,
                                       const std::string& currency, int year) const {
    // A shared all-zero result for keys that were never loaded or never had rows.
    static const YearFigures kNone{};
    auto it = figures_.find({id, item, currency, year});
    return it == figures_.end() ? kNone : it->second;
}

}  // namespace qrv::calc
