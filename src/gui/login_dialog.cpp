/*
 * Builds the login form. Two radio buttons choose between a SQLite ledger file (with a browse
 * button) and a PostgreSQL connection with its schema; user name and language follow. Choice reads
 * the widgets into a LoginChoice. accept composes that into props and logs in, and closes the
 * dialog only when this succeeds; otherwise it reports the exception and the dialog stays open.
 */
#include "gui/login_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "gui/message_boxes.h"
#include "gui/texts.h"
#include "platform/message_service.h"

namespace qrv::gui {

LoginDialog::LoginDialog(QWidget* parent)
    : QDialog(parent),
      sqlite_(new QRadioButton(Tr("账套文件(&F)"), this)),
      ledger_file_(new QLineEdit(this)),
      conninfo_(new QLineEdit(this)),
      schema_(new QLineEdit(this)),
      user_(new QLineEdit("admin", this)),
      language_(new QComboBox(this)) {
    setWindowTitle(Tr("登录"));
    // Names by which a test (or an accessibility tool) finds the fields.
    ledger_file_->setObjectName("ledgerFile");
    conninfo_->setObjectName("connInfo");
    schema_->setObjectName("schema");
    user_->setObjectName("userName");
    language_->setObjectName("language");
    auto* postgres = new QRadioButton(Tr("PostgreSQL 连接(&P)"), this);
    postgres->setObjectName("postgres");
    sqlite_->setChecked(true);
    auto* browse = new QPushButton(Tr("浏览…"), this);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, Tr("账套文件(&F)"));
        // A cancelled file dialog returns an empty name, which leaves the field as it was.
        if (!file.isEmpty()) ledger_file_->setText(file);
    });
    auto* file_row = new QHBoxLayout;
    file_row->addWidget(ledger_file_);
    file_row->addWidget(browse);
    conninfo_->setPlaceholderText("host=localhost dbname=ledger user=…");
    schema_->setPlaceholderText("public");
    // Each item carries its language code as data. Choice reads currentData, so the visible names
    // never reach the login.
    language_->addItem("简体中文", "chs");
    language_->addItem("繁體中文", "cht");
    language_->addItem("English", "en");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Tr("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(Tr("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &LoginDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &LoginDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(sqlite_, file_row);
    form->addRow(postgres, conninfo_);
    form->addRow(Tr("模式："), schema_);
    form->addRow(Tr("用户名："), user_);
    form->addRow(Tr("语言："), language_);
    form->addRow(buttons);
    // Enables only the fields of the chosen source. Connecting to sqlite_ alone is enough, because
    // both buttons share a parent and are auto-exclusive, so choosing PostgreSQL also toggles
    // sqlite_.
    const auto follow = [this](bool on_file) {
        ledger_file_->setEnabled(on_file);
        conninfo_->setEnabled(!on_file);
        schema_->setEnabled(!on_file);
    };
    connect(sqlite_, &QRadioButton::toggled, this, follow);
    // sqlite_ was checked before the connection existed, so no toggled signal ever reached follow;
    // this sets the starting state.
    follow(true);
}

LoginChoice LoginDialog::Choice() const {
    // The PostgreSQL choice is simply whether the SQLite button is not checked.
    return {!sqlite_->isChecked(), ledger_file_->text(), conninfo_->text(),
            schema_->text(),       user_->text(),        language_->currentData().toString()};
}

void LoginDialog::accept() {
    try {
        // The ledger argument is empty because the composed props already name the database.
        LogIn(ComposeLogin(Choice()), "");
        QDialog::accept();
    } catch (const std::exception& failure) {
        // QDialog::accept is skipped on failure, so the dialog stays open for another try.
        ReportException(GlobalMessageService(), failure);
    }
}

}  // namespace qrv::gui
