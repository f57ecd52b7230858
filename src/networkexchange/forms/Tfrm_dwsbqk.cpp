/*
 * Sorts the visible units into those that have reported and those that have not, beside a unit
 * list for browsing. The constructor builds both sides and opens the unit list at the session's
 * current unit, while the two grids start without rows. countUnits() then asks
 * ReportStatusOfUnits() and passes its two lists to fill(). The count takes its scope from
 * unitScopeOfVisibleUnits() and reads nothing from the list on the left.
 */
#include "networkexchange/forms/Tfrm_dwsbqk.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "networkexchange/logic/UploadStatus.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::networkexchange {

using namespace Qt::StringLiterals;

Tfrm_dwsbqk::Tfrm_dwsbqk(const ui::FormContext &context, QWidget *parent) : Form(context, parent)
{
    setObjectName(u"frm_dwsbqk"_s);
    setWindowTitle(u"单位卡片上报情况"_s);
    auto *outer = new QVBoxLayout(this);
    auto *pages = new QHBoxLayout;
    outer->addLayout(pages, 1);

    PageControl3 = named(new QTabWidget(this), u"PageControl3"_s);
    TabSheet5 = named(new QWidget(PageControl3), u"TabSheet5"_s);
    auto *left = new QVBoxLayout(TabSheet5);
    ui::UnitListSource source;
    source.serialCaption = u"编号"_s;
    source.doubleClickDrillsDown = false;   // only "上级" and "下级" move the list
    units = new ui::UnitListPanel(db(), session(), source, TabSheet5);
    units->setSerialField(u"shenh"_s);
    units->grid()->setObjectName(u"DBGrid1"_s);
    units->grid()->setColumnWidth(u"shenh"_s, 33);
    units->grid()->setColumnWidth(u"a1"_s, 300);
    // The panel creates its buttons and title itself; they are named here so that they can be
    // found under this form's names.
    units->upButton()->setObjectName(u"BitBtn6"_s);
    units->downButton()->setObjectName(u"BitBtn7"_s);
    units->titleLabel()->setObjectName(u"Label41"_s);
    units->titleLabel()->setStyleSheet(u"color: red;"_s);
    left->addWidget(units);
    PageControl3->addTab(TabSheet5, u"树形结构"_s);
    pages->addWidget(PageControl3, 1);

    RzPageControl1 = named(new QTabWidget(this), u"RzPageControl1"_s);
    TabSheet1 = named(new QWidget(RzPageControl1), u"TabSheet1"_s);
    TabSheet2 = named(new QWidget(RzPageControl1), u"TabSheet2"_s);
    // The widths follow the header order in unitGrid(). The two grids differ only in the third
    // column, 88 against 70, which makes 505 and 487 in all.
    AdvStringGrid1 = unitGrid(u"AdvStringGrid1"_s, TabSheet1, {162, 78, 88, 64, 113});
    AdvStringGrid2 = unitGrid(u"AdvStringGrid2"_s, TabSheet2, {162, 78, 70, 64, 113});
    RzPageControl1->addTab(TabSheet1, u"已报单位"_s);
    RzPageControl1->addTab(TabSheet2, u"未报单位"_s);
    pages->addWidget(RzPageControl1, 2);
    setMainList(AdvStringGrid1);

    auto *buttons = new QHBoxLayout;
    BitBtn1 = ui::CommandButton(u"BitBtn1"_s, u"统  计"_s, this);
    BitBtn2 = ui::CommandButton(u"BitBtn2"_s, u"退  出"_s, this);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    outer->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrm_dwsbqk::countUnits);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    // The stretch of 1 to 2 gives the right side about two thirds of the 920, some 600, which
    // holds the 505 of the wider grid.
    resize(920, 560);   // room for the five columns of the lists beside the unit list

    // the current unit alone when it is not the own unit, else the own unit
    run([this] { units->openUnit(session().CurUnitCode); });
}

QTableWidget *Tfrm_dwsbqk::unitGrid(const QString &name, QWidget *page, const QList<int> &widths)
{
    // Five columns are fixed here: the header labels, the widths and the cells in fill() must keep
    // the same order and number.
    auto *grid = named(new QTableWidget(0, 5, page), name);
    grid->setHorizontalHeaderLabels({u"单位名称"_s, u"机构代码"_s, u"层次代码"_s, u"负责人"_s, u"联系电话"_s});
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Goes by the length of widths, so a shorter list would leave the remaining columns at their
    // default width.
    for (int i = 0; i < widths.size(); ++i)
        grid->setColumnWidth(i, widths[i]);
    (new QVBoxLayout(page))->addWidget(grid);
    return grid;
}

void Tfrm_dwsbqk::fill(QTableWidget *grid, const QList<ReportingUnit> &units)
{
    // The row count is set first because setItem() needs the cell to exist. It also removes what
    // an earlier count left over: going from 12 units to 9 drops the last three rows with their
    // items. In the rows that stay, the table owns its items and deletes the one that a new item
    // replaces.
    grid->setRowCount(int(units.size()));
    for (int row = 0; row < units.size(); ++row) {
        const ReportingUnit &u = units[row];
        const QStringList cells{u.name, u.code, u.levelCode, u.head, u.phone};
        for (int column = 0; column < cells.size(); ++column)
            grid->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

void Tfrm_dwsbqk::countUnits()
{
    UnitReportStatus status;
    // After a failure both grids keep the previous count. They are filled only once the whole
    // status has been read, so the two lists on show come from the same count.
    if (!run([&] { status = ReportStatusOfUnits(db(), unitScopeOfVisibleUnits()); }))
        return;
    fill(AdvStringGrid1, status.reported);
    fill(AdvStringGrid2, status.notReported);
}

}  // namespace quorin::networkexchange

#include "moc_Tfrm_dwsbqk.cpp"
