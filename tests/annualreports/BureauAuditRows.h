#pragma once
// Rows of the bureau's fixed-asset table (G_GDZCB) and balance sheet (G_ZCFZB) for the audit's
// tests: a unit's year given as its row numbers and amounts, written by the bureau's fixture.

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

#include "BureauDb.h"
#include "core/db/Database.h"

namespace quorin::annualreports::test {

struct BalanceRow {
    int row = 0;
    std::optional<double> begins;
    std::optional<double> ends;
    QString name = QStringLiteral("项目");
};

inline QVariant Amount(std::optional<double> value)
{
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::Double));
}

inline void InsertAssetRows(const QString &unit, const QString &year, const QList<QPair<int, std::optional<double>>> &rows,
                            const QString &flag = QStringLiteral("0"))
{
    for (const auto &[row, value] : rows)
        BureauDb::fixedAsset(unit, unit + QStringLiteral("单位"), row, QStringLiteral("项目"), Amount(value), year, flag);
}

inline void InsertBalanceRows(const QString &unit, const QString &year, const QList<BalanceRow> &rows,
                              const QString &flag = QStringLiteral("0"))
{
    for (const BalanceRow &r : rows)
        BureauDb::balance(unit, unit + QStringLiteral("单位"), r.row,
                          r.name.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(r.name), Amount(r.begins),
                          Amount(r.ends), year, flag);
}

// The flagged units and years of a table, "U1 2007", in order.
inline QStringList FlaggedYears(const db::Database &db, const QString &table, const QString &yearColumn)
{
    QStringList flagged;
    for (const QVariantMap &r : db.rows(QStringLiteral("select distinct comid, %2 as yr from %1 where cw='1' order by comid, yr")
                                            .arg(table, yearColumn)))
        flagged << r.value(QStringLiteral("comid")).toString() + QLatin1Char(' ') + r.value(QStringLiteral("yr")).toString();
    return flagged;
}

}  // namespace quorin::annualreports::test
