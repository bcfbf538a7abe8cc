// The login dialog of the workbench, shown when no login was given: a
// ledger file or a PostgreSQL connection, the user name and the language.
// OK logs in; a ledger that cannot be used is said in a message box and the
// dialog stays open.
#pragma once

#include <QDialog>

#include "gui/login.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace qrv::gui {

class LoginDialog : public QDialog {
  public:
    explicit LoginDialog(QWidget* parent = nullptr);

    LoginChoice Choice() const;

  protected:
    void accept() override;

  private:
    QRadioButton* sqlite_;
    QLineEdit* ledger_file_;
    QLineEdit* conninfo_;
    QLineEdit* schema_;
    QLineEdit* user_;
    QComboBox* language_;
};

}  // namespace qrv::gui
