// A LedgerDb wrapper that fails on command, for tests of failure paths: the
// n-th call from now, or every call whose statement contains a text, raises
// the error it was given instead of reaching the database.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "qrvvesmar/error.h"
#include "suite/ledger_db.h"

namespace qrv::suite {

struct FaultPlan {
    long fail_at_call = -1;         // 0 = the next call; -1 = no call by number
    std::string fail_on_statement;  // non-empty: calls whose SQL contains it
    Error error{0x80004005L, "injected fault", "Ledger"};
};

class FaultyLedgerDb : public LedgerDb {
  public:
    FaultyLedgerDb(std::unique_ptr<LedgerDb> inner, std::shared_ptr<FaultPlan> plan)
        : inner_(std::move(inner)), plan_(std::move(plan)) {}

    RecordTable Query(const std::string& sql, const std::vector<Variant>& params) override;
    void ExecuteScript(const std::string& sql) override;
    RecordTable RunReadOnly(const std::string& sql, const SqlLimits& limits) override;

  private:
    void MaybeFail(const std::string& sql);

    std::unique_ptr<LedgerDb> inner_;
    std::shared_ptr<FaultPlan> plan_;  // shared with the test, which may change it
};

}  // namespace qrv::suite
