/*
 * Connects the forms layer to Qt. Forms run modally in a FormDialog, and yes/no questions go to
 * message boxes. It also installs observers that turn progress reports into a progress dialog and
 * the wait cursor into an override cursor.
 */
#include "gui/qt_dialog_host.h"

#include <QApplication>
#include <QPointer>
#include <QProgressDialog>
#include <algorithm>
#include <cstdint>

#include "forms/progress.h"
#include "forms/wait_cursor.h"
#include "gui/form_dialog.h"
#include "gui/message_boxes.h"
#include "gui/texts.h"

namespace qrv::gui {

void QtDialogHost::RunModal(forms::Form& form) {
    FormDialog dialog(form, QApplication::activeWindow());
    // The hook runs before exec, whether or not the form is still loaded.
    if (on_shown_) on_shown_(dialog);
    // exec is skipped when building the dialog already unloaded the form or recorded a handler's
    // failure.
    if (form.IsLoaded() && !dialog.Failure()) dialog.exec();
    // Rethrowing here skips form.Unload, so the form is unloaded here only on success.
    if (dialog.Failure()) std::rethrow_exception(dialog.Failure());
    form.Unload();
}

bool QtDialogHost::AskYesNo(forms::Form&, const std::string& title, const std::string& question) {
    return gui::AskYesNo(title, question);
}

void ShowProgressAsBar() {
    // One dialog for the application, made on the first report.
    static QPointer<QProgressDialog> bar;
    SetProgressObserver([](std::int64_t done, std::int64_t total) {
        if (!bar) {
            bar = new QProgressDialog(QApplication::activeWindow());
            bar->setWindowModality(Qt::WindowModal);
            bar->setCancelButton(nullptr);
            bar->setMinimumDuration(500);
            bar->setAutoClose(true);
            bar->setAutoReset(true);
        }
        bar->setLabelText(Tr("正在填充..."));
        // total is clamped to int range and done to total. Example: done 7 of total 5 shows 5 of
        // 5.
        bar->setMaximum(static_cast<int>(std::min<std::int64_t>(total, INT32_MAX)));
        bar->setValue(static_cast<int>(std::min(done, total)));
    });
}

void StopShowingProgress() { SetProgressObserver(nullptr); }

void ShowWaitCursorAsBusy() {
    SetMousePointerObserver([](MousePointer pointer) {
        // Override cursors stack in Qt, so each hourglass report needs a matching restoring
        // report.
        if (pointer == MousePointer::Hourglass)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
}

}  // namespace qrv::gui
