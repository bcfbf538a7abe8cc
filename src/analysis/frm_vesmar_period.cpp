// The current accounting period of the analysis dialog: read from the
// accounting-function server before the dialog opens, and split into the
// year and the period that every year and period box falls back to.
#include <ctime>
#include <memory>
#include <optional>

#include "analysis/frm_vesmar.h"
#include "analysis/frm_vesmar_period.h"
#include "platform/object_factory.h"
#include "platform/servers.h"
#include "platform/text.h"
#include "services/login_context.h"
#include "services/translate.h"

namespace qrv::analysis {

void LoadCurrentPeriod() {
    AnalysisState& state = AnalysisModule();
    std::unique_ptr<Acct> acct;
    try {
        acct = GlobalObjectFactory().Create<Acct>(progid::kAcct);
    } catch (const std::exception&) {
        // no accounting server: every value stays unknown
    }
    auto ask = [&acct](const char* key) -> std::optional<long> {
        if (!acct) return std::nullopt;
        try {
            return acct->GetSysInfo(GetPropsString(), key);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
    const long year = ask("CurrentYear").value_or(0);
    const long period = ask("CurrentPeriod").value_or(0);
    if (auto count = ask("PeriodCount")) state.PeriodCount = *count;
    state.CurYearPeriod = year != 0 && period != 0 ? std::to_string(year) + TransText("年") +
                                                         std::to_string(period) + TransText("期")
                                                   : TransText("本年本期");
}

YearPeriod CurrentYearPeriod(const std::string& cur_year_period) {
    const std::string year_word = TransText("年");
    const std::string period_word = TransText("期");
    const long y = text::InStr(cur_year_period, year_word);
    const long p = y > 0 ? text::InStr(cur_year_period, period_word, y + text::Len(year_word)) : 0;
    if (cur_year_period != TransText("本年本期") && p > 0) {
        YearPeriod parts{
            text::Left(cur_year_period, y - 1),
            text::Mid(cur_year_period, y + text::Len(year_word), p - y - text::Len(year_word))};
        if (text::IsNumeric(parts.year) && text::IsNumeric(parts.period)) return parts;
    }
    // The placeholder, or a text that does not read as a year and a period:
    // today's calendar year and month.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {std::to_string(local.tm_year + 1900), std::to_string(local.tm_mon + 1)};
}

}  // namespace qrv::analysis
