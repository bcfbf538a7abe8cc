// Writes a zip archive in memory: deflated entries in the order given, with
// a fixed time stamp so that equal workbooks give equal bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qrv::sheet {

// An entry of the archive: `bytes`, or, when `produce` is set, the pieces it
// returns in turn until it returns an empty one (each valid until the next
// call). `produce` is called only while the archive is written, once the
// entries before it are done: an entry may depend on what producing the
// earlier ones did, and its whole text never has to exist at once.
struct ZipPart {
    std::string name;
    std::string bytes;
    std::function<std::string_view()> produce;
};

// Raises qrv::Error (errnum::kBadWorkbook) only when the zip library fails
// (out of memory); an exception a producer raises passes through.
std::vector<std::uint8_t> WriteZip(std::vector<ZipPart> parts);

using ZipEntries = std::vector<std::pair<std::string, std::string>>;  // name, bytes
std::vector<std::uint8_t> WriteZip(const ZipEntries& entries);

}  // namespace qrv::sheet
