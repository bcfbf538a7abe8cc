// qrvvesmar-desk-shots REPORT.xlsx OUTDIR SUFFIX [--ledger PATH] [--props TEXT]:
// draws the workbench on the report and each dialog of the tools into PNG
// files for the documentation: the main window, the analysis dialog in each
// method and the batch-fill dialog on both pages. Each dialog is cancelled
// after its pictures. scripts/screenshots.sh runs it under Xvfb.
#include <CLI/CLI.hpp>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTabBar>
#include <QThread>
#include <QTimer>

#include "analysis/frm_vesmar.h"
#include "batchfill/frm_batch_fill_cell.h"
#include "cli/login_options.h"
#include "gui/desktop.h"
#include "gui/form_dialog.h"
#include "gui/login.h"
#include "gui/message_boxes.h"
#include "gui/workbench_window.h"

namespace {

using qrv::gui::FormDialog;

// Lets the events queued so far (a timer's first tick, repaints) run.
void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void Save(QWidget& widget, const QString& path) {
    Settle();
    if (!widget.grab().save(path)) throw std::runtime_error("cannot write " + path.toStdString());
}

// Clicks the widget drawn for control `ref` as a person would.
void ClickControl(FormDialog& dialog, qrv::forms::Form& form, const char* ref) {
    static_cast<QAbstractButton*>(dialog.WidgetOf(form.Item(ref)))->click();
}

void ShootAnalysis(FormDialog& dialog, qrv::forms::Form& form, const QString& out,
                   const QString& suffix) {
    const std::pair<const char*, const char*> methods[] = {
        {"OptAnaWay(0)", "structure"}, {"OptAnaWay(1)", "comparison"}, {"OptAnaWay(2)", "trend"}};
    for (const auto& [option, name] : methods) {
        ClickControl(dialog, form, option);
        Save(dialog, out + "/analysis-" + name + "-" + suffix + ".png");
    }
    ClickControl(dialog, form, "CmdCancel");
}

void ShootBatchFill(FormDialog& dialog, qrv::forms::Form& form, const QString& out,
                    const QString& suffix) {
    Settle();  // the start-up runs at the timer's first tick
    Save(dialog, out + "/batchfill-guide-" + suffix + ".png");
    auto* tabs = dialog.WidgetOf(form.Item("TabGuide"))->findChild<QTabBar*>();
    tabs->setCurrentIndex(1);
    Save(dialog, out + "/batchfill-sql-" + suffix + ".png");
    ClickControl(dialog, form, "CmdCancel");
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    qrv::gui::Desktop desktop;
    CLI::App app{"Draws the workbench and the tools' dialogs into PNG files"};
    std::string report, out_dir, suffix;
    qrv::cli::LoginOptions login;
    app.add_option("REPORT", report)->required();
    app.add_option("OUTDIR", out_dir)->required();
    app.add_option("SUFFIX", suffix)->required();
    app.add_option("--props", login.props);
    app.add_option("--ledger", login.ledger);
    CLI11_PARSE(app, argc, argv);
    // No one answers boxes here: each is printed and taken as seen.
    qrv::gui::SetBoxRunner([](QMessageBox& box) {
        std::fprintf(stderr, "qrvvesmar-desk-shots: box: %s\n", box.text().toUtf8().constData());
        return static_cast<int>(QMessageBox::Ok);
    });
    try {
        qrv::gui::LogIn(login.props, login.ledger);
        qrv::gui::Desktop::UseLanguageFont();
        const QString out = QString::fromStdString(out_dir);
        const QString tag = QString::fromStdString(suffix);
        QDir().mkpath(out);

        qrv::gui::WorkbenchWindow window;
        window.ShowLogin();
        if (!window.OpenReport(QString::fromStdString(report))) return 1;
        window.SetCurrentCell({1, 2, 1});
        window.show();
        for (int i = 0; i < 30; ++i) {
            Settle();
            QThread::msleep(20);
        }
        Save(window, out + "/workbench-" + tag + ".png");

        desktop.Host().SetOnShown([&](FormDialog& dialog) {
            QTimer::singleShot(0, &dialog, [&dialog, out, tag] {
                qrv::forms::Form& form = dialog.Form();
                if (dynamic_cast<qrv::analysis::FrmVesmar*>(&form) != nullptr)
                    ShootAnalysis(dialog, form, out, tag);
                else
                    ShootBatchFill(dialog, form, out, tag);
            });
        });
        window.RunAnalysis();
        window.SetCurrentCell({1, 10, 1});
        window.RunBatchFill();
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "qrvvesmar-desk-shots: %s\n", failure.what());
        return 1;
    }
}
