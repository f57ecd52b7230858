#pragma once
// "数据库升级": columns the exchange with the inventory packages needs, added to an older main
// database. Only ever adds columns, and only to the asset kinds' card tables.

#include <QList>
#include <QString>
#include <QStringList>

namespace quorin::db {
class Database;
}

namespace quorin::dalvent {

// A column to add: its card table and its name.
struct ColumnAddition {
    QString table;
    QString column;
};

// "基本数据升级": the card tables of buildings, land and relics get the columns their registers
// declare and the database lacks, each of its declared type; the others are only probed. One
// transaction. Returns "table.column" of each column added. Throws db::DbError.
QStringList AddBasicColumns(const db::Database &main);

// The rows of the upgrade file: the Paradox table sjsj of the folder (columns "tablename" and
// "ziduan"). Refusal "数据库连接失败！请确定升级文件路径！" when the folder holds none that can be read.
QList<ColumnAddition> ReadUpgradeFile(const QString &folder);

// "数据升级(需下载升级文件)": adds each column of the upgrade file the database lacks, as
// varchar(15), in one transaction. A row naming a table that is not a card table, or a column
// that is not a plain name, refuses the whole file naming every such row before anything is
// altered. Returns "table.column" of each column added. Throws Refusal, db::DbError.
QStringList AddColumnsOfFile(const db::Database &main, const QString &folder);

}  // namespace quorin::dalvent
