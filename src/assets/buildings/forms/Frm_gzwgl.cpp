/*
 * Registers outdoor structures as cards: it lays out the fields, then checks, saves, changes,
 * deletes and prints what is typed in them. The constructor builds the widgets, fills their lists
 * and starts in the new-card mode; after that the overrides answer the frame when a mode is
 * entered, a list row is picked or a save is asked for. A card taken from the list or named by the
 * opener reaches the fields through loadCard, and adding, copying and modifying share
 * checkThenWrite. The frame's loaded card and the hidden id field belong together, so the code
 * that drops one also clears the other.
 */
#include "assets/buildings/forms/Frm_gzwgl.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "assets/buildings/logic/StructureClasses.h"
#include "assets/common/forms/CardFields.h"
#include "assets/common/forms/PicturePanel.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SharedQuery.h"
#include "core/data/Units.h"
#include "ui/forms/TabOrder.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridPrinting.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::buildings {

using assets::FieldText;
using assets::SetFieldText;

namespace {

// Serves both as an entry of the condition list and as the starting choice in buildFields, so the
// two cannot drift apart.
const QString kGzwglInUse = QStringLiteral("在用");

// A free function because its result is an argument of the base constructor, which runs before any
// member of the form exists.
assets::CardEditorBase::CardKind gzwglKind()
{
    assets::CardEditorBase::CardKind kind{QStringLiteral("室外构筑物"), QStringLiteral("请选择构筑物！"),
                                          QStringLiteral("该室外构筑物无修改记录")};
    kind.statusBar = QStringLiteral("StB_fwgl");
    kind.logCommand = QStringLiteral("SpeedButton4");
    kind.logCaption = QStringLiteral("日志查看");
    kind.logPanel = QStringLiteral("Panel2");
    kind.logExit = QStringLiteral("SpeedButton1");
    kind.printCaption = QStringLiteral("打卡片");
    return kind;
}

// Fills one tree item from a category and then descends into its children. The category code goes
// into the UserRole data of column 0, where the selection handler in buildTree reads it back; the
// two must use the same role and column.
void addGzwglClass(QTreeWidgetItem *item, const StructureClass &node)
{
    item->setText(0, node.caption);
    item->setData(0, Qt::UserRole, node.code);
    // Constructing the child with item as its parent both places it in the tree and hands over its
    // ownership. The recursion ends at a category without children, where the loop has nothing to
    // do.
    for (const StructureClass &child : node.children)
        addGzwglClass(new QTreeWidgetItem(item), child);
}

}  // namespace

// The order of the steps matters: the fields must exist before anything connects to them, the
// lists are filled before the department's change signal is connected, and the starting values
// come after the first clearing.
TFrm_gzwgl::TFrm_gzwgl(const ui::FormContext &context, QWidget *parent)
    : CardEditorBase(context, gzwglKind(), parent)
{
    setObjectName(QStringLiteral("Frm_gzwgl"));
    setWindowTitle(QStringLiteral("室外构筑物登记"));

    buildFields();
    setCataloguePage(buildTree());
    Pan_image = new assets::PicturePanel(QStringLiteral("设备照片"), QStringLiteral("fwtx"), this);

    addCardPrint(QStringLiteral("N1"), QStringLiteral("室外构筑物管理卡"), [this] { return printOf(StructurePrint::ManagementCard); });
    addCardPrint(QStringLiteral("N2"), QStringLiteral("室外构筑物增加单"), [this] { return printOf(StructurePrint::AdditionSlip); });
    connect(addCommand(QStringLiteral("SpeedButton10"), QStringLiteral("构筑物查询")), &QPushButton::clicked, this,
            &TFrm_gzwgl::openQuery);
    connect(addCommand(QStringLiteral("SpeedButton9"), QStringLiteral("图像浏览")), &QPushButton::clicked, this,
            &TFrm_gzwgl::showPicture);
    addCommand(QStringLiteral("SpeedButton7"), QStringLiteral("打印卡片"))->hide();

    cardListModel()->setCaptions({{QStringLiteral("code"), QStringLiteral("房屋编号")},
                                  {QStringLiteral("name"), QStringLiteral("房屋名称")}});
    cardList()->setColumnVisible(QStringLiteral("id"), false);
    setMainList(cardList());

    addGuidance({QStringLiteral("1.首先请选择您要进行的操作：新增、删除、修改；窗体打开，即为新增状态。"),
                 QStringLiteral("2.(1)新增：输入新增数据；(2)删除/修改：在左列表中选择要删除/修改的记录；(3)单击保存按钮，保存结果。")});

    // Runs before useoffice is connected to refillPersons, so filling the department list cannot
    // start a query for the responsible persons.
    fillChoosers();
    // textChanged is also emitted for setText, so the picture follows a code proposed by the form
    // as well as one typed by hand.
    connect(code, &QLineEdit::textChanged, Pan_image, &assets::PicturePanel::showCard);
    connect(code, &QLineEdit::returnPressed, this, &TFrm_gzwgl::searchByCode);
    // Enter moves on as Tab does, except in the code (its search), the measuring unit and the remarks
    for (QLineEdit *e : {classifyno, edname, housecard, engrossarea, voucher, usearea, total, Edit2})
        connect(e, &QLineEdit::returnPressed, this, [this] { ui::FocusNextInput(focusWidget()); });
    // QComboBox::lineEdit() is null for a box that is not editable, so a box may stand in this
    // list only if its field is built as an editable one.
    for (QComboBox *box : {structure, use, useoffice, outlaysource, usestate, dutyman})
        connect(box->lineEdit(), &QLineEdit::returnPressed, this, [this] { ui::FocusNextInput(focusWidget()); });
    // Fires for each change of the text, typed letters included, and each one queries the persons
    // of the department named so far.
    connect(useoffice, &QComboBox::currentTextChanged, this, &TFrm_gzwgl::refillPersons);
    // the registration and completion dates follow the build date until the operator types them
    ui::FollowDate(buildyear, optiondate);
    ui::FollowDate(buildyear, accountdate);

    // Must come before the values below: floor is not among the fields that survive a clearing, so
    // a value set earlier would be lost.
    clearFields();
    floor->setValue(0);
    // The build date is set first because the other two dates follow it. Set after them, it could
    // carry 1999-10-24 into the registration and completion dates, which are meant to start at
    // today.
    ui::SetDateText(buildyear, QStringLiteral("1999-10-24"));
    optiondate->setDate(QDate::currentDate());
    accountdate->setDate(QDate::currentDate());
    // Called directly so that the first mode gets the same preparation as a later change of mode.
    // The code field has just been cleared, which lets the highest code be proposed.
    modeEntered(Mode::New);
}

TFrm_gzwgl::~TFrm_gzwgl() = default;

// Describes each field once as card column, widget name, caption and, where needed, widget kind,
// choices and whether it survives a clearing. The field list creates the widgets from that, and
// the members are then pointed at them. A new field needs an entry here and, if other methods use
// it, a lookup below.
void TFrm_gzwgl::buildFields()
{
    using Field = assets::CardFieldList::Field;
    using W = assets::CardFieldList::Widget;
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Panel4"));
    const QStringList measures{QStringLiteral("米"),     QStringLiteral("延长米"), QStringLiteral("座/延长米"),
                               QStringLiteral("平方米"), QStringLiteral("立方米"), QStringLiteral("座/立方米"),
                               QStringLiteral("眼"),     QStringLiteral("条/米"),  QStringLiteral("座"),
                               QStringLiteral("座/米")};
    const QStringList conditions{kGzwglInUse,           QStringLiteral("未使用"),         QStringLiteral("不需用"),
                                 QStringLiteral("危房不能用"), QStringLiteral("有物无帐(盘盈)"), QStringLiteral("有帐无物(盘亏)")};
    // In the page's order, which is also the load order (the department before the responsible
    // person, whose list it refills); then the columns carried with the card, not shown. The
    // condition, the measuring unit and the dates stay when the fields are cleared.
    buildFieldList(StructureCardTable(),
                   {
                       Field{QStringLiteral("classifyno"), QStringLiteral("classifyno"), QStringLiteral("分 类 号：")},
                       Field{QStringLiteral("code"), QStringLiteral("code"), QStringLiteral("构筑物编号：")},
                       Field{QStringLiteral("name"), QStringLiteral("edname"), QStringLiteral("构筑物名称：")},
                       Field{QStringLiteral("structure"), QStringLiteral("structure"), QStringLiteral("构筑物结构：")},
                       Field{QStringLiteral("uses"), QStringLiteral("use"), QStringLiteral("用    途：")},
                       Field{QStringLiteral("field3"), QStringLiteral("units"), QStringLiteral("计量单位："), W::Chooser, measures, true},
                       Field{QStringLiteral("buildyear"), QStringLiteral("buildyear"), QStringLiteral("建置时间："), W::ByKind, {}, true},
                       Field{QStringLiteral("office"), QStringLiteral("useoffice"), QStringLiteral("使用部门：")},
                       Field{QStringLiteral("outlaysource"), QStringLiteral("outlaysource"), QStringLiteral("经费来源：")},
                       Field{QStringLiteral("housecard"), QStringLiteral("housecard"), QStringLiteral("建置宗地：")},
                       Field{QStringLiteral("engrossarea"), QStringLiteral("engrossarea"), QStringLiteral("占地面积：")},
                       Field{QStringLiteral("voucher"), QStringLiteral("voucher"), QStringLiteral("凭 证 号：")},
                       Field{QStringLiteral("usearea"), QStringLiteral("usearea"), QStringLiteral("数    量：")},
                       Field{QStringLiteral("total"), QStringLiteral("total"), QStringLiteral("造    价：")},
                       Field{QStringLiteral("optiondate"), QStringLiteral("optiondate"), QStringLiteral("登记日期:"), W::ByKind, {}, true},
                       Field{QStringLiteral("accountdate"), QStringLiteral("accountdate"), QStringLiteral("竣工日期："), W::ByKind, {}, true},
                       Field{QStringLiteral("usestate"), QStringLiteral("usestate"), QStringLiteral("现    状："), W::Chooser, conditions, true},
                       Field{QStringLiteral("dutyman"), QStringLiteral("dutyman"), QStringLiteral("责 任 人：")},
                       Field{QStringLiteral("field2"), QStringLiteral("Edit2"), QStringLiteral("所在地点：")},
                       Field{QStringLiteral("abstract"), QStringLiteral("Eabstract"), QStringLiteral("备    注："), W::Memo},
                       Field{QStringLiteral("floor"), QStringLiteral("floor"), {}, W::Spin, {}, false, QStringLiteral("1")},
                       Field{QStringLiteral("buildarea"), QStringLiteral("buildarea"), {}},
                       Field{QStringLiteral("account"), QStringLiteral("account"), {}},
                       Field{QStringLiteral("glclass"), QStringLiteral("glclass"), {}},
                       Field{QStringLiteral("field1"), QStringLiteral("edit1"), {}},
                   },
                   page);
    // The lookups go by card column, not by widget name: units is found under field3, edname under
    // name and use under uses. The type asked for has to be the one the field was built with.
    const assets::CardFieldList &fields = fieldList();
    classifyno = fields.as<QLineEdit>(QStringLiteral("classifyno"));
    code = fields.as<QLineEdit>(QStringLiteral("code"));
    edname = fields.as<QLineEdit>(QStringLiteral("name"));
    structure = fields.as<QComboBox>(QStringLiteral("structure"));
    use = fields.as<QComboBox>(QStringLiteral("uses"));
    units = fields.as<QComboBox>(QStringLiteral("field3"));
    buildyear = fields.as<ui::DateInput>(QStringLiteral("buildyear"));
    useoffice = fields.as<QComboBox>(QStringLiteral("office"));
    outlaysource = fields.as<QComboBox>(QStringLiteral("outlaysource"));
    housecard = fields.as<QLineEdit>(QStringLiteral("housecard"));
    engrossarea = fields.as<QLineEdit>(QStringLiteral("engrossarea"));
    voucher = fields.as<QLineEdit>(QStringLiteral("voucher"));
    usearea = fields.as<QLineEdit>(QStringLiteral("usearea"));
    total = fields.as<QLineEdit>(QStringLiteral("total"));
    optiondate = fields.as<ui::DateInput>(QStringLiteral("optiondate"));
    accountdate = fields.as<ui::DateInput>(QStringLiteral("accountdate"));
    usestate = fields.as<QComboBox>(QStringLiteral("usestate"));
    // Chosen once here. Since a clearing keeps the condition, this choice lasts until the operator
    // changes it or a card is loaded.
    usestate->setCurrentText(kGzwglInUse);
    dutyman = fields.as<QComboBox>(QStringLiteral("dutyman"));
    Edit2 = fields.as<QLineEdit>(QStringLiteral("field2"));
    Eabstract = fields.as<QPlainTextEdit>(QStringLiteral("abstract"));
    floor = fields.as<QSpinBox>(QStringLiteral("floor"));
    buildarea = fields.as<QLineEdit>(QStringLiteral("buildarea"));
    account = fields.as<QComboBox>(QStringLiteral("account"));
    glclass = fields.as<QComboBox>(QStringLiteral("glclass"));
    edit1 = fields.as<QComboBox>(QStringLiteral("field1"));
    // the card's row id, carried with it
    id = ui::NamedLineEdit("id", page);
    // id is not part of the field list, so neither clearing nor loading the fields touches it.
    // loadCard fills it, and modeEntered, modifyCard and deleteCard empty it by hand.
    id->hide();
    setCardPages(page);
}

// Builds the category tree and returns its panel without a parent; the constructor passes it on to
// the frame as the catalogue page.
QWidget *TFrm_gzwgl::buildTree()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("Panel3"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    TreeView1 = new QTreeWidget(panel);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const StructureClass &root : StructureClassTree())
        addGzwglClass(new QTreeWidgetItem(TreeView1), root);
    layout->addWidget(TreeView1, 1);
    // Reacts to the current item, so moving with the arrow keys fills in the class number just as
    // a click does. A category at any depth counts, roots included. The item is null when the tree
    // loses its current item, and the class number then stays as it is.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            classifyno->setText(item->data(0, Qt::UserRole).toString());
    });
    return panel;
}

// Loads the choices in one go and hands them to the fields by card column, so the keys here must
// match the columns named in buildFields.
void TFrm_gzwgl::fillChoosers()
{
    StructureChoices choices;
    // The result is not tested: if the load fails, choices is still empty and the boxes are given
    // empty lists, while the form opens all the same.
    run([&] { choices = LoadStructureChoices(db(), session()); });
    fieldList().fillCodeLists({{QStringLiteral("structure"), choices.structures},
                               {QStringLiteral("uses"), choices.uses},
                               {QStringLiteral("field1"), choices.secondLevel},
                               {QStringLiteral("glclass"), choices.levels},
                               {QStringLiteral("account"), choices.accounts},
                               {QStringLiteral("office"), choices.departments},
                               {QStringLiteral("outlaysource"), choices.fundings},
                               {QStringLiteral("dutyman"), choices.persons}});
}

// Checking and printing both read the fields through this method, so they work on the same values.
StructureTexts TFrm_gzwgl::typedTexts() const
{
    return fieldList().texts();
}

// ---------------------------------------------------------------------------------- modes, clearing, loading

void TFrm_gzwgl::clearFields()
{
    // the condition, the measuring unit and the dates stay; so does the loaded card
    whileLoading([this] {
        // Runs inside whileLoading, as loadCard does, so the frame can tell changes made by the
        // form from the operator's typing.
        fieldList().clear();
        code->setEnabled(true);
    });
}

// Resets what belongs to the previous mode and prepares the new one. The constructor calls it for
// the first mode; firstShown relies on it having run before a card is loaded.
void TFrm_gzwgl::modeEntered(Mode mode)
{
    // a mode starts without a card: a deletion or modification works on the card chosen in it
    dropLoadedCard();
    id->clear();
    // The change log is offered only in the modify mode, where an existing card is being worked
    // on.
    logCommand()->setVisible(mode == Mode::Modify);
    if (mode == Mode::New) {
        // With the earlier proposal forgotten, any text still in the code field counts as typed
        // and stays; only an empty field receives a new proposal.
        m_proposedCode.clear();
        proposeHighestCode();
    }
}

// Puts the highest code in use into the code field without overwriting the operator. If 0105 was
// proposed and still stands there, a newer highest code 0106 replaces it; if the operator has
// typed 0200, nothing happens. It runs on entering the new-card mode and at each activation, so it
// must be harmless to repeat.
void TFrm_gzwgl::proposeHighestCode()
{
    if (mode() != Mode::New)
        return;
    // what the operator typed stands; only an empty field or the earlier proposal is replaced
    const QString now = code->text();
    if (!now.isEmpty() && now != m_proposedCode)
        return;
    QString highest;
    // A failed query leaves both the field and the remembered proposal as they were, so the next
    // activation can try again.
    if (!run([&] { highest = HighestHouseCode(db(), unitScope()); }))
        return;
    // Remembered together with the text, since the comparison above is the only way to tell an
    // untouched proposal from a typed code.
    m_proposedCode = highest;
    code->setText(highest);
}

// Narrows the responsible persons to those of the chosen department. When a card is loaded this
// runs as its department is set, and the card's own person is written afterwards, which is why the
// field order in buildFields matters.
void TFrm_gzwgl::refillPersons()
{
    QStringList persons;
    // The old list is cleared only after the query has succeeded, so a failure leaves the box
    // usable.
    if (!run([&] { persons = ResponsiblePersons(db(), useoffice->currentText()); }))
        return;
    dutyman->clear();
    dutyman->addItems(persons);
    // Adding items to an empty combo box makes the first one current. Emptying the text again
    // keeps a person nobody chose from being saved with the card.
    dutyman->setCurrentText(QString());
}

// Shows a card in the fields. The row id is set separately because it lies outside the field list.
void TFrm_gzwgl::loadCard(const assets::CardValues &card)
{
    whileLoading([&] {
        id->setText(QString::number(card.id()));
        loadFields(card);
    });
}

// Reads the card afresh by its row id instead of trusting the list, which may be out of date. If
// the card is gone, the frame gets the message to show and the fields keep their contents.
void TFrm_gzwgl::cardListRowChosen(int row)
{
    // Cards are read in the scope of the visible units, the same as the list, so a listed row can
    // also be opened. The highest code is taken from unitScope() instead.
    const auto read = [this](int id) { return LoadStructure(db(), unitScopeOfVisibleUnits(), id); };
    if (const std::optional<assets::CardValues> card = cardOfListRow(row, read, QStringLiteral("该构筑物已不存在，请重新查询！")))
        loadCard(*card);
}

// Refreshes the form and then, if the opener named a card, goes on to modify it.
void TFrm_gzwgl::firstShown()
{
    refreshOnActivation();
    bool chosen = false;
    // The conversion fails when no card was passed or the argument is not a number; the form then
    // stays in the new-card mode.
    const int rowId = chosenCard().toInt(&chosen);
    if (!chosen)
        return;
    std::optional<assets::CardValues> card;
    run([&] { card = LoadStructure(db(), unitScopeOfVisibleUnits(), rowId); });
    // Covers both a failed read and a card that is missing or out of scope. The mode has not been
    // changed yet, so the form remains ready for a new card.
    if (!card)
        return;
    // The mode must change before the card is loaded: entering a mode drops the loaded card and
    // clears id, so the reverse order would lose the card just read.
    setMode(Mode::Modify);
    loadCard(*card);
}

// Qt sends ActivationChange when the window loses activation as well as when it gains it; the
// isActiveWindow() test keeps only the gain.
void TFrm_gzwgl::changeEvent(QEvent *event)
{
    CardEditorBase::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refreshOnActivation();
}

// The hint and the operator (the frame), the proposal of the new-card mode and the list.
void TFrm_gzwgl::refreshOnActivation()
{
    proposeHighestCode();
    // Lists the cards without a code filter, so a list narrowed by searchByCode is full again
    // after the next activation.
    searchCards(StructureList(unitScopeOfVisibleUnits()));
}

// Uses the same unit scope as proposeHighestCode, so the hint and the proposed code speak of the
// same units.
QString TFrm_gzwgl::maxNumberHint() const
{
    return HighestCodeHint(db(), unitScope());
}

void TFrm_gzwgl::searchByCode()
{
    // In the new-card mode the field holds the code of a card still to be created, so Enter must
    // not turn it into a search.
    if (mode() == Mode::New)
        return;
    searchCards(StructureCodeSearch(unitScopeOfVisibleUnits(), code->text()));
}

// ---------------------------------------------------------------------------------- saving

bool TFrm_gzwgl::checkThenWrite(StructureCommand command, const QString &question,
                                const std::function<void(const assets::CardValues &)> &write)
{
    // The fields are read once, before the question. What is written is therefore exactly what was
    // checked, as values converted by the check and not as raw texts. Checking first also spares
    // the operator from confirming input that is then refused.
    const StructureTexts texts = typedTexts();
    assets::CardValues typed;
    if (!run([&] { typed = CheckStructureInput(db(), texts, command, loadedCard()); }))
        return false;
    if (!confirm(ui::Question::Change, question))
        return false;
    return run([&] { write(typed); });
}

// After a new card or a copy the list shows every live structure card with it.
bool TFrm_gzwgl::newCards()
{
    if (!checkThenWrite(StructureCommand::New, QStringLiteral("要增加该记录吗？"),
                        [this](const assets::CardValues &typed) { InsertStructure(db(), session(), typed); }))
        return false;
    searchCards(StructureList(unitScopeOfVisibleUnits()));
    inform(QStringLiteral("保存成功!"));
    return true;
}

// Stores the values on screen as a further card. The loaded card takes part in the check but not
// in the write, and it stays loaded afterwards.
bool TFrm_gzwgl::saveAsCards()
{
    if (!checkThenWrite(StructureCommand::SaveAs, QStringLiteral("要另存该记录吗？"),
                        [this](const assets::CardValues &typed) { SaveStructureAs(db(), session(), typed); }))
        return false;
    searchCards(StructureList(unitScopeOfVisibleUnits()));
    inform(QStringLiteral("保存成功!"));
    return true;
}

// Hands over the card as loaded along with the typed values, so the write has both the old and the
// new state.
bool TFrm_gzwgl::modifyCard()
{
    if (!checkThenWrite(StructureCommand::Modify, QStringLiteral("要修改该记录吗？"),
                        [this](const assets::CardValues &typed) { ModifyStructure(db(), session(), loadedCard(), typed); }))
        return false;
    // the card is stored anew: a further save starts from a card chosen again
    dropLoadedCard();
    id->clear();
    // No search is needed here: the window becomes active again when the message closes, and
    // refreshOnActivation rebuilds the list.
    inform(QStringLiteral("修改成功!"));
    return true;
}

// Works on the loaded card only and ignores edits in the fields, so it needs no input check and
// does not use checkThenWrite.
bool TFrm_gzwgl::deleteCard()
{
    if (loadedCard().id() == 0) {
        inform(QStringLiteral("请选择要删除的记录！"));
        return false;
    }
    if (!confirm(ui::Question::Remove, QStringLiteral("要删除该记录吗？")))
        return false;
    // The card is dropped only after a successful deletion; after a failure it is still loaded and
    // the deletion can be repeated.
    if (!run([this] { DeleteStructure(db(), session(), loadedCard()); }))
        return false;
    dropLoadedCard();
    id->clear();
    inform(QStringLiteral("删除成功!"));
    return true;
}

// ---------------------------------------------------------------------------------- prints and other forms

assets::CardPrint TFrm_gzwgl::printOf(StructurePrint kind) const
{
    // the card names its unit: the loaded card's (the list holds every unit's), else the current one
    const QString unit = loadedCard().id() != 0 ? loadedCard().unit() : session().CurUnitCode;
    // Takes the texts from the fields, so edits that have not been saved appear on the print.
    return StructureCardPrint(kind, typedTexts(), PrintedUnitOf(db(), unit).line(), session().CurUserName);
}

void TFrm_gzwgl::openQuery()
{
    openCommand(QStringLiteral("N51"));
    refreshHint();
}

void TFrm_gzwgl::showPicture()
{
    // show() does nothing for a panel that is already open, so raise() is needed to bring it out
    // from behind other windows.
    Pan_image->show();
    Pan_image->raise();
}

}  // namespace quorin::buildings

#include "moc_Frm_gzwgl.cpp"
