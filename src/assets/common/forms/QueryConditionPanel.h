#pragma once
// The condition panel of the registers' combined queries ("确定查询条件："): the field picker
// cboCOFields over the field dictionary, the operator list cboOper, the value box edValue with the
// field's value list, the relation "并且"/"或者" (rdoAnd, rdoOr in rdoRelation), the list of defined
// conditions lstConditions and the buttons "&A增加条件" (btnAdd), "&D删除条件" (btnDelete),
// "&C清除条件" (btnClear), "（" (btnOpen) and "）" (btnClose). The conditions themselves are
// assets::QueryConditions; the form that holds the panel runs the query.

#include <QGroupBox>

#include "assets/common/logic/QueryConditions.h"

class QComboBox;
class QListWidget;
class QRadioButton;

namespace quorin::ui {
class Form;
}

namespace quorin::assets {

class QueryConditionPanel : public QGroupBox {
    Q_OBJECT
public:
    // tableNo: the dictionary's table number ("003"); codeAndNameField: the field whose value list
    // offers code "." name (empty: names only). Reads the dictionary through the form's database;
    // refusals are shown by the form.
    QueryConditionPanel(ui::Form *form, const QString &tableNo, const QueryConditionRules &rules,
                        const QString &codeAndNameField, QWidget *parent = nullptr);
    // The same over fields a subsystem's own dictionary gives (already read).
    QueryConditionPanel(ui::Form *form, const QList<QueryField> &fields, const QueryConditionRules &rules,
                        const QString &codeAndNameField, QWidget *parent = nullptr);

    QComboBox *cboCOFields = nullptr;
    QComboBox *cboOper = nullptr;
    QComboBox *edValue = nullptr;
    QRadioButton *rdoAnd = nullptr;
    QRadioButton *rdoOr = nullptr;
    QListWidget *lstConditions = nullptr;

    const QueryConditions &conditions() const { return m_conditions; }
    const QList<QueryField> &fields() const { return m_fields; }

    // The buttons' commands: true when the conditions changed.
    bool addCondition();
    bool deleteCondition();
    bool clearConditions();
    bool openParenthesis();
    bool closeParenthesis();
    // Chooses a field by its column name (false when the dictionary has none).
    bool chooseField(const QString &fieldName);

signals:
    // The conditions changed (added, removed, cleared, parenthesised).
    void conditionsChanged();

private:
    ui::Form *m_form;
    QString m_codeAndNameField;
    QList<QueryField> m_fields;
    QueryConditions m_conditions;

    static QList<QueryField> DictionaryFields(ui::Form *form, const QString &tableNo);
    void showValueList();
    void showConditions();
    QList<int> selectedRows() const;
};

}  // namespace quorin::assets
