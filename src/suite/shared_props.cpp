#include "suite/shared_props.h"

#include <unistd.h>

#include <map>
#include <mutex>
#include <utility>

namespace qrv::suite {
namespace {

using Key = std::pair<long, std::string>;

struct Table {
    std::mutex lock;
    std::map<Key, Variant> values;
};

Table& SharedTable() {
    static Table table;
    return table;
}

}  // namespace

long CurrentProcessId() { return static_cast<long>(getpid()); }

void PutSharedProperty(long process_id, const std::string& name, const Variant& value) {
    Table& table = SharedTable();
    std::lock_guard<std::mutex> hold(table.lock);
    if (value.IsEmpty()) {
        table.values.erase(Key(process_id, name));
    } else {
        table.values[Key(process_id, name)] = value;
    }
}

Variant ShareProps::getproperty(long process_id, const std::string& name) const {
    Table& table = SharedTable();
    std::lock_guard<std::mutex> hold(table.lock);
    auto found = table.values.find(Key(process_id, name));
    return found == table.values.end() ? Variant() : found->second;
}

}  // namespace qrv::suite
