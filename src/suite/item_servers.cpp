// QRVvlnglitemClass.ItemClassInfo and VlnGlItem.ItemInfo.
#include "platform/servers.h"
#include "suite/ledger_access.h"

namespace qrv::suite {
namespace {

class LedgerItemClassInfo : public ItemClassInfo {
  public:
    explicit LedgerItemClassInfo(LedgerAccess access) : access_(std::move(access)) {}

    // FName is the Simplified Chinese name; FName_<language> its translations.
    Recordset GetList(const std::string& props) override {
        LedgerSession s = access_.Open(props);
        return ToRecordset(
            s.db->Query(R"(SELECT id AS "FItemClassID", name AS "FName", name_cht AS "FName_cht",
                                  name_en AS "FName_en" FROM item_classes ORDER BY id)",
                        {}),
            {});
    }

  private:
    LedgerAccess access_;
};

class LedgerItemInfo : public ItemInfo {
  public:
    explicit LedgerItemInfo(LedgerAccess access) : access_(std::move(access)) {}

    Recordset GetList(const std::string& props, std::int32_t classId) override {
        LedgerSession s = access_.Open(props);
        return ToRecordset(
            s.db->Query(R"(SELECT code AS "FNumber", name AS "FName", level AS "FLevel",
                                  is_detail AS "FDetail"
                           FROM items WHERE class_id = $1 ORDER BY code)",
                        {Variant(classId)}),
            {"FDetail"});
    }

  private:
    LedgerAccess access_;
};

}  // namespace

void RegisterItemServers(ObjectFactory& factory, const LedgerAccess& access) {
    factory.Register(progid::kItemClassInfo,
                     [access] { return std::make_unique<LedgerItemClassInfo>(access); });
    factory.Register(progid::kItemInfo,
                     [access] { return std::make_unique<LedgerItemInfo>(access); });
}

}  // namespace qrv::suite
