/*
 * Builds the titles and notes of analysis columns from a period class and a period triple, passing
 * each fixed text through TransText.
 */
#include "analysis/analysis_titles.h"

#include "services/translate.h"

namespace qrv::analysis {

std::string UnitLabel(PeriodClass period_class, const PeriodTriple& periods) {
    std::string year = std::to_string(periods.year) + TransText("年");
    switch (period_class) {
        case PeriodClass::Period:
            return year + std::to_string(periods.start) + TransText("期");
        case PeriodClass::Quarter:
            // The quarter comes from the start period: (2001, 4, 6) gives "2001年2季".
            return year + std::to_string(QuarterNumber(periods.start)) + TransText("季");
        case PeriodClass::Year:
            break;
    }
    return year;
}

std::string PeriodNote(PeriodClass period_class, const PeriodTriple& periods, bool original) {
    std::string note = "(" + std::to_string(periods.year);
    switch (period_class) {
        case PeriodClass::Period:
            note += TransText("年") + std::to_string(periods.start);
            // The range appears only when it spans periods: (2001, 3, 3) gives "(2001年3期)" and
            // (2001, 1, 3) gives "(2001年1-3期)"; the other classes ignore end.
            if (periods.start < periods.end) note += "-" + std::to_string(periods.end);
            return note + TransText(original ? "期原值)" : "期)");
        case PeriodClass::Quarter:
            note += TransText("年") + std::to_string(QuarterNumber(periods.start));
            return note + TransText(original ? "季原值)" : "季)");
        case PeriodClass::Year:
            break;
    }
    return note + TransText(original ? "年原值)" : "年)");
}

std::string BaseTitle(BaseKind kind, PeriodClass period_class, const PeriodTriple& base) {
    switch (kind) {
        case BaseKind::YearStart:
            return TransText("年初数");
        case BaseKind::HighestBudget:
            return TransText("最高预算数");
        case BaseKind::LowestBudget:
            return TransText("最低预算数");
        case BaseKind::GivenPeriod:
            break;
    }
    // A given base period is titled by its unit label, such as "2001年4期" in the period class.
    return UnitLabel(period_class, base);
}

}  // namespace qrv::analysis
