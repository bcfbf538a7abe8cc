// How far a long operation (a batch fill of many lines) has come, for a
// view that shows it: the desktop draws a progress bar. Without an observer
// nothing is shown and reporting costs next to nothing.
#pragma once

#include <cstdint>
#include <functional>

namespace qrv {

// Told (done, total) as the operation goes; null to stop.
using ProgressObserver = std::function<void(std::int64_t done, std::int64_t total)>;
void SetProgressObserver(ProgressObserver observer);

// Reports `done` of `total` steps. The observer hears the start (0), each
// further hundredth of the total, and the end (done == total).
void ReportProgress(std::int64_t done, std::int64_t total);

}  // namespace qrv
