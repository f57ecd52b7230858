/*
 * Lets the clerk pick a department and a cut-off date, builds seven asset ledgers in one go and
 * shows each on its own tab, from where it can be previewed or printed. buildLedgers fills
 * m_ledgers, and the grids, status panels and printouts all draw on it, so a build comes before
 * any output. Grids, panels, models and date labels are indexed by the number of the ledger kind,
 * which is also the tab's number; adding or moving a ledger must keep them in step. The rows live
 * in scratch runs, which the destructor gives up.
 */
#include "ledgers/assetledger/forms/Frm_zhgl.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "assets/common/logic/Departments.h"
#include "core/data/Session.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ledgers/assetledger/logic/AssetLedgerPrints.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridLayouts.h"
#include "ui/grid/GridPrinting.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::ledgers {

using namespace Qt::StringLiterals;

namespace {
// Used both to label the root node and to recognise it in buildLedgers, so the two cannot drift
// apart.
const QString kRootText = u"单位部门分布表"_s;
// the ledgers whose grids keep a saved column layout and print as grids
constexpr int kLaidOutGrids = 4;
}

Tfrm_zhgl::Tfrm_zhgl(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Tfrm_zhgl"_s);
    setWindowTitle(u"资产台账"_s);
    // build has to come first: fillTree hangs its nodes on TreeView1, which build creates.
    build();
    fillTree();
    resize(1280, 760);
}

Tfrm_zhgl::~Tfrm_zhgl()
{
    // Members are destroyed after this body, so m_ledgers still names the runs of the last build
    // here and their rows can be dropped.
    EndAssetLedgers(db(), m_ledgers);
}

void Tfrm_zhgl::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    ToolButton7 = ui::CommandButton(u"ToolButton7"_s, u"查询"_s, this);
    ToolButton6 = ui::CommandButton(u"ToolButton6"_s, u"退出"_s, this);
    ToolButton5 = ui::CommandButton(u"ToolButton5"_s, u"预览"_s, this);
    ToolButton4 = ui::CommandButton(u"ToolButton4"_s, u"打印"_s, this);
    ToolButton4->hide();
    ToolButton2 = ui::CommandButton(u"ToolButton2"_s, u"设置"_s, this);
    for (QPushButton *b : {ToolButton7, ToolButton5, ToolButton4, ToolButton2, ToolButton6})
        tools->addWidget(b);
    tools->addStretch(1);
    outer->addLayout(tools);
    buildMenus(outer);

    auto *splitter = new QSplitter(this);
    auto *left = new QWidget(splitter);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    TreeView1 = new QTreeWidget(left);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->setHeaderHidden(true);
    leftLayout->addWidget(TreeView1, 1);
    auto *dateRow = new QHBoxLayout;
    auto *dateLabel = new QLabel(u"截止日期："_s, left);
    rq = new ui::DateInput(left);
    rq->setObjectName(u"rq"_s);
    rq->setDate(QDate::currentDate());
    dateLabel->setBuddy(rq);
    dateRow->addWidget(dateLabel);
    dateRow->addWidget(rq, 1);
    leftLayout->addLayout(dateRow);
    CheckBox2 = ui::NamedCheckBox("CheckBox2", u"更新已使用年限"_s, left);
    CheckBox2->setChecked(true);
    leftLayout->addWidget(CheckBox2);
    auto *orders = new QGroupBox(left);
    auto *orderLayout = new QVBoxLayout(orders);
    // The buttons exclude one another because they share the parent `orders`. They are created in
    // the order shown on screen, which is not the order of their numbers.
    auto radio = [&](const char *name, const QString &caption) {
        auto *b = new QRadioButton(caption, orders);
        b->setObjectName(QString::fromLatin1(name));
        orderLayout->addWidget(b);
        return b;
    };
    rb1 = radio("rb1", u"按分类号"_s);
    rb3 = radio("rb3", u"按金额排序"_s);
    rb2 = radio("rb2", u"按购入日期排序"_s);
    rb4 = radio("rb4", u"按使用部门排序"_s);
    rb5 = radio("rb5", u"按资产编号排序"_s);
    rb1->setChecked(true);
    leftLayout->addWidget(orders);

    TabbedNotebook1 = new QTabWidget(splitter);
    TabbedNotebook1->setObjectName(u"TabbedNotebook1"_s);
    // Both name lists follow the ledger kinds, not the numbers in the names: ledger 0 (general
    // equipment) gets DBGrid4 and Panel4, ledger 2 (special equipment) DBGrid2 and Panel6. The
    // loop reads one entry of each per ledger, so a further ledger needs a name in both.
    const char *gridNames[] = {"DBGrid4", "DBGrid6", "DBGrid2", "DBGrid3", "DBGrid7", "DBGrid1", "DBGrid5"};
    const char *panelNames[] = {"Panel4", "Panel5", "Panel6", "Panel7", "Panel8", "Panel9", "Panel10"};
    for (int i = 0; i < kAssetLedgerCount; ++i) {
        const auto kind = static_cast<AssetLedgerKind>(i);
        auto *page = new QWidget(TabbedNotebook1);
        auto *pageLayout = new QVBoxLayout(page);
        auto *grid = new ui::DataGrid(page);
        grid->setObjectName(QString::fromLatin1(gridNames[i]));
        auto *model = new ui::SqlGridModel(grid);
        const QStringList fields = AssetLedgerFields(kind);
        const QStringList captions = AssetLedgerCaptions(kind);
        // Fields and captions are parallel lists. The captions are given to the model by field
        // name ahead of time, since the columns themselves arrive with the first query.
        for (int f = 0; f < fields.size(); ++f)
            model->setCaption(fields.at(f), captions.at(f));
        grid->setModel(model);
        auto *panel = new QLabel(page);
        panel->setObjectName(QString::fromLatin1(panelNames[i]));
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        // The position arrives in the coordinates of the grid's viewport, so it is mapped from
        // there; mapping from the grid itself would shift the menu by the size of the headers.
        // PopupMenu1 is read when the menu is asked for, not when the handler is connected.
        connect(grid, &QWidget::customContextMenuRequested, this,
                [this, grid](const QPoint &at) { PopupMenu1->popup(grid->viewport()->mapToGlobal(at)); });
        // buildChooser appends to choosers and chooserLists, so choosers[i] belongs to grids[i]
        // only as long as the ledgers with a chooser are the first ones.
        if (i < kLaidOutGrids) {
            auto *row = new QHBoxLayout;
            row->addWidget(grid, 1);
            row->addWidget(buildChooser(i, page));
            pageLayout->addLayout(row, 1);
        } else {
            pageLayout->addWidget(grid, 1);
        }
        pageLayout->addWidget(panel);
        TabbedNotebook1->addTab(page, AssetLedgerTabCaption(kind));
        grids << grid;
        panels << panel;
        m_models << model;
    }
    splitter->setStretchFactor(1, 1);
    outer->addWidget(splitter, 1);
    setMainList(grids.first());

    bindField(u"rq"_s, rq);
    connect(ToolButton7, &QPushButton::clicked, this, &Tfrm_zhgl::buildLedgers);
    connect(ToolButton6, &QPushButton::clicked, this, &QDialog::close);
    connect(ToolButton5, &QPushButton::clicked, this, &Tfrm_zhgl::previewLedger);
    connect(ToolButton4, &QPushButton::clicked, this, &Tfrm_zhgl::printLedger);
    connect(ToolButton2, &QPushButton::clicked, this, &Tfrm_zhgl::showColumnChooser);
}

void Tfrm_zhgl::buildMenus(QVBoxLayout *outer)
{
    auto *menuBar = new QMenuBar(this);
    menuBar->setObjectName(u"MainMenu1"_s);
    QMenu *file = menuBar->addMenu(u"文件"_s);
    QAction *preview = file->addAction(u"打印预览"_s);
    preview->setObjectName(u"N3"_s);
    connect(preview, &QAction::triggered, this, &Tfrm_zhgl::previewLedger);
    QAction *print = file->addAction(u"打印"_s);
    print->setObjectName(u"N4"_s);
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(print, &QAction::triggered, this, &Tfrm_zhgl::printLedger);
    outer->setMenuBar(menuBar);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    PopupMenu1->addAction(u"打印"_s)->setEnabled(false);
    // The position in this list becomes the ledger kind passed to popupPrint, so the texts must
    // stay in the order of the kinds. The object names count from 1, the kinds from 0.
    const char16_t *items[] = {u"打印一般设备", u"打印交通动输工具", u"打印专用设备", u"打印房屋",
                               u"打印文物及陈列品", u"打印图书", u"打印其它"};
    for (int i = 0; i < kAssetLedgerCount; ++i) {
        QAction *item = PopupMenu1->addAction(QString::fromUtf16(items[i]));
        item->setObjectName(u"PopupPrint"_s + QString::number(i + 1));
        connect(item, &QAction::triggered, this, [this, i] { popupPrint(static_cast<AssetLedgerKind>(i)); });
    }
    QAction *quit = PopupMenu1->addAction(u"退出"_s);
    connect(quit, &QAction::triggered, this, &QDialog::close);
}

QWidget *Tfrm_zhgl::buildChooser(int grid, QWidget *parent)
{
    auto *panel = new QGroupBox(u" 打印字段"_s, parent);
    panel->setObjectName(u"Panel_sz"_s + QString::number(grid + 1));
    auto *layout = new QVBoxLayout(panel);
    auto *list = new QListWidget(panel);
    list->setObjectName(u"CheckListBox"_s + QString::number(grid + 1));
    layout->addWidget(list, 1);
    auto *row = new QHBoxLayout;
    // Button1/Button2 for the first grid, Button3/Button4 for the second ...
    QPushButton *save = ui::CommandButton(u"Button"_s + QString::number(2 * grid + 1), u"保存设置"_s, panel);
    QPushButton *cancel = ui::CommandButton(u"Button"_s + QString::number(2 * grid + 2), u"取消"_s, panel);
    row->addWidget(save);
    row->addWidget(cancel);
    layout->addLayout(row);
    connect(save, &QPushButton::clicked, this, [this, grid] { saveColumns(grid); });
    connect(cancel, &QPushButton::clicked, this, [this, grid] { cancelColumns(grid); });
    // Starts hidden: showColumnChooser brings the panel up, and saving or cancelling puts it away
    // again.
    panel->hide();
    choosers << panel;
    chooserLists << list;
    return panel;
}

void Tfrm_zhgl::fillTree()
{
    auto *root = new QTreeWidgetItem(TreeView1, {kRootText});
    // The same text labels the unit's node and goes into the request, which is how
    // AssetLedgerDepartmentKey recognises that the whole unit was chosen.
    m_unitName = session().CurUnitName.isEmpty() ? session().UnitName : session().CurUnitName;
    auto *unit = new QTreeWidgetItem(root, {m_unitName});
    run([&] {
        for (const QString &department : assets::DepartmentTexts(db(), session().CurUnitCode))
            new QTreeWidgetItem(unit, {department});
    });
    TreeView1->expandAll();
}

bool Tfrm_zhgl::buildLedgers()
{
    QTreeWidgetItem *node = TreeView1->currentItem();
    if (!node) {
        inform(u"请先选择部门！"_s);
        return false;
    }
    // The root is told by its text and by having no parent, so a node further down with the same
    // text would still be built. The root stands for no unit or department, and choosing it does
    // nothing.
    if (node->text(0) == kRootText && !node->parent())
        return false;
    AssetLedgerRequest request;
    request.nodeText = node->text(0);
    request.unitName = m_unitName;
    request.yearsInUse = CheckBox2->isChecked();
    // The chain falls through to ByClass, which therefore covers rb1 and needs no test of its own.
    request.order = rb2->isChecked()   ? AssetLedgerOrder::ByDate
                    : rb3->isChecked() ? AssetLedgerOrder::ByAmount
                    : rb4->isChecked() ? AssetLedgerOrder::ByDepartment
                    : rb5->isChecked() ? AssetLedgerOrder::ByNumber
                                       : AssetLedgerOrder::ByClass;
    for (QLabel *panel : panels) {
        panel->setText(u"正在提取数据,请稍等......"_s);
        // repaint draws at once. The build below keeps the event loop busy, so a text that was
        // merely set would not appear until the work was over.
        panel->repaint();
    }
    return run([&] {
        // A text that is no date in this format gives an invalid QDate, which BuildAssetLedgers
        // refuses before it touches the database.
        request.cutoff = QDate::fromString(rq->checkedDateText(true), u"yyyy-MM-dd"_s);
        BuildAssetLedgers(db(), session(), unitScope(), request, m_ledgers);
        for (int i = 0; i < kAssetLedgerCount; ++i) {
            const ListQuery list = AssetLedgerRows(m_ledgers.runs[i], static_cast<AssetLedgerKind>(i));
            // The query comes before the column is hidden because the grid has its columns only
            // from then on. restoreLayouts follows after the loop for the same reason.
            m_models[i]->setQuery(db(), list.sql, list.params);
            grids[i]->setColumnVisible(u"dwbm"_s, false);
            panels[i]->setText(m_ledgers.panels[i]);
        }
        restoreLayouts();
    });
}

void Tfrm_zhgl::restoreLayouts()
{
    // the grids get their columns with their first rows: the saved layouts apply to them then
    for (int i = 0; i < kLaidOutGrids; ++i)
        ui::LoadGridLayout(db(), grids[i], AssetLedgerLayoutName(static_cast<AssetLedgerKind>(i)));
}

AssetLedgerKind Tfrm_zhgl::activeLedger() const
{
    // QTabWidget reports -1 when it has no current page; the clamp keeps the result usable as an
    // index into the ledger arrays.
    return static_cast<AssetLedgerKind>(qBound(0, TabbedNotebook1->currentIndex(), kAssetLedgerCount - 1));
}

bool Tfrm_zhgl::showLedger(AssetLedgerKind kind, bool printed)
{
    report::LaidOutDocument document;
    // The date label is taken as stored, not worked out here: callers that want the current
    // cut-off on paper set m_dateLabels first, and popupPrint leaves it alone. Until it is set for
    // a ledger, its label is empty.
    const AssetLedgerPage page{m_dateLabels[static_cast<int>(kind)], session().CurUnitCode};
    if (!run([&] { document = AssetLedgerDocument(db(), m_ledgers, kind, page); }))
        return false;
    if (printed)
        return print(document);
    preview(document);
    return true;
}

bool Tfrm_zhgl::previewLedger()
{
    const AssetLedgerKind kind = activeLedger();
    const int i = static_cast<int>(kind);
    // The first four ledgers go out as a printout of the grid, with the date label handed over
    // directly and m_dateLabels left untouched. The other three are laid out as documents by
    // showLedger.
    if (i < kLaidOutGrids) {
        if (m_ledgers.runs[i].isEmpty()) {
            inform(report::noRecordsMessage());
            return false;
        }
        return ui::PrintDBGrid(grids[i], AssetLedgerGridTitle(kind), AssetLedgerDateLabel(m_ledgers.cutoff), previewHandler());
    }
    m_dateLabels[i] = AssetLedgerDateLabel(m_ledgers.cutoff);
    return showLedger(kind, false);
}

bool Tfrm_zhgl::printLedger()
{
    // Unlike the preview, printing takes the laid-out document for all seven ledgers, the first
    // four included.
    const AssetLedgerKind kind = activeLedger();
    m_dateLabels[static_cast<int>(kind)] = AssetLedgerDateLabel(m_ledgers.cutoff);
    return showLedger(kind, true);
}

bool Tfrm_zhgl::showColumnChooser()
{
    const AssetLedgerKind kind = activeLedger();
    const int i = static_cast<int>(kind);
    // The last three ledgers have no chooser, so for them this button acts as a preview.
    if (i >= kLaidOutGrids) {
        m_dateLabels[i] = AssetLedgerDateLabel(m_ledgers.cutoff);
        return showLedger(kind, false);
    }
    ui::DataGrid *grid = grids[i];
    if (m_ledgers.runs[i].isEmpty() || grid->model()->rowCount() == 0)
        return false;
    choosers[i]->show();
    QListWidget *list = chooserLists[i];
    list->clear();
    // The saved layout is loaded before the header is read, so the list starts from the stored
    // order and visibility and not from columns dragged about since.
    run([&] { ui::LoadGridLayout(db(), grid, AssetLedgerLayoutName(kind)); });
    QHeaderView *header = grid->horizontalHeader();
    // The list follows the order on screen: if the column with logical index 3 stands first,
    // visual 0 yields 3 and its caption heads the list.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        // the unit column the list carries for its printouts is none of the ledger's
        if (grid->gridModel()->field(logical) == u"dwbm"_s)
            continue;
        auto *item = new QListWidgetItem(grid->model()->headerData(logical, Qt::Horizontal).toString(), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(header->isSectionHidden(logical) ? Qt::Unchecked : Qt::Checked);
    }
    return true;
}

bool Tfrm_zhgl::saveColumns(int grid)
{
    bool saved = false;
    // Two results are kept apart: whether the call went through, and whether the layout was saved.
    // The method reports success only when both hold, but the panel closes either way.
    const bool ok = run([&] {
        saved = ui::SaveGridEhLayout(db(), grids[grid], chooserLists[grid], AssetLedgerLayoutName(static_cast<AssetLedgerKind>(grid)));
    });
    choosers[grid]->hide();
    return ok && saved;
}

void Tfrm_zhgl::cancelColumns(int grid)
{
    // Hiding is enough to discard the ticks, since showColumnChooser clears and refills the list
    // the next time.
    choosers[grid]->hide();
}

bool Tfrm_zhgl::popupPrint(AssetLedgerKind kind)
{
    const int i = static_cast<int>(kind);
    // A department's relics ledger has no rows at all, not even a totals row, so its menu entry
    // quietly does nothing. The equipment and buildings ledgers always end in a totals row.
    if (kind == AssetLedgerKind::Relics && (m_ledgers.runs[i].isEmpty() || grids[i]->model()->rowCount() == 0))
        return false;
    return showLedger(kind, false);
}

}  // namespace quorin::ledgers

#include "moc_Frm_zhgl.cpp"
