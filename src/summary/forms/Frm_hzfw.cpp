/*
 * Adapts the integrated frame to buildings and structures by supplying its texts, toolbar, extra
 * condition widgets, class filter and unit list. Choosing a class runs from the chooser to the
 * small panel, then either to a tree or straight to a fixed code, and ends in the classifyno
 * input. The pickers are created while the condition fields are being built, so code that may run
 * without them tests for null. The two commands at the end open this same form on different tabs.
 */
#include "summary/forms/Frm_hzfw.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "assets/common/forms/ClassTreeItems.h"
#include "ui/forms/ClassChooser.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

namespace {

IntegratedViews buildingViews()
{
    IntegratedViews v;
    v.detailTab = u"房屋明细"_s;
    v.comparisonTab = u"房屋明细对比"_s;
    v.chartTab = u"房屋比率分析"_s;
    v.clearCaption = u"新搜索"_s;
    // the property certificate keeps its text
    v.clearedInputs = {u"classifyno"_s, u"code"_s, u"edname"_s, u"office"_s, u"startdate"_s, u"enddate"_s};
    v.noticeText = u"正在房屋数据"_s;
    return v;
}

}  // namespace

TFrm_hzfw::TFrm_hzfw(const ui::FormContext &context, QWidget *parent)
    : IntegratedForm(context, parent, u"Frm_hzfw"_s, u"房屋管理--(房屋及构筑物)"_s, BuildingsIntegratedDesign(), buildingViews())
{
    // build() has to come before the conditionInput() calls below, whose results are used without
    // a test, so both names must be inputs of the design.
    build({
        {u"ToolButton7"_s, u" 查 询 "_s, [this] {
             // The trees are windows of their own and would otherwise stay open over the list.
             hidePickers();
             chooseListUnit();
         }},
        {u"ToolButton5"_s, u"预览"_s, [this] { previewList(); }},
        {u"ToolButton4"_s, u"打印"_s, [this] { printList(); }},
        {u"ToolButton3"_s, u"动态设置"_s, [this] { showColumnChoice(); }},
        {u"ToolButton10"_s, u"动态预览"_s, [this] { printGrid(); }},
        {u"ToolButton2"_s, u"导Excel"_s, [this] { askAndExport(windowTitle()); }},
        {u"ToolButton6"_s, u"退出"_s, [this] { close(); }},
    });
    // the inputs beside their buttons keep room for a class number and a certificate
    for (const QString &input : {u"classifyno"_s, u"Housecard"_s})
        conditionInput(input)->setMinimumWidth(110);
    addShortcut(QKeySequence(u"Ctrl+P"_s), [this] { printList(); });
    addShortcut(QKeySequence(u"Ctrl+Q"_s), [this] { close(); });
    // The toolbar list above has no button for deleting, so this shortcut is the way to it.
    addShortcut(QKeySequence(u"Ctrl+D"_s), [this] { deleteCard(); });
    // A missing or non-numeric argument becomes 0 and leaves the starting tab, as does a number
    // beyond the last tab. The value 2 selects the third tab.
    const int tab = args().value(QString::fromLatin1(kTabArgument), 0).toInt();
    if (tab > 0 && tab < PageControl2->count())
        PageControl2->setCurrentIndex(tab);
}

// Supplies the widget that goes beside a condition input: the class chooser for classifyno, the
// checkbox for Housecard, and null for the other fields.
QWidget *TFrm_hzfw::conditionExtras(const ConditionField &field, QWidget *parent)
{
    if (field.input == u"classifyno"_s) {
        auto *box = new QWidget(parent);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        // the classification decides what "房屋" and "构筑物" of the choice do
        auto *chooser = new ui::ClassChooser(box);
        gb = chooser->gb;
        jy = chooser->jy;
        connect(chooser, &ui::ClassChooser::asked, this, &TFrm_hzfw::showClassChoice);
        row->addWidget(chooser);
        Panel_choice = new QWidget(box);
        Panel_choice->setObjectName(u"Panel_choice"_s);
        auto *choice = new QHBoxLayout(Panel_choice);
        choice->setContentsMargins(0, 0, 0, 0);
        BitBtn5 = commandButton(u"BitBtn5"_s, u"房屋"_s, [this] { chooseHouses(); }, Panel_choice);
        BitBtn6 = commandButton(u"BitBtn6"_s, u"构筑物"_s, [this] { chooseStructures(); }, Panel_choice);
        choice->addWidget(BitBtn5);
        choice->addWidget(BitBtn6);
        Panel_choice->hide();
        row->addWidget(Panel_choice);
        TreeView2 = picker("TreeView2", HouseClassNodes());
        TreeView3 = picker("TreeView3", StructureClassNodes());
        for (QTreeWidget *tree : {TreeView2, TreeView3})
            connect(tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) { pickClass(item); });
        return box;
    }
    if (field.input == u"Housecard"_s) {
        swgww = new QCheckBox(u"包含室外构筑物"_s, parent);
        swgww->setObjectName(u"swgww"_s);
        swgww->setChecked(true);
        return swgww;
    }
    return nullptr;
}

QTreeWidget *TFrm_hzfw::picker(const char *name, const QList<assets::ClassNode> &nodes)
{
    // The form owns the tree as its parent, while Qt::Tool makes it a separate floating window. It
    // stays hidden until one of the choice buttons shows it, and is reused after that.
    auto *tree = new QTreeWidget(this);
    tree->setObjectName(QString::fromLatin1(name));
    tree->setHeaderHidden(true);
    assets::FillClassTree(tree, nodes, true, 0);
    tree->setWindowFlag(Qt::Tool);
    tree->setWindowTitle(u"分类"_s);
    tree->resize(360, 420);
    tree->hide();
    return tree;
}

void TFrm_hzfw::hidePickers()
{
    for (QTreeWidget *tree : {TreeView2, TreeView3})
        if (tree)
            tree->hide();
    if (Panel_choice)
        Panel_choice->hide();
}

void TFrm_hzfw::showClassChoice()
{
    Panel_choice->show();
}

void TFrm_hzfw::putClass(const QString &code)
{
    // The classifyno input must be a QLineEdit, since the result of the cast is used directly.
    auto *edit = qobject_cast<QLineEdit *>(conditionInput(u"classifyno"_s));
    edit->setText(code);
}

void TFrm_hzfw::chooseHouses()
{
    // Under the education classification a fixed code is written and no tree opens. Otherwise the
    // other tree is hidden first, so only one is on screen, and raise() brings this one forward if
    // it was already open behind another window.
    if (jy->isChecked()) {
        // the education classes: the choice stays open
        putClass(u"0101"_s);
        return;
    }
    Panel_choice->hide();
    TreeView3->hide();
    TreeView2->show();
    TreeView2->raise();
}

void TFrm_hzfw::chooseStructures()
{
    if (jy->isChecked()) {
        putClass(u"0102"_s);
        return;
    }
    Panel_choice->hide();
    TreeView2->hide();
    TreeView3->show();
    TreeView3->raise();
}

void TFrm_hzfw::pickClass(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // The code comes from the item's user data in column 0, not from its visible text, so the tree
    // filling must store it there.
    putClass(item->data(0, Qt::UserRole).toString());
    hidePickers();
    conditionInput(u"classifyno"_s)->setFocus();
}

SqlCondition TFrm_hzfw::classFilter() const
{
    // A ticked box, or one not created, adds no condition. When it is unticked, the classes to
    // leave out depend on the classification, and a missing jy button counts as national.
    if (!swgww || swgww->isChecked())
        return {};
    return OutdoorStructuresLeftOut(jy && jy->isChecked() ? BuildingClassification::Education
                                                          : BuildingClassification::National);
}

bool TFrm_hzfw::openUnit(const QString &unitCode)
{
    // a clicked unit: its buildings in use, whatever the conditions
    const SqlCondition inUse = BuildingsInUse();
    // The lambdas copy the unit code and the condition because unitCode is only a reference, and
    // the frame may call them after this method has returned. The list and its totals share both
    // values, so the status text matches the rows.
    return openDetail([this, unitCode, inUse](const UnitScope &scope) { return UnitCards(scope, design(), unitCode, inUse); },
                      [this, unitCode, inUse](const UnitScope &scope) {
                          return UnitCardTotals(db(), scope, design(), unitCode, inUse);
                      },
                      [this](const IntegratedTotals &t) { return statusText(t, false); });
}

QString TFrm_hzfw::statusText(const IntegratedTotals &totals, bool) const
{
    return BuildingsStatusText(totals);
}

bool TFrm_hzfw::deleteCard()
{
    // The detail list is selected first so that hasRows() and rowCount() refer to it. A current
    // row below zero means that no row is chosen.
    useList(0);
    if (!hasRows() || DBGrid1->currentRow() < 0)
        return false;
    const int row = DBGrid1->currentRow();
    SummaryBuildingCard card;
    const QString unit = DBGrid1->currentValue(u"dwbm"_s).toString().trimmed();
    const QString code = DBGrid1->currentValue(u"code"_s).toString().trimmed();
    // Unit and card code together identify the card. It is loaded before the question, so the user
    // confirms the same record that is then deleted.
    if (!run([&] { card = SummaryBuildingCardOf(db(), unitScopeOfVisibleUnits(), unit, code); }))
        return false;
    if (!confirm(ui::Question::Remove, DeleteBuildingQuestion(card)))
        return false;
    const bool deleted = run([&] { DeleteSummaryBuildingCard(db(), unitScopeOfVisibleUnits(), card); });
    // The list is read again even if the deletion failed. The cursor returns to the same position,
    // limited to the last row: after deleting row 4 of rows 0 to 4, row 3 is selected.
    reopenDetail();
    if (rowCount() > 0)
        DBGrid1->setCurrentRow(qMin(row, rowCount() - 1));
    return deleted;
}

QList<ui::FormCommand> BuildingsIntegratedCommands()
{
    // Returns a factory for each command. The inner lambda copies tab because the outer parameter
    // no longer exists when the command is finally run.
    const auto opening = [](int tab) {
        return [tab](QWidget *parent) -> QDialog * {
            ui::FormContext context = ui::FormContext::program();
            context.args.insert(QString::fromLatin1(TFrm_hzfw::kTabArgument), tab);
            return new TFrm_hzfw(context, parent);
        };
    };
    ui::FormCommand manage{u"房屋综合管理"_s, u"房屋综合管理"_s, opening(0)};
    manage.logText = u"进入房屋综合管理"_s;
    ui::FormCommand chart{u"房屋无形分析"_s, u"房屋无形分析"_s, opening(2)};
    chart.logText = u"进入房屋综合管理"_s;
    return {manage, chart};
}

}  // namespace quorin::summary

#include "moc_Frm_hzfw.cpp"
