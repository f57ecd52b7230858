// The comparison with the inventory reports offscreen: the clerk takes in the reports' sheet,
// computes the list for the unit current in the unit list and writes the document.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "InventoryFormTest.h"

#include "inventory/forms/Frm_zxkp_db.h"
#include "office/XlsxWriter.h"
#include "ui/units/UnitListPanel.h"

using namespace quorin;
using namespace quorin::inventory;
using namespace Qt::StringLiterals;

namespace {

// The comparison window is driven through its own buttons, with its two file dialogs replaced by
// functions that return paths in a temporary folder. The fixture gives U2 a card of 500, and the
// test writes a workbook that reports 500 for U2 and has no line for U1, so one unit agrees with
// its report and the other cannot. The order of the presses matters: the document is refused until
// a computation has run, so the import comes first, then the computation, then the document.
class ReportComparisonForm : public inventory::test::InventoryFormTest {
protected:
    void SetUp() override
    {
        InventoryFormTest::SetUp();
        insert(db(), u"apparatus"_s, {{u"dwbm"_s, u"U2"_s}, {u"fixtureno"_s, u"E2"_s}, {u"classifyno"_s, u"300000"_s},
                                      {u"class11"_s, u"03"_s}, {u"num"_s, 1}, {u"price"_s, 500.0}, {u"sign"_s, u"0"_s},
                                      {u"optiondate"_s, u"2005-03-01"_s}});
    }
};

TEST_F(ReportComparisonForm, TheClerkTakesInTheSheetComparesAndWritesTheDocument)
{
    ASSERT_NE(command(u"与清查报表对比"_s), nullptr);

    QTemporaryDir dir;
    const QString book = dir.filePath(u"清查.xlsx"_s);
    {
        // The inner block ends the writer's life before the form opens the same file.
        office::XlsxWriter writer(book);
        const int s = writer.addSheet(u"清查"_s);
        writer.writeString(s, 0, 0, u"单位编码"_s);
        writer.writeString(s, 1, 0, u"U2"_s);
        writer.writeString(s, 1, 1, u"第二中学"_s);
        // Row 0 is the heading. This 500 equals the price of the one card SetUp gave U2, which is
        // why U2's difference comes out empty below.
        writer.writeNumber(s, 1, 4, 500);
        writer.save();
    }

    Tfrm_zxkp_db form(context());
    form.show();
    // this year proposed, the last of the years listed
    const QString thisYear = QString::number(QDate::currentDate().year());
    EXPECT_EQ(form.start_years->currentText(), thisYear);
    EXPECT_EQ(form.start_years->itemText(form.start_years->count() - 1), thisYear);
    EXPECT_EQ(form.start_years->itemText(0), u"2006"_s);
    EXPECT_EQ(form.units->currentUnitCode(), u"U1"_s);

    // the document before a computation says so
    QTest::mouseClick(form.findChild<QPushButton *>(u"BitBtn3"_s), Qt::LeftButton);
    // No computation has run yet, so the press ends in this message, before askSaveFile has been
    // replaced.
    EXPECT_EQ(prompts.messages, QStringList{u"请先统计，再生成报告！"_s});

    prompts.clear();
    form.askOpenFile = [&] { return book; };
    QTest::mouseClick(form.findChild<QPushButton *>(u"BitBtn4"_s), Qt::LeftButton);
    EXPECT_EQ(prompts.messages, QStringList{u"数据导入完成！"_s});

    QTest::mouseClick(form.findChild<QPushButton *>(u"BitBtn1"_s), Qt::LeftButton);
    ASSERT_EQ(form.AdvStringGrid1->rowCount(), 2);
    EXPECT_EQ(form.AdvStringGrid1->item(0, 0)->text(), u"第一中学"_s);
    // Ten line breaks make eleven lines of text in the cell.
    EXPECT_EQ(form.AdvStringGrid1->item(0, 1)->text().count(u'\n'), 10);   // no report: every class
    EXPECT_EQ(form.AdvStringGrid1->item(1, 0)->text(), u"第二中学"_s);
    EXPECT_EQ(form.AdvStringGrid1->item(1, 1)->text(), QString());          // it agrees
    EXPECT_FALSE(form.ProgressBar1->isVisible());

    prompts.clear();
    const QString report = dir.filePath(u"报告.docx"_s);
    form.askSaveFile = [&] { return report; };
    QTest::mouseClick(form.findChild<QPushButton *>(u"BitBtn3"_s), Qt::LeftButton);
    EXPECT_TRUE(QFileInfo::exists(report));
    ASSERT_EQ(prompts.messages.size(), 1);
    // A single message is expected, and it names the file written.
    EXPECT_TRUE(prompts.messages.at(0).contains(u"报告.docx"_s));
}

}  // namespace
