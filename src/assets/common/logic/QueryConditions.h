#pragma once
// The combined queries of the registers: conditions an operator composes from the field
// dictionary (sysdata), joined by "并且"/"或者" and grouped with parentheses, kept as the entries
// the operator reads and turned into one parenthesised piece of a where clause.
//
// Names that reach the SQL text come from the dictionary and are checked against the schema; the
// operator is one of the offered ones; every value is bound. The whole piece stands in
// parentheses, so a form's own filters (unit, state) that follow it with "and" hold for every
// condition, "或者" included.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin::assets {

// The refusals of the combined queries.
QString NoQueryValueMessage();        // "请输入查询值"
QString BadConditionsMessage();       // "条件表达式不正确,请重新定义！"

// One sysdata row: a column of a card table the operator may query.
struct QueryField {
    QString tableNo;
    QString fieldNo;
    QString tableName;
    QString fieldName;     // the column
    QString caption;       // shown in the picker and in the conditions
    bool hasList = false;
    QString listTable;
    QString listName;      // the code list of listTable (classify) the values come from; empty: by fieldname
    QString fieldType;     // "A" text, anything else a number

    bool isText() const { return fieldType.trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0; }
};

// The dictionary rows of one table number, in field-number order. Throws DbError.
QList<QueryField> QueryFieldsOf(const db::Database &db, const QString &tableNo);
// The values offered for a field with a value list, in code order (in name order when byName):
// each row's name, or code "." name when codeAndName. Empty for a field without a list. The list
// table (and its fieldname column when read by field) must be a declared one. Throws DbError.
QStringList QueryFieldValues(const db::Database &db, const QueryField &field, bool codeAndName = false,
                             bool byName = false);

// One dictionary row a register brings along: the column, its caption, its type ("A" text, "N" a
// number) and the code list of classify its values come from (empty: none).
struct QueryFieldSeed {
    QString field;
    QString caption;
    QString type;
    QString list;
};
// Writes a table number's dictionary rows, numbered "001", "002" ... in order, when the database
// has none for that number (an installed dictionary is left as it is). Throws DbError.
void SeedQueryFields(const db::Database &db, const QString &tableNo, const QString &table, const QString &tableCaption,
                     const QList<QueryFieldSeed> &seeds);

enum class Relation { And, Or };

// What differs between the registers' combined queries.
struct QueryConditionRules {
    QString table;                 // the card table the fields belong to ("house", "room")
    QStringList operators;         // offered, in order; "like" compares text with a pattern
    // A text field holding a department text (code "." name): its condition is the department's
    // code as a prefix, whatever the operator; empty when the table has none.
    QString departmentField;
    // A field's value list offered in name order (else in code order).
    bool valuesByName = false;
};

class QueryConditions {
public:
    explicit QueryConditions(QueryConditionRules rules = {});

    const QueryConditionRules &rules() const { return m_rules; }

    // Appends a condition; the relation joins it to the ones before (ignored for the first).
    // Refuses with NoQueryValueMessage() (field "edValue") when the value is blank, and with
    // BadConditionsMessage() for an operator not offered.
    void add(const QueryField &field, const QString &op, const QString &value, Relation relation);
    // "（": an opening parenthesis before the condition; "）": a closing one after each.
    void openParenthesis(int index);
    void closeParenthesis(const QList<int> &indexes);
    // Removes a condition; removing the first removes them all, as the list starts with it.
    void remove(int index);
    void clear();

    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    // The conditions as the operator reads them (".并且. 名称 = '楼'").
    QStringList entries() const;
    // A running description for printed lists: every condition added since the list was last
    // empty, removals not taken back.
    QString label() const { return m_label; }

    // " (cond and (cond or cond))" with every value bound. Refuses with BadConditionsMessage()
    // while there is no condition, the parentheses do not pair, a number field holds no number or
    // a field is not a column of the table.
    SqlCondition where() const;

private:
    struct Item {
        QString entry;         // without parentheses
        QString column;
        QString op;            // as SQL writes it
        QVariant value;        // bound; invalid for a number field whose value is no number
        bool numeric = false;
        bool textOperatorOnNumber = false;
        Relation relation = Relation::And;
        int opening = 0;
        int closing = 0;
    };
    QueryConditionRules m_rules;
    QList<Item> m_items;
    QString m_label;
};

// The result of a combined query over one unit: the conditions, then the register's own filter
// of the cards it lists (program text such as " and sign='0'"), then the unit, which must be in
// the scope: " (...) and sign='0' and dwbm=?".
SqlCondition UnitResultFilter(const UnitScope &scope, const QueryConditions &conditions, const QString &liveFilter,
                              const QString &unitCode);

}  // namespace quorin::assets
