#pragma once
// The annual check record (ndjc) as the annual check sheet shows it: which column each field of
// the sheet holds, the record read back into the fields, and the unit's own load and save.
//
// A record is a map column -> text (lower-case column names), every value the text of its field;
// dates are "YYYY-MM-DD". The organisation code (dama) is the nine code boxes joined, so an empty
// box makes it shorter than nine characters.

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin::rights {

using AnnualCheckRecord = QMap<QString, QString>;

// A field of the sheet and the column of ndjc it holds.
struct AnnualCheckField {
    QString field;    // component name: e1..e22, t1..t19, d1..d17, Edit10
    QString column;   // dwmc, nd, a1.., b1.., c1.., zgjbr, ..., beizhu
};

// The thirteen items of the sheet, one line each across the three columns: the unit's declaration
// (a4..a16 in e5..e17), the supervising department's verification (b3..b15 in t3..t15) and the
// state-asset office's approval (c5..c17 in d5..d17). The one table of the items: the sheet, its
// print and the record's field <-> column mapping all read it.
enum class AnnualCheckColumn { Unit = 0, Department = 1, Office = 2 };
struct AnnualCheckItem {
    QString sheetCaption;   // the on-screen caption (rich text: the raised "2" of the areas)
    QString printCaption;   // the printed caption, spaced out as the paper form has it
    QString columns[3];     // the ndjc column of each AnnualCheckColumn
    QString fields[3];      // the sheet's field of each AnnualCheckColumn

    const QString &column(AnnualCheckColumn set) const { return columns[int(set)]; }
    const QString &field(AnnualCheckColumn set) const { return fields[int(set)]; }
};
const QList<AnnualCheckItem> &AnnualCheckItems();
// The items' fields of one column, in item order.
QStringList AnnualCheckItemFields(AnnualCheckColumn set);

// Every field of the sheet with its column (the code boxes excepted: they hold dama together), in
// the order a loaded record fills them: a1, a2, a3, a4..a16, a17, nd, zgjbr, zgfzr, beizhu,
// zgfzrdate, czjbr, czfzr, czfzrdate, b1..b16, c1..c17, then dwmc.
const QList<AnnualCheckField> &AnnualCheckFields();
// The field of a column ("" for a column no field holds: dama, dwbm, the officers' empty dates).
QString AnnualCheckFieldOfColumn(const QString &column);
// The columns a save writes, in order: dwmc, nd, dama, zgjbr, zgfzr, zgjbrdate, zgfzrdate, czjbr,
// czfzr, czjbrdate, czfzrdate, a1..a17, b1..b16, c1..c17, beizhu.
const QStringList &AnnualCheckRecordColumns();

// The record the sheet's fields make (component name -> text): each column the text of its field,
// dama the nine code boxes (codePrefix + 1..9) joined, zgjbrdate and czjbrdate empty.
AnnualCheckRecord AnnualCheckRecordFromFields(const QMap<QString, QString> &fields,
                                            const QString &codePrefix = QStringLiteral("Edit"));

// The sheet's fields of a record (component name -> text), the code boxes excepted. The dates read
// as calendar dates: a3 also with "01" appended (a founding date stored as year and month); a date
// that still does not read (an empty one included) shows `today`.
QMap<QString, QString> AnnualCheckFieldsFromRecord(const AnnualCheckRecord &record, const QDate &today);

// The date text of a stored date as the sheet shows it: "YYYY-MM-DD", `today` when it does not read
// (retryMonth: read again with "01" appended first).
QString AnnualCheckDateText(const QString &stored, const QDate &today, bool retryMonth);

// What the unit's annual check form opens on: the own unit's name (the first department row), the
// organisation code of its cover row (fmb a7; empty without one) and its latest record; for an
// operator whose current unit is one below the own unit, that unit's name and code (hzfmb).
struct AnnualCheckOpening {
    QString unitName;
    QString coverCode;
    std::optional<AnnualCheckRecord> latest;
};
AnnualCheckOpening OpenUnitAnnualCheck(const db::Database &db, const UnitScope &scope);

// The unit name's record of the highest year (nd), of the scope's units or of no unit yet; none
// when the unit name has no record. Every column of AnnualCheckRecordColumns and dwbm.
std::optional<AnnualCheckRecord> LatestAnnualCheck(const db::Database &db, const UnitScope &scope,
                                                 const QString &unitName);

struct AnnualCheckSave {
    AnnualCheckRecord record;                  // the form's record (AnnualCheckRecordFromFields)
    std::optional<AnnualCheckRecord> loaded;   // the latest record as the form loaded it (or last saved)
};

// Saves the record of the own unit: replaces the row of its unit name and year (no other year, no
// other unit name), stamped with the own unit's code (its cover row's dwdm; for a name no cover
// row holds, the scope's current unit), in one transaction;
// refused when the unit name's latest record changed since the form loaded it, and a value that
// does not fit its column refused naming the field. Returns the latest record as now stored.
AnnualCheckRecord SaveUnitAnnualCheck(const db::Database &db, const UnitScope &scope, const AnnualCheckSave &save);

// The row a save writes for the unit code: dwbm and every column of AnnualCheckRecordColumns, the
// officers' own dates empty; refused before anything is written when a date is no calendar date
// or a value does not fit its column, naming the sheet's field.
struct AnnualCheckRow {
    QStringList columns;
    QVariantList values;
};
AnnualCheckRow CheckedAnnualCheckRow(const QString &unitCode, const AnnualCheckRecord &record);

// Writes the row in place of the rows the condition picks (" and dwmc=?", say) of the row's year;
// a stored row of no year (NULL) counts as of the empty year, so either save replaces it. The
// caller holds the transaction.
void ReplaceAnnualCheckRow(const db::Database &db, const SqlCondition &rows, const AnnualCheckRow &row);

}  // namespace quorin::rights
