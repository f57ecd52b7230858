#pragma once
// Processes the program starts for the operator, and ending processes.

#include <QString>
#include <QStringList>

namespace quorin {

// Sends SIGTERM to every process whose executable file name equals exeName (exactly, as a file
// name without folder) and that belongs to the current user (same real user id). Other users'
// processes and the calling process itself are never touched. Returns the number of processes
// signalled.
int KillTask(const QString &exeName);

// Whether a program started for the operator ends with this copy of the program. A document shown
// to the operator (an export opened in the spreadsheet program) keeps running: it may hold the
// operator's own edits.
enum class AtExit { End, KeepRunning };

// Starts a program for the operator as a process of its own; with AtExit::End it is noted, so
// that EndStartedPrograms() can end it. False when it could not start.
bool StartProgram(const QString &program, const QStringList &arguments, AtExit atExit = AtExit::End);

// Sends SIGTERM to the processes StartProgram started that still run, and forgets them: what
// this copy of the program started, never another copy of it (a second session of the same
// user) or another process of the same name. Returns the number of processes signalled.
int EndStartedPrograms();

}  // namespace quorin
