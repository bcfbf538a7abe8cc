// ObjectFactory: creates the suite's server objects by ProgID from a registry
// of creators. Objects created "through the factory" and objects created
// "directly by ProgID" both come from here; tests register fakes or wrappers
// under the same ProgIDs.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "qrvvesmar/error.h"

namespace qrv {

// The base of every server object. Callers ask for the typed interface with
// ObjectFactory::Create<T>.
class Server {
  public:
    virtual ~Server() = default;
};

class ObjectFactory {
  public:
    using Creator = std::function<std::unique_ptr<Server>()>;

    // Registers `creator` under `progId` (compared without regard to case, as
    // ProgIDs are), replacing any earlier one.
    void Register(const std::string& progId, Creator creator);
    void Unregister(const std::string& progId);

    // A new object of that ProgID, owned by the caller. Raises qrv::Error 429
    // for a ProgID that is not registered; errors of the creator pass through.
    std::unique_ptr<Server> CreateServer(const std::string& progId) const;

    // CreateServer, then the interface T of the object; raises 13 when the
    // object does not implement T.
    template <class T>
    std::unique_ptr<T> Create(const std::string& progId) const {
        std::unique_ptr<Server> server = CreateServer(progId);
        auto* typed = dynamic_cast<T*>(server.get());
        if (typed == nullptr)
            throw Error(errnum::kTypeMismatch, "Type mismatch: " + progId, progId);
        server.release();
        return std::unique_ptr<T>(typed);
    }

  private:
    std::map<std::string, Creator> creators_;  // keyed by the upper-cased ProgID
};

// The factory of this process.
ObjectFactory& GlobalObjectFactory();

}  // namespace qrv
