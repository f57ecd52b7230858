// The summary of subordinate units offscreen, driven as a clerk drives it: the own unit picked
// from the grid, the year typed, the kind chosen. The registration kind writes one row per child
// of the equipment, investment and lease lists and the registration row of the children's sums,
// the sealed ones with seals that hold; the annual kind is the workbench's summary over the
// children of the year. Each refusal leaves the rows as they were.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "FormTestContext.h"
#include "RegistrationSummaryWorld.h"
#include "RightsDb.h"
#include "core/data/DataModule.h"
#include "core/data/RowSeals.h"
#include "rights/forms/Tfrm_cqdjhz.h"
#include "rights/logic/RightsTables.h"

namespace quorin::rights::test {

using namespace Qt::StringLiterals;

// Works on one seeded database per test: S is the own summary unit, C1 and C2 its children with
// rows for 2015. Tests go through sum() to drive the form and rows() to read back what was written
// under S.
class SubordinateSummaryForm : public RightsDb {
protected:
    void SetUp() override
    {
        RightsDb::SetUp();
        SeedRegistrationWorld(db());
        // The cover table is emptied first so that S is the one unit in it, which is why the
        // picker grid in sum() must show exactly one row.
        db().execute(u"delete from fmb"_s);
        assets::test::InsertRow(db(), u"fmb"_s, RegistrationSummaryUnit());
        // every verified figure of both children filled in
        QStringList verified;
        // coalesce fills only the empty figures with 2 and keeps the seeded ones. Without this the
        // registration kind would be refused, as the case of the empty verified figure shows.
        for (const QString &column : RegistrationFigureColumns(1))
            verified << column + u"=coalesce("_s + column + u", 2)"_s;
        db().execute(u"update n_tassetreg set %1 where sbnd='2015' and comid in ('C1', 'C2')"_s.arg(verified.join(u", "_s)));
        // C1 gets two rows and C2 one, so a row per child differs from a row per record: C1 must
        // come out as 10.5 + 4.0 = 14.5 and C2 as 7.0, in all three lists.
        for (const auto &[child, price] : {std::pair{u"C1"_s, 10.5}, std::pair{u"C1"_s, 4.0}, std::pair{u"C2"_s, 7.0}}) {
            assets::test::InsertRow(db(), u"n_apparatus"_s,
                                    {{u"comid"_s, child}, {u"sbnd"_s, u"2015"_s}, {u"name"_s, u"电脑"_s}, {u"price"_s, price}});
            assets::test::InsertRow(db(), u"dwtz"_s, {{u"comid"_s, child}, {u"sbnd"_s, u"2015"_s}, {u"zms"_s, price}});
            assets::test::InsertRow(db(), u"zccz"_s, {{u"comid"_s, child}, {u"sbnd"_s, u"2015"_s}, {u"ysje"_s, price}});
        }
        // A row of another year as a trap: counted by mistake, it would turn C1's 14.5 into 113.5.
        assets::test::InsertRow(db(), u"n_apparatus"_s, {{u"comid"_s, u"C1"_s}, {u"sbnd"_s, u"2014"_s}, {u"price"_s, 99.0}});
        data = std::make_unique<TDataM1>(db());
        form = std::make_unique<Tfrm_cqdjhz>(quorin::test::FormContextOf(*data, session, prompts));
    }
    // Picks the own unit, types the year, chooses the kind and sums.
    void sum(const QString &year, bool registration, bool pickUnit = true)
    {
        if (pickUnit) {
            QTest::mouseClick(form->Button1, Qt::LeftButton);
            // The form is not shown in this fixture, so isVisible() would be false throughout;
            // isVisibleTo() tells whether the box would appear if the form did.
            EXPECT_TRUE(form->GroupBox2->isVisibleTo(form.get()));
            // A failed ASSERT leaves only this helper, not the calling test, whose own
            // expectations then run on without a summary.
            ASSERT_EQ(form->DBGrid3->rowCount(), 1);
            // The grid's signals are emitted directly, in the order a real double click gives
            // them, so no cell position has to be worked out. The picker must be closed
            // afterwards.
            emit form->DBGrid3->cellClicked(0, 1);
            emit form->DBGrid3->cellDoubleClicked(0, 1);
            EXPECT_FALSE(form->GroupBox2->isVisibleTo(form.get()));
        }
        form->b_year->setEditText(year);
        (registration ? form->rbRegistration : form->rbAnnualReport)->setChecked(true);
        // Cleared just before the click, so that the messages a test compares come from the
        // summing alone.
        prompts.clear();
        QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    }
    // Reads only S's rows of 2015, never the children's source rows. The order by id makes the
    // indexes in the tests stable: C1's row is expected first, then C2's.
    static QList<QVariantMap> rows(const QString &table)
    {
        return db().rows(u"select * from %1 where comid='S' and sbnd='2015' order by id"_s.arg(table));
    }

    // The form is built on data and prompts, so it is declared last and destroyed first; keep this
    // order.
    std::unique_ptr<TDataM1> data;
    quorin::test::PromptRecorder prompts;
    std::unique_ptr<Tfrm_cqdjhz> form;
};

TEST_F(SubordinateSummaryForm, TheRegistrationKindWritesARowPerChildAndTheSummedRegistration)
{
    EXPECT_EQ(form->windowTitle(), u"产权登记汇总"_s);
    EXPECT_EQ(form->b_year->currentText(), u"2008"_s);
    // The annual kind is the default, so sum() has to choose the registration kind explicitly.
    EXPECT_TRUE(form->rbAnnualReport->isChecked());
    sum(u"2015"_s, true);
    EXPECT_EQ(form->hz_dwnametext->text(), u"教育局"_s);
    EXPECT_EQ(prompts.messages, QStringList{u" 单位汇总完成"_s});

    const SealMarkers markers = SealMarkers::fromSettings();
    const QString sealName = SealUnitName(db(), u"S"_s, u"2015"_s);
    const QList<QVariantMap> equipment = rows(u"n_apparatus"_s);
    // The size is asserted, not just expected, because the indexed reads below would run out of
    // range on a shorter list.
    ASSERT_EQ(equipment.size(), 2);
    EXPECT_EQ(equipment[0].value(u"name"_s).toString(), u"第一小学"_s);
    EXPECT_DOUBLE_EQ(equipment[0].value(u"price"_s).toDouble(), 14.5);   // not the row of 2014
    EXPECT_DOUBLE_EQ(equipment[1].value(u"price"_s).toDouble(), 7.0);
    // The seeded equipment has no specification, and the summary row carries 无 in that column.
    EXPECT_EQ(equipment[1].value(u"specify"_s).toString(), u"无"_s);
    for (const QVariantMap &row : equipment)
        EXPECT_TRUE(RowSealHolds(SealedTable::Equipment, row, sealName, markers));
    const QList<QVariantMap> investments = rows(u"dwtz"_s);
    ASSERT_EQ(investments.size(), 2);
    EXPECT_EQ(investments[1].value(u"xmbh"_s).toString(), u"第二小学"_s);
    EXPECT_EQ(investments[1].value(u"btzdw"_s).toString(), u"无"_s);
    EXPECT_DOUBLE_EQ(investments[0].value(u"zms"_s).toDouble(), 14.5);
    const QList<QVariantMap> leases = rows(u"zccz"_s);
    ASSERT_EQ(leases.size(), 2);
    EXPECT_DOUBLE_EQ(leases[0].value(u"ysje"_s).toDouble(), 14.5);

    const QList<QVariantMap> registration = rows(u"n_tassetreg"_s);
    // One row for the year, however many children were summed; a summary that added a row beside
    // an existing one would fail here.
    ASSERT_EQ(registration.size(), 1);
    EXPECT_NEAR(registration[0].value(u"zctotal0"_s).toDouble(), 150.4, 1e-9);
    // One child's seeded 90 plus the 2 that SetUp put in place of the other's empty figure.
    EXPECT_DOUBLE_EQ(registration[0].value(u"zctotal1"_s).toDouble(), 90.0 + 2.0);
    EXPECT_DOUBLE_EQ(registration[0].value(u"others1"_s).toDouble(), 4.0);
    EXPECT_EQ(registration[0].value(u"accounts"_s).toString(), u"6222"_s);
    EXPECT_TRUE(RowSealHolds(SealedTable::Registration, registration[0], {}, markers));
}

TEST_F(SubordinateSummaryForm, TheAnnualKindIsTheWorkbenchSummaryOfTheChildrenOfTheYear)
{
    sum(u"2015"_s, false);
    EXPECT_EQ(prompts.messages, QStringList{u" 单位汇总完成"_s});
    // This table keeps its year in sb_year, not sbnd, so the rows() helper cannot read it.
    const QList<QVariantMap> sheet =
        db().rows(u"select * from n_zcfzb where comid='S' and sb_year='2015' order by arow_1"_s);
    ASSERT_EQ(sheet.size(), 2);
    EXPECT_DOUBLE_EQ(sheet[0].value(u"ends_4"_s).toDouble(), 1500000.0);   // C1 and C2; not O beside S
    for (const QVariantMap &row : sheet)
        EXPECT_TRUE(RowSealHolds(SealedTable::BalanceSheet, row, {}, SealMarkers::fromSettings()));
}

// The cases share one form and one database with no reset between them, so their order matters.
// The case without a unit must come first, since a picked unit would carry over, and the deletion
// must come last, since the update before it needs C2's row.
TEST_F(SubordinateSummaryForm, ARefusedSummaryChangesNothing)
{
    struct Case {
        const char *name;
        // Left empty where a case needs no preparation; calling an empty std::function throws,
        // hence the test before the call.
        std::function<void()> before;
        QString year;
        bool pickUnit;
        QString message;
    } cases[] = {
        {"no unit picked", {}, u"2015"_s, false, u"请选择单位进行汇总！"_s},
        {"no children in the year", {}, u"2013"_s, true, u"该单位不是汇总单位！无须汇总。可直接导出！"_s},
        {"a verified figure empty", [] { db().execute(u"update n_tassetreg set yqnum1=null where comid='C2'"_s); },
         u"2015"_s, true, u"第二小学的产权登记的主管部门核实未填写完。"_s},
        {"no registration of the year",
         [] { db().execute(u"delete from n_tassetreg where comid in ('C1', 'C2') and sbnd='2015'"_s); }, u"2015"_s,
         true, u"的产权登记的单位申报没有数据，不能汇总。"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before)
            c.before();
        sum(c.year, true, c.pickUnit);
        EXPECT_EQ(prompts.messages, QStringList{c.message});
        EXPECT_EQ(rows(u"n_apparatus"_s).size(), 0);
        // 1 is the figure S held before any summary, so a refusal that had already written the sum
        // would show here.
        EXPECT_DOUBLE_EQ(db().scalar(u"select zctotal0 from n_tassetreg where comid='S'"_s).toDouble(), 1.0);
    }
}

}  // namespace quorin::rights::test
