// Dalvent: the staged cards of a card package backup converted into the summary database's card
// tables through the logic, beside the same target rows as plain prepared inserts on sqlite3 and
// libpq (100,000 staged cards of one unit over the nine categories).
#include <cstdio>

namespace bench_dalvent {

int run(int argc, char **argv)
{
    (void)argc;
    (void)argv;
    std::printf("dalvent: no measurement yet\n");
    return 0;
}

}  // namespace bench_dalvent
