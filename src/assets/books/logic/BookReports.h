#pragma once
// What the books subsystem's printed tables share: the serif faces they print in (DejaVu Serif for
// Latin letters and digits, the CJK serif installed with the program for Chinese), the unit line of
// a table over every unit the operator may see, and the ruled signature line under a table.

#include <QString>
#include <QStringList>

#include "report/ReportLayout.h"

namespace quorin::db {
class Database;
}

namespace quorin::books {

QString BookTableFamilies();

// "单位：" and the own unit's name when its tables print it, else empty.
QString BookTableUnitLine(const db::Database &db);

// Puts the texts in a line under the summary band, spread over the width from the left (a text
// may hold {date}).
void AddSignatureLine(report::ReportLayout &layout, const QStringList &texts, double fontSize);

}  // namespace quorin::books
