#pragma once
// Reading a serialised data set (a web-service answer saved as XML) into a table of texts.

#include <QList>
#include <QString>
#include <QStringList>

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

}  // namespace quorin
