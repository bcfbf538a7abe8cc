#include "platform/message_service.h"

#include <iostream>

namespace qrv {
namespace {

std::unique_ptr<MessageService>& Slot() {
    static std::unique_ptr<MessageService> service = std::make_unique<ConsoleMessageService>();
    return service;
}

}  // namespace

void ConsoleMessageService::ShowMessage(const std::string& text) { std::cerr << text << '\n'; }

void ConsoleMessageService::ReportError(const Error& error, const Variant&) {
    std::cerr << "error " << error.number() << " (" << error.source()
              << "): " << error.description() << '\n';
}

MessageService& GlobalMessageService() { return *Slot(); }

std::unique_ptr<MessageService> InstallMessageService(std::unique_ptr<MessageService> service) {
    std::unique_ptr<MessageService> previous = std::move(Slot());
    Slot() = std::move(service);
    return previous;
}

}  // namespace qrv
