// Desktop benchmarks, one workload per run so that peak memory can be read
// per workload (/usr/bin/time -v), on the offscreen platform:
//   desk_bench engine FILE    the engine's own read of FILE (BookContent put)
//   desk_bench open FILE      the workbench opens FILE and draws its window
//   desk_bench dialogs LEDGER REPORT
//                             the time from each tool's menu command to its
//                             dialog on screen
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "gui/desktop.h"
#include "gui/form_dialog.h"
#include "gui/login.h"
#include "gui/workbench_window.h"
#include "sheet/xws_control.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

int Engine(const char* path) {
    std::ifstream in(path, std::ios::binary);
    qrv::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto start = Clock::now();
    qrv::sheet::XwsControl control;
    control.SetBookContent(qrv::Variant(std::move(bytes)));
    std::printf("engine read: %.3f s\n", Seconds(start));
    return 0;
}

int Open(const char* path) {
    qrv::gui::WorkbenchWindow window;
    const auto start = Clock::now();
    if (!window.OpenReport(path)) return 1;
    window.show();
    window.repaint();  // the first rows drawn
    std::printf("workbench open and drawn: %.3f s\n", Seconds(start));
    window.SetCurrentCell({1, 100000, 10});  // scrolled to the end and drawn
    window.repaint();
    std::printf("and scrolled to the last row: %.3f s\n", Seconds(start));
    return 0;
}

int Dialogs(qrv::gui::Desktop& desktop, const char* ledger, const char* report) {
    qrv::gui::LogIn("UserName=admin", ledger);
    qrv::gui::WorkbenchWindow window;
    if (!window.OpenReport(report)) return 1;
    window.show();
    Clock::time_point command;
    desktop.Host().SetOnShown([&command](qrv::gui::FormDialog& dialog) {
        QTimer::singleShot(0, &dialog, [&command, &dialog] {
            std::printf("%s on screen %.1f ms after the command\n", dialog.Form().Name().c_str(),
                        Seconds(command) * 1000);
            dialog.done(QDialog::Rejected);
        });
    });
    for (QAction* action : {window.AnalysisAction(), window.BatchFillAction()}) {
        command = Clock::now();
        action->trigger();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    qrv::gui::Desktop desktop;
    const std::string what = argc > 1 ? argv[1] : "";
    const char* arg = argc > 2 ? argv[2] : nullptr;
    if (what == "engine" && arg) return Engine(arg);
    if (what == "open" && arg) return Open(arg);
    if (what == "dialogs" && argc > 3) return Dialogs(desktop, arg, argv[3]);
    std::fprintf(stderr, "usage: desk_bench engine|open FILE, desk_bench dialogs LEDGER REPORT\n");
    return 2;
}
