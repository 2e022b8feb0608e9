#include "dbpush/compiler/StructureText.h"

namespace dbpush {

void SplitStructureText(const std::string &text, std::vector<std::string> &names,
                        std::vector<std::string> &members)
{
    names.clear();
    members.clear();
    int depth = 0;
    std::string name, member;
    for (char c : text) {
        if (c == '{') {
            if (++depth > 1)
                member += c;
        } else if (c == '}') {
            if (depth > 1)
                member += c;
            --depth;
        } else if (c == ',' && depth == 0) {
            names.push_back(std::move(name));
            members.push_back(std::move(member));
            name.clear();
            member.clear();
        } else if (depth > 0) {
            member += c;
        } else {
            name += c;
        }
    }
    names.push_back(std::move(name));
    members.push_back(std::move(member));
}

std::string FindSubStructure(const std::string &prefix, const std::string &text,
                             const std::string &target)
{
    if (prefix == target)
        return text;
    std::vector<std::string> names, members;
    SplitStructureText(text, names, members);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string path = prefix + "$" + names[i];
        if (path == target)
            return members[i];
        if (target.compare(0, path.size() + 1, path + "$") == 0)
            return FindSubStructure(path, members[i], target);
    }
    return {};
}

int PositionInStructure(const std::string &base, const std::string &text, const std::string &target,
                        int &counter)
{
    std::vector<std::string> names, members;
    SplitStructureText(text, names, members);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string path = base + "$" + names[i];
        if (members[i].empty()) {
            ++counter;
            if (path == target)
                return counter;
        } else {
            const int r = PositionInStructure(path, members[i], target, counter);
            if (r >= 0)
                return r;
        }
    }
    return -1;
}

} // namespace dbpush
