/*
 * Finds lease documents by owning unit, lists a document's open rent items and moves the deadlines
 * of the ticked ones. The rows from OpenRentItems go to the grid and come back as the loaded
 * state, which MoveDeadlines compares with the database before it writes. Typed texts and ids are
 * checked first, without touching the database; the scope check, the comparison, the updates and
 * the fresh list then share one writing transaction, so a refusal at any step leaves the deadlines
 * as they were.
 */
#include "leases/logic/Deadlines.h"

#include <QDate>
#include <algorithm>
#include <QRegularExpression>
#include <QTime>

#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/db/Dialect.h"
#include "leases/logic/LeaseDocumentScope.h"

namespace quorin::leases {

namespace {

using namespace Qt::StringLiterals;

// The columns of an open item as the grid shows them and the save compares them.
constexpr auto kDeadlineItemColumns = u"id, jkqx, start, price, bz, name";
constexpr auto kOpenState = u"未结清";

// Gives one placeholder per move and appends the ids to params in the same order: three moves give
// "?,?,?" and three more values. The parameters are positional, so values for earlier placeholders
// must already be in params and later ones must follow this call.
QString MovedItemIds(const QList<DeadlineMove> &moves, QVariantList &params)
{
    QStringList marks;
    for (const DeadlineMove &move : moves) {
        marks << u"?"_s;
        params << move.id;
    }
    return marks.join(u',');
}

}  // namespace

QStringList LeaseNumbersOfOwningUnit(const db::Database &db, const UnitScope &scope, const QString &unitName)
{
    const QString name = unitName.trimmed();
    // An empty name must not reach the like branch, where a pattern around nothing would match any
    // owning unit; coalesce lets a null zrbm count as empty too.
    SqlCondition where = name.isEmpty() ? SqlCondition{u" and coalesce(zrbm,'')=''"_s, {}}
                                        : SqlCondition{u" and zrbm like ?"_s, {db::likeContaining(name)}};
    where += scope.condition(u"dwbm"_s);
    QStringList numbers;
    for (const QVariantMap &row : db.rows(u"select distinct djh from ry_zdd where 1=1"_s + where.text + u" order by djh"_s,
                                          where.params))
        numbers << row.value(u"djh"_s).toString();
    return numbers;
}

QList<QVariantMap> OpenRentItems(const db::Database &db, const UnitScope &scope, const QString &djh)
{
    // The column is qualified because the scope condition has subqueries on ry_zdd, which has a
    // djh of its own; a bare djh there would bind to the inner table.
    SqlCondition where{u" and djh=? and start=?"_s, {SqlText(djh), QString::fromUtf16(kOpenState)}};
    where += LeaseDocumentCondition(scope, u"zdzjmx.djh"_s);
    return db.rows(u"select %1 from zdzjmx where 1=1%2 order by jkqx, id"_s.arg(QString::fromUtf16(kDeadlineItemColumns), where.text),
                   where.params);
}

std::optional<QString> TypedDeadline(const QString &text)
{
    // Anchored at both ends, so text before or after the date fails the match. "2009-3-5 8:30"
    // gives "2009-03-05"; "2009-2-30" fits the pattern but is stopped by the calendar check.
    // Seconds left out are captured as empty and count as 0.
    static const QRegularExpression typed(u"^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?$"_s);
    const QRegularExpressionMatch m = typed.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    // a time after the date is taken when it is one, and dropped
    if (!m.captured(4).isEmpty() && !QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()).isValid())
        return std::nullopt;
    return date.toString(u"yyyy-MM-dd"_s);
}

QList<QVariantMap> MoveDeadlines(const db::Database &db, const UnitScope &scope, const DeadlineRequest &request)
{
    // every typed deadline is read before anything is written
    QList<QString> deadlines;
    for (const DeadlineMove &move : request.moves) {
        const std::optional<QString> deadline = TypedDeadline(move.deadline);
        if (!deadline)
            throw Refusal(u"第%1行交款期限不是有效的日期：%2（应为YYYY-MM-DD）"_s.arg(move.row).arg(move.deadline.trimmed()),
                          u"jkqx"_s);
        deadlines << *deadline;
    }
    QList<QVariantMap> loadedMoved;
    for (const DeadlineMove &move : request.moves) {
        // The id must be among the rows the grid loaded, as the later comparison needs that row's
        // old values.
        auto loaded = std::find_if(request.loaded.cbegin(), request.loaded.cend(), [&move](const QVariantMap &row) {
            return SameStoredValue(row.value(u"id"_s), move.id);
        });
        if (loaded == request.loaded.cend())
            throw Refusal(ChangedByOtherText());
        loadedMoved << *loaded;
    }

    db::Transaction tx(db, db::TransactionStart::Writing);
    RequireLeaseDocument(db, scope, SqlText(request.djh));
    // Without moves the id list would be empty, leaving "in ()" in the condition; the scope is
    // still checked and the current list returned.
    if (!request.moves.isEmpty()) {
        // the items moved, locked, as the grid loaded them: one settled since is no longer open
        QVariantList params{SqlText(request.djh), QString::fromUtf16(kOpenState)};
        const QString ids = MovedItemIds(request.moves, params);
        const SqlCondition documents = LeaseDocumentCondition(scope, u"zdzjmx.djh"_s);
        params += documents.params;
        RequireRowsAsLoaded(db, {u"zdzjmx"_s, u"djh=? and start=? and id in (%1)%2"_s.arg(ids, documents.text), params},
                            loadedMoved, {});
        // Index i pairs a move with its deadline, since deadlines was filled in the order of the
        // moves.
        for (int i = 0; i < request.moves.size(); ++i)
            db.execute(u"update zdzjmx set jkqx=? where id=?"_s, {deadlines.at(i), request.moves.at(i).id});
    }
    const QList<QVariantMap> stored = OpenRentItems(db, scope, request.djh);
    tx.commit();
    return stored;
}

}  // namespace quorin::leases
