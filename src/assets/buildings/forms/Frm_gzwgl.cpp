#include "assets/buildings/forms/Frm_gzwgl.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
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
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridPrinting.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::buildings {

using assets::FieldText;
using assets::SetFieldText;

namespace {

const QString kGzwglInUse = QStringLiteral("在用");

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

void addGzwglClass(QTreeWidgetItem *item, const StructureClass &node)
{
    item->setText(0, node.caption);
    item->setData(0, Qt::UserRole, node.code);
    for (const StructureClass &child : node.children)
        addGzwglClass(new QTreeWidgetItem(item), child);
}

}  // namespace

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

    // the two lines of guidance above the status bar
    if (auto *outer = qobject_cast<QVBoxLayout *>(layout())) {
        for (const QString &text : {QStringLiteral("1.首先请选择您要进行的操作：新增、删除、修改；窗体打开，即为新增状态。"),
                                    QStringLiteral("2.(1)新增：输入新增数据；(2)删除/修改：在左列表中选择要删除/修改的记录；(3)单击保存按钮，保存结果。")})
            outer->insertWidget(outer->count() - 1, new QLabel(text, this));
    }

    fillChoosers();
    bindFields();
    connect(code, &QLineEdit::textChanged, Pan_image, &assets::PicturePanel::showCard);
    connect(code, &QLineEdit::returnPressed, this, &TFrm_gzwgl::searchByCode);
    // Enter moves on as Tab does, except in the code (its search), the measuring unit and the remarks
    for (QLineEdit *e : {classifyno, edname, housecard, engrossarea, voucher, usearea, total, Edit2})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    for (QComboBox *box : {structure, use, useoffice, outlaysource, usestate, dutyman})
        connect(box->lineEdit(), &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(useoffice, &QComboBox::currentTextChanged, this, &TFrm_gzwgl::refillPersons);
    connect(buildyear, &QDateEdit::editingFinished, this, [this] {
        optiondate->setDate(buildyear->date());
        accountdate->setDate(buildyear->date());
    });

    clearFields();
    floor->setValue(0);
    ui::SetDateText(buildyear, QStringLiteral("1999-10-24"));
    optiondate->setDate(QDate::currentDate());
    accountdate->setDate(QDate::currentDate());
    modeEntered(Mode::New);
}

TFrm_gzwgl::~TFrm_gzwgl() = default;

void TFrm_gzwgl::buildFields()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Panel4"));
    classifyno = ui::NamedLineEdit("classifyno", page);
    code = ui::NamedLineEdit("code", page);
    edname = ui::NamedLineEdit("edname", page);
    structure = ui::NamedComboBox("structure", page);
    use = ui::NamedComboBox("use", page);
    units = ui::NamedComboBox("units", page,
                              {QStringLiteral("米"), QStringLiteral("延长米"), QStringLiteral("座/延长米"),
                               QStringLiteral("平方米"), QStringLiteral("立方米"), QStringLiteral("座/立方米"),
                               QStringLiteral("眼"), QStringLiteral("条/米"), QStringLiteral("座"), QStringLiteral("座/米")});
    units->setCurrentText(QString());
    buildyear = ui::NamedDateEdit("buildyear", page);
    useoffice = ui::NamedComboBox("useoffice", page);
    outlaysource = ui::NamedComboBox("outlaysource", page);
    housecard = ui::NamedLineEdit("housecard", page);
    engrossarea = ui::NamedLineEdit("engrossarea", page);
    voucher = ui::NamedLineEdit("voucher", page);
    usearea = ui::NamedLineEdit("usearea", page);
    total = ui::NamedLineEdit("total", page);
    optiondate = ui::NamedDateEdit("optiondate", page);
    accountdate = ui::NamedDateEdit("accountdate", page);
    usestate = ui::NamedComboBox("usestate", page,
                                 {kGzwglInUse, QStringLiteral("未使用"), QStringLiteral("不需用"), QStringLiteral("危房不能用"),
                                  QStringLiteral("有物无帐(盘盈)"), QStringLiteral("有帐无物(盘亏)")});
    usestate->setCurrentText(kGzwglInUse);
    dutyman = ui::NamedComboBox("dutyman", page);
    Edit2 = ui::NamedLineEdit("Edit2", page);
    Eabstract = new QPlainTextEdit(page);
    Eabstract->setObjectName(QStringLiteral("Eabstract"));
    Eabstract->setTabChangesFocus(true);

    id = ui::NamedLineEdit("id", page);
    floor = new QSpinBox(page);
    floor->setObjectName(QStringLiteral("floor"));
    floor->setRange(0, 100);
    buildarea = ui::NamedLineEdit("buildarea", page);
    account = ui::NamedComboBox("account", page);
    glclass = ui::NamedComboBox("glclass", page);
    edit1 = ui::NamedComboBox("edit1", page);
    for (QWidget *hidden : std::initializer_list<QWidget *>{id, floor, buildarea, account, glclass, edit1})
        hidden->hide();

    assets::LayOutCardPage(page,
                           {{QStringLiteral("分 类 号："), classifyno}, {QStringLiteral("构筑物编号："), code},
                            {QStringLiteral("构筑物名称："), edname}, {QStringLiteral("构筑物结构："), structure},
                            {QStringLiteral("用    途："), use},       {QStringLiteral("计量单位："), units},
                            {QStringLiteral("建置时间："), buildyear}, {QStringLiteral("使用部门："), useoffice},
                            {QStringLiteral("经费来源："), outlaysource}, {QStringLiteral("建置宗地："), housecard},
                            {QStringLiteral("占地面积："), engrossarea}, {QStringLiteral("凭 证 号："), voucher},
                            {QStringLiteral("数    量："), usearea},   {QStringLiteral("造    价："), total},
                            {QStringLiteral("登记日期:"), optiondate}, {QStringLiteral("竣工日期："), accountdate},
                            {QStringLiteral("现    状："), usestate},  {QStringLiteral("责 任 人："), dutyman},
                            {QStringLiteral("所在地点："), Edit2}},
                           Eabstract, QStringLiteral("备    注："));
    setCardPages(page);
}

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
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            classifyno->setText(item->data(0, Qt::UserRole).toString());
    });
    return panel;
}

void TFrm_gzwgl::fillChoosers()
{
    StructureChoices choices;
    run([&] { choices = LoadStructureChoices(db(), session()); });
    ui::FillChooser(structure, choices.structures);
    ui::FillChooser(use, choices.uses);
    ui::FillChooser(edit1, choices.secondLevel);
    ui::FillChooser(glclass, choices.levels);
    ui::FillChooser(account, choices.accounts);
    ui::FillChooser(useoffice, choices.departments);
    ui::FillChooser(outlaysource, choices.fundings);
    ui::FillChooser(dutyman, choices.persons);
    for (QComboBox *box : {structure, use, edit1, glclass, account, useoffice, outlaysource, dutyman})
        box->setCurrentText(QString());
}

QList<QPair<QString, QWidget *>> TFrm_gzwgl::columnFields() const
{
    // the load order: the department before the responsible person, whose list it refills
    return {{QStringLiteral("classifyno"), classifyno}, {QStringLiteral("code"), code},
            {QStringLiteral("name"), edname},             {QStringLiteral("usestate"), usestate},
            {QStringLiteral("structure"), structure},     {QStringLiteral("buildyear"), buildyear},
            {QStringLiteral("office"), useoffice},        {QStringLiteral("floor"), floor},
            {QStringLiteral("engrossarea"), engrossarea}, {QStringLiteral("buildarea"), buildarea},
            {QStringLiteral("usearea"), usearea},         {QStringLiteral("uses"), use},
            {QStringLiteral("outlaysource"), outlaysource}, {QStringLiteral("housecard"), housecard},
            {QStringLiteral("voucher"), voucher},         {QStringLiteral("dutyman"), dutyman},
            {QStringLiteral("account"), account},         {QStringLiteral("total"), total},
            {QStringLiteral("abstract"), Eabstract},      {QStringLiteral("glclass"), glclass},
            {QStringLiteral("accountdate"), accountdate}, {QStringLiteral("field1"), edit1},
            {QStringLiteral("field2"), Edit2},            {QStringLiteral("field3"), units},
            {QStringLiteral("optiondate"), optiondate}};
}

void TFrm_gzwgl::bindFields()
{
    for (const auto &f : columnFields())
        bindField(f.first, f.second);
}

StructureTexts TFrm_gzwgl::typedTexts() const
{
    StructureTexts texts;
    for (const auto &f : columnFields())
        texts.insert(f.first, FieldText(f.second));
    return texts;
}

// ---------------------------------------------------------------------------------- modes, clearing, loading

void TFrm_gzwgl::clearFields()
{
    // the condition, the measuring unit and the dates stay; so does the loaded card
    m_loading = true;
    for (QWidget *w : std::initializer_list<QWidget *>{classifyno, code, edname, structure, use, useoffice, outlaysource,
                                                       engrossarea, housecard, buildarea, dutyman, usearea, account,
                                                       voucher, total, Eabstract, glclass, edit1, Edit2})
        SetFieldText(w, QString());
    floor->setValue(1);
    code->setEnabled(true);
    m_loading = false;
}

void TFrm_gzwgl::modeEntered(Mode mode)
{
    // a mode starts without a card: a deletion or modification works on the card chosen in it
    m_loaded = StructureCard();
    id->clear();
    logCommand()->setVisible(mode == Mode::Modify);
    if (mode == Mode::New) {
        m_proposedCode.clear();
        proposeHighestCode();
    }
}

void TFrm_gzwgl::proposeHighestCode()
{
    if (mode() != Mode::New)
        return;
    // what the operator typed stands; only an empty field or the earlier proposal is replaced
    const QString now = code->text();
    if (!now.isEmpty() && now != m_proposedCode)
        return;
    QString highest;
    if (!run([&] { highest = HighestHouseCode(db()); }))
        return;
    m_proposedCode = highest;
    code->setText(highest);
}

void TFrm_gzwgl::refillPersons()
{
    QStringList persons;
    if (!run([&] { persons = ResponsiblePersons(db(), useoffice->currentText()); }))
        return;
    dutyman->clear();
    dutyman->addItems(persons);
    dutyman->setCurrentText(QString());
}

void TFrm_gzwgl::loadCard(const StructureCard &card)
{
    m_loading = true;
    m_loaded = card;
    id->setText(QString::number(card.id));
    for (const auto &f : columnFields())
        SetFieldText(f.second, card.text(f.first));
    m_loading = false;
}

void TFrm_gzwgl::cardListRowChosen(int row)
{
    if (mode() == Mode::New)
        return;
    const int rowId = cardList()->value(row, QStringLiteral("id")).toInt();
    std::optional<StructureCard> card;
    if (!run([&] {
            card = LoadStructure(db(), unitScopeOfVisibleUnits(), rowId);
            if (!card)
                throw Refusal(QStringLiteral("该构筑物已不存在，请重新查询！"));
        }))
        return;
    loadCard(*card);
}

void TFrm_gzwgl::firstShown()
{
    refreshOnActivation();
    bool chosen = false;
    const int rowId = chosenCard().toInt(&chosen);
    if (!chosen)
        return;
    std::optional<StructureCard> card;
    run([&] { card = LoadStructure(db(), unitScopeOfVisibleUnits(), rowId); });
    if (!card)
        return;
    setMode(Mode::Modify);
    loadCard(*card);
}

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
    searchCards(StructureList(unitScopeOfVisibleUnits()));
}

QString TFrm_gzwgl::maxNumberHint() const
{
    return HighestCodeHint(db());
}

assets::CardEditorBase::CardKey TFrm_gzwgl::loadedCardKey() const
{
    if (m_loaded.id == 0)
        return {};
    return {m_loaded.values.value(QStringLiteral("code")).toString(), m_loaded.dwbm};
}

void TFrm_gzwgl::searchByCode()
{
    if (mode() == Mode::New)
        return;
    searchCards(StructureCodeSearch(unitScopeOfVisibleUnits(), code->text()));
}

// ---------------------------------------------------------------------------------- saving

bool TFrm_gzwgl::checkThenWrite(StructureCommand command, const QString &question, const std::function<void()> &write)
{
    const StructureTexts typed = typedTexts();
    if (!run([&] { CheckStructureInput(db(), typed, command, m_loaded); }))
        return false;
    if (!confirm(question))
        return false;
    return run(write);
}

// After a new card or a copy the list shows every live structure card with it.
bool TFrm_gzwgl::newCards()
{
    if (!checkThenWrite(StructureCommand::New, QStringLiteral("要增加该记录吗？"),
                        [this] { InsertStructure(db(), session(), typedTexts()); }))
        return false;
    searchCards(StructureList(unitScopeOfVisibleUnits()));
    return true;
}

bool TFrm_gzwgl::saveAsCards()
{
    if (!checkThenWrite(StructureCommand::SaveAs, QStringLiteral("要另存该记录吗？"),
                        [this] { SaveStructureAs(db(), session(), typedTexts()); }))
        return false;
    searchCards(StructureList(unitScopeOfVisibleUnits()));
    return true;
}

bool TFrm_gzwgl::modifyCard()
{
    if (!checkThenWrite(StructureCommand::Modify, QStringLiteral("要修改该记录吗？"),
                        [this] { ModifyStructure(db(), session(), m_loaded, typedTexts()); }))
        return false;
    // the card is stored anew: a further save starts from a card chosen again
    m_loaded = StructureCard();
    id->clear();
    return true;
}

bool TFrm_gzwgl::deleteCard()
{
    if (m_loaded.id == 0) {
        inform(QStringLiteral("请选择要删除的记录！"));
        return false;
    }
    if (!confirm(QStringLiteral("要删除该记录吗？")))
        return false;
    if (!run([this] { DeleteStructure(db(), m_loaded); }))
        return false;
    m_loaded = StructureCard();
    id->clear();
    return true;
}

// ---------------------------------------------------------------------------------- prints and other forms

assets::CardPrint TFrm_gzwgl::printOf(StructurePrint kind) const
{
    return StructureCardPrint(kind, typedTexts(), PrintedUnitOf(db(), session().CurUnitCode).line(), session().CurUserName);
}

void TFrm_gzwgl::openQuery()
{
    openCommand(QStringLiteral("N51"));
    refreshHint();
}

void TFrm_gzwgl::showPicture()
{
    Pan_image->show();
    Pan_image->raise();
}

}  // namespace quorin::buildings
