#pragma once
// The property-rights registration's tables.
//
// ndjc: the annual check record, one row per unit name and year in a unit's own database and
// one per unit code and year in its supervising department's. Every value is the text of the form
// field it comes from (figures as typed or computed, dates as "YYYY-MM-DD"); nothing else of the
// system reads a column. Its thirteen items each have three columns: the unit's (a4..a16), the
// supervising department's (b3..b15) and the state-asset office's (c5..c17).
//
// n_tassetreg: the registration of a unit for a report year (sbnd, what the annual tables call
// 上报年度), its thirteen figures in three sets (declared 0, verified 1, approved 2), the two
// authorities' opinions, officers and dates, a remark, the unit's particulars and a row seal over
// the unit code (RegistrationSeal). Figures are in 10,000 yuan, areas in square metres, cars and
// instruments by count; an empty figure is NULL and counts 0 in every sum.
//
// fzj: the contracts that put a card to operating use, as the annual check figures read them.

#include <QString>
#include <QStringList>

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::rights {

void DeclareRightsTables(db::SchemaRegistry &schema, const QString &owner);

// The thirteen items' columns of a registration row's set (0 declared, 1 verified, 2 approved), in
// the items' order: zctotal<set> ... others<set>.
QStringList RegistrationFigureColumns(int set);

// The row seal of a registration row: the MD5 digest of the unit code followed by the seal suffix
// (RowSeals: SealedTable::Registration). It covers the unit code only.
QString RegistrationSeal(const QString &unitCode);

}  // namespace quorin::rights
