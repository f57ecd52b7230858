/*
 * Shows a unit's annual report as tabbed sheets, either read for the unit clicked or summed from
 * the unit chosen. Both ways fetch the sheets inside run() and hand them to showSheets, which sets
 * m_sheets and the grids together. Checking, preview and export then work from m_sheets and m_unit
 * without reading the database again, so they deal with what is on screen. Highlighting another
 * unit empties both. The first show of the window opens the unit list.
 */
#include "annualreports/forms/Tfrm_gljnbb.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "annualreports/forms/BureauUnitList.h"
#include "core/settings/Settings.h"
#include "ui/units/UnitFigures.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/Widgets.h"
#include "ui/sheet/SheetGridView.h"

namespace quorin::annualreports {

using namespace Qt::StringLiterals;

namespace {

// Object names of the grids, taken by sheet number. The same number picks the tab, the caption and
// the entry in BureauSheets, so the order here must follow the BureauSheet values.
const char *const kGridNames[kBureauSheetCount] = {"AdvStringGrid1", "advfzb",         "advGDZCB",       "AdvStringGrid2",
                                                   "AdvStringGrid3", "AdvStringGrid4", "AdvStringGrid5", "AdvStringGrid6"};

}  // namespace

Tfrm_gljnbb::Tfrm_gljnbb(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_gljnbb"_s);
    setWindowTitle(u"管理局年报表"_s);
    setWindowState(Qt::WindowMaximized);
    auto *outer = new QVBoxLayout(this);

    auto *toolbar = new QHBoxLayout;
    QPushButton *sum = ui::CommandButton(u"ToolButton1"_s, u"       统  计      "_s, this);
    QPushButton *check = ui::CommandButton(u"ToolButton5"_s, u"单户审核 "_s, this);
    QPushButton *audit = ui::CommandButton(u"ToolButton6"_s, u"批量审核"_s, this);
    QPushButton *preview = ui::CommandButton(u"ToolButton3"_s, u"打印预览"_s, this);
    QPushButton *exportButton = ui::CommandButton(u"ToolButton4"_s, u"导 出 EXCEL"_s, this);
    QPushButton *quit = ui::CommandButton(u"ToolButton2"_s, u"退  出"_s, this);
    for (QPushButton *b : {sum, check, audit, preview, exportButton, quit})
        toolbar->addWidget(b);
    toolbar->addStretch(1);
    outer->addLayout(toolbar);

    auto *split = new QSplitter(this);
    auto *left = new QWidget(split);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto *yearRow = new QHBoxLayout;
    yearRow->addWidget(new QLabel(u"选择年度:"_s, left));
    // the years up to this one; the window opens on the 2007 report its sheets are laid out for
    year = ui::NamedComboBox("year", left);
    ui::FillYears(year, 2003);
    ui::ChooseYear(year, u"2007"_s);
    yearRow->addWidget(year, 1);
    leftLayout->addLayout(yearRow);
    unitList = new BureauUnitList(*this, u"Edit2"_s, u"合计户数:"_s, left);
    leftLayout->addWidget(unitList, 1);
    split->addWidget(left);

    auto *right = new QWidget(split);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    // The busy notice above the tabs. It is hidden until a report or a sum starts, and hidden
    // again once the sheets are in.
    Panel1 = new QLabel(u"正在统计数据，请稍等。。。。。。。。。"_s, right);
    Panel1->setObjectName(u"Panel1"_s);
    Panel1->setStyleSheet(u"color: red"_s);
    Panel1->hide();
    rightLayout->addWidget(Panel1);
    // The findings of "单户审核" with their own close button. The panel takes no room until
    // checkFixedAssets shows it.
    Panel2 = new QWidget(right);
    Panel2->setObjectName(u"Panel2"_s);
    auto *errors = new QVBoxLayout(Panel2);
    auto *errorTitle = new QHBoxLayout;
    errorTitle->addWidget(new QLabel(u"数据出错问题"_s, Panel2), 1);
    QPushButton *close = ui::CommandButton(u"Button3"_s, u"×"_s, Panel2);
    errorTitle->addWidget(close);
    errors->addLayout(errorTitle);
    Memo1 = new QPlainTextEdit(Panel2);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setReadOnly(true);
    errors->addWidget(Memo1);
    Panel2->hide();
    rightLayout->addWidget(Panel2);
    PageControl1 = new QTabWidget(right);
    PageControl1->setObjectName(u"PageControl1"_s);
    for (int s = 0; s < kBureauSheetCount; ++s) {
        m_grids[s] = new ui::SheetGridView(kGridNames[s], PageControl1);
        // Tabs are added in sheet order, which lets activeSheet() turn a tab index straight back
        // into a BureauSheet.
        PageControl1->addTab(m_grids[s], BureauSheetCaption(static_cast<BureauSheet>(s)));
    }
    rightLayout->addWidget(PageControl1, 1);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    outer->addWidget(split, 1);

    // Goes through showSheets rather than to the grids directly, so m_sheets and the screen agree
    // from the start.
    showSheets(EmptyBureauSheets());

    connect(unitList, &BureauUnitList::unitClicked, this, &Tfrm_gljnbb::showClickedUnit);
    // the sheets shown are the unit's clicked or summed: another unit highlighted takes them off
    figures = new ui::UnitFigures(*this);
    // The unit is dropped along with its sheets; otherwise a later export could put the old unit's
    // name on a workbook with no figures of that unit.
    figures->follow(unitList->units, {.clear = [this] {
                                          m_unit = {};
                                          showSheets({});
                                      }});
    connect(sum, &QPushButton::clicked, this, &Tfrm_gljnbb::sumSubtree);
    connect(check, &QPushButton::clicked, this, &Tfrm_gljnbb::checkFixedAssets);
    connect(audit, &QPushButton::clicked, this, &Tfrm_gljnbb::openBatchAudit);
    connect(preview, &QPushButton::clicked, this, &Tfrm_gljnbb::previewSheet);
    connect(exportButton, &QPushButton::clicked, this, &Tfrm_gljnbb::exportSheet);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    connect(close, &QPushButton::clicked, Panel2, &QWidget::hide);
}

// A window can be shown more than once, for example after being hidden. m_opened lets the list
// open the first time and keeps the clerk's place in it afterwards. The flag is set before
// openTop() so that a show event arriving during that call does not start it again.
void Tfrm_gljnbb::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    if (m_opened)
        return;
    m_opened = true;
    unitList->openTop();
}

// The one place where m_sheets is assigned. New sheets should come through here, or checks and
// exports would work on figures other than those displayed.
void Tfrm_gljnbb::showSheets(const BureauSheets &sheets)
{
    m_sheets = sheets;
    for (int s = 0; s < kBureauSheetCount; ++s)
        m_grids[s]->showSheet(sheets.grids[s]);
}

// Reads the report of the chosen unit for the chosen year; false when the list is empty or the
// read fails. The result lands in a local first, so a failed read leaves the grids as they were.
bool Tfrm_gljnbb::showClickedUnit()
{
    if (!unitList->hasRows())
        return false;
    m_unit = unitList->chosen();
    const QString y = year->currentText();
    BureauSheets sheets;
    Panel1->show();
    const bool done = run([&] { sheets = BureauUnitReport(db(), session(), y, m_unit); });
    if (done) {
        showSheets(sheets);
        Panel1->hide();
        // Done after a successful read, to tell figures which unit the sheets now on screen belong
        // to.
        figures->setUnits({figures->chosenUnit()});
    }
    return done;
}

// Like showClickedUnit, but the figures come from BureauSum, which is also given the sheets now
// shown. The result is collected in a local and replaces them when the sum has succeeded.
bool Tfrm_gljnbb::sumSubtree()
{
    Panel1->setText(u"正在统计封面信息......."_s);
    Panel1->show();
    m_unit = unitList->chosen();
    const QString y = year->currentText();
    BureauSheets sheets;
    const bool done = run([&] { sheets = BureauSum(db(), session(), y, m_unit, m_sheets); });
    if (done) {
        showSheets(sheets);
        Panel1->hide();
        // Though the figures are a sum, they are registered under the one unit chosen, so
        // highlighting another takes them off as well.
        figures->setUnits({figures->chosenUnit()});
    }
    return done;
}

// Checks the fixed-assets sheet held in memory, not the stored data. True means the check ran, not
// that the figures agree: the panel also opens when there are no findings, with an empty memo.
bool Tfrm_gljnbb::checkFixedAssets()
{
    // Cleared before the check, so that findings from an earlier unit are not left standing if
    // this one fails.
    Memo1->clear();
    QStringList lines;
    if (!run([&] { lines = CheckBureauFixedAssets(m_sheets[BureauSheet::FixedAssets]); }))
        return false;
    Memo1->setPlainText(lines.join(u'\n'));
    Panel2->show();
    return true;
}

void Tfrm_gljnbb::openBatchAudit()
{
    openCommand(auditCommandName());
}

BureauSheet Tfrm_gljnbb::activeSheet() const
{
    // QTabWidget gives -1 when no tab is current, which would be no valid sheet; max() turns it
    // into the first. Otherwise the index is the sheet: the third tab, index 2, is sheet 2.
    return static_cast<BureauSheet>(std::max(0, PageControl1->currentIndex()));
}

// The common path of preview and export: find the sheet's workbook format, settle the path, write,
// then show or report. False when the sheet has no format, the file dialog is cancelled or the
// writing fails.
bool Tfrm_gljnbb::writeWorkbook(bool toPreview)
{
    const BureauSheet sheet = activeSheet();
    const std::optional<BureauWorkbook> workbook = WorkbookOf(sheet);
    if (!workbook) {
        inform(u"“%1”页没有报表格式，不能预览或导出。"_s.arg(BureauSheetCaption(sheet)));
        return false;
    }
    const SheetTexts texts = BureauSheetTexts(m_sheets[sheet]);
    QString path;
    if (toPreview) {
        // The preview uses one fixed file in the program's directory and so asks for no path; the
        // export suggests the sheet's caption as the file name.
        path = QDir(ProgramDir()).filePath(u"临时.xlsx"_s);
    } else {
        path = ui::AskSaveFileName(this, {ui::FileKind::Spreadsheet, u"导出到Excel"_s, u"Excel 文件 (*.xlsx)"_s,
                                          BureauSheetCaption(sheet) + u".xlsx"_s});
        if (path.isEmpty())
            return false;
    }
    report::LaidOutDocument document;
    // The preview writes the workbook too and then lays out a document from the same texts. Both
    // happen in one run(), so a failure in either ends here, before anything is previewed or
    // reported as done.
    if (!run([&] {
            WriteBureauWorkbook(path, *workbook, m_unit.name, texts);
            if (toPreview)
                document = BureauWorkbookDocument(*workbook, m_unit.name, texts);
        }))
        return false;
    if (toPreview)
        preview(document, true);
    else
        inform(u"导出完成!"_s);
    return true;
}

bool Tfrm_gljnbb::previewSheet()
{
    return writeWorkbook(true);
}

bool Tfrm_gljnbb::exportSheet()
{
    return writeWorkbook(false);
}

}  // namespace quorin::annualreports

#include "moc_Tfrm_gljnbb.cpp"
