// The form the industry tables share, driven as a clerk does: "统计" counts the units the window
// chose (none of another window's): the unit highlighted in the unit panel with the units below it;
// the scope box and the pickers reach the generator; a refused run leaves the grid as it was; the
// page is previewed only once the grid shows rows.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "FormDriver.h"
#include "IndustryDb.h"
#include "assetuse/forms/UnitSelectionPanel.h"
#include "core/data/Refusal.h"
#include "industry/forms/IndustryTableForm.h"
#include "report/LaidOutDocument.h"
#include "statistics/logic/ResultTables.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::industry::test {
namespace {

using namespace Qt::StringLiterals;

// A table that lists the window's chosen units with the scope and the period it was run for.
class ChosenUnitsForm : public IndustryTableForm {
public:
    explicit ChosenUnitsForm(const ui::FormContext &context, QWidget *parent = nullptr)
        : IndustryTableForm(context, parent, design())
    {
    }

protected:
    ListQuery compute(ScratchRun &run) override
    {
        const QString period = startText() + u"/"_s + endText();
        QList<QVariantMap> rows;
        for (const QString &unit : ChosenUnitCodes(db(), chosenUnits()))
            rows.append({{u"dwbm"_s, unit}, {u"classify"_s, allUnits() ? u"全部"_s : u"本单位"_s},
                         {u"name"_s, period}});
        statistics::WriteResultRun(db(), session(), u"tj_gz6zj"_s, rows, run);
        return RunRowsList(run, {u"dwbm"_s, u"classify"_s, u"name"_s});
    }
    report::LaidOutDocument document() const override
    {
        report::LaidOutDocument doc;
        doc.title = u"单位表"_s;
        return doc;
    }

private:
    static IndustryFormDesign design()
    {
        IndustryFormDesign d;
        d.objectName = u"Frm_units"_s;
        d.caption = u"单位表"_s;
        d.banner = u"单位表"_s;
        d.dates = IndustryFormDesign::ThisYear();
        d.dates.start = QDate(2020, 1, 1);
        d.dates.end = QDate(2020, 12, 31);
        d.allUnitsBox = true;
        d.gridName = u"DBGrid2"_s;
        d.fields = {u"dwbm"_s, u"classify"_s, u"name"_s};
        d.notice = u"正在生成单位表"_s;
        return d;
    }
};

class IndustryTableForms : public IndustryDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        IndustryDb::SetUp();
        seedOwnUnit();
        addUnit(u"U2"_s, u"U1"_s, u"第二中学"_s);
        addUnit(u"U3"_s, u"U2"_s, u"第三小学"_s);
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }
    static QStringList shown(ChosenUnitsForm &form, const QString &field) { return column(form.DBGrid1, field); }
};

TEST_F(IndustryTableForms, ARunCountsTheUnitsTheWindowChoseAndAClickChoosesTheUnitWithTheUnitsBelowIt)
{
    chooseUnits(session, {u"U9"_s});   // in another window
    auto form = open<ChosenUnitsForm>();
    ASSERT_EQ(form->DBGrid1->objectName(), u"DBGrid2"_s);
    EXPECT_EQ(form->PageControl1->tabText(0), u"树形结构"_s);

    // nothing shown yet: preview does nothing
    click(form.get(), "BitBtn4");
    EXPECT_TRUE(documents.previewed.isEmpty());

    // the own unit U1, highlighted as the form opens, is the window's choice with the units below
    // it, over the pickers' period; another window's choice is not counted
    ui::UnitListPanel *units = form->unitPanel()->list();
    ASSERT_EQ(units->model()->rowCount(), 1);
    EXPECT_EQ(form->clickedUnit(), u"U1"_s);
    click(form.get(), "BitBtn5");
    EXPECT_EQ(shown(*form, u"dwbm"_s), (QStringList{u"U1"_s, u"U2"_s, u"U3"_s}));
    EXPECT_EQ(shown(*form, u"name"_s).value(0), u"2020-01-01/2020-12-31"_s);

    // a click on U1 chooses it again; the scope box cleared reaches the generator
    clickGridRow(units->grid(), 0, u"a1"_s);
    EXPECT_EQ(form->clickedUnit(), u"U1"_s);
    // on its box: the check box is wider than its caption
    QTest::mouseClick(form->tj_all, Qt::LeftButton, {}, QPoint(8, form->tj_all->height() / 2));
    click(form.get(), "BitBtn5");
    EXPECT_EQ(shown(*form, u"dwbm"_s), (QStringList{u"U1"_s, u"U2"_s, u"U3"_s}));
    EXPECT_EQ(shown(*form, u"classify"_s), (QStringList{u"本单位"_s, u"本单位"_s, u"本单位"_s}));

    // an end date cleared: refused naming the picker, the grid keeps the last run
    type(form->enddate, QString());
    click(form.get(), "BitBtn5");
    ASSERT_FALSE(op.messages.isEmpty());
    EXPECT_TRUE(op.messages.last().contains(u"终止时间"_s)) << op.messages.last();
    EXPECT_EQ(shown(*form, u"dwbm"_s).size(), 3);

    click(form.get(), "BitBtn4");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_EQ(documents.previewed.first().title, u"单位表"_s);
    EXPECT_EQ(documents.printed.size(), 0);
}

}  // namespace
}  // namespace quorin::industry::test
