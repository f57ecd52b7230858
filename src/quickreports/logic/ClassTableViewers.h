#pragma once
// The class-table viewers: the rows a class statistic left in its result table, of one unit for a
// statistics year, or summed over the units ticked, previewed as the class table. They compute no
// class figures. Seven share one design and differ by a definition (table, kind of table, whether
// the year counts, the unit name kept for the page); the eighth, the change table (gzbdb), places
// a unit's rows in a fixed grid of the eleven classes and the total.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin::quickreports {

struct ClassTableViewer {
    QString unit;         // "hz11tj": the form's object name is "frm_" + unit
    QString caption;      // the form's caption and the page's title
    QString table;        // the result table read
    bool changes = false; // an increase/decrease table (else a holdings table)
    bool byYear = true;   // rows of the year chosen (else of every year)
    int nameLength = 50;  // the unit name kept for the page
    bool printButton = false;   // "打印(&P)" shown and previewing
    QString listPage;     // the caption of the unit list's page
};

// The seven viewers of one design, by unit: hz11tj, hz6zj, hz11zj, hz4tj, hz4zj, hz16tj, hz16zj.
const QList<ClassTableViewer> &ClassTableViewers();
const ClassTableViewer &ClassTableViewerOf(const QString &unit);

// The statistics years: the distinct nd of gz16tj of the scope's units, in order.
QStringList ClassTableYears(const db::Database &db, const UnitScope &scope);
// The grid's fields and captions of a viewer.
QStringList ClassTableFields(const ClassTableViewer &viewer);
QHash<QString, QString> ClassTableCaptions(const ClassTableViewer &viewer);

// One unit's rows of the year, by class. Refuses "请先选择统计年度！" without a year where it counts.
ListQuery ClassTableUnitRows(const ClassTableViewer &viewer, const UnitScope &scope, const QString &unit,
                             const QString &year);
// The rows of the units (those of the scope) summed by class and name. Refuses
// "请先选择单位后再统计" without a unit.
ListQuery ClassTableSums(const ClassTableViewer &viewer, const UnitScope &scope, const QStringList &units,
                         const QString &year);
// The page of the rows under "单位：" and the unit name (cut to the viewer's length).
report::LaidOutDocument ClassTableDocument(const db::Database &db, const ClassTableViewer &viewer, const ListQuery &rows,
                                           const QString &unitName);

// The change table: a unit's rows of gzbdb placed by class code, "01" .. "11" on rows 0 .. 10 and
// the total on row 11; each row the sixteen figures (ChangeTableFigures). Rows of another code
// ("其他") are not placed. Twelve rows, those without a result empty.
QList<QStringList> ChangeTableGrid(const db::Database &db, const UnitScope &scope, const QString &unit);
// The change table's page: the rows of the grid under the unit line and "时间：" start " 至 " end.
report::LaidOutDocument ChangeTableGridDocument(const QList<QStringList> &grid, const QString &unitName,
                                                const QString &start, const QString &end);
// The captions of the grid's rows.
QStringList ChangeTableRowCaptions();

}  // namespace quorin::quickreports
