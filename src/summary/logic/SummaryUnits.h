#pragma once
// The summary department's own unit records: the list of units its summary statistics cover
// (nydw), the names and parents of the received units written into their received rows, and the
// tidy of the unit library (summary flags, arrival flags, identifiers, duplicates).
//
// Every routine reaches only the units of the scope it is given (the operator's barred units stay
// as they are), and each write is one transaction.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/data/ListQuery.h"

namespace quorin {
class UnitScope;
namespace db {
class Database;
class SchemaRegistry;
}  // namespace db
}  // namespace quorin

namespace quorin::summary {

void DeclareSummaryUnitTables(db::SchemaRegistry &schema);

// ---- The summary unit list ------------------------------------------------------------------

struct ChosenSummaryUnit {
    QString code;   // nydw.name: the unit code (a7)
    QString name;   // nydw.bz: the unit name (a1)
    bool operator==(const ChosenSummaryUnit &) const = default;
};

// The saved list in its order, the scope's units only.
QList<ChosenSummaryUnit> SavedSummaryUnits(const db::Database &db, const UnitScope &scope);

// "该单位已经存在！": a unit whose name is already chosen is not added again.
QString SummaryUnitPresentText();
// Appends the unit unless its name is already in the list; false when it was there.
bool AddSummaryUnit(QList<ChosenSummaryUnit> &list, const ChosenSummaryUnit &unit);

// Replaces the scope's rows of the list by the given units, in order, in one transaction; rows of
// units outside the scope stay. Refuses a unit outside the scope before anything is written, and
// with ChangedByOtherText() when the saved list is no longer `loaded` (SavedSummaryUnits as the
// form loaded it). Returns the list as now saved, what the form has loaded after it.
QList<ChosenSummaryUnit> SaveSummaryUnits(const db::Database &db, const UnitScope &scope,
                                          const QList<ChosenSummaryUnit> &units, const QList<ChosenSummaryUnit> &loaded);

// ---- The competent-department summary ---------------------------------------------------------

// The unit library's rows the summary goes through (a1, dwdm, updwdm), the scope's only.
ListQuery SummaryLibraryList(const UnitScope &scope);

// Each unit and each table as it is processed: its name, its place (from 1) and how many there are.
struct DepartmentSummaryProgress {
    std::function<void(const QString &unitName, int place, int count)> unit;
    std::function<void(const QString &table, int place, int count)> table;
};

// "汇   总": for every unit of the library in the scope and every table that sb_data marks '1',
// sets dwname and updwdm of the unit's rows (dwbm = its code) to the library's name and parent.
// A listed table that the schema does not know, or that lacks one of the three columns, refuses
// the run naming it. One transaction. Returns the number of rows rewritten.
int RunDepartmentSummary(const db::Database &db, const UnitScope &scope, const DepartmentSummaryProgress &progress = {});
QString DepartmentSummaryDoneText();   // "汇总完成!"

// ---- The unit library tidy --------------------------------------------------------------------

// Steps 1 to 4 of the tidy, in one transaction: the summary flags of the library (a unit with a
// child in the library is "汇总", every other "填报", the own cover "汇总"); the arrival flags of
// hzfmbqc (wbbz '1' when the unit's code, the nine characters ending at its fifteenth, the eight
// ending at its fourteenth with "-" and its second-to-last character, or its name is in the
// library); four passes that mark a parent with a missing child missing and count its missing
// children (wbnum1); a new identifier for every unit that has none.
void TidySummaryUnits(const db::Database &db, const UnitScope &scope);

// A duplicate check: its question and the statement that finds the duplicates (the text the
// operator takes to the clipboard).
struct DuplicateCheck {
    QString question;
    QString sql;
};
// The checks in the order they run.
QList<DuplicateCheck> DuplicateChecks();
// The checks that find rows among the scope's units, in order.
QList<DuplicateCheck> FoundDuplicates(const db::Database &db, const UnitScope &scope);

// The equipment disposal records whose card is no disposed card, and the disposed cards without a
// disposal record, of the scope's units.
struct OrphanEquipment {
    int disposals = 0;
    int cards = 0;
    bool isEmpty() const { return disposals == 0 && cards == 0; }
};
OrphanEquipment CountOrphanEquipment(const db::Database &db, const UnitScope &scope);
// "是否删除设备多余卡片数据？" with what goes.
QString OrphanEquipmentQuestion(const OrphanEquipment &orphans);
// Deletes them, then gives each equipment and building disposal record its card's identifier; one
// transaction. Returns what was deleted.
OrphanEquipment RemoveOrphanEquipment(const db::Database &db, const UnitScope &scope);

}  // namespace quorin::summary
