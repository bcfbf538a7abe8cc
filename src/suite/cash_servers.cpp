// QRVRptSrvDv2.RptPropItemInfo: cash-flow items and the sub-items of an
// accounting item.
#include "platform/servers.h"
#include "platform/text.h"
#include "suite/hierarchy_table.h"
#include "suite/ledger_access.h"

namespace qrv::suite {
namespace {

class LedgerRptPropItemInfo : public RptPropItemInfo {
  public:
    // access_ is declared before cash_, so it is initialised from the copy before `access` is
    // moved into cash_, and both end up holding it.
    explicit LedgerRptPropItemInfo(LedgerAccess access)
        : access_(access), cash_(std::move(access), "cash_items", "FItemID") {}

    // Uses an empty filter, so the whole cash-item table is listed.
    Recordset GetCashItem(const std::string& props) override { return cash_.List(props, ""); }

    RecordItem GetCashDetailByNumber(const std::string& props, const std::string& code) override {
        return cash_.Detail(props, code);
    }

    Recordset GetCashSubItem(const std::string& props, const std::string& filter) override {
        return cash_.List(props, filter);
    }

    // The item is the one with that code whose class name (in any language)
    // or own name equals `classText` trimmed; failing that, the first class's.
    // An unknown code has no sub-items.
    Recordset GetSubItem(const std::string& props, const std::string& itemCode,
                         const std::string& classText) override {
        LedgerSession s = access_.Open(props);
        // The same code can exist in several classes, so every candidate is fetched in class-id
        // order along with its own name and the class names in three languages.
        RecordTable candidates = s.db->Query(
            R"(SELECT i.id, i.name, k.name, k.name_cht, k.name_en
               FROM items i JOIN item_classes k ON k.id = i.class_id
               WHERE i.code = $1 ORDER BY k.id)",
            {Variant(itemCode)});
        // With no candidate the parent stays Null. `parent_id = NULL` is never true in SQL, so the
        // sub-item query returns no rows.
        Variant parent = Variant::Null();
        if (!candidates.rows.empty()) parent = PickItem(candidates, text::Trim(classText));
        return ToRecordset(
            s.db->Query(R"(SELECT code AS "FNumber", name AS "FName", level AS "FLevel",
                                  is_detail AS "FDetail"
                           FROM items WHERE parent_id = $1 ORDER BY code)",
                        {parent}),
            {"FDetail"});
    }

  private:
    // Scans the rows in class-id order and returns the id of the first row whose item name or any
    // class name equals `wanted`. Null columns are skipped. With no match it takes the first
    // row's, that is the lowest class id's, item. The caller guarantees at least one row.
    static Variant PickItem(const RecordTable& candidates, const std::string& wanted) {
        for (const auto& row : candidates.rows)
            for (std::size_t c = 1; c < row.size(); ++c)
                if (row[c].IsString() && row[c].AsString() == wanted) return row[0];
        return candidates.rows.front()[0];
    }

    LedgerAccess access_;
    HierarchyTable cash_;
};

}  // namespace

void RegisterCashServers(ObjectFactory& factory, const LedgerAccess& access) {
    factory.Register(progid::kRptPropItemInfo,
                     [access] { return std::make_unique<LedgerRptPropItemInfo>(access); });
}

}  // namespace qrv::suite
