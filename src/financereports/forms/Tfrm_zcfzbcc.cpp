/*
 * Compares the fixed-asset values of units' balance sheets with their cards and shows the outcome
 * on tab pages beside a unit list. The constructor builds the controls, loads the grid templates
 * and then uses the "validation" argument to choose which pages are visible. A check of one unit
 * writes a result line and fills both balance sheets; a check of all units writes only result
 * lines. Both record the unit in figures, whose clear callback empties the pages when another unit
 * is highlighted. The export reads its lines back from the result grid.
 */
#include "financereports/forms/Tfrm_zcfzbcc.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "annualworkbench/logic/FinanceFormat.h"
#include "financereports/forms/AnnualReportValidation.h"
#include "financereports/logic/BalanceSheetCheck.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/GridExport.h"
#include "ui/sheet/TemplateGrid.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

// The pages of RzPageControl1.
constexpr int kValidationPage = 0;
// These numbers are tab positions, so they must match the order of the addPage calls in
// buildPages. A page inserted there shifts every page after it.
constexpr int kResultPage = 1;
constexpr int kAdministrativePage = 2;
constexpr int kInstitutionPage = 3;
// The first row of the balance sheets' lines and of the result lines.
constexpr int kFirstSheetRow = 5;
// Rows 0 and 1 of the result grid hold captions, so results start at row 2.
constexpr int kFirstResultRow = 2;
// The ninth column, index 8, carries the unit code; the eight before it are what the operator
// reads.
constexpr int kResultColumns = 9;

}  // namespace

Tfrm_zcfzbcc::Tfrm_zcfzbcc(const ui::FormContext &context, QWidget *parent)
    : ui::Form(context, parent)
{
    setObjectName(u"Tfrm_zcfzbcc"_s);
    setWindowTitle(u"资产负债表原值查错"_s);
    build();
    // opening: the result list's captions, the own unit, the balance sheets' templates, the date
    AdvStringGrid1->loadTemplate(BalanceCheckGridLayout());
    run([this] { units->openUnit(QString()); });
    // This has its own run() so that a failure while opening the unit list does not keep the
    // balance sheet templates from loading.
    run([this] { reloadBalanceSheets(); });
    ui::SetDateText(shdata, DefaultCheckDate());
    // A missing argument converts to false, so the form then opens as the card check.
    const bool validation = args().value(u"validation"_s).toBool();
    BitBtn1->setEnabled(!validation);
    if (validation) {
        // The pages are hidden, not removed, because hiding keeps the tab positions. checkAllUnits
        // can therefore go on comparing the current index with kValidationPage.
        for (int page : {kResultPage, kAdministrativePage, kInstitutionPage})
            RzPageControl1->setTabVisible(page, false);
        RzPageControl1->setCurrentIndex(kValidationPage);
    } else {
        RzPageControl1->setTabVisible(kValidationPage, false);
        RzPageControl1->setCurrentIndex(kResultPage);
    }
}

void Tfrm_zcfzbcc::build()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(u"MainMenu1"_s);
    N1 = MainMenu1->addAction(u"年报数据验证"_s);
    N1->setObjectName(u"N1"_s);
    connect(N1, &QAction::triggered, this, &Tfrm_zcfzbcc::validateAnnualReport);

    auto *left = new QWidget(this);
    auto *column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildUnitPanel(), 1);
    column->addWidget(buildButtons());
    // This call supplies RzPageControl1, to which buildPages adds its tabs, so it has to come
    // first. The menu bar is likewise set on the form's layout only after the frame has been made.
    RzPageControl1 = ui::SideAndPagesFrame(this, nullptr, left, u"RzPageControl1"_s);
    layout()->setMenuBar(MainMenu1);
    buildPages();
    setMainList(AdvStringGrid1);
    resize(1100, 680);
}

QWidget *Tfrm_zcfzbcc::buildUnitPanel()
{
    RzPageControl2 = new QTabWidget(this);
    RzPageControl2->setObjectName(u"RzPageControl2"_s);
    auto *tree = new QWidget(RzPageControl2);
    auto *column = new QVBoxLayout(tree);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(u"单位查找："_s, tree));
    GET_dwname = ui::NamedLineEdit("GET_dwname", tree);
    search->addWidget(GET_dwname, 1);
    column->addLayout(search);
    units = new ui::UnitListPanel(db(), session(), tree);
    units->upButton()->setObjectName(u"BitBtn6"_s);
    units->downButton()->setObjectName(u"BitBtn7"_s);
    units->grid()->setObjectName(u"DBGrid1"_s);
    column->addWidget(units, 1);
    RzPageControl2->addTab(tree, u"树形结构"_s);
    RzPageControl2->setMaximumWidth(360);
    // A click puts both sheets back to their blank templates, so figures written by an earlier
    // check do not stay under the clicked unit.
    connect(units->grid(), &QAbstractItemView::clicked, this, [this] { run([this] { reloadBalanceSheets(); }); });
    // the check shown is of the unit checked: another unit highlighted takes it off the screen
    figures = new ui::UnitFigures(*this);
    // With no lines the result grid shrinks to its captions and one empty row, and the reload
    // blanks the two balance sheets. All three pages thus lose the old unit's figures together.
    figures->follow(units, {.clear = [this] {
                                showResultLines({}, kResultColumns);
                                run([this] { reloadBalanceSheets(); });
                            }});
    // Enter starts the search. A search that finds nothing is reported only if it returned a
    // message.
    connect(GET_dwname, &QLineEdit::returnPressed, this, [this] {
        QString message;
        if (!units->openByNames(GET_dwname->text(), &message) && !message.isEmpty())
            inform(message);
    });
    return RzPageControl2;
}

QWidget *Tfrm_zcfzbcc::buildButtons()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(u"Panel1"_s);
    auto *box = new QVBoxLayout(panel);
    auto *date = new QHBoxLayout;
    date->addWidget(new QLabel(u"审核日期："_s, panel));
    shdata = ui::NamedDateInput("shdata", panel, u"审核日期"_s);
    date->addWidget(shdata, 1);
    box->addLayout(date);
    ch_nbxx = ui::NamedCheckBox("ch_nbxx", u"以年报为基数"_s, panel);
    ch_nbxx->setVisible(false);
    auto *buttons = new QGridLayout;
    BitBtn1 = ui::NamedButton(u"BitBtn1"_s, u"核 对 单 个"_s, panel);
    BitBtn3 = ui::NamedButton(u"BitBtn3"_s, u"全 部 核 对"_s, panel);
    BitBtn4 = ui::NamedButton(u"BitBtn4"_s, u"导Excel"_s, panel);
    BitBtn2 = ui::NamedButton(u"BitBtn2"_s, u"退  出"_s, panel);
    buttons->addWidget(BitBtn1, 0, 0);
    buttons->addWidget(BitBtn3, 0, 1);
    buttons->addWidget(BitBtn4, 1, 0);
    buttons->addWidget(BitBtn2, 1, 1);
    box->addLayout(buttons);
    ProgressBar1 = new QProgressBar(panel);
    ProgressBar1->setObjectName(u"ProgressBar1"_s);
    ProgressBar1->setValue(0);
    box->addWidget(ProgressBar1);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrm_zcfzbcc::checkUnit);
    connect(BitBtn3, &QPushButton::clicked, this, &Tfrm_zcfzbcc::checkAllUnits);
    connect(BitBtn4, &QPushButton::clicked, this, &Tfrm_zcfzbcc::exportResults);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
    return panel;
}

void Tfrm_zcfzbcc::buildPages()
{
    // Each content widget is moved onto a new tab with its own vertical layout. From then on the
    // content's parentWidget() is that tab, which the heading of the result page relies on.
    const auto addPage = [this](const char *name, QWidget *content, const QString &caption) {
        auto *tab = new QWidget(RzPageControl1);
        tab->setObjectName(QString::fromLatin1(name));
        content->setParent(tab);
        (new QVBoxLayout(tab))->addWidget(content, 1);
        RzPageControl1->addTab(tab, caption);
    };
    adv_gznbsh = new QTableWidget(1, 5, RzPageControl1);
    adv_gznbsh->setObjectName(u"adv_gznbsh"_s);
    adv_gznbsh->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PrepareValidationList(adv_gznbsh);
    addPage("TabSheet0", adv_gznbsh, u"年报数据验证"_s);
    AdvStringGrid1 = new ui::TemplateGrid("AdvStringGrid1", RzPageControl1);
    addPage("TabSheet1", AdvStringGrid1, u"负债原值查错"_s);
    // each line sets a unit's own cards against its balance sheets, the units below it not taken in
    LabelEffect1 = ui::HeadingLabel(u"资产负债表原值查错（本单位）"_s, AdvStringGrid1->parentWidget(), 14);
    LabelEffect1->setObjectName(u"LabelEffect1"_s);
    // The heading goes to position 0, above the grid. The cast holds because addPage has just
    // given this tab a QVBoxLayout, so these lines must stay after the "TabSheet1" call.
    static_cast<QVBoxLayout *>(AdvStringGrid1->parentWidget()->layout())->insertWidget(0, LabelEffect1);
    AdvStringGrid2 = new ui::TemplateGrid("AdvStringGrid2", RzPageControl1);
    addPage("TabSheet2", AdvStringGrid2, u"行政资产负债表"_s);
    AdvStringGrid3 = new ui::TemplateGrid("AdvStringGrid3", RzPageControl1);
    addPage("TabSheet3", AdvStringGrid3, u"事业资产负债表"_s);
}

void Tfrm_zcfzbcc::reloadBalanceSheets()
{
    // Loading the templates again is how the sheets are emptied; no figures of a unit are read
    // here.
    AdvStringGrid2->loadTemplate(report::LoadGridTemplate(annualworkbench::AdministrativeBalanceTemplate()));
    AdvStringGrid3->loadTemplate(report::LoadGridTemplate(annualworkbench::InstitutionBalanceTemplate()));
}

void Tfrm_zcfzbcc::showResultLines(const QList<QStringList> &lines, int columns)
{
    // the captions stay; the lines from row 2, and an empty row after them
    AdvStringGrid1->setRowCount(kFirstResultRow);
    // The grid is first cut to its two caption rows so that no line of an earlier, longer list
    // survives, then grown again. Three lines give 2 + 3 + 1 = 6 rows: captions in 0 and 1, lines
    // in 2 to 4, and row 5 empty.
    AdvStringGrid1->setRowCount(kFirstResultRow + int(lines.size()) + 1);
    // Both limits apply to the columns: a line shorter than the requested width leaves its
    // remaining cells blank, and a longer one is cut off.
    for (int r = 0; r < lines.size(); ++r)
        for (int c = 0; c < columns && c < lines.at(r).size(); ++c)
            AdvStringGrid1->setCell(c, kFirstResultRow + r, lines.at(r).at(c));
}

void Tfrm_zcfzbcc::checkUnit()
{
    UnitBalanceCheck check;
    const QString unit = figures->chosenUnit();
    // On failure the method returns before touching the pages or figures, so the previous check
    // stays on screen with its own unit.
    if (!run([&] { check = CheckUnitBalance(db(), session(), unitScopeOfVisibleUnits(), unit, shdata->checkedDateText(true)); }))
        return;
    figures->setUnits({unit});
    // four rows: the line in row 2, row 3 empty; the unit code stays out
    showResultLines({check.line}, kResultColumns - 1);
    // Lines go in from row 5 and values from column 1, leaving column 0 to the template. The third
    // value of the second line, c = 2 and k = 1, lands in column 3, row 6.
    const auto fill = [](ui::TemplateGrid *grid, const QList<QStringList> &lines) {
        for (int k = 0; k < lines.size(); ++k)
            for (int c = 0; c < lines.at(k).size(); ++c)
                grid->setCell(c + 1, kFirstSheetRow + k, lines.at(k).at(c));
    };
    fill(AdvStringGrid2, check.administrative);
    fill(AdvStringGrid3, check.institution);
    inform(u"数据保存完成！"_s);
}

void Tfrm_zcfzbcc::checkAllUnits()
{
    // On the validation page the same button runs the annual-report validation. When the form was
    // opened for validation this is the one visible page, so the card check is not reached.
    if (RzPageControl1->currentIndex() == kValidationPage) {
        validateAnnualReport();
        return;
    }
    QList<QStringList> lines;
    // The maximum is set before the value because a QProgressBar ignores a value outside its
    // range. With the old maximum still at 100, position 150 of 300 would have no effect.
    const auto progress = [this](int position, int maximum) {
        ProgressBar1->setMaximum(maximum);
        ProgressBar1->setToolTip(QString::number(maximum));
        ProgressBar1->setValue(position);
        // Pending events are handled so that the bar repaints during the long run. User input is
        // excluded, or a click could start a second check or close the form while this one is
        // still working.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const QString unit = figures->chosenUnit();
    if (!run([&] {
            lines = CheckAllUnitsBalance(db(), session(), unitScopeOfVisibleUnits(), unit, shdata->checkedDateText(true),
                                         progress);
        }))
        return;
    // All nine columns are written here, unit code included, unlike the single check, which stops
    // at eight.
    showResultLines(lines, kResultColumns);
    figures->setUnits({unit});
}

void Tfrm_zcfzbcc::exportResults()
{
    // An empty path means the dialog was cancelled, and nothing is written.
    const QString path = ui::AskExcelSavePath(this, u"资产负债表原值查错.xlsx"_s);
    if (!path.isEmpty())
        exportResultsTo(path);
}

bool Tfrm_zcfzbcc::exportResultsTo(const QString &path)
{
    QList<QStringList> lines;
    // The cells are read back column first, then row, over all nine columns. Only blank lines at
    // the end are dropped afterwards; a blank line between two results would be kept and written.
    for (int r = kFirstResultRow; r < AdvStringGrid1->rowCount(); ++r) {
        QStringList line;
        for (int c = 0; c < kResultColumns; ++c)
            line << AdvStringGrid1->cell(c, r);
        lines << line;
    }
    // the list's empty row after the lines is no result
    while (!lines.isEmpty() && lines.constLast().join(QString()).trimmed().isEmpty())
        lines.removeLast();
    // If writing fails, the method returns false without the saved notice, and the unit code
    // column is not hidden.
    if (!run([&] { WriteBalanceCheckWorkbook(path, lines); }))
        return false;
    // the unit codes went into the file; the list shows the eight columns from now on
    AdvStringGrid1->setColumnHidden(kResultColumns - 1, true);
    inform(ui::SavedFileText(path));
    return true;
}

}  // namespace quorin::financereports

#include "moc_Tfrm_zcfzbcc.cpp"
