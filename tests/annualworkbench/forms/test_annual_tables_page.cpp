// The page "一、国资年度报表" on a small window of the test's own, as the clerk sees it: the sheets
// of the shown unit with their silver cells, the status bar, the unit list and the land list with
// its subtotals; a seal refusal that leaves no figure and no row of any unit; the land list's
// tools (sort, filter, find, 分类汇总 into the query list's result panel); the frozen leading
// columns, the scan pictures and the progress steps of a load.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "../../ui/grid/UiTestSupport.h"
#include "AnnualViewsWorld.h"
#include "FakeWorkbenchHost.h"
#include "FormDriver.h"
#include "annualworkbench/forms/WorkbenchHost.h"
#include "core/data/DataModule.h"
#include "core/data/RowSeals.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridHeader.h"
#include "ui/grid/GridTools.h"
#include "ui/sheet/TemplateGrid.h"

using namespace quorin;
using namespace quorin::annualworkbench;
using namespace Qt::StringLiterals;

namespace {

// What the page hands the query list.
class RecordingQueryList : public QueryList {
public:
    QWidget *queryPanel() override { return nullptr; }
    QWidget *resultPanel() override { return nullptr; }
    void cellDoubleClicked(QAbstractItemView *, const QModelIndex &) override {}
    void showResult(const QStringList &t, const QList<QVariantList> &r, int footerFrom) override
    {
        titles = t;
        rows = r;
        footers = footerFrom;
    }
    QStringList titles;
    QList<QVariantList> rows;
    int footers = -2;
};

// The window: its dispatcher loads the page, and the query list records what it is shown.
class Host : public annualworkbench::test::FakeWorkbenchHost {
public:
    RecordingQueryList list;
    WorkbenchPage *page = nullptr;

    void reload() override { page->loadUnit(*this); }
    void requeryUnits() override { reload(); }
    QueryList *queryList() override { return &list; }
};

class AnnualTablesPage : public annualworkbench::test::AnnualViewsWorld, public assets::test::FormDriver {
protected:
    Host host;

    void SetUp() override
    {
        AnnualViewsWorld::SetUp();
        startForms(db(), session);
        host.formContext = context();
        host.page = MakeAnnualTablesPage(host, &host.frame);
        host.frame.resize(1200, 700);
        host.page->resize(1200, 700);
        host.frame.show();
        // 第一中学's sheets: line 1 of the three groups, the totals' line 46 of group 4, line 40
        const SealMarkers markers = SealMarkers::fromSettings();
        const QList<QVariantMap> balance = {
            {{u"arow_1"_s, 1}, {u"name_1"_s, u"流动资产"_s}, {u"begins_1"_s, 1200.5}, {u"ends_1"_s, 1300.0}, {u"arow_2"_s, 15},
             {u"name_2"_s, u"银行存款"_s}, {u"begins_2"_s, 10.0}, {u"ends_2"_s, 20.0}, {u"begins_4"_s, 77.0}},
            {{u"arow_1"_s, 40}, {u"name_1"_s, u"其他"_s}, {u"begins_1"_s, 4.0}, {u"ends_1"_s, 4.5}},
            {{u"arow_1"_s, 46}, {u"begins_4"_s, 5000.0}, {u"ends_4"_s, 6000.0}},
        };
        for (QVariantMap row : balance) {
            row.insert(u"comid"_s, u"R1"_s);
            row.insert(u"sb_year"_s, u"2015"_s);
            row.insert(u"xa_sh"_s, RowSeal(SealedTable::BalanceSheet, row, u"第一中学"_s, markers));
            assets::test::InsertRow(db(), u"n_zcfzb"_s, row);
        }
        QVariantMap assets{{u"comid"_s, u"R1"_s},     {u"sb_year"_s, u"2015"_s}, {u"dwname"_s, u"第一中学"_s},
                           {u"name_1"_s, u"固定资产"_s}, {u"arow_1"_s, 2},        {u"total_1"_s, 880.25}};
        assets.insert(u"xa_sh"_s, RowSeal(SealedTable::FixedAssets, assets, u"第一中学"_s, markers));
        assets::test::InsertRow(db(), u"n_gdzcb"_s, assets);
        show(u"R1"_s);
    }
    void TearDown() override
    {
        delete host.page;
        stopForms();
    }
    // The unit of the year's list on the cover, and the dispatcher's load.
    void show(const QString &code)
    {
        host.unit.record = db().row(u"select * from hzfmb_nb where dwdm=? and nd='2015'"_s, {code});
        host.reload();
    }
    template <class T>
    T *find(const char *name) const
    {
        T *w = host.page->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    ui::DataGrid *land() const { return find<ui::DataGrid>("DBG_tdsb"); }
    QStringList column(ui::DataGrid *grid, const QString &field) const { return FormDriver::column(grid, field); }
    ui::GridTools *tools() const { return land()->findChild<ui::GridTools *>(); }
    void rightClickTitle(const QString &field)
    {
        ui::DataGrid *grid = land();
        grid->parentWidget()->show();
        host.page->findChild<QTabWidget *>(u"page_nb"_s)->setCurrentWidget(grid->parentWidget());
        ui::GridHeader *header = grid->header();
        const int column = grid->columnOf(field);
        grid->scrollTo(grid->model()->index(0, column));
        QTest::qWait(0);
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::RightButton, {}, at);
        ASSERT_EQ(tools()->contextField(), field);
        tools()->titleMenu()->hide();
    }
    void choose(const char *action) { tools()->titleMenu()->findChild<QAction *>(QString::fromLatin1(action))->trigger(); }
};

TEST_F(AnnualTablesPage, ShowsTheUnitsSheetsItsSubtreeAndItsLandWithSubtotals)
{
    EXPECT_EQ(host.page->objectName(), u"T_page1"_s);
    EXPECT_EQ(host.page->windowTitle(), u"    一、国资年度报表     "_s);
    auto *sheet = find<ui::TemplateGrid>("adv_fzb");
    struct Cell {
        int column, row;
        QString text;
    };
    const QList<Cell> cells = {
        {1, 3, u"流动资产"_s}, {2, 3, u"1"_s},  {3, 3, u"1200.5"_s}, {4, 3, u"1300"_s},     {5, 3, u"银行存款"_s}, {6, 3, u"15"_s},
        {7, 3, u"10"_s},       {8, 3, u"20"_s}, {15, 3, QString()},   // group 4 outside its totals: a silver cell beside no name
        {3, 42, u"4"_s},       {4, 42, u"4.5"_s}, {13, 48, u"资产总计"_s}, {15, 48, u"5000"_s}, {16, 48, u"6000"_s},
    };
    for (const Cell &c : cells)
        EXPECT_EQ(sheet->cell(c.column, c.row), c.text) << c.column << "," << c.row;
    EXPECT_EQ(sheet->item(3, 3)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(sheet->item(2, 3)->textAlignment(), int(Qt::AlignCenter));
    EXPECT_EQ(find<ui::TemplateGrid>("adv_ZCQK")->cell(3, 4), u"880.25"_s);
    EXPECT_EQ(find<QLabel>("S_adv_fzb_1")->text(), u"第一中学"_s);
    EXPECT_EQ(find<QLabel>("S_adv_ZCQK_0")->text(), u"单位名称："_s);
    // the asset analysis sheet of the unit and year: a1..a8 from column 3, a9.. from column 12
    db().execute(u"insert into n_czb_gzbb (dwbm, biaoshi, times, pxl, a1, a9) values ('R1', '资产汇总分析报告', '2015', 5, '12', '34')"_s);
    db().execute(u"insert into n_czb_gzbb (dwbm, biaoshi, times, pxl, a1) values ('R1', '资产汇总分析报告', '2014', 6, '99')"_s);
    show(u"R1"_s);
    auto *analysis = find<ui::TemplateGrid>("adv_zcfxbb");
    EXPECT_EQ((QStringList{analysis->cell(3, 5), analysis->cell(12, 5), analysis->cell(3, 6)}),
              (QStringList{u"12"_s, u"34"_s, QString()}));

    EXPECT_EQ(column(find<ui::DataGrid>("DBG_hzfmb"), u"a1"_s), (QStringList{u"第一中学"_s, u"第一中学分校"_s}));
    EXPECT_EQ(column(land(), u"gdname"_s), (QStringList{u"第一中学"_s, u"地块L1"_s, u"地块L2"_s, u"第一中学分校"_s, u"地块L3"_s}));
    EXPECT_EQ(column(land(), u"groundcard"_s), (QStringList{u"3"_s, QString(), QString(), u"1"_s, QString()}));
    // the subtotal rows in their colour
    EXPECT_EQ(land()->model()->index(0, 5).data(Qt::BackgroundRole).value<QColor>(), QColor(174, 251, 176));
    EXPECT_FALSE(land()->model()->index(1, 5).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(land()->isColumnVisible(u"my_guid"_s));

    // the view mode and 其他设备 of the tool bar
    auto *tabs = find<QTabWidget>("page_nb");
    const int general = tabs->indexOf(find<ui::DataGrid>("DB_zcmx_ty")->parentWidget());
    EXPECT_FALSE(tabs->isTabVisible(general));
    host.viewFilters.viewMode = u"汇总"_s;
    host.viewFilters.otherEquipment = true;
    host.reload();
    EXPECT_EQ(column(land(), u"psmj"_s), (QStringList{u"20"_s, u"20"_s}));
    EXPECT_TRUE(tabs->isTabVisible(general));
}

// A clerk tries to type into the balance sheet (a key, then F2): the unit's sealed figures are not
// changed here, and the clerk is told why instead of nothing happening; a double-click still picks.
TEST_F(AnnualTablesPage, TypingIntoASealedFigureIsRefusedWithTheReason)
{
    auto *sheet = find<ui::TemplateGrid>("adv_fzb");
    host.page->findChild<QTabWidget *>(u"page_nb"_s)->setCurrentWidget(sheet->parentWidget());
    sheet->setFocus();
    sheet->setCurrentCell(3, 3);
    QTest::keyClick(sheet, Qt::Key_9);
    EXPECT_EQ(op.messages, QStringList{u"年度报表的数据以单位上报的为准（已加密校验），不能在此修改。"_s});
    QTest::keyClick(sheet, Qt::Key_F2);
    EXPECT_EQ(op.messages.size(), 2);
    EXPECT_EQ(sheet->viewport()->findChild<QLineEdit *>(), nullptr);
    EXPECT_EQ(sheet->cell(3, 3), u"1200.5"_s);
    sheet->setCurrentCell(3, 0);   // the row numbers
    QTest::keyClick(sheet, Qt::Key_A);
    EXPECT_EQ(op.messages.value(2), u"项目和行次不能修改。"_s);
}

TEST_F(AnnualTablesPage, ALoadTellsEachStepInTurn)
{
    const QStringList sheetsAndUnits = {u"正在统计资产负债表，请稍后...."_s, u"正在统计固定资产表，请稍后...."_s,
                                        u"正在统计单位基本情况表，请稍后...."_s};
    auto listSteps = [](const QStringList &what) {
        QStringList out;
        for (const QString &w : what)
            out << u"正在统计%1情况表，请稍后...."_s.arg(w);
        return out;
    };
    const QStringList before = listSteps({u"土地"_s, u"房屋"_s, u"交通"_s, u"出租出借"_s, u"无形资产"_s, u"软件"_s, u"专用设备"_s});
    const QStringList after = listSteps({u"报备"_s, u"对外投资"_s, u"房屋进场交易"_s, u"其他进场交易"_s, u"出售进场交易"_s});
    host.steps.clear();
    host.reload();
    EXPECT_EQ(host.steps, sheetsAndUnits + before + after);

    // 其他设备 lists the four further equipment classes after the special one
    host.viewFilters.otherEquipment = true;
    host.steps.clear();
    host.reload();
    EXPECT_EQ(host.steps, sheetsAndUnits + before + listSteps({u"通用设备"_s, u"文物设备"_s, u"图书设备"_s, u"家具设备"_s}) + after);

    // a seal that differs ends the load at its sheet
    db().execute(u"update n_gdzcb set total_1=1 where comid='R1'"_s);
    host.steps.clear();
    host.reload();
    EXPECT_EQ(host.steps, sheetsAndUnits.mid(0, 2));
}

TEST_F(AnnualTablesPage, TheLeadingColumnsStayWhileAListScrollsSideways)
{
    auto *tabs = find<QTabWidget>("page_nb");
    tabs->setCurrentWidget(land()->parentWidget());
    QApplication::processEvents();
    auto frozenFields = [](ui::DataGrid *grid) {
        QStringList out;
        const QTableView *frozen = grid->frozenView();
        for (int visual = 0; frozen && visual < frozen->horizontalHeader()->count(); ++visual) {
            const int logical = frozen->horizontalHeader()->logicalIndex(visual);
            if (!frozen->isColumnHidden(logical))
                out << grid->gridModel()->field(logical);
        }
        return out;
    };
    land()->horizontalScrollBar()->setValue(land()->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    ASSERT_GT(land()->horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(land()->frozenView()->isVisible());
    EXPECT_EQ(frozenFields(land()), (QStringList{u"psmj"_s, u"upname"_s, u"levels"_s}));
    // the general equipment list shows no scans and no parent: its four leading shown columns stay
    host.viewFilters.otherEquipment = true;
    host.reload();
    EXPECT_EQ(frozenFields(find<ui::DataGrid>("DB_zcmx_ty")),
              (QStringList{u"levels"_s, u"xx_1"_s, u"bzdw"_s, u"fixtureno"_s}));
}

TEST_F(AnnualTablesPage, AScannedDetailRowShowsAPictureAndASubtotalRowNone)
{
    auto *tabs = find<QTabWidget>("page_nb");
    tabs->setCurrentWidget(land()->parentWidget());
    land()->setCurrentRow(4);
    QApplication::processEvents();
    ASSERT_EQ(column(land(), u"psmj"_s), (QStringList{u"20"_s, u"40"_s, u"40"_s, u"20"_s, u"40"_s}));
    // the cell as the clerk sees it, frozen columns over the grid
    auto cellImage = [this](int row) {
        ui::DataGrid *grid = land();
        const QRect cell = grid->visualRect(grid->model()->index(row, grid->columnOf(u"psmj"_s))).adjusted(1, 1, -1, -1);
        return grid->grab(QRect(grid->viewport()->mapTo(grid, cell.topLeft()), cell.size())).toImage().convertToFormat(
            QImage::Format_RGB32);
    };
    auto colours = [](const QImage &image) {
        QSet<QRgb> seen;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                seen.insert(image.pixel(x, y));
        return seen.size();
    };
    // the style's file picture over the row's background, somewhere in the cell
    const QImage detail = cellImage(1);
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(detail.pixel(0, 0));
    {
        QPainter p(&picture);
        land()->style()->standardIcon(QStyle::SP_FileIcon, nullptr, land()).paint(&p, picture.rect());
    }
    bool found = false;
    for (int y = 0; !found && y + 16 <= detail.height(); ++y)
        for (int x = 0; !found && x + 16 <= detail.width(); ++x)
            found = detail.copy(x, y, 16, 16) == picture;
    EXPECT_TRUE(found);
    EXPECT_EQ(colours(cellImage(3)), 1);   // the subtotal's colour alone: no picture and no "20"
    EXPECT_EQ(colours(cellImage(0)), 1);
}

TEST_F(AnnualTablesPage, ASealRefusalLeavesNoFigureAndNoRowOfAnyUnit)
{
    auto *sheet = find<ui::TemplateGrid>("adv_fzb");
    ASSERT_EQ(sheet->cell(15, 48), u"5000"_s);
    ASSERT_EQ(land()->model()->rowCount(), 5);
    db().execute(u"update n_zcfzb set begins_1=1200.6 where arow_1=1"_s);
    show(u"R1"_s);
    ASSERT_EQ(op.messages.size(), 1);
    EXPECT_TRUE(op.messages[0].startsWith(u"一、请正确操作数据。您的数据库可能被非法操作过！\n请联系开发商  联系电话："_s));
    for (const auto &[c, r] : QList<std::pair<int, int>>{{3, 3}, {4, 3}, {7, 3}, {3, 42}, {15, 48}, {16, 48}})
        EXPECT_EQ(sheet->cell(c, r), QString()) << c << "," << r;
    EXPECT_EQ(find<ui::TemplateGrid>("adv_ZCQK")->cell(3, 4), QString());
    EXPECT_EQ(find<ui::DataGrid>("DBG_hzfmb")->model()->rowCount(), 0);
    for (ui::DataGrid *grid : host.page->findChildren<ui::DataGrid *>())
        EXPECT_EQ(grid->model()->rowCount(), 0) << grid->objectName().toStdString();
    // the layout stays
    EXPECT_EQ(sheet->cell(13, 48), u"资产总计"_s);
}

TEST_F(AnnualTablesPage, TheLandListSortsFiltersFindsAndSumsPerGroupAsTheClerkAsks)
{
    // sort by the area: each unit's subtotal stays above its rows
    rightClickTitle(u"bulidhouse"_s);
    choose("N_kpsort");
    EXPECT_EQ(column(land(), u"gdname"_s), (QStringList{u"第一中学"_s, u"地块L2"_s, u"地块L1"_s, u"第一中学分校"_s, u"地块L3"_s}));

    // filter: area above 40
    rightClickTitle(u"bulidhouse"_s);
    choose("N_kpsel");
    QWidget *filter = tools()->filterWindow();
    EXPECT_EQ(filter->findChild<QLabel *>(u"Lab_dbgrid_title"_s)->text(), u"当前行次：面积总面积"_s);
    filter->findChild<QComboBox *>(u"zdycx_listtype1"_s)->setCurrentIndex(3);   // 大于
    FormDriver::type(filter->findChild<QLineEdit *>(u"zdycx_value1"_s), u"40"_s);
    QTest::mouseClick(filter->findChild<QPushButton *>(u"BitBtn13"_s), Qt::LeftButton);
    EXPECT_EQ(column(land(), u"gdname"_s), (QStringList{u"第一中学"_s, u"地块L2"_s, u"地块L1"_s}));
    filter->findChild<QComboBox *>(u"zdycx_listtype1"_s)->setCurrentIndex(0);
    QTest::mouseClick(filter->findChild<QPushButton *>(u"BitBtn13"_s), Qt::LeftButton);
    EXPECT_EQ(land()->model()->rowCount(), 5);

    // find the next row whose code holds "L3"
    rightClickTitle(u"gdcode"_s);
    land()->setCurrentRow(0);
    auto *timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (auto *ask = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())) {
            ask->findChild<QLineEdit *>()->insert(u"L3"_s);
            ask->accept();
            timer->deleteLater();
        }
    });
    timer->start();
    {
        quorin::test::MessageCatcher message;
        choose("N24");
        EXPECT_EQ(message.text(), u"已查询到相应数据！"_s);
    }
    EXPECT_EQ(land()->currentValue(u"gdcode"_s).toString(), u"L3"_s);

    // 分类汇总 by the land code: the first five numeric columns, the report year only
    rightClickTitle(u"gdcode"_s);
    choose("N25");
    QWidget *window = tools()->subtotalWindow();
    EXPECT_EQ(window->findChild<QLineEdit *>(u"group_fields"_s)->text(), u"土地编码"_s);
    QTest::mouseClick(window->findChild<QPushButton *>(u"BitBtn4"_s), Qt::LeftButton);
    EXPECT_EQ(host.list.titles, (QStringList{u"单位代码"_s, u"单位名称"_s, u"国资码"_s, u"土地编码"_s, u"面积总面积"_s,
                                             u"面积使用面积"_s, u"面积分摊面积"_s, u"使用情况自用"_s, u"使用情况出租"_s}));
    EXPECT_EQ(host.list.footers, 3);
    QStringList got;
    for (const QVariantList &r : host.list.rows)
        got << u"%1 %2 %3"_s.arg(r[0].toString(), r[3].toString()).arg(r[4].toDouble());
    EXPECT_EQ(got, (QStringList{u"R1 L1 100"_s, u"R1 L2 50"_s, u"R3 L3 7"_s}));
}

}  // namespace

// The balance sheet's figures refuse typing here, so none of them is drawn in the layout's green of
// the cells a clerk fills in: a clerk who clicks one and types is told why, on a plain cell.
TEST_F(AnnualTablesPage, TheFiguresThatRefuseTypingAreNotDrawnAsInputs)
{
    auto *sheet = find<ui::TemplateGrid>("adv_fzb");
    host.page->findChild<QTabWidget *>(u"page_nb"_s)->setCurrentWidget(sheet->parentWidget());
    ASSERT_EQ(sheet->layout().background(3, 3), report::kValueCellColour);
    const QModelIndex figure = sheet->model()->index(3, 3);
    QTest::mouseClick(sheet->viewport(), Qt::LeftButton, {}, sheet->visualRect(figure).center());
    QTest::keyClick(sheet, Qt::Key_9);
    EXPECT_EQ(op.messages.size(), 1);
    // what the cells show on the screen, beside their text
    for (int row : {3, 10})
        for (int column : {3, 4, 7, 8}) {
            const QRect cell = sheet->visualRect(sheet->model()->index(row, column));
            ASSERT_TRUE(cell.isValid()) << column << "," << row;
            const QImage shown = sheet->viewport()->grab(cell).toImage();
            EXPECT_NE(shown.pixelColor(3, 3).rgb(), report::kValueCellColour.rgb()) << column << "," << row;
        }
}
