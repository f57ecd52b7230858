// The combined building and room queries: the composed conditions on the stored cards (bound
// values, "或者" kept inside the form's own filters, parentheses, the department field), their
// refusals, the field dictionary, the cards chosen for the application forms, and the laid-out
// room list and application forms.
#include <gtest/gtest.h>

#include "BuildingsDb.h"
#include "assets/buildings/logic/BuildingQueries.h"
#include "core/data/Refusal.h"

namespace quorin::buildings::test {

namespace {

using assets::QueryConditions;
using assets::QueryField;
using assets::Relation;

QueryField fieldOf(const db::Database &db, const QString &tableNo, const QString &column)
{
    for (const QueryField &f : assets::QueryFieldsOf(db, tableNo)) {
        if (f.fieldName == column)
            return f;
    }
    ADD_FAILURE() << "no dictionary row for " << column.toStdString();
    return {};
}

QStringList codesOf(const QList<QVariantMap> &rows, const QString &column = QStringLiteral("code"))
{
    QStringList codes;
    for (const QVariantMap &r : rows)
        codes << r.value(column).toString();
    return codes;
}

QString refusalOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Refusal &r) {
        return r.message();
    }
    return {};
}

}  // namespace

class BuildingQueries : public BuildingsDb {
protected:
    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }
    static QueryField houseField(const QString &column) { return fieldOf(db(), kHouseFieldsTable, column); }
    QStringList listed(const QueryConditions &conditions, const QString &unit = QStringLiteral("U1"))
    {
        return codesOf(CombinedHouseList(scope(), conditions, unit, HouseSort::Code).rows(db()));
    }
};

// Two conditions joined by "或者" find only the chosen unit's cards in use: the form's unit and
// state filters hold for both, with or without the operator's parentheses.
TEST_F(BuildingQueries, OrStaysInsideTheUnitAndStateFilters)
{
    storeHouse(QStringLiteral("A1"), QStringLiteral("U1"));                                            // 教学楼, in use
    storeHouse(QStringLiteral("B2"), QStringLiteral("U2"));                                            // other unit
    storeHouse(QStringLiteral("C3"), QStringLiteral("U1"), {{"state", QStringLiteral("1")}});          // disposed
    storeHouse(QStringLiteral("D4"), QStringLiteral("U1"), {{"name", QStringLiteral("食堂")}, {"floor", 1}});
    storeHouse(QStringLiteral("E5"), QStringLiteral("U2"), {{"name", QStringLiteral("食堂")}, {"floor", 1}});
    storeHouse(QStringLiteral("F6"), QStringLiteral("U1"), {{"name", QStringLiteral("仓库")}});

    QueryConditions conditions(HouseConditionRules());
    conditions.add(houseField(QStringLiteral("name")), QStringLiteral("="), QStringLiteral("教学楼"), Relation::And);
    conditions.add(houseField(QStringLiteral("floor")), QStringLiteral("<"), QStringLiteral("2"), Relation::Or);
    EXPECT_EQ(conditions.entries(), (QStringList{QStringLiteral("房屋名称 =  '教学楼'"), QStringLiteral(".或者. 层数 <  2")}));
    EXPECT_EQ(listed(conditions), (QStringList{QStringLiteral("A1"), QStringLiteral("D4")}));
    EXPECT_EQ(listed(conditions, QStringLiteral("U2")), (QStringList{QStringLiteral("B2"), QStringLiteral("E5")}));

    const HouseTotals totals = CombinedHouseTotals(db(), scope(), conditions, QStringLiteral("U1"));
    EXPECT_DOUBLE_EQ(totals.area, 1600);
    EXPECT_DOUBLE_EQ(totals.value, 20000);
    EXPECT_EQ(HouseTotalsText(totals), QStringLiteral("合计建筑面积(平方米):1600  合计金额(元):20000"));

    // (name = 仓库 or name = 教学楼) and floor = 3, parenthesised by the operator
    QueryConditions grouped(HouseConditionRules());
    grouped.add(houseField(QStringLiteral("name")), QStringLiteral("="), QStringLiteral("仓库"), Relation::And);
    grouped.add(houseField(QStringLiteral("name")), QStringLiteral("="), QStringLiteral("教学楼"), Relation::Or);
    grouped.add(houseField(QStringLiteral("floor")), QStringLiteral("="), QStringLiteral("3"), Relation::And);
    grouped.openParenthesis(0);
    grouped.closeParenthesis({1});
    EXPECT_EQ(grouped.entries().value(0), QStringLiteral("(房屋名称 =  '仓库'"));
    EXPECT_EQ(grouped.entries().value(1), QStringLiteral(".或者. 房屋名称 =  '教学楼')"));
    EXPECT_EQ(listed(grouped), (QStringList{QStringLiteral("A1"), QStringLiteral("F6")}));
}

// Values are bound: a quote typed into a value finds the card that holds it, and a value that
// looks like SQL is only a value.
TEST_F(BuildingQueries, TypedValuesAreComparedAsTheyStand)
{
    storeHouse(QStringLiteral("A1"), QStringLiteral("U1"), {{"name", QStringLiteral("O'Neil楼")}});
    storeHouse(QStringLiteral("B2"), QStringLiteral("U1"));
    const struct {
        const char *op;
        const char16_t *value;
        QStringList expected;
    } cases[] = {
        {"=", u"O'Neil楼", {QStringLiteral("A1")}},
        {"like", u"%'Neil%", {QStringLiteral("A1")}},
        {"=", u"x' or '1'='1", {}},
        {"<>", u"O'Neil楼", {QStringLiteral("B2")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.value).toStdString());
        QueryConditions conditions(HouseConditionRules());
        conditions.add(houseField(QStringLiteral("name")), QString::fromLatin1(c.op), QString::fromUtf16(c.value), Relation::And);
        EXPECT_EQ(listed(conditions), c.expected);
    }
}

// The department field compares the department code as a prefix whatever the operator; the unit
// itself ("0000", "00000") matches every card with a department. The printed description keeps
// the operator and the whole value.
TEST_F(BuildingQueries, TheDepartmentFieldComparesTheDepartmentCode)
{
    storeHouse(QStringLiteral("A1"), QStringLiteral("U1"));                                               // 00001.办公室
    storeHouse(QStringLiteral("B2"), QStringLiteral("U1"), {{"office", QStringLiteral("00002.财务处")}});
    const struct {
        const char16_t *value;
        QStringList expected;
    } cases[] = {
        {u"00002.财务处", {QStringLiteral("B2")}},
        {u"00000.本单位", {QStringLiteral("A1"), QStringLiteral("B2")}},
        {u"0000", {QStringLiteral("A1"), QStringLiteral("B2")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.value).toStdString());
        QueryConditions conditions(HouseConditionRules());
        conditions.add(houseField(QStringLiteral("office")), QStringLiteral(">"), QString::fromUtf16(c.value), Relation::And);
        EXPECT_EQ(listed(conditions), c.expected);
        EXPECT_EQ(conditions.label(), QStringLiteral("使用部门 >  '") + QString::fromUtf16(c.value) + QLatin1Char('\''));
    }
}

// What the conditions refuse, and when.
TEST_F(BuildingQueries, BadConditionsAreRefused)
{
    const QString bad = QStringLiteral("条件表达式不正确,请重新定义！");
    const struct {
        const char *label;
        std::function<void(QueryConditions &)> compose;
        QString message;
    } cases[] = {
        {"no condition", [](QueryConditions &) {}, bad},
        {"a blank value",
         [](QueryConditions &c) { c.add(houseField(QStringLiteral("name")), QStringLiteral("="), QStringLiteral("  "), Relation::And); },
         QStringLiteral("请输入查询值")},
        {"an unpaired parenthesis",
         [](QueryConditions &c) {
             c.add(houseField(QStringLiteral("name")), QStringLiteral("="), QStringLiteral("楼"), Relation::And);
             c.openParenthesis(0);
         },
         bad},
        {"a number field given text",
         [](QueryConditions &c) { c.add(houseField(QStringLiteral("floor")), QStringLiteral("="), QStringLiteral("三"), Relation::And); },
         bad},
        {"a field that is no column",
         [](QueryConditions &c) {
             QueryField f = houseField(QStringLiteral("name"));
             f.fieldName = QStringLiteral("name;drop table house");
             c.add(f, QStringLiteral("="), QStringLiteral("楼"), Relation::And);
         },
         bad},
        {"an operator not offered",
         [](QueryConditions &c) { c.add(houseField(QStringLiteral("name")), QStringLiteral("= 1 or"), QStringLiteral("楼"), Relation::And); },
         bad},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        QueryConditions conditions(HouseConditionRules());
        const QString message = refusalOf([&] {
            c.compose(conditions);
            CombinedHouseList(scope(), conditions, QStringLiteral("U1"), HouseSort::Code);
        });
        EXPECT_EQ(message, c.message);
    }
}

// Removing the first condition removes them all; removing a later one only that one, while the
// printed description keeps what was added until the list starts afresh.
TEST_F(BuildingQueries, RemovingConditions)
{
    QueryConditions conditions(HouseConditionRules());
    conditions.add(houseField(QStringLiteral("name")), QStringLiteral("="), QStringLiteral("甲"), Relation::And);
    conditions.add(houseField(QStringLiteral("code")), QStringLiteral("="), QStringLiteral("乙"), Relation::And);
    conditions.add(houseField(QStringLiteral("code")), QStringLiteral("="), QStringLiteral("丙"), Relation::Or);
    conditions.remove(1);
    EXPECT_EQ(conditions.entries(), (QStringList{QStringLiteral("房屋名称 =  '甲'"), QStringLiteral(".或者. 房屋编号 =  '丙'")}));
    EXPECT_TRUE(conditions.label().contains(QStringLiteral("乙")));
    conditions.remove(0);
    EXPECT_TRUE(conditions.isEmpty());
    conditions.add(houseField(QStringLiteral("name")), QStringLiteral("="), QStringLiteral("丁"), Relation::Or);
    EXPECT_EQ(conditions.label(), QStringLiteral("房屋名称 =  '丁'"));
}

// The dictionary of the house and room fields comes with the schema; value lists come from the
// code lists (the department list as code "." name).
TEST_F(BuildingQueries, TheFieldDictionaryOffersHouseAndRoomFieldsWithTheirCodeLists)
{
    const QList<QueryField> house = assets::QueryFieldsOf(db(), kHouseFieldsTable);
    const QList<QueryField> rooms = assets::QueryFieldsOf(db(), kRoomFieldsTable);
    ASSERT_FALSE(house.isEmpty());
    ASSERT_FALSE(rooms.isEmpty());
    for (const QueryField &f : house + rooms) {
        SCOPED_TRACE(f.fieldName.toStdString());
        EXPECT_TRUE(db::SchemaRegistry::instance().knowsColumn(f.tableName, f.fieldName));
        EXPECT_FALSE(f.caption.isEmpty());
    }
    // entries of the code list, in code order (an empty name is not offered)
    db().execute(QStringLiteral("insert into classify (classify, code, name) values ('房屋结构', '!0', '先'), ('房屋结构', '~9', '后'),"
                                " ('房屋结构', '~8', '')"));
    const QStringList structures = assets::QueryFieldValues(db(), houseField(QStringLiteral("structure")));
    EXPECT_EQ(structures.value(0), QStringLiteral("先"));
    EXPECT_EQ(structures.value(structures.size() - 1), QStringLiteral("后"));
    EXPECT_FALSE(structures.contains(QString()));
    db().execute(QStringLiteral("delete from classify where classify='房屋结构' and code in ('!0', '~9', '~8')"));
    EXPECT_EQ(assets::QueryFieldValues(db(), houseField(QStringLiteral("office")), true),
              (QStringList{QStringLiteral("00001.办公室"), QStringLiteral("00002.财务处"), QStringLiteral("00003.教务处")}));
    EXPECT_TRUE(assets::QueryFieldValues(db(), houseField(QStringLiteral("name"))).isEmpty());
}

// The cards chosen in the list are read again by their row ids: another unit's card and a
// disposed card of the same code stay out.
TEST_F(BuildingQueries, ChosenCardsAreReadAgainByRowId)
{
    const int chosen = storeHouse(QStringLiteral("20240001"), QStringLiteral("U1"), {{"total", 500.0}});
    storeHouse(QStringLiteral("20240001"), QStringLiteral("U2"));
    storeHouse(QStringLiteral("20240001"), QStringLiteral("U1"), {{"state", QStringLiteral("1")}});
    const QList<QVariantMap> rows = HousesByIds(db(), scope(), {chosen}, HouseSort::Code);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value("dwbm").toString(), QStringLiteral("U1"));
    EXPECT_EQ(HouseTotalsText(TotalsOf(rows)), QStringLiteral("合计建筑面积(平方米):800  合计金额(元):500"));
}

// The room queries: the single query covers the chosen units, the combined one every unit the
// operator may see, both without disposed rooms, "或者" kept inside the state filter.
TEST_F(BuildingQueries, RoomQueriesListTheRoomsOfTheirUnits)
{
    storeRoomForQuery(QStringLiteral("H1"), QStringLiteral("101"), QStringLiteral("U1"));
    storeRoomForQuery(QStringLiteral("H1"), QStringLiteral("102"), QStringLiteral("U1"), {{"state", QStringLiteral("1")}});
    storeRoomForQuery(QStringLiteral("H1"), QStringLiteral("201"), QStringLiteral("U2"), {{"hx", QStringLiteral("二室")}});
    storeRoomForQuery(QStringLiteral("H2"), QStringLiteral("301"), QStringLiteral("U3"));
    db().execute(QStringLiteral("insert into userright (office, userright, code) values ('F', 'U3', ?)"), {session.CurUserID});

    EXPECT_EQ(codesOf(RoomSingleList(scope(), RoomCriterion::HouseCode, QStringLiteral("H1"), {QStringLiteral("U1")}).rows(db()),
                      QStringLiteral("roomcode")),
              QStringList{QStringLiteral("101")});
    EXPECT_EQ(codesOf(RoomSingleList(scope(), RoomCriterion::HouseCode, QStringLiteral("H"), {QStringLiteral("U1")}).rows(db()),
                      QStringLiteral("roomcode")),
              QStringList{});
    EXPECT_EQ(refusalOf([this] { RoomSingleList(scope(), RoomCriterion::RoomType, QStringLiteral("一室"), {}); }),
              QStringLiteral("请先选择单位！"));

    auto field = [&](const char *name) { return fieldOf(db(), kRoomFieldsTable, QString::fromLatin1(name)); };
    QueryConditions conditions(RoomConditionRules());
    conditions.add(field("roomcode"), QStringLiteral("="), QStringLiteral("102"), Relation::And);
    conditions.add(field("hx"), QStringLiteral("="), QStringLiteral("二室"), Relation::Or);
    conditions.add(field("housecode"), QStringLiteral("="), QStringLiteral("H2"), Relation::Or);
    // 102 is disposed, 301 belongs to a unit barred for the operator
    EXPECT_EQ(codesOf(RoomCombinedList(scope(), conditions).rows(db()), QStringLiteral("roomcode")),
              QStringList{QStringLiteral("201")});
    db().execute(QStringLiteral("delete from userright"));
}

// The room list: its columns in each query's order, the condition and unit line, and page footers
// whose totals run over every room printed so far.
TEST_F(BuildingQueries, TheRoomListCarriesRunningTotalsInItsFooters)
{
    QList<QVariantMap> rooms;
    for (int i = 0; i < 60; ++i)
        rooms << QVariantMap{{"housecode", QStringLiteral("H1")}, {"housename", QStringLiteral("教学楼")},
                             {"roomcode", QString::number(100 + i)}, {"uses", QStringLiteral("教室")},
                             {"buildarea", 10.0}, {"usearea", 8.0}, {"zw", 2}, {"optiondate", QStringLiteral("2022-05-01")}};
    const report::LaidOutDocument doc =
        RoomListDocument(true, rooms, QStringLiteral("编  号： H1"), QStringLiteral("单位：第一中学"));
    ASSERT_GE(doc.pageCount(), 2);
    const QStringList first = doc.texts(0);
    EXPECT_TRUE(first.contains(QStringLiteral("房间清单")));
    EXPECT_TRUE(first.contains(QStringLiteral("条件：编  号： H1")));
    EXPECT_TRUE(first.contains(QStringLiteral("单位：第一中学")));
    // combined query: 建筑面积, 使用面积, 座位数
    EXPECT_LT(first.indexOf(QStringLiteral("使用面积")), first.indexOf(QStringLiteral("座位数")));
    int printed = 0;
    for (int page = 0; page < doc.pageCount(); ++page) {
        const QStringList texts = doc.texts(page);
        for (const QString &t : texts)
            printed += t.startsWith(QStringLiteral("1")) && t.size() == 3 ? 1 : 0;   // room codes 100..159
        SCOPED_TRACE(page);
        EXPECT_TRUE(texts.contains(QStringLiteral("合计建筑面积：%1.00").arg(printed * 10)));
        EXPECT_TRUE(texts.contains(QStringLiteral("合计座位数：%1").arg(printed * 2)));
    }
    EXPECT_EQ(printed, 60);
    EXPECT_TRUE(doc.texts(doc.pageCount() - 1).contains(QStringLiteral("合计使用面积：480.00")));
    // the single query prints the seats before the areas
    const QStringList single = RoomListDocument(false, rooms, QString(), QString()).texts(0);
    EXPECT_LT(single.indexOf(QStringLiteral("座位数")), single.indexOf(QStringLiteral("建筑面积")));
}

// The three application forms: landscape, their titles, the unit named only when given, years in
// use from the construction year (empty without one), the totals after the last row.
TEST_F(BuildingQueries, TheApplicationFormsPrintTheCardsWithTheirYearsInUse)
{
    const QList<QVariantMap> houses{
        {{"code", QStringLiteral("20100001")}, {"name", QStringLiteral("教学楼")}, {"buildarea", 800.0},
         {"total", 10000.0}, {"buildyear", QStringLiteral("2010-09-01")}},
        {{"code", QStringLiteral("20240002")}, {"name", QStringLiteral("新楼")}, {"buildarea", 200.0},
         {"total", 3000.0}, {"buildyear", QStringLiteral("2024-01-01")}},
        {{"code", QStringLiteral("20240003")}, {"name", QStringLiteral("旧楼")}, {"buildarea", 100.0},
         {"total", 1000.0}, {"buildyear", QString()}}};
    const QDate today(2024, 6, 30);
    const struct {
        assets::DisposalApplication kind;
        const char16_t *title;
        const char16_t *column;   // a column only this form has
    } cases[] = {
        {assets::DisposalApplication::Scrapping, u"行政事业单位国有资产报废（损）申报审批表", u"报废（损）原因"},
        {assets::DisposalApplication::Disposal, u"行政事业单位国有资产处置申报审批表", u"处置价值"},
        {assets::DisposalApplication::Transfer, u"行政事业单位国有资产有（无）偿转让申报审核表", u"价格"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.title).toStdString());
        for (const QString &unit : {QStringLiteral("第一中学"), QString()}) {
            const report::LaidOutDocument doc =
                HouseApplicationDocument(c.kind, houses, unit, QStringLiteral("合计建筑面积(平方米):1100  合计金额(元):14000"), today);
            EXPECT_EQ(doc.orientation, QPageLayout::Landscape);
            const QStringList texts = doc.texts(0);
            EXPECT_TRUE(texts.contains(QString::fromUtf16(c.title)));
            EXPECT_TRUE(texts.contains(QString::fromUtf16(c.column)));
            EXPECT_TRUE(texts.contains(QStringLiteral("申报单位：（公章）") + unit));
            EXPECT_TRUE(texts.contains(QStringLiteral("申报日期：2024-06-30　　金额单位：元  ")));
            EXPECT_TRUE(texts.contains(QStringLiteral("合计建筑面积(平方米):1100  合计金额(元):14000")));
            EXPECT_TRUE(texts.contains(QStringLiteral("平方米")));
            EXPECT_TRUE(texts.contains(QStringLiteral("第1页")));
        }
    }
    // years in use: this year less the construction year; nothing without a year
    const QStringList scrapping =
        HouseApplicationDocument(assets::DisposalApplication::Scrapping, houses, QString(), QString(), today).texts(0);
    const int old = scrapping.indexOf(QStringLiteral("教学楼"));
    ASSERT_GE(old, 0);
    EXPECT_TRUE(scrapping.mid(old, 8).contains(QStringLiteral("14")));
    const int fresh = scrapping.indexOf(QStringLiteral("新楼"));
    EXPECT_TRUE(scrapping.mid(fresh, 8).contains(QStringLiteral("0")));
    EXPECT_EQ(assets::YearsInUse(QString(), today), QString());
    EXPECT_EQ(assets::YearsInUse(QStringLiteral("20x4-01-01"), today), QString());
}

}  // namespace quorin::buildings::test
