/*
 * Reads a JSON action file into Action records and plays them on a modal form. ParseActions parses
 * the text with nlohmann::json and hands each array element to ParseAction. ParseAction finds the
 * object's single verb in the Verbs table, rejects any member that verb does not take, and fills
 * only the Action fields that verb uses. RunModal then alternates one round of timer ticks with
 * one played action, tracked by next_, until the form unloads or the actions run out, when it
 * cancels the form. AskYesNo draws on the same queue, so an answer action is taken by a question
 * asked while the action before it plays; Play rejects an answer met anywhere else.
 */
#include "forms/scripted_host.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <limits>
#include <set>

#include "forms/text_box.h"
#include "forms/user_input.h"

namespace qrv::forms {
namespace {

using nlohmann::json;

constexpr const char* kSource = "ScriptedHost";

// One row of the verb table: the JSON member that names the verb, its enum value, and the members
// VerbOf lets sit beside it.
struct VerbSpec {
    const char* name;
    Verb verb;
    std::set<std::string> members;  // the arguments it takes besides the verb
};

const std::vector<VerbSpec>& Verbs() {
    static const std::vector<VerbSpec> verbs = {
        {"click", Verb::kClick, {}},
        {"type", Verb::kType, {"text"}},
        {"choose", Verb::kChoose, {"item", "index", "data", "code"}},
        {"key", Verb::kKey, {"press"}},
        {"spin", Verb::kSpin, {"by"}},
        {"answer", Verb::kAnswer, {}},
        {"select", Verb::kSelect, {"texts", "rows"}},
        {"dblclick", Verb::kDblClick, {"text", "row"}},
        {"columnclick", Verb::kColumnClick, {"column"}},
        {"tick", Verb::kTick, {"row", "value"}},
        {"drag", Verb::kDrag, {"by"}},
    };
    return verbs;
}

// Every parse and play error is built here with the action's 1-based place in front: Bad(3,
// "\"text\" is missing") reads "action 3: \"text\" is missing".
Error Bad(std::size_t position, const std::string& why) {
    return Error(qrv::errnum::kInvalidProcedureCall,
                 "action " + std::to_string(position) + ": " + why, kSource);
}

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// The member `name`; raises when it is missing.
const json& Member(const json& object, const char* name, std::size_t position) {
    auto it = object.find(name);
    if (it == object.end()) throw Bad(position, Quoted(name) + " is missing");
    return *it;
}

std::string AsText(const json& value, const char* name, std::size_t position) {
    if (!value.is_string()) throw Bad(position, Quoted(name) + " must be a text");
    return value.get<std::string>();
}

int AsInt(const json& value, const char* name, std::size_t position) {
    // Both signed and unsigned JSON integers pass the first test, so the range checks also reject
    // values such as 3000000000; a number with a fraction such as 1.5 fails the first test.
    if (!value.is_number_integer() || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        throw Bad(position, Quoted(name) + " must be a whole number of 32 bits");
    return value.get<int>();
}

std::string StringMember(const json& object, const char* name, std::size_t position) {
    return AsText(Member(object, name, position), name, position);
}

int IntMember(const json& object, const char* name, std::size_t position) {
    return AsInt(Member(object, name, position), name, position);
}

// A non-empty array whose every element `read` takes.
template <class T, class Read>
std::vector<T> ArrayMember(const json& object, const char* name, std::size_t position, Read read) {
    const json& value = Member(object, name, position);
    // A missing member, a value that is not an array, and an empty array all raise; an element of
    // the wrong type raises through `read` under the array's name.
    if (!value.is_array() || value.empty())
        throw Bad(position, Quoted(name) + " must be a list of one or more");
    std::vector<T> elements;
    for (const json& element : value) elements.push_back(read(element, name, position));
    return elements;
}

// Raises unless the object holds exactly one of the members.
void RequireOneOf(const json& object, std::initializer_list<const char*> names,
                  const VerbSpec& verb_info, std::size_t position) {
    std::string listed;
    int present = 0;
    for (const char* name : names) {
        // Counts presence only; the member's type is checked later by whoever reads it.
        present += object.contains(name) ? 1 : 0;
        listed += (listed.empty() ? "" : ", ") + Quoted(name);
    }
    // Zero or several present both raise, listing every name the verb accepts.
    if (present != 1) throw Bad(position, std::string(verb_info.name) + " takes one of " + listed);
}

// Finds the one verb of the object and checks that its other members are
// arguments of that verb.
const VerbSpec& VerbOf(const json& object, std::size_t position) {
    const VerbSpec* found = nullptr;
    for (const VerbSpec& verb_info : Verbs()) {
        // The verb's own name is a member of the object, so two verb names in one object raise
        // here.
        if (!object.contains(verb_info.name)) continue;
        if (found != nullptr) throw Bad(position, "more than one verb");
        found = &verb_info;
    }
    if (found == nullptr) {
        std::string members;
        for (const auto& [member, value] : object.items())
            members += (members.empty() ? "" : ", ") + Quoted(member);
        throw Bad(position, "no known verb among {" + members + "}");
    }
    // The verb's own member is let through; every other member must be in the verb's argument set,
    // so {"type": "x", "txt": "y"} raises "\"type\" takes no \"txt\"".
    for (const auto& [member, value] : object.items())
        if (member != found->name && !found->members.contains(member))
            throw Bad(position, Quoted(found->name) + " takes no " + Quoted(member));
    return *found;
}

// Reads the arguments of the verbs that take a choice of them.
void ReadChoose(const json& object, const VerbSpec& verb_info, Action& action) {
    const std::size_t at = action.position;
    RequireOneOf(object, {"item", "index", "data", "code"}, verb_info, at);
    // RequireOneOf has ensured exactly one of these is present, so the order of the tests does not
    // change the result; "item" is the remaining case and goes into text.
    if (object.contains("index"))
        action.index = IntMember(object, "index", at);
    else if (object.contains("data"))
        action.data = IntMember(object, "data", at);
    else if (object.contains("code"))
        action.code = StringMember(object, "code", at);
    else
        action.text = StringMember(object, "item", at);
}

void ReadSelect(const json& object, const VerbSpec& verb_info, Action& action) {
    const std::size_t at = action.position;
    RequireOneOf(object, {"texts", "rows"}, verb_info, at);
    if (object.contains("texts"))
        action.texts = ArrayMember<std::string>(object, "texts", at, AsText);
    else
        action.rows = ArrayMember<int>(object, "rows", at, AsInt);
}

void ReadDblClick(const json& object, const VerbSpec& verb_info, Action& action) {
    RequireOneOf(object, {"text", "row"}, verb_info, action.position);
    if (object.contains("row"))
        action.index = IntMember(object, "row", action.position);
    else
        action.text = StringMember(object, "text", action.position);
}

Action ParseAction(const json& object, std::size_t position) {
    if (!object.is_object()) throw Bad(position, "not an object");
    const VerbSpec& verb_info = VerbOf(object, position);
    Action action;
    action.verb = verb_info.verb;
    action.position = position;
    // The verb's value must be a text for every verb, answer included.
    const std::string value = StringMember(object, verb_info.name, position);
    switch (verb_info.verb) {
        case Verb::kAnswer:
            // Returns before the target is set, so an answer's target stays empty.
            if (value != "yes" && value != "no") throw Bad(position, "answer \"yes\" or \"no\"");
            action.yes = value == "yes";
            return action;
        case Verb::kType:
            action.text = StringMember(object, "text", position);
            break;
        case Verb::kChoose:
            ReadChoose(object, verb_info, action);
            break;
        case Verb::kKey:
            action.text = StringMember(object, "press", position);
            break;
        case Verb::kSpin:
            // Optional; without it steps keeps the Action default of 1.
            if (object.contains("by")) action.steps = IntMember(object, "by", position);
            break;
        case Verb::kSelect:
            ReadSelect(object, verb_info, action);
            break;
        case Verb::kDblClick:
            ReadDblClick(object, verb_info, action);
            break;
        case Verb::kColumnClick:
            action.index = IntMember(object, "column", position);
            break;
        case Verb::kTick:
            action.index = IntMember(object, "row", position);
            // Optional; without it value keeps its default of true, which ticks.
            if (object.contains("value")) {
                const json& tick = Member(object, "value", position);
                if (!tick.is_boolean()) throw Bad(position, "\"value\" must be true or false");
                action.value = tick.get<bool>();
            }
            break;
        case Verb::kDrag:
            action.steps = IntMember(object, "by", position);
            break;
        case Verb::kClick:
            break;
    }
    action.target = value;
    return action;
}

void TickTimers(Form& form) {
    for (const auto& control : form.Controls()) {
        // Checked before each control, so the ticking stops once a timer's Tick has unloaded the
        // form.
        if (!form.IsLoaded()) return;
        if (auto* timer = dynamic_cast<Timer*>(control.get())) timer->Tick();
    }
}

// Esc: the cancel button's Click; a dialog that stays open after it (or has
// no cancel button) is closed, so that a script always ends its dialog.
void Cancel(Form& form) {
    CommandButton* cancel = form.CancelButton();
    if (cancel != nullptr && form.IsUsable(*cancel)) Fire(cancel->on_click);
    // Runs whether or not there was a usable cancel button to fire first.
    form.Unload();
}

Control& Target(Form& form, const Action& action) {
    try {
        // Form::Item's error is raised again under the action's number, keeping its description.
        return form.Item(action.target);
    } catch (const Error& e) {
        throw Bad(action.position, e.description());
    }
}

// The target as a T; raises saying it is not a `kind`.
template <class T>
T& TargetAs(Form& form, const Action& action, const char* kind) {
    // Raises when the control exists but has another type, e.g. "cbYear is not a list view".
    if (auto* typed = dynamic_cast<T*>(&Target(form, action))) return *typed;
    throw Bad(action.position, action.target + " is not " + kind);
}

void PlayChoose(Form& form, const Action& action) {
    // Item data and codes are looked up only on combo boxes; a position or a text goes to Choose
    // for any control.
    if (action.data)
        return ChooseData(TargetAs<ComboBox>(form, action, "a combo box"), *action.data);
    if (action.code)
        return ChooseCode(TargetAs<ComboBox>(form, action, "a combo box"), *action.code);
    Control& control = Target(form, action);
    return action.index ? Choose(control, *action.index) : Choose(control, action.text);
}

void PlaySelect(Form& form, const Action& action) {
    auto& list = TargetAs<ListView>(form, action, "a list view");
    // Parsing fills exactly one of texts and rows, so an empty texts means positions were given.
    SelectRows(list, action.texts.empty() ? action.rows : RowsWithTexts(list, action.texts));
}

void PlayDblClick(Form& form, const Action& action) {
    auto& list = TargetAs<ListView>(form, action, "a list view");
    // A row given by text uses the first row RowsWithTexts returns for it.
    DoubleClick(list, action.index ? *action.index : RowsWithTexts(list, {action.text}).front());
}

}  // namespace

std::vector<Action> ParseActions(std::string_view text) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) {  // a syntax error, or a number beyond a double
        throw Error(qrv::errnum::kInvalidProcedureCall, std::string("action file: ") + e.what(),
                    kSource);
    }
    if (!document.is_array())
        throw Error(qrv::errnum::kInvalidProcedureCall, "action file: not a JSON array", kSource);
    std::vector<Action> actions;
    // Positions count from 1, and the first bad element raises, so no partial list is returned.
    for (std::size_t i = 0; i < document.size(); ++i)
        actions.push_back(ParseAction(document[i], i + 1));
    return actions;
}

void ScriptedHost::RunModal(Form& form) {
    while (form.IsLoaded()) {
        TickTimers(form);
        // Timers may have unloaded the form; it then ends without playing another action.
        if (!form.IsLoaded()) return;
        // With no action left, the still-open dialog is cancelled and RunModal returns.
        if (next_ == actions_.size()) return Cancel(form);
        // next_ moves on before the action plays, so a question the action asks takes the
        // following action as its answer, and an action that raises still counts as played.
        Play(form, actions_[next_++]);
    }
}

void ScriptedHost::Play(Form& form, const Action& action) {
    switch (action.verb) {
        case Verb::kAnswer:
            // Reached only when an answer was not taken by AskYesNo during the action before it.
            throw Bad(action.position, "no question is open");
        case Verb::kClick:
            return Click(Target(form, action));
        case Verb::kType:
            return Type(Target(form, action), action.text);
        case Verb::kChoose:
            return PlayChoose(form, action);
        case Verb::kKey:
            return PressKey(Target(form, action), action.text);
        case Verb::kSpin:
            return Spin(TargetAs<UpDown>(form, action, "a spinner"), action.steps);
        case Verb::kSelect:
            return PlaySelect(form, action);
        case Verb::kDblClick:
            return PlayDblClick(form, action);
        case Verb::kColumnClick:
            return ClickColumnHeader(TargetAs<ListView>(form, action, "a list view"),
                                     action.index.value_or(0));
        case Verb::kTick:
            return Tick(TargetAs<Grid>(form, action, "a grid"), action.index.value_or(0),
                        action.value);
        case Verb::kDrag:
            return Drag(TargetAs<PictureBox>(form, action, "a picture box"), action.steps);
    }
}

bool ScriptedHost::AskYesNo(Form&, const std::string& title, const std::string& question) {
    // Recorded even when the default answer is used, so Questions() lists every question asked.
    questions_.push_back(title + ": " + question);
    // Only the very next action can answer; an answer further on stays in the queue and later
    // raises in Play.
    if (next_ < actions_.size() && actions_[next_].verb == Verb::kAnswer)
        return actions_[next_++].yes;
    return default_answer_;
}

}  // namespace qrv::forms
