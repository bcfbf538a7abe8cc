#include "cli/report_file.h"

#include <fstream>
#include <iterator>

#include "qrvvesmar/error.h"

namespace qrv::cli {

Variant ReadReportFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error(errnum::kBadFileFormat, "Cannot open " + path);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw Error(errnum::kBadFileFormat, "Cannot read " + path);
    return Variant(std::move(bytes));
}

void WriteReportFile(const std::string& path, const Variant& blob) {
    const Bytes& bytes = blob.AsBytes();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw Error(errnum::kBadFileFormat, "Cannot write " + path);
}

}  // namespace qrv::cli
