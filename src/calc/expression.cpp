/*
 * Reads a formula into a Node tree by recursive descent. References are not parsed here: the
 * lexer's spans are found up front, and Primary takes a span whenever one starts at the current
 * offset. Numbers, texts, error literals, words and calls are read by the helpers. Binary handles
 * precedence. Any fault throws ParseError, which ParseFormula turns into a constant error node.
 */
#include "calc/expression.h"

#include <charconv>

#include "platform/text.h"

namespace qrv::calc {
namespace {

struct ParseError {
    const char* code;
};

constexpr const char* kErrorLiterals[] = {"#DIV/0!", "#REF!", "#NAME?", "#VALUE!",
                                          "#N/A",    "#NUM!", "#NULL!"};

// The binary operator at the front of `s` and its precedence (0 loosest:
// comparisons, then "&", "+" "-", "*" "/", "^"); an empty view when none.
std::string_view Operator(std::string_view s, int& precedence) {
    // "<>" and "<=" are two characters; "=" is always one.
    if (s.empty()) return {};
    switch (s[0]) {
        case '<':
            precedence = 0;
            return s.size() > 1 && (s[1] == '=' || s[1] == '>') ? s.substr(0, 2) : s.substr(0, 1);
        case '>':
            precedence = 0;
            return s.size() > 1 && s[1] == '=' ? s.substr(0, 2) : s.substr(0, 1);
        case '=':
            precedence = 0;
            break;
        case '&':
            precedence = 1;
            break;
        case '+':
        case '-':
            precedence = 2;
            break;
        case '*':
        case '/':
            precedence = 3;
            break;
        case '^':
            precedence = 4;
            break;
        default:
            return {};
    }
    return s.substr(0, 1);
}

class Parser {
  public:
    explicit Parser(std::string_view s) : s_(s), refs_(sheet::FindReferences(s)) {}

    Node Parse() {
        Node n = Binary(0);
        Skip();
        if (i_ < s_.size()) throw ParseError{kValueError};
        return n;
    }

  private:
    void Skip() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }

    bool Take(std::string_view token) {
        Skip();
        if (s_.substr(i_, token.size()) != token) return false;
        i_ += token.size();
        return true;
    }

    // Operators of `min_precedence` and tighter, left to right.
    Node Binary(int min_precedence) {
        // Precedence climbing. The right operand is read at precedence + 1, so operators of equal
        // precedence group left: 1-2-3 is (1-2)-3, and 2^3^2 is (2^3)^2 = 64.
        Node left = Unary();
        for (;;) {
            Skip();
            int precedence = 0;
            std::string_view op = Operator(s_.substr(i_), precedence);
            if (op.empty() || precedence < min_precedence) return left;
            i_ += op.size();
            Node n{Node::Kind::Binary, {}, {}, std::string(op), {}, {}};
            n.children.reserve(2);
            n.children.push_back(std::move(left));
            n.children.push_back(Binary(precedence + 1));
            left = std::move(n);
        }
    }

    Node Unary() {
        Skip();
        // A sign applies to the unary expression after it, before any binary operator. So -2^2
        // parses as (-2)^2 = 4.
        if (Take("-") || Take("+")) {
            Node n{Node::Kind::Unary, {}, {}, std::string(1, s_[i_ - 1]), {}, {}};
            n.children.push_back(Unary());
            return n;
        }
        Node operand = Primary();
        // Percent is postfix and repeatable: 50%% is 50/100/100 = 0.005.
        while (Take("%")) {
            Node n{Node::Kind::Unary, {}, {}, "%", {}, {}};
            n.children.push_back(std::move(operand));
            operand = std::move(n);
        }
        return operand;
    }

    Node Constant(Value v) { return Node{Node::Kind::Constant, std::move(v), {}, {}, {}, {}}; }

    Node Primary() {
        Skip();
        if (i_ >= s_.size()) throw ParseError{kValueError};
        while (next_ref_ < refs_.size() && refs_[next_ref_].offset < i_) ++next_ref_;
        if (next_ref_ < refs_.size() && refs_[next_ref_].offset == i_) {
            Node n{Node::Kind::Reference, {}, std::move(refs_[next_ref_]), {}, {}, {}};
            i_ += refs_[next_ref_].length;
            return n;
        }
        char c = s_[i_];
        if (c == '(') {
            ++i_;
            Node n = Binary(0);
            if (!Take(")")) throw ParseError{kValueError};
            return n;
        }
        if (c == '"') return Constant(String());
        if (c == '#') return Constant(ErrorLiteral());
        // A number may start with '.', as in .5. Signs are handled by Unary.
        if (text::IsAsciiDigit(c) || c == '.') return Constant(Number());
        return Word();
    }

    std::string String() {
        std::string out;
        for (++i_; i_ < s_.size(); ++i_) {
            if (s_[i_] != '"') {
                out += s_[i_];
            } else if (i_ + 1 < s_.size() && s_[i_ + 1] == '"') {
                out += '"', ++i_;
            } else {
                ++i_;
                return out;
            }
        }
        throw ParseError{kValueError};
    }

    Value ErrorLiteral() {
        for (const char* code : kErrorLiterals) {
            std::string_view literal(code);
            // Error literals match without regard to case; an unknown # word gives #VALUE!.
            if (text::EqualsNoCase(s_.substr(i_, literal.size()), literal)) {
                i_ += literal.size();
                return Error(code);
            }
        }
        throw ParseError{kValueError};
    }

    Value Number() {
        double d = 0;
        const char* begin = s_.data() + i_;
        auto [end, fault] = std::from_chars(begin, s_.data() + s_.size(), d);
        // from_chars always uses '.' as the decimal point. Out-of-range numbers also give #VALUE!.
        if (fault != std::errc()) throw ParseError{kValueError};
        i_ += static_cast<std::size_t>(end - begin);
        return d;
    }

    Node Word() {
        std::size_t b = i_;
        while (i_ < s_.size() && (text::IsAsciiLetter(s_[i_]) || text::IsAsciiDigit(s_[i_]) ||
                                  s_[i_] == '_' || s_[i_] == '.'))
            ++i_;
        if (i_ == b) throw ParseError{kValueError};
        std::string name = text::UCase(s_.substr(b, i_ - b));
        // A word without "(" can only be TRUE or FALSE.
        if (!Take("(")) {
            if (name == "TRUE" || name == "FALSE") return Constant(name == "TRUE");
            throw ParseError{kNameError};  // a defined name or a word we do not know
        }
        Node call{Node::Kind::Call, {}, {}, {}, name, {}};
        if (Take(")")) return call;
        do {
            Skip();
            // An empty argument, as in SUM(1,,2) or a trailing comma, becomes an empty constant.
            bool empty = i_ < s_.size() && (s_[i_] == ',' || s_[i_] == ')');
            call.children.push_back(empty ? Constant(std::monostate{}) : Binary(0));
        } while (Take(","));
        if (!Take(")")) throw ParseError{kValueError};
        return call;
    }

    std::string_view s_;
    std::vector<sheet::RefSpan> refs_;
    std::size_t next_ref_ = 0;
    std::size_t i_ = 0;
};

}  // namespace

Node ParseFormula(std::string_view formula) {
    // Only one leading "=" is removed.
    if (!formula.empty() && formula[0] == '=') formula.remove_prefix(1);
    try {
        return Parser(formula).Parse();
    } catch (const ParseError& e) {
        return Node{Node::Kind::Constant, Error(e.code), {}, {}, {}, {}};
    }
}

}  // namespace qrv::calc
