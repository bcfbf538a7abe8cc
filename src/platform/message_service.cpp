/*
 * Keeps one process-wide message service in a function-local slot that starts as a console service
 * and can be swapped. The console service writes each message and error to standard error, and
 * ReportException turns any exception into a ReportError call.
 */
#include "platform/message_service.h"

#include <iostream>

namespace qrv {
namespace {

std::unique_ptr<MessageService>& Slot() {
    // Created on first use, so the slot holds a console service before any caller installs
    // another.
    static std::unique_ptr<MessageService> service = std::make_unique<ConsoleMessageService>();
    return service;
}

}  // namespace

void ConsoleMessageService::ShowMessage(const std::string& text) { std::cerr << text << '\n'; }

void ConsoleMessageService::ReportError(const Error& error, const Variant&) {
    // The line reads "error N (source): description"; the details argument is not written.
    std::cerr << "error " << error.number() << " (" << error.source()
              << "): " << error.description() << '\n';
}

void ReportException(MessageService& service, const std::exception& failure) {
    const Variant details(VariantArray(0, -1, 0, -1));
    if (const auto* error = dynamic_cast<const Error*>(&failure))
        service.ReportError(*error, details);
    else
        service.ReportError(Error(errnum::kApplicationDefined, failure.what()), details);
}

MessageService& GlobalMessageService() { return *Slot(); }

std::unique_ptr<MessageService> InstallMessageService(std::unique_ptr<MessageService> service) {
    // The old service is moved out before the new one goes in, so the caller owns it afterwards; a
    // reference taken earlier from GlobalMessageService points to this returned object.
    std::unique_ptr<MessageService> previous = std::move(Slot());
    Slot() = std::move(service);
    return previous;
}

}  // namespace qrv
