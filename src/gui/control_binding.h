// The two-way tie between one control of a form and its widget. Every kind
// of control has one binding (control_bindings.h makes them): Sync copies the
// control's state to the widget, and the widget's signals hand the person's
// gestures to the form through FormEvents, as the user inputs of
// forms/user_input.h.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "forms/control.h"

namespace qrv::gui {

// What a binding needs of the dialog that holds it.
class FormEvents {
  public:
    virtual ~FormEvents() = default;
    // Runs a gesture on the form, then brings every widget up to date (or
    // closes the dialog when the form unloaded). A gesture that arrives
    // while another one runs (a timer during a message box) is dropped.
    virtual void Run(const std::function<void()>& gesture) = 0;
    // The dots per inch the design is drawn at, across and down (the
    // layout may be wider than the screen's DPI to fit its captions).
    virtual double DpiX() const = 0;
    virtual double DpiY() const = 0;
};

class ControlBinding {
  public:
    ControlBinding(forms::Control& control, QWidget* widget, FormEvents& events);
    virtual ~ControlBinding() = default;
    ControlBinding(const ControlBinding&) = delete;
    ControlBinding& operator=(const ControlBinding&) = delete;

    forms::Control& control() const { return control_; }
    // The widget drawn for the control; null for a control drawn by nothing
    // (a timer).
    QWidget* widget() const { return widget_; }
    // The widget that takes the keyboard focus for the control; null when
    // the control cannot hold the focus.
    virtual QWidget* FocusWidget() const { return control_.CanFocus() ? widget_ : nullptr; }

    // Copies the control's place, visibility, enabled state, tooltip and own
    // font to the widget, then what the kind adds (SyncContent). Signals of
    // the widget are blocked meanwhile, so nothing flows back.
    void Sync();

  protected:
    virtual void SyncContent() {}
    FormEvents& events() const { return events_; }

  private:
    forms::Control& control_;
    QPointer<QWidget> widget_;
    FormEvents& events_;
};

}  // namespace qrv::gui
