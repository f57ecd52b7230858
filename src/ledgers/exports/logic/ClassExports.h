#pragma once
// The cards of a department (or of all departments) by asset class, for a spreadsheet: one sheet,
// the headings in the first row, one row per card in class order, then the totals row with
// "合计:" in the third column. Every cell is text. Every card still on the register is listed with
// its state of use (idle, lost or found at a stocktaking, not yet accepted); disposed cards are
// left out.
//   equipment: general equipment (no vehicles), then furniture
//   vehicles: equipment whose class code begins 52 to 56
//   buildings: buildings, then land when no department is chosen (land has no department)

#include <QString>
#include <QStringList>
#include <functional>

#include "core/data/UnitScope.h"

namespace quorin::db {
class Database;
}

namespace quorin::ledgers {

enum class ClassExportKind { Equipment, Vehicles, Buildings };

struct ClassExportSheet {
    QStringList headings;
    QList<QStringList> rows;   // the cards, in class order
    QStringList totals;        // the totals row
};

// The department filter of a drop-down text ("10100、财务处"): its first five characters; empty
// for every department.
// Refuses with "无该部门数据" when no card of the kind is found.
ClassExportSheet ClassExportRows(const db::Database &db, const UnitScope &scope, ClassExportKind kind,
                                 const QString &departmentText);

// Writes the sheet as an .xlsx workbook; `progress` hears the number of card rows written after
// each. Throws office::OfficeError when the file cannot be written (an older file is kept).
void WriteClassExport(const ClassExportSheet &sheet, const QString &path, const std::function<void(int)> &progress = {});

// "已完成25条记录,请稍等..."
QString ClassExportProgressText(int written);

}  // namespace quorin::ledgers
