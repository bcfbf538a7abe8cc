#include "analysis/formula_rewrite.h"

#include <functional>

#include "platform/text.h"

namespace qrv::analysis {
namespace {

constexpr const char* kEmptyText = "\"\"";
constexpr std::size_t kSourceArg = 6;  // zero-based: the seventh argument, the source

// Argument `i` as written, or "" when the call has none there or a blank one.
std::string ArgOrEmpty(const ReportCall& call, std::size_t i) {
    if (i >= call.args.size() || text::Trim(call.args[i]).empty()) return kEmptyText;
    return call.args[i];
}

std::string BuildCall(const ReportCall& call, const std::string& data_type,
                      const PeriodTriple& periods) {
    std::string out = call.name + "(" + call.args[0] + "," + data_type + "," + ArgOrEmpty(call, 2);
    out += "," + std::to_string(periods.year) + "," + std::to_string(periods.start) + "," +
           std::to_string(periods.end) + "," + ArgOrEmpty(call, kSourceArg);
    for (std::size_t i = kSourceArg + 1; i < call.args.size(); ++i) out += "," + call.args[i];
    return out + ")";
}

// `formula` with every report call replaced by `rewrite` of it.
std::string SpliceCalls(const std::string& formula,
                        const std::function<std::string(const ReportCall&)>& rewrite) {
    std::string out;
    std::size_t done = 0;
    for (const auto& call : FindReportCalls(formula)) {
        out.append(formula, done, call.offset - done);
        out += rewrite(call);
        done = call.offset + call.length;
    }
    out.append(formula, done);
    return out;
}

}  // namespace

std::string RewriteCallPeriods(const ReportCall& call, const PeriodTriple& periods) {
    return BuildCall(call, ArgOrEmpty(call, 1), periods);
}

std::string RewriteFormulaPeriods(const std::string& formula, const PeriodTriple& periods) {
    return SpliceCalls(text::Trim(formula),
                       [&](const ReportCall& call) { return RewriteCallPeriods(call, periods); });
}

std::string RewriteCallForBase(const ReportCall& call, BaseKind kind, const PeriodTriple& periods) {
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
    return RewriteCallPeriods(call, periods);
}

std::string RewriteFormulaForBase(const std::string& formula, BaseKind kind,
                                  const PeriodTriple& periods) {
    return SpliceCalls(
        formula, [&](const ReportCall& call) { return RewriteCallForBase(call, kind, periods); });
}

}  // namespace qrv::analysis
