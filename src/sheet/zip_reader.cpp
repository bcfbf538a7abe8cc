#include "sheet/zip_reader.h"

#include <zip.h>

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

// One entry being inflated, piece by piece.
class ZipReader::Entry {
  public:
    Entry(ZipReader& zip, const std::string& name) : zip_(zip), name_(name), chunk_(kChunk) {
        auto found = zip.entries_.find(name);
        if (found == zip.entries_.end()) FailRead("the package has no part \"" + name + "\"");
        zip_stat_init(&stat_);
        if (zip_stat_index(zip.archive_, found->second, 0, &stat_) != 0 ||
            !(stat_.valid & ZIP_STAT_COMP_SIZE))
            FailRead("cannot read the archive entry \"" + name + "\"");
        file_.reset(zip_fopen_index(zip.archive_, found->second, 0));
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
        zip_.CheckSizes(inflated_, stat_.comp_size, name_);
        return std::string_view(chunk_.data(), static_cast<std::size_t>(got));
    }

  private:
    ZipReader& zip_;
    const std::string& name_;
    zip_stat_t stat_;
    File file_;
    std::vector<char> chunk_;
    std::uint64_t inflated_ = 0;
};

std::string ZipReader::Read(const std::string& name) {
    Entry entry(*this, name);
    std::string bytes;
    for (std::string_view piece = entry.Next(); !piece.empty(); piece = entry.Next())
        bytes.append(piece);
    return bytes;
}

void ZipReader::Stream(const std::string& name, const std::function<void(std::string_view)>& sink) {
    Entry entry(*this, name);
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
