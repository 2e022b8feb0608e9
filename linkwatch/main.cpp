// Entry point of linkwatch.
#include <cstdio>

int main()
{
    std::fprintf(stderr, "linkwatch: this build has no functions yet\n");
    return 1;
}
