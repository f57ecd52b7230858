/*
 * Prepares the database for the other-asset tests and plants cards in it without going through a
 * form. SetUp adds two modules and six table names to lists that are kept for the whole test
 * program, then hands over to AssetsDb; after that storeCard can insert a row and give back its
 * id.
 */
#include "OtherDb.h"

#include "assets/other/OtherModule.h"
#include "ui/CoreModule.h"

namespace quorin::other::test {

void OtherDb::SetUp()
{
    // the schema is the modules' (made with the first test); each test starts without cards
    assets::test::ProgramModules().add(ui::coreModule());
    assets::test::ProgramModules().add(otherModule());
    QStringList &tables = assets::test::ProgramTables();
    for (const char *table : {"earth", "things", "clothing", "relic", "qtlose", "cardtrail"}) {
        // The list outlives a test, so without this check every SetUp would append the same names
        // again.
        if (!tables.contains(QString::fromLatin1(table)))
            tables << QString::fromLatin1(table);
    }
    AssetsDb::SetUp();
}

int OtherDb::storeCard(const QString &table, const QString &number, const QString &unit, const QVariantMap &extra)
{
    QVariantMap row{{"code", number},
                    {"dwbm", unit},
                    {"dwname", unit == QLatin1String("U1") ? QStringLiteral("第一中学") : QStringLiteral("第二中学")},
                    {"name", QStringLiteral("样品")},
                    {"state", QStringLiteral("0")},
                    {"total", 100.0},
                    {"optiondate", QStringLiteral("2023-03-01")}};
    // Defaults go in first, so a column given in extra wins: {"total", 40.0} replaces 100.0.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        row.insert(it.key(), it.value());
    QStringList marks;
    QVariantList values;
    // The map runs in key order, the order of row.keys() below, so each value meets its own
    // column.
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        marks << QStringLiteral("?");
        values << it.value();
    }
    db().execute(QStringLiteral("insert into %1 (%2) values (%3)")
                     .arg(table, row.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                 values);
    // The number need not be unique in the table; the highest id is the row just inserted.
    return db().scalar(QStringLiteral("select max(id) from %1 where code=?").arg(table), {number}).toInt();
}

}  // namespace quorin::other::test
