/*
 * Selects the intangible assets of the units a run reports and writes them as card records into
 * one task file. WriteIntangibleTask first asks AnyIntangibleAsset, so a run without such assets
 * leaves no file; IntangibleRecords then reads the rows in unit and code order and hands each
 * finished record to a sink. Both queries share one condition, which keeps the check and the
 * records in agreement. A record starts as a copy of the defaults, and the asset's own values
 * replace fields in it.
 */
#include "financeexchange/logic/IntangibleRecords.h"

#include <QDir>
#include <QHash>

#include "assets/intangible/logic/IntangibleTables.h"
#include "core/db/Database.h"
#include "financeexchange/logic/TaskFileNames.h"
#include "financeexchange/logic/TaskRecords.h"
#include "financeexchange/logic/TaskValues.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

namespace {

// The intangible record's constants: empty text in the text fields, "0" in the number fields and
// the fixed codes, dates and marks; the asset's own fields are set over them.
QStringList intangibleDefaults()
{
    QStringList r(194, u"0"_s);
    // The lists count columns from 1, while IntangibleRecords indexes from 0: column 3 here is
    // r[2] there.
    const auto put = [&r](std::initializer_list<int> columns, const QString &value) {
        for (int c : columns)
            r[c - 1] = value;
    };
    put({12, 13, 14, 16, 17, 18, 19, 35, 44, 52, 53, 55, 57, 58, 71, 76, 77, 82, 83, 88, 90, 92, 93, 94, 95, 109, 110, 112,
         113, 117, 127, 131, 132, 133, 147, 148, 159, 160, 161, 164, 165, 166},
        QString());
    put({3}, u"1592"_s);           // BILLTAG
    put({4}, u"176"_s);            // MODELID
    put({7}, u"0"_s);              // TYPEID
    put({8, 40, 59, 75, 78, 79, 87}, u"1"_s);   // SRCID, CONFIRMFLAG, STARTFLAG, USEDWAYBDID, USEDSTATEBDID, JIAZXSID, WEICZ
    put({20}, u"1"_s);             // QTY
    put({41, 47}, u"系统管理员"_s);   // CONFIRMER, OPERATOR
    put({49}, u"102"_s);           // ORGID
    put({45, 54, 84, 108, 111, 114, 136, 142, 155, 182}, u"1899-12-30"_s);
    put({190, 191, 193, 194}, u"00000000000000000000000000000000"_s);
    return r;
}

}  // namespace

QString IntangibleKindCode(const QString &kind, const QString &name)
{
    // An asset of an unlisted type but named 专利权 gets 8537; with the type 商标权 it gets 8539
    // whatever its name. Only the type is trimmed, so a name with a blank around it does not
    // match.
    static const QHash<QString, QString> codes{{u"专利权"_s, u"8537"_s},
                                               {u"商标权"_s, u"8539"_s},
                                               {u"非专利技术"_s, u"8538"_s},
                                               {u"土地使用权"_s, u"8541"_s},
                                               {u"特许权"_s, u"8542"_s}};
    // the register keeps the type apart from the name; a name that is itself a type still counts
    return codes.value(kind.trimmed(), codes.value(name, u"8540"_s));
}

namespace {

// The text goes straight behind "where 1=1" in both queries, so it has to bring its own "and"; its
// parameters travel with it.
SqlCondition reportedAssets(const CardTaskContext &context)
{
    const intangible::IntangibleFinanceColumns &w = intangible::IntangibleFinance();
    return context.scope->condition(w.unit) + ReportingUnitList(context, w.unit);
}

}  // namespace

bool AnyIntangibleAsset(const CardTaskContext &context)
{
    const intangible::IntangibleFinanceColumns &w = intangible::IntangibleFinance();
    const SqlCondition where = reportedAssets(context);
    return context.db->scalar(u"select count(*) from %1 where 1=1%2"_s.arg(w.table, where.text), where.params).toLongLong() > 0;
}

void IntangibleRecords(const CardTaskContext &context, const RecordSink &sink, const TaskProgress &progress)
{
    const intangible::IntangibleFinanceColumns &w = intangible::IntangibleFinance();
    const SqlCondition where = reportedAssets(context);
    // a column the table does not keep reads as empty
    const auto column = [](const QString &name) { return name.isEmpty() ? u"null"_s : name; };
    // The eleven columns are read by position below, v[0] to v[10], so a change of their order
    // must be made in both places. Each piece is filled before the two are joined, which is why
    // the second can count from %1 again.
    const QString sql = u"select %1, %2, %3, %4, %5, %6, %7, %8, %9"_s.arg(
                            column(w.identifier), column(w.unit), column(w.name), column(w.date), column(w.value),
                            column(w.remark), column(w.voucher), column(w.registrar), column(w.patentNumber))
                        + u", %1, %2 from %3 where 1=1%4 order by %5, %6"_s.arg(column(w.approval), column(w.kind), w.table, where.text, w.unit, w.code);
    const QStringList defaults = intangibleDefaults();
    static const UnitFacts none;
    // Runs on across all units, so numbers do not repeat within the task: the first record gets
    // kBase + 6, the next kBase + 7.
    qint64 column6 = 6;
    EachTextRow(*context.db, sql, where.params, 11, [&](const QList<QString> &v) {
        QStringList r = defaults;
        const QString &unit = v[1];
        const QString number = QString::number(RecordNumbers::kBase + column6++);
        const QString day = DateOrDefault(v[3]);
        // A unit without facts does not lose its records: they take a default UnitFacts.
        const auto fact = context.facts->constFind(unit);
        const UnitFacts &f = fact == context.facts->constEnd() ? none : *fact;
        const QString standard = FitFieldWidth(number, 9, u"0"_s);
        r[0] = v[0];                                               // G_ID
        r[1] = number;                                             // RWID
        r[4] = FitFieldWidth(unit, 9, u" "_s) + standard;          // BILLCODE
        r[5] = v[2];                                               // STDNAME
        r[8] = r[9] = r[10] = r[41] = day;                         // BILLDATE, BUILDDATE, USEDATE, CONFIRMDATE
        r[22] = r[31] = r[188] = v[4];                             // ORGNVALUE, CURRVALUE, YZ
        // Takes the month out of yyyy-MM-dd and drops its leading zero: "2012-05-06" gives "5".
        r[37] = QString::number(QStringView(day).mid(5, 2).toInt());   // PERIOD
        r[38] = v[5];                                              // REMARK
        r[47] = context.version;                                   // RWVRSN
        r[49] = day.left(4);                                       // ZTYEAR
        r[50] = IntangibleKindCode(v[10], v[2]);                          // CATALOGID
        r[79] = v[6].isEmpty() ? u"*"_s : v[6];                    // KUAIJPZH
        r[136] = f.levelCode;                                      // ORGCODE
        r[137] = f.name;                                           // ORGNAME
        r[138] = standard;                                         // BILLSTDCODE
        r[140] = v[7];                                             // ZHUCDJJG
        r[142] = v[8];                                             // ZHUANLH
        r[143] = v[9];                                             // PIZWH
        r[191] = f.guid;                                           // ORGGUID
        sink(r);
        // column6 already stands one past this record, so column6 - 6 is the number written; the
        // first report comes after 494 records, when column6 reaches 500. The total is not counted
        // and goes as 0.
        if (progress && column6 % 500 == 0)
            progress(u"正在填充设备临时表数据...."_s, column6 - 6, 0);
    });
}

QList<WrittenTask> WriteIntangibleTask(const CardTaskContext &context, const QString &folder, const TaskProgress &progress)
{
    if (!AnyIntangibleAsset(context))
        return {};
    // The name is made once, so the file and the returned task carry the same one.
    const WrittenTask task{18, TaskFileName(18, context.clock)};
    TaskFileWriter writer(QDir(folder).filePath(QString::fromUtf8(task.name)), LineStyle::Grid);
    writer.header(TaskColumns(TaskKind::Card));
    IntangibleRecords(context, [&writer](const QStringList &record) { writer.record(record); }, progress);
    // Reached only when the records were written without an exception; the task is reported only
    // after it.
    writer.commit();
    return {task};
}

}  // namespace quorin::financeexchange
