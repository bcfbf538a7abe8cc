// Calculates the formulas of a workbook and writes each result as the
// formula cell's cached value. Cells are calculated when a formula needs
// them, so every formula sees the values it refers to; a formula that refers
// back to itself gets #REF!. One pass over the formulas calculates each
// once; the report functions load the figures they need as they go.
#pragma once

#include "calc/report_functions.h"
#include "sheet/workbook.h"

namespace qrv::calc {

struct CalcResult {
    long formulas = 0;  // formula cells calculated
};

// Calculates every formula of `book` (all sheets when `sheet` is 0, else that
// sheet, counting from 1, with the cells it refers to). `report` answers the
// report functions; nullptr makes them #NAME?.
CalcResult CalculateWorkbook(sheet::Workbook& book, int sheet, ReportFunctions* report);

}  // namespace qrv::calc
