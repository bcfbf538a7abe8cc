// Test helpers for code that reads the login context: put a PropsString into
// this process's shared property store and take it away again.
#pragma once

#include <string>

#include "suite/lang_info.h"
#include "suite/shared_props.h"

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

}  // namespace qrv::testing
