// The class-table viewers: each of the seven shows one unit's rows of a year (of every year where
// the year does not count) and the sums over the units ticked, within the units the operator may
// see; the change table places a unit's rows by class code; and the laid-out pages.

#include <gtest/gtest.h>

#include "QuickReportsDb.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "quickreports/logic/ClassTableViewers.h"

namespace quorin::quickreports::test {

namespace {

using namespace Qt::StringLiterals;

class ClassTableViewers : public QuickReportsDb {
protected:
    void SetUp() override
    {
        QuickReportsDb::SetUp();
        seedDisposalWorld(db());
        // The tests compare whole lists of rows and years, so a row left by the seeded world would
        // break them.
        for (const char *table : {"gz11tj", "gz6zj", "sbgz11zj", "gz4tj", "gz4zj", "gz16tj", "gz16zj", "gzbdb"})
            db().execute(u"delete from "_s + QString::fromLatin1(table));
    }

    // A row of a viewer's table: the class, its name, the first figure and the last one.
    void put(const ClassTableViewer &v, const char *unit, const char *year, const char *classify, double first,
             double last)
    {
        // The figures start at index 2 of the viewer's fields. A viewer needs at least two of
        // them, or the insert would name one column twice.
        const QStringList fields = ClassTableFields(v);
        // Table and column names cannot be bound as parameters, so they are put into the text; the
        // values are bound.
        db().execute(u"insert into %1 (dwbm, nd, classify, name, %2, %3) values (?, ?, ?, ?, ?, ?)"_s.arg(
                         v.table, fields.at(2), fields.last()),
                     {QString::fromLatin1(unit), QString::fromLatin1(year), QString::fromLatin1(classify),
                      u"类"_s + QString::fromLatin1(classify), first, last});
    }

    // "classify name first last" of the rows.
    QStringList lines(const ClassTableViewer &v, const ListQuery &rows)
    {
        // The rows keep the order of the query, so the expected lists check the sorting too.
        // QString::number keeps six significant digits: 1000 prints as it is, but 1000000 would
        // print as 1e+06, so the figures put in should stay small.
        const QStringList fields = ClassTableFields(v);
        QStringList out;
        for (const QVariantMap &r : rows.rows(db()))
            out << u"%1 %2 %3 %4"_s.arg(r.value(u"classify"_s).toString(), r.value(u"name"_s).toString(),
                                        QString::number(r.value(fields.at(2)).toDouble()),
                                        QString::number(r.value(fields.last()).toDouble()));
        return out;
    }
};

TEST_F(ClassTableViewers, OneUnitsRowsOfTheYearAndTheSumsOfTheUnitsTicked)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    // The fixture has the same name as the function that returns the viewers and hides it here,
    // hence the full qualification.
    for (const ClassTableViewer &v : ::quorin::quickreports::ClassTableViewers()) {
        SCOPED_TRACE(v.unit.toStdString());
        // Class 02 goes in before 01, so the expected order cannot come from the order of
        // insertion.
        put(v, "U1", "2020-12-31", "02", 5, 500);
        put(v, "U1", "2020-12-31", "01", 1, 100);
        put(v, "U1", "2019-12-31", "01", 7, 700);
        put(v, "U2", "2020-12-31", "01", 2, 200);
        const QStringList own = lines(v, ClassTableUnitRows(v, scope, u"U1"_s, u"2020-12-31"_s));
        const QStringList sums = lines(v, ClassTableSums(v, scope, {u"U1"_s, u"U2"_s}, u"2020-12-31"_s));
        // Where the year counts, class 01 sums to 1 + 2 = 3 and 100 + 200 = 300. Where it does
        // not, the 2019 row joins in: 1 + 7 + 2 = 10 and 100 + 700 + 200 = 1000.
        if (v.byYear) {
            EXPECT_EQ(own, (QStringList{u"01 类01 1 100"_s, u"02 类02 5 500"_s}));
            EXPECT_EQ(sums, (QStringList{u"01 类01 3 300"_s, u"02 类02 5 500"_s}));
            // An empty year is refused rather than read as every year.
            EXPECT_THROW(ClassTableUnitRows(v, scope, u"U1"_s, QString()), Refusal);
        } else {
            // the eleven-class changes count every year
            EXPECT_EQ(own, (QStringList{u"01 类01 1 100"_s, u"01 类01 7 700"_s, u"02 类02 5 500"_s}));
            EXPECT_EQ(sums, (QStringList{u"01 类01 10 1000"_s, u"02 类02 5 500"_s}));
        }
        // An empty choice of units is refused by both kinds of viewer.
        EXPECT_THROW(ClassTableSums(v, scope, {}, u"2020-12-31"_s), Refusal);
        const QString page =
            ClassTableDocument(db(), v, ClassTableUnitRows(v, scope, u"U1"_s, u"2020-12-31"_s), u"第一中学"_s).toPlainText();
        EXPECT_TRUE(page.contains(v.caption));
        EXPECT_TRUE(page.contains(u"单位：第一中学"_s));
        EXPECT_TRUE(page.contains(u"类02"_s));
    }
}

TEST_F(ClassTableViewers, TheYearsAndABarredUnit)
{
    // 2020-12-31 is stored twice and the later year goes in first, so the list must drop
    // duplicates and sort.
    db().execute(u"insert into gz16tj (dwbm, nd, classify) values ('U1', '2020-12-31', '01'), ('U2', '2019-12-31', '01'),"
                 " ('U1', '2020-12-31', '02')"_s);
    EXPECT_EQ(ClassTableYears(db(), session.unitScopeOfVisibleUnits()), (QStringList{u"2019-12-31"_s, u"2020-12-31"_s}));
    const ClassTableViewer &v = ClassTableViewerOf(u"hz11tj"_s);
    put(v, "U2", "2020-12-31", "01", 2, 200);
    db().execute(u"insert into userright (code, userright, office) values (?, 'U2', 'F')"_s, {session.CurUserID});
    // Taken again after the userright row, so that it is built with U2 already barred.
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    // A barred unit asked for by name gives no rows and no Refusal, unlike an empty choice of
    // units.
    EXPECT_TRUE(lines(v, ClassTableUnitRows(v, scope, u"U2"_s, u"2020-12-31"_s)).isEmpty());
    EXPECT_TRUE(lines(v, ClassTableSums(v, scope, {u"U2"_s}, u"2020-12-31"_s)).isEmpty());
    // 2019-12-31 stood in U2's row alone, so it leaves the list together with U2.
    EXPECT_EQ(ClassTableYears(db(), scope), QStringList{u"2020-12-31"_s});
}

TEST_F(ClassTableViewers, TheChangeTablePlacesEachRowByItsClass)
{
    // The one number sets three columns: a start of 2 gives startnum 2, endtotal 20 and xh 2, so a
    // cell of the grid tells which row it came from.
    const auto row = [this](const char *unit, const char *code, const char *name, double start) {
        db().execute(u"insert into gzbdb (dwbm, code, name, startnum, endtotal, xh) values (?, ?, ?, ?, ?, ?)"_s,
                     {QString::fromLatin1(unit), QString::fromLatin1(code), QString::fromUtf8(name), start, start * 10,
                      int(start)});
    };
    row("U1", "02", "房屋", 1);
    row("U1", "01", "土地", 2);
    row("U1", "", "其他", 3);
    // This row and 其他 both have an empty code, so the code alone cannot tell the total from the
    // rest.
    row("U1", "", "合  计", 4);
    row("U2", "05", "交通", 5);
    const QList<QStringList> grid = ChangeTableGrid(db(), session.unitScopeOfVisibleUnits(), u"U1"_s);
    // An assertion that stops the test, since the checks below index up to row 11.
    ASSERT_EQ(grid.size(), 12);
    // Code 01 lands in row 0 although it was inserted second; its first cell is startnum, its last
    // endtotal.
    EXPECT_EQ(grid.at(0).first(), u"2"_s);
    EXPECT_EQ(grid.at(0).last(), u"20"_s);
    EXPECT_EQ(grid.at(1).first(), u"1"_s);
    EXPECT_EQ(grid.at(11).first(), u"4"_s);
    // Neither 其他, which has no class code, nor U2's row of class 05 may appear in the rows
    // between.
    for (int r = 2; r < 11; ++r)
        EXPECT_TRUE(grid.at(r).first().isEmpty()) << r;
    // The page prints its own label, 2.房屋及构筑物, where the stored name is just 房屋.
    const QString page = ChangeTableGridDocument(grid, u"第一中学"_s, u"2020-01-01"_s, u"2020-12-31"_s).toPlainText();
    for (const char16_t *part : {u"固定资产变动情况表", u"单位：第一中学", u"2.房屋及构筑物", u"合  计:", u"2020-12-31"})
        EXPECT_TRUE(page.contains(QString::fromUtf16(part))) << QString::fromUtf16(part).toStdString();
}

}  // namespace

}  // namespace quorin::quickreports::test
