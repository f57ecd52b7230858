// The inventory check table of a unit: the held cards of each class from the eleven-class
// statistics, the losses and gains of the cards' stocktaking status, the final accounts and the
// differences, written under the unit in place of its earlier rows; and the final accounts' save.

#include <gtest/gtest.h>

#include "CheckTablesDb.h"
#include "Refusals.h"
#include "assets/common/logic/FinalAccounts.h"
#include "core/data/Refusal.h"
#include "inventory/logic/CheckTable.h"

namespace quorin::inventory::test {

namespace {

using namespace Qt::StringLiterals;

class CheckTableTest : public CheckTablesDb {
protected:
    void SetUp() override
    {
        CheckTablesDb::SetUp();
        const auto equipment = [](const char *no, const char *cls, double price, const char *sign, const char *unit = "U1") {
            add(u"apparatus"_s, {{"fixtureno", no}, {"name", "设备"}, {"class11", cls}, {"num", 1}, {"price", price},
                                 {"sign", sign}, {"optiondate", "2020-01-01"}, {"dwbm", unit}});
        };
        equipment("E1", "03", 1000, "0");
        equipment("E2", "03", 500, "2");
        equipment("E3", "03", 300, "3");
        equipment("E4", "", 40, "2");      // a loss of no class
        equipment("E5", "03", 9999, "0", "U2");
        add(u"house"_s, {{"code", "H1"}, {"buildarea", 100}, {"total", 50000}, {"state", "0"}, {"optiondate", "2015-01-01"}});
        add(u"house"_s, {{"code", "H2"}, {"buildarea", 20}, {"total", 8000}, {"state", "2"}, {"optiondate", "2015-01-01"}});
        add(u"fitment"_s, {{"fitmentno", "F1"}, {"num", 4}, {"price", 400}, {"sign", "3"}, {"optiondate", "2019-01-01"}});
        add(u"books"_s, {{"code", "B1"}, {"num", 10}, {"total", 200}, {"price", 20}, {"state", "2"}, {"optiondate", "2019-01-01"}});
        assets::SaveFinalAccounts(db(), AssetFinalAccounts(),
                                  {u"0"_s, u"60000"_s, u"1200"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s});
    }

    static QList<double> figuresOf(const QList<CheckRow> &rows, const QString &name)
    {
        for (const CheckRow &row : rows)
            if (row.name == name)
                return row.figures();
        return {};
    }
};

TEST_F(CheckTableTest, EachClassSetsItsCountedCardsBesideTheBooksAndTheFinalAccount)
{
    const QList<CheckRow> rows = RunInventoryCheck(db(), session, session.unitScopeOfVisibleUnits(), u"U1"_s, u"2024-06-30"_s);
    // result, book total, on the books and found, losses, gains (quantity and amount each), final
    // account, above it, below it
    EXPECT_EQ(figuresOf(rows, u"通用设备"_s), (QList<double>{2, 1300, 2, 1500, 1, 1000, 1, 500, 1, 300, 1200, 100, 0}));
    EXPECT_EQ(figuresOf(rows, u"房屋及构筑物"_s),
              (QList<double>{100, 50000, 120, 58000, 100, 50000, 20, 8000, 0, 0, 60000, 0, 10000}));
    EXPECT_EQ(figuresOf(rows, u"家具及其他"_s), (QList<double>{4, 400, 0, 0, 0, 0, 0, 0, 4, 400, 0, 400, 0}));
    EXPECT_EQ(figuresOf(rows, u"图  书"_s), (QList<double>{0, 0, 10, 200, 0, 0, 10, 200, 0, 0, 0, 0, 0}));
    // the loss of no class has a row of its own, and the subtotal counts it; increases and
    // decreases of the classes do not net
    EXPECT_EQ(figuresOf(rows, u"其他"_s), (QList<double>{0, 0, 1, 40, 0, 0, 1, 40, 0, 0, 0, 0, 0}));
    EXPECT_EQ(figuresOf(rows, u"小  计"_s),
              (QList<double>{106, 51700, 133, 59740, 101, 51000, 32, 8740, 5, 700, 61200, 500, 10000}));
    EXPECT_EQ(rows.size(), 13);
}

TEST_F(CheckTableTest, AComputationReplacesTheUnitsRowsAndLeavesOtherUnits)
{
    add(u"zcqc"_s, {{"name", "旧行"}, {"dwbm", "U1"}});
    add(u"zcqc"_s, {{"name", "下级单位"}, {"dwbm", "U2"}});
    RunInventoryCheck(db(), session, session.unitScopeOfVisibleUnits(), u"U1"_s, u"2024-06-30"_s);
    RunInventoryCheck(db(), session, session.unitScopeOfVisibleUnits(), u"U1"_s, u"2024-06-30"_s);
    EXPECT_EQ(count(u"zcqc"_s, u"dwbm='U1'"_s), 13);
    EXPECT_EQ(count(u"zcqc"_s, u"name='旧行'"_s), 0);
    EXPECT_EQ(count(u"zcqc"_s, u"dwbm='U2'"_s), 1);
    const QVariantMap first = db().row(u"select code, name, unit, dwname, nd from zcqc where dwbm='U1' order by xh"_s);
    EXPECT_EQ(first.value(u"code"_s).toString(), u"01"_s);
    EXPECT_EQ(first.value(u"dwname"_s).toString(), u"第一中学"_s);
    EXPECT_EQ(first.value(u"nd"_s).toString(), u"2024"_s);
    // the eleven-class run it read is gone
    EXPECT_EQ(count(u"gz16tj"_s), 0);
}

TEST_F(CheckTableTest, ABadDateOrNoUnitIsRefusedBeforeAnythingIsWritten)
{
    EXPECT_EQ(quorin::test::RefusalOf([&] {
                  RunInventoryCheck(db(), session, session.unitScopeOfVisibleUnits(), u"U1"_s, u"2024-02-30"_s);
              }).message(),
              u"清查时间不是有效的日期：2024-02-30（2024年2月没有30日）"_s);
    EXPECT_THROW(RunInventoryCheck(db(), session, session.unitScopeOfVisibleUnits(), QString(), u"2024-06-30"_s), Refusal);
    EXPECT_EQ(count(u"zcqc"_s), 0);
}

TEST_F(CheckTableTest, TheFinalAccountsSaveInsertsTheRowWhenThereIsNone)
{
    db().execute(u"delete from cwzs"_s);
    db().execute(u"insert into cwzs (code12) values (7)"_s);
    db().execute(u"delete from cwzs"_s);
    const QStringList typed{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"10"_s, u"11.5"_s};
    assets::SaveFinalAccounts(db(), AssetFinalAccounts(), typed);
    EXPECT_EQ(count(u"cwzs"_s), 1);
    EXPECT_EQ(assets::ReadFinalAccounts(db(), AssetFinalAccounts()), typed);
    EXPECT_DOUBLE_EQ(db().scalar(u"select code12 + code16 from cwzs"_s).toDouble(), 0);
}

TEST_F(CheckTableTest, ThePrintedTableHoldsTheUnitsRowsUnderItsHead)
{
    EXPECT_EQ(InventoryCheckDocument(db(), session.unitScopeOfVisibleUnits(), u"U1"_s, u"2024-06-30"_s).pageCount(), 0);
    RunInventoryCheck(db(), session, session.unitScopeOfVisibleUnits(), u"U1"_s, u"2024-06-30"_s);
    const report::LaidOutDocument document =
        InventoryCheckDocument(db(), session.unitScopeOfVisibleUnits(), u"U1"_s, u"2024-06-30"_s);
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.orientation, QPageLayout::Landscape);
    const QString text = document.pageText(0);
    for (const QString &part : {u"固定资产清查情况表"_s, u"单位：第一中学"_s, u"清查时间：2024-06-30"_s, u"有帐无物(盘亏)数"_s,
                                u"财务决算"_s, u"制表人："_s, u"单位负责人："_s, u"打印时间："_s, u"通用设备"_s, u"小  计"_s})
        EXPECT_TRUE(text.contains(part)) << part.toStdString();
    // the line of the general equipment: the counted 1,300.00 against the final account 1,200.00
    const QStringList lines = text.split(u'\n');
    const auto line = std::find_if(lines.begin(), lines.end(), [](const QString &l) { return l.contains(u"通用设备"_s); });
    ASSERT_NE(line, lines.end());
    EXPECT_TRUE(line->contains(u"1,300.00"_s) && line->contains(u"1,200.00"_s)) << line->toStdString();
    // another unit's (or a barred) table prints nothing
    EXPECT_EQ(InventoryCheckDocument(db(), session.unitScopeOfVisibleUnits(), u"U2"_s, u"2024-06-30"_s).pageCount(), 0);
}

}  // namespace

}  // namespace quorin::inventory::test
