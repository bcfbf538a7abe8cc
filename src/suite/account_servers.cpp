// QRVvlnglAccount.AccountInfo, VlnMgAccount.AccountInfo and
// QRVvlnglAccount.AccountItemInfo.
#include "platform/servers.h"
#include "qrvvesmar/error.h"
#include "suite/hierarchy_table.h"
#include "suite/ledger_access.h"

namespace qrv::suite {
namespace {

// Accounts or management accounts, on their table.
template <class Interface>
class AccountTableServer : public Interface {
  public:
    explicit AccountTableServer(HierarchyTable table) : table_(std::move(table)) {}

    // Only list kind 1 is served. Any other kind raises an invalid-procedure-call error tagged
    // "Ledger" before the table is touched.
    Recordset GetList(const std::string& props, std::int32_t kind,
                      const std::string& filter) override {
        if (kind != 1)
            throw Error(errnum::kInvalidProcedureCall,
                        "The list kind must be 1, not " + std::to_string(kind), "Ledger");
        return table_.List(props, filter);
    }

    RecordItem GetDetailByNumber(const std::string& props, const std::string& code) override {
        return table_.Detail(props, code);
    }

  private:
    HierarchyTable table_;
};

class LedgerAccountItemInfo : public AccountItemInfo {
  public:
    explicit LedgerAccountItemInfo(LedgerAccess access) : access_(std::move(access)) {}

    // Returns the accounts linked to `classId` through account_item_classes, ordered by code. The
    // join yields one row per link row, so an account linked twice would be listed twice.
    Recordset GetListByItemClass(const std::string& props, std::int32_t classId) override {
        LedgerSession s = access_.Open(props);
        // The quoted aliases become the recordset's field names, and `classId` is bound as $1
        // rather than spliced into the SQL.
        RecordTable t = s.db->Query(
            R"(SELECT a.code AS "FAccountNumber", a.name AS "FAccountName",
                      a.level AS "FAccountLevel", a.is_detail AS "FAccountDetail"
               FROM accounts a JOIN account_item_classes l ON l.account_id = a.id
               WHERE l.class_id = $1 ORDER BY a.code)",
            {Variant(classId)});
        return ToRecordset(std::move(t), {"FAccountDetail"});
    }

  private:
    LedgerAccess access_;
};

}  // namespace

void RegisterAccountServers(ObjectFactory& factory, const LedgerAccess& access) {
    // Each factory lambda holds its own copy of `access`, and every server it creates gets a copy
    // too. The two account servers differ only in table name and key field.
    factory.Register(progid::kAccountInfo, [access] {
        return std::make_unique<AccountTableServer<AccountInfo>>(
            HierarchyTable(access, "accounts", "FAccountID"));
    });
    factory.Register(progid::kMgAccountInfo, [access] {
        return std::make_unique<AccountTableServer<MgAccountInfo>>(
            HierarchyTable(access, "mg_accounts", "FMgAcctID"));
    });
    factory.Register(progid::kAccountItemInfo,
                     [access] { return std::make_unique<LedgerAccountItemInfo>(access); });
}

}  // namespace qrv::suite
