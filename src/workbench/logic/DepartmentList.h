#pragma once
// The department list (省直厅局单位): a list of ls_hz116 rows that a count of the status panel
// selected, saved back into the department table glj_hz116 (each department's quarter
// note, user flag, contacts and the operator's own remark slot), exported into a workbook, and
// the units behind any count of a department.

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::workbench {

// The remark slots as the operators' kb_xgqx names them, and their columns.
QStringList RemarkSlots();                               // 备注1 ... 备注4
QString RemarkColumn(const QString &slot);               // 备注2 -> remark2; empty for no slot
// The operator's slot column (remark1 ... remark4); refused unless kb_xgqx names one of them.
QString RequireRemarkColumn(const Session &session);

// A list FillDepartmentList made (its run id), by number (every column of ls_hz116 by name).
QList<QVariantMap> DepartmentListRows(const db::Database &db, const QString &listRun);

// The department group of a number: "001"-"039" 1, "040"-"078" 2, from "079" 3 (compared as text).
int DepartmentGroup(const QString &xh);

// The save: the edited rows (by id) go into ls_hz116, then every row of a known quarter into its
// department's cells of glj_hz116, all or nothing. Returns the departments written.
int SaveDepartmentList(const db::Database &db, const Session &session, const QString &listRun,
                       const QList<QVariantMap> &rows);

// Writes the list into a workbook laid out as the 116 detail template (headings above, data from
// row 3: number, name, the first two quarters' counts, note). Throws office::OfficeError.
void ExportDepartmentList(const QList<QVariantMap> &rows, const QString &path);

// The units behind a count cell (yyb1 ... siwb1) of a department: its units down to ten levels
// with the quarter's flag; the quarter (1 ... 4) of the cell in `quarter`. Nothing for another column.
struct DepartmentUnit {
    QString name, head, financeHead, filler, phone;
    QString remarks[4];   // the quarter's four remark slots
};
std::optional<QList<DepartmentUnit>> DepartmentUnitsBehind(const db::Database &db, const UnitScope &scope,
                                                           const QString &department, const QString &countColumn,
                                                           int *quarter = nullptr);

}  // namespace quorin::workbench
