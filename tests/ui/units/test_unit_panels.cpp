// The unit list panel (上级/下级, red summary units, barred units left out), the unit check tree
// (read from Bm_TreeBulid.txt, partial and full checks, the selection saved to lsh) and the unit
// pane that carries them (反选 and 全选 of its pages).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QTest>
#include <QLabel>
#include <QPushButton>

#include "TestDb.h"
#include "core/data/Session.h"
#include "core/data/UnitTreeFile.h"
#include "core/schema/CoreSchema.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridHeader.h"
#include "ui/units/UnitCheckTree.h"
#include "ui/units/UnitListPanel.h"
#include "ui/units/UnitPane.h"

using namespace quorin;

namespace {

QUORIN_AT_START(schema::registerCoreTables());

}  // namespace

// R (the own unit) with A, B and the summary unit S below it; A1, A2 below A; B1 below B.
// Operator 00001 is barred from B.
class UnitPanels : public ::testing::Test {
protected:
    test::TestDatabase t{true};
    Session op;

    void addUnit(const QString &code, const QString &parent, const QString &name, const QString &serial,
                 const QString &kind = QStringLiteral("填报"))
    {
        t.db().execute(QStringLiteral("insert into hzfmb (dwdm,a7,updwdm,a1,xx_1,yl2,shenh,hzbz) values (?,?,?,?,?,?,'1',?)"),
                       {code, code, parent, name, serial, serial, kind});
    }
    void SetUp() override
    {
        op.CurUserID = QStringLiteral("00001");
        addUnit(QStringLiteral("R"), QString(), QStringLiteral("省财政厅"), QStringLiteral("0"));
        addUnit(QStringLiteral("A"), QStringLiteral("R"), QStringLiteral("教育局"), QStringLiteral("1"));
        addUnit(QStringLiteral("B"), QStringLiteral("R"), QStringLiteral("卫生局"), QStringLiteral("2"));
        addUnit(QStringLiteral("S"), QStringLiteral("R"), QStringLiteral("汇总中心"), QStringLiteral("3"), QStringLiteral("汇总"));
        addUnit(QStringLiteral("A1"), QStringLiteral("A"), QStringLiteral("第一中学"), QStringLiteral("11"));
        addUnit(QStringLiteral("A2"), QStringLiteral("A"), QStringLiteral("实验小学"), QStringLiteral("12"));
        addUnit(QStringLiteral("B1"), QStringLiteral("B"), QStringLiteral("人民医院"), QStringLiteral("21"));
        t.db().execute(QStringLiteral("insert into fmb (dwdm,a7,updwdm,a1,xx_1) values ('R','R','','省财政厅','0')"));
        t.db().execute(QStringLiteral("insert into department (name,state1) values ('省财政厅','1')"));
        t.db().execute(QStringLiteral("insert into userright (code,userright,office) values ('00001','B','F')"));
        // and allowed B1 below it again, as the rights screen does
        t.db().execute(QStringLiteral("insert into userright (code,userright,office) values ('00001','B1','A')"));
    }
};

namespace {

QStringList listed(ui::UnitListPanel &panel)
{
    QStringList out;
    for (int r = 0; r < panel.model()->rowCount(); ++r)
        out << panel.model()->rawValue(r, QStringLiteral("a7")).toString();
    return out;
}

}  // namespace

TEST_F(UnitPanels, TheListDrillsDownAndUpWithoutBarredUnits)
{
    ui::UnitListPanel panel(t.db(), op);
    EXPECT_EQ(panel.upButton()->text(), QStringLiteral("上级"));
    EXPECT_EQ(panel.downButton()->text(), QStringLiteral("下级"));
    EXPECT_TRUE(panel.findChild<QLabel *>() && panel.findChild<QLabel *>()->text() == QStringLiteral("树形显示"));
    panel.openUnit(QStringLiteral("R"));   // the own unit: its cover row
    EXPECT_EQ(listed(panel), QStringList{QStringLiteral("R")});

    panel.downButton()->click();
    EXPECT_EQ(listed(panel), (QStringList{QStringLiteral("A"), QStringLiteral("S")}));   // B is barred
    EXPECT_EQ(panel.currentUnitCode(), QStringLiteral("A"));
    QStringList shown;
    for (int logical : panel.grid()->header()->shownSections())
        shown << panel.model()->headerData(logical, Qt::Horizontal).toString();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("序号"), QStringLiteral("单位名称")}));

    emit panel.grid()->doubleClicked(panel.model()->index(0, 0));   // a double click acts as 下级
    EXPECT_EQ(listed(panel), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
    panel.grid()->setCurrentRow(1);
    EXPECT_EQ(panel.currentUnitCode(), QStringLiteral("A2"));
    EXPECT_FALSE(panel.drillDown());   // a leaf: the list stays
    EXPECT_EQ(listed(panel), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));

    panel.upButton()->click();
    EXPECT_EQ(listed(panel), (QStringList{QStringLiteral("A"), QStringLiteral("S")}));
}

// The highlighted unit is the chosen one, told once for each click, key or reopening of the list
// (not for the rows a reopening passes), empty when the list highlights none; a reopening that ends
// on the unit chosen already tells nothing.
TEST_F(UnitPanels, TheHighlightedUnitIsToldOnceAsTheChosenOne)
{
    ui::UnitListPanel panel(t.db(), op);
    QStringList told;
    QObject::connect(&panel, &ui::UnitListPanel::unitChosen, [&](const QString &code) { told << code; });
    panel.resize(300, 300);
    panel.show();
    panel.openUnit(QStringLiteral("R"));
    panel.downButton()->click();   // A and S, A highlighted
    const QModelIndex summary = panel.model()->index(1, panel.model()->fieldIndex(QStringLiteral("a1")));
    QTest::mouseClick(panel.grid()->viewport(), Qt::LeftButton, {}, panel.grid()->visualRect(summary).center());
    QTest::mouseClick(panel.grid()->viewport(), Qt::LeftButton, {}, panel.grid()->visualRect(summary).center());
    QTest::keyClick(panel.grid(), Qt::Key_Up);
    EXPECT_EQ(panel.chosenUnitCode(), QStringLiteral("A"));
    panel.openByNames(QStringLiteral("教育局"));   // A again
    panel.openByNames(QStringLiteral("没有这个单位"));
    ASSERT_EQ(panel.model()->rowCount(), 0);
    EXPECT_EQ(told, (QStringList{QStringLiteral("R"), QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("A"), QString()}));
    EXPECT_EQ(panel.chosenUnitCode(), QString());
}

// The owner keeps the unit it shows when another one is chosen (as a form does on "否"): the row
// pressed is not left selected under the unit highlighted again; a unit the list no longer holds
// leaves no row current and none chosen, so that a click on the row chosen before is a choice
// again; a click on the unit chosen already is told as such.
TEST_F(UnitPanels, AUnitKeptAfterAChoiceIsTheOnlyOneHighlightedOrNoneIs)
{
    ui::UnitListPanel panel(t.db(), op);
    panel.resize(300, 300);
    panel.show();
    panel.openUnit(QStringLiteral("R"));
    panel.downButton()->click();   // A and S, A highlighted
    QString kept = QStringLiteral("A");
    QStringList told;
    QStringList again;
    QObject::connect(&panel, &ui::UnitListPanel::unitChosen, [&](const QString &code) {
        told << code;
        if (!kept.isEmpty() && code != kept)
            panel.highlightUnit(kept);
    });
    QObject::connect(&panel, &ui::UnitListPanel::unitClickedAgain, [&](const QString &code) { again << code; });
    const auto rowCenter = [&](int row) {
        return panel.grid()->visualRect(panel.model()->index(row, panel.model()->fieldIndex(QStringLiteral("a1")))).center();
    };
    const auto selectedRows = [&] {
        QList<int> rows;
        for (const QModelIndex &index : panel.grid()->selectionModel()->selectedRows())
            rows << index.row();
        return rows;
    };

    QTest::mouseClick(panel.grid()->viewport(), Qt::LeftButton, {}, rowCenter(1));   // S
    EXPECT_EQ(told, QStringList{QStringLiteral("S")});
    EXPECT_EQ(panel.chosenUnitCode(), QStringLiteral("A"));
    EXPECT_EQ(panel.currentUnitCode(), QStringLiteral("A"));
    EXPECT_EQ(selectedRows(), QList<int>{0});

    // down to A1 and A2: A, kept, is not among them
    told.clear();
    panel.downButton()->click();
    EXPECT_EQ(told, QStringList{QStringLiteral("A1")});
    EXPECT_EQ(panel.chosenUnitCode(), QString());
    EXPECT_EQ(panel.currentUnitCode(), QString());
    EXPECT_TRUE(selectedRows().isEmpty());

    kept.clear();
    told.clear();
    QTest::mouseClick(panel.grid()->viewport(), Qt::LeftButton, {}, rowCenter(0));   // A1 again
    EXPECT_EQ(told, QStringList{QStringLiteral("A1")});
    EXPECT_EQ(panel.chosenUnitCode(), QStringLiteral("A1"));
    EXPECT_TRUE(again.isEmpty());
    QTest::mouseClick(panel.grid()->viewport(), Qt::LeftButton, {}, rowCenter(0));
    EXPECT_EQ(told, QStringList{QStringLiteral("A1")});
    EXPECT_EQ(again, QStringList{QStringLiteral("A1")});
}

TEST_F(UnitPanels, SummaryUnitsAreRed)
{
    ui::UnitListPanel panel(t.db(), op);
    panel.openUnit(QStringLiteral("R"));
    panel.drillDown();
    ASSERT_EQ(listed(panel), (QStringList{QStringLiteral("A"), QStringLiteral("S")}));
    const int name = panel.model()->fieldIndex(QStringLiteral("a1"));
    EXPECT_EQ(panel.model()->data(panel.model()->index(1, name), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(panel.model()->data(panel.model()->index(0, name), Qt::ForegroundRole).isValid());
    panel.resize(300, 300);
    panel.show();
    EXPECT_FALSE(panel.grab().isNull());
}

// The name column is wider than a narrow panel: the current unit's name shows from its beginning,
// not cut to its last characters.
TEST_F(UnitPanels, ANarrowListShowsTheBeginningOfTheCurrentUnitsName)
{
    ui::UnitListPanel panel(t.db(), op);
    panel.openUnit(QStringLiteral("R"));
    panel.resize(220, 300);
    panel.show();
    QCoreApplication::processEvents();
    const int name = panel.model()->fieldIndex(QStringLiteral("a1"));
    EXPECT_GT(panel.grid()->columnWidth(name), panel.grid()->viewport()->width());
    EXPECT_GE(panel.grid()->columnViewportPosition(name), 0);

    // a click on the name keeps the serial number in view beside it
    const QRect cell = panel.grid()->visualRect(panel.model()->index(0, name));
    QTest::mouseClick(panel.grid()->viewport(), Qt::LeftButton, {},
                      QPoint(panel.grid()->viewport()->width() - 5, cell.center().y()));
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.grid()->currentIndex().column(), name);
    EXPECT_EQ(panel.grid()->columnViewportPosition(panel.model()->fieldIndex(QStringLiteral("yl2"))), 0);
}

class UnitTree : public UnitPanels {
protected:
    ui::UnitCheckTree tree;
    void SetUp() override
    {
        UnitPanels::SetUp();
        ASSERT_TRUE(WriteUnitTreeFile(OwnUnitTree(t.db(), op)));
        ASSERT_TRUE(tree.loadFile());
    }
    QTreeWidgetItem *item(const QString &code) const
    {
        for (QTreeWidgetItemIterator it(const_cast<ui::UnitCheckTree *>(&tree)); *it; ++it)
            if ((*it)->data(0, ui::UnitCheckTree::CodeRole).toString() == code)
                return *it;
        return nullptr;
    }
};

TEST_F(UnitTree, LoadsTheTreeFileWithCheckBoxes)
{
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("R.省财政厅"));
    ASSERT_TRUE(item(QStringLiteral("A1")));
    EXPECT_EQ(item(QStringLiteral("A1"))->text(0), QStringLiteral("A1.第一中学[11]"));
    EXPECT_FALSE(item(QStringLiteral("B")));   // the operator's tree holds no barred unit
    EXPECT_TRUE(tree.checkedUnitCodes().isEmpty());
    EXPECT_FALSE(tree.loadFile(t.dir() + QStringLiteral("/missing.txt")));
    EXPECT_EQ(tree.topLevelItemCount(), 0);
}

TEST_F(UnitTree, ChecksRunDownTheTreeAndShowPartlyCheckedParents)
{
    item(QStringLiteral("A1"))->setCheckState(0, Qt::Checked);
    EXPECT_EQ(item(QStringLiteral("A"))->checkState(0), Qt::PartiallyChecked);
    EXPECT_EQ(item(QStringLiteral("R"))->checkState(0), Qt::PartiallyChecked);
    EXPECT_EQ(tree.checkedUnitCodes(), QStringList{QStringLiteral("A1")});

    item(QStringLiteral("A2"))->setCheckState(0, Qt::Checked);   // now all of A
    EXPECT_EQ(tree.checkedUnitCodes(), (QStringList{QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("A2")}));

    item(QStringLiteral("A"))->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(item(QStringLiteral("A1"))->checkState(0), Qt::Unchecked);
    item(QStringLiteral("R"))->setCheckState(0, Qt::Checked);
    // B is barred; B1 below it keeps its own right and stands in B's place
    EXPECT_EQ(tree.checkedUnitCodes(), (QStringList{QStringLiteral("R"), QStringLiteral("A"), QStringLiteral("A1"),
                                                    QStringLiteral("A2"), QStringLiteral("B1"), QStringLiteral("S")}));
}

TEST_F(UnitTree, AClickChoosesTheUnitWithTheUnitsBelowItInPlaceOfTheLastChoice)
{
    item(QStringLiteral("S"))->setCheckState(0, Qt::Checked);
    EXPECT_EQ(tree.chooseUnit(item(QStringLiteral("A"))),
              (QStringList{QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("A2")}));
    EXPECT_EQ(item(QStringLiteral("S"))->checkState(0), Qt::Unchecked);
    EXPECT_EQ(tree.chooseUnit(item(QStringLiteral("A1"))), QStringList{QStringLiteral("A1")});
    EXPECT_EQ(item(QStringLiteral("A2"))->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(tree.chooseUnit(nullptr).isEmpty());
    EXPECT_EQ(tree.checkedUnitCodes(), QStringList{QStringLiteral("A1")});   // no item: the choice stays

    ui::UnitCheckTree plain;
    plain.setCheckable(false);
    plain.setUnits({OwnUnitTree(t.db(), op)});
    EXPECT_EQ(plain.chooseUnit(plain.topLevelItem(0)->child(0)),
              (QStringList{QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("A2")}));
    EXPECT_TRUE(plain.topLevelItem(0)->data(0, Qt::CheckStateRole).isNull());
}

TEST_F(UnitTree, SavesTheFullyCheckedUnitsAsTheWindowsChoice)
{
    t.db().execute(QStringLiteral("insert into lsh (lsh,djh) values ('OLD','00001'), ('KEEP','00009')"));
    ScratchRun chosen;
    EXPECT_FALSE(tree.saveChecked(t.db(), op, chosen));   // nothing checked: the choice is empty
    item(QStringLiteral("A"))->setCheckState(0, Qt::Checked);
    item(QStringLiteral("S"))->setCheckState(0, Qt::Checked);
    ASSERT_TRUE(tree.saveChecked(t.db(), op, chosen));
    const QStringList mine = ChosenUnitCodes(t.db(), chosen);
    // R is not fully checked: B1, below the barred B, is a unit of its own and unchecked
    EXPECT_EQ(mine, (QStringList{QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("S")}));
    EXPECT_EQ(t.db().scalar(QStringLiteral("select count(*) from lsh where djh='00009'")).toInt(), 1);
}

TEST_F(UnitPanels, APanesInvertTurnsTheTicksOfItsOwnPageOver)
{
    ui::UnitPane pane(t.db(), op, nullptr);
    ui::UnitCheckTree *units = pane.addTreePage(
        {.caption = QStringLiteral("单位名称"), .treeName = QStringLiteral("rz_hzfmb"),
         .buttons = {{QStringLiteral("Button1"), QStringLiteral("统  计")}, {QStringLiteral("Button2"), QStringLiteral("反  选"), true}}});
    units->setUnits({OwnUnitTree(t.db(), op)});
    QListWidget *list = pane.addTickPage({.caption = QStringLiteral("单位列表"),
                                          .selectAll = QStringLiteral("CheckBox1"),
                                          .buttons = {{QStringLiteral("Button4"), QStringLiteral("反  选"), true}}});
    pane.listToTick({QStringLiteral("A.教育局"), QStringLiteral("A1.第一中学"), QStringLiteral("A2.实验小学")});
    pane.show();
    ASSERT_EQ(pane.findChild<QTreeWidget *>(QStringLiteral("rz_hzfmb")), units);
    ASSERT_EQ(pane.findChild<QListWidget *>(QStringLiteral("CheckListBox1")), list);

    // the tree: every unit but the one ticked; the list keeps its ticks
    list->item(1)->setCheckState(Qt::Checked);
    QTreeWidgetItem *a1 = units->topLevelItem(0)->child(0)->child(0);
    ASSERT_EQ(a1->data(0, ui::UnitCheckTree::CodeRole).toString(), QStringLiteral("A1"));
    a1->setCheckState(0, Qt::Checked);
    QTest::mouseClick(pane.button(QStringLiteral("Button2")), Qt::LeftButton);
    EXPECT_FALSE(units->checkedUnitCodes().contains(QStringLiteral("A1")));
    EXPECT_TRUE(units->checkedUnitCodes().contains(QStringLiteral("A2")));
    EXPECT_TRUE(units->checkedUnitCodes().contains(QStringLiteral("S")));
    EXPECT_EQ(pane.tickedCodes(), QStringList{QStringLiteral("A1")});

    // the list: the others; 全选 ticks all, and turned over none is left
    QTest::mouseClick(pane.button(QStringLiteral("Button4")), Qt::LeftButton);
    EXPECT_EQ(pane.tickedCodes(), (QStringList{QStringLiteral("A"), QStringLiteral("A2")}));
    pane.selectAllBox->setChecked(true);
    EXPECT_EQ(pane.tickedCodes().size(), 3);
    QTest::mouseClick(pane.button(QStringLiteral("Button4")), Qt::LeftButton);
    EXPECT_TRUE(pane.tickedCodes().isEmpty());
    EXPECT_FALSE(units->checkedUnitCodes().contains(QStringLiteral("A1")));   // the tree as it was
}
