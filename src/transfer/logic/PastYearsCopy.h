#pragma once
// Copying a unit's asset cards and disposals from this year's database into the past-years
// database ("olddata"), so that a later year can be compared with this one.
//
// Each chosen group first loses, in the past-years database, the rows it is about to receive (the
// unit's rows; of the dated groups only those in the date range), then gets the current rows.
// Rows are matched by the unit's code, and the whole run is one transaction of the past-years
// database: a failure leaves it as it was.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace quorin {
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::transfer {

enum class PastYearsGroup { Equipment, Furniture, Buildings, Books, Other };

struct PastYearsTable {
    QString table;
    QString caption;   // the busy line while it is copied
};

// The tables of a group, as its register's module describes them; dated: only rows whose
// optiondate lies in the range.
QList<PastYearsTable> PastYearsTables(PastYearsGroup group);
bool PastYearsGroupIsDated(PastYearsGroup group);

struct PastYearsUnit {
    QString code;
    QString name;
};

// The units the window offers: those whose parent is one of the own units (cover rows fmb), in
// the scope's reach.
QList<PastYearsUnit> PastYearsUnits(const db::Database &main, const UnitScope &scope);

struct PastYearsRequest {
    QList<PastYearsGroup> groups;
    bool allUnits = true;        // every unit of the scope, else the unit below
    QString unitCode;
    QString startDate, endDate;  // "YYYY-MM-DD"
    std::function<void(const QString &)> progress;
};

// The checks of a request made before anything is opened or written (the unit, the dates).
void CheckPastYearsRequest(const UnitScope &scope, const PastYearsRequest &request);

// Runs the copy; the number of rows copied. Refused with "请指定单位！" when no unit is chosen
// in the single-unit mode, and for dates that are not calendar dates.
int CopyIntoPastYears(const db::Database &main, const db::Database &old, const UnitScope &scope,
                      const PastYearsRequest &request);

// Copies rows of a table from one database into the table of the same name of another, by the
// columns both have (the auto-numbered key left to the target). The selection is "select * from
// <table>" followed by the condition. Returns the rows copied.
int CopyRowsBetween(const db::Database &from, const db::Database &to, const QString &table,
                    const QString &condition, const QVariantList &params);

}  // namespace quorin::transfer
