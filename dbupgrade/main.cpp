// Entry point of dbupgrade.
#include <cstdio>

int main()
{
    std::fprintf(stderr, "dbupgrade: this build has no functions yet\n");
    return 1;
}
