#pragma once
// The enterprise quick-report workbench's commands: the periods and the enterprise lists (top
// level, a period, subordinates, a superior's level), the cover of an enterprise with its
// insert, update and re-keying, the deletions and the emptying of the five tables, the region and
// industry codes of the cover's pickers and the reading of the industry report sets.
//
// The enterprise quick reports belong to no unit of the unit library: they are keyed by the
// enterprise's unique code, which carries the enterprise code, the period and the report type.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace quorin::db {
class Database;
}

namespace quorin::workbench {

// The fifteen fields of the cover panel, in their order (dwmc ... qyhy).
QStringList CoverFieldColumns();

struct EnterpriseCover {
    QString code;              // sys_zdm
    QHash<QString, QString> fields;   // by column of CoverFieldColumns()
    QString period;            // sq
    QVariant level;            // null when the row holds none
    QString superiorMark;      // sys_xzbz
    bool isEmpty() const { return code.isEmpty() && fields.isEmpty(); }
    QString field(const QString &column) const { return fields.value(column); }
};

// The distinct periods of the covers, ascending.
QStringList EnterprisePeriods(const db::Database &db);
// The covers of a period: the top-level ones (level 0) or all of them.
QList<EnterpriseCover> EnterpriseList(const db::Database &db, const QString &period, bool topLevelOnly);
// The subordinates of the cover in the period; empty when it has none.
QList<EnterpriseCover> SubordinatesOf(const db::Database &db, const QString &period, const EnterpriseCover &cover);

struct SuperiorLevel {
    bool backToTop = false;           // the cover is at level 1: the period's top-level list
    bool found = false;               // a superior was found: `covers` is its level
    QList<EnterpriseCover> covers;
};
SuperiorLevel SuperiorLevelOf(const db::Database &db, const QString &period, const EnterpriseCover &cover);

// The cover with the unique code; empty when there is none.
EnterpriseCover CoverOf(const db::Database &db, const QString &code);
// The first cover of the whole table (all periods); empty when there is none.
EnterpriseCover FirstCover(const db::Database &db);
// Whether the cover with the code holds exactly these fields (an empty field matches a column
// without a value).
bool CoverUnchanged(const db::Database &db, const QString &code, const QHash<QString, QString> &fields);

// The unique code of a new cover: enterprise code, period and report type run together.
QString ComposeCoverCode(const QString &enterpriseCode, const QString &period, const QString &reportType);
// The warning for a unique code that exists already.
QString DuplicateCoverText(const QString &code);

struct CoverSave {
    bool adding = false;          // insert a new cover; else update the selected one
    QString selectedCode;         // the cover shown (for an update)
    QString period;               // the period selected (for an insert)
    QHash<QString, QString> fields;
};

struct CoverSaved {
    QString code;       // the cover's unique code after the save
    QString message;    // "单位代码信息添加成功!" or "单位代码信息修改成功!"
};

// The cover's required fields and lengths: refused naming the first that fails.
void CheckCoverFields(const QHash<QString, QString> &fields);

// Inserts or updates a cover. Refused when a required field is empty (naming it), a field is too
// long, or the unique code exists. An update that changes the enterprise code or the report type
// moves the cover and its four sheets to the new unique code in one step.
CoverSaved SaveCover(const db::Database &db, const CoverSave &request);

// Deletes the cover and its four sheets.
void DeleteCover(const db::Database &db, const QString &code);
// Deletes one sheet's row of the cover (table: qyqybb, qyfxzb, qysczb or qygdzc).
void DeleteSheetRow(const db::Database &db, const QString &table, const QString &code);
// Empties the five tables.
void ClearEnterpriseReports(const db::Database &db);

struct CodeName {
    QString code;
    QString name;
    QString text() const { return code + QStringLiteral(" | ") + name; }
};
// The region codes in their order, and the industry codes by code.
QList<CodeName> RegionCodes(const db::Database &db);
QList<CodeName> IndustryCodes(const db::Database &db);
// The first region (industry) whose code begins with the typed text; empty for none or no text.
CodeName FindRegion(const db::Database &db, const QString &typed);
CodeName FindIndustry(const db::Database &db, const QString &typed);
// The level of a code in its tree: 0 province (category), 1 prefecture (major group), 2 county (group).
int RegionLevel(const QString &code);
int IndustryLevel(const QString &code);

// The sixteen industry report sets, "01 | 电力企业" ...
QStringList IndustrySets();
// The sets (1..16) that a qyhy text names: read in steps of three characters, at most 16 codes.
QList<int> ReadIndustrySets(const QString &text);
// The qyhy text of the checked sets ("01;05;") and their names run together.
QString IndustrySetsText(const QList<int> &sets);
QString IndustrySetNames(const QList<int> &sets);

// The items of the one-character lists: "1 | 大型" ...
QStringList ScaleItems();
QStringList OrganisationItems();
QStringList NewReportItems();
QStringList ReportTypeItems();

}  // namespace quorin::workbench
