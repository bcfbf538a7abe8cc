// The sample report of the demo: a sheet of demo-ledger accounts with their
// codes, indented names and report formulas, as a batch fill writes them.
#pragma once

#include "qrvvesmar/variant.h"

namespace qrv::cli {

// The sample report as .xlsx bytes.
Variant MakeSampleReport();

}  // namespace qrv::cli
