/*
 * Prepares the database for the ledger and report tests and gives them direct ways to store and
 * read rows. SetUp lays fixed code lists and empty result tables over the building fixture and
 * then starts the form driver. The store helpers merge a default row with the caller's changes and
 * send it through storeRowForReports. After a form has run, operatorRows fetches what it produced
 * for this operator's run, and codesOf reduces that to card numbers.
 */
#include "ReportsFixture.h"

namespace quorin::buildings::test {

void ReportsDb::SetUp()
{
    BuildingsDb::SetUp();
    // Both lists are cleared first, so they hold exactly the entries below and no others.
    db().execute(QStringLiteral("delete from classify where classify in ('房屋用途', '二级部门')"));
    const QString entry = QStringLiteral("insert into classify (classify, code, name) values (?, ?, ?)");
    db().execute(entry, {QStringLiteral("房屋用途"), QStringLiteral("01"), QStringLiteral("办公")});
    db().execute(entry, {QStringLiteral("房屋用途"), QStringLiteral("02"), QStringLiteral("教学")});
    db().execute(entry, {QStringLiteral("房屋用途"), QStringLiteral("03"), QStringLiteral("宿舍")});
    db().execute(entry, {QStringLiteral("二级部门"), QStringLiteral("01"), QStringLiteral("总务处")});
    db().execute(entry, {QStringLiteral("二级部门"), QStringLiteral("02"), QStringLiteral("后勤处")});
    // Emptied for each test, so rows found in these tables later come from the test itself.
    for (const char *table : {"housels", "allhouse", "tempaddsub", "tempfw"})
        db().execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
    // Comes last, when the code lists that the forms offer are already in place.
    startForms(db(), session);
}

void ReportsDb::storeRowForReports(const QString &table, const QVariantMap &row)
{
    QStringList marks;
    QVariantList values;
    // QVariantMap iterates in key order and keys() returns the same order, so columns, marks and
    // values line up: {code, dwbm} becomes "(code,dwbm) values (?,?)" with the two values in that
    // order.
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        marks << QStringLiteral("?");
        values << it.value();
    }
    // Only the values are bound. Table and column names go into the statement as text and must be
    // valid names.
    db().execute(QStringLiteral("insert into %1 (%2) values (%3)")
                     .arg(table, row.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                 values);
}

void ReportsDb::storeExpansionForReports(const QString &code, const QString &unit, const QVariantMap &extra)
{
    QVariantMap row{{"code", code},           {"dwbm", unit},           {"name", QStringLiteral("教学楼扩建")},
                    {"uses", QStringLiteral("办公")}, {"engrossarea", 10.0},  {"buildarea", 50.0},
                    {"usearea", 40.0},        {"total", 1000.0},        {"state", QStringLiteral("0")},
                    {"useoffice", QStringLiteral("00001.办公室")}, {"optiondate", QStringLiteral("2022-05-01")},
                    {"buildyear", QStringLiteral("2022-05-01")}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        row.insert(it.key(), it.value());
    storeRowForReports(QStringLiteral("houseexpand"), row);
}

void ReportsDb::storeDisposalForReports(const QString &code, const QString &unit, const QVariantMap &extra)
{
    QVariantMap row{{"code", code},         {"dwbm", unit},        {"name", QStringLiteral("教学楼")},
                    {"uses", QStringLiteral("办公")}, {"buildarea", 800.0}, {"total", 10000.0},
                    {"optiondate", QStringLiteral("2023-06-01")}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        row.insert(it.key(), it.value());
    storeRowForReports(QStringLiteral("houselose"), row);
}

QList<QVariantMap> ReportsDb::operatorRows(const QString &table, const QString &columns) const
{
    // The filter on run.id keeps out rows of otherRun, which may stand in the same table.
    return db().rows(QStringLiteral("select %1 from %2 where runid=? order by xh").arg(columns, table), {run.id});
}

QStringList ReportsDb::codesOf(const QList<QVariantMap> &rows)
{
    // A row without a code column adds an empty string, so the list stays as long as the rows.
    QStringList codes;
    for (const QVariantMap &row : rows)
        codes << row.value(QStringLiteral("code")).toString();
    return codes;
}

}  // namespace quorin::buildings::test
