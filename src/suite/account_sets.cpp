/*
 * Looks up the account sets that the user of `props` is linked to through account_set_users. It
 * then fills each stored props string with the login's UserName and Language where the string
 * lacks them.
 */
#include "suite/account_sets.h"

#include "platform/text.h"

namespace qrv::suite {
namespace {

constexpr const char* kLoginKeys[] = {"UserName", "Language"};

std::string WithLoginKeys(std::string stored, const std::string& login) {
    for (const char* key : kLoginKeys) {
        auto value = FindPropsKey(login, key);
        // A key that the login doesn't carry is skipped, and a key the stored string already has
        // keeps its stored value.
        if (!value || FindPropsKey(stored, key)) continue;
        // A ';' is added only after non-empty text that doesn't already end in one. For example,
        // "DB=x" with UserName=ann becomes "DB=x;UserName=ann;".
        if (!stored.empty() && stored.back() != ';') stored += ';';
        stored += std::string(key) + "=" + *value + ";";
    }
    return stored;
}

}  // namespace

RecordTable AccountSetsOfUser(const LedgerAccess& access, const std::string& props) {
    LedgerSession s = access.Open(props);
    RecordTable t = s.db->Query(
        R"(SELECT s.name AS "FName", s.props_string AS "FPropsString"
           FROM account_sets s
           JOIN account_set_users su ON su.set_id = s.id
           JOIN users u ON u.id = su.user_id
           WHERE u.name = $1 ORDER BY s.id)",
        {Variant(s.location.user)});
    for (auto& row : t.rows) row[1] = Variant(WithLoginKeys(row[1].ToText(), props));
    return t;
}

}  // namespace qrv::suite
