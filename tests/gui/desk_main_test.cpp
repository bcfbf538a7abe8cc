// The main of the desktop's tests: a QApplication on the offscreen platform
// (no display needed; a platform that cannot start fails every test), the
// desktop set-up, then every test.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "gui/desk_fixture.h"

namespace qrv::gui::testing {
namespace {

Desktop* desktop = nullptr;

}  // namespace

Desktop& TheDesktop() { return *desktop; }

std::filesystem::path DeskTest::dir_;
std::string DeskTest::ledger_;

}  // namespace qrv::gui::testing

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    qrv::gui::Desktop desktop;
    qrv::gui::testing::desktop = &desktop;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
