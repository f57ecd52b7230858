#pragma once
// The two finance appendix tables, one row per unit and year: the institutions' state-asset table
// (事业单位国资情况表, shiydwgyzcqkb) and the enterprise-managed institutions' (企业化管理事业单位
// 国资情况表, qiyhglsydwgyzcqkb). Declared here once: their columns in the order the lists show them
// (the hidden bookkeeping columns first), the figures as numbers, the rest as texts, and an index by
// unit and year.
//
// The window's tab 财政附表 lists, for the unit chosen and the report year, the rows of the unit and
// of every unit below it in the unit library (by level code); a row of a list opens in its form
// sheet (AppendixSheets.h). The spreadsheet export writes the lists from the row shown on, each
// record the fields from the unit's name on (34 and 27 of them).

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "core/data/UnitScope.h"
#include "financereports/logic/AppendixSheets.h"

namespace quorin::db {
class Database;
class SchemaRegistry;
}  // namespace quorin::db

namespace quorin::financereports {

inline const QString kInstitutionAppendixTable = QStringLiteral("shiydwgyzcqkb");
inline const QString kEnterpriseAppendixTable = QStringLiteral("qiyhglsydwgyzcqkb");
QString AppendixTableOf(AppendixSheet sheet);

// Declares both tables (a table another module declared gains the columns it lacks).
void DeclareAppendixTables(db::SchemaRegistry &schema);

// The figures of the institutions' table, which the level summary sums up the unit tree.
const QStringList &InstitutionAppendixFigures();

// A column of a table as declared once for its schema, its list and its form sheet.
struct AppendixTableColumn {
    QString field;     // lower case
    QString caption;   // the list's heading, its levels separated by "|"; empty for a hidden column
    QString kind;      // the schema's kind: "f" a figure, "i" a whole number, "vN" a text
    // The value cell on the form sheet (column 0 for a column the sheet does not show) and its
    // editor; without one a figure takes decimals and any other column text.
    int column = 0;
    int row = 0;
    std::optional<AppendixEditor> editor;
    QStringList items;   // a list editor's texts, in order
    QString codeList;    // a picker's code list
};
// The columns in the table's order: the hidden bookkeeping ones first.
const QList<AppendixTableColumn> &AppendixTableColumns(AppendixSheet sheet);

struct AppendixColumn {
    QString field;     // lower case, as the rows carry it
    QString caption;   // the list's heading, its levels separated by "|"; empty for a hidden column
    bool shown = true;
};
// The columns of a list in the table's order: the hidden ones, then the shown ones.
const QList<AppendixColumn> &AppendixListColumns(AppendixSheet sheet);

// The rows of one list, one value per column of AppendixListColumns, in that order.
struct AppendixList {
    QStringList fields;
    QList<QVariantList> rows;
    // A row by field name, for the drill-down (AppendixDrillDown); empty outside the list.
    QVariantMap fieldsOfRow(int index) const;
};
struct AppendixLists {
    AppendixList institution;
    AppendixList enterprise;
    const AppendixList &of(AppendixSheet sheet) const
    {
        return sheet == AppendixSheet::Institution ? institution : enterprise;
    }
};

// The rows of year Y of both tables whose unit (f_dwbm) is the unit or one below it in the unit
// library: a unit whose level code (xx_1 of hzfmb, or of fmb for the own unit) begins with the
// unit's, every unit for an empty level code. Only the units of the scope; listed by unit. Refuses
// a unit outside the scope and a report date without a year.
AppendixLists LoadAppendixLists(const db::Database &db, const UnitScope &scope, const QString &unit,
                                const QString &reportDate);

// What the spreadsheet export writes of a list: the records from row `first` to the end, each the
// fields from the unit's name on as text (numbers in their shortest form, null empty), and their
// headings.
QList<QStringList> AppendixRecords(AppendixSheet sheet, const AppendixList &list, int first);
QStringList AppendixRecordCaptions(AppendixSheet sheet);

}  // namespace quorin::financereports
