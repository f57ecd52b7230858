/*
 * Keeps a register of outside investments, where the chosen radio decides whether saving adds,
 * deletes or changes a record. In the delete and change modes the list is read from the database;
 * a click on a row copies it into the edits and keeps the row as loaded in m_loaded, which save()
 * hands to the logic functions along with the hidden id. The edits are keyed by column name, so
 * the same keys serve to build, fill and read them. A successful save ends in clearEdits(), which
 * drops both the id and m_loaded.
 */
#include "leases/forms/TFrm_sy1card.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/util/Text.h"
#include "leases/forms/RowList.h"
#include "leases/logic/OutsideInvestments.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

namespace {

// The labels of the shown edits, in the form's order; qcs and cstzxj ride hidden.
const QList<QPair<QString, QString>> &ShownFields()
{
    // These keys serve twice, as the list's columns and as the labelled edits. Each must also be
    // in InvestmentColumns(), because the constructor looks its edit up by this key and would get
    // a null pointer for an unknown one.
    static const QList<QPair<QString, QString>> fields = {
        {u"btzdw"_s, u"被投资单位"_s},  {u"zms"_s, u"起初金额"_s},        {u"zj"_s, u"增加金额"_s},
        {u"js"_s, u"减少金额"_s},       {u"cstzhb"_s, u"货币基金"_s},     {u"cstzsw"_s, u"实物资产"_s},
        {u"ljsjtz"_s, u"累计实际投资金额"_s}, {u"sf"_s, u"是否直属/控制"_s}, {u"tzxs"_s, u"投资形式"_s},
        {u"cgbl"_s, u"持股比例"_s},     {u"btzzc"_s, u"资产总额"_s},      {u"btzfz"_s, u"负债总额"_s},
        {u"btzqy"_s, u"所有者权益/净资产"_s}, {u"btzsr"_s, u"收入"_s},    {u"btzlr"_s, u"利润/结余"_s},
        {u"dnyssy"_s, u"当年实收收益"_s}, {u"dnsssy"_s, u"当年收益"_s},   {u"zqgmrq"_s, u"购买日期"_s},
        {u"zqtzje"_s, u"投资金额"_s},   {u"zqpmje"_s, u"票面金额"_s},     {u"bdyy"_s, u"变动原因"_s}};
    return fields;
}

QString ValueText(const QVariant &value)
{
    // A null value, or a column the row does not hold, leaves its edit blank.
    if (value.isNull())
        return {};
    return value.typeId() == QMetaType::Double ? NumberText(value.toDouble()) : value.toString();
}

}  // namespace

TFrm_sy1card::TFrm_sy1card(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"TFrm_sy1card"_s);
    setWindowTitle(u"事业单位对外投资情况登记"_s);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(ui::HeadingLabel(u"事业单位对外投资情况登记"_s, this));

    auto *modes = new QGroupBox(this);
    auto *modeRow = new QHBoxLayout(modes);
    // The loop fills the three members through their addresses. The captions must stay in this
    // order, since save() takes RadioButton1 for adding and RadioButton2 for deleting.
    QRadioButton **radios[] = {&RadioButton1, &RadioButton2, &RadioButton3};
    const QStringList captions{u"新增记录"_s, u"删除记录"_s, u"修改记录"_s};
    for (int i = 0; i < 3; ++i) {
        *radios[i] = new QRadioButton(captions.at(i), modes);
        (*radios[i])->setObjectName(u"RadioButton%1"_s.arg(i + 1));
        modeRow->addWidget(*radios[i]);
        // A switch toggles two radios, one off and one on; acting on the one turned on runs
        // modeChosen() once per switch.
        connect(*radios[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                modeChosen();
        });
    }
    outer->addWidget(modes);

    auto *body = new QHBoxLayout;
    // RowList is not a QObject, so the parent given here does not delete it; the destructor does.
    m_list = new RowList("DBGrid1", ShownFields(), this);
    DBGrid1 = m_list->grid();
    body->addWidget(DBGrid1, 1);
    auto *fields = new QGridLayout;
    for (const QString &column : InvestmentColumns()) {
        auto *edit = ui::NamedLineEdit(column.toLatin1().constData(), this);
        edits.insert(column, edit);
    }
    // Two label and edit pairs go on a row: field 5 lands in row 2, with its label in column 2 and
    // its edit in column 3.
    for (int i = 0; i < ShownFields().size(); ++i) {
        QLineEdit *edit = edits.value(ShownFields().at(i).first);
        auto *label = new QLabel(ShownFields().at(i).second, this);
        label->setBuddy(edit);
        fields->addWidget(label, i / 2, (i % 2) * 2);
        fields->addWidget(edit, i / 2, (i % 2) * 2 + 1);
    }
    // Hidden edits are still filled by pickRow() and read by save(), so the two values travel with
    // the record.
    for (const QString &hidden : {u"qcs"_s, u"cstzxj"_s})
        edits.value(hidden)->hide();
    id = ui::NamedLineEdit("id", this);
    id->hide();
    body->addLayout(fields, 1);
    outer->addLayout(body, 1);

    auto *buttons = new QHBoxLayout;
    btnClear = ui::CommandButton(u"btnClear"_s, u"清 屏"_s, this);
    btnSave = ui::CommandButton(u"btnSave"_s, u"保 存"_s, this);
    btnExit = ui::CommandButton(u"btnExit"_s, u"退 出"_s, this);
    buttons->addStretch(1);
    for (QPushButton *button : {btnClear, btnSave, btnExit})
        buttons->addWidget(button);
    outer->addLayout(buttons);
    for (const QString &line : {u"操作指南："_s, u"1.首先请选择您要进行的操作：新增、删除、修改；窗体打开，即为新增状态。"_s,
                                u"2.(1)新增：输入新增数据；(2)删除/修改：在左列表中选择要删除/修改的记录；(3)保存结果。"_s})
        outer->addWidget(new QLabel(line, this));

    // Checking the radio runs modeChosen(), which uses DBGrid1, so this has to come after the list
    // is built.
    RadioButton1->setChecked(true);
    DBGrid1->hide();
    // leaving with an investment typed and not saved asks first
    trackTypedData();
    ignoreTypedInput(modes);

    connect(DBGrid1, &QAbstractItemView::clicked, this, [this] { pickRow(); });
    connect(btnClear, &QPushButton::clicked, this, [this] { clearScreen(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { save(); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

TFrm_sy1card::~TFrm_sy1card()
{
    delete m_list;
}

void TFrm_sy1card::modeChosen()
{
    if (RadioButton1->isChecked()) {
        DBGrid1->hide();
        return;
    }
    DBGrid1->show();
    reopenList();
}

void TFrm_sy1card::reopenList()
{
    QList<QVariantMap> rows;
    // When run() reports a failure the list keeps the rows it had.
    if (run([&] { rows = InvestmentRows(db(), unitScope()); }))
        m_list->show(rows);
}

void TFrm_sy1card::pickRow()
{
    const QVariantMap row = m_list->currentRow();
    if (row.isEmpty())
        return;
    // The row is kept as loaded, apart from what is typed over it, because a delete or change
    // passes both the id and this row.
    m_loaded = row;
    for (auto it = edits.cbegin(); it != edits.cend(); ++it)
        it.value()->setText(ValueText(row.value(it.key())));
    id->setText(row.value(u"id"_s).toString());
    // Called after the edits are filled, so that a picked record does not count as typed data.
    typedDataSaved();
}

void TFrm_sy1card::clearEdits()
{
    for (QLineEdit *edit : std::as_const(edits))
        edit->clear();
    id->clear();
    m_loaded.clear();
    typedDataSaved();
}

void TFrm_sy1card::clearScreen()
{
    clearEdits();
    m_list->close();
}

void TFrm_sy1card::save()
{
    InvestmentValues values;
    // The texts are collected unchanged, hidden edits included; the delete branch does not use
    // them.
    for (auto it = edits.cbegin(); it != edits.cend(); ++it)
        values.insert(it.key(), it.value()->text());
    if (RadioButton1->isChecked()) {
        if (!confirm(ui::Question::Change, u"要增加该记录吗？"_s))
            return;
        if (!run([&] { AddInvestment(db(), unitScope(), values); }))
            return;
        clearEdits();
        reopenList();
    } else if (RadioButton2->isChecked()) {
        // The id is empty until a row is picked and again after clearEdits(), so this stops a
        // delete with nothing chosen before the question is asked.
        if (id->text().trimmed().isEmpty()) {
            showError(u"请选择要删除的记录！"_s);
            return;
        }
        if (!confirm(ui::Question::Remove, u"要删除该记录吗？"_s))
            return;
        // A refused or failed delete leaves the edits and the picked record in place.
        if (run([&] { DeleteInvestment(db(), unitScope(), id->text(), m_loaded); }))
            clearEdits();
    } else if (run([&] { ChangeInvestment(db(), unitScope(), id->text(), m_loaded, values); })) {
        clearEdits();
    }
}

}  // namespace quorin::leases

#include "moc_TFrm_sy1card.cpp"
