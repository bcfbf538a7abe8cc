#include "forms/progress.h"

#include <utility>

namespace qrv {
namespace {

ProgressObserver& Observer() {
    static ProgressObserver observer;
    return observer;
}

}  // namespace

void SetProgressObserver(ProgressObserver observer) { Observer() = std::move(observer); }

void ReportProgress(std::int64_t done, std::int64_t total) {
    const ProgressObserver& observer = Observer();
    if (!observer || total <= 0) return;
    // A step that starts a new hundredth of the total; every step when there are fewer.
    bool shown = done == 0 || done >= total || (done * 100 / total) != ((done - 1) * 100 / total);
    if (shown) observer(done, total);
}

}  // namespace qrv
