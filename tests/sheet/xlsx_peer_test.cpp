// A real peer, openpyxl, reads what we write and writes what we read.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include <unistd.h>

#include "sheet/xlsx.h"
#include "xlsx_fixture.h"
#include "xlsx_parts.h"

namespace qrv::sheet {
namespace {

namespace fs = std::filesystem;

// The Debian python, where python3-openpyxl is installed.
constexpr const char* kPython = "/usr/bin/python3";

// The directory name carries the process id, so separate test processes never share files. Each
// test removes the whole directory when it ends.
fs::path TempFile(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("qrv_xlsx_peer_" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir / name;
}

// QRV_SOURCE_DIR is a macro supplied at build time; the peer scripts are found under the source
// tree, not next to the test binary.
std::string Script(const std::string& name) {
    return std::string(QRV_SOURCE_DIR) + "/tests/sheet/peer/" + name;
}

// Runs a peer script on `book`; its output lines, or a failure.
std::set<std::string> RunPeer(const std::string& script, const fs::path& book,
                              const std::string& arguments = "") {
    // The script and book paths are wrapped in single quotes for the shell. `arguments` is
    // appended unquoted, so several words become separate arguments.
    std::string command =
        std::string(kPython) + " '" + Script(script) + "' '" + book.string() + "' " + arguments;
    // The lines go into a set, so their order and repeats are lost. The tests only check that
    // given lines are present.
    std::set<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    // If popen fails, an empty set comes back, and every expected fact then fails on its own.
    if (!pipe) return lines;
    char buf[4096];
    // fgets reads at most 4095 characters at a time, so a longer output line would land in the set
    // as several pieces.
    while (fgets(buf, sizeof buf, pipe)) {
        std::string line = buf;
        if (!line.empty() && line.back() == '\n') line.pop_back();
        lines.insert(line);
    }
    // pclose gives the command's exit status. A script error or missing module makes it nonzero
    // and fails the test, with the command shown.
    EXPECT_EQ(pclose(pipe), 0) << command;
    return lines;
}

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    // The temporary stream is flushed and closed at the end of the statement, before any peer
    // opens the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

TEST(XlsxPeer, OpenpyxlReadsWhatWeWrite) {
    fs::path path = TempFile("ours.xlsx");
    WriteFile(path, WriteXlsx(*testing::MakeFeatureBook()));
    // openpyxl_dump.py prints tab-separated facts. Cell values appear as Python reprs, hence the
    // quotes, and the tab inside A5 appears as an escaped "\t".
    std::set<std::string> facts = RunPeer("openpyxl_dump.py", path);
    const char* expected[] = {
        "state\tData\tvisible",
        "state\tOther\thidden",
        "cell\tData!A1\ts\t'Hello'",
        "align\tData!A1\tcenter\ttop",
        "cell\tData!B1\tn\t12.5",
        "numfmt\tData!B1\t0.00_);[Red](0.00)",
        "cell\tData!C1\tb\tTrue",
        "cell\tData!D1\te\t'#N/A'",
        "cell\tData!E1\tf\t'=SUM(B1:B2)'",
        "cell\tData!E2\tf\t'=B1*2'",
        "cell\tData!F1\tf\t'=UPPER(A1)'",
        "cell\tData!A2\ts\t'1001.01'",
        "quote\tData!A2",
        "numfmt\tData!B2\t0.00",
        "cell\tData!G1\tf\t'=B1:B2*2'",
        "cell\tData!A5\ts\t'  银行存款\\t_x0041_ '",
        "width\tData!C\t20.5",
        "merge\tData\tA3:B4",
        "name\tworkbook\tTotal\tData!$B$1\tFalse",
        "name\t1\tLocal\tOther!$A$1\tFalse",
        "name\tworkbook\tSecret\t\"abc\"\tTrue",
    };
    // Only presence is checked, so the dump may print facts the list does not name.
    for (const char* fact : expected) EXPECT_TRUE(facts.count(fact)) << fact;
    fs::remove_all(path.parent_path());
}

// A sheet whose part spans many compressed blocks, some of texts and
// numbers and some of repetitive formulas, which the writer compresses at
// different levels and joins into one stream.
std::unique_ptr<Workbook> ManyBlocksBook(std::int64_t rows) {
    auto book = std::make_unique<Workbook>();
    Worksheet& sheet = book->AddSheet("Big");
    for (std::int64_t r = 1; r <= rows; ++r) {
        std::string n = std::to_string(r);
        book->SetText(sheet.CellAt(r, 1), "code " + n);
        sheet.CellAt(r, 2).kind = Cell::Kind::Number;
        // A spread of quarter values. For example, r = 1 gives 7919 % 100003 / 4 = 1979.75, and r
        // = 40000 gives 316760000 % 100003 = 50499, so 50499 / 4 = 12624.75.
        sheet.CellAt(r, 2).number = static_cast<double>(r * 7919 % 100003) / 4;
        // Only rows past the middle get formulas, in columns C to G; with 40000 rows that is rows
        // 20001 to 40000.
        if (r > rows / 2)
            for (std::int64_t c = 3; c <= 7; ++c)
                book->SetFormula(
                    0, sheet.CellAt(r, c),
                    "IF(ISNUMBER(B" + n + "),ROUND(B" + n + "*" + std::to_string(c) + ",2),0)");
    }
    // The extent is set to the filled area: every row, seven columns.
    sheet.max_row = rows;
    sheet.max_col = 7;
    return book;
}

TEST(XlsxPeer, OpenpyxlAndLibreOfficeOpenASheetOfManyCompressedBlocks) {
    constexpr std::int64_t kRows = 40000;
    fs::path path = TempFile("big.xlsx");
    WriteFile(path, WriteXlsx(*ManyBlocksBook(kRows)));
    // What openpyxl reads: the formulas as written.
    std::set<std::string> cells = RunPeer("openpyxl_cells.py", path, "A1 B20000 A40000 G40000");
    for (const char* fact :
         {"rows\t40000", "A1\t'code 1'", "B20000\t18812.75", "A40000\t'code 40000'",
          "G40000\t'=IF(ISNUMBER(B40000),ROUND("
          "B40000*7,2),0)'"})
        EXPECT_TRUE(cells.count(fact)) << fact;
    // What LibreOffice shows: the formulas calculated on opening.
    fs::path dir = path.parent_path();
    // The -env:UserInstallation option gives soffice a profile inside the temporary directory,
    // which is removed with it. The conversion writes big.csv beside the book.
    std::string command = "soffice --headless -env:UserInstallation=file://" + dir.string() +
                          "/profile --convert-to csv --outdir '" + dir.string() + "' '" +
                          path.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream csv(dir / "big.csv");
    std::vector<std::string> lines;
    for (std::string line; std::getline(csv, line);) lines.push_back(line);
    // One CSV line per sheet row, with no header line.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kRows));
    // Row 1 is in the first half, so its five formula columns convert as empty fields.
    EXPECT_EQ(lines[0], "code 1,1979.75,,,,,");
    // From B = 12624.75, C = ROUND(B*3,2) = 37874.25 and so on up to G = B*7 = 88373.25.
    // LibreOffice must therefore have computed the formulas.
    EXPECT_EQ(lines[kRows - 1], "code 40000,12624.75,37874.25,50499,63123.75,75748.5,88373.25");
    fs::remove_all(dir);
}

TEST(XlsxPeer, OpenpyxlSeesKeptAreasWhereEditsMovedThem) {
    auto book = testing::Read(testing::With(testing::kSheetPart, testing::KeptAreasSheetXml()));
    // Read against the expected facts, these edits insert one row at row 4 and delete column 3
    // (C). So A1:D10 becomes A1:C11, B2:C4 becomes B2:B5, E6 becomes D7, D5:D6 becomes C6:C7 with
    // B5 becoming B6, and E5 becomes D6.
    book->ApplyStructureEdit({0, Axis::Rows, 4, 1, true});
    book->ApplyStructureEdit({0, Axis::Cols, 3, 1, false});
    fs::path path = TempFile("kept.xlsx");
    WriteFile(path, WriteXlsx(*book));
    std::set<std::string> facts = RunPeer("openpyxl_dump.py", path);
    const char* expected[] = {
        "filter\tS\tA1:C11",
        "cf\tS\tB2:B5 D7\t$B2>SUM($A$1:A1)",
        "dv\tS\tC6:C7\t0\tB6",
        "link\tS!D6\tS!B1",
    };
    for (const char* fact : expected) EXPECT_TRUE(facts.count(fact)) << fact;
    // The validation and the hyperlink anchored only in the deleted column C must be gone, not
    // left at their old address.
    for (const std::string& fact : facts)
        EXPECT_FALSE(fact.starts_with("dv\tS\tC3") || fact.starts_with("link\tS!C3")) << fact;
    fs::remove_all(path.parent_path());
}

TEST(XlsxPeer, WeReadWhatOpenpyxlWrites) {
    fs::path path = TempFile("theirs.xlsx");
    // The script writes its own workbook to `path`; its printed output is not used.
    RunPeer("openpyxl_write.py", path);
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file. An empty result means the script wrote nothing, checked next.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(bytes.empty());
    auto book = ReadXlsx(bytes.data(), bytes.size());
    ASSERT_EQ(book->sheets.size(), 2u);
    const Worksheet& data = *book->sheets[0];
    auto style = [&](std::int64_t r, std::int64_t c) {
        return book->styles.Get(data.FindCell(r, c)->style);
    };
    EXPECT_EQ(book->Text(*data.FindCell(1, 1)), "Hello");
    EXPECT_EQ(style(1, 1).horizontal, "right");
    EXPECT_EQ(style(1, 1).vertical, "center");
    EXPECT_EQ(data.FindCell(1, 2)->number, 12.5);
    EXPECT_EQ(style(1, 2).number_format, "0.00_);[Red](0.00)");
    EXPECT_EQ(style(2, 2).number_format, "0.00");
    EXPECT_EQ(data.FindCell(1, 3)->kind, Cell::Kind::Boolean);
    EXPECT_EQ(book->FormulaText(0, *data.FindCell(1, 5)), "SUM(B1:B2)");
    EXPECT_EQ(book->Text(*data.FindCell(2, 1)), "1001.01");
    EXPECT_TRUE(style(2, 1).quote_prefix);
    EXPECT_EQ(book->Text(*data.FindCell(3, 1)), "银行存款");
    EXPECT_EQ(data.FindColumn(3)->width, 20.5);
    ASSERT_EQ(data.merges.size(), 1u);
    // Resolve gives first row, first column, last row, last column, so this merge is A4:B5.
    EXPECT_EQ(data.merges[0].Resolve(*book, 0), (std::array<std::int64_t, 4>{4, 1, 5, 2}));
    ASSERT_EQ(book->names.size(), 2u);
    // -1 marks workbook scope. A sheet scope is the sheet's index from 0, so 1 is "Other".
    EXPECT_EQ(book->names[0].local_sheet, -1);
    EXPECT_EQ(book->NameText(book->names[0]), "Data!$B$1");
    EXPECT_EQ(book->names[1].local_sheet, 1);
    EXPECT_EQ(book->NameText(book->names[1]), "Other!$A$1");
    fs::remove_all(path.parent_path());
}

}  // namespace
}  // namespace qrv::sheet
