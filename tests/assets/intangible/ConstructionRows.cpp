/*
 * Builds a complete zjgc row from defaults, lets the caller's columns override them, inserts it
 * and reads the new id back by project number.
 */
#include "ConstructionRows.h"

#include "AssetsDb.h"

namespace quorin::intangible::test {

int StoreProject(const db::Database &db, const QString &number, const QString &unit, const QVariantMap &extra)
{
    QVariantMap row{{"itemcode", number},
                    {"itemname", QStringLiteral("项目") + number},
                    {"classifyno", QStringLiteral("023100")},
                    {"dwbm", unit},
                    {"state", QStringLiteral("在建")},
                    {"optiondate", QStringLiteral("2024-03-01")},
                    {"office", QStringLiteral("00001、办公室")},
                    {"fundbuildarea", 100.0},
                    {"act_engrossarea", 80.0},
                    {"appengrossarea", 20.0},
                    {"budgetsum", 1000.0}};
    // Inserting under an existing key replaces the default, so a test can change even the number
    // or unit given as arguments.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        row.insert(it.key(), it.value());
    assets::test::InsertRow(db, QStringLiteral("zjgc"), row);
    // The highest id is the latest row when a number is stored repeatedly.
    return db.scalar(QStringLiteral("select max(id) from zjgc where itemcode=?"), {number}).toInt();
}

}  // namespace quorin::intangible::test
