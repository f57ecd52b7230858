/*
 * Lets the operator build a query condition by condition: a field, an operator and a value are
 * handed to m_conditions, and the list box is then redrawn from its entries. The list box is only
 * a view; the buttons pass its selected row numbers to m_conditions as indexes and never edit its
 * texts directly. Each successful change ends with conditionsChanged, while calls into the
 * database and the adding of a condition go through the form's run, whose failure stops the
 * change.
 */
#include "assets/common/forms/QueryConditionPanel.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "ui/forms/Form.h"
#include "ui/forms/Widgets.h"

namespace quorin::assets {

// Needs only its arguments, because it runs while the delegating constructor's parameters are
// being prepared, before the panel's members exist. A failed read gives an empty list, and the
// panel then opens without fields to choose.
QList<QueryField> QueryConditionPanel::DictionaryFields(ui::Form *form, const QString &tableNo)
{
    QList<QueryField> fields;
    form->run([&] { fields = QueryFieldsOf(form->db(), tableNo); });
    return fields;
}

QueryConditionPanel::QueryConditionPanel(ui::Form *form, const QString &tableNo, const QueryConditionRules &rules,
                                         const QString &codeAndNameField, QWidget *parent)
    : QueryConditionPanel(form, DictionaryFields(form, tableNo), rules, codeAndNameField, parent)
{
}

QueryConditionPanel::QueryConditionPanel(ui::Form *form, const QList<QueryField> &fields,
                                         const QueryConditionRules &rules, const QString &codeAndNameField,
                                         QWidget *parent)
    : QGroupBox(QStringLiteral("确定查询条件："), parent), m_form(form), m_codeAndNameField(codeAndNameField),
      m_fields(fields), m_conditions(rules)
{
    setObjectName(QStringLiteral("pnlConditions"));
    auto *grid = new QGridLayout(this);
    cboCOFields = ui::NamedChoiceBox("cboCOFields", this);
    cboOper = ui::NamedChoiceBox("cboOper", this, rules.operators);
    edValue = ui::NamedComboBox("edValue", this);
    grid->addWidget(new QLabel(QStringLiteral("条件字段："), this), 0, 0);
    grid->addWidget(cboCOFields, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("运算符："), this), 1, 0);
    grid->addWidget(cboOper, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("查询值："), this), 2, 0);
    grid->addWidget(edValue, 2, 1);

    // The two radio buttons have a group box of their own as parent, which makes them exclude each
    // other and no other buttons.
    auto *relation = new QGroupBox(this);
    relation->setObjectName(QStringLiteral("rdoRelation"));
    auto *relationRow = new QHBoxLayout(relation);
    rdoAnd = new QRadioButton(QStringLiteral("并且"), relation);
    rdoAnd->setObjectName(QStringLiteral("rdoAnd"));
    rdoOr = new QRadioButton(QStringLiteral("或者"), relation);
    rdoOr->setObjectName(QStringLiteral("rdoOr"));
    rdoAnd->setChecked(true);
    relationRow->addWidget(rdoAnd);
    relationRow->addWidget(rdoOr);
    grid->addWidget(relation, 3, 0, 1, 2);

    grid->addWidget(new QLabel(QStringLiteral("已定义条件:"), this), 4, 0, 1, 2);
    lstConditions = new QListWidget(this);
    lstConditions->setObjectName(QStringLiteral("lstConditions"));
    // Several rows can be selected because closeParenthesis takes the whole selection; deleting
    // and opening a parenthesis use the topmost row only.
    lstConditions->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->addWidget(lstConditions, 5, 0, 1, 2);
    grid->setRowStretch(5, 1);

    auto *buttons = new QHBoxLayout;
    QPushButton *add = ui::CommandButton(QStringLiteral("btnAdd"), QStringLiteral("增加条件(&A)"), this);
    QPushButton *remove = ui::CommandButton(QStringLiteral("btnDelete"), QStringLiteral("删除条件(&D)"), this);
    QPushButton *clear = ui::CommandButton(QStringLiteral("btnClear"), QStringLiteral("清除条件(&C)"), this);
    QPushButton *open = ui::CommandButton(QStringLiteral("btnOpen"), QStringLiteral("（"), this);
    QPushButton *close = ui::CommandButton(QStringLiteral("btnClose"), QStringLiteral("）"), this);
    for (QPushButton *b : {add, remove, clear, open, close})
        buttons->addWidget(b);
    grid->addLayout(buttons, 6, 0, 1, 2);

    form->bindField(QStringLiteral("edValue"), edValue);
    form->bindField(QStringLiteral("cboOper"), cboOper);
    form->bindField(QStringLiteral("lstConditions"), lstConditions);

    // The items follow the order of m_fields, and the other methods use the box's index directly
    // as an index into m_fields. Sorting or filtering the box alone would pair captions with the
    // wrong fields.
    for (const QueryField &f : m_fields)
        cboCOFields->addItem(f.caption, f.fieldName);

    // Connected after the box is filled, so filling it does not look up values; the call at the
    // end of the constructor does that once for the field first shown.
    connect(cboCOFields, &QComboBox::currentIndexChanged, this, &QueryConditionPanel::showValueList);
    connect(add, &QPushButton::clicked, this, &QueryConditionPanel::addCondition);
    connect(remove, &QPushButton::clicked, this, &QueryConditionPanel::deleteCondition);
    connect(clear, &QPushButton::clicked, this, &QueryConditionPanel::clearConditions);
    connect(open, &QPushButton::clicked, this, &QueryConditionPanel::openParenthesis);
    connect(close, &QPushButton::clicked, this, &QueryConditionPanel::closeParenthesis);
    showValueList();
}

bool QueryConditionPanel::chooseField(const QString &fieldName)
{
    // The names must match exactly, including case. An unknown name leaves the current field
    // alone.
    const int index = cboCOFields->findData(fieldName);
    if (index < 0)
        return false;
    // A change of index also refills the value list through the connected signal.
    cboCOFields->setCurrentIndex(index);
    return true;
}

void QueryConditionPanel::showValueList()
{
    // Emptied before the checks, so values of the previous field do not remain when no field is
    // current or the lookup fails.
    edValue->clear();
    const int index = cboCOFields->currentIndex();
    if (index < 0 || index >= m_fields.size())
        return;
    const QueryField &field = m_fields.at(index);
    QStringList values;
    // Only the field named at construction, compared without regard to case, is looked up with
    // this flag; an empty name turns it off for all fields.
    const bool codeAndName = !m_codeAndNameField.isEmpty()
                             && field.fieldName.compare(m_codeAndNameField, Qt::CaseInsensitive) == 0;
    m_form->run([&] { values = QueryFieldValues(m_form->db(), field, codeAndName, m_conditions.rules().valuesByName); });
    edValue->addItems(values);
    // Adding items to an empty box makes the first one current; this undoes it, so a value the
    // operator did not choose cannot slip into a condition.
    edValue->setCurrentIndex(-1);
    edValue->setEditText(QString());
}

bool QueryConditionPanel::addCondition()
{
    const int index = cboCOFields->currentIndex();
    if (index < 0 || index >= m_fields.size())
        return false;
    const QString value = edValue->currentText();
    // The beep does not end the method: a blank value still goes to m_conditions.add, untrimmed,
    // and the outcome there decides.
    if (value.trimmed().isEmpty())
        QApplication::beep();
    const Relation relation = rdoOr->isChecked() ? Relation::Or : Relation::And;
    // When the condition is refused, the list, the typed value and the focus stay as they were, so
    // it can be corrected and added again.
    if (!m_form->run([&] { m_conditions.add(m_fields.at(index), cboOper->currentText(), value, relation); }))
        return false;
    showConditions();
    edValue->setEditText(QString());
    cboCOFields->setFocus();
    emit conditionsChanged();
    return true;
}

// Walks the list from the top, so the rows come back in ascending order whatever order they were
// clicked in, and first() is the topmost one.
QList<int> QueryConditionPanel::selectedRows() const
{
    QList<int> rows;
    for (int i = 0; i < lstConditions->count(); ++i) {
        if (lstConditions->item(i)->isSelected())
            rows << i;
    }
    return rows;
}

bool QueryConditionPanel::deleteCondition()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return false;
    // With rows 2 and 4 selected only 2 is passed on; each press of the button handles one row.
    m_conditions.remove(rows.first());
    showConditions();
    emit conditionsChanged();
    return true;
}

bool QueryConditionPanel::clearConditions()
{
    // Reports success and emits the signal even when there was nothing to clear.
    m_conditions.clear();
    showConditions();
    emit conditionsChanged();
    return true;
}

bool QueryConditionPanel::openParenthesis()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return false;
    // The parenthesis goes to the topmost selected condition; the rest of the selection is ignored
    // here.
    m_conditions.openParenthesis(rows.first());
    showConditions();
    emit conditionsChanged();
    return true;
}

bool QueryConditionPanel::closeParenthesis()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return false;
    // The whole selection is passed, in ascending order, unlike in openParenthesis.
    m_conditions.closeParenthesis(rows);
    showConditions();
    emit conditionsChanged();
    return true;
}

void QueryConditionPanel::showConditions()
{
    // Read before clear(), which would lose the selection. It is restored by position, not by
    // content: if row 1 of three was selected and two rows remain, the new row 1 is selected,
    // while a selected row past the new end is dropped.
    const QList<int> selected = selectedRows();
    lstConditions->clear();
    lstConditions->addItems(m_conditions.entries());
    for (int row : selected) {
        if (row < lstConditions->count())
            lstConditions->item(row)->setSelected(true);
    }
}

}  // namespace quorin::assets

#include "moc_QueryConditionPanel.cpp"
