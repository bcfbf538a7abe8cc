// Reads the entries of a zip archive held in memory, refusing anything that
// could exhaust memory or escape the package: entry names with ".." or an
// absolute path, too many entries, and entries whose inflated bytes pass the
// caps. A deflated entry read whole (and a small one streamed) is inflated in
// one libdeflate call into a buffer of the size its header states, checked
// against the caps before it is allocated; an entry that inflates to another
// size or fails its CRC is refused. Other entries are inflated piece by
// piece with the bytes counted as they come out, so a large part never has
// to sit in memory at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct zip;       // libzip's archive
struct zip_stat;  // libzip's entry record

namespace qrv::sheet {

struct ZipLimits {
    std::size_t max_entries = 10000;
    std::uint64_t max_entry_size = 256ull << 20;  // inflated bytes of one entry
    std::uint64_t max_total_size = 512ull << 20;  // inflated bytes of all entries
    // Inflated bytes per compressed byte, checked once an entry has given
    // more than `ratio_floor` bytes (deflate tops out near 1,032).
    std::uint64_t max_ratio = 500;
    std::uint64_t ratio_floor = 1ull << 20;
    // A streamed entry whose stated inflated size is at most this is
    // inflated in one call instead (the prefetcher would hold as much).
    std::uint64_t stream_whole_max = 320ull << 10;
};

class ZipReader {
  public:
    // Opens the archive and checks its entry names and count. `data` must
    // outlive the reader. Raises qrv::Error (errnum::kBadWorkbook) for
    // anything that is not a sound archive within the limits.
    ZipReader(const std::uint8_t* data, std::size_t size, const ZipLimits& limits = {});
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // The entries (directories left out): name -> index in the archive.
    const std::map<std::string, std::uint64_t>& entries() const { return entries_; }
    bool Has(const std::string& name) const { return entries_.count(name) != 0; }

    // The whole inflated entry. Raises qrv::Error (errnum::kBadWorkbook) for
    // a damaged entry or one past the caps; an absent entry is an error too.
    std::string Read(const std::string& name);
    // Hands the inflated entry to `sink` in pieces of at most 64 KiB, in
    // order, checking the caps before each piece. The entry is inflated on
    // a thread of its own a few pieces ahead of `sink`, which runs on the
    // caller's (one within `stream_whole_max` is inflated at once instead).
    // Raises as Read does; an exception from `sink` ends the reading and
    // passes through.
    void Stream(const std::string& name, const std::function<void(std::string_view)>& sink);

  private:
    class Entry;
    struct Located;
    Located Locate(const std::string& name) const;
    bool InflatesWhole(const zip_stat& stat, std::uint64_t max_size) const;
    void InflateWhole(const Located& entry, const std::string& name, char* out);
    void ChargeStated(const Located& entry, const std::string& name);
    void CheckSizes(std::uint64_t entry, std::uint64_t compressed, const std::string& name) const;

    ZipLimits limits_;
    ::zip* archive_ = nullptr;
    std::map<std::string, std::uint64_t> entries_;
    std::uint64_t total_ = 0;  // bytes inflated so far, all entries
};

}  // namespace qrv::sheet
