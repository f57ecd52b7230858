#pragma once
// The upload and receive console's work without widgets: the modes its callers put it in, the
// tables of an ordinary upload file and its description, writing the file through the backup
// engine, and splitting the units of a summary database into upload files by way of the receive
// database.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/data/SqlCondition.h"
#include "transfer/logic/DbBackup.h"

namespace quorin::db {
class SchemaRegistry;
}
namespace quorin {
class UnitScope;
class TDataM1;
}  // namespace quorin

namespace quorin::transfer {

// What a caller sets before it shows the console: the window's caption, the two main buttons'
// captions and visibility and the few other controls the callers touch. The console reads its mode
// from the export and import captions only.
struct ConsoleMode {
    QString caption;
    QString exportCaption;
    bool exportVisible = true;
    QString importCaption;
    bool importVisible = false;
    bool classesVisible = true;    // the class check boxes (pan_man)
    bool yearVisible = true;       // sbND
    bool quarterVisible = true;    // sbJD
    bool unitPageVisible = false;  // the page of units to split, with the split button
    bool clearReceivedMark = false;
    int deleteOldData = -1;        // rgDeleteOldData item, -1: as it was
    bool receiveDatabase = false;  // the engine starts on the receive database
    // The upload of the session's unit ("上报数据卸出"): the window names the unit, lists the tables
    // of its file and writes the unit's cover into it.
    bool unitUpload = false;
};

// The preset of a caller by the console command it runs; an unknown name gives the ordinary upload.
ConsoleMode ConsoleModeOf(const QString &command);
// The console commands of the main window, in menu order.
QStringList ConsoleCommands();

// The asset classes ticked on the console (CheckBox1 to CheckBox5).
struct UploadClasses {
    bool equipment = true, furniture = true, buildings = true, books = true, other = true;
};

// The condition of the change records an upload file carries: the value adjustments alone.
QString AdjustmentsCondition();

// The tables of an ordinary upload file in file order: the ticked classes', then the fixed ones.
// The tables of each class and their order are the file's, which the other program reads as well,
// so they are spelled out here rather than found by role.
QList<BackupTable> UploadTables(const UploadClasses &classes);

// The file's description: the table count, the time, the operator's text ("<无>" when empty) and,
// when given, the Create Table script of the tables.
QString UploadDescription(int tables, const QDateTime &when, const QString &userText, const QString &script = {});
// A file's description as the clerk is shown it before a receive: without its SQL script, which
// names the tables and columns for another program, not for him.
QString DescriptionForClerk(const QString &description);
// A table of a file as the clerk is shown it in the table list, the progress line and the
// questions: the caption its register gives it ("家具"), else the caption of an upload file's own
// table ("单位基本信息"), else its name as the file writes it.
QString TableForClerk(const QString &table);

struct UploadFileRequest {
    QString fileName;
    UploadClasses classes;
    QString userText;
    bool includeScript = true;
    SqlScriptOptions scriptOptions;
    bool compress = true;
    CompressionLevel level = CompressionLevel::Default;
    bool checkComputer = false;
    QString password;
    QDateTime when = QDateTime::currentDateTime();
};

// The tables narrowed to the rows of the scope's units: each table's unit column (dwbm, else the
// cover's dwdm, else comid, as the declared schema has it) within the scope, rows not stamped with
// a unit yet passing (the upload's stamping gives them the own unit). A table without a unit column
// (code lists) stays whole. Its conditions are read in the database the file is written from.
QList<BackupTable> WithinUnitScope(QList<BackupTable> tables, const UnitScope &scope);

// Writes an ordinary upload file from the engine's database, carrying only the rows of the scope's
// units: a barred unit's rows and those of the units below it never leave. Refusals and failures
// are the engine's.
void WriteUploadFile(DbBackup &engine, const UnitScope &scope, const UploadFileRequest &request);
// Writes an upload file of the given tables within the scope (the classes of the request are not read).
void WriteUploadFileOf(DbBackup &engine, const UnitScope &scope, const UploadFileRequest &request,
                       const QList<BackupTable> &tables);

// A unit checked for the split: its code, and its name as the unit tree shows it.
struct SplitUnit {
    QString code;
    QString name;
};
// The unit name of a unit-tree text "code.name[level": the text after the first "." cut before
// the first "[" (at most 200 characters); empty without "[".
QString SplitUnitNameOf(const QString &nodeText);

// The tables the receive database is emptied of before a receive or a split: those whose "_ls"
// copy is made again (the annual-report intake's), then those without one.
QStringList ReceiveTablesWithCopies();
QStringList ReceiveTablesWithoutCopies();
// The tables the split copies from the main database by unit: every register's tables (by their
// role) and the unit's statistics.
QStringList SplitCopiedTables();

// Empties the receive database's tables and makes their empty "_ls" copies again, in one
// transaction. Tables the program does not declare are passed over.
void ClearReceiveDatabase(const db::Database &receive);

// Copies the cover rows (hzfmb into fmb) and the data rows of the units into the receive
// database, after emptying it, in one transaction. With one named unit the department and cover
// rows take its name; with several, or without a name, each unit keeps its own. Refused for no unit (before anything is
// emptied) and for a unit outside the operator's scope.
void CopyUnitsToReceiveDatabase(const db::Database &main, const db::Database &receive, const UnitScope &scope,
                                const QList<SplitUnit> &units);

// The file names of a split of one file per unit, in the units' order: each unit's name (its code
// when the tree shows none) made a plain file name (FileNameFromData) with ".dat"; a name two units
// share, whatever its case, carries each one's code ("<name>_<code>.dat"), so every unit has a file
// of its own inside the chosen folder.
QStringList SplitFileNames(const QList<SplitUnit> &units);

struct SplitRequest {
    QList<SplitUnit> units;   // checked, in tree order
    bool onePerUnit = true;   // "单个导"; else "全部导"
    QString folder;           // one file per unit: <folder>/<SplitFileNames>
    QString fileName;         // all units in one file
    UploadFileRequest file;   // the options of the file (its name is set per file)
};

// Splits: per unit (or once for all) the receive database is filled and an upload file written
// from it (one unit's file is named after the unit, else its code). Returns the files written. A
// failure ends the split at that unit; files already written stay.
QStringList SplitUploadFiles(DbBackup &engine, const db::Database &main, const db::Database &receive,
                             const UnitScope &scope, const SplitRequest &request);

// The tables a received upload file may fill in the receive database: those of an ordinary upload
// file and those the receive database is emptied of. A file naming any other is refused whole.
QStringList ReceivableTables();

// The restore of a received file: the tables it may fill, the upload-file password of the
// settings, the operator's answers; a key field is never taken from the file, and a value that
// does not fit its column refuses the file (RestoreRequest::receivedRows).
RestoreRequest ReceivedFileRequest(const QString &fileName, const QStringList &allowedTables,
                                   const std::function<bool(const QString &, const QString &)> &restoreTable,
                                   const std::function<bool(const QString &, const QString &)> &deleteOldData);

struct ReceiveRequest {
    QString fileName;
    // An annual-report file: its own tables are received, then the annual-report intake moves them
    // into the receive database's tables, in the receive's transaction.
    bool annualReport = false;
    // Per table, asked before anything is written: restore it at all, delete its old rows.
    std::function<bool(const QString &table, const QString &condition)> restoreTable;
    std::function<bool(const QString &table, const QString &condition)> deleteOldData;
};

// Receives an upload file into the receive database: adds the receive columns, empties it, then
// restores the file (read whole and checked first) with the upload-file password of the settings,
// all in one transaction: a refused or failed receive leaves the receive database as it was. The caller has had the operator choose the file and confirm its description: the
// receive database is not emptied before. Refusals and failures are the engine's.
QList<RestoredTable> ReceiveUploadFile(DbBackup &engine, const db::Database &receive, const ReceiveRequest &request);

// What the last receive took into the receive database, as the receive kept it there beside the
// rows: each table the file filled (an annual report's staged tables under the names its intake
// moves them to) with the part of a unit's rows its rows stand for: the adjustments alone for the
// change records of an upload file (AdjustmentsCondition), else all of them; the file's condition
// is only compared, never run. Nothing kept (a receive database a split filled, or one filled
// before receives kept it): nullopt.
std::optional<QHash<QString, SqlCondition>> ReceivedTables(const db::Database &receive);

// The receive database. The connection settings choose it: a configured "vrk11gztemp" is opened as
// the data module opens any role; without one it is the SQLite file "vrk11gztemp.db" in the program
// folder beside the main database, or, on PostgreSQL, the schema "vrk11gztemp" of the main
// database. Its tables are the program's, made when missing.
const db::Database &ReceiveDatabase(TDataM1 &data);

// Declares the tables of an upload file that no subsystem declares yet, so that every listed table
// is there to be written.
void DeclareUploadTables(db::SchemaRegistry &r);

}  // namespace quorin::transfer
