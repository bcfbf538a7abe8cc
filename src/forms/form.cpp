/*
 * Each added control is recorded three times: owned in controls_ in the order added, in stack_ for
 * painting order, and in by_name_ under its upper-cased name and index for lookup. Item parses a
 * script reference into a name and an index and resolves it through Require. Load, ShowModal and
 * Unload keep loaded_ and host_, which AskYesNo reads.
 */
#include "forms/form.h"

#include <algorithm>

#include "platform/text.h"

namespace qrv::forms {
namespace {

// Upper-casing makes "cmdok" and "CmdOK" the same key.
std::pair<std::string, int> Key(const std::string& name, int index) {
    return {text::UCase(name), index};
}

Error BadReference(std::string_view ref, const std::string& form) {
    return Error(qrv::errnum::kInvalidProcedureCall,
                 "Not a control name: \"" + std::string(ref) + "\"", form);
}

}  // namespace

Form::Form(std::string name) : name_(std::move(name)) {}

Form::~Form() = default;

void Form::Register(std::unique_ptr<Control> control) {
    by_name_[Key(control->Name(), control->Index())] = control.get();
    stack_.push_back(control.get());
    controls_.push_back(std::move(control));
}

Control* Form::Find(const std::string& name, int index) const {
    auto it = by_name_.find(Key(name, index));
    return it == by_name_.end() ? nullptr : it->second;
}

Control& Form::Require(const std::string& name, int index) const {
    if (Control* found = Find(name, index)) return *found;
    const std::string ref = index == kNoIndex ? name : name + "(" + std::to_string(index) + ")";
    throw Error(errnum::kControlNotFound, "Control '" + ref + "' not found on " + name_, name_);
}

Control& Form::Item(std::string_view ref) const {
    const std::string trimmed = text::Trim(ref);
    const std::size_t open = trimmed.find('(');
    if (open == std::string::npos) {
        if (trimmed.empty()) throw BadReference(ref, name_);
        return Require(trimmed, kNoIndex);
    }
    const std::string name = text::Trim(trimmed.substr(0, open));
    const std::string inside = text::Trim(trimmed.substr(open + 1, trimmed.size() - open - 2));
    // At most five digits keeps std::stoi within int.
    const bool digits = !inside.empty() && inside.size() <= 5 &&
                        inside.find_first_not_of("0123456789") == std::string::npos;
    // "txtCol(1" fails the ")" test, "txtCol()" fails the digit test, and "(1)" fails for its
    // empty name.
    if (name.empty() || trimmed.back() != ')' || !digits) throw BadReference(ref, name_);
    return Require(name, std::stoi(inside));
}

int Form::ZOrderOf(const Control& control) const {
    auto it = std::find(stack_.begin(), stack_.end(), &control);
    if (it == stack_.end())
        throw Error(qrv::errnum::kInvalidProcedureCall, control.Ref() + " is not on " + name_,
                    name_);
    return static_cast<int>(it - stack_.begin());
}

void Form::BringToFront(Control& control) {
    auto it = stack_.begin() + ZOrderOf(control);
    // Moves the control to the end, the top of the stack, and keeps the others in order: bringing
    // a forward in [a,b,c] gives [b,c,a].
    std::rotate(it, it + 1, stack_.end());
}

bool Form::IsShown(const Control& control) const {
    // Walks out through the containers until a control with no container.
    for (const Control* c = &control; c != nullptr; c = c->Container())
        if (!c->visible) return false;
    return true;
}

bool Form::IsUsable(const Control& control) const {
    if (!IsShown(control)) return false;
    // A hidden control is never usable, even when it and its containers are enabled.
    for (const Control* c = &control; c != nullptr; c = c->Container())
        if (!c->enabled) return false;
    return true;
}

void Form::Load() {
    if (loaded_) return;
    loaded_ = true;
    OnLoad();
}

void Form::Unload() {
    if (!loaded_) return;
    OnUnload();
    loaded_ = false;
    // Unloading also drops the focus.
    active_ = nullptr;
}

void Form::ShowModal(DialogHost& host) {
    Load();
    // OnLoad can unload the form again; the form is then not shown.
    if (!loaded_) return;
    // Resets host_ on every way out, including an exception from RunModal, so AskYesNo after the
    // show answers No.
    struct HostScope {
        DialogHost*& slot;
        ~HostScope() { slot = nullptr; }
    } scope{host_};
    host_ = &host;
    host.RunModal(*this);
}

void Form::SetFocus(Control& control) {
    if (active_ == &control) return;
    Control* previous = active_;
    // Active_ changes before the events fire, so both handlers see the new focus.
    active_ = &control;
    if (previous != nullptr) Fire(previous->on_lost_focus);
    Fire(control.on_got_focus);
}

bool Form::AskYesNo(const std::string& title, const std::string& question) {
    return host_ != nullptr && host_->AskYesNo(*this, title, question);
}

CommandButton* Form::ButtonWith(bool CommandButton::*flag) const {
    for (const auto& c : controls_)
        if (auto* button = dynamic_cast<CommandButton*>(c.get()); button && button->*flag)
            return button;
    return nullptr;
}

void Form::ClearOtherOptions(const OptionButton& button) {
    for (const auto& c : controls_) {
        auto* other = dynamic_cast<OptionButton*>(c.get());
        if (other != nullptr && other != &button && other->Container() == button.Container())
            other->value_ = false;
    }
}

}  // namespace qrv::forms
