#pragma once
// The tables of the special report files: the annual-report and property-rights upload files a
// unit writes from snapshot tables ("_ls") of its main database, and the quick-report,
// property-rights and public-resource files a supervising department takes in through staging
// tables ("_ls") of its main database.
//
// The annual-report, quick-report, property-rights and public-resource tables belong to subsystems
// not built yet. Here they are declared with the few columns the files and intakes read; their
// owners will declare them in full (a later declaration adds its columns to these). The year
// column that those subsystems name 上报年度 is `sbnd` here, and 编制单位 is `bzdw`: names of
// the database stay ASCII.

#include <QList>
#include <QString>
#include <QStringList>

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::transfer {

// The tables of an annual-report upload file, in file order (40).
QStringList AnnualReportFileTables();
// The tables of a property-rights upload file, in file order (6).
QStringList PropertyRightsFileTables();

// The unit's card tables an annual report carries: every register's tables (by their role) but
// the construction projects and the rooms, with the departments and the change records (21).
QStringList AnnualCardTables(const db::SchemaRegistry &schema);
QStringList AnnualCardTables();
// The tables whose snapshot rows the annual-report intake moves into their own table in the
// receive database: the card tables, then the annual report's own (41; their "_ls" copies are
// those the receive database is emptied of).
QStringList AnnualIntakeTables(const db::SchemaRegistry &schema);
QStringList AnnualIntakeTables();

// The tables of a received file that may carry the other program's columns the receive database
// adds: the class total column (tjclassifyno) on the first list, the other class, use kind and
// value columns (classifyno_qt, usekind, price_jz) on both. The other program's files fix them.
struct ReceivedColumnTables {
    QStringList withTotals;
    QStringList withClasses;
};
ReceivedColumnTables ReceivedColumnTablesOf();

// The staging tables each intake of the main database accepts from a file (lower case): what the
// program's own upload file of that kind carries, and the staged tables the intake reads.
QStringList QuickReportStagingTables();
QStringList PropertyRightsStagingTables();
QStringList PublicResourceStagingTables();

// The quick-report tables in the order of their intake: the table kept, its staged source and the
// column of the unit's code.
struct QuickReportTable {
    QString kept, staged, unitColumn;
};
const QList<QuickReportTable> &QuickReportTables();

// The cover columns a report file's unit list carries, in this order (42).
QStringList ReportCoverColumns();

// Declares the tables of other subsystems the report files carry, as their owners declare them
// (the annual-report workbench's tables, the property-rights registration), for a program that
// lacks an owner; again in one that has it, which changes nothing.
void DeclareOwnersTables(db::SchemaRegistry &r);
// Declares the report tables, their snapshot and staging copies and the receive columns (after
// DeclareOwnersTables).
void DeclareReportTables(db::SchemaRegistry &r);

}  // namespace quorin::transfer
