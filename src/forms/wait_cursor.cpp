/*
 * Keeps, per thread, a nesting count of open waits and the pointer last set. The pointer changes
 * only when the count moves between zero and one, and each change goes to the observer registered
 * on that thread, if any.
 */
#include "forms/wait_cursor.h"

#include "qrvvesmar/error.h"

namespace qrv {
namespace {

thread_local MousePointer pointer = MousePointer::Default;
// glWaitCount: how many WaitCursor objects are open on this thread.
thread_local long glWaitCount = 0;
thread_local std::function<void(MousePointer)> observer;

void SetPointer(MousePointer p) {
    pointer = p;
    if (observer) observer(p);
}

}  // namespace

MousePointer ScreenMousePointer() { return pointer; }

void SetMousePointerObserver(std::function<void(MousePointer)> o) { observer = std::move(o); }

void BeginWait() {
    if (glWaitCount++ == 0) SetPointer(MousePointer::Hourglass);
}

void EndWait() {
    --glWaitCount;
    if (glWaitCount < 0) {
        // The count goes back to 0 before raising, so the next BeginWait still shows the
        // hourglass.
        glWaitCount = 0;
        throw Error(1, "EndWait without BeginWait");
    }
    if (glWaitCount == 0) SetPointer(MousePointer::Default);
}

}  // namespace qrv
