// The unit distribution form driven offscreen as a clerk does: opened from its command, "统计",
// the grid read, the report previewed, the chart opened on the run.

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "DistributionWorld.h"
#include "FormDriver.h"
#include "TransferDb.h"
#include "statistics/StatisticsModule.h"
#include "statistics/forms/DistributionForm.h"
#include "statistics/forms/Frm_tjt.h"
#include "ui/grid/DataGrid.h"

namespace quorin::statistics::test {

namespace {

using namespace Qt::StringLiterals;

class DistributionForms : public transfer::test::TransferDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        SeedDistributionWorld(db());
        startForms(db(), session);
        // the chart command of the registry the forms open other forms through
        commands.add(TFrm_tjt::commandName(), TFrm_tjt::commandName(),
                     [this](QWidget *parent) -> QDialog * { return new TFrm_tjt(context(), parent); });
        commands.setHost(&window, &db(), &session);
    }
    void TearDown() override
    {
        commands.setHost(nullptr, nullptr, nullptr);
        stopForms();
    }

    QWidget window;
};

TEST_F(DistributionForms, TheCommandOpensTheFormWhichComputesPreviewsAndCharts)
{
    assets::test::ExpectCommands(db(), statisticsModule(), u"资产分类统计"_s,
                                 {{"资产单位分布情况", u"资产单位分布情况", "Frm_bmb", u"资产部门分布情况表", false,
                                   u"固定资产分布情况表"}});
    ui::CommandRegistry registry;
    statisticsModule().registerCommands(registry);
    EXPECT_EQ(registry.find(u"资产单位分布情况"_s)->logText, u"进入资产单位分布情况表"_s);

    auto form = open<TFrm_bmb>();
    EXPECT_FALSE(form->BitBtn2->isEnabled());
    click(form.get(), "BitBtn5");
    EXPECT_EQ(column(form->DBGrid1, u"name"_s), (QStringList{u"第一中学"_s, u"第一中学分校"_s, u"第二中学"_s, u" 合 计"_s}));
    EXPECT_EQ(column(form->DBGrid1, u"hj"_s).last(), u"1045150"_s);
    ASSERT_TRUE(form->BitBtn2->isEnabled());

    click(form.get(), "BitBtn4");
    ASSERT_EQ(documents.previewed.size(), 1);
    // every unit the operator may see: the title says the units below are in
    EXPECT_TRUE(documents.previewed.first().toPlainText().contains(u"资产按部门分布情况表（含下级单位）"_s));

    // the chart draws every row of the run, the total row included
    QStringList labels;
    QList<double> values;
    QStringList shares;
    QTimer::singleShot(0, [&] {
        if (auto *chart = qobject_cast<TFrm_tjt *>(QApplication::activeModalWidget())) {
            for (int i = 0; i < chart->DBChart1->bars().size(); ++i) {
                labels << chart->DBChart1->bars().at(i).label;
                values << chart->DBChart1->bars().at(i).value;
                shares << chart->DBChart1->shareText(i);
            }
            chart->close();
        }
    });
    click(form.get(), "BitBtn2");
    EXPECT_EQ(labels, (QStringList{u"第一中学"_s, u"第一中学分校"_s, u"第二中学"_s, u" 合 计"_s}));
    EXPECT_EQ(values, (QList<double>{958750, 6000, 80400, 1045150}));
    // the shares of the units make the whole; the total row is outside their base
    EXPECT_EQ(shares, (QStringList{u"92%"_s, u"1%"_s, u"8%"_s, u"100%"_s}));
}

}  // namespace

}  // namespace quorin::statistics::test
