#pragma once
// Depreciation accrual: one period's depreciation added to every accruing card of the depreciation
// base (zjbase), one row per card in the accrual history (fqzj); or, once before any period, the
// history of every card built up to a date. Rows of the two tables belong together by unit, kind
// and card number. Each run is one transaction: a failure at any card leaves both tables as they
// were.

#include <QDate>
#include <QString>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin::ledgers {

// Whole calendar months from one date to a later one; days within the month do not count
// (2002-01-31 to 2002-02-01 is one month, 2002-02-01 to 2002-02-28 none). 0 unless `to` is later.
int MonthsBetween(const QDate &from, const QDate &to);

// The net value in per cent of the book value, "87.50%"; "0.00%" for a book value of 0.
QString NetValueRate(double source, double net);

// What the accrual dialog offers: with no accrual yet, the current month and the history up to the
// end of the month before; after one, the period that follows the latest one (its day after, and 30
// days after that) and no history.
struct AccrualDefaults {
    QDate start;
    QDate end;
    QDate history;
    bool historyOffered = true;
};
AccrualDefaults AccrualDefaultsOf(const db::Database &db, const UnitScope &scope, const QDate &today = QDate::currentDate());

struct AccrualResult {
    int accrued = 0;    // fqzj rows written
    int overAge = 0;    // cards beyond their life, counted on
};

// The regular accrual of start..end over the scope's cards taken into use before start and not
// disposed of: an over-age card counts one more month beyond its life; every other card gets its
// monthly amount added (one fqzj row, its months, accumulated and net value moved on) and becomes
// over-age in the month that reaches its life. Refuses an end before the start and a period that
// overlaps one already accrued.
AccrualResult AccruePeriod(const db::Database &db, const UnitScope &scope, const QDate &start, const QDate &end,
                           const QDate &today = QDate::currentDate());

// The history of every card of the scope up to the date (one fqzj row each, months counted from
// the date taken into use; a card beyond its life gets its whole depreciable amount and becomes
// over-age, unless it was disposed of, which it stays). Refused once the scope has any accrual.
AccrualResult AccrueHistory(const db::Database &db, const UnitScope &scope, const QDate &date,
                            const QDate &today = QDate::currentDate());

namespace accrualmsg {
inline QString done() { return QStringLiteral("完成提取折旧!"); }
inline QString historyDone() { return QStringLiteral("完成提取历史折旧!"); }
// A run that found no card to accrue (an empty depreciation base, or every card disposed of).
inline QString nothingToAccrue() { return QStringLiteral("没有需要计提折旧的资产，未计提折旧。"); }
inline QString nothingForHistory() { return QStringLiteral("没有需要计提历史折旧的资产，未计提历史折旧。"); }
inline QString endBeforeStart() { return QStringLiteral("计提间期的结束日期不能早于开始日期！"); }
inline QString overlaps() { return QStringLiteral("该期间已计提过折旧，不能重复计提！"); }
inline QString historyAfterAccrual() { return QStringLiteral("已计提过折旧，不能再计提历史折旧！"); }
}  // namespace accrualmsg

}  // namespace quorin::ledgers
