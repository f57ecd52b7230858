// The category detail and summary query on both engines, over the all-assets world
// (AllAssetsWorld.h) with a few vehicles: each tab's cards in use, the panel's conditions (the
// classification code as a prefix, the eleven-class entries ORed, typed texts matched literally),
// the vehicles' value limit, the per-unit sums and the picked classification codes.

#include <gtest/gtest.h>

#include "AllAssetsWorld.h"
#include "AnalysesQueryDb.h"
#include "ReportCards.h"
#include "analyses/logic/CategoryQueries.h"
#include "assets/common/logic/UnitSelection.h"
#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"

namespace quorin::analyses::test {

namespace {

using namespace Qt::StringLiterals;

// The fixture adds three vehicles to the all-assets world, copies the unit names onto the cards
// and saves the choice of units under U1. The tests then go through detail() or call
// CategorySummary with the same choice.
class CategoryQueries : public AnalysesQueryDb {
protected:
    void SetUp() override
    {
        AnalysesQueryDb::SetUp();
        SeedAllAssetsWorld(db());
        // No registration date is given, so these vehicles fall out as soon as a date condition is
        // on.
        const QString vehicle = u"insert into apparatus (dwbm,fixtureno,name,classifyno,class11,num,price,sign) values (?,?,?,?,'05',1,?,'0')"_s;
        db().execute(vehicle, {"U2", "V1", "轿车", "53101000", 200000});
        db().execute(vehicle, {"U2", "V4", "旧轿车", "53102000", 5000});   // exactly the limit: not listed
        db().execute(vehicle, {"U3", "V3", "客车", "04130100", 300000});
        // The summaries show the name held on the card itself, so it is filled from the unit
        // table. This follows the inserts above, or the vehicles would be left without a name.
        for (const char *t : {"apparatus", "fitment", "house", "books", "earth"})
            db().execute(u"update %1 set dwname=(select a1 from hzfmb where hzfmb.dwdm=%1.dwbm)"_s.arg(QString::fromLatin1(t)));
        assets::UnitSelection selection;
        selection.listUnit = u"U1"_s;
        assets::SelectUnits(db(), session, selection, chosen);
    }
    // The code column differs by tab: the default suits equipment and vehicles, while buildings
    // and books need code and furniture needs fitmentno.
    QStringList detail(CategoryTab tab, const CategoryConditions &c, const QString &code = u"fixtureno"_s) const
    {
        QStringList out;
        for (const QVariantMap &r : CategoryDetail(chosen, session.unitScopeOfVisibleUnits(), tab, c).rows(db()))
            out << r.value(code).toString();
        out.sort();   // the order of unit names is the engine's
        return out;
    }
};

TEST_F(CategoryQueries, TheConditionsSelectTheCardsInUseOfTheTab)
{
    CategoryConditions none;
    CategoryConditions classes;
    classes.classesOn = true;
    // An entry is the class code, a dot and a label, with or without a space before the dot. A1
    // and A2 are found through 07 and A4 through 08.
    classes.classEntries = {u"07 .电子产品及通讯设备"_s, u"08 .仪器仪表及量具衡器类"_s};
    CategoryConditions building;
    building.classesOn = true;
    building.classEntries = {u"021.房屋"_s};
    CategoryConditions prefix;
    prefix.codeOn = true;
    prefix.code = u"0801"_s;
    CategoryConditions inside;
    inside.codeOn = true;
    // Meant to stand inside a code but not at its start; the prefix match therefore finds nothing.
    inside.code = u"0101"_s;
    CategoryConditions percent;
    percent.namesOn = true;
    // The percent sign finds A2 and the quote finds A4. As a wildcard it would have returned all
    // six cards.
    percent.names = {u"%"_s, u"O'"_s};
    CategoryConditions dates;
    dates.datesOn = true;
    dates.start = u"2019-01-01"_s;
    dates.end = u"2020-12-31"_s;
    struct Case {
        const char *what;
        CategoryTab tab;
        CategoryConditions conditions;
        QStringList expected;
    };
    // V4 shows the limit: at exactly 5000 it is listed as equipment but not as a vehicle. The
    // disposed A3 appears in neither tab.
    const QList<Case> cases{
        {"equipment", CategoryTab::Equipment, none, {u"A1"_s, u"A2"_s, u"A4"_s, u"V1"_s, u"V3"_s, u"V4"_s}},
        {"two classes ORed", CategoryTab::Equipment, classes, {u"A1"_s, u"A2"_s, u"A4"_s}},
        {"a building class on equipment", CategoryTab::Equipment, building, {}},
        {"a code prefix", CategoryTab::Equipment, prefix, {u"A4"_s}},
        {"a code inside", CategoryTab::Equipment, inside, {}},
        {"literal names", CategoryTab::Equipment, percent, {u"A2"_s, u"A4"_s}},
        {"dates", CategoryTab::Equipment, dates, {u"A1"_s, u"A2"_s}},
        {"vehicles over 5000 with a vehicle code", CategoryTab::Vehicles, none, {u"V1"_s, u"V3"_s}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(detail(c.tab, c.conditions), c.expected) << c.what;
    // the eleven-class entries do not reach the buildings
    EXPECT_EQ(detail(CategoryTab::Buildings, building, u"code"_s), QStringList{u"H1"_s});
    EXPECT_EQ(detail(CategoryTab::Furniture, none, u"fitmentno"_s), QStringList{u"F1"_s});
    // The only book, B1, was lost at a stocktaking, so the tab is empty although the table is not.
    EXPECT_TRUE(detail(CategoryTab::Books, none, u"code"_s).isEmpty());

    CategoryConditions bad;
    bad.datesOn = true;
    bad.start = u"2019-1-1x"_s;
    bad.end = u"2019-12-31"_s;
    EXPECT_THROW(CategoryCondition(CategoryTab::Equipment, bad), Refusal);
}

TEST_F(CategoryQueries, EachTabListsTheCardsHeldOnTheBooksIdleOnesIncluded)
{
    // of each kind in U2 an idle card (X8), one lost at a stocktaking (X2) and one not yet accepted (X4);
    // the equipment are vehicles over the limit
    const QVariantMap vehicle{{u"class11"_s, u"05"_s}, {u"classifyno"_s, u"53101000"_s}};
    // Fifteen cards: three states for each of five kinds. The codes repeat from kind to kind,
    // which does no harm as each tab reads its own kind. At 9000 and with a vehicle code, the
    // equipment also passes the vehicle limit of 5000.
    for (const char *kind : {"equipment", "buildings", "land", "furniture", "books"})
        for (const char *state : {"8", "2", "4"})
            assets::test::InsertReportCard(db(), {.kind = QString::fromLatin1(kind), .code = u"X"_s + QString::fromLatin1(state),
                                                  .unit = u"U2"_s, .count = 1, .value = 9000, .state = QString::fromLatin1(state),
                                                  .extra = QString::fromLatin1(kind) == u"equipment"_s ? vehicle : QVariantMap{}});
    const struct {
        CategoryTab tab;
        const char *kind;
        QStringList expected;
    } cases[] = {
        {CategoryTab::Equipment, "equipment", {u"A1"_s, u"A2"_s, u"A4"_s, u"V1"_s, u"V3"_s, u"V4"_s, u"X8"_s}},
        {CategoryTab::Vehicles, "equipment", {u"V1"_s, u"V3"_s, u"X8"_s}},
        {CategoryTab::Buildings, "buildings", {u"H1"_s, u"X8"_s}},
        {CategoryTab::Land, "land", {u"E1"_s, u"X8"_s}},
        {CategoryTab::Furniture, "furniture", {u"F1"_s, u"X8"_s}},
        {CategoryTab::Books, "books", {u"X8"_s}},
    };
    // KindOf supplies the code column of each kind, so the loop does not have to spell the names
    // out.
    for (const auto &c : cases)
        EXPECT_EQ(detail(c.tab, {}, KindOf(QString::fromLatin1(c.kind)).codeColumn), c.expected) << c.kind;
    // Only X8 is summed: one card of 9000. With X2, X4 and the lost B1 it would be four cards and
    // 30000.
    QStringList summed;
    for (const QVariantMap &r : CategorySummary(chosen, session.unitScopeOfVisibleUnits(), CategoryTab::Books, {}).rows(db()))
        summed << QString::number(r.value(u"recno"_s).toInt()) + u"|"_s + QString::number(r.value(u"total"_s).toDouble());
    EXPECT_EQ(summed, QStringList{u"1|9000"_s});
}

TEST_F(CategoryQueries, TheSummariesAddUpEachUnit)
{
    // Returns each row as the unit name followed by the wanted fields, read as doubles so that
    // both engines' number types print alike.
    const auto sums = [&](CategoryTab tab, const QStringList &fields) {
        QStringList out;
        for (const QVariantMap &r : CategorySummary(chosen, session.unitScopeOfVisibleUnits(), tab, {}).rows(db())) {
            QStringList cells{r.value(u"dwname"_s).toString()};
            for (const QString &f : fields)
                cells << QString::number(r.value(f).toDouble());
            out << cells.join(u"|"_s);
        }
        return out;
    };
    // one row per unit name (the order of names is the engine's)
    QStringList equipment = sums(CategoryTab::Equipment, {u"num"_s, u"price"_s});
    equipment.sort();
    // 第二中学 has A1, A2, V1 and V4: 5000 + 800 + 200000 + 5000 = 210800. 第三中学 has A4 at 0 and V3 at
    // 300000. The vehicle limit plays no part in the equipment tab.
    EXPECT_EQ(equipment, (QStringList{u"第三中学|2|300000"_s, u"第二中学|4|210800"_s}));
    EXPECT_EQ(sums(CategoryTab::Land, {u"area"_s, u"total"_s}), QStringList{u"第三中学|1000|80000"_s});
    // B1 is put back in use so that there is a book to sum. The result keeps cards and copies
    // apart: recno counts one card, num adds up its 100 copies.
    db().execute(u"update books set state='0'"_s);
    EXPECT_EQ(sums(CategoryTab::Books, {u"recno"_s, u"num"_s, u"total"_s}), QStringList{u"第二中学|1|100|3000"_s});
}

TEST(ClassPicking, ANumberWritesItsCode)
{
    // A number is padded to at least two digits, so 1 becomes 01, while 201 is already longer and
    // stays as it is.
    EXPECT_EQ(PickedClassCode(1), u"01"_s);
    EXPECT_EQ(PickedClassCode(201), u"201"_s);
    // Position and number are separate things: the fourth entry of the tree carries 99, so a code
    // has to be made from the number and not from the index.
    EXPECT_EQ(NationalClassTree().at(3).number, 99);
    EXPECT_EQ(NationalClassTree().at(3).children.first().number, 6);
    EXPECT_EQ(EducationClassTree().first().children.at(1).children.first().number, 201);
}

}  // namespace

}  // namespace quorin::analyses::test
