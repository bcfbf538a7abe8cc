// The report functions ACCT, ACCTCASH, ACCTGROUP and MGACCT over the login's
// ledger and the account sets it reaches. Figures are loaded in batches: a
// call whose figures are not loaded yet is noted and answers nothing; Load
// then reads, for each account set and hierarchy, every year the noted calls
// need with one aggregate query per table.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/data_types.h"
#include "calc/value.h"
#include "suite/ledger_db.h"

namespace qrv::calc {

class ReportFunctions {
  public:
    // `login_props` is the login PropsString; it names the login's account
    // set. Raises qrv::Error when that ledger cannot be opened.
    explicit ReportFunctions(std::string login_props);
    ~ReportFunctions();

    static bool IsReportFunction(const std::string& name);

    // The value of the call `name`(args) (name in upper case); nullopt while
    // the figures it needs are not loaded.
    std::optional<Value> Call(const std::string& name, const std::vector<Value>& args);

    // Loads the figures the unanswered calls need; false when none was needed.
    bool Load();

  private:
    struct Source;
    using SourceKey = std::pair<std::string, Dimension>;  // PropsString, hierarchy

    const std::vector<std::string>& AccountSets(const std::string& name, const std::string& source);
    std::vector<std::string> FindAccountSets(bool group, const std::string& source);
    std::optional<Value> Figure(const SourceKey& key, const std::string& what, FigureQuery query);
    PeriodRange Periods(const std::vector<Value>& args) const;

    std::string login_props_;
    std::unique_ptr<suite::LedgerDb> login_db_;
    int year_ = 0, period_ = 1, period_count_ = kMaxPeriods;
    std::map<SourceKey, std::unique_ptr<Source>> sources_;
    std::map<SourceKey, std::pair<int, int>> wanted_;  // years not loaded yet
    // The account sets of each (ACCTGROUP?, source) asked for: finding them
    // opens the registry, which costs a connection each time.
    std::map<std::pair<bool, std::string>, std::vector<std::string>> account_sets_;
};

}  // namespace qrv::calc
