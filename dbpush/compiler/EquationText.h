// Equations read back from an image turned into statement texts again (postfix to infix), as
// the plant rebuild stores them; each text compiles to the items it came from.
//
// Item texts: a point prints its number (the reverse lookup), a constant "%f", a table or
// matrix the low byte of its operand; operators as "(a + b)", "(a - b)", "(a * b)",
// "(a / b)", "(a ^ b)", "~(a)"; "FFJK( a , b ) ", "POW( a , b ) ", "MAT( a , b , c ) ",
// "f23( a , b , c ) ", "Tck( a , b , c , d ) "; ALGCPxx, CHEZY ... AREATRAP, MEDIA and RITARDO
// as "NAME(a , b ...)"; hld, id_xx, cns_xx as "name(a , b)" (but for hld the arguments cut
// at their first "."); the equation as "target := result ;".
#pragma once

#include "dbpush/compiler/EquationLanguage.h"
#include "dbpush/compiler/EquationSet.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dbpush {

// The text of the equation whose first item is items[0]; nothing when the items hold a code
// the language has no text for, or end before the equation does. used is set to the items
// the equation takes, up to and including its code-0 item.
std::optional<std::string> EquationToText(std::span<const image::EquationItem> items,
                                          const EquationOperandNumber &number,
                                          std::size_t *used = nullptr);

// The texts of count equations one after another; an equation that cannot be rebuilt ends the
// list there (false), with the texts before it kept.
bool EquationsToText(std::span<const image::EquationItem> program, std::size_t count,
                     std::vector<std::string> &texts, const EquationOperandNumber &number);

// Items of a program section as the image holds them (little-endian words).
std::vector<image::EquationItem> EquationItemsFromBytes(std::span<const std::uint8_t> bytes);

} // namespace dbpush
