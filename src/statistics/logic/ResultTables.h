#pragma once
// The result tables of the class statistics:
//   gz16tj  the eleven-class table: per class its quantity (or area) in price and its value in total;
//   gz4tj   the four-class table of budget units, with the columns of gz16tj;
//   gz16zj  the eleven-class increase/decrease table: opening, additions, decreases and closing;
//   gz6zj   the six-class increase/decrease table, with the columns of gz16zj;
//   gz4zj   the four-class increase/decrease table of budget units, with the columns of gz16zj;
//   gzbdb   the eleven-class change table: opening, increase and decrease split by kind, end;
//   bmb     the distribution over units: per unit the quantity and value of each kind and the total;
//   zcfxtj  the bars of a distribution chart: a label (usedirection) and a value (total).
// A statistic fills one only to list, print or chart it back, and several workstations run the
// same statistic at once, so each is a scratch table (core/data/ScratchRuns.h): every run writes
// under a run id of its own, and its grid, print and chart read that run alone. dwbm names the unit
// of a row where it has one (the unit of a bmb row).

#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/ScratchRuns.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::statistics {

void DeclareStatisticsResultTables(db::SchemaRegistry &schema);

// The columns of each table a statistic writes and lists, in their order.
QStringList ElevenClassFields();        // gz16tj: classify, code, name, specify, price, num, total
QStringList IncreaseDecreaseFields();   // gz16zj and gz6zj: classify, name, startnum ... endtotal
QStringList DistributionFields();       // bmb: xh, name, yqsl, yqje ... wwje, hj

// Writes the rows as a new run of the table that replaces `run`,
// in one transaction, numbered in the order given; `run` becomes the new run once it committed.
void WriteResultRun(const db::Database &db, const Session &session, const QString &table, const QList<QVariantMap> &rows,
                    ScratchRun &run);

// One bar of the distribution chart: a unit's name and its total value.
struct DistributionBar {
    QString name;
    double total = 0;
};
// The bars of a run of bmb, in the order its rows were written; none for a run of another table,
// of another operator or one that is gone.
QList<DistributionBar> DistributionBars(const db::Database &db, const Session &session, const QString &runId);
// The bars of a run of zcfxtj (a distribution chart's own sums: usedirection, total), in order.
QList<DistributionBar> ChartBars(const db::Database &db, const Session &session, const QString &runId);

}  // namespace quorin::statistics
