/*
 * Fills the calling thread's error slot from a caught exception and hands out that per-thread
 * slot.
 */
#include "services/err_object.h"

#include "qrvvesmar/error.h"

namespace qrv {

void ErrObject::Record(const std::exception& error) {
    // Clearing first means help_context and help_file from an earlier error never survive into
    // this record.
    Clear();
    if (const auto* own = dynamic_cast<const Error*>(&error)) {
        number = own->number();
        description = own->description();
        source = own->source();
    } else {
        number = errnum::kInvalidProcedureCall;
        description = error.what();
        source = "QRVVesmar";
    }
}

ErrObject& Err() {
    thread_local ErrObject slot;
    return slot;
}

}  // namespace qrv
