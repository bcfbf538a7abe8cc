/*
 * Reads report files into byte Variants, checks a sheet number against the workbook's sheet list
 * and writes blobs back to files. Every failure raises Error with kBadFileFormat, except a missing
 * sheet, which raises kInvalidProcedureCall so that the commands exit with 2.
 */
#include "cli/report_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "qrvvesmar/error.h"
#include "sheet/xlsx.h"

namespace qrv::cli {

Variant ReadReportFile(const std::string& path) {
    // A directory or a device opens like a file and fails (or never ends)
    // once read: only a regular file is a report.
    std::error_code status_error;
    // The error_code overloads keep a failed status query from throwing; such a failure counts as
    // not a regular file.
    if (!std::filesystem::is_regular_file(path, status_error))
        throw Error(errnum::kBadFileFormat,
                    "Cannot read " + path +
                        (std::filesystem::exists(path, status_error) ? ": not a regular file"
                                                                     : ": no such file"));
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error(errnum::kBadFileFormat, "Cannot open " + path);
    try {
        // One buffer of the file's size, read in one call; a file that grew
        // meanwhile is read to its end.
        std::uintmax_t size = std::filesystem::file_size(path, status_error);
        // When file_size fails, the buffer starts empty and the whole file comes from the tail
        // read below.
        Bytes bytes(status_error ? 0 : static_cast<std::size_t>(size));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        // A file of exactly the expected size does not set eof, so the stream is cleared and any
        // bytes added meanwhile are appended. A shorter file sets eof, and the resize above has
        // already trimmed the buffer to the bytes read.
        if (!in.eof() && !in.bad()) {
            in.clear();
            bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in),
                         std::istreambuf_iterator<char>());
        }
        if (in.bad()) throw Error(errnum::kBadFileFormat, "Cannot read " + path);
        return Variant(std::move(bytes));
    } catch (const std::ios_base::failure& e) {
        throw Error(errnum::kBadFileFormat, "Cannot read " + path + ": " + e.what());
    }
}

void RequireSheet(const Variant& report, long sheet) {
    const Bytes& bytes = report.AsBytes();
    const std::size_t count = sheet::ReadXlsxSheetNames(bytes.data(), bytes.size()).size();
    // Example: a report of 3 sheets accepts 1 to 3; sheet 4 gives "There is no sheet 4: the report
    // has 3 sheets".
    if (sheet >= 1 && static_cast<std::size_t>(sheet) <= count) return;
    throw Error(errnum::kInvalidProcedureCall, "There is no sheet " + std::to_string(sheet) +
                                                   ": the report has " + std::to_string(count) +
                                                   (count == 1 ? " sheet" : " sheets"));
}

void WriteReportFile(const std::string& path, const Variant& blob) {
    const Bytes& bytes = blob.AsBytes();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // close flushes, so a failed open, write or flush all leave the stream failed and are caught
    // by the one check after it.
    out.close();
    if (!out) throw Error(errnum::kBadFileFormat, "Cannot write " + path);
}

}  // namespace qrv::cli
