// What every desktop process of the tools sets up once its QApplication
// exists: the ledger servers, the Fusion style, the fonts, the message boxes as the message
// service, the busy cursor, and the Qt dialog host for this thread.
#pragma once

#include "gui/qt_dialog_host.h"

namespace qrv::gui {

class Desktop {
  public:
    // REQUIRES: a QApplication exists.
    Desktop();
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    QtDialogHost& Host() { return host_; }

    // Gives the application the form font of the login's language.
    static void UseLanguageFont();

  private:
    QtDialogHost host_;
};

}  // namespace qrv::gui
