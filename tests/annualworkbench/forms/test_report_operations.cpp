// The workbench's tool window "报表操作" driven as a clerk does: "打印预览" opens it on the preview of
// the page in front, "确  定" previews the page or every page of the top tab in front or says that
// nothing is to be printed, "封面表" previews the cover sheet; an export of no page writes nothing
// and says so, and one over an existing file asks first and keeps the file on "否". The operating-asset
// window runs the same choices over its own pages, known by the tabs in front of the page in front.
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "../AnnualWorkbenchDb.h"
#include "FormDriver.h"
#include "annualworkbench/forms/ReportOperations.h"
#include "annualworkbench/forms/Tfrm_cqnb.h"
#include "annualworkbench/forms/Tfrm_jyxbbhz.h"
#include "core/settings/Settings.h"
#include "office/XlsxReader.h"

namespace quorin::annualworkbench::test {
namespace {

using namespace Qt::StringLiterals;

class ReportOperationsTest : public AnnualWorkbenchDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        AnnualWorkbenchDb::SetUp();
        previousDir = ProgramDir();
        SetProgramDir(home.path());
        ASSERT_TRUE(WriteIniStr(QString(), u"单位信息"_s, u"nd"_s, u"2013-12-31"_s));
        seedUnitLibrary();
        for (const char *table : {"hzfmb_nb", "n_zcfzb", "n_gdzcb", "n_tgroundmxb"})
            db().execute(u"delete from "_s + QLatin1String(table));
        startForms(db(), session);
        form = open<Tfrm_cqnb>();
    }
    void TearDown() override
    {
        form.reset();
        stopForms();
        SetProgramDir(previousDir);
    }
    void showTab(QTabWidget *tabs, const QString &name)
    {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->objectName() == name)
                tabs->setCurrentIndex(i);
        ASSERT_EQ(tabs->currentWidget()->objectName(), name);
    }
    void choose(const char *radio)
    {
        auto *choice = form->ToolWindow971->findChild<QRadioButton *>(QString::fromLatin1(radio));
        ASSERT_NE(choice, nullptr);
        QTest::mouseClick(choice, Qt::LeftButton);
    }
    void click(const char *button)
    {
        auto *b = form->ToolWindow971->findChild<QPushButton *>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    SetRequest request() const
    {
        SetRequest r;
        r.year = form->year();
        r.unit = form->shownUnit().record;
        r.unitName = form->adv_fmb->cell(1, 0);
        return r;
    }

    QTemporaryDir home;
    QString previousDir;
    std::unique_ptr<Tfrm_cqnb> form;
};

TEST_F(ReportOperationsTest, PreviewsThePageInFrontOrEveryPageOfItsTopTab)
{
    QTest::mouseClick(form->ToolButton15, Qt::LeftButton);
    ASSERT_TRUE(form->ToolWindow971->isVisible());
    EXPECT_TRUE(form->ToolWindow971->findChild<QRadioButton *>(u"RadioButton1"_s)->isChecked());
    for (const char *hidden : {"RadioButton5", "RadioButton6"})
        EXPECT_FALSE(form->ToolWindow971->findChild<QRadioButton *>(QString::fromLatin1(hidden))->isVisible());

    // the cover tab in front: its one page
    click("Button6");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_EQ(documents.previewed.last().texts(0).first(), u"单位基本情况表"_s);
    EXPECT_TRUE(documents.modal.last());

    // the land list of the first tab in front: that page; every page: the cover first, then the rest
    showTab(form->PageControl1, u"T_page1"_s);
    showTab(form->findChild<QTabWidget *>(u"page_nb"_s), u"tab_DBG_tdsb"_s);
    click("Button6");
    ASSERT_EQ(documents.previewed.size(), 2);
    EXPECT_EQ(documents.previewed.last().texts(0).first(), u"固定资产明细表(土地)"_s);
    choose("RadioButton2");
    click("Button6");
    ASSERT_EQ(documents.previewed.size(), 3);
    const QStringList texts = documents.previewed.last().allTexts();
    EXPECT_EQ(documents.previewed.last().texts(0).first(), u"单位基本情况表"_s);
    for (const QString &title : {u"资产负债表"_s, u"固定资产情况表"_s, u"对外投资情况明细表"_s, u"资产分析报告"_s})
        EXPECT_TRUE(texts.contains(title)) << title.toStdString();

    // a top tab without pages says so and shows nothing
    showTab(form->PageControl1, u"T_ZCBB"_s);
    click("Button6");
    EXPECT_EQ(documents.previewed.size(), 3);
    EXPECT_EQ(op.messages.last(), u"您所选择的报表不需要打印！"_s);

    // "打印预览" opens on the current page again
    QTest::mouseClick(form->ToolButton15, Qt::LeftButton);
    EXPECT_TRUE(form->ToolWindow971->findChild<QRadioButton *>(u"RadioButton1"_s)->isChecked());
}

// "打印预览单位所有页" is the unit's every page from the cover tab too: the same pages as from the
// annual report's tab, the cover first.
TEST_F(ReportOperationsTest, EveryPageOfTheUnitIsTheSameFromTheCoverTab)
{
    QTest::mouseClick(form->ToolButton15, Qt::LeftButton);
    choose("RadioButton2");
    QStringList pages;
    for (const QString &top : {u"T_1"_s, u"T_page1"_s}) {
        showTab(form->PageControl1, top);
        click("Button6");
        ASSERT_FALSE(documents.previewed.isEmpty());
        pages << QString::number(documents.previewed.last().pageCount());
    }
    EXPECT_EQ(documents.previewed.first().texts(0).first(), u"单位基本情况表"_s);
    EXPECT_EQ(documents.previewed.first().allTexts(), documents.previewed.last().allTexts());
    EXPECT_EQ(pages.first(), pages.last());
}

TEST_F(ReportOperationsTest, TheOperatingAssetWindowPrintsItsOwnPages)
{
    form.reset();
    auto window = open<Tfrm_jyxbbhz>();
    showTab(window->PageControl1, u"T_page2"_s);
    showTab(window->findChild<QTabWidget *>(u"page_tgfa"_s), u"tab_DBG_zccz_tgfa3"_s);
    QTest::mouseClick(window->ToolButton15, Qt::LeftButton);
    auto *run = window->ToolWindow971->findChild<QPushButton *>(u"Button6"_s);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(window->ToolWindow971->findChildren<QPushButton *>(u"Button6"_s).size(), 1);
    QTest::mouseClick(run, Qt::LeftButton);
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_EQ(documents.previewed.last().texts(0).first(), u"脱钩方案审核表(划转移交)"_s);
    // every page of the first tab: its cover and its sheets, lists and summary
    showTab(window->PageControl1, u"T_page1"_s);
    QTest::mouseClick(window->ToolWindow971->findChild<QRadioButton *>(u"RadioButton2"_s), Qt::LeftButton);
    QTest::mouseClick(run, Qt::LeftButton);
    ASSERT_EQ(documents.previewed.size(), 2);
    const QStringList texts = documents.previewed.last().allTexts();
    for (const QString &title : {u"单位基本情况表"_s, u"出租出借情况明细表(附属设备)"_s, u"经营性资产情况汇总表"_s})
        EXPECT_TRUE(texts.contains(title)) << title.toStdString();
}

TEST_F(ReportOperationsTest, TheCoverButtonPreviewsTheCoverSheetOfTheCoverGrid)
{
    QTest::mouseClick(form->ToolButton15, Qt::LeftButton);
    click("Button3");
    ASSERT_EQ(documents.previewed.size(), 1);
    const report::LaidOutDocument &cover = documents.previewed.last();
    EXPECT_EQ(cover.orientation, QPageLayout::Portrait);
    const QStringList texts = cover.texts(0);
    const qsizetype name = texts.indexOf(u"单位名称："_s);
    ASSERT_GE(name, 0);
    EXPECT_EQ(texts.value(name + 1), form->adv_fmb->cell(1, 0));
}

TEST_F(ReportOperationsTest, AnExportOfNoPageWritesNothingAndOneOverAFileAsksFirst)
{
    const QString path = home.filePath(u"报表.xlsx"_s);
    const SetTables tables{WorkbenchPrintLines(), WorkbenchExportLines()};

    // the cover tab has no sheet: nothing written, and said so
    EXPECT_FALSE(RunReportSet(form->context(), form.get(), SetOperation::ExportAll, tables,
                              ChoiceOfWindow(form.get(), u"PageControl1"_s, true), request(), path));
    EXPECT_EQ(op.messages.last(), NothingToExportText());
    EXPECT_FALSE(QFile::exists(path));

    showTab(form->PageControl1, u"T_page1"_s);
    showTab(form->findChild<QTabWidget *>(u"page_nb"_s), u"T_2"_s);
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    op.answers = {false};
    EXPECT_FALSE(RunReportSet(form->context(), form.get(), SetOperation::ExportCurrent, tables,
                              ChoiceOfWindow(form.get(), u"PageControl1"_s, false), request(), path));
    EXPECT_EQ(op.questions.last(), u"文件“报表.xlsx”已存在，要替换它吗？"_s);
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old"));
    }
    op.answers = {true};
    EXPECT_TRUE(RunReportSet(form->context(), form.get(), SetOperation::ExportCurrent, tables,
                             ChoiceOfWindow(form.get(), u"PageControl1"_s, false), request(), path));
    EXPECT_EQ(op.messages.last(), u"数据导出完成！"_s);
    office::XlsxReader book(path);
    EXPECT_EQ(book.sheetNames(), (QStringList{u"资产负债表"_s, u"固定资产情况表"_s}));
    EXPECT_EQ(book.sheet(0).cell(1, 0).toString(), u"编制单位："_s + form->adv_fmb->cell(1, 0).trimmed());
}

// Pages within pages as the operating-asset window has them, each known by its name: a page behind
// the page in front counts for nothing.
class OperatingAssetReportSet : public AnnualWorkbenchDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        AnnualWorkbenchDb::SetUp();
        startForms(db(), session);
        top = tabs(&window, u"PageControl1"_s, {u"T_1"_s, u"T_page1"_s, u"T_page2"_s});
        first = tabs(page(top, u"T_page1"_s), u"page_1"_s, {u"T_2"_s, u"tab_DBG_dwtz"_s});
        assets = tabs(first, u"RzPage_gdzc"_s, {u"T_3"_s, u"tab_DBG_tdsb"_s, u"tab_DBG_fwsb"_s});
        reviews = tabs(page(top, u"T_page2"_s), u"page_tgfa"_s,
                       {u"tab_DBG_zccz_tgfa1"_s, u"tab_DBG_zccz_tgfa2"_s, u"tab_DBG_zccz_tgfa3"_s});
        window.show();
    }
    void TearDown() override { stopForms(); }
    // A page control on a page, or (on a page control) a group: a page control as one of its pages.
    static QTabWidget *tabs(QWidget *parent, const QString &name, const QStringList &pages)
    {
        auto *control = new QTabWidget(parent);
        control->setObjectName(name);
        if (auto *outer = qobject_cast<QTabWidget *>(parent))
            outer->addTab(control, name);
        for (const QString &p : pages) {
            auto *w = new QWidget(control);
            w->setObjectName(p);
            control->addTab(w, p);
        }
        return control;
    }
    static QWidget *page(QTabWidget *control, const QString &name)
    {
        for (int i = 0; i < control->count(); ++i)
            if (control->widget(i)->objectName() == name)
                return control->widget(i);
        return nullptr;
    }
    static void front(QTabWidget *control, const QString &name) { control->setCurrentWidget(page(control, name)); }
    // 报表操作's "确  定" of the window over its tables
    bool run(SetOperation operation, const QString &path = {})
    {
        ui::FormContext ctx = context();
        const bool all = operation == SetOperation::PreviewAll || operation == SetOperation::ExportAll;
        return RunReportSet(ctx, &window, operation, {OperatingAssetPrintLines(), OperatingAssetExportLines()},
                            ChoiceOfWindow(&window, u"PageControl1"_s, all), request(), path);
    }
    SetRequest request() const
    {
        SetRequest r;
        r.year = u"2016"_s;
        r.unitName = u"经营单位"_s;
        return r;
    }

    QWidget window;
    QTabWidget *top = nullptr;
    QTabWidget *first = nullptr;
    QTabWidget *assets = nullptr;
    QTabWidget *reviews = nullptr;
};

TEST_F(OperatingAssetReportSet, PreviewsThePageInFrontOfTheGroupInFrontOnly)
{
    front(top, u"T_page1"_s);
    front(first, u"T_2"_s);
    front(assets, u"tab_DBG_tdsb"_s);   // behind the balance sheet
    ASSERT_TRUE(run(SetOperation::PreviewCurrent));
    EXPECT_EQ(documents.previewed.last().texts(0).first(), u"资产负债表"_s);
    EXPECT_FALSE(documents.previewed.last().allTexts().contains(u"固定资产明细表(土地)"_s));
    first->setCurrentWidget(assets);
    ASSERT_TRUE(run(SetOperation::PreviewCurrent));
    EXPECT_EQ(documents.previewed.last().texts(0).first(), u"固定资产明细表(土地)"_s);
    EXPECT_TRUE(documents.previewed.last().allTexts().contains(u"编制单位：经营单位"_s));
    front(top, u"T_page2"_s);
    ASSERT_TRUE(run(SetOperation::PreviewAll));
    QStringList titles;
    for (int p = 0; p < documents.previewed.last().pageCount(); ++p)
        titles << documents.previewed.last().texts(p).first();
    EXPECT_EQ(titles, (QStringList{u"单位基本情况表"_s, u"脱钩方案审核表(转变用途)"_s, u"脱钩方案审核表(转让变卖)"_s,
                                   u"脱钩方案审核表(划转移交)"_s}));
}

TEST_F(OperatingAssetReportSet, ExportsTheReviewTabInFrontAfterTheFixedSheets)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"审核表.xlsx"_s);
    front(top, u"T_page2"_s);
    front(reviews, u"tab_DBG_zccz_tgfa3"_s);
    ASSERT_TRUE(run(SetOperation::ExportCurrent, path));
    EXPECT_EQ(op.messages.last(), u"数据导出完成！"_s);
    office::XlsxReader book(path);
    EXPECT_EQ(book.sheetNames(), (QStringList{u"资产负债表"_s, u"固定资产情况表"_s, u"脱钩审核表(划转移交)"_s}));
    // the fixed sheets not taken carry no unit line
    EXPECT_TRUE(book.sheet(0).cell(1, 0).toString().isEmpty());
    front(top, u"T_1"_s);
    EXPECT_FALSE(run(SetOperation::ExportAll, path));
    EXPECT_EQ(op.messages.last(), NothingToExportText());
}

}  // namespace
}  // namespace quorin::annualworkbench::test
