// The audit window driven offscreen as a clerk drives it: its command, a flag rule run with its
// progress and the flagged unit's detail, a listing rule asking a bad row number, the formula
// panel filled from a preset and run, and the result list exported and read back.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "../BureauAuditRows.h"
#include "FormDriver.h"
#include "annualreports/forms/Tfrm_gljkbsh.h"
#include "office/XlsxReader.h"
#include "ui/grid/DataGrid.h"

namespace quorin::annualreports::test {
namespace {

using namespace Qt::StringLiterals;

class BureauAuditForm : public BureauDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        BureauDb::SetUp();
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        BureauDb::TearDown();
    }
    template <class W>
    static W *child(QWidget &form, const char *name)
    {
        W *w = form.findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // A radio button is clicked on its circle (its caption may be far shorter than the button).
    static void choose(QWidget &form, const char *name)
    {
        auto *button = child<QRadioButton>(form, name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    static QString detail(QWidget &form, int row, int column)
    {
        const QTableWidgetItem *item = child<QTableWidget>(form, "AdvStringGrid1")->item(row, column);
        return item ? item->text() : QString();
    }
};

TEST_F(BureauAuditForm, IsReachedByNameOnly)
{
    assets::test::ExpectCommands(db(), annualreportsModule(), QString(),
                                 {{"管理局年报数据审核公式", u"管理局年报数据审核公式", "frm_gljkbsh", u"管理局年报数据审核公式"}});
}

TEST_F(BureauAuditForm, AClerkRunsTheRulesAndTheFormulaAndExportsTheList)
{
    InsertAssetRows(u"U1"_s, u"2007"_s, {{2, 100.004}, {3, 0.0}, {4, 0.0}, {5, 100.01}});
    InsertAssetRows(u"U2"_s, u"2007"_s, {{2, 100.004}, {3, 0.0}, {4, 0.0}, {5, 100.0}});
    InsertBalanceRows(u"U1"_s, u"2007"_s, {{15, 60.0, 0.0}, {16, 10.0, 0.0}, {17, 20.0, 0.0}, {18, 30.0, 0.0}});
    InsertBalanceRows(u"U2"_s, u"2007"_s, {{15, 0.0012, 0.0}, {16, 10.0, 0.0}});
    auto form = open<Tfrm_gljkbsh>();
    EXPECT_EQ(form->windowTitle(), u"管理局年报数据审核公式"_s);
    auto *list = child<ui::DataGrid>(*form, "DBGrid1");
    auto *panel = child<QWidget>(*form, "Panel1");
    EXPECT_FALSE(panel->isVisible());

    // nothing checked: 审   核 does nothing
    QTest::mouseClick(child<QPushButton>(*form, "Button1"), Qt::LeftButton);
    EXPECT_EQ(list->model()->rowCount(), 0);

    // the opening rule: headings, the run's progress, the flagged unit and its figures
    choose(*form, "RadioButton1");
    EXPECT_EQ(detail(*form, 0, 4), u"年末差额"_s);
    QTest::mouseClick(child<QPushButton>(*form, "Button1"), Qt::LeftButton);
    EXPECT_EQ(child<QLabel>(*form, "Label2")->text(), u"2"_s);
    EXPECT_EQ(child<QLabel>(*form, "Label3")->text(), u"2"_s);
    EXPECT_EQ(column(list, u"单位代码"_s), QStringList{u"U1"_s});
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    EXPECT_EQ(detail(*form, 1, 0), u"100.004"_s);
    EXPECT_EQ(detail(*form, 1, 3), u"100.01"_s);
    EXPECT_EQ(detail(*form, 1, 4), u"100.00"_s);

    // the export writes the whole list, every value as text
    QTemporaryDir dir;
    const QString path = dir.filePath(u"审核.xlsx"_s);
    ASSERT_TRUE(form->exportTo(path));
    EXPECT_EQ(op.messages.last(), u"数据导出完成！"_s);
    const office::SheetData sheet = office::XlsxReader(path).sheet(0);
    ASSERT_EQ(sheet.rowCount(), 2);
    EXPECT_EQ(sheet.cell(0, 0).toString(), u"单位代码"_s);
    EXPECT_EQ(sheet.cell(1, 0), QVariant(u"U1"_s));
    EXPECT_EQ(sheet.cell(1, 2), QVariant(u"2007"_s));   // the year as text, not a number

    // a listing rule with a row number that is no number
    choose(*form, "RadioButton4");
    EXPECT_EQ(detail(*form, 0, 0), u"合计数值"_s);
    op.texts = {u"五"_s};
    QTest::mouseClick(child<QPushButton>(*form, "Button1"), Qt::LeftButton);
    EXPECT_EQ(op.messages.last(), u"特殊行行号必须为数值!"_s);
    op.texts = {u"5"_s};
    QTest::mouseClick(child<QPushButton>(*form, "Button1"), Qt::LeftButton);
    EXPECT_EQ(detail(*form, 1, 0), u"200.01"_s);
    EXPECT_EQ(column(list, u"单位代码"_s), (QStringList{u"U1"_s, u"U2"_s}));

    // the formula: the panel, a preset, the run on the opening amounts
    choose(*form, "RadioButton12");
    EXPECT_TRUE(panel->isVisible());
    // with the panel open the window still fits a 1366x768 screen
    EXPECT_LE(form->minimumSizeHint().height(), 740);
    EXPECT_LE(form->minimumSizeHint().width(), 1366);
    for (int k = 1; k <= 11; ++k)
        child<QCheckBox>(*form, QStringLiteral("CheckBox%1").arg(k).toLatin1().constData())->setChecked(true);
    type(child<QLineEdit>(*form, "h10"), u"44"_s);
    child<QRadioButton>(*form, "RadioButton16")->click();   // 行政单位负债合计, on its tab
    EXPECT_EQ(child<QLineEdit>(*form, "hj1")->text(), u"15"_s);
    EXPECT_EQ(child<QLineEdit>(*form, "h3")->text(), u"18"_s);
    EXPECT_EQ(child<QLineEdit>(*form, "h4")->text(), QString());
    EXPECT_EQ(child<QLineEdit>(*form, "h10")->text(), u"44"_s);
    EXPECT_FALSE(child<QCheckBox>(*form, "CheckBox10")->isChecked());
    QTest::mouseClick(child<QPushButton>(*form, "Button2"), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(column(list, u"单位代码"_s), QStringList{u"U2"_s});
    EXPECT_EQ(count(u"g_zcfzb"_s, u"cw='1'"_s), 2);

    // "取消" hides the panel again
    choose(*form, "RadioButton11");
    choose(*form, "RadioButton12");
    QTest::mouseClick(child<QPushButton>(*form, "Button3"), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
}

}  // namespace
}  // namespace quorin::annualreports::test
