// The other assets' integrated-management form driven as a clerk drives it: a kind chosen, the
// unit counted with the units below it (never the barred one; only the cards held on the books, an
// idle one among them, never one disposed of, lost, found or not yet accepted), the totals
// per unit, the counted kinds' status and property account, and the quick-report land import
// opened on the unit list's unit.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/data/Units.h"
#include "FormDriver.h"
#include "IntegratedDb.h"
#include "assets/common/forms/UnitPicker.h"
#include "report/LaidOutDocument.h"
#include "summary/SummaryModule.h"
#include "summary/forms/Frm_hzqtcx.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridModel.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::summary::test {

using namespace Qt::StringLiterals;

namespace {

class OtherAssetsForm : public IntegratedDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        IntegratedDb::SetUp();
        const auto row = [](const char *table, const char *unit, const char *code, double num, double total, const char *state) {
            QVariantMap values{{"code", QString::fromLatin1(code)}, {"name", QString::fromLatin1(code)}, {"total", total},
                               {"state", QString::fromLatin1(state)}, {"optiondate", u"2021-01-01"_s}};
            if (QLatin1String(table) == QLatin1String("earth"))
                values.insert(u"area"_s, QString::number(num));
            else
                values.insert(u"num"_s, num);
            card(QString::fromLatin1(table), QString::fromLatin1(unit), values);
        };
        row("earth", "U1", "L1", 500, 100000, "0");
        row("earth", "U1", "L2", 100, 9000, "1");   // disposed
        row("earth", "U3", "L3", 80, 20000, "8");   // idle
        row("earth", "U3", "L4", 70, 7000, "4");    // not yet accepted
        row("earth", "U3", "L5", 60, 6000, "2");    // lost at a stocktaking
        row("earth", "BU", "BAR1", 1, 1, "0");
        row("things", "U1", "T1", 1, 50.5, "0");
        row("things", "U2", "T2", 2, 100, "0");
        row("things", "U2", "T3", 4, 400, "3");     // found at a stocktaking
        row("things", "BU", "BAR2", 9, 9, "0");
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }
};

}  // namespace

TEST_F(OtherAssetsForm, CountsAKindOverTheUnitAndTheUnitsBelowIt)
{
    assets::test::ExpectCommands(db(), summaryModule(), QString(),
                                 {{"其他资产综合管理", u"其他资产综合管理", "Frm_hzqtcx", u"其他资产综合管理"}});
    auto form = open<TFrm_hzqtcx>();
    EXPECT_TRUE(form->kindButtons.first()->isChecked());
    EXPECT_TRUE(form->ToolButton6->isVisibleTo(form.get()));

    // land: the cards held on the books, the status left as it was
    click(form.get(), "ToolButton7");
    EXPECT_EQ(ChosenUnitCodes(db(), form->chosenUnits()), (QStringList{u"U1"_s, u"U2"_s, u"U3"_s}));
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'|').toStdString();
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), (QStringList{u"L1"_s, u"L3"_s}));
    EXPECT_TRUE(form->StB_sb->text().isEmpty());
    EXPECT_EQ(column(form->DBGrid2, u"dwname"_s), (QStringList{u"U1学校"_s, u"U3学校"_s}));
    // the land list has no property account
    EXPECT_FALSE(form->previewAccount());
    EXPECT_TRUE(documents.previewed.isEmpty());

    // animals and plants: the totals in the status bar, the account printed under its title
    QTest::mouseClick(form->kindButtons.at(1), Qt::LeftButton);
    EXPECT_FALSE(form->ToolButton6->isVisibleTo(form.get()));
    EXPECT_EQ(form->rowCount(), 0);
    click(form.get(), "ToolButton7");
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), (QStringList{u"T1"_s, u"T2"_s}));
    EXPECT_EQ(form->StB_sb->text(), u" 总数量： 3  总金额：150.5元"_s);
    QList<double> totals;
    for (const QString &total : column(form->DBGrid2, u"total"_s))
        totals << total.toDouble();
    EXPECT_EQ(totals, (QList<double>{50.5, 100}));
    click(form.get(), "ToolButton1");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString account = documents.previewed.first().toPlainText();
    for (const QString &expected : {u"牲畜财产帐"_s, u"T2"_s, u"总计金额：150.50"_s})
        EXPECT_TRUE(account.contains(expected)) << expected.toStdString() << "\n" << account.toStdString();
    EXPECT_FALSE(account.contains(u"BAR"_s));
}

TEST_F(OtherAssetsForm, TheQuickReportImportOpensOnTheUnitListsUnitAfterAsking)
{
    QVariantMap opened;
    ui::Command command;
    command.name = u"快报导入"_s;
    command.action = [this, &opened](QWidget *) { opened = commands.arguments(); };
    commands.add(command);
    commands.setHost(nullptr, &db(), &session);
    auto form = open<TFrm_hzqtcx>();
    op.answers = {false};
    EXPECT_FALSE(form->quickReportImport());
    EXPECT_TRUE(opened.isEmpty());
    op.answers = {true};
    EXPECT_TRUE(form->quickReportImport());
    EXPECT_EQ(op.questions.last(), u"确认要导入快报系统吗,请先选择要查询的单位"_s);
    EXPECT_EQ(opened.value(u"unit"_s).toString(), u"U1"_s);
}

}  // namespace quorin::summary::test
