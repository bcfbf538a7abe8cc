// The operations the component needs from the spreadsheet control that holds
// the report. The tools reach the report only through these interfaces; the
// engine in sheet/ implements them over an in-memory .xlsx workbook.
//
// Rows and columns count from 1. Objects returned by value-returning calls
// (Sheet, Range, Name) are handles: they stay valid while the control lives
// and its content is not replaced by a new BookContent.
// Every failure raises qrv::Error.
#pragma once

#include <memory>
#include <string>

#include "qrvvesmar/variant.h"

namespace qrv {

class Range {
  public:
    virtual ~Range() = default;

    // The formula beginning with "=", or the cell's value as text when the
    // cell holds no formula. Setting a text beginning with "=" stores a
    // formula; any other text is stored as a value.
    virtual std::string Formula() const = 0;
    virtual void SetFormula(const std::string& formula) = 0;

    // The value: Empty, a Double, a Boolean, a String. Setting a String that
    // begins with an apostrophe stores the rest as text (marked with the
    // style's quote prefix); a numeric text is stored as a number.
    virtual Variant CellValue() const = 0;
    virtual void SetCellValue(const Variant& value) = 0;

    // True or False for one cell; Null for a range whose cells differ.
    virtual Variant HasFormula() const = 0;

    virtual std::string NumberFormat() const = 0;
    virtual void SetNumberFormat(const std::string& format) = 0;

    // "Left", "Right", "Center", or "General" when none is set.
    virtual std::string HorizontalAlignment() const = 0;
    virtual void SetHorizontalAlignment(const std::string& alignment) = 0;
    // "Top", "Center", "Bottom" ("Bottom" when none is set).
    virtual std::string VerticalAlignment() const = 0;
    virtual void SetVerticalAlignment(const std::string& alignment) = 0;

    // Width of the range's first column in characters (a Double).
    virtual Variant ColumnWidth() const = 0;
    virtual void SetColumnWidth(const Variant& width) = 0;

    virtual std::unique_ptr<Range> EntireColumn() const = 0;
    virtual std::unique_ptr<Range> EntireRow() const = 0;

    // On an entire column: a new empty column before it; on an entire row: a
    // new empty row above it. The arguments are accepted and not read.
    virtual void Insert(const Variant& shift = Variant(), const Variant& origin = Variant()) = 0;
    // On an entire column or row: removes it; later ones move back by one.
    // On cells that are not whole lines: empties them (value, formula and
    // format) and moves nothing.
    virtual void Delete(const Variant& shift = Variant()) = 0;

    // Copy puts the range on the control's clipboard; PasteSpecial with
    // "PasteFormats" pastes only the formats of the copied range here.
    virtual void Copy() = 0;
    virtual void PasteSpecial(const std::string& paste) = 0;
};

class Name {
  public:
    virtual ~Name() = default;
    // The stored text of the defined name (for example ="ENCODE_...").
    virtual std::string Value() const = 0;
    // Raises when the name is protected and name protection is not disabled.
    virtual void SetValue(const std::string& value) = 0;
};

class Names {
  public:
    virtual ~Names() = default;
    // Raises qrv::Error when there is no such name (compared without regard
    // to case, as defined names are).
    virtual std::unique_ptr<Name> Item(const std::string& name) = 0;
    // Creates the name (or replaces its text). `visible` False hides it.
    virtual void Add(const std::string& name, const std::string& value, bool visible) = 0;
};

class Sheet {
  public:
    virtual ~Sheet() = default;
    virtual long MaxRow() const = 0;
    virtual long MaxCol() const = 0;
    // Raises when the counts are below 1 or past 1,048,576 rows or 16,384
    // columns.
    virtual void SetMaxRowCol(long rows, long cols) = 0;
    // Raises when the position is outside the sheet's limits.
    virtual std::unique_ptr<Range> Cells(long row, long col) = 0;
    // The cells from (first_row, first_col) to (last_row, last_col), as a
    // spreadsheet's Range("B2:D5"): its entire rows or columns span as many
    // lines, so one Insert adds them all. Raises as Cells does.
    virtual std::unique_ptr<Range> Area(long first_row, long first_col, long last_row,
                                        long last_col) = 0;
    virtual Names& SheetNames() = 0;
};

class Sheets {
  public:
    virtual ~Sheets() = default;
    virtual long Count() const = 0;
    // Sheet `index` counting from 1; raises for an index out of range.
    virtual std::unique_ptr<Sheet> Item(long index) = 0;
};

// What the control asks of the form that hosts it.
class SpreadsheetEvents {
  public:
    virtual ~SpreadsheetEvents() = default;
    virtual void Notify(const std::string& kind, const std::string& sub_kind, const Variant& third,
                        const Variant& info, const Variant& fifth, Variant& answer) = 0;
    virtual void ValuesRequest(const std::string& first, const std::string& second,
                               Variant& values) = 0;
};

class Spreadsheet {
  public:
    virtual ~Spreadsheet() = default;
    // Put loads a whole workbook from .xlsx bytes (raises on a workbook that
    // cannot be read, and then keeps the content it had); get returns the
    // whole workbook with every change as .xlsx bytes.
    virtual Variant BookContent() const = 0;
    virtual void SetBookContent(const Variant& blob) = 0;
    virtual Sheets& SheetList() = 0;
    virtual Names& BookNames() = 0;
    // "DisableNameProtect": while False, writing a protected name fails.
    virtual bool Switch(const std::string& name) const = 0;
    virtual void SetSwitch(const std::string& name, bool on) = 0;
    // The host form that answers Notify and ValuesRequest; may be null.
    virtual void SetEventSink(SpreadsheetEvents* sink) = 0;
};

}  // namespace qrv
