#include "entry/dialog_host.h"

#include "forms/scripted_host.h"

namespace qrv {
namespace {

thread_local forms::DialogHost* current = nullptr;

}  // namespace

void SetDialogHost(forms::DialogHost* host) { current = host; }

forms::DialogHost& CurrentDialogHost() {
    if (current) return *current;
    // A script without actions: the dialog is cancelled as Esc would.
    thread_local forms::ScriptedHost cancelling{{}};
    return cancelling;
}

}  // namespace qrv
