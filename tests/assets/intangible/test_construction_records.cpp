// A construction project's record on both engines: the checks of what the clerk typed, the new
// record without a unit, the number unique over the whole table (also for a copy), the highest
// number as text compares, and the printed card of the values as typed.

#include <gtest/gtest.h>

#include "IntangibleDb.h"
#include "assets/intangible/logic/ConstructionRecords.h"
#include "core/data/Refusal.h"

namespace quorin::intangible::test {

namespace {

// Drives the functions that add, load, modify, copy and print a construction project through the
// fixture's database, and compares the stored row, the printed text or the refusal. The record
// tests start from project(), a set of typed texts AddProject() accepts, and replace only the
// column they are about. refusalOf() turns a thrown Refusal into one string, so message and column
// are compared together. ModifyProject() takes both the texts as loaded and the texts as changed,
// so a record is loaded before it is saved, and a test reuses an old load to bring about a
// conflict.
class ConstructionRecordsTest : public IntangibleDb {
protected:
    // Every value is text, as in the form, the amounts and the date too. Amounts such as fundsum
    // and fro_lending are left out, which is how a test gets an empty amount.
    static ProjectTexts project(const QString &number)
    {
        return {{"classifyno", "023100"},   {"itemcode", number},          {"itemname", QStringLiteral("教学楼")},
                {"office", QStringLiteral("00001、办公室")}, {"state", QStringLiteral("在建")},
                {"act_engrossarea", "300"}, {"fundbuildarea", "1200.5"},   {"appengrossarea", "150"},
                {"budgetsum", "800000"},    {"floor", "5"},                {"optiondate", "2024-03-01"}};
    }
    // Returns message@column, or a null string when the call goes through, so a refusal that does
    // not come shows up as a failed comparison. Only Refusal is caught; another exception goes on
    // and fails the test. A refusal tied to no column ends in a bare @.
    static QString refusalOf(const std::function<void()> &call)
    {
        try {
            call();
        } catch (const Refusal &r) {
            return r.message() + u'@' + r.field();
        }
        return {};
    }
};

TEST_F(ConstructionRecordsTest, ANewRecordIsTheCurrentUnitsItsEmptyAmountsAreZeroAndItsDepartmentIsResolved)
{
    ProjectTexts typed = project(QStringLiteral("P1"));
    // The words after the code are not kept: 00002 decides, and the row gets 00002.财务处 in place of
    // the name typed here.
    typed.insert("office", QStringLiteral("00002 随便写的名字"));
    const int id = AddProject(db(), session, session.unitScope(), typed);
    const QVariantMap row = db().row(QStringLiteral("select * from zjgc where id=?"), {id});
    EXPECT_EQ(row.value("itemcode").toString(), QStringLiteral("P1"));
    EXPECT_EQ(row.value("office").toString(), QStringLiteral("00002.财务处"));
    // Blanks around the stored unit code are ignored, so padding in the column does not fail the
    // comparison.
    EXPECT_EQ(row.value("dwbm").toString().trimmed(), session.CurUnitCode);
    EXPECT_EQ(row.value("fundsum").toDouble(), 0.0);
    EXPECT_EQ(row.value("fro_lending").toDouble(), 0.0);
    EXPECT_EQ(row.value("budgetsum").toDouble(), 800000.0);
    EXPECT_EQ(row.value("fundbuildarea").toDouble(), 1200.5);
    EXPECT_EQ(row.value("floor").toInt(), 5);
    // loaded again, the empty amount shows 0
    const ProjectTexts loaded = LoadProject(db(), session.unitScopeOfVisibleUnits(), id);
    EXPECT_EQ(loaded.value("fundsum"), QStringLiteral("0"));
    EXPECT_EQ(loaded.value("fundbuildarea"), QStringLiteral("1200.5"));
    EXPECT_EQ(loaded.value("optiondate"), QStringLiteral("2024-03-01"));
}

TEST_F(ConstructionRecordsTest, WhatTheClerkTypedIsRefusedWithTheFormsMessagesBeforeAnythingIsWritten)
{
    // The column is overwritten with the value in a record that would otherwise pass, so the
    // refusal can only come from that column.
    struct Case {
        const char *column;
        QString value;
        QString refusal;
    };
    // A blank itemname is refused like an empty one, and 1.2.3 is refused although it starts like
    // a number. An empty office asks for a choice, while 00003 and a text without a code both say
    // that the department does not exist. 2024-02-30 fails because February 2024 ends on the 29th.
    const QList<Case> cases{
        {"classifyno", "", QStringLiteral("请输入分类号！@classifyno")},
        {"itemname", " ", QStringLiteral("请输入项目名称！@itemname")},
        {"office", "", QStringLiteral("请选择管理部门！@office")},
        {"state", "", QStringLiteral("请选择现状！@state")},
        {"budgetsum", "12a", QStringLiteral("输入的预算总额无效！@budgetsum")},
        {"to_financelending", "1.2.3", QStringLiteral("输入的本年财政借款无效！@to_financelending")},
        {"fro_lending", "x", QStringLiteral("输入的截上年财政性借款无效！@fro_lending")},
        // an empty area is told as such, not as a failed write
        {"fundbuildarea", "", QStringLiteral("请输入批准建筑面积！@fundbuildarea")},
        {"appengrossarea", "abc", QStringLiteral("输入的分摊占地面积无效！@appengrossarea")},
        // a department of another unit, or a code no department has
        {"office", QStringLiteral("00003、教务处"), QStringLiteral("该部门号不存在，请重新输入!@office")},
        {"office", QStringLiteral("办公室"), QStringLiteral("该部门号不存在，请重新输入!@office")},
        {"startdate", "2024-02-30", QStringLiteral("开工日期不是有效的日期：2024-02-30（2024年2月没有30日）@startdate")},
        {"itemname", QString(60, u'楼'), QStringLiteral("项目名称不能超过50个字符（现有60个字符）@itemname")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        // A fresh set in each round, since the spoilt column of one case must not carry over into
        // the next.
        ProjectTexts typed = project(QStringLiteral("P2"));
        typed.insert(QString::fromLatin1(c.column), c.value);
        EXPECT_EQ(refusalOf([&] { AddProject(db(), session, session.unitScope(), typed); }), c.refusal);
    }
    EXPECT_EQ(count("zjgc"), 0);
}

TEST_F(ConstructionRecordsTest, ANumberNamesOneRecordAndACopyNeedsANewOne)
{
    const int first = AddProject(db(), session, session.unitScope(), project(QStringLiteral("P1")));
    // Adding, modifying and copying are expected to refuse a taken number with this same text.
    const QString duplicate = QStringLiteral("该在建工程编号已经存在，请重新输入！@itemcode");
    EXPECT_EQ(refusalOf([&] { AddProject(db(), session, session.unitScope(), project(QStringLiteral("P1"))); }), duplicate);

    // a modification keeping its number passes; taking another record's number does not
    const int second = AddProject(db(), session, session.unitScope(), project(QStringLiteral("P2")));
    // These texts carry P1. Saved over the first record they keep its own number, so the search
    // for duplicates has to leave out the record being modified; saved over the second, which is
    // P2, they collide with the first.
    ProjectTexts changed = project(QStringLiteral("P1"));
    changed.insert("itemname", QStringLiteral("图书馆"));
    const UnitScope visible = session.unitScopeOfVisibleUnits();
    ModifyProject(db(), session, visible, LoadProject(db(), visible, first), changed);
    EXPECT_EQ(db().scalar(QStringLiteral("select itemname from zjgc where id=?"), {first}).toString(), QStringLiteral("图书馆"));
    EXPECT_EQ(refusalOf([&] { ModifyProject(db(), session, visible, LoadProject(db(), visible, second), changed); }), duplicate);

    // save-as: refused under the copied record's own number and in a form opened for a new one
    EXPECT_EQ(refusalOf([&] { SaveProjectAs(db(), session, session.unitScopeOfVisibleUnits(), first, changed); }), duplicate);
    // The id 0 means there is no stored record to copy from. P3 is still free, so the refusal is
    // not about the number, and the next call can use P3 because nothing was stored here.
    EXPECT_EQ(refusalOf([&] { SaveProjectAs(db(), session, session.unitScopeOfVisibleUnits(), 0, project(QStringLiteral("P3"))); }),
              QStringLiteral("在增加状态，不能进行另存为操作!@"));
    const int copy = SaveProjectAs(db(), session, session.unitScopeOfVisibleUnits(), first, project(QStringLiteral("P3")));
    EXPECT_NE(copy, first);
    EXPECT_EQ(count("zjgc"), 3);

    // a record another workstation changed since it was loaded is not written over; one deleted
    // meanwhile is told
    const ProjectTexts loaded = LoadProject(db(), visible, second);
    // The budget goes from 800000 to 5. Without the comparison with the loaded texts, saving P9
    // would put 800000 back over it.
    otherWorkstation().execute(QStringLiteral("update zjgc set budgetsum=5 where id=?"), {second});
    EXPECT_EQ(refusalOf([&] { ModifyProject(db(), session, visible, loaded, project(QStringLiteral("P9"))); }),
              QStringLiteral("该卡片已被其他操作员修改，请重新调出后再修改。@"));
    EXPECT_EQ(count("zjgc", QStringLiteral("itemcode='P9'")), 0);
    // With the same stale texts, a missing record must get its own message and not the one about
    // another operator's change.
    db().execute(QStringLiteral("delete from zjgc where id=?"), {second});
    EXPECT_EQ(refusalOf([&] { ModifyProject(db(), session, visible, loaded, project(QStringLiteral("P9"))); }),
              QStringLiteral("该在建工程已不存在，请重新查询！@"));
}

TEST_F(ConstructionRecordsTest, TheLabelShowsTheHighestNumberAsTextComparesIt)
{
    // On an empty table the label is the bare prefix with no number after it.
    EXPECT_EQ(HighestNumberLabel(db(), session.unitScopeOfVisibleUnits()), QStringLiteral("当前在建工程库中最大编号为："));
    AddProject(db(), session, session.unitScope(), project(QStringLiteral("9")));
    AddProject(db(), session, session.unitScope(), project(QStringLiteral("10")));
    // As text 9 stands above 10, because the first characters are compared and 9 comes after 1.
    // Compared as numbers, the label would end in 10.
    EXPECT_EQ(HighestNumberLabel(db(), session.unitScopeOfVisibleUnits()), QStringLiteral("当前在建工程库中最大编号为：9"));
}

TEST_F(ConstructionRecordsTest, TheCardPrintsTheValuesAsTypedUnderTheUnitLine)
{
    seedUnitLibrary();
    ProjectTexts typed = project(QStringLiteral("P7"));
    typed.insert("to_financelending", "1234.5");
    typed.insert("memo", QStringLiteral("二期"));
    // The card is built from the typed texts with no AddProject() before it, so it can be printed
    // unsaved. That is why office appears as 00001、办公室 and not in the stored form with a dot.
    const report::LaidOutDocument card = ProjectCardDocument(db(), session, QString(), typed);
    ASSERT_EQ(card.pageCount(), 1);
    const QString text = card.pageText(0);
    for (const QString &expected :
         {QStringLiteral("在建工程管理卡"), QStringLiteral("单位：第一中学"), QStringLiteral("打印日期："),
          QStringLiteral("项目编号"), QStringLiteral("P7"), QStringLiteral("本年财政借款"), QStringLiteral("1234.5"),
          QStringLiteral("批准建筑面积"), QStringLiteral("1200.5"), QStringLiteral("二期"), QStringLiteral("00001、办公室"),
          QStringLiteral("制表：张三"), QStringLiteral("审核："), QStringLiteral("负责："), QStringLiteral("保管：")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // the lines stand in the card's order
    EXPECT_LT(text.indexOf(QStringLiteral("资金来源")), text.indexOf(QStringLiteral("预算总额")));
    EXPECT_LT(text.indexOf(QStringLiteral("现状")), text.indexOf(QStringLiteral("备注")));
    EXPECT_LT(text.indexOf(QStringLiteral("备注")), text.indexOf(QStringLiteral("工程管理部门")));
}

TEST_F(ConstructionRecordsTest, TheClassTreeHasItsThreeTopEntriesAndCodes)
{
    QStringList top;
    for (const ProjectClassNode &node : ProjectClassTree())
        if (node.depth == 0)
            top << node.code + u' ' + node.caption;
    EXPECT_EQ(top, QStringList({QStringLiteral("01000000 房屋及构筑物"), QStringLiteral("020000 房屋"), QStringLiteral("030000 构筑物")}));
    // The size counts entries of all depths and the last code pins the end of the list, so a lost
    // or added entry shows even when the top entries are unchanged.
    EXPECT_EQ(ProjectClassTree().size(), 314);
    EXPECT_EQ(ProjectClassTree().last().code, QStringLiteral("039000"));
}

}  // namespace

}  // namespace quorin::intangible::test
