// The fill command as a user runs it, on a report that openpyxl wrote;
// openpyxl reads the result back. The report holds A1:C5 (make_report.py);
// the fills go below it or beside it.
#include <fstream>
#include <vector>

#include "entry/cli_fixture.h"

namespace qrv {
namespace {

namespace fs = std::filesystem;

// The dump line of a cell of the sheet 报表: its type (s text, f formula) and
// its value as Python writes it.
std::string Cell(const std::string& ref, char type, const std::string& value) {
    // Builds one whole dump line: the word cell, the sheet-qualified reference, the type letter
    // and the value in single quotes, separated by tabs; Cell("A9", 's', "1001") gives cell,
    // 报表!A9, s and '1001'.
    return "cell\t报表!" + ref + "\t" + type + "\t'" + value + "'";
}
std::string Text(const std::string& ref, const std::string& value) { return Cell(ref, 's', value); }
std::string Formula(const std::string& ref, const std::string& formula) {
    return Cell(ref, 'f', formula);
}
// A code written as text: kept as typed, with the quote prefix.
std::vector<std::string> Code(const std::string& ref, const std::string& code) {
    // A code is expected as two lines, its text cell and a quote line for the same cell, so a code
    // written without the prefix fails the second line.
    return {Text(ref, code), "quote\t报表!" + ref};
}

class FillCommand : public testing::CommandTest {
  protected:
    // Runs fill on the report as `user` with `options`, writing out.xlsx.
    testing::CliOutcome Fill(const std::string& options, const std::string& user = "admin") {
        // Removing the earlier output first stops a file left by an earlier case from passing the
        // existence checks in ExitCodesTellWhatCameBack, which expect no out.xlsx after a refused
        // run.
        fs::remove(Path("out.xlsx"));
        return Run("fill " + Path("report.xlsx") + " -o " + Path("out.xlsx") + " " + options, user);
    }

    std::string Dump() { return CommandTest::Dump("out.xlsx"); }
};

// The cases show how options map onto the function's seven arguments: account (or cash item, or
// account|class|item), type, currency, year, start period, end period, then account set or
// organisation. Anything not given becomes "" or 0, and the type defaults to Y. Down, the headers
// run along the start row and each code gets a line; --across swaps that, so E1:E3 hold the
// headers and F and G hold one code each.
TEST_F(FillCommand, WritesAHeaderLineAndOneLinePerGeneratedRow) {
    struct Case {
        const char* what;
        std::string options;
        std::vector<std::vector<std::string>> lines;
    } cases[] = {
        {"accounts down, two data types, codes kept as text",
         "--at A8 --accounts 1001,1122 --types Y,JF",
         {{Text("A8", "科目代码"), Text("B8", "科目名称"), Text("C8", "期末余额"),
           Text("D8", "借方发生额")},
          Code("A9", "1001"),
          {Text("B9", "库存现金"), Formula("C9", R"(=ACCT("1001","Y","",0,0,0,""))"),
           Formula("D9", R"(=ACCT("1001","JF","",0,0,0,""))")},
          Code("A10", "1122"),
          {Text("B10", "应收账款"), Formula("C10", R"(=ACCT("1122","Y","",0,0,0,""))"),
           Formula("D10", R"(=ACCT("1122","JF","",0,0,0,""))")}}},
        {"accounts across",
         "--at E1 --across --accounts 1001,1122",
         {{Text("E1", "科目代码"), Text("E2", "科目名称"), Text("E3", "期末余额")},
          Code("F1", "1001"),
          {Text("F2", "库存现金"), Formula("F3", R"(=ACCT("1001","Y","",0,0,0,""))")},
          Code("G1", "1122"),
          {Text("G2", "应收账款"), Formula("G3", R"(=ACCT("1122","Y","",0,0,0,""))")}}},
        {"an account with items",
         "--at A8 --accounts 1122 --item-class 客户 --items 01,02",
         {{Text("A8", "科目代码"), Text("B8", "科目名称"), Text("C8", "核算项目代码"),
           Text("D8", "核算项目名称"), Text("E8", "期末余额")},
          Code("A9", "1122"),
          Code("C9", "01"),
          {Text("D9", "华东公司"), Formula("E9", R"(=ACCT("1122|客户|01","Y","",0,0,0,""))")},
          Code("C10", "02"),
          {Text("D10", "华南公司"), Formula("E10", R"(=ACCT("1122|客户|02","Y","",0,0,0,""))")}}},
        {"cash-flow items, indented by level",
         "--at A8 --function ACCTCASH --cash-items 01,01.01 --indent 2",
         {{Text("A8", "科目代码"), Text("C8", "原币金额")},
          Code("A9", "01"),
          {Text("B9", "经营活动产生的现金流量"),
           Formula("C9", R"(=ACCTCASH("01","Y","",0,0,0,""))")},
          Code("A10", "01.01"),
          {Text("B10", "  销售商品、提供劳务收到的现金"),
           Formula("C10", R"(=ACCTCASH("01.01","Y","",0,0,0,""))")}}},
        {"ACCTGROUP of an organisation",
         "--at A8 --function ACCTGROUP --organisation 01 --accounts 1001 --types JF",
         {{Formula("C9", R"(=ACCTGROUP("1001","JF","",0,0,0,"01"))")}}},
        {"an account set, a currency and periods",
         "--at A8 --account-set 分公司账套 --accounts 1002 --currency RMB --year 2001 "
         "--start-period 1 --end-period -1",
         {{Formula("C9", R"(=ACCT("1002","Y","RMB",2001,1,-1,"分公司账套"))")}}},
        {"arguments from cells",
         "--at A8 --account-cell A2 --year-cell B4 --type-cell C1",
         {{Formula("C9", R"(=ACCT(REF("A2",1),REF("C1",1),"",REF("B4",1),0,0,""))")}}},
        {"path names, indented by level",
         "--at A8 --path-names --indent 2 --accounts 1002,1002.01",
         {{Text("B9", "银行存款"), Text("B10", "  银行存款 - 工商银行")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto outcome = Fill(c.options);
        ASSERT_EQ(outcome.exit_code, 0) << outcome.output;
        std::string dump = Dump();
        // Each expected line is searched for with its newline, so it must match in full rather
        // than as the prefix of a longer value; the order of lines in the dump is not checked.
        for (const auto& group : c.lines)
            for (const std::string& line : group)
                EXPECT_NE(dump.find(line + "\n"), std::string::npos) << line << "\nin:\n" << dump;
        // the report itself stays as it was
        EXPECT_NE(dump.find(Text("B4", "小计")), std::string::npos) << dump;
    }
}

// Exit code 0 means written, 1 refused or cancelled, 2 a usage error; neither 1 nor 2 leaves an
// output file.
TEST_F(FillCommand, ExitCodesTellWhatCameBack) {
    auto clerk = Fill("--accounts 1001", "clerk");  // no batch-fill right
    EXPECT_EQ(clerk.exit_code, 1) << clerk.output;
    EXPECT_NE(clerk.output.find("您没有执行批量填充操作的权限！"), std::string::npos)
        << clerk.output;
    EXPECT_FALSE(fs::exists(Path("out.xlsx")));
    // The scripted dialog picks an item class but never clicks OK, so the dialog ends cancelled
    // and the run exits 1.
    std::ofstream(Path("no-ok.json")) << R"([{"choose": "cbItemClass", "item": "客户"}])";
    auto cancelled = Fill("--actions " + Path("no-ok.json"));
    EXPECT_EQ(cancelled.exit_code, 1) << cancelled.output;
    EXPECT_FALSE(fs::exists(Path("out.xlsx")));
    // Usage errors: a start cell that is no cell reference, an unknown type, JF with ACCTCASH, and
    // a year that is not a number.
    for (const char* usage : {"--at 9Z --accounts 1001", "--at B3C", "--types Y,XX",
                              "--function ACCTCASH --types JF", "--year soon"}) {
        auto outcome = Fill(usage);
        EXPECT_EQ(outcome.exit_code, 2) << usage << "\n" << outcome.output;
        EXPECT_FALSE(fs::exists(Path("out.xlsx"))) << usage;
    }
    // Without -o the result goes beside the input as report-fill.xlsx, and the run uses Run's
    // default user.
    auto beside = Run("fill " + Path("report.xlsx") + " --accounts 1001");
    EXPECT_EQ(beside.exit_code, 0) << beside.output;
    EXPECT_TRUE(fs::exists(Path("report-fill.xlsx")));
}

}  // namespace
}  // namespace qrv
