// The offline exchange centre driven as a clerk does: opened through its command, prepared, the
// package chosen in the file dialog, the steps pressed one by one, then the whole run asking
// before it replaces what the package's units hold.

#include <QApplication>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "FinanceWorld.h"
#include "FormDriver.h"
#include "OfflineFixture.h"
#include "core/data/AssetKinds.h"
#include "financeexchange/FinanceExchangeModule.h"
#include "financeexchange/forms/Tfrm_jqgstovrk.h"

namespace quorin::financeexchange::test {

using namespace Qt::StringLiterals;

namespace {

class OfflineForm : public FinanceWorld, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        FinanceWorld::SetUp();
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // Clicks the button, choosing `path` in the file dialog it opens (cancelling it for none).
    static void clickChoosing(QWidget *form, const char *button, const QString &path)
    {
        QTimer::singleShot(0, [path] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(path);
            static_cast<QDialog *>(dialog)->accept();
        });
        click(form, button);
    }
    static QStringList items(const QListWidget *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    int count(const QString &sql) { return db().scalar(sql).toInt(); }
};

}  // namespace

TEST_F(OfflineForm, Clerk)
{
    using assets::test::ExpectCommands;
    ExpectCommands(db(), financeExchangeModule(), u"数据传送"_s,
                   {{"财政离线数据交换", u"财政离线数据交换", "frm_jqgstovrk", u"财政离线数据交换中心", false,
                     u"数据传送/财政部久其接口"}});

    QTemporaryDir dir;
    const QStringList codeColumns = {u"G_ID"_s, u"RWID"_s, u"STDCODE"_s, u"STDNAME"_s};
    const auto unit = [](const char *level, const char *code, const char *name) {
        return QHash<QString, QString>{{u"STDCODE"_s, QString::fromLatin1(level)},
                                       {u"ORGUNITCODE"_s, QString::fromLatin1(code)},
                                       {u"STDNAME"_s, QString::fromUtf8(name)},
                                       {u"DANWXZID"_s, u"2"_s},
                                       {u"DANWFLID"_s, u"11"_s},
                                       {u"ORGLEVELID"_s, u"3"_s}};
    };
    const QString archive = MakeOfflinePackage(
        dir.path(), {TaskTable(u"sys_orgunit.data"_s, TaskKind::Cover,
                               {unit("110101", "A1", "一号学校"), unit("110102", "A2", "二号学校")}),
                     {u"JC_BM.data"_s, codeColumns, {{u"g1"_s, u"1"_s, u"0012"_s, u"财务科"_s}}},
                     {u"JC_ZY.data"_s, codeColumns, {{u"g2"_s, u"2"_s, u"0101"_s, u"李四"_s}}}});

    auto form = open<Tfrm_jqgstovrk>();
    EXPECT_FALSE(form->BitBtn3->isEnabled());
    EXPECT_FALSE(form->Panel1->isVisible());
    for (QPushButton *step : {form->Button1, form->Button12, form->Button7, form->Button9})
        EXPECT_TRUE(step->isVisible()) << step->objectName().toStdString();
    // a step before the package is fetched
    click(form.get(), "Button12");
    EXPECT_EQ(op.messages, QStringList{u"请先取文件"_s});
    click(form.get(), "BitBtn1");
    EXPECT_TRUE(form->BitBtn3->isEnabled());

    clickChoosing(form.get(), "Button1", archive);
    EXPECT_EQ(form->Button1->text(), u"读取完成"_s);
    EXPECT_EQ(items(form->ListBox1), (QStringList{u"sys_orgunit.data"_s, u"JC_BM.data"_s, u"JC_ZY.data"_s}));
    click(form.get(), "Button12");
    EXPECT_EQ(items(form->ListBox2), QStringList{u"sys_orgunit.data"_s});
    EXPECT_EQ(count(u"select count(*) from hzfmb where dwdm in ('A1-6', 'A2-6') and updwdm='U1'"_s), 2);
    click(form.get(), "Button2");
    click(form.get(), "Button3");
    EXPECT_EQ(count(u"select count(*) from classify where classify='单位' and code='0012' and name='财务科'"_s), 1);
    EXPECT_EQ(count(u"select count(*) from classify where classify='领/管员' and code='0101' and name='李四'"_s), 1);
    EXPECT_EQ(op.errors, QStringList());

    // the whole run asks before it replaces the cards a unit holds; 否 writes nothing
    const AssetKind &equipment = KindOf(u"equipment"_s);
    assets::test::InsertRow(db(), equipment.table, {{equipment.unitColumn, u"A2-6"_s}, {equipment.codeColumn, u"9"_s}});
    db().execute(u"update hzfmb set a1='改过' where dwdm='A1-6'"_s);
    op.answers = {false};
    clickChoosing(form.get(), "BitBtn3", archive);
    ASSERT_EQ(op.questions.size(), 1);
    EXPECT_TRUE(op.questions[0].startsWith(u"将替换以下单位已有的资产卡片、处置记录和财政报表：A2-6"_s))
        << op.questions[0].toStdString();
    EXPECT_EQ(op.kinds, QList<ui::Question>{ui::Question::Remove});
    EXPECT_EQ(count(u"select count(*) from hzfmb where a1='改过'"_s), 1);
    EXPECT_EQ(count(u"select count(*) from "_s + equipment.table), 1);
    EXPECT_TRUE(form->BitBtn3->isEnabled());

    // a run whose package is not chosen ends there and needs 准备 again
    clickChoosing(form.get(), "BitBtn3", QString());
    EXPECT_FALSE(form->BitBtn3->isEnabled());
    EXPECT_FALSE(form->Panel1->isVisible());
    EXPECT_EQ(form->Button1->text(), u"取文件"_s);
}

}  // namespace quorin::financeexchange::test
