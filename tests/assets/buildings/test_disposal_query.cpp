// The building disposals listed for the operator's units, the undo of one disposal, and the
// detail table and write-off slips printed from the list.
#include <gtest/gtest.h>

#include "DisposalDb.h"
#include "OwnUnitName.h"
#include "Refusals.h"
#include "assets/buildings/logic/BuildingDisposal.h"
#include "assets/buildings/logic/DisposalQuery.h"

namespace quorin::buildings::test {

// Checks the list, undo and printing of building disposals against a test database, by disposing
// of the same card code in two units and reading the results back. disposeIn stores a disposal
// through the program's own functions, as the operator of the given unit. SelectDisposalUnits
// fills the shared choice, withChoice puts it into the conditions, and the list, totals, detail
// table and slips are asked for with those. A test therefore seeds the two units first, then
// disposes, then chooses units before it expects rows; undo works from a disposal's id and takes
// no choice.
class DisposalQueries : public DisposalDb {
protected:
    // Disposes of the card of kCode in a unit (as that unit's operator).
    void disposeIn(const QString &unit, const QString &manner, const QString &date, const QString &pgje = QStringLiteral("300"))
    {
        // The unit is chosen on a copy, so the fixture's session, which the assertions go on
        // using, is not switched. A unit other than U1 gets the second school's name, so the
        // helper suits U1 and U2.
        Session operatorOf = session;
        operatorOf.chooseDefaultUnit(unit, unit == QLatin1String("U1") ? QStringLiteral("第一中学") : QStringLiteral("第二中学"));
        // Both units hold a card of this code, so the unit must be part of the search. The card
        // has to be seeded beforehand: what LoadPickedHouse returns is dereferenced directly.
        const int id = db().scalar(QStringLiteral("select id from house where code=? and dwbm=?"), {kCode, unit}).toInt();
        HouseDisposal d;
        d.manner = manner;
        d.account = QStringLiteral("办公室");
        // The number carries the unit, F-U1 or F-U2, so a printed line can be matched to its
        // disposal.
        d.fileno = QStringLiteral("F-") + unit;
        d.optiondate = date;
        d.pgjeText = pgje;
        d.czjeText = QStringLiteral("250.5");
        d.abstract = QStringLiteral("危房");
        DisposeHouse(db(), operatorOf, operatorOf.unitScope(), *LoadPickedHouse(db(), operatorOf.unitScope(), id), d);
    }
    int disposalIdIn(const QString &unit)
    {
        return db().scalar(QStringLiteral("select id from houselose where dwbm=?"), {unit}).toInt();
    }
    // Kept between calls: a second SelectDisposalUnits changes what the later queries of the same
    // test see.
    ScratchRun choice;   // the window's choice of units
    DisposalConditions withChoice(DisposalConditions conditions = {}) const
    {
        // conditions is this method's own copy; a choice the caller had set in it is replaced.
        conditions.chosen = choice;
        return conditions;
    }
    QStringList listed(const DisposalConditions &conditions = {})
    {
        // Each row becomes unit:manner, such as U2:出售, in the order the query returns it, so a
        // comparison checks the order too.
        QStringList rows;
        for (const QVariantMap &r : DisposalList(session, session.unitScopeOfVisibleUnits(), withChoice(conditions)).rows(db()))
            rows << r.value("dwbm").toString() + QLatin1Char(':') + r.value("state").toString();
        return rows;
    }
};

using assets::test::OwnUnitNameAs;

// Undoing one disposal brings back the card of its unit and all that hangs on it; the other
// unit's disposal of the same code, and a second disposal row of the card, stay.
TEST_F(DisposalQueries, UndoReversesTheChosenDisposalOfItsUnitOnly)
{
    seedTwoUnits();
    disposeIn(QStringLiteral("U1"), QStringLiteral("报损"), QStringLiteral("2024-06-30"));
    disposeIn(QStringLiteral("U2"), QStringLiteral("报损"), QStringLiteral("2024-07-01"));
    // an older disposal row of the same card, as data brought in may hold
    db().execute(QStringLiteral("insert into houselose (code,name,state,optiondate,dwbm) values (?,'教学楼','报废','2019-01-01','U1')"), {kCode});
    const int chosen = disposalIdIn(QStringLiteral("U1"));

    // U1 has two disposal rows by now, so the one to undo is picked by its manner as well as its
    // unit.
    UndoHouseDisposal(db(), session, db().scalar(QStringLiteral("select id from houselose where dwbm='U1' and state='报损'")).toInt());

    EXPECT_EQ(count(QStringLiteral("houselose"), QStringLiteral("id=?"), {chosen}), 0);
    EXPECT_EQ(count(QStringLiteral("houselose"), QStringLiteral("dwbm='U1' and state='报废'")), 1);
    EXPECT_EQ(count(QStringLiteral("houselose"), QStringLiteral("dwbm='U2'")), 1);
    // Each entry gives a table, its state column, its code column, then the value expected for U1
    // and for U2. U1 is back in use while U2 keeps the marks of its disposal.
    expectUnitRows({
        {"house", "state", "code", "0", "1"},
        {"houseexpand", "state", "code", "0", "1"},
        {"room", "state", "housecode", "0", "1"},
        {"housestates", "state", "housecode", "0", "1"},
        {"zjbase", "zjstate", "drinum", "在提", "报损"},
        {"bdk", "sign", "code", "0", "1"},
    });

    // the card can be disposed of again; a row already undone is refused
    disposeIn(QStringLiteral("U1"), QStringLiteral("报废"), QStringLiteral("2024-08-01"));
    EXPECT_EQ(storedHouse(kCode).value("state").toString(), QStringLiteral("1"));
    // The card is disposed of again at this point, but under a new row: undo goes by the row's id,
    // so the old id is refused and does not reach the newer disposal.
    const Refusal gone = quorin::test::RefusalOf([&] { UndoHouseDisposal(db(), session, chosen); });
    EXPECT_EQ(gone.message(), QStringLiteral("该处置记录已不存在，请重新查询！"));
}

// Undoing a disposal other than a write-off leaves the change records' sign as it is.
TEST_F(DisposalQueries, UndoOfATransferLeavesTheChangeRecords)
{
    seedTwoUnits();
    db().execute(QStringLiteral("update bdk set sign='1' where dwbm='U1'"));   // closed by an earlier write-off
    disposeIn(QStringLiteral("U1"), QStringLiteral("调拨"), QStringLiteral("2024-06-30"));
    UndoHouseDisposal(db(), session, disposalIdIn(QStringLiteral("U1")));
    // The sign was 1 before the transfer. Had undo reset it as it does for a write-off, this would
    // read 0 although the card itself returns to state 0.
    EXPECT_EQ(valueOf(QStringLiteral("bdk"), QStringLiteral("sign"), QStringLiteral("U1")).toString(), QStringLiteral("1"));
    EXPECT_EQ(storedHouse(kCode).value("state").toString(), QStringLiteral("0"));
}

TEST_F(DisposalQueries, ListCoversTheSelectedUnitsAndTheCheckedConditions)
{
    seedTwoUnits();
    disposeIn(QStringLiteral("U1"), QStringLiteral("报损"), QStringLiteral("2024-06-30"));
    // The empty amount tests that a disposal without one is still listed and adds nothing to the
    // sum below.
    disposeIn(QStringLiteral("U2"), QStringLiteral("出售"), QStringLiteral("2023-02-01"), QStringLiteral(""));

    // the tree with no unit checked: the message, and an empty list
    EXPECT_FALSE(SelectDisposalUnits(db(), session, {true, {}, {}}, choice));
    EXPECT_TRUE(listed().isEmpty());
    // With nothing chosen the captions stay and the figures are left blank, not printed as 0.
    EXPECT_EQ(DisposalTotalsText(DisposalTotalsOf(db(), session, session.unitScopeOfVisibleUnits(), withChoice())), QStringLiteral("合计建筑面积：   合计金额："));

    // ASSERT, because the cases below mean nothing without both units chosen.
    ASSERT_TRUE(SelectDisposalUnits(db(), session, {true, {QStringLiteral("U1"), QStringLiteral("U2")}, {}}, choice));
    // Sets a single condition through a pointer to member, so each case differs from the empty
    // conditions in one field.
    const auto with = [](auto member, const char *text) {
        DisposalConditions c;
        c.*member = QString::fromUtf8(text);
        return c;
    };
    // The date 2023 finds 2023-02-01 and the code 2020 finds 20200001 in both units, so a partial
    // text is enough; 办公 likewise finds 办公室. disposeIn sets no voucher, so X matches nothing.
    const struct { const char *name; DisposalConditions conditions; QStringList rows; } cases[] = {
        {"no condition", {}, {"U2:出售", "U1:报损"}},
        {"manner", with(&DisposalConditions::manner, "报损"), {"U1:报损"}},
        {"a year of disposal dates", with(&DisposalConditions::optiondate, "2023"), {"U2:出售"}},
        {"code prefix", with(&DisposalConditions::code, "2020"), {"U2:出售", "U1:报损"}},
        {"another code", with(&DisposalConditions::code, "2021"), {}},
        {"receiving department", with(&DisposalConditions::account, "办公"), {"U2:出售", "U1:报损"}},
        {"voucher", with(&DisposalConditions::voucher, "X"), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listed(c.conditions), c.rows);
    }
    const DisposalTotals totals = DisposalTotalsOf(db(), session, session.unitScopeOfVisibleUnits(), withChoice());
    EXPECT_EQ(totals.count, 2);
    // U1's card is worth 1000 and U2's 10000. pgje is 300 plus the empty one, and czje is 250.5
    // twice, 501.
    EXPECT_DOUBLE_EQ(totals.total, 11000);
    EXPECT_DOUBLE_EQ(totals.pgje, 300);
    EXPECT_DOUBLE_EQ(totals.czje, 501);
    EXPECT_EQ(DisposalTotalsText(totals), QStringLiteral("合计建筑面积：1600   合计金额：11000"));

    // the unit list's unit alone (no units below it in the library)
    SelectDisposalUnits(db(), session, {false, {}, QStringLiteral("U2")}, choice);
    // The earlier choice of both units is replaced, not added to.
    EXPECT_EQ(listed(), QStringList{"U2:出售"});
}

TEST_F(DisposalQueries, DetailTableIsALandscapeA4WithOneLinePerDisposalAndTotals)
{
    const OwnUnitNameAs unit(db(), QStringLiteral("第一中学"), QStringLiteral("1"));
    seedTwoUnits();
    disposeIn(QStringLiteral("U1"), QStringLiteral("报损"), QStringLiteral("2024-06-30"));
    disposeIn(QStringLiteral("U2"), QStringLiteral("出售"), QStringLiteral("2023-02-01"));
    SelectDisposalUnits(db(), session, {true, {QStringLiteral("U1"), QStringLiteral("U2")}, {}}, choice);

    const report::LaidOutDocument table = HouseDisposalDetailTable(db(), session, session.unitScopeOfVisibleUnits(), withChoice());
    EXPECT_EQ(table.orientation, QPageLayout::Landscape);
    // 297 mm is the long side of A4, so the size is already turned to match the orientation.
    EXPECT_DOUBLE_EQ(table.pageSizeMm.width(), 297);
    const QString text = table.toPlainText();
    for (const char *expected : {"行政事业单位国有资产处置情况明细表", "编制单位：第一中学", "计量单位：平方米、台（件）、元",
                                 "资产类别", "购(建)日期", "已使用年限", "使用部门", "领管员", "帐面价值", "批准机关", "第1页"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    const QStringList lines = table.pageText(0).split(QLatin1Char('\n'));
    // U2's card: built 2022-05-01 by the fixture, disposed in 2023; U1's built 1998-09-01, disposed in 2024
    const auto lineWith = [&lines](const QString &part) {
        // Gives the first line holding the text, with runs of blanks reduced to one; an empty cell
        // therefore leaves no trace in the expected lines. No match gives an empty string, which
        // fails the comparison.
        for (const QString &l : lines)
            if (l.contains(part))
                return l.simplified();
        return QString();
    };
    // The years used are the difference of the calendar years: 2022-05-01 to 2023-02-01 is nine
    // months but prints 1, and U1's 1998 to 2024 prints 26.
    EXPECT_EQ(lineWith(QStringLiteral("出售")),
              QStringLiteral("房屋建筑物 20200001 教学楼 2022-05-01 1 办公室 800 10,000.00 10,000.00 300.00 250.50 出售 F-U2 危房"));
    EXPECT_EQ(lineWith(QStringLiteral("报损")),
              QStringLiteral("房屋建筑物 20200001 教学楼 1998-09-01 26 办公室 王五 800 1,000.00 1,000.00 300.00 250.50 报损 F-U1 危房"));
    // The caption is printed as two spaced characters, so the search is for the first alone. The
    // sums are 800 + 800, 1,000 + 10,000, 300 + 300 and 250.50 twice.
    EXPECT_EQ(lineWith(QStringLiteral("合")), QStringLiteral("合 计 1600 11,000.00 600.00 501.00"));

    // the unit's name stays off when the unit-name record says so
    const OwnUnitNameAs unnamed(db(), QStringLiteral("第一中学"), QStringLiteral("0"));
    const QString plain = HouseDisposalDetailTable(db(), session, session.unitScopeOfVisibleUnits(), withChoice()).toPlainText();
    // The caption stays on the page; just the name after it is dropped.
    EXPECT_TRUE(plain.contains(QStringLiteral("编制单位：")));
    EXPECT_FALSE(plain.contains(QStringLiteral("编制单位：第一中学")));
}

TEST_F(DisposalQueries, WriteOffSlipsOnePerDisposal)
{
    // The 0 that keeps the name off the detail table does not affect the slips: their title still
    // names the unit.
    const OwnUnitNameAs unit(db(), QStringLiteral("第一中学"), QStringLiteral("0"));
    seedTwoUnits();
    disposeIn(QStringLiteral("U1"), QStringLiteral("报损"), QStringLiteral("2024-06-30"));
    disposeIn(QStringLiteral("U2"), QStringLiteral("出售"), QStringLiteral("2023-02-01"));
    SelectDisposalUnits(db(), session, {true, {QStringLiteral("U1")}, {}}, choice);

    const report::LaidOutDocument slips = HouseWriteOffSlips(db(), session, session.unitScopeOfVisibleUnits(), withChoice());
    EXPECT_EQ(slips.orientation, QPageLayout::Portrait);
    const QString text = slips.toPlainText().simplified();
    EXPECT_EQ(text.count(QStringLiteral("第一中学报废固定资产核销单")), 1);   // only U1 is selected
    for (const char *expected : {"使用单位： 办公室", "时间： 2024-06-30", "房屋编号 20200001 分类号 023100",
                                 "房屋名称 教学楼 规格型号", "建筑面积 800 单位 平方米", "原值 1,000.00", "主管：", "记帐："})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << qPrintable(text);

    // with both units selected, each slip names the unit whose disposal it is
    db().execute(QStringLiteral("delete from hzfmb where dwdm='U2'"));
    // Gives U2 a name of its own for its slip; the delete before it prevents a second row for the
    // unit.
    db().execute(QStringLiteral("insert into hzfmb (dwdm, a1) values ('U2', '第二中学')"));
    SelectDisposalUnits(db(), session, {true, {QStringLiteral("U1"), QStringLiteral("U2")}, {}}, choice);
    const QString both = HouseWriteOffSlips(db(), session, session.unitScopeOfVisibleUnits(), withChoice()).toPlainText().simplified();
    // Removed before the checks, once the text is in hand, so the row does not stay in the
    // database for other tests.
    db().execute(QStringLiteral("delete from hzfmb where dwdm='U2'"));
    EXPECT_EQ(both.count(QStringLiteral("第一中学报废固定资产核销单")), 1) << qPrintable(both);
    EXPECT_EQ(both.count(QStringLiteral("第二中学报废固定资产核销单")), 1) << qPrintable(both);
}

}  // namespace quorin::buildings::test
