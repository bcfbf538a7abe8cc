#include "gui/desktop.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

#include "entry/dialog_host.h"
#include "forms/wait_cursor.h"
#include "gui/form_fonts.h"
#include "gui/message_boxes.h"
#include "platform/message_service.h"
#include "platform/object_factory.h"
#include "services/translate.h"
#include "suite/ledger_servers.h"

namespace qrv::gui {
namespace {

// Fusion with the tick boxes and option circles of the forms' designs: 13
// pixels and 3 pixels to the caption, so that captions sized for them fit.
class FormStyle : public QProxyStyle {
  public:
    FormStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        switch (metric) {
            case PM_IndicatorWidth:
            case PM_IndicatorHeight:
            case PM_ExclusiveIndicatorWidth:
            case PM_ExclusiveIndicatorHeight:
                return 13;
            case PM_CheckBoxLabelSpacing:
            case PM_RadioButtonLabelSpacing:
                return 3;
            default:
                return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

// The application's own font, chosen per language as the forms' are.
class ApplicationFont : public suite::FormWithFont {
  public:
    suite::FormFont& Font() override { return font_; }

  private:
    suite::FormFont font_{"Noto Sans CJK SC", 9, suite::kGb2312Charset};
};

}  // namespace

Desktop::Desktop() {
    QApplication::setStyle(new FormStyle);  // the application owns it
    QApplication::setApplicationDisplayName("QRVVesmar");
    InstallFontSubstitutions();
    suite::RegisterLedgerServers(GlobalObjectFactory());  // the servers the tools call
    InstallMessageService(std::make_unique<QtMessageService>());
    ShowWaitCursorAsBusy();
    ShowProgressAsBar();
    SetDialogHost(&host_);
}

Desktop::~Desktop() {
    SetDialogHost(nullptr);
    SetMousePointerObserver(nullptr);
    StopShowingProgress();
    InstallMessageService(std::make_unique<ConsoleMessageService>());
}

void Desktop::UseLanguageFont() {
    ApplicationFont font;
    try {
        SetFormFont(font);
    } catch (const std::exception&) {  // no loader: the default CJK font stays
    }
    QApplication::setFont(ToQFont(font.Font()));
}

}  // namespace qrv::gui
