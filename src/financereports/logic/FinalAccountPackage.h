#pragma once
// The outside final-account package as the special report sets take it: the DBF tables "YSZ12"
// (balance sheets) and "YSF04" (personnel tables) in the package folder of the settings
// (FinalAccountPackageFolder), each unit's records keyed by its code in the package (sys_zdm, the
// unit library's js_dwbm), the first record of a unit used. The site installs three import
// templates beside the program ("lsexcel/grd/YS_RYQKJK.grd", "YS_XZFZJK.grd", "YS_SYFZJK.grd"):
// layouts of the personnel table and the two balance sheets whose value cells hold placeholders,
// the letter "T" and the field's name (its five characters after the "T" are the name). A unit's
// tables are its templates with every placeholder replaced by the field's text of its record.
//
// The tables are outside input: read through the DBF reader within its budget, every value kept as
// text and bound when it is saved; a placeholder naming a field the table lacks refuses the import.

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/GridTemplate.h"

namespace quorin {
class SharedQuery;
struct Session;
}  // namespace quorin

namespace quorin::financereports {

// A unit's record of a package table: field name (upper case) -> the value as text (numbers with
// the field's decimals, dates as YYYY-MM-DD, text as stored with its trailing blanks cut).
using PackageRecord = QHash<QString, QString>;

// The first record of each unit (sys_zdm, trimmed) of the table at `path`. Throws
// office::OfficeError for a damaged table or one past the reader's budget, Refusal for a table
// without sys_zdm.
QHash<QString, PackageRecord> ReadPackageTable(const QString &path);

// Replaces every placeholder of the rows and columns (bounds included) by the record's field,
// trimmed when asked. A cell that does not begin with the capital "T" keeps its text. Refuses a
// placeholder whose field the record lacks.
void FillPlaceholders(report::GridTemplate &grid, const PackageRecord &record, int firstRow, int lastRow,
                      const QList<int> &columns, bool trimmed);

// The kinds of table the import fills.
enum class FinalAccountTable { Personnel, Administrative, Institution };

// The import templates: installed in the program folder under these names.
QString FinalAccountTemplatePath(FinalAccountTable table);

// A unit's tables from the package, as the import saves them.
struct FinalAccountUnit {
    QString unit;      // a7
    QString account;   // js_dwbm: sys_zdm in the package
    // The administrative (A01 or B01 above 0) or else the institution balance sheet (C01 or D01
    // above 0), rows 5 to 35 of columns 3, 4, 7, 8 filled with the fields' trimmed texts; none
    // when the unit has no YSZ12 record or its four figures are not above 0.
    std::optional<FinalAccountTable> balanceKind;
    report::GridTemplate balance;
    // The personnel table, rows 8 to 35 of columns 3 to 13 filled with the fields' texts as they
    // are; none without a YSF04 record.
    std::optional<report::GridTemplate> personnel;
};

struct FinalAccountPackage {
    QHash<QString, PackageRecord> balanceSheets;   // YSZ12
    QHash<QString, PackageRecord> personnel;       // YSF04
    report::GridTemplate personnelTemplate;
    report::GridTemplate administrativeTemplate;
    report::GridTemplate institutionTemplate;
};

// Reads the two tables of the folder and the three installed templates. Throws as the readers do.
FinalAccountPackage ReadFinalAccountPackage(const QString &folder);

// The tables of a unit whose package code is `account`.
FinalAccountUnit FinalAccountTablesOf(const FinalAccountPackage &package, const QString &unit, const QString &account);

// "请正确配置决算数据参数！": the start of every refusal of the import.
QString FinalAccountSettingsText();

struct FinalAccountImport {
    int units = 0;            // the units that got a table
    FinalAccountUnit last;    // the tables of the last unit of the package, as the pages show them
};

// "提决算数": every unit of the unit library with a package code (js_dwbm) within the scope gets its
// balance sheet and personnel table of the report date from the package of the settings' folder,
// each saved through the report sets' page save (in place of the unit's table of the date, as
// stored when the import read it). One transaction: a unit that fails leaves nothing imported. An
// unset folder, a missing or damaged table or template and a placeholder of no field are refused
// with FinalAccountSettingsText() followed by the reason.
FinalAccountImport ImportFinalAccounts(const db::Database &db, const UnitScope &scope, const QString &reportDate);

// The viewer's unit list on the units with a package code, barred units left out, by level code.
bool OpenFinalAccountUnits(SharedQuery &units, const Session &session);

}  // namespace quorin::financereports
