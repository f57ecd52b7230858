/*
 * Builds a query form with a unit tree on the left and nine list pages on the right, and carries
 * out their list, delete, print and import actions. buildPage records each page in m_pages, and
 * the handlers find it again by its AdjustmentTab. A click in the tree sets m_unit, and requestOf
 * joins that unit with the page's two dates for the query, delete, print and import functions.
 * Those calls go through run(), whose false result ends the action before its success message or
 * preview.
 */
#include "analyses/forms/Frm_tzcx.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/util/CurrentPeriod.h"
#include "summary/logic/QuickReportStore.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::analyses {

using namespace Qt::StringLiterals;

namespace {

// Depth-first: a node's children hang under the item just made for it. A null parent marks the top
// level; in the recursive calls the parent is set, so tree is merely handed down.
void AddTreeNodes(QTreeWidgetItem *parent, QTreeWidget *tree, const QList<UnitTreeNode> &nodes)
{
    for (const UnitTreeNode &node : nodes) {
        auto *item = parent ? new QTreeWidgetItem(parent, {node.text}) : new QTreeWidgetItem(tree, {node.text});
        AddTreeNodes(item, tree, node.children);
    }
}

}  // namespace

Tfrm_tzcx::Tfrm_tzcx(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_tzcx"_s);
    setWindowTitle(u"资产调整查询"_s);
    auto *outer = new QHBoxLayout(this);
    auto *splitter = new QSplitter(this);
    outer->addWidget(splitter);

    auto *unitBox = new QGroupBox(u"单位信息"_s, splitter);
    auto *unitLayout = new QVBoxLayout(unitBox);
    auto *unitTabs = new QTabWidget(unitBox);
    TreeView1 = new QTreeWidget(unitTabs);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->setHeaderHidden(true);
    unitTabs->addTab(TreeView1, u"树型结构"_s);
    unitLayout->addWidget(unitTabs);
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1Click(); });

    PageControl1 = new QTabWidget(splitter);
    PageControl1->setObjectName(u"PageControl1"_s);
    // The pages arrive already built, as buildPage runs while the arguments are evaluated, left to
    // right inside the braces; addTab then takes them over from the form.
    const auto subTabs = [this](const QString &name, const QList<QPair<QWidget *, QString>> &pages) {
        auto *tabs = new QTabWidget(PageControl1);
        tabs->setObjectName(name);
        for (const auto &p : pages)
            tabs->addTab(p.first, p.second);
        return tabs;
    };
    PageControl1->addTab(subTabs(u"PageControl2"_s,
                                 {{buildPage(AdjustmentTab::EquipmentAdjust, 1, u"Button2"_s, u"DBGrid2"_s), u"调整"_s},
                                  {buildPage(AdjustmentTab::EquipmentChange, 2, u"Button5"_s, u"DBGrid5"_s), u"变更"_s}}),
                         u"仪器设备调整查询"_s);
    PageControl1->addTab(subTabs(u"PageControl3"_s,
                                 {{buildPage(AdjustmentTab::FurnitureAdjust, 3, u"Button3"_s, u"DBGrid3"_s), u"调整"_s},
                                  {buildPage(AdjustmentTab::FurnitureChange, 4, u"Button6"_s, u"DBGrid6"_s), u"变更"_s},
                                  {buildPage(AdjustmentTab::FurnitureIssue, 5, u"Button7"_s, u"DBGrid7"_s), u"领用"_s}}),
                         u"家具调整查询"_s);
    PageControl1->addTab(subTabs(u"PageControl4"_s,
                                 {{buildPage(AdjustmentTab::BuildingAdjust, 6, u"Button1"_s, u"DBGrid1"_s), u"调整"_s},
                                  {buildPage(AdjustmentTab::BuildingChange, 7, u"Button4"_s, u"DBGrid4"_s), u"变更"_s}}),
                         u"房屋调整查询"_s);
    PageControl1->addTab(buildPage(AdjustmentTab::Modifications, 8, u"Button25"_s, u"DBGrid8"_s), u"日志查询"_s);
    PageControl1->addTab(buildPage(AdjustmentTab::QuickReport, 9, u"Button29"_s, u"DBGrid9"_s), u"快报导入"_s);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 1000});
    setMainList(page(AdjustmentTab::EquipmentAdjust).grid);

    // the periods are set when the form opens, and stay as the operator changes them
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    // Today goes into all nine pages first; the log and quick-report pages are overwritten just
    // below, so the loop must precede them.
    for (ListPage &p : m_pages) {
        p.start->setDateText(today);
        p.end->setDateText(today);
    }
    page(AdjustmentTab::Modifications).start->setDate(YearStart());
    page(AdjustmentTab::Modifications).end->setDate(YearEnd());
    // A quarter starts in month quarter * 3 - 2: quarter 3 gives 7, so the period runs from 1
    // July, and three months on less a day is 30 September.
    const QDate quarterStart(CurrentYear(), QuarterOf() * 3 - 2, 1);
    page(AdjustmentTab::QuickReport).start->setDate(quarterStart);
    page(AdjustmentTab::QuickReport).end->setDate(quarterStart.addMonths(3).addDays(-1));
    folder = summary::QuickReportFolder();
    fillTree();
}

// Makes one page and appends it to m_pages. The number goes into several object names, so it must
// differ from page to page; the tab decides which optional controls are made.
QWidget *Tfrm_tzcx::buildPage(AdjustmentTab tab, int number, const QString &queryName, const QString &gridName)
{
    ListPage p;
    p.tab = tab;
    auto *w = new QWidget(this);
    auto *layout = new QVBoxLayout(w);
    auto *bar = new QHBoxLayout;
    // Picker names pair up without overlap: page 1 gets DateTimePicker1 and 2, page 9 gets 17 and
    // 18.
    const QString startName = u"DateTimePicker%1"_s.arg(number * 2 - 1);
    const QString endName = u"DateTimePicker%1"_s.arg(number * 2);
    const ui::PeriodRow period = ui::PeriodRangeRow(w, QDate::currentDate(), QDate::currentDate(), u"起始时间："_s,
                                                    u"终止时间："_s, {}, {startName, endName});
    p.start = period.start;
    p.end = period.end;
    bar->addLayout(period.row);
    if (tab == AdjustmentTab::QuickReport) {
        nd = ui::NamedChoiceBox("nd", w, QuickReportYears());
        nd->setCurrentText(u"%1年"_s.arg(CurrentYear()));
        jd = ui::NamedChoiceBox("jd", w, QuickReportQuarters());
        bar->addWidget(new QLabel(u"年度："_s, w));
        bar->addWidget(nd);
        bar->addWidget(new QLabel(u"季度："_s, w));
        bar->addWidget(jd);
    }
    p.query = ui::CommandButton(queryName, u"查询"_s, w);
    bar->addWidget(p.query);
    // Captures the tab and not p, because p is a local that gets copied into m_pages; the handler
    // looks up the stored record at the click.
    connect(p.query, &QPushButton::clicked, this, [this, tab] { queryList(tab); });
    if (tab == AdjustmentTab::QuickReport) {
        Button30 = ui::CommandButton(u"Button30"_s, u"快报导入"_s, w);
        bar->addWidget(Button30);
        connect(Button30, &QPushButton::clicked, this, [this] { importQuickReport(); });
    } else if (tab != AdjustmentTab::Modifications) {
        p.print = ui::CommandButton(u"PrintButton%1"_s.arg(number), u"打印"_s, w);
        bar->addWidget(p.print);
        connect(p.print, &QPushButton::clicked, this, [this, tab] { printList(tab); });
    }
    if (tab == AdjustmentTab::EquipmentChange || tab == AdjustmentTab::FurnitureChange || tab == AdjustmentTab::BuildingChange) {
        p.cardPrint = ui::CommandButton(u"CardButton%1"_s.arg(number), u"打印变更卡"_s, w);
        bar->addWidget(p.cardPrint);
        connect(p.cardPrint, &QPushButton::clicked, this, [this, tab] { printCards(tab); });
    }
    if (tab != AdjustmentTab::QuickReport) {
        auto *close = ui::CommandButton(u"CloseButton%1"_s.arg(number), u"关闭"_s, w);
        bar->addWidget(close);
        connect(close, &QPushButton::clicked, this, &QDialog::close);
    }
    bar->addStretch(1);
    layout->addLayout(bar);

    p.grid = new ui::DataGrid(w);
    p.grid->setObjectName(gridName);
    p.model = new ui::SqlGridModel(p.grid);
    QHash<QString, QString> captions;
    for (const auto &c : AdjustmentTabOf(tab).columns)
        captions.insert(c.first, c.second);
    p.model->setCaptions(captions);
    p.grid->setModel(p.model);
    layout->addWidget(p.grid, 1);
    if (AdjustmentTabOf(tab).deletes)
        connect(p.grid, &QAbstractItemView::doubleClicked, this,
                [this, tab](const QModelIndex &index) { deleteRow(tab, index.row()); });
    if (tab == AdjustmentTab::Modifications) {
        auto *memoRow = new QHBoxLayout;
        memoRow->addWidget(new QLabel(u"备\n\n注"_s, w));
        Memo1 = new QPlainTextEdit(w);
        Memo1->setObjectName(u"Memo1"_s);
        Memo1->setReadOnly(true);
        memoRow->addWidget(Memo1, 1);
        layout->addLayout(memoRow);
        // A negative row means no current row and empties the memo, so the text of an earlier
        // record doesn't linger.
        connect(p.grid, &ui::DataGrid::currentRowChanged, this, [this](int row) {
            const ListPage &log = page(AdjustmentTab::Modifications);
            Memo1->setPlainText(row < 0 ? QString() : log.grid->value(row, u"memo"_s).toString());
        });
    }
    m_pages << p;
    return w;
}

// The reference points into m_pages, so it must not be kept across an append. An unknown tab falls
// back to the first page, which requires at least one page to exist.
Tfrm_tzcx::ListPage &Tfrm_tzcx::page(AdjustmentTab tab)
{
    for (ListPage &p : m_pages)
        if (p.tab == tab)
            return p;
    return m_pages.first();
}

void Tfrm_tzcx::fillTree()
{
    TreeView1->clear();
    m_unit = {};
    run([&] { AddTreeNodes(nullptr, TreeView1, UnitRecordTree(db(), session(), session().CurUnitCode)); });
    TreeView1->expandAll();
}

void Tfrm_tzcx::TreeView1Click()
{
    const QTreeWidgetItem *item = TreeView1->currentItem();
    if (!item) {
        inform(u"请导入下级单位或部门数据"_s);
        m_unit = {};
        return;
    }
    // The node holds just its text, so the unit code is worked back out of it; the texts from
    // UnitRecordTree must stay readable to UnitCodeOfNodeText.
    run([&] { m_unit = AdjustmentUnitOf(db(), unitScopeOfVisibleUnits(), UnitCodeOfNodeText(item->text(0))); });
}

// Reads the pickers and m_unit at the moment of the call, so printing, deleting and importing go
// by what is set now, not by the last query.
AdjustmentRequest Tfrm_tzcx::requestOf(const ListPage &p) const
{
    return {m_unit, p.tab, p.start->dateText(), p.end->dateText()};
}

bool Tfrm_tzcx::queryList(AdjustmentTab tab)
{
    ListPage &p = page(tab);
    // Whatever the page, its own pickers are bound under the first pair's names: on page 3 these
    // are the widgets called DateTimePicker5 and 6.
    bindField(u"DateTimePicker1"_s, p.start);
    bindField(u"DateTimePicker2"_s, p.end);
    const bool done = run([&] {
        const ListQuery list = AdjustmentList(unitScopeOfVisibleUnits(), requestOf(p));
        p.model->setQuery(db(), list.sql, list.params);
        QStringList shown;
        for (const auto &c : AdjustmentTabOf(tab).columns)
            shown << c.first;
        // Fields outside the tab's column list are hidden, not left out of the query. Follows
        // setQuery because it walks the model's own fields.
        for (const QString &f : p.model->fields())
            p.grid->setColumnVisible(f, shown.contains(f));
    });
    // Skipped after a failed run, when the row count says nothing about this request; other tabs
    // stay empty without a message.
    if (done && tab == AdjustmentTab::Modifications && p.model->totalRowCount() == 0)
        inform(NoModificationsText());
    return done;
}

bool Tfrm_tzcx::deleteRow(AdjustmentTab tab, int row)
{
    ListPage &p = page(tab);
    // A row without a valid id ends here before the question is asked, since || stops at the first
    // true operand.
    const QVariant id = p.grid->value(row, u"id"_s);
    if (!id.isValid() || !confirm(ui::Question::Remove, u"切实要删除吗？"_s))
        return false;
    if (!run([&] { DeleteAdjustmentRecord(db(), unitScopeOfVisibleUnits(), requestOf(p), id.toLongLong()); }))
        return false;
    inform(u"删除完成"_s);
    // The result is that of the new listing, so false can also follow a completed deletion.
    return queryList(tab);
}

bool Tfrm_tzcx::printList(AdjustmentTab tab)
{
    report::LaidOutDocument document;
    // The lambda fills document by reference; the preview opens outside run(), once the document
    // is complete.
    if (!run([&] { document = AdjustmentListDocument(db(), unitScopeOfVisibleUnits(), requestOf(page(tab))); }))
        return false;
    preview(document);
    return true;
}

bool Tfrm_tzcx::printCards(AdjustmentTab tab)
{
    report::LaidOutDocument document;
    if (!run([&] { document = ChangeCardsDocument(db(), unitScopeOfVisibleUnits(), requestOf(page(tab))); }))
        return false;
    preview(document);
    return true;
}

bool Tfrm_tzcx::importQuickReport()
{
    // Unit and period come from the quick-report page as for a query; year and quarter go along as
    // the texts shown in the boxes.
    QuickReportImport import;
    import.list = requestOf(page(AdjustmentTab::QuickReport));
    import.yearText = nd->currentText();
    import.quarter = jd->currentText();
    import.folder = folder;
    if (!run([&] { ImportAdjustmentsToQuickReport(db(), unitScopeOfVisibleUnits(), import); }))
        return false;
    // Refreshes the grid before the message appears; the result of this listing doesn't change the
    // outcome of the import.
    queryList(AdjustmentTab::QuickReport);
    inform(QuickReportImportedText());
    return true;
}

}  // namespace quorin::analyses

#include "moc_Frm_tzcx.cpp"
