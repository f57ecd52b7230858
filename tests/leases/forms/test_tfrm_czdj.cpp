// The lease registration driven as a clerk drives it: the owning unit clicked in the tree, the
// asset picked from its cards, the item typed and added, a particular amount, the save cancelled
// and confirmed, the document modified, printed and deleted.

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QDialog>
#include <QTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "FormDriver.h"
#include "LeaseRegisterWorld.h"
#include "QtPrint.h"
#include "SchoolOperator.h"
#include "core/data/AssetKinds.h"
#include "core/util/Text.h"
#include "leases/forms/Tfrm_czdj.h"
#include "leases/logic/RentScheduleArgs.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/EntryLinesGrid.h"

namespace quorin::leases {
namespace {

using namespace Qt::StringLiterals;
using assets::test::FormDriver;

class TfrmCzdjForm : public test::LeaseRegisterWorld, public FormDriver {
protected:
    void SetUp() override
    {
        LeaseRegisterWorld::SetUp();
        const AssetKind &building = KindOf(u"buildings"_s);
        db().execute(u"delete from "_s + building.table);
        assets::test::InsertRow(db(), building.table,
                                {{building.codeColumn, u"F001"_s}, {building.nameColumn, u"临街门面"_s},
                                 {building.unitColumn, u"U1"_s}, {building.leasedCount, 120},
                                 {building.letArea, 80}, {building.placeColumn, u"中山路1号"_s}});
        db().execute(u"delete from classify where classify='领/管员'"_s);
        db().execute(u"insert into classify (classify, code, name, up, user_tel) values ('领/管员', '01', '赵六', '第一中学', '0851-999')"_s);
        clearLists();
        for (const char *entry : {"项目名称|01|门面出租", "项目名称|02|场地出租", "出租类别|02|长期", "出租类别|01|短期"}) {
            const QStringList e = QString::fromUtf8(entry).split(u'|');
            db().execute(u"insert into classify (classify, code, name) values (?, ?, ?)"_s, {e[0], e[1], e[2]});
        }
        startForms(db(), session);
        form = open<Tfrm_czdj>();
    }
    void TearDown() override
    {
        form.reset();
        stopForms();
        clearLists();
    }
    static void clearLists() { db().execute(u"delete from classify where classify in ('项目名称', '出租类别')"_s); }
    template <typename T> T *find(const char *name) const
    {
        T *widget = form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void click(const char *name) const { QTest::mouseClick(find<QWidget>(name), Qt::LeftButton); }
    void typeDate(const char *name, const QString &date) const
    {
        auto *input = find<ui::DateInput>(name);
        type(input, date);
        QTest::keyClick(input, Qt::Key_Return);
    }
    QString cell(int column) const
    {
        const QTableWidgetItem *item = find<QTableWidget>("SGrid1")->item(0, column);
        return item ? item->text() : QString();
    }
    // The clerk's lease of 2010: the unit, the building, the lessee, the monthly terms, the item.
    void typeLease() const
    {
        QTreeWidget *tree = find<QTreeWidget>("TreeView2");
        QTreeWidgetItem *own = tree->topLevelItem(0);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(own).center());
        pickDepartment(u"00001.办公室"_s);
        clickGridRow(find<ui::DataGrid>("DBGrid1"), 0, u"name"_s);
        find<QComboBox>("czuser")->setCurrentText(u"王五"_s);
        type(find<QComboBox>("hth"), u"HT-9"_s);
        QComboBox *mode = find<QComboBox>("Edit16");
        mode->setCurrentText(u"对月"_s);
        emit mode->activated(mode->currentIndex());
        typeDate("cz_qoptiondate", u"2010-01-01"_s);
        typeDate("cz_zoptiondate", u"2010-12-31"_s);
        type(find<QLineEdit>("Edit11"), u"1000"_s);
        click("Button1");
    }
    int stored(const char *table) const { return count(QString::fromLatin1(table)); }
    void pickDepartment(const QString &department) const
    {
        QComboBox *box = find<QComboBox>("q_dw");
        pick(box, box->findText(department));
    }
    static QStringList items(const QComboBox *box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }

    std::unique_ptr<Tfrm_czdj> form;
};

TEST_F(TfrmCzdjForm, CommandsOpenTheForm)
{
    assets::test::ExpectCommands(db(), leasesModule(), u"非转经管理"_s,
                                 {{"非转经租赁单", u"非转经租赁单", "frm_czdj", u"资产出租登记管理", false,
                                   u"资产基础管理 / 非转经管理"}});
    assets::test::ExpectCommands(db(), leasesModule(), QString(),
                                 {{"非转经租赁单录入", u"非转经租赁单录入", "frm_czdj", u"资产出租登记管理", false,
                                   u"无用 / 非转经管理"}});
}

// The form opens on the whole screen: on a laptop's 1366x768 every field, the item grid and its
// buttons are in view without scrolling; the project and the category are preset.
TEST_F(TfrmCzdjForm, OpensOnTheScreenWithEverythingInViewAndTheListsPreset)
{
    QApplication::processEvents();
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
    form->setWindowState(Qt::WindowNoState);
    form->resize(1366, 768);
    QTest::qWait(20);
    const QScrollArea *right = find<QScrollArea>("scroll");
    EXPECT_EQ(right->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(right->verticalScrollBar()->maximum(), 0);
    for (const char *name : {"Button6", "Button14", "SGrid1", "Edit3", "znjbz"}) {
        const QWidget *w = find<QWidget>(name);
        const QRect shown(w->mapTo(right->viewport(), QPoint()), w->size());
        EXPECT_TRUE(right->viewport()->rect().contains(shown)) << name;
    }
    EXPECT_EQ(find<QComboBox>("xmname")->currentText(), u"02.场地出租"_s);
    EXPECT_EQ(find<QComboBox>("czclass")->currentText(), u"01.短期"_s);
}

// Clearing the form closes the particular amounts panel, whose lines were the cleared number's.
// The operator of a school below the bureau, barred from the own unit, works in his school's tree:
// its root is the school, a click on it lists the school's buildings and makes it the owning unit,
// and 责任部门 lists the school's departments.
TEST_F(TfrmCzdjForm, ASchoolOperatorLeasesHisSchoolsAssets)
{
    const AssetKind &building = KindOf(u"buildings"_s);
    assets::test::InsertRow(db(), building.table,
                            {{building.codeColumn, u"F201"_s}, {building.nameColumn, u"学校礼堂"_s},
                             {building.unitColumn, u"U2"_s}, {building.leasedCount, 300},
                             {building.placeColumn, u"学府路2号"_s}});
    const assets::test::SchoolOperator school(db(), session);
    form = open<Tfrm_czdj>();
    QTreeWidget *tree = find<QTreeWidget>("TreeView2");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *own = tree->topLevelItem(0);
    EXPECT_EQ(own->text(0), u"U2.第二中学"_s);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(own).center());
    EXPECT_EQ(column(find<ui::DataGrid>("DBGrid1"), u"code"_s), QStringList{u"F201"_s});
    EXPECT_EQ(find<QLineEdit>("office")->text(), u"第二中学"_s);
    QComboBox *departments = find<QComboBox>("q_dw");
    EXPECT_GE(departments->findText(u"00003.教务处"_s), 0);
    EXPECT_LT(departments->findText(u"00001.办公室"_s), 0);
    EXPECT_EQ(departments->currentText(), QString());   // no unit's name stands in for a department
    EXPECT_EQ(op.messages, QStringList());
}

// Choosing the owning unit in the tree gives 责任部门 the unit's departments (none chosen for the
// clerk, no unit's name in their place) and 责任人 the unit's people (stamped with it, or of one of
// its departments); the lessee and the asset name typed before stay.
TEST_F(TfrmCzdjForm, ChoosingTheOwningUnitRefillsItsListsAndKeepsWhatWasTyped)
{
    db().execute(u"insert into classify (classify, code, name, dwbm, user_tel) values ('领/管员', '02', '钱七', 'U2', '0851-222')"_s);
    db().execute(u"insert into classify (classify, code, name, up) values ('领/管员', '03', '孙八', '00002')"_s);
    QComboBox *departments = find<QComboBox>("q_dw");
    EXPECT_EQ(departments->currentText(), QString());
    type(find<QComboBox>("czuser"), u"李四商行"_s);
    type(find<QComboBox>("cz_name"), u"西侧仓库"_s);

    QTreeWidget *tree = find<QTreeWidget>("TreeView2");
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 1);
    QTreeWidgetItem *school = tree->topLevelItem(0)->child(0);
    tree->expandAll();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(school).center());
    EXPECT_EQ(find<QLineEdit>("office")->text(), u"第二中学"_s);
    EXPECT_EQ(items(departments), (QStringList{u"00002.财务处"_s, u"00003.教务处"_s}));
    EXPECT_EQ(departments->currentText(), QString());
    EXPECT_EQ(items(find<QComboBox>("zrr")), (QStringList{u"钱七"_s, u"孙八"_s}));
    EXPECT_EQ(find<QComboBox>("czuser")->currentText(), u"李四商行"_s);
    EXPECT_EQ(find<QComboBox>("cz_name")->currentText(), u"西侧仓库"_s);

    // a department chosen stays while the next unit has it too
    pickDepartment(u"00002.财务处"_s);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(0)).center());
    EXPECT_EQ(items(departments), (QStringList{u"00001.办公室"_s, u"00002.财务处"_s}));
    EXPECT_EQ(departments->currentText(), u"00002.财务处"_s);
    EXPECT_EQ(items(find<QComboBox>("zrr")), (QStringList{u"赵六"_s, u"孙八"_s}));
    EXPECT_EQ(op.messages, QStringList());
}

// Each check of the save reads the field its message names and sends the clerk there; a document
// whose owning unit no longer goes by the name it keeps is refused as such, not as a 产权单位 left
// empty.
TEST_F(TfrmCzdjForm, EachMissingFieldIsRefusedAtItsField)
{
    // each message names its field by the caption the clerk reads beside it
    const struct {
        const char *field;
        const char *caption;
        const char *message;
    } cases[] = {
        {"q_dw", "责任部门", "请选择责任部门！"}, {"office", "产权单位", "请选择产权单位！"},
        {"zrr", "责任人", "请选择责任人！"},      {"czuser", "承租客户", "请选择承租客户！"},
        {"hth", "合同号", "请输入合同号！"},
    };
    typeLease();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        const QString field = QString::fromLatin1(c.field);
        QWidget *input = find<QWidget>(c.field);
        bool captioned = false;
        for (const QLabel *label : form->findChildren<QLabel *>())
            captioned = captioned
                || ((label->buddy() == input || (label->buddy() && label->buddy()->isAncestorOf(input)))
                    && label->text() == QString::fromUtf8(c.caption));
        EXPECT_TRUE(captioned) << c.caption;
        auto *box = qobject_cast<QComboBox *>(input);
        const QString typed = box ? box->currentText() : QString();
        if (box) {
            type(box, QString());
        } else {
            // the issue's own case: 责任部门 chosen and 产权单位 not (the screen cleared after the
            // unit was chosen keeps the department)
            click("BitBtn2");
            ASSERT_EQ(find<QLineEdit>("office")->text(), QString());
            ASSERT_EQ(find<QComboBox>("q_dw")->currentText(), u"00001.办公室"_s);
        }
        op.messages.clear();
        click("Button8");
        EXPECT_EQ(op.messages, QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(form->focusWidget() == input || (box && form->focusWidget() == box->lineEdit()));
        if (box)
            box->setCurrentText(typed);
        else
            typeLease();
        ASSERT_EQ(find<QLineEdit>("office")->text(), u"第一中学"_s) << field.toStdString();
    }
    EXPECT_EQ(stored("ry_zdd"), 0);

    op.messages.clear();
    op.answers = {true};
    click("Button8");
    ASSERT_EQ(op.messages, QStringList{u"完成！"_s});
    db().execute(u"update fmb set a1='第一中学（新址）' where dwdm='U1'"_s);
    db().execute(u"update hzfmb set a1='第一中学（新址）' where dwdm='U1'"_s);
    click("RadioButton3");
    clickGridRow(find<ui::DataGrid>("DBGrid2"), 0, u"hth"_s);
    ASSERT_EQ(find<QLineEdit>("office")->text(), u"第一中学"_s);
    op.messages.clear();
    click("Button8");
    EXPECT_EQ(op.messages, QStringList{u"产权单位不存在，请重新选择！"_s});
    EXPECT_EQ(form->focusWidget(), find<QLineEdit>("office"));
}

TEST_F(TfrmCzdjForm, ClearingClosesTheParticularAmountsPanel)
{
    typeLease();
    click("Button14");
    type(find<QLineEdit>("price"), u"500"_s);
    click("Button15");
    ASSERT_TRUE(find<QWidget>("Panel10")->isVisible());
    click("BitBtn2");
    EXPECT_FALSE(find<QWidget>("Panel10")->isVisible());
    EXPECT_EQ(count(u"zdtsbz"_s), 0);
}

TEST_F(TfrmCzdjForm, AClerkRegistersModifiesPrintsAndDeletesALease)
{
    const QString year = TodayText().left(4);
    EXPECT_TRUE(find<QRadioButton>("RadioButton1")->isChecked());
    EXPECT_FALSE(find<ui::DataGrid>("DBGrid2")->isVisible());
    EXPECT_EQ(find<QLineEdit>("djh")->text(), u"DH-"_s + year + u"00001"_s);

    typeLease();
    EXPECT_EQ(op.messages, QStringList());
    // the unit by its name, its responsible person, the building's figures, the lessee's telephone
    EXPECT_EQ(find<QLineEdit>("office")->text(), u"第一中学"_s);
    EXPECT_EQ(find<QComboBox>("zrr")->currentText(), u"赵六"_s);
    EXPECT_EQ(find<QLineEdit>("tel1")->text(), u"0851-999"_s);
    EXPECT_EQ(find<QLineEdit>("cz_num")->text(), u"120"_s);
    EXPECT_EQ(find<QLineEdit>("address")->text(), u"中山路1号"_s);
    EXPECT_EQ(find<QLineEdit>("tel")->text(), u"13900000000  0851-1234567"_s);
    EXPECT_EQ(find<QLineEdit>("Edit7")->text(), u"12000.00"_s);
    EXPECT_EQ(find<ui::DateInput>("djdate")->dateText(), u"2010-01-01"_s);
    EXPECT_EQ(cell(1) + u"|"_s + cell(11) + u"|"_s + cell(17) + u"|"_s + cell(18), u"临街门面|12000.00|F001|房屋"_s);
    // the rent standard takes an amount's keys only
    QTest::keyClicks(find<QLineEdit>("Edit11"), u"x"_s);
    EXPECT_EQ(op.messages, QStringList{u"请输入正确的金额格式！"_s});
    EXPECT_EQ(find<QLineEdit>("Edit11")->text(), u"1000"_s);
    op.messages.clear();

    // a particular amount of 500, kept under the number before the document is saved
    click("Button14");
    EXPECT_TRUE(find<QWidget>("Panel10")->isVisible());
    click("Button15");   // no amount: nothing added
    EXPECT_EQ(find<ui::EntryLinesGrid>("SGrid2")->lineCount(), 0);
    type(find<QLineEdit>("price"), u"500"_s);
    typeDate("DateTimePicker1", u"2010-09-30"_s);
    click("Button15");
    click("Button17");
    EXPECT_FALSE(find<QWidget>("Panel10")->isVisible());
    EXPECT_EQ(count(u"zdtsbz"_s, u"djh=? and price=500 and username='赵六'"_s, {u"DH-"_s + year + u"00001"_s}), 1);

    // cancelling the save keeps what was typed
    op.answers = {false};
    click("Button8");
    EXPECT_EQ(op.questions, QStringList{u"确定要保存记录吗？"_s});
    EXPECT_EQ(stored("ry_zdd"), 0);
    EXPECT_EQ(cell(1), u"临街门面"_s);
    EXPECT_EQ(find<QComboBox>("hth")->currentText(), u"HT-9"_s);
    EXPECT_EQ(find<QLineEdit>("djh")->text(), u"DH-"_s + year + u"00001"_s);

    op.answers = {true};
    click("Button8");
    EXPECT_EQ(op.messages, QStringList{u"完成！"_s});
    EXPECT_EQ(db().scalar(u"select htprice from ry_zdd where hth='HT-9'"_s).toDouble(), 12500);
    EXPECT_EQ(stored("zdzjmx"), 13);
    // cleared for the next document
    EXPECT_EQ(cell(1), QString());
    EXPECT_EQ(find<QLineEdit>("djh")->text(), u"DH-"_s + year + u"00002"_s);

    // 修改: the list, the document loaded, a changed remark saved; the particular amount stays
    click("RadioButton3");
    ASSERT_TRUE(find<ui::DataGrid>("DBGrid2")->isVisible());
    clickGridRow(find<ui::DataGrid>("DBGrid2"), 0, u"hth"_s);
    EXPECT_EQ(find<QLineEdit>("office")->text(), u"第一中学"_s);
    EXPECT_EQ(cell(1), u"临街门面"_s);
    type(find<QLineEdit>("bz"), u"续租"_s);
    op.messages.clear();
    click("Button8");
    EXPECT_EQ(op.messages, QStringList{u"完成！"_s});
    EXPECT_EQ(db().scalar(u"select bz from ry_zdd where hth='HT-9'"_s).toString(), u"续租"_s);
    EXPECT_EQ(db().scalar(u"select htprice from ry_zdd where hth='HT-9'"_s).toDouble(), 12500);

    // the lease sheet of the loaded document
    clickGridRow(find<ui::DataGrid>("DBGrid2"), 0, u"hth"_s);
    click("BitBtn1");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QStringList texts = documents.previewed.first().allTexts();
    EXPECT_TRUE(texts.contains(u"资产出租"_s));
    EXPECT_TRUE(texts.contains(u"HT-9"_s));

    // 删除 asks, then takes the document
    click("RadioButton2");
    clickGridRow(find<ui::DataGrid>("DBGrid2"), 0, u"hth"_s);
    op.questions.clear();
    op.answers = {true};
    click("Button8");
    EXPECT_EQ(op.questions, QStringList{u"确定要删除该记录吗？"_s});
    EXPECT_EQ(stored("ry_zdd"), 0);
    EXPECT_EQ(stored("zdzjmx"), 0);
}

// The item panel lays every field out under its caption (a pair of fields under one), and an item
// clicked in the item grid comes back into the fields it was typed in.
TEST_F(TfrmCzdjForm, TheItemPanelShowsEachFieldUnderItsCaptionAndTakesAnItemBack)
{
    const struct {
        const char *caption;
        QStringList fields;
    } placed[] = {
        {"资产名称", {u"cz_name"_s}},          {"数量(面积)", {u"cz_num"_s}},
        {"交租方式", {u"Edit16"_s}},           {"终止日期", {u"cz_zoptiondate"_s}},
        {"计算方式", {u"jssl"_s, u"Edit10"_s}}, {"租金标准", {u"Edit11"_s}},
        {"合同金额", {u"Edit4"_s, u"Edit7"_s}}, {"交租限期参照", {u"Edit13"_s}},
        {"逾期合同额", {u"Edit15"_s}},         {"滞纳金余额", {u"Edit9"_s}},
    };
    QWidget *panel = find<QWidget>("Panel2");
    for (const auto &p : placed) {
        const QString caption = QString::fromUtf8(p.caption);
        const QList<QLabel *> labels = panel->findChildren<QLabel *>();
        const auto label = std::find_if(labels.cbegin(), labels.cend(), [&](QLabel *l) { return l->text() == caption; });
        ASSERT_NE(label, labels.cend()) << p.caption;
        QWidget *buddy = (*label)->buddy();
        ASSERT_NE(buddy, nullptr) << p.caption;
        for (const QString &name : p.fields) {
            QWidget *field = find<QWidget>(name.toLatin1().constData());
            EXPECT_TRUE(field == buddy || buddy->isAncestorOf(field)) << p.caption << " " << name.toStdString();
        }
    }
    EXPECT_FALSE(find<QWidget>("code")->isVisibleTo(panel));

    typeLease();
    type(find<QLineEdit>("Edit17"), u"临街"_s);
    QTableWidget *items = find<QTableWidget>("SGrid1");
    find<QComboBox>("cz_name")->setCurrentText(QString());
    find<QLineEdit>("Edit7")->clear();
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, items->visualItemRect(items->item(0, 1)).center());
    EXPECT_EQ(find<QComboBox>("cz_name")->currentText(), u"临街门面"_s);
    EXPECT_EQ(find<QComboBox>("Edit16")->currentText(), u"对月"_s);
    EXPECT_EQ(find<ui::DateInput>("cz_qoptiondate")->dateText(), u"2010-01-01"_s);
    EXPECT_EQ(find<QLineEdit>("Edit7")->text(), u"12000.00"_s);
    EXPECT_EQ(find<QLineEdit>("code")->text(), u"F001"_s);
}

// The contract amount is the logic's whichever field the clerk touched last: a monthly lease loaded
// while the count was open (a counted mode picked before) keeps its amount by months when the
// count is typed, instead of the rent times the count.
TEST_F(TfrmCzdjForm, TheContractAmountIsTheSameWhicheverFieldWasTouchedLast)
{
    typeLease();
    op.answers = {true};
    click("Button8");
    ASSERT_EQ(stored("ry_zdd"), 1);
    QComboBox *mode = find<QComboBox>("Edit16");
    mode->setCurrentText(u"对季度"_s);
    emit mode->activated(mode->currentIndex());
    click("RadioButton3");
    clickGridRow(find<ui::DataGrid>("DBGrid2"), 0, u"hth"_s);
    ASSERT_EQ(mode->currentText(), u"对月"_s);
    EXPECT_EQ(find<QLineEdit>("Edit7")->text(), u"12000.00"_s);
    type(find<QLineEdit>("jssl"), u"3"_s);
    EXPECT_EQ(find<QLineEdit>("Edit7")->text(), u"12000.00"_s);
    EXPECT_EQ(find<QLineEdit>("Edit4")->text(), u"12000.00"_s);
    // the rent and the dates give the same figure as the count
    type(find<QLineEdit>("Edit11"), u"1000"_s);
    EXPECT_EQ(find<QLineEdit>("Edit7")->text(), u"12000.00"_s);
    typeDate("cz_qoptiondate", u"2010-07-01"_s);
    EXPECT_EQ(find<QLineEdit>("Edit7")->text(), u"6000.00"_s);
}

// The contract amount shown while the terms are typed is the one the item and the document keep:
// with rents rising 5 % a year (a monthly lease's last month, the rest of its term, at the rent
// standard), and with a yearly rent of a half yuan (12000.5 from the second year 12000, halves to
// the even yuan).
TEST_F(TfrmCzdjForm, TheContractAmountShownIsTheOneSaved)
{
    const struct {
        const char *mode;
        const char *rent;
        const char *count;   // of a counted mode; else the end date is typed
        const char *end;
        const char *rise;    // percent a year, in the first three years and after
        const char *amount;
    } cases[] = {
        {"对年", "10000", "3", "", "5", "31525.00"},
        {"对月", "1000", "", "2011-12-31", "5", "24550.00"},
        {"对年", "12000.5", "3", "", "0", "36000.50"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode + std::string(" ") + c.rent);
        const QString contract = u"HT-%1"_s.arg(++n);
        QTreeWidget *tree = find<QTreeWidget>("TreeView2");
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(0)).center());
        pickDepartment(u"00001.办公室"_s);
        clickGridRow(find<ui::DataGrid>("DBGrid1"), 0, u"name"_s);
        type(find<QComboBox>("czuser"), u"王五"_s);
        type(find<QComboBox>("hth"), contract);
        QComboBox *mode = find<QComboBox>("Edit16");
        pick(mode, mode->findText(QString::fromUtf8(c.mode)));
        typeDate("cz_qoptiondate", u"2010-01-01"_s);
        if (*c.end)
            typeDate("cz_zoptiondate", QString::fromLatin1(c.end));
        type(find<QLineEdit>("Edit11"), QString::fromLatin1(c.rent));
        if (*c.count)
            type(find<QLineEdit>("jssl"), QString::fromLatin1(c.count));
        type(find<QLineEdit>("Edit1"), u"3"_s);
        type(find<QLineEdit>("Edit2"), QString::fromLatin1(c.rise));
        type(find<QLineEdit>("Edit3"), QString::fromLatin1(c.rise));
        EXPECT_EQ(find<QLineEdit>("Edit7")->text(), QString::fromLatin1(c.amount));
        click("Button1");
        EXPECT_EQ(cell(11), QString::fromLatin1(c.amount));
        op.messages.clear();
        op.answers = {true};
        click("Button8");
        ASSERT_EQ(op.messages, QStringList{u"完成！"_s});
        const double amount = QString::fromLatin1(c.amount).toDouble();
        EXPECT_EQ(db().scalar(u"select htprice from ry_zdd where hth=?"_s, {contract}).toDouble(), amount);
        EXPECT_EQ(db().scalar(u"select hprice from zd_xmmx where djh=(select djh from ry_zdd where hth=?)"_s, {contract})
                      .toDouble(),
                  amount);
    }
}

// "标准租金明细表" shows the schedule just generated, "其他租金标准" opens with the item's presets.
TEST_F(TfrmCzdjForm, ScheduleAndOtherStandardsOpenThroughTheirCommands)
{
    QWidget window;
    QList<QPair<QString, QVariantMap>> opened;
    for (const QString &name : {u"租金明细表"_s, u"其他租金标准"_s})
        commands.add(QList<ui::FormCommand>{{name, name, [this, &opened, name](QWidget *p) -> QDialog * {
                                                 opened << qMakePair(name, commands.arguments());
                                                 auto *stub = new QDialog(p);
                                                 QTimer::singleShot(0, stub, &QDialog::reject);
                                                 return stub;
                                             }}});
    commands.setHost(&window, &db(), &session);
    form = open<Tfrm_czdj>();
    typeLease();
    click("Button7");
    ASSERT_EQ(opened.size(), 1);
    const ShownSchedule shown = ShownScheduleOf(opened[0].second);
    EXPECT_EQ(opened[0].first, u"租金明细表"_s);
    EXPECT_EQ(shown.name + u"|"_s + shown.code, u"临街门面|F001"_s);
    EXPECT_EQ(shown.schedule.rows.size(), 12);
    EXPECT_DOUBLE_EQ(shown.schedule.total, 12000);
    EXPECT_EQ(stored("zdzjmx"), 0);   // nothing saved by showing it

    click("CheckBox1");
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1].first, u"其他租金标准"_s);
    EXPECT_EQ(opened[1].second.value(u"name"_s).toString() + u"|"_s + opened[1].second.value(u"price"_s).toString() +
                  u"|"_s + opened[1].second.value(u"start"_s).toString() + u"|"_s +
                  opened[1].second.value(u"end"_s).toString(),
              u"临街门面|1000|2010-01-01|2010-12-31"_s);
}

}  // namespace
}  // namespace quorin::leases
