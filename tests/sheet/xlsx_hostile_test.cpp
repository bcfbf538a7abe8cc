// Malformed and hostile packages: each must be refused with qrv::Error
// (errnum::kBadWorkbook), never crash, never allocate without bound.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>

#include "qrvvesmar/error.h"
#include "sheet/xlsx.h"
#include "sheet/zip_reader.h"
#include "sheet/zip_writer.h"
#include "xlsx_parts.h"

namespace qrv::sheet {
namespace {

using namespace testing;
// Two entries whose central directory records point at one local header.
Bytes Overlapping() {
    // Two 1000-byte entries. std::find_end locates the last central directory record, which is the
    // one altered, so that both records name the local header at offset 0.
    Bytes bytes = Zip({{"a.xml", std::string(1000, 'a')}, {"b.xml", std::string(1000, 'b')}});
    // "PK\1\2" is the ZIP central directory record signature; searching for its last occurrence
    // reaches the record written after the first entry's.
    const std::uint8_t signature[] = {'P', 'K', 1, 2};
    auto last =
        std::find_end(bytes.begin(), bytes.end(), std::begin(signature), std::end(signature));
    // Bytes 42 to 45 of a central directory record hold the little-endian offset of the entry's
    // local header. Zeroing them makes the later entry claim the first entry's header and data.
    std::memset(&*(last + 42), 0, 4);  // offset of its local header: the first entry's
    return bytes;
}

// A ZIP keeps its central directory and end record at the end of the archive. Halving the bytes
// removes them, so the reader has no directory to start from and must say "not a zip".
Bytes Truncated() {
    Bytes bytes = Zip(ValidParts());
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// Every case must be refused with kBadWorkbook and with a description containing `message`. A
// package refused for some other reason therefore still fails its case.
TEST(XlsxHostile, RefusesWithAClearError) {
    // Nested entity declarations, with lol2 expanding to four lol references. The reader is
    // expected to reject the DOCTYPE itself rather than expand it, hence "document type".
    const std::string laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
        "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;\">]><workbook>&lol2;</workbook>";
    struct Case {
        const char* what;
        std::function<Bytes()> make;
        const char* message;  // a part of the error's description
    } cases[] = {
        {"empty input", [] { return Bytes{}; }, "not a zip"},
        {"not a zip",
         [] {
             // Five ASCII bytes that hold no ZIP signature at all.
             return Bytes{'h', 'e', 'l', 'l', 'o'};
         },
         "not a zip"},
        {"truncated archive", Truncated, "not a zip"},
        {"overlapping entries", Overlapping, "not a zip"},
        {"parent traversal",
         [] {
             // A leading ".." would place the entry above the package root.
             return Zip({{"../evil.xml", "x"}});
         },
         "unsafe entry name"},
        {"nested traversal",
         [] {
             // The path starts inside "xl/", but its two ".." steps climb one level past the root,
             // so the whole path is checked, not just its first segment.
             return Zip({{"xl/../../evil", "x"}});
         },
         "unsafe entry name"},
        {"absolute name",
         [] {
             return Zip({{"/etc/passwd", "x"}});
         },
         "unsafe entry name"},
        {"backslash name",
         [] {
             // A backslash separator with "..", which is refused as a separate form of the same
             // climb.
             return Zip({{"..\\evil", "x"}});
         },
         "unsafe entry name"},
        {"drive letter",
         [] {
             // A drive-letter prefix, refused like an absolute name.
             return Zip({{"C:/evil", "x"}});
         },
         "unsafe entry name"},
        {"zip bomb",  // refused as it inflates, before the sheet is parsed whole
         [] { return With(kSheetPart, SheetXml("A1", std::string(8 << 20, ' '))); },
         "compression ratio"},
        {"entity expansion", [&] { return With("xl/workbook.xml", laughs); }, "document type"},
        {"entity expansion in a sheet",
         [] {
             // A single, non-nested entity in a worksheet part is refused too. Any document type
             // counts, in any part, not just ones that expand deeply.
             return With(kSheetPart,
                         "<!DOCTYPE w [<!ENTITY a \"aaaa\">]><worksheet><sheetData/></worksheet>");
         },
         "document type"},
        {"no content types", [] { return With("[Content_Types].xml", std::nullopt); },
         "[Content_Types].xml"},
        {"no package relationships", [] { return With("_rels/.rels", std::nullopt); },
         "_rels/.rels"},
        {"no workbook part", [] { return With("xl/workbook.xml", std::nullopt); },
         "xl/workbook.xml"},
        {"no sheet part", [] { return With(kSheetPart, std::nullopt); }, kSheetPart},
        {"broken XML", [] { return With(kSheetPart, "<worksheet><sheetData>"); }, "well-formed"},
        {"too many columns", [] { return With(kSheetPart, SheetXml("A1:XFE1", "")); }, "limits"},
        {"too many rows", [] { return With(kSheetPart, SheetXml("A1:A1048577", "")); }, "limits"},
        {"row past the last",
         [] { return With(kSheetPart, SheetXml("A1", "<row r=\"1048577\"/>")); }, "row number"},
        {"malformed cell name",
         [] { return With(kSheetPart, SheetXml("A1", CellXml("1A", "", ""))); }, "cell name"},
        {"malformed number",
         [] { return With(kSheetPart, SheetXml("A1", CellXml("A1", "", "<v>1.2.3</v>"))); },
         "number"},
        {"not a finite number",
         [] { return With(kSheetPart, SheetXml("A1", CellXml("A1", "", "<v>inf</v>"))); },
         "number"},
        {"text too long",
         [] {
             // 32768 characters is one more than the 32767 that the expected message names.
             std::string text = "<is><t>" + std::string(32768, 'x') + "</t></is>";
             return With(kSheetPart, SheetXml("A1", CellXml("A1", " t=\"inlineStr\"", text)));
         },
         "32767"},
        {"shared string out of range",
         [] { return With(kSheetPart, SheetXml("A1", CellXml("A1", " t=\"s\"", "<v>99</v>"))); },
         "shared string index"},
        {"style out of range",
         [] { return With(kSheetPart, SheetXml("A1", CellXml("A1", " s=\"99\"", ""))); },
         "style index"},
    };
    for (const Case& c : cases) {
        // Each make builds its package afresh; the With cases write a new valid workbook each
        // time.
        Bytes bytes = c.make();
        try {
            // The returned workbook is ignored: any normal return counts as acceptance.
            ReadXlsx(bytes.data(), bytes.size());
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), errnum::kBadWorkbook) << c.what;
            EXPECT_NE(e.description().find(c.message), std::string::npos)
                << c.what << ": " << e.description();
        }
    }
}

// `bytes` with a field of `name`'s local header (at `local_offset`) and the
// same field of its central directory record set to `value`.
Bytes Restated(Bytes bytes, const std::string& name, std::size_t local_offset,
               std::uint32_t value) {
    // Writes `value` little-endian into the four bytes at `at`, the byte order ZIP uses for its
    // fields.
    auto set = [&](std::size_t at) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    // True when the entry name sits at `at`, with a bounds check so a match near the end cannot
    // read past the buffer.
    auto named = [&](std::size_t at) {
        return bytes.size() >= at + name.size() &&
               std::memcmp(bytes.data() + at, name.data(), name.size()) == 0;
    };
    // Scans every offset for a "PK" signature, so both the local header and the central directory
    // record of `name` get the same new value.
    for (std::size_t at = 0; at + 46 < bytes.size(); ++at) {
        if (bytes[at] != 'P' || bytes[at + 1] != 'K') continue;
        // Local file header: signature PK\3\4, name at byte 30. The CRC and size fields sit at the
        // offsets given by kCrcField and kSizeField.
        if (bytes[at + 2] == 3 && bytes[at + 3] == 4 && named(at + 30)) set(at + local_offset);
        // Central directory record: signature PK\1\2, name at byte 46. An extra two-byte field
        // before its version needed shifts every later field by 2, hence local_offset + 2.
        if (bytes[at + 2] == 1 && bytes[at + 3] == 2 && named(at + 46)) set(at + local_offset + 2);
    }
    return bytes;
}

// Offsets within a ZIP local file header of the CRC-32 field and of the uncompressed size field.
constexpr std::size_t kCrcField = 14, kSizeField = 22;

// Returns the description of a kBadWorkbook refusal, or "accepted" if `read` returns normally.
// Exceptions of other types are not caught and fail the test.
std::string Refusal(const std::function<void()>& read) {
    try {
        read();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), errnum::kBadWorkbook);
        return e.description();
    }
    return "accepted";
}

// Entries inflated in one call into a buffer of their stated size: a size
// or CRC that does not match the data is refused, whether the entry is read
// whole or streamed to the sheet parser.
TEST(XlsxHostile, StatedSizeAndCrcMustMatchTheData) {
    std::string text;
    // The numbers 0, 7919, 15838, … joined by commas give text that still deflates but is not one
    // repeated byte.
    for (int i = 0; i < 500; ++i) text += std::to_string(i * 7919) + ",";
    Bytes zip = Zip({{"a.xml", text}});
    // The unaltered archive must read back exactly, so each refusal below comes from the restated
    // field alone.
    ASSERT_EQ(ReadZip(zip).at("a.xml"), text);
    auto read = [](const Bytes& bytes) { return Refusal([&] { ReadZip(bytes); }); };
    auto size = static_cast<std::uint32_t>(text.size());
    // Stated sizes one below and one above the real size must both be refused.
    EXPECT_THAT(read(Restated(zip, "a.xml", kSizeField, size - 1)),
                ::testing::HasSubstr("another size"));
    EXPECT_THAT(read(Restated(zip, "a.xml", kSizeField, size + 1)),
                ::testing::HasSubstr("another size"));
    // Only the CRC changes; the data and sizes stay correct.
    EXPECT_THAT(read(Restated(zip, "a.xml", kCrcField, 0x12345678)), ::testing::HasSubstr("CRC"));
    // A stated size past the caps is refused before it is allocated.
    EXPECT_THAT(read(Restated(zip, "a.xml", kSizeField, 0xFFFFFF00u)),
                ::testing::HasSubstr("size limit"));

    // The same checks, now for the sheet part as read through the whole workbook reader.
    Bytes book = With(kSheetPart, SheetXml("A1", CellXml("A1", "", "<v>1</v>")));
    ASSERT_EQ(Read(book)->sheets.size(), 1u);
    auto parse = [](const Bytes& bytes) { return Refusal([&] { Read(bytes); }); };
    // The sheet part's inflated size is found from a plain read of the archive, then restated one
    // larger.
    std::uint32_t sheet_size = 0;
    for (const auto& [name, part] : ReadZip(book))
        if (name == kSheetPart) sheet_size = static_cast<std::uint32_t>(part.size());
    EXPECT_THAT(parse(Restated(book, kSheetPart, kSizeField, sheet_size + 1)),
                ::testing::HasSubstr("another size"));
    EXPECT_THAT(parse(Restated(book, kSheetPart, kCrcField, 0)), ::testing::HasSubstr("CRC"));
}

// Two 3000-byte entries, 6000 bytes in all. Each cap below is set just short of one measure: 2000
// per entry, 5000 in total, one entry. The default limits take both entries.
TEST(XlsxHostile, InflatedBytesAreCountedAgainstTheCaps) {
    Bytes bytes = Zip({{"a.xml", std::string(3000, 'a')}, {"b.xml", std::string(3000, 'b')}});
    ZipLimits entry_cap;
    entry_cap.max_entry_size = 2000;
    EXPECT_THROW(ReadZip(bytes, entry_cap), Error);
    ZipLimits total_cap;
    total_cap.max_total_size = 5000;
    EXPECT_THROW(ReadZip(bytes, total_cap), Error);
    ZipLimits entries_cap;
    entries_cap.max_entries = 1;
    EXPECT_THROW(ReadZip(bytes, entries_cap), Error);
    EXPECT_EQ(ReadZip(bytes).size(), 2u);
}

}  // namespace
}  // namespace qrv::sheet
