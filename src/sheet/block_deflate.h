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

struct Deflated {
    std::string bytes;       // the raw deflate stream
    std::uint64_t size = 0;  // inflated bytes
    std::uint32_t crc = 0;   // CRC-32 of the inflated bytes
};

// `produce` returns the next piece (valid until its next call), empty after
// the last; it runs on a thread of its own. Raises qrv::Error
// (errnum::kBadWorkbook) when compressing fails, and what `produce` raises.
//
// The level is chosen per block, so that a part comes out no larger than
// zlib writes it at level 6 in as little time as can be: libdeflate's level
// 5 first, which on a sheet of texts and numbers writes 6% less than zlib in
// 40% of its time; a block that shrinks more than 8:1 there (report formulas
// repeat a lot) is compressed again at level 6, where level 5 writes up to
// 23% more than zlib and level 6 2% less, and so is the block after it
// without trying level 5 first.
Deflated DeflateProduced(const std::function<std::string_view()>& produce);

}  // namespace qrv::sheet
