/*
 * Checks that an operator barred from a unit neither sees nor changes its rows.
 * SeedBarredUnitWorld puts the barred unit BU and its subunit BU2 below U1 and returns a session
 * that knows the bar. CheckBarredUnitCase then runs a case's list and write under three scopes and
 * compares BU's rows with a snapshot taken before. Tables given to it must already hold rows of
 * BU.
 */
#include "BarredUnit.h"

#include <ostream>

#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/Units.h"

namespace quorin::assets::test {

namespace {

// A leak is recognised by these marks alone, so test rows of BU need BAR or 禁区 in a text that a
// list would show.
bool namesBarred(const QString &text)
{
    return text.contains(QStringLiteral("BAR")) || text.contains(QStringLiteral("禁区"));
}

// BU's rows of the tables, in a stable order, as texts.
QStringList barredRows(const db::Database &db, const QStringList &tables)
{
    QStringList rows;
    for (const QString &table : tables) {
        for (const QVariantMap &row : db.rows(QStringLiteral("select * from ") + table)) {
            QStringList values;
            const QString unit = row.value(QStringLiteral("dwbm")).toString().trimmed();
            // A row is BU's by its unit code or by a mark in any column. A table without dwbm
            // gives an empty unit here and is judged by the marks.
            bool barred = unit == kBarredUnit || unit == kBarredSubunit;
            for (auto it = row.cbegin(); it != row.cend(); ++it) {
                values << it.key() + QLatin1Char('=') + it.value().toString();
                barred = barred || namesBarred(it.value().toString());
            }
            if (barred)
                rows << table + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
    }
    // The select has no order of its own, and the snapshots are compared as whole lists; sorting
    // keeps a mere change of row order from failing the check.
    rows.sort();
    return rows;
}

}  // namespace

ListedTexts TextsOf(const QList<QVariantMap> &rows)
{
    ListedTexts texts;
    for (const QVariantMap &row : rows)
        for (const QVariant &value : row)
            texts << value.toString();
    return texts;
}

ListedTexts TextsOf(const db::Database &db, const ListQuery &query)
{
    return TextsOf(query.rows(db));
}

ListedTexts TextsOf(const report::LaidOutDocument &document)
{
    return document.allTexts();
}

void PrintTo(const BarredUnitCase &c, std::ostream *os)
{
    *os << c.name.toStdString();
}

Session SeedBarredUnitWorld(const db::Database &db, Session session)
{
    // Clearing first lets a test seed the world again without doubling the units or the bar.
    ClearBarredUnitWorld(db);
    const QString unit = QStringLiteral("insert into hzfmb (dwdm, a7, updwdm, a1, xx_1, shenh) values (?, ?, ?, ?, ?, '1')");
    // U1 may be there from another seed and is not removed by the clearing, so it is added only
    // when absent.
    if (db.scalar(QStringLiteral("select count(*) from hzfmb where dwdm='U1'")).toInt() == 0)
        db.execute(unit, {QStringLiteral("U1"), QStringLiteral("U1"), QStringLiteral(""), QStringLiteral("第一中学"), QStringLiteral("001")});
    db.execute(unit, {kBarredUnit, kBarredUnit, QStringLiteral("U1"), QStringLiteral("禁区中学"), QStringLiteral("001999")});
    db.execute(unit, {kBarredSubunit, kBarredSubunit, kBarredUnit, QStringLiteral("禁区分校"), QStringLiteral("001999001")});
    // BU's bar alone: BU2 below it is barred with it, as a bar given before the rights screen
    // barred the units below with it
    db.execute(QStringLiteral("insert into userright (code, userright, office) values (?, ?, 'F')"), {session.CurUserID, kBarredUnit});
    // The bars are read after the insert above, into the copy passed by value. The caller has to
    // go on with the returned session, as its own does not have the bar.
    session.loadBarredUnits(db);
    return session;
}

void ClearBarredUnitWorld(const db::Database &db)
{
    // U1 stays, whoever put it in.
    db.execute(QStringLiteral("delete from hzfmb where dwdm=? or dwdm=?"), {kBarredUnit, kBarredSubunit});
    db.execute(QStringLiteral("delete from userright where userright=? or userright=?"), {kBarredUnit, kBarredSubunit});
}

ScratchRun &BarredWorldChoice()
{
    // Kept between calls, so a new choice is saved under the same run object and a case can read
    // it later.
    static ScratchRun chosen;
    return chosen;
}

void ChooseBarredWorldUnits(const db::Database &db, const Session &session)
{
    // BU is handed over beside U1, so the choice itself asks for the barred unit.
    SaveCheckedUnits(db, session, {QStringLiteral("U1"), kBarredUnit}, BarredWorldChoice());
}

void CheckBarredUnitCase(const db::Database &db, const Session &session, const BarredUnitCase &c, const QStringList &tables)
{
    // Taken once, before the first scope. Without rows of BU every later comparison would hold
    // whatever the case did.
    const QStringList seeded = barredRows(db, tables);
    ASSERT_FALSE(seeded.isEmpty()) << "BU has no rows to guard";
    const struct {
        const char *extent;
        UnitScope scope;
    } extents[] = {
        {"current unit", session.unitScope()},
        {"with the units below", session.unitScopeWithSubunits(db)},
        {"every visible unit", session.unitScopeOfVisibleUnits()},
    };
    const bool subunitSeeded =
        db.scalar(QStringLiteral("select count(*) from hzfmb where dwdm=?"), {kBarredSubunit}).toInt() > 0;
    for (const auto &e : extents) {
        SCOPED_TRACE(e.extent);
        // A scope that contains BU ends the whole check, since the list and the write would then
        // be allowed to reach it.
        ASSERT_FALSE(e.scope.contains(kBarredUnit));
        if (subunitSeeded) {   // a world of a subsystem's own may have no BU2
            ASSERT_FALSE(e.scope.contains(kBarredSubunit));
        }
        if (c.list) {
            ListedTexts listed;
            // A refusal leaves the list empty. That passes, unless the case says it lists rows of
            // its own, which must then appear in each of the three scopes.
            try {
                listed = c.list(db, session, e.scope);
            } catch (const Refusal &) {
                // a list may refuse a unit outside its scope outright
            }
            for (const QString &text : listed)
                EXPECT_FALSE(namesBarred(text)) << "listed: " << text.toStdString();
            if (c.listsOwnRows) {
                EXPECT_FALSE(listed.isEmpty()) << "the list shows no row at all";
            }
        }
        if (c.write) {
            try {
                c.write(db, session, e.scope);
            } catch (const Refusal &) {
                // refusing is what a write of BU's rows should do
            }
        }
        // Compared after the list as well as the write, so any row of BU added, changed or deleted
        // by either shows up, under the name of the scope.
        EXPECT_EQ(barredRows(db, tables), seeded);
    }
}

}  // namespace quorin::assets::test
