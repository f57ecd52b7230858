// The vehicle and building forms driven offscreen: "统计(&T)" before a unit is clicked in the form
// says "请先选择单位"; a click chooses the unit with the units below it, the typed date or period
// is computed into the grid and previewed.

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "../../statistics/StatisticsWorld.h"
#include "../AnalysesWorldDb.h"
#include "FormDriver.h"
#include "analyses/AnalysesModule.h"
#include "analyses/forms/KindTableForms.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::analyses::test {

namespace {

class KindTableForms : public AnalysesWorldDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        AnalysesWorldDb::SetUp();
        statistics::test::SeedStatisticsWorld(db());
        session = assets::test::SeedBarredUnitWorld(db(), session);
        SeedStandardKinds(db());
        db().execute(QStringLiteral("update apparatus set classifyno='531601' where fixtureno in ('E20', 'E30')"));
        db().execute(QStringLiteral("update house set classifyno='023001'"));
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
    static void clickUnit(statistics::StatisticsFrame &form, int row)
    {
        ui::DataGrid *grid = form.units->grid();
        const QModelIndex cell = grid->model()->index(row, grid->columnOf(QStringLiteral("a1")));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    }
};

TEST_F(KindTableForms, TheCommandsOpenTheForms)
{
    assets::test::ExpectCommands(db(), analysesModule(), QStringLiteral("数据汇总分析"),
                                 {{"交通运输设备汇总表", u"交通运输设备汇总表", "frm_jthzb", u"交通运输设备汇总表"},
                                  {"十一类房屋统计表", u"房屋及构筑物汇总表", "frm_fwtjb", u"十一类房屋统计表"},
                                  {"十一类房屋构筑物增减表", u"房屋及构筑物增减表", "frm_fwzjb", u"十一类房屋构筑物增减表"},
                                  {"固定资产十一类（交通运输设备）增减表", u"交通运输设备增减表", "frm_jtzjb",
                                   u"固定资产十一类（交通运输设备）增减表"}});
}

TEST_F(KindTableForms, VehiclesOfTheClickedUnitAndItsSubunits)
{
    // a selection another form left is not taken: the unit highlighted when the form opens is the
    // chosen one, with the units below it
    db().execute(QStringLiteral("insert into lsh (lsh, djh) values ('U9', ?)"), {session.CurUserID});
    auto form = open<TFrm_jthzb>();
    EXPECT_EQ(form->LabelEffect1->text(), QStringLiteral("固定资产十一类(交通运输设备)统计表"));
    typeDate(form->optiondate, "2020-12-31");
    click(form.get(), "BitBtn5");
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'|').toStdString();
    EXPECT_EQ(column(form->DBGrid1, QStringLiteral("code")), (QStringList{"5311", "5312", "5315", "5316"}));

    clickUnit(*form, 0);   // U1 with U2 and U3
    click(form.get(), "BitBtn5");
    ASSERT_EQ(column(form->DBGrid1, QStringLiteral("code")),
              (QStringList{"5311", "5312", "5315", "5316"}));
    EXPECT_EQ(form->DBGrid1->value(3, QStringLiteral("starttotal")).toDouble(), 6000.0);
    EXPECT_EQ(form->DBGrid1->value(3, QStringLiteral("startnum")).toDouble(), 2.0);
    click(form.get(), "BitBtn4");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString text = documents.previewed.first().toPlainText();
    for (const char16_t *part : {u"固定资产十一类(交通运输设备)统计表", u"截止时间：2020-12-31", u"轿车", u"6,000.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf16(part))) << text.toStdString();
    // the two cars print as counted, not as money
    const QStringList texts = documents.previewed.first().allTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("2"))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("2.00"))) << texts.join(u'|').toStdString();
}

TEST_F(KindTableForms, BuildingsOverATypedPeriod)
{
    auto form = open<TFrm_fwzjb>();
    clickUnit(*form, 0);
    typeDate(form->startdate, "2020-01-01");
    typeDate(form->enddate, "2020-12-31");
    click(form.get(), "BitBtn5");
    ASSERT_EQ(column(form->DBGrid1, QStringLiteral("code")).size(), 10);
    // H1 of 023: 110 m² 95000 at the start less its changes in the year (area +10, −5000)
    EXPECT_EQ(form->DBGrid1->value(2, QStringLiteral("starttotal")).toDouble(), 100000.0);
    EXPECT_EQ(form->DBGrid1->value(2, QStringLiteral("endtotal")).toDouble(), 95000.0);
    EXPECT_EQ(form->DBGrid1->value(2, QStringLiteral("endnum")).toDouble(), 110.0);
}

// The class names of the tables ("生活、娱乐、市政公共设施、服务业用房"), their captions and amounts
// are shown whole once a run is listed.
TEST_F(KindTableForms, TheClassesCaptionsAndAmountsAreShownWhole)
{
    auto held = open<TFrm_fwtjb>();
    auto moved = open<TFrm_fwzjb>();
    for (statistics::StatisticsFrame *form : {static_cast<statistics::StatisticsFrame *>(held.get()),
                                               static_cast<statistics::StatisticsFrame *>(moved.get())}) {
        clickUnit(*form, 0);
        click(form, "BitBtn5");
        ASSERT_GT(form->DBGrid1->model()->rowCount(), 0) << form->objectName().toStdString();
        expectShownWhole(form->DBGrid1);
    }
}

}  // namespace

}  // namespace quorin::analyses::test
