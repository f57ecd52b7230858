#pragma once
// The property-rights registration of one unit and year: the counts of the unit list, the sheet's
// row (n_tassetreg) loaded and saved, which parts of the sheet are open by the two kinds of unit,
// declared item 10 following items 11 to 13, and the automatic verification.
//
// A unit row (of fmb or hzfmb_nb) travels as a QVariantMap with lower-case keys (dwdm, a7, a1,
// updwdm, xx_1, tblx, bank, zh, a2, a4, a12, a14, xx_5, nd); the year as four-digit text.
// The unit list itself takes the annual-report workbench's steps (WorkbenchUnits.h).

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/RunLock.h"
#include "core/data/UnitScope.h"

namespace quorin::db {
class Database;
}

namespace quorin::rights {

// tblx of a summary unit and of a reporting unit.
inline constexpr const char16_t *kSummaryUnitKind = u"汇总单位";
inline constexpr const char16_t *kReportingUnitKind = u"填报单位";
// What the save says when it is done.
inline constexpr const char16_t *kRegistrationSavedText = u"数据保存完成！";
// The page guard's message: no unit on the sheet.
inline constexpr const char16_t *kNoUnitText = u"没有单位信息";

// The one run of every writer of the registration rows (n_tassetreg), so that they wait for each
// other: a save holds its unit's key of the year; a run over several units (the automatic
// verification, the repair, a summary that reads its children's rows) holds the year's key and so
// waits for every save of the year, and they for it.
RunKey RegistrationRun(const QStringList &units, const QString &year);

// The unit's code (a7, else dwdm) trimmed.
QString RegistrationUnitCode(const QVariantMap &unit);
// True for a summary unit's row (tblx).
bool IsSummaryUnit(const QVariantMap &unit);
// The own database is a summary unit's: the tblx of the own unit record (fmb).
bool OwnDatabaseIsSummary(const db::Database &db);

// The counts under the unit list for a year.
struct RegistrationCounts {
    int registered = 0;            // registration rows of the year's units
    int registeredReporting = 0;   // of them the reporting units'
    int annual = 0;                // units of the year
    int annualReporting = 0;       // of them reporting units
};
RegistrationCounts CountRegistrations(const db::Database &db, const UnitScope &scope, const QString &year);
// "产权单位总户数：n    基层户数：m" (Label2) and "年报单位总户数：n    基层户数：m" (Label3).
QString RegisteredCountText(const RegistrationCounts &counts);
QString AnnualCountText(const RegistrationCounts &counts);

// Which parts of the sheet a load opens, by the own database's kind and the selected unit's.
struct SheetEnabling {
    bool verifiedFigures = false;     // t3..t15
    bool supervisorOpinion = false;   // e18, e19, e20
    bool declaredOther = false;       // e17, the one declared figure a unit types itself
    bool summaryCommand = false;      // 数据汇总
    bool verifyCommand = false;       // 产权核实
    bool remarkClosed = false;        // e22 closes for the rest of the form's life
};
SheetEnabling EnablingOf(bool ownIsSummary, bool selectedIsSummary);

// Declared item 10 from items 11, 12 and 13: their sum in the general form (15 significant digits
// at most); "0" when one of them is no number, an empty box included.
QString DeclaredOperatingTotal(const QString &outside, const QString &leased, const QString &other);

// The columns of a registration row that the sheet shows and saves, besides the unit's own
// particulars: the 39 figures (declared, verified, approved), the dates, opinions, officers and
// remark, and the particulars typed on the sheet.
QStringList RegistrationFigures();
QStringList RegistrationDateColumns();   // opendate, zgdate1, gzdate1
QStringList RegistrationTextColumns();   // addr, post, unitmaster, bzmens, opinions, officers, remark
// The caption a refusal names a column by ("资产总额（单位申报）", "成立日期").
QString RegistrationCaption(const QString &column);

// A stored date text as the sheet shows it: its calendar day, today when it does not parse.
QDate RegistrationDateOrToday(const QString &text, const QDate &today = QDate::currentDate());

// The unit's registration of the year.
struct RegistrationLoad {
    // The row under the unit's current name (figures in their general form, NULL as empty text);
    // empty when there is none.
    QVariantMap shown;
    // Every row of the unit code and year, as the save replaces them (rows as loaded).
    QList<QVariantMap> loaded;
};
RegistrationLoad LoadRegistration(const db::Database &db, const UnitScope &scope, const QVariantMap &unit,
                                  const QString &year);

struct RegistrationSave {
    QVariantMap unit;                 // the selected unit
    QString year;
    QHash<QString, QString> values;   // column (lower case) -> the box's text
    QList<QVariantMap> loaded;        // LoadRegistration's loaded rows
};
// Replaces the unit's row of the year (delete and insert in one transaction, after any other save
// of it, refused when it changed since it was loaded), sealed with the unit code. A figure that is
// no number or a date that is no calendar day is refused naming its column. Returns the rows as
// it left them.
QList<QVariantMap> SaveRegistration(const db::Database &db, const UnitScope &scope, const RegistrationSave &save);

// The automatic verification's refusal outside a summary unit's database.
inline constexpr const char16_t *kVerifyOnlyInSummaryText = u"只有汇总单位的数据库才能自动核实产权登记数据。";
// Copies the declared figures into the verified ones in the year's rows of the units whose parent is
// the installation's top unit code (TopUnitCode) and in which a verified figure is empty. Only in a
// summary unit's database; one run per year at a time. Returns the rows it changed.
int VerifyDeclaredFigures(const db::Database &db, const UnitScope &scope, const QString &year);

}  // namespace quorin::rights
