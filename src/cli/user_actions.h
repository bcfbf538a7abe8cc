// The user actions the command's options stand for, built as the scripted
// host plays them: each helper is one gesture on one named control.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "forms/scripted_host.h"

namespace qrv::cli {

forms::Action Click(const std::string& target);
// Selects the box's whole text and types `text`.
forms::Action Type(const std::string& target, const std::string& text);
// Chooses the combo-box entry of that text.
forms::Action Choose(const std::string& target, const std::string& entry);
// Chooses the first entry whose item data is `data`.
forms::Action ChooseData(const std::string& target, std::int32_t data);
// Chooses the first entry whose text up to its first blank is `code`.
forms::Action ChooseCode(const std::string& target, const std::string& code);
// Selects exactly the list rows of these texts.
forms::Action Select(const std::string& target, const std::vector<std::string>& texts);
// Selects exactly the list rows at these positions, counting from 0.
forms::Action SelectRows(const std::string& target, const std::vector<int>& rows);
// Ticks (`value` false: unticks) the box of a grid row, row 1 the header.
forms::Action Tick(const std::string& target, int row, bool value);

// Types `text` into the box when there is one.
void TypeInto(std::vector<forms::Action>& out, const std::string& box,
              const std::optional<std::string>& text);

// The actions a command plays in its dialog: those of its options, then
// those of the JSON action file when `action_file` names one, then a click
// on CmdOK when the options gave any (without them the file alone decides,
// and a file that never presses OK leaves the dialog to be cancelled).
// Raises qrv::Error 5 for a file that cannot be read or parsed.
std::vector<forms::Action> DialogActions(std::vector<forms::Action> from_options,
                                         const std::string& action_file);

}  // namespace qrv::cli
