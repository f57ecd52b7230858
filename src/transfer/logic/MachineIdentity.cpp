#include "transfer/logic/MachineIdentity.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif
#include <sched.h>
#include <thread>

namespace quorin::transfer {

namespace {

std::optional<MachineId> readOnFirstProcessor()
{
#if defined(__x86_64__) || defined(__i386__)
    std::optional<MachineId> result;
    // A thread of its own, pinned to the lowest processor the process may use, so that the
    // caller's own affinity is left as it is.
    std::thread reader([&result] {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
            for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
                if (CPU_ISSET(cpu, &allowed)) {
                    cpu_set_t one;
                    CPU_ZERO(&one);
                    CPU_SET(cpu, &one);
                    if (sched_setaffinity(0, sizeof one, &one) != 0)
                        return;   // not pinned: a reading that may differ next time is no lock
                    break;
                }
            }
        }
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (__get_cpuid(1, &a, &b, &c, &d))
            result = MachineId{a, b, c, d};
    });
    reader.join();
    return result;
#else
    return std::nullopt;
#endif
}

class Processor : public MachineIdentity {
public:
    std::optional<MachineId> processorId() const override { return readOnFirstProcessor(); }
};

}  // namespace

const MachineIdentity &ThisMachine()
{
    static const Processor processor;
    return processor;
}

}  // namespace quorin::transfer
