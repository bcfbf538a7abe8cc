// The per-process shared property store of the suite (QRVPropsMgr.ShareProps).
//
// The suite's login leaves its context here: named values per process, put
// by the host (the qrvvesmar command puts the login PropsString) and read by
// the component through ShareProps::getproperty. The table is process-wide
// and guarded by a lock, so any thread of the process sees what the host put.
#pragma once

#include <string>

#include "platform/object_factory.h"
#include "qrvvesmar/variant.h"

namespace qrv::suite {

inline constexpr const char* kSharePropsProgId = "QRVPropsMgr.ShareProps";

// The id of the calling process (getpid), as GetCurrentProcessId gives it.
long CurrentProcessId();

// Stores `value` under (`process_id`, `name`), replacing what was there.
// Storing Empty removes the entry. Names are compared exactly.
void PutSharedProperty(long process_id, const std::string& name, const Variant& value);

class ShareProps : public Server {
  public:
    // The value stored under (`process_id`, `name`). Not an error if there is
    // none: the result is then Empty.
    virtual Variant getproperty(long process_id, const std::string& name) const;
};

}  // namespace qrv::suite
