/*
 * Lists book cards with their totals along two paths. On the first, the operator chooses units,
 * which opens the criteria panel, and query() lists the cards of those units that meet the ticked
 * criteria. On the second, listUnit() lists the cards of the unit current in the unit list and
 * uses no criteria. Both paths go through openList and write the status line only when it
 * succeeds.
 */
#include "assets/books/forms/Frm_tsdxcx.h"

#include "assets/common/forms/ClassTreeItems.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QSplitter>
#include <QVBoxLayout>

#include "assets/books/logic/BookQueries.h"
#include "assets/common/forms/UnitPicker.h"
#include "core/data/Session.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitCheckTree.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

TFrm_tsdxcx::TFrm_tsdxcx(const ui::FormContext &context, QWidget *parent)
    : assets::QueryFormBase(context, parent, u"Frm_tsdxcx"_s, u"图书资料综合查询"_s)
{
    // the units the operator chooses, any the operator may see
    setReach(assets::ListReach::VisibleUnits);
    setSavedLayout(layoutName());
    setNarrowColumnWidth(60);
    build();
    openMaximised();
}

void TFrm_tsdxcx::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *toolbar = new QHBoxLayout;
    addTools(toolbar, {
        {u"btnQuery"_s, u" 查 询 "_s, [this] { chooseListUnit(); }},
        {u"btnExport"_s, u"导Excel"_s, [this] { askAndExportListAsText(windowTitle()); }},
        {u"btnSetup"_s, u"设 置"_s, [this] { showFieldSettings(); }},
        {u"btnPreview"_s, u"动态预览"_s, [this] { previewList(); }},
        {u"btnExit"_s, u"退出"_s, [this] { close(); }},
    });
    outer->addLayout(toolbar);

    pnlCriteria = buildCriteria();
    buildList(IntegratedColumns(), this, true);
    pickWholeRows(true);
    // chkFields is handed over together with the panel; showFieldSettings later fills it with the
    // fields to choose from.
    pnlFields = columnChoicePanel(chkFields, this);
    QWidget *middle = listSide({pnlCriteria}, pnlFields);
    outer->addWidget(buildUnitPicker(middle), 1);
    // Available only after buildUnitPicker has run. The search field, unit list and tree taken
    // from it below are shortcuts to the picker's own widgets, not further ones.
    PageControl1 = unitPicker();
    edSearch = PageControl1->edSearch;
    units = PageControl1->units;
    TreeView1 = PageControl1->TreeView1;
    connect(PageControl1, &assets::UnitPicker::checkedUnitsAsked, this, [this] { chooseCheckedUnits(); });

    // Created before followUnitList is called, since the function passed there clears this label.
    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    followUnitList(PageControl1->units, [this] { StatusBar1->clear(); });
    listClickedUnit([this] { return listUnit(); });
    outer->addWidget(StatusBar1);
    // The criteria stay hidden until units are chosen, because query() works on that choice.
    pnlCriteria->hide();
}

QGroupBox *TFrm_tsdxcx::buildCriteria()
{
    auto *box = new QGroupBox(u"图书查询"_s, this);
    box->setObjectName(u"pnlCriteria"_s);
    auto *grid = new QGridLayout(box);
    auto check = [box](const char *name, const QString &caption) {
        auto *c = new QCheckBox(caption, box);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    CheckBox1 = check("CheckBox1", u"资产类型"_s);
    edClassifyno = ui::NamedLineEdit("edClassifyno", box);
    // The button is made before the tree it opens. That works because the function captures the
    // form and reads tvClasses at the click, when build() has long set it.
    auto *classes = commandButton(u"btnClasses"_s, u"…"_s, [this] { tvClasses->setVisible(!tvClasses->isVisible()); }, box);
    CheckBox2 = check("CheckBox2", u"资产名称"_s);
    edName = ui::NamedLineEdit("edName", box);
    CheckBox3 = check("CheckBox3", u"登记日期"_s);
    // The period starts at 1 January of the current year and ends today: opened on 15 May, it
    // covers 1 January to 15 May. It narrows the query only while CheckBox3 is ticked. Both dates
    // share one caption, so the object names tell them apart.
    const ui::PeriodRow dates =
        ui::PeriodRangeRow(box, QDate(QDate::currentDate().year(), 1, 1), QDate::currentDate(), {}, u"至"_s,
                           {u"登记日期"_s, u"登记日期"_s}, {u"DateTimePicker1"_s, u"DateTimePicker2"_s});
    DateTimePicker1 = dates.start;
    DateTimePicker2 = dates.end;
    dates.row->setStretchFactor(DateTimePicker1, 1);
    dates.row->setStretchFactor(DateTimePicker2, 1);
    CheckBox4 = check("CheckBox4", u"资产价值"_s);
    cboOperator = ui::NamedChoiceBox("cboOperator", box, ValueOperators());
    // The first operator is selected from the start, so ticking the value criterion does not
    // require a choice here.
    cboOperator->setCurrentIndex(0);
    edValue = ui::NamedLineEdit("edValue", box);

    grid->addWidget(CheckBox1, 0, 0);
    auto *classRow = new QHBoxLayout;
    classRow->addWidget(edClassifyno, 1);
    classRow->addWidget(classes);
    grid->addLayout(classRow, 0, 1);
    grid->addWidget(CheckBox2, 0, 2);
    grid->addWidget(edName, 0, 3);
    grid->addWidget(CheckBox3, 1, 0);
    grid->addLayout(dates.row, 1, 1);
    grid->addWidget(CheckBox4, 1, 2);
    auto *value = new QHBoxLayout;
    value->addWidget(cboOperator);
    value->addWidget(edValue, 1);
    grid->addLayout(value, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(commandButton(u"btnRun"_s, u"查 询"_s, [this] { query(); }, box));
    buttons->addWidget(commandButton(u"btnHide"_s, u"退 出"_s, [box] { box->hide(); }, box));
    grid->addLayout(buttons, 2, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    tvClasses = new QTreeWidget(box);
    tvClasses->setObjectName(u"tvClasses"_s);
    tvClasses->setHeaderHidden(true);
    tvClasses->addTopLevelItem(assets::ClassTreeItem(BookClassTree(), true));
    // Opens the top item and the level below it, so three levels of classes show at first.
    tvClasses->expandToDepth(1);
    tvClasses->hide();
    // The code comes from the item's user data, not its caption. An item without such data yields
    // an empty text, which would clear the class field.
    connect(tvClasses, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { chooseClass(item->data(0, Qt::UserRole).toString()); });
    grid->addWidget(tvClasses, 3, 0, 1, 4);

    for (QWidget *w : std::initializer_list<QWidget *>{DateTimePicker1, DateTimePicker2, cboOperator, edValue})
        bindField(w->objectName(), w);
    return box;
}

// Only fills in the code and folds the tree away. CheckBox1 is not ticked by it, and query()
// ignores the code until it is.
void TFrm_tsdxcx::chooseClass(const QString &code)
{
    edClassifyno->setText(code);
    tvClasses->hide();
}

// The panel appears only after the selection succeeded, so criteria are entered for units already
// chosen. chooseCheckedUnits does the same for the units ticked in the tree.
bool TFrm_tsdxcx::chooseListUnit()
{
    if (!selectListUnit())
        return false;
    pnlCriteria->show();
    return true;
}

bool TFrm_tsdxcx::chooseCheckedUnits()
{
    if (!selectCheckedUnits())
        return false;
    pnlCriteria->show();
    return true;
}

// Class and name are passed only when ticked and otherwise keep their defaults. Date and value are
// always passed, each with a flag that says whether it counts, so their fields can stay filled in
// while unticked.
bool TFrm_tsdxcx::query()
{
    IntegratedCriteria criteria;
    if (CheckBox1->isChecked())
        criteria.classifyNo = edClassifyno->text();
    if (CheckBox2->isChecked())
        criteria.name = edName->text();
    criteria.byDate = CheckBox3->isChecked();
    criteria.startDate = ui::DateText(DateTimePicker1);
    criteria.endDate = ui::DateText(DateTimePicker2);
    criteria.byValue = CheckBox4->isChecked();
    criteria.valueOperator = cboOperator->currentText();
    criteria.value = edValue->text();
    criteria.chosen = chosenUnits();
    BookTotals totals;
    // Totals and list are made from the same scope and criteria within one call, so they describe
    // the same cards. If it fails, the status line keeps its text and the panel stays open for
    // another try.
    if (!openList([&](const UnitScope &scope) {
            totals = IntegratedTotals(db(), session(), scope, criteria);
            return IntegratedList(session(), scope, criteria);
        }))
        return false;
    StatusBar1->setText(IntegratedStatusText(totals));
    pnlCriteria->hide();
    return true;
}

// With no current unit nothing is opened and the present list remains. The unit goes straight to
// the list and the totals, so neither the criteria nor the units chosen for query() are read.
bool TFrm_tsdxcx::listUnit()
{
    const QString unit = units->currentUnitCode();
    if (unit.isEmpty())
        return false;
    BookTotals totals;
    if (!openList([&](const UnitScope &scope) {
            totals = UnitBooksTotals(db(), scope, unit);
            return UnitBooksList(scope, unit);
        }))
        return false;
    StatusBar1->setText(IntegratedStatusText(totals));
    return true;
}

bool TFrm_tsdxcx::previewList()
{
    // Printed on A3 paper in landscape, under a fixed title.
    return printListGrid(u"图书资产一览表"_s, QString(), 10, 10, u"横打"_s, u"A3"_s);
}

bool TFrm_tsdxcx::exportTo(const QString &path)
{
    // every value as the list shows it, numbers too; the workbook is not opened
    return exportListAsText(path);
}

// The choice of columns is filled again from IntegratedFields() each time the panel is opened.
void TFrm_tsdxcx::showFieldSettings()
{
    pnlFields->show();
    fillColumnChoice(chkFields, IntegratedFields());
}

}  // namespace quorin::books

#include "moc_Frm_tsdxcx.cpp"
