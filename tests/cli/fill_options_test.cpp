// The options of qrvvesmar fill as the user actions they stand for.
#include "cli/fill_options.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "cli/action_lines.h"
#include "qrvvesmar/error.h"

namespace qrv::cli {
namespace {

FillOptions Parse(const std::string& args) {
    CLI::App app;
    FillOptions options;
    AddFillOptions(app, options);
    app.parse("report.xlsx " + args, false);
    return options;
}

std::vector<std::string> Actions(const std::string& args) {
    return testing::Describe(FillActions(Parse(args)));
}

TEST(FillOptions, BecomeTheUsersActionsInTheDialogsOrder) {
    struct Case {
        const char* args;
        std::vector<std::string> actions;
    } cases[] = {
        {"", {}},  // nothing chosen: no OK, the dialog is cancelled
        {"--at C4 --sheet 2 -o out.xlsx --cr-report", {}},
        {"--accounts 1122 --item-class 客户 --items 01,02 --types Y,JF",
         {"choose cbItemClass 客户", "select lvwAcct 1122", "select lvwItem 01 02", "click cmdAdd",
          "tick XWFlag 10 on", "click CmdOK"}},
        // the formula kind first: it resets the type grid; the default type
        // unticked when it is not listed
        {"--types DF,C --function ACCTGROUP --organisation 01 --accounts 1001,1002.01",
         {"choose cmbFormula ACCTGROUP", "choose cmbGroup code 01", "select lvwAcct 1001 1002.01",
          "click cmdAdd", "tick XWFlag 11 on", "tick XWFlag 2 on", "tick XWFlag 6 off",
          "click CmdOK"}},
        // the cash-flow types are a table of their own
        {"--function ACCTCASH --cash-items 01,01.01 --types S",
         {"choose cmbFormula ACCTCASH", "select lvwCash 01 01.01", "click cmdAdd",
          "tick XWFlag 4 on", "tick XWFlag 3 off", "click CmdOK"}},
        // every box that takes a value from a cell: tick it, then type the cell
        {"--account-set 分公司账套 --source-cell C1 --account-cell B2 --item-cell B3 "
         "--item-class-cell B4 --type-cell B5 --currency-cell B6 --year-cell B7 "
         "--start-period-cell B8 --end-period-cell B9",
         {"choose CmbDsn 分公司账套",
          "click chkDG",
          "type txtDG C1",
          "click chkAcct",
          "type txtAcct B2",
          "click chkItem",
          "type txtItem B3",
          "click chkItemClass",
          "type txtItemClass B4",
          "click cmdAdd",
          "click chkType",
          "type TxtType B5",
          "click ChkCurrency",
          "type txtCurrency B6",
          "click chkYear",
          "type txtYear B7",
          "click chkStartPeriod",
          "type txtStartPeriod B8",
          "click chkEndPeriod",
          "type txtEndPeriod B9",
          "click CmdOK"}},
        // path names before adding; the layout after the types
        {"--expandable --indent 4 --across --end-period -1 --start-period 1 --year 2001 "
         "--currency USD --path-names --accounts 1002.01.01",
         {"click chkView", "select lvwAcct 1002.01.01", "click cmdAdd",
          "choose cbCurrency code USD", "choose cbYear data 2001", "choose cbStartPeriod data 1",
          "choose cbEndPeriod data -1", "type cmbView 4", "click chkExpand", "click ChkHorizon",
          "click CmdOK"}},
        {"--year -3", {"choose cbYear data -3", "click CmdOK"}},
        // the SQL page: run the query, delete rows counted from 1, fill
        // across; a large fill asks first and is confirmed
        {"--across --delete-rows 2,5 --sql \"SELECT code FROM currencies\"",
         {"choose TabGuide Sql", "type TxtSql SELECT code FROM currencies", "click cmdExec",
          "select lvwResult #1 #4", "click CmdDelItem", "click ChkHorizon", "click CmdOK"}},
        {"--sql x", {"choose TabGuide Sql", "type TxtSql x", "click cmdExec", "click CmdOK"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Actions(c.args), c.actions) << c.args;
}

TEST(FillOptions, AnActionFilePlaysBeforeTheClosingOk) {
    std::string path = ::testing::TempDir() + "fill_actions_" + std::to_string(getpid()) + ".json";
    std::ofstream(path) << R"([{"click": "chkExpand"}])";
    EXPECT_EQ(Actions("--accounts 1001 --actions " + path),
              (std::vector<std::string>{"select lvwAcct 1001", "click cmdAdd", "click chkExpand",
                                        "click CmdOK"}));
    EXPECT_EQ(Actions("--actions " + path), (std::vector<std::string>{"click chkExpand"}));
    std::filesystem::remove(path);
}

TEST(FillOptions, StartCellAndUsageErrors) {
    EXPECT_EQ(StartCell(Parse("")), (sheet::CellPos{1, 1}));
    EXPECT_EQ(StartCell(Parse("--at h12")), (sheet::CellPos{12, 8}));
    for (const char* bad :
         {"--at 3B", "--at B0", "--at B3:C4", "--function SUM", "--year next", "--delete-rows 2",
          "--sql x --delete-rows 0", "--sql x --delete-rows a"})
        EXPECT_THROW(Parse(bad), CLI::ParseError) << bad;
    struct Case {
        const char* args;
        const char* message;  // names the valid codes
    } unknown_types[] = {
        {"--types Y,XX", "no data type XX; the types of ACCT are C,JC,DC,AC,Y,"},
        {"--function ACCTCASH --types JF", "no data type JF; the types of ACCTCASH are Z,Y,S"},
    };
    for (const Case& c : unknown_types) {
        try {
            FillActions(Parse(c.args));
            ADD_FAILURE() << c.args << " was accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), errnum::kInvalidProcedureCall);
            EXPECT_NE(e.description().find(c.message), std::string::npos) << e.description();
        }
    }
}

}  // namespace
}  // namespace qrv::cli
