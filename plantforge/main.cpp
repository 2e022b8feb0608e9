// Entry point of plantforge.
#include <cstdio>

int main()
{
    std::fprintf(stderr, "plantforge: this build has no functions yet\n");
    return 1;
}
