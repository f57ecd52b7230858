/*
 * Lists the asset cards of chosen units by category, as single cards or as totals per unit, with
 * one tab per category and two sub-tabs in each. The units are chosen first, through
 * computeStatistics or queryCheckedUnits, and recorded under chosenUnits(); runActive then queries
 * the grid of the active tab and sub-tab and writes the covered units into the heading.
 * computeStatistics runs it without conditions, runQuery with those of the panel. The tabs and
 * grids are built from the table in PageDesigns. Highlighting another unit closes the lists and
 * restores the plain headings.
 */
#include "analyses/forms/Frm_hzsbmxb.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "analyses/forms/QueryPanelParts.h"
#include "analyses/forms/StateSummaryForms.h"
#include "assets/common/logic/UnitSelection.h"
#include "core/data/AssetKinds.h"
#include "core/data/Session.h"
#include "statistics/logic/HoldingRules.h"
#include "ui/forms/ClassChooser.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridExport.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::analyses {

using namespace Qt::StringLiterals;

namespace {

// A grid's columns: "field:caption", "!" before a column hidden.
struct GridDesign {
    QString name;
    // Entries are separated by commas, so a caption must not contain an ASCII comma. Spaces around
    // an entry are trimmed, which allows the long strings to be broken over several lines.
    QString columns;
    // Fields handed to the grid for its sums; an empty list, as in the books detail, asks for
    // none.
    QStringList sums;
};

// One category tab as data: tab selects the query, objectName names the page widget, caption goes
// on the tab itself and label is the heading above the grids. The last two captions belong to the
// sub-tabs.
struct PageDesign {
    CategoryTab tab;
    QString objectName, caption, label, detailCaption, summaryCaption;
    GridDesign detail, summary;
};

const QString kEquipment =
    u"!dwbm:单位编码, dwname:单位名称, !updwdm:上级单位代码, name:设备名称, specify:型号, specs:规格, num:数量, price:金额,"
    u" office:使用部门, units:计量, factory:厂家, state:现状, optiondate:登记日期, voucher:凭证号, invoice:发票号,"
    u" usedirection:使用方向, buydate:购置日期, username:购置人, account:人, dutyman:保管人, field2:存放地点, abstract:摘要,"
    u" accountdate:启用日期, field1:二级单位, cp:汽车|车牌号, pql:汽车|排气量, lx:汽车|类型, fdjh:汽车|发动机号,"
    u" cjh:汽车|底盘号码, cpxh:汽车|厂牌型号, ys:汽车|颜色, zp:计算机|主频, nc:计算机|内存, yp:计算机|硬盘容量,"
    u" pmgg:计算机|屏幕规格, xdfs:计算机|携带方式, zd3:已行驶里程, classifyno:分类号, fixtureno:设备编号"_s;
// Holds the equipment columns without the computer ones, and with the 汽车 group moved forward to
// follow the price.
const QString kVehicles =
    u"!dwbm:单位编码, dwname:单位名称, !updwdm:上级单位代码, name:设备名称, specify:型号, specs:规格, num:数量, price:金额,"
    u" cp:汽车|车牌号, pql:汽车|排气量, lx:汽车|类型, fdjh:汽车|发动机号, cjh:汽车|底盘号码, cpxh:汽车|厂牌型号, ys:汽车|颜色,"
    u" office:使用部门, units:计量, factory:厂家, state:现状, optiondate:登记日期, voucher:凭证号, invoice:发票号,"
    u" usedirection:使用方向, buydate:购置日期, username:购置人, account:责任人, dutyman:保管人, field2:存放地点,"
    u" abstract:摘要, accountdate:启用日期, field1:二级单位, zd3:已行驶里程, classifyno:分类号, fixtureno:设备编号"_s;

// The order here is the order of the tabs and of the pages list. Equipment stands first, so its
// detail grid becomes the main list and its page is the fallback of page(). The furniture code
// column takes its field name from KindOf, so it follows the definition of that asset kind.
QList<PageDesign> PageDesigns()
{
    return {
        {CategoryTab::Equipment, u"sb"_s, u"设备类"_s, u"设备类查询分析"_s, u"设备明细"_s, u"设备汇总分析"_s,
         {u"DB_SB1"_s, kEquipment, {u"price"_s}}, {u"DB_SB2"_s, u"dwname:单位名称, num:数量, price:金额"_s, {u"price"_s}}},
        {CategoryTab::Vehicles, u"jt"_s, u"交通类"_s, u"交通类查询分析"_s, u"交通明细"_s, u"交通汇总分析"_s,
         {u"DB_JT1"_s, kVehicles, {u"price"_s}}, {u"DB_JT2"_s, u"dwname:单位名称, num:数量, price:金额"_s, {u"price"_s}}},
        {CategoryTab::Buildings, u"fw"_s, u"房屋类"_s, u"房屋类查询分析"_s, u"房屋明细"_s, u"房屋汇总分析"_s,
         {u"DB_FW1"_s,
          u"dwname:单位, name:名称, field2:座落地址, structure:房屋结构, buildarea:建筑面积, total:造价, housecard:房产证号,"
          u" buildyear:建筑年代, optiondate:登记日期, classifyno:分类号, code:编号, office:使用部门, floor:层数,"
          u" engrossarea:占地面积, usearea:使用面积, lendarea:出租面积, usestate:使用状态, uses:用途, outlaysource:经费来源,"
          u" voucher:凭证号, dutyman:责任人, account:报帐部门, optioner:录入员, abstract:摘要, accountdate:报帐部门,"
          u" field1:二级单位, zd1:类别, zd3:已使用年限"_s,
          {u"buildarea"_s, u"total"_s}},
         {u"DB_FW2"_s, u"dwname:单位名称, buildarea:总建筑面积, total:总造价"_s, {u"total"_s}}},
        {CategoryTab::Land, u"td"_s, u"土地类"_s, u"土地类查询分析"_s, u"土地明细"_s, u"土地汇总分析"_s,
         {u"DB_TD1"_s,
          u"dwname:单位名称, classifyno:分类号, code:编号, name:名称, area:面积, total:总价, earthcard:土地证号, tdly:取得方式,"
          u" gyft:共有分摊, zd1:使用状况, zd2:使用单位, address:地址, optiondate:登记日期, optioner:录入员, abstract:摘要,"
          u" field3:合同编号, field4:合同金额"_s,
          {u"area"_s, u"total"_s}},
         {u"DB_TD2"_s, u"dwname:单位名称, area:面积, total:总价"_s, {u"total"_s}}},
        {CategoryTab::Furniture, u"jg"_s, u"家具"_s, u"家具类查询分析"_s, u"家具明细"_s, u"家具汇总分析"_s,
         {u"DB_JG1"_s,
          u"dwbm:单位编码, dwname:单位名称, classifyno:分类号, "_s + KindOf(u"furniture"_s).codeColumn +
              u":设备编号, name:设备名称, specify:型号, specs:规格,"
              u" num:数量, price:金额, office:使用部门, units:计量, factory:厂家, state:现状, optiondate:登记日期, voucher:凭证号,"
              u" invoice:发票号, usedirection:使用方向, buydate:购置日期, username:购置人, account:验收人, dutyman:保管人,"
              u" abstract:摘要, accountdate:启用日期, field1:二级单位, field2:存放地点, zd3:已使用年限"_s,
          {u"num"_s, u"price"_s}},
         {u"DB_JG2"_s, u"dwname:单位名称, num:数量, price:价格"_s, {u"num"_s, u"price"_s}}},
        {CategoryTab::Books, u"ts"_s, u"图书"_s, u"图书类查询分析"_s, u"图书明细"_s, u"图书汇总分析"_s,
         {u"DB_TS1"_s,
          u"dwname:单位名称, name:名称, code:编号, version:版本, classify:类型, office:使用部门, buydate:购买时间, num:数量,"
          u" total:金额, voucher:凭证号, dutyman:保管人, account:验收人, invoice:发票号, optiondate:登记日期, optioner:录入员,"
          u" abstract:摘要"_s,
          {}},
         {u"DB_TS2"_s, u"dwname:单位名称, recno:记录条数, num:数量, total:金额"_s, {u"num"_s, u"total"_s}}},
    };
}

// The grid of a design: its captions, and the columns shown (the others stay, hidden).
ui::DataGrid *DesignedGrid(const GridDesign &design, QWidget *parent, ui::SqlGridModel *&model, QStringList &shown)
{
    auto *grid = new ui::DataGrid(parent);
    grid->setObjectName(design.name);
    // The grid is the parent of its model, so both are deleted together; the caller receives the
    // model through the reference.
    model = new ui::SqlGridModel(grid);
    QHash<QString, QString> captions;
    // The constructor passes the same list for the detail and the summary grid. Without the
    // clearing, the summary would also ask for the detail fields.
    shown.clear();
    for (const QString &part : design.columns.split(QLatin1Char(','))) {
        // For "!dwbm:单位编码" the field is first "!dwbm" and the caption 单位编码. The mark makes it
        // hidden and is cut off, so the caption is stored under dwbm and the field does not enter
        // shown. Without the mark, "num:数量" would give a caption and a shown column.
        QString field = part.section(QLatin1Char(':'), 0, 0).trimmed();
        const QString caption = part.section(QLatin1Char(':'), 1).trimmed();
        const bool hidden = field.startsWith(QLatin1Char('!'));
        if (hidden)
            field = field.mid(1);
        captions.insert(field, caption);
        if (!hidden)
            shown << field;
    }
    model->setCaptions(captions);
    // Set on each grid, whichever of the two amount fields its design contains.
    for (const QString &f : {u"price"_s, u"total"_s})
        model->setDecimals(f, 2);
    grid->setModel(model);
    grid->setSumFields(design.sums);
    // Stored on the grid so that runActive can apply the selection again after each query.
    grid->setProperty("shownFields", shown);
    return grid;
}

void AddClassNodes(QTreeWidget *tree, QTreeWidgetItem *parent, const QList<ClassPickNode> &nodes)
{
    for (const ClassPickNode &node : nodes) {
        // A null parent marks the top level, where the item belongs to the tree itself; the
        // recursion passes the new item down as parent of its children.
        auto *item = parent ? new QTreeWidgetItem(parent, {node.text}) : new QTreeWidgetItem(tree, {node.text});
        // The number is what the chooser's callback reads back to find the class code, so the role
        // must be the same in both places.
        item->setData(0, Qt::UserRole, node.number);
        AddClassNodes(tree, item, node.children);
    }
}

QTreeWidget *ClassTree(const char *name, const QList<ClassPickNode> &nodes, QWidget *parent)
{
    auto *tree = new QTreeWidget(parent);
    tree->setObjectName(QString::fromLatin1(name));
    tree->setHeaderHidden(true);
    AddClassNodes(tree, nullptr, nodes);
    // A hidden widget takes no room in the layout, so the panel stays low until a tree is shown.
    tree->hide();
    return tree;
}

}  // namespace

Tfrm_hzsbmxb::Tfrm_hzsbmxb(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_hzsbmxb"_s);
    setWindowTitle(u"固定资产汇总明细表"_s);
    auto *outer = new QVBoxLayout(this);
    const QList<QPushButton *> tools =
        AddToolBar(this, outer, {{u"ToolButton1"_s, u"统计"_s}, {u"ToolButton2"_s, u"导Excel"_s}, {u"ToolButton6"_s, u"退出"_s}});
    ToolButton1 = tools.at(0), ToolButton2 = tools.at(1), ToolButton6 = tools.at(2);
    connect(ToolButton1, &QPushButton::clicked, this, [this] { computeStatistics(); });
    connect(ToolButton2, &QPushButton::clicked, this, [this] { exportToExcel(); });
    connect(ToolButton6, &QPushButton::clicked, this, &QDialog::close);

    auto *body = new QSplitter(this);
    outer->addWidget(body, 1);
    side = new UnitSidePanel(*this, u"树形结构"_s, u"单位列表"_s, true, true);
    side->units->upButton()->setObjectName(u"BitBtn6"_s);
    side->units->downButton()->setObjectName(u"BitBtn7"_s);
    body->addWidget(side);
    connect(side->BitBtn4, &QPushButton::clicked, this, [this] { queryCheckedUnits(); });

    auto *right = new QWidget(body);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);

    // the conditions panel, hidden until 查 询
    Panel3 = new QWidget(right);
    Panel3->setObjectName(u"Panel3"_s);
    auto *panel = new QGridLayout(Panel3);
    panel->addWidget(new QLabel(u"条件设置："_s, Panel3), 0, 0);
    CheckBox2 = ui::NamedCheckBox("CheckBox2", u"分 类 号："_s, Panel3);
    classifyno = ui::NamedLineEdit("classifyno", Panel3);
    auto *chooser = new ui::ClassChooser(Panel3);
    // The chooser creates the button and the two radio buttons; the form's members merely point to
    // them.
    Button1 = chooser->button;
    gb = chooser->gb;
    jy = chooser->jy;
    auto *code = new QHBoxLayout;
    for (QWidget *w : QList<QWidget *>{CheckBox2, classifyno, chooser})
        code->addWidget(w);
    panel->addLayout(code, 1, 0, 1, 2);
    tree2 = ClassTree("tree2", NationalClassTree(), Panel3);
    tree1 = ClassTree("tree1", EducationClassTree(), Panel3);
    panel->addWidget(tree2, 2, 0, 1, 2);
    panel->addWidget(tree1, 3, 0, 1, 2);
    // A picked item is turned into a class code through its stored number, and the connection
    // below puts the chosen code into the classifyno field.
    chooser->setPickers(tree2, tree1, [](const QTreeWidgetItem *item) { return PickedClassCode(item->data(0, Qt::UserRole).toInt()); });
    connect(chooser, &ui::ClassChooser::classChosen, classifyno, &QLineEdit::setText);

    // Builds one name condition in the given column: entry row in grid row 4, its list in row 5.
    // The edit and the list come back through the reference parameters and the check box as the
    // result.
    const auto listCondition = [&](int column, const char *check, const QString &caption, QLineEdit *&edit, const char *editName,
                                   const char *addName, const char *removeName, QListWidget *&list, const char *listName) {
        const EntryListCondition c = NewEntryListCondition(Panel3, check, caption, editName, addName, removeName, listName);
        edit = c.edit;
        list = c.list;
        panel->addLayout(c.row, 4, column);
        panel->addWidget(list, 5, column);
        // Four text lines plus 12 pixels: a font height of 16 gives 4 * 16 + 12 = 76.
        list->setMaximumHeight(4 * list->fontMetrics().height() + 12);
        return c.box;
    };
    CheckBox9 = listCondition(0, "CheckBox9", u"资产名称：(含)"_s, Edit3, "Edit3", "Button4", "Button6", listname, "listname");
    CheckBox8 = listCondition(1, "CheckBox8", u"资产名称：(不含)"_s, Edit1, "Edit1", "Button3", "Button5", listname1, "listname1");
    CheckBox3 = ui::NamedCheckBox("CheckBox3", u"对应11类："_s, Panel3);
    CHECK1 = CheckableList("CHECK1", ElevenClassEntries(), Panel3);
    panel->addWidget(CheckBox3, 6, 0);
    panel->addWidget(CHECK1, 7, 0, 1, 2);
    CHECK1->setFlow(QListView::LeftToRight);
    CHECK1->setWrapping(true);
    CHECK1->setMaximumHeight(4 * CHECK1->fontMetrics().height() + 12);
    CheckBox4 = ui::NamedCheckBox("CheckBox4", u"登记时间："_s, Panel3);
    startdate = ui::NamedLineEdit("startdate", Panel3);
    enddate = ui::NamedLineEdit("enddate", Panel3);
    BitBtn1 = ui::CommandButton(u"BitBtn1"_s, u"开始查询"_s, Panel3);
    BitBtn3 = ui::CommandButton(u"BitBtn3"_s, u"退出"_s, Panel3);
    auto *dates = new QHBoxLayout;
    dates->addWidget(CheckBox4);
    dates->addWidget(startdate);
    dates->addWidget(new QLabel(u"至"_s, Panel3));
    dates->addWidget(enddate);
    // The hint says that the dates have no effect in the detail list. The form itself makes no
    // such difference, as runActive passes the same conditions for either list.
    dates->addWidget(new QLabel(u"登记时间输入如：2008-01-01  提示在明细中时间不起作用"_s, Panel3));
    dates->addStretch(1);
    dates->addWidget(BitBtn1);
    dates->addWidget(BitBtn3);
    panel->addLayout(dates, 8, 0, 1, 2);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { runQuery(); });
    // Hides the panel alone. The entries and ticks stay and are there when it opens again.
    connect(BitBtn3, &QPushButton::clicked, Panel3, &QWidget::hide);
    Panel3->hide();
    rightLayout->addWidget(Panel3);

    p_all = new QTabWidget(right);
    p_all->setObjectName(u"p_all"_s);
    // Each turn adds one tab and one entry to pages, so a tab index is also an index into pages.
    // runActive and exportToExcel depend on that, so tabs must not be added, moved or removed on
    // one side alone.
    for (const PageDesign &design : PageDesigns()) {
        CategoryPage p;
        p.tab = design.tab;
        auto *page = new QWidget(p_all);
        page->setObjectName(design.objectName);
        auto *layout = new QVBoxLayout(page);
        // The plain wording is kept beside the label. New headings are made from it, so the note
        // on the covered units is replaced at the next run and does not pile up.
        p.heading = design.label;
        p.label = new QLabel(design.label, page);
        p.label->setObjectName(u"Label_"_s + design.objectName);
        layout->addWidget(p.label);
        p.subTabs = new QTabWidget(page);
        QStringList shown;
        p.detail = DesignedGrid(design.detail, p.subTabs, p.detailModel, shown);
        p.summary = DesignedGrid(design.summary, p.subTabs, p.summaryModel, shown);
        // Detail must remain sub-tab 0, because runActive and exportToExcel tell the two grids
        // apart by that index.
        p.subTabs->addTab(p.detail, design.detailCaption);
        p.subTabs->addTab(p.summary, design.summaryCaption);
        layout->addWidget(p.subTabs, 1);
        p_all->addTab(page, design.caption);
        pages << p;
    }
    rightLayout->addWidget(p_all, 1);
    body->addWidget(right);
    body->setStretchFactor(1, 1);
    body->setSizes({260, 1000});
    setMainList(pages.first().detail);
    // the lists shown are of the units chosen: another unit highlighted takes them off the screen
    figures = new ui::UnitFigures(*this);
    // Both models of each page are closed, not just the visible ones, since the other tabs may
    // still hold lists from earlier queries.
    figures->follow(side->units, {.clear = [this] {
                                      for (const CategoryPage &p : std::as_const(pages)) {
                                          p.detailModel->close();
                                          p.summaryModel->close();
                                          p.label->setText(p.heading);
                                      }
                                  }});
    // Comes last, when the pages and the callback above are in place.
    run([this] { side->units->openUnit(session().CurUnitCode); });
}

// Returns the entry itself and not a copy. An unknown tab yields the first page, which requires
// pages to be filled, as it is after the constructor.
Tfrm_hzsbmxb::CategoryPage &Tfrm_hzsbmxb::page(CategoryTab tab)
{
    for (CategoryPage &p : pages)
        if (p.tab == tab)
            return p;
    return pages.first();
}

CategoryConditions Tfrm_hzsbmxb::panelConditions() const
{
    // The values are copied even when their check box is off, and the flags travel with them. The
    // dates go on as typed text, trimmed but not checked here.
    CategoryConditions c;
    c.codeOn = CheckBox2->isChecked();
    c.code = classifyno->text();
    c.namesOn = CheckBox9->isChecked();
    c.names = ListEntries(listname);
    c.excludedOn = CheckBox8->isChecked();
    c.excluded = ListEntries(listname1);
    c.classesOn = CheckBox3->isChecked();
    c.classEntries = ListEntries(CHECK1, true);
    c.datesOn = CheckBox4->isChecked();
    c.start = startdate->text().trimmed();
    c.end = enddate->text().trimmed();
    return c;
}

bool Tfrm_hzsbmxb::runActive(const CategoryConditions &conditions)
{
    CategoryPage &p = pages[p_all->currentIndex()];
    const bool detail = p.subTabs->currentIndex() == 0;
    // Declared outside the callback because the heading is set after it, and only when the whole
    // query has succeeded.
    QString covered;
    if (!run([&] {
            const ListQuery list = detail ? CategoryDetail(chosenUnits(), unitScopeOfVisibleUnits(), p.tab, conditions)
                                          : CategorySummary(chosenUnits(), unitScopeOfVisibleUnits(), p.tab, conditions);
            ui::DataGrid *grid = detail ? p.detail : p.summary;
            (detail ? p.detailModel : p.summaryModel)->setQuery(db(), list.sql, list.params);
            // The selection of columns is applied once the query is set, since the result may
            // carry more fields than the design shows.
            grid->showOnlyFields(grid->property("shownFields").toStringList());
            covered = statistics::CoveredUnitsCaption(db(), session(), unitScopeOfVisibleUnits(),
                                                      statistics::UnitChoice::selected(chosenUnits()));
        }))
        return false;
    // the chosen units within the scope: one unit alone (本单位) or a unit with others (含下级单位),
    // as the page's heading says
    p.label->setText(statistics::CoveredHeading(p.heading, covered));
    return true;
}

bool Tfrm_hzsbmxb::computeStatistics()
{
    // With no branch chosen nothing is changed: the earlier units and lists stay.
    if (!side->branchChosen())
        return false;
    // The units must be recorded before runActive, which reads them from chosenUnits(). A failure
    // here ends the method before any list is replaced.
    if (!run([&] { assets::SelectUnits(db(), session(), side->branchSelection(), chosenUnits()); }))
        return false;
    figures->setUnits({side->currentUnit()});
    // Empty conditions are passed on purpose of the button's meaning, so ticks left in the panel
    // do not narrow this list.
    return runActive({});
}

bool Tfrm_hzsbmxb::queryCheckedUnits()
{
    // Only records the checked units; no list is queried until runQuery. The panel opens in either
    // case, and the result tells whether the units were recorded.
    const bool done = run([&] { assets::SelectUnits(db(), session(), side->checkedSelection(), chosenUnits()); });
    if (done)
        figures->setUnits(side->checkedCodes());
    Panel3->show();
    return done;
}

bool Tfrm_hzsbmxb::runQuery()
{
    // Uses the units recorded last, whether by computeStatistics or queryCheckedUnits, so one of
    // them has to come first.
    return runActive(panelConditions());
}

bool Tfrm_hzsbmxb::exportToExcel(const QString &path)
{
    // Picks the grid by the same two indices as runActive, so the export takes the list the clerk
    // is looking at and runs no query of its own here.
    const CategoryPage &p = pages.at(p_all->currentIndex());
    return ui::ExportGridRowsToExcel(*this, p.subTabs->currentIndex() == 0 ? p.detail : p.summary, path);
}

}  // namespace quorin::analyses

#include "moc_Frm_hzsbmxb.cpp"
