#pragma once
// Rows of the bureau's fixed-asset table (G_GDZCB) and balance sheet (G_ZCFZB) for the audit's
// tests: a unit's year given as its row numbers and amounts.

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

#include "AnnualReportsDb.h"
#include "core/db/Database.h"

namespace quorin::annualreports::test {

// The annual report tables' database with the two bureau tables empty (the database lives on
// from test to test).
class BureauAuditDb : public AnnualReportsDb {
protected:
    void SetUp() override
    {
        AnnualReportsDb::SetUp();
        db().execute(QStringLiteral("delete from g_gdzcb"));
        db().execute(QStringLiteral("delete from g_zcfzb"));
    }
};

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

inline void InsertAssetRows(const db::Database &db, const QString &unit, const QString &year,
                            const QList<QPair<int, std::optional<double>>> &rows, const QString &flag = QStringLiteral("0"))
{
    for (const auto &[row, value] : rows)
        db.execute(QStringLiteral("insert into g_gdzcb (comid, comname, gbyear, rowss, gbname, moneys, cw) values (?,?,?,?,?,?,?)"),
                   {unit, unit + QStringLiteral("单位"), year, row, QStringLiteral("项目"), Amount(value), flag});
}

inline void InsertBalanceRows(const db::Database &db, const QString &unit, const QString &year, const QList<BalanceRow> &rows,
                              const QString &flag = QStringLiteral("0"))
{
    for (const BalanceRow &r : rows)
        db.execute(QStringLiteral("insert into g_zcfzb (comid, comname, zbyear, rowss, zbname, begins, ends, cw) values (?,?,?,?,?,?,?,?)"),
                   {unit, unit + QStringLiteral("单位"), year, r.row, r.name.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(r.name),
                    Amount(r.begins), Amount(r.ends), flag});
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
