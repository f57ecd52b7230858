#pragma once
// The class lists the industry tables count by: each row a code, which must be a whole number
// ("01", "12"), and a name. A run reads and checks its list before it writes anything.

#include <QList>
#include <QString>
#include <QVariantMap>

namespace quorin::db {
class Database;
}  // namespace quorin::db

namespace quorin::industry {

struct ClassRow {
    QString code;     // as stored, trimmed ("01")
    int number = 0;   // the code as a number (1)
    QString name;
    QVariantMap stored;   // every column of the row, by lower-case name
};

// The rows of the class list (a declared table of code and name columns), by the code's number.
// Refuses with "<caption>第<row>行的类别编码“<code>”不是数字，请修改后再统计。" at the first row, in the
// order of the stored codes, whose code is not a whole number.
QList<ClassRow> ReadClassList(const db::Database &db, const QString &table, const QString &caption);

}  // namespace quorin::industry
