#pragma once
// A unit's annual-report tables for the 华星 target: the change analysis (BIANDQKFXB), the detail
// statistic tables (t_tjbb), the supplementary tables (income, outside investments, four
// financial situations) and, for 地市, the two balance sheets. Rows are added to the unit's
// buffer; nothing is written here.

#include <QString>
#include <QVariantMap>

#include "core/db/Database.h"
#include "financeexchange/logic/HuaxingTables.h"
#include "financeexchange/logic/HuaxingValues.h"

namespace quorin::financeexchange {

// The unit's row of the change analysis of the year, and its detail statistic rows of the date
// (rows of no row code are left out). A figure of a statistic row that is no number refuses
// naming unit, sheet, row and cell.
void AddHxAnalysisTables(HxRows &rows, const db::Database &main, const QVariantMap &cover, const QString &dateText,
                         ClassScheme scheme);
// The supplementary tables of the year. An empty figure reads as 0; another cell that is no
// number refuses naming unit, sheet, row and cell.
void AddHxSupplementaryTables(HxRows &rows, const db::Database &main, const QVariantMap &cover, const QString &dateText);
// The administrative and the institution balance sheet of the date, each when the unit has one.
void AddHxBalanceSheets(HxRows &rows, const db::Database &main, const QVariantMap &cover, const QString &dateText);

// Copies the unit's rows of the two finance attachments (SHIYDWGYZCQKB, QIYHGLSYDWGYZCQKB) into
// the target's tables of the same names, inside the caller's transaction on the target: the
// columns both tables have (names compared case folded) but F_SXH, updwdm and the row key id,
// each value as its text, F_DWBM the unit's level code. A table the main database lacks is passed
// over; rows the target has no table for refuse naming it. Returns the rows copied.
int CopyHxFinanceAttachments(const db::Database &main, const db::Database &target, const QVariantMap &cover);

}  // namespace quorin::financeexchange
