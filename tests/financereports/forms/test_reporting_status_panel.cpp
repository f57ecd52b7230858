// The status panel of the departments' reporting as the clerk uses it: opened from its commands in
// its two captions (the menu's command recounting as it opens), "统  计" filling the counts and
// their footer sums, "显示备注" showing the remarks, "打  印" previewing the sheet.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "../FinanceReportsDb.h"
#include "FormDriver.h"
#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/settings/Settings.h"
#include "financereports/forms/ReportingStatusPanel.h"
#include "ui/grid/DataGrid.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

// Each test starts from the same tiny world: a three-unit tree, two reporting sources and one
// stored line of counts. The forms run between SetUp and TearDown, under a temporary program
// folder.
class ReportingStatusPanelTest : public test::FinanceReportsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        // Read before the switch below, because TearDown has to put the earlier folder back for
        // tests that run later in this process.
        m_previous = ProgramDir();
        SetProgramDir(home.path());
        // The report year is written only after the folder switch. It has to match the 2015 in the
        // rows below, or neither reporting source would match the year being counted.
        ASSERT_TRUE(WriteIniStr(QString(), u"单位信息"_s, u"nd"_s, u"2015"_s));
        // Rows left in these tables would add units or lines and change the exact counts expected
        // below.
        for (const QString &t : {u"hzfmb"_s, u"hzfmb_nb"_s, u"n_tassetreg"_s, u"n_hz116"_s})
            db().execute(u"delete from "_s + t);
        // D1 with C1 and C2 below it: C1 has its annual row of 2015, C2 its registration
        for (const auto &[code, parent] : {std::pair{u"D1"_s, u""_s}, std::pair{u"C1"_s, u"D1"_s}, std::pair{u"C2"_s, u"D1"_s}})
            db().execute(u"insert into hzfmb (dwdm, a7, a1, updwdm) values (?, ?, ?, ?)"_s, {code, code, code, parent});
        db().execute(u"insert into hzfmb_nb (dwdm, a1, nd) values ('C1', 'C1', '2015')"_s);
        db().execute(u"insert into n_tassetreg (comid, sbnd) values ('C2', '2015')"_s);
        // the first department with the counts of an earlier run
        db().execute(u"insert into n_hz116 (sb_year, xh1, name1, dwdm1, memo1, yyb1, ywb1, xh2, name2, dwdm2) "
                     "values ('2015', '1', '一厅', 'D1', '按时上报', 9, 9, '2', '二厅', 'C2')"_s);
        // Started last, so a panel opened by a test already finds the rows above.
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        SetProgramDir(m_previous);
    }

    QTemporaryDir home;

private:
    QString m_previous;
};

TEST_F(ReportingStatusPanelTest, TheCommandsOpenThePanelInItsCaptions)
{
    // The factories below are called with a null argument and no context, so the data module is
    // installed globally first.
    InstallDataM1(std::make_unique<TDataM1>(db()));
    ui::CommandRegistry registry;
    financereportsModule().registerCommands(registry);
    assets::test::ExpectCommands(registry, u"国资年报表"_s,
                                 {{"2010年省直上报情况", u"2010年省直上报情况", "Pan_116hz", u"2010年省直上报情况", false, u"国资年报表"}});
    assets::test::ExpectCommands(registry, u"年报管理"_s,
                                 {{"省直上报情况（年报）", u"省直上报情况", "Pan_116hz", u"2010年省直上报情况", false}});
    assets::test::ExpectCommands(registry, u"产权管理"_s,
                                 {{"省直上报情况（产权）", u"省直上报情况", "Pan_116hz", u"2010年省直上报情况", false}});
    const struct {
        const char *name;
        QString caption;
    } modes[] = {{"2010年省直上报情况", u"年报"_s}, {"省直上报情况（年报）", u"年报"_s}, {"省直上报情况（产权）", u"产权"_s}};
    for (const auto &m : modes) {
        SCOPED_TRACE(m.name);
        // The panel dies at the end of each pass, so none is left when the data module is released
        // after the loop.
        std::unique_ptr<QDialog> form(registry.find(QString::fromUtf8(m.name))->factory(nullptr));
        EXPECT_EQ(form->findChild<QLabel *>(u"caption"_s)->text(), m.caption);
    }
    ReleaseDataM1();
}

TEST_F(ReportingStatusPanelTest, CountingFillsTheLinesAndTheirSums)
{
    // D1 is counted with the units below it, three in all. By annual report only C1 has reported,
    // giving D1 1 and 2, and C2 0 and 1. By property rights only C2 is registered, giving D1 1 and
    // 2 again, but C2 1 and 0.
    const struct {
        const char *name;
        ReportedBy by;
        QStringList reported, unreported;   // yyb1 yyb2, ywb1 ywb2
    } cases[] = {
        {"annual report", ReportedBy::AnnualReport, {u"1"_s, u"0"_s}, {u"2"_s, u"1"_s}},
        {"property rights", ReportedBy::PropertyRights, {u"1"_s, u"1"_s}, {u"2"_s, u"0"_s}},
    };
    // Both passes share the database, so the second starts from the first one's counts. C2 going
    // from 0 and 1 to 1 and 0 shows that a count replaces the stored figures instead of adding to
    // them, as it does with the seeded 9s.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ReportingStatusPanel form(context(), nullptr, c.by);
        form.show();
        QTest::mouseClick(form.Button_tj, Qt::LeftButton);
        EXPECT_FALSE(form.Panel2->isVisible());
        // The column helper gives one text per grid row, so a second row would also break this
        // comparison.
        EXPECT_EQ(QStringList() << column(form.DBGRID_116HZ, u"yyb1"_s) << column(form.DBGRID_116HZ, u"yyb2"_s), c.reported);
        EXPECT_EQ(QStringList() << column(form.DBGRID_116HZ, u"ywb1"_s) << column(form.DBGRID_116HZ, u"ywb2"_s), c.unreported);
        // With a single line the footer sum equals its cell. Comparing as numbers leaves the
        // footer's text format out of it.
        EXPECT_EQ(form.DBGRID_116HZ->footerText(u"yyb1"_s).toDouble(), c.reported.at(0).toDouble());
        EXPECT_EQ(form.DBGRID_116HZ->footerText(u"ywb2"_s).toDouble(), c.unreported.at(1).toDouble());
        EXPECT_EQ(form.Pro_116hz->value(), 1);
    }
    EXPECT_EQ(op.messages, QStringList());
}

TEST_F(ReportingStatusPanelTest, TheMenusPanelCountsAsItOpens)
{
    ReportingStatusPanel form(context(), nullptr, ReportedBy::AnnualReport, true);
    // Building the panel only loads the stored line. The 9 of the earlier run must still stand
    // here, which ties the recount to the opening.
    EXPECT_EQ(column(form.DBGRID_116HZ, u"yyb1"_s), QStringList{u"9"_s});
    form.show();
    // Lets work queued by the opening run before the grid is read again.
    QCoreApplication::processEvents();
    EXPECT_EQ(column(form.DBGRID_116HZ, u"yyb1"_s), QStringList{u"1"_s});
    EXPECT_EQ(column(form.DBGRID_116HZ, u"ywb1"_s), QStringList{u"2"_s});
}

TEST_F(ReportingStatusPanelTest, TheRemarksShowOnAskingAndThePrintTakesTheSheet)
{
    ReportingStatusPanel form(context());
    form.show();
    EXPECT_TRUE(form.DBGRID_116HZ->isColumnVisible(u"name1"_s));
    EXPECT_FALSE(form.DBGRID_116HZ->isColumnVisible(u"dwdm1"_s));
    EXPECT_FALSE(form.DBGRID_116HZ->isColumnVisible(u"memo1"_s));
    // The first print is taken with the remarks still hidden, the second after the tick, so the
    // two documents differ only by that choice.
    QTest::mouseClick(form.Button_dy, Qt::LeftButton);
    QTest::mouseClick(form.CheckBox_bz, Qt::LeftButton);
    EXPECT_TRUE(form.DBGRID_116HZ->isColumnVisible(u"memo1"_s));
    EXPECT_TRUE(form.DBGRID_116HZ->isColumnVisible(u"memo3_4"_s));
    // The tick reveals the remark columns alone; other hidden columns stay hidden.
    EXPECT_FALSE(form.DBGRID_116HZ->isColumnVisible(u"a2_1"_s));
    QTest::mouseClick(form.Button_dy, Qt::LeftButton);
    // Stops the test here if a print is missing, since both documents are read by index below.
    ASSERT_EQ(documents.previewed.size(), 2);
    for (const report::LaidOutDocument &printed : documents.previewed) {
        EXPECT_EQ(printed.allTexts().count(u"未报户数"_s), 3);   // the three departments of a line
        EXPECT_TRUE(printed.allTexts().contains(u"一厅"_s));
    }
    // The remark is in the stored line from the start, so its absence here shows that the print
    // follows the visible columns, not the data.
    EXPECT_FALSE(documents.previewed.at(0).allTexts().contains(u"按时上报"_s));
    EXPECT_TRUE(documents.previewed.at(1).allTexts().contains(u"按时上报"_s));
}

}  // namespace
}  // namespace quorin::financereports
