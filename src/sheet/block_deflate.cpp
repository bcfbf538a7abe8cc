#include "sheet/block_deflate.h"

#include <zlib.h>

#include <future>

#include "qrvvesmar/error.h"
#include "sheet/piece_prefetcher.h"

namespace qrv::sheet {
namespace {

constexpr std::size_t kBlockBytes = 1 << 20;
constexpr std::size_t kWindowBytes = 32 * 1024;  // deflate's reach back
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

// The last 32 KiB of `before` followed by `after`.
std::string Window(std::string_view before, std::string_view after) {
    if (after.size() >= kWindowBytes) return std::string(after.substr(after.size() - kWindowBytes));
    std::size_t keep = std::min(before.size(), kWindowBytes - after.size());
    std::string window(before.substr(before.size() - keep));
    window.append(after);
    return window;
}

// A deflate stream kept for block after block, so that its memory is
// taken once.
class Compressor {
  public:
    explicit Compressor(int level) {
        if (deflateInit2(&z_, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            FailDeflate();
    }
    ~Compressor() { deflateEnd(&z_); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    // Compresses the block primed with `dictionary`, ending with a sync
    // flush: byte-aligned and not final, so that another block can follow.
    void Deflate(std::string_view dictionary, Block& block) {
        if (deflateReset(&z_) != Z_OK) FailDeflate();
        if (!dictionary.empty() &&
            deflateSetDictionary(&z_, reinterpret_cast<const Bytef*>(dictionary.data()),
                                 static_cast<uInt>(dictionary.size())) != Z_OK)
            FailDeflate();
        block.output.resize(deflateBound(&z_, block.input.size()) + 64);
        z_.next_in = reinterpret_cast<Bytef*>(block.input.data());
        z_.avail_in = static_cast<uInt>(block.input.size());
        z_.next_out = reinterpret_cast<Bytef*>(block.output.data());
        z_.avail_out = static_cast<uInt>(block.output.size());
        if (deflate(&z_, Z_SYNC_FLUSH) != Z_OK || z_.avail_in != 0 || z_.avail_out == 0)
            FailDeflate();
        block.output.resize(block.output.size() - z_.avail_out);
        block.crc =
            crc32_z(0, reinterpret_cast<const Bytef*>(block.input.data()), block.input.size());
    }

  private:
    z_stream z_{};
};

void Append(Deflated& into, const Block& block) {
    into.bytes += block.output;
    into.crc = static_cast<std::uint32_t>(
        crc32_combine(into.crc, block.crc, static_cast<z_off_t>(block.input.size())));
    into.size += block.input.size();
}

}  // namespace

Deflated DeflateProduced(const std::function<std::string_view()>& produce, int level) {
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
    std::string history;  // the last 32 KiB deflated
    Block first, second;
    Compressor compress_first(level), compress_second(level);
    while (more) {
        fill(first);
        fill(second);
        std::string second_window = Window(history, first.input);
        std::future<void> other;
        if (!second.input.empty())
            other = std::async(std::launch::async,
                               [&] { compress_second.Deflate(second_window, second); });
        compress_first.Deflate(history, first);
        if (other.valid()) other.get();
        Append(deflated, first);
        if (!second.input.empty()) Append(deflated, second);
        history = Window(second_window, second.input);
    }
    // A final empty block (fixed codes: BFINAL set, end of block) closes the stream.
    deflated.bytes += std::string("\x03\x00", 2);
    return deflated;
}

}  // namespace qrv::sheet
