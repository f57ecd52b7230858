#pragma once
// The registers' tables as the exchanges find them: by the roles their modules describe
// (db::CardTable), never by a list of names of the exchanges' own. A register added later
// travels with the stamping, the splits, the annual report and the second-level and past-years
// copies without a line here. Only what a file of another program fixes (the tables of an upload
// file and their order, the columns of a Paradox table) is spelled out where that file is made.

#include <QStringList>

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::transfer {

// The card, disposal and record tables of every register, in the order they were described.
QStringList RegisterTables(const db::SchemaRegistry &schema);
QStringList RegisterTables();
// Those of one module ("furniture"), in the order it described them.
QStringList RegisterTablesOf(const QString &module);
// What the operator's messages call a table's rows (its register's caption), else its name.
QString RegisterCaption(const QString &table);

// The moves of a table whose busy line names it.
enum class TransferMove { Copied, CopiedOfDepartment, Restored, PastYears };
// What the busy line of a move names the table by: the words its module describes
// (SchemaRegistry::describeTransferNames), else its caption and "数据".
QString TransferName(const QString &table, TransferMove move);

}  // namespace quorin::transfer
