// One binding per kind of control (control_binding.h): the factory that
// picks it, and the makers of each kind, grouped by file.
#pragma once

#include <QWidget>
#include <memory>

#include "forms/combo_box.h"
#include "forms/grid.h"
#include "forms/list_view.h"
#include "forms/tab_strip.h"
#include "forms/text_box.h"
#include "gui/control_binding.h"

namespace qrv::gui {

// The binding of `control` with its widget created in `parent` (the dialog
// or the widget of the control's container). REQUIRES: a control of one of
// the toolkit's kinds.
std::unique_ptr<ControlBinding> BindControl(forms::Control& control, QWidget* parent,
                                            FormEvents& events);

// basic_bindings.cpp
std::unique_ptr<ControlBinding> BindLabel(forms::Label& label, QWidget* parent, FormEvents& events);
std::unique_ptr<ControlBinding> BindFrame(forms::Frame& frame, QWidget* parent, FormEvents& events);
std::unique_ptr<ControlBinding> BindButton(forms::CommandButton& button, QWidget* parent,
                                           FormEvents& events);
std::unique_ptr<ControlBinding> BindCheckBox(forms::CheckBox& check, QWidget* parent,
                                             FormEvents& events);
std::unique_ptr<ControlBinding> BindOption(forms::OptionButton& option, QWidget* parent,
                                           FormEvents& events);
std::unique_ptr<ControlBinding> BindTimer(forms::Timer& timer, QWidget* parent, FormEvents& events);
// bar_bindings.cpp: the splitter bar and the up-down spinner.
std::unique_ptr<ControlBinding> BindBar(forms::PictureBox& bar, QWidget* parent,
                                        FormEvents& events);
std::unique_ptr<ControlBinding> BindSpinner(forms::UpDown& spinner, QWidget* parent,
                                            FormEvents& events);
// text_bindings.cpp
std::unique_ptr<ControlBinding> BindTextBox(forms::TextBox& box, QWidget* parent,
                                            FormEvents& events);
std::unique_ptr<ControlBinding> BindComboBox(forms::ComboBox& combo, QWidget* parent,
                                             FormEvents& events);
// list_binding.cpp, grid_binding.cpp, tab_binding.cpp
std::unique_ptr<ControlBinding> BindListView(forms::ListView& list, QWidget* parent,
                                             FormEvents& events);
std::unique_ptr<ControlBinding> BindGrid(forms::Grid& grid, QWidget* parent, FormEvents& events);
std::unique_ptr<ControlBinding> BindTabStrip(forms::TabStrip& tabs, QWidget* parent,
                                             FormEvents& events);

}  // namespace qrv::gui
