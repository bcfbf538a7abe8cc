// The figures of one account set that the report functions read, loaded with
// one aggregate query per table for the years asked for and rolled up: each
// account (management account, cash-flow item) holds the sums of its
// sub-accounts, each item those of its sub-items, and the currency ""
// those of all currencies (in the base currency only).
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "suite/ledger_db.h"

namespace qrv::calc {

// Which hierarchy the lines are summed by: accounts (ACCT, ACCTGROUP),
// management accounts (MGACCT) or cash-flow items (ACCTCASH).
enum class Dimension { kAccount, kMgAccount, kCashItem };

inline constexpr int kMaxPeriods = 12;

// Debit and credit sums; for an opening balance only `debit` is used and
// holds the balance signed debit positive.
struct Flow {
    double debit = 0, credit = 0, base_debit = 0, base_credit = 0, qty_debit = 0, qty_credit = 0;
    void Add(const Flow& f);
};

struct YearFigures {
    Flow opening;
    std::array<Flow, kMaxPeriods + 1> periods{};  // [1..12]
    std::array<double, kMaxPeriods + 1> highest{}, lowest{};
};

class LedgerFigures {
  public:
    // Reads the hierarchy of `dimension` from `db`; no year is loaded yet.
    LedgerFigures(suite::LedgerDb& db, Dimension dimension);

    // Loads the years of [first_year, last_year] not loaded yet, so that the
    // loaded years stay one stretch; false when all were loaded already.
    bool Cover(int first_year, int last_year);

    // The id of the entry with `code`; nullopt when there is none.
    std::optional<std::int32_t> Find(const std::string& code) const;
    // The id of the item `code` of the class named (in any language) or
    // numbered `item_class`; nullopt when there is none.
    std::optional<std::int32_t> FindItem(const std::string& item_class,
                                         const std::string& code) const;
    // 1 when the entry's balance is on the debit side, -1 on the credit side.
    int Direction(std::int32_t id) const;
    // The figures of one year (all zero when the ledger holds none); item 0
    // is every item, currency "" every currency.
    const YearFigures& Year(std::int32_t id, std::int32_t item, const std::string& currency,
                            int year) const;

  private:
    struct Key {
        std::int32_t id, item;
        std::string currency;
        int year;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    template <class Apply>
    void RollUp(std::int32_t id, std::int32_t item, const std::string& currency, int year,
                Apply apply);

    void LoadYears(int first_year, int last_year);

    suite::LedgerDb& db_;
    Dimension dimension_;
    bool loaded_ = false;
    int first_year_ = 0, last_year_ = 0;
    std::unordered_map<std::string, std::int32_t> codes_;
    std::unordered_map<std::int32_t, std::int32_t> parents_, item_parents_;
    std::unordered_map<std::int32_t, int> directions_;
    std::map<std::pair<std::string, std::string>, std::int32_t> items_;  // (class, code)
    std::unordered_map<Key, YearFigures, KeyHash> figures_;
};

}  // namespace qrv::calc
