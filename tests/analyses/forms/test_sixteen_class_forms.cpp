// The sixteen-class and new-standard six-class forms driven offscreen as a clerk does: a unit
// clicked in the unit grid, dates typed, "统计", the grid and status line read, the page previewed.

#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "../../statistics/StatisticsWorld.h"
#include "AnalysesDb.h"
#include "FormDriver.h"
#include "analyses/AnalysesModule.h"
#include "analyses/forms/SixteenClassForms.h"
#include "analyses/logic/SixteenClassTables.h"
#include "statistics/forms/ElevenClassForms.h"
#include "statistics/logic/ElevenClassTables.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::analyses::test {

namespace {

class SixteenClassForms : public AnalysesDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        AnalysesDb::SetUp();
        statistics::test::SeedStatisticsWorld(db());
        session = assets::test::SeedBarredUnitWorld(db(), session);
        db().execute(QStringLiteral("update apparatus set classifyno='03010101' where fixtureno in ('E1','E20','E30')"));
        db().execute(QStringLiteral("update apparatus set classifyno='2010101' where fixtureno='E2'"));
        db().execute(QStringLiteral("update accessory set classifyno='03010101'"));
        db().execute(QStringLiteral("update fitment set dj=100"));
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        assets::test::ClearBarredUnitWorld(db());
    }

    static void clickOwnUnit(statistics::StatisticsFrame &form)
    {
        ui::DataGrid *grid = form.units->grid();
        const QModelIndex own = grid->model()->index(0, grid->columnOf(QStringLiteral("a1")));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(own).center());
    }
    static void typeDate(ui::DateInput *input, const char *date)
    {
        input->setFocus();
        input->selectAll();
        QTest::keyClicks(input, date);
        QTest::keyClick(input, Qt::Key_Tab);
    }
    QString previewedText() const
    {
        return documents.previewed.isEmpty() ? QString() : documents.previewed.last().toPlainText();
    }
};

TEST_F(SixteenClassForms, TheHoldingsOfTheClickedUnitWithItsSubunits)
{
    assets::test::ExpectCommands(db(), analysesModule(), QStringLiteral("教育专用报表"),
                                 {{"十六类统计表", u"十六类统计表", "Frm_gztj16", u"固定资产十六类统计"},
                                  {"十六类增减表", u"十六类增减表", "Frm_gzjj16", u"国有资产十六类增减统计"}});
    auto form = open<TFrm_gztj16>();
    EXPECT_EQ(form->LabelEffect1->text(), QStringLiteral("固定资产十六类统计表"));
    clickOwnUnit(*form);
    typeDate(form->optiondate, "2020-12-31");
    click(form.get(), "BitBtn5");
    const QStringList names = column(form->DBGrid1, QStringLiteral("name"));
    ASSERT_EQ(names.size(), 18);
    // U1 with U2 and U3: class 03 holds E1 with its accessory, E20 and E30
    EXPECT_EQ(form->DBGrid1->value(2, QStringLiteral("total")).toDouble(), 9700.0);
    // E2 (national class 2010101) and the cards of no class code fall in no class: "其他" counts them,
    // and the total is the eleven-class table's of the same units and date
    EXPECT_EQ(names.at(16), statistics::OtherClassRowName());
    EXPECT_EQ(names.at(17), statistics::HoldingsTotalName());
    auto eleven = open<statistics::TFrm_gztj>();
    typeDate(eleven->optiondate, "2020-12-31");
    click(eleven.get(), "BitBtn5");
    EXPECT_EQ(form->StB_sbmx->text(), eleven->StB_sbmx->text());
    EXPECT_EQ(form->DBGrid1->value(17, QStringLiteral("total")).toDouble(),
              eleven->DBGrid1->value(eleven->DBGrid1->model()->rowCount() - 1, QStringLiteral("total")).toDouble());
    click(form.get(), "BitBtn4");
    for (const char16_t *part : {u"固定资产十六类统计表", u"单位：第一中学", u"仪器仪表", u"打印日期："})
        EXPECT_TRUE(previewedText().contains(QString::fromUtf16(part))) << QString::fromUtf16(part).toStdString();
}

// The row "其他" is told under the grid: which cards it holds and how equipment falls in a class.
// Once every card is in a class the row and its note are gone.
TEST_F(SixteenClassForms, TheRowOtherIsExplainedWhileARunListsIt)
{
    auto form = open<TFrm_gztj16>();
    auto *note = form->findChild<QLabel *>(QStringLiteral("Label_other"));
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isVisible());
    clickOwnUnit(*form);
    typeDate(form->optiondate, "2020-12-31");
    click(form.get(), "BitBtn5");
    ASSERT_TRUE(column(form->DBGrid1, QStringLiteral("name")).contains(statistics::OtherClassRowName()));
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(),
              QStringLiteral("“其他”：分类号不以十六类的设备类别编码（03～10、12、14）开头的设备及其附件，以及文物。"
                             "设备按分类号的开头归入十六类。"));
    auto changes = open<TFrm_gzjj16>();
    clickOwnUnit(*changes);
    typeDate(changes->startdate, "2020-01-01");
    typeDate(changes->enddate, "2020-12-31");
    click(changes.get(), "BitBtn5");
    auto *changesNote = changes->findChild<QLabel *>(QStringLiteral("Label_other"));
    ASSERT_NE(changesNote, nullptr);
    EXPECT_TRUE(changesNote->isVisible());

    for (const char *table : {"apparatus", "accessory"})
        db().execute(QStringLiteral("update %1 set classifyno='05010101'").arg(QLatin1String(table)));
    db().execute(QStringLiteral("delete from relic"));
    click(form.get(), "BitBtn5");
    EXPECT_FALSE(column(form->DBGrid1, QStringLiteral("name")).contains(statistics::OtherClassRowName()));
    EXPECT_FALSE(note->isVisible());
}

TEST_F(SixteenClassForms, TheSixteenClassPeriodTable)
{
    auto form = open<TFrm_gzjj16>();
    // this year proposed
    EXPECT_EQ(ui::DateText(form->startdate), QDate(QDate::currentDate().year(), 1, 1).toString(Qt::ISODate));
    clickOwnUnit(*form);
    typeDate(form->startdate, "2020-01-01");
    typeDate(form->enddate, "2020-12-31");
    click(form.get(), "BitBtn5");
    const QStringList names = column(form->DBGrid1, QStringLiteral("name"));
    ASSERT_EQ(names.size(), 18);
    EXPECT_EQ(names.at(16), statistics::OtherClassRowName());
    EXPECT_EQ(names.last(), statistics::ChangesTotalName());
    // the end total is the holdings' at the end of the period, "其他" included
    auto held = open<TFrm_gztj16>();
    typeDate(held->optiondate, "2020-12-31");
    click(held.get(), "BitBtn5");
    EXPECT_EQ(form->DBGrid1->value(17, QStringLiteral("endtotal")).toDouble(), held->DBGrid1->value(17, QStringLiteral("total")).toDouble());
    // the total row adds up amounts alone: its counts read 0
    for (const char *count : {"startnum", "addnum", "subnum", "endnum"})
        EXPECT_EQ(form->DBGrid1->model()->index(17, form->DBGrid1->columnOf(QString::fromLatin1(count))).data().toString(),
                  QStringLiteral("0"))
            << count;
    click(form.get(), "BitBtn4");
    for (const char16_t *part : {u"固定资产十六类增减表", u"时间：2020-01-01 至 2020-12-31", u"期 初 数", u"审核："})
        EXPECT_TRUE(previewedText().contains(QString::fromUtf16(part))) << QString::fromUtf16(part).toStdString();
}

TEST_F(SixteenClassForms, TheNewStandardSixClassesOfTheClickedUnitOrOfEveryUnit)
{
    assets::test::ExpectCommands(db(), analysesModule(), QStringLiteral("资产汇总分析"),
                                 {{"新国标六类增减表", u"新国标六类增减表", "Frm_gzjj6new", u"固定资产新国标六类增减统计"}});
    auto form = open<TFrm_gzjj6new>();
    typeDate(form->startdate, "2020-01-01");
    typeDate(form->enddate, "2020-12-31");
    // every unit, the highlighted unit being the chosen one
    form->tj_all->setChecked(true);
    click(form.get(), "BitBtn5");
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'|').toStdString();

    clickOwnUnit(*form);
    form->tj_all->setChecked(false);
    click(form.get(), "BitBtn5");
    EXPECT_EQ(form->DBGrid1->value(1, QStringLiteral("endtotal")).toDouble(), 950.0);   // E2 of "2"
    // land and buildings 147000, the relic 9000, books 3600, furniture, clothing and animals 1650
    EXPECT_EQ(form->DBGrid1->value(6, QStringLiteral("endtotal")).toDouble(), 162200.0);
    form->tj_all->setChecked(true);
    click(form.get(), "BitBtn5");
    EXPECT_EQ(column(form->DBGrid1, QStringLiteral("name")).first(), QStringLiteral("土地、房屋及构筑物"));
    click(form.get(), "BitBtn4");
    EXPECT_TRUE(previewedText().contains(QStringLiteral("固定资产新国标六类增减表")));
}

// The note tells of the figures shown: 下级 highlights another unit, which takes the figures off
// the screen and the note with them, in both windows.
TEST_F(SixteenClassForms, TheNoteOnOtherLeavesWithTheFiguresWhenAnotherUnitIsChosen)
{
    std::unique_ptr<statistics::StatisticsFrame> forms[] = {open<TFrm_gztj16>(), open<TFrm_gzjj16>()};
    for (const std::unique_ptr<statistics::StatisticsFrame> &form : forms) {
        SCOPED_TRACE(form->objectName().toStdString());
        auto *note = form->findChild<QLabel *>(QStringLiteral("Label_other"));
        ASSERT_NE(note, nullptr);
        if (form->optiondate) {
            typeDate(form->optiondate, "2020-12-31");
        } else {
            typeDate(form->startdate, "2020-01-01");
            typeDate(form->enddate, "2020-12-31");
        }
        ASSERT_EQ(form->units->currentUnitCode(), QStringLiteral("U1"));
        click(form.get(), "BitBtn5");
        ASSERT_TRUE(column(form->DBGrid1, QStringLiteral("name")).contains(statistics::OtherClassRowName()));
        ASSERT_TRUE(note->isVisible());

        QTest::mouseClick(form->units->downButton(), Qt::LeftButton);
        ASSERT_NE(form->units->currentUnitCode(), QStringLiteral("U1"));
        EXPECT_EQ(form->DBGrid1->model()->rowCount(), 0);
        EXPECT_FALSE(note->isVisible());
        EXPECT_TRUE(form->StB_sbmx->text().isEmpty());
    }
}

}  // namespace

}  // namespace quorin::analyses::test
