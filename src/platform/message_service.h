// MessageService: shows the component's messages and reports its run-time
// errors. The command line uses the console service, tests the recording one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "qrvvesmar/error.h"
#include "qrvvesmar/variant.h"

namespace qrv {

class MessageService {
  public:
    virtual ~MessageService() = default;
    // Shows one text, already translated; returns when the user has seen it.
    virtual void ShowMessage(const std::string& text) = 0;
    // Shows or records a run-time error with its details array (usually an
    // empty one); returns.
    virtual void ReportError(const Error& error, const Variant& details) = 0;
};

// Writes each message and error as one line to standard error.
class ConsoleMessageService : public MessageService {
  public:
    void ShowMessage(const std::string& text) override;
    void ReportError(const Error& error, const Variant& details) override;
};

// Keeps every message and error for a test to inspect.
class RecordingMessageService : public MessageService {
  public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ReportError(const Error& error, const Variant&) override { errors.push_back(error); }

    std::vector<std::string> messages;
    std::vector<Error> errors;
};

// Hands a failure to `service`'s ReportError with an empty details array: a
// qrv::Error as it is, any other exception as an application-defined error
// carrying its text.
void ReportException(MessageService& service, const std::exception& failure);

// The message service of this process (a console service until another one is
// installed). InstallMessageService returns the service it replaces.
// REQUIRES: service is not null.
MessageService& GlobalMessageService();
std::unique_ptr<MessageService> InstallMessageService(std::unique_ptr<MessageService> service);

}  // namespace qrv
