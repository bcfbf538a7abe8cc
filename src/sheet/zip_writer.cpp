#include "sheet/zip_writer.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>

#include "qrvvesmar/error.h"
#include "sheet/block_deflate.h"

namespace qrv::sheet {
namespace {

// 1980-01-01 00:00, the earliest time a zip header can hold.
constexpr time_t kFixedTime = 315532800;
// zlib's own default level, for the parts libzip compresses. libzip's
// default is the slowest level, which costs twice the time for a few
// percent of size on sheet XML.
constexpr int kDeflateLevel = 6;

[[noreturn]] void FailWrite(const std::string& what) {
    throw Error(errnum::kBadWorkbook, "Cannot write the workbook: " + what);
}

// Owns a reference to a libzip source.
struct SourceRef {
    zip_source_t* source;
    ~SourceRef() { zip_source_free(source); }
};

// A libzip source for a produced entry. Asked for the entry's size, it
// deflates the producer's pieces as they come into a buffer of compressed
// bytes, which it then hands over as they are: libzip copies data that is
// compressed already, and with the sizes known it writes plain headers (an
// entry of unknown size would get ZIP64 fields, which Excel refuses on small
// files). So the entry exists only compressed, never whole.
class ProducedSource {
  public:
    explicit ProducedSource(std::function<std::string_view()>& produce) : produce_(produce) {
        zip_error_init(&error_);
    }
    ~ProducedSource() { zip_error_fini(&error_); }

    static zip_int64_t Callback(void* self, void* data, zip_uint64_t length,
                                zip_source_cmd_t command) {
        return static_cast<ProducedSource*>(self)->Handle(data, length, command);
    }

    // An exception the producer raised, if any.
    std::exception_ptr failure() const { return failure_; }

  private:
    zip_int64_t Handle(void* data, zip_uint64_t length, zip_source_cmd_t command) {
        switch (command) {
            case ZIP_SOURCE_OPEN:
                if (handed_over_) {  // its bytes are gone: it cannot be read again
                    zip_error_set(&error_, ZIP_ER_INTERNAL, 0);
                    return -1;
                }
                read_ = 0;
                return Produced() ? 0 : -1;
            case ZIP_SOURCE_READ: {
                std::size_t n = std::min<std::size_t>(length, compressed_.size() - read_);
                std::memcpy(data, compressed_.data() + read_, n);
                read_ += n;
                return static_cast<zip_int64_t>(n);
            }
            case ZIP_SOURCE_CLOSE:  // libzip has copied the bytes: they can go
                handed_over_ = read_ == compressed_.size();
                if (handed_over_) std::string().swap(compressed_);
                return 0;
            case ZIP_SOURCE_FREE:
                return 0;
            case ZIP_SOURCE_STAT:
                if (!Produced()) return -1;
                Stat(static_cast<zip_stat_t*>(data));
                return sizeof(zip_stat_t);
            case ZIP_SOURCE_ERROR:
                return zip_error_to_data(&error_, data, length);
            case ZIP_SOURCE_SUPPORTS:
                return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                      ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                      ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
            default:
                zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0);
                return -1;
        }
    }

    void Stat(zip_stat_t* stat) const {
        zip_stat_init(stat);
        stat->size = size_;
        stat->comp_size = compressed_size_;
        stat->crc = crc_;
        stat->comp_method = ZIP_CM_DEFLATE;
        stat->encryption_method = ZIP_EM_NONE;
        stat->mtime = kFixedTime;
        stat->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD |
                      ZIP_STAT_ENCRYPTION_METHOD | ZIP_STAT_MTIME;
    }

    // Produces and deflates the entry the first time; false on failure.
    bool Produced() {
        if (produced_) return true;
        try {
            Deflate();
            produced_ = true;
        } catch (...) {
            failure_ = std::current_exception();
            zip_error_set(&error_, ZIP_ER_INTERNAL, 0);
        }
        return produced_;
    }

    void Deflate() {
        Deflated deflated = DeflateProduced(produce_);
        compressed_ = std::move(deflated.bytes);
        compressed_size_ = compressed_.size();
        size_ = deflated.size;
        crc_ = deflated.crc;
    }

    std::function<std::string_view()>& produce_;
    bool produced_ = false;
    std::string compressed_;  // the raw deflate stream of the entry
    std::size_t compressed_size_ = 0;
    bool handed_over_ = false;  // libzip has read it all, and it is freed
    std::uint64_t size_ = 0;    // inflated bytes
    std::uint32_t crc_ = 0;
    std::size_t read_ = 0;  // of compressed_, by libzip
    zip_error_t error_;
    std::exception_ptr failure_;
};

std::vector<std::uint8_t> TakeBytes(zip_source_t* buffer) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(buffer, &stat) != 0 || zip_source_open(buffer) != 0)
        FailWrite("cannot read the archive back");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.size));
    zip_int64_t got = zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    if (got < 0 || static_cast<std::size_t>(got) != bytes.size())
        FailWrite("cannot read the archive back");
    return bytes;
}

class ArchiveWriter {
  public:
    std::vector<std::uint8_t> Write(std::vector<ZipPart>& parts) {
        // libzip writes nothing at all for an archive without entries.
        if (parts.empty()) FailWrite("no parts to write");
        zip_error_t error;
        zip_error_init(&error);
        SourceRef buffer{zip_source_buffer_create(nullptr, 0, 0, &error)};
        if (!buffer.source) FailWrite("out of memory");
        zip_t* archive = zip_open_from_source(buffer.source, ZIP_TRUNCATE, &error);
        zip_error_fini(&error);
        if (!archive) FailWrite("cannot create the archive");
        zip_source_keep(buffer.source);  // the archive's reference; SourceRef keeps ours
        try {
            for (ZipPart& part : parts) Add(archive, part);
        } catch (const Error&) {
            zip_discard(archive);
            throw;
        }
        if (zip_close(archive) != 0) {
            zip_discard(archive);
            for (const auto& source : sources_)
                if (source->failure()) std::rethrow_exception(source->failure());
            FailWrite("cannot finish the archive");
        }
        return TakeBytes(buffer.source);
    }

  private:
    zip_source_t* SourceOf(zip_t* archive, ZipPart& part) {
        if (!part.produce)
            return zip_source_buffer(archive, part.bytes.data(), part.bytes.size(), 0);
        sources_.push_back(std::make_unique<ProducedSource>(part.produce));
        return zip_source_function(archive, ProducedSource::Callback, sources_.back().get());
    }

    void Add(zip_t* archive, ZipPart& part) {
        zip_source_t* data = SourceOf(archive, part);
        zip_int64_t index =
            data ? zip_file_add(archive, part.name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (data) zip_source_free(data);
            FailWrite("cannot add \"" + part.name + "\"");
        }
        auto at = static_cast<zip_uint64_t>(index);
        zip_file_set_mtime(archive, at, kFixedTime, 0);
        zip_set_file_compression(archive, at, ZIP_CM_DEFLATE,
                                 static_cast<zip_uint32_t>(kDeflateLevel));
    }

    // The producers' sources; libzip holds them until the archive is closed
    // or discarded, which happens before this writer goes.
    std::vector<std::unique_ptr<ProducedSource>> sources_;
};

}  // namespace

std::vector<std::uint8_t> WriteZip(std::vector<ZipPart> parts) {
    return ArchiveWriter().Write(parts);
}

std::vector<std::uint8_t> WriteZip(const ZipEntries& entries) {
    std::vector<ZipPart> parts;
    for (const auto& [name, bytes] : entries) parts.push_back({name, bytes, nullptr});
    return WriteZip(std::move(parts));
}

}  // namespace qrv::sheet
