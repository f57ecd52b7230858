#pragma once
// The card tests the summary tables hand the statistics rules: a card's classification code or
// department column beginning with a code, matched literally (the codes come from data and are
// bound, their wildcards escaped). Program text with {a} for the card's alias.

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "core/db/Dialect.h"
#include "statistics/logic/HoldingRules.h"

namespace quorin::analyses {

// "{a}.classifyno like ?"
inline QString BeginsWithTest()
{
    return QStringLiteral("{a}.classifyno like ?");
}

// The code begins with none of `count` prefixes (an empty code with none).
inline QString BeginsWithNoneTest(int count)
{
    return QStringList(count, QStringLiteral("coalesce({a}.classifyno,'') not like ?")).join(QStringLiteral(" and "));
}

// The bound patterns of the prefixes.
inline QVariantList PrefixPatterns(const QStringList &codes)
{
    QVariantList params;
    for (const QString &c : codes)
        params << db::likePrefix(c);
    return params;
}

// The cards whose department column matches the pattern and that meet the test.
inline statistics::ClassFilter DepartmentCards(const QString &pattern, const QString &column, const QString &test = {},
                                               const QVariantList &testParams = {})
{
    statistics::ClassFilter f;
    f.condition = QStringLiteral("{a}.%1 like ?").arg(column) + (test.isEmpty() ? QString() : QStringLiteral(" and ") + test);
    f.conditionParams = QVariantList{pattern} + testParams;
    return f;
}

}  // namespace quorin::analyses
