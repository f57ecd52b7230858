#pragma once
// Ending leftover copies of a program.

#include <QString>

namespace quorin {

// Sends SIGTERM to every process whose executable file name equals exeName (exactly, as a file
// name without folder) and that belongs to the current user (same real user id). Other users'
// processes and the calling process itself are never touched. Returns the number of processes
// signalled.
int KillTask(const QString &exeName);

}  // namespace quorin
