// Fuzzes the .xlsx reader, the structure edits and the writer on whatever
// the reader accepts.
//
// An input that begins with "PK" is a zip archive. Any other input is a
// list of parts, each introduced by a line "@@ <name>", which the harness
// zips first: mutations then reach the XML of the parts instead of dying
// on the archive's checksums.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "qrvvesmar/error.h"
#include "sheet/xlsx.h"
#include "sheet/zip_writer.h"

namespace {

constexpr std::string_view kMarker = "@@ ";

qrv::sheet::ZipEntries SplitParts(std::string_view input) {
    qrv::sheet::ZipEntries parts;
    while (input.substr(0, kMarker.size()) == kMarker) {
        std::size_t eol = input.find('\n');
        if (eol == std::string_view::npos) break;
        std::string name(input.substr(kMarker.size(), eol - kMarker.size()));
        input.remove_prefix(eol + 1);
        std::size_t next = input.find("\n@@ ");
        std::size_t end = next == std::string_view::npos ? input.size() : next;
        parts.emplace_back(std::move(name), std::string(input.substr(0, end)));
        input.remove_prefix(next == std::string_view::npos ? input.size() : end + 1);
    }
    return parts;
}

// Inserts and deletes a few rows and columns of every sheet, at places the
// input picks, as the report tools do before they hand the workbook back.
void EditEverySheet(qrv::sheet::Workbook& book, const std::uint8_t* data, std::size_t size) {
    using qrv::sheet::Axis;
    std::uint32_t seed = 2166136261u;
    for (std::size_t i = 0; i < size && i < 64; ++i) seed = (seed ^ data[i]) * 16777619u;
    for (int sheet = 0; sheet < static_cast<int>(book.sheets.size()); ++sheet) {
        for (int step = 0; step < 4; ++step) {
            std::int64_t at = 1 + (seed >> (step * 4)) % 8;
            bool rows = step % 2 == 0;
            try {
                book.ApplyStructureEdit(
                    {sheet, rows ? Axis::Rows : Axis::Cols, at, 1 + step % 2, step < 2});
            } catch (const qrv::Error&) {
                // An insert that would push cells off the sheet is refused: fine.
            }
        }
    }
}

std::vector<std::uint8_t> Package(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.substr(0, 2) == "PK") return {data, data + size};
    return qrv::sheet::WriteZip(SplitParts(input));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> written;
    try {
        std::vector<std::uint8_t> package = Package(data, size);
        auto book = qrv::sheet::ReadXlsx(package.data(), package.size());
        EditEverySheet(*book, data, size);
        written = qrv::sheet::WriteXlsx(*book);
    } catch (const qrv::Error&) {
        return 0;  // refused: what the reader must do with bad input
    }
    // What we wrote from an accepted workbook must read back.
    try {
        qrv::sheet::ReadXlsx(written.data(), written.size());
    } catch (const qrv::Error&) {
        std::abort();
    }
    return 0;
}
