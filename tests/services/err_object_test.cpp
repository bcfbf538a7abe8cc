/*
 * Checks the per-thread error record returned by Err(). Record fills it from a component Error or
 * from any other exception, and HandlerScope clears it on entry and on exit. ResumeNext runs one
 * step, records the step's failure and reports whether the step succeeded.
 */
#include "services/err_object.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "qrvvesmar/error.h"

namespace qrv {
namespace {

TEST(ErrObject, RecordsTheComponentsErrorsAndOthers) {
    ErrObject err;
    err.help_context = 7;
    err.Record(Error(errnum::kSubscriptOutOfRange, "Subscript out of range", "XWS20"));
    // Record takes number, description and source from the Error and resets the help context to 0,
    // even though 7 was set before.
    EXPECT_EQ(err, (ErrObject{9, "Subscript out of range", "XWS20", 0, ""}));
    err.Record(std::runtime_error("disk full"));
    // A non-Error exception is recorded as Invalid procedure call, with its own text and the
    // source "QRVVesmar".
    EXPECT_EQ(err, (ErrObject{errnum::kInvalidProcedureCall, "disk full", "QRVVesmar", 0, ""}));
    err.Clear();
    EXPECT_EQ(err, ErrObject());
}

TEST(ErrObject, ArmedHandlerClearsThePendingErrorAtBothEnds) {
    Err().Record(Error(errnum::kTypeMismatch, "Type mismatch"));
    {
        HandlerScope handler;
        // Entering the scope cleared the Type mismatch that was recorded before it.
        EXPECT_EQ(Err().number, 0);
        Err().Record(Error(errnum::kOverflow, "Overflow"));
    }
    // Leaving the scope cleared the Overflow recorded inside it.
    EXPECT_EQ(Err(), ErrObject());
}

TEST(ErrObject, EachThreadHasItsOwnSlot) {
    Err().Record(Error(errnum::kTypeMismatch, "Type mismatch"));
    // The new thread sees its own empty record, not the one set on this thread.
    std::thread([] { EXPECT_EQ(Err().number, 0); }).join();
    EXPECT_EQ(Err().number, errnum::kTypeMismatch);
    // Clears this thread's record so that later tests start empty.
    Err().Clear();
}

TEST(ErrObject, ResumeNextRecordsAFailingStepAndGoesOn) {
    HandlerScope handler;
    int steps = 0;
    EXPECT_TRUE(ResumeNext([&] { ++steps; }));
    EXPECT_EQ(Err().number, 0);
    // A throwing step makes ResumeNext return false instead of rethrowing.
    EXPECT_FALSE(ResumeNext([&] {
        ++steps;
        throw Error(errnum::kApplicationDefined, "Name not found");
    }));
    EXPECT_EQ(Err(),
              (ErrObject{errnum::kApplicationDefined, "Name not found", "QRVVesmar", 0, ""}));
    // The recorded error does not stop later steps: all three steps ran.
    EXPECT_TRUE(ResumeNext([&] { ++steps; }));
    EXPECT_EQ(steps, 3);
}

}  // namespace
}  // namespace qrv
