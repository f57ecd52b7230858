/*
 * Shows the furniture cards of one unit under composed conditions and runs batch commands and
 * printouts on them. runQuery opens the list and, when it was read anew, adds the totals and keeps
 * the unit in m_resultUnit. transfer, change and printApplication take their cards from
 * resultCards, which joins that unit, the panel's conditions and, if wanted, the selected rows.
 * listClosed leads back to the state without a result: on a failed query, another highlighted unit
 * or a finished batch. The batch panels have to be opened by openTransferPanel or openChangePanel,
 * which settle m_useSelected for the later confirmation.
 */
#include "assets/furniture/forms/Frm_jgcx.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "assets/common/forms/QueryConditionPanel.h"
#include "assets/common/logic/CodeLists.h"
#include "assets/common/logic/Departments.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::furniture {

namespace {

// Both questions are put only when rows are selected. A yes narrows the command to those rows; a
// no leaves it to the unit and the conditions of the query.
const QString kSelectedForChange = QStringLiteral("系统检测到有一条或多条记录被选中！\n是否以多选记录做修改");
const QString kSelectedForPrint = QStringLiteral("系统检测到有一条或多条记录被选中！\n是否以多选记录做打印记录");

// The captions carry no field names, so each one belongs to the field at the same position in
// CombinedFields(). A field added, dropped or moved there needs the same step here, or the columns
// after it get wrong headings.
assets::ListColumns combinedColumns()
{
    const QStringList captions{QStringLiteral("分类号"), QStringLiteral("家具编号"), QStringLiteral("名称"),
                               QStringLiteral("型号规格"), QStringLiteral("数量"),   QStringLiteral("单价"),
                               QStringLiteral("金额"),   QStringLiteral("保管人"),   QStringLiteral("使用单位"),
                               QStringLiteral("登记日期"), QStringLiteral("凭证号"), QStringLiteral("使用方向"),
                               QStringLiteral("现状"),   QStringLiteral("厂家"),     QStringLiteral("购买日期"),
                               QStringLiteral("购置人"), QStringLiteral("验收人"),   QStringLiteral("录入员"),
                               QStringLiteral("摘要"),   QStringLiteral("序号"),     QStringLiteral("单位")};
    assets::ListColumns columns = assets::ColumnsOf(CombinedFields(), captions, FigureDecimals());
    return columns;
}

}  // namespace

// The refresh is registered after build() because refillTransferLists writes into the combo boxes
// of the transfer panel, which do not exist before.
Tfrm_jgcx::Tfrm_jgcx(const ui::FormContext &context, QWidget *parent)
    : assets::QueryFormBase(context, parent, QStringLiteral("frm_jgcx"), QStringLiteral("家具综合查询"))
{
    // any unit of the list the operator may see
    setReach(assets::ListReach::VisibleUnits);
    setSavedLayout(layoutName());
    build();
    ui::RefreshWhenShownOrActivated(this, [this] { refillTransferLists(); });
}

// The order of the steps counts. listClosed uses actPrintSettings from buildMenu and looks up two
// buttons made by addTools, and it does so without null checks, so the menu and the toolbar must
// exist before its first call and before the unit list is followed.
void Tfrm_jgcx::build()
{
    auto *outer = new QVBoxLayout(this);
    buildMenu(outer);

    auto *toolbar = new QHBoxLayout;
    // btnTransfer and btnChange are more than labels: runQuery and listClosed find these buttons
    // by object name to enable and disable them.
    addTools(toolbar, {
        {QStringLiteral("btnQuery"), QStringLiteral("查询"), [this] { showConditionPanel(); }},
        {QStringLiteral("btnPreview"), QStringLiteral("预览[&P]"), [this] { previewList(); }},
        {QStringLiteral("btnTransfer"), QStringLiteral("划转[&M]"), [this] { openTransferPanel(); }},
        {QStringLiteral("btnChange"), QStringLiteral("更 改[&G]"), [this] { openChangePanel(); }},
        {QStringLiteral("btnScrapping"), QStringLiteral("报废（损）申报审批表"), [this] { printApplication(assets::DisposalApplication::Scrapping); }},
        {QStringLiteral("btnTransferApp"), QStringLiteral("转让申报审核表"), [this] { printApplication(assets::DisposalApplication::Transfer); }},
        {QStringLiteral("btnDisposal"), QStringLiteral("处置申报审批表"), [this] { printApplication(assets::DisposalApplication::Disposal); }},
        {QStringLiteral("btnExit"), QStringLiteral("退出(&X)"), [this] { close(); }},
    });
    outer->addLayout(toolbar);

    // the result takes the room; the unit list keeps to its width
    QSplitter *body = buildUnitListBody(units, [this] {
        // The panels are assigned inside this callback and hidden further down in build(), so
        // buildUnitListBody has to have run it by the time it returns.
        pnlQuery = buildQueryPanel();
        pnlTransfer = buildTransferPanel();
        pnlChange = buildChangePanel();
        buildList(combinedColumns(), this);
        // Selections are meant as whole cards: selectedListIds() supplies the ids for the batch
        // commands and the application forms.
        pickWholeRows(true);
        // the row key and the unit (read for the printed unit) are never shown
        DBGrid1->setColumnVisible(QStringLiteral("id"), false);
        DBGrid1->setColumnVisible(QStringLiteral("dwbm"), false);
        pnlFields = columnChoicePanel(chkFields, this);
        return listSide({pnlQuery, pnlTransfer, pnlChange}, pnlFields);
    }, {200, 900});
    outer->addWidget(body, 1);

    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    outer->addWidget(StatusBar1);
    // the cards listed are those of the unit queried: another unit highlighted takes them and their
    // totals off the screen
    followUnitList(units, [this] {
        listClosed();
        StatusBar1->clear();
    });

    // The casts give the braced list a single element type. pnlQuery is a QWidget pointer and the
    // others are QGroupBox pointers, and from such a mixture the loop could not deduce its type.
    for (QWidget *panel : {pnlQuery, static_cast<QWidget *>(pnlTransfer), static_cast<QWidget *>(pnlChange),
                           static_cast<QWidget *>(pnlFields)})
        panel->hide();
    // The form starts without a result, so the transfer and change buttons and the print settings
    // stay disabled until a query succeeds.
    listClosed();
    // Opening the unit comes last because a change of the highlighted unit runs the handler
    // registered above, which needs the finished list, buttons and status line.
    run([&] { units->openUnit(session().CurUnitCode); });
}

// The batch and application entries call the same methods as the toolbar. The entries for transfer
// and change are not disabled with their buttons; without an open list openTransferPanel and
// openChangePanel simply return false. actPrintSettings is kept as a member because its state
// follows the result.
void Tfrm_jgcx::buildMenu(QVBoxLayout *outer)
{
    auto *menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu *operate = menuBar->addMenu(QStringLiteral("操作(&C)"));
    connect(operate->addAction(QStringLiteral("查询(&S)")), &QAction::triggered, this, &Tfrm_jgcx::showConditionPanel);
    operate->addAction(QStringLiteral("退出(&Q)"));
    QMenu *edit = menuBar->addMenu(QStringLiteral("编辑(&E)"));
    connect(edit->addAction(QStringLiteral("划转(&H)")), &QAction::triggered, this, &Tfrm_jgcx::openTransferPanel);
    connect(edit->addAction(QStringLiteral("更改(&G)")), &QAction::triggered, this, &Tfrm_jgcx::openChangePanel);
    QMenu *print = menuBar->addMenu(QStringLiteral("打印"));
    print->addAction(QStringLiteral("查询结果"));
    print->addAction(QStringLiteral("领用单"));
    connect(print->addAction(QStringLiteral("处置申报审批表")), &QAction::triggered, this,
            [this] { printApplication(assets::DisposalApplication::Disposal); });
    connect(print->addAction(QStringLiteral("报废(损)申报审批表")), &QAction::triggered, this,
            [this] { printApplication(assets::DisposalApplication::Scrapping); });
    connect(print->addAction(QStringLiteral("转让申报审核表")), &QAction::triggered, this,
            [this] { printApplication(assets::DisposalApplication::Transfer); });
    actPrintSettings = print->addAction(QStringLiteral("打印设置"));
    actPrintSettings->setObjectName(QStringLiteral("actPrintSettings"));
    connect(actPrintSettings, &QAction::triggered, this, &Tfrm_jgcx::showFieldSettings);
    menuBar->addMenu(QStringLiteral("帮助"));
    outer->setMenuBar(menuBar);
}

QWidget *Tfrm_jgcx::buildQueryPanel()
{
    const CombinedQueryPanel built = buildCombinedQueryPanel(
        kFurnitureFieldsTable, FurnitureConditionRules(), QStringLiteral("office"),
        {{QStringLiteral("rbSortNumber"), QStringLiteral("家具编号")},
         {QStringLiteral("rbSortClass"), QStringLiteral("分类号")},
         {QStringLiteral("rbSortKeeper"), QStringLiteral("领管员")},
         {QStringLiteral("rbSortDate"), QStringLiteral("登记日期")}},
        [this] { runQuery(); });
    conditionPanel = built.conditions;
    conditionPanel->setTitle(QStringLiteral("请先添加查询条件"));
    // The index ties each button to its pair in the call above: at(2) is the third pair, "领管员",
    // and sort() reads it as the keeper order. Reordering the pairs means reordering these lines.
    rbSortNumber = built.sorts.at(0);
    rbSortClass = built.sorts.at(1);
    rbSortKeeper = built.sorts.at(2);
    rbSortDate = built.sorts.at(3);
    return built.panel;
}

// Each of the three parts of a transfer has a check box in column 0 and its chooser in column 1.
// The boxes are only read when transfer() runs, so ticking one has no effect before the
// confirmation.
QGroupBox *Tfrm_jgcx::buildTransferPanel()
{
    auto *panel = new QGroupBox(QStringLiteral("请选择划转后所属部门和保管人："), this);
    panel->setObjectName(QStringLiteral("pnlTransfer"));
    auto *grid = new QGridLayout(panel);
    chkDepartment = new QCheckBox(QStringLiteral("选择部门:"), panel);
    chkDepartment->setObjectName(QStringLiteral("chkDepartment"));
    // The department is the one part ticked from the start; keeper and direction have to be asked
    // for.
    chkDepartment->setChecked(true);
    chkKeeper = new QCheckBox(QStringLiteral("保管人："), panel);
    chkKeeper->setObjectName(QStringLiteral("chkKeeper"));
    chkDirection = new QCheckBox(QStringLiteral("使用方向:"), panel);
    chkDirection->setObjectName(QStringLiteral("chkDirection"));
    ComboBox_office = ui::NamedComboBox("ComboBox_office", panel);
    ComboBox_keeper = ui::NamedComboBox("ComboBox_keeper", panel);
    ComboBox_direction = ui::NamedComboBox("ComboBox_direction", panel);
    const QList<QPair<QCheckBox *, QComboBox *>> rows{
        {chkDepartment, ComboBox_office}, {chkKeeper, ComboBox_keeper}, {chkDirection, ComboBox_direction}};
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(rows.at(i).first, i, 0);
        grid->addWidget(rows.at(i).second, i, 1);
    }
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(commandButton(QStringLiteral("btnTransferOk"), QStringLiteral("确定(&O)"), [this] { transfer(); }, panel));
    buttons->addWidget(commandButton(QStringLiteral("btnTransferCancel"), QStringLiteral("取消(&C)"), [panel] { panel->hide(); }, panel));
    grid->addLayout(buttons, int(rows.size()), 0, 1, 2);
    bindField(QStringLiteral("ComboBox_office"), ComboBox_office);
    return panel;
}

// Builds eleven pairs of a check box and an input. Only the inputs whose box is ticked reach the
// cards, so today's date preset in dtOptiondate changes nothing by itself.
QGroupBox *Tfrm_jgcx::buildChangePanel()
{
    auto *panel = new QGroupBox(QStringLiteral(" 查询所得数据更改为..."), this);
    panel->setObjectName(QStringLiteral("pnlChange"));
    auto *grid = new QGridLayout(panel);
    edName = ui::NamedLineEdit("edName", panel);
    edClassifyno = ui::NamedLineEdit("edClassifyno", panel);
    edSpecify = ui::NamedLineEdit("edSpecify", panel);
    edSpecs = ui::NamedLineEdit("edSpecs", panel);
    edVoucher = ui::NamedLineEdit("edVoucher", panel);
    dtOptiondate = ui::NamedDateInput("dtOptiondate", panel, QStringLiteral("登记日期"));
    dtOptiondate->setDate(QDate::currentDate());
    edPlace = ui::NamedLineEdit("edPlace", panel);
    edFactory = ui::NamedLineEdit("edFactory", panel);
    QStringList secondLevels;
    QStringList accounts;
    // These two code lists are read once, while the form is built, and refillTransferLists does
    // not renew them. A failed read does not stop the building; the box concerned just gets no
    // choices.
    run([&] {
        secondLevels = assets::CodeListNames(db(), QStringLiteral("二级部门"));
        accounts = assets::CodeListNames(db(), QStringLiteral("报帐"));
    });
    cbOffice2 = ui::NamedComboBox("cbOffice2", panel, secondLevels);
    cbAccount = ui::NamedComboBox("cbAccount", panel, accounts);
    cbDirection = ui::NamedChoiceBox("cbDirection", panel,
                                     {QStringLiteral("教学"), QStringLiteral("科研"), QStringLiteral("行政"),
                                      QStringLiteral("经营"), QStringLiteral("其他")});
    // Index -1 means no current item, so no value looks chosen before the operator picks one.
    for (QComboBox *box : {cbOffice2, cbAccount, cbDirection})
        box->setCurrentIndex(-1);
    // The position in this list is the index change() uses. "凭证号" is fifth: index 4, object name
    // chkChange5, and request.voucher on the other side. Moving an entry without changing change()
    // would write a value into another field.
    const QList<QPair<QString, QWidget *>> inputs{
        {QStringLiteral("名  称："), edName},     {QStringLiteral("分类号："), edClassifyno},
        {QStringLiteral("型  号："), edSpecify},  {QStringLiteral("规  格："), edSpecs},
        {QStringLiteral("凭证号："), edVoucher},  {QStringLiteral("登记日期："), dtOptiondate},
        {QStringLiteral("存放地点："), edPlace},  {QStringLiteral("厂  家："), edFactory},
        {QStringLiteral("二级部门"), cbOffice2},  {QStringLiteral("报账部门"), cbAccount},
        {QStringLiteral("使用方向"), cbDirection}};
    for (int i = 0; i < inputs.size(); ++i) {
        auto *box = new QCheckBox(inputs.at(i).first, panel);
        box->setObjectName(QStringLiteral("chkChange%1").arg(i + 1));
        changeBoxes << box;
        // two to a line, so the panel stays low
        grid->addWidget(box, i / 2, (i % 2) * 2);
        grid->addWidget(inputs.at(i).second, i / 2, (i % 2) * 2 + 1);
        bindField(inputs.at(i).second->objectName(), inputs.at(i).second);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(commandButton(QStringLiteral("btnChangeOk"), QStringLiteral("确定(&O)"), [this] { change(); }, panel));
    buttons->addWidget(commandButton(QStringLiteral("btnChangeCancel"), QStringLiteral("取消(&C)"), [panel] { panel->hide(); }, panel));
    grid->addLayout(buttons, int((inputs.size() + 1) / 2), 0, 1, 4);
    return panel;
}

// The lists are read into locals first and the choosers filled afterwards, whatever run()
// returned. If the second read fails, the departments are still filled in, while the other two
// choosers are given empty lists.
void Tfrm_jgcx::refillTransferLists()
{
    QStringList departments;
    QStringList keepers;
    QStringList directions;
    run([&] {
        departments = assets::EveryDepartmentText(db());
        keepers = assets::CodeListNames(db(), QStringLiteral("领/管员"));
        directions = assets::CodeListNames(db(), QStringLiteral("使用方向"));
    });
    ui::FillChooser(ComboBox_office, departments);
    ui::FillChooser(ComboBox_keeper, keepers);
    ui::FillChooser(ComboBox_direction, directions);
}

void Tfrm_jgcx::showConditionPanel()
{
    pnlQuery->show();
}

// The registration number is the fallback, so a result has a defined order even when none of the
// other three buttons is checked. printApplication uses the same choice for its rows.
CombinedSort Tfrm_jgcx::sort() const
{
    if (rbSortClass->isChecked())
        return CombinedSort::ClassifyNo;
    if (rbSortKeeper->isChecked())
        return CombinedSort::Keeper;
    if (rbSortDate->isChecked())
        return CombinedSort::OptionDate;
    return CombinedSort::Number;
}

// Takes back everything runQuery switched on. m_totals keeps its last value, but printApplication
// does not get as far as reading it, because isListOpen() turns it away first.
void Tfrm_jgcx::listClosed()
{
    closeList();
    m_resultUnit.clear();
    actPrintSettings->setEnabled(false);
    // The found button is used without a null check, so renaming one of these in build() needs the
    // same change here and in runQuery.
    for (const char *name : {"btnTransfer", "btnChange"})
        findChild<QPushButton *>(QString::fromLatin1(name))->setEnabled(false);
}

// Ends in one of three ways: the list and totals are read anew, the unchanged list stands with its
// earlier totals, or a failure closes the list and returns false.
bool Tfrm_jgcx::runQuery()
{
    const assets::QueryConditions &conditions = conditionPanel->conditions();
    // Read once, so that the list, the totals and m_resultUnit all speak of the same unit.
    const QString unitCode = units->currentUnitCode();
    bool reread = false;
    // A failed opening closes the old list as well. Otherwise its rows would stay on screen beside
    // conditions they were not read with, and a batch command would pair the two.
    if (!openComposedList([&](const UnitScope &scope) { return CombinedList(scope, conditions, unitCode, sort()); }, &reread)) {
        listClosed();
        return false;
    }
    pnlQuery->hide();
    // nothing changed since the list was read: it stands
    if (!reread)
        return true;
    FurnitureTotals totals;
    // The totals are a second read with the same conditions and unit. If it fails, the list just
    // opened is closed too, so rows do not stand without their totals. The local variable keeps
    // m_totals untouched until the read has succeeded.
    if (!runOnConditions([&] { totals = CombinedTotals(db(), unitScopeOfVisibleUnits(), conditions, unitCode); })) {
        listClosed();
        return false;
    }
    // Set only after both reads have succeeded; resultCards and the printed unit name rely on it.
    m_resultUnit = unitCode;
    figures().setUnits({unitCode});
    m_totals = totals;
    m_totalsText = CombinedStatusText(totals);
    StatusBar1->setText(m_totalsText);
    actPrintSettings->setEnabled(true);
    for (const char *name : {"btnTransfer", "btnChange"})
        findChild<QPushButton *>(QString::fromLatin1(name))->setEnabled(true);
    return true;
}

bool Tfrm_jgcx::previewList()
{
    return printListGrid(QStringLiteral("家具组合查询"), QString());
}

// Offers the fields without id and dwbm, the two columns build() hides, so they cannot be switched
// on through the column choice.
void Tfrm_jgcx::showFieldSettings()
{
    if (!isListOpen())
        return;
    pnlFields->show();
    QStringList fields = CombinedFields();
    fields.removeAll(QStringLiteral("id"));
    fields.removeAll(QStringLiteral("dwbm"));
    fillColumnChoice(chkFields, fields);
}

// The unit is that of the last query, not the one highlighted now. The ids are read at the moment
// of the call, while useSelected may date from the opening of the panel, so rows selected in
// between count. The conditions go along even when rows are selected.
ResultCards Tfrm_jgcx::resultCards(bool useSelected) const
{
    ResultCards cards;
    cards.unitCode = m_resultUnit;
    cards.conditions = conditionPanel->conditions();
    cards.useSelected = useSelected;
    if (useSelected)
        cards.selectedIds = selectedListIds();
    return cards;
}

bool Tfrm_jgcx::openTransferPanel()
{
    if (!isListOpen())
        return false;
    // Without selected rows the question is skipped and the answer is false. Each opening
    // overwrites the flag, so a yes from an earlier panel does not carry over.
    m_useSelected = !selectedListIds().isEmpty() && confirm(ui::Question::Change, kSelectedForChange);
    // Both batch panels share m_useSelected, so opening one hides the other; with both visible,
    // the answer given for one would also steer the other.
    pnlChange->hide();
    pnlTransfer->show();
    return true;
}

bool Tfrm_jgcx::openChangePanel()
{
    if (!isListOpen())
        return false;
    m_useSelected = !selectedListIds().isEmpty() && confirm(ui::Question::Change, kSelectedForChange);
    pnlTransfer->hide();
    pnlChange->show();
    edClassifyno->setFocus();
    return true;
}

// After a batch the cards may no longer meet the conditions they were found by, for instance when
// the name searched for was changed. The result is therefore dropped, not kept, and the notice
// comes last, when the form is already in its final state.
void Tfrm_jgcx::batchDone(QWidget *panel, const QString &notice)
{
    panel->hide();
    listClosed();
    conditionPanel->clearConditions();
    inform(notice);
}

// All three texts are handed over, ticked or not; the by... flags tell which of them count. On
// failure the panel, the list and the entries stay, so the operator can correct them and confirm
// again.
bool Tfrm_jgcx::transfer()
{
    TransferRequest request;
    request.cards = resultCards(m_useSelected);
    request.byDepartment = chkDepartment->isChecked();
    request.department = ComboBox_office->currentText();
    request.byKeeper = chkKeeper->isChecked();
    request.keeper = ComboBox_keeper->currentText();
    request.byDirection = chkDirection->isChecked();
    request.direction = ComboBox_direction->currentText();
    if (!run([&] { TransferFurniture(db(), unitScopeOfVisibleUnits(), request); }))
        return false;
    batchDone(pnlTransfer, QStringLiteral("完成财产划转!"));
    return true;
}

bool Tfrm_jgcx::change()
{
    BatchChangeRequest request;
    request.cards = resultCards(m_useSelected);
    // Keeps "leave alone" apart from "set to empty": an unticked box gives nullopt, while a ticked
    // box over an empty input gives an optional holding an empty text. The index is the position
    // in changeBoxes.
    const auto ticked = [this](int index, const QString &text) {
        return changeBoxes.at(index)->isChecked() ? std::optional<QString>(text) : std::nullopt;
    };
    request.name = ticked(0, edName->text());
    request.classifyNo = ticked(1, edClassifyno->text());
    request.specify = ticked(2, edSpecify->text());
    request.specs = ticked(3, edSpecs->text());
    request.voucher = ticked(4, edVoucher->text());
    request.optionDate = ticked(5, ui::DateText(dtOptiondate));
    request.place = ticked(6, edPlace->text());
    request.factory = ticked(7, edFactory->text());
    request.secondLevel = ticked(8, cbOffice2->currentText());
    request.account = ticked(9, cbAccount->currentText());
    request.direction = ticked(10, cbDirection->currentText());
    if (!run([&] { ChangeFurniture(db(), unitScopeOfVisibleUnits(), request); }))
        return false;
    batchDone(pnlChange, QStringLiteral("完成数据修改!"));
    return true;
}

bool Tfrm_jgcx::printApplication(assets::DisposalApplication kind)
{
    if (!isListOpen())
        return false;
    // The answer stays in a local variable. Printing while a batch panel is open therefore leaves
    // m_useSelected, and with it the cards that panel will cover, as they were.
    const bool useSelected = !selectedListIds().isEmpty() && confirm(ui::Question::Change, kSelectedForPrint);
    const ResultCards cards = resultCards(useSelected);
    QList<QVariantMap> rows;
    QString unitName;
    if (!run([&] {
            // The rows are read from the database again, not taken from the grid, in the order
            // chosen at this moment.
            rows = ResultCardRows(db(), unitScopeOfVisibleUnits(), cards, sort());
            // the transfer application names the unit only where the unit prints its name
            const PrintedUnit unit = PrintedUnitOf(db(), m_resultUnit);
            unitName = kind == assets::DisposalApplication::Transfer ? unit.shownName() : unit.name;
        }))
        return false;
    // m_totals covers the whole query result, so a print of selected rows needs totals of its own.
    // With 3 of 50 cards selected, the form must add up those 3.
    const FurnitureTotals totals = useSelected ? TotalsOfRows(rows) : m_totals;
    preview(FurnitureApplicationDocument(kind, rows, unitName, totals));
    return true;
}

}  // namespace quorin::furniture

#include "moc_Frm_jgcx.cpp"
