// The asset evaluation query as a clerk uses it: a kind chosen, a filter ticked, "统  计" and
// "打  印".

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "AssetUseDb.h"
#include "FormDriver.h"
#include "QtPrint.h"
#include "assetuse/forms/Tfrm_zcpgcx.h"
#include "ui/grid/DataGrid.h"

namespace quorin::assetuse::test {
namespace {

using namespace Qt::StringLiterals;
using assets::test::InsertRow;

// Seeds one view with assessment rows of two units and drives the query form by mouse clicks
// against them. The fixture joins the database with the form driver, so the rows are in place
// before the form opens. The test saves its unit choice first, counts the detail rows, then
// switches to a summary kind with an agency filter and previews it.
class EvaluationForm : public AssetUseDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        AssetUseDb::SetUp();
        startForms(db(), session);
        // A1 has three rows, two of them of 甲评估所; the B9 row names the same agency, so a lost unit
        // filter shows in both counts: 4 instead of 3, then 3 instead of 2.
        const struct {
            const char *unit, *pgjg;
        } rows[] = {{"A1", "甲评估所"}, {"A1", "乙评估所"}, {"A1", "甲评估所"}, {"B9", "甲评估所"}};
        for (const auto &r : rows)
            InsertRow(db(), u"vr_pgb"_s, {{u"dwbm"_s, QString::fromUtf8(r.unit)}, {u"dwname"_s, u"单位A"_s},
                                           {u"pgjg"_s, QString::fromUtf8(r.pgjg)}, {u"num"_s, 1}, {u"price"_s, 10}});
    }
    template <typename T>
    static T *find(QWidget *form, const char *name)
    {
        // Null when either the object name or the type differs; the failure is recorded and the
        // null still goes to the caller.
        T *widget = form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
};

TEST_F(EvaluationForm, SumsByTheChosenKindWithTheTickedAgencyAndPrints)
{
    auto form = open<Tfrm_zcpgcx>();
    form->show();
    auto *detail = find<ui::DataGrid>(form.get(), "DBGridEh2");
    auto *summary = find<ui::DataGrid>(form.get(), "DBGridEh1");
    // QTabWidget keeps its pages in an inner stacked widget, so the tab widget is two parents
    // above the page.
    auto *treePage = qobject_cast<QTabWidget *>(form->unitPanel()->parentWidget()->parentWidget());
    ASSERT_NE(treePage, nullptr);
    EXPECT_EQ(treePage->tabText(treePage->indexOf(form->unitPanel())), u"树形结构"_s);
    SaveCheckedUnits(db(), session, {u"A1"_s}, form->chosenUnits());
    QTest::mouseClick(find<QPushButton>(form.get(), "BitBtn1"), Qt::LeftButton);
    EXPECT_EQ(detail->model()->rowCount(), 3);

    QTest::mouseClick(find<QRadioButton>(form.get(), "RadioButton3"), Qt::LeftButton);
    EXPECT_FALSE(detail->isVisible());
    EXPECT_TRUE(summary->isVisible());
    EXPECT_EQ(summary->model()->rowCount(), 0);   // a new kind closes the results
    find<QCheckBox>(form.get(), "CheckBox1")->setChecked(true);
    find<QComboBox>(form.get(), "pgjg")->setCurrentText(u"甲评估所"_s);
    QTest::mouseClick(find<QPushButton>(form.get(), "BitBtn1"), Qt::LeftButton);
    ASSERT_EQ(summary->model()->rowCount(), 1);
    // The two ticked-agency rows of A1 fold into one line, and their num values add up to 1 + 1 =
    // 2.
    EXPECT_EQ(summary->footerText(u"数量"_s), u"2"_s);

    QTest::mouseClick(find<QPushButton>(form.get(), "BitBtn2"), Qt::LeftButton);
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.previewed.first().pageText(0).startsWith(u"资产评估汇总统计表"_s));
}

}  // namespace
}  // namespace quorin::assetuse::test
