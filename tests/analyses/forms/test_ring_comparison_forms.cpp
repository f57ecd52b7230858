// The ring comparison forms driven offscreen as a clerk does: a unit clicked, the years chosen,
// "统 计(&T)", the grid and its year titles read, the page previewed; the increase/decrease
// comparison without a unit chosen stops at its notice.

#include <QComboBox>
#include <QDate>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "../AnalysesWorldDb.h"
#include "../../statistics/StatisticsWorld.h"
#include "FormDriver.h"
#include "analyses/AnalysesModule.h"
#include "analyses/forms/RingComparisonForms.h"
#include "statistics/logic/ElevenClassTables.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::analyses::test {

namespace {

class RingComparisonForms : public AnalysesWorldDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        AnalysesWorldDb::SetUp();
        statistics::test::SeedStatisticsWorld(db());
        session = assets::test::SeedBarredUnitWorld(db(), session);
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        assets::test::ClearBarredUnitWorld(db());
    }
    static void clickUnit(statistics::StatisticsFrame &form, int row)
    {
        form.PageControl1->setCurrentIndex(1);
        ui::DataGrid *grid = form.units->grid();
        const QModelIndex cell = grid->model()->index(row, grid->columnOf(QStringLiteral("a1")));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    }
    static void chooseYears(RingComparisonForm &form, const QString &first, const QString &second)
    {
        form.start_years->setCurrentText(first);
        form.end_years->setCurrentText(second);
    }
};

TEST_F(RingComparisonForms, TheCommandsOpenTheForms)
{
    assets::test::ExpectCommands(db(), analysesModule(), QStringLiteral("资产汇总分析"),
                                 {{"十一类环比统计表", u"十一类环比统计表", "Frm_gzhbtj", u"固定资产十一类环比统计表"}});
    assets::test::ExpectCommands(db(), analysesModule(), QStringLiteral("教育专用报表"),
                                 {{"十六类增减环比表", u"十六类增减环比表", "Frm_gzhbjj", u"固定资产十一类增减环比统计"}});
}

TEST_F(RingComparisonForms, TheHoldingsOfTwoYearsOfTheClickedUnit)
{
    auto form = open<TFrm_gzhbtj>();
    // this year against the year before, among the years from 1999 up to this one
    const int year = QDate::currentDate().year();
    EXPECT_EQ(form->start_years->currentText(), QString::number(year));
    EXPECT_EQ(form->end_years->currentText(), QString::number(year - 1));
    EXPECT_EQ(form->start_years->count(), year - 1999 + 1);
    EXPECT_EQ(form->start_years->itemText(form->start_years->count() - 1), QString::number(year));
    EXPECT_FALSE(form->BitBtn5->isVisible());
    EXPECT_FALSE(form->previewReport());   // nothing compared yet: nothing to preview, and so said
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("请先统计！")});
    op.messages.clear();

    clickUnit(*form, 0);   // U1 with U2 and U3 below it
    chooseYears(*form, QStringLiteral("2019"), QStringLiteral("2020"));
    click(form.get(), "BitBtn7");
    ASSERT_EQ(column(form->DBGrid1, QStringLiteral("name")).size(), 13);
    // U2's and U3's class-03 cards (2000 and 4000) come on top of U1's
    EXPECT_EQ(form->DBGrid1->value(2, QStringLiteral("total")).toDouble(), 9500.0);
    EXPECT_EQ(form->DBGrid1->value(2, QStringLiteral("total_1")).toDouble(), 11350.0);
    EXPECT_EQ(form->DBGrid1->value(12, QStringLiteral("bd_total")).toDouble(), -11000.0);
    const QAbstractItemModel *model = form->DBGrid1->model();
    EXPECT_EQ(model->headerData(form->DBGrid1->columnOf(QStringLiteral("total")), Qt::Horizontal).toString(),
              QStringLiteral("2019年|金额"));
    EXPECT_EQ(model->headerData(form->DBGrid1->columnOf(QStringLiteral("num_1")), Qt::Horizontal).toString(),
              QStringLiteral("2020年|数量(或面积)"));

    click(form.get(), "BitBtn4");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString text = documents.previewed.first().toPlainText();
    for (const char16_t *part : {u"固定资产十一类环比统计表", u"单位：第一中学", u"2019年", u"2020年", u"185,700.00", u"174,700.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf16(part))) << text.toStdString();
    // the quantities print as counted, not as money
    const QStringList texts = documents.previewed.first().allTexts();
    const double quantity = form->DBGrid1->value(2, QStringLiteral("num")).toDouble();
    ASSERT_GT(quantity, 0);
    EXPECT_TRUE(texts.contains(QString::number(quantity))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QString::number(quantity, 'f', 2))) << texts.join(u'|').toStdString();

    // a year that is no year: the notice, and the grid keeps the comparison shown
    chooseYears(*form, QStringLiteral("19"), QStringLiteral("2020"));
    click(form.get(), "BitBtn7");
    EXPECT_EQ(op.messages.value(0), QStringLiteral("环比年份有误：19（应为四位数的年份）"));
    EXPECT_EQ(column(form->DBGrid1, QStringLiteral("name")).size(), 13);
}

TEST_F(RingComparisonForms, TheIncreaseAndDecreaseOfTheUnitClickedAlone)
{
    auto form = open<TFrm_gzhbjj>();
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    const QAbstractItemModel *model = form->DBGrid1->model();
    // no unit chosen: the notice and nothing listed
    click(form.get(), "BitBtn6");
    EXPECT_EQ(op.messages.value(0), QStringLiteral("请先选择单位"));
    EXPECT_FALSE(form->hasRows());

    clickUnit(*form, 0);   // U1 alone
    chooseYears(*form, QStringLiteral("2020"), QStringLiteral("2019"));
    click(form.get(), "BitBtn6");
    ASSERT_EQ(column(form->DBGrid1, QStringLiteral("name")).size(), 13);
    EXPECT_EQ(form->DBGrid1->value(12, QStringLiteral("endtotal")).toDouble(), 168700.0);
    EXPECT_EQ(form->DBGrid1->value(12, QStringLiteral("endtotal_1")).toDouble(), 179700.0);
    EXPECT_EQ(model->headerData(form->DBGrid1->columnOf(QStringLiteral("starttotal_1")), Qt::Horizontal).toString(),
              QStringLiteral("2019年|期初金额"));

    // the ticked units of the lists
    form->PageControl1->setCurrentIndex(2);
    form->listdwname->item(1)->setCheckState(Qt::Checked);   // U3
    click(form.get(), "Button5");
    // U3 holds one class-03 card and nothing of no class: no row "其他"
    const QStringList closing = column(form->DBGrid1, QStringLiteral("endtotal"));
    ASSERT_EQ(closing.size(), 12);
    EXPECT_EQ(closing.last().toDouble(), 4000.0);

    click(form.get(), "BitBtn4");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString text = documents.previewed.first().toPlainText();
    for (const char16_t *part : {u"固定资产十一类增减环比表", u"2020年", u"2019年", u"期末金额", u"4,000.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf16(part))) << text.toStdString();
}

}  // namespace

}  // namespace quorin::analyses::test
