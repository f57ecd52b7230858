/*
 * Turns the conditions an operator picks from the field dictionary into a where clause with bound
 * values, and reads or seeds that dictionary. add() fixes an item's column, operator and value
 * together with the two texts people read, so entries() and label() need nothing from the SQL.
 * Parentheses are mere counters on the items until where() checks and writes them; a wrong number,
 * column or pairing can therefore sit in the list and is refused when the clause is built.
 * UnitResultFilter() ends the path by adding the register's filter and the unit.
 */
#include "assets/common/logic/QueryConditions.h"

#include "core/data/Refusal.h"
#include "core/db/Schema.h"

namespace quorin::assets {

QString NoQueryValueMessage()
{
    return QStringLiteral("请输入查询值");
}

QString BadConditionsMessage()
{
    return QStringLiteral("条件表达式不正确,请重新定义！");
}

QList<QueryField> QueryFieldsOf(const db::Database &db, const QString &tableNo)
{
    QList<QueryField> fields;
    const QList<QVariantMap> rows = db.rows(
        QStringLiteral("select * from sysdata where tableno=? order by fieldno"), {tableNo});
    for (const QVariantMap &r : rows) {
        QueryField f;
        f.tableNo = r.value(QStringLiteral("tableno")).toString().trimmed();
        f.fieldNo = r.value(QStringLiteral("fieldno")).toString().trimmed();
        f.tableName = r.value(QStringLiteral("tablename")).toString().trimmed();
        f.fieldName = r.value(QStringLiteral("fieldname")).toString().trimmed();
        f.caption = r.value(QStringLiteral("fieldcaption")).toString().trimmed();
        f.hasList = r.value(QStringLiteral("islist")).toInt() != 0;
        f.listTable = r.value(QStringLiteral("listtable")).toString().trimmed();
        f.listName = r.value(QStringLiteral("listname")).toString().trimmed();
        f.fieldType = r.value(QStringLiteral("fieldtype")).toString().trimmed();
        fields << f;
    }
    return fields;
}

QStringList QueryFieldValues(const db::Database &db, const QueryField &field, bool codeAndName, bool byName)
{
    const QString order = byName ? QStringLiteral(" order by name, code") : QStringLiteral(" order by code");
    if (!field.hasList || field.listTable.isEmpty())
        return {};
    const QString table = field.listTable.toLower();
    QList<QVariantMap> rows;
    if (!field.listName.isEmpty()) {
        // A table name cannot be bound and is joined into the SQL text, so it must pass the schema
        // check before the query is put together.
        db::requireKnown(table, QStringLiteral("classify"));
        rows = db.rows(QStringLiteral("select code,name from ") + table
                           + QStringLiteral(" where classify=? and name<>''") + order,
                       {field.listName});
    } else {
        db::requireKnown(table, QStringLiteral("fieldname"));
        rows = db.rows(QStringLiteral("select code,name from ") + table + QStringLiteral(" where fieldname=?") + order,
                       {field.fieldName});
    }
    QStringList values;
    for (const QVariantMap &r : rows) {
        const QString name = r.value(QStringLiteral("name")).toString().trimmed();
        values << (codeAndName ? r.value(QStringLiteral("code")).toString().trimmed() + QLatin1Char('.') + name : name);
    }
    return values;
}

void SeedQueryFields(const db::Database &db, const QString &tableNo, const QString &table, const QString &tableCaption,
                     const QList<QueryFieldSeed> &seeds)
{
    // A single row is enough to stop the seeding, so seeds added to a register later do not reach
    // a database that already has the table number.
    if (db.scalar(QStringLiteral("select count(*) from sysdata where tableno=?"), {tableNo}).toInt() > 0)
        return;
    db::BatchInsert batch = db.batchInsert(
        QStringLiteral("sysdata"),
        {QStringLiteral("tableno"), QStringLiteral("fieldno"), QStringLiteral("tablename"), QStringLiteral("tablecaption"),
         QStringLiteral("fieldname"), QStringLiteral("fieldcaption"), QStringLiteral("islist"), QStringLiteral("listtable"),
         QStringLiteral("listname"), QStringLiteral("fieldtype")});
    int number = 0;
    for (const QueryFieldSeed &s : seeds) {
        // The number is padded to three digits so that a sort by text keeps the order of the
        // seeds: "002" comes before "010", where "2" would come after "10".
        batch.add({tableNo, QStringLiteral("%1").arg(++number, 3, 10, QLatin1Char('0')), table, tableCaption, s.field,
                   s.caption, s.list.isEmpty() ? 0 : 1, s.list.isEmpty() ? QString() : QStringLiteral("classify"), s.list,
                   s.type});
    }
    batch.finish();
}

QueryConditions::QueryConditions(QueryConditionRules rules) : m_rules(std::move(rules)) {}

void QueryConditions::add(const QueryField &field, const QString &op, const QString &value, Relation relation)
{
    // Both refusals come before any member changes, so a refused condition leaves the list and the
    // label as they were.
    if (value.trimmed().isEmpty())
        throw Refusal(NoQueryValueMessage(), QStringLiteral("edValue"));
    if (!m_rules.operators.contains(op))
        throw Refusal(BadConditionsMessage(), QStringLiteral("cboOper"));

    Item item;
    item.column = field.fieldName;
    item.relation = m_items.isEmpty() ? Relation::And : relation;
    QString shown;    // the condition as the entry shows it
    QString labelled; // ... and as the printed description shows it
    // The department rule needs a text field; a number field of the same name would take the last
    // branch.
    const bool department = field.isText() && !m_rules.departmentField.isEmpty()
                            && field.fieldName.compare(m_rules.departmentField, Qt::CaseInsensitive) == 0;
    if (department) {
        // the department's code before its first "."; the unit itself ("0000", "00000") matches all
        QString code = value.section(QLatin1Char('.'), 0, 0);
        if (code == QLatin1String("0000") || code == QLatin1String("00000"))
            code.clear();
        item.op = QStringLiteral("like");
        // For "0102.Finance" the code is "0102": the entry shows like '0102%', the condition
        // really run, while the label keeps the chosen operator and the full department text.
        item.value = db::likePrefix(code);
        shown = QStringLiteral(" like  '") + code + QStringLiteral("%'");
        labelled = QLatin1Char(' ') + op + QStringLiteral("  '") + value + QLatin1Char('\'');
    } else if (field.isText()) {
        item.op = op;
        // an operator who chooses "like" writes the wildcards; a backslash stays a character
        item.value = op.compare(QLatin1String("like"), Qt::CaseInsensitive) == 0
                         ? db::Dialect::likePattern(value, db::Dialect::LikeMatch::Pattern)
                         : value;
        shown = labelled = QLatin1Char(' ') + op + QStringLiteral("  '") + value + QLatin1Char('\'');
    } else {
        item.op = op;
        item.numeric = true;
        // Such a condition is still listed here; where() refuses it through this flag.
        item.textOperatorOnNumber = op == QLatin1String("like");
        bool ok = false;
        const double number = value.trimmed().toDouble(&ok);
        if (ok)
            item.value = number;
        shown = labelled = QLatin1Char(' ') + op + QStringLiteral("  ") + value;
    }
    QString joint;
    if (!m_items.isEmpty())
        joint = item.relation == Relation::Or ? QStringLiteral(".或者. ") : QStringLiteral(".并且. ");
    item.entry = joint + field.caption + shown;
    // The label is reset here and not in clear() or remove(), so the description of an emptied
    // list stays readable until the next condition is added. The item must be appended last, since
    // the joining word and this reset both test for an empty list.
    if (m_items.isEmpty())
        m_label.clear();
    m_label += joint + field.caption + labelled;
    m_items << item;
}

void QueryConditions::openParenthesis(int index)
{
    if (index >= 0 && index < m_items.size())
        ++m_items[index].opening;
}

void QueryConditions::closeParenthesis(const QList<int> &indexes)
{
    // An index given twice adds two closing parentheses; one outside the list is ignored, as in
    // openParenthesis().
    for (int index : indexes) {
        if (index >= 0 && index < m_items.size())
            ++m_items[index].closing;
    }
}

void QueryConditions::remove(int index)
{
    if (index == 0)
        m_items.clear();
    else if (index > 0 && index < m_items.size())
        m_items.removeAt(index);
}

void QueryConditions::clear()
{
    m_items.clear();
}

QStringList QueryConditions::entries() const
{
    QStringList list;
    // An item's parentheses enclose its joining word here, whereas where() writes "and" or "or"
    // before the opening ones.
    for (const Item &item : m_items)
        list << QString(item.opening, QLatin1Char('(')) + item.entry + QString(item.closing, QLatin1Char(')'));
    return list;
}

SqlCondition QueryConditions::where() const
{
    if (m_items.isEmpty())
        throw Refusal(BadConditionsMessage());
    SqlCondition c;
    c.text = QStringLiteral(" (");
    int depth = 0;
    for (int i = 0; i < m_items.size(); ++i) {
        const Item &item = m_items.at(i);
        try {
            // The column name goes into the SQL text, so it is checked against the rules' table;
            // the schema error becomes a refusal that points the form at the condition list.
            db::requireKnown(m_rules.table, item.column.toLower());
        } catch (const db::DbError &) {
            throw Refusal(BadConditionsMessage(), QStringLiteral("lstConditions"));
        }
        if (item.numeric && (!item.value.isValid() || item.textOperatorOnNumber))
            throw Refusal(BadConditionsMessage(), QStringLiteral("lstConditions"));
        if (i > 0)
            c.text += item.relation == Relation::Or ? QStringLiteral(" or ") : QStringLiteral(" and ");
        depth += item.opening;
        c.text += QString(item.opening, QLatin1Char('(')) + item.column.toLower() + QLatin1Char(' ') + item.op
                  + QStringLiteral(" ?") + QString(item.closing, QLatin1Char(')'));
        depth -= item.closing;
        // The depth is tested after each condition, not just at the end: "A)" followed by "(B"
        // adds up to zero, yet is refused at A, where the depth falls to -1.
        if (depth < 0)
            throw Refusal(BadConditionsMessage(), QStringLiteral("lstConditions"));
        // Values are appended in the order the "?" marks are written, which is what ties each one
        // to its condition.
        c.params << item.value;
    }
    if (depth != 0)
        throw Refusal(BadConditionsMessage(), QStringLiteral("lstConditions"));
    c.text += QLatin1Char(')');
    return c;
}

SqlCondition UnitResultFilter(const UnitScope &scope, const QueryConditions &conditions, const QString &liveFilter,
                              const QString &unitCode)
{
    // The unit is checked first, so one outside the scope is refused before the conditions are
    // looked at.
    scope.require(unitCode);
    SqlCondition c = conditions.where();
    // liveFilter must contain no "?" of its own: the unit code is bound directly after the
    // conditions' values and would otherwise land on the wrong mark.
    c.text += liveFilter + QStringLiteral(" and dwbm=?");
    c.params << unitCode;
    return c;
}

}  // namespace quorin::assets
