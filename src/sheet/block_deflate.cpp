#include "sheet/block_deflate.h"

#include <libdeflate.h>
#include <zlib.h>

#include <future>

#include "qrvvesmar/error.h"
#include "sheet/piece_prefetcher.h"

namespace qrv::sheet {
namespace {

constexpr std::size_t kBlockBytes = 1 << 20;
// Pieces produced ahead (of about 64 KiB): producing goes on while two
// blocks are compressed.
constexpr std::size_t kPiecesAhead = 16;

[[noreturn]] void FailDeflate() {
    throw Error(errnum::kBadWorkbook, "Cannot write the workbook: cannot compress a part");
}

struct Block {
    std::string input;
    std::string output;
    uLong crc = 0;
};

// Turns a complete raw deflate stream into one that another stream can
// follow: the final-block flag of its last block is cleared, and an empty
// stored block brings it to a byte boundary (what a sync flush writes).
// zlib walks the blocks to find where the last one starts; inflating is
// several times faster than compressing, so this costs little.
void MakeJoinable(std::string& stream) {
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) FailDeflate();
    auto* data = reinterpret_cast<Bytef*>(stream.data());
    z.next_in = data;
    z.avail_in = static_cast<uInt>(stream.size());
    Bytef scratch[1 << 16];
    // Where the current block's header starts: its first bit is the final flag.
    std::size_t header_byte = 0;
    unsigned header_bit = 0;
    unsigned padding = 0;  // bits after the last block's end of block code
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = scratch;
        z.avail_out = sizeof scratch;
        status = inflate(&z, Z_BLOCK);
        if (status != Z_OK || !(z.data_type & 128)) continue;
        // At the end of a block: the next one starts at the first unused
        // bit, unless this was the last (64), whose unused bits are padding.
        unsigned unused = z.data_type & 7;
        if (z.data_type & 64) {
            padding = unused;
        } else {
            auto consumed = static_cast<std::size_t>(z.next_in - data);
            header_byte = unused ? consumed - 1 : consumed;
            header_bit = unused ? 8 - unused : 0;
        }
    }
    bool whole = status == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) FailDeflate();
    data[header_byte] &= static_cast<Bytef>(~(1u << header_bit));
    // A stored block's three header bits (not final, type 0) are zero: they
    // fit in the padding when it has room, else they open one more byte.
    // Then its empty length and the length's complement.
    if (padding < 3) stream.push_back('\0');
    stream.append("\x00\x00\xff\xff", 4);
}

// libdeflate's compressor at one level, kept for block after block so that
// its memory is taken once.
class LevelCompressor {
  public:
    explicit LevelCompressor(int level) : compressor_(libdeflate_alloc_compressor(level)) {
        if (!compressor_) FailDeflate();
    }
    ~LevelCompressor() { libdeflate_free_compressor(compressor_); }
    LevelCompressor(const LevelCompressor&) = delete;
    LevelCompressor& operator=(const LevelCompressor&) = delete;

    // Compresses `input` into `output` as a stream of its own.
    void Compress(const std::string& input, std::string& output) {
        output.resize(libdeflate_deflate_compress_bound(compressor_, input.size()) + 8);
        std::size_t written = libdeflate_deflate_compress(compressor_, input.data(), input.size(),
                                                          output.data(), output.size());
        if (written == 0) FailDeflate();
        output.resize(written);
    }

  private:
    libdeflate_compressor* compressor_;
};

class Compressor {
  public:
    // Compresses the block as a stream of its own that ends byte-aligned and
    // not final, so that another block can follow.
    void Deflate(Block& block) {
        // A part's blocks are mostly alike: after a repetitive block the next
        // goes straight to the thorough level.
        if (repetitive_) {
            thorough_.Compress(block.input, block.output);
        } else {
            fast_.Compress(block.input, block.output);
            if (Repetitive(block)) thorough_.Compress(block.input, block.output);
        }
        repetitive_ = Repetitive(block);
        MakeJoinable(block.output);
        block.crc = libdeflate_crc32(0, block.input.data(), block.input.size());
    }

  private:
    static bool Repetitive(const Block& block) {
        return block.output.size() * 8 < block.input.size();
    }

    LevelCompressor fast_{5};
    LevelCompressor thorough_{6};
    bool repetitive_ = false;
};

void Append(Deflated& into, const Block& block) {
    into.bytes += block.output;
    into.crc = static_cast<std::uint32_t>(
        crc32_combine(into.crc, block.crc, static_cast<z_off_t>(block.input.size())));
    into.size += block.input.size();
}

}  // namespace

Deflated DeflateProduced(const std::function<std::string_view()>& produce) {
    PiecePrefetcher ahead(produce, kPiecesAhead);
    Deflated deflated;
    deflated.crc = static_cast<std::uint32_t>(crc32_z(0, nullptr, 0));
    bool more = true;
    std::string piece;
    auto fill = [&](Block& block) {
        block.input.clear();
        while (more && block.input.size() < kBlockBytes) {
            more = ahead.Next(piece);
            if (more) block.input += piece;
        }
    };
    Block first, second;
    Compressor compress_first, compress_second;
    while (more) {
        fill(first);
        fill(second);
        std::future<void> other;
        if (!second.input.empty())
            other = std::async(std::launch::async, [&] { compress_second.Deflate(second); });
        compress_first.Deflate(first);
        if (other.valid()) other.get();
        Append(deflated, first);
        if (!second.input.empty()) Append(deflated, second);
    }
    // A final empty block (fixed codes: BFINAL set, end of block) closes the stream.
    deflated.bytes += std::string("\x03\x00", 2);
    return deflated;
}

}  // namespace qrv::sheet
