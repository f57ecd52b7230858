// The older approval of disposal declarations as the supervising department uses it: a unit's
// tables received from a folder into the unit picked in the list, a row marked and approved with
// the number and opinion asked, and the approval found by the query.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "FormDriver.h"
#include "WorkflowDb.h"
#include "office/ParadoxTable.h"
#include "report/LaidOutDocument.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"
#include "workflow/forms/DeclarationApprovalForms.h"

namespace quorin::workflow::test {
namespace {

using namespace Qt::StringLiterals;

class DeclarationApprovalForms : public WorkflowDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        WorkflowDb::SetUp();
        seedUnitLibrary();
        startForms(db(), session);
        for (const char *table : {"yq_cx", "jg_cx", "tempsjsh"})
            db().execute(u"delete from "_s + QString::fromLatin1(table));
        db().execute(u"delete from users where userid=?"_s, {session.CurUserID});
        db().execute(u"insert into users (userid, displayname, groups) values (?, ?, '主管审核组')"_s,
                     {session.CurUserID, session.CurUserName});
    }
    void TearDown() override
    {
        stopForms();
        WorkflowDb::TearDown();
    }

    // Moves the form's unit list down to U2 and clicks it.
    static void pickU2(ui::UnitListPanel *units)
    {
        ASSERT_TRUE(units->drillDown());
        const QStringList codes = column(units->grid(), u"a7"_s);
        ASSERT_TRUE(codes.contains(u"U2"_s));
        clickGridRow(units->grid(), int(codes.indexOf(u"U2"_s)), u"a1"_s);
        ASSERT_EQ(units->currentUnitCode(), u"U2"_s);
    }

    QTemporaryDir m_dir;
};

TEST_F(DeclarationApprovalForms, TheCommandsOpenTheirForms)
{
    assets::test::ExpectCommands(db(), workflowModule(), u"审批管理"_s,
                                 {{"设备处置审批", u"设备处置审批", "Tfrm_bshs", u"汇总单位报损审核管理", {}, u"处置管理"},
                                  {"家具处置审批", u"家具处置审批", "Tfrm_bsjjhs", u"汇总单位报损审核管理"},
                                  {"房屋处置审批", u"房屋处置审批", "Tfrm_bsjjhs", u"汇总单位报损审核管理"},
                                  {"土地处置审批", u"土地处置审批", "Tfrm_bsjjhs", u"汇总单位报损审核管理"},
                                  {"处置申报数据接收", u"处置申报数据接收", "Tfrm_czsbjs", u"资产处置申报接收"},
                                  {"资产处置申报审批查询", u"资产处置申报审批查询", "Tfrm_czsbb", u"处置审批查询"}});
}

// Received into U2, one of two cards of the same number marked and approved; the query by number
// finds it.
TEST_F(DeclarationApprovalForms, AReceivedDeclarationIsMarkedApprovedAndFound)
{
    office::ParadoxTable table;
    table.fields = {{u"dwbm"_s, office::ParadoxType::Alpha, 20},
                    {u"fixtureno"_s, office::ParadoxType::Alpha, 20},
                    {u"name"_s, office::ParadoxType::Alpha, 40},
                    {u"num"_s, office::ParadoxType::Long, 0},
                    {u"price"_s, office::ParadoxType::Number, 0}};
    table.rows << QVariantList{u"U2"_s, u"E1"_s, u"电脑"_s, 2, 3000.0} << QVariantList{u"U2"_s, u"E1"_s, u"电脑"_s, 1, 2000.0};
    table.write(m_dir.filePath(u"yqczsb.db"_s));

    {
        auto receiving = open<Tfrm_czsbjs>();
        type(receiving->DirectoryListBox1, m_dir.path());
        click(receiving.get(), "Button1");
        EXPECT_EQ(op.messages.value(0), u"设备数据----你所选的单位与将导入单位不一致!"_s);
        pickU2(receiving->units);
        EXPECT_EQ(receiving->Label3->text(), u"U2"_s);
        click(receiving.get(), "Button1");
        EXPECT_EQ(count(u"yq_cx"_s, u"dwbm='U2'"_s), 2);
        EXPECT_EQ(db().scalar(u"select sum(num) from yq_cx"_s).toInt(), 3);
    }

    auto approval = open<Tfrm_bshs>();
    EXPECT_EQ(approval->Button2->text(), u"保存审批"_s);
    // without a unit under approval nothing is asked
    click(approval.get(), "Button2");
    EXPECT_EQ(op.messages.last(), u"请先选择要审批的单位！"_s);
    pickU2(approval->units);
    EXPECT_EQ(approval->unitUnderApproval(), u"U2"_s);
    ASSERT_EQ(approval->DBGrid1->model()->rowCount(), 2);
    clickGridRow(approval->DBGrid1, 1, u"zgsh"_s);
    EXPECT_EQ(approval->DBGrid1->value(1, u"zgsh"_s).toString(), u"通过审核"_s);
    approval->DateTimePicker1->setDate(QDate(2024, 5, 6));
    op.texts = {u"财资[2024]7号"_s, u"同意"_s};
    click(approval.get(), "Button2");
    EXPECT_EQ(op.messages.last(), u"已审批1条申报数据。数据保存完成！请重新更新未审核数据？"_s);
    EXPECT_EQ(count(u"yq_cx"_s, u"zgsh='通过审核' and fileno='财资[2024]7号' and price=2000"_s), 1);

    auto query = open<Tfrm_czsbb>();
    for (const char *page : {"TabSheet1", "TabSheet2", "TabSheet4", "TabSheet5"})
        EXPECT_NE(query->findChild<QWidget *>(QString::fromLatin1(page)), nullptr) << page;
    query->CheckBox3->setChecked(true);
    type(query->pwh, u"7号"_s);
    click(query.get(), "Button1");
    ASSERT_EQ(query->DBGrid1->model()->rowCount(), 1);
    EXPECT_EQ(query->DBGrid1->value(0, u"ps_data"_s).toString(), u"2024-05-06"_s);
    EXPECT_EQ(query->DBGrid1->value(0, u"spyj"_s).toString(), u"同意"_s);
}

// The furniture form loads every declaration of the unit, an approved one too, and "全部审批"
// approves them all with the number and opinion asked.
TEST_F(DeclarationApprovalForms, TheFurnitureFormApprovesAllTheUnitsDeclarations)
{
    db().execute(u"insert into jg_cx (dwbm, fitmentno, name, num, price, zgsh, fileno) values "
                 "('U2', 'F1', '书柜', 1, 500, '通过审核', '旧号'), ('U2', 'F2', '课桌', 10, 1200, null, null), "
                 "('U1', 'F3', '讲台', 1, 300, null, null)"_s);
    auto approval = open<Tfrm_bsjjhs>();
    EXPECT_EQ(approval->Button2->text(), u"单次审批"_s);
    pickU2(approval->units);
    ASSERT_EQ(approval->DBGrid1->model()->rowCount(), 2);
    approval->DateTimePicker1->setDate(QDate(2024, 6, 3));
    // a cancelled number cancels the approval: nothing written
    op.texts = {};
    click(approval.get(), "Button4");
    EXPECT_EQ(count(u"jg_cx"_s, u"zgsh='通过审核'"_s), 1);
    EXPECT_EQ(approval->DBGrid1->model()->rowCount(), 2);
    op.texts = {u"财资[2024]9号"_s, u"同意报废"_s};
    click(approval.get(), "Button4");
    EXPECT_EQ(op.messages.last(), u"已审批2条申报数据。数据保存完成！请重新更新未审核数据？"_s);
    EXPECT_EQ(count(u"jg_cx"_s, u"dwbm='U2' and zgsh='通过审核' and fileno='财资[2024]9号' and spyj='同意报废' "
                                 "and ps_data='2024-06-03'"_s),
              2);
    EXPECT_EQ(count(u"jg_cx"_s, u"dwbm='U1' and zgsh is null"_s), 1);
    EXPECT_EQ(approval->DBGrid1->model()->rowCount(), 0);

    // a second "全部审批" with nothing loaded again approves nothing and says so
    op.texts = {u"财资[2024]10号"_s, u"同意"_s};
    click(approval.get(), "Button4");
    EXPECT_EQ(op.messages.last(), u"没有要审批的数据，请重新调出单位的申报数据！"_s);
    EXPECT_EQ(count(u"jg_cx"_s, u"fileno='财资[2024]10号'"_s), 0);
}

// "单次审批" of the furniture form approves the row marked, not the one loaded approved before.
TEST_F(DeclarationApprovalForms, TheFurnitureFormApprovesTheMarkedRowOnce)
{
    db().execute(u"insert into jg_cx (dwbm, fitmentno, num, zgsh, fileno) values ('U2', 'J1', 1, '通过审核', 'OLD')"_s);
    db().execute(u"insert into jg_cx (dwbm, fitmentno, num) values ('U2', 'J2', 1)"_s);
    auto approval = open<Tfrm_bsjjhs>();
    EXPECT_EQ(approval->Button2->text(), u"单次审批"_s);
    pickU2(approval->units);
    const QStringList cards = column(approval->DBGrid1, u"code"_s);
    ASSERT_EQ(cards.size(), 2);
    clickGridRow(approval->DBGrid1, int(cards.indexOf(u"J2"_s)), u"zgsh"_s);
    op.texts = {u"NEW"_s, u"同意"_s};
    click(approval.get(), "Button2");
    EXPECT_EQ(op.messages.last(), u"已审批1条申报数据。数据保存完成！请重新更新未审核数据？"_s);
    EXPECT_EQ(count(u"jg_cx"_s, u"fitmentno='J1' and fileno='OLD'"_s), 1);
    EXPECT_EQ(count(u"jg_cx"_s, u"fitmentno='J2' and fileno='NEW'"_s), 1);
}

// The receiving unit is found by name with "查  询"; the folder stays shown after the receipt,
// the rows received beside it.
TEST_F(DeclarationApprovalForms, TheReceivingUnitIsFoundByName)
{
    office::ParadoxTable table;
    table.fields = {{u"dwbm"_s, office::ParadoxType::Alpha, 20}, {u"fitmentno"_s, office::ParadoxType::Alpha, 20}};
    table.rows << QVariantList{u"U2"_s, u"J1"_s};
    table.write(m_dir.filePath(u"jgczsb.db"_s));
    auto receiving = open<Tfrm_czsbjs>();
    type(receiving->DirectoryListBox1, m_dir.path());
    type(receiving->findChild<QLineEdit *>(u"Edit_unitsearch"_s), u"第二"_s);
    click(receiving.get(), "Button_unitsearch");
    const QStringList codes = column(receiving->units->grid(), u"a7"_s);
    ASSERT_TRUE(codes.contains(u"U2"_s));
    clickGridRow(receiving->units->grid(), int(codes.indexOf(u"U2"_s)), u"a1"_s);
    click(receiving.get(), "Button3");
    EXPECT_EQ(count(u"jg_cx"_s, u"dwbm='U2'"_s), 1);
    EXPECT_EQ(receiving->Label1->text(), m_dir.path());
    EXPECT_EQ(receiving->Label_result->text(), u"已接收1条申报。"_s);
}

// The query form shows its unit list without steps or red summary units, finds units by name
// with "回车"; the house and land pages show the furniture result, and "处置审批表" previews the
// active page's list.
TEST_F(DeclarationApprovalForms, TheQueryPagesShowAndPrintTheFurnitureResult)
{
    db().execute(u"update hzfmb set hzbz='汇总' where dwdm='U2'"_s);
    db().execute(u"insert into jg_cx (dwbm, fitmentno, name, num, zgsh, fileno) values ('U2', 'J1', '书柜', 1, '通过审核', '批1')"_s);
    auto query = open<Tfrm_czsbb>();
    EXPECT_FALSE(query->findChild<QWidget *>(u"BitBtn6"_s)->isVisible());
    for (const char *inert : {"Button_approvalprint", "Button_voucherprint"})
        EXPECT_FALSE(query->findChild<QWidget *>(QString::fromLatin1(inert))->isEnabled()) << inert;
    type(query->findChild<QLineEdit *>(u"Edit_unitsearch"_s), u"第二"_s);
    click(query.get(), "Button_unitsearch");
    const QStringList codes = column(query->units->grid(), u"a7"_s);
    ASSERT_TRUE(codes.contains(u"U2"_s));
    EXPECT_FALSE(query->units->model()->isSummaryRow(int(codes.indexOf(u"U2"_s))));

    query->PageControl1->setCurrentIndex(1);
    click(query.get(), "Button1");
    for (const char *grid : {"DBGrid2", "DBGrid4", "DBGrid5"})
        EXPECT_EQ(query->findChild<ui::DataGrid *>(QString::fromLatin1(grid))->model()->rowCount(), 1) << grid;
    query->PageControl1->setCurrentIndex(2);
    click(query.get(), "Button_print");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.previewed.last().texts(0).contains(u"房屋处置审批查询"_s));
    EXPECT_TRUE(documents.previewed.last().texts(0).contains(u"书柜"_s));
}

}  // namespace
}  // namespace quorin::workflow::test
