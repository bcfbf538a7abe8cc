// The message boxes of the desktop: the component's messages and errors
// (MessageService) and the forms' yes/no questions. Every box is a real
// QMessageBox handed to one runner, which by default runs it modally; a test
// installs a runner that reads the box and answers it at once.
#pragma once

#include <QMessageBox>
#include <functional>
#include <string>

#include "platform/message_service.h"

namespace qrv::gui {

// Shows `box` and gives the button pressed (a QMessageBox::StandardButton).
using BoxRunner = std::function<int(QMessageBox& box)>;

// Replaces the runner of this process's boxes; an empty one restores
// QMessageBox::exec. Returns the runner it replaces.
BoxRunner SetBoxRunner(BoxRunner runner);

// Brings every open form dialog up to date with its form, then shows `box`
// over the active modal window through the runner.
int RunBox(QMessageBox& box);

// True when the user answers Yes to `question`.
bool AskYesNo(const std::string& title, const std::string& question);

// Messages as information boxes, errors as critical boxes ("error <number>
// (<source>): <description>"), both titled with the application's name.
class QtMessageService : public MessageService {
  public:
    void ShowMessage(const std::string& text) override;
    void ReportError(const Error& error, const Variant& details) override;
};

}  // namespace qrv::gui
