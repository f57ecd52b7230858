// The upload console offscreen: each caller's mode, the export of one class and the split by unit,
// driven by clicks as a clerk would.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

#include "FormTestContext.h"
#include "TransferDb.h"
#include "TransferFiles.h"
#include "core/data/DataModule.h"
#include "core/settings/Settings.h"
#include "transfer/TransferModule.h"
#include "transfer/forms/Frm_upload.h"
#include "transfer/logic/ReportFiles.h"
#include "transfer/logic/ReportTables.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/units/UnitCheckTree.h"

using namespace quorin;
using namespace quorin::transfer;

namespace {

// Fixture for the upload console. The database holds a unit library and one fitment card each for
// U1 and U2, and console() opens the window in a chosen mode with its file dialogs replaced by
// functions, so that clicks run to the end without anyone to answer.
class UploadConsoleForm : public transfer::test::TransferDb {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        seedUnitLibrary();
        db().execute(QStringLiteral("insert into hzfmb (dwdm,a7,updwdm,a1,xx_1) values ('U1','U1','','第一中学','1')"));
        // One card for each unit lets later tests tell the outcomes apart: 2 rows when all visible
        // units go out, 1 when a split keeps to its unit, 0 after a clear.
        insert(db(), QStringLiteral("fitment"), {{QStringLiteral("fitmentno"), QStringLiteral("F1")}, {QStringLiteral("dwbm"), QStringLiteral("U1")}});
        insert(db(), QStringLiteral("fitment"), {{QStringLiteral("fitmentno"), QStringLiteral("F2")}, {QStringLiteral("dwbm"), QStringLiteral("U2")}});
        data = std::make_unique<TDataM1>(db());
    }
    // Makes the window for one mode. The mode travels in the context's arguments and must be there
    // before the constructor takes the context. Tests replace the hooks set here when they need
    // another file name or want to watch what is proposed.
    std::unique_ptr<TfmMain> console(const QString &mode)
    {
        ui::FormContext context = quorin::test::FormContextOf(*data, session, prompts);
        context.args.insert(QStringLiteral("mode"), mode);
        auto form = std::make_unique<TfmMain>(context);
        // The hook takes the place of a modal dialog, which would wait for ever in an offscreen
        // run; it ignores the suggested name and gives a path in the test's own folder.
        form->askSaveFile = [this](const QString &) { return dir.filePath(QStringLiteral("up.dat")); };
        form->askUserText = [] { return QString(); };
        form->splitFolder = dir.filePath(QStringLiteral("text"));
        return form;
    }

    std::unique_ptr<TDataM1> data;
    quorin::test::PromptRecorder prompts;
    QTemporaryDir dir;
};

// A page taken out of a tab widget still exists as a widget, so its presence is read from
// indexOf(), which gives -1 for a page not in it.
bool HasTab(const TfmMain &form, QWidget *page) { return form.pcDatabase->indexOf(page) >= 0; }

TEST_F(UploadConsoleForm, EachCallerPutsTheConsoleInItsMode)
{
    // One row per caller: its title, the two button captions, and which parts are shown. Captions
    // are compared even where the button is hidden, since the annual split further down is steered
    // by the export button's text in a mode that hides that button.
    struct Case {
        const char *command, *caption, *exportCaption;
        bool exportShown;
        const char *importCaption;
        bool importShown, classesShown, quarterShown, unitsShown;
    };
    const Case cases[] = {
        {"上报数据卸出", "上报数据", "上报", true, "接收", false, true, true, false},
        {"汇总数据上报", "数据卸出", "卸出", true, "载入", false, true, true, false},
        {"汇总数据备份与恢复", "汇总数据备份与恢复", "备份", true, "恢复", true, true, true, false},
        {"数据载入", "数据载入", "卸出", false, "载入", true, true, false, false},
        {"单位数据分离", "数据卸出", "卸出", false, "载入", false, true, true, true},
        {"年报数据接收", "数据载入", "卸出", false, "报表载入", true, false, false, false},
        {"年报数据上报", "数据卸出", "年报卸出", true, "", false, false, false, false},
        {"产权数据上报", "数据卸出", "产权卸出", true, "", false, true, true, false},
        {"产权数据接收", "数据载入", "卸出", false, "产权载入", true, false, true, false},
        {"公共资源数据接收", "数据载入", "卸出", false, "公共资源载入", true, false, true, false},
        {"快报接收", "数据载入", "卸出", false, "快报载入", true, false, true, false},
    };
    ASSERT_EQ(std::size(cases), size_t(ConsoleCommands().size()));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        auto form = console(QString::fromUtf8(c.command));
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(form->btDataExport->text(), QString::fromUtf8(c.exportCaption));
        // The window is not shown in this test, so isVisible() would be false for all its parts;
        // isHidden() tells whether a part itself was hidden.
        EXPECT_EQ(!form->btDataExport->isHidden(), c.exportShown);
        EXPECT_EQ(form->btDataImport->text(), QString::fromUtf8(c.importCaption));
        EXPECT_EQ(!form->btDataImport->isHidden(), c.importShown);
        EXPECT_EQ(!form->pan_man->isHidden(), c.classesShown);
        EXPECT_EQ(!form->sbJD->isHidden(), c.quarterShown);
        EXPECT_EQ(HasTab(*form, form->TAB_FL), c.unitsShown);
        EXPECT_EQ(!form->Bit_fxdata->isHidden(), c.unitsShown);
        // the year comes from the settings file, else this year; the quarter is this quarter, and
        // the years listed reach this year
        const QDate today = QDate::currentDate();
        EXPECT_EQ(form->sbND->currentText(), QStringLiteral("%1年").arg(today.year()));
        EXPECT_EQ(form->sbND->itemText(form->sbND->count() - 1), QStringLiteral("%1年").arg(today.year()));
        // Quarters are counted from 0 in the box, and integer division does the grouping: May
        // gives (5 - 1) / 3 = 1, the second entry, and December 11 / 3 = 3, the fourth.
        EXPECT_EQ(form->sbJD->currentIndex(), (today.month() - 1) / 3);
    }
}

// The report year of the settings written as a bare number: the box shows it as its list writes
// years, and the list opens on it, not on its first year.
TEST_F(UploadConsoleForm, TheYearOfTheSettingsIsChosenInTheList)
{
    ASSERT_TRUE(WriteIniStr(QString(), QStringLiteral("单位信息"), QStringLiteral("nd"), QStringLiteral("2015")));
    auto form = console(QStringLiteral("上报数据卸出"));
    EXPECT_EQ(form->sbND->currentText(), QStringLiteral("2015年"));
    EXPECT_EQ(form->sbND->currentIndex(), form->sbND->findText(QStringLiteral("2015年")));
    // If the list lacked 2015, both sides of the comparison above would be -1 and agree, so the
    // index must be above 0 as well.
    EXPECT_GT(form->sbND->currentIndex(), 0);
}

// The save dialog of an export proposes a file name: the unit's the first time, then the name
// chosen last.
TEST_F(UploadConsoleForm, TheExportProposesAFileName)
{
    auto form = console(QStringLiteral("上报数据卸出"));
    QStringList proposed;
    // Replaces the hook of console() to record what is proposed. The returned name has no
    // extension, so the second proposal, 备份.dat, shows that .dat is added to the chosen name.
    form->askSaveFile = [&](const QString &suggested) {
        proposed << suggested;
        return dir.filePath(QStringLiteral("备份"));
    };
    form->cbIncludeSQLScript->setChecked(false);
    // The database has to be opened first, since the export button is disabled until then. Two
    // exports follow: the first gets the unit's name proposed, the second the name just chosen.
    QTest::mouseClick(form->btConnectToDB, Qt::LeftButton);
    QTest::mouseClick(form->btDataExport, Qt::LeftButton);
    QTest::mouseClick(form->btDataExport, Qt::LeftButton);
    ASSERT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(u'\n').toStdString();
    EXPECT_EQ(proposed, (QStringList{QStringLiteral("第一中学.dat"), QStringLiteral("备份.dat")}));
}

TEST_F(UploadConsoleForm, FurnitureAloneWritesFourteenTablesAfterOpening)
{
    auto form = console(QStringLiteral("上报数据卸出"));
    form->askSaveFile = [this](const QString &) { return dir.filePath(QStringLiteral("up")); };   // typed without extension
    form->show();
    EXPECT_FALSE(form->btDataExport->isEnabled());   // until "打开(&O)"
    // Unticking these four leaves CheckBox2, furniture. The click is aimed at x = 6 because the
    // default is the centre of the widget, and a wide check box does not react to a click to the
    // right of its text.
    for (QCheckBox *b : {form->CheckBox1, form->CheckBox3, form->CheckBox4, form->CheckBox5})
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));   // on its box
    form->cbIncludeSQLScript->setChecked(false);
    QTest::mouseClick(form->btConnectToDB, Qt::LeftButton);
    ASSERT_TRUE(form->btDataExport->isEnabled()) << prompts.messages.join(u'\n').toStdString();
    // the list shows the tables of the file
    EXPECT_EQ(form->TableList->count(), 14);
    QTest::mouseClick(form->btDataExport, Qt::LeftButton);
    ASSERT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(u'\n').toStdString();
    EXPECT_TRUE(form->btDataExport->isEnabled());
    EXPECT_FALSE(form->btAbort->isEnabled());

    QFile file(dir.filePath(QStringLiteral("up.dat")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const BackupContent content = ReadBackupBytes(file.readAll());
    EXPECT_EQ(content.tables.size(), 14);
    EXPECT_TRUE(DecodeGbk(content.description).startsWith(QStringLiteral("备份内容:手工备份数据\r表数目:14\r")));
}

TEST_F(UploadConsoleForm, SplitWritesAFileForEachCheckedUnit)
{
    // Declared before the form, so it is destroyed after it; the form holds a function that refers
    // to it.
    quorin::test::TestDatabase receive(true);
    auto form = console(QStringLiteral("单位数据分离"));
    form->receiveDatabase = [&receive]() -> const db::Database & { return receive.db(); };
    // The tree is filled by hand with U1 and, nested among its children, U2, so the test does not
    // depend on how the units would be loaded.
    form->rz_hzfmb->setUnits({{QStringLiteral("U1"), QStringLiteral("U1.第一中学[1"),
                               {{QStringLiteral("U2"), QStringLiteral("U2.第二中学[1U2"), {}}}}});
    // Only the parent is ticked. Both files are expected, so the tick has to reach the child unit
    // as well.
    form->rz_hzfmb->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QTest::mouseClick(form->btConnectToDB, Qt::LeftButton);
    ASSERT_TRUE(form->Bit_fxdata->isEnabled()) << prompts.messages.join(u'\n').toStdString();
    QTest::mouseClick(form->Bit_fxdata, Qt::LeftButton);
    ASSERT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(u'\n').toStdString();
    // The files land in splitFolder, the `text` folder that console() names but does not create,
    // and they carry the unit's name without its code.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("text/第一中学.dat"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("text/第二中学.dat"))));
    EXPECT_TRUE(prompts.messages.last().startsWith(QStringLiteral("已写出2个上报文件")));
}

TEST_F(UploadConsoleForm, ASplitOfNoUnitIsRefused)
{
    quorin::test::TestDatabase receive(true);
    // R1 is there to be missed: a split that cleared the receive database before noticing that no
    // unit is ticked would remove it.
    receive.db().execute(QStringLiteral("insert into fitment (fitmentno, dwbm) values ('R1', 'U9')"));
    auto form = console(QStringLiteral("单位数据分离"));
    form->receiveDatabase = [&receive]() -> const db::Database & { return receive.db(); };
    QTest::mouseClick(form->btConnectToDB, Qt::LeftButton);
    QTest::mouseClick(form->RadioButton2, Qt::LeftButton);
    QTest::mouseClick(form->Bit_fxdata, Qt::LeftButton);
    ASSERT_FALSE(prompts.messages.isEmpty());
    EXPECT_EQ(prompts.messages.last(), QStringLiteral("请先在上报单位选择中勾选要分离的单位！"));
    EXPECT_EQ(receive.db().scalar(QStringLiteral("select count(*) from fitment")).toInt(), 1);
}

TEST_F(UploadConsoleForm, TheTableListClearsTheSelectedTablesAfterItsQuestion)
{
    auto form = console(QStringLiteral("汇总数据备份与恢复"));
    QTest::mouseClick(form->btConnectToDB, Qt::LeftButton);
    // The list shows captions, not table names, so fitment is looked up as 家具; MatchExactly keeps
    // out longer captions that contain the word.
    const QList<QListWidgetItem *> found = form->TableList->findItems(QStringLiteral("家具"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    found.first()->setSelected(true);

    // `answer` is the standing reply to questions, unlike the list `answers`, which is used up in
    // order.
    prompts.answer = false;
    form->DeleteData();
    EXPECT_EQ(count(QStringLiteral("fitment")), 2);
    prompts.answer = true;
    form->DeleteData();
    EXPECT_EQ(prompts.questions.last(), QStringLiteral("确定这1个表中的所有数据吗?"));
    EXPECT_EQ(prompts.kinds.last(), ui::Question::Remove);
    EXPECT_EQ(count(QStringLiteral("fitment")), 0);

    // The selected entry must still be listed after its table was emptied: the list then shrinks
    // by exactly one, while the table itself stays in the database.
    const int listed = form->TableList->count();
    form->DeleteFromList();   // the list only
    EXPECT_EQ(form->TableList->count(), listed - 1);
    EXPECT_TRUE(db().tableExists(QStringLiteral("fitment")));
}

TEST_F(UploadConsoleForm, AReceiveEmptiesTheReceiveDatabaseOnlyOnceTheDescriptionIsConfirmed)
{
    // the unit's upload file
    const QString path = dir.filePath(QStringLiteral("up.dat"));
    {
        DbBackup engine(db());
        UploadFileRequest file;
        file.fileName = path;
        file.includeScript = true;   // the script goes to the file for other programs, not to the clerk
        WriteUploadFile(engine, session.unitScopeOfVisibleUnits(), file);
        // Proves that the script is in the raw description; otherwise the later check that the
        // clerk sees no SQL would pass for nothing.
        ASSERT_TRUE(engine.readBackupInfo(path).contains(QStringLiteral("SQL脚本:")));
    }
    quorin::test::TestDatabase receive(true);
    // R1 of U9 is not in the upload file, so its presence tells whether the old data of the
    // receive database has been cleared.
    receive.db().execute(QStringLiteral("insert into fitment (fitmentno, dwbm) values ('R1', 'U9')"));
    auto form = console(QStringLiteral("数据载入"));
    form->receiveDatabase = [&receive]() -> const db::Database & { return receive.db(); };
    form->askOpenFile = [&path] { return path; };
    QStringList shown;
    // The function below captures goOn by reference, so changing it later steers the same form
    // through a cancelled and then an accepted receive.
    bool goOn = false;
    form->askViewInfo = [&](const QString &description) {
        shown << description;
        return goOn;
    };
    QTest::mouseClick(form->btConnectToDB, Qt::LeftButton);

    QTest::mouseClick(form->btDataImport, Qt::LeftButton);   // cancelled at the description
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("备份内容:手工备份数据")));
    EXPECT_FALSE(shown.first().contains(QStringLiteral("SQL")));
    // the old data that goes is the receive database's, not the unit's own
    EXPECT_EQ(prompts.questions.last(), QStringLiteral("注意：接收库中原有的数据将被清除（本单位的数据不受影响），恢复吗？"));
    // The clearing question was answered with yes, yet R1 is still there: clearing has to wait
    // until the description is accepted too.
    EXPECT_EQ(receive.db().scalar(QStringLiteral("select fitmentno from fitment")).toString(), QStringLiteral("R1"));
    EXPECT_TRUE(form->Edit1->text().isEmpty());

    goOn = true;
    QTest::mouseClick(form->btDataImport, Qt::LeftButton);
    ASSERT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(u'\n').toStdString();
    EXPECT_EQ(prompts.messages.last(), QStringLiteral("数据导入完成!"));
    EXPECT_EQ(receive.db().scalar(QStringLiteral("select count(*) from fitment")).toInt(), 2);
    EXPECT_EQ(receive.db().scalar(QStringLiteral("select count(*) from fitment where fitmentno='R1'")).toInt(), 0);
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("已接收"));
    EXPECT_TRUE(form->btDataImport->isEnabled());
}

// The clerk who asks before each table is asked about it by its register's caption, and the
// progress line names it so; the tables every upload file carries beside the registers' too.
TEST_F(UploadConsoleForm, TheTablesReachTheClerkByTheirCaptions)
{
    const QString path = dir.filePath(QStringLiteral("up.dat"));
    {
        DbBackup engine(db());
        UploadFileRequest file;
        file.fileName = path;
        WriteUploadFile(engine, session.unitScopeOfVisibleUnits(), file);
    }
    quorin::test::TestDatabase receive(true);
    auto form = console(QStringLiteral("数据载入"));
    form->receiveDatabase = [&receive]() -> const db::Database & { return receive.db(); };
    form->askOpenFile = [&path] { return path; };
    form->askViewInfo = [](const QString &) { return true; };
    QStringList lines;
    // The progress label is overwritten as the run goes on, so its text is copied at every signal;
    // afterwards only the last one could be read.
    QObject::connect(&form->engine(), &DbBackup::tableProgress, form.get(),
                     [&] { lines << form->pnTableName->text(); });
    QTest::mouseClick(form->btConnectToDB, Qt::LeftButton);
    form->rbQueryBeforeRestoreTable->setChecked(true);
    QTest::mouseClick(form->btDataImport, Qt::LeftButton);
    ASSERT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(u'\n').toStdString();
    EXPECT_EQ(receive.db().scalar(QStringLiteral("select count(*) from fitment")).toInt(), 2);

    // Counts the texts that begin with a given start. The callers include the character after the
    // name, a line break in questions and a space in progress lines, so that 家具 does not match a
    // longer caption beginning the same way.
    const auto startingWith = [](const QStringList &texts, const QString &start) {
        return std::count_if(texts.begin(), texts.end(), [&](const QString &t) { return t.startsWith(start); });
    };
    EXPECT_EQ(startingWith(prompts.questions, QStringLiteral("表:家具\n条件:")), 1) << prompts.questions.join(u'|').toStdString();
    EXPECT_EQ(startingWith(prompts.questions, QStringLiteral("表:fitment")), 0);
    EXPECT_GE(startingWith(lines, QStringLiteral("家具 ")), 1) << lines.join(u'|').toStdString();
    EXPECT_EQ(startingWith(lines, QStringLiteral("fitment ")), 0);
    EXPECT_GE(startingWith(lines, QStringLiteral("单位基本信息 ")), 1) << lines.join(u'|').toStdString();
    EXPECT_EQ(startingWith(lines, QStringLiteral("fmb ")), 0);
}

// What the engine refuses reaches the clerk as an error under the line "操作失败:", and the
// receive database stays as it was: a missing file, and a compressed body whose Adler-32 is wrong
// (the check value made again, so only the inflating finds it).
TEST_F(UploadConsoleForm, TheEnginesFailuresAreShownUnderOperationFailed)
{
    const QString path = dir.filePath(QStringLiteral("up.dat"));
    {
        DbBackup engine(db());
        UploadFileRequest file;
        file.fileName = path;
        file.includeScript = false;
        WriteUploadFile(engine, session.unitScopeOfVisibleUnits(), file);
    }
    QByteArray badAdler = transfer::test::ReadFile(path);
    // The last four bytes are the file's check value, so size - 5 is the last byte of the
    // compressed body, where zlib ends its Adler-32. In a 100-byte file that is byte 95. XOR with
    // 1 flips one bit, so the byte is sure to differ.
    badAdler[badAdler.size() - 5] = char(badAdler[badAdler.size() - 5] ^ 0x01);
    // Without a new check value the damage would be found by that check, and the error would not
    // be the one from the inflating.
    const QString damaged = transfer::test::WriteFile(dir.filePath(QStringLiteral("bad.dat")), transfer::test::Resealed(badAdler));
    const QString missing = dir.filePath(QStringLiteral("none.dat"));

    quorin::test::TestDatabase receive(true);
    receive.db().execute(QStringLiteral("insert into fitment (fitmentno, dwbm) values ('R1', 'U9')"));
    const struct {
        QString file, error;
    } cases[] = {
        {missing, QStringLiteral("操作失败:\n打开文件\"%1\"失败.").arg(missing)},
        {damaged, QStringLiteral("操作失败:\n数据解压失败")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        prompts.clear();
        auto form = console(QStringLiteral("数据载入"));
        form->receiveDatabase = [&receive]() -> const db::Database & { return receive.db(); };
        form->askOpenFile = [&c] { return c.file; };
        form->askViewInfo = [](const QString &) { return true; };
        QTest::mouseClick(form->btConnectToDB, Qt::LeftButton);
        QTest::mouseClick(form->btDataImport, Qt::LeftButton);
        EXPECT_EQ(prompts.errors, QStringList{c.error});
        EXPECT_EQ(prompts.messages.size(), 1) << prompts.messages.join(u'\n').toStdString();
        EXPECT_EQ(receive.db().scalar(QStringLiteral("select fitmentno from fitment")).toString(), QStringLiteral("R1"));
        EXPECT_TRUE(form->Edit1->text().isEmpty());
    }
}

TEST_F(UploadConsoleForm, TheCommandsOpenTheConsoleInTheirModes)
{
    ui::CommandRegistry registry;
    transferModule().registerCommands(registry);
    ASSERT_NE(registry.find(QStringLiteral("TfmMain")), nullptr);
    for (const QString &mode : ConsoleCommands()) {
        if (mode == QStringLiteral("上报数据卸出"))
            continue;   // the stamping command opens it
        const ui::Command *command = registry.find(mode);
        ASSERT_NE(command, nullptr) << mode.toStdString();
        EXPECT_TRUE(bool(command->factory)) << mode.toStdString();
    }
}


// A file of the staging tables as another unit's program writes it; the tables are emptied after.
QString StagedConsoleFile(const db::Database &db, const QString &path, const QStringList &tables)
{
    DbBackup engine(db);
    BackupRequest request;
    request.fileName = path;
    for (const QString &t : tables)
        request.tables << BackupTable{t, {}, {}, {}};
    engine.backup(request);
    for (const QString &t : tables)
        db.execute(QStringLiteral("delete from ") + t);
    return path;
}

TEST_F(UploadConsoleForm, TheIntakeModesTakeInTheirFilesAndAWrongQuarterNothing)
{
    // a unit's first quarter, its public resources and its property-rights declaration
    insert(db(), QStringLiteral("hzfmb_ls"), {{QStringLiteral("a7"), QStringLiteral("U2")}, {QStringLiteral("a1"), QStringLiteral("第二中学")},
                                              {QStringLiteral("a5"), QStringLiteral("2013-03-31")}, {QStringLiteral("yl2"), QStringLiteral("填报数据")},
                                              {QStringLiteral("tblx"), QStringLiteral("汇总单位")}});
    // The cover above is dated 2013-03-31 and this row says 2013 and 第一季度, so the sent data is the
    // first quarter of 2013 throughout; the cases below choose their quarter against that.
    insert(db(), QStringLiteral("gz11zj_ls"), {{QStringLiteral("dwbm"), QStringLiteral("U2")}, {QStringLiteral("nd"), QStringLiteral("2013")},
                                               {QStringLiteral("jd"), QStringLiteral("第一季度")}});
    insert(db(), QStringLiteral("vrk_wdgl_ls"), {{QStringLiteral("dwbm"), QStringLiteral("U2")}});
    insert(db(), QStringLiteral("n_tassetreg_ls"), {{QStringLiteral("comid"), QStringLiteral("U2")}, {QStringLiteral("sbnd"), QStringLiteral("2013")}});
    const QString kb = dir.filePath(QStringLiteral("kb.dat")), gg = dir.filePath(QStringLiteral("gg.dat")),
                  cq = dir.filePath(QStringLiteral("cq.dat"));
    DbBackup engine(db());
    // Three files are made, each with the cover table hzfmb_ls and one data table. Since writing a
    // file empties its tables, the cover row is inserted anew after each, which leaves one in
    // place after the last.
    for (const auto &[path, tables] :
         {std::pair{kb, QStringList{QStringLiteral("hzfmb_ls"), QStringLiteral("gz11zj_ls")}},
          std::pair{gg, QStringList{QStringLiteral("hzfmb_ls"), QStringLiteral("vrk_wdgl_ls")}},
          std::pair{cq, QStringList{QStringLiteral("hzfmb_ls"), QStringLiteral("n_tassetreg_ls")}}}) {
        StagedConsoleFile(db(), path, tables);
        // the cover row goes into the next file again
        insert(db(), QStringLiteral("hzfmb_ls"), {{QStringLiteral("a7"), QStringLiteral("U2")}, {QStringLiteral("a1"), QStringLiteral("第二中学")},
                                                  {QStringLiteral("tblx"), QStringLiteral("汇总单位")}});
    }
    // `quarter` is what the clerk picks, `message` the last message expected, with nullptr for not
    // checked, and `rows` the number of rows in `table` afterwards.
    struct Case {
        const char *mode, *quarter, *message, *table;
        QString file;
        int rows;
    };
    // The wrong quarter comes first on purpose: kb_gz11zj must still be empty after it. The second
    // case then takes the same file with the right quarter and finds 1 row.
    const Case cases[] = {
        {"快报接收", "第二季度", "请确定上报年度及季度是否正确", "kb_gz11zj", kb, 0},
        {"快报接收", "第一季度", "单位数据更新完成！", "kb_gz11zj", kb, 1},
        {"公共资源数据接收", "第一季度", nullptr, "vrk_wdgl", gg, 1},
        {"产权数据接收", "第一季度", nullptr, "n_tassetreg", cq, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        prompts.messages.clear();
        auto form = console(QString::fromUtf8(c.mode));
        // these files go into the main database; the receive database is only listed
        form->receiveDatabase = [] () -> const db::Database & { return db(); };
        form->askOpenFile = [&c] { return c.file; };
        form->askViewInfo = [](const QString &) { return true; };
        form->sbND->setCurrentText(QStringLiteral("2013年"));
        form->sbJD->setCurrentText(QString::fromUtf8(c.quarter));
        QTest::mouseClick(form->btConnectToDB, Qt::LeftButton);
        ASSERT_TRUE(form->btDataImport->isEnabled());
        QTest::mouseClick(form->btDataImport, Qt::LeftButton);
        ASSERT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(u'\n').toStdString();
        if (c.message) {
            EXPECT_EQ(prompts.messages.value(prompts.messages.size() - 1), QString::fromUtf8(c.message));
        }
        EXPECT_EQ(count(QString::fromUtf8(c.table), QStringLiteral("1=1")), c.rows);
        EXPECT_TRUE(form->btDataImport->isEnabled());
    }
    EXPECT_EQ(count(QStringLiteral("hzfmb_gg"), QStringLiteral("a7='U2'")), 1);
}

TEST_F(UploadConsoleForm, AnAnnualReportGoesUpAndComesInToTheSummaryImport)
{
    db().execute(QStringLiteral("update fmb set nd='2013'"));
    for (int i = 0; i < 11; ++i)
        insert(db(), QStringLiteral("apparatus"), {{QStringLiteral("fixtureno"), QStringLiteral("A%1").arg(i)}, {QStringLiteral("dwbm"), QStringLiteral("U1")},
                                                   {QStringLiteral("classifyno"), QStringLiteral("0101010101")}});
    // the unit writes its annual report
    auto up = console(QStringLiteral("年报数据上报"));
    up->cbIncludeSQLScript->setChecked(false);
    QString proposed;
    up->askSaveFile = [&](const QString &suggested) {
        proposed = suggested;
        return dir.filePath(QStringLiteral("nb.dat"));
    };
    up->sbND->setCurrentText(QStringLiteral("2013年"));
    QTest::mouseClick(up->btConnectToDB, Qt::LeftButton);
    QTest::mouseClick(up->btDataExport, Qt::LeftButton);
    ASSERT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(u'\n').toStdString();
    EXPECT_TRUE(proposed.startsWith(QStringLiteral("第一中学 2013年报上报数据"))) << proposed.toStdString();
    EXPECT_TRUE(prompts.messages.contains(QStringLiteral("确定要导出吗！")));

    // the supervising department receives it and hands the units on
    ui::CommandRegistry registry;
    registry.setHost(nullptr, &db(), &session);
    int handedOver = 0;
    ui::Command summaryImport;
    summaryImport.name = QStringLiteral("接收数据导入汇总数据库");
    summaryImport.caption = summaryImport.name;
    // The action only counts its calls. It is registered under the summary import's name, so the
    // test sees the hand-over without running a real import.
    summaryImport.action = [&handedOver](QWidget *) { ++handedOver; };
    registry.add(std::move(summaryImport));
    quorin::test::TestDatabase receive(true);
    QTemporaryDir program;
    // The program folder is shared by the whole test program. It is remembered here and put back
    // at the end, so that later tests find it as it was.
    const QString programDir = ProgramDir();
    SetProgramDir(program.path());
    // The first pass declines the eleven-class question and the second accepts it. handedOver is
    // not reset between them, so 0 and then 1 also shows that the refusal handed nothing on.
    for (bool goOn : {false, true}) {
        SCOPED_TRACE(goOn);
        ui::FormContext context = quorin::test::FormContextOf(*data, session, prompts, nullptr, &registry);
        context.args.insert(QStringLiteral("mode"), QStringLiteral("年报数据接收"));
        TfmMain in(context);
        in.receiveDatabase = [&receive]() -> const db::Database & { return receive.db(); };
        in.askOpenFile = [this] { return dir.filePath(QStringLiteral("nb.dat")); };
        in.askViewInfo = [](const QString &) { return true; };
        in.sbND->setCurrentText(QStringLiteral("2013年"));
        // Answers are used in the order the questions come; a new question between these two would
        // shift them.
        prompts.answers = {true, goOn};   // old data goes; the eleven-class question
        QTest::mouseClick(in.btConnectToDB, Qt::LeftButton);
        QTest::mouseClick(in.btDataImport, Qt::LeftButton);
        ASSERT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(u'\n').toStdString();
        EXPECT_EQ(prompts.questions.last(), QStringLiteral("注意：该单位分类为11类分类，是否继续？"));
        EXPECT_EQ(in.Edit1->text(), QStringLiteral("已接收"));
        // Eleven in both passes: declining stops only the hand-over, not the receive, and the
        // second pass replaces the rows of the first instead of making them 22.
        EXPECT_EQ(receive.db().scalar(QStringLiteral("select count(*) from apparatus")).toInt(), 11);
        EXPECT_EQ(handedOver, goOn ? 1 : 0);
    }
    // The received file is also kept under its own name in upimage below the program folder, which
    // is why that folder was redirected.
    EXPECT_TRUE(QFile::exists(program.filePath(QStringLiteral("upimage/nb.dat"))));
    SetProgramDir(programDir);
}

// The unit's upload names the unit whose file it makes and lists the tables of that file by their
// captions, in the file's order, following the classes ticked; the table commands still reach the
// tables by name.
TEST_F(UploadConsoleForm, TheUnitsUploadNamesTheUnitAndListsItsFilesTables)
{
    insert(db(), QStringLiteral("apparatus"), {{QStringLiteral("fixtureno"), QStringLiteral("A1")}, {QStringLiteral("dwbm"), QStringLiteral("U2")}});
    session.chooseDefaultUnit(QStringLiteral("U2"), QStringLiteral("第二中学"));
    auto form = console(QStringLiteral("上报数据卸出"));
    // isVisible() is true only when the window itself is shown, hence show() here; the last check
    // can do with isHidden() on a window that was not.
    form->show();
    EXPECT_TRUE(form->lbUploadUnit->isVisible());
    EXPECT_EQ(form->lbUploadUnit->text(), QStringLiteral("上报单位：第二中学（U2）"));
    EXPECT_EQ(form->pcDatabase->tabText(0), QStringLiteral("数据上报"));
    QTest::mouseClick(form->btConnectToDB, Qt::LeftButton);
    const auto listed = [&form] {
        QStringList texts;
        for (int i = 0; i < form->TableList->count(); ++i)
            texts << form->TableList->item(i)->text();
        return texts;
    };
    const QStringList all = listed();
    EXPECT_EQ(all.mid(0, 4), (QStringList{QStringLiteral("设备"), QStringLiteral("设备附件"), QStringLiteral("设备处置"),
                                          QStringLiteral("资产变动记录")}));
    EXPECT_TRUE(all.contains(QStringLiteral("单位基本信息")));
    EXPECT_TRUE(all.contains(QStringLiteral("家具")));
    EXPECT_FALSE(all.contains(QStringLiteral("alldatabase")));
    // every table by a caption (the lease contracts' is the leases' own, not of this program)
    for (const QString &text : all)
        if (text != QStringLiteral("fzj"))
            EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\p{Han}")))) << text.toStdString();

    QTest::mouseClick(form->CheckBox2, Qt::LeftButton, {}, QPoint(6, form->CheckBox2->height() / 2));
    EXPECT_FALSE(listed().contains(QStringLiteral("家具")));
    // Two entries go with the furniture class, 家具 and one more, so the list must shrink by 2 and
    // by nothing else.
    EXPECT_EQ(listed().size(), all.size() - 2);

    // An exact match is needed: 设备附件 and 设备处置 also contain 设备 and would be found by a looser
    // search.
    const QList<QListWidgetItem *> found = form->TableList->findItems(QStringLiteral("设备"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    found.first()->setSelected(true);
    prompts.answer = true;
    // DeleteData() has to turn the caption 设备 back into the table name; the emptied apparatus,
    // which held U2's A1, shows that it did.
    form->DeleteData();
    EXPECT_EQ(prompts.questions.last(), QStringLiteral("确定这1个表中的所有数据吗?"));
    EXPECT_EQ(count(QStringLiteral("apparatus")), 0);

    // the other modes name no unit
    EXPECT_TRUE(console(QStringLiteral("汇总数据上报"))->lbUploadUnit->isHidden());
}

// The receive says what it is: its page is "数据载入", its hint tells that the whole file goes to
// the receive database and on to "上报数据导入汇总库", and the class boxes only show.
TEST_F(UploadConsoleForm, TheReceiveSaysWhereTheFileGoes)
{
    auto form = console(QStringLiteral("数据载入"));
    EXPECT_EQ(form->pcDatabase->tabText(0), QStringLiteral("数据载入"));
    QStringList texts;
    for (const QLabel *label : form->pan_man->findChildren<QLabel *>())
        texts << label->text();
    EXPECT_EQ(texts, QStringList{QStringLiteral("友情提示：\n1.数据载入时，上报文件中的全部数据载入接收库，本单位的数据不受影响。\n"
                                                "2.载入后在“上报数据导入汇总库”中勾选单位，导入汇总库。")});
    EXPECT_FALSE(form->CheckBox1->isEnabled());
    EXPECT_TRUE(form->lbUploadUnit->isHidden());
}

TEST_F(UploadConsoleForm, TheSummarisedUploadWritesEveryCoverRow)
{
    auto form = console(QStringLiteral("汇总数据上报"));
    form->cbIncludeSQLScript->setChecked(false);
    QTest::mouseClick(form->btConnectToDB, Qt::LeftButton);
    QTest::mouseClick(form->btDataExport, Qt::LeftButton);
    ASSERT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(u'\n').toStdString();
    QFile file(dir.filePath(QStringLiteral("up.dat")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const BackupContent content = ReadBackupBytes(file.readAll());
    // Starts at -1 so that a file without fmb is not mistaken for one whose fmb is empty.
    int covers = -1;
    for (const FileTable &t : content.tables)
        if (t.name == QStringLiteral("fmb"))
            covers = t.rowCount;
    EXPECT_EQ(covers, 3);   // the own row and the unit library's two
    // The database's own fmb must still have one row: the library's two covers go into the file
    // only.
    EXPECT_EQ(count(QStringLiteral("fmb"), QStringLiteral("1=1")), 1);
}


TEST_F(UploadConsoleForm, AnAnnualSplitWritesEachCheckedUnitsReportWithItsOwnName)
{
    // The names U1学校 and U2学校 differ from those in the unit tree below, so the proposed file names
    // can be traced to hzfmb_nb and not to the tree.
    for (const char *unit : {"U1", "U2"})
        db().execute(QStringLiteral("insert into hzfmb_nb (dwdm,a7,a1,nd) values (?,?,?,'2013')"),
                     {QString::fromLatin1(unit), QString::fromLatin1(unit), QString::fromLatin1(unit) + QStringLiteral("学校")});
    auto form = console(QStringLiteral("单位数据分离"));
    form->receiveDatabase = []() -> const db::Database & { return db(); };   // only listed: the reports come from the main database
    // The split takes its kind from the export button's text, although the button is hidden in
    // this mode; the text must be set before the split starts.
    form->btDataExport->setText(QStringLiteral("年报卸出"));   // as a caller presets the annual split
    form->cbIncludeSQLScript->setChecked(false);
    form->sbND->setCurrentText(QStringLiteral("2013年"));
    QStringList proposed;
    // Each unit asks for its own file. The counter in the name gives nb1.dat and nb2.dat, so the
    // second does not overwrite the first.
    form->askSaveFile = [&](const QString &suggested) {
        proposed << suggested;
        return dir.filePath(QStringLiteral("nb%1.dat").arg(proposed.size()));
    };
    form->rz_hzfmb->setUnits({{QStringLiteral("U1"), QStringLiteral("U1.第一中学[1"),
                               {{QStringLiteral("U2"), QStringLiteral("U2.第二中学[1U2"), {}}}}});
    form->rz_hzfmb->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QTest::mouseClick(form->btConnectToDB, Qt::LeftButton);
    QTest::mouseClick(form->Bit_fxdata, Qt::LeftButton);
    ASSERT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(u'\n').toStdString();
    ASSERT_EQ(proposed.size(), 2);
    EXPECT_TRUE(proposed.at(0).startsWith(QStringLiteral("U1学校 2013年报上报数据")));
    EXPECT_TRUE(proposed.at(1).startsWith(QStringLiteral("U2学校 2013年报上报数据")));
    // U2's file is the one read, since the first could not show whether rows of the unit before
    // are carried along.
    const BackupContent second = ReadBackupBytes([this] {
        QFile f(dir.filePath(QStringLiteral("nb2.dat")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }());
    for (const FileTable &t : second.tables) {
        if (t.name == QStringLiteral("fitment_ls")) {
            // The set-up gave U1 and U2 one card each, so 2 here would mean that U1's card went
            // into U2's report.
            EXPECT_EQ(t.rowCount, 1);   // U2's desk only
        }
    }
}

}  // namespace
