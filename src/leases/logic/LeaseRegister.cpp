/*
 * Checks what the clerk typed for one lease and stores it as a document row in ry_zdd, an asset
 * row in zd_xmmx and the rent items of its generated schedule. The typed header and item become
 * trimmed, checked column values plus the terms the schedule is worked out from. A dry check and
 * the real save share that preparation, and the save repeats it inside its writing transaction
 * after taking its lock. Column lists, value lists and item fields are matched by position, so
 * they must change together. The rest replaces a document's particular amounts and reads the
 * choices, phone numbers and assets the form offers.
 */
#include "leases/logic/LeaseRegister.h"

#include "core/data/AssetKinds.h"
#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/data/Units.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/util/Text.h"
#include "leases/logic/Contacts.h"
#include "leases/logic/LeaseDocumentScope.h"
#include "leases/logic/RentDetail.h"

namespace quorin::leases {

namespace {

using namespace Qt::StringLiterals;

// The columns the registration writes into ry_zdd (besides dwbm, dwname and optioner, which a new
// document takes from the session), with the captions its refusals name them by.
const QStringList &LeaseDocumentColumns()
{
    // PrepareLease fills documentValues in exactly this order and SaveLease builds its insert and
    // update from it, so a column added here needs its value at the same position there. Both
    // lists hold 29 entries; htprice, for example, is at index 13 in each.
    static const QStringList columns{u"zrdw"_s,   u"djh"_s,     u"djdate"_s,  u"zrbm"_s,    u"zruser"_s,  u"czlx"_s,
                                     u"czkh"_s,   u"xmname"_s,  u"hth"_s,     u"znjbz"_s,   u"bz"_s,      u"startdate"_s,
                                     u"enddate"_s, u"htprice"_s, u"name"_s,   u"zclb"_s,    u"num"_s,     u"tel"_s,
                                     u"tel1"_s,   u"address"_s, u"bzjprice"_s, u"stnum"_s,  u"zzdate"_s,  u"ck_num1"_s,
                                     u"ck_num2"_s, u"ck_num3"_s, u"ed_num1"_s, u"ed_num2"_s, u"ed_num3"_s};
    return columns;
}

// One table serves the checks of both ry_zdd and zd_xmmx, which is why it also holds item columns
// such as q_data, jzfs and d_total that the document's list lacks. Columns of the same name in
// both tables, such as name, num and bz, share one caption.
const FieldCaptions &LeaseDocumentCaptions()
{
    static const FieldCaptions captions{
        {u"zrdw"_s, u"责任部门"_s},  {u"djh"_s, u"单据号"_s},     {u"djdate"_s, u"单据日期"_s}, {u"zrbm"_s, u"产权单位"_s},
        {u"zruser"_s, u"责任人"_s},  {u"czlx"_s, u"出租类别"_s},  {u"czkh"_s, u"承租客户"_s},  {u"xmname"_s, u"项目名称"_s},
        {u"hth"_s, u"合同号"_s},     {u"znjbz"_s, u"滞纳金标准"_s}, {u"bz"_s, u"备注"_s},       {u"tel"_s, u"联系电话"_s},
        {u"tel1"_s, u"联系电话"_s},  {u"address"_s, u"地址"_s},    {u"stnum"_s, u"计算方式"_s},  {u"zzdate"_s, u"中止日期"_s},
        {u"ed_num1"_s, u"年数"_s},   {u"ed_num2"_s, u"每年递增"_s}, {u"ed_num3"_s, u"后续年份每年递增"_s},
        {u"name"_s, u"资产名称"_s},  {u"units"_s, u"计量单位"_s},  {u"num"_s, u"出租数量"_s},   {u"jzqxcs"_s, u"交租限期参照"_s},
        {u"q_data"_s, u"起租日期"_s}, {u"z_data"_s, u"止租日期"_s}, {u"jsfs"_s, u"计算方式"_s},  {u"price"_s, u"租金标准"_s},
        {u"jzfs"_s, u"交租方式"_s},  {u"jztze"_s, u"交款期限调整天数"_s}, {u"hprice"_s, u"合同金额"_s},
        {u"ykprice"_s, u"已核收合同额"_s}, {u"yqprice"_s, u"逾期合同额"_s}, {u"znprice"_s, u"滞纳金余额"_s},
        {u"zzrq"_s, u"中止日期"_s},  {u"code"_s, u"编号"_s},      {u"type"_s, u"类型"_s},      {u"d_price"_s, u"单日标准"_s},
        {u"d_num"_s, u"调整天数"_s}, {u"d_total"_s, u"调整金额"_s}, {u"startdate"_s, u"起租日期"_s},
        {u"enddate"_s, u"止租日期"_s}, {u"zclb"_s, u"类型"_s},     {u"bzjprice"_s, u"保证金"_s},
    };
    return captions;
}

QString TickedFlag(bool ticked)
{
    return ticked ? u"1"_s : u"0"_s;
}

// A figure of the item or the increase rule: empty is 0, anything else must be a number.
double TypedFigure(const QString &text, const FieldName &field, int decimals)
{
    // Blank text is taken as 0 before the check, so an optional box left empty is not refused as
    // something that is no number.
    return text.trimmed().isEmpty() ? 0.0 : CheckedFigure(text.trimmed(), field, decimals);
}

// An amount of money typed: empty is 0.
double TypedAmount(const QString &text, const FieldName &field)
{
    return text.trimmed().isEmpty() ? 0.0 : CheckedAmount(text.trimmed(), field);
}

// An item counts as present by LeasedItem's own isEmpty(); whether its required boxes are filled
// is left to CheckedItem.
bool HasLeaseItem(const LeasedItem &item)
{
    return !item.isEmpty();
}

using ItemField = QString LeasedItem::*;
// The members stand in the order of LeaseItemColumns(), 21 of each: start is fourth like q_data,
// amount eleventh like hprice. texts() and fromTexts() walk this list, so a member moved here
// without its column would be stored under another column's name.
const QList<ItemField> &ItemFields()
{
    static const QList<ItemField> fields{&LeasedItem::name, &LeasedItem::units, &LeasedItem::num, &LeasedItem::start, &LeasedItem::end, &LeasedItem::periodUnit, &LeasedItem::rent, &LeasedItem::mode, &LeasedItem::deadlineNote, &LeasedItem::deadlineDays, &LeasedItem::amount, &LeasedItem::collected, &LeasedItem::overdue, &LeasedItem::lateFee, &LeasedItem::termination, &LeasedItem::remark, &LeasedItem::code, &LeasedItem::type, &LeasedItem::dailyRent, &LeasedItem::extraDays, &LeasedItem::extraAmount};
    return fields;
}

// For a change or a deletion the number comes from the row as it was loaded, not from the form. A
// number retyped in the form therefore neither renames the document nor redirects the save to
// another one.
QString RequestedDocumentNumber(const LeaseRequest &request)
{
    return request.mode == LeaseMode::New ? request.header.djh.trimmed()
                                          : SqlText(request.loaded.header.value(u"djh"_s)).trimmed();
}

// What the save writes, checked.
struct PreparedLeaseSave {
    // Carries the checked result from PrepareLease to the writes. SaveLease still replaces the
    // contract amount in both item and documentValues once the schedule is known, so these are not
    // final until then.
    QString djh;
    QString ownerName;
    QVariantList documentValues;   // by LeaseDocumentColumns()
    LeasedItem item;
    LeaseTerms terms;
};

// The field name travels with the refusal, so the form can lead the clerk to the box that the
// message is about.
void RequireFilled(bool filled, const QString &message, const QString &field)
{
    if (!filled)
        throw Refusal(message, field);
}

// Runs the checks in the order the clerk meets them and stops at the first refusal, so reordering
// them changes which message appears. It reads the database but writes nothing, which lets
// CheckLease use it as a dry run and SaveLease run it again inside its transaction.
PreparedLeaseSave PrepareLease(const db::Database &db, const UnitScope &scope, const LeaseRequest &request)
{
    const LeaseHeader &h = request.header;
    PreparedLeaseSave p;
    p.djh = RequestedDocumentNumber(request);
    if (request.mode == LeaseMode::Modify) {
        RequireFilled(!p.djh.isEmpty(), u"请先选择要修改的单据！"_s, u"DBGrid2"_s);
        // Changing a lease rewrites its rent items from a new schedule, so a lease with rent
        // already collected is turned away before anything else is looked at.
        if (LeaseRentCollected(db, p.djh))
            throw Refusal(u"该单据的租金已收取过！不能修改！"_s);
    }
    // each check reads the field its message names by its caption and sends the clerk there
    RequireFilled(!h.zrdw.trimmed().isEmpty(), u"请选择责任部门！"_s, u"q_dw"_s);
    RequireFilled(!h.office.trimmed().isEmpty(), u"请选择产权单位！"_s, u"office"_s);
    RequireFilled(!h.zruser.trimmed().isEmpty(), u"请选择责任人！"_s, u"zrr"_s);
    RequireFilled(!h.czkh.trimmed().isEmpty(), u"请选择承租客户！"_s, u"czuser"_s);
    RequireFilled(!h.hth.trimmed().isEmpty(), u"请输入合同号！"_s, u"hth"_s);
    RequireFilled(HasLeaseItem(request.item), u"请选择出租资产！"_s, u"SGrid1"_s);
    if (request.mode == LeaseMode::New) {
        RequireFilled(!p.djh.isEmpty(), u"请输入单据号！"_s, u"djh"_s);
        // The count has no unit condition, so a number used by a unit outside the operator's scope
        // is refused as well. Later statements find a document by djh alone and rely on this.
        if (db.scalar(u"select count(*) from ry_zdd where djh=?"_s, {p.djh}).toInt() > 0)
            throw Refusal(u"数据库中已经存在相同单句号的记录！请确定或修改记录！"_s, u"djh"_s);
    }

    // the owning unit: the one chosen in the tree, else the unit of the scope the shown name names
    // (a document loaded, an earlier lease's unit); kept by its name alone
    QString owner = h.ownerUnit.trimmed();
    if (owner.isEmpty())
        owner = OwnerUnitCode(db, scope, h.office);
    RequireFilled(!owner.isEmpty(), u"产权单位不存在，请重新选择！"_s, u"office"_s);
    // A code chosen in the tree has not been compared with the scope yet, unlike one found by
    // OwnerUnitCode, so both pass through the same check here.
    scope.require(owner);
    p.ownerName = KnownUnitName(db, owner).value_or(QString()).trimmed();
    RequireFilled(!p.ownerName.isEmpty(), u"产权单位不存在，请重新选择！"_s, u"office"_s);

    p.item = request.item;
    // Trimming comes first so that the stored item texts, the checks and the terms all work on the
    // same characters.
    for (const ItemField field : ItemFields())
        p.item.*field = (p.item.*field).trimmed();
    // The returned item replaces the typed one because its dates and amount come back in their
    // checked form. The terms below must be taken from it, not from request.item.
    p.item = CheckedItem(p.item, h.address);
    p.terms = LeaseTermsOf(h, p.item);
    // LeaseTermsOf takes the number from the form's header; this puts back the one the save works
    // on, which for a change is the loaded document's.
    p.terms.djh = p.djh;

    const QString djdate = CheckedDate(h.djdate, {u"djdate"_s, u"单据日期"_s}, EmptyDate::Refused);
    const double deposit = TypedAmount(h.bzjprice, {u"bzprice"_s, u"保证金"_s});
    const double num = CheckedFigure(p.item.num.trimmed(), {u"cz_num"_s, u"数量(面积)"_s}, 4);
    // A provisional figure from the form, present so that the row can be checked as a whole.
    // SaveLease overwrites it with the schedule's contract amount.
    const double amount = FigureOrZero(p.item.amount.trimmed());
    p.documentValues = {h.zrdw.trimmed(),   p.djh,          djdate,          p.ownerName,
                        h.zruser.trimmed(), h.czlx.trimmed(), h.czkh.trimmed(), h.xmname.trimmed(),
                        h.hth.trimmed(),    h.znjbz.trimmed(), h.bz.trimmed(),   p.terms.startdate,
                        p.terms.enddate,    amount,          p.item.name.trimmed(), p.item.type.trimmed(),
                        num,                h.tel.trimmed(), h.tel1.trimmed(),  h.address.trimmed(),
                        deposit,            h.stnum.trimmed(), h.zzdate.trimmed(), TickedFlag(h.increaseRule),
                        TickedFlag(h.otherStandards), TickedFlag(h.otherStandardsOnly), h.increaseYears.trimmed(),
                        h.firstRate.trimmed(), h.laterRate.trimmed()};
    // Both rows are checked against their tables before anything is written, so a value that does
    // not fit is refused with its caption from the shared table.
    CheckRowValues(u"ry_zdd"_s, LeaseDocumentColumns(), p.documentValues, LeaseDocumentCaptions());
    QVariantList itemValues;
    for (const QString &text : p.item.texts())
        itemValues << text;
    CheckRowValues(u"zd_xmmx"_s, LeaseItemColumns(), itemValues, LeaseDocumentCaptions());
    return p;
}

// The item row repeats the document's number, owner name and unit beside its own columns. The
// caller passes the unit because a changed lease keeps the stored one, while a new lease takes the
// session's.
void InsertLeaseItem(const db::Database &db, const Session &session, const PreparedLeaseSave &p, const QString &unit,
                const QString &unitName)
{
    QStringList columns = LeaseItemColumns();
    QVariantList values;
    for (const QString &text : p.item.texts())
        values << text;
    columns << u"djh"_s << u"zrbm"_s << u"dwbm"_s << u"dwname"_s << u"optioner"_s;
    values << p.djh << p.ownerName << unit << unitName << session.CurUserName;
    db.execute(u"insert into zd_xmmx (%1) values (%2)"_s.arg(columns.join(u','),
                                                            QStringList(columns.size(), u"?"_s).join(u',')),
               values);
}

// Compares the document row by its id and its item rows by djh with what the form loaded. The item
// rows are part of it because a save deletes and rewrites them, which would otherwise drop someone
// else's change to them.
void RequireLeaseAsLoaded(const db::Database &db, const LeaseDocument &loaded)
{
    const QVariant id = loaded.header.value(u"id"_s);
    RequireRowAsLoaded(db, u"ry_zdd"_s, u"id=?"_s, {id}, loaded.header);
    RequireRowsAsLoaded(db, {u"zd_xmmx"_s, u"djh=?"_s, {loaded.header.value(u"djh"_s)}}, loaded.items,
                        [](const QVariantMap &row) { return row; });
}

// Joins code and name with a dot: code 01 with name A becomes "01.A".
QStringList CodeNameEntries(const QList<QVariantMap> &rows)
{
    QStringList entries;
    for (const QVariantMap &row : rows)
        entries << SqlText(row.value(u"code"_s)).trimmed() + u"."_s + SqlText(row.value(u"name"_s)).trimmed();
    return entries;
}

// Keeps the first occurrence of a name and drops blanks, so the list stays in the query's order.
// With rows B, A, B the result is B, A.
QStringList DistinctNames(const QList<QVariantMap> &rows, const QString &column = u"name"_s)
{
    QStringList names;
    for (const QVariantMap &row : rows) {
        const QString name = SqlText(row.value(column)).trimmed();
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}

// The SQL text of a column of a card kind, or a quoted constant of the description where the kind
// keeps none (program text either way).
QString KindColumnOr(const QString &column, const QString &constant)
{
    if (!column.isEmpty())
        return column;
    // A quote inside the constant is doubled so that it does not end the SQL literal: O'N becomes
    // 'O''N'. An empty constant gives '', an empty text column in the result.
    QString quoted = constant;
    return u"'"_s + quoted.replace(u'\'', u"''"_s) + u"'"_s;
}

}  // namespace

// These are the columns of zd_xmmx that come from the item itself; InsertLeaseItem appends the
// number, owner, unit and operator. Their order must match ItemFields().
QStringList LeaseItemColumns()
{
    return {u"name"_s,    u"units"_s,   u"num"_s,     u"q_data"_s, u"z_data"_s, u"jsfs"_s,  u"price"_s,
            u"jzfs"_s,    u"jzqxcs"_s,  u"jztze"_s,   u"hprice"_s, u"ykprice"_s, u"yqprice"_s, u"znprice"_s,
            u"zzrq"_s,    u"bz"_s,      u"code"_s,    u"type"_s,   u"d_price"_s, u"d_num"_s, u"d_total"_s};
}

// Holds 22 captions for 21 columns: the first heads the row titles, so the caption of column k
// stands at k + 1. The caption for name, column 0, is at index 1.
QStringList LeaseItemCaptions()
{
    return {u"租赁项标题"_s, u" 资 产 "_s,     u"计量单位"_s,   u"出租数量"_s,   u"起租日期"_s,   u"止租日期"_s,
            u"计算方式"_s,   u"租金标准"_s,    u"交租方式"_s,   u"交租限期参照"_s, u"交款期限调整天数"_s, u"合同金额"_s,
            u"已核收合同额"_s, u"逾期合同额"_s, u"滞纳金余额"_s, u"中止日期"_s,   u" 备 注"_s,     u" 编 号"_s,
            u" 类 型"_s,     u" 单日标准"_s,   u" 调整天数"_s,  u" 调整金额"_s};
}

QStringList LeasedItem::texts() const
{
    QStringList out;
    for (const ItemField field : ItemFields())
        out << this->*field;
    return out;
}

// The inverse of texts(). A list that is too short leaves the remaining members empty, and texts
// beyond the last member are ignored.
LeasedItem LeasedItem::fromTexts(const QStringList &texts)
{
    LeasedItem item;
    for (qsizetype k = 0; k < ItemFields().size(); ++k)
        item.*ItemFields().at(k) = texts.value(k);
    return item;
}

// Checks the item as typed and returns a copy with the dates and the contract amount in checked
// form; the other texts come back unchanged. The address belongs to the document's header, and is
// passed in because the item's checks ask for it too.
LeasedItem CheckedItem(const LeasedItem &typed, const QString &address)
{
    LeasedItem item = typed;
    RequireFilled(!item.name.trimmed().isEmpty(), u"请先输入要出租的资产名称！"_s, u"cz_name"_s);
    RequireFilled(!item.units.trimmed().isEmpty(), u"请先输入计量单位！"_s, u"cz_units"_s);
    RequireFilled(!item.num.trimmed().isEmpty(), u"请先输入出租数量！"_s, u"cz_num"_s);
    RequireFilled(!address.trimmed().isEmpty(), u"请先输入资产地址！"_s, u"address"_s);
    RequireFilled(!item.mode.trimmed().isEmpty(), u"请先输入交租方式！"_s, u"Edit16"_s);
    const QString badRent = u"租金标准有误！请重新输入！"_s;
    CheckedAmount(item.rent.trimmed(), {u"Edit11"_s, u"租金标准"_s}, kMoneyDecimals, badRent);
    const double amount = CheckedAmount(item.amount.trimmed(), {u"Edit11"_s, u"合同金额"_s}, kAnyDecimals, badRent);
    const QString start = CheckedDate(item.start.trimmed(), {u"cz_qoptiondate"_s, u"起租日期"_s}, EmptyDate::Refused);
    const QString end = CheckedDate(item.end.trimmed(), {u"cz_zoptiondate"_s, u"终止日期"_s}, EmptyDate::Refused);
    // The dates are compared as text, which is right as long as CheckedDate returns both in one
    // year-first, fixed-width form. Equal dates pass, so a lease may start and end on the same
    // day.
    if (start > end)
        throw Refusal(u"起租日期必须小于等于终止日期！"_s, u"cz_qoptiondate"_s);
    item.start = start;
    item.end = end;
    // The amount may be typed with any number of decimals, but the item keeps its text with two.
    item.amount = DecimalText(amount, 2);
    return item;
}

// Turns the form's texts into the figures the schedule is calculated from. Blank optional figures
// become 0, while the rent must be a valid amount. The other rent standards are not filled in
// here, as they are read from the database by GenerateLeaseSchedule.
LeaseTerms LeaseTermsOf(const LeaseHeader &header, const LeasedItem &item)
{
    if (!HasLeaseItem(item) || item.mode.trimmed().isEmpty())
        throw Refusal(u"请先添加出租资产"_s, u"SGrid1"_s);
    LeaseTerms t;
    t.djh = header.djh.trimmed();
    t.hth = header.hth.trimmed();
    t.startdate = item.start.trimmed();
    t.enddate = item.end.trimmed();
    t.rent = CheckedAmount(item.rent.trimmed(), {u"Edit11"_s, u"租金标准"_s}, kMoneyDecimals,
                           u"租金标准有误！请重新输入！"_s);
    t.mode = item.mode.trimmed();
    // Counts of periods, days and years are checked with 0 decimals before the conversion to int;
    // the increase rates below allow 4.
    t.periods = int(TypedFigure(header.stnum, {u"jssl"_s, u"计算方式"_s}, 0));
    t.deadlineDays = int(TypedFigure(item.deadlineDays.trimmed(), {u"Edit14"_s, u"交款期限调整天数"_s}, 0));
    t.extraDays = int(TypedFigure(item.extraDays.trimmed(), {u"T_DATE"_s, u"调整天数"_s}, 0));
    t.extraAmount = TypedAmount(item.extraAmount.trimmed(), {u"T_PRICE"_s, u"调整金额"_s});
    t.increase.firstYears = int(TypedFigure(header.increaseYears, {u"Edit1"_s, u"年租金计算规律"_s}, 0));
    t.increase.firstRate = TypedFigure(header.firstRate, {u"Edit2"_s, u"每年递增"_s}, 4);
    t.increase.laterRate = TypedFigure(header.laterRate, {u"Edit3"_s, u"后续年份每年递增"_s}, 4);
    t.otherStandardsOnly = header.otherStandardsOnly;
    t.termination = header.zzdate.trimmed();
    t.bz = item.remark.trimmed();
    t.code = item.code.trimmed();
    t.name = item.name.trimmed();
    t.zclb = item.type.trimmed();
    return t;
}

// The standards reach the unit scope through their document. They are ordered by start date, with
// the id deciding between equal dates, so the same rows give the same sequence on each run.
QList<OtherRentStandard> OtherRentStandardsOf(const db::Database &db, const UnitScope &scope, const QString &djh)
{
    const SqlCondition reach = LeaseDocumentCondition(scope, u"zdqtbzmx.djh"_s);
    QList<OtherRentStandard> standards;
    for (const QVariantMap &row :
         db.rows(u"select startdate, enddate, zjprice from zdqtbzmx where djh=?"_s + reach.text + u" order by startdate, id"_s,
                 QVariantList{djh.trimmed()} + reach.params))
        standards << OtherRentStandard{SqlText(row.value(u"startdate"_s)), SqlText(row.value(u"enddate"_s)),
                                       row.value(u"zjprice"_s).toDouble()};
    return standards;
}

// The terms are taken by value because the stored standards are added to them. The caller's terms
// stay without those standards, so a schedule made from them directly would leave the standards
// out.
RentSchedule GenerateLeaseSchedule(const db::Database &db, const UnitScope &scope, LeaseTerms terms)
{
    terms.otherStandards = OtherRentStandardsOf(db, scope, terms.djh);
    return GenerateRentSchedule(terms);
}

// Runs the checks and the schedule of a save without writing, and drops both results: what counts
// is a refusal thrown on the way. A deletion has nothing typed to check. No lock is taken, so
// passing here does not spare SaveLease its own checks.
void CheckLease(const db::Database &db, const Session &, const UnitScope &scope, const LeaseRequest &request)
{
    if (request.mode == LeaseMode::Delete)
        return;
    const PreparedLeaseSave p = PrepareLease(db, scope, request);
    GenerateLeaseSchedule(db, scope, p.terms);
}

// Locks first, then compares with the loaded state, checks, and writes the document, its item and
// its rent items in one transaction. A refusal at any point leaves before the commit. Returns the
// number with the total from WriteRentItems, or with 0 after a deletion.
SavedLease SaveLease(const db::Database &db, const Session &session, const UnitScope &scope, const LeaseRequest &request)
{
    db::Transaction tx(db, db::TransactionStart::Writing);
    const QString djh = RequestedDocumentNumber(request);
    if (request.mode != LeaseMode::New) {
        if (djh.isEmpty())
            throw Refusal(request.mode == LeaseMode::Delete ? u"请先选择要删除的单据！"_s : u"请先选择要修改的单据！"_s,
                          u"DBGrid2"_s);
        const QVariantMap stored = db.row(u"select dwbm from ry_zdd where djh=?"_s, {djh});
        if (stored.isEmpty())
            throw Refusal(u"租赁单%1不存在，请重新查询！"_s.arg(djh));
        const QString unit = SqlText(stored.value(u"dwbm"_s)).trimmed();
        // The unit tested is the one stored on the document, not anything the form sent, so a
        // document outside the operator's scope can be neither changed nor deleted.
        scope.require(unit);
        // The lock precedes the comparison so that the rows compared are still the current ones
        // when they are rewritten below.
        LockLeaseDocument(db, unit, djh);
        RequireLeaseAsLoaded(db, request.loaded);
        if (request.mode == LeaseMode::Delete) {
            DeleteLeaseDocument(db, scope, djh);
            tx.commit();
            return {djh, 0};
        }
    } else {
        // There is no row to lock yet, so the number itself is locked. It must happen before
        // PrepareLease counts the documents with that number, or two clerks could both find it
        // free.
        LockDocumentNumber(db, djh);
    }
    PreparedLeaseSave p = PrepareLease(db, scope, request);
    RentSchedule schedule = GenerateLeaseSchedule(db, scope, p.terms);
    // the item's and the document's contract amount is the schedule's, the figure the form shows
    p.item.amount = DecimalText(schedule.contractAmount, 2);
    // The position is looked up by name, so reordering the columns does no harm, but htprice must
    // stay in the list: indexOf would give -1 without it.
    p.documentValues[LeaseDocumentColumns().indexOf(u"htprice"_s)] = schedule.contractAmount;

    QString unit;
    QString unitName;
    if (request.mode == LeaseMode::New) {
        // The document belongs to the session's current unit, which may differ from the owning
        // unit whose name is kept in zrbm.
        unit = scope.requireCurrent();
        unitName = session.CurUnitName.trimmed().isEmpty() ? KnownUnitName(db, unit).value_or(QString())
                                                           : session.CurUnitName.trimmed();
        QStringList columns = LeaseDocumentColumns();
        QVariantList values = p.documentValues;
        columns << u"dwbm"_s << u"dwname"_s << u"optioner"_s;
        values << unit << unitName << session.CurUserName;
        db.execute(u"insert into ry_zdd (%1) values (%2)"_s.arg(columns.join(u','),
                                                               QStringList(columns.size(), u"?"_s).join(u',')),
                   values);
    } else {
        // the document keeps its unit and what the collection recorded on it (deposits received,
        // refunds, the last one-off payment); the saved periods keep their deadlines
        const QVariantMap stored = db.row(u"select id, dwbm, dwname from ry_zdd where djh=?"_s, {djh});
        unit = SqlText(stored.value(u"dwbm"_s));
        unitName = SqlText(stored.value(u"dwname"_s));
        QStringList sets;
        for (const QString &column : LeaseDocumentColumns())
            sets << column + u"=?"_s;
        db.execute(u"update ry_zdd set %1, optioner=? where id=?"_s.arg(sets.join(u',')),
                   p.documentValues + QVariantList{session.CurUserName, stored.value(u"id"_s)});
        // The item row is replaced, not updated, so it gets a new row on each change;
        // InsertLeaseItem below serves new and changed leases alike.
        db.execute(u"delete from zd_xmmx where djh=?"_s, {djh});
        // Must come before items.schedule takes its copy below, since a deadline carried over
        // later would not reach the written rent items.
        CarryOverDeadlines(db, scope, djh, schedule);
    }
    InsertLeaseItem(db, session, p, unit, unitName);
    RentItemsRequest items;
    items.terms = p.terms;
    items.schedule = schedule;
    items.zrbm = p.ownerName;
    items.czkh = request.header.czkh.trimmed();
    const double total = WriteRentItems(db, scope, items);
    tx.commit();
    return {djh, total};
}

QList<QVariantMap> ParticularAmountRows(const db::Database &db, const UnitScope &scope, const QString &djh)
{
    const SqlCondition reach = LeaseDocumentCondition(scope, u"zdtsbz.djh"_s);
    return db.rows(u"select * from zdtsbz where djh=?"_s + reach.text + u" order by jkqx, id"_s,
                   QVariantList{djh} + reach.params);
}

// The cells are deadline, amount, person and remark, and SaveParticularAmounts reads them back by
// these positions. It skips cell 2, because the person stored is the request's, so the rows saved
// together share one name.
QList<QStringList> ParticularAmountLines(const QList<QVariantMap> &rows)
{
    QList<QStringList> lines;
    for (const QVariantMap &row : rows)
        lines << QStringList{SqlText(row.value(u"jkqx"_s)),
                             DecimalText(RoundHalfAway(row.value(u"price"_s).toDouble(), 2), 2),
                             SqlText(row.value(u"username"_s)), SqlText(row.value(u"bz"_s))};
    return lines;
}

// Replaces the document's whole set of particular amounts with the lines given. Stored lines are
// not matched one by one, so a line left out is gone after the save, and no lines at all clears
// the set.
QList<QVariantMap> SaveParticularAmounts(const db::Database &db, const UnitScope &scope,
                                         const ParticularAmountsRequest &request)
{
    const QString djh = request.djh.trimmed();
    if (djh.isEmpty())
        throw Refusal(u"请先输入单据号！"_s, u"djh"_s);
    // every line checked before the stored amounts go: a refused line costs nothing
    const QStringList columns{u"djh"_s, u"price"_s, u"username"_s, u"czkh"_s, u"hth"_s, u"jkqx"_s, u"bz"_s};
    const FieldCaptions captions{{u"username"_s, u"负责人"_s}, {u"czkh"_s, u"承租客户"_s}, {u"hth"_s, u"合同号"_s},
                                 {u"bz"_s, u"备注"_s}};
    QList<QVariantList> rows;
    for (const QStringList &line : request.lines) {
        const QString deadline = line.value(0).trimmed();
        // A line without a deadline is passed over with whatever amount it holds. Blanking the
        // deadline of a stored line thus removes it.
        if (deadline.isEmpty())
            continue;
        const QString jkqx = CheckedDate(deadline, {u"DateTimePicker1"_s, u"缴款期限"_s}, EmptyDate::Refused);
        const double price = CheckedAmount(line.value(1), {u"price"_s, u"金额"_s});
        const QVariantList row{djh, price, request.username.trimmed(), request.czkh.trimmed(), request.hth.trimmed(),
                               jkqx, line.value(3).trimmed()};
        CheckRowValues(u"zdtsbz"_s, columns, row, captions);
        rows << row;
    }
    db::Transaction tx(db, db::TransactionStart::Writing);
    RequireLeaseDocument(db, scope, djh);
    // The stored rows are read again within the transaction and set against the loaded ones before
    // the delete, so that amounts another clerk entered meanwhile are not wiped out unseen.
    RequireStillAsLoaded(db, RunKey{u"特殊租金"_s, {}, djh}, request.loaded,
                         [&] { return ParticularAmountRows(db, scope, djh); });
    db.execute(u"delete from zdtsbz where djh=?"_s, {djh});
    db::BatchInsert batch = db.batchInsert(u"zdtsbz"_s, columns);
    for (const QVariantList &row : rows)
        batch.add(row);
    batch.finish();
    // Read back before the commit, so the caller gets the rows with their new ids and can pass
    // them as the loaded state of its next save.
    const QList<QVariantMap> stored = ParticularAmountRows(db, scope, djh);
    tx.commit();
    return stored;
}

// Mobile 138 and phone 555 give "138  555", two blanks between. A phone alone stands without
// leading blanks, and with neither the text is empty.
QString LesseePhoneText(const QString &mobile, const QString &phone)
{
    QString text;
    if (!mobile.trimmed().isEmpty())
        text = mobile.trimmed() + u"  "_s;
    if (!phone.trimmed().isEmpty())
        text += phone.trimmed();
    return text;
}

namespace {

// The departments of a unit (and those of no unit) but the whole unit's entry 00000, as code.name.
QStringList UnitDepartmentEntries(const db::Database &db, const QString &unitCode)
{
    return CodeNameEntries(
        db.rows(u"select code, name from classify where classify='单位' and code<>'00000' and coalesce(name,'')<>'' "
                "and (coalesce(dwbm,'')='' or dwbm=?) order by code"_s,
                {unitCode.trimmed()}));
}

}  // namespace

// The choices before an owning unit is picked: departments follow the session's unit, while
// projects, categories and persons are listed for all units. OwnerChoicesOf gives the narrower
// lists.
LeaseChoices LeaseChoicesOf(const db::Database &db, const Session &session)
{
    LeaseChoices c;
    c.departments = UnitDepartmentEntries(db, session.CurUnitCode);
    c.projects = CodeNameEntries(
        db.rows(u"select code, name from classify where classify='项目名称' and coalesce(name,'')<>'' order by code"_s));
    c.categories = CodeNameEntries(
        db.rows(u"select code, name from classify where classify='出租类别' and coalesce(name,'')<>'' order by code"_s));
    c.persons = DistinctNames(
        db.rows(u"select name from classify where classify='领/管员' and coalesce(name,'')<>'' order by code"_s));
    return c;
}

// The lists that depend on the owning unit chosen. A blank code or one outside the scope gives
// empty choices instead of a refusal, so the form simply has nothing to offer.
OwnerChoices OwnerChoicesOf(const db::Database &db, const Session &session, const UnitScope &scope,
                            const QString &unitCode)
{
    OwnerChoices c;
    const QString code = unitCode.trimmed();
    if (code.isEmpty() || !scope.contains(code))
        return c;
    c.name = KnownUnitName(db, code).value_or(QString()).trimmed();
    c.departments = UnitDepartmentEntries(db, code);
    c.contracts = ContractNumbersOf(db, scope, c.name);
    // the unit's people: those whose department (up) names the unit, those stamped with it, and
    // those of no unit in a department of the unit (its own or one of every unit, as 00000)
    const QList<QVariantMap> persons =
        db.rows(u"select name, user_tel from classify where classify='领/管员' and coalesce(name,'')<>'' "
                "and (up like ? or dwbm=? or (coalesce(dwbm,'')='' and up in (select code from classify "
                "where classify='单位' and (coalesce(dwbm,'')='' or dwbm=?)))) order by code"_s,
                {db::likeContaining(c.name), code, code});
    c.persons = DistinctNames(persons);
    // The phone belongs to the last row by code, taken from the full rows and not from the names,
    // where blanks and duplicates are already dropped.
    if (!persons.isEmpty())
        c.lastPersonTel = SqlText(persons.last().value(u"user_tel"_s)).trimmed();
    c.lessees = DistinctNames(LesseeContacts(db, session, scope, code));
    const AssetKind &buildings = KindOf(u"buildings"_s);
    c.buildings = DistinctNames(db.rows(u"select distinct %1 as name from %2 where %3=? order by %1"_s.arg(
                                      buildings.nameColumn, buildings.table, buildings.unitColumn),
                                  {code}));
    return c;
}

// Finds the code for a unit name as shown, cutting anything from the first bracket on: "A[01]" is
// looked up as "A". fmb is asked before hzfmb, and among units of the same name in scope the
// lowest code wins. An empty result means no such unit, which PrepareLease turns into a refusal.
QString OwnerUnitCode(const db::Database &db, const UnitScope &scope, const QString &name)
{
    const QString plain = name.section(u'[', 0, 0).trimmed();
    if (plain.isEmpty())
        return {};
    for (const QString &table : {u"fmb"_s, u"hzfmb"_s}) {
        const SqlCondition reach = scope.condition(u"dwdm"_s);
        const QVariant code = db.scalar(u"select dwdm from %1 where a1=?"_s.arg(table) + reach.text + u" order by dwdm"_s,
                                        QVariantList{plain} + reach.params);
        if (!SqlText(code).trimmed().isEmpty())
            return SqlText(code).trimmed();
    }
    return {};
}

QString PersonTel(const db::Database &db, const QString &name)
{
    return SqlText(db.scalar(u"select user_tel from classify where classify='领/管员' and name=? order by code"_s,
                             {name.trimmed()}))
        .trimmed();
}

// When several lessees in scope share the name, the one first by bh is taken. An unknown name
// gives an empty text.
QString LesseeTel(const db::Database &db, const UnitScope &scope, const QString &name)
{
    const SqlCondition reach = scope.condition(u"officecode"_s);
    const QVariantMap contact = db.row(u"select sj, phone from zlk where name=?"_s + reach.text + u" order by bh"_s,
                                       QVariantList{name.trimmed()} + reach.params);
    return LesseePhoneText(SqlText(contact.value(u"sj"_s)), SqlText(contact.value(u"phone"_s)));
}

QList<QVariantMap> LeasableAssets(const db::Database &db, const UnitScope &scope, const QString &kindCaption,
                                  const QString &unitCode, const QString &codeText)
{
    // Any caption other than 设备 and 房屋 is treated as land.
    const QString key = kindCaption == u"设备"_s ? u"equipment"_s : kindCaption == u"房屋"_s ? u"buildings"_s : u"land"_s;
    const AssetKind &k = KindOf(key);
    // A kind that keeps a separate leased count shows that one; the others show their ordinary
    // count.
    const QString count = k.leasedCount.isEmpty() ? k.count : k.leasedCount;
    const SqlCondition reach = scope.condition(k.unitColumn);
    const QString sql =
        u"select %1 as classifyno, %2 as code, %3 as name, %4 as amount, %5 as num, %6 as units, %7 as address "
        "from %8 where %2 like ? and %9=?"_s.arg(KindColumnOr(k.nationalClass, {}), k.codeColumn, k.nameColumn,
                                                 KindColumnOr(k.value, {}), KindColumnOr(count, {}),
                                                 KindColumnOr(k.measureColumn, k.unitOfMeasure), KindColumnOr(k.placeColumn, {}),
                                                 k.table, k.unitColumn);
    // The scope's text is appended after arg() has run, so nothing in it can be mistaken for a
    // place marker. Its parameters come last for the same reason of order: code text, unit, then
    // scope, as the question marks stand.
    return db.rows(sql + reach.text + u" order by "_s + k.codeColumn,
                   QVariantList{db::likeContaining(codeText.trimmed()), unitCode.trimmed()} + reach.params);
}

// Gives the let area and address of a building by its exact name, the first by code when several
// match. The result is an empty map when the name is blank or the card kind has no column for the
// let area.
QVariantMap LetBuilding(const db::Database &db, const UnitScope &scope, const QString &name)
{
    const AssetKind &k = KindOf(u"buildings"_s);
    if (k.letArea.isEmpty() || name.trimmed().isEmpty())
        return {};
    const SqlCondition reach = scope.condition(k.unitColumn);
    return db.row(u"select %1 as num, %2 as address from %3 where %4=?"_s.arg(k.letArea, KindColumnOr(k.placeColumn, {}),
                                                                              k.table, k.nameColumn) +
                      reach.text + u" order by "_s + k.codeColumn,
                  QVariantList{name.trimmed()} + reach.params);
}

// Finds leases in scope whose address contains the text, so a new lease can take over their
// details. The join needs an item row: a document without one does not appear, and one with two
// would appear twice.
QList<QVariantMap> EarlierLeases(const db::Database &db, const UnitScope &scope, const QString &address)
{
    const SqlCondition reach = scope.condition(u"a.dwbm"_s);
    return db.rows(u"select a.zrdw, a.zrbm, a.zruser, a.name, a.address, b.units, b.num from ry_zdd a, zd_xmmx b "
                   "where a.djh=b.djh and a.address like ?"_s +
                       reach.text + u" order by a.djh"_s,
                   QVariantList{db::likeContaining(address.trimmed())} + reach.params);
}

}  // namespace quorin::leases
