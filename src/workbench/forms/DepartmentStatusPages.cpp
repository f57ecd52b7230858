/*
 * Shows which units have reported for the workbench's period, on two pages. The first lists units
 * in a grid and lets the operator step down from a clicked unit or up to its superior, using the
 * code in column 1 and the superior's code stored behind it. The second shows six counts over an
 * editable table of three groups side by side, where m_columns ties each grid column to its
 * database field for filling, colouring, summing and saving. Year and quarter come from the shared
 * WorkbenchState. Database work goes through run(), and results reach the widgets only after it
 * succeeded.
 */
#include "workbench/forms/DepartmentStatusPages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/settings/Settings.h"
#include "ui/forms/Widgets.h"
#include "workbench/forms/Tfrm_gljkbqk.h"
#include "workbench/logic/InventoryUnits.h"

namespace quorin::workbench {

namespace {

using namespace Qt::StringLiterals;

// The grid given the item by setItem owns it from then on.
QTableWidgetItem *ReadOnlyItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// The command that opens the department list.
const QString kDepartmentListCommand = u"省直厅局单位"_s;

}  // namespace

// Read from the settings at each call, so a changed setting takes effect with the next query.
QString TopUnitCode()
{
    return ReadIniStr(QString(), u"快报设置"_s, u"TopUnitCode"_s).trimmed();
}

// ---- the status grid -------------------------------------------------------------------------

ReportingStatusPage::ReportingStatusPage(const ui::FormContext &context, WorkbenchState &state, QWidget *parent)
    : WorkbenchPage(context, state, parent)
{
    setObjectName(u"ReportingStatusPage"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QWidget(this);
    panel->setObjectName(u"Panel14"_s);
    auto *bar = new QHBoxLayout(panel);
    m_reported = ui::NamedCheckBox("ch_yb", u"已报"_s, panel);
    m_partly = ui::NamedCheckBox("ch_bfyb", u"部分未报"_s, panel);
    m_notReported = ui::NamedCheckBox("ch_wb", u"未报"_s, panel);
    for (QCheckBox *box : {m_reported, m_partly, m_notReported}) {
        box->setChecked(true);
        bar->addWidget(box);
    }
    QPushButton *query = ui::CommandButton(u"Button20"_s, u"查询"_s, panel);
    QPushButton *downButton = ui::CommandButton(u"Button17"_s, u"下  级"_s, panel);
    QPushButton *upButton = ui::CommandButton(u"Button16"_s, u"上  级"_s, panel);
    bar->addWidget(query);
    bar->addWidget(downButton);
    bar->addWidget(upButton);
    bar->addWidget(new QLabel(u"单位名称："_s, panel));
    m_search = ui::NamedLineEdit("cx_qcfmbqb", panel);
    m_search->setMinimumWidth(160);
    bar->addWidget(m_search);
    QPushButton *searchButton = ui::CommandButton(u"asdfas"_s, u"查   询"_s, panel);
    bar->addWidget(searchButton);
    auto *legend = new QLabel(u"友情提示：红色单位代表整个主管厅局未上报。蓝色代表该厅局有部分未上报,黑色代表填报单位未上报！"_s, panel);
    legend->setObjectName(u"Label217"_s);
    legend->setStyleSheet(u"color: red"_s);
    layout->addWidget(panel);
    layout->addWidget(legend);

    // Starts with one row because setOwnUnit writes into row 0 before any query has filled the
    // grid.
    m_grid = new QTableWidget(1, 13, this);
    m_grid->setObjectName(u"adv_hzfmbqc"_s);
    m_grid->setHorizontalHeaderLabels({u"序号"_s, u"单位代码"_s, u"单位名称"_s, u"单位负责人"_s, u"财务负责人"_s,
                                       u"联系人"_s, u"联系电话"_s, u"用户标志"_s, u"第一季度"_s, u"第二季度"_s,
                                       u"第三季度"_s, u"第四季度"_s, u"备注"_s});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    layout->addWidget(m_grid, 1);

    // Only a mouse click records the row that down() and up() start from; moving the current cell
    // with the keyboard does not.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { m_row = row; });
    connect(query, &QPushButton::clicked, this, &ReportingStatusPage::departments);
    connect(downButton, &QPushButton::clicked, this, &ReportingStatusPage::down);
    connect(upButton, &QPushButton::clicked, this, &ReportingStatusPage::up);
    connect(searchButton, &QPushButton::clicked, this, &ReportingStatusPage::search);
    connect(m_search, &QLineEdit::returnPressed, this, &ReportingStatusPage::search);
}

// Stores no superior's code behind the unit, so up() from this row passes an empty one.
void ReportingStatusPage::setOwnUnit(const QString &code, const QString &name)
{
    m_grid->setItem(0, 1, ReadOnlyItem(code));
    m_grid->setItem(0, 2, ReadOnlyItem(name));
}

StatusFilter ReportingStatusPage::filter() const
{
    // The values go by position, so their order must stay that of StatusFilter's members.
    return {m_reported->isChecked(), m_partly->isChecked(), m_notReported->isChecked()};
}

// Replaces the whole list. The rows are expected in display order, as the first column simply
// numbers them from 1.
void ReportingStatusPage::fill(const QList<StatusUnitRow> &rows, bool trailingBlankRow)
{
    m_grid->clearContents();
    // Three units with a trailing row make 4 rows; an empty list makes 1 either way, which keeps
    // row 0 for setOwnUnit. A blank row holds no items, so recordedUnit treats a click on it as no
    // choice.
    m_grid->setRowCount(qMax<int>(1, rows.size() + (trailingBlankRow ? 1 : 0)));
    for (int r = 0; r < rows.size(); ++r) {
        const StatusUnitRow &u = rows.at(r);
        // Thirteen texts in the order of the header labels, the last one, 备注, left empty.
        const QStringList cells{QString::number(r + 1), u.code,        u.name,        u.head,        u.financeHead,
                                u.filler,               u.phone,       u.userFlag,    u.quarters[0], u.quarters[1],
                                u.quarters[2],          u.quarters[3], QString()};
        for (int c = 0; c < cells.size(); ++c) {
            QTableWidgetItem *item = ReadOnlyItem(cells.at(c));
            // The running number keeps the default colour, as the colour speaks of the unit.
            if (c >= 1)
                item->setForeground(UnitFontColour(u.colour));
            m_grid->setItem(r, c, item);
        }
        // the superior's code, out of sight
        m_grid->item(r, 1)->setData(Qt::UserRole, u.upper);
    }
}

void ReportingStatusPage::departments()
{
    // Stays without a value when the query yields no list, which is different from an empty list:
    // the first leaves the grid as it is, the second clears it.
    std::optional<QList<StatusUnitRow>> rows;
    if (run([&] {
            rows = StatusDepartments(db(), session().unitScopeOfVisibleUnits(), TopUnitCode(), state().periodYear, state().periodQuarter, filter());
        }) &&
        rows)
        fill(*rows, true);
}

const QTableWidgetItem *ReportingStatusPage::recordedUnit()
{
    // item() gives null for a row beyond the grid or a cell without an item, so those cases end in
    // the same message as no click at all.
    const QTableWidgetItem *code = m_row >= 0 ? m_grid->item(m_row, 1) : nullptr;
    if (!code)
        inform(u"请先在列表中选择单位！"_s);
    return code;
}

void ReportingStatusPage::down()
{
    const QTableWidgetItem *code = recordedUnit();
    if (!code)
        return;
    std::optional<QList<StatusUnitRow>> rows;
    // Copied as text because fill() deletes the item that code points to.
    const QString unit = code->text();
    if (run([&] { rows = StatusDown(db(), session().unitScopeOfVisibleUnits(), unit, state().periodYear, state().periodQuarter, filter()); }) &&
        rows)
        fill(*rows, true);
}

void ReportingStatusPage::up()
{
    const QTableWidgetItem *code = recordedUnit();
    if (!code)
        return;
    // A plain list, so a successful query refills the grid even when it found nothing.
    QList<StatusUnitRow> rows;
    const QString upper = code->data(Qt::UserRole).toString();
    // The three check boxes are not passed here, so they do not narrow the way up.
    if (run([&] { rows = StatusUp(db(), session().unitScopeOfVisibleUnits(), upper, TopUnitCode(), state().periodYear, state().periodQuarter); }))
        fill(rows, false);
}

void ReportingStatusPage::search()
{
    std::optional<QList<StatusUnitRow>> rows;
    // The name goes to the query as typed, spaces included, and without the check boxes.
    const QString text = m_search->text();
    if (run([&] { rows = StatusByName(db(), session().unitScopeOfVisibleUnits(), text, state().periodYear, state().periodQuarter); }) && rows)
        fill(*rows, false);
}

// ---- the department table and its counts --------------------------------------------------------

DepartmentStatusPage::DepartmentStatusPage(const ui::FormContext &context, WorkbenchState &state, QWidget *parent)
    : WorkbenchPage(context, state, parent)
{
    setObjectName(u"DepartmentStatusPage"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *panel = new QWidget(this);
    panel->setObjectName(u"Panel15"_s);
    auto *sentences = new QGridLayout(panel);
    // This order is shared by the sentences below, by the lists opened on a click and by the
    // values in reload(); changing one means changing all four.
    const QStringList names{u"qbyb"_s, u"bswz"_s, u"bsbwz"_s, u"qbwb"_s, u"jbsb"_s, u"qtwb"_s};
    for (const QString &name : names) {
        auto *count = new QPushButton(u"0"_s, panel);
        count->setObjectName(name);
        count->setFlat(true);
        count->setCursor(Qt::PointingHandCursor);
        count->setStyleSheet(u"color: red; font-weight: bold"_s);
        m_counts << count;
    }
    auto text = [panel](const QString &t) { return new QLabel(t, panel); };
    auto *first = new QHBoxLayout;
    first->addWidget(text(u"省直116厅局中合计已报送"_s));
    first->addWidget(m_counts.at(0));
    first->addWidget(text(u"个单位  (  其中已全部报送有"_s));
    first->addWidget(m_counts.at(1));
    first->addWidget(text(u"个单位、未报送完整的有"_s));
    first->addWidget(m_counts.at(2));
    first->addWidget(text(u"个单位！"_s));
    first->addStretch();
    auto *second = new QHBoxLayout;
    second->addWidget(text(u"未报送单位合计有"_s));
    second->addWidget(m_counts.at(3));
    second->addWidget(text(u"个单位  (  其中已具备上报有"_s));
    second->addWidget(m_counts.at(4));
    second->addWidget(text(u"个单位、 无规范数据的有"_s));
    second->addWidget(m_counts.at(5));
    second->addWidget(text(u"个单位！)"_s));
    second->addStretch();
    sentences->addLayout(first, 0, 0);
    sentences->addLayout(second, 1, 0);
    layout->addWidget(panel);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(u"DB_HZ116"_s);
    m_grid->verticalHeader()->hide();
    layout->addWidget(m_grid, 1);

    const QList<StatusList> lists{StatusList::WithReported, StatusList::Fully,    StatusList::Partly,
                                  StatusList::NotReported,  StatusList::Ready,    StatusList::NoStandardData};
    // Each button captures its own list by value, since the local lists are gone by the time it is
    // clicked.
    for (int i = 0; i < m_counts.size(); ++i)
        connect(m_counts.at(i), &QPushButton::clicked, this, [this, which = lists.at(i)] { openList(which); });
    // The signal also fires when the program sets an item, which is why cellEdited looks at
    // m_filling.
    connect(m_grid, &QTableWidget::cellChanged, this, &DepartmentStatusPage::cellEdited);
}

// The counts and the table are read separately: if the counts fail, the old numbers stay and the
// table is still read.
void DepartmentStatusPage::reload()
{
    StatusCounts counts;
    if (run([&] { counts = DepartmentStatusCounts(db(), state().periodQuarter); })) {
        // Same order as the buttons in m_counts.
        const QList<int> values{counts.withReported, counts.fully,  counts.partly,
                                counts.notReported,  counts.ready,  counts.noStandardData};
        for (int i = 0; i < m_counts.size(); ++i)
            m_counts.at(i)->setText(QString::number(values.at(i)));
    }
    reloadTable();
}

// Rebuilds columns, rows, colours and footer from the database. Each group takes 15 columns:
// number and name, eight quarter counts, the user flag and four notes. Three groups make 45, and
// three unit codes at the end bring it to 48, so the second group starts at column 15.
void DepartmentStatusPage::reloadTable()
{
    QList<QVariantMap> rows;
    // Returns before anything is touched, so after a failure the old rows still match m_columns
    // and m_rowIds.
    if (!run([&] { rows = DepartmentTableRows(db()); }))
        return;
    // Without this the items set below would each be written back to the database as an edit. No
    // return may come between here and the line that resets it.
    m_filling = true;
    const QStringList groups{u"一组"_s, u"二组"_s, u"三组"_s};
    const QStringList quarters{u"第一季度"_s, u"第二季度"_s, u"第三季度"_s, u"第四季度"_s};
    const QStringList prefixes{u"yyb"_s, u"ywb"_s, u"eyb"_s, u"ewb"_s, u"syb"_s, u"swb"_s, u"siyb"_s, u"siwb"_s};
    const int quarter = QuarterNumber(state().periodQuarter);
    QStringList headers;
    m_columns.clear();
    QList<int> hidden;
    for (int g = 1; g <= 3; ++g) {
        const QString n = QString::number(g);
        m_columns << u"xh"_s + n << u"name"_s + n;
        headers << groups.at(g - 1) + u"\n序号"_s << groups.at(g - 1) + u"\n单位名称"_s;
        // Even places are reported counts, odd ones unreported: i = 5 gives the third quarter,
        // unreported, field "swb" plus the group number.
        for (int i = 0; i < 8; ++i) {
            m_columns << prefixes.at(i) + n;
            headers << quarters.at(i / 2) + (i % 2 == 0 ? u"\n已报"_s : u"\n未报"_s);
        }
        // The size before the append is the index of the column about to be added, so this must
        // stand ahead of it.
        hidden << m_columns.size();
        m_columns << u"bz"_s + n;
        headers << u"用户标志"_s;
        for (int q = 1; q <= 4; ++q) {
            // One note column per group stays visible, that of the current quarter, or the first
            // when the quarter number is 0.
            if (q != (quarter == 0 ? 1 : quarter))
                hidden << m_columns.size();
            // The first quarter's field has no suffix: group 2 has "memo2" for it and "memo2_3"
            // for the third quarter.
            m_columns << u"memo"_s + n + (q == 1 ? QString() : u"_%1"_s.arg(q));
            headers << u"备注"_s;
        }
    }
    for (int g = 1; g <= 3; ++g) {
        hidden << m_columns.size();
        m_columns << u"dwdm%1"_s.arg(g);
        headers << QString();
    }
    const bool editable = MayEditDepartmentTable(session());
    // This removes the header texts too, so the labels are set again after the column count.
    m_grid->clear();
    m_grid->setColumnCount(m_columns.size());
    m_grid->setHorizontalHeaderLabels(headers);
    // One row more than the data, for the footer.
    m_grid->setRowCount(rows.size() + 1);
    // Holds an id for each data row and none for the footer, which is how cellEdited tells them
    // apart.
    m_rowIds.clear();
    QList<double> sums(m_columns.size(), 0);
    for (int r = 0; r < rows.size(); ++r) {
        m_rowIds << rows.at(r).value(u"id"_s).toInt();
        for (int c = 0; c < m_columns.size(); ++c) {
            auto *item = new QTableWidgetItem(rows.at(r).value(m_columns.at(c)).toString());
            if (!editable)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_grid->setItem(r, c, item);
            // Each column is summed, texts that are no number counting as 0; the footer picks the
            // ones it needs.
            sums[c] += rows.at(r).value(m_columns.at(c)).toDouble();
        }
        // the pairs with unreported units: red when none reported, lime when some
        for (int g = 1; g <= 3; ++g)
            for (int q = 0; q < 4; ++q) {
                const int y = rows.at(r).value(prefixes.at(2 * q) + QString::number(g)).toInt();
                const int w = rows.at(r).value(prefixes.at(2 * q + 1) + QString::number(g)).toInt();
                // 0 reported and 3 unreported give red, 2 and 3 give lime; with none unreported
                // the colour stays invalid and the cells are left alone.
                const QColor colour = y == 0 && w != 0 ? QColor(Qt::red) : (y != 0 && w != 0 ? QColor(0, 255, 0) : QColor());
                if (!colour.isValid())
                    continue;
                for (int i : {2 * q, 2 * q + 1})
                    m_grid->item(r, m_columns.indexOf(prefixes.at(i) + QString::number(g)))->setForeground(colour);
            }
    }
    // the footer: the first two quarters' sums of every group
    const int footer = rows.size();
    for (int c = 0; c < m_columns.size(); ++c)
        m_grid->setItem(footer, c, ReadOnlyItem(QString()));
    // Column 1 is the first group's unit name.
    m_grid->item(footer, 1)->setText(u"合  计："_s);
    for (int g = 1; g <= 3; ++g)
        for (int i = 0; i < 4; ++i) {
            // The first four prefixes are the reported and unreported counts of quarters one and
            // two.
            const int c = m_columns.indexOf(prefixes.at(i) + QString::number(g));
            m_grid->item(footer, c)->setText(QString::number(sums.at(c)));
        }
    // Sets shown as well as hidden, because the note column hidden at the last load may be the
    // visible one after the quarter has changed.
    for (int c = 0; c < m_columns.size(); ++c)
        m_grid->setColumnHidden(c, hidden.contains(c));
    m_filling = false;
}

// Writes a single edited cell to the database at once, finding the record through m_rowIds and the
// field through m_columns.
void DepartmentStatusPage::cellEdited(int row, int column)
{
    // Leaves out the program's own filling and the footer row, which has no id.
    if (m_filling || row < 0 || row >= m_rowIds.size() || column < 0 || column >= m_columns.size())
        return;
    const int id = m_rowIds.at(row);
    const QString value = m_grid->item(row, column)->text();
    const QString name = m_columns.at(column);
    // When the save fails the table is read again, so the refused text does not stay on screen as
    // if stored.
    if (!run([&] { SaveDepartmentTableCell(db(), session(), id, name, value); }))
        reloadTable();
}

// Opens the department list for one of the six counts. The departments are put into m_list first
// and the form is told only the list's id, so a failed fill opens nothing.
void DepartmentStatusPage::openList(StatusList which)
{
    if (!run([&] { FillDepartmentList(db(), session(), state().periodQuarter, which, m_list); }))
        return;
    openCommand(kDepartmentListCommand, {{Tfrm_gljkbqk::listArgument(), m_list.id}});
    // The table is read again once openCommand returns; the counts above it are not.
    reloadTable();
}

}  // namespace quorin::workbench

#include "moc_DepartmentStatusPages.cpp"
