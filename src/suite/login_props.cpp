/*
 * Builds and stores the login PropsString. With a SQLite ledger path, OtherPairs strips every pair
 * that names a database, so the prepended DBType and DBPath alone choose it; PutLoginProps
 * publishes the result in the process's shared property store.
 */
#include "suite/login_props.h"

#include "platform/text.h"
#include "qrvvesmar/error.h"
#include "suite/shared_props.h"

namespace qrv::suite {
namespace {

// The keys that say which database a PropsString names.
constexpr const char* kDatabaseKeys[] = {"DBType", "DBPath", "ConnInfo", "Schema"};

bool NamesTheDatabase(const std::string& pair) {
    // A pair without "=" has npos here, so its whole trimmed text is the key: a bare "DBPath" is
    // dropped too.
    std::string key = text::Trim(pair.substr(0, pair.find('=')));
    for (const char* database_key : kDatabaseKeys) {
        if (text::EqualsNoCase(key, database_key)) return true;
    }
    return false;
}

// `props` without its database pairs and without empty pairs, each kept pair
// followed by ";".
std::string OtherPairs(const std::string& props) {
    std::string kept;
    std::size_t start = 0;
    while (start <= props.size()) {
        std::size_t end = props.find(';', start);
        if (end == std::string::npos) end = props.size();
        std::string pair = props.substr(start, end - start);
        // "dbpath=x;UserName=u;;" keeps only "UserName=u;".
        if (!text::Trim(pair).empty() && !NamesTheDatabase(pair)) kept += pair + ";";
        start = end + 1;
    }
    return kept;
}

}  // namespace

std::string ComposeLoginProps(const std::string& props, const std::string& ledger_path) {
    if (ledger_path.empty()) return props;
    // A ";" would end the DBPath pair early and turn the rest of the path into a pair of its own.
    if (ledger_path.find(';') != std::string::npos) {
        throw Error(errnum::kInvalidProcedureCall,
                    "A ledger path cannot contain \";\": " + ledger_path);
    }
    return "DBType=sqlite;DBPath=" + ledger_path + ";" + OtherPairs(props);
}

void PutLoginProps(const std::string& props) {
    PutSharedProperty(CurrentProcessId(), "PropsString",
                      props.empty() ? Variant() : Variant(props));
}

}  // namespace qrv::suite
