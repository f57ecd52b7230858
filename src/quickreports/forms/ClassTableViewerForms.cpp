/*
 * Shows tables of figures per unit in two kinds of window. ClassTableViewerForm is driven by a
 * ClassTableViewer description: a click in the unit tree lists that unit's rows and fills the tick
 * list, ticked units can be summed, and both results go through showRows(), which keeps the query
 * for printing. TFrm_hzbdb fills a fixed grid from one clicked unit and prints from the grid's
 * cells. In both, database work goes through run(), whose false result ends the action, and a
 * preview needs something on the screen first.
 */
#include "quickreports/forms/ClassTableViewerForms.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/util/CurrentPeriod.h"
#include "report/LaidOutDocument.h"
#include "statistics/logic/ElevenClassChangeTable.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/units/UnitCheckTree.h"
#include "ui/units/UnitPane.h"

namespace quorin::quickreports {

using namespace Qt::StringLiterals;

namespace {

// The name of a unit node's text: what follows the code, before the level code.
QString NodeName(const QTreeWidgetItem *item)
{
    // A text such as "001.Finance.North[0102]" gives "Finance.North": the cut is at the first dot,
    // so later dots stay, and everything from the first bracket on is dropped.
    return item->text(0).section(u'.', 1).section(u'[', 0, 0).trimmed();
}

}  // namespace

// Builds the window from the description alone: caption, tick page title, grid captions, print
// button and the note for hz4zj. The queries at the end come after all widgets exist, since they
// fill the year box and the tree.
ClassTableViewerForm::ClassTableViewerForm(const ui::FormContext &context, const ClassTableViewer &viewer,
                                           QWidget *parent)
    : ui::Form(context, parent), m_viewer(viewer)
{
    setObjectName(u"frm_"_s + viewer.unit);
    setWindowTitle(viewer.caption);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(ui::HeadingLabel(viewer.caption, this));
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(u"统计年度："_s, this));
    nd = ui::NamedComboBox("nd", this);
    // Editable, so a year not in the list can be typed; the slots read the text, not the list
    // index.
    nd->setEditable(true);
    top->addWidget(nd);
    top->addWidget(new QLabel(u"金额：元"_s, this));
    if (viewer.unit == u"hz4zj"_s)
        top->addWidget(new QLabel(u"注：不能跨年度统计"_s, this));
    top->addStretch(1);
    outer->addLayout(top);

    PageControl1 = new ui::UnitPane(db(), session(), this);
    // The tree picks one unit by a click; ticking several is done on the list page, which stays
    // without units until a click fills it.
    TreeView1 = PageControl1->addTreePage({.caption = u"树型结构"_s, .checkable = false});
    CheckListBox1 = PageControl1->addTickPage(
        {.caption = viewer.listPage, .buttons = {{u"Button1"_s, u"统  计"_s}, {u"Button2"_s, u"反  选"_s, true}}});

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    m_model = new ui::SqlGridModel(DBGrid1);
    m_model->setCaptions(ClassTableCaptions(viewer));
    DBGrid1->setModel(m_model);
    setMainList(DBGrid1);
    auto *body = new QSplitter(this);
    body->addWidget(PageControl1);
    body->addWidget(DBGrid1);
    body->setStretchFactor(1, 1);
    body->setSizes({260, 800});
    outer->addWidget(body, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *previewButton = ui::CommandButton(u"BitBtn4"_s, u"预览(&V)"_s, this);
    QPushButton *printButton = ui::CommandButton(u"BitBtn3"_s, u"打印(&P)"_s, this);
    // Created and connected in any case and merely hidden, so the layout code needs no second
    // path.
    printButton->setVisible(viewer.printButton);
    QPushButton *exit = ui::CommandButton(u"BitBtn1"_s, u"退出(&X)"_s, this);
    for (QPushButton *b : {previewButton, printButton, exit})
        buttons->addWidget(b);
    outer->addLayout(buttons);

    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { TreeView1Click(item); });
    connect(PageControl1->button(u"Button1"_s), &QPushButton::clicked, this, &ClassTableViewerForm::sumTickedUnits);
    connect(previewButton, &QPushButton::clicked, this, &ClassTableViewerForm::previewReport);
    // Both buttons lead to the same preview; printing starts from there.
    connect(printButton, &QPushButton::clicked, this, &ClassTableViewerForm::previewReport);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    resize(1100, 640);

    run([&] {
        nd->addItems(ClassTableYears(db(), unitScopeOfVisibleUnits()));
        TreeView1->setUnits(UnitRecordTree(db(), session(), session().CurUnitCode));
    });
    // the last year counted, else this year
    nd->setCurrentText(nd->count() > 0 ? nd->itemText(nd->count() - 1) : QString::number(CurrentYear()));
}

// Puts a query into the grid and cuts the columns to the viewer's fields. m_rows is set last, once
// the grid has taken the query, because previewReport() builds the page from it.
bool ClassTableViewerForm::showRows(const ListQuery &rows)
{
    return run([&] {
        m_model->setQuery(db(), rows.sql, rows.params);
        DBGrid1->showOnlyFields(ClassTableFields(m_viewer));
        m_rows = rows;
    });
}

bool ClassTableViewerForm::TreeView1Click(QTreeWidgetItem *item)
{
    if (nd->currentText().trimmed().isEmpty()) {
        inform(u"请先选择统计年度！"_s);
        return false;
    }
    // A click without an item and a node without a code both end in an empty code and the same
    // message.
    const QString code = item ? item->data(0, ui::UnitCheckTree::CodeRole).toString().trimmed() : QString();
    if (code.isEmpty()) {
        inform(u"请导入下级单位或部门数据"_s);
        return false;
    }
    // Kept for the printed page, cut to the length the viewer sets.
    m_unitName = NodeName(item).left(m_viewer.nameLength);
    QStringList items;
    run([&] { FillUnitCheckList(db(), session(), code, items); });
    // The clicked unit goes first in the tick list, ahead of those filled in for it, so it can be
    // summed along with them.
    items.prepend(code + u"."_s + NodeName(item));
    PageControl1->listToTick(items);
    ListQuery rows;
    if (!run([&] { rows = ClassTableUnitRows(m_viewer, unitScopeOfVisibleUnits(), code, nd->currentText()); }))
        return false;
    return showRows(rows);
}

// Sums the units ticked on the list page for the year in the box. m_unitName is left alone, so a
// printed sum carries the name of the unit last clicked in the tree.
bool ClassTableViewerForm::sumTickedUnits()
{
    const QStringList ticked = PageControl1->tickedCodes();
    ListQuery rows;
    if (!run([&] { rows = ClassTableSums(m_viewer, unitScopeOfVisibleUnits(), ticked, nd->currentText()); }))
        return false;
    return showRows(rows);
}

bool ClassTableViewerForm::previewReport()
{
    // Nothing has been queried yet, or the query gave no rows: there is no page to show, and the
    // method returns without a message.
    if (!m_model->isOpen() || m_model->rowCount() == 0)
        return false;
    report::LaidOutDocument page;
    if (!run([&] { page = ClassTableDocument(db(), m_viewer, m_rows, m_unitName); }))
        return false;
    preview(page);
    return true;
}

TFrm_hzbdb::TFrm_hzbdb(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Frm_hzbdb"_s);
    setWindowTitle(u"固定资产变动情况表"_s);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(ui::HeadingLabel(u"固定资产变动情况表"_s, this));
    const ui::PeriodRow period = ui::PeriodRangeRow(this, YearStart(), YearEnd(), u"起始时间:"_s, u"终止时间："_s);
    startdate = period.start;
    enddate = period.end;
    Ed_jbr1 = ui::NamedLineEdit("Ed_jbr1", this);
    Ed_jbr1->setText(session().CurUserName);
    QHBoxLayout *top = period.row;
    top->addWidget(new QLabel(u"制表人："_s, this));
    top->addWidget(Ed_jbr1);
    top->addStretch(1);
    top->addWidget(new QLabel(u"友情提示：此张报表请用宽行纸打印。"_s, this));
    outer->addLayout(top);

    TreeView1 = new ui::UnitCheckTree(this);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->setCheckable(false);
    const QStringList figures = statistics::ChangeTableFigures();
    SGrid1 = new QTableWidget(12, int(figures.size()), this);
    SGrid1->setObjectName(u"SGrid1"_s);
    SGrid1->setVerticalHeaderLabels(ChangeTableRowCaptions());
    const QStringList groups{u"期 初 数"_s,  u"增加 小 计"_s, u"增加 新 购 建"_s, u"增加 其 他"_s,
                             u"减少 小 计"_s, u"减少 报损报废数"_s, u"减少 其 他"_s, u"期 末 数"_s};
    QStringList heads;
    // Each group covers two columns, quantity then amount. Column 5 gives 5 / 2 = 2 and an odd
    // remainder, so it is headed 增加 新 购 建 with 金额. The eight groups allow for at most 16 figures.
    for (int i = 0; i < figures.size(); ++i)
        heads << groups.at(i / 2) + (i % 2 == 0 ? u"\n数量"_s : u"\n金额"_s);
    SGrid1->setHorizontalHeaderLabels(heads);
    SGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every cell gets its item here, because the later methods call item(r, c) without testing for
    // null.
    for (int r = 0; r < SGrid1->rowCount(); ++r)
        for (int c = 0; c < SGrid1->columnCount(); ++c)
            SGrid1->setItem(r, c, new QTableWidgetItem);
    setMainList(SGrid1);
    auto *body = new QSplitter(this);
    body->addWidget(TreeView1);
    body->addWidget(SGrid1);
    body->setStretchFactor(1, 1);
    body->setSizes({240, 900});
    outer->addWidget(body, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *clear = ui::CommandButton(u"SpeedButton20"_s, u"清屏"_s, this);
    QPushButton *previewButton = ui::CommandButton(u"SpeedButton15"_s, u"预览"_s, this);
    QPushButton *exit = ui::CommandButton(u"HemisphereButton2"_s, u"退出"_s, this);
    for (QPushButton *b : {clear, previewButton, exit})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { TreeView1Click(item); });
    connect(clear, &QPushButton::clicked, this, &TFrm_hzbdb::clearScreen);
    connect(previewButton, &QPushButton::clicked, this, &TFrm_hzbdb::previewReport);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    resize(1200, 600);

    run([&] { TreeView1->setUnits(UnitRecordTree(db(), session(), session().CurUnitCode)); });
}

// Loads the clicked unit's grid. The query comes before any change, so after a failure the old
// figures, name and m_shown still belong together.
bool TFrm_hzbdb::TreeView1Click(QTreeWidgetItem *item)
{
    const QString code = item ? item->data(0, ui::UnitCheckTree::CodeRole).toString().trimmed() : QString();
    if (code.isEmpty()) {
        inform(u"请导入下级单位或部门数据"_s);
        return false;
    }
    QList<QStringList> grid;
    if (!run([&] { grid = ChangeTableGrid(db(), unitScopeOfVisibleUnits(), code); }))
        return false;
    m_unitName = NodeName(item).left(50);
    m_shown = false;
    for (int r = 0; r < SGrid1->rowCount(); ++r)
        for (int c = 0; c < SGrid1->columnCount(); ++c) {
            // value() gives an empty text for a row or cell the result lacks, so a short grid also
            // wipes what the previous unit left there.
            const QString text = grid.value(r).value(c);
            SGrid1->item(r, c)->setText(text);
            // One filled cell is enough to allow a preview; a unit without any figures leaves
            // m_shown false, which is also the result.
            m_shown = m_shown || !text.isEmpty();
        }
    return m_shown;
}

// Empties the texts but keeps the items, which the next click writes into again. Clearing m_shown
// blocks the preview until figures are loaded.
void TFrm_hzbdb::clearScreen()
{
    for (int r = 0; r < SGrid1->rowCount(); ++r)
        for (int c = 0; c < SGrid1->columnCount(); ++c)
            SGrid1->item(r, c)->setText(QString());
    m_shown = false;
}

bool TFrm_hzbdb::previewReport()
{
    if (!m_shown)
        return false;
    QList<QStringList> grid;
    // Collects the figures from the cells and not from a new query, so the page matches the screen
    // even if the data has changed since.
    for (int r = 0; r < SGrid1->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < SGrid1->columnCount(); ++c)
            row << SGrid1->item(r, c)->text();
        grid << row;
    }
    preview(ChangeTableGridDocument(grid, m_unitName, ui::DateText(startdate), ui::DateText(enddate)));
    return true;
}

}  // namespace quorin::quickreports

#include "moc_ClassTableViewerForms.cpp"
