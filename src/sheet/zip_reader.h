// Reads the entries of a zip archive held in memory, refusing anything that
// could exhaust memory or escape the package: entry names with ".." or an
// absolute path, too many entries, and entries whose inflated bytes pass the
// caps. Sizes are counted as bytes come out of the inflater; the sizes the
// archive's headers claim are not trusted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace qrv::sheet {

struct ZipLimits {
    std::size_t max_entries = 10000;
    std::uint64_t max_entry_size = 256ull << 20;  // inflated bytes of one entry
    std::uint64_t max_total_size = 512ull << 20;  // inflated bytes of all entries
    // Inflated bytes per compressed byte, checked once an entry has given
    // more than `ratio_floor` bytes (deflate tops out near 1,032).
    std::uint64_t max_ratio = 500;
    std::uint64_t ratio_floor = 1ull << 20;
};

// The entries (directories left out): name -> bytes. Raises qrv::Error
// (errnum::kBadWorkbook) for anything that is not a sound archive within
// the limits.
std::map<std::string, std::string> ReadZip(const std::uint8_t* data, std::size_t size,
                                           const ZipLimits& limits = {});

}  // namespace qrv::sheet
