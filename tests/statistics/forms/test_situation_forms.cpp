// The basic situation and change table forms driven offscreen as a clerk does: the period typed,
// "统计", the boxes or the grid read, a figure typed over, "清屏", the page previewed.

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "FormDriver.h"
#include "StatisticsWorld.h"
#include "TransferDb.h"
#include "statistics/StatisticsModule.h"
#include "statistics/forms/SituationForms.h"
#include "statistics/logic/ElevenClassTables.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"

namespace quorin::statistics::test {

namespace {

class SituationForms : public transfer::test::TransferDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        SeedStatisticsWorld(db());
        session = assets::test::SeedBarredUnitWorld(db(), session);
        db().execute(QStringLiteral("update fitment set dj=100"));
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        assets::test::ClearBarredUnitWorld(db());
    }

    static void typeDate(ui::DateInput *input, const char *date)
    {
        input->setFocus();
        input->selectAll();
        QTest::keyClicks(input, date);
        QTest::keyClick(input, Qt::Key_Tab);
    }
};

TEST_F(SituationForms, TheBasicSituationBoxesAsComputedOrTyped)
{
    assets::test::ExpectCommands(db(), statisticsModule(), QStringLiteral("资产分类统计"),
                                 {{"资产基本情况表", u"资产基本情况表", "Frm_tj", u"固定资产基本情况表"}});
    auto form = open<TFrm_tj>();
    // this year proposed
    EXPECT_EQ(ui::DateText(form->startdate), QDate(QDate::currentDate().year(), 1, 1).toString(Qt::ISODate));
    EXPECT_EQ(ui::DateText(form->enddate), QDate::currentDate().toString(Qt::ISODate));
    typeDate(form->startdate, "2020-01-01");
    typeDate(form->enddate, "2020-12-31");
    click(form.get(), "SpeedButton1");
    // every unit of the database: U1, with U2, U3 and U9's class-03 cards
    EXPECT_EQ(form->box(11)->text(), QStringLiteral("19.27"));
    EXPECT_EQ(form->box(14)->text(), QStringLiteral("18.17"));
    EXPECT_EQ(form->box(39)->text(), QStringLiteral("0"));
    EXPECT_EQ(form->box(2), nullptr);

    // a figure typed over is printed as typed
    QLineEdit *idle = form->findChild<QLineEdit *>(QStringLiteral("Edit17"));
    ASSERT_NE(idle, nullptr);
    idle->setFocus();
    idle->selectAll();
    QTest::keyClicks(idle, "1.23");
    click(form.get(), "SpeedButton15");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString page = documents.previewed.first().toPlainText();
    for (const char16_t *part : {u"固定资产基本情况表", u"制表单位：第一中学", u"(二)、本年度增加", u"19.27", u"1.23"})
        EXPECT_TRUE(page.contains(QString::fromUtf16(part))) << QString::fromUtf16(part).toStdString();

    click(form.get(), "SpeedButton21");
    EXPECT_TRUE(form->box(11)->text().isEmpty());
    // the end date keeps the clerk's choice while the form is open
    EXPECT_EQ(ui::DateText(form->enddate), QStringLiteral("2020-12-31"));
}

TEST_F(SituationForms, TheChangeTableGridAndItsPage)
{
    assets::test::ExpectCommands(db(), statisticsModule(), QStringLiteral("资产分类统计"),
                                 {{"十一类变动情况表", u"十一类变动情况表", "Frm_gzbd", u"固定资产变动情况表"}});
    auto form = open<TFrm_gzbd>();
    EXPECT_EQ(form->Ed_jbr1->text(), session.CurUserName);
    // nothing computed yet: nothing to print, and the clerk is told so
    click(form.get(), "SpeedButton15");
    EXPECT_TRUE(documents.previewed.isEmpty());
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("请先统计！")});
    op.messages.clear();

    typeDate(form->startdate, "2020-01-01");
    typeDate(form->enddate, "2020-12-31");
    click(form.get(), "SpeedButton1");
    QStringList names = column(form->DBGrid1, QStringLiteral("name"));
    ASSERT_EQ(names.size(), 13);
    EXPECT_EQ(names.last(), ChangesTotalName());
    EXPECT_EQ(form->DBGrid1->value(12, QStringLiteral("endtotal")).toDouble(), 181700.0);
    EXPECT_EQ(form->DBGrid1->value(1, QStringLiteral("sub_qt_total")).toDouble(), 5000.0);
    // every unit the operator may see: the heading says the units below are in
    EXPECT_EQ(form->LabelEffect1->text(), QStringLiteral("固 定 资 产 变 动  情 况 表（含下级单位）"));

    // clearing the grid keeps the run: the page still shows it
    click(form.get(), "SpeedButton20");
    EXPECT_EQ(form->DBGrid1->model()->rowCount(), 0);
    click(form.get(), "SpeedButton15");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString page = documents.previewed.first().toPlainText();
    for (const char16_t *part : {u"固定资产变动情况表（含下级单位）", u"单位：第一中学", u"时间：2020-01-01 至 2020-12-31", u"报损报废数", u"年  末   数",
                                 u"单位负责人：", u"181,700.00"})
        EXPECT_TRUE(page.contains(QString::fromUtf16(part))) << QString::fromUtf16(part).toStdString() << "\n" << page.toStdString();

    // an own unit without a parent code is asked for it, then the run goes on
    db().execute(QStringLiteral("update fmb set updwdm=''"));
    click(form.get(), "SpeedButton1");
    EXPECT_EQ(op.messages, QStringList{MissingUpperCodeText()});
    EXPECT_EQ(column(form->DBGrid1, QStringLiteral("name")).size(), 13);
}

}  // namespace

}  // namespace quorin::statistics::test
