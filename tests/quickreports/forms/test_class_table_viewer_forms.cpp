// The class-table viewers driven offscreen: each opens from its command; the year list, a click on
// the own unit listing its rows and its sub-units, the units ticked summed, the page previewed under
// the unit's name; the change-table viewer clearing the grid before the next unit.

#include <QComboBox>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

#include "../QuickReportsDb.h"
#include "FormDriver.h"
#include "quickreports/QuickReportsModule.h"
#include "quickreports/forms/ClassTableViewerForms.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::quickreports::test {

namespace {

using namespace Qt::StringLiterals;

// Two tests open the viewers on rows written straight into their tables and check what a clerk
// would then see. SetUp empties the tables and inserts a few known figures before startForms, so
// the expected cells can be added up by hand. Results are read back from the grids, from
// op.messages and from the pages collected in documents.previewed. The first test goes from one
// unit's rows to a sum over two units; the second puts two units one after the other into the same
// grid.
class ClassTableViewerForms : public QuickReportsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        QuickReportsDb::SetUp();
        seedDisposalWorld(db());
        for (const char *table : {"gz11tj", "gz16tj", "gzbdb"})
            db().execute(u"delete from "_s + QString::fromLatin1(table));
        db().execute(u"insert into gz16tj (dwbm, nd, classify) values ('U1', '2019-12-31', '01'), ('U1', '2020-12-31', '01')"_s);
        // For 2020, class 01 holds 100 for U1 and 200 for U2, and class 02 only 500 for U1. The
        // 900 of 2019 is there to be left out: counted in, it would push class 01 above the totals
        // expected below.
        db().execute(u"insert into gz11tj (dwbm, nd, classify, name, price, total) values"
                     " ('U1', '2020-12-31', '01', '土地', 1, 100), ('U1', '2020-12-31', '02', '房屋', 5, 500),"
                     " ('U2', '2020-12-31', '01', '土地', 2, 200), ('U1', '2019-12-31', '01', '土地', 9, 900)"_s);
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    static void clickUnit(ui::UnitCheckTree *tree, QTreeWidgetItem *item)
    {
        // A null item ends only this helper; the calling test runs on with the failure recorded.
        ASSERT_NE(item, nullptr);
        // The click is aimed by viewport coordinates, so the item must be in view first. Scrolling
        // to it also opens a collapsed parent, which a sub-unit needs.
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }
};

TEST_F(ClassTableViewerForms, ShowsAUnitsRowsAndTheSumsOfTheUnitsTicked)
{
    assets::test::ExpectCommands(db(), quickreportsModule(), u"国有资产快报"_s,
                                 {{"快报十一类统计表", u"十一类统计表", "frm_hz11tj", u"固定资产十一类统计表"},
                                  {"快报六类增减表", u"六类增减表", "frm_hz6zj", u"固定资产六类增减表"},
                                  {"快报十一类变动情况表", u"十一类变动情况表", "Frm_hzbdb", u"固定资产变动情况表"},
                                  {"快报国有资产十一类增减表", u"国有资产十一类增减表", "frm_hz11zj", u"固定资产十一类增减表"},
                                  {"快报预算单位四类统计表", u"预算单位四类统计表", "frm_hz4tj", u"预算单位资产四类统计表"},
                                  {"快报预算单位四类增减表", u"预算单位四类增减表", "frm_hz4zj", u"预算单位资产四类增减表"},
                                  {"快报十六类统计表", u"十六类统计表", "frm_hz16tj", u"固定资产十六类统计表"},
                                  {"快报十六类增减表", u"十六类增减表", "frm_hz16zj", u"固定资产十六类增减表"}});
    auto form = open<Tfrm_hz11tj>();
    EXPECT_EQ(form->nd->count(), 2);
    // The later of the two seeded dates stands chosen, so the rows expected below are those of
    // 2020.
    EXPECT_EQ(form->nd->currentText(), u"2020-12-31"_s);
    // nothing shown yet: no page
    click(form.get(), "BitBtn4");
    EXPECT_TRUE(documents.previewed.isEmpty());

    QTreeWidgetItem *own = form->TreeView1->topLevelItem(0);
    clickUnit(form->TreeView1, own);
    EXPECT_EQ(column(form->DBGrid1, u"total"_s), (QStringList{u"100"_s, u"500"_s}));
    ASSERT_EQ(form->CheckListBox1->count(), 2);
    EXPECT_EQ(form->CheckListBox1->item(1)->text(), u"U2.第二中学"_s);
    click(form.get(), "Button2");   // 反选: both ticked
    click(form.get(), "Button1");
    // Class 01 is 100 of U1 plus 200 of U2; class 02 stays 500, since U2 has no such row.
    EXPECT_EQ(column(form->DBGrid1, u"total"_s), (QStringList{u"300"_s, u"500"_s}));
    click(form.get(), "BitBtn4");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString page = documents.previewed.last().toPlainText();
    for (const char16_t *part : {u"固定资产十一类统计表", u"单位：第一中学", u"房屋", u"300"})
        EXPECT_TRUE(page.contains(QString::fromUtf16(part))) << QString::fromUtf16(part).toStdString();

    // no year: asked for one
    form->nd->setCurrentText(QString());
    clickUnit(form->TreeView1, own);
    EXPECT_EQ(op.messages.last(), u"请先选择统计年度！"_s);
}

TEST_F(ClassTableViewerForms, TheChangeTableIsClearedBeforeTheNextUnit)
{
    db().execute(u"insert into gzbdb (dwbm, code, name, startnum, xh) values ('U1', '01', '土地', 1, 1),"
                 " ('U1', '11', '家具', 11, 2), ('U2', '01', '土地', 2, 1)"_s);
    auto form = open<TFrm_hzbdb>();
    QTreeWidgetItem *own = form->TreeView1->topLevelItem(0);
    clickUnit(form->TreeView1, own);
    // The row follows the code, not xh: code 11 with xh 2 lands in row 10, and column 0 shows
    // startnum.
    EXPECT_EQ(form->SGrid1->item(10, 0)->text(), u"11"_s);
    ASSERT_GT(own->childCount(), 0);
    clickUnit(form->TreeView1, own->child(0));
    EXPECT_EQ(form->SGrid1->item(0, 0)->text(), u"2"_s);
    // U2 has no code 11, so an 11 still standing here would be left over from U1.
    EXPECT_TRUE(form->SGrid1->item(10, 0)->text().isEmpty());
    click(form.get(), "SpeedButton15");
    ASSERT_FALSE(documents.previewed.isEmpty());
    EXPECT_TRUE(documents.previewed.last().toPlainText().contains(u"单位：第二中学"_s));
    click(form.get(), "SpeedButton20");
    EXPECT_TRUE(form->SGrid1->item(0, 0)->text().isEmpty());
}

}  // namespace

}  // namespace quorin::quickreports::test
