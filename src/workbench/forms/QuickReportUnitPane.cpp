/*
 * Keeps the unit table and the list behind it in step. Every opening goes through showUnits, which
 * refills the table and remembers the query, so that reopen can run it again. A move of the
 * table's current row comes back through currentRowChanged, which updates m_units.current before
 * m_choice follows. The commands for walking, searching and positioning start from that index or
 * from the search text, and run their queries through the form.
 */
#include "workbench/forms/QuickReportUnitPane.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "ui/forms/Form.h"
#include "ui/forms/Widgets.h"

namespace quorin::workbench {

using namespace Qt::StringLiterals;

QuickReportUnitPane::QuickReportUnitPane(ui::Form &form, QuickReportWindowWidgets &w, QWidget *parent)
    : QFrame(parent), m_form(form), m_w(w)
{
    setObjectName(u"Panel2"_s);
    w.unitPanel = this;
    auto *left = new QVBoxLayout(this);
    auto *locate = new QHBoxLayout;
    m_w.cx_dwname = new QLineEdit(this);
    m_w.cx_dwname->setObjectName(u"cx_dwname"_s);
    m_w.cx_dwname->setPlaceholderText(u"单位名称"_s);
    m_w.btLocate = ui::CommandButton(u"btLocate"_s, u"回车"_s, this);
    m_w.btUp = ui::CommandButton(u"btUp"_s, u"上  级"_s, this);
    m_w.btDown = ui::CommandButton(u"btDown"_s, u"下  级"_s, this);
    locate->addWidget(m_w.cx_dwname, 1);
    locate->addWidget(m_w.btLocate);
    left->addLayout(locate);
    auto *walk = new QHBoxLayout;
    walk->addWidget(m_w.btUp);
    walk->addWidget(m_w.btDown);
    left->addLayout(walk);
    m_w.DBGrid3 = new QTableWidget(0, 3, this);
    m_w.DBGrid3->setObjectName(u"DBGrid3"_s);
    m_w.DBGrid3->setHorizontalHeaderLabels({u"编号"_s, u"单位名称"_s, u"单位编码"_s});
    m_w.DBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_w.DBGrid3->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_w.DBGrid3->setSelectionMode(QAbstractItemView::SingleSelection);
    m_w.DBGrid3->verticalHeader()->hide();
    m_w.DBGrid3->horizontalHeader()->setStretchLastSection(true);
    m_w.DBGrid3->setColumnWidth(0, 50);
    m_w.DBGrid3->setColumnWidth(1, 200);
    left->addWidget(m_w.DBGrid3, 1);
    // Each pair holds the address of a pointer in the shared widget record, so the new label is
    // stored where showReached and setAnalysisMode later find it.
    for (auto [label, name] : {std::pair{&m_w.Label206, "Label206"}, {&m_w.Label205, "Label205"}, {&m_w.Label207, "Label207"}}) {
        *label = new QLabel(this);
        (*label)->setObjectName(QString::fromLatin1(name));
        left->addWidget(*label);
    }
    m_w.Panel12 = new QFrame(this);
    m_w.Panel12->setObjectName(u"Panel12"_s);
    auto *position = new QHBoxLayout(m_w.Panel12);
    position->addWidget(new QLabel(u"单位位置调整"_s, m_w.Panel12));
    m_w.Label208 = new QLabel(m_w.Panel12);
    m_w.Label208->setObjectName(u"Label208"_s);
    position->addWidget(m_w.Label208, 1);
    m_w.btPosition = ui::CommandButton(u"btPosition"_s, u"设置位置"_s, m_w.Panel12);
    position->addWidget(m_w.btPosition);
    left->addWidget(m_w.Panel12);

    // The first callback reads the highlighted unit's code and the second highlights a code. Both
    // sides trim: the code is handed out trimmed and highlightRow trims each row's a7 before
    // comparing, so padding in a7 does not prevent a match.
    m_choice = new ui::HighlightedUnit(m_w.DBGrid3,
                                       {[this] {
                                            const UnitRow *row = currentRow();
                                            return row ? row->a7.trimmed() : QString();
                                        },
                                        [this](const QString &code) { return highlightRow(code); }},
                                       this);
    // the list's row follows the grid's highlight, whatever moved it
    connect(m_w.DBGrid3->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // The index is set before follow(), because the callback given to m_choice reads
                // the unit through currentRow(), which would otherwise still answer with the row
                // before.
                m_units.current = current.isValid() ? current.row() : -1;
                if (current.isValid())
                    m_w.Label208->setText(m_units.rows.value(current.row()).shenh);
                m_choice->follow();
            });
    connect(m_w.DBGrid3, &QTableWidget::cellDoubleClicked, this, [this](int, int) { goDown(); });
    connect(m_w.btDown, &QPushButton::clicked, this, [this] { goDown(); });
    connect(m_w.btUp, &QPushButton::clicked, this, [this] { goUp(); });
    connect(m_w.btLocate, &QPushButton::clicked, this, [this] { locateUnits(); });
    connect(m_w.cx_dwname, &QLineEdit::returnPressed, this, [this] { locateUnits(); });
    connect(m_w.btPosition, &QPushButton::clicked, this, [this] { setUnitPosition(); });
}

// An index of -1 or one past the end gives null. The pointer leads into m_units and is good only
// until showRows replaces that list, so callers copy what they need before they open another one.
const UnitRow *QuickReportUnitPane::currentRow() const
{
    const int row = m_units.current;
    return row >= 0 && row < m_units.rows.size() ? &m_units.rows.at(row) : nullptr;
}

const UnitRow *QuickReportUnitPane::choose(int row)
{
    if (row < 0 || row >= m_units.rows.size())
        return nullptr;
    // Index and label are set here as well as in the currentRowChanged handler, because that
    // signal does not come when the table already stands on this row. A row out of range has
    // returned before this and changes nothing.
    m_units.current = row;
    m_w.Label208->setText(m_units.rows.at(row).shenh);
    // the row chosen is the row highlighted (the form shows it itself)
    if (m_w.DBGrid3->currentRow() != row)
        quietly([&] { m_w.DBGrid3->setCurrentCell(row, 0); });
    return &m_units.rows.at(row);
}

bool QuickReportUnitPane::highlightRow(const QString &unitCode)
{
    // The test for an empty code sits in the loop condition, so an empty code matches no row, not
    // even one whose a7 is blank, and goes straight on to clearing the highlight.
    for (int r = 0; !unitCode.isEmpty() && r < m_units.rows.size(); ++r)
        if (m_units.rows.at(r).a7.trimmed() == unitCode) {
            m_w.DBGrid3->setCurrentCell(r, 0);
            return true;
        }
    // clear() drops the current index together with the selection; clearSelection() alone would
    // leave a row current although none is highlighted.
    m_w.DBGrid3->selectionModel()->clear();
    m_units.current = -1;
    return false;
}

void QuickReportUnitPane::showUnits(const UnitList &list, const std::function<UnitList()> &source)
{
    // Refilling the table can move its current row more than once. Inside reopening these moves
    // count as one, so the chosen unit is told once, after the rows are in place.
    m_choice->reopening([&] {
        showRows(list, source);
        return true;
    });
}

void QuickReportUnitPane::showRows(const UnitList &list, const std::function<UnitList()> &source)
{
    // When reopen is the caller, source refers to m_source itself; assigning a std::function to
    // itself is allowed and keeps the query.
    m_source = source;
    // The list is replaced before the table is touched, because changing the row count or the
    // current cell can run the currentRowChanged handler, which looks its row up in m_units.
    m_units = list;
    m_w.DBGrid3->clearSelection();
    m_w.DBGrid3->setRowCount(int(list.rows.size()));
    for (int r = 0; r < list.rows.size(); ++r) {
        const UnitRow &unit = list.rows.at(r);
        const QStringList cells = {unit.shenh, unit.a1, unit.dwdm};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            if (unit.hasChildren)
                item->setForeground(Qt::red);
            m_w.DBGrid3->setItem(r, c, item);
        }
    }
    if (!list.rows.isEmpty())
        m_w.DBGrid3->setCurrentCell(list.current, 0);
    // The index is set outright, since the moves during the refill may have left another value and
    // setCurrentCell sends no signal when the cell is already current. An empty list gives -1
    // whatever list.current holds.
    m_units.current = list.rows.isEmpty() ? -1 : list.current;
}

bool QuickReportUnitPane::openUnits(const std::function<UnitList()> &source)
{
    // The rows go into a local list and reach showUnits only after run has succeeded, so a failed
    // query leaves the table, m_units and m_source untouched.
    UnitList list;
    if (!m_form.run([&] { list = source(); }))
        return false;
    showUnits(list, source);
    return true;
}

void QuickReportUnitPane::showReached(const ReachedUnits &reached)
{
    m_w.Label206->setText(u"直属厅局单位："_s + QString::number(reached.direct) + u"  家"_s);
    m_w.Label205->setText(u"带主管单位户数："_s + QString::number(reached.summaryUnits) + u"  家"_s);
    m_w.Label207->setText(u"主管全部单位："_s + QString::number(reached.reportingUnits) + u"  家"_s);
}

void QuickReportUnitPane::setAnalysisMode(bool analysis)
{
    for (QWidget *w : {static_cast<QWidget *>(m_w.Label206), static_cast<QWidget *>(m_w.Label205),
                       static_cast<QWidget *>(m_w.Label207), static_cast<QWidget *>(m_w.Panel12)})
        w->setVisible(analysis);
}

void QuickReportUnitPane::goDown()
{
    const UnitRow *row = currentRow();
    if (!row)
        return;
    // The code is copied because showUnits replaces the list that row points into, and because the
    // query is kept as m_source and runs again long after this call.
    const QString parent = row->a7;
    const auto children = [this, parent] { return ChildUnitList(m_form.db(), m_form.unitScopeOfVisibleUnits(), parent); };
    UnitList list;
    // openUnits is not used here, since it would show an empty result too. Going down from a unit
    // with nothing below it leaves the present list standing.
    if (m_form.run([&] { list = children(); }) && !list.rows.isEmpty())
        showUnits(list, children);
}

void QuickReportUnitPane::goUp()
{
    const UnitRow *row = currentRow();
    if (!row) {
        m_form.inform(u"请先选择单位"_s);
        return;
    }
    // The whole row is copied, as the query outlives the list it came from. The scope is asked for
    // inside the query instead, so each reopening works with the units visible at that time.
    const UnitRow from = *row;
    const QString loggedIn = m_form.session().CurUnitCode;
    openUnits([this, loggedIn, from] { return UnitListUp(m_form.db(), m_form.unitScopeOfVisibleUnits(), loggedIn, from); });
}

void QuickReportUnitPane::locateUnits()
{
    // The text is captured by value: reopening the list repeats this search even if the box has
    // been changed since.
    const QString text = m_w.cx_dwname->text();
    openUnits([this, text] { return UnitsNamed(m_form.db(), m_form.unitScopeOfVisibleUnits(), text); });
}

void QuickReportUnitPane::setUnitPosition()
{
    const UnitRow *row = currentRow();
    if (!row) {
        m_form.inform(u"请先选择单位"_s);
        return;
    }
    QString answer;
    // A missing prompt, a prompt that returns false and an empty answer all end the command before
    // anything is written.
    const auto &ask = m_form.context().prompts.askText;
    if (!ask || !ask(&m_form, u"提  示！"_s, u"请输入单位所在位置："_s, answer) || answer.isEmpty())
        return;
    // Copied before reopen replaces the rows, since the code is needed afterwards to find the unit
    // again.
    const QString unit = row->a7;
    if (m_form.run([&] { SetUnitPosition(m_form.db(), m_form.unitScopeOfVisibleUnits(), unit, answer); })) {
        // the unit moved stays the unit highlighted, at its new place
        quietly([&] { reopen(); });
        // The unit is found by its code and not by its row number, because the new position can
        // change the order: a unit that stood in row 2 may come back in row 5. The code is trimmed
        // to suit the comparison in highlightRow.
        m_choice->highlight(unit.trimmed());
    }
}

}  // namespace quorin::workbench

#include "moc_QuickReportUnitPane.cpp"
