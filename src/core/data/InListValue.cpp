/*
 * Turns a list of texts into one bound value and the condition that unpacks it in the engine. The
 * value is built once in the constructor, so condition can be called for many columns at little
 * cost.
 */
#include "core/data/InListValue.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "core/db/Dialect.h"

namespace quorin {

namespace {

// The text of a PostgreSQL array of texts: each element quoted, its quotes and backslashes escaped.
QString pgTextArray(const QStringList &values)
{
    // The values a"b and c become {"a\"b","c"}. Quoting every element keeps commas, braces, empty
    // texts and the word NULL as plain text.
    QString out = QStringLiteral("{");
    for (const QString &v : values) {
        // A size of 1 means that just the opening brace is there, so no comma goes before the
        // first element.
        if (out.size() > 1)
            out += QLatin1Char(',');
        out += QLatin1Char('"');
        for (QChar c : v) {
            if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
                out += QLatin1Char('\\');
            out += c;
        }
        out += QLatin1Char('"');
    }
    return out + QLatin1Char('}');
}

}  // namespace

SqlCondition InListAsOneValue(const QString &column, const QStringList &values, db::Engine engine)
{
    return InListValue(values, engine).condition(column);
}

InListValue::InListValue(const QStringList &values, db::Engine engine)
    : m_empty(values.isEmpty()), m_pg(engine == db::Engine::PostgreSQL)
{
    if (m_empty)
        return;
    m_value = m_pg ? pgTextArray(values)
                   : QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(values)).toJson(QJsonDocument::Compact));
}

SqlCondition InListValue::condition(const QString &column) const
{
    // No placeholder stands in this text, so no value is bound with it.
    if (m_empty)
        return {QStringLiteral(" and 1=0"), {}};
    if (m_pg)
        return {QStringLiteral(" and ") + column + QStringLiteral(" = any(cast(? as text array))"), {m_value}};
    return {QStringLiteral(" and ") + column + QStringLiteral(" in (select value from json_each(?))"), {m_value}};
}

}  // namespace quorin
