// The unit panel of the asset-use query forms: the unit highlighted (clicked, or the one the list
// opens, searches or walks to) makes the window's choice the unit and the units below it (eleven levels, or the children alone where the form asks), barred units
// left out, other windows' choices kept, a cycle of the unit library listed once.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "AssetUseDb.h"
#include "FormDriver.h"
#include "FormTestContext.h"
#include "core/data/Units.h"
#include "assetuse/forms/UnitSelectionPanel.h"
#include "ui/grid/DataGrid.h"

namespace quorin::assetuse {
namespace {

using namespace Qt::StringLiterals;
using assets::test::FormDriver;

QString Chained(int level)
{
    return u"L%1"_s.arg(level, 2, 10, QLatin1Char('0'));
}

QStringList Chain(int first, int last)
{
    QStringList codes;
    for (int i = first; i <= last; ++i)
        codes << Chained(i);
    return codes;
}

// Below the own unit U1 and U2: a chain L00 .. L12 of thirteen levels; P with P1 (barred for the
// operator, with P1a below it) and P2; X and Y, each the other's parent.
class UnitSelectionPanelTest : public test::AssetUseDb {
protected:
    quorin::test::PromptRecorder prompts;

    void SetUp() override
    {
        AssetUseDb::SetUp();
        seedUnitLibrary();
        for (int i = 0; i <= 12; ++i)
            addUnit(Chained(i), i ? Chained(i - 1) : u"U2"_s);
        addUnit(u"P"_s, u"U2"_s);
        for (const char *child : {"P1", "P2"})
            addUnit(QString::fromLatin1(child), u"P"_s);
        addUnit(u"P1a"_s, u"P1"_s);
        barUnit(session.CurUserID, u"P1"_s);
        addUnit(u"X"_s, u"Y"_s);
        addUnit(u"Y"_s, u"X"_s);
        // another window's choice, which no click in this one touches
        SaveCheckedUnits(db(), session, {u"U2"_s}, otherWindow);
    }
    ScratchRun chosen;   // the window's choice of units
    ScratchRun otherWindow;

    // Finds the unit by its name through the panel's search and clicks it.
    static void clickUnit(UnitSelectionPanel &panel, const QString &code)
    {
        FormDriver::type(panel.searchEdit(), u"单位"_s + code);
        QTest::mouseClick(panel.searchButton(), Qt::LeftButton);
        ASSERT_GT(panel.list()->model()->rowCount(), 0) << code.toStdString();
        FormDriver::clickGridRow(panel.list()->grid(), 0, u"a1"_s);
    }
    // The label that names the search text.
    static QString searchCaption(const UnitSelectionPanel &panel)
    {
        for (const QLabel *label : panel.findChildren<QLabel *>())
            if (label->buddy() == panel.searchEdit())
                return label->text();
        return {};
    }
};

TEST_F(UnitSelectionPanelTest, ClickSelectsTheUnitAndTheUnitsBelowIt)
{
    struct Case {
        const char *name;
        UnitPanelVariant variant;
        QString clicked;
        QStringList selected;
    };
    const QList<Case> cases = {
        {"eleven levels below the unit, not the twelfth", UnitPanelVariant::queryForms(), u"L00"_s, Chain(0, 11)},
        {"a unit without units below it", UnitPanelVariant::queryForms(), u"L12"_s, {u"L12"_s}},
        {"the children alone for the public resources", UnitPanelVariant::publicResources(), u"L00"_s, Chain(0, 1)},
        {"the evaluations reach as deep as the others", UnitPanelVariant::evaluations(), u"L05"_s, Chain(5, 12)},
        {"a barred unit and the units below it left out", UnitPanelVariant::queryForms(), u"P"_s, {u"P"_s, u"P2"_s}},
        {"a cycle listed once", UnitPanelVariant::queryForms(), u"X"_s, {u"X"_s, u"Y"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UnitSelectionPanel panel(db(), session, chosen, c.variant, prompts.prompts());
        QStringList clicked;
        QObject::connect(&panel, &UnitSelectionPanel::unitsSelected, [&](const QString &code) { clicked << code; });
        panel.openList();
        clickUnit(panel, c.clicked);
        // the own unit highlighted as the list opens, then the unit found: each selected once
        EXPECT_EQ(clicked, (QStringList{u"U1"_s, c.clicked}));
        QStringList expected = c.selected;
        expected.sort();
        EXPECT_EQ(SelectedUnitCodes(db(), chosen), expected);
        EXPECT_EQ(SelectedUnitCodes(db(), otherWindow), QStringList{u"U2"_s});
    }
}

// The unit the list highlights is the one selected, clicked or not: the unit a search or a step up
// ends on; a list that highlights none selects none.
TEST_F(UnitSelectionPanelTest, TheHighlightedUnitIsSelectedAndNoneWhileNoneIs)
{
    UnitSelectionPanel panel(db(), session, chosen, UnitPanelVariant::queryForms(), prompts.prompts());
    QStringList told;
    QObject::connect(&panel, &UnitSelectionPanel::unitsSelected, [&](const QString &code) { told << code; });
    panel.openList();
    FormDriver::type(panel.searchEdit(), u"单位L11"_s);
    QTest::mouseClick(panel.searchButton(), Qt::LeftButton);
    EXPECT_EQ(SelectedUnitCodes(db(), chosen), Chain(11, 12));
    QTest::mouseClick(panel.list()->upButton(), Qt::LeftButton);
    ASSERT_EQ(panel.list()->currentUnitCode(), u"L10"_s);
    EXPECT_EQ(SelectedUnitCodes(db(), chosen), Chain(10, 12));

    FormDriver::type(panel.searchEdit(), u"没有这个单位"_s);
    QTest::mouseClick(panel.searchButton(), Qt::LeftButton);
    ASSERT_EQ(panel.list()->model()->rowCount(), 0);
    EXPECT_EQ(SelectedUnitCodes(db(), chosen), QStringList());
    EXPECT_EQ(told, (QStringList{u"U1"_s, u"L11"_s, u"L10"_s, QString()}));
    EXPECT_EQ(SelectedUnitCodes(db(), otherWindow), QStringList{u"U2"_s});
}

TEST_F(UnitSelectionPanelTest, SecondClickReplacesTheSelectionAndDoubleClickSelectsAsOne)
{
    UnitSelectionPanel panel(db(), session, chosen, UnitPanelVariant::queryForms(), prompts.prompts());
    panel.openList();
    clickUnit(panel, u"L00"_s);
    clickUnit(panel, u"L10"_s);
    EXPECT_EQ(SelectedUnitCodes(db(), chosen), Chain(10, 12));

    // a double click neither goes down a level nor selects anything else
    const QModelIndex cell = panel.list()->grid()->model()->index(0, 0);
    QTest::mouseDClick(panel.list()->grid()->viewport(), Qt::LeftButton, {},
                       panel.list()->grid()->visualRect(cell).center());
    EXPECT_EQ(panel.list()->currentUnitCode(), u"L10"_s);
    EXPECT_EQ(SelectedUnitCodes(db(), chosen), Chain(10, 12));
}

TEST_F(UnitSelectionPanelTest, VariantsOpenSearchAndMarkAsTheirFormsDo)
{
    UnitSelectionPanel query(db(), session, chosen, UnitPanelVariant::queryForms(), prompts.prompts());
    EXPECT_EQ(query.list()->titleLabel()->text(), u"树形显示"_s);
    EXPECT_EQ(query.searchEdit()->objectName(), u"Edit2"_s);
    EXPECT_EQ(searchCaption(query), u"单位查询"_s);
    query.openList();   // the current unit is the own one: its cover
    EXPECT_EQ(query.currentUnitCode(), u"U1"_s);
    // a text that starts with "," is refused and leaves the list
    FormDriver::type(query.searchEdit(), u",单位"_s);
    QTest::mouseClick(query.searchButton(), Qt::LeftButton);
    EXPECT_EQ(query.currentUnitCode(), u"U1"_s);
    EXPECT_EQ(prompts.messages, QStringList{NameFilterRefusal()});

    UnitSelectionPanel evaluations(db(), session, chosen, UnitPanelVariant::evaluations(), prompts.prompts());
    EXPECT_EQ(evaluations.list()->titleLabel()->text(), u"双击查询"_s);
    evaluations.openList();
    EXPECT_EQ(evaluations.currentUnitCode(), u"U1"_s);
    // the ordinal is headed as such, whichever field holds it
    ui::DataGrid *grid = evaluations.list()->grid();
    EXPECT_EQ(grid->model()->headerData(grid->columnOf(u"a9"_s), Qt::Horizontal).toString(), u"序号"_s);
    // Enter in the search text searches
    FormDriver::type(evaluations.searchEdit(), u"单位P2"_s);
    QTest::keyClick(evaluations.searchEdit(), Qt::Key_Return);
    EXPECT_EQ(FormDriver::column(evaluations.list()->grid(), u"dwdm"_s), QStringList{u"P2"_s});

    // the public resources search codes as well as names, and draw units with units below them red
    UnitSelectionPanel resources(db(), session, chosen, UnitPanelVariant::publicResources(), prompts.prompts());
    EXPECT_EQ(resources.searchEdit()->objectName(), u"select_dw"_s);
    EXPECT_EQ(searchCaption(resources), u"模糊查找"_s);
    FormDriver::type(resources.searchEdit(), u"P"_s);
    QTest::keyClick(resources.searchEdit(), Qt::Key_Return);
    const QStringList listed = FormDriver::column(resources.list()->grid(), u"dwdm"_s);
    EXPECT_EQ(listed, (QStringList{u"P"_s, u"P2"_s}));   // P1 and P1a barred
    EXPECT_TRUE(resources.list()->model()->isSummaryRow(0));
    EXPECT_FALSE(resources.list()->model()->isSummaryRow(1));
}

}  // namespace
}  // namespace quorin::assetuse
