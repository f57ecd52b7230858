/*
 * Shows equipment cards in one of several kinds, picked by the name of the command that opened the
 * form. kindOfCommand() turns that name into a kind, fills in what it keeps from a shared
 * remembered kind and stores the outcome for the next form. The constructor uses the kind for the
 * saved layout, the caption and the visible columns, and classFilter() hands its filter to the
 * frame. Tree pickers write class codes into the condition boxes. Editing and deleting first look
 * up the card behind the current grid row, then reopen the detail list so that it shows the stored
 * state.
 */
#include "summary/forms/Frm_hzsb.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "assets/common/forms/CardEditorBase.h"
#include "assets/common/forms/ClassTreeItems.h"
#include "core/data/Session.h"
#include "report/GridPrint.h"
#include "ui/forms/ClassChooser.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridExport.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

namespace {

IntegratedViews equipmentViews()
{
    IntegratedViews v;
    v.detailTab = u"设备明细"_s;
    v.comparisonTab = u"设备明细对比"_s;
    v.chartTab = u"比重分析"_s;
    v.clearedInputs = {u"classifyno"_s, u"code"_s, u"edname"_s, u"startdate"_s, u"enddate"_s};
    v.noticeText = u"正在统计设备类数据"_s;
    return v;
}

// The kind of the command that opens the form: what it presets, or what the last equipment command
// left where it keeps that.
EquipmentKind kindOfCommand(const QString &command)
{
    // A form opened without the argument gets an empty name and is treated as the general
    // equipment command.
    EquipmentKind kind = EquipmentKindOf(command.isEmpty() ? u"设备综合管理"_s : command);
    EquipmentKind &remembered = TFrm_hzsb::rememberedKind();
    // The two flags work separately, so a command may keep the text and still bring its own
    // filter. Example: after a command with text A, one with only keepsKind set opens with text A
    // and its own filter, and both are remembered in turn.
    if (kind.keepsKind)
        kind.kindText = remembered.kindText;
    if (kind.keepsFilter)
        kind.filter = remembered.filter;
    // Written back even when the values were inherited, so the next command that keeps them
    // continues from this one.
    remembered.kindText = kind.kindText;
    remembered.filter = kind.filter;
    return kind;
}

// The commands opened by the side panel and the home page show the kind as their caption.
bool captionIsKind(const EquipmentKind &kind)
{
    return kind.menu.isEmpty();
}

}  // namespace

// The static object is created at the first call and shared by all forms until the program ends.
// It is returned by reference because kindOfCommand() writes through it. Before an equipment
// command has been opened, it holds a default-constructed kind.
EquipmentKind &TFrm_hzsb::rememberedKind()
{
    static EquipmentKind kind;
    return kind;
}

TFrm_hzsb::TFrm_hzsb(const ui::FormContext &context, QWidget *parent)
    : IntegratedForm(context, parent, u"Frm_hzsb"_s, EquipmentFormCaption(), EquipmentIntegratedDesign(), equipmentViews())
{
    // Settled before setSavedLayout() and build(), because the layout name and classFilter()
    // depend on it.
    m_kind = kindOfCommand(args().value(QString::fromLatin1(kKindArgument)).toString());
    setSavedLayout(m_kind.kindText);
    build(QList<Tool>{
        {u"ToolButton7"_s, u"  查 询  "_s, [this] {
             hidePickers();
             chooseListUnit();
         }},
    } + listTools([this] { preview(); }, windowTitle()));
    // Changed only after listTools() has been given windowTitle(), so the list title passed there
    // is the form's general caption and not the kind.
    if (captionIsKind(m_kind) && !m_kind.kindText.isEmpty())
        setWindowTitle(m_kind.kindText);
    addShortcut(QKeySequence(u"Ctrl+P"_s), [this] { printList(); });
    addShortcut(QKeySequence(u"Ctrl+Q"_s), [this] { close(); });
    addShortcut(QKeySequence(u"Ctrl+M"_s), [this] { editCard(); });
    addShortcut(QKeySequence(u"Ctrl+D"_s), [this] { deleteCard(); });
    switchKind();
}

QWidget *TFrm_hzsb::makeConditionInput(const ConditionField &field, QWidget *parent)
{
    if (field.input == u"class11"_s) {
        // no class chosen at first
        QComboBox *box = ui::NamedComboBox("class11", parent, EquipmentClass11Items());
        // Index -1 drops the selection; the empty text also clears the edit field if the box is
        // editable.
        box->setCurrentIndex(-1);
        box->setCurrentText(QString());
        return box;
    }
    // The pointer from toLatin1() is valid only until the end of this statement. It may be passed
    // on like this but must not be stored in a variable first.
    if (field.input == u"code"_s || field.input == u"edname"_s)
        return ui::NamedComboBox(field.input.toLatin1().constData(), parent);
    return IntegratedForm::makeConditionInput(field, parent);
}

QWidget *TFrm_hzsb::conditionExtras(const ConditionField &field, QWidget *parent)
{
    if (field.input == u"classifyno"_s) {
        auto *chooser = new ui::ClassChooser(parent);
        gb = chooser->gb;
        jy = chooser->jy;
        // Both trees have to exist before setPickers() hands them to the chooser. gb and jy above
        // point to buttons that belong to the chooser.
        TreeView2 = picker("TreeView2", NationalClassTree());
        TreeView3 = picker("TreeView3", EducationClassTree());
        chooser->setPickers(TreeView2, TreeView3);
        // Only the national tree loads further rows on a click; the education tree keeps the nodes
        // it was filled with. A choice in either reaches putClass() through the chooser's signal.
        connect(TreeView2, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { loadCatalogue(item); });
        connect(chooser, &ui::ClassChooser::classChosen, this, &TFrm_hzsb::putClass);
        return chooser;
    }
    if (field.input == u"Edit1"_s) {
        TreeView4 = picker("TreeView4", IndustryClassTree());
        connect(TreeView4, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) { pickIndustry(item); });
        QPushButton *dots = commandButton(u"Button3"_s, u"...."_s, [this] { showIndustryPicker(); }, parent);
        dots->setMaximumWidth(32);
        return dots;
    }
    return nullptr;
}

// Makes a hidden tool window owned by the form, filled with the given nodes and ready for a button
// to show it.
QTreeWidget *TFrm_hzsb::picker(const char *name, const QList<assets::ClassNode> &nodes)
{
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

void TFrm_hzsb::hidePickers()
{
    // A tree is made only when conditionExtras() is called for its field, so a pointer may still
    // be null.
    for (QTreeWidget *tree : {TreeView2, TreeView3, TreeView4})
        if (tree)
            tree->hide();
}

void TFrm_hzsb::showIndustryPicker()
{
    showPicker(TreeView4, findChild<QPushButton *>(u"Button3"_s));
}

void TFrm_hzsb::loadCatalogue(QTreeWidgetItem *item)
{
    // A two-character code such as 03 passes the test below, while 0301 stops there. Existing
    // children prevent a second load; a class whose query gave no rows is asked again on the next
    // click.
    const QString code = item->data(0, Qt::UserRole).toString();
    // the catalogue rows of a class are added once, under the class (not under a group)
    if (item->parent() == nullptr || item->childCount() > 0 || code.size() != 2)
        return;
    QList<assets::ClassNode> rows;
    // The rows go into a local list first, so a failed query leaves the tree as it was.
    if (!run([&] { rows = CatalogueClassesUnder(db(), code); }))
        return;
    for (const assets::ClassNode &row : rows) {
        QTreeWidgetItem *child = assets::ClassTreeItem(row, false);
        child->setText(0, row.name);
        item->addChild(child);
    }
    item->setExpanded(true);
}

void TFrm_hzsb::putClass(const QString &code)
{
    // The cast relies on classifyno keeping the base class's line edit, unlike code and edname,
    // which makeConditionInput() turns into combo boxes.
    auto *edit = qobject_cast<QLineEdit *>(conditionInput(u"classifyno"_s));
    edit->setText(code);
    hidePickers();
    edit->setFocus();
}

void TFrm_hzsb::pickIndustry(QTreeWidgetItem *item)
{
    if (!item)
        return;
    qobject_cast<QLineEdit *>(conditionInput(u"Edit1"_s))->setText(item->data(0, Qt::UserRole).toString());
    TreeView4->hide();
}

void TFrm_hzsb::switchKind()
{
    // The two column sets exclude each other: one flag shows the vehicle fields and hides the
    // computer fields, or the reverse.
    const bool vehicle = IsVehicleKind(m_kind.kindText);
    PageControl2->setTabText(0, vehicle ? u"交通明细"_s : u"设备明细"_s);
    PageControl2->setTabText(1, vehicle ? u"交通明细对比"_s : u"设备明细对比"_s);
    for (const QString &field : VehicleFields())
        DBGrid1->setColumnVisible(field, vehicle);
    for (const QString &field : ComputerFields())
        DBGrid1->setColumnVisible(field, !vehicle);
}

void TFrm_hzsb::detailOpened()
{
    // the kind's columns override the saved layout
    switchKind();
}

bool TFrm_hzsb::preview()
{
    // the vehicle kind previews the vehicle list
    return showList(IsVehicleKind(m_kind.kindText) ? VehiclePrintDesign() : design(), false);
}

bool TFrm_hzsb::editCard()
{
    // Switches to the detail list first, so that the row checks and the current row refer to it
    // and not to the comparison.
    useList(0);
    if (!hasRows() || DBGrid1->currentRow() < 0)
        return false;
    SummaryEquipmentCard card;
    // Unit and card number together find the card. Both are trimmed so that padding in the cells
    // does not reach the lookup.
    const QString unit = DBGrid1->currentValue(u"dwbm"_s).toString().trimmed();
    const QString number = DBGrid1->currentValue(u"fixtureno"_s).toString().trimmed();
    if (!run([&] { card = SummaryEquipmentCardOf(db(), unitScopeOfVisibleUnits(), unit, number); }))
        return false;
    // The editor command is chosen by the class number of the card just read, which is why the
    // lookup comes first.
    const bool opened = openCommand(EquipmentEditorCommand(card.classifyno),
                                    {{QString::fromLatin1(assets::CardEditorBase::kCardArgument), card.number}});
    // Done whether or not the editor opened; opened only decides the return value.
    reopenDetail();
    return opened;
}

bool TFrm_hzsb::deleteCard()
{
    useList(0);
    if (!hasRows() || DBGrid1->currentRow() < 0)
        return false;
    // Kept now, because reopenDetail() fills the grid again and the old position would be lost.
    const int row = DBGrid1->currentRow();
    SummaryEquipmentCard card;
    const QString unit = DBGrid1->currentValue(u"dwbm"_s).toString().trimmed();
    const QString number = DBGrid1->currentValue(u"fixtureno"_s).toString().trimmed();
    if (!run([&] { card = SummaryEquipmentCardOf(db(), unitScopeOfVisibleUnits(), unit, number); }))
        return false;
    // The question is worded from the loaded card, and the deletion below uses that card's id, so
    // the card named to the user is the one removed.
    if (!confirm(ui::Question::Remove, DeleteEquipmentQuestion(card)))
        return false;
    const bool deleted = run([&] { DeleteSummaryEquipmentCard(db(), unitScopeOfVisibleUnits(), card.id); });
    reopenDetail();
    // Keeps the cursor near the deleted card. With 10 rows, deleting row 9 leaves 9 rows and
    // min(9, 8) selects row 8; deleting row 3 selects row 3 again. An empty list gets no current
    // row.
    if (rowCount() > 0)
        DBGrid1->setCurrentRow(qMin(row, rowCount() - 1));
    return deleted;
}

QList<ui::FormCommand> EquipmentIntegratedCommands()
{
    QList<ui::FormCommand> commands;
    for (const EquipmentKind &kind : EquipmentKinds()) {
        // The factory captures this name by value because it runs long after the loop. The form
        // reads it back through kKindArgument, and kindOfCommand() looks the kind up by it.
        const QString name = kind.command;
        ui::FormCommand command;
        command.name = name;
        command.caption = kind.caption;
        command.menu = kind.menu;
        command.logText = kind.logText;
        command.factory = [name](QWidget *parent) -> QDialog * {
            ui::FormContext context = ui::FormContext::program();
            context.args.insert(QString::fromLatin1(TFrm_hzsb::kKindArgument), name);
            return new TFrm_hzsb(context, parent);
        };
        commands << command;
    }
    return commands;
}

}  // namespace quorin::summary

#include "moc_Frm_hzsb.cpp"
