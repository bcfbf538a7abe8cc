// The workbench's login: the PropsString it composes from a ledger and a
// user, how it puts it into the process's login context, and what the status
// bar says about it.
#pragma once

#include <QString>
#include <string>

namespace qrv::gui {

struct LoginChoice {
    bool postgres = false;
    QString ledger_file;  // SQLite: the ledger file
    QString conninfo;     // PostgreSQL: the libpq connection string or URI
    QString schema;       // PostgreSQL: the account set's schema ("" for public)
    QString user;
    QString language;  // "chs", "cht" or "en"
};

// The PropsString of the choice: the database pairs, UserName and Language.
// Raises qrv::Error 5 for a value that a PropsString cannot carry (a ";").
std::string ComposeLogin(const LoginChoice& choice);

// Puts the login into this process's context (`props`, with `ledger` naming
// a SQLite ledger when not empty) and checks that the ledger it names opens.
// Raises (qrv::Error or the option's error) saying what is wrong; the
// context then holds the login all the same.
void LogIn(const std::string& props, const std::string& ledger);

// Whether a login was given: --props, --ledger or QRV_PROPS.
bool LoginGiven(const std::string& props, const std::string& ledger);

// "用户：admin  账套：… 期间：2001年3期" (translated) for the current login.
QString LoginSummary();

}  // namespace qrv::gui
