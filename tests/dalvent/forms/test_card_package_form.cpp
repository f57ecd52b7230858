// The card package's window and the column upgrade's window driven by their object names, as the
// clerk clicks them.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "FormDriver.h"
#include "SeedCards.h"
#include "core/util/Gbk.h"
#include "dalvent/forms/Tfrm_dexcel.h"
#include "dalvent/forms/Tfrm_sjsj.h"
#include "dalvent/logic/DalventData.h"
#include "ui/common/FolderFiles.h"
#include "ui/forms/DateInput.h"

namespace quorin::dalvent::test {

using namespace Qt::StringLiterals;

namespace {

// Joins the card database with the form driver for windows that get no settings. SetUp goes from
// the database to the seeded departments, the forms and last the data module, and TearDown stops
// the forms before it lets the module go. Windows from openWindow work on that module, so a test
// keeps them as locals, which are gone by then.
class CardPackageForm : public CardWorld, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        CardWorld::SetUp();
        db().execute(u"delete from classify where classify=?"_s, {u"二级部门"_s});
        // Inserted with 02 before 01 on purpose: a list that merely kept the order of insertion
        // would show 总务科 first and fail the check of the order by code.
        for (const auto &[code, name] : {std::pair{u"02"_s, u"总务科"_s}, std::pair{u"01"_s, u"教务科"_s}})
            assets::test::InsertRow(db(), u"classify"_s, {{u"classify"_s, u"二级部门"_s}, {u"code"_s, code}, {u"name"_s, name}});
        startForms(db(), session);
        // The folder is empty, so the module finds no settings in it; the tests of a package that
        // cannot be opened rest on this.
        dalvent = std::make_unique<DalventData>(programFolder.path());
    }
    void TearDown() override
    {
        stopForms();
        dalvent.reset();
    }

    // A window of Dalvent on the test's data module, shown.
    template <class Window>
    std::unique_ptr<Window> openWindow()
    {
        auto window = std::make_unique<Window>(context(), *dalvent);
        window->show();
        return window;
    }

    // Answers the next file dialog with the file.
    static void answerFileDialog(const QString &file)
    {
        // Has to be called before the click that opens the dialog: that click does not return
        // while the dialog is open, and the timer fires from the dialog's own event loop. The file
        // name is captured by value because this function has returned by then.
        QTimer::singleShot(0, [file] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(file);
            // accept() is protected in QFileDialog but public in QDialog; as it is virtual, the
            // call through the base still runs the file dialog's own version.
            static_cast<QDialog *>(dialog)->accept();
        });
    }

    QTemporaryDir programFolder;   // Dalvent's folder, without settings
    std::unique_ptr<DalventData> dalvent;
};

}  // namespace

TEST_F(CardPackageForm, CommandsOfTheCardPackageWindow)
{
    auto form = openWindow<Tfrm_dexcel>();
    EXPECT_EQ(form->windowTitle(), u"与资产清查卡片软件数据接口"_s);
    EXPECT_EQ(form->Memo1->toPlainText(), u"以下记录为分类号有问题，请手工修改分类号，在重新\n导入"_s);
    EXPECT_EQ(form->cboffice->count(), 2);
    EXPECT_EQ(form->cboffice->itemText(0), u"教务科"_s) << "the departments by code";
    EXPECT_FALSE(form->CheckBox1->isChecked());
    EXPECT_EQ(form->optiondate->dateText(), u"2007-12-31"_s);

    // the import's categories: shown by the options, hidden by their button, all ticked
    EXPECT_FALSE(form->Panel2->isVisible());
    click(form.get(), "Button7");
    EXPECT_TRUE(form->Panel2->isVisible());
    // Checked while the panel is open, before Button6 hides it again.
    for (QCheckBox *box : {form->CheckBox3, form->CheckBox4, form->CheckBox5, form->CheckBox6, form->CheckBox7})
        EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
    click(form.get(), "Button6");
    EXPECT_FALSE(form->Panel2->isVisible());

    // the sample sheet where the clerk saves it
    PutCard(db(), SeedCard{.kind = u"equipment"_s, .number = u"E1"_s, .classCode = u"031000"_s, .class11 = u"03"_s,
                           .value = 100});
    const QString file = QDir(database().dir()).filePath(u"样表.xlsx"_s);
    // Queued first, since the next click blocks until the file dialog is answered.
    answerFileDialog(file);
    form->Button1->click();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(op.messages.value(0).startsWith(u"数据导出完成！"_s)) << op.messages.join(u'|').toStdString();
    EXPECT_TRUE(op.messages.value(0).contains(QFileInfo(file).fileName())) << op.messages.value(0).toStdString();
    // Emptied so that the count of messages below covers the failed export alone.
    op.messages.clear();

    // a package that cannot be opened: the question first, then the failure, and no success
    op.answers = {false};
    // Declining the deletion does not end the export: it goes on to open the package, and the
    // failure to do so is the one message expected.
    click(form.get(), "Button2");
    EXPECT_EQ(op.questions, QStringList{u"是否先删除原有数据！"_s});
    EXPECT_EQ(op.kinds.value(0), ui::Question::Remove);
    EXPECT_FALSE(op.messages.contains(u"数据导入完成！"_s)) << op.messages.join(u'|').toStdString();
    EXPECT_EQ(op.messages.size(), 1);
    EXPECT_FALSE(form->Panel1->isVisible());
    // Clearing the remarks needs the package as well, so it must not report success either.
    form->Button4->click();
    EXPECT_FALSE(op.messages.contains(u"完成！"_s)) << op.messages.join(u'|').toStdString();
}

TEST_F(CardPackageForm, ImportButtonsAskFirstAndReadTheBackupBeforeWriting)
{
    auto form = openWindow<Tfrm_dexcel>();
    // the backup panel: the unit library's codes, a chosen code's name
    click(form.get(), "Button9");
    EXPECT_TRUE(form->Panel4->isVisible());
    EXPECT_TRUE(form->Panel2->isVisible());
    // findText gives -1 for a missing entry, so this also makes sure that the pick below gets a
    // real row.
    ASSERT_GE(form->ComboBox1->findText(u"U1"_s), 0);
    EXPECT_EQ(form->ComboBox1->currentText(), u""_s);
    pick(form->ComboBox1, form->ComboBox1->findText(u"U1"_s));
    EXPECT_EQ(form->Edit2->text(), db().scalar(u"select a1 from hzfmb where dwdm='U1'"_s).toString());
    // A typed code that the library does not have must empty the name left from U1.
    type(form->ComboBox1, u"NEW"_s);
    EXPECT_EQ(form->Edit2->text(), u""_s);

    // no unit: refused before anything
    type(form->ComboBox1, u""_s);
    click(form.get(), "Button8");
    EXPECT_EQ(op.messages, QStringList{u"请先选择组织结构代码！"_s});
    EXPECT_TRUE(op.questions.isEmpty());
    op.messages.clear();

    // a unit not in the library: the file is read and counted, then the questions
    const QString folder = QDir(database().dir()).filePath(u"备份"_s);
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(u"assetsCfg.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ToGbk(u"序号|类型|\r\n1|03|\r\nx|\r\n"_s));
    file.close();
    type(form->ComboBox1, u"NEW"_s);
    form->backupFolder->setFolder(folder);
    EXPECT_EQ(form->path->text(), folder);
    // One answer for each question, in the order asked: adding the unit, then clearing the old
    // data. Both are declined, and the file has been counted all the same.
    op.answers = {false, false};
    click(form.get(), "Button8");
    EXPECT_EQ(form->Label3->text(), u"3"_s);
    EXPECT_EQ(op.messages.value(0), u"3"_s);
    EXPECT_TRUE(form->Memo1->toPlainText().contains(u"第2行：第8个字段不是数字，未导入"_s)) << form->Memo1->toPlainText().toStdString();
    EXPECT_EQ(op.questions, (QStringList{u"系统未检测到该单位,是否添加该单位？"_s, u"是否清除原有国有资产软件数据？"_s}));
    // Index 1 is the question about clearing, the second asked; it must be put as a removal.
    EXPECT_EQ(op.kinds.value(1), ui::Question::Remove);
    op.messages.clear();
    op.questions.clear();

    // the package's cards: the question and the categories shown first
    op.answers = {false};
    click(form.get(), "Button7");
    // The boxes start ticked, so one click takes the equipment out of the import.
    click(form.get(), "CheckBox5");
    ASSERT_FALSE(form->CheckBox5->isChecked());
    click(form.get(), "Button5");
    EXPECT_EQ(op.questions, QStringList{u"是否清除原有国有资产软件数据？"_s});
    // The message has to name the category left out, so that the clerk sees that the import is not
    // complete.
    EXPECT_TRUE(op.messages.value(0).contains(u"不含设备"_s)) << op.messages.value(0).toStdString();
}

TEST_F(CardPackageForm, ColumnUpgradeWindow)
{
    auto form = openWindow<Tfrm_sjsj>();
    EXPECT_EQ(form->windowTitle(), u"数据库升级"_s);
    EXPECT_TRUE(form->downloadAddress->isReadOnly());
    EXPECT_TRUE(form->downloadAddress->text().endsWith(u"/xavrkdown/16shujusj/sjsj.rar"_s));
    click(form.get(), "basicUpgrade");
    EXPECT_EQ(op.messages, QStringList{u"数据升级完成！"_s});
    op.messages.clear();
    // An existing folder, but one that gives no upgrade file to connect to, so the upgrade must
    // end with this message and not with success.
    type(form->upgradeFolder, database().dir());
    click(form.get(), "fileUpgrade");
    EXPECT_EQ(op.messages, QStringList{u"数据库连接失败！请确定升级文件路径！"_s});
}

}  // namespace quorin::dalvent::test
