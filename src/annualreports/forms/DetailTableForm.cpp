/*
 * Builds the viewer window of one detail table from its definition, then reads, shows, prints and
 * exports the rows of the chosen unit. The constructor makes just the optional controls the
 * definition asks for; the pointers of the others stay null. A unit chosen in the list leads
 * through the UnitFigures callbacks to showChosenUnit() or clearRows(), while 统计 runs
 * computeStatistics(). Both readers end in showRows(), which fills the grid and keeps the query in
 * m_shown. The preview works from that kept query, the export from the grid.
 */
#include "annualreports/forms/DetailTableForm.h"

#include <QColor>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/db/Database.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridExport.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"
#include "ui/units/UnitPane.h"

namespace quorin::annualreports {

using namespace Qt::StringLiterals;

namespace {

// The rows of a viewer, with the columns its definition marks drawn on lime.
class DetailGridModel : public ui::SqlGridModel {
public:
    // The lime fields are gathered once into a list of names, so data() needs one lookup per cell
    // and the model keeps no reference to the definition.
    DetailGridModel(const DetailDefinition &definition, QObject *parent) : ui::SqlGridModel(parent)
    {
        for (const DetailColumn &column : definition.columns)
            if (column.lime)
                m_lime << column.field;
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        // Only the background of a lime column is answered here; other roles and other columns
        // fall through to the base model.
        if (role == Qt::BackgroundRole && m_lime.contains(field(index.column())))
            return QColor(0, 255, 0);
        return ui::SqlGridModel::data(index, role);
    }

private:
    QStringList m_lime;
};

}  // namespace

// m_definition is a reference member, so the definition that DetailDefinitionOf() hands out must
// live longer than the form.
DetailTableForm::DetailTableForm(const ui::FormContext &context, DetailTable kind, QWidget *parent)
    : ui::Form(context, parent), m_definition(DetailDefinitionOf(kind))
{
    setObjectName(m_definition.objectName);
    setWindowTitle(m_definition.caption);
    setWindowState(Qt::WindowMaximized);
    // The row kind stays empty unless the definition is by row kind. It has to be read before the
    // print title, which is composed from it.
    if (m_definition.byRowKind)
        m_rowKind = args().value(DetailRowKindArgument()).toString();
    m_printTitle = DetailPrintTitle(m_definition, m_rowKind);

    auto *outer = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    outer->addLayout(tools);
    // Stores the new button in the member passed by reference and appends it to the toolbar, so
    // the order of the blocks below is the order on the screen.
    const auto tool = [&](QPushButton *&button, const QString &name, const QString &caption) {
        button = ui::CommandButton(name, caption, this);
        tools->addWidget(button);
    };
    if (m_definition.statistics) {
        tool(ToolButton1, u"ToolButton1"_s, u"统计"_s);
        connect(ToolButton1, &QPushButton::clicked, this, [this] { computeStatistics(); });
    }
    if (m_definition.yearFilter) {
        tools->addWidget(new QLabel(u"年度："_s, this));
        list_nd = new QComboBox(this);
        list_nd->setObjectName(u"list_nd"_s);
        // The box is editable, so a year that DetailYearItems() does not list can be typed;
        // filter() passes the text on as it stands.
        list_nd->setEditable(true);
        list_nd->addItems(DetailYearItems());
        list_nd->setCurrentIndex(0);
        tools->addWidget(list_nd);
    }
    if (m_definition.exportable) {
        tool(ToolButton2, u"ToolButton2"_s, u"导Excel"_s);
        connect(ToolButton2, &QPushButton::clicked, this, [this] { exportToExcel(); });
    }
    if (m_definition.printed) {
        tool(ToolButton3, u"ToolButton3"_s, u"预览"_s);
        connect(ToolButton3, &QPushButton::clicked, this, [this] { previewRows(); });
    }
    // This button renews the titles only; to read the rows again the user clicks the highlighted
    // unit.
    if (m_definition.refresh) {
        tool(ToolButton4, u"ToolButton4"_s, u"刷新"_s);
        connect(ToolButton4, &QPushButton::clicked, this, [this] { refreshTitle(); });
    }
    tool(ToolButton5, u"ToolButton5"_s, u"退出"_s);
    connect(ToolButton5, &QPushButton::clicked, this, &QDialog::close);
    tools->addStretch(1);

    auto *body = new QSplitter(this);
    outer->addWidget(body, 1);
    units = new ui::UnitPane(db(), session(), body);
    units->addListPage(
        {.caption = u"树型结构"_s, .serialField = u"shenh"_s, .search = true, .searchCaption = u"查询"_s});
    units->units->upButton()->setObjectName(u"BitBtn6"_s);
    units->units->downButton()->setObjectName(u"BitBtn7"_s);
    body->addWidget(units);
    connect(units, &ui::UnitPane::searchAsked, this, [this] { searchUnits(); });
    // the rows shown are the highlighted unit's, from the opening on: a click, the keys, 上级/下级
    // and a search choose the unit; a click on the unit chosen reads its rows again (another year)
    // and a search that finds none takes them off
    figures = new ui::UnitFigures(*this);
    // Both callbacks work on m_model, which is created further down. That is why the list is
    // opened on a unit only in the constructor's last statement.
    figures->follow(units->units, {.clear = [this] { clearRows(); },
                                   .show = [this](const QString &) { return showChosenUnit(); }});

    DBGridEh1 = new ui::DataGrid(body);
    DBGridEh1->setObjectName(u"DBGridEh1"_s);
    m_model = new DetailGridModel(m_definition, DBGridEh1);
    QStringList sums;
    for (const DetailColumn &column : m_definition.columns) {
        m_model->setCaption(column.field, column.title);
        if (column.number)
            m_model->setHint(column.field, u"num"_s);
        if (column.summed)
            sums << column.field;
    }
    DBGridEh1->setModel(m_model);
    DBGridEh1->setSumFields(sums);
    if (m_definition.analysis) {
        // DBGridEh1 was created as a child of the splitter. addTab() moves it into the tab widget,
        // and the splitter then holds the tabs in its place.
        PageControl1 = new QTabWidget(body);
        PageControl1->setObjectName(u"PageControl1"_s);
        PageControl1->addTab(DBGridEh1, u"查询报表"_s);
        DBGridEh2 = new ui::DataGrid(PageControl1);
        DBGridEh2->setObjectName(u"DBGridEh2"_s);
        m_analysis = new ui::SqlGridModel(DBGridEh2);
        m_analysis->setCaption(u"dwname"_s, u"单位名称"_s);
        DBGridEh2->setModel(m_analysis);
        PageControl1->addTab(DBGridEh2, u"分析"_s);
        body->addWidget(PageControl1);
    } else {
        body->addWidget(DBGridEh1);
    }
    // Index 0 is the unit pane and index 1 the grid or the tabs, so the rows' side takes the extra
    // width.
    body->setStretchFactor(1, 1);
    body->setSizes({260, 1000});
    setMainList(DBGridEh1);
    // Has to stay last: opening the session's unit highlights it, and the callbacks then read its
    // rows into the grid and model built above.
    run([this] { units->units->openUnit(session().CurUnitCode); });
}

DetailFilter DetailTableForm::filter() const
{
    // A viewer without a year box gives an empty year, as list_nd is null there.
    return {list_nd ? list_nd->currentText() : QString(), m_rowKind};
}

// Gives the field's value trimmed, or an empty string when the list has no rows; the callers take
// an empty string for "no unit".
QString DetailTableForm::listUnit(const QString &field) const
{
    if (units->units->units().rowCount() == 0)
        return {};
    return units->units->units().value(field).toString().trimmed();
}

// Runs the rows' query and, where there is an analysis tab, the one of the sums. The result tells
// about the rows alone.
bool DetailTableForm::showRows(const ListQuery &rows, const ListQuery &sums)
{
    if (!run([&] {
            m_model->setQuery(db(), rows.sql, rows.params);
            for (const DetailColumn &column : m_definition.columns)
                DBGridEh1->setColumnVisible(column.field, !column.hidden);
        })) {
        // After a failed read the kept query is dropped, so the preview cannot print the rows of
        // the unit shown before.
        m_shown = {};
        return false;
    }
    m_shown = rows;
    if (m_analysis) {
        // the analysis stays empty when its sums cannot be read; the rows are shown all the same
        try {
            // Only a DbError is swallowed here; any other exception leaves the method, with
            // m_shown already set to the new rows.
            m_analysis->setQuery(db(), sums.sql, sums.params);
        } catch (const db::DbError &) {
            m_analysis->close();
        }
    }
    return true;
}

void DetailTableForm::clearRows()
{
    // The kept query goes together with the models, otherwise the preview would still print rows
    // that have left the screen.
    m_shown = {};
    m_model->close();
    if (m_analysis)
        m_analysis->close();
}

bool DetailTableForm::showChosenUnit()
{
    // The code comes from the list field the definition names, whereas computeStatistics() takes
    // dwdm. No chosen unit and an empty field both end as an empty code.
    const QString code = figures->chosenUnit().isEmpty() ? QString() : listUnit(m_definition.clickedUnitField);
    if (code.isEmpty()) {
        // no unit highlighted: no unit's rows stay on the screen, nor go onto a page
        clearRows();
        return false;
    }
    // A subtree viewer first turns the one code into the list of codes below it and then asks for
    // the rows of that list; it passes an empty query for the sums.
    if (m_definition.subtree) {
        QStringList unitCodes;
        if (!run([&] { unitCodes = DetailSubtreeUnits(db(), session(), unitScopeOfVisibleUnits(), code); }))
            return false;
        return showRows(DetailRowsOfUnits(m_definition, unitScopeOfVisibleUnits(), unitCodes, filter()), {});
    }
    // The sums are composed for each viewer that gets here, but showRows() runs them only when
    // m_analysis exists. They start from the one unit code, those of 统计 from the collected list.
    const QString year = filter().year;
    return showRows(DetailRowsOfUnit(m_definition, unitScopeOfVisibleUnits(), code, filter()),
                    InvestmentSumsOfChildren(unitScopeOfVisibleUnits(), code, year));
}

bool DetailTableForm::computeStatistics()
{
    const QString code = figures->chosenUnitOrAsk().isEmpty() ? QString() : listUnit(u"dwdm"_s);
    if (code.isEmpty())
        return false;
    // When the codes cannot be read, the method returns before showRows(), so the rows on the
    // screen and m_shown stay as they were.
    QStringList unitCodes;
    if (!run([&] { unitCodes = DetailSubtreeUnits(db(), session(), unitScopeOfVisibleUnits(), code); }))
        return false;
    return showRows(DetailRowsOfUnits(m_definition, unitScopeOfVisibleUnits(), unitCodes, filter()),
                    InvestmentSumsOfUnits(unitScopeOfVisibleUnits(), unitCodes, filter().year));
}

// Only moves the highlight in the unit list; the rows follow through the callbacks given to
// figures. A search without a hit returns false and shows the list's message if there is one.
bool DetailTableForm::searchUnits()
{
    QString message;
    bool found = false;
    if (!run([&] { found = units->units->openByNames(units->searchEdit->text(), &message); }))
        return false;
    if (!found && !message.isEmpty())
        inform(message);
    return found;
}

bool DetailTableForm::previewRows()
{
    report::LaidOutDocument document;
    // The document is built from the kept query and the database, not from the grid's cells, so it
    // depends on m_shown matching what the grid shows.
    if (!run([&] { document = DetailTableDocument(db(), m_definition, m_printTitle, m_shown); }))
        return false;
    preview(document, true);
    return true;
}

// The constructor gives the window the definition's caption; from the first call of this on it
// bears the print title instead.
void DetailTableForm::refreshTitle()
{
    m_printTitle = DetailPrintTitle(m_definition, m_rowKind);
    setWindowTitle(m_printTitle);
}

// Returns false without a message when the save dialog is cancelled; an empty grid and a failed
// write are both reported.
bool DetailTableForm::exportToExcel(const QString &path)
{
    QString file = path;
    if (file.isEmpty())
        file = ui::AskExcelSavePath(this, m_definition.caption + u".xlsx"_s);
    if (file.isEmpty())
        return false;
    // nothing shown, nothing written
    if (!m_model->isOpen() || m_model->rowCount() == 0) {
        inform(u"数据导出失败！"_s);
        return false;
    }
    QString error;
    ui::ExcelExportOptions options;
    // A file chosen in the dialog is opened after saving, one whose path the caller passed in is
    // not.
    options.openAfterSave = path.isEmpty();
    if (!ui::ExportGridToExcel(DBGridEh1, file, options, &error)) {
        showError(u"数据导出失败！"_s + u"\n"_s + error);
        return false;
    }
    inform(u"数据导出成功！"_s);
    return true;
}

ui::FormFactory DetailTableFormOf(DetailTable kind, const QString &rowKind)
{
    // The kind and row kind are captured by value, as the factory is called after this function
    // has returned. Each call takes a new context, and the argument must be in it before the form
    // is built, since the constructor reads it.
    return [kind, rowKind](QWidget *parent) -> QDialog * {
        ui::FormContext context = ui::FormContext::program();
        if (!rowKind.isEmpty())
            context.args.insert(DetailRowKindArgument(), rowKind);
        return new DetailTableForm(context, kind, parent);
    };
}

}  // namespace quorin::annualreports

#include "moc_DetailTableForm.cpp"
