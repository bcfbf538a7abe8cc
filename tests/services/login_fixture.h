// Test helpers for code that reads the login context: put a PropsString into
// this process's shared property store and take it away again.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/object_factory.h"
#include "suite/lang_info.h"
#include "suite/shared_props.h"
#include "suite/stand_ins.h"

namespace qrv::testing {

inline void PutPropsString(const Variant& props) {
    suite::PutSharedProperty(suite::CurrentProcessId(), "PropsString", props);
}

// Puts `props` for the life of the object and restores an empty context
// (no PropsString, suite language "chs") afterwards.
class ScopedLogin {
  public:
    explicit ScopedLogin(const Variant& props) { PutPropsString(props); }
    ~ScopedLogin() {
        PutPropsString(Variant());
        suite::SetSuiteLanguage("chs");
    }
    ScopedLogin(const ScopedLogin&) = delete;
    ScopedLogin& operator=(const ScopedLogin&) = delete;
};

// A test whose service objects are the suite's own, registered again after
// each test so that a test may replace or remove one.
class WithServiceObjects : public ::testing::Test {
  protected:
    void SetUp() override { suite::RegisterServiceStandIns(GlobalObjectFactory()); }
    void TearDown() override { suite::RegisterServiceStandIns(GlobalObjectFactory()); }
};

}  // namespace qrv::testing
