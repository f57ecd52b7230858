// The contacts form driven as a clerk drives it: a unit clicked in the unit list, the fields
// typed, "保存" in each mode, "预览".

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "FormDriver.h"
#include "FormTestContext.h"
#include "LeasesDb.h"
#include "QtPrint.h"
#include "core/data/DataModule.h"
#include "leases/forms/Tzlfrm.h"
#include "ui/grid/DataGrid.h"

namespace quorin::leases {
namespace {

using namespace Qt::StringLiterals;

class TzlfrmForm : public test::LeasesDb {
protected:
    void SetUp() override
    {
        LeasesDb::SetUp();
        seedUnitLibrary();   // U1 第一中学 with U2 第二中学 below it
        db().execute(u"insert into zlk (dw, name) values ('华泰家具厂', '王厂长')"_s);
        db().execute(u"insert into zlk (dw, name, officecode) values ('乙公司', '孙五', 'U2')"_s);
        data = std::make_unique<TDataM1>(db());
        form = std::make_unique<Tzlfrm>(quorin::test::FormContextOf(*data, session, prompts, &documents));
        form->show();
    }
    void TearDown() override
    {
        form.reset();
        data.reset();
    }

    template <typename T> T *find(const char *name) const
    {
        T *widget = form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // A click (or a double click) on a row of a grid, in its first shown column.
    void clickRow(const char *gridName, int row, bool twice = false) const
    {
        ui::DataGrid *grid = find<ui::DataGrid>(gridName);
        int column = 0;
        while (grid->isColumnHidden(column))
            ++column;
        const QModelIndex index = grid->model()->index(row, column);
        grid->scrollTo(index);
        const QPoint cell = grid->visualRect(index).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        if (twice)
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    }
    QStringList listed() const
    {
        QAbstractItemModel *model = find<ui::DataGrid>("DBGrid1")->model();
        QStringList names;
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 0).data().toString() + u"/"_s + model->index(row, 1).data().toString();
        return names;
    }
    // Typed text: keys for Latin text, a committed input-method text for Chinese.
    void type(const char *name, const QString &text) const
    {
        QLineEdit *edit = find<QLineEdit>(name);
        edit->clear();
        QTest::mouseClick(edit, Qt::LeftButton);
        if (text.toLatin1() == text.toUtf8()) {
            QTest::keyClicks(edit, text);
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(edit, &commit);
        }
    }
    void save() const { QTest::mouseClick(find<QPushButton>("Button2"), Qt::LeftButton); }
    QList<QVariantMap> stored() const
    {
        return db().rows(u"select dw, name, xb, czf, officecode from zlk where coalesce(officecode,'')<>'' order by bh"_s);
    }

    quorin::test::PromptRecorder prompts;
    quorin::test::DocumentRecorder documents;
    std::unique_ptr<TDataM1> data;
    std::unique_ptr<Tzlfrm> form;
};

// The maintenance menu's command opens the form.
TEST_F(TzlfrmForm, CommandOpensTheForm)
{
    assets::test::ExpectCommands(db(), leasesModule(), u"非转经管理"_s,
                                 {{"客户资料", u"客户资料", "zlfrm", u"设置承租客户联系资料", false, u"维护"}});
}

TEST_F(TzlfrmForm, AClerkAddsChangesDeletesAndPreviewsContacts)
{
    EXPECT_EQ(form->windowTitle(), u"设置承租客户联系资料"_s);
    EXPECT_TRUE(find<QRadioButton>("RadioButton1")->isChecked());
    EXPECT_FALSE(find<QLineEdit>("Edit1")->isEnabled());
    // the current unit files the next contact until another is clicked, and 单位 says so
    EXPECT_EQ(find<QLineEdit>("Edit1")->text(), session.CurUnitName);
    // the lessees of U1 and the units below it; never the manufacturer
    EXPECT_EQ(listed(), QStringList{u"乙公司/孙五"_s});

    // 增加 under the unit clicked: 单位 comes from the unit list, 承租方 stays after the save
    clickRow("DBGrid3", 0);
    EXPECT_EQ(find<QLineEdit>("Edit1")->text(), u"第一中学"_s);
    type("Edit2", u"赵六"_s);
    find<QComboBox>("Edit3")->setCurrentText(u"男"_s);
    type("Edit11", u"第一承租方"_s);
    QInputMethodEvent address;
    address.setCommitString(u"解放路1号"_s);
    QApplication::sendEvent(find<QPlainTextEdit>("Memo1"), &address);
    save();
    EXPECT_EQ(prompts.messages, QStringList());
    EXPECT_EQ(stored(), (QList<QVariantMap>{
                            {{u"dw"_s, u"乙公司"_s}, {u"name"_s, u"孙五"_s}, {u"xb"_s, QString()}, {u"czf"_s, QString()},
                             {u"officecode"_s, u"U2"_s}},
                            {{u"dw"_s, u"第一中学"_s}, {u"name"_s, u"赵六"_s}, {u"xb"_s, u"男"_s},
                             {u"czf"_s, u"第一承租方"_s}, {u"officecode"_s, u"U1"_s}}}));
    EXPECT_EQ(find<QLineEdit>("Edit2")->text(), QString());
    EXPECT_EQ(find<QLineEdit>("Edit11")->text(), u"第一承租方"_s);
    EXPECT_EQ(find<QPlainTextEdit>("Memo1")->toPlainText(), QString());
    EXPECT_EQ(listed().size(), 2);

    // Enter moves on from 法定代表人 to 性别 and from 邮编 down to 地址
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const std::pair<const char *, const char *> steps[] = {{"Edit2", "Edit3"}, {"Edit4", "Edit5"}, {"Edit10", "Memo1"}};
    for (const auto &step : steps) {
        QLineEdit *from = find<QLineEdit>(step.first);
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_TRUE(find<QWidget>(step.second)->hasFocus()) << step.first;
    }

    // "下级" and a click on U2 list its lessees alone
    QTest::mouseClick(find<QPushButton>("BitBtn7"), Qt::LeftButton);
    clickRow("DBGrid3", 0);
    EXPECT_EQ(find<QLineEdit>("Edit1")->text(), u"第二中学"_s);
    EXPECT_EQ(listed(), QStringList{u"乙公司/孙五"_s});

    // 修改: every contact listed again, a double click copies the contact into the fields
    QTest::mouseClick(find<QRadioButton>("RadioButton2"), Qt::LeftButton);
    EXPECT_EQ(listed().size(), 2);
    const int row = listed().indexOf(u"乙公司/孙五"_s);
    clickRow("DBGrid1", row, true);
    EXPECT_EQ(find<QLineEdit>("Edit1")->text(), u"乙公司"_s);
    EXPECT_EQ(find<QLineEdit>("Edit2")->text(), u"孙五"_s);
    type("Edit5", u"0571-1234567"_s);
    save();
    EXPECT_EQ(prompts.messages, QStringList());
    EXPECT_EQ(db().scalar(u"select phone from zlk where dw='乙公司'"_s).toString(), u"0571-1234567"_s);

    // 删除 acts on the contact current in the list, without asking
    QTest::mouseClick(find<QRadioButton>("RadioButton3"), Qt::LeftButton);
    clickRow("DBGrid1", listed().indexOf(u"第一中学/赵六"_s));
    save();
    EXPECT_EQ(prompts.questions, QStringList());
    EXPECT_EQ(db().scalar(u"select count(*) from zlk where name='赵六'"_s).toInt(), 0);
    EXPECT_EQ(db().scalar(u"select count(*) from zlk where dw='华泰家具厂'"_s).toInt(), 1);

    // Escape with a typed field asks before dropping it; 清屏 drops it
    type("Edit6", u"110101"_s);
    prompts.answers = {false};
    QTest::keyClick(find<QLineEdit>("Edit6"), Qt::Key_Escape);
    EXPECT_EQ(prompts.questions.size(), 1);
    EXPECT_TRUE(form->isVisible());
    QTest::mouseClick(find<QPushButton>("Button1"), Qt::LeftButton);
    EXPECT_EQ(find<QLineEdit>("Edit6")->text(), QString());

    // 预览: the listed contacts, modal
    QTest::mouseClick(find<QPushButton>("Button4"), Qt::LeftButton);
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.modal.value(0));
    const QStringList texts = documents.previewed.first().allTexts();
    EXPECT_TRUE(texts.contains(u"联系资料预览表"_s));
    EXPECT_TRUE(texts.contains(u"乙公司"_s));

    // in 增加, a double click on a contact closes the form (it was opened to look one up)
    QTest::mouseClick(find<QRadioButton>("RadioButton1"), Qt::LeftButton);
    clickRow("DBGrid1", 0, true);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

}  // namespace
}  // namespace quorin::leases
