// A workbook to calculate: formulas and values put into cells by name, and
// the calculated values read back.
#pragma once

#include <string>
#include <variant>

#include "calc/evaluator.h"
#include "sheet/a1.h"
#include "sheet/workbook.h"

namespace qrv::testing {

// Puts "=..." as a formula, a text that reads as a number as a number, and
// any other text as a text into `cell` ("B3") of `sheet` (from 0).
inline void Put(sheet::Workbook& book, int sheet, const std::string& cell, const std::string& v) {
    auto pos = *sheet::ParseCellName(cell);
    sheet::Cell& c = book.sheets[sheet]->CellAt(pos.row, pos.col);
    if (!v.empty() && v[0] == '=') {
        book.SetFormula(sheet, c, v.substr(1));
        return;
    }
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    if (!v.empty() && *end == '\0') {
        c.kind = sheet::Cell::Kind::Number, c.number = d;
    } else {
        book.SetText(c, v);
    }
}

// The cached value of a cell as a text: numbers as %.10g, errors by code.
inline std::string Shown(const sheet::Workbook& book, int sheet, const std::string& cell) {
    auto pos = *sheet::ParseCellName(cell);
    const sheet::Cell* c = book.sheets[sheet]->FindCell(pos.row, pos.col);
    if (!c) return "";
    if (c->kind == sheet::Cell::Kind::Number) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.10g", c->number);
        return buffer;
    }
    if (c->kind == sheet::Cell::Kind::Boolean) return c->number != 0 ? "TRUE" : "FALSE";
    return std::string(book.Text(*c));
}

}  // namespace qrv::testing
