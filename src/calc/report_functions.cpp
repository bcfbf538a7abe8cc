/*
 * Evaluates the ledger report functions for one login. Call stops at any error argument, turns the
 * year and period arguments into a PeriodRange relative to the login's current year and period,
 * and asks Sources for the account sets the call reads. Sources caches those sets per function
 * name and source text, and keeps one Source per PropsString and hierarchy, so every call reaching
 * that set and hierarchy shares its database and loaded figures. Figure has Cover load the years
 * the range spans, looks up the code and any item, and computes the figure, which Call sums over
 * the sets and rounds to cents.
 */
#include "calc/report_functions.h"

#include <algorithm>
#include <cmath>

#include "batchfill/batch_fill_right.h"
#include "platform/text.h"
#include "suite/ledger_props.h"

namespace qrv::calc {
namespace {

// Reads the first row of sys_info for `key` as a whole number, or gives `fallback` when no row
// matches, so a ledger without PeriodCount counts 12 periods.
std::int32_t SysValue(suite::LedgerDb& db, const char* key, std::int32_t fallback) {
    RecordTable t = db.Query("SELECT value FROM sys_info WHERE key = $1", {key});
    return t.rows.empty() ? fallback : t.rows[0][0].ToLong();
}

// Any name other than ACCTCASH and MGACCT, ACCT and ACCTGROUP included, sums by accounts.
Dimension DimensionOf(const std::string& name) {
    return name == "ACCTCASH" ? Dimension::kCashItem
           : name == "MGACCT" ? Dimension::kMgAccount
                              : Dimension::kAccount;
}

// An argument as text: a number as the cell shows it ("1001").
std::string TextArg(const std::vector<Value>& args, std::size_t i) {
    return i < args.size() ? text::Trim(ToText(args[i])) : "";
}

// A missing argument or a text that is no number is 0, and the fraction is cut toward zero, so
// -1.7 gives -1, which Periods reads as one before the current.
double NumberArg(const std::vector<Value>& args, std::size_t i) {
    if (i >= args.size()) return 0;
    return std::trunc(ToNumber(args[i]).value_or(0));
}

// Every separator starts a new part and each part is trimmed, so "1001||A" gives three parts with
// an empty middle one, and a text without `sep` gives one.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::size_t b = 0;
    for (std::size_t e; (e = s.find(sep, b)) != std::string::npos; b = e + 1)
        parts.push_back(text::Trim(s.substr(b, e - b)));
    parts.push_back(text::Trim(s.substr(b)));
    return parts;
}

// The nearest double to a whole number of cents.
double Cents(double x) { return std::round(x * 100) / 100; }

}  // namespace

// One account set read under one hierarchy; db and figures stay null until Cover first needs them.
struct ReportFunctions::Source {
    std::string props;
    Dimension dimension;
    std::unique_ptr<suite::LedgerDb> db;  // null for the login's own set
    std::unique_ptr<LedgerFigures> figures;
};

ReportFunctions::ReportFunctions(std::string login_props) : login_props_(std::move(login_props)) {
    login_db_ =
        suite::OpenLedgerDb(suite::ParseLedgerLocation(login_props_), suite::OpenMode::kRead);
    year_ = SysValue(*login_db_, "CurrentYear", 0);
    period_ = SysValue(*login_db_, "CurrentPeriod", 1);
    // The period count is kept within 1..12 so that the loop in Periods, which steps back by it,
    // always ends.
    period_count_ = std::clamp(SysValue(*login_db_, "PeriodCount", kMaxPeriods), 1, kMaxPeriods);
}

ReportFunctions::~ReportFunctions() = default;

bool ReportFunctions::IsReportFunction(const std::string& name) {
    return name == "ACCT" || name == "ACCTCASH" || name == "ACCTGROUP" || name == "MGACCT";
}

// Years 0 and below count back from the login's current year, periods 0 and
// below from its current period; a period before the first reaches into the
// years before.
PeriodRange ReportFunctions::Periods(const std::vector<Value>& args) const {
    const double year_arg = NumberArg(args, 3);
    // A year of 0 or below counts back from the current year: with current year Y, 0 gives Y and
    // -2 gives Y-2.
    const int year =
        year_arg <= 0 ? year_ + static_cast<int>(year_arg) : static_cast<int>(year_arg);
    // Both ends start from the same resolved year. A period below 1 borrows whole years: with
    // current period 2, 12 periods and argument -3, p is -1, then 11 of the year before.
    auto resolve = [&](double arg, int& y, int& p) {
        y = year;
        p = arg <= 0 ? period_ + static_cast<int>(arg) : static_cast<int>(arg);
        while (p < 1) p += period_count_, --y;
    };
    PeriodRange r;
    r.period_count = period_count_;
    resolve(NumberArg(args, 4), r.start_year, r.start_period);
    resolve(NumberArg(args, 5), r.end_year, r.end_period);
    return r;
}

const std::vector<ReportFunctions::Source*>& ReportFunctions::Sources(const std::string& name,
                                                                      const std::string& source) {
    // The result is kept under (name, source) for this object's life, so the registry lookup in
    // AccountSets runs once per pair; an empty result is kept too and gives #REF! each time.
    auto [known, fresh] = calls_.try_emplace({name, source});
    if (!fresh) return known->second;
    const Dimension dimension = DimensionOf(name);
    for (std::string& props : AccountSets(name == "ACCTGROUP", source)) {
        // ACCT and ACCTGROUP both sum by accounts, so a set they both reach shares one Source,
        // while MGACCT and ACCTCASH each get their own.
        std::unique_ptr<Source>& s = sources_[{props, dimension}];
        if (!s) s = std::make_unique<Source>(Source{std::move(props), dimension, nullptr, nullptr});
        known->second.push_back(s.get());
    }
    return known->second;
}

// The PropsStrings of the account sets a call reads: the login's for "", the
// set of that name, or for ACCTGROUP every set of the organisation.
std::vector<std::string> ReportFunctions::AccountSets(bool group, const std::string& source) {
    // An empty source reads the login's own set without querying the registry.
    if (source.empty()) return {login_props_};
    std::vector<std::string> names = {source};
    // For ACCTGROUP `source` is the organisation code, and the names become its sets in name
    // order; with no set listed the result is empty.
    if (group) {
        names.clear();
        for (const auto& r : login_db_
                                 ->Query("SELECT set_name FROM organisation_account_sets "
                                         "WHERE org_code = $1 ORDER BY set_name",
                                         {source})
                                 .rows)
            names.push_back(r[0].AsString());
    }
    std::vector<std::string> props;
    for (const std::string& n : names) {
        std::string p = GetAcctSetProps(login_props_, n);
        // One set without a PropsString empties the whole result, which Call reports as #REF!
        // instead of summing the other sets.
        if (p.empty()) return {};
        props.push_back(p);
    }
    return props;
}

Value ReportFunctions::Call(const std::string& name, const std::vector<Value>& args) {
    // The first error argument is returned as it stands.
    for (const Value& a : args)
        if (AsError(a)) return a;
    FigureQuery query;
    // Argument positions: 0 the code, 1 type, 2 currency, 3 to 5 year, start and end period, 6 the
    // source.
    query.type = text::UCase(TextArg(args, 1));
    query.currency = text::UCase(TextArg(args, 2));
    query.range = Periods(args);
    const std::vector<Source*>& sets = Sources(name, TextArg(args, 6));
    if (sets.empty()) return Error(kRefError);
    const std::string what = TextArg(args, 0);
    double sum = 0;
    for (Source* source : sets) {
        Value v = Figure(*source, what, query);
        // The first set that gives an error ends the sum with that error.
        if (AsError(v)) return v;
        sum += std::get<double>(v);
    }
    return Cents(sum);  // the sets' figures are in cents; their sum is too
}

// One account set's figure; "what" is "code" or "code|item class|item code".
Value ReportFunctions::Figure(Source& source, const std::string& what, FigureQuery query) {
    // Cover gets the years in order, since the end year may come before the start year.
    Cover(source, std::min(query.range.start_year, query.range.end_year),
          std::max(query.range.start_year, query.range.end_year));
    const LedgerFigures& figures = *source.figures;
    std::optional<std::int32_t> id;
    std::vector<std::string> parts;
    // A code without "|" names the entry alone; otherwise the first part is the entry's code.
    if (what.find('|') == std::string::npos) {
        id = figures.Find(what);
    } else {
        parts = Split(what, '|');
        id = figures.Find(parts[0]);
    }
    if (!id) return Error(kRefError);
    query.id = *id;
    // An item counts only as exactly three parts under the account hierarchy; any other split
    // text, such as two parts or an item for MGACCT, is #VALUE!, while an unknown code or item is
    // #REF!.
    if (parts.size() == 3 && source.dimension == Dimension::kAccount) {
        std::optional<std::int32_t> item = figures.FindItem(parts[1], parts[2]);
        if (!item) return Error(kRefError);
        query.item = *item;
    } else if (!parts.empty()) {
        return Error(kValueError);
    }
    std::optional<double> v = ComputeFigure(figures, source.dimension, query);
    // ComputeFigure giving no value is #VALUE!.
    if (!v) return Error(kValueError);
    return Cents(*v);
}

// Loads the years of `source` it does not hold yet.
void ReportFunctions::Cover(Source& source, int first_year, int last_year) {
    // The database is opened at first use; the login's own set reuses login_db_ rather than
    // opening a second connection.
    if (!source.figures) {
        if (source.props != login_props_)
            source.db = suite::OpenLedgerDb(suite::ParseLedgerLocation(source.props),
                                            suite::OpenMode::kRead);
        source.figures =
            std::make_unique<LedgerFigures>(source.db ? *source.db : *login_db_, source.dimension);
    }
    // loads_ counts only the calls for which LedgerFigures::Cover reports that it loaded years.
    if (source.figures->Cover(first_year, last_year)) ++loads_;
}

}  // namespace qrv::calc
