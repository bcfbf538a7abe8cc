// qrvvesmar-desk [REPORT.xlsx] [--ledger PATH] [--props TEXT]: the report
// workbench. Without a login on the command line (or in QRV_PROPS) it asks
// for one first.
#include <CLI/CLI.hpp>
#include <QApplication>

#include "cli/login_options.h"
#include "gui/desktop.h"
#include "gui/login.h"
#include "gui/login_dialog.h"
#include "gui/workbench_window.h"
#include "platform/message_service.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    qrv::gui::Desktop desktop;

    CLI::App app{"The report workbench of the QRVVesmar report tools"};
    std::string report;
    qrv::cli::LoginOptions login;
    app.add_option("REPORT", report, "The report workbook (.xlsx) to open");
    app.add_option("--props", login.props,
                   "Login PropsString; default: the QRV_PROPS environment variable");
    app.add_option("--ledger", login.ledger, "SQLite ledger file")->option_text("PATH");
    CLI11_PARSE(app, argc, argv);

    if (qrv::gui::LoginGiven(login.props, login.ledger)) {
        try {
            qrv::gui::LogIn(login.props, login.ledger);
        } catch (const std::exception& failure) {  // said; the workbench still opens
            qrv::ReportException(qrv::GlobalMessageService(), failure);
        }
    } else if (qrv::gui::LoginDialog dialog; dialog.exec() != QDialog::Accepted) {
        return 1;
    }
    qrv::gui::Desktop::UseLanguageFont();

    qrv::gui::WorkbenchWindow window;
    window.ShowLogin();
    if (!report.empty()) window.OpenReport(QString::fromStdString(report));
    window.show();
    return application.exec();
}
