#pragma once
// The backup engine: writes the listed tables of a database into a backup/upload file
// (BackupFormat.h), reads a file's description, restores a file into the database, and keeps the
// table operations the upload console offers (table list, SQL script, pack, clear, drop).
//
// It reports as it goes (progress after every table and at each percent of a table's rows, signals
// a window can follow) and stops at the next row once requestAbort() was called. A fatal error ends
// the operation with Refusal (the message also in errorMessage(), State 5, signal failed()); a
// recoverable one asks the continue handler (continue when there is none) and, when it says no,
// turns fatal.
//
// Safe forms of this system:
//   - a listed table that cannot be read stops the write, and no file is made: the file is written
//     beside its target and takes the target's name only when it is complete;
//   - rows are read under one snapshot, and every row the condition selects is written once, big
//     tables year by year with the condition in parentheses and each year matched whole;
//   - a restore reads the whole file first: a damaged file, a file locked to another machine, a
//     wrong password or a table outside the caller's list stops it before anything is written;
//     then it restores in one transaction, so any fatal error (the abort too) leaves the database
//     as it was. Old rows of a restored table go whole; the file's condition is only shown, never
//     run. Auto-numbered keys are given by the database, not taken from the file.
//   - a table whose rows the database refuses is the recoverable "保存失败": passed over, that
//     table alone is left as it was (its own part of the transaction is rolled back). A failure
//     that ends the transaction (a full disk, a lost connection, a lock waited for too long) is
//     fatal: the restore stops with its message, and the file is written whole or not at all.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <functional>
#include <optional>

#include "core/data/SqlCondition.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "transfer/logic/BackupFormat.h"

namespace quorin::transfer {

class MachineIdentity;

// A table to write: its name as listed (an owner prefix "dbo." is dropped in the file) and the
// condition that selects its rows (SQL text of the program's own, its values bound), which the file
// carries. unitRows narrows the rows to the units the file may carry (" and ...", from a unit
// scope); it is not written into the file, whose receivers read the condition as the rows it replaces.
struct BackupTable {
    QString name;
    QString condition;
    QVariantList params;
    SqlCondition unitRows;
};

enum class CompressionLevel { Fastest, Default, Max };

struct BackupRequest {
    QString fileName;
    QList<BackupTable> tables;
    QString description;
    bool compress = true;
    CompressionLevel level = CompressionLevel::Default;
    bool checkComputer = false;   // lock the file to this machine
    QString password;             // at least 5 GBK bytes when not empty
};

struct RestoreRequest {
    QString fileName;
    // The tables this receiving mode restores into; a file naming any other is refused whole.
    QStringList allowedTables;
    // Passwords tried first (the upload-file password of the settings), then askPassword once.
    QStringList passwords;
    std::function<std::optional<QString>()> askPassword;
    // Per table, asked before anything is written: restore it at all, delete its old rows.
    std::function<bool(const QString &table, const QString &condition)> restoreTable;
    std::function<bool(const QString &table, const QString &condition)> deleteOldData;
    // Per value and per row while restoring (no questions to the operator here: a transaction is open).
    std::function<bool(const QString &table, const QString &field)> restoreField;
    std::function<bool(const QString &table, const QVariantMap &row)> postData;
    // Field exclusions per table ("T<n>" = other than "1"); by default LoadInfo.ini of the program folder.
    QString loadInfoFile;
    // The file's rows come from elsewhere (another unit's upload file, a report file): a value that
    // does not fit its column (too long, a control character, no number, a number beyond the
    // column's range) refuses the whole file naming table, row and column (CheckReceivedRow),
    // instead of passing the field over.
    bool receivedRows = false;
};

// What a restore did, table by table.
struct RestoredTable {
    QString name;
    QString condition;
    bool restored = false;
    bool deleted = false;
    int rows = 0;   // rows stored
};

struct SqlScriptOptions {
    QString separator;          // after each statement
    bool includeIndexes = true;
    bool autoWrap = true;       // one field a line
};

// The upload-file password of the settings (qmr.ini, 设置/上报文件口令), with the value the
// system's peers use when it is not set. Never shown and never logged.
QString UploadFilePassword();

// A file's password field as this program writes it: never the password itself, which anyone who
// has the file could read (the body of an uncompressed file is plain), but its salted digest
// (HashPassword: "pbkdf2-sha256$..."), in the same String of the format. A program that compares
// the field with a typed password byte for byte cannot open such a file; receiving consoles of
// this system can.
inline constexpr const char *kPasswordDigestPrefix = "pbkdf2-sha256$";
QByteArray FilePasswordField(const QString &password);
// Whether a typed (or the settings') password opens a file whose field is this: the digest of one
// this program wrote, or the clear GBK bytes of an older file or another program's (exact, case counting).
bool FilePasswordMatches(const QByteArray &field, const QString &password);

class DbBackup : public QObject {
    Q_OBJECT
public:
    enum State { Idle = 0, BackingUp = 1, Restoring = 2, Scripting = 3, Packing = 4, Stopped = 5 };

    explicit DbBackup(const db::Database &db, QObject *parent = nullptr);
    ~DbBackup() override;

    void setDatabase(const db::Database &db) { m_db = db; }
    const db::Database &database() const { return m_db; }
    // The machine files are locked to and checked against (this machine by default).
    void setMachine(const MachineIdentity *machine);
    // Asked at each recoverable error; false makes it fatal. Without one every such error is passed over.
    void setContinueHandler(std::function<bool(const QString &message)> handler) { m_continue = std::move(handler); }

    State state() const { return m_state; }
    bool isBusy() const { return m_state >= BackingUp && m_state <= Packing; }
    QString errorMessage() const { return m_error; }
    // The recoverable errors of the last operation that were passed over.
    QStringList passedErrors() const { return m_passed; }
    // The abort button, after its question: the running operation stops at its next row.
    void requestAbort() { m_abort = true; }

    // A big card table is written year by year once it holds more rows than this; on SQLite the
    // rows are grouped by year while the table is read once, at most `heldBytes` of them kept in
    // memory, the rest in a temporary file until the table is written. Tests lower both.
    static constexpr qint64 kYearByYearRows = 38000;
    static constexpr qint64 kYearRowsHeld = 32LL * 1024 * 1024;
    void setYearByYear(qint64 fromRows, qint64 heldBytes)
    {
        m_yearByYearRows = fromRows;
        m_yearRowsHeld = heldBytes;
    }

    void backup(const BackupRequest &request);
    // The description of a file, its header checked (signature, version, check value).
    QString readBackupInfo(const QString &fileName);
    QList<RestoredTable> restore(const RestoreRequest &request);

    // The database's tables matching a wildcard pattern ("*.*" or "*": all), system tables only
    // when asked; `extended` has no meaning for SQL tables. Returns their number.
    int getTableNames(bool extended, bool systemTables, QStringList &names, const QString &pattern) const;
    // Create Table (and Create Index) statements of the tables, from the schema the program declares.
    QString getSqlScript(const QStringList &tables, const SqlScriptOptions &options = {});
    void packTables(const QStringList &tables);
    void clearTables(const QStringList &tables);
    void dropTables(const QStringList &tables);

signals:
    void dbProgress(const QString &info, int count, int total);
    void tableProgress(const QString &table, int count, int total);
    void failed(const QString &message);
    void beforeBackup();
    void afterBackup();
    void beforeRestore();
    void afterRestore();

private:
    struct Plan;
    [[noreturn]] void fail(const QString &message);
    // The file's bytes, read under the size a backup file may have; fails naming the file.
    QByteArray readInput(const QString &fileName);
    void passOver(const QString &message);
    // A recoverable error of an operation without a state of its own: declined, it is reported and
    // the operation goes on.
    void reportOver(const QString &message);
    void checkAbort();
    void start(State state);
    void eachTable(const QStringList &tables, const QString &statement, const QString &failText);
    void writeTable(BackupWriter &writer, const BackupTable &table);
    Plan inspect(const QByteArray &file, const RestoreRequest &request);
    void restoreFrom(const QByteArray &file, const RestoreRequest &request, Plan &plan);
    ReadOptions readOptions(qint64 fileSize) const;

    db::Database m_db;
    const MachineIdentity *m_machine = nullptr;
    std::function<bool(const QString &)> m_continue;
    State m_state = Idle;
    QString m_error;
    QStringList m_passed;
    std::atomic<bool> m_abort{false};
    QList<int> m_restoredRows;   // rows stored per table of the last restore
    qint64 m_yearByYearRows = kYearByYearRows;
    qint64 m_yearRowsHeld = kYearRowsHeld;
};

// Points the engine at another database for the guard's life, and back at the one it had after,
// also when the work in between throws.
class EngineOn {
public:
    EngineOn(DbBackup &engine, const db::Database &db) : m_engine(engine), m_saved(engine.database())
    {
        engine.setDatabase(db);
    }
    ~EngineOn() { m_engine.setDatabase(m_saved); }
    EngineOn(const EngineOn &) = delete;
    EngineOn &operator=(const EngineOn &) = delete;

private:
    DbBackup &m_engine;
    db::Database m_saved;
};

// Table names as a file keeps them: everything up to and including the first "." removed.
QString StripOwner(const QString &table);
// The type code a column of the declared schema is written with.
qint32 FieldCodeOf(const db::ColumnDef &column);

}  // namespace quorin::transfer
