/*
 * Wraps another LedgerDb. Each of its three overrides first asks MaybeFail whether to throw the
 * plan's error, and otherwise forwards the statement unchanged.
 */
#include "suite/faulty_ledger_db.h"

namespace qrv::suite {

// While fail_at_call is 0 or more it counts down on every call, so 2 fails the third call and then
// stays at -1. A text match fails each matching call.
void FaultyLedgerDb::MaybeFail(const std::string& sql) {
    bool by_number = plan_->fail_at_call == 0;
    if (plan_->fail_at_call >= 0) --plan_->fail_at_call;
    bool by_text = !plan_->fail_on_statement.empty() &&
                   sql.find(plan_->fail_on_statement) != std::string::npos;
    if (by_number || by_text) throw plan_->error;
}

RecordTable FaultyLedgerDb::Query(const std::string& sql, const std::vector<Variant>& params) {
    MaybeFail(sql);
    return inner_->Query(sql, params);
}

void FaultyLedgerDb::ExecuteScript(const std::string& sql) {
    MaybeFail(sql);
    inner_->ExecuteScript(sql);
}

RecordTable FaultyLedgerDb::RunReadOnly(const std::string& sql, const SqlLimits& limits) {
    MaybeFail(sql);
    return inner_->RunReadOnly(sql, limits);
}

}  // namespace qrv::suite
