// The disposal details form driven offscreen as a clerk does: the own unit clicked in the unit
// grid, the period typed, "统计", the grids and the status line read, the kind filter, the toggle,
// the preview's laid-out text and the workbook written.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "../QuickReportsDb.h"
#include "FormDriver.h"
#include "core/data/Session.h"
#include "office/SpreadsheetReader.h"
#include "quickreports/QuickReportsModule.h"
#include "quickreports/forms/DisposalDetailsForm.h"
#include "quickreports/logic/DisposalDetails.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::quickreports::test {

namespace {

using namespace Qt::StringLiterals;

class DisposalDetailsForm : public QuickReportsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        QuickReportsDb::SetUp();
        seedDisposalWorld(db());
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    static void clickOwnUnit(TfGZMdispos &form)
    {
        ui::DataGrid *grid = form.units->grid();
        const QModelIndex own = grid->model()->index(0, grid->columnOf(u"a1"_s));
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
    QList<QVariantMap> storedRows() { return db().rows(u"select * from mxlose order by code"_s); }
};

TEST_F(DisposalDetailsForm, TheClickedUnitWithItsSubunitsOverThePeriod)
{
    assets::test::ExpectCommands(db(), quickreportsModule(), u"国有资产快报"_s,
                                 {{"国有资产处置情况明细表", u"国有资产处置情况明细表", "fGZMdispos", u"国有资产处置情况明细表"}});
    auto form = open<TfGZMdispos>();
    // the own unit, highlighted as the form opens, is chosen with the unit below it; a click on it
    // chooses it again
    ASSERT_EQ(form->CheckListBox1->count(), 1);
    clickOwnUnit(*form);
    ASSERT_EQ(form->CheckListBox1->count(), 1);
    EXPECT_EQ(form->CheckListBox1->item(0)->text(), u"U2.第二中学"_s);
    typeDate(form->datestart, "2020-01-01");
    typeDate(form->dateend, "2020-12-31");
    op.messages.clear();
    EXPECT_EQ(form->LabelEffect1->text(), u"国有资产处置情况明细表"_s);
    click(form.get(), "BitBtn4");
    EXPECT_EQ(column(form->DBGrid1, u"code"_s).size(), 7);
    // U1 with U2 below it: the heading names it and, as the page's title after its year, says the
    // units below are in
    EXPECT_EQ(form->LabelEffect1->text(), u"国有资产处置情况明细表（第一中学，含下级单位）"_s);
    EXPECT_EQ(form->StatusBar1->text(), u"      合计数量：145     合计金额：71600.46"_s);
    // the bedding whose card is gone is told
    ASSERT_EQ(op.messages.size(), 1);
    EXPECT_TRUE(op.messages.first().contains(u"X9"_s)) << op.messages.first().toStdString();

    // the grouped grid behind the toggle
    EXPECT_EQ(form->Label6->text(), u"明细表"_s);
    click(form.get(), "Label6");
    EXPECT_EQ(form->Label6->text(), u"统计表"_s);
    EXPECT_TRUE(form->DBGrid1->isVisible());
    click(form.get(), "Label6");
    EXPECT_TRUE(form->DBGrid2->isVisible());
    EXPECT_FALSE(form->DBGrid1->isVisible());
    EXPECT_EQ(form->DBGrid2->model()->rowCount(), 4);

    click(form.get(), "BitBtn2");
    const QString page = previewedText();
    for (const char16_t *part : {u"2020年度行政事业单位国有资产处置情况明细表（含下级单位）", u"编制单位：第一中学",
                                 u"计量单位：平方米、台（件）、元", u"合   计", u"71,600.46", u"专用设备"})
        EXPECT_TRUE(page.contains(QString::fromUtf16(part))) << QString::fromUtf16(part).toStdString();

    // the workbook: fourteen columns under their own captions
    QTemporaryDir dir;
    const QString path = dir.filePath(u"处置.xlsx"_s);
    ASSERT_TRUE(form->exportTo(path));
    const office::SheetData sheet = office::SpreadsheetReader::open(path)->sheet(0);
    ASSERT_EQ(sheet.rowCount(), 8);
    QStringList heads;
    for (int c = 0; c < sheet.columnCount(); ++c)
        heads << sheet.cell(0, c).toString();
    EXPECT_EQ(heads, (QStringList{u"资产类别"_s, u"名称"_s, u"购买日期"_s, u"己使用年限"_s, u"数量"_s, u"帐面价值"_s,
                                  u"评估金额"_s, u"处置金额"_s, u"处置方式"_s, u"批准机关"_s, u"批准文号"_s, u"领管员"_s,
                                  u"使用部门"_s, u"备   注"_s}));
    // the relic's line: class, purchase date and book value under their captions
    int relic = 0;
    for (int r = 1; r < sheet.rowCount(); ++r)
        if (sheet.cell(r, 2).toString() == u"2010-01-01"_s)
            relic = r;
    ASSERT_GT(relic, 0);
    EXPECT_EQ(sheet.cell(relic, 0).toString(), u"其    它"_s);
    EXPECT_EQ(sheet.cell(relic, 3).toString(), u"10"_s);
    EXPECT_EQ(sheet.cell(relic, 5).toString(), u"9000.00"_s);
    EXPECT_EQ(sheet.cell(relic, 8).toString(), u"出售"_s);
    EXPECT_EQ(op.messages.last(), u"数据导出完成！"_s);

    // called without a window the generator gives the rows the form gave
    const QList<QVariantMap> fromForm = storedRows();
    BuildDisposalDetails(db(), session, session.unitScopeOfVisibleUnits(),
                         {{u"U1"_s, u"U2"_s}, u"2020-01-01"_s, u"2020-12-31"_s});
    const QList<QVariantMap> unseen = storedRows();
    ASSERT_EQ(unseen.size(), fromForm.size());
    for (int i = 0; i < unseen.size(); ++i) {
        QVariantMap a = unseen[i];
        QVariantMap b = fromForm[i];
        a.remove(u"id"_s);
        b.remove(u"id"_s);
        EXPECT_EQ(a, b) << i;
    }
}

// Another unit chosen in the list takes the rows of the one counted off the screen: nothing to
// preview under the new unit's name until it is counted, and then its page names it.
TEST_F(DisposalDetailsForm, AnotherUnitChosenTakesTheRowsOffUntilItIsCounted)
{
    auto form = open<TfGZMdispos>();
    typeDate(form->datestart, "2020-01-01");
    typeDate(form->dateend, "2020-12-31");
    click(form.get(), "BitBtn4");
    ASSERT_EQ(column(form->DBGrid1, u"code"_s).size(), 7);

    click(form.get(), "BitBtn21");   // 下级: 第二中学
    ASSERT_EQ(form->units->currentUnitCode(), u"U2"_s);
    EXPECT_EQ(form->DBGrid1->model()->rowCount(), 0);
    EXPECT_EQ(form->StatusBar1->text(), QString());
    EXPECT_EQ(form->LabelEffect1->text(), u"国有资产处置情况明细表"_s);
    click(form.get(), "BitBtn2");
    EXPECT_TRUE(documents.previewed.isEmpty());

    click(form.get(), "BitBtn4");
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), QStringList{u"F1"_s});
    EXPECT_EQ(form->LabelEffect1->text(), u"国有资产处置情况明细表（第二中学，本单位）"_s);
    click(form.get(), "BitBtn2");
    const QString page = previewedText();
    EXPECT_TRUE(page.contains(u"编制单位：第二中学"_s)) << page.toStdString();
    EXPECT_FALSE(page.contains(u"第一中学"_s)) << page.toStdString();
}

TEST_F(DisposalDetailsForm, OneKindListedWhileTheTotalsCoverAll)
{
    auto form = open<TfGZMdispos>();
    clickOwnUnit(*form);
    typeDate(form->datestart, "2020-01-01");
    typeDate(form->dateend, "2020-12-31");
    form->CheckBox1->setChecked(true);
    type(form->ComboBox1, u"报废"_s);
    click(form.get(), "BitBtn4");
    QStringList kinds = column(form->DBGrid1, u"astyle"_s);
    kinds.removeDuplicates();
    EXPECT_EQ(kinds, QStringList{u"报废"_s});
    EXPECT_EQ(column(form->DBGrid1, u"code"_s).size(), 3);
    EXPECT_EQ(form->StatusBar1->text(), u"      合计数量：145     合计金额：71600.46"_s);

    // ticked without a kind: the rows are built, none listed, and the clerk is asked for one
    op.messages.clear();
    type(form->ComboBox1, QString());
    click(form.get(), "BitBtn4");
    EXPECT_EQ(op.messages.last(), u"请选择处置方式!"_s);
    EXPECT_EQ(form->DBGrid1->model()->rowCount(), 0);
    EXPECT_EQ(count(u"mxlose"_s), 7);
    // a preview with nothing listed does nothing
    click(form.get(), "BitBtn2");
    EXPECT_TRUE(documents.previewed.isEmpty());
}

}  // namespace

}  // namespace quorin::quickreports::test
