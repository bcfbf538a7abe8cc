// FormDialog: the modal QDialog of one form. It builds a widget for every
// control (control_bindings.h) inside the widget of its container, at the
// design positions, in the form's font; hands each gesture of the person to
// the form and then brings every widget up to date; and closes once the form
// unloads.
//
// A layout whose captions need more room across than the design gives them
// (a translation longer than the Chinese) is widened as a whole to fit them.
//
// Keys: Enter presses the form's default button and Esc its cancel button,
// where the focus is, as forms::PressKey does; closing the window is Esc.
// Moving the focus into a control makes it the form's active control
// (LostFocus fires on the one that had it).
#pragma once

#include <QDialog>
#include <exception>
#include <map>
#include <memory>
#include <vector>

#include "forms/form.h"
#include "gui/control_binding.h"

namespace qrv::gui {

class FormDialog : public QDialog, public FormEvents {
  public:
    // REQUIRES: `form` is loaded and outlives the dialog.
    FormDialog(forms::Form& form, QWidget* parent);
    ~FormDialog() override;

    forms::Form& Form() const { return form_; }
    // The binding of `control`; null for a control of another form.
    ControlBinding* BindingOf(const forms::Control& control) const;
    // The widget drawn for the control (null for a timer).
    QWidget* WidgetOf(const forms::Control& control) const;
    // A failure that a form's handler raised during a gesture; the dialog
    // closed at it. Null when none.
    std::exception_ptr Failure() const { return failure_; }

    // Copies the state of every control to its widget.
    void SyncAll();
    // Brings every form dialog open on this thread up to date (before a
    // message box covers them).
    static void SyncOpenDialogs();

    void Run(const std::function<void()>& gesture) override;
    double DpiX() const override { return dpi_x_; }
    double DpiY() const override { return dpi_y_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    ControlBinding& Bind(forms::Control& control);
    void LinkLabelBuddies();
    void FitCaptions();
    void SyncStacking();
    // Presses Enter or Esc on the form.
    void PressFormKey(const char* key);
    void AfterGesture();

    forms::Form& form_;
    double dpi_x_;
    double dpi_y_;
    std::map<const forms::Control*, std::unique_ptr<ControlBinding>> bindings_;
    std::map<const QObject*, forms::Control*> focus_owners_;
    std::vector<const forms::Control*> stacking_;
    std::exception_ptr failure_;
    int running_ = 0;
};

}  // namespace qrv::gui
