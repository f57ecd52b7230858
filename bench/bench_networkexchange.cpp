// The network upload of equipment cards into the asset system's network edition, through the
// logic beside plain prepared inserts of the same rows.
namespace bench_networkexchange {

int run(int, char **)
{
    return 0;
}

}  // namespace bench_networkexchange
