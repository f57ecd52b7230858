#pragma once
// Bound values handed to the engines' own interfaces (sqlite3, libpq), past Qt's driver: the
// layer's fast paths (execute() of a data change, batch inserts) store what the driver's bound
// path stores, without its per-value conversions (see the top of Database.h).

#include <QByteArray>
#include <QStringEncoder>
#include <QVariant>

struct sqlite3_stmt;
struct pg_conn;
struct pg_result;

namespace quorin::db {

class DbError;

// A failure of a libpq call: the server's text of the result (the connection's when the result
// has none) and its SQLSTATE, for the statement sql.
DbError PgFailure(pg_conn *connection, const pg_result *result, const QString &sql);

// The types the fast paths take; a value of another type goes the driver's way.
bool IsPlainValue(const QVariant &value);

// What the fast paths return for a text that holds a NUL character, which the layer refuses
// (refuseNulText, Database.h) before anything of it is written.
constexpr int kTextHoldsNul = -1;

// Binds the value to the statement's parameter (1-based) as Qt's SQLite driver stores it:
// integers as integers, doubles as doubles, byte arrays as blobs, text as UTF-8 text kept in
// `buffer` until the parameter is bound again. A type other than the plain ones is stored as its
// text. A Utf8Text (Utf8Text.h) is bound as its bytes. Returns SQLite's result code, or kTextHoldsNul.
int BindSqliteValue(sqlite3_stmt *statement, int position, const QVariant &value, QByteArray &buffer, QStringEncoder &encoder);

// What PostgreSQL reads for a value bound to a parameter, in its text form, appended to `out`;
// false for NULL. A double bound where the server expects an integer is rounded as the server
// rounds a number assigned to an integer (half away from zero), and a double is written in full
// rather than with an exponent (as its text in a text column reads). Byte arrays are bytea's hex
// form, a Utf8Text its bytes. Returns 0 for NULL, 1 for a value written and kTextHoldsNul (with nothing written).
int AppendPgValueText(QByteArray &out, const QVariant &value, bool integerTarget, QStringEncoder &encoder);

// The UTF-8 of a text written at `out`, which has room for three bytes a UTF-16 unit: the end
// written, or nullptr for a text holding a surrogate, which Qt's encoder writes instead (a pair as
// one character, a lone one as it replaces it), so a text reads back as with the encoder alone.
// `nul` is set when the text holds a NUL.
char *EncodeUtf8(char *out, QStringView text, bool &nul);

// Appends the text's UTF-8 to `out`.
void AppendUtf8(QByteArray &out, QStringView text, QStringEncoder &encoder);

}  // namespace quorin::db
