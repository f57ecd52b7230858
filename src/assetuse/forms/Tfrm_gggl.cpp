/*
 * Shows the public-resource projects of the unit highlighted in the panel and prints them.
 * UnitFigures drives the pages: it calls showCurrentUnit, which hands the list's current row to
 * showUnit to fill the cover, the three lists and the summary, or it calls clearPages. m_unit
 * keeps the row last shown, and the prints are built from it and from the rows the lists already
 * hold, without a new query here. The tab in front decides what a print command produces, and on
 * some tabs it produces nothing.
 */
#include "assetuse/forms/Tfrm_gggl.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "assetuse/forms/ListedRowsGrid.h"
#include "ui/forms/Widgets.h"
#include "core/data/SharedQuery.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::assetuse {

using namespace Qt::StringLiterals;

Tfrm_gggl::Tfrm_gggl(const ui::FormContext &context, QWidget *parent)
    : PanelQueryForm(context, parent, u"frm_gggl"_s, u"市场化配置公共资源项目管理"_s,
                     UnitPanelVariant::publicResources())
{
    addBarButton("ToolButton1", u"审  核"_s);
    QToolButton *previewButton = addBarButton("ToolButton4", u"      预   览       "_s);
    auto *menu = new QMenu(previewButton);
    menu->setObjectName(u"PopupMenu1"_s);
    const auto menuItem = [menu](const char *name, const QString &caption) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    QAction *N5 = menuItem("N5", u"表样一"_s);
    QAction *N6 = menuItem("N6", u"表样二"_s);
    QAction *N1 = menuItem("N1", u"交易备案表"_s);
    QAction *N3 = menuItem("N3", u"配置审批表"_s);
    previewButton->setMenu(menu);
    // In this popup mode only the arrow opens the menu. A press on the button itself still emits
    // clicked, which is connected below to the same print as N5.
    previewButton->setPopupMode(QToolButton::MenuButtonPopup);
    addQuitButton("ToolButton2");

    // the year over the unit panel (whose search edit is select_dw)
    auto *year = new QGroupBox(u"单位列表"_s, m_panel);
    year->setObjectName(u"GroupBox1"_s);
    auto *yearLayout = new QFormLayout(year);
    com_nd = ui::NamedComboBox("com_nd", year, ProjectYears());
    com_nd->setEditable(true);
    com_nd->setCurrentText(DefaultProjectYear());
    yearLayout->addRow(u"年度"_s, com_nd);
    // The cast is unchecked, so the layout the base class gives m_panel has to be a QVBoxLayout.
    // Index 0 puts the year above what the panel already holds.
    static_cast<QVBoxLayout *>(m_panel->layout())->insertWidget(0, year);

    PageControl1 = new QTabWidget(m_lists);
    PageControl1->setObjectName(u"PageControl1"_s);
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(u"TabSheet1"_s);
    auto *cover = new QFormLayout(TabSheet1);
    cover->addRow(ui::HeadingLabel(u"单位情况表"_s, TabSheet1));
    // An empty unit is passed because only the captions are needed here. The edits are stored in
    // the order of these fields, since showUnit later pairs values with edits by index.
    for (const CoverField &field : UnitCoverFields({})) {
        auto *edit = new QLineEdit(TabSheet1);
        edit->setReadOnly(true);
        edit->setAccessibleName(field.caption);
        cover->addRow(field.caption, edit);
        m_coverFields << edit;
    }
    cover->addRow(new QLabel(u"备注：红色字段为必填。"_s, TabSheet1));
    PageControl1->addTab(TabSheet1, u"单位信息"_s);
    // a page of its own name around each list
    const auto page = [this](const char *name, const QString &caption) {
        auto *sheet = new QWidget(PageControl1);
        sheet->setObjectName(QString::fromLatin1(name));
        (new QVBoxLayout(sheet))->setContentsMargins(0, 0, 0, 0);
        PageControl1->addTab(sheet, caption);
        return sheet;
    };
    TabSheet3 = page("TabSheet3", u"已实行市场化配置公共资源项目"_s);
    m_implemented = std::make_unique<ListedRowsGrid>(u"DBGridEh1"_s, TabSheet3, ProjectColumns(ProjectList::Implemented));
    TabSheet3->layout()->addWidget(m_implemented->grid());
    TabSheet4 = page("TabSheet4", u"拟实行市场化配置公共资源项目"_s);
    m_planned = std::make_unique<ListedRowsGrid>(u"DBGridEh2"_s, TabSheet4, ProjectColumns(ProjectList::Planned));
    TabSheet4->layout()->addWidget(m_planned->grid());
    QWidget *TabSheet2 = page("TabSheet2", u"附报文档"_s);
    m_documents = std::make_unique<ListedRowsGrid>(u"DBGridEh3"_s, TabSheet2, DocumentColumns());
    TabSheet2->layout()->addWidget(m_documents->grid());
    QWidget *TabSheet5 = page("TabSheet5", u"市场化配置汇总表"_s);
    AdvStringGrid1 = new QTableWidget(TabSheet5);
    AdvStringGrid1->setObjectName(u"AdvStringGrid1"_s);
    AdvStringGrid1->setColumnCount(int(SummaryTitles().size()));
    AdvStringGrid1->setHorizontalHeaderLabels(SummaryTitles());
    AdvStringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AdvStringGrid1->setWordWrap(true);
    // the two project columns as wide as their titles, the project names wrapping inside them
    for (int column : {3, 4})
        AdvStringGrid1->setColumnWidth(
            column, AdvStringGrid1->fontMetrics().horizontalAdvance(SummaryTitles().at(column)) + 24);
    TabSheet5->layout()->addWidget(AdvStringGrid1);
    m_lists->layout()->addWidget(PageControl1);

    connect(previewButton, &QToolButton::clicked, this,
            [this] { printOne(ResourcePrint::ImplementedList, ResourcePrint::PlannedList, true); });
    connect(N5, &QAction::triggered, this,
            [this] { printOne(ResourcePrint::ImplementedList, ResourcePrint::PlannedList, true); });
    connect(N6, &QAction::triggered, this,
            [this] { printOne(ResourcePrint::ImplementedTwo, ResourcePrint::PlannedTwo, false); });
    connect(N1, &QAction::triggered, this, [this] { printImplementedOnly(ResourcePrint::Transactions); });
    connect(N3, &QAction::triggered, this, [this] { printImplementedOnly(ResourcePrint::Approval); });

    // the unit current in the list: on opening the own unit, after a click the unit clicked
    // the pages show the unit the panel highlights, from the opening on; a search that highlights
    // none empties them
    figures = new ui::UnitFigures(*this);
    figures->follow(m_unitPanel->list(), {.clear = [this] { clearPages(); }, .show = [this](const QString &) {
                                              showCurrentUnit();
                                              return true;
                                          }});
    // Fills the pages for the row that is already current when the form opens. It writes to the
    // cover edits, the lists and the summary grid, so it has to come after all of them are
    // created.
    showCurrentUnit();
}

// Defined here and not in the header because the unique_ptr members need the complete
// ListedRowsGrid type to delete it, and the header only declares that class.
Tfrm_gggl::~Tfrm_gggl() = default;

void Tfrm_gggl::showCurrentUnit()
{
    SharedQuery &units = m_unitPanel->list()->units();
    if (!units.hasCurrentRow())
        return;
    showUnit(units.currentRow());
    // Set after the pages are filled, so that figures names the unit whose rows they show.
    figures->setUnits({figures->chosenUnit()});
}

void Tfrm_gggl::clearPages()
{
    // The stored unit goes with the pages, so a later print cannot carry the data of a unit that
    // is no longer shown. With the lists emptied, the project prints do nothing, as they test for
    // rows first.
    m_unit.clear();
    for (QLineEdit *field : std::as_const(m_coverFields))
        field->clear();
    for (ListedRowsGrid *list : {m_implemented.get(), m_planned.get(), m_documents.get()})
        list->show({});
    fillSummary({});
}

// Only the cover page is filled from the row passed in; the four queries ask for chosenUnits(). An
// empty row is ignored and leaves the pages as they stand, since emptying them is the task of
// clearPages.
void Tfrm_gggl::showUnit(const QVariantMap &unit)
{
    if (unit.isEmpty())
        return;
    m_unit = unit;
    const QList<CoverField> fields = UnitCoverFields(unit);
    for (int i = 0; i < fields.size() && i < m_coverFields.size(); ++i)
        m_coverFields.at(i)->setText(fields.at(i).value);
    // The year is read at each load, so a newly entered year counts from the next unit shown. The
    // box is editable, and the text may be a year that its list does not offer.
    const QString year = com_nd->currentText();
    QList<QVariantMap> implemented, planned, documents;
    QList<ResourceSummaryRow> summary;
    // All four results go into locals first. The lists and the summary change only when every
    // query has succeeded, so they never mix rows of two loads.
    if (!run([&] {
            implemented = PublicResourceProjects(db(), session(), chosenUnits(), year, ProjectList::Implemented);
            planned = PublicResourceProjects(db(), session(), chosenUnits(), year, ProjectList::Planned);
            documents = ListedDocuments(db(), session(), chosenUnits());
            summary = PublicResourceSummary(db(), session(), chosenUnits(), year);
        }))
        return;
    m_implemented->show(implemented);
    m_planned->show(planned);
    m_documents->show(documents);
    fillSummary(summary);
}

void Tfrm_gggl::fillSummary(const QList<ResourceSummaryRow> &rows)
{
    // Spans outlive a change of the row count. Left in place, the merges of the former summary
    // would hide cells of the new one.
    AdvStringGrid1->clearSpans();
    AdvStringGrid1->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        AdvStringGrid1->setItem(r, 3, new QTableWidgetItem(rows.at(r).implemented));
        AdvStringGrid1->setItem(r, 4, new QTableWidgetItem(rows.at(r).planned));
        // Setting a null item deletes the old one. Rows that survive setRowCount keep their items,
        // and a cell that starts no merged block this time would otherwise show its former text.
        AdvStringGrid1->setItem(r, 1, nullptr);
        AdvStringGrid1->setItem(r, 2, nullptr);
    }
    // the grid's heading stands above its rows, so its rows count from 0 where the cells count from 1
    for (const MergedCell &cell : SummaryMergedCells(rows)) {
        auto *item = new QTableWidgetItem(cell.text);
        item->setTextAlignment(Qt::AlignCenter);
        AdvStringGrid1->setItem(cell.row - 1, cell.column, item);
        if (cell.span > 1)
            AdvStringGrid1->setSpan(cell.row - 1, cell.column, cell.span, 1);
    }
    // Comes last because the height of a row depends on the wrapped texts set above.
    AdvStringGrid1->resizeRowsToContents();
}

// Chooses the print by the tab in front: the cover if withCover is set, or the implemented or
// planned list if it has rows. On the other tabs, or with an empty list, nothing happens. N6
// passes false, so it prints nothing from the cover page.
void Tfrm_gggl::printOne(ResourcePrint implementedPrint, ResourcePrint plannedPrint, bool withCover)
{
    QWidget *page = PageControl1->currentWidget();
    if (page == TabSheet1 && withCover)
        preview(ResourceDocument(ResourcePrint::Cover, m_unit, {}), true);
    else if (page == TabSheet3 && !m_implemented->listedRows().isEmpty())
        preview(ResourceDocument(implementedPrint, m_unit, m_implemented->listedRows()), true);
    else if (page == TabSheet4 && !m_planned->listedRows().isEmpty())
        preview(ResourceDocument(plannedPrint, m_unit, m_planned->listedRows()), true);
}

// For the prints that exist for implemented projects alone: any tab but TabSheet3, or an empty
// list there, makes the command do nothing.
void Tfrm_gggl::printImplementedOnly(ResourcePrint print)
{
    if (PageControl1->currentWidget() == TabSheet3 && !m_implemented->listedRows().isEmpty())
        preview(ResourceDocument(print, m_unit, m_implemented->listedRows()), true);
}

}  // namespace quorin::assetuse
