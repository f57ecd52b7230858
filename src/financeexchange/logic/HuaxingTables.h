#pragma once
// The tables of the 华星 asset system the conversion writes, and the rows of one unit gathered
// before they are written.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "core/db/Database.h"

namespace quorin::financeexchange {

enum class HxKind { Text, Number, Whole };

struct HxTable {
    QString name;
    QList<QPair<QString, HxKind>> columns;
    bool mayBeMissing = false;
};

// The tables the conversion clears and writes, the dictionaries it reads, the net values and
// disposals of the derived values.
const QList<HxTable> &HuaxingTables();
// The tables cleared when present.
const QList<QString> &HuaxingOptionalTables();
// The tables and columns the target must hold before anything is written.
QHash<QString, QStringList> HuaxingRequiredTables();
// Creates the tables on a target (tests, bench), but those left out.
void CreateHuaxingTables(const db::Database &target, const QStringList &leaveOut = {});

// A unit's rows for the target, written at the end of its transaction: one batch per table over
// the union of the columns its rows name (a column a row does not name is NULL).
class HxRows {
public:
    HxRows();
    ~HxRows();
    void add(const QString &table, QVariantMap row);
    // Lengths by the target's column sizes; refuses naming the table, the row and the column.
    void checkAgainst(const db::Database &target);
    void write(const db::Database &target);
    void clear();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace quorin::financeexchange
