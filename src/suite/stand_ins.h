// Registration of the suite's small service objects that the component
// creates directly by ProgID: the shared property store, the language object,
// the resource loader, the form resource loader and the value encoder.
#pragma once

#include "platform/object_factory.h"

namespace qrv::suite {

// Registers the five objects in `factory` under their ProgIDs, replacing
// earlier registrations. A host calls it once before using the component;
// calling it again is harmless.
void RegisterServiceStandIns(ObjectFactory& factory);

}  // namespace qrv::suite
