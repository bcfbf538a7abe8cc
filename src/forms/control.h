// The controls of a headless form: plain state objects with the properties
// and events the dialogs use, and no drawing. A view (or a script) reads the
// state and drives the controls through their setters and the gestures of
// forms/user_input.h.
//
// Event rules, as on the platform the dialogs were designed for:
// - a setter called from code fires the control's event just as the user's
//   change does: TextBox::SetText fires Change when the text changes,
//   CheckBox::SetValue and OptionButton::SetValue fire Click when the value
//   changes, ComboBox::SetListIndex fires Click when the entry changes;
// - selecting an option button clears the other option buttons of the same
//   container (their Click does not fire);
// - an event whose handler is empty does nothing.
//
// Positions and sizes are twips, relative to the container. Every control
// belongs to one Form, which owns it and gives it its name and index.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "suite/form_font.h"

namespace qrv::forms {

class Form;

// The index of a control that is not an element of a control array.
inline constexpr int kNoIndex = -1;

using Handler = std::function<void()>;

// Calls `handler` when it is set.
inline void Fire(const Handler& handler) {
    if (handler) handler();
}

// A mouse event: the button (1 left, 2 right, 4 middle), the shift keys held
// (1 Shift, 2 Ctrl, 4 Alt) and the pointer's position in twips within the
// control.
using MouseHandler = std::function<void(int button, int shift, int x, int y)>;

// The system colours a view paints with, as 0xRRGGBB.
inline constexpr int kAppWorkspaceColor = 0xABABAB;
inline constexpr int kInactiveBorderColor = 0xB4B4B4;

// The shape of the mouse pointer over a control.
enum class MousePointer { kDefault, kSizeWestEast };

class Control {
  public:
    Control(Form& form, std::string name, int index, Control* container);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    int Index() const { return index_; }
    // The name as scripts write it: "txtCol(1)", or "CmdOK" outside an array.
    std::string Ref() const;
    Form& Owner() const { return form_; }
    // The frame (or other control) this one sits in; null for the form.
    Control* Container() const { return container_; }

    // Whether the control can hold the focus (labels, frames, timers and
    // spinners cannot).
    virtual bool CanFocus() const { return true; }

    // Sets position and size in one call; returns the control for chaining.
    Control& Move(int left_twips, int top_twips, int width_twips, int height_twips);

    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = true;
    bool enabled = true;
    std::string tag;
    std::string tool_tip_text;
    // A font of the control's own; none means the form's font.
    std::optional<suite::FormFont> font;

    Handler on_got_focus;
    Handler on_lost_focus;

  private:
    Form& form_;
    std::string name_;
    int index_;
    Control* container_;
};

class Label : public Control {
  public:
    using Control::Control;
    bool CanFocus() const override { return false; }

    std::string caption;
    // Text colour as 0xRRGGBB.
    int fore_color = 0x000000;
};

// A frame groups controls; hiding or disabling it hides or disables them.
class Frame : public Control {
  public:
    using Control::Control;
    bool CanFocus() const override { return false; }

    std::string caption;
    bool border = true;
};

// A picture box; the dialogs use a thin one as a splitter bar that the user
// drags with the mouse. It takes no clicks.
class PictureBox : public Control {
  public:
    using Control::Control;

    int back_color = 0x000000;  // 0xRRGGBB
    MousePointer mouse_pointer = MousePointer::kDefault;

    MouseHandler on_mouse_down;
    MouseHandler on_mouse_move;
    MouseHandler on_mouse_up;
};

class CommandButton : public Control {
  public:
    using Control::Control;

    std::string caption;
    // Enter presses the default button of a form, Esc its cancel button.
    bool default_button = false;
    bool cancel_button = false;

    Handler on_click;
};

// Value 0 unticked, 1 ticked, 2 greyed.
class CheckBox : public Control {
  public:
    using Control::Control;

    int Value() const { return value_; }
    // Fires Click when the value changes.
    void SetValue(int value);

    std::string caption;
    Handler on_click;

  private:
    int value_ = 0;
};

class OptionButton : public Control {
  public:
    using Control::Control;

    bool Value() const { return value_; }
    // True selects this button, clears the other option buttons of its
    // container and fires Click when the button was not selected; False only
    // clears it, with no event.
    void SetValue(bool value);

    std::string caption;
    Handler on_click;

  private:
    friend class Form;
    bool value_ = false;
};

// A timer ticks while it is enabled; the dialog host decides when (the
// scripted host ticks every enabled timer once between two actions).
class Timer : public Control {
  public:
    using Control::Control;
    bool CanFocus() const override { return false; }

    // Fires Timer when the timer is enabled.
    void Tick();

    int interval = 0;  // milliseconds
    Handler on_timer;
};

}  // namespace qrv::forms
