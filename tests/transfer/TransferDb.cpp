/*
 * Sets up the database the transfer tests run against, on top of the asset tests' fixture. Modules
 * are registered first, then the database is made, then the transfer tables join the program's
 * table list, and only then does the base set-up run. The list needs that order, since some table
 * names are looked up by role and are known only once the schemas are declared.
 */
#include "TransferDb.h"

#include "CardRegisterModules.h"
#include "assets/intangible/IntangibleModule.h"
#include "statistics/StatisticsModule.h"
#include "transfer/TransferModule.h"
#include "transfer/logic/ReportTables.h"
#include "transfer/logic/TransferTables.h"
#include "transfer/logic/UploadStamp.h"

namespace quorin::transfer::test {

QStringList TransferDb::transferTables()
{
    QStringList tables = StampedCardTables() + StampedStatisticsTables() + ReportedParadoxTables();
    tables.removeAll(QStringLiteral("classify"));   // the asset tests' departments stay
    // the report files' snapshots and staging tables, the tables their intakes fill
    for (const QString &t : AnnualReportFileTables() + PropertyRightsStagingTables() + PublicResourceStagingTables())
        tables << t.toLower();
    // Names are lower-cased because removeDuplicates() compares case-sensitively; the same table
    // spelled in two cases would otherwise stay twice.
    for (const QString &t : AnnualIntakeTables())
        if (t != QStringLiteral("classify"))
            tables << t.toLower();
    for (const QuickReportTable &t : QuickReportTables())
        tables << t.kept << t.staged;
    tables << QStringLiteral("hzfmb_nb") << QStringLiteral("hzfmb_gg") << QStringLiteral("vrk_ggzygl")
           << QStringLiteral("vrk_wdgl") << QStringLiteral("gz11zj") << QStringLiteral("bmc");
    tables.removeDuplicates();
    return tables;
}

void TransferDb::insert(const db::Database &db, const QString &table, const QVariantMap &values)
{
    QStringList marks;
    QVariantList params;
    // A QVariantMap iterates in key order and keys() returns the same order, so the n-th value
    // meets the n-th column name.
    for (auto it = values.begin(); it != values.end(); ++it) {
        marks << QStringLiteral("?");
        params << it.value();
    }
    db.execute(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, values.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
               params);
}

void TransferDb::addTransferModules()
{
    ModuleList &modules = assets::test::ProgramModules();
    // transferModule() is added last below, so its presence means the modules before it were added
    // too.
    if (modules.modules().contains(&transferModule()))
        return;
    assets::test::AddCardRegisterModules(modules);
    modules.add(statistics::statisticsModule());
    modules.add(intangible::intangibleModule());
    modules.add(transferModule());
}

void TransferDb::SetUp()
{
    addTransferModules();
    // the tables the transfers find by their roles are known once the schemas are declared
    database();
    // A function-local static runs its initialiser once per program, so later tests do not append
    // the same names again.
    static const bool listed = [] {
        assets::test::ProgramTables() << transferTables() << QStringLiteral("fmb");
        return true;
    }();
    Q_UNUSED(listed);
    AssetsDb::SetUp();
}

}  // namespace quorin::transfer::test
