// Reading and writing report workbooks as files for the command line.
#pragma once

#include <string>

#include "qrvvesmar/variant.h"

namespace qrv::cli {

// The bytes of the file as a report blob; raises qrv::Error when it cannot be read.
Variant ReadReportFile(const std::string& path);
// Writes a report blob; raises qrv::Error when it cannot be written.
void WriteReportFile(const std::string& path, const Variant& blob);

}  // namespace qrv::cli
