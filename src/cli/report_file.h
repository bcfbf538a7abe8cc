// Reading and writing report workbooks as files for the command line.
#pragma once

#include <string>

#include "qrvvesmar/variant.h"

namespace qrv::cli {

// The bytes of the file as a report blob; raises qrv::Error when it cannot be
// read: no such file, no permission, a directory or any other non-regular file.
Variant ReadReportFile(const std::string& path);
// Raises qrv::Error 5 (a usage error) when the report has no sheet `sheet`
// (counting from 1), and the reader's error when it is no workbook.
void RequireSheet(const Variant& report, long sheet);
// Writes a report blob; raises qrv::Error when it cannot be written.
void WriteReportFile(const std::string& path, const Variant& blob);

}  // namespace qrv::cli
