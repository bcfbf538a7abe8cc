/*
 * Shared work of every binding: the constructor takes the keyboard focus away from widgets whose
 * control cannot hold it, and Sync copies the common state before handing over to the kind's
 * SyncContent.
 */
#include "gui/control_binding.h"

#include <QSignalBlocker>

#include "gui/form_fonts.h"
#include "gui/twips.h"

namespace qrv::gui {

ControlBinding::ControlBinding(forms::Control& control, QWidget* widget, FormEvents& events)
    : control_(control), widget_(widget), events_(events) {
    if (widget_ != nullptr && !control_.CanFocus()) widget_->setFocusPolicy(Qt::NoFocus);
}

void ControlBinding::Sync() {
    if (widget_ != nullptr) {
        // Blocked signals keep the state copied here from flowing back to the form as gestures.
        const QSignalBlocker blocker(widget_);
        const QRect place = DesignRect(control_, events_.DpiX(), events_.DpiY());
        if (widget_->geometry() != place) widget_->setGeometry(place);
        const QString tip = QString::fromStdString(control_.tool_tip_text);
        if (widget_->toolTip() != tip) widget_->setToolTip(tip);
        if (control_.font) widget_->setFont(ToQFont(*control_.font));
        widget_->setEnabled(control_.enabled);
        widget_->setVisible(control_.visible);
    }
    // Called even without a widget, so a timer still sets its interval and state.
    SyncContent();
}

}  // namespace qrv::gui
