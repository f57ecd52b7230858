/*
 * Builds the asset check of one unit, stores it in zcqc and lays the stored rows out for print.
 * RunInventoryCheck gathers the holdings of a statistics run, the cards of status 2 and 3 and the
 * final-account amounts, and merges them by two-digit class code into rows that replace the unit's
 * old ones in one writing transaction. InventoryCheckDocument computes no figures: it prints what
 * zcqc holds, so a check has to be run first. Both take their columns from checkFields, and rows
 * are bound to those columns by position.
 */
#include "inventory/logic/CheckTable.h"

#include "assets/common/logic/CheckTableLayout.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/ScratchRuns.h"
#include "core/data/Units.h"
#include "core/util/Text.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "statistics/logic/ElevenClassTables.h"

namespace quorin::inventory {

using namespace Qt::StringLiterals;

namespace {

// Applied to quantities as well as amounts before they go into a row, so that tails of double
// arithmetic do not reach the zero tests or zcqc.
double checkRound(double value)
{
    return RoundTo(value, kMoneyDecimals);
}

// The zero defaults matter: QHash::value returns such a Figure for a class without cards, so a
// missing class counts as 0.
struct Figure {
    double num = 0;
    double total = 0;
};

// The cards of a stocktaking status by eleven-class code ("" for equipment of no class), of the
// five registers that keep the status.
QHash<QString, Figure> cardsOfStatus(const db::Database &db, const QString &unitCode, const QString &status)
{
    QHash<QString, Figure> byClass;
    const auto add = [&](const QString &cls, const QVariantMap &row) {
        Figure &f = byClass[cls];
        f.num += row.value(u"n"_s).toDouble();
        f.total += row.value(u"t"_s).toDouble();
    };
    for (const QVariantMap &row :
         db.rows(u"select coalesce(class11,'') as c, sum(num) as n, sum(price) as t from apparatus where sign=? and dwbm=? "
                 u"group by coalesce(class11,'')"_s,
                 {status, unitCode})) {
        const QString cls = row.value(u"c"_s).toString().trimmed();
        // Text that is no number gives 0, so only 1 to 11 pass: "3" becomes "03", while "12",
        // "abc" and an empty code all go under the empty key.
        const int code = cls.toInt();
        add(code >= 1 && code <= 11 ? u"%1"_s.arg(code, 2, 10, QLatin1Char('0')) : QString(), row);
    }
    // These registers count under one fixed class each. The quantity of a house is its building
    // area, in keeping with the square metres of unitOfMeasure. Each statement takes the status
    // first and the unit second.
    const QList<std::pair<QString, QString>> others{
        {u"02"_s, u"select sum(buildarea) as n, sum(total) as t from house where state=? and dwbm=?"_s},
        {u"11"_s, u"select sum(num) as n, sum(price) as t from fitment where sign=? and dwbm=?"_s},
        {u"10"_s, u"select sum(num) as n, sum(total) as t from books where state=? and dwbm=?"_s},
        {u"11"_s, u"select sum(num) as n, sum(total) as t from clothing where state=? and dwbm=?"_s},
    };
    for (const auto &[cls, sql] : others)
        add(cls, db.row(sql, {status, unitCode}));
    return byClass;
}

// Codes not named here, the empty one included, fall through to pieces; the row for equipment of
// no class relies on that.
QString unitOfMeasure(const QString &code)
{
    if (code == u"01"_s || code == u"02"_s)
        return u"平方米"_s;
    if (code == u"10"_s)
        return u"册"_s;
    return u"台/件"_s;
}

// The order is binding: code, name and unit come first, then the thirteen figures in the order
// CheckRow::figures() yields them. The ending "sl" marks a quantity, which the printed table shows
// with other decimals than an amount.
QStringList checkFields()
{
    return u"code,name,unit,zcqc_zgsl,zcqc_zgje,zcqc_hjsl,zcqc_hjje,zcqc_yzywsl,zcqc_yzywje,zcqc_yzwwsl,zcqc_yzwwje,"
           u"zcqc_ywwzsl,zcqc_ywwzje,zcqc_cwzsje,zcqc_zgzz,zcqc_zgjs"_s.split(u',');
}

}  // namespace

// A class's position in the name list is its number less one; RunInventoryCheck picks the amounts
// by that index.
const assets::FinalAccountTable &AssetFinalAccounts()
{
    static const assets::FinalAccountTable table{
        u"cwzs"_s,
        {u"01类  土地"_s, u"02类  房屋及构筑物"_s, u"03类  通用设备"_s, u"04类  专用设备"_s, u"05类  交通运输设备"_s,
         u"06类  电气设备"_s, u"07类  电子及通迅设备"_s, u"08类  仪器仪表及量具类"_s, u"09类  文艺体育设备"_s,
         u"10类  图书文物及陈列品"_s, u"11类  家具用具及其他"_s},
        {u"code12"_s, u"code13"_s, u"code14"_s, u"code15"_s, u"code16"_s}};
    return table;
}

QString InventoryCheckCommand()
{
    return u"资产清查统计表"_s;
}

// The first eleven labels are read by class index and the last one becomes the name of the
// subtotal, so a label added at the end would take the subtotal's place.
QStringList CheckRowLabels()
{
    return {u"土地"_s,         u"房屋及构筑物"_s,   u"通用设备"_s, u"专用设备"_s,   u"交通运输设备"_s, u"电气设备"_s,
            u"电子及通信设备"_s, u"仪器仪表及量具"_s, u"文体设备"_s, u"图  书"_s,     u"家具及其他"_s,   u"小  计"_s};
}

QList<CheckRow> RunInventoryCheck(const db::Database &db, const Session &session, const UnitScope &scope,
                                  const QString &unitCode, const QString &checkDate)
{
    const QString date = CheckedDate(checkDate, {u"startdate"_s, u"清查时间"_s}, EmptyDate::Refused);
    if (unitCode.trimmed().isEmpty())
        throw Refusal(u"请先在单位列表中选择要清查的单位！"_s);
    scope.require(unitCode);
    // Read once here; the name and the upper unit's code are repeated on every stored row.
    const statistics::OwnUnitCover cover = statistics::ReadUnitCover(db, unitCode);

    db::Transaction transaction(db, db::TransactionStart::Writing);
    // a second check of the unit at once waits, then replaces these rows instead of adding to them
    LockRun(db, {u"zcqc"_s, {unitCode}, {}});
    // the cards in use by class, as the eleven-class statistics count them on the date
    ScratchRun holdings;
    // The statistics leave their result in gz16tj under the run `holdings`; it is read back just
    // below and the run is ended as soon as the figures are in memory.
    statistics::RunElevenClassTable(db, session, scope, statistics::UnitChoice::listed({unitCode}), date, holdings);
    QHash<QString, Figure> held;
    Figure otherHeld;
    for (const QVariantMap &row :
         db.rows(u"select classify, name, price, total from gz16tj where 1=1"_s + holdings.rows().text, holdings.rows().params)) {
        const QString cls = row.value(u"classify"_s).toString().trimmed();
        // The members are filled by position: the column price supplies the quantity and total the
        // amount.
        const Figure f{row.value(u"price"_s).toDouble(), row.value(u"total"_s).toDouble()};
        if (cls == statistics::OtherClassRowKey())
            otherHeld = f;
        else if (!cls.isEmpty())
            held.insert(cls, f);
    }
    EndScratchRun(db, holdings);
    const QHash<QString, Figure> missing = cardsOfStatus(db, unitCode, u"2"_s);
    const QHash<QString, Figure> found = cardsOfStatus(db, unitCode, u"3"_s);
    const QStringList finalAccounts = assets::ReadFinalAccounts(db, AssetFinalAccounts());

    QList<CheckRow> rows;
    const QStringList names = CheckRowLabels();
    // Every class gets a row even when it holds nothing; i = 0 gives code "01" and i = 10 gives
    // "11".
    for (int i = 0; i < 11; ++i) {
        CheckRow row;
        row.code = u"%1"_s.arg(i + 1, 2, 10, QLatin1Char('0'));
        row.name = names.at(i);
        row.unit = unitOfMeasure(row.code);
        row.presentNum = checkRound(held.value(row.code).num);
        row.presentTotal = checkRound(held.value(row.code).total);
        row.missingNum = checkRound(missing.value(row.code).num);
        row.missingTotal = checkRound(missing.value(row.code).total);
        row.foundNum = checkRound(found.value(row.code).num);
        row.foundTotal = checkRound(found.value(row.code).total);
        // An amount absent from the list reads as an empty string and so as 0.
        row.finalAccount = checkRound(finalAccounts.value(i).toDouble());
        // Derived only after all source figures of the row are set; the difference comes after the
        // totals.
        row.deriveTotals();
        row.deriveDifference();
        rows << row;
    }
    // Keeps an empty code and sets no final-account amount, since cwzs has none for equipment
    // without a class.
    CheckRow other;
    other.name = statistics::OtherClassRowName();
    other.unit = unitOfMeasure({});
    other.presentNum = checkRound(otherHeld.num);
    other.presentTotal = checkRound(otherHeld.total);
    // The empty key is where cardsOfStatus collects equipment whose class is not 1 to 11.
    other.missingNum = checkRound(missing.value({}).num);
    other.missingTotal = checkRound(missing.value({}).total);
    other.foundNum = checkRound(found.value({}).num);
    other.foundTotal = checkRound(found.value({}).total);
    other.deriveTotals();
    other.deriveDifference();
    if (other.presentTotal != 0 || other.missingTotal != 0 || other.foundTotal != 0 || other.presentNum != 0 ||
        other.missingNum != 0 || other.foundNum != 0)
        rows << other;
    // Built after the optional row for unclassed equipment, so that row is summed too.
    CheckRow subtotal;
    subtotal.name = names.last();
    for (const CheckRow &row : rows)
        subtotal.add(row);
    // Adding rounded doubles can leave a tail again (0.1 + 0.2), hence the second rounding before
    // the totals. Unlike on the rows above, deriveDifference is not called.
    subtotal.roundToFen();
    subtotal.deriveTotals();
    rows << subtotal;

    // The delete goes by unit and not by date: zcqc keeps just the latest check of a unit.
    db.execute(u"delete from zcqc where dwbm=?"_s, {unitCode});
    const QStringList fields = checkFields();
    db::BatchInsert batch =
        db.batchInsert(u"zcqc"_s, QStringList{u"xh"_s} + fields + QStringList{u"dwbm"_s, u"dwname"_s, u"updwdm"_s, u"nd"_s});
    int xh = 0;
    for (const CheckRow &row : rows) {
        // Values must follow the column list of the batch: xh, the checkFields columns, then unit,
        // name, upper unit and year. xh counts from 1 and gives the print its row order.
        QVariantList values{++xh, row.code, row.name, row.unit};
        for (double figure : row.figures())
            values << figure;
        // The year is cut from the date: "2024-12-31" gives "2024".
        values << unitCode << cover.name << cover.upperCode << date.left(4);
        batch.add(values);
    }
    batch.finish();
    transaction.commit();
    return rows;
}

// The date is only printed, not used to select rows, so the caller has to pass the one the check
// was run for. A unit outside the scope yields an empty document, not a refusal.
report::LaidOutDocument InventoryCheckDocument(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                                               const QString &checkDate)
{
    if (!scope.contains(unitCode))
        return {};
    const QStringList fields = checkFields();
    const QList<QVariantMap> rows =
        db.rows(u"select "_s + fields.join(u',') + u" from zcqc where dwbm=? order by xh, id"_s, {unitCode});
    if (rows.isEmpty())
        return {};

    assets::CheckTableDesign design;
    design.title = u"固定资产清查情况表"_s;
    design.rightLine = u"清查时间："_s + checkDate;
    design.paper = QPageSize::A4;
    design.orientation = QPageLayout::Landscape;
    design.margins = {8, 10, 8, 10};
    design.fontSize = 8;
    design.headerRowHeight = 8;
    design.figureDecimals = 2;
    // the quantities as counted (whole, or an area), not as money
    for (const QString &field : checkFields())
        if (field.endsWith(u"sl"_s))
            design.fieldDecimals.insert(field, -1);
    const QString result = u"清 查 结 果 数"_s;
    const QString books = u"固  定  资  产  财  产  帐  面  数"_s;
    const QString found = u"有物无帐(盘盈)数"_s;
    const QString difference = u"清查结果数与财\n务决算数差额"_s;
    // One head per field, sixteen in all, in the order of checkFields. A bar separates the levels
    // of a head, and neighbours that share the leading part belong under one common heading.
    design.heads = QStringList{u"类\n别\n号"_s, u"资产类别名称"_s, u"计量\n单位"_s, result + u"|数量"_s, result + u"|金额(元)"_s};
    for (const QString &part : {u"合    计"_s, u"有 帐 有 物 数"_s, u"有帐无物(盘亏)数"_s})
        design.heads << books + QLatin1Char('|') + part + u"|数 量"_s << books + QLatin1Char('|') + part + u"|金 额"_s;
    design.heads << found + u"|数 量"_s << found + u"|金  额"_s << u"财务决算|金额（元）"_s << difference + u"|增  加"_s
                 << difference + u"|减  少"_s;
    design.fields = fields;
    design.labelWidths = {8, 26, 10};
    design.signatures = {u"制表人："_s, u"单位负责人："_s, u"打印时间：{date}"_s};
    const report::ReportLayout layout = assets::CheckTableLayout(design, PrintedUnitOf(db, unitCode).line());
    return report::layoutReport(layout, report::ReportTable::fromMaps(rows, fields));
}

}  // namespace quorin::inventory
