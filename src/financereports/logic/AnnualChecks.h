#pragma once
// The checks a supervising department runs over its summarised annual report before it hands it
// upward: the validation that lists the faulty units (page "年报数据验证" of the balance-sheet
// check), and the checks in front of the upload console that stop an upload of an incomplete
// summary. Both first put the own unit into the annual unit list hzfmb_nb for the report year.
//
// Every check reads the report year only: the registration, balance-sheet and parent-sum
// checks of one year are not mixed with the rows other years left behind. The units listed and
// summed are those the operator may see (the scope); the own unit's rows are refreshed for the
// report year alone, the rows of its other years stay.

#include <QList>
#include <QString>

#include "core/db/Database.h"

namespace quorin {
class UnitScope;
}

namespace quorin::financereports {

// Gives the annual unit list's rows of no year (of the scope's units) the report year, then
// replaces the own unit's row of that year by a copy of its cover (fmb). The own unit's rows of
// other years stay. One transaction, serialised with every other writer of the list.
void RefreshOwnYearRecord(const db::Database &db, const UnitScope &scope, const QString &year);

// One unit under a heading of the validation: its code, its name and a remark.
struct AnnualFaultUnit {
    QString code;
    QString name;
    QString remark;
};
// A kind of fault found: its heading, the statement that found the units (kept with the heading
// for whoever wants to see how they were found) and the units.
struct AnnualFaultGroup {
    QString heading;
    QString statement;
    QList<AnnualFaultUnit> units;
};

// The report year of a check date "YYYY-MM-DD": its first four characters.
QString ReportYearOfCheckDate(const QString &checkDate);

// The validation before upload for the year of the check date: refreshes the own unit's year
// record, then lists, each kind only when it found a unit, the units of the year whose parent is
// no unit of the year, the balance sheets of the year of a unit that is not in the year's list,
// and (not for 2015) the reporting units without a registration of the year and those whose
// registered total assets or liabilities differ from the year's balance sheet by more than 1
// (10,000 yuan, the sheet's amount divided and rounded to whole). Nothing else is written.
QList<AnnualFaultGroup> ValidateAnnualData(const db::Database &db, const UnitScope &scope, const QString &checkDate);
QString AnnualValidationDoneText();   // "数据审核完成！"

// What a registered total never filled in is, against a sheet amount: no figure to compare (the
// validation before upload), or a total that does not agree (the registration's summary, which
// would otherwise total a unit whose sheet says otherwise).
enum class EmptyTotal { Skipped, Listed };

// The reporting units of the year (of the scope) whose registered total assets or liabilities differ
// from the year's balance sheet by more than 1 (10,000 yuan, the sheet's amount divided and rounded
// to whole); a total never filled in is not compared, or listed (`empty`). The remark shows both
// figures. With a parent's code, only its children in the year's unit list, the parent left out.
// `statement` receives the query that found them.
QList<AnnualFaultUnit> RegistrationTotalFaults(const db::Database &db, const UnitScope &scope, const QString &year,
                                               QString &statement, const QString &parent = {},
                                               EmptyTotal empty = EmptyTotal::Skipped);

// Which upload the checks stand in front of.
enum class AnnualUpload {
    Full,             // "国资年报数据上报": the year record refreshed, checks 1 to 5
    OperatingAssets,  // "经营资产数据上报": the fixed-asset table's completeness only
};

// The checks before the annual-report unload of the report year; refuses with the first that
// fails: the own unit's fixed-asset table of the year has 15 lines or fewer; a parent's line 50
// (end of year) of the balance sheet or line 5 of the fixed-asset table differs from the sum of
// its children's by more than 1; and (not for 2015) the own unit has no registration of the year,
// or a parent's registered total assets differ from its children's sum by more than 1. The full
// upload refreshes the own unit's year record first, which stays done when a check fails.
void CheckAnnualUpload(const db::Database &db, const UnitScope &scope, AnnualUpload upload, const QString &year);

}  // namespace quorin::financereports
