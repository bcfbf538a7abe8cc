/*
 * Works on one code line of a batch-filled block through BlockLines, which addresses cells as a
 * line and a position whether the block runs across or down. Locate finds the header above the
 * item and reads the item's first data formula for the function, the account set and the account
 * and item parts. Expand collapses the lines an earlier expansion left. It then asks the account,
 * management-account or item servers for the sub-levels, using the login's props or the named
 * set's props. Finally it inserts one line per record, with copied formulas whose code is
 * replaced. Collapse and Expand rely on the fields that Locate sets.
 */
#include "expansion/item_expansion.h"

#include "batchfill/batch_fill_right.h"
#include "expansion/fill_formula.h"
#include "platform/object_factory.h"
#include "platform/servers.h"
#include "platform/text.h"
#include "services/translate.h"

namespace qrv::expansion {
namespace {

// A numeric code gets a leading apostrophe so the sheet keeps it as text: "1122" stays "1122"
// rather than becoming the number 1122.
std::string CodeText(const std::string& code) { return text::IsNumeric(code) ? "'" + code : code; }

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           text::EqualsNoCase(std::string_view(text).substr(0, prefix.size()), prefix);
}

// The servers' filter that selects the records whose parent is `id`.
std::string Filter(std::int32_t id) { return " FParentID=" + std::to_string(id); }

}  // namespace

// The block runs across when neither an account-code column nor an item-code column was found. It
// is the item case when the account code has neither a column nor a row. When across, the line is
// the column and the position is the row.
ItemExpansion::ItemExpansion(Sheet& sheet, const HeaderPositions& p, long row, long col,
                             std::string login_props)
    : lines_(sheet, p.AcctCodeCol == 0 && p.ItemCodeCol == 0),
      item_case_(p.AcctCodeCol == 0 && p.AcctCodeRow == 0),
      line_(lines_.Across() ? col : row),
      position_(lines_.Across() ? row : col),
      login_props_(std::move(login_props)) {}

bool ItemExpansion::Locate() {
    code_ = lines_.Text(line_, position_);
    const std::string header = TransText(item_case_ ? "核算项目代码" : "科目代码");
    for (long l = line_ - 1; l >= 1 && header_ == 0; --l)
        if (lines_.Text(l, position_) == header) header_ = l;
    if (header_ == 0) return false;
    if (item_case_) {
        // Item case: the code and name take two positions, so data starts at the code plus 2.
        // Account case: the item code and name add two more when present, so data starts at the
        // code plus 4.
        data_ = position_ + 2;
    } else {
        items_present_ = position_ + 2 <= lines_.LastPosition() &&
                         lines_.Text(header_, position_ + 2) == TransText("核算项目代码");
        data_ = position_ + (items_present_ ? 4 : 2);
    }
    const FillFormulaParts reference =
        ReadFillFormula(data_ <= lines_.LastPosition() ? lines_.Formula(line_, data_) : "");
    function_ = reference.function;
    source_ = reference.source;
    item_part_ = reference.item;
    account_part_ = reference.account;
    return true;
}

// An earlier expansion's line holds a sub-level code of the item: for an
// accounting item a longer code that begins with it, for an account or a
// cash-flow item a code below it in the hierarchy; and it belongs to the same
// account (item case) or the same item (account case with items).
bool ItemExpansion::IsEarlierExpansion(long line) const {
    const std::string code = lines_.Text(line, position_);
    if (item_case_) {
        // The code must be strictly longer than the item's code and begin with it: under item 01,
        // 0101 qualifies but 01 itself does not.
        if (code.size() <= code_.size() || !StartsWithNoCase(code, code_)) return false;
        return ReadFillFormula(lines_.Formula(line, data_)).account == account_part_;
    }
    // The dot requires a true child in the hierarchy: 1122.01 and 1122.01.03 match 1122, but 11220
    // does not.
    if (!StartsWithNoCase(code, code_ + ".")) return false;
    return !items_present_ || ReadFillFormula(lines_.Formula(line, data_)).item == item_part_;
}

long ItemExpansion::Collapse() {
    long removed = 0;
    // Line_+1 names the next line again after each deletion; the loop stops at the first line that
    // is not a sub-level, so only the unbroken run after the item goes.
    while (line_ + 1 <= lines_.LastLine() && IsEarlierExpansion(line_ + 1)) {
        lines_.Delete(line_ + 1);
        ++removed;
    }
    return removed;
}

std::string ItemExpansion::Props() const {
    // Without an account set in the formula, the login's own props are used.
    return source_.empty() ? login_props_ : GetAcctSetProps(login_props_, source_);
}

Recordset ItemExpansion::FetchSubLevels(const std::string& props) {
    ObjectFactory& factory = GlobalObjectFactory();
    if (item_case_) {
        // The item class is the text after the last "-" of the name cell: "A-B" gives "B", and a
        // name without "-" is used whole.
        const std::string name = lines_.Text(line_, position_ + 1);
        const std::size_t dash = name.rfind('-');
        const std::string class_text = dash == std::string::npos ? name : name.substr(dash + 1);
        return factory.Create<RptPropItemInfo>(progid::kRptPropItemInfo)
            ->GetSubItem(props, code_, class_text);
    }
    if (function_ == "ACCT" || function_ == "ACCTGROUP" || function_ == "MGACCT") {
        // MGACCT reads from the management-account server by FMgAcctID; ACCT and ACCTGROUP read
        // from the account server by FAccountID. Both servers are held as AccountListServer and
        // freed when the call returns.
        auto server = function_ == "MGACCT"
                          ? std::unique_ptr<AccountListServer>(
                                factory.Create<MgAccountInfo>(progid::kMgAccountInfo))
                          : std::unique_ptr<AccountListServer>(
                                factory.Create<AccountInfo>(progid::kAccountInfo));
        const char* id_field = function_ == "MGACCT" ? "FMgAcctID" : "FAccountID";
        const std::int32_t id = server->GetDetailByNumber(props, code_).Field(id_field).ToLong();
        return server->GetList(props, 1, Filter(id));
    }
    if (function_ == "ACCTCASH") {
        auto server = factory.Create<RptPropItemInfo>(progid::kRptPropItemInfo);
        const std::int32_t id =
            server->GetCashDetailByNumber(props, code_).Field("FItemID").ToLong();
        return server->GetCashSubItem(props, Filter(id));
    }
    // Every other function lands here, including "" when no data formula was read.
    throw Error(qrv::errnum::kInvalidProcedureCall,
                "The formula's function " + function_ + " has no sub-levels to expand into",
                "ExpandItem");
}

std::vector<SubLevel> ItemExpansion::Expand() {
    // Collapsing first makes a repeated expansion replace the earlier lines instead of adding a
    // second set.
    Collapse();
    Recordset records = FetchSubLevels(Props());
    return WriteSubLevels(records);
}

std::vector<SubLevel> ItemExpansion::WriteSubLevels(Recordset& records) {
    std::vector<SubLevel> added;
    // With no records nothing is inserted, but the lines of an earlier expansion are already gone.
    if (records.RecordCount() == 0) return added;
    // Every data formula of the item that names it, with the place the item's
    // code holds in that formula: each sub-level gets a copy with its own code
    // there.
    struct DataFormula {
        long position;
        std::string formula;
        std::size_t at;
    };
    std::vector<DataFormula> formulas;
    // The item's formulas are read once, before insertion, and only those that contain the item's
    // code are copied to the new lines.
    for (long p = data_; p <= lines_.LastPosition(); ++p) {
        std::string formula = lines_.Formula(line_, p);
        // The item case takes the code after the first argument's last "|", so an equal string in
        // the account part is not replaced.
        const std::size_t at = item_case_ ? ItemCodePosition(formula, code_)
                                          : qrv::expansion::CodePosition(formula, code_);
        if (at != std::string::npos) formulas.push_back({p, std::move(formula), at});
    }
    // The sub-levels take new lines directly after the item, in the servers'
    // order, inserted at once so that the sheet moves its later lines once.
    lines_.InsertWithFormatsOf(line_ + 1, records.RecordCount(), line_);
    long line = line_;
    for (records.MoveFirst(); !records.IsEOF(); records.MoveNext()) {
        ++line;
        const std::string code = records.Field("FNumber").ToText();
        const long level = records.Field("FLevel").ToLong();
        lines_.At(line, position_)->SetCellValue(Variant(CodeText(code)));
        lines_.At(line, position_ + 1)
            ->SetCellValue(Variant("'" + text::Repeat(" ", 2 * (level - 1)) +
                                   records.Field("FName").ToText()));
        if (item_case_) {
            // Item case: the two cells before the code are copied unchanged from the item's line.
            for (long p : {position_ - 1, position_ - 2})
                lines_.At(line, p)->SetCellValue(Variant(CodeText(lines_.Text(line_, p))));
        } else if (items_present_) {
            // Account case with items: the item code and item name cells are copied from the
            // item's line.
            lines_.At(line, position_ + 2)
                ->SetCellValue(Variant(CodeText(lines_.Text(line_, position_ + 2))));
            lines_.At(line, position_ + 3)
                ->SetCellValue(Variant("'" + lines_.Text(line_, position_ + 3)));
        }
        for (const DataFormula& f : formulas)
            lines_.At(line, f.position)
                ->SetFormula(std::string(f.formula).replace(f.at, code_.size(), code));
        bool detail = true;
        // A server whose records lack FDetail raises qrv::Error here.
        try {
            detail = records.Field("FDetail").AsBool();
        } catch (const Error&) {
            // A server without the detail flag: the line is taken as a detail.
        }
        added.push_back(SubLevel{code, detail});
    }
    return added;
}

}  // namespace qrv::expansion
