/*
 * Shows the extra facts on a unit's vehicles, buildings and land in three editable grids. A unit
 * is found in the panel at the left by name or by browsing; query then loads its rows and fills
 * the grids. UnitFigures follows the panel and empties the grids through a callback when their
 * rows no longer belong to the highlighted unit. In the buildings and land grids, leaving a cell
 * recomputes the remainders of its row.
 */
#include "ui/grid/ChoiceCellDelegate.h"
#include "inventory/forms/Frm_jqyq.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "inventory/logic/DataNorms.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::inventory {

using namespace Qt::StringLiterals;

namespace {

// The vehicle grid's drop-down lists: only the given choices in columns 6 and 11.
class VehicleChoices : public ui::ChoiceCellDelegate {
public:
    using ChoiceCellDelegate::ChoiceCellDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Only the staffing and use columns have choices; an empty list marks the other columns.
        const QStringList choices = index.column() == kVehicleStaffingColumn ? VehicleStaffingChoices()
                                    : index.column() == kVehicleUseColumn    ? VehicleUseChoices()
                                                                             : QStringList();
        // Calls the standard delegate directly, past ChoiceCellDelegate, so these columns get a
        // plain editor.
        if (choices.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *box = new QComboBox(parent);
        box->setObjectName(u"ChoiceEditor"_s);
        box->addItems(choices);
        return box;
    }
};

// Columns 0 to 3 are read-only; editing starts at column 4.
constexpr int kFixedColumns = 4;

QTableWidget *normGrid(const QString &name, const QStringList &heads, QWidget *parent)
{
    auto *grid = new QTableWidget(parent);
    grid->setObjectName(name);
    grid->setColumnCount(int(heads.size()));
    grid->setHorizontalHeaderLabels(heads);
    grid->verticalHeader()->setVisible(false);
    // Typing on a cell starts editing as well as a double click or the edit key; a single click
    // only selects.
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    return grid;
}

// Replaces the whole content of a grid. An empty list sets the row count to 0, which is how the
// pages are cleared.
void fill(QTableWidget *grid, const QList<QStringList> &rows)
{
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c) {
            auto *item = new QTableWidgetItem(rows.at(r).at(c));
            if (c < kFixedColumns)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // The grid takes ownership of the item and deletes the one it replaces.
            grid->setItem(r, c, item);
        }
    }
}

}  // namespace

Tfrm_jqyq::Tfrm_jqyq(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_jqyq"_s);
    setWindowTitle(u"财政部规范数据要求更新"_s);

    auto *outer = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    QPushButton *query = ui::CommandButton(u"ToolButton3"_s, u"查询统计"_s, this);
    QPushButton *exit = ui::CommandButton(u"ToolButton2"_s, u"   退     出    "_s, this);
    tools->addWidget(query);
    tools->addWidget(exit);
    tools->addStretch(1);
    outer->addLayout(tools);
    // The local button named query hides the method of that name, hence the explicit this.
    connect(query, &QPushButton::clicked, this, [this] { this->query(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);

    auto *body = new QHBoxLayout;
    auto *left = new QTabWidget(this);
    left->setObjectName(u"PageControl1"_s);
    auto *unitPage = new QWidget(left);
    auto *unitLayout = new QVBoxLayout(unitPage);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(u"单位查询"_s, unitPage));
    GET_dwname = new QLineEdit(unitPage);
    GET_dwname->setObjectName(u"GET_dwname"_s);
    searchRow->addWidget(GET_dwname);
    unitLayout->addLayout(searchRow);
    units = new ui::UnitListPanel(db(), session(), unitPage);
    units->grid()->setObjectName(u"DBGrid1"_s);
    units->upButton()->setObjectName(u"BitBtn6"_s);
    units->downButton()->setObjectName(u"BitBtn7"_s);
    unitLayout->addWidget(units, 1);
    left->addTab(unitPage, u"树形结构"_s);
    body->addWidget(left);
    connect(GET_dwname, &QLineEdit::returnPressed, this, [this] {
        QString message;
        // A message appears only if the search itself ran, found no unit to open and gave a text;
        // a failure inside run is not reported a second time here.
        bool opened = true;
        if (run([&] { opened = units->openByNames(GET_dwname->text(), &message); }) && !opened && !message.isEmpty())
            inform(message);
    });

    RzPageControl1 = new QTabWidget(this);
    RzPageControl1->setObjectName(u"RzPageControl1"_s);
    adv_cl = normGrid(u"adv_cl"_s, VehicleNormHeadings(), RzPageControl1);
    // Only the vehicle grid has drop-down columns; the other two keep the default editors.
    adv_cl->setItemDelegate(new VehicleChoices(adv_cl));
    adv_fw = normGrid(u"adv_fw"_s, AreaNormHeadings(false), RzPageControl1);
    adv_td = normGrid(u"adv_td"_s, AreaNormHeadings(true), RzPageControl1);
    const struct {
        QTableWidget *grid;
        const char *page;
        QString caption;
    } pages[] = {
        {adv_cl, "TabSheet1", u"   财政部车辆补充信息   "_s},
        {adv_fw, "TabSheet2", u"   房屋补充信息    "_s},
        {adv_td, "TabSheet3", u"   土地补充信息    "_s},
    };
    // Adding a grid to the page's layout also makes it a child of that page, so the pages own the
    // grids from here on.
    for (const auto &p : pages) {
        auto *page = new QWidget(RzPageControl1);
        page->setObjectName(QString::fromLatin1(p.page));
        (new QVBoxLayout(page))->addWidget(p.grid);
        RzPageControl1->addTab(page, p.caption);
    }
    for (QTableWidget *grid : {adv_fw, adv_td}) {
        // The signal comes for a move within a row too, so the remainders follow after each cell
        // left. previousRow is -1 when there was no current cell before, and then there is nothing
        // to recompute.
        connect(grid, &QTableWidget::currentCellChanged, this, [this, grid](int, int, int previousRow, int) {
            if (previousRow >= 0)
                recompute(grid, previousRow);
        });
    }
    body->addWidget(RzPageControl1, 1);
    outer->addLayout(body, 1);
    setMainList(adv_cl);

    // the facts shown are the unit's queried: another unit highlighted takes them off the pages
    figures = new ui::UnitFigures(*this);
    figures->follow(units, {.clear = [this] {
                                for (QTableWidget *grid : {adv_cl, adv_fw, adv_td})
                                    fill(grid, {});
                            }});
    // Comes last, when the grids exist and figures already follows the panel, so the first unit
    // opened is handled like later ones.
    run([this] { units->openUnit(session().CurUnitCode); });
    resize(1200, 680);
}

// Returns false when no unit is chosen or the load fails. The rows are loaded completely before a
// grid is touched, so a failure leaves the pages as they were.
bool Tfrm_jqyq::query()
{
    const QString unit = figures->chosenUnitOrAsk();
    if (unit.isEmpty())
        return false;
    DataNormRows rows;
    if (!run([&] { rows = LoadDataNorms(db(), unitScopeOfVisibleUnits(), unit); }))
        return false;
    fill(adv_cl, rows.vehicles);
    fill(adv_fw, rows.buildings);
    fill(adv_td, rows.land);
    // Recorded only after the grids are filled, so figures knows which unit the rows shown belong
    // to.
    figures->setUnits({unit});
    return true;
}

// Hands the texts of one row to RecomputeRemainders, which changes them in place, and copies back
// only the two remainder columns. On a false result the row stays as it is.
void Tfrm_jqyq::recompute(QTableWidget *grid, int row)
{
    QStringList texts;
    // A cell without an item counts as empty text, so the positions in texts still match the
    // column numbers.
    for (int c = 0; c < grid->columnCount(); ++c)
        texts << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
    if (!RecomputeRemainders(texts))
        return;
    for (const int c : {kAreaRemainderColumn, kValueRemainderColumn}) {
        // A cell may have no item yet, and setText needs one.
        if (!grid->item(row, c))
            grid->setItem(row, c, new QTableWidgetItem);
        grid->item(row, c)->setText(texts.at(c));
    }
}

}  // namespace quorin::inventory

#include "moc_Frm_jqyq.cpp"
