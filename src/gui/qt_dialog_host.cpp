#include "gui/qt_dialog_host.h"

#include <QApplication>

#include "forms/wait_cursor.h"
#include "gui/form_dialog.h"
#include "gui/message_boxes.h"

namespace qrv::gui {

void QtDialogHost::RunModal(forms::Form& form) {
    FormDialog dialog(form, QApplication::activeWindow());
    if (on_shown_) on_shown_(dialog);
    if (form.IsLoaded() && !dialog.Failure()) dialog.exec();
    if (dialog.Failure()) std::rethrow_exception(dialog.Failure());
    form.Unload();
}

bool QtDialogHost::AskYesNo(forms::Form&, const std::string& title, const std::string& question) {
    return gui::AskYesNo(title, question);
}

void ShowWaitCursorAsBusy() {
    SetMousePointerObserver([](MousePointer pointer) {
        if (pointer == MousePointer::Hourglass)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
}

}  // namespace qrv::gui
