/*
 * Keeps one creator per upper-cased ProgID and runs it afresh on each request, so every
 * CreateServer yields a new object the caller owns. Register, Unregister and lookup all upper-case
 * first, so ProgIDs match whatever their ASCII case.
 */
#include "platform/object_factory.h"

#include "platform/text.h"

namespace qrv {

void ObjectFactory::Register(const std::string& progId, Creator creator) {
    creators_[text::UCase(progId)] = std::move(creator);
}

void ObjectFactory::Unregister(const std::string& progId) { creators_.erase(text::UCase(progId)); }

std::unique_ptr<Server> ObjectFactory::CreateServer(const std::string& progId) const {
    auto it = creators_.find(text::UCase(progId));
    if (it == creators_.end())
        throw Error(errnum::kCannotCreateObject, "ActiveX component can't create object: " + progId,
                    progId);
    return it->second();
}

ObjectFactory& GlobalObjectFactory() {
    // A function-local static: it is built on the first call, once even across threads, and shared
    // by every later caller.
    static ObjectFactory factory;
    return factory;
}

}  // namespace qrv
