/*
 * Composes the workbench's login and puts it into effect. ComposeLogin joins a LoginChoice into
 * PropsString pairs through Pair, which drops blank values and refuses a ";". LogIn fills the
 * process's login context and then requires its ledger to open. LoginSummary reads the current
 * props back for the status text, naming the ledger by the user's account set that points at the
 * same location when there is one.
 */
#include "gui/login.h"

#include <cstdlib>

#include "analysis/analysis_state.h"
#include "analysis/frm_vesmar.h"
#include "analysis/frm_vesmar_period.h"
#include "cli/login_options.h"
#include "gui/texts.h"
#include "platform/object_factory.h"
#include "platform/servers.h"
#include "qrvvesmar/error.h"
#include "services/login_context.h"
#include "suite/ledger_props.h"

namespace qrv::gui {
namespace {

std::string Pair(const char* key, const QString& value) {
    // Values are trimmed and a blank one leaves its key out. Example: Pair("UserName", " admin ")
    // gives "UserName=admin;".
    const std::string text = value.trimmed().toStdString();
    if (text.find(';') != std::string::npos)
        throw Error(errnum::kInvalidProcedureCall,
                    std::string(key) + " cannot hold \";\" in a login", "qrvvesmar-desk");
    return text.empty() ? "" : std::string(key) + "=" + text + ";";
}

// The name of the user's account set whose ledger the login opens; the
// ledger's own description when no set of the user names it.
std::string CurrentSetName(const std::string& props) {
    const std::string ledger = suite::ParseLedgerLocation(props).Describe();
    try {
        auto sets = GlobalObjectFactory().Create<MultiAccountInfo>(progid::kMultiAccountInfo);
        RecordList list = sets->GetListByUser(props);
        for (long i = list.LowerBound(); i <= list.UpperBound(); ++i) {
            const RecordItem& set = list.Item(i);
            // A set matches when its parsed location describes the same as the login's ledger.
            if (suite::ParseLedgerLocation(set.Field("FPropsString").ToText()).Describe() == ledger)
                return set.Field("FName").ToText();
        }
    } catch (const std::exception&) {  // the set list is only a nicer name
    }
    return ledger;
}

}  // namespace

std::string ComposeLogin(const LoginChoice& choice) {
    // Example: SQLite file a.db, user admin, language chs gives
    // "DBType=sqlite;DBPath=a.db;UserName=admin;Language=chs;".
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
    // QRV_PROPS counts as given whenever it is set, even to an empty value.
    return !props.empty() || !ledger.empty() || std::getenv("QRV_PROPS") != nullptr;
}

QString LoginSummary() {
    std::string ledger;
    try {
        ledger = CurrentSetName(GetPropsString());
    } catch (const std::exception&) {  // a login without a ledger
        ledger = Tr("（无）").toStdString();
    }
    // The period is loaded before CurYearPeriod is read for the summary.
    analysis::LoadCurrentPeriod();
    const analysis::YearPeriod current =
        analysis::CurrentYearPeriod(analysis::AnalysisModule().CurYearPeriod);
    return Tr("用户：") + QString::fromStdString(GetPropsValue("UserName")) + "    " +
           Tr("账套：") + QString::fromStdString(ledger) + "    " + Tr("期间：") +
           Tr("%1年%2期")
               .arg(QString::fromStdString(current.year), QString::fromStdString(current.period));
}

}  // namespace qrv::gui
