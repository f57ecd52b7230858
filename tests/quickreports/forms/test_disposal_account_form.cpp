// The disposal detail account driven offscreen: a unit clicked in the tree, "统计" for it, units
// ticked in the unit list and "统  计" for them, both result pages, and the preview over mxlose
// under the year of the period.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "../QuickReportsDb.h"
#include "FormDriver.h"
#include "core/data/Session.h"
#include "office/XlsxWriter.h"
#include "quickreports/QuickReportsModule.h"
#include "quickreports/forms/DisposalAccountForm.h"
#include "quickreports/logic/DisposalDetails.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::quickreports::test {

namespace {

using namespace Qt::StringLiterals;

class DisposalAccountForm : public QuickReportsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        QuickReportsDb::SetUp();
        seedDisposalWorld(db());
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
    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }
};

TEST_F(DisposalAccountForm, TheClickedUnitThenTheTickedUnits)
{
    assets::test::ExpectCommands(db(), quickreportsModule(), u"国有资产快报"_s,
                                 {{"国有资产减少明细帐", u"国有资产减少明细帐", "frm_hzgzcz", u"国有资产处置情况明细表"}});
    auto form = open<Tfrm_hzgzcz>();
    click(form.get(), "BitBtn4");
    EXPECT_EQ(op.messages.value(0), u"请先选择要查询的单位！"_s);
    typeDate(form->datestart, "2020-01-01");
    typeDate(form->dateend, "2020-12-31");
    QTreeWidgetItem *own = form->TreeView1->topLevelItem(0);
    ASSERT_NE(own, nullptr);
    QTest::mouseClick(form->TreeView1->viewport(), Qt::LeftButton, {}, form->TreeView1->visualItemRect(own).center());
    ASSERT_EQ(form->CheckListBox1->count(), 2);
    EXPECT_EQ(form->CheckListBox1->item(0)->text(), u"U1.第一中学"_s);
    EXPECT_EQ(form->CheckListBox1->item(1)->text(), u"U2.第二中学"_s);

    op.messages.clear();
    click(form.get(), "BitBtn4");
    EXPECT_EQ(sorted(column(form->DBGrid1, u"code"_s)),
              (QStringList{u"B1"_s, u"E1"_s, u"E2"_s, u"H1"_s, u"L2"_s, u"R1"_s}));
    EXPECT_EQ(form->DBGrid2->model()->rowCount(), 6);
    ASSERT_EQ(op.messages.size(), 1);   // the bedding whose card is gone
    EXPECT_TRUE(op.messages.first().contains(u"X9"_s));

    // the unit list: U2 ticked alone, then both by "反  选" twice and a tick
    form->PageControl1->setCurrentIndex(0);
    EXPECT_FALSE(form->BitBtn4->isVisible());
    form->CheckListBox1->item(1)->setCheckState(Qt::Checked);
    click(form.get(), "Button1");
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), QStringList{u"F1"_s});
    EXPECT_EQ(form->LabelEffect1->text(), u"国有资产处置情况明细表（第二中学，本单位）"_s);   // U2 alone
    click(form.get(), "Button2");
    EXPECT_EQ(form->CheckListBox1->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(form->CheckListBox1->item(1)->checkState(), Qt::Unchecked);
    form->CheckListBox1->item(1)->setCheckState(Qt::Checked);
    click(form.get(), "Button1");
    EXPECT_EQ(column(form->DBGrid1, u"code"_s).size(), 7);

    // the printed table over mxlose of the units ticked, under the year of the period
    BuildDisposalDetails(db(), session, session.unitScopeOfVisibleUnits(),
                         {{u"U1"_s, u"U2"_s}, u"2020-01-01"_s, u"2020-12-31"_s});
    click(form.get(), "BitBtn2");
    ASSERT_FALSE(documents.previewed.isEmpty());
    const QString page = documents.previewed.last().toPlainText();
    // U1 and U2: the heading names them, and it and the page's title after its year say the units
    // below are in
    EXPECT_EQ(form->LabelEffect1->text(), u"国有资产处置情况明细表（第一中学等2个单位，含下级单位）"_s);
    for (const char16_t *part : {u"2020年度行政事业单位国有资产处置情况明细表（含下级单位）", u"编制单位：第一中学、第二中学", u"合   计",
                                 u"71,600.46"})
        EXPECT_TRUE(page.contains(QString::fromUtf16(part))) << QString::fromUtf16(part).toStdString();
}

TEST_F(DisposalAccountForm, ImportsAWorkbookAndSaysHowMany)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"处置.xlsx"_s);
    {
        office::XlsxWriter book(path);
        const int sheet = book.addSheet(u"Sheet1"_s);
        for (int r = 2; r < 4; ++r) {
            const QStringList cells{u"U1"_s, u"第一中学"_s, u"一般设备"_s, u"S%1"_s.arg(r), u"电脑"_s, u"2015-01-01"_s,
                                    u"5"_s, u""_s, u""_s, u"1"_s, u"3000"_s, u"3000"_s};
            for (int c = 0; c < cells.size(); ++c)
                book.writeString(sheet, r, c, cells[c]);
        }
        book.save();
    }
    auto form = open<Tfrm_hzgzcz>();
    EXPECT_EQ(form->importSheet(path), 2);
    EXPECT_EQ(form->windowTitle(), u"已完成2条数据的导入"_s);
    EXPECT_EQ(op.messages.value(0), u"完成！"_s);
    EXPECT_EQ(count(u"mxlose"_s, u"code like 'S%'"_s), 2);
}

}  // namespace

}  // namespace quorin::quickreports::test
