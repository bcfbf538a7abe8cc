// The typed interfaces of the suite's servers, with their ProgIDs. Every call
// takes the PropsString of the login or of an account set as `props` and
// raises qrv::Error when the ledger cannot be reached or the call fails.
// Levels count from 1; FDetail is True for an entry without lower levels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/object_factory.h"
#include "platform/record_list.h"
#include "platform/recordset.h"
#include "qrvvesmar/variant.h"

namespace qrv {

namespace progid {
inline constexpr const char* kSecurityInfo = "QRVVLNBase.SecurityInfo";
inline constexpr const char* kAcct = "QRVReportFunc2.Acct";
inline constexpr const char* kAccountInfo = "QRVvlnglAccount.AccountInfo";
inline constexpr const char* kAccountItemInfo = "QRVvlnglAccount.AccountItemInfo";
inline constexpr const char* kItemClassInfo = "QRVvlnglitemClass.ItemClassInfo";
inline constexpr const char* kItemInfo = "VlnGlItem.ItemInfo";
inline constexpr const char* kMgAccountInfo = "VlnMgAccount.AccountInfo";
inline constexpr const char* kRptPropItemInfo = "QRVRptSrvDv2.RptPropItemInfo";
inline constexpr const char* kMultiAccountInfo = "QRVRptSrvDv2.MultiAccountInfo";
inline constexpr const char* kSrvRptRetrieve = "QRVRptSrvDv2.SrvRptRetrieve";
inline constexpr const char* kFuncInfo = "QRVFuncDriver2.FuncInfo";
inline constexpr const char* kGlobalObj = "QRVFuncDriver2.GlobalObj";
}  // namespace progid

class SecurityInfo : public Server {
  public:
    // True when the user of `props` holds `accessMask` on the object
    // (`objectType`, `objectId`); False for an unknown or missing user.
    virtual bool AccessCheck(const std::string& props, std::int32_t objectType,
                             std::int32_t objectId, std::int32_t accessMask) = 0;
};

class Acct : public Server {
  public:
    // The value of "CurrentYear", "CurrentPeriod" or "PeriodCount"; raises 5
    // for any other key.
    virtual std::int32_t GetSysInfo(const std::string& props, const std::string& key) = 0;
};

// Accounts and management accounts share their calls.
class AccountListServer : public Server {
  public:
    // All accounts (kind 1, the only kind; others raise 5) ordered by code,
    // with FNumber, FName, FLevel, FDetail. A filter " FParentID=<id>" lists
    // the children of that account; an empty filter lists all; any other
    // text raises.
    virtual Recordset GetList(const std::string& props, std::int32_t kind,
                              const std::string& filter) = 0;
    // The id field (FAccountID or FMgAcctID), FName, FLevel and FDetail of
    // the account with that code; raises when there is none.
    virtual RecordItem GetDetailByNumber(const std::string& props, const std::string& code) = 0;
};

// Accounts of the general ledger; their id field is FAccountID.
class AccountInfo : public AccountListServer {};

// Management accounts; their id field is FMgAcctID.
class MgAccountInfo : public AccountListServer {};

class AccountItemInfo : public Server {
  public:
    // The accounts linked to the item class: FAccountNumber, FAccountName,
    // FAccountLevel, FAccountDetail, ordered by code.
    virtual Recordset GetListByItemClass(const std::string& props, std::int32_t classId) = 0;
};

class ItemClassInfo : public Server {
  public:
    // FItemClassID, FName and its language variants FName_cht and FName_en.
    virtual Recordset GetList(const std::string& props) = 0;
};

class ItemInfo : public Server {
  public:
    // The accounting items of the class: FNumber, FName, FLevel, FDetail.
    virtual Recordset GetList(const std::string& props, std::int32_t classId) = 0;
};

class RptPropItemInfo : public Server {
  public:
    // All cash-flow items: FNumber, FName, FLevel, FDetail, ordered by code.
    virtual Recordset GetCashItem(const std::string& props) = 0;
    // FItemID, FName, FLevel, FDetail of that cash-flow item; raises when
    // there is none.
    virtual RecordItem GetCashDetailByNumber(const std::string& props, const std::string& code) = 0;
    // The cash-flow items the filter " FParentID=<id>" names.
    virtual Recordset GetCashSubItem(const std::string& props, const std::string& filter) = 0;
    // The sub-items (FNumber, FName, FLevel, FDetail) of the accounting item
    // with that code. `classText` picks the item when several classes use the
    // code: it names the class or the item itself.
    virtual Recordset GetSubItem(const std::string& props, const std::string& itemCode,
                                 const std::string& classText) = 0;
};

class MultiAccountInfo : public Server {
  public:
    // The account sets the user of `props` may use: FName, FPropsString.
    virtual RecordList GetListByUser(const std::string& props) = 0;
};

class SrvRptRetrieve : public Server {
  public:
    // Runs one reading query on the ledger of `props`; `result` receives one
    // RecordItem per row (no header record). False, with `result` empty, for
    // a query text that holds no statement. A query that would write, runs
    // too long or returns too many rows raises; a missing table raises
    // 0x80040E37.
    virtual bool GetSqlExecResult(const std::string& props, const std::string& sql,
                                  RecordList& result) = 0;
};

class FuncInfo : public Server {
  public:
    // The report-function context ("DefPropsString", "CurPropsString",
    // "RptYear", ...), names compared without regard to case; Empty when a
    // name was never set.
    virtual Variant Properties(const std::string& name) const = 0;
    virtual void SetProperties(const std::string& name, const Variant& value) = 0;
    // The choices of one function parameter as a two-dimensional array
    // (row, 1 to 2) of code and name, on the ledger of "CurPropsString" or,
    // when that is empty, "DefPropsString". Its first row is a header and its
    // last an end row; neither is a value row. Currencies for "ACCT" with the
    // currency label, organisations for "ACCTGROUP" with the organisation
    // label; Empty when there is nothing to offer.
    virtual Variant GetInfoToShow(const std::string& func, const std::string& what,
                                  const std::string& extra) = 0;
};

class GlobalObj : public Server {
  public:
    // The names of the account sets the driver's user may use.
    virtual std::vector<std::string> GetCsDsnList() = 0;
    // The PropsString of the named account set; "" when there is none.
    virtual std::string DsnPropsString(const std::string& name) = 0;
};

}  // namespace qrv
