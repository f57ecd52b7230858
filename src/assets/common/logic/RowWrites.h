#pragma once
// The writes every register makes of its own rows: one row inserted by its column list, rows set
// by their column list under a condition, and a command's writes run in one transaction whose
// engine failure the operator reads under the command's own head line. Table and column names are
// the program's own text; every value is bound.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "core/db/Database.h"

namespace quorin::assets {

// Inserts one row: the columns and their values, bound.
void InsertRecord(const db::Database &db, const QString &table, const QStringList &columns, const QVariantList &values);
// Sets the columns to the values, bound, on the rows the condition finds (the program's own text
// with its values); returns the number of rows changed.
int UpdateRecords(const db::Database &db, const QString &table, const QStringList &columns, const QVariantList &values,
                  const QString &where, const QVariantList &whereParams);

// Runs the write of a command in one transaction; an engine failure is told with the command's
// own head line ("数据存储错误，请重试").
void WriteRecord(const db::Database &db, const QString &failureHead, const std::function<void()> &write);

}  // namespace quorin::assets
