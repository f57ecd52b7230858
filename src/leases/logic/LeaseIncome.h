#pragma once
// The settled rent income of the lease reports: the unit summary card ("非转经"资产单位汇总卡: one
// owning unit, the twelve months from the previous December) and the income report ("非转经"收入
// 报表: one month, a line per unit). Both sum the settled rent items ('已结清') of the units, matched
// by the owning unit's name (zrbm), by their payment deadline or their settlement day, with one
// grouped statement per run, and split what goes to the fiscal account by one rule (SplitIncome).
//
// A run writes its lines into a run of the report table fzjhzb (the caller's previous run is
// replaced when the new one commits); the forms list and print that run.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/db/Database.h"
#include "leases/logic/LeaseReports.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
class UnitScope;
}  // namespace quorin

namespace quorin::leases {

// The sums of a period's settled rent items.
struct SettledIncome {
    double income = 0;             // hsprice, the amount settled
    double serviceInvoices = 0;    // of which on service invoices ('服务性发票')
    double exchangeReceipts = 0;   // of which on business-exchange receipts ('企事业往来')
    double tax = 0;                // ssprice
    double upkeep = 0;             // wxprice, maintenance and other costs

    SettledIncome &operator+=(const SettledIncome &other);
    // Each sum rounded to the fen, as the reports show and split them.
    SettledIncome rounded() const;
};

// What of a period's income goes to the fiscal account, and its split.
struct IncomeSplit {
    double toAccount = 0;      // income − tax − upkeep
    double returned = 0;       // returned to the unit
    double pooled = 0;         // pooled by the government
    double companyFunds = 0;   // of the pooled part, the company's business funds
};

// The pooling kind (hzfmb.a8) of a unit whose net income the government pools at 35 %.
inline QString PooledByGovernmentKind() { return QStringLiteral("政府统筹"); }

// The split of the sums (rounded to the fen first): a unit of the kind '政府统筹' gets back 65 % of
// the net income and the government pools 35 %, of which the company's business funds are 6 % of
// income less tax; any other unit (also one of no kind) hands 6 % of income less tax to the pool
// and gets back the rest. Amounts are in fen, each percentage rounded half away from zero; the
// returned part is the total less the pooled one, so the two always add up to what goes to the
// account.
IncomeSplit SplitIncome(const SettledIncome &sums, const QString &poolingKind);

// ---------------------------------------------------------------- the unit summary card

struct UnitSummaryRequest {
    QString unitCode;   // the unit clicked in the unit list
    QString year;       // "2007"
    DateBasis basis = DateBasis::Deadline;
};

// "统  计" of the unit summary card: twelve lines, the previous December (" 12月") and the months
// 01 to 11 of the year, each with the month's sums, the sums since 1 December and their split.
// The unit is chosen as ReportedUnitName says; the items are those of leases registered under a
// unit of the scope. Replaces `run` when it commits; returns the unit's name (the printed 产权单位).
QString RunUnitSummary(const db::Database &db, const Session &session, const UnitScope &scope,
                       const UnitSummaryRequest &request, ScratchRun &run);
// The card's columns: field and grid caption ("收入|本月数"), in the grid's order.
QList<QPair<QString, QString>> UnitSummaryColumns();
// The run's lines for the grid, in month order.
ListQuery UnitSummaryList(const ScratchRun &run);
// The printed card (A4 landscape) of the run's lines for the unit.
report::LaidOutDocument UnitSummaryDocument(const db::Database &db, const ScratchRun &run, const QString &unitName);

// ---------------------------------------------------------------- the income report

struct IncomeReportRequest {
    QString year;    // "2007"
    QString month;   // "01" … "12"
    DateBasis basis = DateBasis::Deadline;
    bool allUnits = false;   // "全部": every unit of the unit library the operator may see
    QString unitCode;        // otherwise the unit clicked in the unit list
};

// The first day of the year so far of a month: 1 December of the year before for "01" to "11",
// 1 December of the year for "12".
QString IncomeYearStart(const QString &year, const QString &month);

// "统  计" of the income report: a line per unit (its name in code, its code in address) with the
// month's sums, those of the year so far (IncomeYearStart to the month's "-31"), what goes to the
// fiscal account and its split, in unit code order. Without "全部" the clicked unit's line alone
// (chosen as ReportedUnitName says). The items are those of leases registered under a unit of the
// scope. Replaces `run` when it commits; returns the number of lines.
int RunIncomeReport(const db::Database &db, const Session &session, const UnitScope &scope,
                    const IncomeReportRequest &request, ScratchRun &run);
// The report's columns: field and grid caption, in the grid's order; the seven month columns the
// "年报表" hides are IncomeReportMonthFields().
QList<QPair<QString, QString>> IncomeReportColumns();
QStringList IncomeReportMonthFields();
// The run's lines for the grid, by unit code.
ListQuery IncomeReportList(const ScratchRun &run);
// The printed report (A4 landscape) of the run's lines for the month ("2007年9月"); its running
// numbers start from 1.
report::LaidOutDocument IncomeReportDocument(const db::Database &db, const ScratchRun &run, const QString &year,
                                             const QString &month);

}  // namespace quorin::leases
