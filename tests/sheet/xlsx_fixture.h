// A small workbook that uses every feature the .xlsx reader and writer
// carry, shared by the round-trip and peer tests.
#pragma once

#include <memory>
#include <string>

#include "sheet/workbook.h"

namespace qrv::sheet::testing {

inline std::uint32_t StyleOf(Workbook& book, CellStyle style) { return book.styles.Intern(style); }

inline void SetText(Workbook& book, Cell& cell, std::string_view text, std::uint32_t style = 0) {
    book.SetText(cell, text);
    cell.style = style;
}

inline void SetNumber(Cell& cell, double number) {
    cell.kind = Cell::Kind::Number;
    cell.number = number;
}

// Sheet "Data" (visible) and "Other" (hidden):
//   Data!A1 "Hello" centred/top; B1 12.5 as "0.00_);[Red](0.00)"; C1 TRUE;
//   D1 #N/A; E1 =SUM(B1:B2) cached 12.5; E2 =B1*2 without a cached value;
//   F1 =UPPER(A1) cached "HELLO"; A2 "1001.01" quote-prefixed; B2 7 as "0.00";
//   G1 {=B1:B2*2} array over G1:G2; A5 a text with blanks, a tab, CJK and
//   a literal "_x0041_"; column C 20.5 wide; row 3 30 points high;
//   merged A3:B4.
//   Names: Total = Data!$B$1 (workbook), Local = Other!$A$1 (sheet 2),
//   Secret (hidden, workbook).
inline std::unique_ptr<Workbook> MakeFeatureBook() {
    auto book = std::make_unique<Workbook>();
    Worksheet& data = book->AddSheet("Data");
    Worksheet& other = book->AddSheet("Other");
    other.state = "hidden";
    Workbook& b = *book;
    CellStyle centred;
    centred.horizontal = "center";
    centred.vertical = "top";
    CellStyle red;
    red.number_format = "0.00_);[Red](0.00)";
    CellStyle quoted;
    quoted.quote_prefix = true;
    CellStyle two_places;
    two_places.number_format = "0.00";
    SetText(b, data.CellAt(1, 1), "Hello", StyleOf(b, centred));
    SetNumber(data.CellAt(1, 2), 12.5);
    data.CellAt(1, 2).style = StyleOf(b, red);
    data.CellAt(1, 3).kind = Cell::Kind::Boolean;
    data.CellAt(1, 3).number = 1;
    b.SetText(data.CellAt(1, 4), "#N/A", Cell::Kind::Error);
    SetNumber(data.CellAt(1, 5), 12.5);
    b.SetFormula(0, data.CellAt(1, 5), "SUM(B1:B2)");
    b.SetFormula(0, data.CellAt(2, 5), "B1*2");
    SetText(b, data.CellAt(1, 6), "HELLO");
    b.SetFormula(0, data.CellAt(1, 6), "UPPER(A1)");
    SetText(b, data.CellAt(2, 1), "1001.01", StyleOf(b, quoted));
    SetNumber(data.CellAt(2, 2), 7);
    data.CellAt(2, 2).style = StyleOf(b, two_places);
    SetNumber(data.CellAt(1, 7), 25);
    b.SetFormula(0, data.CellAt(1, 7), "B1:B2*2", "t=array;ref=G1:G2");
    SetText(b, data.CellAt(5, 1), "  银行存款\t_x0041_ ");
    data.ColumnAt(3).width = 20.5;
    data.ColumnAt(3).custom_width = true;
    data.CellAt(3, 1);
    data.rows[2].format.height = 30;
    data.rows[2].format.custom_height = true;
    data.max_row = 5;
    data.max_col = 7;
    data.merges.push_back(BoundArea::Bind(b, 0, 3, 1, 4, 2));
    SetText(b, other.CellAt(1, 1), "x");
    auto name = [&](std::string n, int local, std::string text, bool hidden) {
        DefinedName d;
        d.name = std::move(n);
        d.local_sheet = local;
        d.value = std::make_unique<Formula>(std::move(text), 0);
        d.hidden = hidden;
        b.names.push_back(std::move(d));
    };
    name("Total", -1, "Data!$B$1", false);
    name("Local", 1, "Other!$A$1", false);
    name("Secret", -1, "\"abc\"", true);
    return book;
}

}  // namespace qrv::sheet::testing
