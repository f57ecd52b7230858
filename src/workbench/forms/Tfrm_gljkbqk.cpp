/*
 * Edits one department list in a grid and opens the units behind a count in a second window.
 * reload fills m_rows from the database and builds the grid from it, one grid row per record plus
 * a footer. Saving, exporting and clicking a count all find their record by the grid's row number,
 * so grid row r must stay record r of m_rows. m_columns gives the same link for columns, which
 * lets the other methods look up a field by name.
 */
#include "workbench/forms/Tfrm_gljkbqk.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/GridExport.h"
#include "workbench/logic/DepartmentList.h"

namespace quorin::workbench {

namespace {

using namespace Qt::StringLiterals;

// The columns the operator may type in, and the ones editedRows collects. Each must also stand in
// m_columns: indexOf would give -1 for a missing one, and editedRows uses the item at that place
// without a null test.
const QStringList kEditable{u"memo"_s, u"bz"_s, u"a2_1"_s, u"a3_1"_s, u"d5_1"_s, u"a6_1"_s,
                            u"remark1"_s, u"remark2"_s, u"remark3"_s, u"remark4"_s};
// Reported and unreported counts in turn, quarter by quarter. The order has to match the headers
// in reload, and cellClicked opens details only for these columns.
const QStringList kCounts{u"yyb1"_s, u"ywb1"_s, u"eyb1"_s, u"ewb1"_s, u"syb1"_s, u"swb1"_s, u"siyb1"_s, u"siwb1"_s};

}  // namespace

Tfrm_gljkbqk::Tfrm_gljkbqk(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_gljkbqk"_s);
    setWindowTitle(u"省直厅局单位"_s);
    // Must be set before the reload at the end of the constructor, which reads the list by it.
    m_list = args().value(listArgument()).toString();
    auto *layout = new QVBoxLayout(this);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(u"DBGridEh1"_s);
    m_grid->verticalHeader()->hide();
    layout->addWidget(m_grid, 1);
    setMainList(m_grid);
    auto *buttons = new QHBoxLayout;
    QPushButton *saveButton = ui::NamedButton(u"Button1"_s, u"保   存"_s, this);
    QPushButton *quitButton = ui::NamedButton(u"Button2"_s, u"退  出"_s, this);
    QPushButton *exportButton = ui::NamedButton(u"Button3"_s, u"导Excel"_s, this);
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(exportButton);
    buttons->addWidget(quitButton);
    layout->addLayout(buttons);

    m_detail = new QDialog(this, Qt::Tool);
    m_detail->setObjectName(u"ToolWindow971"_s);
    m_detail->setWindowTitle(u"单位明细信息表"_s);
    auto *detailLayout = new QVBoxLayout(m_detail);
    // 21 columns: 5 for the unit and its contacts, then 4 remarks for each of 4 quarters.
    m_detailGrid = new QTableWidget(0, 21, m_detail);
    m_detailGrid->setObjectName(u"DBGrid1"_s);
    m_detailGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList detailHeaders{u"单位名称"_s, u"单位负责人"_s, u"财务负责人"_s, u"填报人"_s, u"联系电话"_s};
    for (int q = 0; q < 4; ++q)
        detailHeaders << u"备注"_s << u"备注2"_s << u"备注3"_s << u"备注4"_s;
    m_detailGrid->setHorizontalHeaderLabels(detailHeaders);
    detailLayout->addWidget(m_detailGrid);
    m_detail->resize(760, 360);

    connect(saveButton, &QPushButton::clicked, this, &Tfrm_gljkbqk::save);
    connect(quitButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(exportButton, &QPushButton::clicked, this, &Tfrm_gljkbqk::exportList);
    connect(m_grid, &QTableWidget::cellClicked, this, &Tfrm_gljkbqk::cellClicked);
    resize(1200, 640);
    reload();
}

// A failed read returns before the grid is touched, so the old rows and m_rows still belong
// together.
void Tfrm_gljkbqk::reload()
{
    if (!run([&] { m_rows = DepartmentListRows(db(), m_list); }))
        return;
    // The headers below are matched by position only: 2 + 8 + 10 + 1 makes 21 names here and 21
    // texts there. A column added or moved has to change in both.
    m_columns = QStringList{u"xh"_s, u"name"_s} + kCounts +
                QStringList{u"a2_1"_s, u"a3_1"_s, u"d5_1"_s, u"a6_1"_s, u"memo"_s, u"bz"_s, u"remark1"_s, u"remark2"_s,
                            u"remark3"_s, u"remark4"_s, u"sb_jd"_s};
    const QStringList headers{u"序号"_s,          u"部门单位"_s,        u"第一季度\n已报"_s, u"第一季度\n未报"_s,
                              u"第二季度\n已报"_s, u"第二季度\n未报"_s, u"第三季度\n已报"_s, u"第三季度\n未报"_s,
                              u"第四季度\n已报"_s, u"第四季度\n未报"_s, u"单位负责人"_s,     u"财务负责人"_s,
                              u"填报人"_s,         u"联系电话"_s,       u"备注"_s,           u"用户标志"_s,
                              u"备注1"_s,          u"备注2"_s,          u"备注3"_s,          u"备注4"_s,
                              u"上报季度"_s};
    m_grid->clear();
    m_grid->setColumnCount(m_columns.size());
    m_grid->setHorizontalHeaderLabels(headers);
    // One row more than the records, for the footer at index m_rows.size().
    m_grid->setRowCount(m_rows.size() + 1);
    for (int r = 0; r < m_rows.size(); ++r)
        for (int c = 0; c < m_columns.size(); ++c) {
            auto *item = new QTableWidgetItem(m_rows.at(r).value(m_columns.at(c)).toString().trimmed());
            if (!kEditable.contains(m_columns.at(c)))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_grid->setItem(r, c, item);
        }
    // the footer: the number of departments
    const int footer = m_rows.size();
    // clear() removed the old items, so every footer cell needs a new one before its text can be
    // set. They are locked because no record stands behind them.
    for (int c = 0; c < m_columns.size(); ++c) {
        auto *item = new QTableWidgetItem;
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(footer, c, item);
    }
    m_grid->item(footer, 1)->setText(u"合计单位数："_s);
    m_grid->item(footer, 2)->setText(QString::number(m_rows.size()));
    m_grid->setColumnHidden(m_columns.indexOf(u"sb_jd"_s), true);
    m_grid->setColumnWidth(1, 220);
    // Comes after the items are built, since the background belongs to each item and is lost with
    // it on a reload.
    colourColumns();
}

void Tfrm_gljkbqk::colourColumns()
{
    // the operator's own remark slot is the one white column
    const QString own = RemarkColumn(session().UserQuickEditRight);
    for (int c = 0; c < m_columns.size(); ++c) {
        const QBrush brush = m_columns.at(c) == own ? palette().base() : QBrush(QColor(0, 255, 255));
        for (int r = 0; r < m_grid->rowCount(); ++r)
            if (QTableWidgetItem *item = m_grid->item(r, c))
                item->setBackground(brush);
    }
}

// Joins the typed text with the record's id, which the grid does not show. The loop runs over
// m_rows, so the footer is left out, and every department is returned whether it was changed or
// not.
QList<QVariantMap> Tfrm_gljkbqk::editedRows() const
{
    QList<QVariantMap> rows;
    for (int r = 0; r < m_rows.size(); ++r) {
        QVariantMap row{{u"id"_s, m_rows.at(r).value(u"id"_s)}};
        for (const QString &c : kEditable)
            row.insert(c, m_grid->item(r, m_columns.indexOf(c))->text());
        rows << row;
    }
    return rows;
}

// When saving fails there is no reload, so the typed text stays in the grid for another try. After
// a success the reload shows what the database now holds.
void Tfrm_gljkbqk::save()
{
    if (!confirm(ui::Question::Change, u"确定要保存该数据吗？如果别人也在操作此信息将被替代！"_s))
        return;
    const QList<QVariantMap> rows = editedRows();
    if (!run([&] { SaveDepartmentList(db(), session(), m_list, rows); }))
        return;
    inform(u"保存完成！"_s);
    reload();
}

void Tfrm_gljkbqk::exportList()
{
    if (m_rows.isEmpty())
        return;
    const QString path = ui::AskExcelSavePath(this, u"116明细表.xlsx"_s);
    if (path.isEmpty())
        return;
    QList<QVariantMap> rows = m_rows;
    const QList<QVariantMap> edited = editedRows();
    // The note goes out as it stands in the grid, even if not saved yet; the other fields go out
    // as last read.
    for (int r = 0; r < rows.size(); ++r)
        rows[r].insert(u"memo"_s, edited.at(r).value(u"memo"_s));
    if (!run([&] { ExportDepartmentList(rows, path); }))
        return;
    inform(u"数据导出完成！"_s);
}

void Tfrm_gljkbqk::cellClicked(int row, int column)
{
    // The row test also shuts out the footer: with 12 departments it is row 12, which has no entry
    // in m_rows.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return;
    const QString countColumn = m_columns.at(column);
    // A blank count reads as 0 through toInt, so it opens nothing, just like a zero.
    if (!kCounts.contains(countColumn) || m_grid->item(row, column)->text().toInt() <= 0)
        return;
    std::optional<QList<DepartmentUnit>> units;
    int quarter = 1;
    const QString department = m_rows.at(row).value(u"dwdm1"_s).toString();
    // The call also fills in quarter, which decides below which remark columns are used.
    if (!run([&] { units = DepartmentUnitsBehind(db(), unitScopeOfVisibleUnits(), department, countColumn, &quarter); }) ||
        !units)
        return;
    // Clears the cells but keeps the headers; otherwise remarks from an earlier click would remain
    // in another quarter's columns.
    m_detailGrid->clearContents();
    m_detailGrid->setRowCount(units->size());
    for (int r = 0; r < units->size(); ++r) {
        const DepartmentUnit &u = units->at(r);
        const QStringList cells{u.name, u.head, u.financeHead, u.filler, u.phone};
        for (int c = 0; c < cells.size(); ++c)
            m_detailGrid->setItem(r, c, new QTableWidgetItem(cells.at(c)));
        // Quarter 3 writes its remarks to columns 13 to 16, as 5 + 4 * 2 is 13.
        for (int s = 0; s < 4; ++s)
            m_detailGrid->setItem(r, 5 + 4 * (quarter - 1) + s, new QTableWidgetItem(u.remarks[s]));
    }
    // Shows only the block just filled. For quarter 3, column 13 gives (13 - 5) / 4 = 2 and stays,
    // while column 12 gives 1 and is hidden. Each column is set both ways, so a block hidden by an
    // earlier click comes back.
    for (int c = 5; c < 21; ++c)
        m_detailGrid->setColumnHidden(c, (c - 5) / 4 != quarter - 1);
    m_detail->show();
    m_detail->raise();
}

}  // namespace quorin::workbench

#include "moc_Tfrm_gljkbqk.cpp"
