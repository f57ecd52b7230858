// The download and the direct report as a clerk drives them: the units picked in their lists, the
// download pressed; a unit checked in the tree and the report started.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "FormTestContext.h"
#include "NetworkFixture.h"
#include "core/data/AssetKinds.h"
#include "core/data/DataModule.h"
#include "core/data/DbSettings.h"
#include "networkexchange/forms/TFrm_ssjk.h"
#include "networkexchange/forms/Tfrm_frommainint.h"

namespace quorin::networkexchange::test {
namespace {

using namespace Qt::StringLiterals;

using DownloadFormsTest = NetworkDb;

// Walks the list down with the arrow key, as a clerk does, to the entry whose text begins with the
// identifier.
void Pick(QComboBox *list, const QString &id)
{
    list->setFocus();
    // The space after the identifier keeps a short code from matching a longer one: "10" does not
    // stop at "102 网络一中". At most one press per entry is sent, so an identifier the list lacks
    // ends the loop instead of spinning on the last entry.
    for (int i = 0; i < list->count() && !list->currentText().startsWith(id + u' '); ++i)
        QTest::keyClick(list, Qt::Key_Down);
    ASSERT_TRUE(list->currentText().startsWith(id + u' ')) << id.toStdString();
}

TEST_F(DownloadFormsTest, ClerkPicksBothUnitsAndDownloads)
{
    // Locals go in reverse order: the form first, then the prompts and data, and net last, so the
    // connection handed to data outlives both data and the form.
    SecondDatabase net(database(), u"net"_s);
    CreateNetworkTables(net.db());
    AddServerUnit(net.db(), u"A01"_s, u"101"_s, u"网络一中"_s);
    AddServerUnit(net.db(), u"A02"_s, u"102"_s, u"网络一中"_s);   // one name, two units
    // The only device of the network side belongs to COMID 102, so the row arrives only if the
    // second of the two namesakes was picked; the list entry therefore has to be told apart by its
    // identifier, not by its name.
    net.db().execute(u"insert into tdevice (classno, dvcode, dvname, comid) values ('060101', 'N1', '电脑', '102')"_s);
    addCardsOfEveryKind(u"U2"_s, u"2"_s);

    TDataM1 data(db());
    data.useDatabase(QString::fromLatin1(kRoleNetworkEdition), net.db());
    quorin::test::PromptRecorder prompts;
    Tfrm_frommainint form(quorin::test::FormContextOf(data, session, prompts));
    form.show();
    EXPECT_EQ(form.objectName(), u"frm_frommainint"_s);
    auto *button = form.findChild<QPushButton *>(u"Button1"_s);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), u"从服务器数据库中取出数据"_s);
    EXPECT_FALSE(form.findChild<QWidget *>(u"Panel6"_s)->isVisible());

    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_FALSE(prompts.messages.isEmpty());
    EXPECT_EQ(prompts.messages.last(), u"请选择要导入的单位"_s);

    Pick(form.findChild<QComboBox *>(u"DBLookupComboBox1"_s), u"102"_s);
    Pick(form.findChild<QComboBox *>(u"DBLookupComboBox2"_s), u"U2"_s);
    prompts.messages.clear();
    // mouseClick delivers the press and release before it returns and the download runs within it,
    // so the button, the table and the label can be checked straight away.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(button->isEnabled());
    const AssetKind &equipment = KindOf(u"equipment"_s);
    // The row lands under the local unit U2 and not under COMID 102, and keeps its network code
    // N1; filtering by that code leaves out the cards U2 had before.
    EXPECT_EQ(count(equipment.table, u"%1='U2' and %2='N1'"_s.arg(equipment.unitColumn, equipment.codeColumn)), 1);
    // the label keeps the last progress text: the only row read
    EXPECT_EQ(form.findChild<QLabel *>(u"Label1"_s)->text(), u"总共1条记录导入设备库第  1条记录"_s);
    EXPECT_TRUE(prompts.messages.join(u'\n').contains(u"数据库无文物记录"_s)) << prompts.messages.join(u'|').toStdString();
}

// The web edition knowing the own unit U1 and U2 (by its code with a dash), and the tree file of
// the two.
class DirectReportFormTest : public NetworkDb {
protected:
    void SetUp() override
    {
        NetworkDb::SetUp();
        m_web = std::make_unique<SecondDatabase>(database(), u"web"_s);
        CreateWebEdition(web());
        CreateReportSetTables(db());
        CreateReportSetTables(web());
        // The local U2 is U-2 here, so it is found by comparing codes without dashes, while U1
        // matches as it stands.
        web().execute(u"insert into hzfmb (dwdm, a1, tblx) values ('U-2', '第二中学', '填报单位'), ('U1', '第一中学', '填报单位')"_s);
        m_tree = m_dir.filePath(u"Bm_TreeBulid.txt"_s);
        QFile file(m_tree);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The leading tab puts U2 one level below U1, giving one top item with one child. The
        // local QFile closes and flushes when SetUp ends, before a test loads the path.
        file.write(u"U1.第一中学\r\n\tU2.第二中学[1U2]\r\n"_s.toUtf8());
    }
    void TearDown() override { m_web.reset(); }

    const db::Database &web() const { return m_web->db(); }

    std::unique_ptr<SecondDatabase> m_web;
    QTemporaryDir m_dir;
    QString m_tree;
};

TEST_F(DirectReportFormTest, ClerkChecksAUnitAndReportsIt)
{
    // the unit checked and the own unit above it, partly checked, are both reported
    addCardsOfEveryKind(u"U2"_s, u"2"_s);

    TDataM1 data(db());
    data.useDatabase(QString::fromLatin1(kRoleWebEdition), web());
    quorin::test::PromptRecorder prompts;
    TFrm_ssjk form(quorin::test::FormContextOf(data, session, prompts));
    form.loadTree(m_tree);
    form.show();
    EXPECT_EQ(form.windowTitle(), u"数据直报接口"_s);
    auto *units = form.findChild<QTreeWidget *>(u"rz_hzfmb"_s);
    ASSERT_TRUE(units && units->topLevelItemCount() == 1 && units->topLevelItem(0)->childCount() == 1);
    units->topLevelItem(0)->child(0)->setCheckState(0, Qt::Checked);

    QTest::mouseClick(form.findChild<QPushButton *>(u"BitBtn3"_s), Qt::LeftButton);
    ASSERT_FALSE(prompts.messages.isEmpty());
    EXPECT_EQ(prompts.messages.last(), u"数据处理完成！"_s);
    EXPECT_TRUE(form.findChild<QPlainTextEdit *>(u"Memo1"_s)->toPlainText().contains(u"正在导设备表"_s));
    // The field ends on the web edition's code of the child, U-2, not on the tree's U2.
    EXPECT_EQ(form.findChild<QLineEdit *>(u"Sdwbm"_s)->text(), u"U-2"_s);
    const AssetKind &equipment = KindOf(u"equipment"_s);
    EXPECT_EQ(web().scalar(u"select count(*) from %1 where %2='U-2'"_s.arg(equipment.table, equipment.unitColumn)).toInt(), 1);
}

TEST_F(DirectReportFormTest, AFailingUnitIsToldAtOnceAndTheNextGoesOn)
{
    // the web edition keeps an equipment number once, and another unit there holds the own unit's
    const AssetKind &equipment = KindOf(u"equipment"_s);
    // One card per unit keeps the outcomes apart: E5 of U1 meets a number already taken, E6 of U2
    // meets none.
    addCard(u"equipment"_s, u"E5"_s, u"U1"_s);
    addCard(u"equipment"_s, u"E6"_s, u"U2"_s);
    web().execRaw(u"create unique index ux_web_equipment on %1 (%2)"_s.arg(equipment.table, equipment.codeColumn));
    // The report clears only the rows of the unit it replaces, so this E5 under W3 survives the
    // clearing of U1, and the insert of U1's own E5 breaks the unique index.
    web().execute(u"insert into %1 (%2, %3) values ('E5', 'W3')"_s.arg(equipment.table, equipment.codeColumn,
                                                                        equipment.unitColumn));

    TDataM1 data(db());
    data.useDatabase(QString::fromLatin1(kRoleWebEdition), web());
    quorin::test::PromptRecorder prompts;
    TFrm_ssjk form(quorin::test::FormContextOf(data, session, prompts));
    form.loadTree(m_tree);
    form.show();
    form.findChild<QTreeWidget *>(u"rz_hzfmb"_s)->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QTest::mouseClick(form.findChild<QPushButton *>(u"BitBtn3"_s), Qt::LeftButton);

    // the failure said with its reason before the next unit ran, then the end naming it
    ASSERT_EQ(prompts.messages.size(), 2) << prompts.messages.join(u'|').toStdString();
    EXPECT_TRUE(prompts.messages.first().startsWith(u"error: 第一中学 数据上传失败！"_s)) << prompts.messages.first().toStdString();
    EXPECT_GT(prompts.messages.first().size(), u"error: 第一中学 数据上传失败！"_s.size());
    EXPECT_TRUE(prompts.messages.last().startsWith(u"数据处理完成！"_s));
    EXPECT_TRUE(prompts.messages.last().contains(u"第一中学"_s));
    // E6 under U-2 shows that the rollback of U1 did not end the run.
    EXPECT_EQ(web().scalar(u"select count(*) from %1 where %2='U-2' and %3='E6'"_s.arg(
                               equipment.table, equipment.unitColumn, equipment.codeColumn))
                  .toInt(),
              1);
}

TEST_F(DownloadFormsTest, TheUnitTreeShowsAUnitsCodeNameAndLevelCodeWholeAndManyUnitsAtOnce)
{
    QTemporaryDir dir;
    const QString tree = dir.filePath(u"Bm_TreeBulid.txt"_s);
    const QString unit = u"100000002.示范市第一中学附属实验学校[000001]"_s;
    {
        // The inner block closes the file, which flushes it, before loadTree reads it.
        QFile file(tree);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((u"100000001.示范市教育局\r\n\t"_s + unit + u"\r\n"_s).toUtf8());
    }
    TDataM1 data(db());
    quorin::test::PromptRecorder prompts;
    TFrm_ssjk form(quorin::test::FormContextOf(data, session, prompts));
    form.loadTree(tree);
    form.show();
    auto *units = form.findChild<QTreeWidget *>(u"rz_hzfmb"_s);
    ASSERT_TRUE(units);
    // The child row needs two steps of indentation, one for the root's decoration and one for its
    // own depth, then the check box, then the text. With an indentation of 20, a box of 13 and a
    // text of 300 pixels that is 40 + 13 + 300 = 353.
    const int wanted = 2 * units->indentation() + units->style()->pixelMetric(QStyle::PM_IndicatorWidth)
                       + units->fontMetrics().horizontalAdvance(unit);
    EXPECT_GE(units->viewport()->width(), wanted);
    // Measured from a laid-out row, so the bound follows font and style: rows of 20 pixels ask for
    // a viewport of at least 300.
    const int row = units->visualItemRect(units->topLevelItem(0)).height();
    EXPECT_GE(units->viewport()->height(), 15 * row);
}

}  // namespace
}  // namespace quorin::networkexchange::test
