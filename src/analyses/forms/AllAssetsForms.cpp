/*
 * Two screens that read fixed assets for units picked on the left and list them on the right. In
 * the first, chooseUnits stores the units of the active page as the operator's choice and opens
 * the query panel, and runQuery then reads that choice under the panel's conditions into a detail
 * and a summary list; a double click on a unit bypasses both the choice and the conditions. In the
 * second, highlighting a unit is enough to show its totals. Database work goes through run(), and
 * when it returns false the headings and figures are left as they were.
 */
#include "analyses/forms/AllAssetsForms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analyses/forms/QueryPanelParts.h"
#include "analyses/logic/AllAssetsQueries.h"
#include "analyses/logic/AllAssetsViews.h"
#include "assets/common/forms/UnitPicker.h"
#include "assets/common/logic/UnitSelection.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridExport.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/units/UnitCheckTree.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"
#include "ui/units/UnitPane.h"
#include "ui/units/UnitTotalsGrid.h"

namespace quorin::analyses {

using namespace Qt::StringLiterals;

Tfrm_hzgdzc::Tfrm_hzgdzc(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_hzgdzc"_s);
    setWindowTitle(u"全部固定资产数据汇总分析"_s);
    auto *outer = new QVBoxLayout(this);
    const QList<QPushButton *> tools = AddToolBar(
        this, outer, {{u"ToolButton1"_s, u"  查  询  "_s}, {u"ToolButton5"_s, u"导Excel"_s}, {u"ToolButton2"_s, u"    退    出   "_s}});
    ToolButton1 = tools.at(0), ToolButton5 = tools.at(1), ToolButton2 = tools.at(2);
    connect(ToolButton1, &QPushButton::clicked, this, [this] { chooseUnits(); });
    connect(ToolButton5, &QPushButton::clicked, this, [this] { exportToExcel(); });
    connect(ToolButton2, &QPushButton::clicked, this, &QDialog::close);

    auto *body = new QSplitter(this);
    outer->addWidget(body, 1);
    units = new assets::UnitPicker(db(), session(), {}, body);
    // Inside run, so a failed read of the units is reported and the form still opens.
    run([this] { units->units->openUnit(session().CurUnitCode); });
    units->TreeView1->loadFile();
    units->units->upButton()->setObjectName(u"BitBtn6"_s);
    units->units->downButton()->setObjectName(u"BitBtn7"_s);
    connect(units, &assets::UnitPicker::checkedUnitsAsked, this, [this] { chooseUnits(); });
    connect(units->units->grid(), &QAbstractItemView::doubleClicked, this, [this] { unitDoubleClicked(); });
    connect(units, &assets::UnitPicker::searchAsked, this, [this] {
        QString message;
        bool found = false;
        // The search's own message is shown only when the search ran and found nothing. A failure
        // has already been reported by run, and a second box would follow it otherwise.
        if (run([&] { found = units->units->openByNames(units->edSearch->text(), &message); }) && !found && !message.isEmpty())
            inform(message);
    });

    auto *right = new QWidget(body);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);

    // the query panel, hidden until "  查  询  "
    GroupBox1 = new QGroupBox(u"综合查询"_s, right);
    GroupBox1->setObjectName(u"GroupBox1"_s);
    auto *panel = new QGridLayout(GroupBox1);
    CheckBox2 = ui::NamedCheckBox("CheckBox2", u"资产类别："_s, GroupBox1);
    CheckListBox2 = CheckableList("CheckListBox2", AllAssetCategories(), GroupBox1);
    panel->addWidget(CheckBox2, 0, 0);
    panel->addWidget(CheckListBox2, 1, 0);
    // two conditions a row, so that the panel keeps within the form's width
    const auto listCondition = [&](int at, const char *check, const QString &caption, QLineEdit *&edit, const char *editName,
                                   const char *addName, const char *removeName, QListWidget *&list, const char *listName) {
        const EntryListCondition c = NewEntryListCondition(GroupBox1, check, caption, editName, addName, removeName, listName);
        edit = c.edit;
        list = c.list;
        // Integer division puts slots two to a row, with the list in the grid row under its
        // caption: slot 1 gives row 0, column 1 with its list in row 1, slot 2 gives row 2, column
        // 0, and slot 3 gives row 2, column 1. Slot 0 is the category list placed by hand above.
        panel->addLayout(c.row, at / 2 * 2, at % 2);
        panel->addWidget(list, at / 2 * 2 + 1, at % 2);
        return c.box;
    };
    // The edit and the list are handed over by reference, so the call also sets the members Edit3
    // and listname; runQuery reads the members and must find them set.
    CheckBox9 = listCondition(1, "CheckBox9", u"资产名称：(含)"_s, Edit3, "Edit3", "Button4", "Button6", listname, "listname");
    CheckBox8 = listCondition(2, "CheckBox8", u"资产名称：(不含)"_s, Edit1, "Edit1", "Button3", "Button7", listname1, "listname1");
    CheckBox3 = listCondition(3, "CheckBox3", u"分类号："_s, cx_name, "cx_name", "Button1", "Button5", ListBox1, "ListBox1");
    CheckBox4 = ui::NamedCheckBox("CheckBox4", u"原值："_s, GroupBox1);
    ComboBox1 = ui::NamedChoiceBox("ComboBox1", GroupBox1, ValueOperators());
    Edit2 = ui::NamedLineEdit("Edit2", GroupBox1);
    CheckBox5 = ui::NamedCheckBox("CheckBox5", u"登记日期："_s, GroupBox1);
    const ui::PeriodRow period = ui::PeriodRangeRow(GroupBox1, QDate::currentDate(), QDate::currentDate(), {}, u"至"_s,
                                                    {u"登记日期"_s, u"登记日期"_s});
    startdate = period.start;
    enddate = period.end;
    auto *value = new QHBoxLayout;
    value->addWidget(CheckBox4);
    value->addWidget(ComboBox1);
    value->addWidget(Edit2, 1);
    value->addWidget(CheckBox5);
    value->addLayout(period.row);
    BitBtn1 = ui::CommandButton(u"BitBtn1"_s, u"查   询"_s, GroupBox1);
    BitBtn2 = ui::CommandButton(u"BitBtn2"_s, u"退  出"_s, GroupBox1);
    value->addStretch(1);
    value->addWidget(BitBtn1);
    value->addWidget(BitBtn2);
    // The four list conditions fill rows 0 to 3, so this row comes next and spans both columns. A
    // fifth list condition would take slot 4, which is this same row, and would need it moved
    // down.
    panel->addLayout(value, 4, 0, 1, 2);
    // Limits a list to about four lines of text plus 12 pixels: with a font 16 pixels high that is
    // 4 * 16 + 12 = 76. Longer lists scroll, which leaves the height to the result grids.
    for (QListWidget *list : {CheckListBox2, listname, listname1, ListBox1})
        list->setMaximumHeight(4 * list->fontMetrics().height() + 12);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { runQuery(); });
    // Hides the panel alone: the form stays open, and the ticks and entries are still there when
    // chooseUnits shows the panel again.
    connect(BitBtn2, &QPushButton::clicked, GroupBox1, &QWidget::hide);
    GroupBox1->hide();
    rightLayout->addWidget(GroupBox1);

    PageControl1 = new QTabWidget(right);
    PageControl1->setObjectName(u"PageControl1"_s);
    DBGridEh1 = new ui::DataGrid(PageControl1);
    DBGridEh1->setObjectName(u"DBGridEh1"_s);
    m_detail = new ui::SqlGridModel(DBGridEh1);
    m_detail->setDecimals(u"原值"_s, 2);
    DBGridEh1->setModel(m_detail);
    DBGridEh1->setSumFields({u"数量"_s, u"原值"_s});
    DBGridEh1->setFooterCaption(u"单位名称"_s, u"合计记录："_s);
    // Copies the asset's name into both name fields, ready for either the containing or the
    // excluding list. runQuery reads the lists and not these fields, so the name has no effect on
    // a query until it stands in a list.
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, [this] {
        const QString name = DBGridEh1->currentValue(u"资产名称"_s).toString();
        Edit3->setText(name);
        Edit1->setText(name);
    });
    DBGridEh2 = new ui::DataGrid(PageControl1);
    DBGridEh2->setObjectName(u"DBGridEh2"_s);
    m_summary = new ui::SqlGridModel(DBGridEh2);
    // Captions change only what the operator reads. Decimals, footer sums and hidden columns are
    // still addressed by the field names column1 and column2, so those must match the names the
    // summary queries return.
    m_summary->setCaptions({{u"column1"_s, u"合计数量"_s}, {u"column2"_s, u"合计原值"_s}});
    m_summary->setDecimals(u"column2"_s, 2);
    DBGridEh2->setModel(m_summary);
    DBGridEh2->setSumFields({u"column1"_s, u"column2"_s});
    PageControl1->addTab(DBGridEh1, u"资产明细"_s);
    PageControl1->addTab(DBGridEh2, u"资产汇总分析"_s);
    rightLayout->addWidget(PageControl1, 1);
    body->addWidget(right);
    body->setStretchFactor(1, 1);
    body->setSizes({260, 1000});
    setMainList(DBGridEh1);
    // the lists shown are of the units chosen: another unit highlighted takes them off the screen
    figures = new ui::UnitFigures(*this);
    figures->follow(units->units, {.clear = [this] {
                                      m_detail->close();
                                      m_summary->close();
                                  }});
    // it opens maximised: the query panel, the unit list and the two lists side by side
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Page 0 of the picker is the unit list and gives its one highlighted unit; the other page is the
// tree and gives the ticked units. SelectUnits records them under chosenUnits(), the same choice
// runQuery reads later, so this has to run first; the panel with the query button is hidden until
// it has. An empty choice is reported, and returned as false, only for the tree.
bool Tfrm_hzgdzc::chooseUnits()
{
    assets::UnitSelection selection;
    selection.fromTree = units->currentIndex() != 0;
    if (selection.fromTree)
        selection.checkedUnits = units->TreeView1->checkedUnitCodes();
    else
        selection.listUnit = units->units->units().value(u"dwdm"_s).toString();
    bool any = false;
    const bool done = run([&] { any = assets::SelectUnits(db(), session(), selection, chosenUnits()); });
    if (done && !any && selection.fromTree)
        inform(assets::NoUnitCheckedMessage());
    // Skipped after a failure, so the figures go on naming the units set before.
    if (done)
        figures->setUnits(selection.fromTree ? selection.checkedUnits : QStringList{selection.listUnit});
    // the panel opens in any case: with no unit chosen its queries find nothing
    GroupBox1->show();
    return done && (any || !selection.fromTree);
}

// Copies each condition's tick beside its values, so a list or date that is filled in but not
// ticked still reaches ChosenUnitsAssets, with its flag false. Both lists are built from the one
// set of conditions and the one unit choice, which keeps the summary in step with the detail.
bool Tfrm_hzgdzc::runQuery()
{
    AllAssetsConditions c;
    c.categoriesOn = CheckBox2->isChecked();
    c.categories = ListEntries(CheckListBox2, true);
    c.namesOn = CheckBox9->isChecked();
    c.names = ListEntries(listname);
    c.excludedOn = CheckBox8->isChecked();
    c.excluded = ListEntries(listname1);
    c.valueOn = CheckBox4->isChecked();
    c.valueOperator = ComboBox1->currentText();
    c.value = Edit2->text();
    c.datesOn = CheckBox5->isChecked();
    c.start = startdate->dateText();
    c.end = enddate->dateText();
    c.codesOn = CheckBox3->isChecked();
    c.codes = ListEntries(ListBox1);
    // a failure is shown and the lists are left closed, never showing an earlier result as this one's
    return run([&] {
        m_detail->close();
        m_summary->close();
        const AllAssetsLists lists = ChosenUnitsAssets(chosenUnits(), unitScopeOfVisibleUnits(), c);
        m_detail->setQuery(db(), lists.detail.sql, lists.detail.params);
        m_summary->setQuery(db(), lists.summary.sql, lists.summary.params);
        // Names the columns to show and hides the others the query returns. The texts are the
        // query's own column names, so renaming a column in the query means renaming it here.
        DBGridEh1->showOnlyFields({u"单位名称"_s, u"资产名称"_s, u"数量"_s, u"原值"_s, u"型号"_s, u"登记日期"_s, u"使用部门"_s,
                                   u"备注"_s, u"存放地点"_s, u"使用人"_s, u"十一分类"_s, u"单位代码"_s, u"上级单位代码"_s,
                                   u"资产类型"_s, u"国标分类号"_s, u"资产编号"_s});
        DBGridEh2->setColumnVisible(u"单位代码"_s, false);
    });
}

// The active page decides what is read: page 0 the unit's own assets, the other page the totals of
// its children. Only that page's list is replaced. The unit goes straight into the query, so
// neither chosenUnits() nor the panel's conditions play a part. Without a highlighted unit nothing
// is read and the result is false.
bool Tfrm_hzgdzc::unitDoubleClicked()
{
    const QString unit = units->units->units().value(u"dwdm"_s).toString();
    if (unit.isEmpty())
        return false;
    const bool detail = PageControl1->currentIndex() == 0;
    if (!run([&] {
            const ListQuery list = detail ? UnitAssets(unitScopeOfVisibleUnits(), unit) : ChildUnitTotals(unitScopeOfVisibleUnits(), unit);
            (detail ? m_detail : m_summary)->setQuery(db(), list.sql, list.params);
        }))
        return false;
    // Set only after the query has succeeded, so the figures do not name a unit whose rows were
    // not read.
    figures->setUnits({unit});
    return true;
}

bool Tfrm_hzgdzc::exportToExcel(const QString &path)
{
    // Page 0 means the detail grid and anything else the summary, as in unitDoubleClicked; a third
    // page would need its own case in both places.
    return ui::ExportGridRowsToExcel(*this, PageControl1->currentIndex() == 0 ? DBGridEh1 : DBGridEh2, path);
}

Tfrm_gdzchzb::Tfrm_gdzchzb(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_gdzchzb"_s);
    setWindowTitle(u"固定资产总额汇总表"_s);
    auto *outer = new QVBoxLayout(this);
    // the family's tool bar: the totals shown taken away, and a way out
    const QList<QPushButton *> tools =
        AddToolBar(this, outer, {{u"ToolButton5"_s, u"导Excel"_s}, {u"ToolButton2"_s, u"    退    出   "_s}});
    ToolButton5 = tools.at(0), ToolButton2 = tools.at(1);
    connect(ToolButton5, &QPushButton::clicked, this, [this] { exportToExcel(); });
    connect(ToolButton2, &QPushButton::clicked, this, &QDialog::close);
    auto *body = new QSplitter(this);
    outer->addWidget(body, 1);
    auto *tabs = new ui::UnitPane(db(), session(), body, {});
    units = tabs->addListPage({.caption = u"树形结构"_s, .serialField = u"shenh"_s, .search = true});
    Edit2 = tabs->searchEdit;
    Button7 = tabs->button(u"Button7"_s);
    units->upButton()->setObjectName(u"BitBtn6"_s);
    units->downButton()->setObjectName(u"BitBtn7"_s);
    connect(tabs, &ui::UnitPane::searchAsked, this, [this] { locateUnits(); });

    auto *right = new QWidget(body);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    LabelEffect1 = ui::HeadingLabel(u"固定资产总额汇总表"_s, right, 16);
    LabelEffect1->setObjectName(u"LabelEffect1"_s);
    // a long heading wraps within the totals' side instead of taking room from the unit list
    LabelEffect1->setWordWrap(true);
    // With the Ignored policy the layout disregards the label's own width hint, so a long text
    // cannot push the splitter towards the unit list; the height still follows the wrapped text.
    LabelEffect1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    rightLayout->addWidget(LabelEffect1);
    DBGridEh1 = new ui::UnitTotalsGrid(right);
    rightLayout->addWidget(DBGridEh1, 1);
    body->addWidget(right);
    body->setStretchFactor(1, 1);
    setMainList(DBGridEh1);
    // the totals shown are those of the unit highlighted, from the opening on; a click reads them
    // again, and a list that highlights none shows none
    figures = new ui::UnitFigures(*this);
    figures->keepHeading(LabelEffect1);
    figures->follow(units, {.clear = [this] { DBGridEh1->showNone(); },
                            .show = [this](const QString &) { return showUnit(); }});
    // it opens maximised: room for the unit list, the heading and the totals side by side
    setWindowState(windowState() | Qt::WindowMaximized);
    // Comes last on purpose: figures already follows the list and the heading and grid exist, so
    // the unit highlighted by this call brings up its totals at once. Moved above follow, the
    // first highlight could pass unnoticed.
    run([this] { units->openUnit(session().CurUnitCode); });
}

bool Tfrm_gdzchzb::exportToExcel(const QString &path)
{
    return ui::ExportGridRowsToExcel(*this, DBGridEh1, path);
}

// Called whenever figures reports a unit to show. No highlighted unit, or a failed read, returns
// false before the heading and the column widths are touched.
bool Tfrm_gdzchzb::showUnit()
{
    const QString unit = units->currentUnitCode();
    if (unit.isEmpty())
        return false;
    if (!run([&] { DBGridEh1->showUnit(db(), unitScopeOfVisibleUnits(), unit); }))
        return false;
    // the total sums the unit with its direct children: the heading says so; the amounts are shown whole
    const bool withChildren = DBGridEh1->model()->rowCount() > 1;
    // The grid has one row for the unit and one for each direct child: a unit with three children
    // gives 4 rows and the heading that includes lower units, a unit without children gives 1 row
    // and the other heading.
    LabelEffect1->setText(withChildren ? u"固定资产总额汇总表（含下级单位）"_s : u"固定资产总额汇总表（本单位）"_s);
    for (const QString &field : {u"a1"_s, u"alltotal"_s}) {
        const int column = DBGridEh1->columnOf(field);
        // The column is fitted to its contents first and then only ever widened, so neither a row
        // nor the footer is cut off. If the contents need 90 pixels and the footer text 100, the
        // footer asks for 100 + 16 = 116 and the column becomes 116; a footer needing 80 leaves it
        // at 90.
        DBGridEh1->resizeColumnToContents(column);
        // the sum under the column is wider than any row's amount
        const int footer = DBGridEh1->fontMetrics().horizontalAdvance(DBGridEh1->footerText(field)) + 16;
        if (DBGridEh1->columnWidth(column) < footer)
            DBGridEh1->setColumnWidth(column, footer);
    }
    return true;
}

// Works on the list only; the totals follow through figures when the search moves the highlight.
bool Tfrm_gdzchzb::locateUnits()
{
    return ui::LocateUnitsByNames(*this, *units, Edit2->text());
}

}  // namespace quorin::analyses

#include "moc_AllAssetsForms.cpp"
