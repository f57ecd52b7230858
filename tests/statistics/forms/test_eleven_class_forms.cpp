// The eleven-class forms driven offscreen as a clerk does: a unit clicked in the unit grid, dates
// typed, "统计", the grid and the status line read, the page previewed; the unit lists ticked; the
// chart opened on the run shown, paged and saved.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "FormDriver.h"
#include "StatisticsWorld.h"
#include "TransferDb.h"
#include "core/data/DataModule.h"
#include "core/data/Units.h"
#include "statistics/StatisticsModule.h"
#include "statistics/forms/ElevenClassForms.h"
#include "statistics/forms/Frm_zc16tj.h"
#include "statistics/logic/ElevenClassTables.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitCheckTree.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::statistics::test {

namespace {

class ElevenClassForms : public transfer::test::TransferDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        SeedStatisticsWorld(db());
        session = assets::test::SeedBarredUnitWorld(db(), session);
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        assets::test::ClearBarredUnitWorld(db());
    }

    static void typeDate(ui::DateInput *input, const char *date)
    {
        input->setFocus();
        input->selectAll();
        QTest::keyClicks(input, date);
        QTest::keyClick(input, Qt::Key_Tab);
    }
    static void clickUnit(StatisticsFrame &form, int row)
    {
        ui::DataGrid *grid = form.units->grid();
        const QModelIndex cell = grid->model()->index(row, grid->columnOf(QStringLiteral("a1")));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    }
    // A cell's text as the grid shows it.
    static QString shown(ui::DataGrid &grid, int row, const char *field)
    {
        return grid.model()->index(row, grid.columnOf(QString::fromLatin1(field))).data().toString();
    }
    // The units the window chose.
    QStringList selected(const ui::Form &form) const { return ChosenUnitCodes(db(), form.chosenUnits()); }
};

TEST_F(ElevenClassForms, TheCommandsOpenTheForms)
{
    assets::test::ExpectCommands(db(), statisticsModule(), QStringLiteral("资产分类统计"),
                                 {{"十一类统计表", u"十一类统计表", "Frm_gztj", u"固定资产十一类统计"},
                                  {"十一类增减表", u"十一类增减表", "Frm_gzjj", u"固定资产十一类增减统计"},
                                  {"十一类图形分析", u"十一类图形分析", "Frm_zc16tj", u"十一类资产比较图"}});
}

TEST_F(ElevenClassForms, TheHoldingsOfTheClickedUnitAndItsSubunits)
{
    auto form = open<TFrm_gztj>();
    EXPECT_EQ(form->PageControl1->currentIndex(), 1);
    EXPECT_EQ(form->LabelEffect1->text(), QStringLiteral("固定资产十一类统计表"));
    EXPECT_EQ(ui::DateText(form->optiondate), QDate::currentDate().toString(Qt::ISODate));
    // nothing computed yet: nothing to preview
    EXPECT_FALSE(form->previewReport());

    ASSERT_EQ(form->units->grid()->model()->rowCount(), 1);   // the own unit
    clickUnit(*form, 0);
    EXPECT_EQ(selected(*form), (QStringList{QStringLiteral("U1"), QStringLiteral("U2"), QStringLiteral("U3")}));
    typeDate(form->optiondate, "2020-12-31");
    click(form.get(), "BitBtn5");
    const QStringList names = column(form->DBGrid1, QStringLiteral("name"));
    ASSERT_EQ(names.size(), 13);
    EXPECT_EQ(names.last(), HoldingsTotalName());
    EXPECT_EQ(form->DBGrid1->value(2, QStringLiteral("total")).toDouble(), 11350.0);
    // areas and pieces are not added up: the total row's quantity reads 0
    EXPECT_EQ(shown(*form->DBGrid1, 2, "price"), QStringLiteral("6"));
    EXPECT_EQ(shown(*form->DBGrid1, 12, "price"), QStringLiteral("0"));
    EXPECT_EQ(form->StB_sbmx->text(), QStringLiteral("  总计金额：  174700.00元."));

    // the generator called without a window gives the rows the form shows
    ScratchRun unseen;
    RunElevenClassTable(db(), session, session.unitScopeOfVisibleUnits(), UnitChoice::selected(form->chosenUnits()),
                        QStringLiteral("2020-12-31"),
                        unseen);
    QStringList rows;
    for (const QVariantMap &row : HoldingsList(unseen).rows(db()))
        rows << row.value(QStringLiteral("total")).toString();
    EXPECT_EQ(column(form->DBGrid1, QStringLiteral("total")), rows);
    DropScratchRun(db(), unseen);

    click(form.get(), "BitBtn4");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString text = documents.previewed.first().toPlainText();
    for (const char16_t *part : {u"固定资产十一类统计表", u"单位：第一中学", u"计量单位：平方米、台（件）、元",
                                 u"03  通用设备  6  11,350.00", u"合 计  0  174,700.00"})   // quantities as counted, none summed
        EXPECT_TRUE(text.contains(QString::fromUtf16(part))) << text.toStdString();
}

// The heading names the unit and says what a run covers, on the screen and on the page: the clicked
// unit with the units below it, or one unit alone.
TEST_F(ElevenClassForms, TheHeadingSaysWhetherTheUnitsBelowAreIn)
{
    auto form = open<TFrm_gztj>();
    clickUnit(*form, 0);   // U1, with U2 and U3 below it
    typeDate(form->optiondate, "2020-12-31");
    click(form.get(), "BitBtn5");
    EXPECT_EQ(form->LabelEffect1->text(), QStringLiteral("固定资产十一类统计表（第一中学，含下级单位）"));
    click(form.get(), "BitBtn4");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.previewed.first().allTexts().contains(QStringLiteral("固定资产十一类统计表（含下级单位）")));

    // the third school alone, ticked in the tree
    auto tree = open<TFrm_gztj>();
    tree->rz_hzfmb->setUnits({{QStringLiteral("U3"), QStringLiteral("U3.第三小学[1U2U3"), {}}});
    tree->PageControl1->setCurrentIndex(0);
    QTreeWidgetItem *school = tree->rz_hzfmb->topLevelItem(0);
    const QRect box = tree->rz_hzfmb->visualItemRect(school);
    QTest::mouseClick(tree->rz_hzfmb->viewport(), Qt::LeftButton, {}, QPoint(box.left() + 6, box.center().y()));
    ASSERT_EQ(school->checkState(0), Qt::Checked);
    typeDate(tree->optiondate, "2020-12-31");
    click(tree.get(), "Button1");
    EXPECT_EQ(tree->LabelEffect1->text(), QStringLiteral("固定资产十一类统计表（第三小学，本单位）"));
}

TEST_F(ElevenClassForms, TheHighlightedUnitIsChosenAndTheTickedTreeUnitsAreComputed)
{
    // opened with the own unit highlighted: "统计" without a click computes it with its subunits
    auto form = open<TFrm_gztj>();
    ASSERT_EQ(form->units->currentUnitCode(), QStringLiteral("U1"));
    typeDate(form->optiondate, "2020-12-31");
    click(form.get(), "BitBtn5");
    EXPECT_EQ(form->StB_sbmx->text(), QStringLiteral("  总计金额：  174700.00元."));

    // the "单位名称" tab: every unit ticked, its "统  计" gives the same figures
    auto tree = open<TFrm_gztj>();
    tree->rz_hzfmb->setUnits({{QStringLiteral("U1"), QStringLiteral("U1.第一中学[1"),
                               {{QStringLiteral("U2"), QStringLiteral("U2.第二中学[1U2"),
                                 {{QStringLiteral("U3"), QStringLiteral("U3.第三小学[1U2U3"), {}}}}}}});
    tree->PageControl1->setCurrentIndex(0);
    click(tree.get(), "Button1");   // nothing ticked: said, nothing computed
    EXPECT_EQ(op.messages.value(0), QStringLiteral("请先勾选要统计的单位！"));
    QTreeWidgetItem *root = tree->rz_hzfmb->topLevelItem(0);
    const QRect box = tree->rz_hzfmb->visualItemRect(root);
    QTest::mouseClick(tree->rz_hzfmb->viewport(), Qt::LeftButton, {}, QPoint(box.left() + 6, box.center().y()));
    ASSERT_EQ(root->checkState(0), Qt::Checked);
    typeDate(tree->optiondate, "2020-12-31");
    click(tree.get(), "Button1");
    EXPECT_EQ(tree->StB_sbmx->text(), QStringLiteral("  总计金额：  174700.00元."));
    EXPECT_EQ(column(tree->DBGrid1, QStringLiteral("total")), column(form->DBGrid1, QStringLiteral("total")));
}

// On the "单位名称" tab a tick is each unit's own: the first school ticked gives its schools their
// ticks, and once they are taken off it is counted alone; "反  选" turns every tick over.
TEST_F(ElevenClassForms, AUnitAboveOthersIsTickedAndCountedAlone)
{
    auto tree = open<TFrm_gztj>();
    tree->rz_hzfmb->setUnits({{QStringLiteral("U1"), QStringLiteral("U1.第一中学[1"),
                               {{QStringLiteral("U2"), QStringLiteral("U2.第二中学[1U2"),
                                 {{QStringLiteral("U3"), QStringLiteral("U3.第三小学[1U2U3"), {}}}}}}});
    tree->PageControl1->setCurrentIndex(0);
    tree->rz_hzfmb->expandAll();
    const auto tick = [&](QTreeWidgetItem *item) {
        const QRect box = tree->rz_hzfmb->visualItemRect(item);
        QTest::mouseClick(tree->rz_hzfmb->viewport(), Qt::LeftButton, {}, QPoint(box.left() + 6, box.center().y()));
    };
    QTreeWidgetItem *first = tree->rz_hzfmb->topLevelItem(0);
    QTreeWidgetItem *second = first->child(0);
    tick(first);
    ASSERT_EQ(second->checkState(0), Qt::Checked);
    ASSERT_EQ(second->child(0)->checkState(0), Qt::Checked);
    tick(second);   // the second school and the unit below it taken off
    EXPECT_EQ(second->child(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(first->checkState(0), Qt::Checked);
    EXPECT_EQ(tree->rz_hzfmb->checkedUnitCodes(), QStringList{QStringLiteral("U1")});
    typeDate(tree->optiondate, "2020-12-31");
    click(tree.get(), "Button1");
    EXPECT_EQ(tree->LabelEffect1->text(), QStringLiteral("固定资产十一类统计表（第一中学，本单位）"));

    click(tree.get(), "Button2");   // 反  选
    EXPECT_EQ(tree->rz_hzfmb->checkedUnitCodes(), (QStringList{QStringLiteral("U2"), QStringLiteral("U3")}));
}

TEST_F(ElevenClassForms, TheUnitGridIsSearchedAndDrilled)
{
    auto form = open<TFrm_gzjj>();
    // a search by name lists the matching units of the library, Enter as the button
    type(form->Edit2, QStringLiteral("第三"));
    QTest::keyClick(form->Edit2, Qt::Key_Return);
    EXPECT_EQ(column(form->units->grid(), QStringLiteral("a1")), QStringList{QStringLiteral("第三小学")});
    click(form.get(), "BitBtn20");   // 上级: U2 and its siblings
    EXPECT_EQ(column(form->units->grid(), QStringLiteral("a1")), QStringList{QStringLiteral("第二中学")});
    // a click chooses the unit with the units below it
    clickUnit(*form, 0);
    EXPECT_EQ(selected(*form), (QStringList{QStringLiteral("U2"), QStringLiteral("U3")}));
    // a search text that starts with a comma is refused
    type(form->Edit2, QStringLiteral(",第"));
    click(form.get(), "Button7");
    EXPECT_EQ(op.messages.value(0), NameFilterRefusal());
}

// "统计" with no unit in the grid to choose asks the clerk to choose one; nothing is computed.
TEST_F(ElevenClassForms, ComputingWithNoUnitChosenAsksForOne)
{
    auto form = open<TFrm_gztj>();
    type(form->Edit2, QStringLiteral("没有这个单位"));
    QTest::keyClick(form->Edit2, Qt::Key_Return);
    ASSERT_EQ(form->units->grid()->model()->rowCount(), 0);
    op.messages.clear();
    click(form.get(), "BitBtn5");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("请先选择单位")});
    EXPECT_EQ(form->DBGrid1->model()->rowCount(), 0);
}

TEST_F(ElevenClassForms, TheUnitListsComputeTheTickedUnits)
{
    auto form = open<TFrm_gztj>();
    // the barred unit of the chosen summary units is not offered
    ASSERT_EQ(form->listdwname->count(), 2);
    EXPECT_EQ(form->listdwdm->item(1)->text(), QStringLiteral("U3"));
    typeDate(form->optiondate, "2020-12-31");
    form->PageControl1->setCurrentIndex(2);
    form->listdwname->item(1)->setCheckState(Qt::Checked);
    click(form.get(), "Button4");
    EXPECT_EQ(form->StB_sbmx->text(), QStringLiteral("  总计金额：  4000.00元."));
}

TEST_F(ElevenClassForms, AnOwnUnitWithoutAParentIsAskedForItAndTheRunGoesOn)
{
    db().execute(QStringLiteral("update fmb set updwdm=''"));
    QStringList opened;
    commands.add(QStringLiteral("单位基本信息"), QStringLiteral("单位基本信息"), [&opened](QWidget *) -> QDialog * {
        opened << QStringLiteral("单位基本信息");
        return nullptr;
    });
    QWidget window;
    commands.setHost(&window, &db(), &session);
    auto form = open<TFrm_gztj>();
    typeDate(form->optiondate, "2020-12-31");
    click(form.get(), "BitBtn5");
    EXPECT_EQ(op.messages.value(0), QStringLiteral("上级单位编码不能为空，请填写！"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("单位基本信息")});
    // no unit clicked: the highlighted own unit with its subunits
    EXPECT_EQ(column(form->DBGrid1, QStringLiteral("name")).size(), 13);
    EXPECT_EQ(form->StB_sbmx->text(), QStringLiteral("  总计金额：  174700.00元."));
    commands.setHost(nullptr, nullptr, nullptr);
}

TEST_F(ElevenClassForms, TheIncreaseAndDecreaseOverATypedPeriod)
{
    auto form = open<TFrm_gzjj>();
    // this year proposed
    EXPECT_EQ(ui::DateText(form->startdate), QDate(QDate::currentDate().year(), 1, 1).toString(Qt::ISODate));
    EXPECT_EQ(ui::DateText(form->enddate), QDate(QDate::currentDate().year(), 12, 31).toString(Qt::ISODate));
    // the compute button is hidden while the check tree is shown
    form->PageControl1->setCurrentIndex(0);
    EXPECT_FALSE(form->BitBtn5->isVisible());
    form->PageControl1->setCurrentIndex(1);
    EXPECT_TRUE(form->BitBtn5->isVisible());

    clickUnit(*form, 0);
    typeDate(form->startdate, "2020-01-01");
    typeDate(form->enddate, "2020-12-31");
    click(form.get(), "BitBtn5");
    ASSERT_EQ(column(form->DBGrid1, QStringLiteral("name")).size(), 13);
    EXPECT_EQ(form->DBGrid1->value(12, QStringLiteral("name")).toString(), ChangesTotalName());
    EXPECT_EQ(form->DBGrid1->value(12, QStringLiteral("endtotal")).toDouble(), 174700.0);
    for (const char *quantity : {"startnum", "addnum", "subnum", "endnum"})
        EXPECT_EQ(shown(*form->DBGrid1, 12, quantity), QStringLiteral("0")) << quantity;
    EXPECT_EQ(shown(*form->DBGrid1, 2, "endnum"), QStringLiteral("6"));
    click(form.get(), "BitBtn4");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString text = documents.previewed.first().toPlainText();
    for (const char16_t *part : {u"固定资产十一类增减表", u"单位：第一中学", u"时间：2020-01-01 至 2020-12-31", u"期 初 数", u"审核："})
        EXPECT_TRUE(text.contains(QString::fromUtf16(part))) << text.toStdString();
}

TEST_F(ElevenClassForms, TheChartOfTheRunShownPagesThreeBarsAtATime)
{
    commands.add(TFrm_zc16tj::commandName(), TFrm_zc16tj::commandName(),
                 [this](QWidget *parent) -> QDialog * { return new TFrm_zc16tj(context(), parent); });
    QWidget window;
    commands.setHost(&window, &db(), &session);
    auto form = open<TFrm_gztj>();
    clickUnit(*form, 0);
    typeDate(form->optiondate, "2020-12-31");
    click(form.get(), "BitBtn5");

    QStringList labels;
    int pages = 0, lastPage = 0;
    QString totalShare;
    QColor barColour;
    bool printed = false;
    QSize saved, chartSize;
    const QString file = database().dir() + QStringLiteral("/zc16tj.BMP");
    QTimer::singleShot(0, [&] {
        auto *chart = qobject_cast<TFrm_zc16tj *>(QApplication::activeModalWidget());
        if (!chart)
            return;
        for (const ChartBar &bar : chart->DBChart1->bars())
            labels << bar.label;
        pages = chart->DBChart1->pageCount();
        totalShare = chart->DBChart1->shareText(chart->DBChart1->bars().size() - 1);
        click(chart, "BLastPage");
        click(chart, "ButtonNext");   // nothing after the last page
        lastPage = chart->DBChart1->page();
        // a click on a bar and on the legend picks their colours
        chart->DBChart1->pickColor = [](QWidget *, const QColor &) { return QColor(Qt::black); };
        QTest::mouseClick(chart->DBChart1, Qt::LeftButton, {}, chart->DBChart1->barBox(0).center());
        barColour = chart->DBChart1->barColor((lastPage - 1) * 3);
        // printed on a page of its own
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(database().dir() + QStringLiteral("/chart.pdf"));
        chart->printOn(printer);
        printed = QFileInfo(printer.outputFileName()).size() > 0;
        chart->CBRandomBar->setChecked(true);
        EXPECT_FALSE(chart->ComboBox1->isEnabled());
        chartSize = chart->DBChart1->size();
        if (chart->saveBitmap(file))
            saved = QImage(file).size();
        chart->close();
    });
    click(form.get(), "BitBtn6");
    ASSERT_EQ(labels.size(), 13);   // every row, the total row included
    EXPECT_EQ(labels.last(), HoldingsTotalName());
    EXPECT_EQ(pages, 5);
    EXPECT_EQ(lastPage, 5);
    EXPECT_EQ(totalShare, QStringLiteral("100%"));   // the total row is outside the base of the shares
    EXPECT_EQ(saved, chartSize * 2);
    EXPECT_EQ(barColour, QColor(Qt::black));
    EXPECT_TRUE(printed);
    commands.setHost(nullptr, nullptr, nullptr);
}

}  // namespace

}  // namespace quorin::statistics::test
