// Trend analysis benchmark, file to file: a sheet of 10,000 rows with report
// formulas in three columns gets a trend analysis of 12 steps on those
// columns (360,000 new formulas).
//   trend_bench [absolute|fixed|chain] [OUT]
// The input workbook is made first and not timed; then BookContent put, the
// analysis (BuildAnalysis, as the dialog's OK runs it) and BookContent get
// are timed. Read peak memory with /usr/bin/time -v.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "analysis/analysis_builders.h"
#include "sheet/xws_control.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr long kRows = 10000;
constexpr long kAnalysisColumns = 3;
const char* const kTypes[] = {"Y", "JF", "DF"};

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

std::string Code(long i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "1001.01.%04ld", i);
    return buf;
}

// Row 1 titles; column A the code, columns B to D one report figure each.
qrv::Bytes MakeInput() {
    qrv::sheet::XwsControl control;
    auto sheet = control.SheetList().Item(1);
    sheet->Cells(1, 1)->SetCellValue(qrv::Variant("科目"));
    for (long c = 0; c < kAnalysisColumns; ++c)
        sheet->Cells(1, 2 + c)->SetCellValue(qrv::Variant(std::string("金额") + kTypes[c]));
    for (long i = 1; i <= kRows; ++i) {
        std::string code = Code(i);
        sheet->Cells(i + 1, 1)->SetCellValue(qrv::Variant("'" + code));
        for (long c = 0; c < kAnalysisColumns; ++c)
            sheet->Cells(i + 1, 2 + c)
                ->SetFormula("=ACCT(\"" + code + "\",\"" + kTypes[c] + "\",\"\",0,0,0,\"\")");
    }
    return control.BookContent().AsBytes();
}

qrv::analysis::TrendKind KindOf(const std::string& name) {
    if (name == "fixed") return qrv::analysis::TrendKind::FixedBase;
    if (name == "chain") return qrv::analysis::TrendKind::Chain;
    return qrv::analysis::TrendKind::Absolute;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace qrv::analysis;
    TrendOptions options;
    options.ref_year = 2001, options.ref_period = 1;
    options.ana_year = 2002, options.ana_period = 1;  // 12 steps of a 12-period year
    options.kind = KindOf(argc > 1 ? argv[1] : "absolute");
    AnalysisState state;
    state.PeriodCount = 12;
    state.AnaCols = {2, 3, 4};

    qrv::Bytes input = MakeInput();
    auto start = Clock::now();
    qrv::sheet::XwsControl control;
    control.SetBookContent(qrv::Variant(input));
    double put = Seconds(start);
    auto sheet = control.SheetList().Item(1);
    BuildAnalysis(*sheet, state, options);
    double built = Seconds(start);
    qrv::Variant output = control.BookContent();
    double total = Seconds(start);
    std::printf(
        "trend: %ld rows x %ld columns x %ld steps; put %.3f s, analysis %.3f s, get %.3f s, "
        "total %.3f s; %zu bytes in, %zu bytes out\n",
        kRows, kAnalysisColumns, TrendStepCount(options, state.PeriodCount), put, built - put,
        total - built, total, input.size(), output.AsBytes().size());
    if (argc > 2)
        std::ofstream(argv[2], std::ios::binary)
            .write(reinterpret_cast<const char*>(output.AsBytes().data()),
                   static_cast<std::streamsize>(output.AsBytes().size()));
    return 0;
}
