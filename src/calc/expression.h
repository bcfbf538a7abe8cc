// A formula read into a tree. The references are those the engine's formula
// lexer finds (sheet/formula_lexer.h); everything between them is read here:
// numbers, texts, truth values, error literals, operators and function calls.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calc/value.h"
#include "sheet/formula_lexer.h"

namespace qrv::calc {

struct Node {
    enum class Kind { Constant, Reference, Unary, Binary, Call };
    Kind kind = Kind::Constant;
    Value constant;              // Constant
    sheet::RefSpan ref;          // Reference
    std::string op;              // Unary ("-", "+", "%"), Binary ("+", "<=", "&", ...)
    std::string name;            // Call: the function name in upper case
    std::vector<Node> children;  // operands or arguments
};

// The tree of `formula` (with or without its leading "="). A formula that
// cannot be read gives a constant #NAME? for an unknown word and #VALUE! for
// any other fault, so that the cell shows an error value.
Node ParseFormula(std::string_view formula);

}  // namespace qrv::calc
