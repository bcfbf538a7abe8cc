#include "forms/scripted_host.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <set>

#include "forms/text_box.h"
#include "forms/user_input.h"
#include "platform/text.h"

namespace qrv::forms {
namespace {

using nlohmann::json;

constexpr const char* kSource = "ScriptedHost";

struct VerbSpec {
    const char* name;
    Verb verb;
    std::set<std::string> members;  // the arguments it takes besides the verb
};

const std::vector<VerbSpec>& Verbs() {
    static const std::vector<VerbSpec> verbs = {
        {"click", Verb::kClick, {}},
        {"type", Verb::kType, {"text"}},
        {"choose", Verb::kChoose, {"item", "index"}},
        {"key", Verb::kKey, {"press"}},
        {"spin", Verb::kSpin, {"by"}},
        {"answer", Verb::kAnswer, {}},
    };
    return verbs;
}

Error Bad(std::size_t position, const std::string& why) {
    return Error(qrv::errnum::kInvalidProcedureCall,
                 "action " + std::to_string(position) + ": " + why, kSource);
}

std::string StringMember(const json& object, const char* name, std::size_t position) {
    auto it = object.find(name);
    if (it == object.end()) throw Bad(position, std::string("\"") + name + "\" is missing");
    if (!it->is_string()) throw Bad(position, std::string("\"") + name + "\" must be a text");
    return it->get<std::string>();
}

int IntMember(const json& value, const char* name, std::size_t position) {
    if (!value.is_number_integer() || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        throw Bad(position, std::string("\"") + name + "\" must be a whole number of 32 bits");
    return value.get<int>();
}

// Finds the one verb of the object and checks that its other members are
// arguments of that verb.
const VerbSpec& VerbOf(const json& object, std::size_t position) {
    const VerbSpec* found = nullptr;
    for (const VerbSpec& verb_info : Verbs()) {
        if (!object.contains(verb_info.name)) continue;
        if (found != nullptr) throw Bad(position, "more than one verb");
        found = &verb_info;
    }
    if (found == nullptr) throw Bad(position, "no known verb in " + object.dump());
    for (const auto& [member, value] : object.items())
        if (member != found->name && !found->members.contains(member))
            throw Bad(position, "\"" + std::string(found->name) + "\" takes no \"" + member + "\"");
    return *found;
}

Action ParseAction(const json& object, std::size_t position) {
    if (!object.is_object()) throw Bad(position, "not an object");
    const VerbSpec& verb_info = VerbOf(object, position);
    Action action;
    action.verb = verb_info.verb;
    action.position = position;
    const std::string value = StringMember(object, verb_info.name, position);
    switch (verb_info.verb) {
        case Verb::kAnswer:
            if (value != "yes" && value != "no") throw Bad(position, "answer \"yes\" or \"no\"");
            action.yes = value == "yes";
            return action;
        case Verb::kType:
            action.text = StringMember(object, "text", position);
            break;
        case Verb::kChoose:
            if (object.contains("index") == object.contains("item"))
                throw Bad(position, "choose takes one of \"item\" and \"index\"");
            if (object.contains("index"))
                action.index = IntMember(object["index"], "index", position);
            else
                action.text = StringMember(object, "item", position);
            break;
        case Verb::kKey:
            action.text = StringMember(object, "press", position);
            break;
        case Verb::kSpin:
            if (object.contains("by")) action.steps = IntMember(object["by"], "by", position);
            break;
        case Verb::kClick:
            break;
    }
    action.target = value;
    return action;
}

void TickTimers(Form& form) {
    for (const auto& control : form.Controls()) {
        if (!form.IsLoaded()) return;
        if (auto* timer = dynamic_cast<Timer*>(control.get())) timer->Tick();
    }
}

// Esc: the cancel button's Click; a dialog that stays open after it (or has
// no cancel button) is closed, so that a script always ends its dialog.
void Cancel(Form& form) {
    CommandButton* cancel = form.CancelButton();
    if (cancel != nullptr && form.IsUsable(*cancel)) Fire(cancel->on_click);
    form.Unload();
}

}  // namespace

std::vector<Action> ParseActions(std::string_view text) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& e) {
        throw Error(qrv::errnum::kInvalidProcedureCall, std::string("action file: ") + e.what(),
                    kSource);
    }
    if (!document.is_array())
        throw Error(qrv::errnum::kInvalidProcedureCall, "action file: not a JSON array", kSource);
    std::vector<Action> actions;
    for (std::size_t i = 0; i < document.size(); ++i)
        actions.push_back(ParseAction(document[i], i + 1));
    return actions;
}

void ScriptedHost::RunModal(Form& form) {
    while (form.IsLoaded()) {
        TickTimers(form);
        if (!form.IsLoaded()) return;
        if (next_ == actions_.size()) return Cancel(form);
        Play(form, actions_[next_++]);
    }
}

Control& ScriptedHost::Target(Form& form, const Action& action) const {
    try {
        return form.Item(action.target);
    } catch (const Error& e) {
        throw Bad(action.position, e.description());
    }
}

void ScriptedHost::Play(Form& form, const Action& action) {
    if (action.verb == Verb::kAnswer) throw Bad(action.position, "no question is open");
    Control& control = Target(form, action);
    switch (action.verb) {
        case Verb::kClick:
            return Click(control);
        case Verb::kType:
            return Type(control, action.text);
        case Verb::kChoose:
            return action.index ? Choose(control, *action.index) : Choose(control, action.text);
        case Verb::kKey:
            return PressKey(control, action.text);
        case Verb::kSpin:
            if (auto* spinner = dynamic_cast<UpDown*>(&control))
                return Spin(*spinner, action.steps);
            throw Bad(action.position, action.target + " is not a spinner");
        case Verb::kAnswer:
            return;
    }
}

bool ScriptedHost::AskYesNo(Form&, const std::string& title, const std::string& question) {
    questions_.push_back(title + ": " + question);
    if (next_ < actions_.size() && actions_[next_].verb == Verb::kAnswer)
        return actions_[next_++].yes;
    return false;
}

}  // namespace qrv::forms
