#include "gui/login.h"

#include <cstdlib>

#include "analysis/analysis_state.h"
#include "analysis/frm_vesmar.h"
#include "cli/login_options.h"
#include "gui/texts.h"
#include "qrvvesmar/error.h"
#include "services/login_context.h"
#include "suite/ledger_props.h"

namespace qrv::gui {
namespace {

std::string Pair(const char* key, const QString& value) {
    const std::string text = value.trimmed().toStdString();
    if (text.find(';') != std::string::npos)
        throw Error(errnum::kInvalidProcedureCall,
                    std::string(key) + " cannot hold \";\" in a login", "qrvvesmar-desk");
    return text.empty() ? "" : std::string(key) + "=" + text + ";";
}

}  // namespace

std::string ComposeLogin(const LoginChoice& choice) {
    std::string props = choice.postgres ? "DBType=pg;" + Pair("ConnInfo", choice.conninfo) +
                                              Pair("Schema", choice.schema)
                                        : "DBType=sqlite;" + Pair("DBPath", choice.ledger_file);
    return props + Pair("UserName", choice.user) + Pair("Language", choice.language);
}

void LogIn(const std::string& props, const std::string& ledger) {
    cli::FillLoginContext({props, ledger});
    cli::RequireLoginLedger();
}

bool LoginGiven(const std::string& props, const std::string& ledger) {
    return !props.empty() || !ledger.empty() || std::getenv("QRV_PROPS") != nullptr;
}

QString LoginSummary() {
    std::string ledger;
    try {
        ledger = suite::ParseLedgerLocation(GetPropsString()).Describe();
    } catch (const std::exception&) {  // a login without a ledger
        ledger = Tr("（无）").toStdString();
    }
    analysis::LoadCurrentPeriod();
    return Tr("用户：") + QString::fromStdString(GetPropsValue("UserName")) + "    " +
           Tr("账套：") + QString::fromStdString(ledger) + "    " + Tr("期间：") +
           QString::fromStdString(analysis::AnalysisModule().CurYearPeriod);
}

}  // namespace qrv::gui
