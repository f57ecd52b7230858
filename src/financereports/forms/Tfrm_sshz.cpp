/*
 * Builds a window that lists the class summary rows of one kind for the unit highlighted in the
 * unit list. The constructor turns the "kind" argument into a design, and that design then decides
 * the title, the grid, the captions, the summed fields and the export name. Clicking a unit and
 * pressing the sum button fetch different queries, but both end in showList, which fills the
 * shared model and remembers the query and its unit. Printing works from the remembered query,
 * while the export reads the grid itself.
 */
#include "financereports/forms/Tfrm_sshz.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "financereports/forms/ReportSetExport.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridExport.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

Tfrm_sshz::Tfrm_sshz(const ui::FormContext &context, QWidget *parent)
    : ui::Form(context, parent)
{
    setObjectName(u"Tfrm_sshz"_s);
    setWindowTitle(u"资产报表综合查询"_s);
    // The design has to be set before build(), which reads it for the title and for choosing the
    // grid. When it is null the title stays empty, all three grids stay hidden, and the list, sum,
    // print and export handlers return at once.
    m_design = ClassSummaryDesignOf(args().value(u"kind"_s).toInt());
    build();
    run([this] { units->openUnit(session().CurUnitCode); });
}

QString Tfrm_sshz::commandName(ClassSummaryKind kind)
{
    // Contracts leaves the switch for the return below it, so N566 is also the answer for a value
    // outside the enumerators.
    switch (kind) {
    case ClassSummaryKind::Accounts:
        return u"N564"_s;
    case ClassSummaryKind::Leases:
        return u"N565"_s;
    case ClassSummaryKind::Contracts:
        break;
    }
    return u"N566"_s;
}

void Tfrm_sshz::build()
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *bar = new QToolBar(this);
    bar->setObjectName(u"ToolBar1"_s);
    ToolButton1 = ui::TextBarButton(bar, "ToolButton1", u"统  计"_s);
    ToolButton2 = ui::TextBarButton(bar, "ToolButton2", u"     打  印     "_s);
    ToolButton3 = ui::TextBarButton(bar, "ToolButton3", u"导Excel"_s);
    ToolButton4 = ui::TextBarButton(bar, "ToolButton4", u"退 出"_s);
    top->addWidget(bar);
    Label1 = ui::HeadingLabel(m_design ? m_design->title : QString(), this);
    Label1->setObjectName(u"Label1"_s);
    top->addWidget(Label1, 1);
    layout->addLayout(top);

    auto *split = new QSplitter(this);
    auto *side = new QTabWidget(split);
    side->setObjectName(u"RzPageControl1"_s);
    auto *tree = new QWidget(side);
    auto *column = new QVBoxLayout(tree);
    column->addWidget(new QLabel(u"单位查询"_s, tree));
    auto *search = new QHBoxLayout;
    Edit1 = ui::NamedLineEdit("Edit1", tree);
    BitBtn1 = ui::CommandButton(u"BitBtn1"_s, u"查  询"_s, tree);   // Enter in the box searches once
    search->addWidget(Edit1, 1);
    search->addWidget(BitBtn1);
    column->addLayout(search);
    units = new ui::UnitListPanel(db(), session(), tree);
    units->setSerialField(u"shenh"_s);
    units->upButton()->setObjectName(u"BitBtn2"_s);
    units->downButton()->setObjectName(u"BitBtn3"_s);
    units->grid()->setObjectName(u"DBGrid4"_s);
    column->addWidget(units, 1);
    side->addTab(tree, u"树形结构"_s);
    split->addWidget(side);

    auto *lists = new QWidget(split);
    auto *listColumn = new QVBoxLayout(lists);
    listColumn->setContentsMargins(0, 0, 0, 0);
    const char *names[] = {"DBGrid1", "DBGrid2", "DBGrid3"};
    ui::DataGrid **grids[] = {&DBGrid1, &DBGrid2, &DBGrid3};
    // The array holds the addresses of the three members, so the loop assigns the fields
    // themselves. All of them start hidden; the kind's grid is shown further down.
    for (int k = 0; k < 3; ++k) {
        *grids[k] = addGrid(names[k], lists);
        listColumn->addWidget(*grids[k], 1);
        (*grids[k])->setVisible(false);
    }
    split->addWidget(lists);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);

    m_model = new ui::SqlGridModel(this);
    // A null grid means there is no design, and the form then gets no main list.
    if (ui::DataGrid *grid = kindGrid()) {
        grid->setVisible(true);
        setMainList(grid);
    }

    connect(units->grid(), &QAbstractItemView::clicked, this, &Tfrm_sshz::listChosenUnit);
    // the rows listed are the unit's listed: another unit highlighted takes them off the screen
    figures = new ui::UnitFigures(*this);
    // The query and the listed unit are dropped together with the rows. Otherwise printList would
    // still write the sheet of the unit that has just left the screen.
    figures->follow(units, {.clear = [this] {
                                m_model->close();
                                m_list = {};
                                m_listedUnit.clear();
                            }});
    connect(ToolButton1, &QToolButton::clicked, this, &Tfrm_sshz::sumChosenUnit);
    connect(ToolButton2, &QToolButton::clicked, this, &Tfrm_sshz::printList);
    connect(ToolButton3, &QToolButton::clicked, this, &Tfrm_sshz::exportList);
    connect(ToolButton4, &QToolButton::clicked, this, &QDialog::close);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrm_sshz::searchUnits);
    connect(Edit1, &QLineEdit::returnPressed, this, &Tfrm_sshz::searchUnits);
    resize(1000, 600);
}

ui::DataGrid *Tfrm_sshz::addGrid(const char *name, QWidget *parent)
{
    auto *grid = new ui::DataGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    return grid;
}

ui::DataGrid *Tfrm_sshz::kindGrid() const
{
    if (!m_design)
        return nullptr;
    switch (m_design->kind) {
    case ClassSummaryKind::Accounts:
        return DBGrid1;
    case ClassSummaryKind::Leases:
        return DBGrid2;
    case ClassSummaryKind::Contracts:
        break;
    }
    return DBGrid3;
}

void Tfrm_sshz::showList(const ListQuery &list, const QString &unit)
{
    ui::DataGrid *grid = kindGrid();
    // The model is shared, so the two grids of the other kinds are detached from it and the kind's
    // grid is left as it is.
    for (ui::DataGrid *g : {DBGrid1, DBGrid2, DBGrid3})
        if (g != grid)
            g->setModel(nullptr);
    m_model->setQuery(db(), list.sql, list.params);
    QStringList shown;
    // Captions go to hidden columns too. A column that is summed but not shown gets the "num" hint
    // and enters the sum fields below, yet stays out of the shown fields.
    for (const ClassSummaryColumn &c : m_design->columns) {
        m_model->setCaption(c.field, c.caption);
        if (c.summed)
            m_model->setHint(c.field, u"num"_s);
        if (c.shown)
            shown << c.field;
    }
    // Closing the model does not detach it, so a later listing finds it still attached and skips
    // this step.
    if (grid->model() != m_model)
        grid->setModel(m_model);
    grid->showOnlyFields(shown);
    QStringList summed;
    for (const ClassSummaryColumn &c : m_design->columns)
        if (c.summed)
            summed << c.field;
    grid->setSumFields(summed);
    grid->refreshSums();
    // The query and its unit are stored as a pair after the grid has been filled. If something
    // above throws, both keep the values of the previous listing, so they never describe two
    // different units.
    m_list = list;
    m_listedUnit = unit;
    figures->setUnits({unit});
}

void Tfrm_sshz::listChosenUnit()
{
    const QString unit = units->currentUnitCode();
    if (!m_design || unit.isEmpty())
        return;
    // The query is built and shown inside one run() call, so a failure in either step is handled
    // in the same place.
    run([&] { showList(ChooseClassSummaryUnit(db(), session(), unitScopeOfVisibleUnits(), *m_design, unit, chosenUnits()), unit); });
}

void Tfrm_sshz::sumChosenUnit()
{
    const QString unit = units->currentUnitCode();
    if (!m_design || unit.isEmpty())
        return;
    run([&] { showList(SumClassSummary(db(), session(), unitScopeOfVisibleUnits(), *m_design, unit, chosenUnits()), unit); });
}

void Tfrm_sshz::searchUnits()
{
    QString message;
    bool found = false;
    // A false result from run() means the search itself failed, and nothing more is said here. A
    // search that ran but found nothing is told only when it left a message.
    if (!run([&] { found = units->openByNames(Edit1->text(), &message, true); }))
        return;
    if (!found && !message.isEmpty())
        inform(message);
}

void Tfrm_sshz::printList()
{
    // before any listing: the chosen unit's sheet with no rows
    const QString unit = m_listedUnit.isEmpty() ? units->currentUnitCode() : m_listedUnit;
    if (!m_design || unit.isEmpty())
        return;
    PrintWorkbook(
        *this,
        [&](const QString &path) {
            WriteClassSummaryWorkbook(db(), unitScopeOfVisibleUnits(), path, *m_design, unit, m_list);
        },
        openWorkbook);
}

void Tfrm_sshz::exportList()
{
    ui::DataGrid *grid = kindGrid();
    if (!grid)
        return;
    // A preset exportPath skips the dialog. If the path is still empty after asking, the operator
    // cancelled, and the export ends without a message.
    QString path = exportPath;
    if (path.isEmpty())
        path = ui::AskExcelSavePath(this, m_design->title + u".xlsx"_s);
    if (path.isEmpty())
        return;
    ui::ExcelExportOptions options;
    options.openAfterSave = false;
    options.shownColumnsOnly = true;   // the kind's columns, not every stored one behind them
    QString error;
    // Before the first listing the grid has no model, so the export is not tried and the failure
    // notice below appears alone. With a listed model of zero rows the reason is held back as
    // well; with rows and a file that cannot be written, the reason comes first and the notice
    // after it.
    if (grid->model() == m_model && ui::ExportGridToExcel(grid, path, options, &error)) {
        inform(u"数据导出成功！"_s);
        return;
    }
    // an empty list is told by the failure alone; a file that cannot be written by its reason too
    if (!error.isEmpty() && grid->model() == m_model && m_model->rowCount() > 0)
        showError(error);
    inform(u"数据导出失败！"_s);
}

}  // namespace quorin::financereports

#include "moc_Tfrm_sshz.cpp"
