/*
 * Builds the ledger by copying the matching cards into a result table, summing them there and
 * adding a totals row, all in one transaction. The mode decides the source tables and the result
 * table, and each result is marked as a run, so that later reads pick out only its own rows.
 * LedgerList then reads a finished run and must be given the mode it was made with, since the mode
 * names the table. The print flags work the same way in tempfw: they have to be reset once to
 * create their run before one can be set or read.
 */
#include "assets/buildings/logic/PropertyLedger.h"

#include "assets/buildings/logic/ResultTables.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"

namespace quorin::buildings {

namespace {

struct LedgerColumn {
    const char *field;
    const char *caption;
};

// Field and caption stand side by side because LedgerFields and LedgerCaptions are matched by
// position. Each field is also selected by name in LedgerList, so it must be a column of both
// housels and allhouse; "uses" is the exception, renamed there.
const LedgerColumn kLedgerColumns[] = {
    {"classifyno", "分类号"},    {"code", "编号"},          {"name", "名称"},
    {"buildyear", "建置时间"},   {"buildarea", "建筑面积"}, {"usearea", "使用面积/数量"},
    {"total", "造价"},           {"structure", "结构"},     {"uses", "用途"},
    {"floor", "楼层数"},         {"office", "使用单位"},    {"outlaysource", "经费来源"},
    {"housecard", "房产证号/宗地编号"}, {"voucher", "凭证号"}, {"optiondate", "登记日期"},
    {"accountdate", "竣工日期"}, {"abstract", "备注"},
};

QString ledgerSumText(const QVariant &sum)
{
    // A NULL sum shows as nothing rather than 0, which tells "no cards" apart from cards that add
    // up to zero.
    return db::isNullValue(sum) ? QString() : NumberText(sum.toDouble());
}

// The condition every mode's cards meet: on the books, registered within the period, of a unit
// the operator may see.
SqlCondition ledgerPeriod(const Session &session, const UnitScope &scope, const LedgerRequest &request)
{
    // Begins with " and", as the other fragments here do, so that they can be strung together in
    // any number. Both ends count: a card registered on the end date itself is included.
    return SqlCondition{QStringLiteral(" and state='0' and optiondate>=? and optiondate<=?"),
                        {request.startDate, request.endDate}}
        + scope.conditionWithUnstamped(QStringLiteral("dwbm"));
}

SqlCondition ledgerSecondLevel(const LedgerRequest &request, const QString &column)
{
    // An empty condition adds neither text nor parameter, so callers can append the result without
    // asking whether the filter is on.
    if (!request.bySecondLevel)
        return {};
    return {QStringLiteral(" and ") + column + QStringLiteral("=?"), {SqlText(request.secondLevel)}};
}

// The expansion columns under the names of the building columns they stand for.
QString expansionSource(const QString &column)
{
    // houseexpand keeps this text under another name; without the mapping the list would lack the
    // using department of an expansion.
    if (column == QLatin1String("office"))
        return QStringLiteral("useoffice");
    if (column == QLatin1String("field1"))
        return QStringLiteral("office_2");
    return column;
}

// Modes 房屋, 室外构筑物, 房屋扩建: the matching rows into housels.
int fillHousels(const db::Database &db, const Session &session, const UnitScope &scope, const LedgerRequest &request, const ScratchRun &run)
{
    CopySource source;
    QStringList columns;
    if (request.mode == LedgerMode::Expansions) {
        source.table = QStringLiteral("houseexpand");
        // The column list is the one used for buildings, and each name is then translated for
        // houseexpand. A column that table lacks is left out altogether, so housels gets no value
        // for it from this copy.
        const QStringList housels = CommonColumns(QStringLiteral("housels"), QStringLiteral("house"));
        for (const QString &column : housels) {
            const QString from = expansionSource(column);
            if (db::SchemaRegistry::instance().knowsColumn(source.table, from)) {
                // Both lists grow together because they are paired by position: the third
                // expression fills the third column.
                columns << column;
                source.expressions << from;
            }
        }
        // Filters on office_2 because that is the column expansionSource gives for field1, the
        // second-level department of the other modes.
        source.where = ledgerPeriod(session, scope, request) + ledgerSecondLevel(request, QStringLiteral("office_2"));
    } else {
        source.table = QStringLiteral("house");
        columns = CommonColumns(QStringLiteral("housels"), QStringLiteral("house"));
        source.expressions = columns;
        // zd1 separates structures from buildings. A card with NULL in zd1 counts as a building: a
        // plain "<>" would yield unknown for NULL and drop the card from both modes, hence the
        // isnull.
        source.where = ledgerPeriod(session, scope, request)
            + SqlCondition{request.mode == LedgerMode::Structures ? QStringLiteral(" and zd1='构筑物'")
                                                                  : QStringLiteral(" and isnull(zd1,'')<>'构筑物'"),
                           {}}
            + ledgerSecondLevel(request, QStringLiteral("field1"));
    }
    // id settles the order of equal codes, but only where it is among the copied columns.
    const QString order = columns.contains(QStringLiteral("id")) ? QStringLiteral("code, id") : QStringLiteral("code");
    return CopyRows(db, run, columns, {source}, order);
}

// Mode 所有房屋: buildings, structures and expansions into AllHouse.
int fillAllHouse(const db::Database &db, const Session &session, const UnitScope &scope, const LedgerRequest &request, const ScratchRun &run)
{
    // One list serves both sources, so the loop below must add exactly one expression per column
    // to each of them, in this order. A missing one would shift the later values into the wrong
    // columns.
    const QStringList columns{
        QStringLiteral("classifyno"), QStringLiteral("code"),       QStringLiteral("id"),        QStringLiteral("name"),
        QStringLiteral("structure"),  QStringLiteral("office"),     QStringLiteral("glclass"),   QStringLiteral("floor"),
        QStringLiteral("engrossarea"), QStringLiteral("buildarea"), QStringLiteral("usearea"),   QStringLiteral("outlaysource"),
        QStringLiteral("housecard"),  QStringLiteral("voucher"),    QStringLiteral("optiondate"), QStringLiteral("dutyman"),
        QStringLiteral("account"),    QStringLiteral("total"),      QStringLiteral("optioner"),  QStringLiteral("abstract"),
        QStringLiteral("state"),      QStringLiteral("accountdate"), QStringLiteral("hdbz"),     QStringLiteral("field1"),
        QStringLiteral("field2"),     QStringLiteral("field3"),     QStringLiteral("field4"),    QStringLiteral("zd1"),
        QStringLiteral("zd2"),        QStringLiteral("zd3"),        QStringLiteral("use"),       QStringLiteral("buildyear"),
        QStringLiteral("accountoffice")};
    // The expressions start out empty and are filled by the loop. The second-level filter is left
    // out on purpose of the mode, for expansions as well.
    CopySource houses{QStringLiteral("house"), {}, ledgerPeriod(session, scope, request)};
    CopySource expansions{QStringLiteral("houseexpand"), {}, ledgerPeriod(session, scope, request)};
    for (const QString &column : columns) {
        // The result column is called "use" here while both sources call it "uses"; LedgerList
        // turns the name back.
        if (column == QLatin1String("use")) {
            houses.expressions << QStringLiteral("uses");
            expansions.expressions << QStringLiteral("uses");
        } else if (column == QLatin1String("buildyear")) {
            // Keeps the first ten characters, so "2024-03-15 00:00" becomes "2024-03-15".
            houses.expressions << QStringLiteral("left(buildyear,10)");
            expansions.expressions << QStringLiteral("left(buildyear,10)");
        } else if (column == QLatin1String("accountoffice")) {
            // Only the expansions supply this column, yet buildings need a placeholder to keep the
            // two expression lists the same length.
            houses.expressions << QStringLiteral("null");
            expansions.expressions << column;
        } else if (column == QLatin1String("classifyno")) {
            houses.expressions << column;
            expansions.expressions << QStringLiteral("''");
        } else if (column == QLatin1String("office") || column == QLatin1String("field1")) {
            houses.expressions << column;
            expansions.expressions << expansionSource(column);
        } else {
            houses.expressions << column;
            // Unlike fillHousels, a column the expansions lack becomes NULL instead of being
            // dropped, because buildings still fill it. An expansion's id is also replaced by
            // NULL: it numbers rows of another table and could be taken for a building's id.
            const bool expansionHasIt = db::SchemaRegistry::instance().knowsColumn(expansions.table, column)
                && column != QLatin1String("id");
            expansions.expressions << (expansionHasIt ? column : QStringLiteral("null"));
        }
    }
    return CopyRows(db, run, columns, {houses, expansions}, QStringLiteral("code, id"));
}

QString ledgerStatusText(const LedgerResult &r, LedgerMode mode)
{
    QString text = QStringLiteral("总计记录数：  ") + QString::number(r.count) + QStringLiteral(" ; ");
    // The three areas are shown for buildings alone; the other modes give the count and the
    // amount.
    if (mode == LedgerMode::Buildings)
        text += QStringLiteral("占地面积： ") + ledgerSumText(r.engrossArea) + QStringLiteral("平方米 ；") + QStringLiteral("建筑面积： ")
            + ledgerSumText(r.buildArea) + QStringLiteral("平方米 ；") + QStringLiteral("使用面积： ") + ledgerSumText(r.useArea)
            + QStringLiteral("平方米 ；");
    return text + QStringLiteral("总计金额： ") + ledgerSumText(r.total) + QStringLiteral("元.");
}

QString ledgerTable(LedgerMode mode)
{
    return mode == LedgerMode::All ? QStringLiteral("allhouse") : QStringLiteral("housels");
}

}  // namespace

QStringList LedgerFields()
{
    QStringList fields;
    for (const LedgerColumn &c : kLedgerColumns)
        fields << QString::fromLatin1(c.field);
    return fields;
}

QStringList LedgerCaptions()
{
    QStringList captions;
    for (const LedgerColumn &c : kLedgerColumns)
        captions << QString::fromUtf8(c.caption);
    return captions;
}

LedgerResult RunPropertyLedger(const db::Database &db, const Session &session, const UnitScope &scope, const LedgerRequest &request, ScratchRun &run)
{
    LedgerRequest checked = request;
    // The checks work on a copy, and everything after them must use that copy, not the request as
    // it came in.
    checked.startDate = CheckedDate(request.startDate, {QStringLiteral("startdate"), QStringLiteral("开始日期")}, EmptyDate::Refused);
    checked.endDate = CheckedDate(request.endDate, {QStringLiteral("enddate"), QStringLiteral("结束日期")}, EmptyDate::Refused);
    // The department is required only where it is applied, so the mode for all cards passes with
    // an empty one. A text of blanks counts as empty.
    if (checked.bySecondLevel && checked.mode != LedgerMode::All && checked.secondLevel.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请选择二级单位！"), QStringLiteral("officeno"));

    const QString table = ledgerTable(checked.mode);
    LedgerResult result;
    db::Transaction transaction(db, db::TransactionStart::Writing);
    // The new run is kept in a local variable until the commit; the caller's run is passed in so
    // that its old rows can go within the same transaction.
    const ScratchRun filled = StartScratchRun(db, table, session, run);
    const int copied = checked.mode == LedgerMode::All ? fillAllHouse(db, session, scope, checked, filled)
                                                       : fillHousels(db, session, scope, checked, filled);
    const SqlCondition mine = filled.rows();
    // The sums must be taken before the totals row is added, or that row would be counted and
    // summed as a card. The run's condition keeps out rows that other runs hold in the same table.
    const QVariantMap sums = db.row(QStringLiteral("select count(*) as num, sum(usearea) as usearea1, sum(engrossarea) as engrossarea1,"
                                                   " sum(buildarea) as buildarea1, sum(total) as total1 from ")
                                        + table + QStringLiteral(" where 1=1") + mine.text,
                                    mine.params);
    result.count = sums.value(QStringLiteral("num")).toInt();
    // Checked in debug builds only: the rows found under this run must be exactly those just
    // copied.
    Q_ASSERT(result.count == copied);
    result.useArea = sums.value(QStringLiteral("usearea1"));
    result.engrossArea = sums.value(QStringLiteral("engrossarea1"));
    result.buildArea = sums.value(QStringLiteral("buildarea1"));
    result.total = sums.value(QStringLiteral("total1"));
    // the 合计 row carries every sum the status line gives, areas as well as the amount
    const auto sumOf = [](const QVariant &sum) { return db::isNullValue(sum) ? 0.0 : sum.toDouble(); };
    // The totals row takes the place after the last card: 12 cards put it at 13, and with no cards
    // it stands alone at 1. NULL sums are stored here as 0, while the result keeps them NULL for
    // the status text.
    AppendRow(db, filled, copied + 1,
                      {{QStringLiteral("code"), QStringLiteral("")},
                       {QStringLiteral("name"), TotalsRowName()},
                       {QStringLiteral("engrossarea"), sumOf(result.engrossArea)},
                       {QStringLiteral("buildarea"), sumOf(result.buildArea)},
                       {QStringLiteral("usearea"), sumOf(result.useArea)},
                       {QStringLiteral("total"), sumOf(result.total)},
                       {QStringLiteral("state"), QStringLiteral("0")}});
    transaction.commit();
    // Assigned only after the commit, so that an exception on the way leaves the caller with the
    // run it had.
    run = filled;
    result.statusText = ledgerStatusText(result, checked.mode);
    return result;
}

ListQuery LedgerList(const ScratchRun &run, LedgerMode mode)
{
    QStringList select;
    // Renaming "use" lets the grid ask for the same field names in every mode.
    for (const QString &field : LedgerFields())
        select << (mode == LedgerMode::All && field == QLatin1String("uses") ? QStringLiteral("use as uses") : field);
    const SqlCondition mine = run.rows();
    // "where 1=1" gives the run's condition, which begins with " and", something to follow. The
    // order is by xh and not by code, since the totals row has an empty code and would otherwise
    // move to the top.
    return {QStringLiteral("select ") + select.join(QStringLiteral(", ")) + QStringLiteral(" from ") + ledgerTable(mode)
                + QStringLiteral(" where 1=1") + mine.text + QStringLiteral(" order by xh"),
            mine.params};
}

QStringList LedgerPrintFields()
{
    // Not the same list as LedgerFields: dutyman stands here after voucher, so from there on the
    // positions differ by one. Match the two by name, never by index.
    return {QStringLiteral("classifyno"), QStringLiteral("code"),     QStringLiteral("name"),       QStringLiteral("buildyear"),
            QStringLiteral("buildarea"),  QStringLiteral("usearea"),  QStringLiteral("total"),      QStringLiteral("structure"),
            QStringLiteral("uses"),       QStringLiteral("floor"),    QStringLiteral("office"),     QStringLiteral("outlaysource"),
            QStringLiteral("housecard"),  QStringLiteral("voucher"),  QStringLiteral("dutyman"),    QStringLiteral("optiondate"),
            QStringLiteral("accountdate"), QStringLiteral("abstract")};
}

void ResetLedgerPrintFlags(const db::Database &db, const Session &session, ScratchRun &flags)
{
    db::Transaction transaction(db, db::TransactionStart::Writing);
    // Follows the ledger's pattern: the earlier run is replaced inside the transaction, and the
    // caller's variable changes only after the commit.
    const ScratchRun filled = StartScratchRun(db, QStringLiteral("tempfw"), session, flags);
    QList<QVariantList> rows;
    for (const QString &field : LedgerPrintFields())
        rows << QVariantList{field, 1};
    AppendRows(db, filled, {QStringLiteral("field2"), QStringLiteral("field3")}, rows);
    transaction.commit();
    flags = filled;
}

void SetLedgerPrintFlag(const db::Database &db, const ScratchRun &flags, const QString &field, bool print)
{
    const SqlCondition mine = flags.rows();
    // The parameters follow the order of the question marks: flag, field, then those of the run. A
    // name without a row in this run changes nothing.
    db.execute(QStringLiteral("update tempfw set field3=? where field2=?") + mine.text,
               QVariantList{print ? 1 : 0, field} + mine.params);
}

bool LedgerPrintFlag(const db::Database &db, const ScratchRun &flags, const QString &field)
{
    const SqlCondition mine = flags.rows();
    // Only a stored 1 counts as set; 0 and NULL both read as not printed.
    return db.scalar(QStringLiteral("select field3 from tempfw where field2=?") + mine.text, QVariantList{field} + mine.params).toInt()
        == 1;
}

}  // namespace quorin::buildings
