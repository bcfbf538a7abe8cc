// The hourglass shown while a long operation runs. Nested WaitCursor objects
// show one hourglass from the first creation to the last release.
#pragma once

#include <functional>

namespace qrv {

enum class MousePointer { Default, Hourglass };

// The screen's mouse pointer as the component last set it.
MousePointer ScreenMousePointer();
// A view (the Qt host) that draws the pointer; null to stop.
void SetMousePointerObserver(std::function<void(MousePointer)> observer);

// BeginWait adds one to the nesting count and shows the hourglass when the
// count was 0. EndWait takes one away, raises qrv::Error 1 when the count
// falls below 0, and shows the default pointer when it reaches 0.
void BeginWait();
void EndWait();

class WaitCursor {
  public:
    WaitCursor() { BeginWait(); }
    ~WaitCursor() {
        try {
            EndWait();
        } catch (...) {  // the count was reset under us: nothing to undo
        }
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace qrv
