/*
 * Shows a grid of units over one shared query and moves that query up a level, down a level, to
 * one unit or to the units a text names. Each of those moves runs inside m_choice->reopening,
 * which wraps the step and hands back its result. Changes come back as signals of the query: a new
 * current row is passed on and then given to m_choice, and a reset sets the shown columns again.
 * The constructor fills in the default steps, so the later calls need no checks.
 */
#include "ui/units/UnitListPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/data/Units.h"
#include "ui/commands/Prompt.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/HighlightedUnit.h"

namespace quorin::ui {

// Cells are trimmed before they are compared, the marked codes and the summary value are not, so
// both must be given without padding. A cell "汇总 " still matches "汇总".
bool UnitListModel::isSummaryRow(int row) const
{
    // an empty mark field marks no row: a list drawn without colouring
    if (!m_markedField.isEmpty() && m_markedCodes.contains(rawValue(row, m_markedField).toString().trimmed()))
        return true;
    return !m_summaryField.isEmpty() && rawValue(row, m_summaryField).toString().trimmed() == m_summaryValue;
}

// Only stores the marks. data() asks isSummaryRow() each time a cell is drawn, so they show from
// the next painting on.
void UnitListModel::setMarkedCodes(const QString &field, const QSet<QString> &codes)
{
    m_markedField = field;
    m_markedCodes = codes;
}

void UnitListModel::setSummaryMark(const QString &field, const QString &value)
{
    m_summaryField = field;
    m_summaryValue = value;
}

QVariant UnitListModel::data(const QModelIndex &index, int role) const
{
    // Only the text colour of a summary or marked row is answered here; other roles and rows go to
    // the base model. The index is tested first because its row is used for the lookup.
    if (role == Qt::ForegroundRole && index.isValid() && isSummaryRow(index.row()))
        return QColor(Qt::red);
    return SharedQueryModel::data(index, role);
}

UnitListPanel::UnitListPanel(const db::Database &db, const Session &session, QWidget *parent)
    : UnitListPanel(db, session, UnitListSource{}, parent)
{
}

UnitListPanel::UnitListPanel(const db::Database &db, const Session &session, const UnitListSource &source,
                             QWidget *parent)
    : QWidget(parent), m_session(session), m_units(QStringLiteral("temp_dw"), QStringLiteral("zcgl"), db),
      m_source(source)
{
    // Calling an empty std::function throws, so both steps are filled here and drillUp() and
    // drillDown() can call them unchecked.
    if (!m_source.up)
        m_source.up = &DrillUpUnits;
    if (!m_source.down)
        m_source.down = &DrillDownUnits;
    m_title = new QLabel(QStringLiteral("树形显示"), this);
    m_up = new QPushButton(QStringLiteral("上级"), this);
    m_up->setObjectName(QStringLiteral("BitBtn20"));
    m_down = new QPushButton(QStringLiteral("下级"), this);
    m_down->setObjectName(QStringLiteral("BitBtn21"));
    // Enter in a field of the form the panel sits in is that field's, never "上级" or "下级"
    for (QPushButton *b : {m_up, m_down})
        b->setAutoDefault(false);
    m_model = new UnitListModel(m_units, this);
    m_model->setSummaryMark(m_source.summaryField, m_source.summaryValue);
    // Either yl2 or shenh may serve as the serial, and a7 or dwdm as the code, so both of each
    // pair get the same heading.
    m_model->setCaptions({{QStringLiteral("yl2"), m_source.serialCaption},
                          {QStringLiteral("shenh"), m_source.serialCaption},
                          {QStringLiteral("a1"), QStringLiteral("单位名称")},
                          {QStringLiteral("a7"), QStringLiteral("单位编码")},
                          {QStringLiteral("dwdm"), QStringLiteral("单位编码")},
                          {QStringLiteral("updwdm"), QStringLiteral("上级单位编码")}});
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid3"));
    m_grid->setModel(m_model);
    m_grid->setColumnWidth(m_source.wideField, 300);
    // The name column is wider than the panel: scrolled by whole columns, the view showed the end of
    // the current unit's name; by pixels it shows its beginning.
    m_grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A click on a name keeps the serial column in view.
    m_grid->setScrollsRowsOnly(true);

    auto *bar = new QHBoxLayout;
    bar->addWidget(m_title);
    bar->addStretch();
    bar->addWidget(m_up);
    bar->addWidget(m_down);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(m_grid);

    connect(m_up, &QPushButton::clicked, this, [this] { drillUp(); });
    connect(m_down, &QPushButton::clicked, this, [this] { drillDown(); });
    if (m_source.doubleClickDrillsDown)
        connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { drillDown(); });
    // The first function gives the highlighted code, the second moves the highlight to a code. The
    // code is trimmed here because highlightRow() trims the cells but not its argument.
    m_choice = new HighlightedUnit(m_grid,
                                   {[this] { return currentUnitCode().trimmed(); },
                                    [this](const QString &code) { return highlightRow(code); }},
                                   this);
    connect(m_choice, &HighlightedUnit::unitChosen, this, &UnitListPanel::unitChosen);
    connect(m_choice, &HighlightedUnit::unitClickedAgain, this, &UnitListPanel::unitClickedAgain);
    // currentUnitChanged carries the code as stored, untrimmed, and goes out before m_choice is
    // told of the new row.
    connect(&m_units, &SharedQuery::currentRowChanged, this, [this] {
        emit currentUnitChanged(currentUnitCode());
        m_choice->follow();
    });
    // The columns are set before unitsReopened, so its listeners find the grid as it will be
    // shown.
    connect(&m_units, &SharedQuery::reset, this, [this] {
        showColumns();
        emit unitsReopened();
    });
}

void UnitListPanel::setSerialField(const QString &field)
{
    // Lower case matches the field names used for the captions above: "YL2" becomes "yl2".
    m_serialField = field.toLower();
    // whichever field serves, it is headed as the serial
    m_model->setCaption(m_serialField, m_source.serialCaption);
    showColumns();
}

// Does nothing while the query is closed; the reset handler calls it again. A source that names
// its own shownFields wins over the serial field, which then only has its caption changed.
void UnitListPanel::showColumns()
{
    if (m_units.isOpen())
        m_grid->showOnlyFields(m_source.shownFields.isEmpty() ? QStringList{m_serialField, QStringLiteral("a1")}
                                                              : m_source.shownFields);
}

// The step has no failure result of its own, hence the constant true; a DbError passes on to the
// caller, unlike in apply().
void UnitListPanel::openUnit(const QString &unitCode)
{
    m_choice->reopening([&] {
        OpenUnitRecord(m_units, m_session, unitCode);
        return true;
    });
}

bool UnitListPanel::openByNames(const QString &text, QString *message, bool allLevels)
{
    return m_choice->reopening([&] { return OpenUnitsByNames(m_units, m_session, text, message, allLevels); });
}

// False means either that the step declined or that the database failed; only the failure is shown
// to the user. The catch is outside reopening(), so the exception passes through that call first.
bool UnitListPanel::apply(const std::function<bool(SharedQuery &, const Session &)> &step)
{
    try {
        return m_choice->reopening([&] { return step(m_units, m_session); });
    } catch (const db::DbError &e) {
        ShowError(window(), e.message());
        return false;
    }
}

bool UnitListPanel::drillUp()
{
    return apply(m_source.up);
}

bool UnitListPanel::drillDown()
{
    return apply(m_source.down);
}

QString UnitListPanel::currentUnitCode() const
{
    return m_units.value(m_source.codeField).toString();
}

QString UnitListPanel::chosenUnitCode() const
{
    return m_choice->chosenCode();
}

bool UnitListPanel::highlightUnit(const QString &unitCode)
{
    return m_choice->highlight(unitCode);
}

// The first row with the code wins. An empty code skips the search and so clears the highlight,
// just as a code that is not listed does.
bool UnitListPanel::highlightRow(const QString &unitCode)
{
    for (int r = 0; !unitCode.isEmpty() && r < m_units.rowCount(); ++r)
        if (m_units.valueAt(r, m_source.codeField).toString().trimmed() == unitCode) {
            m_grid->setCurrentRow(r);
            return true;
        }
    // none highlighted and none current: a click on any row is a choice again
    m_grid->selectionModel()->clear();
    m_units.clearCurrentRow();
    return false;
}

void UnitListPanel::quietly(const std::function<void()> &step)
{
    m_choice->quietly(step);
}

}  // namespace quorin::ui

#include "moc_UnitListPanel.cpp"
