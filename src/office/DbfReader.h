#pragma once
// Reads dBase and FoxPro tables (.dbf) through shapelib: the exchange files of finance and
// verification packages. Text is GBK, as those files are.
//
// Field types: C text, N/F numbers (integers when the field has no decimals), D dates, L
// logicals, and the binary types of Visual FoxPro decoded by hand: I integers, Y currency,
// T date-times, B doubles, and M memos read from the .fpt beside the table. FoxPro's hidden
// _NullFlags field is left out. Reading only.

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

#include "office/OfficeError.h"

namespace quorin::office {

struct DbfField {
    QString name;
    char type = 'C';
    int width = 0;
    int decimals = 0;
};

class DbfReader {
public:
    // Opens the table (any file name) and its memo file when there is one. Throws OfficeError
    // ("文件已损坏或不是有效的DBF文件：<name>").
    explicit DbfReader(const QString &path);
    ~DbfReader();
    DbfReader(const DbfReader &) = delete;
    DbfReader &operator=(const DbfReader &) = delete;

    QList<DbfField> fields() const;
    int recordCount() const;
    bool isDeleted(int record) const;
    // The record's values, one per field: QString, qlonglong, double, bool, QDate, QDateTime,
    // QByteArray (binary memo), or null for a blank value. A number field whose text is no number
    // (letters, "12,5", a figure beyond a double), or a date field whose text is no date, gives that
    // text, trimmed, for the caller to refuse.
    QVariantList record(int index) const;
    // All records, without the ones marked deleted, under the read budget; `recordNumbers`, when
    // given, receives each one's number in the file (from 1, deleted records counted).
    QList<QVariantList> records(QList<int> *recordNumbers = nullptr) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace quorin::office
