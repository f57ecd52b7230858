#pragma once
// The yearly rent card ("资产明细卡") of one lease document: the arrears carried from before the
// previous December, the rent of each contract year, and for the twelve months from the previous
// December to November of the chosen year one line per receipt (the month and its due on the
// first line of the month only) or, for a month without receipts, one line of its due, unpaid.
// The lines are a run of the lease reports' scratch table (LeaseReports.h).

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::leases {

// One contract year of a lease: from its start to one year later (the date text's year plus one),
// the last one cut to the lease's end and taking the end day too.
struct ContractYear {
    QString from;
    QString to;
    bool last = false;   // takes `to` itself
};
// The contract years from the start to the end (date texts, compared as text): none when either is
// empty or the end is not after the start.
QList<ContractYear> ContractYears(const QString &start, const QString &end);

struct YearlyRentCard {
    int year = 0;
    QString djh;
    bool found = false;            // the document exists in the scope; otherwise only the arrears are read
    // the document's header: zrbm, czkh, hth, enddate, num, bzjprice, tel, name
    QVariantMap header;
    double arrears = 0;            // unpaid of the items due before the previous December's first day
    QList<QVariant> yearRents;     // per contract year: the sum of its items' rent, null for none
    ScratchRun run;                // the lines: code, sbys, ysje, wsje, optiondate, pjh, skfs, bz
    QList<QVariantMap> lines;      // the run's lines in order
};

// "浏  览" of the card: the document `djh` (of a unit of the scope) for the year. Writes the lines
// as a new run of fzjhzb replacing `replaced`, in one transaction. A month's due is the sum over
// every rent item ending in the month of price + late fee + adjustment − remission; its receipts
// are those whose deadline lies in the month, by payment date.
YearlyRentCard RunYearlyRentCard(const db::Database &db, const Session &session, const UnitScope &scope,
                                 const QString &djh, int year, const ScratchRun &replaced = {});

// The printed card (A4 landscape): "“非转经”资产明细卡", the header, the arrears, the first five
// contract years' rents, and the lines (月份 and 应缴金额 on a month's first line only).
report::LaidOutDocument YearlyRentCardDocument(const YearlyRentCard &card);

}  // namespace quorin::leases
