/*
 * Computes one report figure from loaded ledger figures. ComputeFigure sends cash items to
 * CashFigure and every other dimension to AccountFigure. Each picks a Measure and builds a Reader
 * over the figures of the query's entry, item and currency. The Reader walks the periods of the
 * range across year ends and sums movements, opening balances or budgets from LedgerFigures::Year.
 */
#include "calc/data_types.h"

#include <cmath>

namespace qrv::calc {
namespace {

// Picks which debit and credit pair of a Flow is read: the currency amount, the base amount or the
// quantity.
enum class Measure { kAmount, kBase, kQuantity };

double Debit(const Flow& f, Measure m) {
    return m == Measure::kAmount ? f.debit : m == Measure::kBase ? f.base_debit : f.qty_debit;
}
double Credit(const Flow& f, Measure m) {
    return m == Measure::kAmount ? f.credit : m == Measure::kBase ? f.base_credit : f.qty_credit;
}

class Reader {
  public:
    Reader(const LedgerFigures& f, const FigureQuery& q, Measure m) : f_(f), q_(q), m_(m) {}

    const YearFigures& Year(int year) const { return f_.Year(q_.id, q_.item, q_.currency, year); }

    // Debit and credit of the periods from (y1, p1) to (y2, p2).
    Flow Moves(int y1, int p1, int y2, int p2) const {
        Flow sum;
        // Steps period by period and wraps to period 1 of the next year after period_count. For
        // example, with 12 periods, (2023, 11) to (2024, 2) adds 11, 12, 1 and 2. Periods outside
        // 1..kMaxPeriods are stepped over but not read.
        for (int y = y1, p = p1; y < y2 || (y == y2 && p <= p2);) {
            if (p >= 1 && p <= kMaxPeriods) sum.Add(Year(y).periods[static_cast<std::size_t>(p)]);
            if (++p > q_.range.period_count) p = 1, ++y;
        }
        return sum;
    }
    double Net(const Flow& f) const { return Debit(f, m_) - Credit(f, m_); }
    // The balance, signed debit positive, before period p of year y.
    double OpeningBefore(int y, int p) const {
        // The year's opening plus the net of periods 1 to p-1. When p is 1 this is the opening
        // alone.
        return Net(Year(y).opening) + (p > 1 ? Net(Moves(y, 1, y, p - 1)) : 0);
    }
    double Budget(bool highest) const {
        double sum = 0;
        const PeriodRange& r = q_.range;
        for (int y = r.start_year, p = r.start_period;
             y < r.end_year || (y == r.end_year && p <= r.end_period);) {
            const YearFigures& yf = Year(y);
            if (p >= 1 && p <= kMaxPeriods)
                sum += (highest ? yf.highest : yf.lowest)[static_cast<std::size_t>(p)];
            if (++p > r.period_count) p = 1, ++y;
        }
        return sum;
    }
    Measure measure() const { return m_; }

  private:
    const LedgerFigures& f_;
    const FigureQuery& q_;
    Measure m_;
};

// The balance types: the part of a balance (signed debit positive) a type takes.
std::optional<double> BalancePart(char part, double balance, int direction) {
    switch (part) {
        case 0:
            return direction * balance;
        case 'J':
            return std::max(balance, 0.0);
        case 'D':
            return std::max(-balance, 0.0);
        case 'A':
            return std::fabs(balance);
    }
    return std::nullopt;
}

std::optional<double> AccountFigure(const LedgerFigures& f, const FigureQuery& q) {
    std::string t = q.type;
    // Amounts are read in the currency when one is named, otherwise in base. A leading T or Q on a
    // type longer than one letter switches to base or quantity and is removed.
    Measure m = q.currency.empty() ? Measure::kBase : Measure::kAmount;
    if (t.size() > 1 && t[0] == 'T')
        m = Measure::kBase, t.erase(0, 1);
    else if (t.size() > 1 && t[0] == 'Q')
        m = Measure::kQuantity, t.erase(0, 1);
    const Reader r(f, q, m);
    const PeriodRange& g = q.range;
    const int dir = f.Direction(q.id);
    // In a two-letter type the first letter is the balance part. A one-letter type has part 0,
    // which signs the balance by the entry's direction.
    char part = t.size() == 2 ? t[0] : 0;
    char kind = t.back();
    if (t == "BG" || t == "BD")
        return m == Measure::kQuantity ? std::nullopt : std::optional(r.Budget(t == "BG"));
    // C takes the balance before the range starts, and Y takes it after the range ends, as the
    // balance before end_period + 1. For example, "JY" is the debit side of the closing balance.
    if ((kind == 'C' || kind == 'Y') &&
        (t.size() == 1 || part == 'J' || part == 'D' || part == 'A')) {
        double balance = kind == 'C' ? r.OpeningBefore(g.start_year, g.start_period)
                                     : r.OpeningBefore(g.end_year, g.end_period + 1);
        // A quantity has no debit or credit side, so JC, DY and the like give nothing for Q types.
        if (m == Measure::kQuantity && part != 0) return std::nullopt;
        return BalancePart(part, balance, dir);
    }
    Flow moves;
    // F and SY cover the whole range. L runs from period 1 of the end year to end_period, so it is
    // the year to date.
    if (kind == 'F' || t == "SY")
        moves = r.Moves(g.start_year, g.start_period, g.end_year, g.end_period);
    else if (kind == 'L')
        moves = r.Moves(g.end_year, 1, g.end_year, g.end_period);
    else
        return std::nullopt;
    if (t == "SY" || t == "SL")
        return m == Measure::kQuantity ? std::nullopt : std::optional(dir * r.Net(moves));
    if (t == "JF" || t == "JL") return Debit(moves, m);
    if (t == "DF" || t == "DL") return Credit(moves, m);
    return std::nullopt;
}

std::optional<double> CashFigure(const LedgerFigures& f, FigureQuery q) {
    Measure m = Measure::kBase;
    // S clears the currency so it reads base over every currency. Y reads the amount when a
    // currency is named. Z reads base in the named currency. The query is taken by value, so
    // clearing does not reach the caller.
    if (q.type == "S")
        q.currency.clear();
    else if (q.type == "Y")
        m = q.currency.empty() ? Measure::kBase : Measure::kAmount;
    else if (q.type != "Z")
        return std::nullopt;
    const Reader r(f, q, m);
    const PeriodRange& g = q.range;
    return r.Net(r.Moves(g.start_year, g.start_period, g.end_year, g.end_period));
}

}  // namespace

std::optional<double> ComputeFigure(const LedgerFigures& figures, Dimension dimension,
                                    const FigureQuery& query) {
    return dimension == Dimension::kCashItem ? CashFigure(figures, query)
                                             : AccountFigure(figures, query);
}

}  // namespace qrv::calc
