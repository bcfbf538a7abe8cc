// The scripted dialog host: plays a list of user actions on a modal form.
//
// An action file is a JSON array of objects, played in order. Each object
// holds one verb, whose value names the control as the design writes it
// ("txtCol(1)", "CmdOK"), and the verb's arguments:
//   {"click": "OptAnaWay(0)"}                  click (forms::Click)
//   {"type": "txtCol(1)", "text": "B-D"}       select all and type (forms::Type)
//   {"choose": "cbYear", "item": "2001"}       choose an entry by text or key
//   {"choose": "TabGuide", "index": 1}         ... or by position from 0
//   {"choose": "cbType", "data": 3}            ... or by item data
//   {"choose": "cbAcct", "code": "1002"}       ... or by the text before
//                                              the first blank
//   {"key": "cbYear", "press": "a"}            press one key (forms::PressKey)
//   {"spin": "upT(1)", "by": -2}               step a spinner (by defaults to 1)
//   {"select": "lvwAcct", "texts": ["1002.01", "1122"]}
//                                              select exactly the list rows
//                                              of these texts (leading blanks
//                                              of a row ignored), the last
//                                              one current (forms::SelectRows)
//   {"select": "lvwAcct", "rows": [0, 2]}      ... or by position from 0
//   {"dblclick": "lvwAcct", "text": "1002"}    double-click the row of that
//   {"dblclick": "lvwAcct", "row": 0}          text, or at that position
//   {"columnclick": "lvwAcct", "column": 1}    click a column header (from 1)
//   {"tick": "XWFlag", "row": 10, "value": true}
//                                              tick (false: untick) a grid's
//                                              box in column 1 (value
//                                              defaults to true)
//   {"drag": "lbldiv", "by": 300}              drag a bar that many twips
//                                              right (negative: left)
//   {"answer": "yes"}                          answer the question the
//                                              action before it asked
// Moving to another control by any action fires LostFocus on the control
// that had the focus. Between two actions the dialog is idle: every enabled
// timer ticks once. When the actions run out and the dialog is still open,
// it is cancelled as Esc would (the cancel button's Click); a form without a
// working cancel button is then unloaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/form.h"

namespace qrv::forms {

enum class Verb {
    kClick,
    kType,
    kChoose,
    kKey,
    kSpin,
    kAnswer,
    kSelect,
    kDblClick,
    kColumnClick,
    kTick,
    kDrag,
};

struct Action {
    Verb verb = Verb::kClick;
    std::string target;  // the control reference; unused by kAnswer
    // kType text, kChoose item, kKey key, kDblClick the row's text.
    std::string text;
    // kChoose position, kDblClick and kTick row, kColumnClick column.
    std::optional<int> index;
    std::optional<std::int32_t> data;  // kChoose by item data
    std::optional<std::string> code;   // kChoose by code
    // kSelect: the rows' texts, or (when `texts` is empty) their positions.
    std::vector<std::string> texts;
    std::vector<int> rows;
    int steps = 1;             // kSpin steps, kDrag twips
    bool value = true;         // kTick
    bool yes = false;          // kAnswer
    std::size_t position = 0;  // 1-based place in the file, for messages
};

// Reads an action file. Raises qrv::Error 5, naming the action, for text
// that is not a JSON array of objects, an object without exactly one verb,
// an unknown verb or member, or an argument of the wrong type.
std::vector<Action> ParseActions(std::string_view json);

class ScriptedHost : public DialogHost {
  public:
    explicit ScriptedHost(std::vector<Action> actions) : actions_(std::move(actions)) {}

    // Plays actions until the form unloads or they run out. Raises
    // qrv::Error for an action the form cannot take (an unknown control, a
    // hidden or disabled one, an answer with no question open); errors of
    // the form's handlers pass through. The form stays as the error left it.
    void RunModal(Form& form) override;

    // Takes the answer when the next action is one; otherwise the default
    // answer (No unless set).
    bool AskYesNo(Form& form, const std::string& title, const std::string& question) override;
    // The answer to a question that no action answers.
    void SetDefaultAnswer(bool yes) { default_answer_ = yes; }

    // Actions not played yet: a later dialog shown through this host plays
    // them.
    std::size_t Remaining() const { return actions_.size() - next_; }
    // Every question asked, in order, as "title: question".
    const std::vector<std::string>& Questions() const { return questions_; }

  private:
    void Play(Form& form, const Action& action);

    std::vector<Action> actions_;
    std::size_t next_ = 0;
    std::vector<std::string> questions_;
    bool default_answer_ = false;
};

}  // namespace qrv::forms
