#pragma once
// What the operator is told when the database fails: a server that cannot be reached or refuses
// the login, a connection lost in the middle of the work, a lock that another workstation holds
// for longer than a statement may wait, a full disk, a statement the engine refused.
//
// Every such message is one Chinese sentence (a line or two), with the engine's or driver's own
// text below it only as a detail, on a line of its own that begins with detailMark(): a message
// box shows the sentence and keeps the detail behind its "details" button. The detail is marked as
// what the database returned (replyMark()), so that the English of a server or a driver is never
// taken for the program's own words.

#include <QString>
#include <utility>

class QSqlError;

namespace quorin::db {

enum class Engine;

// What begins the detail line of a message.
QString detailMark();
// What begins a detail that is the database's own text: "数据库返回的原文：".
QString replyMark();
// The sentence with the engine's text as its detail, marked with replyMark() (once: a detail that
// carries it already is kept as it is); the sentence alone when there is none.
QString failureText(const QString &sentence, const QString &detail);
// A message split into what the operator reads and its detail (empty when it has none).
std::pair<QString, QString> splitFailureText(const QString &text);
// The message with a line of a command's own below what the operator reads (the step it stopped at
// and what became of the work), its detail staying below that.
QString withLine(const QString &message, const QString &line);

// How an engine's failure is told, from its code (SQLite's result code, PostgreSQL's SQLSTATE) and
// its text.
struct FailureKind {
    QString sentence;
    // The disk or the database file failed (full, unreadable, damaged, out of memory): the engine
    // keeps nothing of the transaction, and the operation cannot go on.
    bool storage = false;
    // Another connection held a lock for too long.
    bool lockWait = false;
    // The sentence is the plain one: a command's own head line may take its place.
    bool plain = false;
};
FailureKind classifyFailure(Engine engine, const QString &code, const QString &text);

// The message of a failure of no known kind (an exception's own text, as its detail).
QString unexpectedFailureText(const char *what);

// The sentence of a full disk or database.
QString diskFullText();
// The sentence of a transaction the engine gave up by itself, for no failure of its own telling
// (a savepoint it no longer knows).
QString transactionAbandonedText();

// The message for a connection that could not be opened: a sentence naming the cause when the
// driver's text shows it (server unreachable, no password found, login refused, no such
// database), else a plain one, with the driver's text on the line below.
QString connectionFailureText(const QString &driverText);

// The head of the message of a statement that lost its connection inside a transaction: nothing
// of the transaction was written.
QString connectionLostText();

// The head of the message of a statement that gave up waiting for another connection's lock.
QString lockWaitText();

// True when the engine ended the statement because it waited too long for a lock: PostgreSQL's
// lock or statement time-out (SQLSTATE 55P03, 57014), SQLite's busy time-out (SQLITE_BUSY).
bool isLockWaitFailure(const QSqlError &error);

}  // namespace quorin::db
