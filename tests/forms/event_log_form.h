// A small form for the toolkit's tests: two text boxes with a spinner, a
// check box, two option arrays in two frames, a combo box, a tab strip, a
// list view, a grid, a splitter bar, a timer and OK/Cancel. Every event
// appends "<control>.<Event>" to `log` (with its arguments after a blank
// for the list's ColumnClick and the grid's tick).
#pragma once

#include <string>
#include <vector>

#include "forms/combo_box.h"
#include "forms/form.h"
#include "forms/grid.h"
#include "forms/list_view.h"
#include "forms/tab_strip.h"
#include "forms/text_box.h"

namespace qrv::forms::testing {

class EventLogForm : public Form {
  public:
    EventLogForm() : Form("frmTest") {
        for (int i = 0; i < 2; ++i) Watch(Add<TextBox>("txtA", i));
        auto& spinner = Add<UpDown>("upA", 0);
        spinner.buddy = &txtA(0);
        spinner.SetMin(1);
        spinner.SetMax(4);
        spinner.on_change = [this] { log.push_back("upA(0).Change"); };
        Watch(Add<CheckBox>("chkB"));
        for (int f = 0; f < 2; ++f) {
            auto& frame = Add<Frame>("fraOpt", f);
            for (int i = 0; i < 3; ++i)
                Watch(Add<OptionButton>(f == 0 ? "optX" : "optY", i, &frame));
        }
        Watch(Add<ComboBox>("cboC"));
        Watch(Add<TabStrip>("tabT"));
        auto& list = Watch(Add<ListView>("lvwL"));
        list.on_dbl_click = [this] { log.push_back("lvwL.DblClick"); };
        list.on_column_click = [this](int column) {
            log.push_back("lvwL.ColumnClick " + std::to_string(column));
        };
        Watch(Add<Grid>("grdG")).on_tick = [this](int row, int col) {
            log.push_back("grdG.Tick " + std::to_string(row) + "," + std::to_string(col));
        };
        Watch(Add<PictureBox>("picBar"));
        Watch(Add<Timer>("tmrT")).enabled = false;
        Watch(Add<CommandButton>("CmdOK")).default_button = true;
        Watch(Add<CommandButton>("CmdCancel")).cancel_button = true;
        Item<CommandButton>("CmdCancel").on_click = [this] {
            log.push_back("CmdCancel.Click");
            Unload();
        };
    }

    TextBox& txtA(int i) const { return Item<TextBox>("txtA", i); }

    std::vector<std::string> log;
    int loads = 0;
    int unloads = 0;

  protected:
    void OnLoad() override { ++loads; }
    void OnUnload() override { ++unloads; }

  private:
    void Note(const Control& c, const char* event) { log.push_back(c.Ref() + "." + event); }

    template <class T>
    T& Watch(T& c) {
        c.on_lost_focus = [this, &c] { Note(c, "LostFocus"); };
        if constexpr (requires { c.on_change; }) c.on_change = [this, &c] { Note(c, "Change"); };
        if constexpr (requires { c.on_click; }) c.on_click = [this, &c] { Note(c, "Click"); };
        if constexpr (requires { c.on_timer; }) c.on_timer = [this, &c] { Note(c, "Timer"); };
        return c;
    }
};

}  // namespace qrv::forms::testing
