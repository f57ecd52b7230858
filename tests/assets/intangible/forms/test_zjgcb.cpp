// The construction status table form driven offscreen: the year typed, "查询(&F)" over the unit
// with the units below it, a click on a unit for that unit alone, the state choice, the totals row
// and the printed table; and the main-window command that opens it.

#include <QDate>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "ConstructionRows.h"
#include "FormDriver.h"
#include "IntangibleDb.h"
#include "assets/intangible/IntangibleModule.h"
#include "assets/intangible/forms/Frm_zjgcb.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::intangible::test {

namespace {

using namespace Qt::StringLiterals;

// Stores three projects over two units and in different states, then reads the status table from
// the grid, its footer and the printed page. A belongs to U1 and comes to 150, B belongs to U2, is
// completed and comes to 300, and C has already been turned into property and is expected in none
// of the lists. Projects are stored before the form is opened, because the form fills its table on
// opening.
class ConstructionStatusForm : public IntangibleDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        IntangibleDb::SetUp();
        seedUnitLibrary();
        startForms(db(), session);
        StoreProject(db(), QStringLiteral("A"), QStringLiteral("U1"),
                     {{"financeapp", 100.0}, {"financelending", 50.0}, {"optiondate", QStringLiteral("2024-05-01")}});
        StoreProject(db(), QStringLiteral("B"), QStringLiteral("U2"),
                     {{"financeapp", 300.0}, {"state", QStringLiteral("竣工")}, {"optiondate", QStringLiteral("2024-06-01")}});
        StoreProject(db(), QStringLiteral("C"), QStringLiteral("U1"),
                     {{"financeapp", 900.0}, {"state", QStringLiteral("已转为财产")}, {"optiondate", QStringLiteral("2024-06-01")}});
    }
    void TearDown() override { stopForms(); }
};

TEST_F(ConstructionStatusForm, TheYearsTableWithItsTotalsRowForAUnitAndTheUnitsBelow)
{
    auto form = open<TFrm_zjgcb>();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("在建工程建设情况表"));
    form->sed_year->setFocus();
    // Selecting the whole text first makes the typed digits replace the year the form opened with.
    QTest::keyClick(form->sed_year, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form->sed_year, "2024");

    click(form.get(), "BitBtn1");
    EXPECT_EQ(column(form->DBGrid1, QStringLiteral("itemname")), QStringList({QStringLiteral("项目A"), QStringLiteral("项目B")}));
    // A gives 100 + 50 and B gives 300, together 450; the 900 of C stays out.
    EXPECT_EQ(form->DBGrid1->footerText(QStringLiteral("all_sum")), QStringLiteral("450.00"));
    // Neither project sets its area here, so the 200 comes from the default that StoreProject
    // stores for each of the two.
    EXPECT_EQ(form->DBGrid1->footerText(QStringLiteral("fundbuildarea")), QStringLiteral("200.00"));

    // No query follows this choice: the click on the unit lists the table again with the state
    // taken into account. B would drop out on both grounds, being completed and belonging to U2.
    form->rbBuilding->setChecked(true);
    ui::DataGrid *units = form->units->grid();
    QTest::mouseClick(units->viewport(), Qt::LeftButton, {},
                      units->visualRect(units->model()->index(0, units->columnOf(QStringLiteral("a1")))).center());
    EXPECT_EQ(column(form->DBGrid1, QStringLiteral("itemname")), QStringList{QStringLiteral("项目A")});
    // Only A is left, so the footer falls to 100 + 50 = 150.
    EXPECT_EQ(form->DBGrid1->footerText(QStringLiteral("all_sum")), QStringLiteral("150.00"));

    click(form.get(), "BitBtn2");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString page = documents.previewed.first().pageText(0);
    EXPECT_TRUE(page.contains(QStringLiteral("2024年度")));
    EXPECT_TRUE(page.contains(QStringLiteral("项目A")));
    // The print follows the narrowed table, not the first one that still had B.
    EXPECT_FALSE(page.contains(QStringLiteral("项目B")));
}

// A clerk who opens the table sees this year's projects of his unit, named after "填报单位："; a
// step down to another unit names it and lists its own.
TEST_F(ConstructionStatusForm, OpensOnTheYearUnderWayAndNamesTheUnitItsTableIsOf)
{
    // The year is taken from the clock, so D and E fall in the year the form opens on whenever the
    // test is run.
    const QString year = QString::number(QDate::currentDate().year());
    StoreProject(db(), QStringLiteral("D"), QStringLiteral("U1"), {{"financeapp", 70.0}, {"optiondate", year + u"-02-01"_s}});
    StoreProject(db(), QStringLiteral("E"), QStringLiteral("U2"), {{"financeapp", 80.0}, {"optiondate", year + u"-03-01"_s}});
    auto form = open<TFrm_zjgcb>();
    EXPECT_EQ(form->sed_year->value(), QDate::currentDate().year());
    // No button has been pressed yet. E is of the same year but of U2, so its absence shows that
    // the form opens on the unit alone, without the units below.
    EXPECT_EQ(column(form->DBGrid1, QStringLiteral("itemname")), QStringList{QStringLiteral("项目D")});
    EXPECT_EQ(form->Label_unit->text(), u"第一中学"_s);

    click(form.get(), "BitBtn21");   // 下级
    EXPECT_EQ(column(form->DBGrid1, QStringLiteral("itemname")), QStringList{QStringLiteral("项目E")});
    EXPECT_EQ(form->Label_unit->text(), u"第二中学"_s);
    click(form.get(), "BitBtn2");
    ASSERT_EQ(documents.previewed.size(), 1);
    // The heading of the print names the unit stepped to, in keeping with the label on the form.
    EXPECT_TRUE(documents.previewed.first().pageText(0).contains(u"填报单位：第二中学"_s));
}

TEST_F(ConstructionStatusForm, TheMainWindowCommandsOpenTheirForms)
{
    intangibleModule().registerCommands(commands);
    for (const auto &[name, objectName] : {std::pair{"在建工程数据查询统计", "Frm_gc"}, std::pair{"在建工程建设情况表", "Frm_zjgcb"},
                                           std::pair{"在建工程登记", "Frm_zjgc"}}) {
        // Each pass installs its own data module and releases it at the end, so no form works with
        // one left over from the form before.
        InstallDataM1(std::make_unique<TDataM1>(db()));
        const ui::Command *command = commands.find(QString::fromUtf8(name));
        ASSERT_NE(command, nullptr) << name;
        // The factory is given no parent, so nothing else would delete the dialog and the test
        // takes ownership of it.
        std::unique_ptr<QDialog> form(command->factory(nullptr));
        EXPECT_EQ(form->objectName(), QString::fromLatin1(objectName));
        // The form goes before the data module is released; left to the end of the scope it would
        // be destroyed after it.
        form.reset();
        ReleaseDataM1();
    }
}

}  // namespace

}  // namespace quorin::intangible::test
