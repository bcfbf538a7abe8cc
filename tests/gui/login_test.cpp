// The login of the workbench: the PropsString it composes, and the login
// dialog that logs in or says why it cannot and stays open.
#include <QComboBox>
#include <QRadioButton>

#include "gui/desk_fixture.h"
#include "gui/login_dialog.h"
#include "services/login_context.h"

namespace qrv::gui::testing {
namespace {

TEST(ComposeLogin, DatabaseUserAndLanguage) {
    const struct {
        LoginChoice choice;
        const char* props;
    } cases[] = {
        {{false, " out/ledger.db ", "", "", "admin", "en"},
         "DBType=sqlite;DBPath=out/ledger.db;UserName=admin;Language=en;"},
        {{true, "", "host=db dbname=ledger", "", "clerk", "cht"},
         "DBType=pg;ConnInfo=host=db dbname=ledger;UserName=clerk;Language=cht;"},
        {{true, "", "host=db", "branch", "", "chs"},
         "DBType=pg;ConnInfo=host=db;Schema=branch;Language=chs;"},
    };
    for (const auto& c : cases) EXPECT_EQ(ComposeLogin(c.choice), c.props);
    EXPECT_THROW(ComposeLogin({false, "a;b.db", "", "", "admin", "chs"}), Error);
}

class LoginDialogTest : public DeskTest {
  protected:
    // Fills the dialog's fields as a person types them, then presses OK.
    bool LogInWith(LoginDialog& dialog, const QString& ledger, const QString& user) {
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto* file = dialog.findChild<QLineEdit*>("ledgerFile");
        auto* name = dialog.findChild<QLineEdit*>("userName");
        file->clear();
        QTest::keyClicks(file, ledger);
        name->clear();
        QTest::keyClicks(name, user);
        auto* language = dialog.findChild<QComboBox*>("language");
        language->setCurrentIndex(language->findData("chs"));  // the tests read Chinese
        QTest::keyClick(name, Qt::Key_Return);
        return dialog.result() == QDialog::Accepted;
    }
};

TEST_F(LoginDialogTest, LogsInToALedgerFile) {
    LoginDialog dialog;
    ASSERT_TRUE(LogInWith(dialog, QString::fromStdString(ledger_), "clerk"));
    EXPECT_EQ(GetPropsValue("UserName"), "clerk");
    EXPECT_EQ(GetPropsValue("Language"), "chs");
    EXPECT_EQ(GetPropsValue("DBPath"), ledger_);
    EXPECT_EQ(boxes, std::vector<std::string>{});
}

// The status bar names the user, the account set the ledger is, and the period.
TEST_F(LoginDialogTest, TheSummaryNamesTheUsersSetAndPeriod) {
    LogIn("UserName=admin;Language=chs", ledger_);
    EXPECT_EQ(LoginSummary().toStdString(), "用户：admin    账套：演示账套    期间：2001年3期");
    LogIn("UserName=admin;Language=en", ledger_);
    EXPECT_EQ(LoginSummary().toStdString(),
              "User: admin    Account set: 演示账套    Period: 2001 period 3");
}

TEST_F(LoginDialogTest, ALedgerThatCannotBeUsedIsSaidAndTheDialogStays) {
    LoginDialog dialog;
    EXPECT_FALSE(LogInWith(dialog, QString::fromStdString(Path("absent.db")), "admin"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("absent.db"), std::string::npos) << boxes[0];
    EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
}  // namespace qrv::gui::testing
