/*
 * Rebuilds report-function calls from their parsed arguments with new periods or a new data type,
 * and splices them into the formula in place of the originals. AppendCall writes one call in the
 * fixed argument order. SpliceCalls copies the text between the calls that FindReportCalls found
 * and hands each call to a rewrite callback. PeriodRewriter keeps the trimmed formula and its
 * calls, so that For can be called once per period set.
 */
#include "analysis/formula_rewrite.h"

#include "platform/text.h"

namespace qrv::analysis {
namespace {

const std::string kEmptyText = "\"\"";
constexpr std::size_t kSourceArg = 6;  // zero-based: the seventh argument, the source

// Argument `i` as written, or "" when the call has none there or a blank one.
const std::string& ArgOrEmpty(const ReportCall& call, std::size_t i) {
    // A missing argument and one made only of spaces both yield the two-quote text, so AppendCall
    // still writes its seven leading arguments.
    if (i >= call.args.size() || call.args[i].find_first_not_of(' ') == std::string::npos)
        return kEmptyText;
    return call.args[i];
}

void AppendArg(std::string& out, const std::string& arg) {
    out += ',';
    out += arg;
}

// Appends the rebuilt call to `out`.
void AppendCall(std::string& out, const ReportCall& call, const std::string& data_type,
                const PeriodTriple& periods) {
    out += call.name;
    out += '(';
    // The first argument is written as it stands, so the call needs at least one argument.
    out += call.args[0];
    AppendArg(out, data_type);
    AppendArg(out, ArgOrEmpty(call, 2));
    // Arguments 4 to 6 are replaced: for year Y and periods 2 to 5 they read ",Y,2,5".
    AppendArg(out, std::to_string(periods.year));
    AppendArg(out, std::to_string(periods.start));
    AppendArg(out, std::to_string(periods.end));
    AppendArg(out, ArgOrEmpty(call, kSourceArg));
    for (std::size_t i = kSourceArg + 1; i < call.args.size(); ++i) AppendArg(out, call.args[i]);
    out += ')';
}

std::string BuildCall(const ReportCall& call, const std::string& data_type,
                      const PeriodTriple& periods) {
    std::string out;
    AppendCall(out, call, data_type, periods);
    return out;
}

// `formula` with each of its report `calls` replaced by `rewrite` of it.
template <typename Rewrite>
std::string SpliceCalls(const std::string& formula, const std::vector<ReportCall>& calls,
                        Rewrite rewrite) {
    std::string out;
    out.reserve(formula.size() + 16 * calls.size());
    std::size_t done = 0;
    for (const auto& call : calls) {
        // Each copy starts where the previous call ended, so the calls must come in text order and
        // must not overlap.
        out.append(formula, done, call.offset - done);
        rewrite(out, call);
        done = call.offset + call.length;
    }
    out.append(formula, done);
    return out;
}

}  // namespace

std::string RewriteCallPeriods(const ReportCall& call, const PeriodTriple& periods) {
    return BuildCall(call, ArgOrEmpty(call, 1), periods);
}

// The calls are found in formula_, the trimmed text, so their offsets match what For splices;
// formula_ is declared first and is therefore set first.
PeriodRewriter::PeriodRewriter(const std::string& formula)
    : formula_(text::Trim(formula)), calls_(FindReportCalls(formula_)) {}

std::string PeriodRewriter::For(const PeriodTriple& periods) const {
    return SpliceCalls(formula_, calls_, [&](std::string& out, const ReportCall& call) {
        AppendCall(out, call, ArgOrEmpty(call, 1), periods);
    });
}

std::string RewriteFormulaPeriods(const std::string& formula, const PeriodTriple& periods) {
    return PeriodRewriter(formula).For(periods);
}

std::string RewriteCallForBase(const ReportCall& call, BaseKind kind, const PeriodTriple& periods) {
    // ACCTCASH calls are joined from their own arguments without the padding or the new periods of
    // AppendCall.
    if (text::EqualsNoCase(call.name, "ACCTCASH")) {
        std::string same = call.name + "(";
        for (std::size_t i = 0; i < call.args.size(); ++i) same += (i ? "," : "") + call.args[i];
        return same + ")";
    }
    switch (kind) {
        case BaseKind::YearStart:
            return BuildCall(call, "\"C\"", {periods.year, 1, 1});
        case BaseKind::HighestBudget:
            return BuildCall(call, "\"BG\"", periods);
        case BaseKind::LowestBudget:
            return BuildCall(call, "\"BD\"", periods);
        case BaseKind::GivenPeriod:
            break;
    }
    // A given base period keeps the call's own data type and moves only the periods.
    return RewriteCallPeriods(call, periods);
}

std::string RewriteFormulaForBase(const std::string& formula, BaseKind kind,
                                  const PeriodTriple& periods) {
    return SpliceCalls(formula, FindReportCalls(formula),
                       [&](std::string& out, const ReportCall& call) {
                           out += RewriteCallForBase(call, kind, periods);
                       });
}

}  // namespace qrv::analysis
