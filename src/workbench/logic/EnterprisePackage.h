#pragma once
// The enterprise quick-report package import: the covers and the first three sheets replaced by
// the dBASE tables of the supervision commission's enterprise financial quick-report software,
// found in the folder the settings name ("设置" / "Qykb").
//
// Each file is read and checked whole before its table is touched: it must be there, be a dBASE
// table, and have the table's columns in the table's order (the package copies column by column),
// with values that fit them. A table whose file fails, or whose rows the database refuses, keeps
// its rows and is named in the result; the others are replaced, all in one transaction. A failure
// that ends the transaction (a full disk, a lost connection) ends the import: nothing is written,
// and the failure is thrown with its message.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace quorin::db {
class Database;
}

namespace quorin::workbench {

// The package's folder, as set ("设置" / "Qykb" of qmr.ini).
QString EnterprisePackageFolder();
bool SetEnterprisePackageFolder(const QString &folder);

// The message when the folder is not set or not found.
QString PackageNotConnectedText();

// The tables the import replaces, in order (lower case): qyfmdm, qyqybb, qyfxzb, qysczb.
QStringList PackageTables();
// The file of a table: "QYFMDM.dbf".
QString PackageFileName(const QString &table);

// The rows of one package file, in the table's column order, converted to the table's types.
// Throws Refusal with the reason (file missing, damaged, columns that differ, a value that does
// not fit, a read limit passed).
QList<QVariantList> ReadPackageFile(const QString &path, const QString &table);

struct PackageImport {
    QStringList replaced;                      // tables replaced, upper case
    QList<QPair<QString, QString>> failed;     // table (upper case) and why
    bool complete() const { return failed.isEmpty(); }
    // "数据导入完成" when all four were replaced; else the tables kept and why.
    QString message() const;
};

// Replaces the tables whose files pass the checks. Refused with PackageNotConnectedText() when the
// folder is not set or not there (nothing touched).
PackageImport ImportEnterprisePackage(const db::Database &db, const QString &folder);

}  // namespace quorin::workbench
