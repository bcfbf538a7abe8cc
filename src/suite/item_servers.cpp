// QRVvlnglitemClass.ItemClassInfo and VlnGlItem.ItemInfo.
#include <string_view>

#include "platform/servers.h"
#include "platform/text.h"
#include "suite/ledger_access.h"

namespace qrv::suite {
namespace {

constexpr std::string_view kNameFamily = "FName_";

// The dialog asks for FName_<login language> as the login carries it: FName_CHS,
// FName_ (no language) and FName_<a language without translations> all read the
// Chinese name.
std::string ChineseNameAnswers(const std::string& field) {
    bool of_family =
        text::EqualsNoCase(std::string_view(field).substr(0, kNameFamily.size()), kNameFamily);
    return of_family ? "FName" : "";
}

class LedgerItemClassInfo : public ItemClassInfo {
  public:
    explicit LedgerItemClassInfo(LedgerAccess access) : access_(std::move(access)) {}

    // FName is the Simplified Chinese name; FName_cht and FName_en (in any
    // case) its translations, the Chinese name where a translation is missing;
    // any other FName_<language> the Chinese name.
    Recordset GetList(const std::string& props) override {
        LedgerSession s = access_.Open(props);
        return Recordset(s.db->Query(R"(SELECT id AS "FItemClassID", name AS "FName",
                                  COALESCE(name_cht, name) AS "FName_cht",
                                  COALESCE(name_en, name) AS "FName_en"
                           FROM item_classes ORDER BY id)",
                                     {}),
                         ChineseNameAnswers);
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
