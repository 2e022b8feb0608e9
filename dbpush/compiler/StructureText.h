// The logical-node structure texts of LN_STRUCT: comma-separated members, each a name with an
// optional member list in braces, to any depth, e.g. Pos{stVal,q,t},Loc{stVal,q,t}. A member's
// path is its parent's path, "$" and its name.
#pragma once

#include <string>
#include <vector>

namespace dbpush {

// Splits at the top-level commas into names and member texts (the text inside a member's
// outermost braces, empty for a leaf). An empty text gives one empty name.
void SplitStructureText(const std::string &text, std::vector<std::string> &names,
                        std::vector<std::string> &members);
// The member text of the node whose path is target, searching under prefix; "" when absent.
std::string FindSubStructure(const std::string &prefix, const std::string &text,
                             const std::string &target);
// 1-based depth-first leaf position of target under base; -1 when absent. The counter runs
// across all levels of one outermost call.
int PositionInStructure(const std::string &base, const std::string &text, const std::string &target,
                        int &counter);

} // namespace dbpush
