// The pending error of the original language, for the procedures that must
// leave it as they found it.
//
// Errors travel as qrv::Error exceptions. Beside them each thread keeps one
// error slot, Err(): the error that the code now running is handling. A
// handler that catches an error and goes on records it there (Record), so that
// what it calls next (a message, a translation) can read it; the slot keeps it
// until it is cleared. A procedure that arms an error handler of its own
// clears the slot when it arms the handler and again when it ends
// (HandlerScope), as the original language does; a procedure that must not
// disturb its caller's pending error saves the slot before and restores it
// after (TransText does).
#pragma once

#include <exception>
#include <string>

namespace qrv {

struct ErrObject {
    long number = 0;  // 0: no error pending
    std::string description;
    std::string source;
    long help_context = 0;
    std::string help_file;

    // Records `error`: number, description and source of a qrv::Error; any
    // other exception counts as error 5 with its what() text.
    void Record(const std::exception& error);
    void Clear() { *this = ErrObject(); }

    bool operator==(const ErrObject&) const = default;
};

// The error slot of the calling thread.
ErrObject& Err();

// The life of an armed error handler: clears the slot when it starts and when
// it ends.
class HandlerScope {
  public:
    HandlerScope() { Err().Clear(); }
    ~HandlerScope() { Err().Clear(); }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};

// Runs one step of a procedure whose errors are ignored: an error the step
// raises is recorded in Err() and the procedure goes on with its next step.
// Returns true when the step ran to its end.
template <class Step>
bool ResumeNext(Step&& step) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        Err().Record(error);
        return false;
    }
}

}  // namespace qrv
