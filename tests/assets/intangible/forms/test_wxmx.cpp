// TFrm_wxmx, the intangible property account, driven as a clerk drives it: "统计" lists the assets
// with their items, unticking "价值" hides the column in the list and in the preview, the type
// condition refuses without a type, and the list is written as a spreadsheet.

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "FormDriver.h"
#include "IntangibleDb.h"
#include "assets/intangible/forms/Frm_wxmx.h"
#include "ui/grid/DataGrid.h"

namespace quorin::intangible::test {

namespace {

// Seeds one asset with two follow-up items, opens the account form on them and works it through
// mouse clicks on widgets found by name. What the clerk would see is read back from the form, from
// op.messages for the refusals and from documents.previewed for the printed pages. The rows are
// stored before the form is opened, and the form is destroyed before the driver is stopped.
class AccountForm : public IntangibleDb, public assets::test::FormDriver {
protected:
    std::unique_ptr<TFrm_wxmx> form;

    void SetUp() override
    {
        IntangibleDb::SetUp();
        db().execute(QStringLiteral("insert into wxzc (code, fixtureno, name, wxname, classifyno, price, sign) "
                                    "values ('ZC20240001', 'ZC20240001', '计算机软件', '著作权', '17000000', 1000, '0')"));
        // Both items carry the asset's code, which is what ties them to it in the account.
        for (const auto &[number, value] : {std::pair{"F1", 100}, std::pair{"F2", 50}})
            db().execute(QStringLiteral("insert into wxfj (code, fixtureno, specify, name, price, sign) "
                                        "values ('ZC20240001', 'ZC20240001', ?, '升级', ?, '0')"),
                         {QString::fromLatin1(number), value});
        startForms(db(), session);
        form = open<TFrm_wxmx>();
        QApplication::setActiveWindow(form.get());
    }
    void TearDown() override
    {
        // The fixture outlives TearDown, so without this reset the form would be destroyed only
        // after stopForms.
        form.reset();
        stopForms();
    }
};

TEST_F(AccountForm, TheAccountListsTheAssetWithItsItemsAndPrintsTheChosenColumns)
{
    click(form.get(), "btnRun");
    ASSERT_EQ(form->rowCount(), 1);
    // The row shows the asset's own price with its items added: 1000 + 100 + 50 = 1150.
    EXPECT_EQ(column(form->DBGrid1, QStringLiteral("price")), QStringList{QStringLiteral("1150")});
    EXPECT_EQ(form->StatusBar1->text(), QStringLiteral("总计金额： 1150元."));

    QCheckBox *price = form->findChild<QCheckBox *>(QStringLiteral("CheckBox_price"));
    // a click on the box itself
    const QPoint box(8, price->height() / 2);
    QTest::mouseClick(price, Qt::LeftButton, {}, box);
    EXPECT_FALSE(price->isChecked());
    EXPECT_FALSE(form->DBGrid1->isColumnVisible(QStringLiteral("price")));
    click(form.get(), "btnPreview");
    ASSERT_EQ(documents.previewed.size(), 1);
    QString text = documents.previewed.last().toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("ZC20240001")));
    // Hiding the column leaves the total line in the print, so the next check is about the
    // column's caption alone.
    EXPECT_TRUE(text.contains(QStringLiteral("总计金额： 1150元.")));
    EXPECT_FALSE(text.contains(QStringLiteral("价值")));
    QTest::mouseClick(price, Qt::LeftButton, {}, box);
    EXPECT_TRUE(form->DBGrid1->isColumnVisible(QStringLiteral("price")));
    click(form.get(), "btnPreview");
    // The second preview is appended to the list, so last() is the one made with the column shown
    // again.
    text = documents.previewed.last().toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("价值")));
    // The print writes the amount with a thousands separator and two decimals, while the grid cell
    // holds plain 1150.
    EXPECT_TRUE(text.contains(QStringLiteral("1,150.00")));

    // The directory is deleted with this object, so the exported file does not outlast the test.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("无形资产财产账.xlsx"));
    EXPECT_TRUE(form->exportAccount(path));
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(AccountForm, ATypeIsNeededWhenTheTypeConditionIsTicked)
{
    QTest::mouseClick(form->CheckBox2, Qt::LeftButton, {}, QPoint(8, form->CheckBox2->height() / 2));
    click(form.get(), "btnRun");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("请选择类别！")});
    // The refusal comes before any list is opened, so the form is left without one.
    EXPECT_FALSE(form->isListOpen());
}

}  // namespace

}  // namespace quorin::intangible::test
