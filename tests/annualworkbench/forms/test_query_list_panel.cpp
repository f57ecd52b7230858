// The query list of the workbench driven as a clerk does, on a window of its own: 查询分析 shows the
// query panel, double-clicks on the balance sheet and a finance-format sheet pick cells (a label
// cell and a finance cell while the panel is hidden pick nothing), the list is edited with ↑ ↓ 减,
// 统  计 lists three units side by side in the result panel with footers from the fourth column,
// 导Excel writes what is read back, and the grid tools' subtotals show in the same panel.

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/data/Units.h"
#include "AnnualWorkbenchDb.h"
#include "FakeWorkbenchHost.h"
#include "FormDriver.h"
#include "annualworkbench/forms/QueryListPanel.h"
#include "annualworkbench/forms/WorkbenchHost.h"
#include "core/data/DataModule.h"
#include "core/settings/Settings.h"
#include "office/XlsxReader.h"
#include "report/GridTemplate.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridHeader.h"
#include "ui/sheet/TemplateGrid.h"

using namespace quorin;
using namespace quorin::annualworkbench;
using namespace Qt::StringLiterals;

namespace {

// The window the panels live in, showing unit T of 2015; the tree's checked units are the test's.
class QueryListHost : public annualworkbench::test::FakeWorkbenchHost {
public:
    QueryListHost(ui::FormContext context, const db::Database &db) : FakeWorkbenchHost(std::move(context)), m_db(db)
    {
        frame.resize(1200, 700);
        unit.record.insert(u"dwdm"_s, u"T"_s);
        unit.record.insert(u"xx_1"_s, u"001"_s);
    }
    int saveCheckedTopUnits() override
    {
        SaveCheckedUnits(m_db, *formContext.session, checked, chosen);
        return int(checked.size());
    }
    QueryList *queryList() override { return list.get(); }

    QStringList checked;
    std::unique_ptr<QueryList> list;

private:
    db::Database m_db;
};

const char kBalanceSheet[] = "size 9 6\n"
                             "fixed 0 2\n"
                             "row 1 1 资产|行次|年初数|期末数\n"
                             "cell 1,3 流动资产\n"
                             "cell 1,5 其中：'应收'款\n"
                             "colour silver 1,2 2,5\n"
                             "colour silver 3,4 4,4\n";
const char kFinanceSheet[] = "size 6 10\n"
                             "fixed 0 6\n"
                             "cell 3,4 资产\n"
                             "cell 3,5 合计\n"
                             "cell 1,7 总计\n";

class QueryListPanelTest : public quorin::annualworkbench::test::AnnualWorkbenchDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        AnnualWorkbenchDb::SetUp();
        for (const char *t : {"hzfmb_nb", "n_zcfzb", "n_czb_hzbb", "lsh"})
            db().execute(u"delete from "_s + QString::fromLatin1(t));
        const QList<QVariantList> units = {{u"T"_s, u"教育局"_s, u"001"_s, u"YT"_s},
                                           {u"A"_s, u"第一中学"_s, u"001001"_s, u"YA"_s},
                                           {u"B"_s, u"第二中学"_s, u"001002"_s, u"YB"_s},
                                           {u"C"_s, u"第三中学"_s, u"001003"_s, u"YC"_s}};
        for (const QVariantList &u : units)
            db().execute(u"insert into hzfmb_nb (dwdm, a1, xx_1, yl2, nd) values (?, ?, ?, ?, '2015')"_s, u);
        const QString sheet = u"insert into n_zcfzb (comid, xx_1, sb_year, arow_1, begins_1, ends_1) values (?, ?, '2015', 3, ?, ?)"_s;
        db().execute(sheet, {u"A"_s, u"001001"_s, 10.5, 11.0});
        db().execute(sheet, {u"B"_s, u"001002"_s, 20.0, 22.0});
        db().execute(u"insert into n_czb_hzbb (dwbm, yl2, biaoshi, times, pxl, f1) values ('A', 'YA', 'Z1-1', '2015-12-31', 7, 100)"_s);

        startForms(db(), session);
        host = std::make_unique<QueryListHost>(context(), db());
        host->list = MakeQueryList(*host, host->window());
        panels = dynamic_cast<QueryListPanels *>(host->list.get());
        ASSERT_NE(panels, nullptr);
        balance = new ui::TemplateGrid("adv_fzb", host->window());
        balance->loadTemplate(report::ParseGridTemplate(kBalanceSheet, u"fzb"_s));
        finance = new ui::TemplateGrid("adv_2_1", host->window());
        finance->loadTemplate(report::ParseGridTemplate(kFinanceSheet, u"z1-1"_s));
        // the window hands every double-click of its report grids to the query list
        // side by side, right of where the query panel opens
        balance->setGeometry(400, 0, 760, 200);
        finance->setGeometry(400, 220, 500, 260);
        for (ui::TemplateGrid *grid : {balance, finance}) {
            QObject::connect(grid, &QAbstractItemView::doubleClicked,
                             [this, grid](const QModelIndex &index) { host->list->cellDoubleClicked(grid, index); });
        }
        host->window()->show();
    }
    void TearDown() override
    {
        host.reset();
        stopForms();
        AnnualWorkbenchDb::TearDown();
    }

    template <class W = QWidget>
    W *find(QWidget *in, const char *name) const
    {
        W *w = in->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void doubleClick(ui::TemplateGrid *grid, int column, int row)
    {
        grid->scrollToItem(grid->item(row, column));
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::qWait(QApplication::doubleClickInterval() + 20);   // the next one is a double-click of its own
    }
    QStringList captions() const
    {
        QStringList out;
        auto *list = panels->queryPanel()->findChild<QListWidget *>(u"select_list_caption"_s);
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    WorkbenchAction queryAction() const
    {
        const QList<WorkbenchAction> actions = QueryListActions();
        EXPECT_EQ(actions.size(), 1);
        return actions.value(0);
    }

    std::unique_ptr<QueryListHost> host;
    QueryListPanels *panels = nullptr;
    ui::TemplateGrid *balance = nullptr;
    ui::TemplateGrid *finance = nullptr;
};

const QString kOpening = u"资产负债表|年初数|其中：'应收'款"_s;
const QString kClosing = u"资产负债表|期末数|其中：'应收'款"_s;
const QString kFinance = u"财政行政资产表|资产合计|总计"_s;

TEST_F(QueryListPanelTest, PicksCellsEditsTheListAndListsThreeUnitsWithFooters)
{
    const WorkbenchAction action = queryAction();
    EXPECT_EQ(action.objectName, u"N7"_s);
    EXPECT_EQ(action.caption, u"查询分析"_s);
    EXPECT_EQ(action.place, u"工具"_s);
    QWidget *query = panels->queryPanel();
    EXPECT_TRUE(query->isHidden());

    // hidden panel: a balance-sheet cell is taken, a finance-format cell is not
    doubleClick(balance, 3, 5);
    doubleClick(finance, 3, 7);
    EXPECT_EQ(captions(), QStringList{kOpening});

    action.run(*host);
    EXPECT_FALSE(query->isHidden());
    doubleClick(finance, 3, 7);
    doubleClick(balance, 3, 4);   // a grey cell
    doubleClick(balance, 1, 5);   // a row name
    doubleClick(balance, 4, 5);
    EXPECT_EQ(captions(), (QStringList{kOpening, kFinance, kClosing}));
    EXPECT_EQ(find<QListWidget>(query, "select_list_date")->count(), 3);
    EXPECT_TRUE(find<QListWidget>(query, "select_list_date")->isHidden());

    // ↑ on the first and ↓ on the last change nothing; ↑ moves the selected item with its cell
    auto *list = find<QListWidget>(query, "select_list_caption");
    list->setCurrentRow(0);
    find<QPushButton>(query, "SpeedButton3")->click();
    list->setCurrentRow(2);
    find<QPushButton>(query, "SpeedButton4")->click();
    EXPECT_EQ(captions(), (QStringList{kOpening, kFinance, kClosing}));
    find<QPushButton>(query, "SpeedButton3")->click();
    EXPECT_EQ(captions(), (QStringList{kOpening, kClosing, kFinance}));
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(panels->picks()[1].column, u"ends_1"_s);
    EXPECT_EQ(panels->picks()[2].table, u"n_czb_hzbb"_s);

    find<QRadioButton>(query, "scope_children")->click();
    find<QPushButton>(query, "BitBtn11")->click();
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'\n').toStdString();
    QWidget *result = panels->resultPanel();
    EXPECT_FALSE(result->isHidden());
    EXPECT_EQ(result->pos(), QPoint(60, 60));
    auto *grid = find<ui::DataGrid>(result, "DB_GRID_ZDYCX");
    EXPECT_EQ(FormDriver::column(grid, u"c1"_s), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    EXPECT_EQ(FormDriver::column(grid, u"c3"_s), (QStringList{u"10.5"_s, u"20"_s, u""_s}));
    EXPECT_EQ(FormDriver::column(grid, u"c5"_s), (QStringList{u"100"_s, u""_s, u""_s}));
    EXPECT_EQ(grid->gridModel()->caption(3), kOpening);
    // the result's columns are 70 wide, one whose caption needs more as wide as its caption
    for (int c = 0; c < 6; ++c) {
        const int caption = grid->header()->fontMetrics().horizontalAdvance(grid->gridModel()->caption(c).section(u'|', -1));
        EXPECT_GE(grid->columnWidth(c), std::max(70, caption)) << c;
        EXPECT_LE(grid->columnWidth(c), std::max(70, caption + 20)) << c;
    }
    EXPECT_EQ(grid->footerText(u"c1"_s), QString());
    EXPECT_EQ(grid->footerText(u"c2"_s), QString());
    EXPECT_EQ(grid->footerText(u"c3"_s), u"30.5"_s);
    EXPECT_EQ(grid->footerText(u"c4"_s), u"33"_s);
    EXPECT_EQ(grid->footerText(u"c5"_s), u"100"_s);

    // 本级 lists the shown unit, with footers of zero; X closes the panel
    find<QRadioButton>(query, "scope_own")->click();
    find<QPushButton>(query, "BitBtn11")->click();
    EXPECT_EQ(FormDriver::column(grid, u"c1"_s), QStringList{u"T"_s});
    EXPECT_EQ(grid->footerText(u"c5"_s), u"0"_s);
    find<QPushButton>(result, "Button9")->click();
    EXPECT_TRUE(result->isHidden());

    // 树型 lists the units checked in the tree
    host->checked = {u"C"_s, u"A"_s};
    find<QRadioButton>(query, "scope_tree")->click();
    find<QPushButton>(query, "BitBtn11")->click();
    EXPECT_EQ(FormDriver::column(grid, u"c1"_s), (QStringList{u"A"_s, u"C"_s}));

    // 减 takes the selected cell out, 清 empties the list, and 统  计 asks for a cell first
    list->setCurrentRow(0);
    find<QPushButton>(query, "SpeedButton1")->click();
    EXPECT_EQ(captions(), (QStringList{kClosing, kFinance}));
    find<QPushButton>(query, "SpeedButton2")->click();
    EXPECT_EQ(captions(), QStringList{});
    EXPECT_TRUE(panels->picks().isEmpty());
    find<QPushButton>(query, "BitBtn11")->click();
    EXPECT_EQ(op.messages, QStringList{u"请先双击报表中的单元格，选择要查询的项目！"_s});

    find<QPushButton>(query, "BitBtn12")->click();
    EXPECT_TRUE(query->isHidden());
}

TEST_F(QueryListPanelTest, ExportsTheResultAndShowsSubtotalsInTheSamePanel)
{
    queryAction().run(*host);
    doubleClick(balance, 3, 5);
    doubleClick(finance, 3, 7);
    QWidget *query = panels->queryPanel();
    QWidget *result = panels->resultPanel();
    find<QRadioButton>(query, "scope_children")->click();
    find<QPushButton>(query, "BitBtn11")->click();

    QTemporaryDir dir;
    const QString previousRegistry = RegistryFile();
    SetRegistryFile(dir.filePath(u"registry.ini"_s));
    const QString path = dir.filePath(u"查询.xlsx"_s);
    QTimer::singleShot(0, [path] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->accept();
    });
    find<QPushButton>(result, "Button10")->click();
    SetRegistryFile(previousRegistry);
    EXPECT_EQ(op.messages, QStringList{u"数据导出完成！"_s});
    const office::SheetData sheet = office::XlsxReader(path).sheet(0);
    ASSERT_EQ(sheet.rowCount(), 4);
    EXPECT_EQ(sheet.cell(0, 3).toString(), kOpening);
    EXPECT_EQ(sheet.cell(0, 4).toString(), kFinance);
    EXPECT_EQ(sheet.cell(1, 0).toString(), u"001001"_s);   // codes stay texts
    EXPECT_EQ(sheet.cell(1, 1).toString(), u"A"_s);
    EXPECT_EQ(sheet.cell(1, 2).toString(), u"第一中学"_s);
    EXPECT_DOUBLE_EQ(sheet.cell(1, 3).toDouble(), 10.5);
    EXPECT_DOUBLE_EQ(sheet.cell(2, 3).toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(sheet.cell(1, 4).toDouble(), 100.0);
    EXPECT_EQ(sheet.cell(3, 1).toString(), u"C"_s);

    // the grid tools' subtotals fill the same panel, footers from the fourth column on
    find<QPushButton>(result, "Button9")->click();
    panels->showResult({u"单位代码"_s, u"单位名称"_s, u"国资码"_s, u"权属性质"_s, u"面积|合计"_s},
                       {{u"A"_s, u"第一中学"_s, u"001001"_s, u"国有"_s, 12.5}, {u"B"_s, u"第二中学"_s, u"001002"_s, u"集体"_s, 4.0}},
                       3);
    EXPECT_FALSE(result->isHidden());
    auto *grid = find<ui::DataGrid>(result, "DB_GRID_ZDYCX");
    EXPECT_EQ(grid->gridModel()->columnCount(), 5);
    EXPECT_EQ(grid->footerText(u"c4"_s), u"16.5"_s);
    EXPECT_EQ(grid->footerText(u"c3"_s), QString());   // a text column sums to nothing shown
    EXPECT_EQ(grid->columnWidth(4), 70);
}

TEST_F(QueryListPanelTest, QueryAnalysisIsOffInAnInstallationThatOnlyFilesTheAnnualReport)
{
    const WorkbenchAction action = queryAction();
    ASSERT_TRUE(action.enabled);
    const QString before = ReadIniStr(QString(), u"单位信息"_s, u"类型"_s);
    ASSERT_TRUE(WriteIniStr(QString(), u"单位信息"_s, u"类型"_s, u"年报"_s));
    EXPECT_FALSE(action.enabled(*host));
    ASSERT_TRUE(WriteIniStr(QString(), u"单位信息"_s, u"类型"_s, u"汇总"_s));
    EXPECT_TRUE(action.enabled(*host));
    WriteIniStr(QString(), u"单位信息"_s, u"类型"_s, before);
}

}  // namespace
