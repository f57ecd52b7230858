#pragma once
// What the reports of an accrued period share: the kinds of card an accrual row belongs to, the
// groups a report walks (the classes of the eleven-class list that have depreciation, or the
// departments), the accrual rows of a group joined to their cards by unit and number, and the
// lines of the scratch table zjtemp.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "core/data/AssetKinds.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin::ledgers {

// The rows of one kind in a group: the kind of card they depreciate (its description names the
// table, the number and, as changeKind, the kind of its depreciation rows) and what the card meets
// (program text over the card "b", and values).
struct LineSource {
    const AssetKind *kind;
    SqlCondition card;
};

// The kinds of card that depreciate, in the order the reports list them.
QList<const AssetKind *> DepreciatedKinds();

struct LineGroup {
    QString label;
    QList<LineSource> sources;
};

// The classes with depreciation in the eleven-class order: buildings (02), the equipment classes
// 03 to 09 (by the card's class11) and furniture (11), under these labels for 02 and 11.
QList<LineGroup> ClassGroups(const QString &buildings = QStringLiteral("房屋及构筑物"),
                             const QString &furniture = QStringLiteral("家具用具"));

struct Department {
    QString code;
    QString name;
};
// The departments of the units in the scope (and those of no unit), by code.
QList<Department> Departments(const db::Database &db, const UnitScope &scope);
// Each department with the three kinds of card whose office begins with its code.
QList<LineGroup> DepartmentGroups(const db::Database &db, const UnitScope &scope);

// " from fqzj a join <card> b ... where a.enddate=? and a.classify=?": the accrual rows of the
// source's kind in a period joined to their cards by unit and number (then add source.card).
QString FromCards(const LineSource &source);

// Amounts are written to the ten-thousandth.
double LineAmount(double value);

// A line of zjtemp in the order of ZjtempLineColumns, written today.
struct ZjtempLine {
    QString classify, drinum, driname;
    double source = 0, ljzj = 0, jz = 0, bqzj = 0;
    int synx = 0;
    QString nzjl, jzl;
    int num = 1, times = 1;
    double field[5] = {0, 0, 0, 0, 0};
};
QStringList ZjtempLineColumns();
QVariantList ZjtempValues(const ZjtempLine &line);

}  // namespace quorin::ledgers
