// The one way the package reader refuses its input.
#pragma once

#include <string>

#include "qrvvesmar/error.h"

namespace qrv::sheet {

// Raises qrv::Error (errnum::kBadWorkbook) with "Cannot read the workbook: "
// and `what`.
[[noreturn]] inline void FailRead(const std::string& what) {
    throw Error(errnum::kBadWorkbook, "Cannot read the workbook: " + what);
}

}  // namespace qrv::sheet
