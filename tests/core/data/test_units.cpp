#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>

#include "Bounded.h"
#include "TestDb.h"
#include "core/data/Session.h"
#include "core/data/SharedQuery.h"
#include "core/data/UnitTreeFile.h"
#include "core/data/Units.h"
#include "core/db/Schema.h"
#include "core/schema/CoreSchema.h"
#include "core/settings/Settings.h"

using namespace quorin;

namespace {

QUORIN_AT_START(schema::registerCoreTables());

QStringList column(const QList<QVariantMap> &rows, const char *field)
{
    QStringList values;
    for (const QVariantMap &row : rows)
        values << row.value(QString::fromLatin1(field)).toString();
    return values;
}

QStringList codes(const SharedQuery &q)
{
    return column(q.rows(), "dwdm");
}

QStringList childTexts(const QList<UnitTreeNode> &nodes)
{
    QStringList texts;
    for (const UnitTreeNode &n : nodes)
        texts << n.text;
    return texts;
}

void expectSameTree(const UnitTreeNode &a, const UnitTreeNode &b)
{
    EXPECT_EQ(a.code, b.code);
    EXPECT_EQ(a.text, b.text);
    ASSERT_EQ(a.children.size(), b.children.size()) << a.text.toStdString();
    for (int i = 0; i < a.children.size(); ++i)
        expectSameTree(a.children.at(i), b.children.at(i));
}

}  // namespace

// A unit library: root R (the own unit) with children A, B, a summary unit S and a unit X whose
// level code is one of the excluded ones; grandchildren under A and B; B1 is barred for 00001.
class Units : public ::testing::Test {
protected:
    test::TestDatabase t{true};
    const db::Database &db = t.db();
    Session op1;   // barred from B1
    Session op2;   // no denials
    SharedQuery units{QStringLiteral("temp_dw"), QStringLiteral("zcgl"), t.db()};

    void addUnit(const QString &code, const QString &parent, const QString &name, const QString &level,
                 const QString &kind = QStringLiteral("填报"))
    {
        db.execute(QStringLiteral("insert into hzfmb (dwdm,a7,updwdm,a1,xx_1,shenh,hzbz) values (?,?,?,?,?,'1',?)"),
                   {code, code, parent, name, level, kind});
    }
    QList<QVariantMap> lshRows(const QString &op)
    {
        return db.rows(QStringLiteral("select lsh,hzdwdm from lsh where djh=? order by lsh"), {op});
    }
    QList<QVariantMap> runRows(const ScratchRun &run)
    {
        return db.rows(QStringLiteral("select lsh,hzdwdm from lsh where runid=? order by lsh"), {run.id});
    }

    void SetUp() override
    {
        op1.CurUserID = QStringLiteral("00001");
        op2.CurUserID = QStringLiteral("00002");
        addUnit(QStringLiteral("R"), QStringLiteral(""), QStringLiteral("省财政厅"), QStringLiteral("000"));
        addUnit(QStringLiteral("A"), QStringLiteral("R"), QStringLiteral("教育局"), QStringLiteral("000001"));
        addUnit(QStringLiteral("B"), QStringLiteral("R"), QStringLiteral("卫生局"), QStringLiteral("000002"));
        addUnit(QStringLiteral("S"), QStringLiteral("R"), QStringLiteral("汇总中心"), QStringLiteral("000003"), QStringLiteral("汇总"));
        addUnit(QStringLiteral("X"), QStringLiteral("R"), QStringLiteral("临时学校"), QStringLiteral("034001"));
        addUnit(QStringLiteral("A1"), QStringLiteral("A"), QStringLiteral(" 第一中学  "), QStringLiteral("000001001"));
        addUnit(QStringLiteral("A2"), QStringLiteral("A"), QStringLiteral("实验'小学"), QStringLiteral("000001002"));
        addUnit(QStringLiteral("B1"), QStringLiteral("B"), QStringLiteral("人民医院"), QStringLiteral("000002001"));
        addUnit(QStringLiteral("B1a"), QStringLiteral("B1"), QStringLiteral("医院分部"), QStringLiteral("000002001001"));
        db.execute(QStringLiteral("insert into fmb (dwdm,a7,updwdm,a1,xx_1) values ('R','R','','省财政厅','000')"));
        db.execute(QStringLiteral("insert into department (name,state1) values ('省财政厅','1')"));
        db.execute(QStringLiteral("insert into userright (code,userright,office) values ('00001','B1','F')"));
        // the rights screen allowed B1a again below the barred B1
        db.execute(QStringLiteral("insert into userright (code,userright,office) values ('00001','B1a','A')"));
        // a denial of another kind bars nothing
        db.execute(QStringLiteral("insert into userright (code,userright,office) values ('00001','A','M')"));
    }
};

TEST_F(Units, OwnUnitCodeAndUnitRecord)
{
    EXPECT_EQ(GetOwnUnitCode(db), QStringLiteral("R"));

    OpenUnitRecord(units, op1, QStringLiteral("A"));
    EXPECT_EQ(units.value(QStringLiteral("a1")).toString(), QStringLiteral("教育局"));
    for (const QString &code : {QStringLiteral(""), QStringLiteral("R")}) {
        OpenUnitRecord(units, op1, code);
        EXPECT_TRUE(units.sql().contains(QStringLiteral("from fmb")));
        EXPECT_EQ(codes(units), QStringList{QStringLiteral("R")});
    }
    OpenUnitRecord(units, op1, QStringLiteral("B1"));
    EXPECT_TRUE(units.isEmpty());
    OpenUnitRecord(units, op2, QStringLiteral("B1"));
    EXPECT_EQ(codes(units), QStringList{QStringLiteral("B1")});

    db.execute(QStringLiteral("delete from fmb"));
    EXPECT_EQ(GetOwnUnitCode(db), QStringLiteral("XXXXXXXXX"));
}

// A page names the unit whose rows it holds: the own unit by its department name, a unit below it
// by its name in the unit library; the installation's choice (state1) decides whether it prints.
TEST_F(Units, PrintedUnitNamesTheUnitWhoseRowsThePageHolds)
{
    db.execute(QStringLiteral("update department set name='省财政厅本级'"));
    const struct {
        const char *code;
        const char16_t *name;
    } cases[] = {{"", u"省财政厅本级"}, {"R", u"省财政厅本级"}, {"A1", u"第一中学"}, {"Z9", u""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        const PrintedUnit unit = PrintedUnitOf(db, QString::fromLatin1(c.code));
        const QString name = QString::fromUtf16(c.name);
        EXPECT_EQ(unit.name, name);
        EXPECT_TRUE(unit.shown);
        EXPECT_EQ(unit.line(), name.isEmpty() ? QString() : QStringLiteral("单位：") + name);
    }
    db.execute(QStringLiteral("update department set state1='0'"));
    const PrintedUnit unshown = PrintedUnitOf(db, QStringLiteral("A1"));
    EXPECT_EQ(unshown.name, QStringLiteral("第一中学"));   // titles still name it
    EXPECT_TRUE(unshown.line().isEmpty());
    EXPECT_TRUE(unshown.shownName().isEmpty());
}

// A page of rows of several units names them all, in code order; a page of one unit's rows names
// that unit, and a page of none (or of rows of no unit) the current unit.
TEST_F(Units, PrintedUnitOfRowsNamesEachUnitWhoseRowsThePageHolds)
{
    db.execute(QStringLiteral("update department set name='省财政厅本级'"));
    const struct {
        const char *current;
        QStringList codes;
        const char16_t *name;
    } cases[] = {
        {"A1", {}, u"第一中学"},
        {"A1", {"A2", "A2"}, u"实验'小学"},
        {"A1", {"A2", " A1 "}, u"第一中学、实验'小学"},
        {"A1", {"", "A2"}, u"第一中学、实验'小学"},     // a row of no unit is the current unit's
        {"A", {"R", "A1"}, u"第一中学、省财政厅本级"},   // the own unit by its department name
        {"A1", {"Z9", "A2"}, u"实验'小学"},              // an unknown unit adds no name
        {"", {""}, u"省财政厅本级"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.codes.join(QLatin1Char('|')).toStdString());
        const PrintedUnit unit = PrintedUnitOfUnits(db, QString::fromLatin1(c.current), c.codes);
        EXPECT_EQ(unit.name, QString::fromUtf16(c.name));
        EXPECT_EQ(unit.line(), QStringLiteral("单位：") + QString::fromUtf16(c.name));
    }
    db.execute(QStringLiteral("update department set state1='0'"));
    const PrintedUnit unshown = PrintedUnitOfUnits(db, QStringLiteral("A1"), {QStringLiteral("A1"), QStringLiteral("A2")});
    EXPECT_EQ(unshown.name, QStringLiteral("第一中学、实验'小学"));
    EXPECT_TRUE(unshown.line().isEmpty());
}

TEST_F(Units, DrillDownAndUpWalkTheHierarchy)
{
    OpenUnitRecord(units, op2, QString());
    ASSERT_TRUE(DrillDownUnits(units, op2));
    EXPECT_EQ(codes(units), (QStringList{"A", "B", "S", "X"}));

    ASSERT_TRUE(units.setCurrentIndex(1));
    ASSERT_TRUE(DrillDownUnits(units, op2));
    EXPECT_EQ(codes(units), QStringList{QStringLiteral("B1")});

    ASSERT_TRUE(DrillUpUnits(units, op2));   // B1 -> its parent B and B's siblings
    EXPECT_EQ(codes(units), (QStringList{"A", "B", "S", "X"}));
    EXPECT_EQ(units.currentIndex(), 0);

    ASSERT_TRUE(DrillUpUnits(units, op2));   // A -> R, which has no parent row: the top level
    EXPECT_EQ(codes(units), QStringList{QStringLiteral("R")});
    ASSERT_TRUE(DrillUpUnits(units, op2));   // R's parent is missing: the own unit
    EXPECT_TRUE(units.sql().startsWith(QStringLiteral("select * from fmb")));

    OpenUnitRecord(units, op2, QStringLiteral("A1"));
    EXPECT_FALSE(DrillDownUnits(units, op2));   // a leaf: the list stays
    EXPECT_EQ(codes(units), QStringList{QStringLiteral("A1")});

    units.close();
    EXPECT_FALSE(DrillUpUnits(units, op2));
    EXPECT_FALSE(DrillDownUnits(units, op2));
}

TEST_F(Units, BarredUnitsAreLeftOutForTheirOperatorOnly)
{
    struct Case {
        const Session *op;
        bool drillsIntoB;
        QStringList subUnits;
        QStringList underB;
    };
    const Case cases[] = {
        // rights are per unit: B1a below the barred B1 stays, in B1's place
        {&op1, false, {"A", "A1", "A2", "B", "B1a", "S", "X"}, {"B1a.医院分部[000002001001]"}},
        {&op2, true, {"A", "A1", "A2", "B", "B1", "B1a", "S", "X"}, {"B1.人民医院[000002001]"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.op->CurUserID.toStdString());
        OpenUnitRecord(units, *c.op, QStringLiteral("B"));
        EXPECT_EQ(DrillDownUnits(units, *c.op), c.drillsIntoB);
        EXPECT_EQ(SubUnitCodes(db, *c.op, QStringLiteral("R")), c.subUnits);
        const QList<UnitTreeNode> tree = FillUnitTree(db, *c.op, QStringLiteral("B"));
        EXPECT_EQ(childTexts(tree), c.underB);
    }

    // the parent of B1a is barred for 00001: up leads to the own unit
    OpenUnitRecord(units, op2, QStringLiteral("B1a"));
    ASSERT_TRUE(DrillUpUnits(units, op1));
    EXPECT_TRUE(units.sql().startsWith(QStringLiteral("select * from fmb")));
}

// An operator barred from the own unit reaches it through none of the ways the unit lists and
// trees used to fall back on it.
TEST_F(Units, ABarredOwnUnitIsNoFallback)
{
    db.execute(QStringLiteral("insert into userright (code,userright,office) values ('00001','R','F')"));
    for (const QString &code : {QString(), QStringLiteral("R")}) {
        OpenUnitRecord(units, op1, code);
        EXPECT_EQ(units.rowCount(), 0) << code.toStdString();
        OpenUnitRecord(units, op2, code);
        EXPECT_EQ(codes(units), QStringList{QStringLiteral("R")});
    }
    // up from A's children leads to R's row, which is the own unit's fallback when missing too
    OpenUnitRecord(units, op2, QStringLiteral("A"));
    ASSERT_TRUE(DrillUpUnits(units, op1));
    EXPECT_EQ(units.rowCount(), 0);
    EXPECT_TRUE(OwnUnitTree(db, op1).code.isEmpty());
    EXPECT_EQ(OwnUnitTree(db, op2).code, QStringLiteral("R"));
    EXPECT_TRUE(UnitRecordTree(db, op1, QString(), UnitTreeStart::CurrentUnit).isEmpty());
    EXPECT_TRUE(UnitRecordTree(db, op1, QStringLiteral("B1"), UnitTreeStart::CurrentUnit).isEmpty());
    EXPECT_EQ(UnitRecordTree(db, op2, QStringLiteral("B1"), UnitTreeStart::CurrentUnit).size(), 1);
    EXPECT_TRUE(UnitRecordTree(db, op1, QString()).isEmpty());
}

// The scopes the session makes: a barred unit is in none, nor a unit below it unless allowed again.
TEST_F(Units, TheSessionsScopesLeaveBarredUnitsOut)
{
    struct Case {
        const char *name;
        QString current;
        const Session *op;
        QStringList current_;
        QStringList withSubunits;
        QStringList chosenWithin;   // of the chosen B1, B, A1
    };
    op1.loadBarredUnits(db);
    op2.loadBarredUnits(db);
    const Case cases[] = {
        {"the own unit, barred below", QStringLiteral("R"), &op1, {"R"}, {"R", "A", "A1", "A2", "B", "B1a", "S", "X"}, {"B", "A1"}},
        {"the own unit, nothing barred", QStringLiteral("R"), &op2, {"R"}, {"R", "A", "A1", "A2", "B", "B1", "B1a", "S", "X"},
         {"B1", "B", "A1"}},
        {"a barred current unit", QStringLiteral("B1"), &op1, {}, {}, {}},
        {"a unit above a barred one", QStringLiteral("B"), &op1, {"B"}, {"B", "B1a"}, {"B"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Session s = *c.op;
        s.CurUnitCode = c.current;
        EXPECT_EQ(s.unitScope().codes(), c.current_);
        const UnitScope below = s.unitScopeWithSubunits(db);
        EXPECT_EQ(below.codes(), c.withSubunits);
        EXPECT_EQ(below.current(), c.current_.value(0));
        EXPECT_EQ(below.within({QStringLiteral("B1"), QStringLiteral("B"), QStringLiteral("A1")}), c.chosenWithin);
        const UnitScope visible = s.unitScopeOfVisibleUnits();
        EXPECT_EQ(visible.contains(QStringLiteral("B1")), c.op == &op2);
        EXPECT_TRUE(visible.contains(QStringLiteral("A")));
    }
    // every visible unit, as the database lists them: B1 is left out by its operator's rights
    Session s = op1;
    s.CurUnitCode = QStringLiteral("R");
    const SqlCondition visible = s.unitScopeOfVisibleUnits().condition(QStringLiteral("dwdm"));
    EXPECT_EQ(column(db.rows(QStringLiteral("select dwdm from hzfmb where 1=1") + visible.text + QStringLiteral(" order by dwdm"),
                             visible.params),
                     "dwdm"),
              (QStringList{"A", "A1", "A2", "B", "B1a", "R", "S", "X"}));

    // a bar that allowed nothing again below it covers B1a too, in every scope and at once
    db.execute(QStringLiteral("delete from userright where office='A'"));
    EXPECT_EQ(column(db.rows(QStringLiteral("select dwdm from hzfmb where 1=1") + visible.text + QStringLiteral(" order by dwdm"),
                             visible.params),
                     "dwdm"),
              (QStringList{"A", "A1", "A2", "B", "R", "S", "X"}));
    EXPECT_EQ(BarredUnitCodes(db, op1.CurUserID), (QStringList{"B1", "B1a"}));
    s.loadBarredUnits(db);
    EXPECT_FALSE(s.unitScopeOfVisibleUnits().contains(QStringLiteral("B1a")));
    EXPECT_EQ(s.unitScopeWithSubunits(db).codes(), (QStringList{"R", "A", "A1", "A2", "B", "S", "X"}));
    s.CurUnitCode = QStringLiteral("B1a");
    EXPECT_TRUE(s.unitScope().isEmpty());
    // a cycle in the library ends the walk
    db.execute(QStringLiteral("update hzfmb set updwdm='A1' where dwdm='A'"));
    db.execute(QStringLiteral("insert into userright (code,userright,office) values ('00001','A','F')"));
    EXPECT_EQ(column(db.rows(QStringLiteral("select dwdm from hzfmb where 1=1") + visible.text + QStringLiteral(" order by dwdm"),
                             visible.params),
                     "dwdm"),
              (QStringList{"B", "R", "S", "X"}));
}

TEST(NameFilter, BuildsOneBoundTestPerWord)
{
    struct Case {
        QString text;
        QStringList params;   // empty: refused
    };
    const Case cases[] = {
        {QStringLiteral(",中学"), {}},
        {QStringLiteral(""), {"%%"}},
        {QStringLiteral("中学"), {"%中学%"}},
        {QStringLiteral("中学,医院"), {"%中学%", "%医院%"}},
        {QStringLiteral("中学,医院,"), {"%中学%", "%医院%"}},
        {QStringLiteral("a,,b"), {"%a%", "%%", "%b%"}},
        {QStringLiteral("x' or '1'='1"), {"%x' or '1'='1%"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QString message;
        const SqlCondition cond = BuildNameLikeFilter(c.text, &message);
        QStringList params;
        for (const QVariant &v : cond.params)
            params << v.toString();
        EXPECT_EQ(params, c.params);
        if (c.params.isEmpty()) {
            EXPECT_TRUE(cond.isEmpty());
            EXPECT_EQ(message, QStringLiteral("查询数据第一位不能为\",\"号"));
        } else {
            EXPECT_EQ(cond.text.count(QLatin1Char('?')), c.params.size());
            EXPECT_FALSE(cond.text.contains(c.text.isEmpty() ? QStringLiteral("%") : c.text));
            EXPECT_TRUE(message.isEmpty());
        }
    }
}

TEST_F(Units, OpenUnitsByNamesMatchesWordsWithinRights)
{
    struct Case {
        const Session *op;
        QString text;
        QStringList found;
    };
    const Case cases[] = {
        {&op1, QStringLiteral("学"), {"A1", "A2"}},             // X (level 034) left out
        {&op1, QStringLiteral("临时,中学"), {"A1"}},           // the level exclusion holds for every word
        {&op1, QStringLiteral("医院"), {"B1a"}},               // B1 barred for 00001
        {&op2, QStringLiteral("医院"), {"B1", "B1a"}},
        {&op1, QStringLiteral("'"), {"A2"}},                   // a quote is just a character
        {&op1, QStringLiteral("x' or '1'='1"), {}},
        {&op2, QStringLiteral(""), {"R", "A", "A1", "A2", "B", "B1", "B1a", "S"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ASSERT_TRUE(OpenUnitsByNames(units, *c.op, c.text));
        EXPECT_EQ(codes(units), c.found);
    }

    OpenUnitsByNames(units, op2, QStringLiteral("局"));
    QString message;
    EXPECT_FALSE(OpenUnitsByNames(units, op2, QStringLiteral(",局"), &message));
    EXPECT_EQ(message, NameFilterRefusal());
    EXPECT_EQ(codes(units), (QStringList{"A", "B"}));   // a refused text leaves the list
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from hzfmb")).toInt(), 9);
}

TEST_F(Units, UnitTreeTextsOrderAndCycles)
{
    const UnitTreeNode root = OwnUnitTree(db, op2);
    EXPECT_EQ(root.code, QStringLiteral("R"));
    EXPECT_EQ(root.text, QStringLiteral("R.省财政厅"));
    EXPECT_EQ(childTexts(root.children),
              (QStringList{"A.教育局[000001]", "B.卫生局[000002]", "S.汇总中心[000003]", "X.临时学校[034001]"}));
    EXPECT_EQ(childTexts(root.children.at(0).children), (QStringList{"A1.第一中学[000001001]", "A2.实验'小学[000001002]"}));
    EXPECT_EQ(root.children.at(1).children.at(0).children.at(0).code, QStringLiteral("B1a"));

    // bad data: two units that are each other's parent, and one that is its own parent
    addUnit(QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("甲"), QStringLiteral("900"));
    addUnit(QStringLiteral("C2"), QStringLiteral("C1"), QStringLiteral("乙"), QStringLiteral("901"));
    addUnit(QStringLiteral("C3"), QStringLiteral("C3"), QStringLiteral("丙"), QStringLiteral("902"));
    const QList<UnitTreeNode> loop = FillUnitTree(db, op2, QStringLiteral("C1"));
    ASSERT_EQ(childTexts(loop), QStringList{QStringLiteral("C2.乙[901]")});
    EXPECT_TRUE(loop.at(0).children.isEmpty());
    EXPECT_TRUE(FillUnitTree(db, op2, QStringLiteral("C3")).isEmpty());
    EXPECT_EQ(SubUnitCodes(db, op2, QStringLiteral("C1")), QStringList{QStringLiteral("C2")});

    EXPECT_THROW(FillUnitTree(db, op2, QStringLiteral("R"), QStringLiteral("hzfmb u; drop table lsh")), db::DbError);
}

TEST_F(Units, CollectedCodesAreQuotedLiterals)
{
    addUnit(QStringLiteral("A3'x"), QStringLiteral("A"), QStringLiteral("三小"), QStringLiteral("000001003"));
    Session s = op2;
    s.UnitCodeList = QStringLiteral("'A'");
    CollectSubUnitCodes(db, s, QStringLiteral("A"));
    EXPECT_EQ(s.UnitCodeList, QStringLiteral("'A','A1','A2','A3''x'"));
    // the list still reads as the codes it names
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from hzfmb where dwdm in (") + s.UnitCodeList + QLatin1Char(')')).toInt(), 4);
    // the same list started from the unit itself, whatever the list held
    s.UnitCodeList = QStringLiteral("'B1'");
    CollectUnitAndSubUnitCodes(db, s, QStringLiteral("A"));
    EXPECT_EQ(s.UnitCodeList, QStringLiteral("'A','A1','A2','A3''x'"));

    QStringList items{QStringLiteral("kept")};
    s.UnitCodeList.clear();
    FillUnitCheckList(db, s, QStringLiteral("B"), items);
    EXPECT_EQ(items, (QStringList{"kept", "B1.人民医院", "B1a.医院分部"}));
    EXPECT_EQ(s.UnitCodeList, QStringLiteral(",'B1','B1a'"));
}

TEST_F(Units, SaveCheckedUnitsReplacesOnlyTheWindowsChoice)
{
    // rows of before runs: another operator's stay, the operator's own go with the next choice
    db.execute(QStringLiteral("insert into lsh (lsh,djh) values ('Z','00009')"));
    db.execute(QStringLiteral("insert into lsh (lsh,djh) values ('OLD','00001')"));
    ScratchRun otherWindow;
    ASSERT_TRUE(SaveCheckedUnits(db, op1, {QStringLiteral("S")}, otherWindow));

    ScratchRun window;
    EXPECT_TRUE(SaveCheckedUnits(db, op1, {QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("A"), QString()}, window));
    EXPECT_EQ(ChosenUnitCodes(db, window), (QStringList{"A", "A1"}));
    const ScratchRun first = window;
    EXPECT_FALSE(SaveCheckedUnits(db, op1, {}, window));
    EXPECT_NE(window.id, first.id);
    EXPECT_TRUE(ChosenUnitCodes(db, window).isEmpty());
    EXPECT_TRUE(ChosenUnitCodes(db, first).isEmpty());   // replaced
    EXPECT_EQ(ChosenUnitCodes(db, otherWindow), QStringList{QStringLiteral("S")});
    EXPECT_EQ(lshRows(QStringLiteral("00009")).size(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from lsh where lsh='OLD'")).toInt(), 0);
    // an empty choice lists no unit
    EXPECT_EQ(ChosenUnitsCondition(ScratchRun{}, QStringLiteral("x.dwbm")).text, QStringLiteral(" and 1=0"));

    EXPECT_THROW(SaveCheckedUnits(db, Session{}, {QStringLiteral("A")}, window), db::DbError);
    EXPECT_EQ(lshRows(QStringLiteral("00009")).size(), 1);

    const std::pair<QString, QString> nodes[] = {
        {QStringLiteral("A1.第一中学[000001001"), QStringLiteral("A1")},
        {QStringLiteral("A1.第一中学[000001001]"), QStringLiteral("A1")},
        {QStringLiteral("A.b.c"), QStringLiteral("A")},
        {QStringLiteral("no code"), QString()},
    };
    for (const auto &[text, code] : nodes)
        EXPECT_EQ(UnitCodeOfNodeText(text), code);
}

TEST_F(Units, FillSelectedUnitsSelectsPermittedDescendants)
{
    db.execute(QStringLiteral("insert into lsh (lsh,djh,hzdwdm) values ('Z','00009','x')"));
    db.execute(QStringLiteral("insert into lsh (lsh,djh,hzdwdm) values ('OLD','00001','x')"));

    ScratchRun chosen1, chosen2;
    FillSelectedUnits(db, op1, QStringLiteral("R"), chosen1);
    const QList<QVariantMap> mine = runRows(chosen1);
    // B1 is barred for 00001; B1a below it keeps its own right and is chosen
    EXPECT_EQ(column(mine, "lsh"), (QStringList{"A", "A1", "A2", "B", "B1a", "R", "S", "X"}));
    EXPECT_EQ(column(mine, "hzdwdm"), (QStringList{"教育局", "教育局", "教育局", "卫生局", "卫生局", "", "汇总中心", "临时学校"}));

    FillSelectedUnits(db, op2, QStringLiteral("B"), chosen2);
    EXPECT_EQ(column(runRows(chosen2), "lsh"), (QStringList{"B", "B1", "B1a"}));
    EXPECT_EQ(column(runRows(chosen2), "hzdwdm"), (QStringList{"", "人民医院", "人民医院"}));

    FillSelectedUnits(db, op1, QStringLiteral("B1"), chosen1);   // barred: nothing of it
    EXPECT_TRUE(lshRows(QStringLiteral("00001")).isEmpty());
    EXPECT_EQ(lshRows(QStringLiteral("00009")).size(), 1);

    // the unit, its children and ten further generations
    for (int i = 0; i < 14; ++i)
        addUnit(QStringLiteral("D%1").arg(i, 2, 10, QLatin1Char('0')), i ? QStringLiteral("D%1").arg(i - 1, 2, 10, QLatin1Char('0')) : QStringLiteral("none"),
                QStringLiteral("链"), QStringLiteral("800"));
    FillSelectedUnits(db, op2, QStringLiteral("D00"), chosen2);
    const QStringList chain = column(runRows(chosen2), "lsh");
    EXPECT_EQ(chain.size(), 12);
    EXPECT_EQ(chain.last(), QStringLiteral("D11"));

    // D05 hangs under a second child too and D03 under D05 (a cycle): each unit is listed once, under
    // the child it is nearest through
    addUnit(QStringLiteral("E1"), QStringLiteral("D00"), QStringLiteral("旁支"), QStringLiteral("800"));
    addUnit(QStringLiteral("D05"), QStringLiteral("E1"), QStringLiteral("链"), QStringLiteral("800"));
    addUnit(QStringLiteral("D03"), QStringLiteral("D05"), QStringLiteral("链"), QStringLiteral("800"));
    FillSelectedUnits(db, op2, QStringLiteral("D00"), chosen2);
    QMap<QString, QString> heads;
    for (const QVariantMap &row : runRows(chosen2))
        heads.insert(row.value(QStringLiteral("lsh")).toString(), row.value(QStringLiteral("hzdwdm")).toString());
    EXPECT_EQ(heads.size(), 15);   // D00 to D13 (D12, D13 within eleven levels through E1) and E1
    EXPECT_EQ(heads.value(QStringLiteral("D04")), QStringLiteral("链"));
    EXPECT_EQ(heads.value(QStringLiteral("D05")), QStringLiteral("旁支"));
    EXPECT_EQ(heads.value(QStringLiteral("D13")), QStringLiteral("旁支"));
    EXPECT_EQ(heads.value(QStringLiteral("D00")), QString());
}

TEST_F(Units, RefreshAnnualUnitTableRewritesTheYearAndCarriesLevelCodes)
{
    // Tables a later module describes as carrying the level code; one of them lacks the column
    // (skipped), and a declared table the database does not hold is skipped too.
    struct Restore {
        db::SchemaRegistry saved = db::SchemaRegistry::instance();
        ~Restore() { db::SchemaRegistry::instance() = saved; }
    } restore;
    db::SchemaRegistry &registry = db::SchemaRegistry::instance();
    registry.table(QStringLiteral("N_JCJYQK"), QStringLiteral("comid:v50, xx_1:v50"), QStringLiteral("annual"));
    registry.table(QStringLiteral("zccz"), QStringLiteral("comid:v50, total:f"), QStringLiteral("annual"));
    registry.table(QStringLiteral("n_missing"), QStringLiteral("comid:v50, xx_1:v50"), QStringLiteral("annual"));
    for (const char *table : {"N_JCJYQK", "zccz", "n_missing"})
        registry.describe(QString::fromLatin1(table), db::CarriesUnitLevel, QString::fromLatin1(table));
    db.execute(QStringLiteral("create table N_JCJYQK (comid varchar(50), xx_1 varchar(50))"));
    db.execute(QStringLiteral("create table zccz (comid varchar(50), total float)"));   // no level code: skipped
    const char *rows[][2] = {{"A", ""}, {"A1", nullptr}, {"B", "999"}, {"Q", "7"}};
    for (const auto &r : rows)
        db.execute(QStringLiteral("insert into N_JCJYQK (comid,xx_1) values (?,?)"),
                   {QString::fromUtf8(r[0]), r[1] ? QVariant(QString::fromUtf8(r[1])) : QVariant()});
    const char *annual[][4] = {{"A", "2015", "000001", "教育局"}, {"A1", "2014", "000001009", "第一中学"},
                               {"A1", "2015", "000001001", "第一中学"}, {"B", "2015", "000002", "卫生局"},
                               {"R", "2014", "000", "省财政厅"}, {"R", "2015", "000", "旧名"}};
    for (const auto &r : annual)
        db.execute(QStringLiteral("insert into hzfmb_nb (dwdm,a7,nd,xx_1,a1) values (?,?,?,?,?)"),
                   {QString::fromUtf8(r[0]), QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2]),
                    QString::fromUtf8(r[3])});

    EXPECT_EQ(AnnualReportYear(), QStringLiteral("2013"));
    ASSERT_TRUE(WriteIniStr({}, QStringLiteral("单位信息"), QStringLiteral("nd"), QStringLiteral("2015年")));
    EXPECT_EQ(AnnualReportYear(), QStringLiteral("2015"));

    RefreshAnnualUnitTable(db);
    const QList<QVariantMap> own = db.rows(QStringLiteral("select nd,a1,dwdm,xx_1 from hzfmb_nb where a7='R' order by nd"));
    EXPECT_EQ(column(own, "nd"), (QStringList{"2014", "2015"}));
    EXPECT_EQ(column(own, "a1"), (QStringList{"省财政厅", "省财政厅"}));
    EXPECT_EQ(own.at(1).value(QStringLiteral("dwdm")).toString(), QStringLiteral("R"));
    EXPECT_EQ(column(db.rows(QStringLiteral("select xx_1 from N_JCJYQK order by comid")), "xx_1"),
              (QStringList{"000001", "000001001", "000002", "7"}));

    RefreshAnnualUnitTable(db);   // again: the same rows
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from hzfmb_nb where a7='R'")).toInt(), 2);
}

TEST_F(Units, UnitTreeFileRoundTrip)
{
    const UnitTreeNode root = OwnUnitTree(db, op2);
    QString error;
    ASSERT_TRUE(WriteUnitTreeFile(root, {}, &error)) << error.toStdString();
    EXPECT_EQ(UnitTreeFilePath(), ProgramPath(QStringLiteral("Bm_TreeBulid.txt")));

    QFile raw(UnitTreeFilePath());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    QStringEncoder gbk("GBK");
    EXPECT_TRUE(bytes.startsWith(QByteArray(gbk.encode(QStringLiteral("R.省财政厅\r\n\tA.教育局[000001]\r\n\t\tA1.")))));

    bool ok = false;
    const QList<UnitTreeNode> back = ReadUnitTreeFile({}, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(back.size(), 1);
    expectSameTree(root, back.at(0));

    // a file in UTF-8 with a dot in a name and a line indented too deep
    const QString path = t.dir() + QStringLiteral("/tree.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("R.省\r\n\tA.教.育[001\r\n\r\n\t\t\t\tA1.一中\n\tB.卫生\n").toUtf8());
    f.close();
    const QList<UnitTreeNode> read = ReadUnitTreeFile(path, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(read.size(), 1);
    ASSERT_EQ(read.at(0).children.size(), 2);
    EXPECT_EQ(read.at(0).children.at(0).code, QStringLiteral("A"));
    EXPECT_EQ(read.at(0).children.at(0).children.at(0).code, QStringLiteral("A1"));
    EXPECT_EQ(read.at(0).children.at(1).text, QStringLiteral("B.卫生"));

    EXPECT_TRUE(ReadUnitTreeFile(t.dir() + QStringLiteral("/missing.txt"), &ok).isEmpty());
    EXPECT_FALSE(ok);
}

TEST(UnitTreeFile, TreesDeeperThanAnyUnitTreeAreRefusedWithinTheirBudget)
{
    // every line indented further than the tree is deep hangs one level lower: 20,000 of them
    // made a chain 20,000 levels deep that once loaded at a gigabyte
    QByteArray text;
    for (int i = 0; i < 20'000; ++i)
        text += QByteArray(100, '\t') + QByteArray::number(i) + ".unit\r\n";
    const test::BoundedRun run = test::runBounded([&] {
        bool ok = true;
        QString error;
        const QList<UnitTreeNode> roots = ParseUnitTreeFile(text, QStringLiteral("Bm_TreeBulid.txt"), &ok, &error);
        return !ok && roots.isEmpty() && error.contains(QStringLiteral("嵌套最多64层")) ? test::kBoundedRefused
                                                                                  : test::kBoundedRead;
    });
    EXPECT_TRUE(run.withinBounds()) << run.describe();
    EXPECT_TRUE(run.refused()) << run.describe();

    // as deep as a tree may be, it reads
    QByteArray deepest;
    for (int i = 0; i < kUnitTreeMaxDepth; ++i)
        deepest += QByteArray(i, '\t') + QByteArray::number(i) + ".unit\r\n";
    bool ok = false;
    QList<UnitTreeNode> level = ParseUnitTreeFile(deepest, QStringLiteral("Bm_TreeBulid.txt"), &ok);
    ASSERT_TRUE(ok);
    int depth = 0;
    while (!level.isEmpty()) {
        ++depth;
        level = QList<UnitTreeNode>(level.first().children);
    }
    EXPECT_EQ(depth, kUnitTreeMaxDepth);
}
