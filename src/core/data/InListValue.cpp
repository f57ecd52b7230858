#include "core/data/InListValue.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "core/db/Dialect.h"

namespace quorin {

namespace {

// The text of a PostgreSQL array of texts: each element quoted, its quotes and backslashes escaped.
QString pgTextArray(const QStringList &values)
{
    QString out = QStringLiteral("{");
    for (const QString &v : values) {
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
    if (values.isEmpty())
        return {QStringLiteral(" and 1=0"), {}};
    if (engine == db::Engine::PostgreSQL)
        return {QStringLiteral(" and ") + column + QStringLiteral(" = any(cast(? as text array))"), {pgTextArray(values)}};
    const QByteArray json = QJsonDocument(QJsonArray::fromStringList(values)).toJson(QJsonDocument::Compact);
    return {QStringLiteral(" and ") + column + QStringLiteral(" in (select value from json_each(?))"), {QString::fromUtf8(json)}};
}

}  // namespace quorin
