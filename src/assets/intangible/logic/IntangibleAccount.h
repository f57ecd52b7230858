#pragma once
// The intangible-asset property account "无形资产财产账": the live assets of the scope (and those of
// no unit yet), optionally of one second-level department, one type and one registration period,
// each with its value raised by its follow-up items' values, copied into wxzctemp under a run of
// their own; the grand total; the A3 landscape report of the columns the operator chose, in the
// order and with the captions of tempwx.

#include <QList>
#include <QString>
#include <QStringList>

#include "assets/common/logic/ListColumns.h"
#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/ReportLayout.h"

namespace quorin {
struct Session;
}

namespace quorin::intangible {

struct IntangibleAccountRequest {
    bool byDepartment = false;   // 二级部门: office2 equal to the text
    QString department;
    bool byType = false;         // 无形资产类型: wxname equal to the chosen type
    QString type;
    bool byPeriod = false;       // 按登记时间: "YYYY-MM-DD", both included
    QString startDate;
    QString endDate;
    bool byNumber = false;       // 按编号排序; otherwise in the order the assets were registered
};

// Runs the account in one transaction and returns the grand total (the assets' values and their
// items'). `run` is the caller's earlier account on entry, whose rows go, and the new one once
// written. Refuses "请选择部门！" (field "ComboBox1") and "请选择类别！" (field "ComboBox2") before
// anything is written, and a date that is none.
double RunIntangibleAccount(const db::Database &db, const Session &session, const UnitScope &scope,
                            const IntangibleAccountRequest &request, ScratchRun &run);
// "总计金额： <total>元."
QString IntangibleAccountStatusText(double total);
// The account's thirteen columns in the list's order.
assets::ListColumns IntangibleAccountListColumns();
QStringList IntangibleAccountFields();
// The run's rows for the list.
ListQuery IntangibleAccountRows(const ScratchRun &run);
// The types of the type list: the names of the code list "无形资产", by code.
QStringList IntangibleTypes(const db::Database &db);

// A printed column: its caption and the account column it prints.
struct PrintedColumn {
    QString caption;
    QString field;
};
// The printed columns: the rows of tempwx in their order whose column the operator chose (at most
// thirteen); none when tempwx is empty.
QList<PrintedColumn> PrintedAccountColumns(const db::Database &db, const QStringList &chosenFields);

// The report's lines under the title.
struct AccountHeading {
    QString unitLine;         // "单位：…" or empty
    QString departmentLine;   // "部门:…" when a department was chosen
    QString dateLine;         // "时间：… 至 …" when a period was chosen
    QString totalLine;        // the status line's text
};
// The A3 landscape report "无形资产财产帐" of the columns: the title and the heading's lines, the
// column heads between rules, a line per row, the grand total, and on every page the page's
// count and amount, its number and the print date.
report::ReportLayout IntangibleAccountLayout(const QList<PrintedColumn> &columns, const AccountHeading &heading);

}  // namespace quorin::intangible
