// The window of the balance-sheet check driven as the clerk does over BalanceCheckWorld.h: opened
// from its two commands in their modes, a unit clicked and checked alone with its balance sheets,
// every unit under the own unit checked, and the list written to a workbook read back.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include "../BalanceCheckWorld.h"
#include "../FinanceReportsDb.h"
#include "FormDriver.h"
#include "core/data/DataModule.h"
#include "core/settings/Settings.h"
#include "financereports/FinanceReportsModule.h"
#include "financereports/forms/Tfrm_zcfzbcc.h"
#include "financereports/logic/BalanceSheetCheck.h"
#include "office/XlsxReader.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/sheet/TemplateGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

class BalanceSheetCheckForm : public test::FinanceReportsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        m_previous = ProgramDir();
        SetProgramDir(home.path());
        ASSERT_TRUE(WriteIniStr(QString(), u"单位信息"_s, u"nd"_s, u"2014"_s));
        test::SeedBalanceCheckWorld(db());
        session.CurUnitCode = u"S0"_s;
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        SetProgramDir(m_previous);
    }
    static QStringList row(const ui::TemplateGrid *grid, int r, int columns)
    {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << grid->cell(c, r);
        return cells;
    }
    QTemporaryDir home;

private:
    QString m_previous;
};

TEST_F(BalanceSheetCheckForm, EachCommandOpensTheWindowInItsMode)
{
    assets::test::ExpectCommands(db(), financereportsModule(), u"国资年报表"_s,
                                 {{"卡片与负债表核对", u"卡片与负债表核对", "Tfrm_zcfzbcc", u"资产负债表原值查错", false,
                                   u"国资年报表"}});
    assets::test::ExpectCommands(db(), financereportsModule(), u"资产卡片专项对比表"_s,
                                 {{"资产负债表查错", u"资产负债表查错", "Tfrm_zcfzbcc", u"资产负债表原值查错", false,
                                   u"资产基础管理 / 固定资产管理 / 资产卡片专项对比表"}});
    struct Case {
        const char *command;
        bool singleEnabled;
        QList<bool> tabs;   // the four pages' tabs shown
        int page;
    };
    const Case cases[] = {
        {"卡片与负债表核对", true, {false, true, true, true}, 1},
        {"资产负债表查错", false, {true, false, false, false}, 0},
    };
    InstallDataM1(std::make_unique<TDataM1>(db()));
    ui::CommandRegistry registry;
    financereportsModule().registerCommands(registry);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        std::unique_ptr<QDialog> dialog(registry.find(QString::fromUtf8(c.command))->factory(nullptr));
        auto *form = qobject_cast<Tfrm_zcfzbcc *>(dialog.get());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->BitBtn1->isEnabled(), c.singleEnabled);
        QList<bool> tabs;
        for (int page = 0; page < 4; ++page)
            tabs << form->RzPageControl1->isTabVisible(page);
        EXPECT_EQ(tabs, c.tabs);
        EXPECT_EQ(form->RzPageControl1->currentIndex(), c.page);
        // the report year's last day, the own unit listed, the captions and both templates loaded
        EXPECT_EQ(ui::DateText(form->shdata), u"2014-12-31"_s);
        EXPECT_EQ(form->units->currentUnitCode(), u"S0"_s);
        EXPECT_EQ(form->AdvStringGrid1->cell(1, 1), u"卡片价值"_s);
        EXPECT_GT(form->AdvStringGrid2->rowCount(), 5);
        EXPECT_GT(form->AdvStringGrid3->rowCount(), 5);
        EXPECT_FALSE(form->ch_nbxx->isVisibleTo(form));
        EXPECT_EQ(form->N1->text(), u"年报数据验证"_s);
        EXPECT_NE(form->findChild<QTableWidget *>(u"adv_gznbsh"_s), nullptr);
    }
    ReleaseDataM1();
}

TEST_F(BalanceSheetCheckForm, AClickedUnitIsCheckedAloneWithItsBalanceSheets)
{
    auto form = open<Tfrm_zcfzbcc>();
    form->units->openUnit(u"G1"_s);
    ASSERT_TRUE(form->units->drillDown());
    clickGridRow(form->units->grid(), 1, u"a1"_s);   // 第二中学
    ASSERT_EQ(form->units->currentUnitCode(), u"R2"_s);
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(op.messages, QStringList{u"数据保存完成！"_s});
    // the heading over the lines says the unit's own cards are checked, the units below left out
    EXPECT_EQ(form->LabelEffect1->text(), u"资产负债表原值查错（本单位）"_s);
    EXPECT_TRUE(form->LabelEffect1->isVisibleTo(form.get()));
    EXPECT_EQ(form->AdvStringGrid1->rowCount(), 4);
    EXPECT_EQ(row(form->AdvStringGrid1, 2, 8),
              (QStringList{u"第二中学"_s, {}, {}, {}, u"100.01"_s, u"100.00"_s, u"0.01"_s, u"  - -  "_s}));
    // its institution sheet from row 5, a1 to a8 in columns 1 to 8
    EXPECT_EQ(form->AdvStringGrid3->cell(1, 5), u"流动资产"_s);
    EXPECT_EQ(form->AdvStringGrid3->cell(4, 6), u"100.00"_s);
    // another unit clicked: the sheets' templates again
    clickGridRow(form->units->grid(), 0, u"a1"_s);
    EXPECT_NE(form->AdvStringGrid3->cell(1, 5), u"流动资产"_s);
    // a unit found by its name and Enter, then checked
    type(form->GET_dwname, u"卫生"_s);
    QTest::keyClick(form->GET_dwname, Qt::Key_Return);
    clickGridRow(form->units->grid(), 0, u"a1"_s);
    ASSERT_EQ(form->units->currentUnitCode(), u"R3"_s);
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(row(form->AdvStringGrid1, 2, 8),
              (QStringList{u"卫生院"_s, u"0.00"_s, u"2234.50"_s, u"-2234.50"_s, {}, {}, {}, u"报表不全"_s}));
}

TEST_F(BalanceSheetCheckForm, EveryUnitUnderTheOwnUnitIsCheckedAndTheListGoesIntoAWorkbook)
{
    auto form = open<Tfrm_zcfzbcc>();
    QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
    ASSERT_TRUE(op.errors.isEmpty()) << op.errors.join(u"\n"_s).toStdString();
    ASSERT_EQ(form->AdvStringGrid1->rowCount(), 5);
    EXPECT_EQ(row(form->AdvStringGrid1, 2, 9),
              (QStringList{u"卫生院"_s, u"0.00"_s, u"2234.50"_s, u"-2234.50"_s, {}, {}, {}, u"报表不全"_s, u"AR3"_s}));
    EXPECT_EQ(row(form->AdvStringGrid1, 3, 9),
              (QStringList{u"第二中学"_s, {}, {}, {}, u"100.01"_s, u"100.00"_s, u"0.01"_s, u"  - - "_s, u"AR2"_s}));
    EXPECT_EQ(form->ProgressBar1->maximum(), 5);
    EXPECT_EQ(form->ProgressBar1->value(), 5);

    const QString path = home.filePath(u"查错.xlsx"_s);
    ASSERT_TRUE(form->exportResultsTo(path));
    EXPECT_EQ(op.messages.last(), ui::SavedFileText(path));
    const office::SheetData sheet = office::XlsxReader(path).sheet(0);
    EXPECT_EQ(sheet.cell(0, 0), QVariant(u"单       位        名          称"_s));
    EXPECT_EQ(sheet.cell(0, 1), QVariant(u"固定资产期初数"_s));
    EXPECT_EQ(sheet.cell(1, 6), QVariant(u"差额(卡片-负债)"_s));
    EXPECT_EQ(sheet.cell(2, 0), QVariant(u"卫生院"_s));
    EXPECT_EQ(sheet.cell(2, 2).toDouble(), 2234.5);
    EXPECT_EQ(sheet.cell(2, 8), QVariant(u"AR3"_s));
    EXPECT_EQ(sheet.cell(3, 5).toDouble(), 100.0);
    EXPECT_EQ(sheet.cell(3, 7), QVariant(u"  - - "_s));
    // the list's empty row after the lines stays out of the file
    EXPECT_EQ(sheet.rowCount(), 4);
    EXPECT_FALSE(sheet.bordered.contains(QPair<int, int>(4, 0)));
    // the unit codes stay in the file only
    EXPECT_TRUE(form->AdvStringGrid1->isColumnHidden(8));
}

TEST_F(BalanceSheetCheckForm, OnTheValidationPageTheButtonRunsTheValidationNotTheCheck)
{
    ui::FormContext validation = context();
    validation.args.insert(u"validation"_s, true);
    Tfrm_zcfzbcc form(validation);
    form.show();
    QTest::mouseClick(form.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(form.AdvStringGrid1->rowCount(), 2);   // the captions alone
}

}  // namespace
}  // namespace quorin::financereports
