// The text exchange form driven as the operator does: a group chosen, a value filter typed, the
// export and the import run through their dialogs.

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QLabel>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

#include "FormDriver.h"
#include "PackageDb.h"
#include "core/data/AssetKinds.h"
#include "office/GbkLines.h"
#include "ui/common/FileDialog.h"
#include "verifypackages/forms/TFrm_cchz.h"

namespace quorin::verifypackages::test {

using namespace Qt::StringLiterals;

namespace {

class CchzForm : public PackageDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        PackageDb::SetUp();
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // Clicks the button, choosing `path` in the file dialog it opens.
    static void clickChoosing(QWidget *form, const char *button, const QString &path)
    {
        QTimer::singleShot(0, [path] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(path);
            static_cast<QDialog *>(dialog)->accept();
        });
        click(form, button);
    }
};

// The texts of the labels a page shows, in layout order.
QStringList labelTexts(QWidget *page)
{
    QStringList texts;
    for (const QLabel *label : page->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

TEST_F(CchzForm, EachPackageExportsAndImportsThroughItsPages)
{
    addSampleCards();
    struct Case {
        TextPackage package;
        const char *exportRadio;
        QByteArray firstLine;
        const char *importRadio;
        QString dateForm;    // chosen in the date forms box; empty: the package has none
        QString importLine;  // three items of one line
        QString exportNote;  // the instruction naming the separator
        QString importChoice;
    };
    const QList<Case> cases = {
        {TextPackage::Jiuqi, "RadioButton2", "531000;;", "RadioButton5", u"YYYY.MM.DD"_s,
         u"061000;;2003.7.5;5;3;3;3000;3000;1;"_s, u"1.导出以'；'分隔的文本文件。"_s, {}},
        {TextPackage::Xian, "RadioButton8", "011000,", "RadioButton5", {}, u"061000,电脑,2003/7/5,5,3,3,3000,3000,1,"_s,
         u"1.导出以','分隔的文本文件。"_s, u"请选择要导出的数据："_s},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.package));
        op.messages.clear();
        auto form = std::make_unique<TFrm_cchz>(context(), nullptr, c.package);
        form->show();
        EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet3);
        // with its instructions the form fits a 1366x768 screen below the title and task bars
        EXPECT_LE(form->minimumSizeHint().width(), 1366);
        EXPECT_LE(form->minimumSizeHint().height(), 768 - 30 - 40);

        // each page tells the operator what it writes or reads, the note's heading in red
        const QStringList exportTexts = labelTexts(form->TabSheet1);
        EXPECT_TRUE(exportTexts.contains(u"数据可选择地从本系统导入到财政部预算单"_s));
        EXPECT_TRUE(exportTexts.contains(c.exportNote));
        EXPECT_EQ(exportTexts.contains(u"请选择要导出的数据："_s), !c.importChoice.isEmpty());
        const QStringList importTexts = labelTexts(form->TabSheet3);
        EXPECT_TRUE(importTexts.contains(u"在此页面，可以把以上文件导入到本资产管理软件中。"_s));
        EXPECT_TRUE(importTexts.contains(u"请选择要导入的数据："_s));
        for (const QLabel *label : form->TabSheet3->findChildren<QLabel *>())
            if (label->text() == u" 注："_s)
                EXPECT_TRUE(label->styleSheet().contains(u"red"_s));

        openPage(form->PageControl1, form->TabSheet1);
        click(form.get(), c.exportRadio);
        // a value that is no number is refused before any file is asked for
        const QString path = dir.filePath(QString::number(int(c.package)) + u".txt"_s);
        click(form.get(), "CheckBox12");
        type(form->price, u"abc"_s);
        click(form.get(), "BitBtn3");
        EXPECT_EQ(op.messages, QStringList{u"单价输入有误！"_s});
        EXPECT_FALSE(QFile::exists(path));
        // unticked, the text is not read
        click(form.get(), "CheckBox12");
        clickChoosing(form.get(), "BitBtn3", path);
        EXPECT_EQ(op.messages.last(), ui::SavedFileText(path));
        EXPECT_EQ(form->Panel1->text(), u"已完成导出"_s);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith(c.firstLine));

        // the import page: the package's dates, a line of three items gives three cards
        openPage(form->PageControl1, form->TabSheet3);
        const QString in = dir.filePath(u"in"_s + QString::number(int(c.package)) + u".txt"_s);
        {
            office::GbkLineWriter writer(in);
            const QChar separator = SeparatorOf(c.package);
            writer.write(c.importLine.split(separator), separator);
            writer.commit();
        }
        if (c.dateForm.isEmpty()) {
            EXPECT_EQ(form->dateForms, nullptr);
        } else {
            EXPECT_EQ(form->dateForms->currentText(), u"YYYY年MM月DD日"_s);
            pick(form->dateForms, form->dateForms->findText(c.dateForm));
        }
        const int before = count(KindOf(u"equipment"_s).table);
        click(form.get(), c.importRadio);
        const qsizetype asked = op.questions.size();
        clickChoosing(form.get(), "BitBtn6", in);
        EXPECT_EQ(op.questions.size(), asked);   // the open dialog is the only question
        EXPECT_EQ(op.messages.last(), u"完成数据存入！"_s);
        EXPECT_EQ(count(KindOf(u"equipment"_s).table), before + 3);
        EXPECT_TRUE(form->StB_marc->currentMessage().isEmpty());
        if (c.package != TextPackage::Jiuqi)
            continue;

        // a line that does not parse writes nothing, and the progress no longer claims cards
        // stored once the refusal is shown
        const QString bad = dir.filePath(u"bad.txt"_s);
        QFile badFile(bad);
        ASSERT_TRUE(badFile.open(QIODevice::WriteOnly));
        badFile.write("061000;;2003.7.5;5;1;1;100;100;1;\r\n061000;;2003.13.45;5;1;1;100;100;1;\r\n");
        badFile.close();
        qsizetype clearedAt = -1;
        const auto watch = QObject::connect(form->StB_marc, &QStatusBar::messageChanged, [&](const QString &m) {
            if (m.isEmpty())
                clearedAt = op.messages.size();
        });
        const qsizetype shown = op.messages.size();
        clickChoosing(form.get(), "BitBtn6", bad);
        QObject::disconnect(watch);
        ASSERT_EQ(op.messages.size(), shown + 1);
        EXPECT_TRUE(op.messages.last().contains(u"bad.txt"_s) && op.messages.last().contains(u"2"_s))
            << op.messages.last().toStdString();
        EXPECT_EQ(count(KindOf(u"equipment"_s).table), before + 3);
        EXPECT_EQ(clearedAt, shown);

        // a file of lines outside the layout (a seven-digit class code) stores nothing and says so
        const QString other = dir.filePath(u"other.txt"_s);
        QFile otherFile(other);
        ASSERT_TRUE(otherFile.open(QIODevice::WriteOnly));
        otherFile.write("0610001;;2003.7.5;5;1;1;100;100;1;\r\n");
        otherFile.close();
        clickChoosing(form.get(), "BitBtn6", other);
        EXPECT_EQ(op.messages.last(), u"文件中没有符合所选数据格式的记录，未存入任何数据。"_s);
        EXPECT_EQ(count(KindOf(u"equipment"_s).table), before + 3);
    }
}

}  // namespace
}  // namespace quorin::verifypackages::test
