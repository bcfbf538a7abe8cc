// Item expansion benchmark on the demo ledger grown with wide and deep
// accounts:
//   expand_bench prepare DIR   the ledger DIR/ledger.db (the demo, plus 8100
//                              with 100 sub-accounts, 8200 with 1,000, and
//                              five-level trees 91, 92, 93 of 4,681, 11,111
//                              and 22,621 accounts) and DIR/fill.xlsx: 100,000
//                              filled rows of four data types, 8200 first
//   expand_bench file DIR      DIR/fill.xlsx to DIR/expanded.xlsx, 8200
//                              expanded: load, expansion and save timed apart
//                              (run it under /usr/bin/time for the peak memory)
//   expand_bench step DIR      the expansion alone, in memory: 10,000 and
//                              100,000 filled rows, 100 and 1,000 sub-levels
//   expand_bench levels DIR    every level of each tree, in memory
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "batchfill/batch_fill_writer.h"
#include "expansion/expand_levels.h"
#include "expansion/item_expansion.h"
#include "platform/object_factory.h"
#include "services/report_props.h"
#include "sheet/xws_control.h"
#include "suite/ledger_db.h"
#include "suite/ledger_servers.h"
#include "suite/ledger_setup.h"
#include "suite/stand_ins.h"

namespace {

using namespace qrv;
using Clock = std::chrono::steady_clock;

// Returns the time since `since` in milliseconds, as a double so that sub-millisecond steps still
// show.
double Ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// Ids of the added accounts count up from here, one per Add call, through the wide accounts and
// then the three trees of one prepare run.
constexpr std::int32_t kFirstId = 1'000'000;
// Rows of the block in fill.xlsx, counting the expandable first line.
constexpr long kFileRows = 100'000;
// Each pair is a data type's code and its column title; FillBlock turns each into one filled
// column.
constexpr const char* kTypes[][2] = {
    {"C", "期初余额"}, {"JF", "借方发生额"}, {"DF", "贷方发生额"}, {"Y", "期末余额"}};

// With five levels a tree holds 1 + b + b² + b³ + b⁴ accounts: 4,681 for b = 8, 11,111 for b = 10
// and 22,621 for b = 12.
struct Tree {
    const char* root;
    int branching;  // children of every account above the fifth level
};
constexpr Tree kTrees[] = {{"91", 8}, {"92", 10}, {"93", 12}};
constexpr int kTreeLevels = 5;

// Inserts accounts one row at a time into the ledger's accounts table, handing out consecutive ids
// from kFirstId.
class AccountWriter {
  public:
    explicit AccountWriter(suite::LedgerDb& db) : db_(db) {}

    std::int32_t Add(const std::string& code, int level, bool detail, std::int32_t parent) {
        const std::int32_t id = next_++;
        // A parent of 0 is stored as NULL, which is how a top-level account is written; is_detail
        // goes in as 1 or 0.
        db_.Query(
            "INSERT INTO accounts (id, code, name, level, is_detail, parent_id) "
            "VALUES ($1, $2, $3, $4, $5, $6)",
            {id, code, "科目" + code, level, Variant(detail ? 1 : 0),
             parent == 0 ? Variant::Null() : Variant(parent)});
        // The id is returned so that callers can pass it on as the parent of the children they add
        // next.
        return id;
    }

    // The account and its sub-accounts down to the fifth level.
    void Tree(const std::string& code, int level, int branching, std::int32_t parent) {
        // Only the fifth level is written as detail; every account above it gets `branching`
        // children.
        const std::int32_t id = Add(code, level, level == kTreeLevels, parent);
        if (level == kTreeLevels) return;
        for (int c = 1; c <= branching; ++c) {
            // The suffix always has two digits: c = 3 gives ".03" and c = 12 gives ".12", so a
            // path reads like "93.03.12". The recursion is depth-first, so ids follow that order.
            const std::string child = (c < 10 ? ".0" : ".") + std::to_string(c);
            Tree(code + child, level + 1, branching, id);
        }
    }

  private:
    suite::LedgerDb& db_;
    std::int32_t next_ = kFirstId;
};

// Writes the blob's bytes to `path`; `content` must hold bytes.
void Save(const std::string& path, const Variant& content) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(content.AsBytes().data()),
               static_cast<std::streamsize>(content.AsBytes().size()));
}

// Prepare and the other modes all build the location here, so they agree on DIR/ledger.db.
suite::LedgerLocation Ledger(const std::string& dir) {
    return suite::TargetLocation(dir + "/ledger.db", "public");
}

// Account `code` expandable at the top of a block of `rows` lines from A2
// (the header), the other lines detail accounts that need no ledger.
std::string FillBlock(Sheet& sheet, const std::string& code, long rows) {
    // The block starts at A2 with its header row, so the first data line lands in row 3, the cell
    // ExpandA3 works on.
    batchfill::FillLayout layout;
    layout.row = 2;
    layout.col = 1;
    layout.expand = true;
    layout.indent = 2;
    layout.function = "ACCT";
    const char* headers[] = {"科目代码", "科目名称", "核算项目代码", "核算项目名称"};
    for (int h = 0; h < 4; ++h) layout.headers[h] = headers[h];
    for (const auto& type : kTypes)
        layout.types.push_back(
            {type[0], type[1], "\"" + std::string(type[0]) + "\",\"\",0,0,0,\"\")"});
    std::vector<batchfill::FillRow> lines;
    lines.reserve(static_cast<std::size_t>(rows));
    // Only the first line carries "1,0" in its last field; every other line carries "0,0".
    lines.push_back({code, "科目" + code, "", "", code, false, false, "1,0"});
    for (long r = 1; r < rows; ++r) {
        // Codes are "6" followed by 100,000 + r: r = 1 gives "6100001" and r = 99,999 gives
        // "6199999", so all are distinct and seven digits long.
        const std::string other = "6" + std::to_string(100'000 + r);
        lines.push_back({other, "科目" + other, "", "", other, false, false, "0,0"});
    }
    return batchfill::WriteBatchFill(sheet, layout, lines);
}

void FillBook(sheet::XwsControl& book, const std::string& code, long rows) {
    auto sheet = book.SheetList().Item(1);
    // The string WriteBatchFill returns is stored as sheet 1's RptBatchFillCell report property.
    SetRptProp("RptBatchFillCell", Variant(FillBlock(*sheet, code, rows)), book, 1);
}

// Expands the item in A3 `levels` deep; the lines added.
std::size_t ExpandA3(sheet::XwsControl& book, const std::string& props, long levels) {
    expansion::HeaderPositions positions;
    // CheckExpandable fills `positions` from the header, and ExpandLevels then uses them. A cell
    // that cannot be expanded throws, which ends the benchmark.
    if (!expansion::CheckExpandable(book, 1, 3, 1, positions))
        throw std::runtime_error("A3 is not expandable");
    auto sheet = book.SheetList().Item(1);
    // Passing 1 expands a single level and Levels passes 0 for every level; the result is the
    // number of lines added.
    return expansion::ExpandLevels(*sheet, positions, 3, 1, props, levels);
}

int Prepare(const std::string& dir) {
    std::filesystem::create_directories(dir);
    const suite::LedgerLocation ledger = Ledger(dir);
    // The demo ledger is built with 0 as its size, and only the accounts below are added to it.
    suite::BuildDemoLedger(ledger, 0);
    auto db = suite::OpenLedgerDb(ledger, suite::OpenMode::kWrite);
    AccountWriter w(*db);
    // All inserts go into one transaction: 1,102 wide accounts plus 38,413 tree accounts, 39,515
    // rows in all.
    db->ExecuteScript("BEGIN");
    for (const auto& [code, children] : {std::pair{"8100", 100}, std::pair{"8200", 1000}}) {
        const std::int32_t parent = w.Add(code, 1, false, 0);
        for (int c = 1; c <= children; ++c)
            w.Add(std::string(code) + "." + std::to_string(1000 + c), 2, true, parent);
    }
    for (const Tree& tree : kTrees) w.Tree(tree.root, 1, tree.branching, 0);
    db->ExecuteScript("COMMIT");
    sheet::XwsControl book;
    // The file is built around 8200, so the file mode expands its 1,000 sub-accounts below 100,000
    // filled rows.
    FillBook(book, "8200", kFileRows);
    const Variant content = book.BookContent();
    Save(dir + "/fill.xlsx", content);
    std::cout << "prepared " << dir << "/ledger.db and " << dir << "/fill.xlsx ("
              << content.AsBytes().size() << " bytes)\n";
    return 0;
}

int FileToFile(const std::string& dir, const std::string& props) {
    auto start = Clock::now();
    // The load time covers both reading the file from disk and the BookContent put.
    std::ifstream in(dir + "/fill.xlsx", std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    sheet::XwsControl book;
    book.SetBookContent(Variant(std::move(bytes)));
    const double load = Ms(start);
    start = Clock::now();
    const std::size_t lines = ExpandA3(book, props, 1);
    const double expand = Ms(start);
    start = Clock::now();
    // The save time covers both the BookContent get and the write to disk.
    Save(dir + "/expanded.xlsx", book.BookContent());
    const double save = Ms(start);
    std::cout << kFileRows << " filled rows, " << lines << " sub-levels: load " << load
              << " ms, expansion " << expand << " ms, save " << save << " ms\n";
    return 0;
}

int StepAlone(const std::string& props) {
    // This makes four runs, 10,000 and 100,000 rows each with 100 and 1,000 sub-accounts. Each run
    // uses a fresh workbook and times only the expansion, not the fill.
    for (long rows : {10'000L, 100'000L})
        for (const char* code : {"8100", "8200"}) {
            sheet::XwsControl book;
            FillBook(book, code, rows);
            const auto start = Clock::now();
            const std::size_t lines = ExpandA3(book, props, 1);
            std::cout << rows << " filled rows, " << lines << " sub-levels: expansion " << Ms(start)
                      << " ms\n";
        }
    return 0;
}

int Levels(const std::string& props) {
    for (const Tree& tree : kTrees) {
        sheet::XwsControl book;
        FillBook(book, tree.root, 1);
        const auto start = Clock::now();
        // Passing 0 expands every level. The printed count adds 1 for the root line already in A3.
        const std::size_t lines = ExpandA3(book, props, 0);
        std::cout << "tree " << tree.root << " of " << lines + 1
                  << " accounts, every level: " << Ms(start) << " ms\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The mode is read only when DIR is also given, so `argv[2]` below always exists; with fewer
    // arguments the usage is printed.
    const std::string mode = argc > 2 ? argv[1] : "";
    if (mode != "prepare" && mode != "file" && mode != "step" && mode != "levels") {
        std::cerr << "usage: expand_bench prepare|file|step|levels DIR\n";
        return 2;
    }
    const std::string dir = argv[2];
    ObjectFactory& factory = GlobalObjectFactory();
    suite::RegisterServiceStandIns(factory);  // the report properties' encoder
    suite::RegisterLedgerServers(factory);
    if (mode == "prepare") return Prepare(dir);
    // Every mode except prepare passes this property string to the expansion, giving it the
    // ledger's location and the user.
    const std::string props = suite::LocationProps(Ledger(dir)) + "UserName=admin";
    if (mode == "file") return FileToFile(dir, props);
    if (mode == "step") return StepAlone(props);
    return Levels(props);
}
