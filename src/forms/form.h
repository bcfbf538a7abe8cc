// Form: a dialog as plain state. It owns its controls, finds each by its
// name and index ("txtCol(1)", "CmdOK"), keeps the focus, and goes through
// Load, a modal show through a DialogHost, and Unload.
//
// A dialog derives from Form, adds its controls in its constructor with
// their design properties, binds their events to its handler methods, and
// overrides OnLoad and OnUnload.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/control.h"
#include "qrvvesmar/error.h"
#include "suite/form_font.h"

namespace qrv::forms {

// Error numbers of the toolkit.
namespace errnum {
// No control of that name and index on the form.
inline constexpr long kControlNotFound = 730;
}  // namespace errnum

class DialogHost;

class Form : public suite::FormWithFont {
  public:
    explicit Form(std::string name);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& Name() const { return name_; }

    // Creates a control owned by the form. Names compare without regard to
    // case. REQUIRES: no control of that name and index yet.
    template <class T>
    T& Add(const std::string& name, int index = kNoIndex, Control* container = nullptr) {
        auto control = std::make_unique<T>(*this, name, index, container);
        T& added = *control;
        Register(std::move(control));
        return added;
    }

    // The control named by a script reference: "txtCol(1)", "CmdOK" (blanks
    // around the parts allowed). Raises qrv::Error 730 when the form has no
    // such control and 5 for a reference that is not a name with an
    // optional "(index)".
    Control& Item(std::string_view ref) const;
    Control* Find(const std::string& name, int index) const;
    // The control of that name and index, or of that reference, as a T;
    // raises as Item does, and 13 when the control is not a T.
    template <class T>
    T& Item(const std::string& name, int index) const {
        return As<T>(Require(name, index));
    }
    template <class T>
    T& Item(std::string_view ref) const {
        return As<T>(Item(ref));
    }
    // Every control, in the order they were added.
    const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }

    // The order a view paints overlapping controls in: controls are stacked
    // as they were added, and BringToFront puts one on top of all the
    // others. ZOrderOf gives the control's place in that stack, 0 at the
    // bottom. Both raise qrv::Error 5 for a control of another form.
    void BringToFront(Control& control);
    int ZOrderOf(const Control& control) const;

    // Whether the user can see or use the control: its own flag and those of
    // every container around it.
    bool IsShown(const Control& control) const;
    bool IsUsable(const Control& control) const;

    // Loads the form (OnLoad runs) unless it is loaded.
    void Load();
    // Unloads the form (OnUnload runs) when it is loaded; a modal show ends.
    void Unload();
    bool IsLoaded() const { return loaded_; }
    // Loads the form and shows it through `host` until it unloads. The host
    // answers the form's questions meanwhile. Errors of the host or of the
    // handlers pass through.
    void ShowModal(DialogHost& host);

    // The control holding the focus, or null.
    Control* ActiveControl() const { return active_; }
    // Moves the focus to `control`: LostFocus fires on the control that had
    // it, then GotFocus on the new one. Nothing happens when it already has
    // the focus. REQUIRES: control.CanFocus().
    void SetFocus(Control& control);

    // Asks the user a yes/no question through the host that shows the form;
    // true for Yes. A form that is not shown gets No.
    bool AskYesNo(const std::string& title, const std::string& question);

    // The button pressed by Enter or Esc, or null.
    CommandButton* DefaultButton() const { return ButtonWith(&CommandButton::default_button); }
    CommandButton* CancelButton() const { return ButtonWith(&CommandButton::cancel_button); }

    suite::FormFont& Font() override { return font; }

    std::string caption;
    int width = 0;   // twips
    int height = 0;  // twips
    bool control_box = true;
    suite::FormFont font;

  protected:
    virtual void OnLoad() {}
    virtual void OnUnload() {}

  private:
    template <class T>
    T& As(Control& control) const {
        auto* typed = dynamic_cast<T*>(&control);
        if (typed == nullptr)
            throw Error(qrv::errnum::kTypeMismatch, "Type mismatch: " + control.Ref(), name_);
        return *typed;
    }

    friend class OptionButton;
    // Clears every selected option button of `button`'s container but it.
    void ClearOtherOptions(const OptionButton& button);

    CommandButton* ButtonWith(bool CommandButton::*flag) const;
    void Register(std::unique_ptr<Control> control);
    Control& Require(const std::string& name, int index) const;

    std::string name_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<const Control*> stack_;                        // bottom first
    std::map<std::pair<std::string, int>, Control*> by_name_;  // upper-cased name
    Control* active_ = nullptr;
    DialogHost* host_ = nullptr;
    bool loaded_ = false;
};

// Shows forms modally. The scripted host plays user actions; a desktop host
// runs a real dialog.
class DialogHost {
  public:
    virtual ~DialogHost() = default;
    // Runs the loaded `form` until it unloads. Returns when it is unloaded.
    virtual void RunModal(Form& form) = 0;
    // The user's answer to a yes/no question the form asks while shown.
    virtual bool AskYesNo(Form& form, const std::string& title, const std::string& question) = 0;
};

// The elements of one control array of a form, by index: a dialog keeps one
// of these per array name and writes txtC(1) as in the design.
template <class T>
class ControlArray {
  public:
    ControlArray(const Form& form, std::string name) : form_(form), name_(std::move(name)) {}
    T& operator()(int index) const { return form_.Item<T>(name_, index); }

  private:
    const Form& form_;
    std::string name_;
};

}  // namespace qrv::forms
