#pragma once
// A piece of a where clause together with the values it binds, so that a condition made in
// one place (the current unit, a name search, the operator's rights) can be added to a
// statement made in another without pasting any value into the SQL text.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace quorin {

struct SqlCondition {
    QString text;          // starts with a blank (" and dwbm=?"), empty when there is no condition
    QVariantList params;   // one value per "?" in text, in order

    bool isEmpty() const { return text.isEmpty(); }
    SqlCondition &operator+=(const SqlCondition &other)
    {
        text += other.text;
        params += other.params;
        return *this;
    }
};

inline SqlCondition operator+(SqlCondition a, const SqlCondition &b)
{
    a += b;
    return a;
}

// A text value to bind: never NULL; a text field read as NULL counts as ''.
inline QString SqlText(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}
inline QString SqlText(const QVariant &value)
{
    return SqlText(value.toString());
}

// " and <column> in (?,?,...)" for a list of values; " and 1=0" for an empty list, which
// matches nothing, as an empty selection should. The column is program text, never data.
inline SqlCondition InListCondition(const QString &column, const QStringList &values)
{
    if (values.isEmpty())
        return {QStringLiteral(" and 1=0"), {}};
    SqlCondition c;
    QStringList marks;
    for (const QString &v : values) {
        marks << QStringLiteral("?");
        c.params << v;
    }
    c.text = QStringLiteral(" and ") + column + QStringLiteral(" in (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    return c;
}

// " and <column> in (?,?,...)" over row ids, each bound as a number; " and 1=0" for none.
inline SqlCondition IdListCondition(const QString &column, const QList<int> &ids)
{
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    SqlCondition in = InListCondition(column, texts);
    QVariantList params;
    for (const QVariant &v : in.params)
        params << v.toInt();
    in.params = params;
    return in;
}

}  // namespace quorin
