/*
 * Builds the furniture query window on the shared integrated frame: the constructor hands the base
 * a set of view captions and a design, then lets build() lay out the tool bar. Two overrides add a
 * combo box for the office condition and a tree picker beside the class number. Opening a unit
 * becomes a detail query followed by a comparison query, both passed as functions that build the
 * query from a UnitScope. The commands at the end open this same form and differ in the starting
 * tab they pass as an argument.
 */
#include "summary/forms/Frm_hzjj.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "assets/common/forms/ClassTreeItems.h"
#include "summary/logic/CategoryDesigns.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/GridExport.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

namespace {

IntegratedViews furnitureViews()
{
    IntegratedViews v;
    v.detailTab = u"家具明细"_s;
    v.comparisonTab = u"家具明细对比"_s;
    v.chartTab = u"图形分析"_s;
    v.clearCaption = u"新搜索"_s;
    v.clearedInputs = {u"classifyno"_s, u"code"_s, u"edname"_s, u"office"_s, u"startdate"_s, u"enddate"_s};
    v.hidesPanelAfterQuery = true;
    return v;
}

}  // namespace

TFrm_hzjj::TFrm_hzjj(const ui::FormContext &context, QWidget *parent)
    : IntegratedForm(context, parent, u"Frm_hzjj"_s, u"家具管理"_s, FurnitureIntegratedDesign(), furnitureViews())
{
    // Called from this constructor's body, so a virtual call made during it reaches the overrides
    // below; from the base constructor it would not.
    build(QList<Tool>{
        {u"ToolButton7"_s, u" 查  询  "_s, [this] {
             // The picker is a window of its own and would otherwise stay open over the results.
             TreeView2->hide();
             chooseListUnit();
         }},
    } + listTools([this] { previewList(); }, u"家具资产一览表"_s));
    addShortcut(QKeySequence(u"Ctrl+S"_s), [this] { chooseListUnit(); });
    addShortcut(QKeySequence(u"Ctrl+P"_s), [this] { printList(); });
    addShortcut(QKeySequence(u"Ctrl+Q"_s), [this] { close(); });
    // A missing argument converts to 0, the first tab. The bounds keep the index valid: with three
    // tabs, 5 becomes 2 and -1 becomes 0.
    PageControl2->setCurrentIndex(qBound(0, args().value(QString::fromLatin1(kTabArgument)).toInt(), PageControl2->count() - 1));
}

QWidget *TFrm_hzjj::makeConditionInput(const ConditionField &field, QWidget *parent)
{
    if (field.input == u"office"_s)
        return ui::NamedComboBox("office", parent);
    return IntegratedForm::makeConditionInput(field, parent);
}

QWidget *TFrm_hzjj::conditionExtras(const ConditionField &field, QWidget *parent)
{
    if (field.input != u"classifyno"_s)
        return nullptr;
    // The form is the parent, while the Qt::Tool flag set below makes the tree a separate window
    // floating above it.
    TreeView2 = new QTreeWidget(this);
    TreeView2->setObjectName(u"TreeView2"_s);
    TreeView2->setHeaderHidden(true);
    assets::FillClassTree(TreeView2, FurnitureClassTree(), true, 1);
    TreeView2->setWindowFlag(Qt::Tool);
    TreeView2->setWindowTitle(u"家具分类"_s);
    TreeView2->resize(280, 260);
    TreeView2->hide();
    connect(TreeView2, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) { pickClass(item); });
    QPushButton *button = commandButton(u"Button1"_s, u"..."_s, {}, parent);
    // The handler needs the button itself to place the picker, so it is connected after the button
    // exists instead of being passed to commandButton().
    connect(button, &QPushButton::clicked, this, [this, button] { showPicker(TreeView2, button); });
    return button;
}

void TFrm_hzjj::pickClass(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // The class code is kept in the item's UserRole data, apart from the visible text. The cast
    // relies on classifyno being a QLineEdit.
    qobject_cast<QLineEdit *>(conditionInput(u"classifyno"_s))->setText(item->data(0, Qt::UserRole).toString());
    TreeView2->hide();
}

bool TFrm_hzjj::openUnit(const QString &unitCode)
{
    // The code is captured by value, so the functions remain valid after this call returns. When
    // the detail fails, the comparison is not started.
    if (!openDetail([this, unitCode](const UnitScope &scope) { return UnitCards(scope, design(), unitCode); },
                    [this, unitCode](const UnitScope &scope) { return UnitCardTotals(db(), scope, design(), unitCode); },
                    &QuantityStatusText))
        return false;
    // the comparison of the units directly below the clicked one
    openComparison([this, unitCode](const UnitScope &scope) { return SubunitComparison(scope, design(), unitCode); });
    return true;
}

QList<ui::FormCommand> FurnitureIntegratedCommands()
{
    // Makes a factory for one tab. Each call of the factory takes a fresh program context, so the
    // inserted argument does not carry over to another form.
    const auto onTab = [](int tab) {
        return [tab](QWidget *parent) -> QDialog * {
            ui::FormContext context = ui::FormContext::program();
            context.args.insert(QString::fromLatin1(TFrm_hzjj::kTabArgument), tab);
            return new TFrm_hzjj(context, parent);
        };
    };
    const QString log = u"进入家具综合管理"_s;
    return {
        {u"家具综合管理"_s, u"家具综合管理"_s, onTab(0), {}, false, {}, log},
        {u"家具图形分析"_s, u"家具图形分析"_s, onTab(2), {}, false, {}, log},
        {u"国有资产汇总综合管理/家具综合管理"_s, u"家具综合管理"_s, onTab(0), {}, false, u"国有资产汇总综合管理"_s},
    };
}

}  // namespace quorin::summary

#include "moc_Frm_hzjj.cpp"
