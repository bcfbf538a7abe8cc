#include "sheet/zip_reader.h"

#include <libdeflate.h>
#include <zip.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "sheet/piece_prefetcher.h"
#include "sheet/xlsx_error.h"

namespace qrv::sheet {
namespace {

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using File = std::unique_ptr<zip_file_t, FileCloser>;

constexpr std::size_t kChunk = 64 * 1024;
constexpr std::size_t kPiecesAhead = 4;  // inflated before the parser asks

zip_t* OpenArchive(const std::uint8_t* data, std::size_t size) {
    // libzip would open no bytes as a new, empty archive.
    if (size == 0) FailRead("not a zip archive (no bytes)");
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
    if (!source) FailRead("out of memory opening the archive");
    int flags = ZIP_RDONLY | ZIP_CHECKCONS;
    zip_t* archive = zip_open_from_source(source, flags, &error);
    if (!archive) {
        zip_source_free(source);
        std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        FailRead("not a zip archive or a damaged one (" + why + ")");
    }
    zip_error_fini(&error);
    return archive;
}

// A name that stays inside the package: relative, no "..", no drive letter,
// no backslash (a separator on Windows).
void CheckEntryName(std::string_view name) {
    bool bad = name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
               name.find(':') != std::string_view::npos;
    for (std::size_t start = 0; !bad && start <= name.size();) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") bad = true;
        start = end + 1;
    }
    if (bad) FailRead("the archive holds an unsafe entry name \"" + std::string(name) + "\"");
}

}  // namespace

ZipReader::ZipReader(const std::uint8_t* data, std::size_t size, const ZipLimits& limits)
    : limits_(limits), archive_(OpenArchive(data, size)) {
    try {
        zip_int64_t count = zip_get_num_entries(archive_, 0);
        if (count < 0 || static_cast<std::uint64_t>(count) > limits_.max_entries)
            FailRead("the archive holds too many entries");
        for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
            const char* raw_name = zip_get_name(archive_, i, ZIP_FL_ENC_GUESS);
            if (!raw_name) FailRead("the archive has an entry without a name");
            std::string name = raw_name;
            CheckEntryName(name);
            if (name.back() == '/') continue;
            if (!entries_.emplace(name, i).second)
                FailRead("the archive holds the entry \"" + name + "\" twice");
        }
    } catch (...) {
        zip_discard(archive_);
        throw;
    }
}

ZipReader::~ZipReader() { zip_discard(archive_); }

// An entry's index and central-directory record.
struct ZipReader::Located {
    std::uint64_t index;
    zip_stat_t stat;
};

// The named entry, or a refusal.
ZipReader::Located ZipReader::Locate(const std::string& name) const {
    auto found = entries_.find(name);
    if (found == entries_.end()) FailRead("the package has no part \"" + name + "\"");
    Located entry{found->second, {}};
    zip_stat_init(&entry.stat);
    if (zip_stat_index(archive_, entry.index, 0, &entry.stat) != 0 ||
        !(entry.stat.valid & ZIP_STAT_COMP_SIZE))
        FailRead("cannot read the archive entry \"" + name + "\"");
    return entry;
}

// Deflated, unencrypted, with its size and CRC stated and the size at most
// `max_size`: inflated in one libdeflate call.
bool ZipReader::InflatesWhole(const zip_stat_t& stat, std::uint64_t max_size) const {
    constexpr zip_uint64_t kNeeded = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC |
                                     ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
    return (stat.valid & kNeeded) == kNeeded && stat.comp_method == ZIP_CM_DEFLATE &&
           stat.encryption_method == ZIP_EM_NONE && stat.size <= max_size;
}

// Inflates the entry into `out`, which holds its stated size. The caps are
// checked against the stated size before the caller allocates; an entry whose
// deflated data gives more or fewer bytes than stated, or other bytes than
// its CRC, is refused.
void ZipReader::InflateWhole(const Located& entry, const std::string& name, char* out) {
    std::vector<char> deflated(entry.stat.comp_size);
    File file(zip_fopen_index(archive_, entry.index, ZIP_FL_COMPRESSED));
    if (!file)
        FailRead("cannot open the archive entry \"" + name + "\" (" + zip_strerror(archive_) + ")");
    zip_int64_t got = zip_fread(file.get(), deflated.data(), deflated.size());
    if (got < 0 || static_cast<std::uint64_t>(got) != deflated.size())
        FailRead("the archive entry \"" + name + "\" is damaged");
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater) FailRead("out of memory inflating the archive entry \"" + name + "\"");
    std::size_t size = static_cast<std::size_t>(entry.stat.size);
    std::size_t actual = 0;
    libdeflate_result result = libdeflate_deflate_decompress(inflater.get(), deflated.data(),
                                                             deflated.size(), out, size, &actual);
    if (result == LIBDEFLATE_INSUFFICIENT_SPACE || (result == LIBDEFLATE_SUCCESS && actual != size))
        FailRead("the archive entry \"" + name + "\" inflates to another size than it states");
    if (result != LIBDEFLATE_SUCCESS) FailRead("the archive entry \"" + name + "\" is damaged");
    if (libdeflate_crc32(0, out, size) != entry.stat.crc)
        FailRead("the archive entry \"" + name + "\" fails its CRC check");
}

// Counts an entry's stated size against the caps, before it is allocated.
void ZipReader::ChargeStated(const Located& entry, const std::string& name) {
    total_ += entry.stat.size;
    CheckSizes(entry.stat.size, entry.stat.comp_size, name);
}

// One entry being inflated, piece by piece.
class ZipReader::Entry {
  public:
    Entry(ZipReader& zip, const std::string& name, const Located& entry)
        : zip_(zip), name_(name), comp_size_(entry.stat.comp_size), chunk_(kChunk) {
        file_.reset(zip_fopen_index(zip.archive_, entry.index, 0));
        if (!file_)
            FailRead("cannot open the archive entry \"" + name + "\" (" +
                     zip_strerror(zip.archive_) + ")");
    }

    // The next piece, valid until the next call; empty after the last.
    std::string_view Next() {
        zip_int64_t got = zip_fread(file_.get(), chunk_.data(), chunk_.size());
        if (got < 0) FailRead("the archive entry \"" + name_ + "\" is damaged");
        inflated_ += static_cast<std::uint64_t>(got);
        zip_.total_ += static_cast<std::uint64_t>(got);
        zip_.CheckSizes(inflated_, comp_size_, name_);
        return std::string_view(chunk_.data(), static_cast<std::size_t>(got));
    }

  private:
    ZipReader& zip_;
    const std::string& name_;
    std::uint64_t comp_size_;
    File file_;
    std::vector<char> chunk_;
    std::uint64_t inflated_ = 0;
};

std::string ZipReader::Read(const std::string& name) {
    Located located = Locate(name);
    std::string bytes;
    // Held whole either way: one call is faster and allocates the entry
    // once, where appending pieces grows the string up to twice its size. A
    // stated size past the caps is refused here.
    if (InflatesWhole(located.stat, std::numeric_limits<std::uint64_t>::max())) {
        ChargeStated(located, name);
        bytes.resize(static_cast<std::size_t>(located.stat.size));
        InflateWhole(located, name, bytes.data());
        return bytes;
    }
    Entry entry(*this, name, located);
    for (std::string_view piece = entry.Next(); !piece.empty(); piece = entry.Next())
        bytes.append(piece);
    return bytes;
}

void ZipReader::Stream(const std::string& name, const std::function<void(std::string_view)>& sink) {
    Located located = Locate(name);
    // A larger entry streams: inflating on the prefetcher's thread while
    // `sink` parses beats a faster inflater that must finish first.
    if (InflatesWhole(located.stat, limits_.stream_whole_max)) {
        ChargeStated(located, name);
        std::size_t size = static_cast<std::size_t>(located.stat.size);
        auto bytes = std::make_unique_for_overwrite<char[]>(size);
        InflateWhole(located, name, bytes.get());
        for (std::size_t at = 0; at < size; at += kChunk)
            sink(std::string_view(bytes.get() + at, std::min(kChunk, size - at)));
        return;
    }
    Entry entry(*this, name, located);
    std::function<std::string_view()> inflate = [&] { return entry.Next(); };
    PiecePrefetcher ahead(inflate, kPiecesAhead);
    std::string piece;
    while (ahead.Next(piece)) sink(piece);
}

void ZipReader::CheckSizes(std::uint64_t entry, std::uint64_t compressed,
                           const std::string& name) const {
    if (entry > limits_.max_entry_size)
        FailRead("the archive entry \"" + name + "\" inflates past the size limit");
    if (total_ > limits_.max_total_size) FailRead("the archive inflates past the total size limit");
    if (entry > limits_.ratio_floor && entry / limits_.max_ratio > compressed)
        FailRead("the archive entry \"" + name + "\" has an implausible compression ratio");
}

}  // namespace qrv::sheet
