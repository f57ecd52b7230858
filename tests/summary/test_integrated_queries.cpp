// The integrated management's queries on the equipment definition: the conditions as a table of
// cases over one seeded database, the totals and the per-unit comparison against the rows, the
// depreciation values, the single-unit view, the printed list, and the barred unit never listed
// or counted.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "IntegratedDb.h"
#include "core/data/Refusal.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "summary/logic/EquipmentIntegrated.h"
#include "summary/logic/IntegratedQueries.h"

namespace quorin::summary::test {

using namespace Qt::StringLiterals;

// Seeds six visible cards and one barred card, and offers the scope and the equipment design that
// the tests pass to each query. Most expected figures below are sums over these rows.
class IntegratedQueries : public IntegratedDb {
protected:
    void SetUp() override
    {
        IntegratedDb::SetUp();
        // more carries the columns that few cards have, such as cp. It is taken by value and
        // filled up here, and since insert replaces an existing key, the fixed arguments win over
        // the same key in more.
        const auto equipment = [](const char *unit, const char *number, const char16_t *name, const char *classifyno,
                                  double price, int num, const char *date, QVariantMap more = {}) {
            more.insert(u"fixtureno"_s, QString::fromLatin1(number));
            more.insert(u"name"_s, QString::fromUtf16(name));
            more.insert(u"classifyno"_s, QString::fromLatin1(classifyno));
            // Class numbers that begin with 5 belong to class11 05, the others to their first two
            // digits: 531010 gives 05, 071001 gives 07 and 081001 gives 08.
            more.insert(u"class11"_s, QString::fromLatin1(classifyno).left(1) == u"5"_s ? u"05"_s
                                                                                        : QString::fromLatin1(classifyno).left(2));
            more.insert(u"price"_s, price);
            more.insert(u"num"_s, num);
            more.insert(u"optiondate"_s, QString::fromLatin1(date));
            more.insert(u"sign"_s, u"0"_s);
            card(u"apparatus"_s, QString::fromLatin1(unit), more);
        };
        equipment("U1", "A001", u"电脑", "071001", 5000, 1, "2023-01-10", {{"classifyno_qt", u"1002"_s}});
        // The one visible card with a quantity above 1. Its price of 800 is the amount of the
        // whole card: the sums below add it once, not twice.
        equipment("U1", "A002", u"打印机", "071002", 800, 2, "2023-06-01");
        equipment("U2", "B001", u"小汽车", "531010", 200000, 1, "2024-02-01", {{"cp", u"京A12345"_s}});
        // The apostrophe in the name is there for the quote case below, which would break a
        // statement that pasted the typed text into its SQL.
        equipment("U2", "B002", u"O'Brien测量仪", "081001", 1500, 1, "2022-03-01");
        equipment("U2", "B003", u"摩托车", "531030", 9000, 1, "2024-03-01");
        // U3's card is visible but outside the chosen units, so it must stay out of the results
        // that go by the selection.
        equipment("U3", "C001", u"电脑", "071001", 4000, 1, "2023-02-01");
        // the barred unit's card, in the selection from before the bar
        equipment("BU", "BAR01", u"禁区设备", "071001", 7777, 77, "2023-01-01");
        // The listed name is a part of 摩托车, so the motor vehicle condition drops B003, while 小汽车
        // of B001 does not contain it and stays.
        db().execute(u"insert into sbdate (name) values ('摩托')"_s);
        // A001 is the one card with a depreciation base from the set-up; the other cards must show
        // 0.
        db().execute(u"insert into zjbase (classify, drinum, dwbm, monthzje, ljzj, zjns, monthzj) "
                     u"values ('设备', 'A001', 'U1', 50, 600, 10, 12)"_s);
    }

    // Returns the card numbers in the order of the query, so a comparison with a fixed list checks
    // the sorting too.
    QStringList codes(const ListQuery &list) const
    {
        QStringList found;
        for (const QVariantMap &row : list.rows(db()))
            found << row.value(u"fixtureno"_s).toString();
        return found;
    }
    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }
    const IntegratedDesign &design() const { return EquipmentIntegratedDesign(); }
};

namespace {

// One row of the condition table. classFilter is a piece of SQL that begins with " and ", since it
// is added to conditions already there.
struct ConditionCase {
    const char *name;
    QHash<QString, QString> texts;
    QString priceOperator;
    QString priceText;
    bool motorVehicles = false;
    QString classFilter;
    QStringList expected;
};

}  // namespace

// One set of criteria goes through three queries that must agree: the listed rows are checked
// against the table, then the totals and the per-unit comparison against sums over those rows. A
// condition added to one query alone therefore fails here.
TEST_F(IntegratedQueries, EachConditionFiltersTheListTheTotalsAndTheComparisonAlike)
{
    // Some cases turn on a detail: 1500 is B002's exact price, so ">=" finds it and "<" does not;
    // "1O0" has a letter O in it; "%" as a wildcard would list all five cards instead of none. The
    // start date 2023-05-01 lets in A002 of 2023-06-01 and the two cards of 2024.
    const QList<ConditionCase> cases{
        {"nothing typed: the chosen units but the barred one", {}, u">"_s, u"0"_s, false, {},
         {u"A001"_s, u"A002"_s, u"B001"_s, u"B002"_s, u"B003"_s}},
        {"class number, a prefix", {{u"classifyno"_s, u"07"_s}}, {}, {}, false, {}, {u"A001"_s, u"A002"_s}},
        {"card number, a prefix", {{u"code"_s, u"B00"_s}}, {}, {}, false, {}, {u"B001"_s, u"B002"_s, u"B003"_s}},
        {"name, contained", {{u"edname"_s, u"车"_s}}, {}, {}, false, {}, {u"B001"_s, u"B003"_s}},
        {"a quote typed is found as typed", {{u"edname"_s, u"O'Brien"_s}}, {}, {}, false, {}, {u"B002"_s}},
        {"a percent sign typed is no wildcard", {{u"edname"_s, u"%"_s}}, {}, {}, false, {}, {}},
        {"plate, contained", {{u"cp"_s, u"A123"_s}}, {}, {}, false, {}, {u"B001"_s}},
        {"industry class, a prefix", {{u"Edit1"_s, u"10"_s}}, {}, {}, false, {}, {u"A001"_s}},
        {"a start date alone is open above", {{u"startdate"_s, u"2023-05-01"_s}}, {}, {}, false, {},
         {u"A002"_s, u"B001"_s, u"B003"_s}},
        {"an end date alone is open below", {{u"enddate"_s, u"2023-12-31"_s}}, {}, {}, false, {},
         {u"A001"_s, u"A002"_s, u"B002"_s}},
        {"both dates", {{u"startdate"_s, u"2023-01-01"_s}, {u"enddate"_s, u"2023-12-31"_s}}, {}, {}, false, {},
         {u"A001"_s, u"A002"_s}},
        {"price at least", {}, u">="_s, u"1500"_s, false, {}, {u"A001"_s, u"B001"_s, u"B002"_s, u"B003"_s}},
        {"price less than", {}, u"<"_s, u"1500"_s, false, {}, {u"A002"_s}},
        {"a price of 0 adds nothing", {}, u">"_s, u"0"_s, false, {}, {u"A001"_s, u"A002"_s, u"B001"_s, u"B002"_s, u"B003"_s}},
        {"a negative price adds nothing", {}, u">"_s, u"-5"_s, false, {}, {u"A001"_s, u"A002"_s, u"B001"_s, u"B002"_s, u"B003"_s}},
        {"a price that is no number adds nothing", {}, u">"_s, u"1O0"_s, false, {},
         {u"A001"_s, u"A002"_s, u"B001"_s, u"B002"_s, u"B003"_s}},
        {"an operator not offered adds nothing", {}, u"; delete"_s, u"100"_s, false, {},
         {u"A001"_s, u"A002"_s, u"B001"_s, u"B002"_s, u"B003"_s}},
        {"class11 by its first two characters", {{u"class11"_s, u"05.交通运输设备"_s}}, {}, {}, false, {}, {u"B001"_s, u"B003"_s}},
        {"motor vehicles leave the listed names out", {{u"class11"_s, u"05.交通运输设备"_s}}, {}, {}, true, {}, {u"B001"_s}},
        {"the vehicle box without a class adds nothing", {}, {}, {}, true, {},
         {u"A001"_s, u"A002"_s, u"B001"_s, u"B002"_s, u"B003"_s}},
        {"the kind's filter", {}, {}, {}, false, u" and class11='07'"_s, {u"A001"_s, u"A002"_s}},
    };
    for (const ConditionCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew in each round, so a condition of one case cannot narrow the next.
        IntegratedCriteria criteria = chosenCriteria();
        criteria.texts = c.texts;
        criteria.priceOperator = c.priceOperator;
        criteria.priceText = c.priceText;
        criteria.motorVehicles = c.motorVehicles;
        // The second part, the parameters of the filter, is empty because the filter texts in this
        // table contain no placeholders.
        criteria.classFilter = {c.classFilter, {}};
        const QList<QVariantMap> rows = IntegratedList(db(), session, scope(), design(), criteria).rows(db());
        QStringList listed;
        // The expected totals are summed from the listed rows, so the table needs no figures of
        // its own. With no rows listed they stay 0, which the totals query has to match.
        double quantity = 0;
        double amount = 0;
        for (const QVariantMap &row : rows) {
            listed << row.value(u"fixtureno"_s).toString();
            quantity += row.value(u"num"_s).toDouble();
            amount += row.value(u"price"_s).toDouble();
        }
        EXPECT_EQ(listed, c.expected);
        const IntegratedTotals totals = IntegratedTotalsOf(db(), session, scope(), design(), criteria);
        EXPECT_EQ(totals.count, rows.size());
        EXPECT_DOUBLE_EQ(totals.quantity, quantity);
        EXPECT_DOUBLE_EQ(totals.amount, amount);
        // The comparison has a row per unit, so its prices added up must give the amount of the
        // list, whichever units the condition leaves.
        double compared = 0;
        for (const QVariantMap &row : IntegratedComparison(db(), session, scope(), design(), criteria).rows(db()))
            compared += row.value(u"price"_s).toDouble();
        EXPECT_DOUBLE_EQ(compared, amount);
    }
}

TEST_F(IntegratedQueries, TheComparisonHasAUnitARowAndTheListCarriesTheDepreciation)
{
    IntegratedCriteria criteria = chosenCriteria();
    const QList<QVariantMap> comparison = IntegratedComparison(db(), session, scope(), design(), criteria).rows(db());
    // ASSERT and not EXPECT, because the lines below index rows 0 and 1 and must not run on a
    // shorter list.
    ASSERT_EQ(comparison.size(), 2);
    EXPECT_EQ(comparison.at(0).value(u"dwname"_s).toString(), u"U1学校"_s);
    EXPECT_EQ(comparison.at(0).value(u"num"_s).toInt(), 3);
    // A001 and A002, 5000 + 800. U2's amount below is 200000 + 1500 + 9000 = 210500, and both
    // together make the 216300.00 of the status text.
    EXPECT_DOUBLE_EQ(comparison.at(0).value(u"price"_s).toDouble(), 5800);
    EXPECT_EQ(comparison.at(1).value(u"dwname"_s).toString(), u"U2学校"_s);
    EXPECT_DOUBLE_EQ(comparison.at(1).value(u"price"_s).toDouble(), 210500);
    EXPECT_EQ(QueryStatusText(IntegratedTotalsOf(db(), session, scope(), design(), criteria)),
              u"合计记录：5  合计数量：6  合计金额：216300.00"_s);

    // the ordering: by unit, then by date; the depreciation of the card with a base, 0 without
    criteria.order = 3;
    const QList<QVariantMap> rows = IntegratedList(db(), session, scope(), design(), criteria).rows(db());
    QStringList order;
    for (const QVariantMap &row : rows)
        order << row.value(u"fixtureno"_s).toString();
    // Within U2 the dates decide: B002 of 2022-03-01 comes before B001 of 2024-02-01, where an
    // order by number would put B001 first.
    EXPECT_EQ(order, (QStringList{u"A001"_s, u"A002"_s, u"B002"_s, u"B001"_s, u"B003"_s}));
    // a1 to a4 are the base's monthzje, ljzj, zjns and monthzj in that order, here 50, 600, 10 and
    // 12.
    EXPECT_DOUBLE_EQ(rows.at(0).value(u"a1"_s).toDouble(), 50);
    EXPECT_DOUBLE_EQ(rows.at(0).value(u"a2"_s).toDouble(), 600);
    EXPECT_DOUBLE_EQ(rows.at(0).value(u"a3"_s).toDouble(), 10);
    EXPECT_DOUBLE_EQ(rows.at(0).value(u"a4"_s).toDouble(), 12);
    // A002 has no base in this test, and the missing join partner must read as 0, not drop the
    // card from the list.
    EXPECT_DOUBLE_EQ(rows.at(1).value(u"a2"_s).toDouble(), 0);
    // the columns in the positions of the saved layout
    EXPECT_EQ(rows.at(0).keys().size(), design().columns.size());

    // an operator with nothing chosen: empty results and zero totals
    choose({});
    // An empty selection means no unit, not every unit. The totals still give a complete status
    // text, with zeros where there is nothing to add up.
    EXPECT_TRUE(IntegratedList(db(), session, scope(), design(), criteria).rows(db()).isEmpty());
    EXPECT_EQ(QueryStatusText(IntegratedTotalsOf(db(), session, scope(), design(), criteria)),
              u"合计记录：0  合计数量：0  合计金额：0.00"_s);
}

// The depreciation values come from one join of the cards with their bases (duplicates removed
// first); every row and value agrees with looking each value up card by card, as the list did
// before: a card with one base, one whose base was entered twice alike, one whose only bases are
// of another unit or another kind (0), one with none.
TEST_F(IntegratedQueries, TheJoinedDepreciationAgreesWithALookUpOfEachCard)
{
    // With A001's base from the set-up this covers each situation: A002 has two equal bases, B001
    // a base of unit U9, B002 one of kind 家具, and B003 none. A plain join would list A002 twice
    // and count its 300 twice.
    db().execute(u"insert into zjbase (classify, drinum, dwbm, monthzje, ljzj, zjns, monthzj) values "
                 u"('设备', 'A002', 'U1', 30, 300, 5, 10), ('设备', 'A002', 'U1', 30, 300, 5, 10),"
                 u"('设备', 'B001', 'U9', 70, 700, 8, 9), ('家具', 'B002', 'U2', 90, 900, 6, 7)"_s);
    // %1 is the base's column and %2 the field name in the list. The coalesce on both unit codes
    // lets a null unit match an empty one, limit 1 takes one of several equal bases, and the outer
    // coalesce turns no base into 0.
    const QString lookUp = u"cast(coalesce((select z.%1 from zjbase z where z.classify = ? and z.drinum = apparatus.fixtureno"
                           u" and coalesce(z.dwbm, '') = coalesce(apparatus.dwbm, '') limit 1), 0) as float) as %2"_s;
    const QHash<QString, QString> values{
        {u"a1"_s, u"monthzje"_s}, {u"a2"_s, u"ljzj"_s}, {u"a3"_s, u"zjns"_s}, {u"a4"_s, u"monthzj"_s}};
    // fields and params grow together: each look-up has one placeholder and adds one parameter, in
    // the order of the columns.
    QStringList fields;
    QVariantList params;
    for (const assets::ListColumn &column : design().columns) {
        if (values.contains(column.field)) {
            fields << lookUp.arg(values.value(column.field), column.field);
            params << design().depreciationKind;
        } else {
            fields << column.field;
        }
    }
    IntegratedCriteria criteria = chosenCriteria();
    criteria.order = 3;
    const ListQuery joined = IntegratedList(db(), session, scope(), design(), criteria);
    // the same search and order, the values looked up card by card
    const qsizetype where = joined.sql.indexOf(u" where 1=1"_s);
    // indexOf returns -1 when the joined query no longer contains this text. The assertion stops
    // the test before the statement below is cut at a wrong place.
    ASSERT_GT(where, 0);
    // Takes over everything from the where on, conditions and ordering, and replaces what stands
    // before it. The look-ups' parameters come first, as their placeholders are in the select
    // part; mid(1) drops the joined query's first parameter, which is bound ahead of the where.
    const ListQuery each{u"select "_s + fields.join(u", "_s) + u" from apparatus"_s + joined.sql.mid(where),
                         params + joined.params.mid(1)};
    const QList<QVariantMap> expected = each.rows(db()), rows = joined.rows(db());
    // Five rows, not six, shows that A002's doubled base does not double the card. Both sizes are
    // asserted before the loop indexes the two lists with one counter.
    ASSERT_EQ(rows.size(), 5);
    ASSERT_EQ(rows.size(), expected.size());
    for (qsizetype r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows.at(r).keys(), expected.at(r).keys());
        for (const QString &field : expected.at(r).keys())
            EXPECT_EQ(rows.at(r).value(field).toString(), expected.at(r).value(field).toString())
                << "row " << r << " " << field.toStdString();
    }
    EXPECT_DOUBLE_EQ(rows.at(1).value(u"a2"_s).toDouble(), 300);   // A002, its base entered twice
    double total = 0;
    for (const QVariantMap &row : rows)
        total += row.value(u"a2"_s).toDouble();
    // 600 + 300 = 900. Counting A002's second base would make it 1200, and taking B001's or B002's
    // foreign base would add 700 or 900.
    EXPECT_DOUBLE_EQ(total, 900);   // A001 and A002 once each; B001 and B002 have no base of theirs
}

TEST_F(IntegratedQueries, ADateThatIsNoneIsRefusedNamingItsField)
{
    IntegratedCriteria criteria = chosenCriteria();
    // The form of the date is right but February has no 30th, so a check of the pattern alone
    // would let it through.
    criteria.texts.insert(u"startdate"_s, u"2023-02-30"_s);
    // Caught by hand instead of with EXPECT_THROW, because the refusal's field and message are
    // examined.
    try {
        // The refusal comes while the query is built; rows() is not called, so nothing has to run
        // on the database for it.
        IntegratedList(db(), session, scope(), design(), criteria);
        FAIL() << "no refusal";
    } catch (const Refusal &refusal) {
        // field() gives the key of the criteria text, by which a form can find the input, while
        // the message uses the label a user reads.
        EXPECT_EQ(refusal.field(), u"startdate"_s);
        EXPECT_TRUE(refusal.message().contains(u"登记时间"_s)) << refusal.message().toStdString();
    }
}

// With the selection emptied first, each result below can come only from the unit code passed in
// and the scope.
TEST_F(IntegratedQueries, TheSingleUnitViewListsTheUnitWhateverTheSelection)
{
    choose({});
    EXPECT_EQ(codes(UnitCards(scope(), design(), u"U2"_s)), (QStringList{u"B001"_s, u"B002"_s, u"B003"_s}));
    EXPECT_EQ(codes(UnitCards(scope(), design(), u"U2"_s, {u" and class11='05'"_s, {}})), (QStringList{u"B001"_s, u"B003"_s}));
    // The reach goes one level down: U1's and U2's cards are listed, but not C001 of U3, which is
    // below U2.
    EXPECT_EQ(codes(UnitCards(scope(), design(), u"U1"_s, {}, UnitReach::UnitAndChildren)),
              (QStringList{u"A001"_s, u"A002"_s, u"B001"_s, u"B002"_s, u"B003"_s}));
    const IntegratedTotals totals = UnitCardTotals(db(), scope(), design(), u"U1"_s);
    EXPECT_EQ(HoverStatusText(totals), u"  合计记录数: 2  合计数量: 3  合计金额: 5800.00"_s);
    // the comparison of the units directly below: U2's cards, not U3's (below U2) nor BU's
    const QList<QVariantMap> below = SubunitComparison(scope(), design(), u"U1"_s).rows(db());
    // Asserted because first() needs a row. A unit with none below it, like U3 in the last check,
    // gives an empty list and no refusal.
    ASSERT_EQ(below.size(), 1);
    EXPECT_EQ(below.first().value(u"dwname"_s).toString(), u"U2学校"_s);
    EXPECT_TRUE(SubunitComparison(scope(), design(), u"U3"_s).rows(db()).isEmpty());
}

TEST_F(IntegratedQueries, ThePrintedListHasTheTitleTheUnitLineAndTheTotals)
{
    IntegratedCriteria criteria = chosenCriteria();
    criteria.texts.insert(u"classifyno"_s, u"07"_s);
    const ListQuery list = IntegratedList(db(), session, scope(), design(), criteria);
    // The totals are passed to the layout ready made, apart from the rows, so they must come from
    // the same criteria as the list. Class 07 leaves A001 and A002: quantity 1 + 2 = 3, amount
    // 5000 + 800 = 5800.00.
    const IntegratedTotals totals = IntegratedTotalsOf(db(), session, scope(), design(), criteria);
    const report::ReportLayout layout = IntegratedListLayout(db(), session, design(), {u"U1"_s}, totals);
    // The report is laid out in full and read back as plain text, so a heading, cell or total lost
    // on the way is noticed wherever it was lost.
    const QString text = report::layoutReport(layout, report::ReportTable::fromMaps(list.rows(db()))).toPlainText();
    for (const QString &expected : {u"通用(专用)设备一览表"_s, u"编制单位：U1学校"_s, u"单位：(元)"_s, u"分类号"_s, u"A002"_s,
                                    u"打印机"_s, u"总计数量：3"_s, u"总计金额：5800.00"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

// Kinds are looked up by the text of their menu path, sometimes with a sub-entry after a slash.
// Their filters are then run against the seeded cards, so the test shows what each one selects,
// not how it is written.
TEST_F(IntegratedQueries, EquipmentKindsPresetTheirFilterAndKindText)
{
    EXPECT_EQ(EquipmentKindOf(u"设备综合管理"_s).kindText, u"通用及专用设备查询分析"_s);
    EXPECT_TRUE(IsVehicleKind(EquipmentKindOf(u"交通综合管理"_s).kindText));
    EXPECT_TRUE(EquipmentKindOf(u"行业资产管理/医疗行业资产管理"_s).keepsKind);
    // the vehicle kinds: the vehicle classes above 5000 (203____ is seven characters)
    db().execute(u"update apparatus set classifyno='2031234' where fixtureno='A002'"_s);
    // A002 costs 800 in the seed and would fall below the 5000 limit; at 6000 it qualifies once
    // its class number is a vehicle's.
    db().execute(u"update apparatus set price=6000 where fixtureno='A002'"_s);
    IntegratedCriteria criteria = chosenCriteria();
    criteria.classFilter = EquipmentKindOf(u"交通综合管理"_s).filter;
    EXPECT_EQ(codes(IntegratedList(db(), session, scope(), design(), criteria)),
              (QStringList{u"A002"_s, u"B001"_s, u"B003"_s}));
    // This filter leaves A002 out again, although its class number and price are still those set
    // above: the two vehicle kinds do not select the same cards.
    criteria.classFilter = EquipmentKindOf(u"交通单位分布图"_s).filter;
    EXPECT_EQ(codes(IntegratedList(db(), session, scope(), design(), criteria)), (QStringList{u"B001"_s, u"B003"_s}));
    // A002 is listed here in spite of its new class number; the update changed classifyno alone,
    // and its class11 is still 07.
    criteria.classFilter = EquipmentKindOf(u"设备分类综合管理/电子产品"_s).filter;
    EXPECT_EQ(codes(IntegratedList(db(), session, scope(), design(), criteria)), (QStringList{u"A001"_s, u"A002"_s}));
}

TEST_F(IntegratedQueries, ACardIsDeletedWithItsDepreciationOnlyWithinTheVisibleUnits)
{
    // The lookup by unit and number yields the id that the delete works with, and the class number
    // that decides which editor opens: 071001 leads to the general one, 531010 to the one for
    // transport.
    const SummaryEquipmentCard card = SummaryEquipmentCardOf(db(), scope(), u"U1"_s, u"A001"_s);
    EXPECT_EQ(DeleteEquipmentQuestion(card), u"要删除该记录（A001 电脑）吗？"_s);
    EXPECT_EQ(EquipmentEditorCommand(card.classifyno), u"通用及专用设备登记"_s);
    EXPECT_EQ(EquipmentEditorCommand(u"531010"_s), u"交通设备登记"_s);
    DeleteSummaryEquipmentCard(db(), scope(), card.id);
    EXPECT_EQ(count(u"apparatus"_s, u"fixtureno='A001'"_s), 0);
    // The base is tied to the card by its number in drinum, so it has to go with the card; left
    // behind, it would be joined to a later card of that number and unit.
    EXPECT_EQ(count(u"zjbase"_s, u"drinum='A001'"_s), 0);
    // A second delete of the same id throws instead of silently doing nothing, so a caller learns
    // that the card was already gone.
    EXPECT_THROW(DeleteSummaryEquipmentCard(db(), scope(), card.id), Refusal);
    // the barred unit's card is not found to be deleted
    EXPECT_THROW(SummaryEquipmentCardOf(db(), scope(), u"BU"_s, u"BAR01"_s), Refusal);
    // The id is read straight from the table, past the scope, because the scoped lookup above
    // refuses it. This way the delete's own check of the unit is tested, and the row must still be
    // there afterwards.
    const int barredId = db().scalar(u"select id from apparatus where fixtureno='BAR01'"_s).toInt();
    EXPECT_THROW(DeleteSummaryEquipmentCard(db(), scope(), barredId), Refusal);
    EXPECT_EQ(count(u"apparatus"_s, u"fixtureno='BAR01'"_s), 1);
}

TEST_F(IntegratedQueries, TheCatalogueGivesTheSubclassesOfANationalClass)
{
    db().execute(u"insert into classname (classifyno, name) values ('06010100', '锅炉'), ('07000000', '金属')"_s);
    const QList<assets::ClassNode> nodes = CatalogueClassesUnder(db(), u"06"_s);
    ASSERT_EQ(nodes.size(), 1);
    // The closing zeros are cut from the code, 06010100 to 060101, so that it can serve as a
    // prefix for cards, while the name keeps the full number. 07000000 is not below 06 and is left
    // out.
    EXPECT_EQ(nodes.first().code, u"060101"_s);
    EXPECT_EQ(nodes.first().name, u"06010100.锅炉"_s);
    // The fixed trees take no database. The national one starts with a node 99 whose first child
    // is 06, a code of the kind CatalogueClassesUnder takes above.
    EXPECT_EQ(NationalClassTree().first().code, u"99"_s);
    EXPECT_EQ(NationalClassTree().first().children.first().code, u"06"_s);
    EXPECT_EQ(IndustryClassTree().first().children.first().code, u"0101"_s);
    EXPECT_EQ(IndustryClassTree().at(9).code, u"10"_s);
}

// The barred unit's rows in every path of the integrated management.
class BarredUnitOfIntegrated : public IntegratedQueries, public ::testing::WithParamInterface<assets::test::BarredUnitCase> {};

// Runs on the fixture's own session and seed, where BAR01 is already in the table. Its price of
// 7777 and quantity of 77 would stand out in any sum.
TEST_P(BarredUnitOfIntegrated, NeverListsOrCountsTheBarredUnit)
{
    assets::test::CheckBarredUnitCase(db(), session, GetParam(), {u"apparatus"_s});
}

namespace {

using assets::test::TextsOf;

// Entries give a label, a listing function and a changing function, with empty braces for the one
// that is missing. The criteria are built inside the lambdas, so that happens when a case runs,
// after the set-up, and not when this table is made.
const std::vector<assets::test::BarredUnitCase> &integratedCases()
{
    static const std::vector<assets::test::BarredUnitCase> cases{
        {"综合管理明细", [](const db::Database &db, const Session &session, const UnitScope &s) {
             return TextsOf(db, IntegratedList(db, session, s, EquipmentIntegratedDesign(), IntegratedDb::chosenCriteria()));
         }, {}},
        {"综合管理对比", [](const db::Database &db, const Session &session, const UnitScope &s) {
             return TextsOf(db, IntegratedComparison(db, session, s, EquipmentIntegratedDesign(), IntegratedDb::chosenCriteria()));
         }, {}},
        {"综合管理合计", [](const db::Database &db, const Session &session, const UnitScope &s) {
             // The totals have no rows to list, so their status text is the single text of this
             // case; a barred card would show in its count and sums.
             return assets::test::ListedTexts{QueryStatusText(IntegratedTotalsOf(db, session, s, EquipmentIntegratedDesign(), IntegratedDb::chosenCriteria()))};
         }, {}, false},
        {"单位及下级", [](const db::Database &db, const Session &, const UnitScope &s) {
             return TextsOf(db, UnitCards(s, EquipmentIntegratedDesign(), u"U1"_s, {}, UnitReach::UnitAndChildren));
         }, {}},
        {"下级单位对比", [](const db::Database &db, const Session &, const UnitScope &s) {
             return TextsOf(db, SubunitComparison(s, EquipmentIntegratedDesign(), u"U1"_s));
         }, {}, false},
        {"删除", {}, [](const db::Database &db, const Session &, const UnitScope &s) {
             // The id is fetched without regard to the scope, so the delete is really asked for
             // the barred card. The set-up has to have inserted BAR01, or there would be no id to
             // pass.
             DeleteSummaryEquipmentCard(db, s, db.scalar(u"select id from apparatus where fixtureno='BAR01'"_s).toInt());
         }, false},
    };
    return cases;
}

}  // namespace

// The cases are named by their position in the table, from /0 for the list to /5 for the delete.
INSTANTIATE_TEST_SUITE_P(Paths, BarredUnitOfIntegrated, ::testing::ValuesIn(integratedCases()));

}  // namespace quorin::summary::test
