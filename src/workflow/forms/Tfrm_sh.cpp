/*
 * Runs the screen on which an operator lists purchase plans and passes, rejects, withdraws,
 * forwards or finally approves the one clicked. queryPlans fills the list; a click stores m_serial
 * and m_sender, from which reload fetches m_hops. The steps hand m_hops, or the serial kept in
 * m_forwarded when sending, to the workflow logic and then reload, so the label and buttons follow
 * the stored state and not what the click was meant to do. Database work and the reading of
 * entered dates go through run, and several methods stop when it returns false.
 */
#include "workflow/forms/Tfrm_sh.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/data/Units.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/units/UnitCheckTree.h"
#include "workflow/logic/BudgetReview.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

namespace {

// Field names paired with their captions, in display order. queryPlans takes both the captions and
// the visible fields from here, so the two can't drift apart. clickPlan reads stockbillcode and
// sendhuman by name from the same model, so renaming either here means changing it there too.
const QList<QPair<QString, QString>> &PlanColumns()
{
    // Built on the first call and kept for the life of the program, which is why handing out a
    // reference is sound.
    static const QList<QPair<QString, QString>> columns = {
        {u"stockbillcode"_s, u"计划流水号"_s}, {u"planstockname"_s, u"采购计划名称"_s},
        {u"stockway"_s, u"采购方式"_s},        {u"subjectno"_s, u"科目代码"_s},
        {u"sjname"_s, u"科目名称"_s},          {u"outlaysource"_s, u"经费来源"_s},
        {u"outlayamount"_s, u"预算经费金额"_s}, {u"billdate"_s, u"登记时间"_s},
        {u"director"_s, u"登记人"_s},          {u"sendhuman"_s, u"发送人"_s},
        {u"checkresult"_s, u"是否已审核"_s}};
    return columns;
}

// Makes a read-only table with one column per caption and no rows; callers set the row count when
// they have data. The parent owns the result.
QTableWidget *Table(const QString &name, const QStringList &captions, QWidget *parent)
{
    auto *table = new QTableWidget(0, int(captions.size()), parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(captions);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

}  // namespace

// build() has to come first, since the later lines use the widgets it creates. The level is read
// once here, so a change of level shows only in a newly opened form.
Tfrm_sh::Tfrm_sh(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Tfrm_sh"_s);
    setWindowTitle(u"审核审批"_s);
    build();
    run([&] { m_level = BudgetOperatorLevel(db(), session()); });
    // If reading the level fails, m_level stays empty and the form takes the ordinary layout:
    // btn_pass shown, btn_final and btn_report hidden.
    const bool last = m_level == u"6"_s;
    btn_pass->setVisible(!last);
    btn_final->setVisible(last);
    btn_report->setVisible(last);
    run([&] { TreeView1->setUnits(UnitRecordTree(db(), session(), session().CurUnitCode)); });
    setMainList(grid_plans);
}

void Tfrm_sh::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *splitter = new QSplitter(this);
    TreeView1 = new ui::UnitCheckTree(splitter);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->setCheckable(false);
    auto *right = new QWidget(splitter);
    auto *layout = new QVBoxLayout(right);
    splitter->addWidget(TreeView1);
    splitter->addWidget(right);
    // Index 1 is the right-hand side, so it takes the extra width when the form grows while the
    // tree at index 0 keeps its own.
    splitter->setStretchFactor(1, 1);
    outer->addWidget(splitter, 1);

    auto *filters = new QGridLayout;
    ck_serial = ui::NamedCheckBox("ck_serial", u"流水号"_s, right);
    ed_serial = ui::NamedLineEdit("ed_serial", right);
    ck_name = ui::NamedCheckBox("ck_name", u"计划名称"_s, right);
    ed_name = ui::NamedLineEdit("ed_name", right);
    ck_date = ui::NamedCheckBox("ck_date", u"登记时间"_s, right);
    const ui::PeriodRow period = ui::PeriodRangeRow(right, QDate::currentDate(), QDate::currentDate(), {}, u"至"_s,
                                                    {u"登记时间"_s, u"登记时间"_s}, {u"dt_from"_s, u"dt_to"_s});
    dt_from = period.start;
    dt_to = period.end;
    QWidget *dates = ui::PeriodField(right, period.row);
    ck_sender = ui::NamedCheckBox("ck_sender", u"发送人"_s, right);
    ed_sender = ui::NamedLineEdit("ed_sender", right);
    ui::LayCriteria(filters, {{ck_serial, ed_serial}, {ck_name, ed_name}, {ck_date, dates}, {ck_sender, ed_sender}}, 2);
    btn_query = ui::CommandButton(u"btn_query"_s, u"查询"_s, right);
    filters->addWidget(btn_query, 0, 4);
    layout->addLayout(filters);

    grid_plans = new ui::DataGrid(right);
    grid_plans->setObjectName(u"grid_plans"_s);
    // The grid is the model's parent, so the model is destroyed with it.
    model_plans = new ui::SqlGridModel(grid_plans);
    grid_plans->setModel(model_plans);
    layout->addWidget(grid_plans, 1);
    panel_goods = new QWidget(right);
    panel_goods->setObjectName(u"panel_goods"_s);
    auto *goods = new QVBoxLayout(panel_goods);
    grid_goods = Table(u"grid_goods"_s,
                       {u"采购计划名称"_s, u"采购单号"_s, u"品目代码"_s, u"品目名称"_s, u"数量"_s, u"计量单位"_s,
                        u"技术规格型号"_s},
                       panel_goods);
    goods->addWidget(grid_goods);
    btn_goodsOk = ui::CommandButton(u"btn_goodsOk"_s, u"确定"_s, panel_goods);
    goods->addWidget(btn_goodsOk, 0, Qt::AlignRight);
    // The goods panel has the same stretch as the plan list, 1 each, so while shown it shares the
    // spare height with the list; hidden, it gives the space back.
    panel_goods->hide();
    layout->addWidget(panel_goods, 1);
    // the report page lies over the whole form (resizeEvent keeps it so)
    panel_report = new QWidget(this);
    panel_report->setObjectName(u"panel_report"_s);
    // A child widget paints no background of its own by default, so without this the controls
    // underneath would show through the page.
    panel_report->setAutoFillBackground(true);
    panel_report->hide();

    lb_state = new QLabel(right);
    lb_state->setObjectName(u"lb_state"_s);
    lb_state->hide();
    layout->addWidget(lb_state);
    auto *review = new QHBoxLayout;
    ed_opinion = ui::NamedLineEdit("ed_opinion", right);
    dt_review = ui::NamedDateInput("dt_review", right, u"审核日期"_s);
    dt_review->setDate(QDate::currentDate());
    review->addWidget(new QLabel(u"审核意见：  "_s, right));
    review->addWidget(ed_opinion, 1);
    review->addWidget(new QLabel(u"审核日期："_s, right));
    review->addWidget(dt_review);
    layout->addLayout(review);
    auto *buttons = new QHBoxLayout;
    btn_pass = ui::CommandButton(u"btn_pass"_s, u"通过"_s, right);
    btn_reject = ui::CommandButton(u"btn_reject"_s, u"不通过"_s, right);
    btn_withdraw = ui::CommandButton(u"btn_withdraw"_s, u"撤消"_s, right);
    btn_forward = ui::CommandButton(u"btn_forward"_s, u"发送"_s, right);
    btn_final = ui::CommandButton(u"btn_final"_s, u"终审"_s, right);
    btn_report = ui::CommandButton(u"btn_report"_s, u"生成报表"_s, right);
    btn_exit = ui::CommandButton(u"btn_exit"_s, u"退出"_s, right);
    buttons->addStretch();
    for (QPushButton *button : {btn_pass, btn_reject, btn_withdraw, btn_forward, btn_final, btn_report, btn_exit})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    // the steps wait for a click on a plan
    for (QPushButton *button : {btn_pass, btn_reject, btn_withdraw, btn_forward, btn_final})
        button->setEnabled(false);

    // A plain child of the form, in no layout and not modal: forwardPlan sizes and places it by
    // hand, and the plan list can still be clicked while it is open.
    Tfrm_fs = new QWidget(this);
    Tfrm_fs->setObjectName(u"Tfrm_fs"_s);
    Tfrm_fs->setWindowTitle(u"发送"_s);
    Tfrm_fs->setAutoFillBackground(true);
    auto *fs = new QVBoxLayout(Tfrm_fs);
    fs->addWidget(new QLabel(u"请选择要发送至的人："_s, Tfrm_fs));
    list_persons = Table(u"list_persons"_s, {u"用户"_s}, Tfrm_fs);
    fs->addWidget(list_persons);
    auto *name = new QHBoxLayout;
    ed_personName = ui::NamedLineEdit("ed_personName", Tfrm_fs);
    ed_personName->setReadOnly(true);
    name->addWidget(new QLabel(u"用户名称："_s, Tfrm_fs));
    name->addWidget(ed_personName);
    fs->addLayout(name);
    auto *date = new QHBoxLayout;
    dt_send = ui::NamedDateInput("dt_send", Tfrm_fs, u"发送日期"_s);
    date->addWidget(new QLabel(u"发送日期："_s, Tfrm_fs));
    date->addWidget(dt_send);
    fs->addLayout(date);
    auto *fsButtons = new QHBoxLayout;
    btn_fsOk = ui::CommandButton(u"btn_fsOk"_s, u"确定"_s, Tfrm_fs);
    btn_fsCancel = ui::CommandButton(u"btn_fsCancel"_s, u"取消"_s, Tfrm_fs);
    fsButtons->addWidget(btn_fsOk);
    fsButtons->addWidget(btn_fsCancel);
    fs->addLayout(fsButtons);
    Tfrm_fs->hide();

    connect(btn_query, &QPushButton::clicked, this, &Tfrm_sh::queryPlans);
    connect(grid_plans, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) { clickPlan(index.row()); });
    connect(btn_goodsOk, &QPushButton::clicked, panel_goods, &QWidget::hide);
    connect(btn_pass, &QPushButton::clicked, this, &Tfrm_sh::passPlan);
    connect(btn_reject, &QPushButton::clicked, this, &Tfrm_sh::rejectPlan);
    connect(btn_withdraw, &QPushButton::clicked, this, &Tfrm_sh::withdrawPlan);
    connect(btn_forward, &QPushButton::clicked, this, &Tfrm_sh::forwardPlan);
    connect(btn_final, &QPushButton::clicked, this, &Tfrm_sh::finalApprove);
    connect(btn_report, &QPushButton::clicked, this, [this] {
        // The geometry is set again before showing, and raise() puts the page above Tfrm_fs, which
        // was created later and would otherwise lie on top.
        panel_report->setGeometry(rect());
        panel_report->raise();
        panel_report->show();
    });
    connect(btn_exit, &QPushButton::clicked, this, &QWidget::close);
    // Only the first argument of the signal, the new current row, is used. Row -1 means no current
    // cell and empties the name; otherwise the name comes from the UserRole data that forwardPlan
    // put on the item.
    connect(list_persons, &QTableWidget::currentCellChanged, this, [this](int row) {
        const QTableWidgetItem *item = row >= 0 ? list_persons->item(row, 0) : nullptr;
        ed_personName->setText(item ? item->data(Qt::UserRole).toString() : QString());
    });
    connect(btn_fsOk, &QPushButton::clicked, this, &Tfrm_sh::sendForward);
    connect(btn_fsCancel, &QPushButton::clicked, Tfrm_fs, &QWidget::hide);
}

// The page belongs to no layout, so nothing else would resize it. Needs panel_report, which
// build() creates in the constructor.
void Tfrm_sh::resizeEvent(QResizeEvent *event)
{
    ui::Form::resizeEvent(event);
    panel_report->setGeometry(rect());
}

// Collects the criteria into a PlanFilter and loads the list from the SQL and parameters that
// PlanInbox makes of it. The plan clicked earlier stays in m_serial; only clickPlan changes that.
void Tfrm_sh::queryPlans()
{
    PlanFilter filter;
    filter.serial = ui::TextWhenChecked(ck_serial, ed_serial->text().trimmed());
    filter.name = ui::TextWhenChecked(ck_name, ed_name->text().trimmed());
    // The dates are read only when their box is checked; otherwise from and to keep the filter's
    // defaults. If reading either one fails, the method ends here and the list keeps its present
    // rows.
    if (ck_date->isChecked() && !run([&] {
            filter.from = dt_from->checkedDate();
            filter.to = dt_to->checkedDate();
        }))
        return;
    filter.sender = ui::TextWhenChecked(ck_sender, ed_sender->text().trimmed());
    run([&] {
        const ListQuery query = PlanInbox(session(), filter);
        model_plans->setQuery(db(), query.sql, query.params);
        QStringList fields;
        for (const auto &column : PlanColumns()) {
            model_plans->setCaption(column.first, column.second);
            fields << column.first;
        }
        grid_plans->showOnlyFields(fields);
    });
}

// Makes the plan in this row the current one, shows its goods lines and then its review state. A
// row without a serial is ignored before anything is changed.
void Tfrm_sh::clickPlan(int row)
{
    const QString serial = model_plans->rawValue(row, u"stockbillcode"_s).toString();
    if (serial.isEmpty())
        return;
    m_serial = serial;
    m_sender = model_plans->rawValue(row, u"sendhuman"_s).toString();
    QList<QVariantMap> lines;
    if (!run([&] { lines = PlanGoodsLines(db(), serial); }))
        return;
    grid_goods->setRowCount(int(lines.size()));
    // The order has to match the captions given to grid_goods in build(): index 4, goodnum, fills
    // the fifth column, 数量. A field missing from a line gives an empty cell.
    const QStringList fields{u"planstockname"_s, u"billcode"_s, u"goodcode"_s, u"goodname"_s,
                             u"goodnum"_s,       u"goodunit"_s, u"goodspec"_s};
    for (int r = 0; r < lines.size(); ++r)
        for (int c = 0; c < fields.size(); ++c)
            grid_goods->setItem(r, c, new QTableWidgetItem(lines.at(r).value(fields.at(c)).toString()));
    panel_goods->show();
    reload();
}

// Fetches the hops of the current plan again and shows their state. The steps call it whether or
// not their own work succeeded, so the buttons are set from what is stored.
void Tfrm_sh::reload()
{
    if (run([&] { m_hops = LoadPlanHops(db(), session(), m_serial, m_sender); }))
        showState(m_hops.state);
}

void Tfrm_sh::showState(const PlanState &state)
{
    lb_state->setText(state.text);
    lb_state->show();
    btn_pass->setEnabled(state.pass);
    btn_reject->setEnabled(state.reject);
    btn_withdraw->setEnabled(state.withdraw);
    btn_forward->setEnabled(state.forward);
    // finalApproval is optional: with no value, btn_final keeps its earlier setting, which is
    // disabled until some state supplies one.
    if (state.finalApproval)
        btn_final->setEnabled(*state.finalApproval);
}

void Tfrm_sh::passPlan()
{
    if (!confirm(ui::Question::Change, u"确定通过吗？"_s))
        return;
    // The review date is read inside the callback, so a failure there goes through run just as one
    // in PassPlan does.
    run([&] { PassPlan(db(), session(), m_hops, ed_opinion->text(), dt_review->checkedDate()); });
    reload();
}

// Unlike passPlan, this asks no question first and passes on the opinion without a review date.
void Tfrm_sh::rejectPlan()
{
    run([&] { RejectPlan(db(), session(), m_hops, ed_opinion->text()); });
    reload();
}

void Tfrm_sh::withdrawPlan()
{
    if (!confirm(ui::Question::Remove, u"确定撤消吗？"_s))
        return;
    if (run([&] { WithdrawPlan(db(), session(), m_hops); })) {
        // Clearing the four boxes makes the new list unfiltered. The typed texts stay in their
        // fields, and after a failed withdrawal the filters and the list are left as they were.
        for (QCheckBox *box : {ck_serial, ck_name, ck_date, ck_sender})
            box->setChecked(false);
        queryPlans();
    }
    // queryPlans doesn't touch m_serial, so this still shows the state of the withdrawn plan, even
    // if the new list no longer holds it.
    reload();
}

void Tfrm_sh::forwardPlan()
{
    // A plan that already has a forwarded hop is not sent again; the operator gets a message and
    // the panel stays closed.
    if (!m_hops.forwarded.isEmpty()) {
        inform(u"该采购计划已发送，正在审核中！！！"_s);
        return;
    }
    QList<QVariantMap> persons;
    run([&] { persons = ForwardRecipients(db(), session()); });
    list_persons->setRowCount(int(persons.size()));
    for (int i = 0; i < persons.size(); ++i) {
        // The visible text is the user id, which sendForward later reads as the recipient; the
        // display name travels beside it as UserRole data, for ed_personName.
        auto *item = new QTableWidgetItem(persons.at(i).value(u"userid"_s).toString());
        item->setData(Qt::UserRole, persons.at(i).value(u"displayname"_s));
        list_persons->setItem(i, 0, item);
    }
    m_forwarded = m_serial;
    // Drops the current cell left from an earlier opening, so that the person chosen then isn't
    // taken over for this plan.
    list_persons->setCurrentCell(-1, -1);
    ed_personName->clear();
    dt_send->setDate(QDate::currentDate());
    // The size has to be settled before the panel is centred, since its width and height enter the
    // sum: in a form 1000 wide, a panel 300 wide goes to x = (1000 - 300) / 2 = 350.
    Tfrm_fs->adjustSize();
    Tfrm_fs->move((width() - Tfrm_fs->width()) / 2, (height() - Tfrm_fs->height()) / 2);
    Tfrm_fs->raise();
    Tfrm_fs->show();
}

// Sends the plan held in m_forwarded to the chosen person. Answering no closes the panel and sends
// nothing.
void Tfrm_sh::sendForward()
{
    if (!confirm(ui::Question::Change, u"真的要发送吗？"_s)) {
        Tfrm_fs->hide();
        return;
    }
    const QTableWidgetItem *item = list_persons->currentItem();
    const QString recipient = item ? item->text() : QString();
    // On failure the panel stays open with its entries, so another person or date can be tried.
    if (!run([&] { ForwardPlan(db(), session(), m_forwarded, recipient, dt_send->checkedDate()); }))
        return;
    inform(u"发送成功！！！"_s);
    Tfrm_fs->hide();
    // Reloads the plan in m_serial, the one clicked last, which may differ from the one just sent.
    reload();
}

// Reached through btn_final, which the constructor shows only for level "6". It uses the same
// opinion and review date fields as passPlan, but asks no question first.
void Tfrm_sh::finalApprove()
{
    run([&] { FinalApprovePlan(db(), session(), m_hops, ed_opinion->text(), dt_review->checkedDate()); });
    reload();
}

}  // namespace quorin::workflow

#include "moc_Tfrm_sh.cpp"
