#pragma once
// The final-account comparison: a unit's final-account figures (决算数) for a date beside what its
// cards give for that date, line by line, in ten thousand yuan, with the difference. The card
// figures come from the equipment and building cards (by class and price band, held at the date by
// the holding rule of the class statistics, statistics::Rules), from the unit's eleven-class
// statistics (run without a window and without touching the operator's selection) and from its
// balance sheets in n_czb_gzbb. The final-account figures are typed, stored per unit and date in
// N_czb_JSS, or taken from a final-account package's DBF tables (YSFMDM, YSF04).

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/settings/Settings.h"
#include "report/LaidOutDocument.h"

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::inventory {

void DeclareFinalAccountTables(db::SchemaRegistry &schema);

// The sheet's lines are rows 6 to 25.
inline constexpr int kFirstAccountLine = 6;
inline constexpr int kLastAccountLine = 25;
// The caption of a line (the sheet's own layout).
QString AccountLineCaption(int line);

// Texts by line.
using AccountColumn = QMap<int, QString>;

// The card figures of the unit at the date (ten thousand yuan, "0.00"), every line 6 to 25.
AccountColumn CardAccountFigures(const db::Database &db, const Session &session, const UnitScope &scope,
                                 const QString &unitCode, const QDate &date);
// The stored final-account figures of the unit and date (lines without one left out).
AccountColumn StoredFinalAccounts(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                                  const QDate &date);

// The between-table calculation: the card column's sum lines (11, 16, 21, then 22) from the lines
// they sum, and the difference column (final account − card); a text that is no number counts 0.
// Every result "0.00".
struct AccountSheet {
    AccountColumn finalAccounts;   // column 6
    AccountColumn cards;           // column 8
    AccountColumn differences;     // column 10
};
void CalculateBetweenTables(AccountSheet &sheet);

// Replaces the unit's figures of the date with the typed ones, a row for every line 6 to 25 (an
// empty line's without a figure), in one transaction. A text that is no amount is refused naming
// its line. `loaded` is what the form loaded of the unit and date (StoredFinalAccounts; empty when
// it loaded none): when the stored figures are no longer those, another operator saved since and
// the save is refused with ChangedByOtherText(). Returns the figures as now stored, what the form
// has loaded after it.
AccountColumn SaveFinalAccounts(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                                const QDate &date, const AccountColumn &finalAccounts, const AccountColumn &loaded);

// Takes the package in the folder (YSFMDM.dbf: sys_zdm, dwmc; YSF04.dbf: sys_zdm, E02 to E21 into
// lines 6 to 25): each unit with a YSF04 row gets its figures of the date replaced (its other dates
// stay); units outside the scope are left out. One transaction; returns the units taken. A missing
// or damaged table is refused with its message.
int ImportFinalAccountPackage(const db::Database &db, const UnitScope &scope, const QString &folder, const QDate &date);
// The package folder is the settings' FinalAccountPackageFolder (core/settings/Settings.h).

// The sheet as our layout of the ministry's table: sheet "3-1", lines 6 to 60 into rows 5 to 59,
// columns C (final account), D (cards), E (difference), written to the path.
void WriteFinalAccountWorkbook(const AccountSheet &sheet, const QString &path);
// The printed sheet: title, unit line, "金额：万元", the lines with their three figures.
report::LaidOutDocument FinalAccountDocument(const db::Database &db, const QString &unitCode, const QDate &date,
                                             const AccountSheet &sheet);

}  // namespace quorin::inventory
