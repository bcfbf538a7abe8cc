/*
 * Calculates workbook formulas on demand. Run visits each formula cell, and CellValue parses and
 * evaluates it with Eval. Eval reaches other cells through CellValue again, so referenced formulas
 * are calculated first, whichever sheet they are on. Results are memoised in values_ and written
 * back with Store. busy_ marks the cells being evaluated so that a cycle returns #REF! instead of
 * recursing. Aggregates read their reference arguments cell by cell through EachValue and Numbers.
 * Report functions are forwarded to ReportFunctions.
 */
#include "calc/evaluator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "calc/expression.h"
#include "platform/text.h"
#include "sheet/a1.h"

namespace qrv::calc {
namespace {

struct Area {
    int sheet = -1;  // -1: the reference names no sheet of the workbook
    sheet::CellArea cells;
};

// Packs the sheet into the top 8 bits, the row from bit 20 and the column into the low 20 bits.
// Keys stay distinct while columns fit in 20 bits and rows in 36.
std::uint64_t CellKey(int sheet, std::int64_t row, std::int64_t col) {
    return (static_cast<std::uint64_t>(sheet) << 56) | (static_cast<std::uint64_t>(row) << 20) |
           static_cast<std::uint64_t>(col);
}

// Turns a stored cell, or a formula's cached result, into a Value. Text and error codes come from
// the workbook's text store.
Value StoredValue(const sheet::Workbook& book, const sheet::Cell& cell) {
    using K = sheet::Cell::Kind;
    switch (cell.kind) {
        case K::Number:
            return cell.number;
        case K::Text:
            return std::string(book.Text(cell));
        case K::Boolean:
            return cell.number != 0;
        case K::Error:
            return ErrorValue{std::string(book.Text(cell))};
        case K::Empty:
            return std::monostate{};
    }
    return std::monostate{};
}

void Store(sheet::Workbook& book, sheet::Cell& cell, const Value& v) {
    using K = sheet::Cell::Kind;
    // The number is reset first, so a cell that becomes text or an error does not keep its old
    // number.
    cell.number = 0;
    if (const double* d = std::get_if<double>(&v)) {
        cell.kind = K::Number, cell.number = *d;
    } else if (const std::string* s = std::get_if<std::string>(&v)) {
        book.SetText(cell, *s);
    } else if (const bool* b = std::get_if<bool>(&v)) {
        cell.kind = K::Boolean, cell.number = *b ? 1 : 0;
    } else if (const ErrorValue* e = AsError(v)) {
        book.SetText(cell, e->code, K::Error);
    } else {
        cell.kind = K::Number;  // a formula that gives nothing shows 0
    }
}

// Compares as spreadsheets do: numbers below texts below truth values, texts
// without regard to case.
int Compare(const Value& a, const Value& b) {
    // Ranks by type: numbers (and anything else) 0, text 1, truth values 2.
    auto rank = [](const Value& v) {
        return std::holds_alternative<std::string>(v) ? 1 : std::holds_alternative<bool>(v) ? 2 : 0;
    };
    // An empty operand takes the shape of the other one: "" against text, 0 otherwise. For
    // example, empty = "" is true, and empty < TRUE because 0 ranks below a truth value.
    Value x = a, y = b;
    if (std::holds_alternative<std::monostate>(x))
        x = std::holds_alternative<std::string>(y) ? Value(std::string()) : Value(0.0);
    if (std::holds_alternative<std::monostate>(y))
        y = std::holds_alternative<std::string>(x) ? Value(std::string()) : Value(0.0);
    if (rank(x) != rank(y)) return rank(x) < rank(y) ? -1 : 1;
    if (rank(x) == 1) {
        std::string s = text::UCase(std::get<std::string>(x)),
                    t = text::UCase(std::get<std::string>(y));
        return s < t ? -1 : s > t ? 1 : 0;
    }
    // Both operands are numbers here, or both are truth values, which ToNumber turns into numbers.
    double m = *ToNumber(x), n = *ToNumber(y);
    return m < n ? -1 : m > n ? 1 : 0;
}

class Evaluator {
  public:
    Evaluator(sheet::Workbook& book, ReportFunctions* report) : book_(book), report_(report) {}

    // Calculates every formula of the sheet (all sheets when 0); the count.
    long Run(int only_sheet) {
        long formulas = 0;
        for (int s = 0; s < static_cast<int>(book_.sheets.size()); ++s) {
            // only_sheet counts from 1. Formulas on other sheets are still calculated when a
            // visited formula refers to them.
            if (only_sheet != 0 && s != only_sheet - 1) continue;
            auto& rows = book_.sheets[s]->rows;
            for (std::size_t r = 0; r < rows.size(); ++r)
                for (std::size_t c = 0; c < rows[r].cells.size(); ++c)
                    if (rows[r].cells[c].formula) {
                        // Rows and columns are stored from 0 but addressed from 1. A formula
                        // already calculated through a reference is answered from values_ and
                        // still counted.
                        CellValue(s, static_cast<std::int64_t>(r + 1),
                                  static_cast<std::int64_t>(c + 1));
                        ++formulas;
                    }
        }
        return formulas;
    }

  private:
    Value CellValue(int s, std::int64_t row, std::int64_t col) {
        sheet::Worksheet& ws = *book_.sheets[s];
        const sheet::Cell* found = ws.FindCell(row, col);
        // A cell that is not stored reads as empty.
        if (!found) return std::monostate{};
        if (!found->formula) return StoredValue(book_, *found);
        const std::uint64_t key = CellKey(s, row, col);
        if (auto v = values_.find(key); v != values_.end()) return v->second;
        // The cell is already being evaluated further up this call chain, so it depends on itself.
        // The cell whose formula first hit the cycle gets #REF! through the chain.
        if (!busy_.insert(key).second) return Error(kRefError);  // a cycle
        // Parsed when calculated, not kept: every tree costs more memory than the
        // parse costs time.
        const Node tree = ParseFormula(book_.FormulaText(s, *found));
        Value v = Eval(tree, s);
        // The mark is removed before storing, so later reads get the memoised value instead of a
        // cycle error.
        busy_.erase(key);
        Store(book_, ws.CellAt(row, col), v);
        values_[key] = v;
        return v;
    }

    Area Resolve(const sheet::RefSpan& ref, int home) const {
        Area a;
        // External references and unknown sheet names give a negative sheet, which callers turn
        // into #REF!.
        a.sheet = ref.external ? -1 : ref.qualified ? book_.FindSheet(ref.sheet) : home;
        if (a.sheet < 0) return a;
        const sheet::Worksheet& ws = *book_.sheets[a.sheet];
        a.cells = {{ref.first.row, ref.first.col}, {ref.last.row, ref.last.col}};
        // Whole columns span rows 1 to the last used row, and whole rows span columns 1 to the
        // last used column.
        if (ref.kind == sheet::RefKind::Columns)
            a.cells.first.row = 1, a.cells.last.row = ws.LastUsedRow();
        if (ref.kind == sheet::RefKind::Rows)
            a.cells.first.col = 1, a.cells.last.col = ws.LastUsedCol();
        // Puts the corners in order, so B5:A1 reads as A1:B5.
        auto [r1, r2] = std::minmax(a.cells.first.row, a.cells.last.row);
        auto [c1, c2] = std::minmax(a.cells.first.col, a.cells.last.col);
        a.cells = {{r1, c1}, {r2, c2}};
        return a;
    }

    // Calls `each` with every value of an argument: the cells of a reference
    // (texts and truth values in cells are skipped), or the argument's value.
    void EachValue(const Node& arg, int home, const std::function<void(const Value&, bool)>& each) {
        // A non-reference argument is evaluated once and flagged as not from a cell.
        if (arg.kind != Node::Kind::Reference) return each(Eval(arg, home), false);
        Area a = Resolve(arg.ref, home);
        if (a.sheet < 0) return each(Error(kRefError), true);
        for (auto r = a.cells.first.row; r <= a.cells.last.row; ++r)
            for (auto c = a.cells.first.col; c <= a.cells.last.col; ++c)
                each(CellValue(a.sheet, r, c), true);
    }

    // The numbers of aggregate arguments, or the first error.
    Value Numbers(const Node& call, int home, std::vector<double>& out) {
        Value error;
        for (const Node& arg : call.children)
            EachValue(arg, home, [&](const Value& v, bool in_cell) {
                if (AsError(error)) return;
                if (AsError(v)) {
                    error = v;
                } else if (std::holds_alternative<double>(v)) {
                    out.push_back(std::get<double>(v));
                } else if (!in_cell) {
                    if (auto n = ToNumber(v))
                        out.push_back(*n);
                    else
                        error = Error(kValueError);
                }
            });
        return error;
    }

    Value Eval(const Node& n, int home) {
        switch (n.kind) {
            case Node::Kind::Constant:
                return n.constant;
            case Node::Kind::Reference: {
                Area a = Resolve(n.ref, home);
                if (a.sheet < 0) return Error(kRefError);
                // A reference to more than one cell cannot be a single value.
                if (a.cells.first != a.cells.last) return Error(kValueError);
                return CellValue(a.sheet, a.cells.first.row, a.cells.first.col);
            }
            case Node::Kind::Unary:
                return Unary(n, home);
            case Node::Kind::Binary:
                return Binary(n, home);
            case Node::Kind::Call:
                return Call(n, home);
        }
        return Error(kValueError);
    }

    Value Unary(const Node& n, int home) {
        Value v = Eval(n.children[0], home);
        if (AsError(v)) return v;
        auto x = ToNumber(v);
        if (!x) return Error(kValueError);
        return n.op == "-" ? -*x : n.op == "%" ? *x / 100 : *x;
    }

    Value Binary(const Node& n, int home) {
        // Both sides are evaluated before errors are checked, and the left error wins.
        Value a = Eval(n.children[0], home), b = Eval(n.children[1], home);
        if (AsError(a)) return a;
        if (AsError(b)) return b;
        const std::string& op = n.op;
        if (op == "&") return ToText(a) + ToText(b);
        if (op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=") {
            int c = Compare(a, b);
            return op == "="    ? c == 0
                   : op == "<>" ? c != 0
                   : op == "<"  ? c < 0
                   : op == ">"  ? c > 0
                   : op == "<=" ? c <= 0
                                : c >= 0;
        }
        auto x = ToNumber(a), y = ToNumber(b);
        if (!x || !y) return Error(kValueError);
        if (op == "+") return *x + *y;
        if (op == "-") return *x - *y;
        if (op == "*") return *x * *y;
        if (op == "/") return *y == 0 ? Error(kDivZero) : Value(*x / *y);
        // The only operator left is "^". An infinite or NaN power, such as 0^-1, gives #NUM!.
        double p = std::pow(*x, *y);
        return std::isfinite(p) ? Value(p) : Error("#NUM!");
    }

    Value Call(const Node& n, int home) {
        const std::string& f = n.name;
        if (f == "IF") {
            // IF takes one to three arguments and evaluates only the branch it picks. A missing
            // branch yields TRUE or FALSE itself. The condition must convert to a number, so text
            // gives #VALUE!.
            if (n.children.empty() || n.children.size() > 3) return Error(kValueError);
            Value c = Eval(n.children[0], home);
            if (AsError(c)) return c;
            auto x = ToNumber(c);
            if (!x) return Error(kValueError);
            if (*x != 0) return n.children.size() > 1 ? Eval(n.children[1], home) : Value(true);
            return n.children.size() > 2 ? Eval(n.children[2], home) : Value(false);
        }
        if (f == "SUM" || f == "MIN" || f == "MAX" || f == "AVERAGE") {
            std::vector<double> xs;
            Value error = Numbers(n, home, xs);
            if (AsError(error)) return error;
            // AVERAGE of no numbers divides by zero. MIN and MAX of no numbers give 0.
            if (f == "AVERAGE" && xs.empty()) return Error(kDivZero);
            double sum = 0;
            for (double x : xs) sum += x;
            if (f == "SUM") return sum;
            if (f == "AVERAGE") return sum / static_cast<double>(xs.size());
            if (xs.empty()) return 0.0;
            return f == "MIN" ? *std::min_element(xs.begin(), xs.end())
                              : *std::max_element(xs.begin(), xs.end());
        }
        // Every other function gets all its arguments evaluated first, and the first error among
        // them is the result.
        std::vector<Value> args;
        for (const Node& arg : n.children) args.push_back(Eval(arg, home));
        for (const Value& a : args)
            if (AsError(a)) return a;
        if (f == "ABS" || f == "ROUND") return Math(f, args);
        if (f == "REF") return Ref(args);
        // Report functions are known only when a ReportFunctions object was given; any other name
        // gives #NAME?.
        if (report_ && ReportFunctions::IsReportFunction(f)) return report_->Call(f, args);
        return Error(kNameError);
    }

    static Value Math(const std::string& f, const std::vector<Value>& args) {
        if (args.size() != (f == "ABS" ? 1u : 2u)) return Error(kValueError);
        auto x = ToNumber(args[0]);
        if (!x) return Error(kValueError);
        if (f == "ABS") return std::fabs(*x);
        auto digits = ToNumber(args[1]);
        if (!digits) return Error(kValueError);
        // Digits are truncated, and negative digits round left of the point. For example,
        // ROUND(1234.5, -2) scales by 0.01 to 12.345, which rounds to 12 and becomes 1200.
        double scale = std::pow(10.0, std::trunc(*digits));
        return std::round(*x * scale) / scale;  // halves away from zero
    }

    // REF("B3", sheet): the value of a cell by name, on the sheet counting from 1.
    Value Ref(const std::vector<Value>& args) {
        // The sheet number must lie in 1..sheet count. A fractional one is truncated by the cast,
        // so 2.7 reads sheet 2. A name that is not a cell name gives #REF!.
        if (args.size() != 2) return Error(kValueError);
        auto pos = sheet::ParseCellName(text::Trim(ToText(args[0])));
        auto index = ToNumber(args[1]);
        if (!pos || !index || *index < 1 || *index > static_cast<double>(book_.sheets.size()))
            return Error(kRefError);
        return CellValue(static_cast<int>(*index) - 1, pos->row, pos->col);
    }

    sheet::Workbook& book_;
    ReportFunctions* report_;
    // Results of this run only, by CellKey. busy_ holds the keys whose formulas are being
    // evaluated now.
    std::unordered_map<std::uint64_t, Value> values_;
    std::unordered_set<std::uint64_t> busy_;
};

}  // namespace

CalcResult CalculateWorkbook(sheet::Workbook& book, int sheet, ReportFunctions* report) {
    CalcResult result;
    // Each call builds a fresh Evaluator, so nothing memoised survives between calculations.
    result.formulas = Evaluator(book, report).Run(sheet);
    return result;
}

}  // namespace qrv::calc
