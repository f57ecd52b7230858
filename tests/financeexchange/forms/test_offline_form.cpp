// The offline exchange centre driven as a clerk does: opened through its command, prepared, the
// package chosen in the file dialog, the steps pressed one by one, then the whole run asking
// before it replaces what the package's units hold.

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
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

// Drives the offline exchange form through its real buttons and checks what reaches the database,
// the list boxes, the captions and the operator. The fixture joins a seeded database and session
// with a form driver; helpers answer the modal file dialog, read list boxes and count rows.
// Messages, errors, questions and prepared answers gather in op across a test, so a test clears or
// sets them before checking a new stage. The long test builds on its own earlier steps: rows and
// form state left by one stage are the starting point of the next, so its blocks cannot be
// reordered.
class OfflineForm : public FinanceWorld, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        // The base goes first because startForms is handed the database and session that belong to
        // it.
        FinanceWorld::SetUp();
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // Clicks the button, choosing `path` in the file dialog it opens (cancelling it for none).
    static void clickChoosing(QWidget *form, const char *button, const QString &path)
    {
        // The click does not return while the modal dialog is open, so the answer is queued
        // beforehand and runs inside the dialog's own event loop. The path is captured by value. A
        // failed ASSERT here leaves only the lambda, not the test.
        QTimer::singleShot(0, [path] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(path);
            // QFileDialog's accept is protected while QDialog's is public; the call through the
            // base still reaches the override because it is virtual.
            static_cast<QDialog *>(dialog)->accept();
        });
        click(form, button);
    }
    // Texts come back in row order, so comparing them also checks the order of the tables.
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

// Runs one form through two packages: single steps, a refused whole run, a cancelled one, then a
// fuller package step by step and as an accepted whole run.
TEST_F(OfflineForm, Clerk)
{
    using assets::test::ExpectCommands;
    ExpectCommands(db(), financeExchangeModule(), u"数据传送"_s,
                   {{"财政离线数据交换", u"财政离线数据交换", "frm_jqgstovrk", u"财政离线数据交换中心", false,
                     u"数据传送/财政部久其接口"}});

    // The directory is deleted with this object, and the archive in it is read again by the whole
    // run further down, so it must live as long as the test.
    QTemporaryDir dir;
    // The code rows below give their values in this order, so 0012 is the STDCODE and 财务科 the
    // STDNAME that are later looked for in classify.
    const QStringList codeColumns = {u"G_ID"_s, u"RWID"_s, u"STDCODE"_s, u"STDNAME"_s};
    const QHash<QString, QString> school = {{u"DANWXZID"_s, u"2"_s}, {u"DANWFLID"_s, u"11"_s}, {u"ORGLEVELID"_s, u"3"_s}};
    const QString archive = MakeOfflinePackage(
        dir.path(), {TaskTable(u"sys_orgunit.data"_s, TaskKind::Cover,
                               {CoverValues(u"110101"_s, u"A1"_s, u"一号学校"_s, school),
                                CoverValues(u"110102"_s, u"A2"_s, u"二号学校"_s, school)}),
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
    // The package's units A1 and A2 are stored under the codes A1-6 and A2-6, which the later
    // queries use too.
    EXPECT_EQ(count(u"select count(*) from hzfmb where dwdm in ('A1-6', 'A2-6') and updwdm='U1'"_s), 2);
    click(form.get(), "Button2");
    // Enter after a step starts no other step: the fetch would drop the package taken
    bool fetchAsked = false;
    QTimer fetchGuard;   // answers a file dialog the key would open, and only that one
    fetchGuard.setSingleShot(true);
    QObject::connect(&fetchGuard, &QTimer::timeout, [&fetchAsked] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            fetchAsked = true;
            dialog->reject();
        }
    });
    fetchGuard.start(0);
    // With no focused widget the key goes to the form itself, so the check still runs.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key_Return);
    // Without this stop a guard that has not fired would stay pending and could reject the file
    // dialog of a later clickChoosing.
    fetchGuard.stop();
    EXPECT_FALSE(fetchAsked);
    EXPECT_EQ(items(form->ListBox1), (QStringList{u"sys_orgunit.data"_s, u"JC_BM.data"_s, u"JC_ZY.data"_s}));
    click(form.get(), "Button3");
    // the package's department, once for each of its units
    EXPECT_EQ(count(u"select count(*) from classify where classify='单位' and code='0012' and name='财务科'"
                    u" and dwbm in ('A1-6', 'A2-6')"_s), 2);
    // This count has no unit filter: the keeper is expected in one row altogether, unlike the
    // department, which has a row for each unit.
    EXPECT_EQ(count(u"select count(*) from classify where classify='领/管员' and code='0101' and name='李四'"_s), 1);
    EXPECT_EQ(op.errors, QStringList());

    // the whole run asks before it replaces the cards a unit holds; 否 writes nothing
    const AssetKind &equipment = KindOf(u"equipment"_s);
    // Only A2-6 gets a card, so the question must begin its list with that unit; A1-6, which has
    // just a cover row, must not come before it.
    assets::test::InsertRow(db(), equipment.table, {{equipment.unitColumn, u"A2-6"_s}, {equipment.codeColumn, u"9"_s}});
    // Marks a stored cover row, so that a refused run which still rewrote it would be noticed.
    db().execute(u"update hzfmb set a1='改过' where dwdm='A1-6'"_s);
    op.answers = {false};
    clickChoosing(form.get(), "BitBtn3", archive);
    // Exactly one question so far also shows that the single steps above asked nothing.
    ASSERT_EQ(op.questions.size(), 1);
    EXPECT_TRUE(op.questions[0].startsWith(u"将替换以下单位已有的资产卡片、处置记录和财政报表：A2-6"_s))
        << op.questions[0].toStdString();
    EXPECT_EQ(op.kinds, QList<ui::Question>{ui::Question::Remove});
    EXPECT_EQ(count(u"select count(*) from hzfmb where a1='改过'"_s), 1);
    EXPECT_EQ(count(u"select count(*) from "_s + equipment.table), 1);
    // Refusing leaves the whole run available, whereas cancelling the file dialog, checked next,
    // closes it.
    EXPECT_TRUE(form->BitBtn3->isEnabled());

    // a run whose package is not chosen ends there and needs 准备 again
    clickChoosing(form.get(), "BitBtn3", QString());
    EXPECT_FALSE(form->BitBtn3->isEnabled());
    EXPECT_FALSE(form->Panel1->isVisible());
    EXPECT_EQ(form->Button1->text(), u"取文件"_s);
    EXPECT_EQ(form->ListBox1->count(), 0);
    op.messages.clear();
    click(form.get(), "Button2");
    EXPECT_EQ(op.messages, QStringList{u"请先取文件"_s});

    // a fuller package, step by step: a report of each unit, a disposed equipment card of the
    // second and its confirmation
    db().execute(u"insert into jc_assetcatalog (rwid, stdcode) values ('5', '2010104')"_s);
    // The two disposal tables are joined by these columns: the item's MASTERGUID H1 names the
    // header's G_ID, and its CARDGUID C5 names the card.
    const QStringList headColumns{u"G_ID"_s, u"CARDSORTID"_s, u"CONFIRMDATE"_s, u"PIZWH"_s, u"PIZDW"_s};
    const QStringList itemColumns{u"ORGNVALUE"_s, u"ZHANGMJZ"_s, u"MASTERGUID"_s, u"CARDGUID"_s, u"REMARK"_s};
    QTemporaryDir fullDir;
    const QString full = MakeOfflinePackage(
        fullDir.path(),
        {TaskTable(u"sys_orgunit.data"_s, TaskKind::Cover,
                   {CoverValues(u"110101"_s, u"A1"_s, u"一号学校"_s, school),
                    CoverValues(u"110102"_s, u"A2"_s, u"二号学校"_s, school)}),
         TaskTable(u"MOF_BalanceSheetXZ.data"_s, TaskKind::BalanceXz,
                   {{{u"G_ID"_s, u"X1"_s}, {u"BILLDATE"_s, u"2012-12-31"_s}, {u"ORGCODE"_s, u"110101"_s},
                     {u"ZICHJNC"_s, u"10.5"_s}}}),
         TaskTable(u"ENYJGQKB.data"_s, TaskKind::Personnel,
                   {{{u"G_ID"_s, u"P1"_s}, {u"BILLDATE"_s, u"2012-12-31"_s}, {u"DANWBM"_s, u"110102"_s}}}),
         TaskTable(u"GD_AssetCard_H.data"_s, TaskKind::Card,
                   {{{u"G_ID"_s, u"C5"_s}, {u"BILLTAG"_s, u"1352"_s}, {u"BILLSTDCODE"_s, u"C5"_s},
                     {u"CATALOGID"_s, u"5"_s}, {u"STDNAME"_s, u"打印机"_s}, {u"ORGCODE"_s, u"110102"_s},
                     {u"WEICZ"_s, u"0"_s}, {u"QTY"_s, u"1"_s}, {u"ORGNVALUE"_s, u"100"_s},
                     {u"BUILDDATE"_s, u"2012-03-04"_s}, {u"DISPDATE"_s, u"2013-01-02"_s}}}),
         {u"GD_AssetDisMOF_H_1.data"_s, headColumns, {{u"H1"_s, u"1352"_s, u"2013-01-05"_s, u"批1"_s, u""_s}}},
         {u"GD_AssetDisMOF_I_1.data"_s, itemColumns, {{u"10"_s, u"4"_s, u"H1"_s, u"C5"_s, u"甲"_s}}}});
    // Preparing again makes BitBtn3 available for the whole run at the end. Button1 itself works
    // without it, as the other test shows.
    click(form.get(), "BitBtn1");
    clickChoosing(form.get(), "Button1", full);
    click(form.get(), "Button12");
    const auto reportRows = [this](const QString &sheet) {
        return count(u"select count(*) from n_czb_gzbb where biaoshi='%1' and dwbm in ('A1-6', 'A2-6')"_s.arg(sheet));
    };
    click(form.get(), "Button4");
    // The list shows the tables of the latest step only; the cover table taken just before is gone
    // from it.
    EXPECT_EQ(items(form->ListBox2), QStringList{u"MOF_BalanceSheetXZ.data"_s});
    // The single balance record of the package, for the first unit, becomes 21 rows; the one
    // personnel record of the second becomes 18.
    EXPECT_EQ(reportRows(u"行政资产负债表"_s), 21);
    click(form.get(), "Button5");   // the package has no such table: nothing to take
    // A step whose table is absent still ends as completed, not as an error.
    EXPECT_EQ(form->StatusBar1->currentMessage(), u"完成！"_s);
    click(form.get(), "Button6");
    EXPECT_EQ(reportRows(u"机构人员情况表"_s), 18);
    const AssetDisposals &disposals = equipment.disposals;
    // Reads one column or expression, such as count(*), from the disposal of card C5. The kind
    // condition is added only where the asset kind names a kind column.
    const auto disposalRow = [this, &disposals](const QString &column) {
        QString sql = u"select %1 from %2 where %3='C5'"_s.arg(column, disposals.table, disposals.identifierColumn);
        if (!disposals.kindColumn.isEmpty())
            sql += u" and %1='%2'"_s.arg(disposals.kindColumn, disposals.kindValue);
        return db().scalar(sql).toString();
    };
    click(form.get(), "Button7");
    // Filtering by identifier leaves out the card inserted by hand, which is in the same unit.
    EXPECT_EQ(count(u"select count(*) from %1 where %2='C5' and %3='A2-6'"_s.arg(
                  equipment.table, equipment.identifierColumn, equipment.unitColumn)),
              1);
    EXPECT_EQ(disposalRow(u"count(*)"_s), u"1"_s);
    click(form.get(), "Button9");
    // The header's confirmation date is 2013-01-05 and the card's own DISPDATE 2013-01-02, so the
    // value shows that the confirmation was applied.
    EXPECT_EQ(disposalRow(equipment.exchange.disposalDate), u"2013-01-05"_s);
    EXPECT_EQ(op.errors, QStringList());

    // the whole run again, answered 是: the units' rows are replaced, not doubled
    op.messages.clear();
    op.answers = {true};
    clickChoosing(form.get(), "BitBtn3", full);
    ASSERT_FALSE(op.messages.isEmpty());
    EXPECT_TRUE(op.messages.back().startsWith(u"完成！"_s)) << op.messages.back().toStdString();
    // A completed run closes the form's steps just as a cancelled one does, so another run needs
    // preparing first.
    EXPECT_FALSE(form->BitBtn3->isEnabled());
    EXPECT_FALSE(form->Panel1->isVisible());
    // Had the run added to the rows of the single steps, the counts would be 42 and 36 instead of
    // 21 and 18.
    EXPECT_EQ(reportRows(u"行政资产负债表"_s), 21);
    EXPECT_EQ(reportRows(u"机构人员情况表"_s), 18);
    EXPECT_EQ(disposalRow(u"count(*)"_s), u"1"_s);
    EXPECT_EQ(disposalRow(equipment.exchange.disposalDate), u"2013-01-05"_s);
    EXPECT_EQ(op.errors, QStringList());
}

// A package that is none, and one whose table lacks a column: each told in Chinese naming its file,
// nothing taken in.
TEST_F(OfflineForm, ABadPackageIsNamed)
{
    QTemporaryDir dir;
    const QString notArchive = dir.filePath(u"改名的文本.dzp"_s);
    {
        // The inner scope closes the file, so its text is written out before the form reads it.
        QFile text(notArchive);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("这不是数据包\r\n");
    }
    const QStringList itemColumns{u"ORGNVALUE"_s, u"ZHANGMJZ"_s, u"MASTERGUID"_s, u"REMARK"_s};   // no CARDGUID
    // The header table has no PIZDW column either, yet the message expected below names only
    // CARDGUID.
    const QString lacking = MakeOfflinePackage(
        dir.path(), {{u"GD_AssetDisMOF_H_1.data"_s, {u"G_ID"_s, u"CARDSORTID"_s, u"CONFIRMDATE"_s, u"PIZWH"_s},
                      {{u"H1"_s, u"1352"_s, u"2013-01-05"_s, u"批1"_s}}},
                     {u"GD_AssetDisMOF_I_1.data"_s, itemColumns, {{u"10"_s, u"4"_s, u"H1"_s, u"甲"_s}}}});

    auto form = open<Tfrm_jqgstovrk>();
    clickChoosing(form.get(), "Button1", notArchive);
    // An ASSERT, because the next lines index the first error.
    ASSERT_EQ(op.errors.size(), 1) << op.messages.join(u'|').toStdString();
    EXPECT_TRUE(op.errors[0].contains(u"改名的文本.dzp"_s)) << op.errors[0].toStdString();
    EXPECT_TRUE(op.errors[0].contains(u"压缩文件"_s)) << op.errors[0].toStdString();
    EXPECT_EQ(form->Button1->text(), u"取文件"_s);
    EXPECT_EQ(form->ListBox1->count(), 0);
    op.messages.clear();
    // A failed fetch counts as no fetch: the step answers as it does before any package is taken.
    click(form.get(), "Button9");
    EXPECT_EQ(op.messages, QStringList{u"请先取文件"_s});

    clickChoosing(form.get(), "Button1", lacking);
    // The fetch accepts this package; the missing column is found only by the step that uses the
    // table, and is told as a message rather than an error.
    EXPECT_EQ(form->Button1->text(), u"读取完成"_s);
    op.messages.clear();
    click(form.get(), "Button9");
    EXPECT_EQ(op.messages, QStringList{u"文件GD_AssetDisMOF_I_1.data缺少列CARDGUID"_s});
    EXPECT_NE(form->StatusBar1->currentMessage(), u"完成！"_s);
    EXPECT_TRUE(form->Button1->isEnabled()) << "the steps are offered again";
}

}  // namespace quorin::financeexchange::test
