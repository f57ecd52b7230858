// The public-resource form as a clerk uses it: the own unit's cover and the listed units' projects
// on opening, the summary grid with its merged cells, and the prints of the page in view.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "AssetUseDb.h"
#include "FormDriver.h"
#include "QtPrint.h"
#include "assetuse/forms/Tfrm_gggl.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::assetuse::test {
namespace {

using namespace Qt::StringLiterals;
using assets::test::InsertRow;

class PublicResourceForm : public AssetUseDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        AssetUseDb::SetUp();
        startForms(db(), session);
        seedUnitLibrary();   // the own unit U1 第一中学 in fmb
        const struct {
            const char *unit, *ntype, *t2, *name;
        } projects[] = {{"A1", "已实行", "城建局", "广告1"}, {"A2", "已实行", "城建局", "广告2"},
                        {"A2", "拟实行", "城建局", "灯箱"},  {"B9", "已实行", "城建局", "别家"}};
        for (const auto &p : projects)
            InsertRow(db(), u"vrk_ggzygl"_s,
                      {{u"dwbm"_s, QString::fromUtf8(p.unit)}, {u"nd"_s, u"2008"_s}, {u"ntype"_s, QString::fromUtf8(p.ntype)},
                       {u"t1"_s, u"1"_s}, {u"t2"_s, QString::fromUtf8(p.t2)}, {u"t3"_s, u"广告"_s},
                       {u"xm_name"_s, QString::fromUtf8(p.name)}});
    }
    template <typename T>
    static T *find(QWidget *form, const char *name)
    {
        T *widget = form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
};

TEST_F(PublicResourceForm, OpensOnTheOwnUnitWithTheListedUnitsProjectsSummaryAndPrints)
{
    auto form = open<Tfrm_gggl>();
    form->show();
    const QList<QLineEdit *> cover = find<QWidget>(form.get(), "TabSheet1")->findChildren<QLineEdit *>();
    ASSERT_GT(cover.size(), 1);
    EXPECT_EQ(cover.at(1)->text(), u"第一中学"_s);   // 单位名称
    // the window has chosen no unit yet: no project; then its choice of A1 and A2 is listed when the
    // unit shown is clicked again
    EXPECT_EQ(find<ui::DataGrid>(form.get(), "DBGridEh1")->model()->rowCount(), 0);
    SaveCheckedUnits(db(), session, {u"A1"_s, u"A2"_s}, form->chosenUnits());
    clickGridRow(form->unitPanel()->list()->grid(), 0, u"a1"_s);
    EXPECT_EQ(find<ui::DataGrid>(form.get(), "DBGridEh1")->model()->rowCount(), 2);
    EXPECT_EQ(find<ui::DataGrid>(form.get(), "DBGridEh2")->model()->rowCount(), 1);

    // one host department and one resource over two rows; 灯箱 beside the first implemented name
    auto *summary = find<QTableWidget>(form.get(), "AdvStringGrid1");
    ASSERT_EQ(summary->rowCount(), 2);
    EXPECT_EQ(summary->item(0, 1)->text(), u"城建局"_s);
    EXPECT_EQ(summary->rowSpan(0, 1), 2);
    EXPECT_EQ(summary->rowSpan(0, 2), 2);
    EXPECT_EQ(summary->item(0, 4)->text(), u"灯箱"_s);
    EXPECT_EQ(summary->item(1, 4)->text(), u" "_s);

    // 表样二 on the cover page prints nothing; 表样一 there prints the cover
    auto *pages = find<QTabWidget>(form.get(), "PageControl1");
    find<QAction>(form.get(), "N6")->trigger();
    EXPECT_TRUE(documents.previewed.isEmpty());
    find<QAction>(form.get(), "N5")->trigger();
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.previewed.last().pageText(0).startsWith(u"行政事业单位封面信息表"_s));
    pages->setCurrentIndex(1);
    find<QAction>(form.get(), "N1")->trigger();
    ASSERT_EQ(documents.previewed.size(), 2);
    EXPECT_TRUE(documents.previewed.last().pageText(0).startsWith(u"市场化配置-----交易备案表"_s));
    pages->setCurrentIndex(2);
    find<QAction>(form.get(), "N3")->trigger();   // the approval form prints from the implemented page only
    EXPECT_EQ(documents.previewed.size(), 2);
}

TEST_F(PublicResourceForm, AClickShowsTheUnitClickedWithItsChildrensProjects)
{
    addUnit(u"Q1"_s, u"U2"_s);
    addUnit(u"R1"_s, u"Q1"_s);
    addUnit(u"S1"_s, u"R1"_s);
    for (const char *unit : {"Q1", "R1", "S1"}) {
        InsertRow(db(), u"vrk_ggzygl"_s, {{u"dwbm"_s, QString::fromUtf8(unit)}, {u"nd"_s, u"2008"_s},
                                           {u"ntype"_s, u"已实行"_s}, {u"xm_name"_s, QString::fromUtf8(unit)}});
        InsertRow(db(), u"vrk_wdgl"_s, {{u"dwbm"_s, QString::fromUtf8(unit)}, {u"ntype"_s, u"报告"_s},
                                         {u"code"_s, QString::fromUtf8(unit)}, {u"name"_s, u"报告"_s}});
    }
    auto form = open<Tfrm_gggl>();
    form->show();
    auto *documentList = find<ui::DataGrid>(form.get(), "DBGridEh3");
    EXPECT_EQ(documentList->model()->rowCount(), 0);   // none of the units listed before
    UnitSelectionPanel *panel = form->unitPanel();
    type(panel->searchEdit(), u"Q1"_s);
    QTest::keyClick(panel->searchEdit(), Qt::Key_Return);
    ASSERT_EQ(panel->list()->model()->rowCount(), 1);
    clickGridRow(panel->list()->grid(), 0, u"a1"_s);
    const QList<QLineEdit *> cover = find<QWidget>(form.get(), "TabSheet1")->findChildren<QLineEdit *>();
    EXPECT_EQ(cover.at(1)->text(), u"单位Q1"_s);
    // the unit and its direct children only, in the projects and in the documents
    EXPECT_EQ(find<ui::DataGrid>(form.get(), "DBGridEh1")->model()->rowCount(), 2);
    EXPECT_EQ(column(documentList, u"code"_s), (QStringList{u"Q1"_s, u"R1"_s}));
    EXPECT_EQ(documentList->parentWidget()->objectName(), u"TabSheet2"_s);
}

TEST_F(PublicResourceForm, AnOwnUnitTheOperatorIsBarredFromShowsNoCover)
{
    barUnit(session.CurUserID, u"U1"_s);
    auto form = open<Tfrm_gggl>();
    const QList<QLineEdit *> cover = find<QWidget>(form.get(), "TabSheet1")->findChildren<QLineEdit *>();
    ASSERT_GT(cover.size(), 1);
    EXPECT_EQ(cover.at(1)->text(), QString());
    EXPECT_EQ(find<ui::DataGrid>(form.get(), "DBGridEh1")->model()->rowCount(), 0);
}

}  // namespace
}  // namespace quorin::assetuse::test
