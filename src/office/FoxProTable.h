#pragma once
// Appends records to an existing dBase or Visual FoxPro table (.dbf), the way the verification
// packages keep their tables: shapelib writes only dBase III headers, so this writer is our own.
//
// What the table already holds stays as it is: the header, the field list, the 263-byte backlink
// after the field list, the code page mark and the memo file (.fpt). Records are written to a
// copy beside the table; commit() updates the record count and the date of last update, ends the
// file with 0x1A and moves the copy over the table. Until then nothing on disk changes, and an
// appender dropped without commit() removes its copy.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

#include "office/DbfReader.h"
#include "office/OfficeError.h"

namespace quorin::office {

// A value that does not fit its number field. `field` is the field's name, `text` the value as
// it would have been written.
struct FoxProValueTooWide : OfficeError {
    FoxProValueTooWide(const QString &message, const QString &field, const QString &text)
        : OfficeError(message), field(field), text(text)
    {
    }
    QString field;
    QString text;
};

class FoxProAppender {
public:
    // Checks the header against the file under a read budget (version 0x03, 0x30, 0x31 or 0x32;
    // header and record length; the records within the file; field descriptors within the header
    // ending with 0x0D; widths adding up to the record length). Throws OfficeError naming the
    // file: "文件已损坏或不是有效的DBF文件：<name>", or for a table whose header declares a
    // structural index, which this writer cannot keep up to date:
    // "表<name>带有结构索引(.cdx)，本系统无法同时维护该索引，请在清产核资软件中取消索引后再导出。"
    explicit FoxProAppender(const QString &path);
    ~FoxProAppender();
    FoxProAppender(const FoxProAppender &) = delete;
    FoxProAppender &operator=(const FoxProAppender &) = delete;

    QString path() const;
    // The fields a record is given in, without FoxPro's hidden _NullFlags.
    QList<DbfField> fields() const;
    // The field's index in fields(), its name compared in any case; -1 when there is none.
    int fieldIndex(const QString &name) const;
    // Records as found in the table, deleted ones included.
    int recordCount() const;
    // Records appended so far.
    int appended() const;

    // One record, a value per field of fields(); a missing or null value is written blank.
    // C: GBK, cut on a character boundary, padded with blanks. N/F: fixed decimals, right-aligned;
    // a value wider than the field throws FoxProValueTooWide, a text that is no number throws
    // OfficeError. D: a QDate or an ISO date text, as YYYYMMDD. L: a bool as T/F. Other types
    // (memos, binary numbers, date-times) take their empty form, so the memo file is not touched.
    void append(const QVariantList &values);
    // Moves the finished copy over the table, with the new count and `today` as the date of last
    // update. Throws OfficeError ("无法保存文件：<name>（…）") and leaves the table as it was.
    void commit(const QDate &today);

private:
    friend void CommitTogether(const QList<FoxProAppender *> &tables, const QDate &today);
    void finish(const QDate &today);
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Commits the tables of one run (in one folder) together: every copy is finished and flushed to
// disk first, then they are moved over their tables (ReplaceTogether); when a move fails, the
// tables already moved get their old contents back, so either every table has the new records or
// none has. A run killed between two moves is undone by the next RecoverReplacements of the
// folder (which every writer of the folder runs first).
void CommitTogether(const QList<FoxProAppender *> &tables, const QDate &today);

}  // namespace quorin::office
