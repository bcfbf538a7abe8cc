// QRVRptSrvDv2.SrvRptRetrieve: a user's reading query on the ledger.
#include <new>

#include "platform/servers.h"
#include "platform/text.h"
#include "qrvvesmar/error.h"
#include "suite/ledger_access.h"
#include "suite/ledger_errors.h"

namespace qrv::suite {
namespace {

// Field names unique without regard to case (the records look fields up by
// name): a repeated name gets "_2", "_3", ...
void MakeNamesUnique(std::vector<std::string>& names) {
    // Only names before index i are compared, so the first holder of a name keeps it and each
    // later duplicate is renamed against names already settled.
    auto taken = [&](const std::string& name, std::size_t before) {
        for (std::size_t i = 0; i < before; ++i)
            if (text::EqualsNoCase(names[i], name)) return true;
        return false;
    };
    for (std::size_t i = 1; i < names.size(); ++i) {
        if (!taken(names[i], i)) continue;
        std::string base = names[i];
        // The suffix is added to the unchanged base, so the result is "A_3", not "A_2_3". For
        // example, with "a", "A", "a_2": "A" becomes "A_2", and then "a_2" clashes with it
        // ignoring case and becomes "a_2_2".
        for (int n = 2; taken(names[i], i); ++n) names[i] = base + "_" + std::to_string(n);
    }
}

class LedgerSrvRptRetrieve : public SrvRptRetrieve {
  public:
    explicit LedgerSrvRptRetrieve(LedgerAccess access) : access_(std::move(access)) {}

    bool GetSqlExecResult(const std::string& props, const std::string& sql,
                          RecordList& result) override {
        // Clearing first means every false return and the memory-limit throw leave an empty list.
        result.Clear();
        // Blank text returns false before any ledger session is opened.
        if (text::Trim(sql).empty()) return false;
        try {
            LedgerSession s = access_.Open(props);
            RecordTable t = s.db->RunReadOnly(sql, s.location.limits);
            // A statement that yields no columns reports false rather than an empty record list.
            if (t.names.empty()) return false;
            MakeNamesUnique(t.names);
            result = ToRecordList(std::move(t));
            return true;
        } catch (const std::bad_alloc&) {
            result.Clear();
            throw Error(ledger_error::kLimitReached,
                        "The query's result does not fit in memory: lower SqlMaxBytes", "Ledger");
        }
    }

  private:
    LedgerAccess access_;
};

}  // namespace

void RegisterSqlRetrieval(ObjectFactory& factory, const LedgerAccess& access) {
    // The lambda holds its own copy of access, and each object it creates gets a further copy.
    factory.Register(progid::kSrvRptRetrieve,
                     [access] { return std::make_unique<LedgerSrvRptRetrieve>(access); });
}

}  // namespace qrv::suite
