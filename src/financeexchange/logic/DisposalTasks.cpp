/*
 * Reads the five disposal tables one after another and turns each row into a bill and a line,
 * which go out as two task files. LoadDisposalRecords takes table and column names from the asset
 * kind's description and gives them common aliases in the select, so one loop body serves tables
 * of different shape. A source's sort setting decides how the card sort is found. Both records are
 * filled by position, so their values must keep the order of the two column lists.
 * WriteDisposalTasks loads everything first and writes afterwards.
 */
#include "financeexchange/logic/DisposalTasks.h"

#include "core/data/AssetKinds.h"
#include "core/data/SqlCondition.h"
#include "core/util/Text.h"
#include "financeexchange/logic/SheetTasks.h"
#include "financeexchange/logic/TaskFileNames.h"
#include "financeexchange/logic/TaskValues.h"

namespace quorin::financeexchange {

namespace {

using namespace Qt::StringLiterals;

const QString kDisposalZeroGuid = u"00000000000000000000000000000000"_s;

// A disposal's card sort: by the eleven class its row keeps, the one of the kind's own eleven
// class, or by the kind of asset its row names.
enum class DisposalSort { ByElevenClass, OfKind, ByKind };

// The disposal tables in the order of the tasks, by the kind that describes each, with the prefix
// of their record numbers. The other assets share one table; land names it.
struct DisposalSource {
    // The name KindOf looks the description up by.
    const char *kind;
    // Leads the record number and keeps equal row numbers of different tables apart, as long as
    // they have at most six digits: row 12 is 1000012 for equipment and 5000012 for land.
    int prefix;
    DisposalSort sort;
};
// The order here is the order of the records in both files.
constexpr DisposalSource kDisposalSources[] = {
    {"equipment", 1, DisposalSort::ByElevenClass},
    {"furniture", 2, DisposalSort::OfKind},
    {"buildings", 3, DisposalSort::OfKind},
    {"books", 4, DisposalSort::OfKind},
    {"land", 5, DisposalSort::ByKind},
};

// A column of the disposal table as the statement reads it, '' where the kind keeps none.
QString DisposalColumnOr(const QString &column)
{
    // The empty literal keeps the select's shape the same for all five tables, so the aliases read
    // below exist whatever the kind describes.
    return column.isEmpty() ? u"''"_s : column;
}

QString DisposalFigureText(const QVariant &value)
{
    return value.isNull() ? QString() : NumberText(value.toDouble());
}

}  // namespace

const QStringList &DisposalBillColumns()
{
    // The bills.add call in LoadDisposalRecords gives its values in this order; adding or moving a
    // name means changing both.
    static const QStringList columns =
        u"G_ID,RWID,BILLCODE,BILLDATE,BILLTYPE,BILLTAG,ZTYEAR,ORGID,RWVRSN,OPERATOR,HANDLER,CONFIRMFLAG,CONFIRMER,"
        u"WEISJE,YINGSJE,YISHJ,SHOUGDW,PIZDW,PIZWH,ZICCZFSID,BENDWPZR,SHIFYBYY,REMARK,CONFIRMDATE,ORGCODE,ORGNAME,"
        u"PERIOD,YISSFHJ,ISSCRAP,REFRWID,JIESZGBM,CARDSORTID,DETAILCARDIDS,REFRWGUID,ORGGUID"_s.split(u',');
    return columns;
}

const QStringList &DisposalLineColumns()
{
    // Paired by position with the lines.add call in LoadDisposalRecords.
    static const QStringList columns =
        u"G_ID,RWID,MASTERID,ORDERID,ZTYEAR,ORGID,CARDID,ORGNVALUE,DPRCTTOTAL,REMARK,BMID,BMBM,BM,PERIOD,EVALVALUE,"
        u"CANZSR,ZHANGMJZ,CHUZSY,YUSEDSTATEBDID,USEDSTATEBDID,SHIFHHZC,SHIFHCZC,BAOFYY,JIANDBM,JIANDR,YUSEDWAYBDID,"
        u"USEDWAYBDID,CHUZFSBM,REFCARDID,REFRWID,REFRWGUID,REFCARDGUID,BMGUID,CARDGUID,ORGGUID,MASTERGUID"_s.split(u',');
    return columns;
}

QString DisposalRecordNumber(int prefix, const QString &rowNumber)
{
    // Prefix 3 and row "42" give "3000042"; "1234567" gives "31234567", because rightJustified
    // pads but doesn't cut here.
    return QString::number(prefix) + rowNumber.trimmed().rightJustified(6, u'0');
}

QString EquipmentDisposalSort(const QString &class11)
{
    const QString code = class11.trimmed();
    // The list is checked before the conversion, so that a class outside equipment gives empty
    // text whatever Class11ToBillTag would answer for it.
    static const QStringList equipmentClasses = u"03,04,05,06,07,08,09,10"_s.split(u',');
    return equipmentClasses.contains(code) ? Class11ToBillTag(code) : QString();
}

QString OtherDisposalSort(const QString &kind)
{
    // Compared as a number, so "2" and "02" are the same kind. Text that is no number, the empty
    // one included, ends at 1372.
    bool ok = false;
    const int code = kind.trimmed().toInt(&ok);
    if (ok && code == 2)
        return u"1369"_s;
    if (ok && (code == 15 || code == 16))
        return u"1377"_s;
    return u"1372"_s;
}

DisposalRecords LoadDisposalRecords(const db::Database &db, const ScratchRun &run, const QHash<QString, UnitFacts> &facts)
{
    DisposalRecords out;
    for (const DisposalSource &source : kDisposalSources) {
        const AssetKind &kind = KindOf(QString::fromLatin1(source.kind));
        const AssetDisposals &d = kind.disposals;
        const AssetExchange &x = kind.exchange;
        // Stays empty for OfKind; the select then reads '' as the sort code, and kindSort is used
        // in its place.
        const QString sortColumn = source.sort == DisposalSort::ByElevenClass ? d.elevenClassColumn
                                   : source.sort == DisposalSort::ByKind      ? d.kindColumn
                                                                              : QString();
        const QString kindSort = Class11ToBillTag(kind.elevenClass);
        // The condition's text is set directly behind the identifier test and its values go in as
        // parameters, so both parts must be passed on together.
        const SqlCondition reporting = ReportingUnitsOf(run, d.table + u"."_s + d.unitColumn);
        // The names joined in here come from the kind's description, not from row data. Ordering
        // by the row key makes the records follow the row numbers within a table.
        const QString sql =
            u"select "_s + d.rowKey + u" as rowkey, "_s + d.identifierColumn + u" as guid, "_s + d.unitColumn +
            u" as unit, "_s + d.value + u" as amount, "_s + DisposalColumnOr(d.proceeds) + u" as proceeds, "_s +
            DisposalColumnOr(x.disposalDate) + u" as day, "_s + DisposalColumnOr(x.disposalReceiver) +
            u" as receiver, "_s + DisposalColumnOr(x.disposalFile) + u" as fileno, "_s +
            DisposalColumnOr(x.disposalRemark) + u" as remark, "_s + DisposalColumnOr(x.disposalDepartment) +
            u" as department, "_s + DisposalColumnOr(sortColumn) + u" as sortcode from "_s + d.table +
            u" where length("_s + d.identifierColumn + u")>30"_s + reporting.text + u" order by "_s + d.rowKey;
        for (const QVariantMap &row : db.rows(sql, reporting.params)) {
            const QString guid = SqlText(row.value(u"guid"_s));
            const QString number = DisposalRecordNumber(source.prefix, SqlText(row.value(u"rowkey"_s)));
            // Prefix 1 is used for whichever table the row is from: buildings row 7 has the number
            // 3000007 and the master number 1000007. It fills RWVRSN of the bill and MASTERID of
            // the line; the identifier in MASTERGUID matches the bill's G_ID.
            const QString master = DisposalRecordNumber(1, SqlText(row.value(u"rowkey"_s)));
            // Cut by position, so the day has to begin as yyyy-MM-dd: "2023-05-17 00:00:00" gives
            // the date 2023-05-17, the year 2023 and the month 05. A kind without a disposal date
            // leaves all three empty.
            const QString day = SqlText(row.value(u"day"_s));
            const QString date = day.left(10);
            const QString year = day.left(4);
            const QString month = day.left(7).right(2);
            const QString amount = DisposalFigureText(row.value(u"amount"_s));
            const QString remark = SqlText(row.value(u"remark"_s));
            // A unit missing from the facts gives a default UnitFacts; the disposal still gets its
            // bill and line.
            const UnitFacts unit = facts.value(SqlText(row.value(u"unit"_s)));
            const QString sortCode = SqlText(row.value(u"sortcode"_s));
            const QString cardSort = source.sort == DisposalSort::ByElevenClass ? EquipmentDisposalSort(sortCode)
                                     : source.sort == DisposalSort::ByKind     ? OtherDisposalSort(sortCode)
                                                                               : kindSort;
            const QString zero = u"0"_s;
            const QString admin = u"系统管理员"_s;
            // The bill code joins the year and the record number: buildings row 7 of 2023 gets
            // ZCBFBS20233000007. The amount goes into YINGSJE, and the date serves as both
            // BILLDATE and CONFIRMDATE.
            out.bills.add({guid,       number,     u"ZCBFBS"_s + year + number,
                           date,       u"1871"_s,  u"1463"_s,
                           year,       unit.id,    master,
                           admin,      admin,      u"1"_s,
                           admin,      zero,       amount,
                           zero,       SqlText(row.value(u"receiver"_s)), QString(),
                           SqlText(row.value(u"fileno"_s)), u"50586"_s, QString(),
                           zero,       remark,     date,
                           unit.levelCode, unit.name, month,
                           zero,       zero,       zero,
                           QString(),  cardSort,   u"null"_s,
                           kDisposalZeroGuid, unit.guid});
            // The amount is entered twice, as ORGNVALUE and ZHANGMJZ. The identifier stands for
            // the line, its card and its bill alike (G_ID, CARDGUID, MASTERGUID).
            out.lines.add({guid,       number,     master,
                           QString(),  zero,       unit.id,
                           u"111"_s,   amount,     zero,
                           remark,     u"1"_s,     u"1111"_s,
                           SqlText(row.value(u"department"_s)), zero, zero,
                           zero,       amount,     DisposalFigureText(row.value(u"proceeds"_s)),
                           zero,       u"5"_s,     zero,
                           zero,       QString(),  QString(),
                           QString(),  zero,       u"1"_s,
                           u"50586"_s, zero,       zero,
                           kDisposalZeroGuid, kDisposalZeroGuid, u"B98829DB5C910B41A2A86156A2EE4365"_s,
                           guid,       kDisposalZeroGuid, guid});
        }
    }
    return out;
}

DisposalTaskFiles WriteDisposalTasks(const db::Database &db, const ScratchRun &run, const QHash<QString, UnitFacts> &facts,
                                     const QDateTime &clock, const QString &folder)
{
    // Loaded in full before the first write, so a read that throws leaves neither file begun.
    const DisposalRecords records = LoadDisposalRecords(db, run, facts);
    DisposalTaskFiles files{TaskFileName(15, clock), TaskFileName(16, clock)};
    WriteTaskRecords(folder, files.bills, LineStyle::QueryExport, records.bills);
    WriteTaskRecords(folder, files.lines, LineStyle::QueryExport, records.lines);
    return files;
}

}  // namespace quorin::financeexchange
