/*
 * Picks the binding for a control by trying each kind's maker in turn. Each maker checks the
 * control's dynamic type through As and returns null on a mismatch, so the first kind that matches
 * builds the widget and the binding.
 */
#include "gui/control_bindings.h"

#include "forms/form.h"
#include "qrvvesmar/error.h"

namespace qrv::gui {
namespace {

// Calls `bind` when `control` is a T.
template <class T, class Bind>
std::unique_ptr<ControlBinding> As(forms::Control& control, QWidget* parent, FormEvents& events,
                                   Bind bind) {
    // dynamic_cast yields null for a control of another kind, which tells BindControl to go on to
    // the next maker.
    auto* typed = dynamic_cast<T*>(&control);
    return typed != nullptr ? bind(*typed, parent, events) : nullptr;
}

}  // namespace

std::unique_ptr<ControlBinding> BindControl(forms::Control& control, QWidget* parent,
                                            FormEvents& events) {
    using namespace forms;
    // Captureless lambdas convert to plain function pointers, so one array holds one maker per
    // kind; the order matters only for a control that matches more than one listed kind.
    std::unique_ptr<ControlBinding> (*const makers[])(Control&, QWidget*, FormEvents&) = {
        [](Control& c, QWidget* p, FormEvents& e) { return As<Label>(c, p, e, BindLabel); },
        [](Control& c, QWidget* p, FormEvents& e) { return As<Frame>(c, p, e, BindFrame); },
        [](Control& c, QWidget* p, FormEvents& e) {
            return As<CommandButton>(c, p, e, BindButton);
        },
        [](Control& c, QWidget* p, FormEvents& e) { return As<CheckBox>(c, p, e, BindCheckBox); },
        [](Control& c, QWidget* p, FormEvents& e) { return As<OptionButton>(c, p, e, BindOption); },
        [](Control& c, QWidget* p, FormEvents& e) { return As<Timer>(c, p, e, BindTimer); },
        [](Control& c, QWidget* p, FormEvents& e) { return As<PictureBox>(c, p, e, BindBar); },
        [](Control& c, QWidget* p, FormEvents& e) { return As<UpDown>(c, p, e, BindSpinner); },
        [](Control& c, QWidget* p, FormEvents& e) { return As<TextBox>(c, p, e, BindTextBox); },
        [](Control& c, QWidget* p, FormEvents& e) { return As<ComboBox>(c, p, e, BindComboBox); },
        [](Control& c, QWidget* p, FormEvents& e) { return As<ListView>(c, p, e, BindListView); },
        [](Control& c, QWidget* p, FormEvents& e) { return As<Grid>(c, p, e, BindGrid); },
        [](Control& c, QWidget* p, FormEvents& e) { return As<TabStrip>(c, p, e, BindTabStrip); },
    };
    for (auto* make : makers)
        if (auto binding = make(control, parent, events)) return binding;
    // Reached only when no maker matched; the error names the control and the form that owns it.
    throw qrv::Error(qrv::errnum::kInvalidProcedureCall,
                     "No widget for the control " + control.Ref(), control.Owner().Name());
}

}  // namespace qrv::gui
