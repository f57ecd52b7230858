// The depreciation table and summary of one accrued period over a small fixture: a building and a
// piece of equipment sharing a number, two cards of one class in two departments, an over-age
// card's history row, another period, land and another unit's row under the same number left out.
// Lines by class and by department, hand-worked; no period chosen is refused; the windows list the
// periods and show the lines.

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "../books/LedgersDb.h"
#include "FormDriver.h"
#include "core/data/Refusal.h"
#include "ledgers/depreciation/forms/DepreciationReportForm.h"
#include "ledgers/depreciation/forms/Frm_bdb2.h"
#include "ledgers/depreciation/logic/DepreciationTable.h"

namespace quorin::ledgers::test {

namespace {

using namespace Qt::StringLiterals;

const QString kJuly = u"2002-07-01至2002-07-30"_s;

// classify | drinum | driname | source | bqzj | ljzj | jz
using Line = QString;

class DepreciationTable : public LedgersDb {
protected:
    void SetUp() override
    {
        LedgersDb::SetUp();
        add(u"house"_s, {{"code", "E1"}, {"name", "教学楼"}, {"office", "00001办公室"}});
        add(u"apparatus"_s, {{"fixtureno", "E1"}, {"name", "车床"}, {"class11", "03"}, {"office", "00001办公室"}});
        add(u"apparatus"_s, {{"fixtureno", "E2"}, {"name", "铣床"}, {"class11", "03"}, {"office", "00003教务处"}});
        accrual("房屋", "E1", "教学楼", 3000, 30, 300, 2700);
        accrual("设备", "E1", "车床", 1000, 10, 110, 890);
        // an over-age card's history row: its residual value is not in its stored net value
        accrual("设备", "E2", "铣床", 500, 5, 450, 0);
        accrual("土地", "L1", "操场", 9000, 90, 900, 8100);
        accrual("设备", "E1", "车床", 1000, 10, 100, 900, "2002-06-01", "2002-06-30");
        // another unit's row under a number of this unit's: not this unit's card
        add(u"fqzj"_s, {{"classify", "设备"}, {"drinum", "E1"}, {"source", 7000}, {"bqzj", 70}, {"ljzj", 700}, {"jz", 6300},
                        {"startdate", "2002-07-01"}, {"enddate", "2002-07-30"}, {"dwbm", "U2"}});
    }
    static void accrual(const char *classify, const char *drinum, const char *name, double source, double bqzj, double ljzj,
                        double jz, const char *start = "2002-07-01", const char *end = "2002-07-30")
    {
        add(u"fqzj"_s, {{"classify", QString::fromUtf8(classify)}, {"drinum", drinum}, {"driname", QString::fromUtf8(name)},
                        {"source", source}, {"bqzj", bqzj}, {"ljzj", ljzj}, {"jz", jz}, {"synx", 5}, {"nzjl", "19.2%"},
                        {"startdate", start}, {"enddate", end}, {"times", 1}, {"num", 1}});
    }
    QStringList lines(DepreciationReport report, DepreciationGrouping grouping)
    {
        run = ComputeDepreciationReport(db(), session, session.unitScopeOfVisibleUnits(), report, kJuly, grouping, run);
        QStringList out;
        for (const QVariantMap &r : RunRowsList(run, DepreciationReportColumns(report)).rows(db())) {
            QStringList cells;
            for (const QString &c : DepreciationReportColumns(report)) {
                if (c == u"synx"_s || c == u"nzjl"_s)
                    continue;
                const QVariant v = r.value(c);
                cells << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString());
            }
            out << cells.join(u"|"_s);
        }
        return out;
    }
};

QStringList zeroClasses(const QString &tail)
{
    QStringList out;
    for (const QString &label : {u"专用设备"_s, u"交通运输设备"_s, u"电气设备"_s, u"电子产品及通迅设备"_s, u"仪器仪表及量具衡器"_s,
                                 u"文化体育设备"_s, u"家具用具"_s})
        out << label + tail;
    return out;
}

TEST_F(DepreciationTable, TheTableListsEachClassesCardsWithItsSubtotalAndTheTotal)
{
    EXPECT_EQ(DepreciationPeriods(db(), session.unitScopeOfVisibleUnits()),
              (QStringList{u"2002-06-01至2002-06-30"_s, kJuly}));
    const QStringList byClass = QStringList{u"房屋及构筑物|E1|教学楼|3000|30|300|2700"_s, u"房屋及构筑物||  小  计|3000|30|300|2700"_s,
                          u"通用设备|E1|车床|1000|10|110|890"_s, u"|E2|铣床|500|5|450|0"_s,
                          u"通用设备||  小  计|1500|15|560|890"_s}
                  + zeroClasses(u"||  小  计|0|0|0|0"_s) + QStringList{u"||  合  计|4500|45|860|3590"_s};
    EXPECT_EQ(lines(DepreciationReport::Table, DepreciationGrouping::Class), byClass);
    EXPECT_EQ(lines(DepreciationReport::Table, DepreciationGrouping::Department),
              (QStringList{u"办公室|E1|教学楼|3000|30|300|2700"_s, u"|E1|车床|1000|10|110|890"_s,
                           u"办公室||  小  计|4000|40|410|3590"_s, u"财务处||  小  计|0|0|0|0"_s,
                           u"教务处|E2|铣床|500|5|450|0"_s, u"教务处||  小  计|500|5|450|0"_s,
                           u"||  合  计|4500|45|860|3590"_s}));
}

TEST_F(DepreciationTable, TheSummaryHasALinePerClassOrDepartmentAndTheTotal)
{
    // by class the net value is what has not accrued; the total adds the stored net values
    const QStringList byClass = QStringList{u"房屋及构筑物|3000|30|300|2700"_s, u"通用设备|1500|15|560|940"_s}
                                + zeroClasses(u"|0|0|0|0"_s) + QStringList{u"  合  计|4500|45|860|3590"_s};
    EXPECT_EQ(lines(DepreciationReport::Summary, DepreciationGrouping::Class), byClass);
    EXPECT_EQ(lines(DepreciationReport::Summary, DepreciationGrouping::Department),
              (QStringList{u"办公室|4000|40|410|3590"_s, u"财务处|0|0|0|0"_s, u"教务处|500|5|450|0"_s,
                           u"  合  计|4500|45|860|3590"_s}));
}

TEST_F(DepreciationTable, NoPeriodChosenIsRefused)
{
    try {
        ComputeDepreciationReport(db(), session, session.unitScopeOfVisibleUnits(), DepreciationReport::Summary, u""_s,
                                  DepreciationGrouping::Class);
        ADD_FAILURE() << "not refused";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), u"请选择会计期间"_s);
    }
}

TEST_F(DepreciationTable, TheChangeTableTakesEachCardsOwnDisposalUpToThePeriodsEndOff)
{
    // E2 disposed of on the period's end, E1 after it; another unit's disposal under E1 is not E1's
    add(u"fixlose"_s, {{"fixtureno", "E2"}, {"price", 500}, {"optiondate", "2002-07-30"}});
    add(u"fixlose"_s, {{"fixtureno", "E1"}, {"price", 1000}, {"optiondate", "2002-08-05"}});
    add(u"fixlose"_s, {{"fixtureno", "E1"}, {"price", 999}, {"optiondate", "2002-07-01"}, {"dwbm", "U2"}});
    run = ComputeChangeTable(db(), session, session.unitScopeOfVisibleUnits(), kJuly, run);
    QStringList out;
    for (const QVariantMap &r : RunRowsList(run, ChangeTableColumns()).rows(db())) {
        QStringList cells;
        for (const QString &c : ChangeTableColumns()) {
            const QVariant v = r.value(c);
            cells << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString());
        }
        out << cells.join(u"|"_s);
    }
    // classify|code|name|yzqc|yzjf|yzdf|yzqm|ljqc|ljjf|ljdf|ljqm|qcjz|qmjz; classes without rows have no
    // subtotal; the total takes every accrual row of the period (land and the other unit's too) and
    // every disposal up to its end
    EXPECT_EQ(out, (QStringList{u"房屋及建筑物|E1|教学楼|3000|0|0|3000|270|30|0|300|2730|2700"_s,
                                u" | |小   计|3000|0|0|3000|270|0|0|300|2730|2700"_s,
                                u"通用设备|E1|车床|1000|0|0|1000|100|10|0|110|900|890"_s,
                                u" |E2|铣床|500|0|500|0|445|5|0|450|55|-450"_s,
                                u" | |小   计|1500|0|0|1000|545|0|0|560|955|440"_s,
                                u" | |合   计|20500|0|0|19001|2255|0|0|2460|18245|16541"_s}));
    EXPECT_THROW(ComputeChangeTable(db(), session, session.unitScopeOfVisibleUnits(), u""_s), Refusal);
}

class DepreciationTableForm : public DepreciationTable, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        DepreciationTable::SetUp();
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        DepreciationTable::TearDown();
    }
};

TEST_F(DepreciationTableForm, TheSummaryWindowShowsThePeriodsLinesByDepartment)
{
    auto form = open<TFrm_zjfz>();
    EXPECT_EQ(form->windowTitle(), u"固定资产折旧汇总表"_s);
    click(form.get(), "BitBtn5");
    EXPECT_EQ(op.messages, QStringList{u"请选择会计期间"_s});
    ASSERT_EQ(form->tjsj->count(), 2);
    form->tjsj->setCurrentIndex(1);
    form->rb_bm->click();
    click(form.get(), "BitBtn5");
    EXPECT_EQ(column(form->DBGrid1, u"classify"_s), (QStringList{u"办公室"_s, u"财务处"_s, u"教务处"_s, u"  合  计"_s}));
    EXPECT_EQ(column(form->DBGrid1, u"source"_s).last().toDouble(), 4500);

    click(form.get(), "BitBtn1");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QStringList texts = documents.previewed.first().allTexts();
    // every unit the operator may see: the caption and the printed title say the units below are in
    EXPECT_EQ(form->findChild<QLabel *>(u"Panel1"_s)->text(), u"资产折旧汇总表（含下级单位）"_s);
    EXPECT_TRUE(texts.contains(u"固定资产折旧汇总表（含下级单位）"_s));
    EXPECT_TRUE(texts.contains(u"教务处"_s));
    EXPECT_TRUE(texts.join(u" "_s).contains(u"会计期间：2002-07-01至2002-07-30"_s)) << texts.join(u" "_s).toStdString();
}

TEST_F(DepreciationTableForm, TheChangeTableWindowAsksForAPeriodThenShowsAndPrintsItsLines)
{
    auto form = open<TFrm_bdb2>();
    click(form.get(), "BitBtn5");
    EXPECT_EQ(op.messages, QStringList{u"请选择会计期间"_s});
    EXPECT_FALSE(form->BitBtn3->isEnabled());
    form->tjsj->setCurrentIndex(1);
    click(form.get(), "BitBtn5");
    EXPECT_EQ(column(form->DBGridEh1, u"name"_s),
              (QStringList{u"教学楼"_s, u"小   计"_s, u"车床"_s, u"铣床"_s, u"小   计"_s, u"合   计"_s}));
    click(form.get(), "BitBtn3");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString text = documents.previewed.first().allTexts().join(u" "_s);
    EXPECT_TRUE(text.contains(u"固定资产变动情况表（含下级单位）"_s));
    EXPECT_TRUE(text.contains(u"会计期间:2002-07-01至2002-07-30"_s)) << text.toStdString();
}

// Before any accrual the period list is empty: the list and "统计" say how a period is made, not
// only that one is to be chosen.
TEST_F(DepreciationTableForm, TheChangeTableWindowWithNoPeriodYetSaysHowOneIsMade)
{
    db().execute(u"delete from fqzj"_s);
    auto form = open<TFrm_bdb2>();
    EXPECT_EQ(form->tjsj->count(), 0);
    EXPECT_EQ(form->tjsj->placeholderText(), u"（尚无会计期间，请先计提折旧）"_s);
    click(form.get(), "BitBtn5");
    EXPECT_EQ(op.messages, QStringList{u"还没有会计期间：会计期间由“计提折旧”生成。请先在资产卡片的“折旧资料”页保存折旧资料，"
                                       "再用“计提折旧”计提一个期间，然后在“会计期间”中选择它统计。"_s});
    EXPECT_FALSE(form->BitBtn3->isEnabled());

    // once a period is accrued, the window lists it and asks for one
    accrual("设备", "E1", "车床", 1000, 10, 110, 890);
    auto again = open<TFrm_bdb2>();
    EXPECT_EQ(again->tjsj->count(), 1);
    op.clear();
    click(again.get(), "BitBtn5");
    EXPECT_EQ(op.messages, QStringList{u"请选择会计期间"_s});
}

}  // namespace

}  // namespace quorin::ledgers::test
