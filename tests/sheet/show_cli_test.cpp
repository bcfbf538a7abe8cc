// qrvvesmar show as a user runs it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "sheet/xws_control.h"
#include "support/run_cli.h"

namespace qrv::sheet {
namespace {

namespace fs = std::filesystem;

TEST(ShowCommand, PrintsCellsAndNamesOfTheSheet) {
    // The process id in the directory name keeps concurrent runs from sharing files.
    fs::path dir = fs::temp_directory_path() / ("qrv_show_" + std::to_string(getpid()));
    fs::create_directories(dir);
    XwsControl control;
    auto sheet = control.SheetList().Item(1);
    sheet->Cells(1, 1)->SetCellValue(Variant("'1001"));
    sheet->Cells(1, 2)->SetCellValue(Variant(12.5));
    // Row 3, column 28 is AB3: A to Z are 1 to 26, then AA is 27 and AB is 28.
    sheet->Cells(3, 28)->SetFormula("=ACCT(\"1001\",\"Y\",\"\",0,0,0,\"\")+A1");
    control.BookNames().Add("Total", "=Sheet1!$B$1", true);
    // Added with false, this value is listed by --names as a quoted string formula. The workbook
    // name added with true keeps its formula text.
    sheet->SheetNames().Add("SqlText", "ENCODE_IA==", false);
    std::string path = (dir / "r.xlsx").string();
    Bytes bytes = control.BookContent().AsBytes();  // a copy: the Variant is a temporary
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

    auto cells = testing::RunCli("show " + path);
    EXPECT_EQ(cells.exit_code, 0);
    EXPECT_EQ(cells.output, "A1\t1001\nB1\t12.5\nAB3\t=ACCT(\"1001\",\"Y\",\"\",0,0,0,\"\")+A1\n");
    auto names = testing::RunCli("show " + path + " --names");
    EXPECT_EQ(names.exit_code, 0);
    // The first field is "workbook" for workbook names and the sheet number for names scoped to a
    // sheet.
    EXPECT_EQ(names.output, "workbook\tTotal\t=Sheet1!$B$1\n1\tSqlText\t=\"ENCODE_IA==\"\n");

    auto missing_sheet = testing::RunCli("show " + path + " --sheet 2");
    EXPECT_EQ(missing_sheet.exit_code, 2);  // a usage error
    EXPECT_NE(missing_sheet.output.find("There is no sheet 2"), std::string::npos);
    std::ofstream(dir / "bad.xlsx") << "not a workbook";
    auto bad = testing::RunCli("show " + (dir / "bad.xlsx").string());
    // A file that is not a workbook gives exit code 1, and the message must name the file.
    EXPECT_EQ(bad.exit_code, 1);
    EXPECT_NE(bad.output.find("bad.xlsx"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qrv::sheet
