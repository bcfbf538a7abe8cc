/*
 * Builds forms::Action values for the scripted dialog host and assembles the list a command plays.
 * Each public helper starts from On, which sets only the verb and the target, then fills the one
 * field its gesture needs. The three choose helpers share kChoose and differ only in whether text,
 * data or code is set. DialogActions appends the file's actions to those from the options and ends
 * with a CmdOK click when the options gave any.
 */
#include "cli/user_actions.h"

#include <fstream>
#include <sstream>

#include "qrvvesmar/error.h"

namespace qrv::cli {
namespace {

// Every other field of the action keeps its default value.
forms::Action On(forms::Verb verb, const std::string& target) {
    forms::Action action;
    action.verb = verb;
    action.target = target;
    return action;
}

}  // namespace

forms::Action Click(const std::string& target) { return On(forms::Verb::kClick, target); }

forms::Action Type(const std::string& target, const std::string& text) {
    forms::Action action = On(forms::Verb::kType, target);
    action.text = text;
    return action;
}

forms::Action Choose(const std::string& target, const std::string& entry) {
    forms::Action action = On(forms::Verb::kChoose, target);
    action.text = entry;
    return action;
}

forms::Action ChooseData(const std::string& target, std::int32_t data) {
    forms::Action action = On(forms::Verb::kChoose, target);
    action.data = data;
    return action;
}

forms::Action ChooseCode(const std::string& target, const std::string& code) {
    forms::Action action = On(forms::Verb::kChoose, target);
    action.code = code;
    return action;
}

forms::Action Select(const std::string& target, const std::vector<std::string>& texts) {
    forms::Action action = On(forms::Verb::kSelect, target);
    action.texts = texts;
    return action;
}

forms::Action SelectRows(const std::string& target, const std::vector<int>& rows) {
    forms::Action action = On(forms::Verb::kSelect, target);
    action.rows = rows;
    return action;
}

forms::Action Tick(const std::string& target, int row, bool value) {
    forms::Action action = On(forms::Verb::kTick, target);
    action.index = row;
    action.value = value;
    return action;
}

void TypeInto(std::vector<forms::Action>& out, const std::string& box,
              const std::optional<std::string>& text) {
    if (text) out.push_back(Type(box, *text));
}

std::vector<forms::Action> DialogActions(std::vector<forms::Action> from_options,
                                         const std::string& action_file) {
    // This is decided before the file is read, so actions from the file alone never add the OK
    // click.
    bool press_ok = !from_options.empty();
    if (!action_file.empty()) {
        std::ifstream in(action_file);
        // An unreadable file raises the usage error number.
        if (!in)
            throw Error(errnum::kInvalidProcedureCall,
                        "Cannot open the action file " + action_file);
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<forms::Action> played = forms::ParseActions(text.str());
        from_options.insert(from_options.end(), played.begin(), played.end());
    }
    if (press_ok) from_options.push_back(Click("CmdOK"));
    return from_options;
}

}  // namespace qrv::cli
