#include "industry/logic/ClassCodes.h"

#include <algorithm>

#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"

namespace quorin::industry {

using namespace Qt::StringLiterals;

QList<ClassRow> ReadClassList(const db::Database &db, const QString &table, const QString &caption)
{
    db::requireKnown(table, u"code"_s);
    db::requireKnown(table, u"name"_s);
    // the rows in the order of their codes as texts, compared here so that both engines count the
    // rows of a refusal alike (their collations differ over spaces and empty codes)
    QList<ClassRow> rows;
    for (const QVariantMap &stored : db.rows(u"select * from "_s + table))
        rows.append({stored.value(u"code"_s).toString().trimmed(), 0, stored.value(u"name"_s).toString(), stored});
    std::stable_sort(rows.begin(), rows.end(), [](const ClassRow &a, const ClassRow &b) {
        return a.code != b.code ? a.code < b.code : a.name < b.name;
    });
    for (int i = 0; i < rows.size(); ++i) {
        ClassRow &row = rows[i];
        // digits only: a sign, a decimal point or a space inside is no class code
        bool whole = !row.code.isEmpty() && row.code.size() <= 9;
        for (const QChar c : row.code)
            whole = whole && c >= u'0' && c <= u'9';
        if (!whole)
            throw Refusal(u"%1第%2行的类别编码“%3”不是数字，请修改后再统计。"_s.arg(caption).arg(i + 1).arg(row.code));
        row.number = row.code.toInt();
    }
    std::stable_sort(rows.begin(), rows.end(), [](const ClassRow &a, const ClassRow &b) { return a.number < b.number; });
    return rows;
}

}  // namespace quorin::industry
