/*
 * Matches one unit's cards in the current database against the past-years database, one kind at a
 * time, and turns the outcome into lists and printed check lists. A static table of designs steers
 * the work: cardsOf expands the chosen design into key columns and listed columns, from which the
 * look-up SQL and the past listing are built. A run leaves its outcome in two places, rows of
 * zc_hd in the current database and the hdbz flag on the past rows. PastOnlyList and
 * PastOnlyDocument read that flag, so they depend on a preceding RunYearComparison for the same
 * unit and kind.
 */
#include "summary/logic/YearComparison.h"

#include <QDate>

#include "core/util/Text.h"
#include "core/data/AssetKinds.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/data/Units.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

namespace {

const QString kTable = u"zc_hd"_s;

// Null becomes an empty string and surrounding blanks go, so a padded value equals its trimmed
// form and a null equals an empty one.
QString text(const QVariant &v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// The cards a comparison takes: every card still on the unit's register, whatever its state but
// disposed of. Two years' registers are compared, so a card lost or found at a stocktaking, not
// yet accepted or idle is as much a card to find in the other year as one in use; only a card
// disposed of has left the register.
QString registeredCards(const AssetKind &k)
{
    // The text is spliced in behind an existing where test and the callers bind nothing for it, so
    // it has to bring its own "and" and hold no placeholder.
    return k.notDisposedCondition({});
}

// A column of the past year's listing: the expression read and the name it is listed under.
struct PastColumn {
    QString expression;
    QString field;
    QString caption;
};

// What the comparison does with a kind: its caption, the kind whose description gives the table and
// columns, and how its cards are matched and listed.
struct KindDesign {
    QString caption;
    QString kind;
    bool byClass = false;         // matched on the national class and the number (else the number)
    QString classify;             // zc_hd.classifyno when not the card's class
    bool office = true;           // zc_hd.office takes dwname
    // False leaves the number out of the past listing and empty in zc_hd; invoice works the same
    // way.
    bool voucher = true;
    bool invoice = true;
    bool pastOffice = true;       // the past year's listing shows the unit
};

// The card of a design with the columns it is read by.
struct ComparedCards {
    const AssetKind &kind;
    QStringList keys;             // the card key, matched in the past year
    QList<PastColumn> past;       // the past year's listing
};

// Looks the design up by the enum's integer value, so the entries must stand in the order of
// ComparedKind: Land is 3 and gives the fourth entry. The list is static, so the returned
// reference stays valid after the call.
const KindDesign &design(ComparedKind kind)
{
    // Values fill KindDesign by position and those left off keep its defaults. The buildings entry
    // ends with invoice = false, so pastOffice stays true and its past listing shows the unit.
    static const QList<KindDesign> designs{
        {u"仪器设备数据"_s, u"equipment"_s, true},
        {u"家具数据"_s, u"furniture"_s, true},
        {u"房屋数据"_s, u"buildings"_s, false, u"02000000"_s, true, true, false},
        {u"土地数据"_s, u"land"_s, false, u"01000000"_s, false, false, false, false},
        {u"被服数据"_s, u"clothing"_s, false, u"15000000"_s, true, true, true, false},
        {u"牲畜数据"_s, u"things"_s, false, u"16000000"_s, true, true, true, false},
        // books match and mark on the unit's name and the card code, as the other code-keyed kinds
        {u"图书数据"_s, u"books"_s, false, {}},
    };
    return designs.at(static_cast<int>(kind));
}

// Expands a design into its keys and its columns in display order. Equipment gets classifyno,
// code, name, office, num, total, voucher and invoice, keyed on class and code; land gets just
// code, name, num and total, keyed on the code.
ComparedCards cardsOf(const KindDesign &d)
{
    const AssetKind &k = KindOf(d.kind);
    ComparedCards c{k, {k.codeColumn}, {}};
    if (d.byClass) {
        c.keys.prepend(k.nationalClass);
        c.past << PastColumn{k.nationalClass, u"classifyno"_s, u"分类号"_s};
    }
    c.past << PastColumn{k.codeColumn, u"code"_s, u"编号"_s} << PastColumn{k.nameColumn, u"name"_s, u"名称"_s};
    if (d.pastOffice)
        c.past << PastColumn{u"dwname"_s, u"office"_s, u"所属单位"_s};
    c.past << PastColumn{k.count, u"num"_s, u"数量"_s} << PastColumn{k.value, u"total"_s, u"金额"_s};
    if (d.voucher)
        c.past << PastColumn{k.voucherColumn, u"voucher"_s, u"凭证号"_s};
    if (d.invoice)
        c.past << PastColumn{k.invoiceColumn, u"invoice"_s, u"发票号"_s};
    return c;
}

// The rows of units the operator is not barred from, in a database without the rights table (the
// past-years database holds cards only): " and isnull(dwbm,'') not in (...)".
SqlCondition notBarred(const Session &session)
{
    // With no barred units the condition is empty and adds neither text nor parameters to a
    // statement.
    if (session.BarredUnits.isEmpty())
        return {};
    // In SQL a null makes "not in" unknown and drops the row; isnull gives '' instead, so a row
    // without a unit code is still tested like the others.
    SqlCondition in = InListCondition(u"isnull(dwbm,'')"_s, session.BarredUnits);
    // InListCondition builds the positive test, and turning its operator round leaves the
    // parameters as they are. This relies on the exact spelling " in (": if that text changed, the
    // test would stay positive.
    in.text.replace(u" in ("_s, u" not in ("_s);
    return in;
}

// A null, empty or non-numeric value counts as 0, so a card without a figure adds nothing to a
// total and is compared as price 0.
double number(const QVariant &v)
{
    bool ok = false;
    const double d = text(v).toDouble(&ok);
    return ok ? d : 0.0;
}

QString priceText(const QVariant &v) { return DecimalText(number(v), 2); }

// The lines of an equipment card whose price, registration date or model changed.
QStringList differenceLines(const AssetKind &k, const QVariantMap &past, const QVariantMap &now)
{
    QStringList changes;
    // The limit is half of the last decimal shown: 100.00 against 100.004 passes as equal, while
    // 100.00 against 100.01 is listed.
    if (qAbs(number(past.value(k.value)) - number(now.value(k.value))) >= 0.005)
        changes << u"       往年价格为："_s + priceText(past.value(k.value)) + u"  现在价格为："_s + priceText(now.value(k.value));
    // Dates are compared as text, as models are below, so the same day written in two forms counts
    // as a change.
    if (text(past.value(k.dateColumn)) != text(now.value(k.dateColumn)))
        changes << u"       往年登记日期为："_s + text(past.value(k.dateColumn)) + u"  现在登记日期为："_s +
                       text(now.value(k.dateColumn));
    if (text(past.value(k.modelColumn)) != text(now.value(k.modelColumn)))
        changes << u"       往年型号为："_s + text(past.value(k.modelColumn)) + u"  现在型号为："_s +
                       text(now.value(k.modelColumn));
    // The header goes in front once a change is known, so an unchanged card returns an empty list
    // and adds nothing to the differences.
    if (!changes.isEmpty())
        changes.prepend(u"资产编号为："_s + text(now.value(k.codeColumn)) + u"  资产名称为："_s + text(now.value(k.nameColumn)) +
                        u"  的数据存在如下问题："_s);
    return changes;
}

// Lays out either check list. fields and captions run in parallel: captions.at(i) is read for each
// field, so captions must not be shorter. The rows are maps keyed by the field names.
report::LaidOutDocument checkList(const QString &subtitle, const QStringList &fields, const QStringList &captions,
                                  const QList<QVariantMap> &rows, const QString &unitLine, const QString &date)
{
    report::TableDesign t;
    t.title = u"资产核对清单"_s;
    t.subtitle = subtitle;
    t.unitLeft = unitLine;
    t.unitRight = u"核对日期："_s + date;
    t.titleOnEveryPage = true;
    // Widths go by position: the eight-column set serves the current list, the six-column set the
    // past list, and a column beyond the set gets 20.
    const QList<double> widths = fields.size() > 6 ? QList<double>{22, 26, 40, 30, 16, 22, 18, 18}
                                                   : QList<double>{24, 28, 48, 36, 22, 26};
    for (int i = 0; i < fields.size(); ++i) {
        const bool figure = fields.at(i) == u"num"_s || fields.at(i) == u"total"_s;
        t.columns << report::tableColumn(captions.at(i), fields.at(i), widths.value(i, 20),
                                         figure ? Qt::AlignRight : Qt::AlignLeft, fields.at(i) == u"total"_s ? 2 : -1);
    }
    report::ReportLayout layout = report::tableReport(t);
    // The totals are summed from the rows being printed, so they agree with the list above them.
    double qty = 0, amount = 0;
    for (const QVariantMap &r : rows) {
        qty += number(r.value(u"num"_s));
        amount += number(r.value(u"total"_s));
    }
    // The labels start at 1 and are 6 high, which fits the band of 8; they stand side by side at 0
    // to 80 and 80 to 180.
    layout.summary.height = 8;
    layout.summary.add(report::Element::label(QRectF(0, 1, 80, 6), u"合计数量："_s + report::formatValue(qty)));
    layout.summary.add(report::Element::label(QRectF(80, 1, 100, 6), u"合计金额："_s + report::formatValue(amount, 2)));
    return report::layoutReport(layout, report::ReportTable::fromMaps(rows, fields));
}

}  // namespace

void DeclareComparisonTables(db::SchemaRegistry &schema)
{
    // This year's cards that the past year lacks, one run per comparison (amounts and areas keep
    // their decimals).
    DeclareScratchTable(schema, kTable,
                        u"classifyno:v50, code:v50, name:v200, office:v200, num:f, total:f, voucher:v50, invoice:v50,"
                        " dwbm:v50"_s,
                        u"summary"_s);
}

QList<ComparedKind> ComparedKinds()
{
    return {ComparedKind::Equipment, ComparedKind::Furniture, ComparedKind::Buildings, ComparedKind::Land,
            ComparedKind::Clothing,  ComparedKind::Animals,   ComparedKind::Books};
}

QString ComparedKindCaption(ComparedKind kind) { return design(kind).caption; }

QList<ComparisonUnit> ComparisonUnits(const db::Database &main, const UnitScope &scope)
{
    QList<ComparisonUnit> units;
    const SqlCondition in = scope.condition(u"dwdm"_s);
    // Goes from the names in department to their codes in fmb, and from there to the hzfmb rows
    // whose updwdm is one of these codes. Rows with a blank name are skipped, because a comparison
    // picks its cards by that name.
    for (const QVariantMap &row :
         main.rows(u"select dwdm, a1 from hzfmb where updwdm in (select dwdm from fmb where a1 in (select name from department))"_s +
                       in.text + u" order by xx_1, shenh, dwdm"_s,
                   in.params))
        if (!text(row.value(u"a1"_s)).isEmpty())
            units << ComparisonUnit{text(row.value(u"dwdm"_s)), text(row.value(u"a1"_s))};
    return units;
}

QStringList ComparisonYears(int currentYear)
{
    QStringList years;
    for (int y = 2000; y <= currentYear; ++y)
        years << QString::number(y);
    return years;
}

// A blank year gives an empty cut-off, which CheckComparisonRequest then refuses; "2023" gives
// "2023-12-31".
QString YearCutoff(const QString &year) { return year.trimmed().isEmpty() ? QString() : year.trimmed() + u"-12-31"_s; }

QString NoComparisonDataText() { return u"该下属单位无数据，没必要核对！"_s; }

// The dates are checked here just for the refusal; RunYearComparison calls CheckedDate again to
// get the values it binds.
void CheckComparisonRequest(const UnitScope &scope, const ComparisonRequest &request)
{
    if (request.unitName.trimmed().isEmpty() || request.unitCode.trimmed().isEmpty())
        throw Refusal(u"请选择指定单位！"_s, u"cboffice"_s);
    scope.require(request.unitCode.trimmed());
    CheckedDate(request.currentCutoff, {u"startdate1"_s, u"今年截止日期"_s}, EmptyDate::Refused);
    CheckedDate(request.pastCutoff, {u"enddate1"_s, u"往年截止日期"_s}, EmptyDate::Refused);
}

// The order of steps matters. The request is checked before a transaction opens, and the marks are
// reset before the first look-up, because the loop only sets '1' and an earlier run's matches
// would otherwise remain. Each card then takes one of two paths: into zc_hd when nothing is found,
// or to a mark on the past rows when something is.
ComparisonResult RunYearComparison(const db::Database &main, const db::Database &old, const Session &session,
                                   const UnitScope &scope, const ComparisonRequest &request, const ScratchRun &replaced)
{
    CheckComparisonRequest(scope, request);
    const KindDesign &d = design(request.kind);
    const ComparedCards cards = cardsOf(d);
    const AssetKind &k = cards.kind;
    const QString unit = request.unitName.trimmed();
    const QString now = CheckedDate(request.currentCutoff, {u"startdate1"_s, u"今年截止日期"_s}, EmptyDate::Refused);
    const QString then = CheckedDate(request.pastCutoff, {u"enddate1"_s, u"往年截止日期"_s}, EmptyDate::Refused);
    // The past side is limited by the barred units and the current side by the scope, so each
    // database has its own condition and parameters.
    const SqlCondition pastUnits = notBarred(session);
    const SqlCondition currentUnits = scope.condition(u"dwbm"_s);

    db::Transaction pastTx(old, db::TransactionStart::Writing);
    db::Transaction currentTx(main, db::TransactionStart::Writing);
    ComparisonResult result;
    // the unit's marks go back to "not matched"
    old.execute(u"update "_s + k.table + u" set hdbz='0' where dwname=?"_s + pastUnits.text, QVariantList{unit} + pastUnits.params);
    result.run = StartScratchRun(main, kTable, session, replaced);

    // The list is read whole before the loop, which gives the card count that the progress calls
    // need.
    const QList<QVariantMap> current =
        main.rows(u"select * from "_s + k.table + u" where dwname=?"_s + registeredCards(k) + u" and "_s + k.dateColumn +
                      u"<=?"_s + currentUnits.text + u" order by "_s + k.codeColumn,
                  QVariantList{unit, now} + currentUnits.params);
    // The tests follow the order of cards.keys, and the loop fills keyValues from the same list,
    // so columns and values stay paired.
    QString keyTest;
    for (const QString &key : cards.keys)
        keyTest += u" and "_s + key + u"=?"_s;
    // The placeholders take their values in the order unit, keys, cut-off, barred units.
    const QString lookUp =
        u"select * from "_s + k.table + u" where dwname=?"_s + keyTest + u" and "_s + k.dateColumn + u"<=?"_s + pastUnits.text;
    // There is no cut-off here, so this statement binds one value fewer than the look-up when it
    // runs.
    const QString mark = u"update "_s + k.table + u" set hdbz='1' where dwname=?"_s + keyTest + pastUnits.text;
    // dwbm is stored with the row but is not among the listed fields. This order has to match the
    // nine values put together for an unmatched card below.
    const QStringList fields = CurrentOnlyFields() + QStringList{u"dwbm"_s};
    QList<QVariantList> unmatched;
    const int n = current.size();
    for (int i = 0; i < n; ++i) {
        const QVariantMap &card = current.at(i);
        QVariantList keyValues;
        for (const QString &key : cards.keys)
            keyValues << SqlText(text(card.value(key)));
        // The callback is optional. It is called before the card is looked up, and i + 1 makes the
        // first of 40 cards report 1 of 40.
        if (request.progress) {
            const QString shown = d.byClass ? u"正在核对分类号为："_s + text(card.value(k.nationalClass)) + u" 的记录..."_s
                                                    : u"正在核对编号为："_s + text(card.value(k.codeColumn)) + u" 的记录..."_s;
            request.progress(i + 1, n, shown);
        }
        const QList<QVariantMap> found =
            old.rows(lookUp, QVariantList{unit} + keyValues + QVariantList{then} + pastUnits.params);
        if (found.isEmpty()) {
            // A kind not matched by class takes the fixed class of its design, such as 02000000
            // for buildings.
            unmatched << QVariantList{d.byClass ? text(card.value(k.nationalClass)) : d.classify,
                                      text(card.value(k.codeColumn)),
                                      text(card.value(k.nameColumn)),
                                      d.office ? text(card.value(u"dwname"_s)) : QString(),
                                      number(card.value(k.count)),
                                      number(card.value(k.value)),
                                      d.voucher ? text(card.value(k.voucherColumn)) : QString(),
                                      d.invoice ? text(card.value(k.invoiceColumn)) : QString(),
                                      text(card.value(k.unitColumn))};
            continue;
        }
        // Several past rows can share a key: the differences come from the first one returned,
        // while the mark below reaches the others too.
        if (request.kind == ComparedKind::Equipment)
            result.differences << differenceLines(k, found.first(), card);
        old.execute(mark, QVariantList{unit} + keyValues + pastUnits.params);
    }
    AppendRows(main, result.run, fields, unmatched);
    // Matched and unmatched cards both count.
    result.compared = n;
    // The commits follow the last write on either side, so an exception in an earlier step skips
    // them both.
    currentTx.commit();
    pastTx.commit();
    return result;
}

QStringList CurrentOnlyFields()
{
    // This order is shared: RunYearComparison lines its values up with it, CurrentOnlyCaptions
    // names the columns in it, and CurrentOnlyDocument replaces captions by index.
    return {u"classifyno"_s, u"code"_s, u"name"_s, u"office"_s, u"num"_s, u"total"_s, u"voucher"_s, u"invoice"_s};
}

QStringList CurrentOnlyCaptions()
{
    return {u"分类号"_s, u"设备编号"_s, u"设备名称"_s, u"部门"_s, u"数量"_s, u"金额"_s, u"凭证号"_s, u"发票号"_s};
}

ListQuery CurrentOnlyList(const ScratchRun &run) { return RunRowsList(run, CurrentOnlyFields()); }

QStringList PastOnlyFields(ComparedKind kind)
{
    // Fields, captions and the select columns of PastOnlyList come from the same PastColumn list,
    // so they agree in number and order.
    QStringList fields;
    for (const PastColumn &c : cardsOf(design(kind)).past)
        fields << c.field;
    return fields;
}

QStringList PastOnlyCaptions(ComparedKind kind)
{
    QStringList captions;
    for (const PastColumn &c : cardsOf(design(kind)).past)
        captions << c.caption;
    return captions;
}

ListQuery PastOnlyList(const Session &session, ComparedKind kind, const QString &unitName)
{
    const ComparedCards cards = cardsOf(design(kind));
    const AssetKind &k = cards.kind;
    // Each expression is read under its field name, so the rows carry the same keys, such as code
    // and total, whatever the kind's table calls its columns.
    QStringList columns;
    for (const PastColumn &c : cards.past)
        columns << c.expression + u" as "_s + c.field;
    const SqlCondition units = notBarred(session);
    // The reset in RunYearComparison also sets disposed-of cards to '0'; registeredCards keeps
    // them out of the list here.
    return {u"select "_s + columns.join(u", "_s) + u" from "_s + k.table + u" where hdbz='0'"_s + registeredCards(k) +
                u" and dwname=?"_s + units.text + u" order by "_s + k.codeColumn,
            QVariantList{unitName.trimmed()} + units.params};
}

report::LaidOutDocument CurrentOnlyDocument(const db::Database &main, const ScratchRun &run, const QString &unitCode,
                                            const QString &date)
{
    const QStringList fields = CurrentOnlyFields();
    QStringList captions = CurrentOnlyCaptions();
    // The shared captions speak of 设备, so the printed list, which serves all the kinds, swaps in
    // neutral words for code and name.
    captions[1] = u"编号"_s;
    captions[2] = u"名称"_s;
    return checkList(u"(本年有而往年没有的资产)"_s, fields, captions, CurrentOnlyList(run).rows(main),
                     PrintedUnitOf(main, unitCode).line(), date);
}

report::LaidOutDocument PastOnlyDocument(const db::Database &main, const db::Database &old, const Session &session,
                                         ComparedKind kind, const QString &unitCode, const QString &unitName,
                                         const QString &date)
{
    QList<QVariantMap> rows = PastOnlyList(session, kind, unitName).rows(old);
    // Land, clothing and animals are listed without the unit column; their rows take the requested
    // name so that the printed 部门 column is filled.
    for (QVariantMap &r : rows)
        if (!r.contains(u"office"_s))
            r.insert(u"office"_s, unitName.trimmed());
    // The columns are fixed here, not taken from PastOnlyFields: voucher and invoice are not
    // printed, and rows of a kind without a class column carry no classifyno value.
    return checkList(u"(本年没有而往年有的资产)"_s,
                     {u"classifyno"_s, u"code"_s, u"name"_s, u"office"_s, u"num"_s, u"total"_s},
                     {u"分类号"_s, u"编号"_s, u"设备名称"_s, u"部门"_s, u"数量"_s, u"金额"_s}, rows,
                     PrintedUnitOf(main, unitCode).line(), date);
}

}  // namespace quorin::summary
