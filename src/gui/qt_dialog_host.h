// The desktop's dialog host: shows each form as a modal FormDialog over the
// active window until the form unloads, and asks the form's questions in
// message boxes.
#pragma once

#include <functional>

#include "forms/form.h"

namespace qrv::gui {

class FormDialog;

class QtDialogHost : public forms::DialogHost {
  public:
    // Runs the dialog until the form unloads. A failure that one of the
    // form's handlers raised closes the dialog and passes through from here,
    // as it does from the scripted host. A dialog closed while its form is
    // still loaded unloads the form.
    void RunModal(forms::Form& form) override;
    bool AskYesNo(forms::Form& form, const std::string& title,
                  const std::string& question) override;

    // Called with each dialog once it is built, before it runs; tests drive
    // its widgets from here.
    void SetOnShown(std::function<void(FormDialog&)> on_shown) { on_shown_ = std::move(on_shown); }

  private:
    std::function<void(FormDialog&)> on_shown_;
};

// Shows the application's busy cursor while the component's wait cursor is
// on (forms/wait_cursor.h).
void ShowWaitCursorAsBusy();
// Shows a long operation's progress (forms/progress.h) in a progress dialog
// that appears once the operation has taken half a second; null-safe to
// call again. StopShowingProgress removes the observer.
void ShowProgressAsBar();
void StopShowingProgress();

}  // namespace qrv::gui
