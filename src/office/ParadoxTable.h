#pragma once
// Paradox tables (.DB files of the Borland Database Engine) through pxlib: the dictionaries the
// system ships as Paradox files and the tables other installations hand over.
//
// Text is GBK, as this system's Paradox files are: Alpha fields are decoded as GBK whatever
// code page the header names (older tools left it at 1252), and written as GBK cut to the field
// width on a character boundary, with code page 936 in the header. Memo, BLOb, graphic and OLE
// fields live in a companion .MB file that is not read; they come back as null.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "office/OfficeError.h"

namespace quorin::db {
class Database;
}

namespace quorin::office {

enum class ParadoxType { Alpha, Date, Short, Long, Currency, Number, Logical, AutoInc, Time, Timestamp, Bcd, Bytes, Blob };

struct ParadoxField {
    QString name;
    ParadoxType type = ParadoxType::Alpha;
    int length = 0;   // bytes; only Alpha (1-255) needs it when writing
};

class ParadoxTable {
public:
    QList<ParadoxField> fields;
    // One list per record, one value per field: QString, int, double, bool, QDate, QTime,
    // QDateTime, QByteArray, or null.
    QList<QVariantList> rows;

    QStringList columnNames() const;

    // Reads every record. Throws OfficeError ("文件已损坏或不是有效的Paradox文件：<name>").
    static ParadoxTable read(const QString &path);
    // Writes a new table (replacing the file). Alpha, Date, Short, Long, Currency, Number and
    // Logical fields can be written. Throws OfficeError.
    void write(const QString &path) const;
};

// Replaces all rows of a database table with the rows of a Paradox file, in one transaction:
// the columns present in both (names compared without regard to case) are copied, the others
// left empty. The table must be one the schema registry knows or one the database has.
// Returns the number of rows copied. Throws OfficeError for the file and db::DbError for the
// database; on either, the table keeps its old rows.
int loadParadoxIntoTable(const db::Database &db, const QString &paradoxPath, const QString &tableName);

// The dictionaries copied from the shipped Paradox files at every start.
QStringList startupDictionaryTables();
// Loads each startup dictionary from "<name>.DB" in the folder (the extension in any case).
// Each table is replaced on its own; returns the messages of the ones that failed.
QStringList loadStartupDictionaries(const db::Database &db, const QString &folder);

}  // namespace quorin::office
