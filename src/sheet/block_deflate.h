// Deflates an entry's bytes as they are produced, in blocks of about 1 MiB
// compressed two at a time on two threads by libdeflate. Each block is a
// stream of its own made to end byte-aligned and not final, so the blocks
// join into one raw deflate stream; starting each 1 MiB without the 32 KiB
// before it costs well under one percent of the size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qrv::sheet {

// The level the produced parts (sheets, shared strings) are written at: the
// lowest that writes no more than zlib at level 6 on every kind of sheet.
// On a sheet of texts and numbers it writes 8% less in 60% of the time;
// level 5 would be faster still, but writes 23% more than zlib on a sheet
// of batch-filled report formulas.
constexpr int kProducedPartLevel = 6;

struct Deflated {
    std::string bytes;       // the raw deflate stream
    std::uint64_t size = 0;  // inflated bytes
    std::uint32_t crc = 0;   // CRC-32 of the inflated bytes
};

// `produce` returns the next piece (valid until its next call), empty after
// the last; it runs on a thread of its own. Raises qrv::Error
// (errnum::kBadWorkbook) when compressing fails, and what `produce` raises.
Deflated DeflateProduced(const std::function<std::string_view()>& produce, int level);

}  // namespace qrv::sheet
