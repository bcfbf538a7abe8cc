/*
 * Checks that DeflateProduced, fed a callback that hands out successive slices of an input,
 * returns a raw deflate stream whose inflated bytes, length and CRC-32 all match that input. The
 * inputs cover empty, short, block-sized, unevenly sliced and incompressible data. A second test
 * checks that its output is no larger than zlib's compress2 at level 6 on two kinds of generated
 * sheet XML. Inflate decodes the result, and SheetXml, FormulaXml and RandomBytes build the
 * inputs.
 */
#include "sheet/block_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>

namespace qrv::sheet {
namespace {

// Hands `data` over in pieces of `piece` bytes, as the part writers do.
Deflated DeflateInPieces(const std::string& data, std::size_t piece) {
    // `at` lives on this function's stack, so the callback can only be called while
    // DeflateProduced runs. Once `at` reaches the end, every later call returns an empty view:
    // 2500 bytes in pieces of 1000 give 1000, 1000, 500, then empty.
    std::size_t at = 0;
    return DeflateProduced([&]() -> std::string_view {
        // `at` never passes data.size(), so the subtraction cannot wrap, and min shortens only the
        // last piece.
        std::size_t n = std::min(piece, data.size() - at);
        std::string_view next(data.data() + at, n);
        at += n;
        return next;
    });
}

std::string Inflate(const std::string& stream, std::size_t expected) {
    z_stream z{};
    // -MAX_WBITS selects raw deflate with no zlib header or trailer, so this only accepts a bare
    // deflate stream.
    EXPECT_EQ(inflateInit2(&z, -MAX_WBITS), Z_OK);
    // The extra byte makes an over-long stream visible. With output left over, inflate cannot
    // return Z_STREAM_END, so the status check fails instead of the output being cut short.
    std::string out(expected + 1, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    int status = inflate(&z, Z_FINISH);
    EXPECT_EQ(status, Z_STREAM_END);
    // Nothing may follow the final block of the stream.
    EXPECT_EQ(z.avail_in, 0u) << "bytes after the end of the stream";
    out.resize(z.total_out);
    inflateEnd(&z);
    return out;
}

// Whole rows are appended until the length reaches `bytes`, so the result may overshoot by up to
// one row. That is why "exactly one block" trims it with substr.
std::string SheetXml(std::size_t bytes) {
    std::string xml;
    for (int row = 1; xml.size() < bytes; ++row)
        xml += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) +
               "\" t=\"s\"><v>" + std::to_string(row * 7 % 1000) + "</v></c><c r=\"B" +
               std::to_string(row) + "\"><v>" + std::to_string(row * 7919 % 100003) +
               ".25</v></c></row>";
    return xml;
}

std::string RandomBytes(std::size_t bytes) {
    std::mt19937 random(42);
    std::string data(bytes, '\0');
    // The fixed seed makes the bytes repeat from run to run. Cutting each 32-bit draw to a char
    // gives data deflate cannot shrink.
    for (char& c : data) c = static_cast<char>(random());
    return data;
}

TEST(BlockDeflateTest, BlocksJoinIntoOneStreamOfTheInput) {
    struct Case {
        const char* what;
        std::string data;
        std::size_t piece;
    };
    // The case names treat 1 << 20 bytes as one block, so 5 * (1 << 20) + 123 ends with a 123-byte
    // block, and pieces of 1000 never line up with block edges.
    const Case cases[] = {
        {"nothing", "", 65536},
        {"one short piece", "<sst/>", 65536},
        {"exactly one block", SheetXml(1 << 20).substr(0, 1 << 20), 65536},
        {"several blocks of XML", SheetXml(5 * (1 << 20) + 123), 65536},
        {"uneven pieces", SheetXml(3 * (1 << 20)), 1000},
        {"incompressible blocks (stored)", RandomBytes(3 * (1 << 20) + 7), 65536},
        {"compressible after incompressible", RandomBytes(1 << 20) + SheetXml(2 << 20), 65536},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deflated deflated = DeflateInPieces(c.data, c.piece);
        EXPECT_EQ(deflated.size, c.data.size());
        EXPECT_EQ(deflated.crc,
                  crc32_z(0, reinterpret_cast<const Bytef*>(c.data.data()), c.data.size()));
        // Using == inside EXPECT_TRUE keeps a failure from printing both multi-megabyte strings.
        EXPECT_TRUE(Inflate(deflated.bytes, c.data.size()) == c.data);
    }
}

// Rows of batch-filled report formulas: long texts that repeat with small changes.
std::string FormulaXml(std::size_t bytes) {
    const char* types[] = {"C", "JF", "DF", "Y", "JY", "DY", "BG", "BD", "SY"};
    std::string xml;
    for (int row = 2; xml.size() < bytes; ++row) {
        std::string code = "1001.01." + std::to_string(1000 + row);
        xml += "<row r=\"" + std::to_string(row) + "\">";
        // k % 20 reuses column letters D to W within a row, and types cycle every 9 cells, so the
        // text is long and highly repetitive.
        for (int k = 0; k < 36; ++k)
            xml += "<c r=\"" + std::string(1, static_cast<char>('D' + k % 20)) +
                   std::to_string(row) + "\" s=\"2\"><f>ACCT(&quot;" + code + "&quot;,&quot;" +
                   types[k % 9] + "&quot;,&quot;&quot;,0,0,0,&quot;&quot;)</f></c>";
        xml += "</row>";
    }
    return xml;
}

TEST(BlockDeflateTest, SheetsComeOutNoLargerThanZlibAtItsDefaultLevel) {
    for (const std::string& xml : {SheetXml(6 << 20), FormulaXml(6 << 20)}) {
        // compressBound is the worst case for compress2, which then overwrites `bound` with the
        // size it actually wrote, zlib header and Adler-32 trailer included.
        uLongf bound = compressBound(xml.size());
        std::string zlib(bound, '\0');
        ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(zlib.data()), &bound,
                            reinterpret_cast<const Bytef*>(xml.data()), xml.size(), 6),
                  Z_OK);
        EXPECT_LE(DeflateInPieces(xml, 65536).bytes.size(), bound) << xml.substr(0, 80);
    }
}

}  // namespace
}  // namespace qrv::sheet
