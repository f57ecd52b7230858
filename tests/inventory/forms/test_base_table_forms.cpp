// The base-table entry windows driven offscreen: cells typed key by key take only what their
// column allows, Enter checks and moves on (the value computed, a row added after the last
// column), the draft kept comes back when the window opens again, and "保存" makes the cards.

#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "CheckTablesDb.h"
#include "QtWarnings.h"
#include "inventory/InventoryModule.h"
#include "inventory/forms/BaseTableForms.h"

namespace quorin::inventory::test {

namespace {

using namespace Qt::StringLiterals;

class BaseTableForms : public CheckTablesDb {
protected:
    void SetUp() override
    {
        CheckTablesDb::SetUp();
        db().execute(u"delete from classname"_s);
        assets::test::InsertRow(db(), u"classname"_s, {{"classifyno", "251234"}, {"name", "分类"}});
        for (const char *table : {"lssj", "jjlssj", "jtlssj"})
            db().execute(u"delete from "_s + QString::fromLatin1(table));
    }

    // Types into the cell as the clerk does: the first key opens the cell's editor, the others go
    // to it, then Enter.
    static void typeCell(BaseTableForm &form, int row, int column, const QString &keys)
    {
        form.SGrid1->setFocus();
        form.SGrid1->setCurrentCell(row, column);
        QTest::keyClick(form.SGrid1, keys.at(0).toLatin1());
        QLineEdit *editor = nullptr;   // the open one (those closed before go later)
        for (QLineEdit *e : form.SGrid1->findChildren<QLineEdit *>(u"SGrid1_editor"_s))
            if (e->isVisible())
                editor = e;
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, keys.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // A cell of Chinese text: set, then Enter on the grid.
    static void putCell(BaseTableForm &form, int row, int column, const QString &text)
    {
        form.SGrid1->item(row, column)->setText(text);
        form.SGrid1->setCurrentCell(row, column);
        QTest::keyClick(form.SGrid1, Qt::Key_Return);
    }
};

TEST_F(BaseTableForms, TheMenuCommandsOpenTheirForms)
{
    assets::test::ExpectCommands(db(), inventoryModule(), u"资产清查基础表录入"_s,
                                 {{"设备类数据", u"设备类数据", "qcjclrf", u"资产清查基础清查表录入", true},
                                  {"家具类数据", u"家具类数据", "qcjjlrf", u"资产清查基础清查表录入", true},
                                  {"交通类数据", u"交通类数据", "Frm_jt", u"交通运输类清查基础清查表录入", true}});
}

TEST_F(BaseTableForms, ARowTypedCellByCellIsKeptAndCarded)
{
    auto form = open<Tqcjclrf>();
    ASSERT_GT(form->ComboBox3->count(), 0);
    form->ComboBox3->setCurrentIndex(0);
    typeCell(*form, 0, 0, u"25a12349"_s);
    EXPECT_EQ(form->SGrid1->item(0, 0)->text(), u"251234"_s);   // digits only, six at most
    EXPECT_EQ(form->SGrid1->currentColumn(), 1);
    typeCell(*form, 0, 1, u"100"_s);
    putCell(*form, 0, 2, u"电脑"_s);
    typeCell(*form, 0, 3, u"P4"_s);
    typeCell(*form, 0, 4, u"2006-02-31"_s);
    EXPECT_EQ(op.messages.last(), u"日期错误"_s);
    EXPECT_EQ(form->SGrid1->currentColumn(), 4);
    typeCell(*form, 0, 4, u"2006-02-28"_s);
    typeCell(*form, 0, 5, u"2"_s);
    typeCell(*form, 0, 6, u"1500"_s);
    QTest::keyClick(form->SGrid1, Qt::Key_Return);   // the value
    EXPECT_EQ(form->SGrid1->item(0, 7)->text(), u"3000"_s);
    for (int column = 8; column < 12; ++column)
        QTest::keyClick(form->SGrid1, Qt::Key_Return);
    putCell(*form, 0, 11, u"在用"_s);
    QTest::keyClick(form->SGrid1, Qt::Key_Return);   // the last column opens a row
    EXPECT_EQ(form->SGrid1->rowCount(), 2);
    EXPECT_EQ(form->SGrid1->currentRow(), 1);

    click(form.get(), "Button1");
    EXPECT_EQ(op.messages.last(), u"录入完成"_s);
    auto again = open<Tqcjclrf>();
    EXPECT_EQ(again->SGrid1->item(0, 2)->text(), u"电脑"_s);
    EXPECT_EQ(again->SGrid1->item(0, 6)->text(), u"1500"_s);
    EXPECT_EQ(again->ComboBox3->currentText(), form->ComboBox3->currentText());

    click(again.get(), "Button4");
    EXPECT_EQ(op.messages.last(), u"导入完成"_s);
    EXPECT_EQ(count(u"apparatus"_s, u"dwbm='U1' and fixtureno in ('100','101') and class11='04'"_s), 2);
    EXPECT_EQ(count(u"lssj"_s), 0);
    EXPECT_TRUE(again->SGrid1->item(0, 2)->text().isEmpty());
    // saved twice: refused naming the row, nothing more written
    click(form.get(), "Button4");
    EXPECT_TRUE(op.messages.last().startsWith(u"第1行："_s)) << op.messages.last().toStdString();
    EXPECT_EQ(count(u"apparatus"_s), 2);
}

// "日期错误" shown as a modal message is (its event loop runs while it stands): the retyped date
// lands in its own cell of the second row, the first row keeps its own, and Qt warns of nothing.
TEST_F(BaseTableForms, ADateRetypedAfterItsRefusalStaysInItsCell)
{
    auto form = open<Tqcjclrf>();
    ui::FormPrompts modal = op.prompts();
    modal.inform = [inform = modal.inform](QWidget *parent, const QString &message) {
        inform(parent, message);
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    };
    form->setPrompts(modal);
    form->show();
    const quorin::test::QtWarnings warnings;
    const auto typeRow = [&](int row, const QString &number, const QString &date) {
        typeCell(*form, row, 0, u"251234"_s);
        typeCell(*form, row, 1, number);
        putCell(*form, row, 2, u"电脑"_s);
        typeCell(*form, row, 3, u"P4"_s);
        typeCell(*form, row, 4, date);
        QCoreApplication::processEvents();
    };
    typeRow(0, u"100"_s, u"2006-02-28"_s);
    typeCell(*form, 0, 5, u"1"_s);
    typeCell(*form, 0, 6, u"10"_s);
    for (int column = 7; column < 13; ++column)   // on to the last column, which opens the next row
        QTest::keyClick(form->SGrid1, Qt::Key_Return);
    ASSERT_EQ(form->SGrid1->rowCount(), 2);
    typeRow(1, u"200"_s, u"2006-13-01"_s);
    EXPECT_EQ(op.messages.last(), u"日期错误"_s);
    EXPECT_EQ(form->SGrid1->currentRow(), 1);
    EXPECT_EQ(form->SGrid1->currentColumn(), 4);
    typeCell(*form, 1, 4, u"2007-01-05"_s);
    QCoreApplication::processEvents();
    typeCell(*form, 1, 5, u"1"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->SGrid1->item(0, 4)->text(), u"2006-02-28"_s);
    EXPECT_EQ(form->SGrid1->item(1, 4)->text(), u"2007-01-05"_s);
    EXPECT_EQ(form->SGrid1->item(1, 5)->text(), u"1"_s);
    EXPECT_EQ(form->SGrid1->item(0, 5)->text(), u"1"_s);
    EXPECT_EQ(form->SGrid1->currentRow(), 1);
    EXPECT_EQ(form->SGrid1->currentColumn(), 6);
    EXPECT_TRUE(warnings.texts().isEmpty()) << warnings.texts().join(u'\n').toStdString();
}

// A row whose model the clerk stepped past with the mouse: "审核确定" and "保存" name the row and
// the column, and nothing is kept or written.
TEST_F(BaseTableForms, ARowWithoutItsModelIsRefusedNamingTheRow)
{
    auto furniture = open<Tqcjjlrf>();
    furniture->ComboBox3->setCurrentIndex(0);
    typeCell(*furniture, 0, 0, u"901234"_s);
    typeCell(*furniture, 0, 1, u"77"_s);
    putCell(*furniture, 0, 2, u"桌子"_s);
    typeCell(*furniture, 0, 4, u"2019-01-01"_s);   // the model's cell passed over
    typeCell(*furniture, 0, 5, u"5"_s);
    typeCell(*furniture, 0, 6, u"200"_s);
    for (const char *button : {"Button1", "Button4"}) {
        SCOPED_TRACE(button);
        click(furniture.get(), button);
        EXPECT_EQ(op.messages.last(), u"第1行：第4列（型号规格）：请输入型号规格"_s);
    }
    EXPECT_EQ(count(u"jjlssj"_s), 0);
    EXPECT_EQ(count(u"fitment"_s), 0);
    EXPECT_EQ(furniture->SGrid1->item(0, 2)->text(), u"桌子"_s);   // the grid keeps what was typed
}

// A full class cell is typed over as a clerk types: the first key replaces what the cell held.
TEST_F(BaseTableForms, AFullClassCellIsTypedOver)
{
    assets::test::InsertRow(db(), u"classname"_s, {{"classifyno", "252345"}, {"name", "分类二"}});
    auto form = open<Tqcjclrf>();
    ASSERT_GT(form->ComboBox3->count(), 0);
    form->ComboBox3->setCurrentIndex(0);
    typeCell(*form, 0, 0, u"251234"_s);
    ASSERT_EQ(form->SGrid1->item(0, 0)->text(), u"251234"_s);
    typeCell(*form, 0, 0, u"2523459"_s);
    EXPECT_EQ(form->SGrid1->item(0, 0)->text(), u"252345"_s);   // still six at most
}

}  // namespace

}  // namespace quorin::inventory::test
