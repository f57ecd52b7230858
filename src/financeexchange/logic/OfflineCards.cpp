#include "financeexchange/logic/OfflineCards.h"

#include <QSet>
#include <unordered_map>

#include "assets/equipment/logic/Derivation.h"
#include "core/data/AssetKinds.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/util/Text.h"
#include "financeexchange/logic/OfflinePackage.h"
#include "financeexchange/logic/OfflineReceive.h"
#include "financeexchange/logic/OfflineValues.h"
#include "financeexchange/logic/TaskColumns.h"

using namespace Qt::StringLiterals;

namespace quorin::financeexchange {

namespace {

// The words a skipped card of the kind is listed under.
QString OfflineCardFault(const QString &kind)
{
    static const QHash<QString, QString> faults{
        {u"equipment"_s, u"设备数据错误！"_s}, {u"land"_s, u"土地数据错误！"_s},   {u"clothing"_s, u"被服数据错误！"_s},
        {u"furniture"_s, u"家具数据错误！"_s}, {u"books"_s, u"图书数据错误！"_s},  {u"relics"_s, u"文物数据错误！"_s},
        {u"buildings"_s, u"房屋数据错误！"_s}};
    return faults.value(kind);
}

QString OfflineDisposalFault(const QString &kind)
{
    static const QHash<QString, QString> faults{
        {u"equipment"_s, u"设备处置库错误。"_s}, {u"land"_s, u"土地处置库错误。"_s},   {u"clothing"_s, u"被服处置库错误。"_s},
        {u"furniture"_s, u"家具处置库错误。"_s}, {u"books"_s, u"图书处置库错误。"_s},  {u"relics"_s, u"被服处置库错误。"_s},
        {u"buildings"_s, u"房屋处置库错误。"_s}};
    return faults.value(kind);
}

// A day a row keeps must be one of the calendar or none: "2012-13-45" would pass a text column.
void OfflineCheckDay(const QVariantMap &row, const QString &column, const QString &table, const ReceivedRow &from)
{
    if (column.isEmpty() || !row.contains(column))
        return;
    try {
        CheckedDate(row.value(column).toString(), FieldOf({}, column), EmptyDate::Allowed);
    } catch (const Refusal &refusal) {
        throw Refusal(ReceivedRowText(table, from) + refusal.message(), column);
    }
}

// The card template's column of the model and size (its 18th).
const QString &OfflineModelColumn()
{
    static const QString column = TaskColumns(TaskKind::Card).at(17);
    return column;
}

// The rows being built: a value goes to the column a role names; a role the kind leaves empty
// takes none.
struct OfflineRowBuilder {
    QVariantMap row;
    void put(const QString &column, const QVariant &value)
    {
        if (!column.isEmpty())
            row.insert(column, value);
    }
};

}  // namespace

const QStringList &OfflineCardColumns()
{
    static const QStringList columns = u"G_ID,BILLTAG,BILLSTDCODE,CATALOGID,STDNAME,ORGCODE,ORGNAME,WEICZ,SRCID,"
                                       u"ORGNVALUE,QTY,PRICE,YZ,BUILDDATE,JILDWCZB,BMID,BMCODE,BMNAME,USEDSTATEBDID,"
                                       u"USEDWAYBDID,REMARK,PAIQL,SHIYRNAME,CHEPH,FADJH,CHEJH,CHANGPXH,BIANZQKID,"
                                       u"TUDZZMMJ,ZUOLWZ,GUANLRID,KUAIJPZH,JIANZMJ,SHIYMJ,CONFIRMER,JUNGRQ,CHUZMJ,"
                                       u"CAIZXJFLY,SHIYSR,QIZYSWSR,QITJFLY,QIZCZXJYZJ,OPERATOR,HONGSBJ,DISPDATE,BAOXJZRQ"_s
                                           .split(u',')
                                       << OfflineModelColumn();
    return columns;
}

const QStringList &OfflineCardFigures()
{
    static const QStringList columns = u"ORGNVALUE,QTY,PRICE,YZ,TUDZZMMJ,JIANZMJ,SHIYMJ,CHUZMJ,CAIZXJFLY,QITJFLY,SHIYSR,"
                                       u"QIZYSWSR,QIZCZXJYZJ"_s.split(u',');
    return columns;
}

void CheckOfflineCardFigures(const QHash<QString, QString> &record, const QString &file, int recordNumber)
{
    for (const QString &column : OfflineCardFigures()) {
        const QString text = record.value(column).trimmed();
        if (text.isEmpty())
            continue;
        try {
            CheckedFigure(text, FieldName{column, column}, kAnyDecimals);
        } catch (const Refusal &refusal) {
            throw Refusal(ReceivedRowText({}, ReceivedRow{file, recordNumber}) + refusal.message(), column);
        }
    }
}

QString OfflineCardKind(const QString &cardSort, const QString &catalogCode)
{
    // the card sort as the finance software writes it: plain digits
    const QString sort = cardSort.trimmed();
    bool ok = false;
    const int tag = sort.toInt(&ok);
    const int elevenClass = ok && QString::number(tag) == sort ? BillTagToClass11(tag).toInt() : 0;
    if (elevenClass >= 3 && elevenClass <= 9)
        return u"equipment"_s;
    switch (elevenClass) {
    case 1: return u"land"_s;
    case 2: return u"buildings"_s;
    case 10: return catalogCode.startsWith(u"85"_s) ? u"books"_s : u"relics"_s;
    case 11: return catalogCode.startsWith(u"91"_s) ? u"clothing"_s : u"furniture"_s;
    default: return {};
    }
}

OfflineCardRows OfflineCardRowsOf(const QHash<QString, QString> &r, const ReceiveLookups &lookups)
{
    OfflineCardRows rows;
    const auto v = [&r](const char *column) { return r.value(QString::fromLatin1(column)).trimmed(); };
    const auto fit = [&v](const char *column, int bytes) { return FitText(v(column), bytes); };
    const QString model = r.value(OfflineModelColumn()).trimmed();
    const auto num = [&v](const char *column) { return FigureOrZero(v(column)); };
    const QString catalogCode = lookups.catalogCode(v("CATALOGID"));
    const QString marker = v("WEICZ");
    if (marker != u"1"_s && marker != u"0"_s)
        return rows;
    rows.kind = OfflineCardKind(v("BILLTAG"), catalogCode);
    if (rows.kind.isEmpty())
        return rows;
    const AssetKind &k = KindOf(rows.kind);
    rows.id = v("G_ID");
    rows.disposed = marker == u"0"_s;
    rows.number = v("BILLTAG") + u'-' + v("BILLSTDCODE");
    const UnitStamp unit = lookups.unit(v("ORGCODE"));
    rows.unit = unit.dwdm;
    const QString department = lookups.departmentText(v("BMID"), unit.dwdm);
    const QString built = v("BUILDDATE");
    const double quantity = num("QTY");
    const double original = num("ORGNVALUE");
    // a batch card's unit price: its value over its count (none for a count of 0)
    const double each = quantity != 0 ? original / quantity : 0;

    OfflineRowBuilder c;
    c.put(k.identifierColumn, rows.id);
    c.put(k.nationalClass, catalogCode);
    c.put(k.codeColumn, rows.number);
    c.put(k.nameColumn, fit("STDNAME", 80));
    c.put(k.unitColumn, unit.dwdm);
    c.put(k.unitNameColumn, unit.a1);
    c.put(k.parentUnitColumn, unit.updwdm);
    // the funding shares, in the description's order: treasury, other, institution income,
    // extra-budget income, treasury education funds
    if (k.finance.funding.size() == 5 && rows.kind != u"relics"_s) {
        const QList<double> shares{num("CAIZXJFLY"), num("QITJFLY"), num("SHIYSR"), num("QIZYSWSR"), num("QIZCZXJYZJ")};
        for (int i = 0; i < 5; ++i)
            c.put(k.finance.funding.at(i), shares.at(i));
    }
    c.put(k.stateColumn, rows.disposed ? k.disposedState : u"0"_s);
    const QString acquireMode = AcquireModeText(v("SRCID"));
    if (rows.kind == u"equipment"_s) {
        c.put(k.finance.changeMode, FitText(acquireMode, 50));
        c.put(k.count, 1);
        c.put(k.value, original);
        c.put(k.exchange.standard, FitText(model, 50));
        c.put(k.modelColumn, FitText(model, 200));
        for (const QString &date : {k.exchange.acquired, k.dateColumn, k.exchange.accountDate})
            c.put(date, FitText(built, 10));
        c.put(k.measureColumn, fit("JILDWCZB", 16));
        c.put(k.departmentColumn, FitText(department, 80));
        c.put(k.useColumn, rows.disposed ? u"报废"_s : FitText(UseStateText(v("USEDSTATEBDID")), 32));
        c.put(k.exchange.remark, fit("REMARK", 250));
        // the six class from the national class, as a card typed in gets it; the place unknown
        c.put(k.sixClassColumn, equipment::DeriveClasses(catalogCode).class6);
        c.put(k.elevenClassColumn, CardTypeToClass11(v("BILLTAG")));
        c.put(k.vehicles.displacement, fit("PAIQL", 10));
        c.put(k.keeperColumn, fit("SHIYRNAME", 32));
        c.put(k.exchange.purchaser, fit("SHIYRNAME", 32));
        c.put(k.exchange.receiver, fit("SHIYRNAME", 80));
        c.put(k.exchange.plate, fit("CHEPH", 50));
        c.put(k.exchange.engineNumber, fit("FADJH", 20));
        c.put(k.exchange.chassisNumber, fit("CHEJH", 20));
        c.put(k.vehicles.model, fit("CHANGPXH", 100));
        c.put(k.vehicles.staffing, fit("BIANZQKID", 40));
        c.put(k.exchange.useDirection, UseDirectionText(v("USEDWAYBDID")));
    } else if (rows.kind == u"land"_s) {
        c.put(k.finance.changeMode, acquireMode);
        c.put(k.count, num("TUDZZMMJ"));
        c.put(k.value, original);
        c.put(k.placeColumn, fit("ZUOLWZ", 240));
        c.put(k.dateColumn, built);
        c.put(k.exchange.accountDate, built);
        c.put(k.exchange.markA, u"在用"_s);
        c.put(k.departmentColumn, FitText(department, 40));
    } else if (rows.kind == u"clothing"_s) {
        c.put(k.count, quantity);
        c.put(k.registeredCount, quantity);
        c.put(k.unitPrice, original);
        c.put(k.value, original);
        c.put(k.registeredValue, original);
        c.put(k.dateColumn, built);
        c.put(k.exchange.accountDate, built);
        c.put(k.exchange.condition, fit("SHIYRNAME", 80));
        c.put(k.measureColumn, fit("JILDWCZB", 16));
        c.put(k.exchange.remark, fit("REMARK", 80));
        c.put(k.exchange.enteredBy, fit("GUANLRID", 32));
        c.put(k.departmentColumn, department);
        c.put(k.voucherColumn, fit("KUAIJPZH", 24));
    } else if (rows.kind == u"furniture"_s) {
        c.put(k.finance.changeMode, acquireMode);
        c.put(k.count, quantity);
        c.put(k.registeredCount, quantity);
        c.put(k.unitPrice, original);
        c.put(k.registeredValue, original);
        c.put(k.value, original);
        for (const QString &date : {k.exchange.acquired, k.dateColumn, k.exchange.accountDate})
            c.put(date, built);
        c.put(k.measureColumn, fit("JILDWCZB", 16));
        c.put(k.departmentColumn, department);
        c.put(k.useColumn, rows.disposed ? u"报废"_s : u"在用"_s);
        c.put(k.exchange.remark, fit("REMARK", 80));
        c.put(k.modelColumn, FitText(model, 100));
        c.put(k.exchange.standard, FitText(model, 100));
        c.put(k.sixClassColumn, u"06"_s);
        c.put(k.keeperColumn, fit("SHIYRNAME", 32));
        c.put(k.exchange.purchaser, fit("SHIYRNAME", 32));
        c.put(k.exchange.receiver, fit("SHIYRNAME", 80));
        c.put(k.voucherColumn, fit("KUAIJPZH", 32));
        c.put(k.exchange.useDirection, UseDirectionText(v("USEDWAYBDID")));
    } else if (rows.kind == u"books"_s || rows.kind == u"relics"_s) {
        c.put(k.count, quantity);
        c.put(k.registeredCount, quantity);
        c.put(k.unitPrice, each);
        c.put(k.value, original);
        c.put(k.registeredValue, original);
        c.put(k.dateColumn, built);
        c.put(k.exchange.condition, FitText(UseStateText(v("USEDSTATEBDID")), 80));
        c.put(k.exchange.remark, fit("REMARK", 80));
        c.put(k.departmentColumn, department);
        c.put(k.voucherColumn, fit("KUAIJPZH", 24));
        if (rows.kind == u"books"_s) {
            c.put(k.finance.classCopy, catalogCode);
            c.put(k.exchange.bookClass, catalogCode);
            c.put(k.exchange.acquired, built);
            c.put(k.finance.changeMode, acquireMode);
            c.put(k.keeperColumn, fit("GUANLRID", 32));
        } else {
            c.put(k.exchange.accountDate, built);
            c.put(k.exchange.enteredBy, u"系统管理员"_s);
        }
    } else if (rows.kind == u"buildings"_s) {
        c.put(k.finance.changeMode, acquireMode);
        c.put(k.value, original);
        c.put(k.departmentColumn, department);
        c.put(k.count, num("JIANZMJ"));
        c.put(k.exchange.usedArea, num("SHIYMJ"));
        c.put(k.exchange.floor, 1);
        c.put(k.exchange.occupiedArea, 0);
        c.put(k.exchange.kindMark, u"房屋"_s);
        c.put(k.exchange.remark, fit("REMARK", 80));
        c.put(k.exchange.condition, DisposalKindText(v("USEDSTATEBDID")));
        c.put(k.keeperColumn, fit("CONFIRMER", 32));
        c.put(k.dateColumn, built);
        c.put(k.exchange.accountDate, built);
        c.put(k.exchange.acquired, v("JUNGRQ"));
        c.put(k.letArea, num("CHUZMJ"));
        c.put(k.placeColumn, fit("ZUOLWZ", 254));
        c.put(k.voucherColumn, fit("KUAIJPZH", 24));
    }
    rows.card = c.row;
    if (!rows.disposed || !k.hasDisposals())
        return rows;

    // the disposal row: the approval's figures (appraised, proceeds) come with the disposal
    // documents
    const AssetDisposals &d = k.disposals;
    const QString operatorName = v("OPERATOR");
    const QString departmentName = v("BMCODE") + u'.' + v("BMNAME");
    OfflineRowBuilder p;
    p.put(d.identifierColumn, rows.id);
    p.put(d.name, fit("STDNAME", 80));
    p.put(d.unitColumn, unit.dwdm);
    p.put(d.unitNameColumn, unit.a1);
    p.put(d.parentUnitColumn, unit.updwdm);
    p.put(d.enteredBy, FitText(operatorName, 32));
    p.put(k.exchange.disposalManner, fit("HONGSBJ", 16));
    p.put(d.appraised, 0.0);
    p.put(d.proceeds, 0.0);
    p.put(d.classColumn, catalogCode);
    p.put(d.codeColumn, rows.number);
    p.put(d.kindColumn, d.kindValue);
    p.put(k.exchange.disposalDate, rows.kind == u"equipment"_s ? fit("DISPDATE", 10) : v("DISPDATE"));
    if (rows.kind == u"equipment"_s) {
        p.put(d.voucherColumn, fit("KUAIJPZH", 24));
        p.put(k.exchange.disposalReceiver, FitText(operatorName, 200));
        p.put(d.count, 1);
        p.put(d.value, num("YZ"));
        p.put(d.keeper, FitText(operatorName, 32));
        p.put(d.sixClassColumn, u"02"_s);
        p.put(d.elevenClassColumn, CardTypeToClass11(v("BILLTAG")));
        p.put(k.exchange.disposalDepartment, FitText(departmentName, 80));
        p.put(d.departmentCode, v("ORGCODE"));
    } else if (rows.kind == u"land"_s || rows.kind == u"clothing"_s || rows.kind == u"relics"_s) {
        // the shared table: land counts its area, the others their count
        p.put(d.count, rows.kind == u"land"_s ? num("TUDZZMMJ") : quantity);
        p.put(d.value, original);
        p.put(d.voucherColumn, fit("KUAIJPZH", 24));
        p.put(k.exchange.disposalReceiver, FitText(operatorName, rows.kind == u"land"_s ? 50 : 200));
        p.put(d.address, fit("ZUOLWZ", 80));
        p.put(d.departmentCode, departmentName);
        p.put(k.exchange.disposalDepartment, fit("BMNAME", 50));
    } else if (rows.kind == u"furniture"_s) {
        p.put(d.voucherColumn, fit("KUAIJPZH", 24));
        p.put(k.exchange.disposalReceiver, fit("ORGNAME", 200));
        p.put(d.count, quantity);
        p.put(d.value, num("PRICE"));
        p.put(d.keeper, fit("CONFIRMER", 32));
        p.put(k.exchange.disposalDepartment, FitText(departmentName, 80));
        p.put(d.departmentCode, v("BMCODE"));
    } else if (rows.kind == u"books"_s) {
        p.put(k.exchange.disposalDepartment, FitText(departmentName, 80));
        p.put(d.voucherColumn, fit("KUAIJPZH", 12));
        p.put(k.exchange.disposalReceiver, fit("ORGNAME", 200));
        p.put(d.count, quantity);
        p.put(d.unitPrice, num("PRICE"));
        p.put(d.value, original);
        p.put(d.keeper, fit("CONFIRMER", 32));
        p.put(d.departmentCode, v("BMCODE"));
    } else if (rows.kind == u"buildings"_s) {
        p.put(d.acquiredFromCard, v("JUNGRQ"));
        p.put(d.value, num("YZ"));
        p.put(d.occupiedArea, num("JIANZMJ"));
        p.put(d.count, num("JIANZMJ"));
        p.put(d.voucherColumn, v("KUAIJPZH"));
        p.put(k.exchange.disposalReceiver, fit("ORGNAME", 200));
        p.put(d.keeper, fit("CONFIRMER", 32));
        p.put(d.departmentCode, departmentName);
        p.put(d.warrantyDate, v("BAOXJZRQ"));
        p.put(k.exchange.disposalDepartment, fit("ORGCODE", 50));
    }
    rows.disposal = p.row;
    return rows;
}
ReceiveResult ReceiveCards(const db::Database &db, const Session &session, const OfflinePackage &package,
                           const ReceiveProgressFn &progress)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    const QStringList &columns = OfflineCardColumns();
    ReceiveResult result;
    db::Transaction t(db, db::TransactionStart::Writing);
    const ReceiveLookups lookups = ReceiveLookups::load(db);

    // every record first: the rows of the library's kinds, the others counted
    struct OfflineReceived {
        OfflineCardRows rows;
        ReceivedRow from;
    };
    QList<OfflineReceived> received;
    int intangibles = 0, others = 0, badMarkers = 0;
    QHash<QString, QString> record;   // every record names every column: its values replace the last one's
    for (const QString &file : package.filesWith(u"GD_AssetCard_H")) {
        PackageTableReader reader(package, file, columns);
        while (reader.next()) {
            for (int i = 0; i < columns.size(); ++i)
                record.insert(columns.at(i), reader.value(i));
            OfflineCardRows rows = OfflineCardRowsOf(record, lookups);
            // a figure that is no number refuses the package (it would be kept as 0, or "12,5" as 125)
            if (!rows.kind.isEmpty())
                CheckOfflineCardFigures(record, file, reader.recordNumber());
            if (rows.kind.isEmpty()) {
                const QString marker = record.value(u"WEICZ"_s);
                if (marker != u"1"_s && marker != u"0"_s)
                    ++badMarkers;
                else if (record.value(u"BILLTAG"_s) == u"1592"_s)
                    ++intangibles;
                else
                    ++others;
                continue;
            }
            scope.requireWithUnstamped(rows.unit);
            received << OfflineReceived{std::move(rows), ReceivedRow{file, reader.recordNumber()}};
            if (progress && received.size() % 1000 == 0)
                progress({u"正在导卡片数据。%1"_s.arg(received.size()), int(received.size()), 0, file});
        }
    }
    QStringList units;
    bool withoutUnit = false;
    for (const OfflineReceived &r : received) {
        withoutUnit = withoutUnit || r.rows.unit.isEmpty();
        if (!r.rows.unit.isEmpty() && !units.contains(r.rows.unit))
            units << r.rows.unit;
    }
    // A card of a unit the library does not hold is kept without one, and any package may bring
    // it again: a run that receives such a card goes alone among the receives of every unit.
    LockRun(db, {kOfflineReceiveRun, withoutUnit ? QStringList() : units, {}});

    // The kinds' cards of the package's units: (unit, number) -> identifier, to replace a card
    // received before and to keep a number of another card from being taken. The cards of no
    // unit too where the package has such a card, only to be replaced: their numbers are of no
    // one unit.
    QHash<QString, QHash<QString, QString>> numbers;   // kind -> unit, number -> identifier
    QHash<QString, QSet<QString>> identifiers;          // kind -> unit, identifier
    QSet<QString> kinds;
    for (const OfflineReceived &r : received)
        kinds.insert(r.rows.kind);
    for (const QString &key : kinds) {
        const AssetKind &k = KindOf(key);
        SqlCondition inUnits = InListCondition(k.unitColumn, units);
        if (withoutUnit)   // " and (1=1 and <unit> in (...) or <no unit>)"
            inUnits.text = u" and (1=1"_s + inUnits.text + u" or coalesce(%1, '')='')"_s.arg(k.unitColumn);
        QHash<QString, QString> &byNumber = numbers[key];
        QSet<QString> &held = identifiers[key];
        for (const QVariantMap &row :
             db.rows(u"select %1 as u, %2 as n, %3 as i from %4 where 1=1"_s.arg(k.unitColumn, k.codeColumn,
                                                                                  k.identifierColumn, k.table) +
                         inUnits.text,
                     inUnits.params))
        {
            if (!SqlText(row.value(u"u"_s)).isEmpty())
                byNumber.insert(SqlText(row.value(u"u"_s)) + QChar(1) + SqlText(row.value(u"n"_s)), SqlText(row.value(u"i"_s)));
            held.insert(SqlText(row.value(u"u"_s)) + QChar(1) + SqlText(row.value(u"i"_s)));
        }
    }

    // Checks: every value fits its column, and a number is not another card's. A card that fails
    // is passed over with its disposal row and listed.
    QStringList skipped;
    QHash<QString, QList<const OfflineCardRows *>> byTable;
    QHash<QString, QList<const OfflineCardRows *>> disposalsByTable;
    QSet<QString> taken;   // kind + unit + number of the package's own cards
    QList<QPair<QString, QString>> replaced;   // kind, identifier + unit
    // the rows of a kind name the same columns: each table's columns are looked up once for them
    std::unordered_map<QString, ReceivedRowCheck> checks;   // by table and columns
    const auto checkRow = [&checks](const QString &table, const QVariantMap &row, const ReceivedRow &from) {
        const QStringList columns = row.keys();
        const QString key = table + QChar(1) + columns.join(QChar(1));
        auto it = checks.find(key);
        if (it == checks.end())
            it = checks.emplace(key, ReceivedRowCheck(table, columns)).first;
        it->second.check(row.values(), from);
    };
    for (const OfflineReceived &r : received) {
        const AssetKind &k = KindOf(r.rows.kind);
        const QString slot = r.rows.unit + QChar(1) + r.rows.number;
        try {
            checkRow(k.table, r.rows.card, r.from);
            for (const QString &day : {k.dateColumn, k.exchange.accountDate})
                OfflineCheckDay(r.rows.card, day, k.table, r.from);
            if (!r.rows.disposal.isEmpty()) {
                try {
                    checkRow(k.disposals.table, r.rows.disposal, r.from);
                    OfflineCheckDay(r.rows.disposal, k.exchange.disposalDate, k.disposals.table, r.from);
                } catch (const Refusal &refusal) {
                    throw Refusal(OfflineDisposalFault(r.rows.kind) + refusal.message());
                }
            }
            const QString holder = numbers.value(r.rows.kind).value(slot);
            if ((!holder.isEmpty() && holder != r.rows.id) || taken.contains(r.rows.kind + QChar(1) + slot))
                throw Refusal(u"编号%1已被本单位其他卡片使用"_s.arg(r.rows.number));
        } catch (const Refusal &refusal) {
            skipped << u"%1%2（%3）"_s.arg(OfflineCardFault(r.rows.kind), refusal.message(), r.rows.id);
            continue;
        }
        taken.insert(r.rows.kind + QChar(1) + slot);
        if (identifiers.value(r.rows.kind).contains(r.rows.unit + QChar(1) + r.rows.id))
            replaced << qMakePair(r.rows.kind, r.rows.id + QChar(1) + r.rows.unit);
        byTable[k.table] << &r.rows;
        if (!r.rows.disposal.isEmpty())
            disposalsByTable[k.disposals.table] << &r.rows;
    }

    // a card received before goes, with its disposal rows, before it comes again
    for (const auto &r : replaced) {
        const AssetKind &k = KindOf(r.first);
        const QString id = r.second.section(QChar(1), 0, 0);
        const QString unit = r.second.section(QChar(1), 1);
        // a card of no unit was written with none: its column is null or empty
        const auto ofUnit = [&unit](const QString &column) {
            return unit.isEmpty() ? SqlCondition{u" and coalesce(%1, '')=''"_s.arg(column), {}}
                                  : SqlCondition{u" and %1=?"_s.arg(column), {unit}};
        };
        const SqlCondition cardUnit = ofUnit(k.unitColumn);
        db.execute(u"delete from %1 where %2=?"_s.arg(k.table, k.identifierColumn) + cardUnit.text,
                   QVariantList{id} + cardUnit.params);
        if (k.hasDisposals()) {
            SqlCondition disposalRows = ofUnit(k.disposals.unitColumn);
            if (!k.disposals.kindColumn.isEmpty())
                disposalRows += SqlCondition{u" and "_s + k.disposals.kindColumn + u"=?"_s, {k.disposals.kindValue}};
            db.execute(u"delete from %1 where %2=?"_s.arg(k.disposals.table, k.disposals.identifierColumn) + disposalRows.text,
                       QVariantList{id} + disposalRows.params);
        }
    }

    // one batch per table over the columns its rows name
    const int total = int(received.size());
    int done = 0;
    const auto write = [&db](const QString &table, const QList<const OfflineCardRows *> &rows, bool disposal) {
        // the columns by place, in the order the rows first name them
        QStringList columns;
        QHash<QString, qsizetype> places;
        for (const OfflineCardRows *r : rows) {
            const QVariantMap &values = disposal ? r->disposal : r->card;
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                if (!places.contains(it.key())) {
                    places.insert(it.key(), columns.size());
                    columns << it.key();
                }
        }
        db::BatchInsert batch = db.batchInsert(table, columns);
        QVariantList row;
        for (const OfflineCardRows *r : rows) {
            const QVariantMap &values = disposal ? r->disposal : r->card;
            row.fill(QVariant(), columns.size());
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                row[places.value(it.key())] = it.value();
            batch.add(row);
        }
        return batch.finish();
    };
    for (auto it = byTable.cbegin(); it != byTable.cend(); ++it) {
        result.cards += write(it.key(), it.value(), false);
        done += int(it.value().size());
        if (progress)
            progress({u"正在导卡片数据。%1/%2"_s.arg(done).arg(total), done, total, it.key()});
    }
    for (auto it = disposalsByTable.cbegin(); it != disposalsByTable.cend(); ++it)
        result.disposals += write(it.key(), it.value(), true);
    t.commit();

    if (intangibles + others + badMarkers > 0)
        result.notes << u"未导入的记录：无形资产%1条、其他类型%2条、处置标志有误%3条"_s.arg(intangibles).arg(others).arg(badMarkers);
    int unstamped = 0;
    for (const auto &rows : byTable)
        for (const OfflineCardRows *r : rows)
            unstamped += r->unit.isEmpty() ? 1 : 0;
    if (unstamped > 0)
        result.notes << u"单位库中没有其单位的卡片：%1张（未标记单位）"_s.arg(unstamped);
    if (!skipped.isEmpty())
        result.notes << u"未导入的卡片%1张：%2"_s.arg(skipped.size()).arg(ShortList(skipped, 10, u"；"_s));
    return result;
}

}  // namespace quorin::financeexchange
