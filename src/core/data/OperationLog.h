#pragma once
// The operation log: one vr_log row per logged command. There is no log file.

#include <QString>

#include "core/db/Database.h"

namespace quorin {

struct Session;

// Writes one vr_log row: username = the operator's display name, dutydate = now as
// "YYYY-MM-DD HH:MM:SS", xmname = the text, dwname '', total 0, tmemo ''. Errors reach the caller.
void LogOperation(const db::Database &db, const Session &session, const QString &text);

}  // namespace quorin
