// QRVVLNBase.SecurityInfo, QRVReportFunc2.Acct and
// QRVRptSrvDv2.MultiAccountInfo: the servers that answer for the login's user
// and account set.
#include <array>

#include "platform/servers.h"
#include "qrvvesmar/error.h"
#include "suite/account_sets.h"
#include "suite/ledger_access.h"

namespace qrv::suite {
namespace {

// The only keys GetSysInfo accepts; an unknown key is refused before any ledger is opened.
constexpr std::array<const char*, 3> kSysInfoKeys = {"CurrentYear", "CurrentPeriod", "PeriodCount"};

class LedgerSecurityInfo : public SecurityInfo {
  public:
    explicit LedgerSecurityInfo(LedgerAccess access) : access_(std::move(access)) {}

    // The user holds the right when a row of user_rights for the object has
    // every bit of `accessMask`.
    bool AccessCheck(const std::string& props, std::int32_t objectType, std::int32_t objectId,
                     std::int32_t accessMask) override {
        LedgerSession s = access_.Open(props);
        RecordTable t = s.db->Query(
            R"(SELECT r.access_mask FROM user_rights r JOIN users u ON u.id = r.user_id
               WHERE u.name = $1 AND r.object_type = $2 AND r.object_id = $3)",
            {Variant(s.location.user), Variant(objectType), Variant(objectId)});
        // No row gives false. The mask must hold every asked bit: stored 7 and asked 5 gives 7 & 5
        // = 5, true; asked 8 gives 0, false. Only the first row is read; the primary key of
        // user_rights and the unique user name leave at most one.
        return !t.rows.empty() && (t.rows[0][0].ToLong() & accessMask) == accessMask;
    }

  private:
    LedgerAccess access_;
};

class LedgerAcct : public Acct {
  public:
    explicit LedgerAcct(LedgerAccess access) : access_(std::move(access)) {}

    std::int32_t GetSysInfo(const std::string& props, const std::string& key) override {
        bool known = false;
        // Compares by text, so the case of the key must match exactly.
        for (const char* k : kSysInfoKeys) known = known || key == k;
        if (!known)
            throw Error(errnum::kInvalidProcedureCall, "Unknown system information: " + key,
                        "Ledger");
        LedgerSession s = access_.Open(props);
        // The key is bound as a parameter, and the value column is read back as a whole number.
        RecordTable t = s.db->Query("SELECT value FROM sys_info WHERE key = $1", {Variant(key)});
        return ToSingleRecord(std::move(t), {}, "the system information " + key)
            .Field("value")
            .ToLong();
    }

  private:
    LedgerAccess access_;
};

class LedgerMultiAccountInfo : public MultiAccountInfo {
  public:
    explicit LedgerMultiAccountInfo(LedgerAccess access) : access_(std::move(access)) {}

    RecordList GetListByUser(const std::string& props) override {
        return ToRecordList(AccountSetsOfUser(access_, props));
    }

  private:
    LedgerAccess access_;
};

}  // namespace

// Each lambda captures access by value, so every object the factory creates gets its own copy of
// the LedgerAccess built in RegisterLedgerServers.
void RegisterLoginServers(ObjectFactory& factory, const LedgerAccess& access) {
    factory.Register(progid::kSecurityInfo,
                     [access] { return std::make_unique<LedgerSecurityInfo>(access); });
    factory.Register(progid::kAcct, [access] { return std::make_unique<LedgerAcct>(access); });
    factory.Register(progid::kMultiAccountInfo,
                     [access] { return std::make_unique<LedgerMultiAccountInfo>(access); });
}

}  // namespace qrv::suite
