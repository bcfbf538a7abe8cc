// The dialog host through which this thread shows the component's modal
// dialogs: a scripted host for the command line and tests, the Qt host on
// the desktop. Without one, every dialog is cancelled at once.
#pragma once

#include "forms/form.h"

namespace qrv {

// REQUIRES: `host` outlives its use; null restores the cancelling host.
void SetDialogHost(forms::DialogHost* host);
forms::DialogHost& CurrentDialogHost();

}  // namespace qrv
