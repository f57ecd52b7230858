// The management information statistics and its summary viewer driven offscreen: the period
// typed, "统计" filling the computed cells, letters refused by a cell, a sum written on leaving a
// cell, saving twice with one end date (asked), the preview; the viewer showing a unit's table of
// the "至" date, empty cells for a unit without one, and the name of the unit shown on the page.

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "../QuickReportsDb.h"
#include "FormDriver.h"
#include "quickreports/QuickReportsModule.h"
#include "quickreports/forms/ManagementStatisticsForm.h"
#include "ui/forms/DateInput.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::quickreports::test {

namespace {

using namespace Qt::StringLiterals;

class ManagementStatisticsForm : public QuickReportsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        QuickReportsDb::SetUp();
        seedManagementWorld(db());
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
    static void clickUnit(ui::UnitCheckTree *tree, QTreeWidgetItem *item)
    {
        ASSERT_NE(item, nullptr);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }
};

TEST_F(ManagementStatisticsForm, ComputesTypesSumsAndSavesTheTable)
{
    assets::test::ExpectCommands(db(), quickreportsModule(), u"国有资产快报单机"_s,
                                 {{"国有资产管理信息统计表", u"国有资产管理信息统计表", "frm_gyzcgl", u"国有资产管理信息统计表"}});
    auto form = open<Tfrm_gyzcgl>();
    ASSERT_EQ(form->Edits.size(), 82);
    EXPECT_EQ(form->Edits.at(6)->text(), u"0"_s);
    typeDate(form->stratdate, "2020-04-01");
    typeDate(form->enddate, "2020-12-31");
    click(form.get(), "Button1");
    EXPECT_EQ(form->Edits.at(7 - 1)->text(), u"125.00"_s);
    EXPECT_EQ(form->Edits.at(21 - 1)->text(), u"105.00"_s);
    EXPECT_EQ(form->Edits.at(45 - 1)->text(), u"1000"_s);

    // the cells sum when the focus leaves them: the window is the active one again once the
    // notice of the statistics has gone, as on a desk
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // letters do not reach a cell; leaving a cell of a summed group writes the sum
    QLineEdit *three = form->Edits.at(3 - 1);
    three->setFocus();
    three->selectAll();
    QTest::keyClicks(three, "1a.5");
    EXPECT_EQ(three->text(), u"1.5"_s);
    QLineEdit *four = form->Edits.at(4 - 1);
    four->setFocus();
    four->selectAll();
    QTest::keyClicks(four, "2");
    QTest::keyClick(four, Qt::Key_Tab);
    EXPECT_EQ(form->Edits.at(2 - 1)->text(), u"3.5"_s);

    click(form.get(), "Button3");
    EXPECT_EQ(op.messages.last(), u"保存成功!"_s);
    // once more for the same end date: asked, "否" keeps the row
    op.answers = {false};
    click(form.get(), "Button3");
    EXPECT_EQ(op.questions.last(), u"库中已存在信息是否修改?"_s);
    EXPECT_EQ(db().scalar(u"select count(*) from gyzcgl"_s).toInt(), 1);
    EXPECT_DOUBLE_EQ(db().scalar(u"select e2 from gyzcgl"_s).toDouble(), 3.5);

    click(form.get(), "Button2");
    ASSERT_FALSE(documents.previewed.isEmpty());
    const QString page = documents.previewed.last().toPlainText();
    for (const char16_t *part : {u"单位：第一中学", u"统计时间：2020-04-01 ~ 2020-12-31", u"125.00", u"3.5"})
        EXPECT_TRUE(page.contains(QString::fromUtf16(part))) << QString::fromUtf16(part).toStdString();
}

TEST_F(ManagementStatisticsForm, TheViewerShowsTheUnitsTableOfTheEndDate)
{
    db().execute(u"insert into gyzcgl (dwbm, nd, e1, e7) values ('U1', '2020-12-31', 11, 77)"_s);
    db().execute(u"insert into gyzcgl (dwbm, nd, e1, e7) values ('U1', '2019-12-31', 5, 6)"_s);
    auto form = open<Tfrm_hzgyzcgl>();
    typeDate(form->enddate, "2020-12-31");
    QTreeWidgetItem *own = form->TreeView1->topLevelItem(0);
    clickUnit(form->TreeView1, own);
    EXPECT_EQ(form->Edits.at(0)->text(), u"11"_s);
    EXPECT_EQ(form->Edits.at(6)->text(), u"77"_s);
    click(form.get(), "Button2");
    ASSERT_FALSE(documents.previewed.isEmpty());
    EXPECT_TRUE(documents.previewed.last().toPlainText().contains(u"单位：第一中学"_s));

    // a unit without a table of that date: the cells are emptied and it is said
    ASSERT_GT(own->childCount(), 0);
    clickUnit(form->TreeView1, own->child(0));
    EXPECT_EQ(form->Edits.at(0)->text(), u"0"_s);
    EXPECT_EQ(form->Edits.at(6)->text(), u"0"_s);
    EXPECT_TRUE(op.messages.last().contains(u"第二中学"_s));
    click(form.get(), "Button2");
    EXPECT_TRUE(documents.previewed.last().toPlainText().contains(u"单位：第二中学"_s));

    // the other end date of the same unit
    typeDate(form->enddate, "2019-12-31");
    clickUnit(form->TreeView1, own);
    EXPECT_EQ(form->Edits.at(6)->text(), u"6"_s);

    op.answers = {false};
    click(form.get(), "Button4");
    EXPECT_EQ(op.questions.last(), u"退出吗？"_s);
    EXPECT_TRUE(form->isVisible());
}

}  // namespace

}  // namespace quorin::quickreports::test
