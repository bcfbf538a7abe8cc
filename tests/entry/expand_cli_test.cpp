// The check, expand and collapse commands as a user runs them, on blocks that
// the fill command wrote with --expandable into a report that openpyxl wrote;
// openpyxl reads the results back. The demo ledger's account 1002 has 1002.01
// (with 1002.01.01) and 1002.02, its customer 01 has 01.01, its cash-flow
// item 01 has 01.01 (with 01.01.01).
#include <fstream>
#include <vector>

#include "entry/cli_fixture.h"

namespace qrv {
namespace {

namespace fs = std::filesystem;
using testing::Cells;
using Strings = std::vector<std::string>;

// Regular expressions for Cells: column A, rows 8 to 19.
constexpr const char* kBlockCodes = "A([89]|1[0-9])";  // the code column from row 8
// Column C, rows 8 to 19, where an item fill puts the item codes.
constexpr const char* kBlockItems = "C([89]|1[0-9])";  // the item codes from row 8
// Row 1, columns E to J, where an across fill lays its codes out in a line.
constexpr const char* kFirstRow = "[E-J]1";            // across: the code row beside the report

// The fills the expansions start from.
constexpr const char* kBank = "--at A8 --accounts 1002 --expandable";
// Across from E1: the codes run along row 1 and the values go below them.
constexpr const char* kBankAcross = "--at E1 --across --accounts 1002 --expandable";
constexpr const char* kCustomers =
    "--at A8 --accounts 1122 --item-class 客户 --items 01,02 --expandable";
// Cash-flow item 01 through ACCTCASH, which has sub-items two levels deep.
constexpr const char* kCashFlow = "--at A8 --function ACCTCASH --cash-items 01 --expandable";

// Adds a one-entry action file that chooses the branch account set; it is written once per suite.
class ExpandCommand : public testing::CommandTest {
  protected:
    static void SetUpTestSuite() {
        // Runs the base set-up first, because Path needs dir_ to be set there.
        CommandTest::SetUpTestSuite();
        std::ofstream(Path("branch.json")) << R"([{"choose": "CmbDsn", "item": "分公司账套"}])";
    }

    // The fill of 1002 whose account set is chosen after adding it: its
    // formulas fetch from 分公司账套, where 1002 has no sub-accounts.
    static std::string BranchBank() {
        // The action file plays after the fill's own actions and before OK, so the account set is
        // chosen after 1002 has been added.
        return kBank + std::string(" --actions ") + Path("branch.json");
    }

    // Fills `in` with `options`, writing `out`.
    static void Fill(const std::string& in, const std::string& options, const std::string& out) {
        // Run logs in to the demo ledger as admin.
        testing::CliOutcome fill = Run("fill " + Path(in) + " -o " + Path(out) + " " + options);
        // An ASSERT in a helper ends only the helper; the calling test goes on, failing
        // afterwards.
        ASSERT_EQ(fill.exit_code, 0) << options << "\n" << fill.output;
    }

    // Runs `command` (expand, collapse, check) on `in` with `options`,
    // writing `out` when it writes; a result left from before goes first.
    static testing::CliOutcome On(const std::string& command, const std::string& in,
                                  const std::string& options, const std::string& out = "") {
        // The old result is deleted first so that a run that fails can be shown to write nothing.
        if (!out.empty()) fs::remove(Path(out));
        return Run(command + " " + Path(in) + " " + options +
                   (out.empty() ? "" : " -o " + Path(out)));
    }
};

// Check exits 0 whatever the answer, and only the code cell of an item filled with --expandable
// that has sub-levels answers True.
TEST_F(ExpandCommand, CheckAnswersTrueOnlyOnTheCodeOfAnExpandableItem) {
    Fill("report.xlsx", "--at A8 --accounts 1001,1002 --expandable", "accounts.xlsx");
    Fill("report.xlsx", kCustomers, "items.xlsx");
    struct Case {
        const char* book;
        const char* options;
        const char* answer;
    } cases[] = {
        {"accounts.xlsx", "--cell A10", "True"},   // 1002
        {"accounts.xlsx", "--cell a10", "True"},   // the cell name in any case
        {"accounts.xlsx", "--cell B10", "False"},  // its name
        {"accounts.xlsx", "--cell A9", "False"},   // 1001 has no sub-accounts
        {"accounts.xlsx", "--cell A8", "False"},   // the header
        {"items.xlsx", "--cell C9", "True"},       // customer 01
        {"items.xlsx", "--cell C10", "False"},     // customer 02 has no sub-items
        {"items.xlsx", "--cell A9", "False"},      // 1122 has no sub-accounts
        {"report.xlsx", "--cell A3", "False"},     // no fill at all
    };
    for (const Case& c : cases) {
        // No output name, so check writes nothing.
        testing::CliOutcome check = On("check", c.book, c.options);
        EXPECT_EQ(check.exit_code, 0) << c.book << " " << c.options << "\n" << check.output;
        // The output must be exactly the answer and a newline, with nothing else.
        EXPECT_EQ(check.output, std::string(c.answer) + "\n") << c.book << " " << c.options;
    }
}

// Per case: fill, expand once, then compare the code line and one new line. Expanding the result
// again must give an identical dump, so a second expansion replaces the first instead of adding
// lines.
TEST_F(ExpandCommand, ExpandAddsOneLinePerSubLevelAndAgainReplacesIt) {
    struct Case {
        const char* what;
        std::string fill;
        const char* cell;
        const char* refs;  // the code line
        Strings codes;     // along it afterwards
        const char* probe_refs;
        Strings probe;  // cells of a new line
    } cases[] = {
        {"accounts down",
         "--at A8 --accounts 1001,1002 --expandable",
         "A10",
         kBlockCodes,
         {"A8=科目代码", "A9=1001", "A10=1002", "A11=1002.01", "A12=1002.02"},
         "[A-C]12",
         {"A12=1002.02", "B12=  建设银行", R"(C12==ACCT("1002.02","Y","",0,0,0,""))"}},
        {"an item on the sheet's last row",
         kBank,
         "A9",
         kBlockCodes,
         {"A8=科目代码", "A9=1002", "A10=1002.01", "A11=1002.02"},
         "C11",
         {R"(C11==ACCT("1002.02","Y","",0,0,0,""))"}},
        {"accounts across",
         kBankAcross,
         "F1",
         kFirstRow,
         {"E1=科目代码", "F1=1002", "G1=1002.01", "H1=1002.02"},
         "G[1-3]",
         {"G1=1002.01", "G2=  工商银行", R"(G3==ACCT("1002.01","Y","",0,0,0,""))"}},
        {"a customer of an account",
         kCustomers,
         "C9",
         kBlockItems,
         {"C8=核算项目代码", "C9=01", "C10=01.01", "C11=02"},
         "[A-E]10",
         {"A10=1122", "B10=应收账款", "C10=01.01", "D10=  上海分部",
          R"(E10==ACCT("1122|客户|01.01","Y","",0,0,0,""))"}},
        {"a cash-flow item",
         kCashFlow,
         "A9",
         kBlockCodes,
         {"A8=科目代码", "A9=01", "A10=01.01"},
         "C10",
         {R"(C10==ACCTCASH("01.01","Y","",0,0,0,""))"}},
        {"another account set, where 1002 has no sub-accounts",
         BranchBank(),
         "A9",
         kBlockCodes,
         {"A8=科目代码", "A9=1002"},
         "C9",
         {R"(C9==ACCT("1002","Y","",0,0,0,"分公司账套"))"}},
    };
    // Labels each failure with the case name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fill("report.xlsx", c.fill, "filled.xlsx");
        testing::CliOutcome once =
            On("expand", "filled.xlsx", std::string("--cell ") + c.cell, "once.xlsx");
        ASSERT_EQ(once.exit_code, 0) << once.output;
        const std::string expanded = Dump("once.xlsx");
        EXPECT_EQ(Cells(expanded, c.refs), c.codes) << expanded;
        EXPECT_EQ(Cells(expanded, c.probe_refs), c.probe);
        testing::CliOutcome again =
            On("expand", "once.xlsx", std::string("--cell ") + c.cell, "twice.xlsx");
        ASSERT_EQ(again.exit_code, 0) << again.output;
        // The whole dump must be equal, not just the code cells.
        EXPECT_EQ(Dump("twice.xlsx"), expanded);  // the block does not grow
    }
}

// The expected lists show the new lines depth first: 1002.01.01 comes right after its parent,
// before 1002.02. A count above the depth behaves like "all", and an item with no sub-levels adds
// 0 lines and still exits 0.
TEST_F(ExpandCommand, LevelsExpandEachNewSubLevelInTurn) {
    struct Case {
        const char* what;
        std::string fill;
        const char* options;
        const char* refs;
        Strings codes;
        const char* added;
    } cases[] = {
        {"every level",
         kBank,
         "--cell A9 --levels all",
         kBlockCodes,
         {"A8=科目代码", "A9=1002", "A10=1002.01", "A11=1002.01.01", "A12=1002.02"},
         "added 3 lines"},
        {"more levels than there are",
         kBank,
         "--cell A9 --levels 5",
         kBlockCodes,
         {"A8=科目代码", "A9=1002", "A10=1002.01", "A11=1002.01.01", "A12=1002.02"},
         "added 3 lines"},
        {"cash-flow items, two levels",
         kCashFlow,
         "--cell A9 --levels 2",
         kBlockCodes,
         {"A8=科目代码", "A9=01", "A10=01.01", "A11=01.01.01"},
         "added 2 lines"},
        {"across",
         kBankAcross,
         "--cell F1 --levels all",
         kFirstRow,
         {"E1=科目代码", "F1=1002", "G1=1002.01", "H1=1002.01.01", "I1=1002.02"},
         "added 3 lines"},
        {"a customer",
         kCustomers,
         "--cell C9 --levels all",
         kBlockItems,
         {"C8=核算项目代码", "C9=01", "C10=01.01", "C11=02"},
         "added 1 lines"},
        {"another account set",
         BranchBank(),
         "--cell A9 --levels all",
         kBlockCodes,
         {"A8=科目代码", "A9=1002"},
         "added 0 lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fill("report.xlsx", c.fill, "filled.xlsx");
        testing::CliOutcome run = On("expand", "filled.xlsx", c.options, "levels.xlsx");
        ASSERT_EQ(run.exit_code, 0) << run.output;
        // The reported count covers every inserted line over all levels.
        EXPECT_NE(run.output.find(c.added), std::string::npos) << run.output;
        EXPECT_EQ(Cells(Dump("levels.xlsx"), c.refs), c.codes);
    }
}

TEST_F(ExpandCommand, CollapseTakesBackTheExpansionAndSparesWhatFollows) {
    // A look-alike code directly below the item, and a second block below it.
    Python("/tests/entry/peer/set_text.py " + Path("report.xlsx") + " A10 21002 " +
           Path("lookalike.xlsx"));
    // Order matters. This second block goes in at A12 first, and then kBank fills above it at A8.
    // That leaves the header at A8, 1002 at A9, the look-alike 21002 at A10 and the second block
    // from A12.
    Fill("lookalike.xlsx", "--at A12 --accounts 1001,1002", "second.xlsx");
    Fill("second.xlsx", kBank, "base.xlsx");
    const std::string base = Dump("base.xlsx");

    testing::CliOutcome all = On("expand", "base.xlsx", "--cell A9 --levels all", "all.xlsx");
    ASSERT_EQ(all.exit_code, 0) << all.output;
    const std::string all_levels = Dump("all.xlsx");
    // Three inserted lines push everything below down by three: 21002 goes from A10 to A13, and
    // the second block from A12 to A15. The look-alike is not taken as a sub-account.
    EXPECT_EQ(Cells(all_levels, kBlockCodes),
              (Strings{"A8=科目代码", "A9=1002", "A10=1002.01", "A11=1002.01.01", "A12=1002.02",
                       "A13=21002", "A15=科目代码", "A16=1001", "A17=1002"}));
    EXPECT_EQ(Cells(all_levels, "[A-C]11"),
              (Strings{"A11=1002.01.01", "B11=    人民币户",
                       R"(C11==ACCT("1002.01.01","Y","",0,0,0,""))"}));
    // One level replaces the whole earlier expansion.
    ASSERT_EQ(On("expand", "all.xlsx", "--cell A9", "one.xlsx").exit_code, 0);
    // A single level inserts two lines, so the same cells shift by only two.
    EXPECT_EQ(Cells(Dump("one.xlsx"), kBlockCodes),
              (Strings{"A8=科目代码", "A9=1002", "A10=1002.01", "A11=1002.02", "A12=21002",
                       "A14=科目代码", "A15=1001", "A16=1002"}));

    // Collapsing from each state, the unexpanded base included, must give the base dump back
    // exactly; collapsing base removes nothing and still exits 0.
    for (const char* expanded : {"all.xlsx", "one.xlsx", "base.xlsx"}) {
        SCOPED_TRACE(expanded);
        testing::CliOutcome collapse = On("collapse", expanded, "--cell A9", "collapsed.xlsx");
        ASSERT_EQ(collapse.exit_code, 0) << collapse.output;
        EXPECT_EQ(Dump("collapsed.xlsx"), base);
    }
    // The removed count matches the three lines that the all-level expansion added.
    EXPECT_NE(
        On("collapse", "all.xlsx", "--cell A9", "collapsed.xlsx").output.find("removed 3 lines"),
        std::string::npos);
}

// Exit 1 for refusals at run time: a cell that is not expandable, an unreadable report, an account
// missing from the ledger. Exit 2 for usage errors. out.xlsx must never appear.
TEST_F(ExpandCommand, ExitCodesTellWhatHappened) {
    Fill("report.xlsx", kBank, "base.xlsx");
    // Held in a std::string that outlives the array, so the c_str pointers stored in the cases
    // stay valid.
    const std::string not_expandable = "非展开项目或批量填充时没有设定可以展开下级项目！";
    struct Case {
        const char* command;
        const char* options;
        int exit_code;
        const char* message;
    } cases[] = {
        {"expand", "--cell B9", 1, not_expandable.c_str()},
        {"expand", "--cell B9 --levels all", 1, not_expandable.c_str()},
        {"expand", "--cell A8 --levels 2", 1, not_expandable.c_str()},
        {"collapse", "--cell B9", 1, not_expandable.c_str()},
        {"expand", "--cell 9Z", 2, "not a cell name"},
        {"collapse", "--cell A9:A10", 2, "not a cell name"},
        {"expand", "--cell A9 --levels 0", 2, "--levels"},
        {"expand", "--cell A9 --levels some", 2, "--levels"},
        {"expand", "--cell A9 --sheet 3", 2, "sheet 3"},
        {"expand", "", 2, "--cell is required"},
        {"check", "--cell A1:B2", 2, "not a cell name"},
    };
    for (const Case& c : cases) {
        testing::CliOutcome run = On(c.command, "base.xlsx", c.options, "out.xlsx");
        EXPECT_EQ(run.exit_code, c.exit_code) << c.command << " " << c.options << "\n"
                                              << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(Path("out.xlsx"))) << c.command << " " << c.options;
    }
    // A report that cannot be read; a ledger without the account.
    for (const char* command : {"check", "expand", "collapse"}) {
        // No output name; the message must name the report that could not be read.
        testing::CliOutcome missing = On(command, "missing.xlsx", "--cell A9");
        EXPECT_EQ(missing.exit_code, 1) << missing.output;
        EXPECT_NE(missing.output.find("missing.xlsx"), std::string::npos) << missing.output;
    }
    // A ledger made by ledger init lacks account 1002, so expanding the filled item fails with
    // exit 1 for one level and for all levels alike.
    ASSERT_EQ(testing::RunCli("ledger init " + Path("empty.db")).exit_code, 0);
    for (const char* levels : {"1", "all"}) {
        testing::CliOutcome failed =
            testing::RunCli("--ledger " + Path("empty.db") + " expand " + Path("base.xlsx") +
                            " --cell A9 -o " + Path("out.xlsx") + " --levels " + levels);
        EXPECT_EQ(failed.exit_code, 1) << failed.output;
        EXPECT_NE(failed.output.find("No record of accounts code 1002"), std::string::npos)
            << failed.output;
        EXPECT_FALSE(fs::exists(Path("out.xlsx")));
    }
    // Without -o the result lands beside the report.
    for (const char* command : {"expand", "collapse"}) {
        // Without -o the result is named after the report's stem, a hyphen and the command, in the
        // report's folder.
        ASSERT_EQ(On(command, "base.xlsx", "--cell A9").exit_code, 0) << command;
        EXPECT_TRUE(fs::exists(Path(std::string("base-") + command + ".xlsx"))) << command;
    }
}

}  // namespace
}  // namespace qrv
