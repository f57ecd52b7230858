#include "networkexchange/logic/NetworkDownload.h"

#include <QHash>
#include <QSqlQuery>

#include "core/data/AssetKinds.h"
#include "core/data/FieldChecks.h"
#include "core/data/ForeignTables.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "core/util/Text.h"

namespace quorin::networkexchange {

using namespace Qt::StringLiterals;

namespace {

// One step's network rows, as the local table takes them.
struct ReadStep {
    const NetworkStep *step = nullptr;
    QString table;           // the local table written
    QStringList columns;     // its columns, in the order of each row's values
    QList<QVariantList> rows;
    int codeAt = -1, nameAt = -1;   // where a guarded row's number and name are, for its notice
    // rows of a guarded step the checks refused, by their place among the rows: passed over with
    // the step's notice when it writes, as a row the local table turns down is
    QHash<int, QString> refused;
};

// "房屋编号记录为<number>房屋名称为<name>": a structure passed over.
QString PassedOverText(const QString &code, const QString &name)
{
    return u"房屋编号记录为"_s + code + u"房屋名称为"_s + name;
}

bool IsDate(Col col)
{
    return col == Col::Registered || col == Col::Acquired || col == Col::AccountDate || col == Col::DDate;
}

bool IsFigure(ValueKind kind)
{
    return kind == ValueKind::Number || kind == ValueKind::Whole || kind == ValueKind::MoneyText;
}

// " and <column> [not] like ?" of a class condition on program text columns.
SqlCondition ClassSql(const ClassCondition &c, const QString &column)
{
    switch (c.rule) {
    case ClassRule::Prefix:
        return {u" and %1 like ?"_s.arg(column), {c.prefix + u'%'}};
    case ClassRule::NotPrefix:
        return {u" and %1 not like ?"_s.arg(column), {c.prefix + u'%'}};
    case ClassRule::Any:
    case ClassRule::KindMark:
        break;
    }
    return {};
}

// The network statement of a step: its bound columns read back, the server unit's rows.
SqlCondition NetworkSelect(const db::Database &net, const NetworkStep &s, const QList<const Binding *> &read,
                           const QString &serverId)
{
    QStringList columns;
    for (const Binding *b : read)
        columns << b->network;
    SqlCondition where{u" where %1=?"_s.arg(s.unitColumn), {serverId}};
    where += ClassSql(s.serverRead, u"classno"_s);
    return {u"select %1 from %2%3"_s.arg(columns.join(u", "_s), net.qualified(s.networkTable), where.text), where.params};
}

// The local rows a step replaces: the unit's rows of the kind's card or disposal table, of its
// class (a shared disposal table: the rows of the class or of the kind's mark).
SqlCondition LocalDelete(const NetworkStep &s, const AssetKind &k, const QString &unit)
{
    const QString table = s.disposals ? k.disposals.table : k.table;
    const QString unitColumn = s.disposals ? k.disposals.unitColumn : k.unitColumn;
    const QString classColumn = s.disposals ? k.disposals.classColumn : k.nationalClass;
    SqlCondition where{u"delete from %1 where %2=?"_s.arg(table, unitColumn), {unit}};
    const bool marked = s.downloadStamps.contains(Col::DKind) && !k.disposals.kindColumn.isEmpty();
    if (marked) {
        where += SqlCondition{u" and (%1 like ? or %2=?)"_s.arg(classColumn, k.disposals.kindColumn),
                              {s.serverRead.prefix + u'%', k.disposals.kindValue}};
    } else {
        where += ClassSql(s.local, classColumn);
    }
    return where;
}

// A number column of the network edition holding a text that is no number.
void RefuseFigure(const ReadStep &r, qint64 row, const Binding &b, const QVariant &value)
{
    if (value.isNull() || value.metaType().id() != QMetaType::QString)
        return;
    const QString text = value.toString().trimmed();
    if (text.isEmpty() || FigureIn(text))
        return;
    throw Refusal(ReceivedRowText(r.step->networkTable, {r.step->networkTable, row})
                      + u"%1不是有效的数值：%2"_s.arg(b.network, text.left(40)),
                  b.network);
}

// Reads a step's network rows into local rows, every value counted by the budget and checked as a
// received row of the local table.
ReadStep ReadNetworkStep(const db::Database &net, const NetworkStep &s, const DownloadRequest &request,
                         ReadBudget &budget, ListQuery *shown)
{
    const AssetKind &k = KindOf(s.kind);
    ReadStep r;
    r.step = &s;
    r.table = s.disposals ? k.disposals.table : k.table;
    QList<const Binding *> read;
    QList<Col> cols;
    for (const Binding &b : s.bindings) {
        if (!b.down || b.col == Col::Fixed)
            continue;
        const QString column = ColumnOf(k, b.col);
        if (r.columns.contains(column))
            continue;
        read << &b;
        cols << b.col;
        r.columns << column;
    }
    r.codeAt = cols.indexOf(s.disposals ? Col::DCode : Col::Code);
    r.nameAt = cols.indexOf(Col::Name);
    // the stamps: the unit, a kind's mark, the row's identifier
    QVariantList stamps;
    const auto stamp = [&](const QString &column, const QVariant &value) {
        if (!column.isEmpty() && !r.columns.contains(column)) {
            r.columns << column;
            stamps << value;
        }
    };
    if (s.disposals) {
        stamp(k.disposals.unitColumn, request.local.code);
        stamp(k.disposals.unitNameColumn, request.local.name);
        stamp(k.disposals.parentUnitColumn, request.local.parent);
    } else {
        stamp(k.unitColumn, request.local.code);
        stamp(k.unitNameColumn, request.local.name);
        stamp(k.parentUnitColumn, request.local.parent);
    }
    for (Col c : s.downloadStamps)
        stamp(ColumnOf(k, c), StampValue(k, c));
    const QString identifier = s.disposals ? k.disposals.identifierColumn : k.identifierColumn;
    const bool identified = !identifier.isEmpty() && !r.columns.contains(identifier);
    if (identified)
        r.columns << identifier;

    const SqlCondition select = NetworkSelect(net, s, read, request.server.id);
    if (shown && !s.disposals)
        *shown = ListQuery{select.text, select.params};
    QSqlQuery query = net.exec(select.text, select.params);
    qint64 n = 0;
    while (query.next()) {
        ++n;
        budget.addElements();
        budget.checkTime();
        QList<QVariant> raws;
        raws.reserve(read.size());
        for (int i = 0; i < read.size(); ++i) {
            const QVariant raw = query.value(i);
            if (!raw.isNull() && raw.metaType().id() == QMetaType::QString) {
                const qint64 size = raw.toString().size();
                budget.checkText(size);
                budget.addBytesProduced(size * 2);
            }
            raws << raw;
        }
        QVariantList values;
        values.reserve(r.columns.size());
        try {
            for (int i = 0; i < read.size(); ++i) {
                const Binding &b = *read[i];
                if (IsFigure(*b.down))
                    RefuseFigure(r, n, b, raws[i]);
                QVariant value = NetworkValue(*b.down, raws[i]);
                if (IsDate(b.col) && !value.toString().trimmed().isEmpty()) {
                    try {
                        value = CheckedDate(value.toString().trimmed(), {r.columns[i], b.network}, EmptyDate::Allowed);
                    } catch (const Refusal &e) {
                        throw Refusal(ReceivedRowText(s.networkTable, {s.networkTable, n}) + e.message(), b.network);
                    }
                }
                values << value;
            }
            values += stamps;
            if (identified)
                values << NewGuidStr();
            CheckReceivedRow(r.table, r.columns, values, ReceivedRow{s.networkTable, n});
        } catch (const Refusal &) {
            if (!s.guarded)
                throw;
            // a value that did not fit may be long: the notice keeps its beginning
            const auto text = [&](int at) {
                return at >= 0 ? NetworkValue(ValueKind::Text, raws[at]).toString().left(100) : QString();
            };
            r.refused.insert(int(r.rows.size()), PassedOverText(text(r.codeAt), text(r.nameAt)));
            values.clear();
        }
        // the row kept in memory until the write, its numbers too
        budget.addBytesProduced(qint64(values.size()) * qint64(sizeof(QVariant)));
        r.rows << values;
    }
    return r;
}

QString Placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << u"?"_s;
    return marks.join(u',');
}

}  // namespace

DownloadResult DownloadFromNetwork(const db::Database &local, const db::Database &net, const Session &session,
                                   const DownloadRequest &request, const Progress &progress)
{
    if (request.server.id.trimmed().isEmpty() || request.local.code.trimmed().isEmpty())
        throw Refusal(ChooseUnitsText());
    session.unitScopeOfVisibleUnits().require(request.local.code);

    DownloadResult result;
    QList<const NetworkStep *> steps;
    for (const NetworkStep *s : DownloadSteps())
        if (request.boxes.contains(s->box))
            steps << s;
    if (steps.isEmpty())
        return result;

    // the network tables read must be plain tables holding the columns read
    QHash<QString, QStringList> needed;
    for (const NetworkStep *s : steps) {
        QStringList &columns = needed[s->networkTable];
        for (const QString &c : QStringList{s->unitColumn, u"classno"_s})
            if (!columns.contains(c, Qt::CaseInsensitive))
                columns << c;
        for (const Binding &b : s->bindings)
            if (b.down && b.col != Col::Fixed && !columns.contains(b.network, Qt::CaseInsensitive))
                columns << b.network;
    }
    CheckForeignTables(net, needed, NetworkEditionLabel());

    // every network row first, so that nothing local goes before the whole download is read
    ReadBudget budget(NetworkEditionLabel(), NetworkReadLimits());
    budget.setRefuser([](const QString &message) { throw Refusal(message); });
    budget.setInputSize(StoredSize(net));
    QList<ReadStep> read;
    for (const NetworkStep *s : steps)
        read << ReadNetworkStep(net, *s, request, budget, &result.lastNetworkRows);

    db::Transaction transaction(local, db::TransactionStart::Writing);
    LockRun(local, {u"网络版下载"_s, {request.local.code}, {}});
    for (const ReadStep &r : read) {
        const NetworkStep &s = *r.step;
        const AssetKind &k = KindOf(s.kind);
        const SqlCondition remove = LocalDelete(s, k, request.local.code);
        local.execute(remove.text, remove.params);
        if (r.rows.isEmpty() && !s.emptyNotice.isEmpty())
            result.notices << s.emptyNotice;
        const int total = int(r.rows.size());
        // the progress bar follows the equipment cards alone
        const bool bar = s.box == Box::Equipment && !s.disposals;
        const auto show = [&](int counter) {
            if (progress)
                progress(ProgressText(total, s.label, counter), bar ? counter : -1, bar ? total : -1);
        };
        int written = 0;
        if (s.guarded) {
            const QString insert = u"insert into %1 (%2) values (%3)"_s.arg(r.table, r.columns.join(u','),
                                                                           Placeholders(int(r.columns.size())));
            for (int i = 0; i < total; ++i) {
                show(i + 1);
                if (r.refused.contains(i)) {
                    result.notices << r.refused.value(i);
                    continue;
                }
                try {
                    db::Transaction row(local);
                    local.execute(insert, r.rows[i]);
                    row.commit();
                    ++written;
                } catch (const db::DbError &e) {
                    if (!local.mayPassOver(e))
                        throw;
                    result.notices << PassedOverText(r.codeAt >= 0 ? r.rows[i][r.codeAt].toString() : QString(),
                                                     r.nameAt >= 0 ? r.rows[i][r.nameAt].toString() : QString());
                }
            }
        } else if (total > 0) {
            try {
                db::BatchInsert batch = local.batchInsert(r.table, r.columns);
                for (int i = 0; i < total; ++i) {
                    show(i + 1);
                    batch.add(r.rows[i]);
                }
                written = batch.finish();
            } catch (const db::DbError &e) {
                throw e.withHead(s.label.trimmed().replace(u"第"_s, QString()) + u"失败"_s);
            }
        }
        result.rowsByStep << qMakePair(s.id, written);
    }
    transaction.commit();
    return result;
}

}  // namespace quorin::networkexchange
