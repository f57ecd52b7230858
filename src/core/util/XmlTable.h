#pragma once
// Reading a serialised data set (a web-service answer saved as XML) into a table of texts.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/util/ReadBudget.h"

namespace quorin {

// Row 0 holds the field names, rows 1..100 the records; 51 fields each.
using XmlTable = QList<QStringList>;
inline constexpr int kXmlTableRows = 101;
inline constexpr int kXmlTableColumns = 51;

// A 101 x 51 table of empty texts.
XmlTable NewXmlTable();

// Reads the file (an XML document whose root holds an inline schema, then one data element
// whose children are the records) into the table: field names into row 0 from the schema's
// sequence, record k into row k + 1, a field's text from the record's child of that name (empty
// when missing). At most 100 records of 51 fields. The table is first reset to 101 x 51 empty
// texts, so nothing of an earlier answer remains. When the document is unreadable or lacks that
// structure, row 0 column 0 holds "返回的信息有误"; a schema field without a name puts that text in
// its column. When the file is missing or holds no root element, the table is left as it was.
void ParseXmlTable(const QString &fileName, XmlTable &table);

// Where a record's value of the field at a position is kept among a data set's cells.
inline quint64 DataSetCell(qsizetype record, qsizetype column)
{
    return (quint64(record) << 32) | quint64(quint32(column));
}

// An answer held in memory, whole: the field names of the schema's sequence and every record. A
// record holds the texts the answer gives it, by the position of their field (the first of that
// name); a field it lacks reads as an empty text, and costs nothing however many are declared.
struct DataSet {
    QStringList fields;
    QHash<QString, qsizetype> columnOf;   // a named field's first position among fields
    qsizetype records = 0;                // the records' number
    QHash<quint64, QString> cells;        // the texts the records hold, by DataSetCell
    // The record's text of the field; empty for a field or record the answer does not have.
    QString value(int record, const QString &field) const;
    // The same by the field's position among fields (the select's column order).
    QString value(int record, int column) const;
};

// The budget of one answer of a web service: 16 MB read, 64 MB kept, 200,000 values kept,
// nesting 64 deep, 1 MB a text, 10 s.
ReadLimits DataSetLimits();

// Reads an answer (the same structure ParseXmlTable reads) with every record and every field;
// decoded as GBK when its declaration names gb2312 or GBK. std::nullopt when it is no data set:
// not well-formed XML, or no schema sequence at its place. A budget refusal propagates (the
// budget's refuser, else ReadLimitError).
std::optional<DataSet> ReadDataSet(const QByteArray &answer, ReadBudget &budget);

}  // namespace quorin
