/*
 * Lists the furniture disposals of a chosen unit by ticked criteria, and lets the operator print
 * them, export them, undo one or change its approval number. query() is the centre: it takes the
 * unit from the unit list, collects the criteria with conditions(), has the units selected, and
 * then opens the list with functions that produce rows, totals and printed tables from one copy of
 * the criteria. The number change works on the row chosen in that list and closes the list when it
 * is done.
 */
#include "assets/furniture/forms/Frm_jgbscx.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

#include "assets/common/logic/CodeLists.h"
#include "assets/furniture/logic/FurnitureDisposal.h"
#include "core/data/Session.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::furniture {

namespace {

// The list's columns, in order, with their captions; quantity and value as figures.
assets::ListColumns jgbscxColumns()
{
    return {
        {QStringLiteral("classifyno"), QStringLiteral("分类号")},
        {QStringLiteral("fitmentno"), QStringLiteral("家具编号")},
        {QStringLiteral("name"), QStringLiteral("家具名称")},
        {QStringLiteral("voucher"), QStringLiteral("凭证号")},
        {QStringLiteral("account"), QStringLiteral("回收")},
        assets::ListColumn::amount(QStringLiteral("num"), QStringLiteral("数量"), -1),
        assets::ListColumn::amount(QStringLiteral("price"), QStringLiteral("原值"), 2),
        {QStringLiteral("glclass"), QStringLiteral("管理级别")},
        {QStringLiteral("dutyman"), QStringLiteral("责任者")},
        {QStringLiteral("fileno"), QStringLiteral("批文号")},
        {QStringLiteral("abstract"), QStringLiteral("摘要")},
        {QStringLiteral("optioner"), QStringLiteral("录入员")},
        {QStringLiteral("optiondate"), QStringLiteral("录入日期")},
        {QStringLiteral("state"), QStringLiteral("状况")},
        {QStringLiteral("id"), QStringLiteral("顺序号")},
        {QStringLiteral("office"), QStringLiteral("使用单位")},
        {QStringLiteral("zd1"), QStringLiteral("使用方向")},
    };
}

}  // namespace

// The base class receives what an undo needs: the key "loseid", the question and the function that
// does it. The button in build() therefore only calls undo().
TFrm_jgbscx::TFrm_jgbscx(const ui::FormContext &context, QWidget *parent)
    : assets::DisposalQueryFormBase(context, parent, QStringLiteral("Frm_jgbscx"), QStringLiteral("家具报损查询"),
                                    {QStringLiteral("loseid"), FurnitureUndoQuestion, UndoFurnitureDisposal})
{
    build();
    // Runs at each showing or activation, so the account chooser follows changes in its code list;
    // the unit list is opened only the first time.
    ui::RefreshWhenShownOrActivated(this, [this] { loadUnits(); });
}

void TFrm_jgbscx::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    auto *unitPage = new QGroupBox(QStringLiteral("树型结构"), this);
    unitPage->setObjectName(QStringLiteral("TabSheet2"));
    units = new ui::UnitListPanel(db(), session(), unitPage);
    // The panel is handed over as soon as it exists, before the list and the commands that depend
    // on the chosen unit are built.
    followDisposalUnits(units);
    (new QVBoxLayout(unitPage))->addWidget(units);
    body->addWidget(unitPage);

    auto *main = new QVBoxLayout;
    main->addWidget(buildCriteria());
    main->addWidget(buildList(jgbscxColumns(), this, true), 1);
    body->addLayout(main, 1);
    outer->addLayout(body, 1);

    auto *bar = new QHBoxLayout;
    bar->addWidget(commandButton(QStringLiteral("SpeedButton6"), QStringLiteral("查找"), [this] { query(); }, this));
    bar->addWidget(commandButton(QStringLiteral("SpeedButton1"), QStringLiteral("预览"), [this] { previewTable(); }, this));
    bar->addWidget(commandButton(QStringLiteral("SpeedButton2"), QStringLiteral("打印"), [this] { printTable(); }, this));
    bar->addWidget(commandButton(QStringLiteral("SpeedButton4"), QStringLiteral("恢复原状"), [this] { undo(); }, this));
    bar->addWidget(commandButton(QStringLiteral("SpeedButton5"), QStringLiteral("打印核销单"), [this] { previewSheets(); }, this));
    bar->addWidget(commandButton(QStringLiteral("SpeedButton7"), QStringLiteral("导出Excel"),
                                 [this] { askAndExportList(QStringLiteral("家具报损查询")); }, this));
    bar->addWidget(commandButton(QStringLiteral("SpeedButton3"), QStringLiteral("退出"), [this] { close(); }, this));
    auto *sort = new QGroupBox(QStringLiteral("结果排序:"), this);
    sort->setObjectName(QStringLiteral("RadioGroup1"));
    auto *sortRow = new QHBoxLayout(sort);
    RadioButton1 = new QRadioButton(QStringLiteral("家具编号"), sort);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    // Radio buttons with the same parent exclude each other, so conditions() needs to read only
    // RadioButton2. Neither button starts a query here; a new order takes effect with the next
    // one.
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("分类号"), sort);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    sortRow->addWidget(RadioButton1);
    sortRow->addWidget(RadioButton2);
    bar->addWidget(sort);
    bar->addStretch(1);
    outer->addLayout(bar);

    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    outer->addWidget(StatusBar1);

    // the list's menu
    auto *changeNumber = new QAction(QStringLiteral("修改批文号"), DBGrid1);
    changeNumber->setObjectName(QStringLiteral("N1"));
    // With this policy Qt builds the context menu from the widget's own actions, so addAction() is
    // enough and no menu handler is needed.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid1->addAction(changeNumber);
    connect(changeNumber, &QAction::triggered, this, &TFrm_jgbscx::changeFileno);
}

// Builds pairs of tick box and input. A text counts only when its box is ticked, which
// conditions() applies later, so an operator can untick a criterion without losing what was typed.
QWidget *TFrm_jgbscx::buildCriteria()
{
    auto *box = new QGroupBox(QStringLiteral("查询条件"), this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    auto *grid = new QGridLayout(box);
    ch_code = ui::NamedCheckBox("ch_code", QStringLiteral("编 号："), box);
    fitmentno = ui::NamedLineEdit("fitmentno", box);
    ch_classify = ui::NamedCheckBox("ch_classify", QStringLiteral("分类号："), box);
    classifyno = ui::NamedLineEdit("classifyno", box);
    ch_name = ui::NamedCheckBox("ch_name", QStringLiteral("名  称："), box);
    ename = ui::NamedLineEdit("ename", box);
    ch_price = ui::NamedCheckBox("ch_price", QStringLiteral("单价："), box);
    // Operator and figure are wrapped in one widget so the price can stand as a single input
    // beside its tick box, like the other criteria.
    auto *priceBox = new QWidget(box);
    auto *priceRow = new QHBoxLayout(priceBox);
    priceRow->setContentsMargins(0, 0, 0, 0);
    cmp = ui::NamedChoiceBox("cmp", priceBox, PriceOperators());
    dj = ui::NamedLineEdit("dj", priceBox);
    // digits and a point only
    dj->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), dj));
    priceRow->addWidget(cmp);
    priceRow->addWidget(dj, 1);
    ch_account = ui::NamedCheckBox("ch_account", QStringLiteral("回收部门"), box);
    account = ui::NamedChoiceBox("account", box);
    ch_voucher = ui::NamedCheckBox("ch_voucher", QStringLiteral("凭证号"), box);
    voucher = ui::NamedLineEdit("voucher", box);
    ch_optiondate = ui::NamedCheckBox("ch_optiondate", QStringLiteral("处置时间"), box);
    optiondate = ui::NamedLineEdit("optiondate", box);
    ch_cztype = ui::NamedCheckBox("ch_cztype", QStringLiteral("处置方式"), box);
    czfs = ui::NamedChoiceBox("czfs", box, {QStringLiteral("报损"), QStringLiteral("报废"), QStringLiteral("调拨"), QStringLiteral("出售")});
    ch_fileno = ui::NamedCheckBox("ch_fileno", QStringLiteral("批文号"), box);
    fileno = ui::NamedLineEdit("fileno", box);
    ch_office = ui::NamedCheckBox("ch_office", QStringLiteral("使用部门"), box);
    office = ui::NamedComboBox("office", box, FurnitureDepartmentItems(db(), session()));
    office->setCurrentText(QString());
    const QList<QPair<QCheckBox *, QWidget *>> fields{
        {ch_code, fitmentno},  {ch_classify, classifyno}, {ch_name, ename},        {ch_price, priceBox},
        {ch_account, account}, {ch_voucher, voucher},     {ch_optiondate, optiondate}, {ch_cztype, czfs},
        {ch_fileno, fileno},   {ch_office, office},
    };
    ui::LayCriteria(grid, fields, 3);
    for (int i = 0; i < fields.size(); ++i) {
        QCheckBox *check = fields.at(i).first;
        // priceBox is a plain container, so the cursor has to go to the dj field inside it.
        QWidget *input = fields.at(i).second == priceBox ? static_cast<QWidget *>(dj) : fields.at(i).second;
        // ticking a criterion takes the operator to its input
        connect(check, &QCheckBox::toggled, this, [this, input, check](bool on) {
            if (on)
                input->setFocus();
            // Ticking or unticking most criteria puts the class tree away; the voucher and date
            // boxes leave it as it is. The test is outside the branch above, so it runs for both
            // directions of the toggle.
            if (check != ch_voucher && check != ch_optiondate)
                TreeView1->hide();
        });
    }

    for (int column = 1; column < 6; column += 2)
        grid->setColumnStretch(column, 1);   // the inputs take the room, the choosers no more than the rest
    for (QComboBox *chooser : {account, office}) {
        // The width now follows the minimum length of eight characters set below, not the longest
        // entry, so a long department name cannot widen the whole grid.
        chooser->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        chooser->setMinimumContentsLength(8);
    }
    TreeView1 = new QTreeWidget(box);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    for (const auto &[caption, code] : FurnitureClassEntries()) {
        auto *item = new QTreeWidgetItem(TreeView1, {caption});
        // The tree shows the caption, while the class code travels with the item under
        // Qt::UserRole. The double-click handler below must read the same column and role.
        item->setData(0, Qt::UserRole, code);
    }
    TreeView1->hide();
    // Ten criteria at three to a row fill rows 0 to 3 (3 + 3 + 3 + 1), so row 4 is the first free
    // one. The span of 6 covers three pairs of box and input. An eleventh or twelfth criterion
    // still fits, a thirteenth would need this row moved.
    grid->addWidget(TreeView1, 4, 0, 1, 6);
    // Lets eventFilter() see the double click on the class field, which is what opens the tree. It
    // needs classifyno to exist already, so it follows the creation of the inputs.
    classifyno->installEventFilter(this);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        classifyno->setText(item->data(0, Qt::UserRole).toString());
        TreeView1->hide();
        classifyno->setFocus();
    });
    return box;
}

// Opens the class tree on a double click in the class number field. The event still goes on to the
// base class, whose answer decides whether the field also handles it.
bool TFrm_jgbscx::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == classifyno && event->type() == QEvent::MouseButtonDblClick)
        TreeView1->show();
    return QueryFormBase::eventFilter(watched, event);
}

void TFrm_jgbscx::loadUnits()
{
    run([this] {
        // the unit list opens on the current unit; a unit drilled to stays while the form is open
        if (!m_unitsOpened) {
            units->openUnit(session().CurUnitCode);
            // Set after openUnit() has returned, so if that call throws, the flag stays false and
            // the next activation tries again.
            m_unitsOpened = true;
        }
        ui::FillChooser(account, assets::CodeListNames(db(), QStringLiteral("报帐")));
    });
}

// Takes a snapshot of the criteria as they stand on screen. c.chosen is left at its default here,
// because the units are selected later, in query().
FurnitureDisposalConditions TFrm_jgbscx::conditions() const
{
    FurnitureDisposalConditions c;
    c.fitmentno = ui::TextWhenChecked(ch_code, fitmentno->text());
    c.classifyno = ui::TextWhenChecked(ch_classify, classifyno->text());
    c.name = ui::TextWhenChecked(ch_name, ename->text());
    c.priceOperator = ui::TextWhenChecked(ch_price, cmp->currentText());
    // The figure goes along whether or not ch_price is ticked. Only the operator depends on the
    // tick, so it has to be looked at before priceText is used.
    c.priceText = dj->text();
    c.account = ui::TextWhenChecked(ch_account, account->currentText());
    c.voucher = ui::TextWhenChecked(ch_voucher, voucher->text());
    c.optiondate = ui::TextWhenChecked(ch_optiondate, optiondate->text());
    c.manner = ui::TextWhenChecked(ch_cztype, czfs->currentText());
    c.fileno = ui::TextWhenChecked(ch_fileno, fileno->text());
    c.office = ui::TextWhenChecked(ch_office, office->currentText());
    c.byClassifyno = RadioButton2->isChecked();
    return c;
}

// Returns false without opening a new list when no unit is chosen or when the criteria are
// refused. The order matters: unit first, then the criteria, then the selection of units, and the
// list last.
bool TFrm_jgbscx::query()
{
    // the unit queried is the one the list highlights, never another while it highlights none
    const QString unit = figures().chosenUnitOrAsk();
    if (unit.isEmpty())
        return false;
    FurnitureDisposalConditions c = conditions();
    // the criteria are checked before the window's choice of units is replaced
    if (!run([&] { SelectFurnitureDisposalUnits(db(), session(), unit, c, chosenUnits()); }))
        return false;
    // Filled after the selection above, so it holds the new units, and before the functions below
    // copy c. Set any later, their copies would lack it.
    c.chosen = chosenUnits();
    // Each function captures c by value, so it does not depend on this call's local variable.
    // List, totals, detail table and write-off sheets thus share the same criteria, even if the
    // fields on screen are edited afterwards.
    return openDisposals([this, c](const UnitScope &scope) { return FurnitureDisposalList(session(), scope, c); },
                         [this, c](const UnitScope &scope) {
                             return FurnitureDisposalTotalsText(FurnitureDisposalTotalsOf(db(), session(), scope, c));
                         },
                         StatusBar1,
                         {[this, c](const UnitScope &scope) { return FurnitureDisposalDetailTable(db(), session(), scope, c); },
                          [this, c](const UnitScope &scope) { return FurnitureWriteOffSheets(db(), session(), scope, c); }},
                         {unit});
}

// Asks for a new approval number for the chosen disposal and stores it after a confirmation. Each
// step can end the method with false, and nothing is written before the last one.
bool TFrm_jgbscx::changeFileno()
{
    // An id of 0 stands for no chosen row.
    const int id = chosenDisposal();
    if (id == 0)
        return false;
    QString number;
    // askText is tested before it is called because the context may come without one. A missing
    // prompt and one that returns false both end here without a message.
    if (!context().prompts.askText || !context().prompts.askText(this, QStringLiteral("提  示！"), QStringLiteral("请输入新批文号："), number))
        return false;
    // Trimming serves only this test, which also refuses a number made of spaces. The text goes to
    // the logic function as it was typed.
    if (number.trimmed().isEmpty()) {
        inform(QStringLiteral("不能为空!请重新输入!"));
        return false;
    }
    if (!confirm(ui::Question::Change, QStringLiteral("确定修改吗？")))
        return false;
    if (!run([&] { ChangeFurnitureDisposalFileno(db(), session(), id, number); }))
        return false;
    // The open list was read before the change, so it is closed and the new number appears with
    // the next query.
    closeDisposals();
    return true;
}

}  // namespace quorin::furniture

#include "moc_Frm_jgbscx.cpp"
