#include "networkexchange/logic/NetworkUpload.h"

#include <QSqlQuery>

#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/db/Utf8Text.h"
#include "networkexchange/logic/ValueKinds.h"

using namespace Qt::StringLiterals;

namespace quorin::networkexchange {

namespace {

const QString kUploadRun = u"网络版上传"_s;

// Where a network column's value comes from in the row read.
struct Source {
    ValueKind kind = ValueKind::Text;
    int at = -1;        // the selected column (the value, or the quotient's dividend)
    int countAt = -1;   // the quotient's divisor
    QVariant fixed;     // a fixed value
    QVariant fixedUtf8; // the same as its UTF-8, for a batch
};

// One step as this run reads, clears and writes it.
struct StepRun {
    const NetworkStep *step = nullptr;
    const AssetKind *kind = nullptr;
    QString table;          // the local table read
    QString unitColumn;     // its unit column
    QStringList selected;   // the expressions read, in order
    QStringList names;      // the names the list of the rows shows them by
    QList<Source> sources;  // one per network column, in the order of `columns`
    QStringList columns;    // the network columns written (the unit column last)
    QList<bool> passed;     // per expression read: only passed on as text (kept as UTF-8 by a batch)
    QList<int> texts;       // the network columns of the texts passed on
    SqlCondition where;     // the local rows sent
    SqlCondition clear;     // the server rows cleared, after "where <unit>=?"
    int codeAt = -1, nameAt = -1;   // for messages
};

int selectedIndex(StepRun &s, const QString &expression, const QString &name)
{
    const int at = s.selected.indexOf(expression);
    if (at >= 0)
        return at;
    s.selected << expression;
    s.names << name;
    return int(s.selected.size()) - 1;
}

bool isClass(Col col) { return col == Col::Class || col == Col::DClass; }

// The class prefix of the structure cards, which the stand-alone upload sends by their own steps only.
QString structureClassPrefix()
{
    for (const NetworkStep &step : UploadSteps())
        if (step.box == Box::Structures && !step.disposals)
            return step.local.prefix;
    return {};
}

// The sixteen-class code of the eleven-class column, else the class column, as SQL (the codes are
// the program's own table).
QString sixteenClassExpression(const QString &elevenClass, const QString &classColumn)
{
    QString cases;
    for (int i = 1; i <= 99; ++i) {
        const QString eleven = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        const QString sixteen = SixteenClassOf(eleven);
        if (!sixteen.isEmpty())
            cases += u" when '%1' then '%2'"_s.arg(eleven, sixteen);
    }
    return u"(case %1%2 else %3 end)"_s.arg(elevenClass, cases, classColumn);
}

// " and <expression> like ?" or its opposite over a class code: a row without a class code meets
// neither.
SqlCondition classCondition(const ClassCondition &condition, const QString &expression)
{
    switch (condition.rule) {
    case ClassRule::Prefix:
        return {u" and %1 like ?"_s.arg(expression), {db::likePrefix(condition.prefix)}};
    case ClassRule::NotPrefix:
        return {u" and isnull(%1,'') <> '' and %1 not like ?"_s.arg(expression), {db::likePrefix(condition.prefix)}};
    case ClassRule::Any:
    case ClassRule::KindMark:
        break;
    }
    return {};
}

StepRun plan(const NetworkStep &step, const UploadRequest &request, const UnitScope &scope)
{
    StepRun s;
    s.step = &step;
    s.kind = &KindOf(step.kind);
    const AssetKind &k = *s.kind;
    s.table = step.disposals ? k.disposals.table : k.table;
    s.unitColumn = step.disposals ? k.disposals.unitColumn : k.unitColumn;
    const bool sixteen = request.edition == UploadEdition::SixteenClass && request.boxes.contains(Box::Equipment)
                         && step.kind == u"equipment"_s;
    QString classExpression;
    QString dateColumn;
    for (const Binding &b : step.bindings) {
        Source source;
        source.kind = b.up;
        if (b.up == ValueKind::Fixed) {
            source.fixed = SqlText(b.fixed);   // "empty" is an empty text
            source.fixedUtf8 = db::Utf8TextValue(source.fixed.toString().toUtf8());
        } else {
            const QString column = ColumnOf(k, b.col);
            QString expression = column;
            if (isClass(b.col) && sixteen)
                expression = sixteenClassExpression(ColumnOf(k, step.disposals ? Col::DElevenClass : Col::ElevenClass), column);
            source.at = selectedIndex(s, expression, column);
            if (isClass(b.col))
                classExpression = expression;
            if (b.up == ValueKind::Quotient)
                source.countAt = selectedIndex(s, ColumnOf(k, step.disposals ? Col::DCount : Col::Count),
                                               ColumnOf(k, step.disposals ? Col::DCount : Col::Count));
            if (b.col == Col::Code || b.col == Col::DCode)
                s.codeAt = source.at;
            if (b.col == Col::Name)
                s.nameAt = source.at;
            if (b.network.compare(step.networkDate, Qt::CaseInsensitive) == 0)
                dateColumn = column;
        }
        s.columns << b.network;
        s.sources << source;
    }
    s.columns << step.unitColumn;
    s.passed = QList<bool>(s.selected.size(), true);
    for (const Source &source : s.sources) {
        if (source.kind == ValueKind::Text)
            s.texts << int(&source - s.sources.constData());
        if (source.kind != ValueKind::Text && source.at >= 0)
            s.passed[source.at] = false;
        if (source.countAt >= 0)
            s.passed[source.countAt] = false;
    }

    // the local rows: the unit's (stand-alone: every unit of the scope), of the step's class
    ClassCondition local = step.local;
    if (request.edition == UploadEdition::StandAlone && step.box == Box::Houses)
        local = {ClassRule::NotPrefix, structureClassPrefix()};   // the structures go by their own steps
    if (request.edition == UploadEdition::StandAlone) {
        s.where = scope.condition(s.unitColumn);
    } else {
        scope.require(request.localUnit);
        s.where = SqlCondition{u" and %1=?"_s.arg(s.unitColumn), {request.localUnit}};
    }
    if (local.rule == ClassRule::KindMark)
        s.where += SqlCondition{u" and %1=?"_s.arg(k.disposals.kindColumn), {k.disposals.kindValue}};
    else
        s.where += classCondition(local, classExpression);
    if (request.range && !dateColumn.isEmpty())
        s.where += SqlCondition{u" and %1>=? and %1<=?"_s.arg(dateColumn),
                                {request.range->first.toString(u"yyyy-MM-dd"_s),
                                 request.range->second.toString(u"yyyy-MM-dd"_s)}};

    // the server rows it refills: of the step's class, dated in the range
    s.clear = classCondition(step.serverClear, u"classno"_s);
    if (request.range)
        s.clear += SqlCondition{u" and %1>=? and %1<=?"_s.arg(step.networkDate),
                                {request.range->first.toString(u"yyyy-MM-dd"_s),
                                 request.range->second.toString(u"yyyy-MM-dd"_s)}};
    return s;
}

QString selectText(const StepRun &s)
{
    QStringList shown;
    for (int i = 0; i < s.selected.size(); ++i)
        shown << (s.selected[i] == s.names[i] ? s.selected[i] : u"%1 as %2"_s.arg(s.selected[i], s.names[i]));
    return u"select %1 from %2 where 1=1%3"_s.arg(shown.join(u", "_s), s.table, s.where.text);
}

// Reads the step's local rows one at a time, as the engine gives them; with `utf8`, a SQLite text
// only passed on stays UTF-8 (for a batch insert, which writes it as it is).
template <typename Row>
void eachLocalRow(const db::Database &local, const StepRun &s, bool utf8, Row &&row)
{
    const QString sql = selectText(s);
    QVariantList values(s.selected.size());
    const bool native = local.eachNativeRow(sql, s.where.params, [&](sqlite3_stmt *statement) {
        for (int i = 0; i < values.size(); ++i) {
            if (utf8 && s.passed[i])
                db::ReadSqliteColumnUtf8(statement, i, values[i]);
            else
                values[i] = db::Database::sqliteColumnValue(statement, i);
        }
        row(values);
    });
    if (native)
        return;
    QSqlQuery query = local.exec(sql, s.where.params);
    while (query.next()) {
        for (int i = 0; i < values.size(); ++i)
            values[i] = query.value(i);
        row(values);
    }
}

// The network row of a local row, into `out` (kept from row to row); a money text that is no
// number refuses the run. With `utf8`, the fixed texts are given as UTF-8.
void networkRow(const StepRun &s, const QVariantList &values, const QVariant &serverId, bool utf8, QVariantList &out)
{
    out.resize(s.sources.size() + 1);
    for (int i = 0; i < s.sources.size(); ++i) {
        const Source &source = s.sources[i];
        switch (source.kind) {
        case ValueKind::Text: {
            const QVariant &value = values[source.at];
            if ((value.typeId() == QMetaType::QString && !value.isNull()) || db::Utf8TextOf(value))
                out[i] = value;   // (as read: no copy of the text)
            else
                out[i] = SqlText(value);   // no value: an empty text
            break;
        }
        case ValueKind::Fixed:
            out[i] = utf8 ? source.fixedUtf8 : source.fixed;
            break;
        case ValueKind::Quotient:
            out[i] = Quotient(values[source.at], values[source.countAt]);
            break;
        case ValueKind::MoneyText:
            try {
                out[i] = NetworkValue(source.kind, values[source.at]);
            } catch (const MoneyTextError &) {
                throw Refusal(u"%1中编号为“%2”的%3“%4”不是数字，未能上传。"_s.arg(
                    s.step->networkTable, s.codeAt >= 0 ? values[s.codeAt].toString() : QString(), s.columns[i],
                    values[source.at].toString()));
            }
            break;
        default:
            out[i] = NetworkValue(source.kind, values[source.at]);
        }
    }
    out.last() = serverId;
}

QString insertText(const db::Database &net, const StepRun &s)
{
    QStringList marks;
    for (int i = 0; i < s.columns.size(); ++i)
        marks << u"?"_s;
    return u"insert into %1 (%2) values (%3)"_s.arg(net.qualified(s.step->networkTable), s.columns.join(u", "_s), marks.join(u","_s));
}

struct Sent {
    int read = 0;   // local rows read
    int sent = 0;   // rows the server took
};

// Sends the step's rows. `total`, the rows the progress counts up to, is read only for a sink.
Sent sendRows(const db::Database &local, const db::Database &net, const StepRun &s, const QString &serverId,
              const Progress &progress, QStringList &notices)
{
    const int total = progress ? local.scalar(u"select count(*) from %1 where 1=1%2"_s.arg(s.table, s.where.text),
                                              s.where.params).toInt()
                               : 0;
    Sent counts;
    QVariantList row;
    // the bar follows the equipment cards alone
    const bool bar = s.step->box == Box::Equipment && !s.step->disposals;
    const QVariant server(serverId);
    const QVariant serverUtf8 = db::Utf8TextValue(serverId.toUtf8());
    const auto next = [&](const QVariantList &values) {
        ++counts.read;
        if (progress)
            progress(ProgressText(total, s.step->label, counts.read), bar ? counts.read : -1, bar ? total : -1);
        networkRow(s, values, s.step->guarded ? server : serverUtf8, !s.step->guarded, row);
    };
    if (!s.step->guarded) {
        db::BatchInsert batch = net.batchInsert(s.step->networkTable, s.columns);
        eachLocalRow(local, s, true, [&](const QVariantList &values) {
            next(values);
            batch.add(row);
            for (int i : s.texts)   // (so the next row's texts are read into the same buffers)
                row[i].clear();
        });
        counts.sent = batch.finish();
        return counts;
    }
    // a row the server refuses is passed over with a notice naming it
    const QString insert = insertText(net, s);
    eachLocalRow(local, s, false, [&](const QVariantList &values) {
        next(values);
        try {
            db::Transaction one(net);
            net.execute(insert, row);
            one.commit();
            ++counts.sent;
        } catch (const db::DbError &e) {
            if (!net.mayPassOver(e))
                throw;
            notices << u"房屋编号记录为"_s + (s.codeAt >= 0 ? values[s.codeAt].toString() : QString()) + u"房屋名称为"_s
                           + (s.nameAt >= 0 ? values[s.nameAt].toString() : QString());
        }
    });
    return counts;
}

// The network tables the uploads write and the unit column of each.
QList<QPair<QString, QString>> uploadTables()
{
    QList<QPair<QString, QString>> tables;
    for (const NetworkStep &step : UploadSteps()) {
        bool known = false;
        for (const auto &t : tables)
            known = known || t.first.compare(step.networkTable, Qt::CaseInsensitive) == 0;
        if (!known)
            tables.append({step.networkTable, step.unitColumn});
    }
    return tables;
}

int rowCount(const db::Database &net, const QString &serverId)
{
    int rows = 0;
    for (const auto &[table, unitColumn] : uploadTables())
        rows += net.scalar(u"select count(*) from %1 where %2=?"_s.arg(net.qualified(table), unitColumn), {serverId}).toInt();
    return rows;
}

}  // namespace


QString AppendNotConfirmedText() { return u"服务器单位已有数据，再次导入将重复追加，请确认后再导入。"_s; }

int ServerUnitRowCount(const db::Database &net, const QString &serverId) { return rowCount(net, serverId); }

ListQuery LocalEquipmentRows(const UnitScope &scope)
{
    const AssetKind &k = KindOf(u"equipment"_s);
    const SqlCondition within = scope.condition(k.unitColumn);
    return {u"select * from %1 where 1=1%2"_s.arg(k.table, within.text), within.params};
}

UploadResult UploadToNetwork(const db::Database &local, const db::Database &net, const Session &session,
                             const UploadRequest &request, const Progress &progress)
{
    const bool standAlone = request.edition == UploadEdition::StandAlone;
    if (request.server.id.isEmpty() || (!standAlone && request.localUnit.isEmpty()))
        throw Refusal(ChooseUnitsText());
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    QList<StepRun> steps;
    for (const NetworkStep &step : UploadSteps())
        if (request.boxes.contains(step.box))
            steps << plan(step, request, scope);

    UploadResult result;
    if (steps.isEmpty())
        return result;
    db::Transaction transaction(net, db::TransactionStart::Writing);
    LockRun(net, {kUploadRun, {request.server.id}, {}});
    if (standAlone && !request.appendConfirmed && rowCount(net, request.server.id) > 0)
        throw Refusal(AppendNotConfirmedText());
    for (const StepRun &s : steps) {
        try {
            if (!standAlone)
                net.execute(u"delete from %1 where %2=?%3"_s.arg(net.qualified(s.step->networkTable), s.step->unitColumn, s.clear.text),
                            QVariantList{request.server.id} + s.clear.params);
            QStringList notices;
            const Sent sent = sendRows(local, net, s, request.server.id, progress, notices);
            if (sent.read == 0 && !s.step->emptyNotice.isEmpty())
                result.notices << s.step->emptyNotice;
            result.notices << notices;
            result.rowsByStep.append({s.step->id, sent.sent});
        } catch (const db::DbError &e) {
            throw e.withHead(u"上传到网络版%1表失败"_s.arg(s.step->networkTable));
        }
        if (!s.step->disposals)
            result.lastCardRows = ListQuery{selectText(s), s.where.params};
    }
    transaction.commit();
    return result;
}

}  // namespace quorin::networkexchange
