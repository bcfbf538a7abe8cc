// The user actions a command's options stand for, one line each, so that a
// test compares them as texts.
#pragma once

#include <string>
#include <vector>

#include "forms/scripted_host.h"

namespace qrv::cli::testing {

// One action as a line: the verb, the control and the arguments it carries.
inline std::string Describe(const forms::Action& a) {
    std::string line = a.target;
    switch (a.verb) {
        case forms::Verb::kClick:
            return "click " + line;
        case forms::Verb::kType:
            return "type " + line + " " + a.text;
        case forms::Verb::kChoose:
            if (a.data) return "choose " + line + " data " + std::to_string(*a.data);
            if (a.code) return "choose " + line + " code " + *a.code;
            return "choose " + line + " " + a.text;
        case forms::Verb::kSelect:
            line = "select " + line;
            for (const std::string& text : a.texts) line += " " + text;
            for (int row : a.rows) line += " #" + std::to_string(row);
            return line;
        case forms::Verb::kTick:
            return "tick " + line + " " + std::to_string(a.index.value_or(-1)) +
                   (a.value ? " on" : " off");
        case forms::Verb::kAnswer:
            return std::string("answer ") + (a.yes ? "yes" : "no");
        default:
            return "other " + line;
    }
}

inline std::vector<std::string> Describe(const std::vector<forms::Action>& actions) {
    std::vector<std::string> lines;
    for (const forms::Action& action : actions) lines.push_back(Describe(action));
    return lines;
}

}  // namespace qrv::cli::testing
