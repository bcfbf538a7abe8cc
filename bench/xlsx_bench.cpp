// Engine benchmarks, one workload per run so that peak memory can be read
// per workload (/usr/bin/time -v):
//   xlsx_bench w1 [OUT]        10,000 batch-fill rows written, then BookContent get
//   xlsx_bench w1-xlsxwriter   the same cells written by libxlsxwriter
//   xlsx_bench w2-make FILE    writes the 100,000 x 10 workbook of W2
//   xlsx_bench w2-make-peer FILE  the same shape written by libxlsxwriter (an independent writer)
//   xlsx_bench w2 FILE         BookContent put then get of it
//   xlsx_bench w3 FILE         put, 1,000 row inserts at row 50,000, get
//   xlsx_bench zlib FILE       inflates and deflates every part of FILE (the floor of a round trip)
#include <zip.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <xlsxwriter.h>

#include "sheet/xws_control.h"

namespace {

using Clock = std::chrono::steady_clock;

// Returns the time since `since` in seconds.
double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// AcctFormula cycles through these nine codes with k % 9, so the 36 formula columns of a row use
// each code four times.
const char* kTypes[] = {"C", "JF", "DF", "Y", "JY", "DY", "BG", "BD", "SY"};

std::string Code(int i) {
    char buf[32];
    // Codes run from 1, zero-padded to four digits: i = 0 gives "1001.01.0001", and i = 9,999
    // gives "1001.01.10000".
    std::snprintf(buf, sizeof buf, "1001.01.%04d", i + 1);
    return buf;
}

std::string AcctFormula(const std::string& code, int k) {
    // For example, k = 10 picks "JF", giving =ACCT("code","JF","",0,0,0,"").
    return "=ACCT(\"" + code + "\",\"" + kTypes[k % 9] + "\",\"\",0,0,0,\"\")";
}

qrv::Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file; a file that cannot be opened yields no bytes.
    return qrv::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const qrv::Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Fills rows 2 to 10,001: the code in column B, the name in C and 36 formulas in D to AM (columns
// 4 to 39). The fill and the BookContent get are timed apart, and writing OUT is not timed.
int W1(const char* out) {
    auto start = Clock::now();
    qrv::sheet::XwsControl control;
    auto sheet = control.SheetList().Item(1);
    for (int i = 0; i < 10000; ++i) {
        long row = i + 2;
        std::string code = Code(i);
        auto b = sheet->Cells(row, 2);
        b->SetCellValue(qrv::Variant("'" + code));
        b->SetHorizontalAlignment("Left");
        auto c = sheet->Cells(row, 3);
        c->SetCellValue(qrv::Variant("    明细科目" + std::to_string(i)));
        c->SetHorizontalAlignment("Left");
        for (int k = 0; k < 36; ++k) {
            auto d = sheet->Cells(row, 4 + k);
            d->SetFormula(AcctFormula(code, k));
            d->SetHorizontalAlignment("Right");
        }
    }
    double fill = Seconds(start);
    qrv::Variant blob = control.BookContent();
    double total = Seconds(start);
    std::printf("w1: fill %.3f s, BookContent get %.3f s, total %.3f s, %zu bytes\n", fill,
                total - fill, total, blob.AsBytes().size());
    if (out) WriteFile(out, blob.AsBytes());
    return 0;
}

// libxlsxwriter counts rows and columns from 0, so row i + 1 and column 1 are the same cells W1
// writes as row i + 2 and column B. Here the time includes workbook_close, which writes the file
// to a fixed temporary path.
int W1Xlsxwriter() {
    auto start = Clock::now();
    const char* path = "/tmp/w1_xlsxwriter.xlsx";
    lxw_workbook* wb = workbook_new(path);
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* left = workbook_add_format(wb);
    format_set_align(left, LXW_ALIGN_LEFT);
    // A second left-aligned format is kept for the name column, as W1 sets each column's alignment
    // on its own.
    lxw_format* name = workbook_add_format(wb);
    format_set_align(name, LXW_ALIGN_LEFT);
    lxw_format* right = workbook_add_format(wb);
    format_set_align(right, LXW_ALIGN_RIGHT);
    for (int i = 0; i < 10000; ++i) {
        lxw_row_t row = i + 1;
        std::string code = Code(i);
        worksheet_write_string(ws, row, 1, code.c_str(), left);
        worksheet_write_string(ws, row, 2, ("    明细科目" + std::to_string(i)).c_str(), name);
        for (int k = 0; k < 36; ++k)
            worksheet_write_formula(ws, row, 3 + k, AcctFormula(code, k).c_str(), right);
    }
    workbook_close(wb);
    std::printf("w1-xlsxwriter: total %.3f s\n", Seconds(start));
    return 0;
}

// Writes 100,000 rows: texts in A to C, numbers in D to H, a SUM of D to H in I, and I*2 + A in J.
// Every cell is different, so no text repeats.
int W2Make(const char* path) {
    qrv::sheet::XwsControl control;
    auto sheet = control.SheetList().Item(1);
    for (long row = 1; row <= 100000; ++row) {
        for (long c = 1; c <= 3; ++c)
            sheet->Cells(row, c)->SetCellValue(qrv::Variant("text " + std::to_string(row * 3 + c)));
        for (long c = 4; c <= 8; ++c)
            sheet->Cells(row, c)->SetCellValue(qrv::Variant(row * 1.25 + c));
        std::string r = std::to_string(row);
        sheet->Cells(row, 9)->SetFormula("=SUM(D" + r + ":H" + r + ")");
        sheet->Cells(row, 10)->SetFormula("=I" + r + "*2+A" + r);
    }
    WriteFile(path, control.BookContent().AsBytes());
    return 0;
}

// W2's shape as another program writes it: a header row, then per row two
// distinct texts, one of 100 repeated categories, five numbers and two
// formulas of one shape each per column.
int W2MakePeer(const char* path) {
    // Row 0 holds the headers and data fills rows 1 to 100,000.
    lxw_workbook* wb = workbook_new(path);
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    const char* headers[] = {"code",   "name",    "category", "opening", "debit",
                             "credit", "closing", "budget",   "total",   "share"};
    for (int c = 0; c < 10; ++c) worksheet_write_string(ws, 0, c, headers[c], nullptr);
    for (lxw_row_t row = 1; row <= 100000; ++row) {
        // `r` is the one-based sheet row used in the formulas: data row 1 is sheet row 2, so its
        // first cell is "1001.2" and its SUM covers D2:H2.
        std::string r = std::to_string(row + 1);
        worksheet_write_string(ws, row, 0, ("1001." + r).c_str(), nullptr);
        worksheet_write_string(ws, row, 1, ("明细科目 " + r).c_str(), nullptr);
        worksheet_write_string(ws, row, 2, ("类别 " + std::to_string(row % 100)).c_str(), nullptr);
        for (int c = 3; c < 8; ++c)
            worksheet_write_number(ws, row, c, (row * 7919 % 100003) / 100.0 + c * 17.5, nullptr);
        worksheet_write_formula(ws, row, 8, ("=SUM(D" + r + ":H" + r + ")").c_str(), nullptr);
        // $D$2 stays fixed, so every share divides by the first data row's opening value.
        worksheet_write_formula(ws, row, 9, ("=D" + r + "*100/$D$2").c_str(), nullptr);
    }
    // The result is 0 only when workbook_close reports no error while writing the file.
    return workbook_close(wb) == LXW_NO_ERROR ? 0 : 1;
}

// Serves both w2, with no inserts, and w3, with 1,000. The bytes are moved into the control, so
// the timed put parses the file without copying it again.
int W2(const char* path, int inserts) {
    qrv::Bytes bytes = ReadFile(path);
    auto start = Clock::now();
    qrv::sheet::XwsControl control;
    control.SetBookContent(qrv::Variant(std::move(bytes)));  // the host's one copy
    double put = Seconds(start);
    auto sheet = control.SheetList().Item(1);
    // Each insert shifts the rows below row 50,000 down by one, so after n inserts the last row,
    // once 100,000, is row 100,000 + n.
    for (int i = 0; i < inserts; ++i) sheet->Cells(50000, 1)->EntireRow()->Insert();
    double edits = Seconds(start) - put;
    qrv::Variant blob = control.BookContent();
    double total = Seconds(start);
    // The label follows from the number of inserts. The last formula, read from the shifted last
    // row in column J, shows whether its references moved with it.
    std::printf("%s: put %.3f s, %d inserts %.3f s, get %.3f s, total %.3f s; last formula %s\n",
                inserts ? "w3" : "w2", put, inserts, edits, total - put - edits, total,
                sheet->Cells(100000 + inserts, 10)->Formula().c_str());
    return 0;
}

// Inflates every entry and deflates it again at the default level.
int ZlibFloor(const char* path) {
    // The timed span covers opening the archive, every entry's inflate and deflate, and closing
    // it.
    qrv::Bytes bytes = ReadFile(path);
    auto start = Clock::now();
    zip_error_t error;
    // With a freep of 0, libzip reads from `bytes` without taking ownership, so the vector must
    // outlive `zip`.
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* zip = zip_open_from_source(src, ZIP_RDONLY, &error);
    std::size_t inflated = 0, deflated = 0;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(zip, i, 0, &st);
        // st.size is the entry's uncompressed size, so the buffer holds the whole inflated part.
        std::vector<char> data(st.size);
        zip_file_t* f = zip_fopen_index(zip, i, 0);
        zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        inflated += data.size();
        // compress2 takes `bound` as the buffer's capacity and sets it to the compressed length,
        // which is what gets summed.
        uLongf bound = compressBound(data.size());
        std::vector<Bytef> out(bound);
        compress2(out.data(), &bound, reinterpret_cast<const Bytef*>(data.data()), data.size(),
                  Z_DEFAULT_COMPRESSION);
        deflated += bound;
    }
    zip_close(zip);
    std::printf("zlib floor: %.3f s (%zu bytes inflated, %zu deflated)\n", Seconds(start), inflated,
                deflated);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string what = argc > 1 ? argv[1] : "";
    const char* arg = argc > 2 ? argv[2] : nullptr;
    try {
        // Only w1 and w1-xlsxwriter run without a FILE argument; every other mode falls through to
        // the usage message without one.
        if (what == "w1") return W1(arg);
        if (what == "w1-xlsxwriter") return W1Xlsxwriter();
        if (what == "w2-make" && arg) return W2Make(arg);
        if (what == "w2-make-peer" && arg) return W2MakePeer(arg);
        if (what == "w2" && arg) return W2(arg, 0);
        if (what == "w3" && arg) return W2(arg, 1000);
        if (what == "zlib" && arg) return ZlibFloor(arg);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fprintf(
        stderr,
        "usage: xlsx_bench w1 [OUT] | w1-xlsxwriter | w2-make FILE | w2-make-peer FILE | w2 FILE | "
        "w3 FILE | "
        "zlib FILE\n");
    return 2;
}
