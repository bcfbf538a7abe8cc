// The report functions ACCT, ACCTCASH, ACCTGROUP and MGACCT over the login's
// ledger and the account sets it reaches. The figures of an account set and
// hierarchy are loaded when a call first needs them, with one aggregate
// query per table for the years the call asks for; a later call for other
// years loads those it adds.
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

    // The value of the call `name`(args) (name in upper case).
    Value Call(const std::string& name, const std::vector<Value>& args);

    // How many times figures were loaded (years of one set and hierarchy).
    int loads() const { return loads_; }

  private:
    struct Source;
    using SourceKey = std::pair<std::string, Dimension>;  // PropsString, hierarchy

    // The account sets a call of `name` with `source` reads, found once per
    // calculation: finding them opens the registry, a connection each time.
    const std::vector<Source*>& Sources(const std::string& name, const std::string& source);
    std::vector<std::string> AccountSets(bool group, const std::string& source);
    Value Figure(Source& source, const std::string& what, FigureQuery query);
    void Cover(Source& source, int first_year, int last_year);
    PeriodRange Periods(const std::vector<Value>& args) const;

    std::string login_props_;
    std::unique_ptr<suite::LedgerDb> login_db_;
    int year_ = 0, period_ = 1, period_count_ = kMaxPeriods;
    int loads_ = 0;
    std::map<SourceKey, std::unique_ptr<Source>> sources_;
    std::map<std::pair<std::string, std::string>, std::vector<Source*>> calls_;  // name, source
};

}  // namespace qrv::calc
