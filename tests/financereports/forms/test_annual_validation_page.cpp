// The annual-report data validation on its page of the balance-sheet check window, opened from
// both of the window's commands: "全 部 核 对" on the page, and the menu item in the card-check mode
// whose list lands on the hidden page.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "FinanceReportsDb.h"
#include "FormTestContext.h"
#include "core/data/DataModule.h"
#include "financereports/FinanceReportsModule.h"
#include "financereports/forms/Tfrm_zcfzbcc.h"
#include "ui/commands/CommandRegistry.h"

using namespace quorin;
using namespace quorin::financereports;
using namespace Qt::StringLiterals;

namespace {

// Seeds one own unit with two units below it, one registered with a wrong total and one not
// registered, and opens the check window through its registered commands. Each test holds the
// window in a local variable, so it is gone before TearDown restores the session and releases the
// data module.
class AnnualValidationPage : public financereports::test::FinanceReportsDb {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        for (const char *t : {"fmb", "hzfmb", "hzfmb_nb", "n_zcfzb", "n_tassetreg"})
            db().execute(u"delete from "_s + QString::fromLatin1(t));
        insert(db(), u"fmb"_s, {{u"dwdm"_s, u"S"_s}, {u"a7"_s, u"S"_s}, {u"a1"_s, u"主管局"_s}, {u"xx_1"_s, u"001"_s}});
        // C1 registered 121 against its balance sheet's 1,234,567.00 (123); C2 not registered
        for (const QString &c : {u"C1"_s, u"C2"_s})
            insert(db(), u"hzfmb_nb"_s, {{u"dwdm"_s, c}, {u"a7"_s, c}, {u"a1"_s, c + u"校"_s}, {u"updwdm"_s, u"S"_s},
                                         {u"nd"_s, u"2014"_s}, {u"tblx"_s, u"填报单位"_s}, {u"xx_1"_s, u"001"_s + c}});
        // The list shows this amount in units of 10,000: 1234567 / 10000 is 123.4567, shown as
        // 123, which is then compared with the registered 121.
        insert(db(), u"n_zcfzb"_s, {{u"comid"_s, u"C1"_s}, {u"sb_year"_s, u"2014"_s}, {u"arow_1"_s, 46}, {u"ends_4"_s, 1234567.0}});
        insert(db(), u"n_tassetreg"_s, {{u"comid"_s, u"C1"_s}, {u"comname"_s, u"C1校"_s}, {u"sbnd"_s, u"2014"_s},
                                        {u"zctotal0"_s, 121}});
        // The command's factory is handed only a parent, so the data module and the current
        // session are put in place before a window is made.
        InstallDataM1(std::make_unique<TDataM1>(db()));
        saved = Session::current();
        Session::current() = session;
        financereportsModule().registerCommands(registry);
    }
    void TearDown() override
    {
        Session::current() = saved;
        ReleaseDataM1();
    }
    // Uses EXPECT and returns null on failure, because gtest's ASSERT macros work only in
    // functions returning void; the caller has to check the result with ASSERT_NE.
    std::unique_ptr<Tfrm_zcfzbcc> open(const QString &command)
    {
        const ui::Command *c = registry.find(command);
        EXPECT_NE(c, nullptr);
        if (!c)
            return nullptr;
        std::unique_ptr<Tfrm_zcfzbcc> form(qobject_cast<Tfrm_zcfzbcc *>(c->factory(nullptr)));
        EXPECT_NE(form, nullptr);
        if (form) {
            // Set before the window is shown or used, so that its messages land in the recorder.
            form->setPrompts(prompts.prompts());
            // The year has to be that of the seeded rows, 2014, for them to be found.
            form->shdata->setDate(QDate(2014, 12, 31));
            form->show();
        }
        return form;
    }
    // The list's rows, columns 1 to 3 joined by "|", headings marked "#".
    static QStringList listed(const QTableWidget *grid)
    {
        QStringList rows;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 1; c <= 3; ++c)
                cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
            // A heading is known by its cell spanning columns 1 to 3, so only that cell's text is
            // kept; a cell without an item reads as empty, which makes the closing blank row "||".
            const bool heading = grid->columnSpan(r, 1) == 3;
            rows << (heading ? u"#"_s + cells.first() : cells.join(u'|'));
        }
        return rows;
    }

    // A registry of the fixture's own, not the shared instance, so the registered commands
    // disappear with it and need no clearing.
    ui::CommandRegistry registry;
    quorin::test::PromptRecorder prompts;
    Session saved;
};

// Row 0 holds the captions and row 1 the first heading; the blank last row is part of the list.
// Both tests expect this same result.
const QStringList kListed = {
    u"单位代码|单位名称|备注"_s,
    u"#以下单位产权登记未做，请重新汇总后再上报："_s,
    u"C2|C2校|"_s,
    u"#以下单位产权登记总额与负债表不一致，请重新汇总后再上报："_s,
    u"C1|C1校|产权资产总额数:121负债表数：123"_s,
    u"||"_s,
};

TEST_F(AnnualValidationPage, CheckAllOnThePageListsTheFaultsUnderTheirHeadings)
{
    auto form = open(Tfrm_zcfzbcc::validationCommand());
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->RzPageControl1->currentWidget()->objectName(), u"TabSheet0"_s);
    EXPECT_TRUE(form->RzPageControl1->isTabVisible(0));
    EXPECT_FALSE(form->BitBtn1->isEnabled());
    QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
    EXPECT_EQ(prompts.messages, QStringList{u"数据审核完成！"_s});
    EXPECT_EQ(listed(form->adv_gznbsh), kListed);
    const QTableWidgetItem *heading = form->adv_gznbsh->item(1, 1);
    EXPECT_TRUE(heading->font().bold());
    EXPECT_FALSE(heading->data(Qt::UserRole).toString().isEmpty());
    // SetUp puts S into fmb only, so this row shows that the run itself enters the own unit in the
    // year's hzfmb_nb.
    EXPECT_EQ(count(u"hzfmb_nb"_s, u"a7='S' and nd='2014'"_s), 1);

    // once registered alike the list keeps its captions only
    db().execute(u"update n_tassetreg set zctotal0=123"_s);
    // C1 now agrees at 123, and C2 has no balance sheet row, so a registered total of 0 agrees as
    // well; both faults are gone.
    db().execute(u"insert into n_tassetreg (comid, comname, sbnd, zctotal0) values ('C2', 'C2校', '2014', 0)"_s);
    // Messages pile up in the recorder; without this the next comparison would see two.
    prompts.clear();
    QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
    EXPECT_EQ(prompts.messages, QStringList{u"数据审核完成！"_s});
    EXPECT_EQ(listed(form->adv_gznbsh), (QStringList{u"单位代码|单位名称|备注"_s, u"||"_s}));
}

// Here the page's tab is hidden, yet its grid must still be filled, and the run must not bring the
// tab into view.
TEST_F(AnnualValidationPage, TheMenuItemRunsItInTheCardCheckModeOnTheHiddenPage)
{
    auto form = open(Tfrm_zcfzbcc::cardCheckCommand());
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->RzPageControl1->isTabVisible(0));
    form->N1->trigger();
    EXPECT_EQ(prompts.messages, QStringList{u"数据审核完成！"_s});
    EXPECT_EQ(listed(form->adv_gznbsh), kListed);
    EXPECT_FALSE(form->RzPageControl1->isTabVisible(0));
}

}  // namespace
