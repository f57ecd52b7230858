// The transfer windows offscreen, driven as a clerk drives them, and their main-window commands.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "FormTestContext.h"
#include "TransferDb.h"
#include "core/data/DataModule.h"
#include "transfer/TransferModule.h"
#include "office/ParadoxTable.h"
#include "transfer/forms/Frm_bbjs.h"
#include "transfer/forms/Frm_copy.h"
#include "transfer/forms/Frm_sgdr.h"
#include "transfer/forms/Frm_zcbf.h"
#include "transfer/forms/ParadoxFolderPanel.h"
#include "transfer/forms/TransferProgress.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/DateInput.h"

using namespace quorin;
using namespace quorin::transfer;

namespace {

// Fixture for the transfer windows: unit U1 below the bureau U0, with the prompts recorded instead
// of shown. A test builds its window from context(), reads the outcome in `prompts`, and checks
// the database or the folder for what was done.
class TransferForms : public transfer::test::TransferDb {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        // Both tables are emptied after the base set-up, so these tests start from known rows: U0
        // at the top and U1 pointing to it through updwdm.
        for (const char *t : {"fmb", "department"})
            db().execute(QStringLiteral("delete from ") + QString::fromLatin1(t));
        db().execute(QStringLiteral("insert into department (name) values ('主管局')"));
        insert(db(), QStringLiteral("fmb"), {{QStringLiteral("dwdm"), QStringLiteral("U0")}, {QStringLiteral("a1"), QStringLiteral("主管局")}});
        insert(db(), QStringLiteral("fmb"), {{QStringLiteral("dwdm"), QStringLiteral("U1")}, {QStringLiteral("updwdm"), QStringLiteral("U0")},
                                             {QStringLiteral("a1"), QStringLiteral("第一中学")}});
        data = std::make_unique<TDataM1>(db());
    }
    ui::FormContext context() { return quorin::test::FormContextOf(*data, session, prompts); }

    std::unique_ptr<TDataM1> data;
    quorin::test::PromptRecorder prompts;
};

TEST_F(TransferForms, CommandsOpenTheirWindows)
{
    ui::CommandRegistry registry;
    transferModule().registerCommands(registry);
    for (const char *name : {"N197", "本年数据导入到往年数据库中", "报盘数据拷贝", "报表数据拷贝", "二级单位数据管理"}) {
        const ui::Command *command = registry.find(QString::fromUtf8(name));
        ASSERT_NE(command, nullptr) << name;
        EXPECT_TRUE(command->factory || command->action) << name;
    }
    EXPECT_EQ(registry.find(QStringLiteral("N197"))->caption, QStringLiteral("上报数据卸出"));
}

TEST_F(TransferForms, PastYearsWindowAsksForAUnitAndNamesTheFailure)
{
    TFrm_sgdr form(context());
    form.show();
    // the period proposed is this year
    const int year = QDate::currentDate().year();
    EXPECT_EQ(form.DateTimePicker1->dateText(), QStringLiteral("%1-01-01").arg(year));
    EXPECT_EQ(form.DateTimePicker2->dateText(), QStringLiteral("%1-12-31").arg(year));
    // the unit box lists the units below the own unit and is usable once "全部导入" is unticked
    ASSERT_EQ(form.cboffice->count(), 1);
    EXPECT_EQ(form.cboffice->itemText(0), QStringLiteral("第一中学"));
    EXPECT_FALSE(form.cboffice->isEnabled());
    QTest::mouseClick(form.CheckBox6, Qt::LeftButton);
    EXPECT_TRUE(form.cboffice->isEnabled());

    // Cancel at the question does nothing
    prompts.answers = {false};
    // The scripted answer goes to this click's question. The checks that follow want the question
    // recorded and no message, so a refusal must end the run silently.
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(prompts.questions, QStringList{QStringLiteral("要进行数据导入吗？")});
    EXPECT_TRUE(prompts.messages.isEmpty());

    // an impossible date typed is refused naming its field
    form.DateTimePicker2->clear();
    // The text is typed key by key, as a clerk would enter it. 30 February has the right shape but
    // is no date, so a check of the format alone would let it through.
    QTest::keyClicks(form.DateTimePicker2, QStringLiteral("2005-02-30"));
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    ASSERT_FALSE(prompts.messages.isEmpty());
    EXPECT_TRUE(prompts.messages.last().contains(QStringLiteral("截止日期"))) << prompts.messages.last().toStdString();

    // without a past-years database the run fails with its error, and no success is claimed
    form.DateTimePicker2->setDateText(QStringLiteral("2005-12-31"));
    // Earlier questions and messages are dropped so that the checks below speak of this run alone.
    prompts.clear();
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_FALSE(prompts.messages.contains(QStringLiteral("导入到往年数据成功！")));
    EXPECT_FALSE(form.Panel1->isVisible());
}

TEST_F(TransferForms, DeliveredFolderIsConfirmedThenReceived)
{
    const QString folder = QDir(database().dir()).filePath(QStringLiteral("bbjs"));
    // The folder is removed before it is made, since files left there by an earlier run would
    // change the file count checked below.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    office::ParadoxTable cover;
    for (const char *f : {"dwdm", "a1", "updwdm"})
        cover.fields << office::ParadoxField{QString::fromLatin1(f), office::ParadoxType::Alpha, 50};
    // The cover row names the sender: unit U1 under U0. The data row below carries only `nd`, so
    // the `dwbm` checked after the receive has to come from the cover.
    cover.rows = {{QStringLiteral("U1"), QStringLiteral("第一中学"), QStringLiteral("U0")}};
    cover.write(QDir(folder).filePath(QStringLiteral("fmb.db")));
    office::ParadoxTable rows;
    rows.fields = {office::ParadoxField{QStringLiteral("nd"), office::ParadoxType::Alpha, 10}};
    rows.rows = {{QStringLiteral("2024")}};
    rows.write(QDir(folder).filePath(QStringLiteral("newryb.db")));

    Tfrm_bbjs form(context());
    form.show();
    EXPECT_FALSE(form.Button2->isEnabled());
    // Typing the path and pressing Return takes the clerk's way through the folder box;
    // setFolder() is used further down, where choosing the folder is not the point.
    QTest::keyClicks(form.folder->DirectoryListBox1, folder);
    QTest::keyClick(form.folder->DirectoryListBox1, Qt::Key_Return);
    EXPECT_EQ(form.folder->FileListBox1->count(), 2);
    // Button1 reads the cover and shows its unit; Button2 stays disabled until that has succeeded,
    // so nothing can be received before the clerk has seen whose data it is.
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_EQ(form.dwbm->text(), QStringLiteral("U1"));
    EXPECT_EQ(form.dwname->text(), QStringLiteral("第一中学"));
    ASSERT_TRUE(form.Button2->isEnabled());
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    // The row is found under the cover's unit and the file's own year. The message below speaks of
    // one row, so the cover row is not counted.
    EXPECT_EQ(count(QStringLiteral("newryb"), QStringLiteral("dwbm='U1' and nd='2024'")), 1);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages.first().startsWith(QStringLiteral("已接收第一中学的上报数据，共1行。")));

    // a folder without a cover table is refused and cannot be received
    form.folder->setFolder(database().dir());
    // The form still holds U1 from the first folder; a failed check must clear it and disable
    // Button2, or the earlier unit would seem to belong to the wrong folder.
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_EQ(prompts.messages.last(), QStringLiteral("你选择的文件路径有误，或上报文件已被破坏!"));
    EXPECT_TRUE(form.dwbm->text().isEmpty());
    EXPECT_FALSE(form.Button2->isEnabled());
}

TEST_F(TransferForms, ReportCopyAsksFirstAndWritesTheTickedTables)
{
    const QString folder = QDir(database().dir()).filePath(QStringLiteral("copy"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    TFrm_copy form(context());
    form.show();
    form.folder->setFolder(folder);
    // nothing ticked: the question, then nothing
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(prompts.questions.size(), 1);
    EXPECT_EQ(form.folder->FileListBox1->count(), 0);
    // The check box is found by object name, so its caption is checked too: that ties CheckBox10
    // to the balance sheet before its output is judged.
    QCheckBox *balance = form.findChild<QCheckBox *>(QStringLiteral("CheckBox10"));
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->text(), QStringLiteral("资产负债表"));
    QTest::mouseClick(balance, Qt::LeftButton);
    // Cancel writes nothing
    prompts.answers = {false};
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(form.folder->FileListBox1->count(), 0);
    // The one scripted answer was spent on the click before, so this one gets the recorder's
    // standing answer and the table is written.
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(form.folder->FileListBox1->count(), 1);
    EXPECT_EQ(form.folder->FileListBox1->item(0)->text(), QStringLiteral("zichang.db"));
}

TEST_F(TransferForms, SecondLevelUnitGoesOutAndComesBackThroughTheTwoPages)
{
    // Other second-level entries would add to the list, and the test picks its unit by index 0 and
    // expects a single entry.
    db().execute(QStringLiteral("delete from classify where classify='二级部门'"));
    insert(db(), QStringLiteral("classify"), {{QStringLiteral("classify"), QStringLiteral("二级部门")}, {QStringLiteral("code"), QStringLiteral("01")},
                                              {QStringLiteral("name"), QStringLiteral("二级A")}, {QStringLiteral("dwbm"), QStringLiteral("U1")}});
    // The card hangs on the second-level unit through field1, which holds the name 二级A and not the
    // code 01.
    insert(db(), QStringLiteral("fitment"), {{QStringLiteral("dwbm"), QStringLiteral("U1")}, {QStringLiteral("fitmentno"), QStringLiteral("F1")},
                                             {QStringLiteral("field1"), QStringLiteral("二级A")}, {QStringLiteral("num"), 2}});
    const QString folder = QDir(database().dir()).filePath(QStringLiteral("zcbf-form"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);

    TFrm_zcbf form(context());
    form.show();
    ASSERT_EQ(form.office->count(), 1);
    // one second-level unit, furniture only
    QTest::mouseClick(form.rb_out2, Qt::LeftButton);
    form.office->setCurrentIndex(0);
    // A click flips a group, so clicking all of them except index 1 leaves furniture alone ticked.
    for (int i = 0; i < form.outGroups.size(); ++i)
        if (i != 1)
            QTest::mouseClick(form.outGroups[i], Qt::LeftButton);
    QTest::keyClicks(form.outFolder->DirectoryListBox1, folder);
    QTest::keyClick(form.outFolder->DirectoryListBox1, Qt::Key_Return);
    QTest::mouseClick(form.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(form.outFolder->FileListBox1->count(), 2);   // fitment.db, fitlose.db

    // the import page in the one-unit mode: its unit list usable, the code list unticked
    form.PageControl1->setCurrentIndex(1);
    QTest::mouseClick(form.RadioButton6, Qt::LeftButton);
    EXPECT_TRUE(form.cboffice->isEnabled());
    EXPECT_FALSE(form.CheckBox12->isChecked());
    form.cboffice->setCurrentIndex(0);
    form.inFolder->setFolder(folder);
    // every group ticked: the equipment files are missing, nothing is deleted
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    // The question is of the Remove kind because this import deletes before it inserts. The
    // missing file has to be noticed before that deletion, which the surviving F1 row shows.
    EXPECT_EQ(prompts.kinds.last(), ui::Question::Remove);
    EXPECT_EQ(prompts.messages.last(), QStringLiteral("设备数据表(apparatus.db)或设备附件数据表(accessory.db)不存在（缺少apparatus.db）"));
    EXPECT_EQ(count(QStringLiteral("fitment"), QStringLiteral("fitmentno='F1'")), 1);
    for (int i = 0; i < form.inGroups.size(); ++i)
        if (i != 1)
            QTest::mouseClick(form.inGroups[i], Qt::LeftButton);
    // The stored value is changed to 9, so the num=2 checked below can come only from the file;
    // without this, an import that did nothing would pass as well.
    db().execute(QStringLiteral("update fitment set num=9"));
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(prompts.messages.last(), QStringLiteral("数据传入完成，共传入1条记录。"));
    EXPECT_EQ(count(QStringLiteral("fitment"), QStringLiteral("fitmentno='F1' and num=2 and field1='二级A' and dwbm='U1'")), 1);
}


TEST_F(TransferForms, ASchoolsFolderTakenInByTheBureauKeepsEveryUnitsRows)
{
    db().execute(QStringLiteral("delete from hzfmb"));
    db().execute(QStringLiteral("insert into hzfmb (dwdm,a7,updwdm,a1,xx_1) values ('U1','U1','U0','第一中学','1')"));
    const auto card = [&](const char *table, const char *codeColumn, const char *code, const char *unit) {
        insert(db(), QString::fromLatin1(table), {{QString::fromLatin1(codeColumn), QString::fromLatin1(code)},
                                                  {QStringLiteral("dwbm"), QString::fromLatin1(unit)}});
    };
    // the school's cards, and the bureau's own
    card("fitment", "fitmentno", "F1", "U1");
    card("apparatus", "code", "A1", "U1");
    card("zjgc", "itemcode", "Z1", "U1");
    card("wxzc", "code", "1001", "U1");
    // apparatus gets a row of each unit, so a delete that ignored the unit would show as a lost
    // B1.
    card("apparatus", "code", "B1", "U0");
    card("house", "code", "H0", "U0");
    const QString folder = QDir(database().dir()).filePath(QStringLiteral("zcbf-school"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);

    // the school's clerk writes every group
    {
        // The form lives in a block of its own, so the school's window is gone before the session
        // changes to the bureau.
        TFrm_zcbf form(context());
        form.show();
        QTest::keyClicks(form.outFolder->DirectoryListBox1, folder);
        QTest::keyClick(form.outFolder->DirectoryListBox1, Qt::Key_Return);
        QTest::mouseClick(form.BitBtn3, Qt::LeftButton);
        ASSERT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(u'\n').toStdString();
        EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("wxzc.db"))));
    }

    // the bureau takes the folder in twice, deleting first: the school's rows come back under the
    // school, once; the bureau's own stay
    session.chooseDefaultUnit(QStringLiteral("U0"), QStringLiteral("主管局"));
    // One pass would not tell replacing from adding: if the delete missed the school's rows, the
    // second pass would double them or fail on a key.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        TFrm_zcbf form(context());
        form.show();
        form.PageControl1->setCurrentIndex(1);
        form.inFolder->setFolder(folder);
        ASSERT_TRUE(form.CheckBox11->isChecked());
        prompts.messages.clear();
        QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
        ASSERT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(u'\n').toStdString();
        // The four records are F1, A1, Z1 and 1001; B1 and H0 belong to the bureau and are not in
        // the school's folder.
        EXPECT_EQ(prompts.messages.value(0), QStringLiteral("数据传入完成，共传入4条记录。"));
        EXPECT_EQ(count(QStringLiteral("fitment"), QStringLiteral("fitmentno='F1' and dwbm='U1'")), 1);
        EXPECT_EQ(count(QStringLiteral("fitment"), QStringLiteral("dwbm='U0'")), 0);
        // A1 is counted with and without the unit, so a copy stored under some other unit is
        // caught too.
        EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("code='A1'")), 1);
        EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("code='A1' and dwbm='U1'")), 1);
        EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("code='B1' and dwbm='U0'")), 1);
        EXPECT_EQ(count(QStringLiteral("house"), QStringLiteral("code='H0' and dwbm='U0'")), 1);
        EXPECT_EQ(count(QStringLiteral("zjgc"), QStringLiteral("itemcode='Z1' and dwbm='U1'")), 1);
        EXPECT_EQ(count(QStringLiteral("wxzc"), QStringLiteral("code='1001' and dwbm='U1'")), 1);
    }

    // a unit the bureau may not reach is named, and nothing is deleted
    db().execute(QStringLiteral("delete from hzfmb"));
    // Emptying hzfmb took away the row that put U1 within the bureau's reach, so the folder
    // accepted twice above is now refused.
    TFrm_zcbf form(context());
    form.show();
    form.PageControl1->setCurrentIndex(1);
    form.inFolder->setFolder(folder);
    prompts.messages.clear();
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(prompts.messages.value(0), QStringLiteral("文件中有单位U1的数据，无权操作该单位的数据。"));
    EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("code='A1' and dwbm='U1'")), 1);
}

}  // namespace
