/*
 * Keeps the register of intangible assets on the card frame, with the loaded card as the state its
 * commands share. The constructor builds the fields and the type tree and enters the add mode; the
 * other modes fill the list, and a chosen row replaces the fields with the stored asset and locks
 * its number. Adding, copying and modifying all pass through checkThenWrite, which checks the
 * typed texts, asks, and writes. Modifying and deleting drop the loaded card once the write has
 * succeeded.
 */
#include "assets/intangible/forms/Frm_wxgl.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "assets/common/forms/CardFields.h"
#include "assets/intangible/logic/IntangibleCards.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/TabOrder.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::intangible {

using namespace Qt::StringLiterals;

namespace {

// The tree items carry their node's number under this role; treeItem writes it and typeChosen
// reads it to tell types from names.
constexpr int kNumberRole = Qt::UserRole;

// Besides the register's kind and two messages, this names the widgets of the change log.
// modeEntered shows the log command in the modify mode and hides it otherwise.
assets::CardEditorBase::CardKind wxglKind()
{
    assets::CardEditorBase::CardKind kind{IntangibleKind(), u"请选择一条记录！"_s, u"无修改记录"_s};
    kind.statusBar = u"StatusBar1"_s;
    kind.logCommand = u"SpeedButton4"_s;
    kind.logCaption = u"日志查看"_s;
    kind.logPanel = u"Panel2"_s;
    kind.logExit = u"SpeedButton1"_s;
    return kind;
}

// Builds the item with its whole branch by calling itself for the children. A parent item owns its
// children and the tree owns the top item, so nothing here is deleted by hand.
QTreeWidgetItem *treeItem(const TypeNode &node)
{
    auto *item = new QTreeWidgetItem(QStringList{node.caption});
    item->setData(0, kNumberRole, node.number);
    for (const TypeNode &child : node.children)
        item->addChild(treeItem(child));
    return item;
}

}  // namespace

Tfrm_wxgl::Tfrm_wxgl(const ui::FormContext &context, QWidget *parent) : CardEditorBase(context, wxglKind(), parent)
{
    setObjectName(u"frm_wxgl"_s);
    setWindowTitle(u"无形资产管理"_s);

    buildFields();
    setCataloguePage(buildTree());
    connect(addCommand(u"SpeedButton7"_s, u"打印卡片"_s), &QPushButton::clicked, this, &Tfrm_wxgl::printCard);
    connect(addCommand(u"SpeedButton8"_s, u"后续管理"_s), &QPushButton::clicked, this, &Tfrm_wxgl::openFollowUp);

    cardListModel()->setCaptions({{u"code"_s, u"编号"_s}, {u"name"_s, u"名称"_s}});
    cardList()->setColumnVisible(u"id"_s, false);
    setMainList(cardList());

    addGuidance({u"操作指南："_s, u"1.首先请选择您要进行的操作：新增、删除、修改；窗体打开，即为新增状态。"_s,
                 u"2.(1)新增：输入新增数据；(2)删除/修改：在左列表中选择要删除/修改的记录；(3)保存结果。"_s});
    // Clearing keeps both dates, so they are given their first value here and one typed for an
    // asset stays for the next.
    for (ui::DateInput *date : {optiondate, accountdate})
        date->setDate(QDate::currentDate());
    // the two code lists are read again each time the window becomes active
    ui::RefreshWhenShownOrActivated(this, [this] { fillChoosers(); });
    clearFields();
    // Called by hand because the frame's constructor cannot reach this override. It needs the
    // number box and the log command, so it stands at the end.
    modeEntered(Mode::New);
}

Tfrm_wxgl::~Tfrm_wxgl() = default;

void Tfrm_wxgl::buildFields()
{
    using Field = assets::CardFieldList::Field;
    using W = assets::CardFieldList::Widget;
    auto *page = new QWidget;
    page->setObjectName(u"Panel1"_s);
    // In the page's order; the hidden boxes are carried with the asset, not shown. Clearing keeps
    // the class and the two dates.
    buildFieldList(IntangibleCardTable(),
                   {
                       Field{u"classifyno"_s, u"classifyno"_s, u"分 类 号："_s, W::Line, {}, true},
                       Field{u"wxname"_s, u"wxname"_s, u"资产类型："_s},
                       Field{u"code"_s, u"code"_s, u"编    号："_s},
                       Field{u"name"_s, u"name"_s, u"名    称："_s},
                       Field{u"price"_s, u"price"_s, u"价    值："_s},
                       Field{u"jyzl"_s, u"jyzl"_s, u"经营类型："_s, W::Chooser, {u"经营性"_s, u"非经营性"_s}},
                       Field{u"qdfs"_s, u"qdfs"_s, u"取得方式："_s, W::Chooser,
                             {u"购入"_s, u"自创"_s, u"投入"_s, u"捐赠"_s, u"补债"_s, u"协作"_s}},
                       Field{u"voucher"_s, u"voucher"_s, u"凭 证 号："_s},
                       Field{u"office2"_s, u"office2"_s, u"二级部门："_s, W::Chooser},
                       Field{u"dutyman"_s, u"dutyman"_s, u"责 任 人："_s, W::Chooser},
                       Field{u"optiondate"_s, u"optiondate"_s, u"登记日期："_s, W::Date, {}, true},
                       Field{u"accountdate"_s, u"accountdate"_s, u"报帐日期："_s, W::Date, {}, true},
                       Field{u"bz"_s, u"bz"_s, u"摘    要："_s, W::Memo},
                       Field{u"zlmc"_s, u"zlmc"_s, {}},
                       Field{u"syqs"_s, u"syqs"_s, {}, W::Line, {}, false, u"1"_s},
                       Field{u"tsqs"_s, u"tsqs"_s, {}, W::Line, {}, false, u"1"_s},
                       Field{u"tdlyfs"_s, u"tdlyfs"_s, {}},
                   },
                   page);
    const assets::CardFieldList &fields = fieldList();
    classifyno = fields.as<QLineEdit>(u"classifyno"_s);
    classifyno->setText(IntangibleClass());
    classifyno->setReadOnly(true);
    wxname = fields.as<QLineEdit>(u"wxname"_s);
    code = fields.as<QLineEdit>(u"code"_s);
    name = fields.as<QLineEdit>(u"name"_s);
    price = fields.as<QLineEdit>(u"price"_s);
    // Empty text passes, and "12.50" can be typed, while the minus of "-5" or the comma of "1,200"
    // is refused at the key. A validator does not hold back text set by code, such as a loaded
    // value.
    price->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9.]*"_s), price));
    jyzl = fields.as<QComboBox>(u"jyzl"_s);
    qdfs = fields.as<QComboBox>(u"qdfs"_s);
    voucher = fields.as<QLineEdit>(u"voucher"_s);
    office2 = fields.as<QComboBox>(u"office2"_s);
    dutyman = fields.as<QComboBox>(u"dutyman"_s);
    optiondate = fields.as<ui::DateInput>(u"optiondate"_s);
    accountdate = fields.as<ui::DateInput>(u"accountdate"_s);
    bz = fields.as<QPlainTextEdit>(u"bz"_s);
    // The memo bz is not in this list, so Enter keeps its meaning of a new line there. An editable
    // chooser has a line edit inside it that can receive the keys, which is why the filter is set
    // on that as well.
    for (QWidget *field : std::initializer_list<QWidget *>{classifyno, wxname, code, name, price, jyzl, qdfs, voucher, office2,
                                                           dutyman, optiondate, accountdate}) {
        field->installEventFilter(this);
        if (auto *box = qobject_cast<QComboBox *>(field); box && box->lineEdit())
            box->lineEdit()->installEventFilter(this);
    }
    setCardPages(page);
}

QWidget *Tfrm_wxgl::buildTree()
{
    auto *panel = new QWidget;
    panel->setObjectName(u"Panel_tree"_s);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    TreeView1 = new QTreeWidget(panel);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->addTopLevelItem(treeItem(IntangibleTypeTree()));
    // Depth 0 opens the top node alone: its direct children can be seen, and their own branches
    // stay closed.
    TreeView1->expandToDepth(0);
    layout->addWidget(TreeView1, 1);
    connect(TreeView1, &QTreeWidget::itemClicked, this, &Tfrm_wxgl::typeChosen);
    // Covers moves by keyboard, which send no click; itemClicked covers a click on the node that
    // is already current. The item may be null here, when the tree is left without a current node,
    // and typeChosen passes over that.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, &Tfrm_wxgl::typeChosen);
    return panel;
}

void Tfrm_wxgl::typeChosen(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // a type node gives the type and empties the name; a name node gives the name
    if (item->data(0, kNumberRole).toLongLong() <= 17000000) {
        wxname->setText(item->text(0));
        name->clear();
    } else {
        name->setText(item->text(0));
    }
}

// The search goes through all levels for the exact caption and takes the first match; a caption
// not in the tree changes nothing.
void Tfrm_wxgl::chooseType(const QString &caption)
{
    const QList<QTreeWidgetItem *> found = TreeView1->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    if (!found.isEmpty()) {
        TreeView1->setCurrentItem(found.constFirst());
        // Setting the current item sends no signal if that node is current already, so the choice
        // is made directly too. A second run with the same node gives the same texts.
        typeChosen(found.constFirst());
    }
}

// If the lists cannot be read, c stays empty and both choosers are left without entries.
void Tfrm_wxgl::fillChoosers()
{
    IntangibleChoices c;
    run([&] { c = LoadIntangibleChoices(db()); });
    fieldList().fillCodeLists({{u"office2"_s, c.secondLevel}, {u"dutyman"_s, c.persons}});
    // the boxes start empty at each activation
    office2->setCurrentIndex(-1);
    office2->setEditText(QString());
    dutyman->setCurrentIndex(-1);
    dutyman->setEditText(QString());
}

bool Tfrm_wxgl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == classifyno) {
            // the class box: Enter reads the list again in the delete and modify modes
            if (mode() != Mode::New && (key == Qt::Key_Return || key == Qt::Key_Enter))
                refreshList();
            // Returns before the frame's filter and before the step to the next field: keys in the
            // class box go on to the box itself.
            return false;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::FocusNextInput(focusWidget());
            return true;
        }
    }
    return CardEditorBase::eventFilter(watched, event);
}

void Tfrm_wxgl::refreshList()
{
    searchCards(IntangibleList(classifyno->text(), unitScope()));
}

void Tfrm_wxgl::clearFields()
{
    clearLoadedCard();
}

// Sets the number box afresh for the mode, which also undoes the lock cardListRowChosen puts on
// it: open for a new asset, read only for a modification, disabled for a deletion.
void Tfrm_wxgl::modeEntered(Mode entered)
{
    logCommand()->setVisible(entered == Mode::Modify);
    // the number of a stored asset is not changed: its change records and items stay under it
    code->setReadOnly(entered == Mode::Modify);
    code->setEnabled(entered != Mode::Delete);
    if (entered != Mode::New)
        refreshList();
}

// A row whose asset cannot be read leaves the screen untouched. Otherwise the fields are cleared
// before loading, so nothing of the earlier card is mixed into the new one. The lock on the number
// is also what saveAsCards looks at.
void Tfrm_wxgl::cardListRowChosen(int row)
{
    const auto read = [this](int id) { return LoadIntangible(db(), unitScope(), id); };
    const std::optional<assets::CardValues> card = cardOfListRow(row, read, IntangibleCardTable().goneMessage);
    if (!card)
        return;
    clearFields();
    loadFields(*card);
    code->setReadOnly(true);
}

QHash<QString, QString> Tfrm_wxgl::typedTexts() const
{
    return fieldList().texts();
}

// The texts are taken once, so what was checked is what write receives, whatever the question lets
// happen in between. The check comes first: values that would be refused are not asked about.
// False means refused, declined or failed, and the caller then keeps its loaded card.
bool Tfrm_wxgl::checkThenWrite(IntangibleCommand command, const QString &question,
                               const std::function<void(const QHash<QString, QString> &)> &write)
{
    const QHash<QString, QString> texts = typedTexts();
    if (!run([&] { CheckIntangibleSave(db(), texts, command, loadedCard()); }))
        return false;
    if (!confirm(ui::Question::Change, question))
        return false;
    return run([&] { write(texts); });
}

bool Tfrm_wxgl::newCards()
{
    return checkThenWrite(IntangibleCommand::New, u"要增加该记录吗？"_s,
                          [this](const QHash<QString, QString> &texts) { InsertIntangible(db(), session(), texts); });
}

bool Tfrm_wxgl::saveAsCards()
{
    // a copy is made of a stored asset, not of fields typed for a new one
    if (loadedCard().id() == 0) {
        showError(u"在增加状态，不能进行另存为操作!"_s);
        return false;
    }
    // The loaded asset's number stands read only: the copy's number is typed in its place, and
    // until it is the save-as asks for it.
    if (code->isReadOnly()) {
        code->setReadOnly(false);
        code->clear();
    }
    return checkThenWrite(IntangibleCommand::SaveAs, u"要增加该记录吗？"_s,
                          [this](const QHash<QString, QString> &texts) { SaveIntangibleAs(db(), session(), texts); });
}

bool Tfrm_wxgl::modifyCard()
{
    if (loadedCard().id() == 0) {
        showError(u"请选择要修改的记录！"_s);
        return false;
    }
    // A warning about the number, asked ahead of the usual question in checkThenWrite; declining
    // either one writes nothing.
    if (!confirm(ui::Question::Change, u"不能修改编号，否则会引起数据错误！"_s))
        return false;
    if (!checkThenWrite(IntangibleCommand::Modify, u"要修改该记录吗？"_s,
                        [this](const QHash<QString, QString> &texts) { UpdateIntangible(db(), session(), loadedCard(), texts); }))
        return false;
    // Reached after a successful write. A refusal or a "no" returns earlier and keeps the card, so
    // the user can correct the values and save again.
    dropLoadedCard();
    return true;
}

bool Tfrm_wxgl::deleteCard()
{
    if (!deleteLoadedCard(loadedCard().id(), [this] { DeleteIntangible(db(), session(), loadedCard()); }))
        return false;
    dropLoadedCard();
    return true;
}

void Tfrm_wxgl::printCard()
{
    // A loaded asset is printed under its own unit, which may differ from the current one; without
    // a loaded card, or if its unit is empty, the session's unit is used. The texts come from the
    // screen, so unsaved changes are printed too.
    const QString unit = loadedCard().id() != 0 && !loadedCard().unit().isEmpty() ? loadedCard().unit() : session().CurUnitCode;
    const QHash<QString, QString> texts = typedTexts();
    report::LaidOutDocument document;
    if (run([&] { document = IntangibleCardDocument(db(), unit, texts); }))
        preview(document, true);
}

void Tfrm_wxgl::openFollowUp()
{
    // The window is found by this text, which is also the title TFrm_wxfj gives itself.
    openCommand(u"无形资产后续管理"_s);
}

}  // namespace quorin::intangible

#include "moc_Frm_wxgl.cpp"
