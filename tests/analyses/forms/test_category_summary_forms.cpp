// The category summary and the shared-use list driven offscreen: the department chosen in its
// box, the end date typed and kept, "统  计", the grid and the status line read, the page shown.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "../AnalysesWorldDb.h"
#include "../DepartmentWorld.h"
#include "FormDriver.h"
#include "analyses/AnalysesModule.h"
#include "analyses/forms/CategorySummaryForms.h"
#include "analyses/logic/CategorySummary.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"

namespace quorin::analyses::test {

namespace {

class CategorySummaryForms : public AnalysesWorldDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        AnalysesWorldDb::SetUp();
        SeedDepartmentWorld(db());
        SeedStandardItems(db());
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }
};

TEST_F(CategorySummaryForms, TheCommandsOpenTheForms)
{
    assets::test::ExpectCommands(db(), analysesModule(), QStringLiteral("数据汇总分析"),
                                 {{"资产部门汇总表（按资产类别汇总）", u"资产部门汇总表（按资产类别汇总）", "frm_ghzb", u"固定资产汇总表"},
                                  {"固定资产汇总表", u"固定资产汇总表", "frm_ghzb", u"固定资产汇总表"},
                                  {"资产多部门使用列表", u"资产多部门使用列表", "frm_bmlb", u"资产多部门使用列表"}});
}

TEST_F(CategorySummaryForms, ADepartmentAtATypedDate)
{
    auto form = open<Tfrm_ghzb>();
    EXPECT_EQ(ui::DateText(form->enddate), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(form->office->count(), 3);
    click(form.get(), "BitBtn4");
    EXPECT_EQ(op.messages.value(0), QStringLiteral("请选择要统计的部门"));

    form->enddate->setFocus();
    form->enddate->selectAll();
    QTest::keyClicks(form->enddate, "2020-12-31");
    QTest::keyClick(form->enddate, Qt::Key_Tab);
    form->office->setCurrentIndex(2);   // 00002.财务处
    click(form.get(), "BitBtn4");
    EXPECT_EQ(op.messages.value(1), QStringLiteral("统计完成！"));
    EXPECT_EQ(form->DBGrid1->value(0, QStringLiteral("t19")).toDouble(), 4950.0);
    EXPECT_EQ(form->StatusBar1->text(), QStringLiteral("  价值量总计：  4950"));
    // the date typed stays when the form is activated again
    form->show();
    form->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(ui::DateText(form->enddate), QStringLiteral("2020-12-31"));
    click(form.get(), "Button1");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString text = documents.previewed.first().toPlainText();
    // the current unit's cards alone: the heading says so on the screen and on the page
    EXPECT_EQ(form->LabelEffect1->text(), QStringLiteral("固定资产汇总表（本单位）"));
    for (const char16_t *part : {u"日期：2020-12-31", u"编制单位:财务处", u"4,950.00", u"固 定 资 产 汇 总 表（本单位）"})
        EXPECT_TRUE(text.contains(QString::fromUtf16(part))) << text.toStdString();
    // the quantities print as counted, not as money
    const QStringList texts = documents.previewed.first().allTexts();
    const double quantity = form->DBGrid1->value(0, QStringLiteral("n19")).toDouble();
    ASSERT_GT(quantity, 0);
    EXPECT_TRUE(texts.contains(QString::number(quantity))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QString::number(quantity, 'f', 2))) << texts.join(u'|').toStdString();
}

TEST_F(CategorySummaryForms, TheSharedUseList)
{
    assets::test::InsertRow(db(), QStringLiteral("bmmore"), {{"fixtureno", "A1"}, {"dwbm", "U1"}, {"bmname", "办公室"},
                                                             {"bmbh", "00001"}, {"price", 8000}, {"zybl", 1}, {"zyzj", 8000}});
    auto form = open<Tfrm_bmlb>();
    click(form.get(), "Button1");
    EXPECT_EQ(column(form->DBGrid1, QStringLiteral("bmname")), QStringList{QStringLiteral("办公室")});
    click(form.get(), "Button4");
    ASSERT_EQ(documents.printed.size(), 1);
    EXPECT_TRUE(documents.printed.first().toPlainText().contains(QStringLiteral("资产多部门使用列表")));
}

}  // namespace

}  // namespace quorin::analyses::test
