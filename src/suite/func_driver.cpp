// QRVFuncDriver2.FuncInfo and QRVFuncDriver2.GlobalObj: the report-function
// driver. Its context (DefPropsString, CurPropsString, RptYear, ...) is one
// per registration, shared by every FuncInfo and GlobalObj created from it.
#include <array>
#include <map>

#include "platform/servers.h"
#include "platform/text.h"
#include "qrvvesmar/error.h"
#include "suite/account_sets.h"
#include "suite/ledger_access.h"

namespace qrv::suite {
namespace {

// GetInfoToShow answers only these function names, trimmed and compared without case.
constexpr std::array<const char*, 3> kReportFunctions = {"ACCT", "ACCTCASH", "ACCTGROUP"};
// The parameter labels of the dialog, in the languages of the suite.
constexpr std::array<const char*, 3> kCurrencyLabels = {"货币", "貨幣", "CURRENCY"};
// Both English spellings are accepted.
constexpr std::array<const char*, 4> kOrganisationLabels = {"组织机构", "組織機構", "ORGANIZATION",
                                                            "ORGANISATION"};
// Written into row 0, above the code and name columns.
constexpr const char* kHeaderCode = "代码";
constexpr const char* kHeaderName = "名称";

// Properties are stored under the upper-cased name, so SetProperties and the reads match whatever
// the caller's case.
struct DriverContext {
    std::map<std::string, Variant> properties;  // keyed by the upper-cased name

    std::string Text(const char* name) const {
        auto it = properties.find(text::UCase(name));
        // A missing property reads as empty text.
        return it == properties.end() ? "" : it->second.ToText();
    }
    // The PropsString the functions work on: the current one, else the
    // default (the login's).
    std::string Props() const {
        std::string current = Text("CurPropsString");
        return current.empty() ? LoginProps() : current;
    }
    // The login's PropsString, whose user the account sets are listed for.
    std::string LoginProps() const {
        std::string props = Text("DefPropsString");
        // Props falls back to this value, so it raises too when both PropsStrings are empty.
        if (props.empty())
            throw Error(errnum::kInvalidProcedureCall,
                        "The report-function driver has no PropsString", "QRVFuncDriver2");
        return props;
    }
};

template <std::size_t N>
bool IsOneOf(const std::string& value, const std::array<const char*, N>& choices) {
    for (const char* choice : choices)
        if (text::EqualsNoCase(value, choice)) return true;
    return false;
}

// Header row, one row per code and name, end row; Empty without rows.
Variant ChoiceTable(const RecordTable& t) {
    if (t.rows.empty()) return Variant();
    // Three result rows give last = 4: rows 1–3 hold the data and row 4 is left as the end row.
    // Only the first two columns are read.
    long last = static_cast<long>(t.rows.size()) + 1;
    VariantArray table(0, last, 1, 2);
    table.At(0, 1) = Variant(kHeaderCode);
    table.At(0, 2) = Variant(kHeaderName);
    for (long r = 1; r < last; ++r) {
        table.At(r, 1) = t.rows[static_cast<std::size_t>(r - 1)][0];
        table.At(r, 2) = t.rows[static_cast<std::size_t>(r - 1)][1];
    }
    return Variant(std::move(table));
}

// Shares its DriverContext with every FuncInfo and GlobalObj from the same registration.
class LedgerFuncInfo : public FuncInfo {
  public:
    LedgerFuncInfo(LedgerAccess access, std::shared_ptr<DriverContext> context)
        : access_(std::move(access)), context_(std::move(context)) {}

    // An unknown name gives an Empty Variant.
    Variant Properties(const std::string& name) const override {
        auto it = context_->properties.find(text::UCase(name));
        return it == context_->properties.end() ? Variant() : it->second;
    }

    // A value set here is visible to later objects of the same registration.
    void SetProperties(const std::string& name, const Variant& value) override {
        context_->properties[text::UCase(name)] = value;
    }

    Variant GetInfoToShow(const std::string& func, const std::string& what,
                          const std::string&) override {
        // Other functions get Empty before any ledger is opened.
        if (!IsOneOf(text::Trim(func), kReportFunctions)) return Variant();
        const char* sql = nullptr;
        if (IsOneOf(text::Trim(what), kCurrencyLabels)) {
            sql = "SELECT code, name FROM currencies ORDER BY code";
        } else if (text::EqualsNoCase(text::Trim(func), "ACCTGROUP") &&
                   IsOneOf(text::Trim(what), kOrganisationLabels)) {
            sql = "SELECT code, name FROM organisations ORDER BY code";
        } else {
            return Variant();
        }
        // Opens the current PropsString's ledger, or else the login's.
        LedgerSession s = access_.Open(context_->Props());
        return ChoiceTable(s.db->Query(sql, {}));
    }

  private:
    LedgerAccess access_;
    std::shared_ptr<DriverContext> context_;
};

// Takes the context as const, so it only reads what a FuncInfo set.
class LedgerGlobalObj : public GlobalObj {
  public:
    LedgerGlobalObj(LedgerAccess access, std::shared_ptr<const DriverContext> context)
        : access_(std::move(access)), context_(std::move(context)) {}

    std::vector<std::string> GetCsDsnList() override {
        std::vector<std::string> names;
        // Uses LoginProps, so the list follows the login's user even after CurPropsString is set.
        for (const auto& row : AccountSetsOfUser(access_, context_->LoginProps()).rows)
            names.push_back(row[0].ToText());
        return names;
    }

    // Returns the PropsString of the first set with exactly this name, or empty text when none
    // matches.
    std::string DsnPropsString(const std::string& name) override {
        for (const auto& row : AccountSetsOfUser(access_, context_->LoginProps()).rows)
            if (row[0].ToText() == name) return row[1].ToText();
        return "";
    }

  private:
    LedgerAccess access_;
    std::shared_ptr<const DriverContext> context_;
};

}  // namespace

void RegisterFuncDriver(ObjectFactory& factory, const LedgerAccess& access) {
    // One context per registration call; both lambdas capture it and a copy of `access`.
    auto context = std::make_shared<DriverContext>();
    factory.Register(progid::kFuncInfo, [access, context] {
        return std::make_unique<LedgerFuncInfo>(access, context);
    });
    factory.Register(progid::kGlobalObj, [access, context] {
        return std::make_unique<LedgerGlobalObj>(access, context);
    });
}

}  // namespace qrv::suite
