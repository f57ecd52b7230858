// The four forms of the menu "未报账报表" driven offscreen as a clerk does: a unit clicked in the
// unit list, dates typed, "统计", the grid read, the report previewed; the distribution's chart
// opened on its run.

#include <QDate>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "FormDriver.h"
#include "IntangibleDb.h"
#include "UnacceptedCards.h"
#include "assets/intangible/IntangibleModule.h"
#include "assets/intangible/forms/UnacceptedForms.h"
#include "core/data/DataModule.h"
#include "statistics/forms/Frm_tjt.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::intangible::test {

namespace {

class UnacceptedForms : public IntangibleDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        IntangibleDb::SetUp();
        SeedUnacceptedWorld(db());
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    static void typeDate(ui::DateInput *input, const char *date)
    {
        input->setFocus();
        input->selectAll();
        QTest::keyClicks(input, date);
        QTest::keyClick(input, Qt::Key_Tab);
    }
    // Clicks the unit list's row of the unit.
    static void clickUnit(UnacceptedForm &form, int row)
    {
        ui::DataGrid *grid = form.units->grid();
        const QModelIndex cell = grid->model()->index(row, grid->columnOf(QStringLiteral("a1")));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    }
};

TEST_F(UnacceptedForms, TheMenuOpensTheFourForms)
{
    InstallDataM1(std::make_unique<TDataM1>(db()));
    ui::CommandRegistry registry;
    intangibleModule().registerCommands(registry);
    const struct {
        const char16_t *name;
        const char *objectName;
        const char16_t *title;
    } cases[] = {
        {u"未报账资产统计表", "Frm_gctj", u"未验收资产十一类统计"},
        {u"未报账收资产增减表", "Frm_gcjj", u"未验收资产十一类增减表"},
        {u"未报账资产六类增减表", "Frm_gcjj6", u"未验收资产六类增减统计"},
        {u"未报账资产单位分布情况表", "Frm_gcbmb", u"未验收资产部门分布情况表"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.name).toStdString());
        const ui::Command *command = registry.find(QString::fromUtf16(c.name));
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(ui::RightsCaption(*command), QStringLiteral("未报账报表 / ") + QString::fromUtf16(c.name));
        std::unique_ptr<QDialog> form(command->factory(nullptr));
        EXPECT_EQ(form->objectName(), QString::fromLatin1(c.objectName));
        EXPECT_EQ(form->windowTitle(), QString::fromUtf16(c.title));
    }
    ReleaseDataM1();
}

TEST_F(UnacceptedForms, TheElevenClassTableOfTheClickedUnitWithItsTotal)
{
    auto form = open<TFrm_gctj>();
    EXPECT_EQ(ui::DateText(form->optiondate), QDate::currentDate().toString(Qt::ISODate));   // today
    // nothing computed yet
    EXPECT_FALSE(form->previewReport());

    // the own unit, highlighted as the form opens, is the one chosen; a click on it chooses it again
    ASSERT_EQ(form->units->grid()->model()->rowCount(), 1);
    const QStringList own{QStringLiteral("U1"), QStringLiteral("U2"), QStringLiteral("00000")};
    EXPECT_EQ(form->chosenUnits(), own);
    clickUnit(*form, 0);
    EXPECT_EQ(form->chosenUnits(), own);
    ASSERT_EQ(form->CheckListBox1->count(), 2);
    EXPECT_EQ(form->CheckListBox1->item(1)->text(), QStringLiteral("00000.本级机关"));

    typeDate(form->optiondate, "2020-12-31");
    click(form.get(), "BitBtn5");
    EXPECT_EQ(column(form->DBGrid1, QStringLiteral("name")).size(), 12);
    EXPECT_EQ(column(form->DBGrid1, QStringLiteral("total")).at(1).toDouble(), 620000.0);
    EXPECT_EQ(form->StB_sbmx->text(), QStringLiteral("  总计金额：  682948.01元."));
    // U1 with the units below it: the heading and the page's title say the units below are in
    EXPECT_EQ(form->LabelEffect1->text(), QStringLiteral("统 计 表（第一中学，含下级单位）"));
    click(form.get(), "BitBtn4");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.previewed.first().toPlainText().contains(QStringLiteral("682948.01")));
    EXPECT_TRUE(documents.previewed.first().toPlainText().contains(QStringLiteral("未验收资产十一类统计表（含下级单位）")));
}

TEST_F(UnacceptedForms, TheElevenClassChangesOfTheClickedUnitOverATypedPeriod)
{
    auto form = open<TFrm_gcjj>();
    clickUnit(*form, 0);
    typeDate(form->startdate, "2020-01-01");
    typeDate(form->enddate, "2020-12-31");
    click(form.get(), "BitBtn5");
    const QStringList names = column(form->DBGrid1, QStringLiteral("name"));
    ASSERT_EQ(names.size(), 13);   // eleven classes, 其他, 合  计
    EXPECT_EQ(form->DBGrid1->value(12, QStringLiteral("endtotal")).toDouble(), 684348.01);
    click(form.get(), "BitBtn4");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString text = documents.previewed.first().toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("单位：第一中学"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("时间：2020-01-01 至 2020-12-31"))) << text.toStdString();
    // the chosen units are more than one: the page's title says the units below are in
    EXPECT_TRUE(text.contains(QStringLiteral("未验收资产十一类增减表（含下级单位）"))) << text.toStdString();
}

TEST_F(UnacceptedForms, TheSixClassTableOfAPeriodIsPrintedOnA3)
{
    auto form = open<TFrm_gcjj6>();
    EXPECT_EQ(form->PageControl1, nullptr);   // no unit page: every unit counts
    typeDate(form->startdate, "2020-01-01");
    typeDate(form->enddate, "2020-12-31");
    click(form.get(), "BitBtn5");
    const QStringList names = column(form->DBGrid1, QStringLiteral("name"));
    ASSERT_EQ(names.size(), 8);
    EXPECT_EQ(names.last(), QStringLiteral("合  计"));
    EXPECT_TRUE(form->DBGrid1->value(7, QStringLiteral("startnum")).isNull());
    click(form.get(), "BitBtn3");
    ASSERT_EQ(documents.printed.size(), 1);
    EXPECT_EQ(documents.printed.first().pageSizeMm, QSizeF(297, 420));
    EXPECT_TRUE(documents.printed.first().toPlainText().contains(QStringLiteral("时间：2020-01-01 至 2020-12-31")));
    // every unit the operator may see: the heading and the page say the units below are in
    EXPECT_EQ(form->LabelEffect1->text(), QStringLiteral("未验收资产六类增减表（含下级单位）"));
    EXPECT_TRUE(documents.printed.first().toPlainText().contains(QStringLiteral("未验收资产六类增减表（含下级单位）")));
}

TEST_F(UnacceptedForms, TheDistributionOpensItsChartOnTheRunShown)
{
    // the chart command of the registry the forms open other forms through
    commands.add(statistics::TFrm_tjt::commandName(), statistics::TFrm_tjt::commandName(),
                 [this](QWidget *parent) -> QDialog * { return new statistics::TFrm_tjt(context(), parent); });
    QWidget window;
    commands.setHost(&window, &db(), &session);

    auto form = open<TFrm_gcbmb>();
    EXPECT_FALSE(form->BitBtn2->isEnabled());
    click(form.get(), "BitBtn5");
    EXPECT_EQ(column(form->DBGrid1, QStringLiteral("name")),
              (QStringList{QStringLiteral("第一中学"), QStringLiteral("第二中学"), QStringLiteral("本级机关")}));
    ASSERT_TRUE(form->BitBtn2->isEnabled());

    QStringList labels;
    QList<double> values;
    QTimer::singleShot(0, [&] {
        if (auto *chart = qobject_cast<statistics::TFrm_tjt *>(QApplication::activeModalWidget())) {
            for (const statistics::ChartBar &bar : chart->DBChart1->bars()) {
                labels << bar.label;
                values << bar.value;
            }
            chart->close();
        }
    });
    click(form.get(), "BitBtn2");
    EXPECT_EQ(labels, (QStringList{QStringLiteral("第一中学"), QStringLiteral("第二中学"), QStringLiteral("本级机关")}));
    EXPECT_EQ(values, (QList<double>{656988.009, 21200, 85560}));
    commands.setHost(nullptr, nullptr, nullptr);
}

}  // namespace

}  // namespace quorin::intangible::test
