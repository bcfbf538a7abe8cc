/*
 * Routes every message box through one replaceable runner. Show builds a box over the active modal
 * widget. RunBox first updates open form dialogs, then hands the box to the installed runner, or
 * to exec when none is set. AskYesNo and QtMessageService only call Show.
 */
#include "gui/message_boxes.h"

#include <QApplication>

#include "gui/form_dialog.h"

namespace qrv::gui {
namespace {

BoxRunner& Runner() {
    // A function-local static, created on first use.
    static BoxRunner runner;
    return runner;
}

int Show(QMessageBox::Icon icon, const std::string& title, const std::string& text,
         QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, QString::fromStdString(title), QString::fromStdString(text), buttons,
                    QApplication::activeModalWidget());
    return RunBox(box);
}

}  // namespace

BoxRunner SetBoxRunner(BoxRunner runner) {
    BoxRunner previous = std::move(Runner());
    Runner() = std::move(runner);
    return previous;
}

int RunBox(QMessageBox& box) {
    FormDialog::SyncOpenDialogs();
    // An empty runner falls back to the box's own modal exec.
    if (Runner()) return Runner()(box);
    return box.exec();
}

bool AskYesNo(const std::string& title, const std::string& question) {
    return Show(QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void QtMessageService::ShowMessage(const std::string& text) {
    Show(QMessageBox::Information, QApplication::applicationDisplayName().toStdString(), text,
         QMessageBox::Ok);
}

void QtMessageService::ReportError(const Error& error, const Variant&) {
    // Example: number 5, source "x" and description "y" give "error 5 (x): y". The details
    // argument is not shown.
    const std::string text = "error " + std::to_string(error.number()) + " (" + error.source() +
                             "): " + error.description();
    Show(QMessageBox::Critical, QApplication::applicationDisplayName().toStdString(), text,
         QMessageBox::Ok);
}

}  // namespace qrv::gui
