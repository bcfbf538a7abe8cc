// The desktop in the tests: the QApplication on the offscreen platform and
// the desktop set-up (desk_main_test.cpp), a demo ledger logged into as
// admin, the sample report, and message boxes read and answered at once.
// Dialogs are driven through their real widgets with Qt Test's simulated
// mouse and keys, from a script that runs once the dialog is on screen.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cli/sample_report.h"
#include "entry/dialog_host.h"
#include "entry/module_state.h"
#include "forms/scripted_host.h"
#include "gui/desktop.h"
#include "gui/form_dialog.h"
#include "gui/login.h"
#include "gui/message_boxes.h"
#include "qrvvesmar/report_ana.h"
#include "sheet/xws_control.h"
#include "suite/ledger_setup.h"

namespace qrv::gui::testing {

// The process's desktop, made by main.
Desktop& TheDesktop();

using Script = std::function<void(FormDialog&)>;

class DeskTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = std::filesystem::temp_directory_path() / ("qrv_gui_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        ledger_ = (dir_ / "ledger.db").string();
        suite::BuildDemoLedger(suite::TargetLocation(ledger_, "public"), 0);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }

    void SetUp() override {
        LogIn("UserName=admin;Language=chs", ledger_);
        State().goFuncInfo.reset();  // a driver kept from another test's login
        SetBoxRunner([this](QMessageBox& box) {
            boxes.push_back(box.text().toStdString());
            if (answers.empty()) return static_cast<int>(QMessageBox::Ok);
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    void TearDown() override {
        SetBoxRunner(nullptr);
        TheDesktop().Host().SetOnShown(nullptr);
        SetDialogHost(&TheDesktop().Host());
    }

    static std::string Path(const std::string& name) { return (dir_ / name).string(); }

    // The next dialog shown runs `script` on its widgets once it is on
    // screen and active. A script that leaves the dialog open has it closed
    // (the test then sees a cancelled dialog).
    void NextDialog(Script script) {
        TheDesktop().Host().SetOnShown([script](FormDialog& dialog) {
            QTimer::singleShot(0, &dialog, [script, &dialog] {
                dialog.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
                script(dialog);
                if (dialog.isVisible()) dialog.done(QDialog::Rejected);
            });
        });
    }

    // Runs `tool` with the dialog played by the scripted host.
    static Variant Scripted(const std::string& json, const std::function<Variant()>& tool) {
        forms::ScriptedHost host(forms::ParseActions(json));
        SetDialogHost(&host);
        Variant result = tool();
        SetDialogHost(&TheDesktop().Host());
        return result;
    }

    std::vector<std::string> boxes;  // the text of every box shown, in order
    std::deque<int> answers;         // the buttons pressed in the next boxes (else OK)

    static std::filesystem::path dir_;
    static std::string ledger_;
};

// Every non-empty cell of every sheet: "<sheet>!<row>,<col>\t<formula or value>".
inline std::vector<std::string> Dump(const Variant& workbook) {
    sheet::XwsControl book;
    book.SetBookContent(workbook);
    std::vector<std::string> lines;
    for (long s = 1; s <= book.SheetList().Count(); ++s) {
        auto sheet = book.SheetList().Item(s);
        for (long r = 1; r <= sheet->MaxRow(); ++r)
            for (long c = 1; c <= sheet->MaxCol(); ++c)
                if (std::string text = sheet->Cells(r, c)->Formula(); !text.empty())
                    lines.push_back(std::to_string(s) + "!" + std::to_string(r) + "," +
                                    std::to_string(c) + "\t" + text);
    }
    return lines;
}

// The widget drawn for the control `ref` ("txtCol(1)").
inline QWidget* Widget(FormDialog& dialog, const char* ref) {
    QWidget* widget = dialog.WidgetOf(dialog.Form().Item(ref));
    EXPECT_NE(widget, nullptr) << ref;
    return widget;
}

// A left click: on a button's indicator side (a radio button or tick box
// takes clicks on its circle and caption), in the middle elsewhere.
inline void ClickOn(FormDialog& dialog, const char* ref) {
    QWidget* widget = Widget(dialog, ref);
    const bool indicator = qobject_cast<QAbstractButton*>(widget) != nullptr &&
                           (widget->inherits("QRadioButton") || widget->inherits("QCheckBox"));
    QTest::mouseClick(widget, Qt::LeftButton, {},
                      indicator ? QPoint(7, widget->height() / 2) : widget->rect().center());
}

// Clicks into the box, selects its text and types `text`, key by key.
inline void TypeInto(FormDialog& dialog, const char* ref, const QString& text) {
    ClickOn(dialog, ref);
    QWidget* widget = Widget(dialog, ref);
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(widget, text);
}

// Clicks the rows of a list view, holding Ctrl from the second one on.
inline void ClickRows(FormDialog& dialog, const char* ref, const std::vector<int>& rows) {
    auto* view = static_cast<QTreeView*>(Widget(dialog, ref));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QRect place = view->visualRect(view->model()->index(rows[i], 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton,
                          i == 0 ? Qt::NoModifier : Qt::ControlModifier, place.center());
    }
}

}  // namespace qrv::gui::testing
