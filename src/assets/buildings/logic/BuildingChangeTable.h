#pragma once
// The building increase/decrease table "建筑物增减表": for each use of the code list "房屋用途" the
// count, building area and value of the buildings and structures at the start of a period, the
// increases and decreases within it and the position at its end; cards whose use is empty or not
// in the list in a row "未分类" (only when there are such cards), then the totals row "合  计",
// which so covers every card. Expansions add area and value but never count. Every unit the
// operator may see is covered; a disposal belongs to the card of its code in the same unit.
//
// The result is the operator's rows of tempaddsub (ResultTables.h), in the order written.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/UnitScope.h"
#include "core/data/ListQuery.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
class TDataM1;
}  // namespace quorin

namespace quorin::buildings {

struct ChangeFigures {
    int num = 0;
    double build = 0;
    double total = 0;
};

struct ChangeRow {
    QString classify;   // the use, "未分类" or "合  计"
    ChangeFigures start, add, sub, end;
};

// The row labels of the cards without a known use and of the totals.
QString UnclassifiedUseLabel();
QString ChangeTotalsLabel();

// Computes the table for the period ("YYYY-MM-DD", both ends included) and replaces the
// operator's rows of tempaddsub with it (one transaction). Returns the rows written.
QList<ChangeRow> RunBuildingChangeTable(const db::Database &db, const Session &session, const UnitScope &scope, const QString &startDate,
                                        const QString &endDate);

// The list's fields (the thirteen columns of the table) and the operator's rows in order.
QStringList ChangeTableFields();
ListQuery ChangeTableList(const Session &session);
// Points the data module's Q_s_tempaddsub at the operator's rows and opens it.
void OpenChangeTable(TDataM1 &data, const Session &session);

// What the printed table shows: its labels ("单位：" + the own unit's name when the unit prints its
// name, else empty; "时间：" + start + " 至 " + end) and the operator's rows of tempaddsub in order.
struct ChangeTablePrint {
    QString unitLabel;
    QString periodLabel;
    QList<QVariantMap> rows;
};
ChangeTablePrint ReadChangeTableForPrint(const db::Database &db, const Session &session, const UnitScope &scope, const QString &startDate,
                                         const QString &endDate);

}  // namespace quorin::buildings
