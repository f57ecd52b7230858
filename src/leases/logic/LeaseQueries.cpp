/*
 * Builds the lease lists, their filters and printouts, and carries out the changes made from those
 * lists: refunds, reversed settlements, deleted receipts and terminations. A LeaseSelection
 * becomes one condition on ry_zdd in DocumentWhere, and the lists of rent items, leased items and
 * receipts reuse it as a subselect, so they cover the same documents. The changes share a pattern:
 * check the input, open a writing transaction, let ScopedDocument check and lock the lease, change
 * the rows, commit. Rows shown in a list may be stale by then, so several changes compare them
 * with the stored ones first.
 */
#include "leases/logic/LeaseQueries.h"

#include <algorithm>

#include <QHash>

#include "assets/common/logic/QueryConditions.h"
#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/data/Units.h"
#include "core/db/Dialect.h"
#include "core/db/Schema.h"
#include "core/util/Decimal.h"
#include "core/util/Text.h"
#include "leases/logic/LeaseDocumentScope.h"
#include "leases/logic/LeaseDocuments.h"
#include "leases/logic/Receipts.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"

namespace quorin::leases {

namespace {

using namespace Qt::StringLiterals;

// The document list's columns as the combined filter offers them.
constexpr std::pair<const char16_t *, const char16_t *> kQueryFields[] = {
    {u"单据号", u"djh"},       {u"合同号", u"hth"},        {u"单据日期", u"djdate"},    {u"产权单位", u"zrbm"},
    {u"责任人", u"zruser"},    {u"承租客户", u"czkh"},     {u"联系电话", u"tel"},       {u"资产名称", u"name"},
    {u"地址", u"address"},     {u"合同金额", u"htprice"},  {u"起租日期", u"startdate"}, {u"止租日期", u"enddate"},
    {u"终止日期", u"zzdate"},  {u"出租类别", u"czlx"},     {u"项目名称", u"xmname"},    {u"滞纳金标准", u"znjbz"},
    {u"押金实收额", u"yjprice"}, {u"保证金", u"bzjprice"}, {u"预收款", u"yskprice"},    {u"其他", u"qtprice"},
    {u"押金退还额", u"tyjprice"}, {u"退保证金", u"tbzjprice"}, {u"退预收款", u"tyskprice"}, {u"退其他", u"tqtprice"},
    {u"资产类别", u"zclb"},    {u"备注", u"bz"},
};

// The filter boxes' columns, in the order their conditions are joined.
const QStringList &FilterColumns()
{
    // DocumentWhere writes the column name into the SQL text itself and binds just the value. A
    // filter box is therefore accepted only for a name in this list.
    static const QStringList columns{u"djh"_s, u"hth"_s, u"name"_s, u"zrbm"_s, u"zruser"_s, u"czkh"_s, u"address"_s};
    return columns;
}

QString BadQueryText() { return u"确定您的查询语句是否有误！"_s; }

// The documents of the selection, as the condition after "where" on ry_zdd: the selection's own
// conditions first, then the owning unit and the scope.
SqlCondition DocumentWhere(const UnitScope &scope, const LeaseSelection &selection)
{
    SqlCondition where;
    // The column filter ignores the selected unit, and so does a single document further down; the
    // other kinds are narrowed by it.
    const bool unitCounts = selection.kind != LeaseSelection::Kind::Filter;
    switch (selection.kind) {
    case LeaseSelection::Kind::Combined:
        where = selection.combined.isEmpty() ? SqlCondition{u"1=1"_s, {}} : selection.combined;
        break;
    case LeaseSelection::Kind::Filter:
        where.text = u"1=1"_s;
        for (const auto &box : selection.contains) {
            // Lower case lets a box named "DJH" match the list. An unknown column refuses the
            // whole query instead of being skipped.
            const QString column = box.first.toLower();
            if (!FilterColumns().contains(column))
                throw Refusal(BadQueryText());
            where += SqlCondition{u" and "_s + column + u" like ?"_s, {db::likeContaining(box.second)}};
        }
        break;
    case LeaseSelection::Kind::Document:
        where = {u"djh=?"_s, {SqlText(selection.djh)}};
        break;
    case LeaseSelection::Kind::Lessee:
        where = {u"czkh=?"_s, {SqlText(selection.lessee)}};
        break;
    case LeaseSelection::Kind::Unit:
        where.text = u"1=1"_s;
        break;
    }
    // A blank unit name means no restriction by owner. The scope condition below is added for each
    // kind, including a single document.
    if (unitCounts && !selection.unitName.trimmed().isEmpty() && selection.kind != LeaseSelection::Kind::Document)
        where += SqlCondition{u" and zrbm=?"_s, {selection.unitName.trimmed()}};
    where += scope.condition(u"dwbm"_s);
    return where;
}

// " djh in (select djh from ry_zdd where ...)" over the selection's documents.
SqlCondition DocumentsOf(const UnitScope &scope, const LeaseSelection &selection)
{
    // The text starts with a space because the callers append it directly to "where". The
    // parameters pass through unchanged, as the subselect adds none.
    const SqlCondition docs = DocumentWhere(scope, selection);
    return {u" djh in (select djh from ry_zdd where "_s + docs.text + u")"_s, docs.params};
}

ListQuery ListOf(const QString &select, const SqlCondition &where, const QString &order = {})
{
    return {select + where.text + order, where.params};
}

// A document of the scope by its number, read for a write and locked as every write of its rows
// locks it: refused when another workstation deleted it, or when its unit is out of reach.
QVariantMap ScopedDocument(const db::Database &db, const UnitScope &scope, const QString &djh)
{
    // Meant to be called inside the caller's writing transaction. The unit comes from the stored
    // row and not from what a list showed, so the scope is checked against current data before the
    // lock is taken.
    QVariantMap document = db.row(u"select * from ry_zdd where djh=?"_s, {SqlText(djh)});
    if (document.isEmpty())
        throw Refusal(ChangedByOtherText());
    const QString unit = SqlText(document.value(u"dwbm"_s)).trimmed();
    scope.require(unit);
    LockLeaseDocument(db, unit, SqlText(djh));
    return document;
}

// The refunded total each document refund raises, and what it says when done.
struct RefundTotal {
    const char16_t *type;
    const char16_t *column;
    const char16_t *done;
};
// RegisterRefund looks up the column to raise here and RefundTypes offers the same types, so a new
// kind of document refund starts with a row in this table. Rent is absent because its refund
// lowers a rent item instead.
constexpr RefundTotal kRefundTotals[] = {
    {u"退押金", u"tyjprice", u"押金退款完成！"},
    {u"退保证金", u"tbzjprice", u"保证金退款完成！"},
    {u"退预收款", u"tyskprice", u"预收款退款完成！"},
    {u"退其他", u"tqtprice", u""},
};

QString DepositState(const QVariant &yjbz)
{
    // Any mark other than 1 or 2, an empty one included, counts as a deposit not yet received.
    // RegisterRefund sets 2 when a deposit is refunded in full.
    const QString mark = SqlText(yjbz).trimmed();
    if (mark == u"1"_s)
        return u"押金已收"_s;
    if (mark == u"2"_s)
        return u"押金已退"_s;
    return u"押金未收"_s;
}

QString TableUnit(const db::Database &db, const Session &session)
{
    return PrintedUnitOf(db, session.CurUnitCode).shownName();
}

report::TableColumn MoneyColumn(const QString &caption, const QString &field, double width, bool total)
{
    // The total flag marks the columns that are summed under the table; DepositsDocument leaves it
    // off and prints its own line of totals.
    report::TableColumn column = report::tableColumn(caption, field, width, Qt::AlignRight, 2);
    column.total = total;
    return column;
}

}  // namespace

void SeedLeaseQueryFields(db::SchemaRegistry &schema, const QString &owner)
{
    // Registers the writer as a callback; the rows are written when the schema registry runs its
    // seeds.
    schema.seed(u"tempzdd: the lease documents' query fields"_s, WriteLeaseQueryFields, owner);
}

void WriteLeaseQueryFields(const db::Database &db)
{
    // A table that already has rows is left alone, so captions or fields changed in an
    // installation survive a repeated run.
    if (db.scalar(u"select count(*) from tempzdd"_s).toInt() > 0)
        return;
    db::BatchInsert fields = db.batchInsert(u"tempzdd"_s, {u"tablecaption"_s, u"tablename"_s});
    for (const auto &field : kQueryFields)
        fields.add({QString::fromUtf16(field.first), QString::fromUtf16(field.second)});
    fields.finish();
}

QList<assets::QueryField> LeaseQueryFields(const db::Database &db)
{
    // May be null when the schema does not know the table; the fields are then treated as text.
    const db::TableDef *documents = db::SchemaRegistry::instance().find(u"ry_zdd"_s);
    QList<assets::QueryField> fields;
    const QList<QVariantMap> rows = db.rows(u"select tablecaption, tablename from tempzdd order by tablename"_s);
    for (const QVariantMap &row : rows) {
        assets::QueryField field;
        field.tableName = u"ry_zdd"_s;
        field.fieldName = SqlText(row.value(u"tablename"_s)).trimmed();
        field.caption = SqlText(row.value(u"tablecaption"_s)).trimmed();
        const db::ColumnDef *column = documents ? documents->column(field.fieldName.toLower()) : nullptr;
        // A column of a known type other than text is marked N. Text columns and names the schema
        // does not know are marked A.
        field.fieldType = column && column->type != db::ColumnType::Text ? u"N"_s : u"A"_s;
        fields << field;
    }
    // the dictionary's order: the list's own, as seeded
    QList<assets::QueryField> ordered;
    // The table is read by field name, so the order is restored here by walking the seeded list
    // and picking the matching rows regardless of case. A seeded field that was removed from the
    // table does not come back.
    for (const auto &seeded : kQueryFields)
        for (const assets::QueryField &f : fields)
            if (f.fieldName.compare(QString::fromUtf16(seeded.second), Qt::CaseInsensitive) == 0)
                ordered << f;
    // and any field the installation added after them
    for (const assets::QueryField &f : fields) {
        // Rows that match no seeded name follow at the end, still sorted by field name as the
        // query delivered them.
        bool seeded = false;
        for (const auto &s : kQueryFields)
            seeded = seeded || f.fieldName.compare(QString::fromUtf16(s.second), Qt::CaseInsensitive) == 0;
        if (!seeded)
            ordered << f;
    }
    return ordered;
}

assets::QueryConditions NewLeaseConditions()
{
    // Limits the combined filter to the document table and to these five operators.
    assets::QueryConditionRules rules;
    rules.table = u"ry_zdd"_s;
    rules.operators = {u"="_s, u">"_s, u"<"_s, u"<>"_s, u"like"_s};
    return assets::QueryConditions(rules);
}

LeaseSelection CombinedSelection(const QString &unitName, const assets::QueryConditions &conditions)
{
    LeaseSelection selection;
    selection.kind = LeaseSelection::Kind::Combined;
    selection.unitName = unitName;
    // Without conditions the combined part stays empty, which DocumentWhere reads as no
    // restriction. Both kinds of error raised while building the condition reach the user as the
    // same message.
    if (!conditions.isEmpty()) {
        try {
            selection.combined = conditions.where();
        } catch (const Refusal &) {
            throw Refusal(BadQueryText());
        } catch (const db::DbError &) {
            throw Refusal(BadQueryText());
        }
    }
    return selection;
}

ListQuery SelectedDocumentList(const UnitScope &scope, const LeaseSelection &selection, LeaseOrder order)
{
    // The order is used as an index, so these entries must stand in the sequence of the LeaseOrder
    // values, with one for each of them. The document number comes second to keep rows with equal
    // keys in a stable order.
    static const QString orders[] = {u" order by hth, djh"_s, u" order by zrbm, djh"_s, u" order by czkh, djh"_s};
    const SqlCondition where = DocumentWhere(scope, selection);
    return ListOf(u"select * from ry_zdd where "_s, where, orders[int(order)]);
}

ListQuery RentItemList(const UnitScope &scope, const LeaseSelection &selection)
{
    // For one lessee the items are grouped by document and start date; the other selections group
    // them by owning unit first.
    const QString order = selection.kind == LeaseSelection::Kind::Lessee ? u" order by czkh, djh, startdate"_s
                                                                          : u" order by zrbm, djh, startdate, id"_s;
    return ListOf(u"select * from zdzjmx where"_s, DocumentsOf(scope, selection), order);
}

ListQuery SettledItemList(const UnitScope &scope, const LeaseSelection &selection)
{
    const QString order = selection.kind == LeaseSelection::Kind::Lessee ? u" order by czkh, djh, startdate"_s
                                                                          : u" order by zrbm, djh, startdate, id"_s;
    // Differs from RentItemList by the state condition alone. The "and" needs no trailing space
    // because DocumentsOf begins with one.
    return ListOf(u"select * from zdzjmx where start='已结清' and"_s, DocumentsOf(scope, selection), order);
}

ListQuery LeasedItemList(const UnitScope &scope, const LeaseSelection &selection)
{
    return ListOf(u"select * from zd_xmmx where"_s, DocumentsOf(scope, selection), u" order by djh, id"_s);
}

ListQuery ReceiptList(const UnitScope &scope, const LeaseSelection &selection)
{
    // Within a single document the receipts are grouped by type; across several documents they are
    // grouped by document and then run by date.
    const QString order = selection.kind == LeaseSelection::Kind::Document ? u" order by type, optiondate, id"_s
                                                                            : u" order by djh, optiondate, id"_s;
    return ListOf(u"select * from zjskmx where"_s, DocumentsOf(scope, selection), order);
}

ListQuery ItemReceiptList(const UnitScope &scope, const QVariantMap &item, bool rentOnly)
{
    // A receipt belongs to the item if it names the item's id or carries the same payment
    // deadline, always within the same document. The parentheses around that "or" keep the
    // document and type conditions in force for both cases.
    SqlCondition where{u"djh=?"_s, {SqlText(item.value(u"djh"_s))}};
    if (rentOnly)
        where.text += u" and (type='租金' or type='退租金')"_s;
    where += SqlCondition{u" and (xmcode=? or jkqx=?)"_s,
                          {SqlText(item.value(u"id"_s)), SqlText(item.value(u"jkqx"_s))}};
    where += LeaseDocumentCondition(scope, u"djh"_s);
    return ListOf(u"select * from zjskmx where "_s, where, u" order by optiondate, id"_s);
}

ListQuery OtherPaymentReceiptList(const UnitScope &scope, const QString &djh)
{
    // Leaves out rent payments alone, so rent refunds appear in this list together with deposits
    // and other payments.
    SqlCondition where{u"djh=? and type<>'租金'"_s, {SqlText(djh)}};
    where += LeaseDocumentCondition(scope, u"djh"_s);
    return ListOf(u"select * from zjskmx where "_s, where, u" order by optiondate, id"_s);
}

ListQuery OverdueItemList(const UnitScope &scope, const QString &dueBefore)
{
    // The comparison is strict: an item due on the given day itself is not listed. Dates are
    // compared as text, which works for the yyyy-MM-dd form that OverdueDay returns.
    SqlCondition where{u"a.djh=b.djh and b.jkqx<? and b.start='未结清'"_s, {SqlText(dueBefore)}};
    where += scope.condition(u"a.dwbm"_s);
    return ListOf(u"select a.zrbm, a.djh, a.hth, a.zruser, a.czkh, a.tel, a.name, a.address, b.jkqx, b.price, b.id "
                  "from ry_zdd a, zdzjmx b where "_s,
                  where, u" order by b.jkqx, a.djh, b.id"_s);
}

QString OverdueDay(bool today, const QString &daysText, const QDate &now)
{
    // With today set, the days text is not read at all.
    if (today)
        return now.toString(u"yyyy-MM-dd"_s);
    bool ok = false;
    const int days = daysText.trimmed().toInt(&ok);
    // The limit is roughly a hundred years either way, which keeps the year at four digits for
    // present dates. Positive days look ahead and negative ones back: from 2024-03-01, 30 gives
    // 2024-03-31 and -30 gives 2024-01-31.
    if (!ok || days < -36500 || days > 36500)
        throw Refusal(u"请输入天数查询！"_s, u"Edit9"_s);
    return now.addDays(days).toString(u"yyyy-MM-dd"_s);
}

bool IsTerminated(const QString &zzdate)
{
    // Judged by length alone, without reading the date: an empty field means the lease is running,
    // while "2007-9-30" has nine characters and counts as terminated.
    return zzdate.length() >= 9;
}

QStringList TerminatedDocuments(const db::Database &db, const UnitScope &scope, const LeaseSelection &selection)
{
    const SqlCondition where = DocumentWhere(scope, selection);
    QStringList documents;
    // The rows are tested here rather than in SQL so that IsTerminated stays the single rule for
    // what counts as terminated.
    for (const QVariantMap &row : db.rows(u"select djh, zzdate from ry_zdd where "_s + where.text, where.params))
        if (IsTerminated(SqlText(row.value(u"zzdate"_s))))
            documents << SqlText(row.value(u"djh"_s));
    return documents;
}

QStringList RefundTypes()
{
    // CheckRefund accepts exactly the types in this list, with rent first and the document refunds
    // from kRefundTotals after it.
    QStringList types{RentRefundType()};
    for (const RefundTotal &total : kRefundTotals)
        types << QString::fromUtf16(total.type);
    return types;
}

QString RentRefundType() { return u"退租金"_s; }

double CheckRefund(const RefundRequest &request)
{
    // The checks run in a fixed order and the first failure is reported, with the name of the
    // input it concerns. The amount is returned with the sign it was typed with.
    const double amount = CheckedAmount(request.amount, {u"tk_Price"_s, u"退款金额"_s}, kMoneyDecimals,
                                        u"请输入正确的退款金额！"_s);
    if (request.payee.trimmed().isEmpty())
        throw Refusal(u"请输入退款人！"_s, u"tk_user"_s);
    if (request.handler.trimmed().isEmpty())
        throw Refusal(u"请输入经办人！"_s, u"tk_Skr"_s);
    if (!RefundTypes().contains(request.type))
        throw Refusal(u"请选择退款类型！"_s, u"tk_type"_s);
    CheckedDate(request.date, {u"tk_Optiondate"_s, u"退款日期"_s}, EmptyDate::Refused);
    // what the receipt keeps of the window, within its columns
    CheckRowValues(u"zjskmx"_s, {u"jkkf"_s, u"skr"_s, u"bz"_s},
                   {request.payee.trimmed(), request.handler.trimmed(), request.bz},
                   {{u"jkkf"_s, u"退款人"_s}, {u"skr"_s, u"经办人"_s}, {u"bz"_s, u"备注"_s}});
    // A rent refund lowers one particular rent item, so the chosen row must be such an item. The
    // other types are booked on the document.
    if (request.type == RentRefundType() && !request.rowIsItem)
        throw Refusal(u"请在租金已收列表中选择要退租金的项目。"_s);
    // RegisterRefund finds the document by djh and the rent item by id, so neither may be missing.
    if (SqlText(request.row.value(u"djh"_s)).isEmpty() || request.row.value(u"id"_s).isNull())
        throw Refusal(u"请先选择要退款的单据。"_s);
    return amount;
}

QString RegisterRefund(const db::Database &db, const Session &session, const UnitScope &scope,
                       const RefundRequest &request)
{
    // The input is checked before the transaction opens, so a refusal here takes no lock.
    const double amount = CheckRefund(request);
    const QString date = CheckedDate(request.date, {u"tk_Optiondate"_s, u"退款日期"_s}, EmptyDate::Refused);
    const bool rent = request.type == RentRefundType();
    const QString djh = SqlText(request.row.value(u"djh"_s));
    const QVariant rowId = request.row.value(u"id"_s);
    // Totals move by the size of the refund, while the receipt further down keeps the typed sign.
    const double refunded = qAbs(amount);

    db::Transaction tx(db, db::TransactionStart::Writing);
    const QVariantMap document = ScopedDocument(db, scope, djh);
    QString done;
    if (rent) {
        // what the item received goes down by the refund, whatever the sign it was typed with
        if (db.execute(u"update zdzjmx set hsprice=coalesce(hsprice,0)-? where id=? and djh=? and start='已结清'"_s,
                       {refunded, rowId.toInt(), djh}) != 1)
            throw Refusal(ChangedByOtherText());
    } else {
        for (const RefundTotal &total : kRefundTotals) {
            if (request.type != QString::fromUtf16(total.type))
                continue;
            const QString column = QString::fromUtf16(total.column);
            // A full refund of the deposit also marks it as refunded, the state DepositState
            // prints. A partial one raises the total and leaves the mark as it was.
            const QString deposit = request.full && column == u"tyjprice"_s ? u", yjbz='2'"_s : QString();
            // coalesce lets a total that was never filled start from 0; adding to null would leave
            // it null.
            db.execute(u"update ry_zdd set %1=coalesce(%1,0)+?%2 where id=?"_s.arg(column, deposit),
                       {refunded, document.value(u"id"_s)});
            done = QString::fromUtf16(total.done);
        }
    }
    ReceiptRow receipt;
    receipt.djh = djh;
    receipt.optiondate = date;
    // xmcode is read as the rent item a receipt pays: a rent refund names its item, any other
    // refund is the document's and names none (the document's or an item's id there would make it
    // that item's receipt, counted with its payments and deleted with its reversal)
    receipt.xmcode = rent ? SqlText(rowId) : QString();
    receipt.skr = request.handler.trimmed();
    receipt.jkkf = request.payee.trimmed();
    receipt.price = amount;
    receipt.bz = request.bz;
    receipt.jkqx = rent ? SqlText(request.row.value(u"jkqx"_s)) : QString();
    receipt.zrbm = SqlText(request.row.value(u"zrbm"_s));
    receipt.wsje = 0;
    receipt.type = request.type;
    receipt.optioner = session.CurUserName;
    // The receipt is written in the same transaction as the total, so neither can be stored
    // without the other.
    InsertReceipt(db, receipt);
    tx.commit();
    // Empty after a rent refund or one of type 退其他, so a caller must expect no message.
    return done;
}

void ReverseSettlement(const db::Database &db, const UnitScope &scope, const QVariantMap &item)
{
    // Reopens a settled item by changing its state and removing its rent receipts; the amounts
    // stored on the item stay as they were.
    const QVariant id = item.value(u"id"_s);
    if (id.isNull())
        throw Refusal(u"请先选择要反结帐的租金。"_s);
    db::Transaction tx(db, db::TransactionStart::Writing);
    // The document is locked before the item is compared, so the comparison holds until the
    // commit.
    ScopedDocument(db, scope, SqlText(item.value(u"djh"_s)));
    // the item as the list showed it, settled
    RequireRowAsLoaded(db, u"zdzjmx"_s, u"id=? and start='已结清'"_s, {id.toInt()}, item);
    // the item's rent receipts and rent refunds; a refund of another kind is the document's
    db.execute(u"delete from zjskmx where djh=? and xmcode=? and (type='租金' or type='退租金')"_s,
               {SqlText(item.value(u"djh"_s)), SqlText(id)});
    db.execute(u"update zdzjmx set start='未结清' where id=?"_s, {id.toInt()});
    tx.commit();
}

void UndoSettlements(const db::Database &db, const UnitScope &scope, const QList<QVariantMap> &items)
{
    // An empty selection is refused before any id list is built for the update.
    if (items.isEmpty())
        throw Refusal(u"请选择要删除的租金收益。"_s);
    QList<int> itemIds;
    QStringList documents;
    for (const QVariantMap &item : items) {
        itemIds << item.value(u"id"_s).toInt();
        // Several items may belong to one lease, whose number is kept once so that it is locked
        // once.
        if (const QString djh = SqlText(item.value(u"djh"_s)); !documents.contains(djh))
            documents << djh;
    }
    // the documents locked in one order on every workstation
    std::sort(documents.begin(), documents.end());
    const SqlCondition ids = IdListCondition(u"id"_s, itemIds);
    db::Transaction tx(db, db::TransactionStart::Writing);
    for (const QString &djh : documents)
        ScopedDocument(db, scope, djh);
    // each item still settled as the list showed it (its document is then the one checked above)
    for (const QVariantMap &item : items)
        RequireRowAsLoaded(db, u"zdzjmx"_s, u"id=? and start='已结清'"_s, {item.value(u"id"_s).toInt()}, item);
    // Beyond the state, this clears what the settlement recorded: amounts, dates, user and invoice
    // details. ReverseSettlement leaves those in place.
    db.execute(u"update zdzjmx set start='未结清', hsprice=0, jsrq='', tprice=0, username='', jsfs='', jmprice=0, "
               "wxprice=0, eabstract='', invoicelx='', ssprice=0, bz='' where 1=1"_s + ids.text,
               ids.params);
    tx.commit();
}

void DeleteReceipt(const db::Database &db, const UnitScope &scope, int receiptId)
{
    db::Transaction tx(db, db::TransactionStart::Writing);
    // The scope check and the lock both go by document, so the receipt's document number is read
    // first. A receipt that has disappeared ends here with a refusal.
    const QVariant djh = db.scalar(u"select djh from zjskmx where id=?"_s, {receiptId});
    if (!djh.isValid() || djh.isNull())
        throw Refusal(ChangedByOtherText());
    ScopedDocument(db, scope, SqlText(djh));
    db.execute(u"delete from zjskmx where id=?"_s, {receiptId});
    tx.commit();
}

QString CheckedTerminationDate(const QString &text)
{
    const QString refused = u"请输入正确的终止日期!"_s;
    // Ten characters are demanded up front so that the stored date has its full length.
    // TerminateLease compares it as text with the deadlines, and IsTerminated needs at least nine
    // characters.
    if (text.length() != 10)
        throw Refusal(refused);
    try {
        return CheckedDate(text, {u"zzdate"_s, u"终止日期"_s}, EmptyDate::Refused);
    } catch (const Refusal &) {
        throw Refusal(refused);
    }
}

QVariantMap TerminateLease(const db::Database &db, const UnitScope &scope, const QVariantMap &document,
                           const QString &date)
{
    const QString day = CheckedTerminationDate(date);
    const QVariant id = document.value(u"id"_s);
    if (id.isNull())
        throw Refusal(u"请先选择要终止的租赁单。"_s);
    db::Transaction tx(db, db::TransactionStart::Writing);
    // The unit shown in the list is checked first, then ScopedDocument checks the stored one, in
    // case the lease has moved to another unit since.
    scope.require(SqlText(document.value(u"dwbm"_s)).trimmed());
    ScopedDocument(db, scope, SqlText(document.value(u"djh"_s)));
    // This must come before the update below, which changes the row that is being compared.
    RequireRowAsLoaded(db, u"ry_zdd"_s, u"id=?"_s, {id.toInt()}, document);
    db.execute(u"update ry_zdd set zzdate=? where id=?"_s, {day, id.toInt()});
    // the open items still to fall due go with the lease; one paid in part stays, with the payment
    // that names it, until it is settled
    const QString djh = SqlText(document.value(u"djh"_s));
    // An item due on the termination day itself is deleted as well. Settled items stay whatever
    // their deadline.
    db.execute(u"delete from zdzjmx where djh=? and start='未结清' and jkqx>=? and coalesce(ysje,0)=0"_s, {djh, day});
    // the contract amount is what the items left come to, as a schedule cut by a termination date
    const double left = MoneyOf(db.scalar(u"select coalesce(sum(price),0) from zdzjmx where djh=?"_s, {djh}).toDouble());
    db.execute(u"update ry_zdd set htprice=? where id=?"_s, {left, id.toInt()});
    // Read again inside the transaction so that the caller gets the row with the new date and
    // amount, fit for a later comparison with the stored one.
    const QVariantMap stored = db.row(u"select * from ry_zdd where id=?"_s, {id.toInt()});
    tx.commit();
    return stored;
}

report::LaidOutDocument ReceivablesDocument(const db::Database &db, const Session &session, const UnitScope &scope,
                                            const QList<QVariantMap> &items, const QDate &printDate)
{
    // the items' documents, read in one statement per few hundred of them
    QStringList numbers;
    // Each document number is collected once, in the order of the items.
    for (const QVariantMap &item : items)
        if (const QString djh = SqlText(item.value(u"djh"_s)); !numbers.contains(djh))
            numbers << djh;
    QHash<QString, QVariantMap> documents;
    constexpr int kChunk = 500;
    // Splitting the numbers keeps the parameter list of a statement short: 1200 documents are read
    // as 500, 500 and 200.
    for (int from = 0; from < numbers.size(); from += kChunk) {
        const SqlCondition where = InListCondition(u"djh"_s, numbers.mid(from, kChunk)) + scope.condition(u"dwbm"_s);
        for (const QVariantMap &document :
             db.rows(u"select djh, zrdw, djdate, czkh from ry_zdd where 1=1"_s + where.text, where.params))
            documents.insert(SqlText(document.value(u"djh"_s)), document);
    }
    QList<QVariantMap> rows;
    // Each item is copied, so the extra fields go into the printed row and leave the caller's list
    // unchanged.
    for (QVariantMap item : items) {
        // the rows of the list, as far as the scope reaches their documents
        const auto document = documents.constFind(SqlText(item.value(u"djh"_s)));
        // A document that was deleted or lies outside the scope was not read above, and its items
        // are left out of the print and its totals.
        if (document == documents.cend())
            continue;
        item.insert(u"zrdw"_s, document->value(u"zrdw"_s));
        item.insert(u"djdate"_s, document->value(u"djdate"_s));
        // czkh holds the lessee's name as chosen from the contacts: printed from its first character
        item.insert(u"customer"_s, SqlText(document->value(u"czkh"_s)).left(20));
        rows << item;
    }
    report::TableDesign design;
    design.title = u"租凭应收明细表"_s;
    design.unitLeft = u"制表单位："_s + TableUnit(db, session);
    design.unitRight = u"制表日期："_s + printDate.toString(u"yyyy-MM-dd"_s);
    design.paper.size = QPageSize::A3;
    design.paper.orientation = QPageLayout::Landscape;
    design.totalCaption = u"合计："_s;
    // The project name column has no field behind it. The two amount columns are the ones summed
    // in the total line.
    design.columns = {report::tableColumn(u"出租单据号"_s, u"djh"_s, 30),
                      report::tableColumn(u"出租单位名称"_s, u"zrdw"_s, 45),
                      report::tableColumn(u"出租日期"_s, u"djdate"_s, 24),
                      report::tableColumn(u"出租项目名称"_s, QString(), 30),
                      report::tableColumn(u"计算结束日期"_s, u"enddate"_s, 24),
                      report::tableColumn(u"计算开始日期"_s, u"startdate"_s, 24),
                      report::tableColumn(u"交款期限"_s, u"jkqx"_s, 24),
                      report::tableColumn(u"客户名称"_s, u"customer"_s, 45),
                      report::tableColumn(u"资产名称"_s, u"name"_s, 45),
                      MoneyColumn(u"应收总额"_s, u"price"_s, 28, true),
                      MoneyColumn(u"已收总额"_s, u"hsprice"_s, 28, true),
                      report::tableColumn(u"资产类别"_s, u"zclb"_s, 18)};
    // The names listed here are the fields taken from the rows; a new bound column needs its field
    // added to this list too.
    return report::layoutReport(report::tableReport(design),
                                report::ReportTable::fromMaps(rows, {u"djh"_s, u"zrdw"_s, u"djdate"_s, u"enddate"_s,
                                                                     u"startdate"_s, u"jkqx"_s, u"customer"_s, u"name"_s,
                                                                     u"price"_s, u"hsprice"_s, u"zclb"_s}));
}

report::LaidOutDocument DepositsDocument(const db::Database &db, const Session &session,
                                         const QList<QVariantMap> &documents)
{
    QList<QVariantMap> rows;
    double received = 0;
    double refunded = 0;
    // The state text is added to a copy of the document, and the sums run over the documents
    // passed in. A figure that is missing counts as 0.
    for (QVariantMap document : documents) {
        document.insert(u"state"_s, DepositState(document.value(u"yjbz"_s)));
        received += FigureOrZero(SqlText(document.value(u"yjprice"_s)));
        refunded += FigureOrZero(SqlText(document.value(u"tyjprice"_s)));
        rows << document;
    }
    report::TableDesign design;
    design.title = u"租凭押金收取情况"_s;
    design.unitLeft = u"单位名称："_s + TableUnit(db, session);
    design.paper.orientation = QPageLayout::Landscape;
    design.columns = {report::tableColumn(u"单句号"_s, u"djh"_s, 28),
                      report::tableColumn(u"合同号"_s, u"hth"_s, 28),
                      report::tableColumn(u"负责部门"_s, u"zrbm"_s, 40),
                      report::tableColumn(u"单据日期"_s, u"djdate"_s, 22),
                      report::tableColumn(u"责任人"_s, u"zruser"_s, 20),
                      report::tableColumn(u"资产名称"_s, u"name"_s, 40),
                      MoneyColumn(u"押金实收额"_s, u"yjprice"_s, 25, false),
                      MoneyColumn(u"押金退还额"_s, u"tyjprice"_s, 25, false),
                      report::tableColumn(u"现状"_s, u"state"_s, 20),
                      report::tableColumn(u"资产类别"_s, u"zclb"_s, 20)};
    report::ReportLayout layout = report::tableReport(design);
    // the totals as one line under the table
    const double top = layout.summary.height;
    layout.summary.height = top + 8;
    layout.summary.add(report::Element::label({0, top + 1, 120, 6},
                                              u"合计    实收金额："_s + report::formatValue(RoundHalfAway(received, 2), 2)));
    layout.summary.add(report::Element::label({120, top + 1, 100, 6},
                                              u"退还额："_s + report::formatValue(RoundHalfAway(refunded, 2), 2)));
    return report::layoutReport(layout, report::ReportTable::fromMaps(rows, {u"djh"_s, u"hth"_s, u"zrbm"_s, u"djdate"_s,
                                                                             u"zruser"_s, u"name"_s, u"yjprice"_s,
                                                                             u"tyjprice"_s, u"state"_s, u"zclb"_s}));
}

report::LaidOutDocument OverdueNoticeDocument(const QVariantMap &row)
{
    report::ReportLayout layout;
    layout.name = u"催款通知单"_s;
    // The text boxes take the full content width of the layout's default paper.
    const double width = layout.paper.contentWidth();
    const QString price = report::formatValue(RoundHalfAway(FigureOrZero(SqlText(row.value(u"price"_s))), 2), 2);
    const QStringList lines{
        SqlText(row.value(u"czkh"_s)) + u":"_s,
        u"你所租用的 "_s + SqlText(row.value(u"name"_s)) + u" 于 "_s + SqlText(row.value(u"jkqx"_s)) +
            u" 已过期。租金标准金额："_s + price + u" 元,"_s,
        u"合同号为："_s + SqlText(row.value(u"hth"_s)) + u" ，该租金至今尚未支付给我单位。接到本通知后，请即结算，"_s};
    // The notice has no table, so its whole text sits in the title band. 20 is kept for the
    // heading and 12 for each line: three lines make 56, with the lines starting at 20, 32 and 44.
    layout.title.height = 20 + 12 * lines.size();
    layout.title.add(report::Element::label({0, 2, width, 12}, u"催款通知单"_s)
                         .withFont(18, true)
                         .aligned(Qt::AlignCenter));
    double top = 20;
    for (const QString &line : lines) {
        // Each box is 10 high in steps of 12, which leaves 2 between the lines.
        layout.title.add(report::Element::label({0, top, width, 10}, line).withFont(12).wrapped());
        top += 12;
    }
    return report::layoutReport(layout);
}

}  // namespace quorin::leases
