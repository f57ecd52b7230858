// The final-account comparison offscreen: the clerk types the date, computes, types a final-account
// figure, saves it, sees it again after a new computation and previews the report.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "InventoryFormTest.h"

#include "core/data/LoadedRows.h"
#include "core/settings/Settings.h"
#include "inventory/forms/Frm_cwjsdb.h"
#include "ui/forms/DateInput.h"

using namespace quorin;
using namespace quorin::inventory;
using namespace Qt::StringLiterals;

namespace {

// Drives the comparison of the cards' values with typed final-account figures, from one stored
// house to the saved lines and the previewed report. BitBtn1 computes for the typed date, BitBtn6
// saves the account column, BitBtn5 computes again with the stored figures, and BitBtn4 previews.
// The saved figures are kept by unit and date, so the tests read them back for U1 and 2023-12-31.
// A save succeeds only while the stored figures are still those the form knows.
class FinalAccountForm : public inventory::test::InventoryFormTest {
protected:
    void SetUp() override
    {
        InventoryFormTest::SetUp();
        insert(db(), u"house"_s, {{u"dwbm"_s, u"U1"_s}, {u"code"_s, u"F1"_s}, {u"classifyno"_s, u"028001"_s}, {u"state"_s, u"0"_s},
                                  {u"total"_s, 250000.0}, {u"optiondate"_s, u"2019-01-01"_s}});
    }
    // Takes the line number of the sheet, which rowOf turns into the grid's row; the item must
    // already exist, as it is dereferenced unchecked.
    QString cell(Tfrm_cwjsdb &form, int line, int column) { return form.adv_mo->item(Tfrm_cwjsdb::rowOf(line), column)->text(); }
};

TEST_F(FinalAccountForm, TheClerkComputesSavesAndPreviews)
{
    ASSERT_NE(command(u"与决算数据对比"_s), nullptr);

    Tfrm_cwjsdb form(context());
    form.show();
    // the report before a computation says so
    QTest::mouseClick(form.findChild<QPushButton *>(u"BitBtn4"_s), Qt::LeftButton);
    EXPECT_EQ(prompts.messages, QStringList{u"请先统计，再生成报告！"_s});
    // Emptied so that the later comparisons of the whole message list see only what the next steps
    // say.
    prompts.clear();

    form.optiondate->clear();
    QTest::keyClicks(form.optiondate, u"2023-12-31"_s);
    QTest::mouseClick(form.findChild<QPushButton *>(u"BitBtn1"_s), Qt::LeftButton);
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(u"|"_s).toStdString();
    // The sheet counts in ten thousands: the house's total of 250000 shows as 25.00.
    EXPECT_EQ(cell(form, 8, Tfrm_cwjsdb::kCardColumn), u"25.00"_s);
    EXPECT_EQ(cell(form, 10, Tfrm_cwjsdb::kCardColumn), u"25.00"_s);
    EXPECT_EQ(cell(form, 11, Tfrm_cwjsdb::kCardColumn), u"0.00"_s);
    // The difference is account minus card, and an empty account counts as zero: 0 - 25 = -25.00.
    EXPECT_EQ(cell(form, 8, Tfrm_cwjsdb::kDifferenceColumn), u"-25.00"_s);

    form.adv_mo->item(Tfrm_cwjsdb::rowOf(8), Tfrm_cwjsdb::kAccountColumn)->setText(u"30"_s);
    QTest::mouseClick(form.findChild<QPushButton *>(u"BitBtn6"_s), Qt::LeftButton);
    EXPECT_EQ(prompts.messages, QStringList{u"决算数据保存完成！"_s});
    // every line of the sheet is stored, those without a figure as none
    const QList<QVariantMap> lines =
        db().rows(u"select srow, svalue from n_czb_jss where dwbm='U1' and stimes='2023-12-31' order by srow"_s);
    ASSERT_EQ(lines.size(), 20);
    for (int i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines.at(i).value(u"srow"_s).toInt(), 6 + i);
        if (6 + i == 8) {
            EXPECT_DOUBLE_EQ(lines.at(i).value(u"svalue"_s).toDouble(), 30);
        } else {
            EXPECT_TRUE(lines.at(i).value(u"svalue"_s).isNull()) << 6 + i;
        }
    }
    // Blanked on screen only, so the 30 seen after BitBtn5 can come from nowhere but the stored
    // figures; the difference is then 30 - 25 = 5.00.
    form.adv_mo->item(Tfrm_cwjsdb::rowOf(8), Tfrm_cwjsdb::kAccountColumn)->setText(QString());
    QTest::mouseClick(form.findChild<QPushButton *>(u"BitBtn5"_s), Qt::LeftButton);
    EXPECT_EQ(cell(form, 8, Tfrm_cwjsdb::kAccountColumn), u"30"_s);
    EXPECT_EQ(cell(form, 8, Tfrm_cwjsdb::kDifferenceColumn), u"5.00"_s);

    QTest::mouseClick(form.findChild<QPushButton *>(u"BitBtn4"_s), Qt::LeftButton);
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString text = documents.previewed.at(0).toPlainText();
    EXPECT_TRUE(text.contains(u"国有资产与财务决算对比分析表"_s));
    EXPECT_TRUE(text.contains(u"第一中学"_s));
    EXPECT_TRUE(text.contains(u"5.00"_s));
    EXPECT_TRUE(QFileInfo::exists(QDir(ProgramDir()).filePath(u"临时.xlsx"_s)));
}

// The figures another workstation saved since the form loaded them are not saved over: the clerk is
// told, loads them again (表间计算) and then saves.
TEST_F(FinalAccountForm, FiguresSavedMeanwhileElsewhereAreNotSavedOver)
{
    Tfrm_cwjsdb form(context());
    form.show();
    form.optiondate->clear();
    QTest::keyClicks(form.optiondate, u"2023-12-31"_s);
    QTest::mouseClick(form.findChild<QPushButton *>(u"BitBtn1"_s), Qt::LeftButton);
    const QString unit = u"U1"_s;
    const QDate date(2023, 12, 31);
    // Has to fall between the form's computation and its save: stored any earlier, the 40 would be
    // loaded by the form and the save would not be refused.
    SaveFinalAccounts(otherWorkstation(), session.unitScopeOfVisibleUnits(), unit, date, {{8, u"40"_s}}, {});
    prompts.clear();

    form.adv_mo->item(Tfrm_cwjsdb::rowOf(9), Tfrm_cwjsdb::kAccountColumn)->setText(u"7"_s);
    QTest::mouseClick(form.findChild<QPushButton *>(u"BitBtn6"_s), Qt::LeftButton);
    EXPECT_EQ(prompts.messages, QStringList{ChangedByOtherText()});
    EXPECT_EQ(StoredFinalAccounts(db(), session.unitScopeOfVisibleUnits(), unit, date), (AccountColumn{{8, u"40"_s}}));

    prompts.clear();
    QTest::mouseClick(form.findChild<QPushButton *>(u"BitBtn5"_s), Qt::LeftButton);
    EXPECT_EQ(cell(form, 8, Tfrm_cwjsdb::kAccountColumn), u"40"_s);
    QTest::mouseClick(form.findChild<QPushButton *>(u"BitBtn6"_s), Qt::LeftButton);
    form.adv_mo->item(Tfrm_cwjsdb::rowOf(9), Tfrm_cwjsdb::kAccountColumn)->setText(u"8"_s);
    // The first save must also renew what the form takes as stored, or this one would be refused
    // over the form's own figures.
    QTest::mouseClick(form.findChild<QPushButton *>(u"BitBtn6"_s), Qt::LeftButton);   // again, over its own
    EXPECT_EQ(prompts.messages, (QStringList{u"决算数据保存完成！"_s, u"决算数据保存完成！"_s}));
    EXPECT_EQ(StoredFinalAccounts(db(), session.unitScopeOfVisibleUnits(), unit, date),
              (AccountColumn{{8, u"40"_s}, {9, u"8"_s}}));
}

}  // namespace
