// Fuzzes the reading of action files and the checks of cell names typed
// into the dialogs.
//
// ParseActions may refuse any input, but only with qrv::Error, and what it
// accepts must be well-formed actions. The cell-name checks of the batch
// fill and of the analysis must agree with each other and with the rule
// they state: one or two letters, then one to five digits, blanks around
// ignored; a name they accept lies inside the sheet.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "analysis/cell_names.h"
#include "batchfill/cell_checks.h"
#include "forms/scripted_host.h"
#include "platform/text.h"
#include "qrvvesmar/error.h"
#include "sheet/xws_control.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view input) {
    std::fprintf(stderr, "%s: \"%.*s\"\n", what, static_cast<int>(input.size()), input.data());
    std::abort();
}

void CheckActions(std::string_view input) {
    std::vector<qrv::forms::Action> actions;
    try {
        actions = qrv::forms::ParseActions(input);
    } catch (const qrv::Error&) {
        return;  // refused: fine
    }
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const qrv::forms::Action& a = actions[i];
        if (a.position != i + 1) Fail("action numbered out of place", input);
        if (a.verb == qrv::forms::Verb::kSelect && a.texts.empty() == a.rows.empty())
            Fail("select without exactly one of texts and rows", input);
        if (a.verb == qrv::forms::Verb::kChoose &&
            int(a.index.has_value()) + int(a.data.has_value()) + int(a.code.has_value()) > 1)
            Fail("choose by more than one argument", input);
    }
}

// The rule the cell-name checks state, written out on its own.
bool LooksLikeCellName(std::string_view input) {
    const std::string name = qrv::text::Trim(input);
    std::size_t letters = 0;
    while (letters < name.size() && qrv::text::IsAsciiLetter(name[letters])) ++letters;
    std::size_t digits = 0;
    while (letters + digits < name.size() && qrv::text::IsAsciiDigit(name[letters + digits]))
        ++digits;
    return letters + digits == name.size() && letters >= 1 && letters <= 2 && digits >= 1 &&
           digits <= 5;
}

// Sheet 1 of a fresh control, cut down so that some names fall outside it.
qrv::Sheet& SmallSheet() {
    static qrv::sheet::XwsControl control;
    static std::unique_ptr<qrv::Sheet> sheet = [] {
        auto first = control.SheetList().Item(1);
        first->SetMaxRowCol(500, 30);
        return first;
    }();
    return *sheet;
}

void CheckCellNames(std::string_view input) {
    const qrv::Sheet& sheet = SmallSheet();
    const bool is_name = qrv::batchfill::IsCellName(input);
    if (is_name != LooksLikeCellName(input)) Fail("IsCellName departs from its rule", input);
    constexpr long kUnset = -7;
    long row = kUnset, col = kUnset;
    const bool inside = qrv::analysis::ParseCellName(sheet, input, row, col);
    if (!is_name && (inside || row != kUnset || col != kUnset))
        Fail("ParseCellName read a text that is no cell name", input);
    if (is_name && (row == kUnset || col == kUnset))
        Fail("ParseCellName left a cell name unread", input);
    const bool within = row >= 1 && row <= sheet.MaxRow() && col >= 1 && col <= sheet.MaxCol();
    if (is_name && inside != within) Fail("ParseCellName misplaced the sheet's edge", input);
    if (qrv::batchfill::IsValidCell(sheet, input) != inside)
        Fail("IsValidCell disagrees with ParseCellName", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CheckActions(input);
    CheckCellNames(input);
    return 0;
}
