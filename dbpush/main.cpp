// Entry point of dbpush.
#include <cstdio>

int main()
{
    std::fprintf(stderr, "dbpush: this build has no functions yet\n");
    return 1;
}
