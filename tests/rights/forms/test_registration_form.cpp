// The property-rights registration window driven offscreen by object name: its commands, the
// units of the year walked down, up and by search, the counts, the sheet loaded, typed and saved
// by the two kinds of database, the page guard and the automatic verification.

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "../RegistrationWorld.h"
#include "FormDriver.h"
#include "rights/RightsModule.h"
#include "rights/forms/AnnualCheckSheet.h"
#include "rights/forms/Tfrm_cqdj.h"
#include "ui/grid/DataGrid.h"

namespace quorin::rights::test {

namespace {

using namespace Qt::StringLiterals;

class RegistrationWindow : public RegistrationWorld, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        RegistrationWorld::SetUp();
        ASSERT_TRUE(WriteIniStr(QString(), u"单位信息"_s, u"nd"_s, u"2012-12-31"_s));
        // items 11 and 12 of 卫生厅's declaration: 1 and 2
        db().execute(u"update n_tassetreg set outlay0=1, outsale0=2 where comid='R2' and sbnd='2012'"_s);
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        RegistrationWorld::TearDown();
    }

    static QStringList listed(Tfrm_cqdj &form) { return column(form.DBGrid3, u"a1"_s); }
    static QLineEdit *box(Tfrm_cqdj &form, const QString &name)
    {
        return qobject_cast<QLineEdit *>(form.sheet->field(name));
    }
    // As a clerk does: ToolButton7 opens its menu, and the item is clicked in it.
    static void choose(Tfrm_cqdj &form, QAction *item)
    {
        bool clicked = false;
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (menu != form.PopupMenu1)
                return;
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            clicked = true;
        });
        QTest::mouseClick(form.ToolButton7, Qt::LeftButton);
        ASSERT_TRUE(clicked) << item->text().toStdString();
    }
    static void pick(Tfrm_cqdj &form, const QString &name)
    {
        const int row = listed(form).indexOf(name);
        ASSERT_GE(row, 0) << name.toStdString();
        clickGridRow(form.DBGrid3, row, u"a1"_s);
    }
};

}  // namespace

TEST_F(RegistrationWindow, OpensFromItsThreeCommandsOnTheOwnUnit)
{
    assets::test::ExpectCommands(db(), rightsModule(), u"产权管理"_s,
                                 {{"N447", u"产权登记年检表", "frm_cqdj", u"行政事业单位产权登记", false},
                                  {"N448", u"产权明细数据", "frm_cqdj", u"行政事业单位产权登记", false},
                                  {"N449", u"产权证影像文档", "frm_cqdj", u"行政事业单位产权登记", false}});
    auto form = open<Tfrm_cqdj>();
    EXPECT_EQ(form->sb_years->currentText(), u"2012"_s);
    EXPECT_EQ(listed(*form), QStringList{u"第一中学"_s});
    EXPECT_EQ(form->sheetUnitName(), u"第一中学"_s);
    EXPECT_EQ(form->selectedUnit().value(u"dwdm"_s).toString(), u"U1"_s);
    EXPECT_EQ(form->Label2->text(), u"产权单位总户数：2    基层户数：2"_s);
    EXPECT_EQ(form->Label3->text(), u"年报单位总户数：4    基层户数：2"_s);
    QStringList pages;
    for (int i = 0; i < form->PageControl1->count(); ++i)
        pages << form->PageControl1->tabText(i);
    EXPECT_EQ(pages, (QStringList{u"产权登记"_s, u"土地明细"_s, u"房屋明细"_s, u"交通工具明细"_s, u"专用设备明细"_s,
                                  u"对外投资表"_s, u"出租表"_s}));
    // the own summary unit: totalled, never verified; its code in the boxes
    EXPECT_TRUE(form->ToolButton4->isEnabled());
    EXPECT_FALSE(form->ToolButton7->isEnabled());
    EXPECT_EQ(form->sheet->text(u"Edit1"_s), u"U1"_s);
    EXPECT_EQ(form->sheet->code(), u"U1"_s);
    // no registration: empty figures, today's dates
    EXPECT_EQ(form->sheet->text(u"e5"_s), QString());
    EXPECT_EQ(form->sheet->text(u"e4"_s), QDate::currentDate().toString(Qt::ISODate));

    // the help documents come from the program folder's help folder
    click(form.get(), "ToolButton9");
    EXPECT_TRUE(op.messages.last().contains(u"岚曜国有资产年报软件操作手册"_s)) << op.messages.last().toStdString();

    // another year changes the counts at once, not the list
    type(form->sb_years, u"2011"_s);
    EXPECT_EQ(form->Label2->text(), u"产权单位总户数：1    基层户数：1"_s);
    EXPECT_EQ(listed(*form), QStringList{u"第一中学"_s});
}

// The hidden 接收 opens the upload console in its mode for property-rights data.
TEST_F(RegistrationWindow, HiddenReceiveOpensThePropertyRightsIntake)
{
    int opened = 0;
    ui::Command console;
    console.name = u"产权数据接收"_s;
    console.caption = console.name;
    console.action = [&opened](QWidget *) { ++opened; };
    commands.add(std::move(console));
    commands.setHost(nullptr, &db(), &session);
    auto form = open<Tfrm_cqdj>();
    EXPECT_TRUE(form->ToolButton3->isHidden());
    form->ToolButton3->click();
    EXPECT_EQ(opened, 1);
}

TEST_F(RegistrationWindow, UnitsWalkedDownUpAndBySearch)
{
    auto form = open<Tfrm_cqdj>();
    click(form.get(), "BitBtn7");
    EXPECT_EQ(listed(*form), (QStringList{u"教育厅"_s, u"卫生厅"_s}));
    // the summary unit in red
    const QAbstractItemModel *model = form->DBGrid3->model();
    const int name = form->DBGrid3->columnOf(u"a1"_s);
    EXPECT_EQ(model->data(model->index(0, name), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_NE(model->data(model->index(1, name), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    pick(*form, u"卫生厅"_s);
    EXPECT_EQ(form->sheetUnitName(), u"卫生厅"_s);
    EXPECT_EQ(form->sheet->text(u"e5"_s), u"20"_s);
    // a unit without children keeps the list and its sheet
    click(form.get(), "BitBtn7");
    EXPECT_EQ(listed(*form), (QStringList{u"教育厅"_s, u"卫生厅"_s}));
    EXPECT_EQ(form->sheetUnitName(), u"卫生厅"_s);
    // up: the parent of the year and its siblings, then the own unit past the top
    click(form.get(), "BitBtn6");
    EXPECT_EQ(listed(*form), QStringList{u"省直汇总"_s});
    click(form.get(), "BitBtn6");
    EXPECT_EQ(listed(*form), QStringList{u"第一中学"_s});

    type(form->select_dw, u"R1"_s);
    QTest::keyClick(form->select_dw, Qt::Key_Return);
    EXPECT_EQ(listed(*form), QStringList{u"第一中学"_s});
    EXPECT_EQ(form->selectedUnit().value(u"dwdm"_s).toString(), u"R1"_s);
    EXPECT_EQ(form->sheet->text(u"e5"_s), u"10"_s);
    // a search as typed: "%" finds no unit, and the sheet is cleared
    type(form->select_dw, u"%"_s);
    click(form.get(), "Button7");
    EXPECT_TRUE(listed(*form).isEmpty());
    EXPECT_EQ(form->sheetUnitName(), QString());
    EXPECT_EQ(form->sheet->text(u"e5"_s), QString());
    EXPECT_EQ(form->sheet->text(u"e14"_s), u"0"_s);
    // the page guard
    form->PageControl1->setCurrentIndex(Tfrm_cqdj::LandPage);
    EXPECT_EQ(form->currentPage(), Tfrm_cqdj::SheetPage);
    EXPECT_EQ(op.messages.last(), u"没有单位信息"_s);
}

// The sheet shown is the highlighted unit's: the keys show the unit they highlight too, and what
// was typed is asked about before another unit's sheet replaces it, "否" keeping it.
TEST_F(RegistrationWindow, TheSheetShownIsTheHighlightedUnitsAndTypedFiguresAreAskedAbout)
{
    const QString question = u"输入的数据尚未保存，要放弃吗？"_s;
    auto form = open<Tfrm_cqdj>();
    click(form.get(), "BitBtn7");
    pick(*form, u"卫生厅"_s);
    type(box(*form, u"t3"_s), u"19.5"_s);

    op.answers = {false};
    form->DBGrid3->setFocus();
    QTest::keyClick(form->DBGrid3, Qt::Key_Up);
    EXPECT_EQ(op.questions, QStringList{question});
    EXPECT_EQ(form->sheetUnitName(), u"卫生厅"_s);
    EXPECT_EQ(form->selectedUnit().value(u"a1"_s).toString(), u"卫生厅"_s);
    EXPECT_EQ(form->sheet->text(u"t3"_s), u"19.5"_s);

    op.clear();
    op.answers = {true};
    QTest::keyClick(form->DBGrid3, Qt::Key_Up);
    EXPECT_EQ(op.questions, QStringList{question});
    EXPECT_EQ(form->sheetUnitName(), u"教育厅"_s);
    EXPECT_NE(form->sheet->text(u"t3"_s), u"19.5"_s);
}

// In 2010 too the units come by their level codes (the annual report lists that year by yl2).
TEST_F(RegistrationWindow, UnitsOfEveryYearByLevelCode)
{
    db().execute(u"insert into hzfmb_nb (dwdm, a7, updwdm, xx_1, tblx, nd, a1, yl2) "
                 "select dwdm, a7, updwdm, xx_1, tblx, '2010', a1, case when dwdm='S1' then '9' else '1' end "
                 "from hzfmb_nb where nd='2012'"_s);
    auto form = open<Tfrm_cqdj>();
    type(form->sb_years, u"2010"_s);
    click(form.get(), "BitBtn7");
    EXPECT_EQ(listed(*form), (QStringList{u"教育厅"_s, u"卫生厅"_s}));
    type(form->select_dw, u"厅"_s);
    click(form.get(), "Button7");
    EXPECT_EQ(listed(*form), (QStringList{u"教育厅"_s, u"卫生厅"_s}));
}

// A supervising department verifies a reporting unit and saves the sheet; on a detail page the
// save does nothing.
TEST_F(RegistrationWindow, SummaryDatabaseVerifiesAndSaves)
{
    auto form = open<Tfrm_cqdj>();
    click(form.get(), "BitBtn7");
    pick(*form, u"卫生厅"_s);
    EXPECT_TRUE(form->ToolButton7->isEnabled());
    EXPECT_FALSE(form->ToolButton4->isEnabled());
    EXPECT_TRUE(box(*form, u"t3"_s)->isEnabled());
    EXPECT_TRUE(form->sheet->field(u"e19"_s)->isEnabled());
    EXPECT_FALSE(box(*form, u"e17"_s)->isEnabled());
    EXPECT_FALSE(box(*form, u"d5"_s)->isEnabled());
    EXPECT_FALSE(form->sheet->field(u"e22"_s)->isEnabled());
    type(box(*form, u"t3"_s), u"19.5"_s);
    type(box(*form, u"d4"_s), u"教育厅"_s);

    form->PageControl1->setCurrentIndex(Tfrm_cqdj::HousePage);
    op.clear();
    choose(*form, form->N4);
    EXPECT_TRUE(op.messages.isEmpty());
    EXPECT_TRUE(db().row(u"select zctotal1 from n_tassetreg where comid='R2' and sbnd='2012'"_s)
                    .value(u"zctotal1"_s)
                    .isNull());

    form->PageControl1->setCurrentIndex(Tfrm_cqdj::SheetPage);
    choose(*form, form->N4);
    EXPECT_EQ(op.messages, QStringList{u"数据保存完成！"_s});
    EXPECT_DOUBLE_EQ(figure(u"R2"_s, u"2012"_s, u"zctotal1"_s), 19.5);
    EXPECT_EQ(db().scalar(u"select bzmens from n_tassetreg where comid='R2' and sbnd='2012'"_s).toString(), u"教育厅"_s);
    EXPECT_EQ(db().scalar(u"select xa_sh from n_tassetreg where comid='R2' and sbnd='2012'"_s).toString(),
              RegistrationSeal(u"R2"_s));

    // a verified figure that is no number: refused naming it, its box focused
    type(box(*form, u"t4"_s), u"12万"_s);
    form->sheet->field(u"e19"_s)->setFocus();
    op.clear();
    choose(*form, form->N4);
    ASSERT_EQ(op.messages.size(), 1);
    EXPECT_TRUE(op.messages.first().contains(u"负债总额（主管部门核实）"_s)) << op.messages.first().toStdString();
    EXPECT_EQ(form->focusWidget(), box(*form, u"t4"_s));

    // the automatic verification fills the year's rows below the top unit, and the sheet shows them:
    // its next save goes through
    choose(*form, form->N6);
    EXPECT_DOUBLE_EQ(figure(u"R2"_s, u"2011"_s, u"zctotal1"_s), 0);
    EXPECT_DOUBLE_EQ(figure(u"R2"_s, u"2012"_s, u"fztotal1"_s), 21);
    EXPECT_EQ(form->sheet->text(u"t4"_s), u"21"_s);
    op.clear();
    choose(*form, form->N4);
    EXPECT_EQ(op.messages, QStringList{u"数据保存完成！"_s});
}

// Item 10 follows items 11 to 13 on every load, also when item 13 reads as on the sheet before:
// 卫生厅 of 2012 (1 + 2 + 32) and of 2011 (40 + 41 + 32), whose stored item 10 says otherwise.
TEST_F(RegistrationWindow, EveryLoadSetsItem10FromItems11To13)
{
    db().execute(u"update n_tassetreg set others0=32 where comid='R2'"_s);
    auto form = open<Tfrm_cqdj>();
    click(form.get(), "BitBtn7");
    pick(*form, u"卫生厅"_s);
    EXPECT_EQ(form->sheet->text(u"e17"_s), u"32"_s);
    EXPECT_EQ(form->sheet->text(u"e14"_s), u"35"_s);
    type(form->sb_years, u"2011"_s);
    pick(*form, u"卫生厅"_s);
    EXPECT_EQ(form->sheet->text(u"e15"_s), u"40"_s);
    EXPECT_EQ(form->sheet->text(u"e14"_s), u"113"_s);
    // a save after the load keeps what the sheet shows
    choose(*form, form->N4);
    EXPECT_DOUBLE_EQ(figure(u"R2"_s, u"2011"_s, u"worktotal0"_s), 113);
}

// In a reporting unit's database the unit types its item 13, and item 10 follows at once.
TEST_F(RegistrationWindow, ReportingDatabaseTypesItsOtherAssets)
{
    setOwnKind(u"填报单位"_s);
    auto form = open<Tfrm_cqdj>();
    click(form.get(), "BitBtn7");
    pick(*form, u"卫生厅"_s);
    EXPECT_FALSE(box(*form, u"t3"_s)->isEnabled());
    EXPECT_FALSE(form->sheet->field(u"e18"_s)->isEnabled());
    ASSERT_TRUE(box(*form, u"e17"_s)->isEnabled());
    type(box(*form, u"e17"_s), u"12.5"_s);
    EXPECT_EQ(form->sheet->text(u"e14"_s), u"15.5"_s);
    choose(*form, form->N4);
    EXPECT_EQ(op.messages.last(), u"数据保存完成！"_s);
    EXPECT_DOUBLE_EQ(figure(u"R2"_s, u"2012"_s, u"worktotal0"_s), 15.5);
    EXPECT_DOUBLE_EQ(figure(u"R2"_s, u"2012"_s, u"others0"_s), 12.5);

    op.clear();
    choose(*form, form->N6);
    EXPECT_EQ(op.messages.size(), 1);
    EXPECT_TRUE(db().row(u"select zctotal1 from n_tassetreg where comid='R2' and sbnd='2012'"_s)
                    .value(u"zctotal1"_s)
                    .isNull());
}

}  // namespace quorin::rights::test
