// The report document forms as a clerk drives them: the entry dialog stores a file for the unit
// the document form hands over; the document form lists it under its category for the unit
// clicked, downloads it byte for byte, refuses to open a .desktop file, and deletes after asking.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "AssetUseDb.h"
#include "FormDriver.h"
#include "assetuse/AssetUseModule.h"
#include "assetuse/forms/Tfrm_wd.h"
#include "assetuse/forms/Tfrm_wdzl.h"
#include "assetuse/logic/ReportDocuments.h"
#include "core/data/Session.h"
#include "ui/grid/DataGrid.h"

namespace quorin::assetuse {
namespace {

using namespace Qt::StringLiterals;

class ReportDocumentForms : public test::AssetUseDb, public assets::test::FormDriver {
protected:
    QTemporaryDir dir;

    void SetUp() override
    {
        AssetUseDb::SetUp();
        seedUnitLibrary();
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        AssetUseDb::TearDown();
    }
    QString file(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    static void clickCategory(QTreeWidget *tree, const QString &category)
    {
        const QList<QTreeWidgetItem *> items = tree->findItems(category, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(items.size(), 1);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(items.first()).center());
    }
};

TEST_F(ReportDocumentForms, EachCommandOpensItsForm)
{
    assets::test::ExpectCommands(db(), assetUseModule(), {},
                                 {
                                     {"资产报告文件管理", nullptr, "Tfrm_wd", u"单位资产统计报告管理"},
                                     {"资产报告登记", nullptr, "Tfrm_wdzl", u"资产报告登记"},
                                 });
}

TEST_F(ReportDocumentForms, EntryDialogStoresCopiesAndDeletesAfterAskingAndTellsANameWithoutExtension)
{
    const QString report = file(u"资产报告.pdf"_s, "%PDF-1.4 report");
    arguments = {{u"dwdm"_s, u"U1"_s}, {u"a1"_s, u"第一中学"_s}, {u"updwdm"_s, u""_s}};
    auto entry = open<Tfrm_wdzl>();
    auto *fileName = entry->findChild<QLineEdit *>(u"adv_fieldname"_s);
    auto *extension = entry->findChild<QLineEdit *>(u"houz"_s);
    type(fileName, report);
    emit fileName->editingFinished();
    EXPECT_TRUE(op.messages.isEmpty());
    EXPECT_EQ(extension->text(), u".pdf"_s);

    // "另  存" to a name typed with the extension does not add it twice
    entry->copyFileTo(dir.filePath(u"副本.pdf"_s));
    QFile copy(dir.filePath(u"副本.pdf"_s));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "%PDF-1.4 report");

    // stored, listed in the dialog, then deleted there: "删  除" chosen, the row clicked, and the
    // question naming the document answered "否" and then "是"
    type(entry->findChild<QLineEdit *>(u"code"_s), u"BG-1"_s);
    type(entry->findChild<QLineEdit *>(u"name"_s), u"年度报告"_s);
    click(entry.get(), "SpeedButton1");
    EXPECT_EQ(op.messages, QStringList{u"数据保存完成！"_s});
    click(entry.get(), "RadioButton2");
    auto *list = entry->findChild<ui::DataGrid *>(u"DBGrid1"_s);
    ASSERT_EQ(column(list, u"name"_s), QStringList{u"年度报告"_s});
    clickGridRow(list, 0, u"name"_s);
    op.answers = {false, true};
    click(entry.get(), "SpeedButton1");
    EXPECT_EQ(count(u"vrk_wdgl"_s), 1);
    click(entry.get(), "SpeedButton1");
    EXPECT_EQ(op.questions, QStringList(2, DeleteQuestion(u"年度报告"_s)));
    EXPECT_EQ(count(u"vrk_wdgl"_s), 0);
    EXPECT_EQ(op.messages.last(), u"数据删除完成！"_s);
    op.messages.clear();

    // a name without "." is told once its typing ends; the extension stays
    type(fileName, dir.filePath(u"资产报告"_s));
    emit fileName->editingFinished();
    EXPECT_EQ(op.messages, QStringList{u"请选择一个有效的文档资料！"_s});
    EXPECT_EQ(extension->text(), u".pdf"_s);
}

// Escape on the kind box: its open list closes alone; closed, it asks before the document typed
// is dropped ("否" keeps it); once stored, Escape closes the dialog without asking.
TEST_F(ReportDocumentForms, EscapeOnTheKindBoxAsksBeforeATypedDocumentIsDropped)
{
    const QString report = file(u"资产报告.pdf"_s, "%PDF-1.4 report");
    arguments = {{u"dwdm"_s, u"U1"_s}, {u"a1"_s, u"第一中学"_s}, {u"updwdm"_s, u""_s}};
    auto entry = open<Tfrm_wdzl>();
    QApplication::setActiveWindow(entry.get());
    type(entry->findChild<QLineEdit *>(u"adv_fieldname"_s), report);
    type(entry->findChild<QLineEdit *>(u"code"_s), u"BG-2"_s);
    type(entry->findChild<QLineEdit *>(u"name"_s), u"季度报告"_s);
    auto *kind = entry->findChild<QComboBox *>(u"ntype"_s);
    ASSERT_NE(kind, nullptr);
    kind->setFocus();
    kind->showPopup();
    ASSERT_TRUE(kind->view()->isVisible());
    QTest::keyClick(kind->view(), Qt::Key_Escape);
    EXPECT_FALSE(kind->view()->isVisible());
    EXPECT_TRUE(entry->isVisible());
    EXPECT_TRUE(op.questions.isEmpty());

    op.answers = {false};
    QTest::keyClick(kind->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(op.questions, QStringList{u"输入的数据尚未保存，要放弃吗？"_s});
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->findChild<QLineEdit *>(u"name"_s)->text(), u"季度报告"_s);

    click(entry.get(), "SpeedButton1");
    EXPECT_EQ(count(u"vrk_wdgl"_s), 1);
    op.questions.clear();
    QTest::keyClick(kind->lineEdit(), Qt::Key_Escape);
    EXPECT_TRUE(op.questions.isEmpty());
    EXPECT_FALSE(entry->isVisible());
}

TEST_F(ReportDocumentForms, StoredFileIsListedDownloadedAndDeleted)
{
    QByteArray bytes;
    for (int i = 0; i < 1000; ++i)
        bytes.append(char((i * 7) % 256));
    const QString report = file(u"2023.资产报告.pdf"_s, bytes);

    // the entry dialog, for the unit the document form hands over
    arguments = {{u"dwdm"_s, u"U1"_s}, {u"a1"_s, u"第一中学"_s}, {u"updwdm"_s, u""_s}};
    {
        auto entry = open<Tfrm_wdzl>();
        type(entry->findChild<QLineEdit *>(u"adv_fieldname"_s), report);
        EXPECT_EQ(entry->findChild<QLineEdit *>(u"houz"_s)->text(), u".pdf"_s);
        entry->findChild<QComboBox *>(u"ntype"_s)->setCurrentText(u"报告"_s);
        type(entry->findChild<QLineEdit *>(u"code"_s), u"BG-2023"_s);
        type(entry->findChild<QLineEdit *>(u"name"_s), u"年度报告"_s);
        click(entry.get(), "SpeedButton1");
        EXPECT_EQ(op.messages, QStringList{u"数据保存完成！"_s});
    }
    arguments.clear();
    // a file of the desktop's starters, as another unit's upload may carry
    StoreDocument(db(), session.unitScopeOfVisibleUnits(),
                  {file(u"启动.desktop"_s, "[Desktop Entry]\nExec=sh\n"), u"其他文件"_s, u"QT-1"_s, u"启动"_s, {},
                   u"U1"_s, u"第一中学"_s, {}});
    op.messages.clear();

    auto form = open<Tfrm_wd>();
    auto *tree = form->findChild<QTreeWidget *>(u"TreeView1"_s);
    auto *list = form->findChild<ui::DataGrid *>(u"DBGridEh1"_s);
    // the own unit, highlighted as the form opens, is the one chosen; a click chooses it again
    clickCategory(tree, u"报告"_s);
    EXPECT_EQ(column(list, u"name"_s), QStringList{u"年度报告"_s});
    clickGridRow(form->findChild<ui::DataGrid *>(u"DBGrid3"_s), 0, u"a1"_s);
    clickCategory(tree, u"报告"_s);
    EXPECT_EQ(column(list, u"name"_s), QStringList{u"年度报告"_s});

    const QString target = dir.filePath(u"下载"_s);
    form->downloadTo(target);
    QFile written(target + u".pdf"_s);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), bytes);

    clickCategory(tree, u"其他文档"_s);
    EXPECT_EQ(column(list, u"name"_s), QStringList{u"启动"_s});
    click(form.get(), "ToolButton3");
    ASSERT_EQ(op.messages.size(), 1);
    EXPECT_TRUE(op.messages.first().contains(u"不能直接打开"_s)) << op.messages.first().toStdString();

    // "删  除" asks, naming the document; "否" keeps it, "是" deletes it
    op.answers = {false, true};
    click(form.get(), "ToolButton2");
    click(form.get(), "ToolButton2");
    EXPECT_EQ(op.questions, QStringList(2, u"确定要删除文档“启动”吗？"_s));
    EXPECT_TRUE(column(list, u"name"_s).isEmpty());
    EXPECT_EQ(count(u"vrk_wdgl"_s), 1);
}

TEST_F(ReportDocumentForms, EntryDialogFindsByNumberAndDeletesTheRowClicked)
{
    const QString pdf = file(u"合同.pdf"_s, "%PDF");
    for (const auto &[number, name] : {std::pair{u"HT-01"_s, u"租赁合同"_s}, std::pair{u"HT-02"_s, u"借用合同"_s},
                                       std::pair{u"BG-01"_s, u"年报"_s}})
        StoreDocument(db(), session.unitScopeOfVisibleUnits(),
                      {pdf, u"合同"_s, number, name, u"备注"_s, u"U1"_s, u"第一中学"_s, {}});
    arguments = {{u"dwdm"_s, u"U1"_s}, {u"a1"_s, u"第一中学"_s}, {u"updwdm"_s, u""_s}};
    auto entry = open<Tfrm_wdzl>();
    auto *grid = entry->findChild<ui::DataGrid *>(u"DBGrid1"_s);
    auto *code = entry->findChild<QLineEdit *>(u"code"_s);
    EXPECT_EQ(grid->model()->rowCount(), 0);   // nothing listed before a search

    // Enter in the number searches every document whose number contains the text
    type(code, u"HT"_s);
    QTest::keyClick(code, Qt::Key_Return);
    QStringList names = column(grid, u"name"_s);
    names.sort();
    EXPECT_EQ(names, (QStringList{u"借用合同"_s, u"租赁合同"_s}));

    // "删  除" without a row clicked since deletes nothing
    QTest::mouseClick(entry->findChild<QRadioButton *>(u"RadioButton2"_s), Qt::LeftButton);
    click(entry.get(), "SpeedButton1");
    EXPECT_EQ(count(u"vrk_wdgl"_s), 3);

    // a row clicked fills the fields; saving deletes that document only and lists again
    const int row = column(grid, u"name"_s).indexOf(u"借用合同"_s);
    clickGridRow(grid, row, u"name"_s);
    EXPECT_EQ(entry->findChild<QLineEdit *>(u"name"_s)->text(), u"借用合同"_s);
    EXPECT_EQ(entry->findChild<QLineEdit *>(u"adv_fieldname"_s)->text(), pdf);
    EXPECT_EQ(entry->findChild<QLineEdit *>(u"houz"_s)->text(), u".pdf"_s);
    op.messages.clear();
    click(entry.get(), "SpeedButton1");
    EXPECT_EQ(op.messages, QStringList{u"数据删除完成！"_s});
    EXPECT_EQ(column(grid, u"name"_s), QStringList{u"租赁合同"_s});
    EXPECT_EQ(db().scalar(u"select count(*) from vrk_wdgl where name=?"_s, {u"借用合同"_s}).toInt(), 0);
    EXPECT_EQ(count(u"vrk_wdgl"_s), 2);

    // "查  看" and "另  存" work on the file on disk: a file that is not there is told
    type(entry->findChild<QLineEdit *>(u"adv_fieldname"_s), dir.filePath(u"没有.pdf"_s));
    for (const char *button : {"Button1", "Button2"}) {
        op.messages.clear();
        click(entry.get(), button);
        EXPECT_EQ(op.messages, QStringList{u"找不到该文档！"_s}) << button;
    }
}

}  // namespace
}  // namespace quorin::assetuse
