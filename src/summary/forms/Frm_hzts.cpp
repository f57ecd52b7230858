/*
 * Lists book cards across units, with three ways to the data: opening a unit, counting the current
 * unit, and searching by texts typed into a query box. Each hands the frame a function that builds
 * its query from a UnitScope. Counting and searching take the unit from the unit list and stop
 * with a message when none is current; counting also depends on which tab is open. The query box
 * is made after build(), because it is inserted into the layout around PageControl2.
 */
#include "summary/forms/Frm_hzts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "assets/common/forms/UnitPicker.h"
#include "summary/logic/CategoryDesigns.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

namespace {

IntegratedViews booksViews()
{
    IntegratedViews v;
    v.detailTab = u"图书明细"_s;
    v.comparisonTab = u"单位汇总分析"_s;
    v.unitTree = false;
    v.conditionPanel = false;
    return v;
}

}  // namespace

TFrm_hzts::TFrm_hzts(const ui::FormContext &context, QWidget *parent)
    : IntegratedForm(context, parent, u"Frm_hzts"_s, u"图书管理"_s, BooksIntegratedDesign(), booksViews())
{
    build({
        {u"ToolButton1"_s, u"统计"_s, [this] { count(); }},
        {u"ToolButton7"_s, u"查询"_s, [this] { showQuery(); }},
        {u"ToolButton5"_s, u"预览"_s, [this] { previewList(); }},
        {u"ToolButton4"_s, u"打印"_s, [this] { printList(); }},
        {u"ToolButton2"_s, u"动态设置"_s, [this] { showColumnChoice(); }},
        {u"ToolButton3"_s, u"动态预览"_s, [this] { printGrid(); }},
        {u"ToolButton6"_s, u"退出"_s, [this] { close(); }},
    });
    queryDialog = buildQueryDialog();
    addShortcut(QKeySequence(u"Ctrl+P"_s), [this] { printList(); });
    addShortcut(QKeySequence(u"Ctrl+Q"_s), [this] { close(); });
}

QGroupBox *TFrm_hzts::buildQueryDialog()
{
    auto *box = new QGroupBox(u"查询"_s, this);
    box->setObjectName(u"Panel3"_s);
    auto *grid = new QGridLayout(box);
    CheckBox1 = ui::NamedCheckBox("CheckBox1", u"编号："_s, box);
    // Only the number condition starts ticked; name and type take part in a search once the user
    // ticks them.
    CheckBox1->setChecked(true);
    // The object name is CheckBox2, without the b of the member, so a search by name has to use
    // the shorter form.
    CheckBox2b = ui::NamedCheckBox("CheckBox2", u"名称："_s, box);
    CheckBox3 = ui::NamedCheckBox("CheckBox3", u"类型："_s, box);
    Edit1 = ui::NamedLineEdit("Edit1", box);
    Edit2 = ui::NamedLineEdit("Edit2", box);
    Edit3 = ui::NamedLineEdit("Edit3", box);
    int row = 0;
    for (auto [check, edit] : {std::pair{CheckBox1, Edit1}, std::pair{CheckBox2b, Edit2}, std::pair{CheckBox3, Edit3}}) {
        grid->addWidget(check, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(commandButton(u"Button1"_s, u"查询"_s, [this] { query(); }, box));
    buttons->addWidget(commandButton(u"Button2"_s, u"退出"_s, [box] { box->hide(); }, box));
    // The loop leaves row at 3, one past the three conditions in rows 0 to 2, so the buttons get
    // their own row across both columns.
    grid->addLayout(buttons, row, 0, 1, 2);
    // over the views, above the list
    if (auto *side = qobject_cast<QVBoxLayout *>(PageControl2->parentWidget()->layout()))
        side->insertWidget(0, box);
    // Stays hidden until showQuery() opens it; its exit button hides it again without closing the
    // form.
    box->hide();
    return box;
}

bool TFrm_hzts::openUnit(const QString &unitCode)
{
    // Cards and totals are given the same reach, so the totals cover the same units as the rows.
    // The empty braces only fill the parameter before it.
    return openDetail(
        [this, unitCode](const UnitScope &scope) { return UnitCards(scope, design(), unitCode, {}, UnitReach::UnitAndChildren); },
        [this, unitCode](const UnitScope &scope) {
            return UnitCardTotals(db(), scope, design(), unitCode, {}, UnitReach::UnitAndChildren);
        },
        &HoverStatusText);
}

bool TFrm_hzts::count()
{
    const QString unit = PageControl1->units->currentUnitCode();
    if (unit.isEmpty()) {
        inform(u"请点击选中单位或部门"_s);
        return false;
    }
    // Tab 1 is the comparison, so the same button compares the units below when that tab is open
    // and lists cards on the other one.
    if (PageControl2->currentIndex() == 1)
        return openComparison([this, unit](const UnitScope &scope) { return SubunitComparison(scope, design(), unit); });
    return openDetail([this, unit](const UnitScope &scope) { return UnitCards(scope, design(), unit); },
                      [this, unit](const UnitScope &scope) { return UnitCardTotals(db(), scope, design(), unit); },
                      &HoverStatusText);
}

void TFrm_hzts::showQuery()
{
    // Only the texts are emptied; the ticks stay as the user last left them.
    for (QLineEdit *edit : {Edit1, Edit2, Edit3})
        edit->clear();
    queryDialog->show();
    Edit1->setFocus();
}

bool TFrm_hzts::query()
{
    // the unit the query takes: the one current in the unit list
    const QString unit = PageControl1->units->currentUnitCode();
    if (unit.isEmpty()) {
        inform(u"请先选择单位"_s);
        return false;
    }
    IntegratedCriteria criteria;
    criteria.unit = unit;
    // Texts are keyed by the object name of their edit. With CheckBox1 and CheckBox3 ticked,
    // criteria holds Edit1 and Edit3, and whatever stands in Edit2 is ignored. A ticked condition
    // with an empty edit is still passed on, as an empty text.
    for (auto [check, edit] : {std::pair{CheckBox1, Edit1}, std::pair{CheckBox2b, Edit2}, std::pair{CheckBox3, Edit3}})
        if (check->isChecked())
            criteria.texts.insert(edit->objectName(), edit->text());
    // The result belongs in the detail list, so it is selected even if the search was started from
    // the comparison tab.
    useList(0);
    // the totals in the status bar stay those of the list before
    const bool listed = openList([this, criteria](const UnitScope &scope) {
        return IntegratedList(db(), session(), scope, design(), criteria);
    });
    // The box is put away after a failed query too; only the return value tells the difference.
    queryDialog->hide();
    return listed;
}

QList<ui::FormCommand> BooksIntegratedCommands()
{
    // Both names open the same form, which needs no argument. The second puts the menu's name in
    // front, so the names stay distinct under one caption.
    return {
        {u"图书综合管理"_s, u"图书综合管理"_s, ui::formOf<TFrm_hzts>(), {}, false, {}, u"进入图书综合管理"_s},
        {u"国有资产汇总综合管理/图书综合管理"_s, u"图书综合管理"_s, ui::formOf<TFrm_hzts>(), {}, false,
         u"国有资产汇总综合管理"_s},
    };
}

}  // namespace quorin::summary

#include "moc_Frm_hzts.cpp"
