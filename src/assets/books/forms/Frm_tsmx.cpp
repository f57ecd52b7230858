/*
 * Lets the operator compute a book account, see it in a grid with its totals in the status line,
 * and print that grid. runAccount() gathers the criteria, has RunBookAccount() write the rows to
 * the database under a scratch run, then lists that run. m_run ties the steps together: it is
 * handed in again for each new account so that the earlier rows go, and the destructor drops the
 * last one.
 */
#include "assets/books/forms/Frm_tsmx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "assets/books/logic/BookAccount.h"
#include "assets/common/logic/CodeLists.h"
#include "assets/common/logic/Departments.h"
#include "core/data/Session.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

TFrm_tsmx::TFrm_tsmx(const ui::FormContext &context, QWidget *parent)
    : assets::QueryFormBase(context, parent, u"Frm_tsmx"_s, u"图书资料财产账"_s)
{
    // the account covers every unit the operator may see
    setReach(assets::ListReach::VisibleUnits);
    setSavedLayout(layoutName());
    build();
    resize(1100, 660);
    ui::RefreshWhenShownOrActivated(this, [this] { refillLists(); });
}

TFrm_tsmx::~TFrm_tsmx()
{
    // The account shown is stored as rows in the database and not in the form, so closing the
    // window has to remove them.
    DropScratchRun(db(), m_run);
}

void TFrm_tsmx::build()
{
    auto *outer = new QVBoxLayout(this);
    addAccountHead(outer, u"图 书 资 料 财 产 账"_s);

    auto *body = new QHBoxLayout;
    auto *middle = new QVBoxLayout;
    middle->addWidget(buildList(AccountColumns(), this, true), 1);
    pnlFields = columnChoicePanel(chkFields, this);
    middle->addWidget(pnlFields);
    body->addLayout(middle, 1);

    // panel is filled in by buildAccountCriteria(), so the controls that take it as their parent
    // have to be created after that call.
    QWidget *panel = nullptr;
    QVBoxLayout *side = buildAccountCriteria(*this, panel, u"部门"_s, u"图书资料类型"_s);
    CheckBox4 = ui::NamedCheckBox("CheckBox4", u"打印未验收财产"_s, panel);
    RadioButton1 = new QRadioButton(u"按编号排序"_s, panel);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    RadioButton1->setChecked(true);
    addPeriod(side, panel, DateTimePicker1, DateTimePicker2);
    side->addWidget(CheckBox4);
    side->addWidget(RadioButton1);
    addTools(side, {
        {u"btnRun"_s, u"统计(&T)"_s, [this] { runAccount(); }},
        {u"btnPreview"_s, u"预览(&V)"_s, [this] { previewAccount(); }},
        {u"btnSetup"_s, u"设置(&P)"_s, [this] { showFieldSettings(); }},
        {u"btnExit"_s, u"退出(&X)"_s, [this] { close(); }},
    }, panel);
    body->addWidget(panel);
    outer->addLayout(body, 1);

    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    outer->addWidget(StatusBar1);

    // The object names are the link to the checks: RunBookAccount() refuses a missing department
    // under "ComboBox1", a missing type under "ComboBox2" and names the dates "DateTimePicker1"
    // and "DateTimePicker2". Renaming a control means changing the name there too.
    for (QWidget *w : std::initializer_list<QWidget *>{ComboBox1, ComboBox2, DateTimePicker1, DateTimePicker2})
        bindField(w->objectName(), w);
}

void TFrm_tsmx::refillLists()
{
    QStringList departments;
    QStringList types;
    run([&] {
        departments = assets::DepartmentTexts(db(), session().CurUnitCode);
        types = assets::CodeListNames(db(), u"图书类型"_s);
    });
    // Whether a type was chosen is read before the refill, because an empty choice has to survive
    // it: index -1 is put back afterwards. The department chooser keeps whatever FillChooser()
    // leaves.
    const bool typeChosen = ComboBox2->currentIndex() >= 0;
    ui::FillChooser(ComboBox1, departments);
    ui::FillChooser(ComboBox2, types);
    if (!typeChosen)
        ComboBox2->setCurrentIndex(-1);
}

bool TFrm_tsmx::runAccount()
{
    // The values are passed even while their check box is off; RunBookAccount() looks at each one
    // only when its flag is set.
    AccountRequest request;
    request.byDepartment = CheckBox1->isChecked();
    request.department = ComboBox1->currentText();
    request.byType = CheckBox2->isChecked();
    request.type = ComboBox2->currentText();
    request.byPeriod = CheckBox3->isChecked();
    request.startDate = ui::DateText(DateTimePicker1);
    request.endDate = ui::DateText(DateTimePicker2);
    request.notAccepted = CheckBox4->isChecked();
    ui::TjfmNotice notice(u"正在生成图书资料明细帐"_s, this);
    AccountTotals totals;
    // The account is written first and the list then reads it back by its run. m_run changes only
    // once the new rows are committed, so a refusal leaves it naming the earlier account. totals
    // is filled inside the callback and is therefore used only after success.
    if (!openList([&](const UnitScope &scope) {
            totals = RunBookAccount(db(), session(), scope, request, m_run);
            return RunRowsList(m_run, AccountFields());
        }))
        return false;
    StatusBar1->setText(AccountStatusText(totals));
    return true;
}

bool TFrm_tsmx::previewAccount()
{
    return printListGrid(u"图书资料财产账"_s, QString());
}

void TFrm_tsmx::showFieldSettings()
{
    pnlFields->show();
    fillColumnChoice(chkFields, AccountFields());
}

}  // namespace quorin::books

#include "moc_Frm_tsmx.cpp"
