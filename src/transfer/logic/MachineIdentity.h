#pragma once
// The machine lock of upload files: the four CPUID leaf-1 registers of the writing machine, stored
// in the file and compared whole when it is restored. EBX carries the initial APIC id of the core
// that ran the instruction, so the registers are always read on one fixed processor (the first the
// process may run on); otherwise the same machine would read differently from run to run. Tests
// replace the machine through this interface.

#include <optional>

#include "transfer/logic/BackupFormat.h"

namespace quorin::transfer {

class MachineIdentity {
public:
    virtual ~MachineIdentity() = default;
    // The registers, or nothing where the processor has no CPUID: a locked file is then neither
    // written nor restored here.
    virtual std::optional<MachineId> processorId() const = 0;
};

// This machine's processor.
const MachineIdentity &ThisMachine();

// A machine of given registers (or of none), for tests and for tools that check a file elsewhere.
class FixedMachine : public MachineIdentity {
public:
    explicit FixedMachine(std::optional<MachineId> id) : m_id(id) {}
    std::optional<MachineId> processorId() const override { return m_id; }

private:
    std::optional<MachineId> m_id;
};

}  // namespace quorin::transfer
