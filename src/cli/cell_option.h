// The check of an option that names one cell of a sheet, such as B5.
#pragma once

#include <CLI/CLI.hpp>

namespace qrv::cli {

// Accepts a cell name without "$" within the sheet's limits ("B5",
// "xfd1048576"); refuses anything else, a range included.
CLI::Validator CellNameCheck();

}  // namespace qrv::cli
