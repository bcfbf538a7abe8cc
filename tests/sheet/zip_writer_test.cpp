// Entries produced piece by piece while the archive is written.
#include <gtest/gtest.h>

#include <stdexcept>

#include "xlsx_parts.h"

namespace qrv::sheet {
namespace {

using namespace testing;

// A producer handing out `pieces` in turn, then an empty one.
std::function<std::string_view()> Pieces(std::vector<std::string> pieces) {
    return [pieces = std::move(pieces), next = std::size_t{0}]() mutable -> std::string_view {
        return next < pieces.size() ? std::string_view(pieces[next++]) : std::string_view();
    };
}

std::uint32_t Le(const Bytes& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
    return value;
}

TEST(ZipWriter, ProducedEntriesReadBackWithPlainHeaders) {
    // Larger than the blocks compressed apart (1 MiB), in pieces as the
    // sheet writer hands them out.
    std::vector<std::string> big;
    for (int i = 0; big.size() < 48; ++i) {
        if (i % 3000 == 0) big.emplace_back();
        big.back() += "<row r=\"" + std::to_string(i) + "\"/>";
    }
    struct Case {
        const char* what;
        std::vector<std::string> pieces;
    } cases[] = {
        {"nothing", {}},
        {"one piece", {"<a/>"}},
        {"several pieces", {"<a>", "x", "", "</a>"}},  // an empty piece ends the entry
        {"a large entry", big},
    };
    std::vector<ZipPart> parts;
    for (const Case& c : cases) parts.push_back({c.what, "", Pieces(c.pieces)});
    parts.push_back({"kept", "as bytes", nullptr});
    Bytes bytes = WriteZip(std::move(parts));

    Parts read = ReadZip(bytes);
    for (const Case& c : cases) {
        std::string whole;
        for (const std::string& piece : c.pieces) {
            if (piece.empty()) break;
            whole += piece;
        }
        EXPECT_EQ(read[c.what].size(), whole.size()) << c.what;
        EXPECT_TRUE(read[c.what] == whole) << c.what;
    }
    EXPECT_EQ(read["kept"], "as bytes");
    // Every local header: version 2.0 and no extra field (no ZIP64 records,
    // which Excel refuses on entries that do not need them).
    std::size_t headers = 0;
    for (std::size_t at = 0; Le(bytes, at, 4) == 0x04034b50; ++headers) {
        EXPECT_EQ(Le(bytes, at + 4, 2), 20u);
        EXPECT_EQ(Le(bytes, at + 28, 2), 0u);
        at += 30 + Le(bytes, at + 26, 2) + Le(bytes, at + 28, 2) + Le(bytes, at + 18, 4);
    }
    EXPECT_EQ(headers, std::size(cases) + 1);
}

TEST(ZipWriter, AProducersExceptionPassesThrough) {
    std::vector<ZipPart> parts;
    parts.push_back({"fails", "", []() -> std::string_view { throw std::runtime_error("boom"); }});
    EXPECT_THROW(WriteZip(std::move(parts)), std::runtime_error);
}

}  // namespace
}  // namespace qrv::sheet
