#include "calc/expression.h"

#include <cstdlib>

#include "platform/text.h"

namespace qrv::calc {
namespace {

struct ParseError {
    const char* code;
};

constexpr const char* kErrorLiterals[] = {"#DIV/0!", "#REF!", "#NAME?", "#VALUE!",
                                          "#N/A",    "#NUM!", "#NULL!"};

// Binary operators by precedence, loosest first.
const std::vector<std::vector<std::string>> kLevels = {
    {"=", "<>", "<=", ">=", "<", ">"}, {"&"}, {"+", "-"}, {"*", "/"}, {"^"}};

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

    Node Binary(std::size_t level) {
        if (level == kLevels.size()) return Unary();
        Node left = Binary(level + 1);
        for (;;) {
            const std::string* found = nullptr;
            for (const std::string& op : kLevels[level])
                if (!found && Peek(op)) found = &op;
            if (!found) return left;
            i_ += found->size();
            Node n{Node::Kind::Binary, {}, {}, *found, {}, {}};
            n.children.push_back(std::move(left));
            n.children.push_back(Binary(level + 1));
            left = std::move(n);
        }
    }

    // An operator at the cursor; "<" is not the start of "<=" or "<>".
    bool Peek(const std::string& op) {
        Skip();
        if (s_.substr(i_, op.size()) != op) return false;
        if (op.size() == 1 && (op == "<" || op == ">") && i_ + 1 < s_.size())
            return s_[i_ + 1] != '=' && s_[i_ + 1] != '>';
        return true;
    }

    Node Unary() {
        Skip();
        if (Take("-") || Take("+")) {
            Node n{Node::Kind::Unary, {}, {}, std::string(1, s_[i_ - 1]), {}, {}};
            n.children.push_back(Unary());
            return n;
        }
        Node operand = Primary();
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
            Node n{Node::Kind::Reference, {}, refs_[next_ref_], {}, {}, {}};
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
            if (text::EqualsNoCase(s_.substr(i_, literal.size()), literal)) {
                i_ += literal.size();
                return Error(code);
            }
        }
        throw ParseError{kValueError};
    }

    Value Number() {
        std::string rest(s_.substr(i_));
        char* end = nullptr;
        double d = std::strtod(rest.c_str(), &end);
        if (end == rest.c_str()) throw ParseError{kValueError};
        i_ += static_cast<std::size_t>(end - rest.c_str());
        return d;
    }

    Node Word() {
        std::size_t b = i_;
        while (i_ < s_.size() && (text::IsAsciiLetter(s_[i_]) || text::IsAsciiDigit(s_[i_]) ||
                                  s_[i_] == '_' || s_[i_] == '.'))
            ++i_;
        if (i_ == b) throw ParseError{kValueError};
        std::string name = text::UCase(s_.substr(b, i_ - b));
        if (!Take("(")) {
            if (name == "TRUE" || name == "FALSE") return Constant(name == "TRUE");
            throw ParseError{kNameError};  // a defined name or a word we do not know
        }
        Node call{Node::Kind::Call, {}, {}, {}, name, {}};
        if (Take(")")) return call;
        do {
            Skip();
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
    if (!formula.empty() && formula[0] == '=') formula.remove_prefix(1);
    try {
        return Parser(formula).Parse();
    } catch (const ParseError& e) {
        return Node{Node::Kind::Constant, Error(e.code), {}, {}, {}, {}};
    }
}

}  // namespace qrv::calc
