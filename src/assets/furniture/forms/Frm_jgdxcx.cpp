/*
 * Searches the furniture of the current unit by up to ten ticked criteria and shows the list with
 * its totals. build sets check boxes and inputs side by side, criteriaChosen turns them into
 * optional values by the same positions, and search passes these to RunSingleQuery before opening
 * the list through ScratchList. Both work with m_run, which the form holds between searches and
 * the destructor hands to DropScratchRun. The choosers are refilled when the form is shown or
 * activated.
 */
#include "assets/furniture/forms/Frm_jgdxcx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "assets/common/logic/CodeLists.h"
#include "assets/common/logic/Departments.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"

namespace quorin::furniture {

namespace {

// The twenty captions match SingleQueryFields() by position alone, so a change of order there has
// to be repeated here. The unit column is appended separately and takes no part in that pairing.
assets::ListColumns singleQueryColumns()
{
    const QStringList captions{QStringLiteral("分类号"), QStringLiteral("家具编号"), QStringLiteral("名称"),
                               QStringLiteral("型号"),   QStringLiteral("使用部门"), QStringLiteral("数量"),
                               QStringLiteral("单价"),   QStringLiteral("金额"),     QStringLiteral("登记日期"),
                               QStringLiteral("凭证号"), QStringLiteral("发票号"),   QStringLiteral("现状"),
                               QStringLiteral("使用方向"), QStringLiteral("厂家"),   QStringLiteral("购置日期"),
                               QStringLiteral("购置人"), QStringLiteral("保管人"),   QStringLiteral("验收人"),
                               QStringLiteral("录入员"), QStringLiteral("摘要")};
    assets::ListColumns columns = assets::ColumnsOf(SingleQueryFields(), captions, FigureDecimals());
    // the unit, read for the printed unit and never shown
    columns << assets::ListColumn::unlisted(QStringLiteral("dwbm"), QStringLiteral("单位"));
    return columns;
}

}  // namespace

// refillLists empties and fills four combo boxes, so its registration has to follow build(), which
// creates them.
TFrm_jgdxcx::TFrm_jgdxcx(const ui::FormContext &context, QWidget *parent)
    : assets::QueryFormBase(context, parent, QStringLiteral("Frm_jgdxcx"), QStringLiteral("家具单项查询"))
{
    // the list keeps to the current unit's cards, the unit its printed page names
    setReach(assets::ListReach::CurrentUnit);
    setSavedLayout(layoutName());
    build();
    ui::RefreshWhenShownOrActivated(this, [this] { refillLists(); });
}

// Gives up the scratch data of the last search. The base part of the object is destroyed only
// after this body, so db() can still be used here. The call is also made when no search was run,
// with m_run at its initial value.
TFrm_jgdxcx::~TFrm_jgdxcx()
{
    DropScratchRun(db(), m_run);
}

void TFrm_jgdxcx::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *box = new QGroupBox(QStringLiteral("设置查询条件"), this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    auto *grid = new QGridLayout(box);
    edFitmentno = ui::NamedLineEdit("edFitmentno", box);
    edDj = ui::NamedLineEdit("edDj", box);
    edName = ui::NamedLineEdit("edName", box);
    edClassifyno = ui::NamedLineEdit("edClassifyno", box);
    edVoucher = ui::NamedLineEdit("edVoucher", box);
    cbUsername = ui::NamedComboBox("cbUsername", box);
    cbDutyman = ui::NamedComboBox("cbDutyman", box);
    cbState = ui::NamedChoiceBox("cbState", box);
    edOptiondate = ui::NamedLineEdit("edOptiondate", box);
    cbOffice = ui::NamedChoiceBox("cbOffice", box);
    // inputs, captions and criteria run in step, and criteriaChosen counts on the same order.
    // cbState is eighth: index 7, caption "使用状况：", object name CheckBox8, and c.condition in the
    // query. A new criterion has to be entered at the same position in all of them.
    const QList<QWidget *> inputs{edFitmentno, edDj,      edName,  edClassifyno, edVoucher,
                                  cbUsername,  cbDutyman, cbState, edOptiondate, cbOffice};
    const QStringList captions{QStringLiteral("家具编号:"), QStringLiteral("单    价："), QStringLiteral("家具名称："),
                               QStringLiteral("分 类号："), QStringLiteral("凭证号："),   QStringLiteral("购置人："),
                               QStringLiteral("保管人:"),   QStringLiteral("使用状况："), QStringLiteral("登记日期："),
                               QStringLiteral("使用部门：")};
    for (int i = 0; i < inputs.size(); ++i) {
        auto *check = new QCheckBox(captions.at(i), box);
        check->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        // The pointer is copied into the handler because this variable ends with each pass of the
        // loop. Naming the input as the context object also ends the connection when the input is
        // destroyed.
        QWidget *input = inputs.at(i);
        // checking a criterion takes the operator to its input
        connect(check, &QCheckBox::toggled, input, [input](bool on) {
            if (on)
                input->setFocus();
        });
        criteria << check;
        grid->addWidget(check, i / 2, (i % 2) * 2);
        grid->addWidget(input, i / 2, (i % 2) * 2 + 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    QList<QRadioButton *> sorts;
    QGroupBox *sortGroup = sortBox(QStringLiteral("结果排序:"), QStringLiteral("RadioGroup1"),
                                   {{QStringLiteral("rbNumber"), QStringLiteral("家具编号")},
                                    {QStringLiteral("rbClass"), QStringLiteral("分类号")},
                                    {QStringLiteral("rbKeeper"), QStringLiteral("领管员")},
                                    {QStringLiteral("rbDate"), QStringLiteral("登记日期")}},
                                   sorts);
    // sortBox fills sorts, so these lines must follow it. The indexes repeat the order of the
    // pairs above, with at(3) being "登记日期".
    rbNumber = sorts.at(0);
    rbClass = sorts.at(1);
    rbKeeper = sorts.at(2);
    rbDate = sorts.at(3);

    auto *buttons = new QVBoxLayout;
    addTools(buttons, {
        {QStringLiteral("btnFind"), QStringLiteral("查找"), [this] { search(); }},
        {QStringLiteral("btnPreview"), QStringLiteral("预览"), [this] { previewList(); }},
        {QStringLiteral("btnSetup"), QStringLiteral("设置"), [this] { showFieldSettings(); }},
        {QStringLiteral("btnExit"), QStringLiteral("退出"), [this] { close(); }},
    });

    auto *top = new QHBoxLayout;
    top->addWidget(box, 1);
    top->addWidget(sortGroup);
    top->addLayout(buttons);
    outer->addLayout(top);

    auto *body = new QHBoxLayout;
    body->addWidget(buildList(singleQueryColumns(), this, true), 1);
    // chkFields is set by this call and filled later, when showFieldSettings runs.
    pnlFields = columnChoicePanel(chkFields, this);
    body->addWidget(pnlFields);
    outer->addLayout(body, 1);

    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    outer->addWidget(StatusBar1);
}

// One keeper list serves two boxes, purchaser and keeper. The reads come before the boxes are
// touched, and the boxes are refilled even if a read fails, those concerned with no entries.
void TFrm_jgdxcx::refillLists()
{
    // each list is emptied, its typed text included, and filled again
    QStringList keepers;
    QStringList conditions;
    QStringList departments;
    run([&] {
        keepers = assets::CodeListNames(db(), QStringLiteral("领/管员"));
        conditions = assets::CodeListNames(db(), QStringLiteral("仪器现状"));
        departments = assets::EveryDepartmentText(db());
    });
    const QList<QPair<QComboBox *, QStringList>> lists{
        {cbUsername, keepers}, {cbDutyman, keepers}, {cbState, conditions}, {cbOffice, departments}};
    for (const auto &[box, items] : lists) {
        box->clear();
        box->addItems(items);
        // Adding items to an empty combo box makes Qt select the first one. Index -1 takes that
        // back, so no value looks chosen by the operator.
        box->setCurrentIndex(-1);
        if (box->isEditable())
            box->setEditText(QString());
    }
}

SingleQueryCriteria TFrm_jgdxcx::criteriaChosen() const
{
    SingleQueryCriteria c;
    // An unticked criterion gives nullopt, whatever its input holds; a ticked one passes its text
    // on even when it is empty. The query can thus tell "not asked" from "asked with nothing
    // entered".
    const auto chosen = [this](int index, const QString &text) {
        return criteria.at(index)->isChecked() ? std::optional<QString>(text) : std::nullopt;
    };
    c.number = chosen(0, edFitmentno->text());
    c.unitPrice = chosen(1, edDj->text());
    c.name = chosen(2, edName->text());
    c.classifyNo = chosen(3, edClassifyno->text());
    c.voucher = chosen(4, edVoucher->text());
    c.purchaser = chosen(5, cbUsername->currentText());
    c.keeper = chosen(6, cbDutyman->currentText());
    c.condition = chosen(7, cbState->currentText());
    c.optionDate = chosen(8, edOptiondate->text());
    c.department = chosen(9, cbOffice->currentText());
    // The checks run in turn and end at the registration number, which therefore also applies when
    // none of the buttons is checked.
    c.sort = rbClass->isChecked()    ? SingleQuerySort::ClassifyNo
             : rbKeeper->isChecked() ? SingleQuerySort::Keeper
             : rbDate->isChecked()   ? SingleQuerySort::OptionDate
                                     : SingleQuerySort::Number;
    return c;
}

// Returns false when the list could not be opened, and then leaves the status line alone.
bool TFrm_jgdxcx::search()
{
    const SingleQueryCriteria chosen = criteriaChosen();
    FurnitureTotals totals;
    // The order inside the callback is binding: RunSingleQuery has to run first, because
    // ScratchList builds the list from the m_run it worked with. The totals come out of the same
    // run through the captured variable, so no second query is needed for them.
    if (!openList([&](const UnitScope &scope) {
            totals = RunSingleQuery(db(), session(), scope, chosen, m_run);
            return ScratchList(m_run, SingleQueryFields());
        }))
        return false;
    StatusBar1->setText(SingleQueryStatusText(totals));
    return true;
}

bool TFrm_jgdxcx::previewList()
{
    return printListGrid(QStringLiteral("家具设备一览表"), QString());
}

// Needs no open list, since the choice is made from the fixed SingleQueryFields() and not from the
// rows found. The appended unit column is not passed on here.
void TFrm_jgdxcx::showFieldSettings()
{
    pnlFields->show();
    fillColumnChoice(chkFields, SingleQueryFields());
}

}  // namespace quorin::furniture

#include "moc_Frm_jgdxcx.cpp"
