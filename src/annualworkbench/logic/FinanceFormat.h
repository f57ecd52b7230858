#pragma once
// The annual balance sheet of a unit (n_zcfzb, four column groups side by side, one per accounting
// regime) in the finance ministry's two layouts: the administrative set 行政资产负债表 from group 1
// and the institution set 事业单位资产负债表 from group 2 or 3, stored in n_czb_gzbb under the
// report year's last day. Each set is the plain finance-format layout (report/BalanceSheets.h)
// with the source lines copied onto its lines by a fixed map, written row by row: its rows from
// line 1 to its last row, cells a1..a8 the layout's columns 1..8, a blank cell stored as "0".

#include <QList>
#include <QString>

#include "core/data/UnitScope.h"
#include "report/BalanceSheets.h"

namespace quorin::db {
class Database;
}

namespace quorin::annualworkbench {

inline const QString kAdministrativeBalanceSet = report::PlainBalanceSheet(report::BalanceFormat::Administrative).set;
inline const QString kInstitutionBalanceSet = report::PlainBalanceSheet(report::BalanceFormat::Institution).set;

enum class FinanceFormatRun {
    // 自动: the administrative set from group 1, the institution set from group 3, else from
    // group 2; a group counts when its first line closes above 0
    Automatic,
    // 导至行政: the administrative set from the institution group 2, whatever it holds
    ToAdministrative,
};

struct FinanceFormatRequest {
    QString unitCode;   // dwdm of the shown unit
    QString year;       // the report year, four digits
    FinanceFormatRun run = FinanceFormatRun::Automatic;
};

struct WrittenFinanceSet {
    QString set;    // biaoshi
    int group = 0;  // the balance sheet's column group it came from
    QString guid;   // vrk_guid of its rows
    int rows = 0;
};

// Replaces the unit's two balance-sheet sets of the year by those its balance sheet gives, in one
// transaction, one run per unit and year at a time; returns the sets written (none when no group
// holds data). Refuses, with nothing changed, a unit outside the scope, a year without the unit's
// balance sheet and a balance sheet whose row seal does not hold.
QList<WrittenFinanceSet> WriteFinanceFormatSets(const db::Database &db, const UnitScope &scope,
                                                const FinanceFormatRequest &request);

// The two layout files (the program's resources).
QString AdministrativeBalanceTemplate();
QString InstitutionBalanceTemplate();

}  // namespace quorin::annualworkbench
