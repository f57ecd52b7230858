#include "financeexchange/logic/OfflineCards.h"

#include <QSet>
#include <QVarLengthArray>
#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "assets/equipment/logic/Derivation.h"
#include "core/data/AssetKinds.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/db/PackedRows.h"
#include "core/util/RunHandOff.h"
#include "core/util/Text.h"
#include "core/util/TextKeys.h"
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
void OfflineCheckDay(const QVariantList &row, const OfflineRowColumns &columns, const QString &column,
                     const QString &table, const ReceivedRow &from)
{
    const qsizetype place = column.isEmpty() ? -1 : columns.place(column);
    if (place < 0 || place >= row.size())
        return;
    try {
        CheckedDate(row.at(place).toString(), FieldOf({}, column), EmptyDate::Allowed);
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

// The package columns a card is read by, in the order of OfflineCardColumns(); the model column
// (OfflineModelColumn) follows them as MODEL.
#define QUORIN_OFFLINE_CARD_COLUMNS(X) \
    X(G_ID) X(BILLTAG) X(BILLSTDCODE) X(CATALOGID) X(STDNAME) X(ORGCODE) X(ORGNAME) X(WEICZ) \
    X(SRCID) X(ORGNVALUE) X(QTY) X(PRICE) X(YZ) X(BUILDDATE) X(JILDWCZB) X(BMID) X(BMCODE) X(BMNAME) \
    X(USEDSTATEBDID) X(USEDWAYBDID) X(REMARK) X(PAIQL) X(SHIYRNAME) X(CHEPH) X(FADJH) X(CHEJH) \
    X(CHANGPXH) X(BIANZQKID) X(TUDZZMMJ) X(ZUOLWZ) X(GUANLRID) X(KUAIJPZH) X(JIANZMJ) X(SHIYMJ) \
    X(CONFIRMER) X(JUNGRQ) X(CHUZMJ) X(CAIZXJFLY) X(SHIYSR) X(QIZYSWSR) X(QITJFLY) X(QIZCZXJYZJ) \
    X(OPERATOR) X(HONGSBJ) X(DISPDATE) X(BAOXJZRQ)
namespace col {
#define QUORIN_OFFLINE_CARD_COLUMN_PLACE(name) name,
enum Column : int { QUORIN_OFFLINE_CARD_COLUMNS(QUORIN_OFFLINE_CARD_COLUMN_PLACE) MODEL };
#undef QUORIN_OFFLINE_CARD_COLUMN_PLACE
}  // namespace col

// `out` becomes `text` as WriteTextOver writes it, sharing the text where it cannot.
void WriteText(QString &out, const QString &text)
{
    WriteTextOver(out, text, &text);
}

// `out` becomes `a`, `between` and `b`, over its own characters as WriteTextOver writes.
void WriteJoined(QString &out, QStringView a, QChar between, QStringView b)
{
    const qsizetype size = a.size() + 1 + b.size();
    if (!out.isDetached() || out.capacity() < size) {
        QString joined;
        joined.reserve(size);
        joined.append(a).append(between).append(b);
        out = std::move(joined);
        return;
    }
    out.resize(size);
    QChar *at = std::copy(a.begin(), a.end(), out.data());
    *at++ = between;
    std::copy(b.begin(), b.end(), at);
}

// The rows being built, over the values of a row built before: a value goes to the column a role
// names; a role the kind leaves empty takes none, and a place no value went to this time is made
// empty again (finish). A kind's rows name their columns in one order, so the n-th value of a row
// is looked for where the row before put its n-th, and the column's place is searched only when
// it is not there; a value put twice under one column keeps the last. A text goes over the text
// the place held where it may (WriteText): the package's records are read into texts that stay
// their reader's, and the rows built over the record's before take no text of their own.
struct OfflineRowBuilder {
    OfflineRowColumns &columns;
    QVariantList &row;
    QVarLengthArray<bool, 128> filled;   // by place: a value put this time
    qsizetype puts = 0;

    OfflineRowBuilder(OfflineRowColumns &of, QVariantList &into) : columns(of), row(into)
    {
        row.resize(of.names.size());
        filled.resize(row.size());
        std::fill(filled.begin(), filled.end(), false);
    }

    void put(const QString &column, const QString &text)
    {
        const qsizetype place = placeOf(column);
        if (place < 0)
            return;
        QVariant &value = row[place];
        if (!text.isNull() && value.typeId() == QMetaType::QString) {
            // (a text is held in the value itself: writing it makes nothing new)
            WriteText(*static_cast<QString *>(value.data()), text);
            return;
        }
        value = QVariant(text);
    }
    void put(const QString &column, QVariant value)
    {
        const qsizetype place = placeOf(column);
        if (place >= 0)
            row[place] = std::move(value);
    }
    // The places no value went to hold none.
    void finish()
    {
        for (qsizetype i = 0; i < row.size(); ++i)
            if (!filled.at(i))
                row[i] = QVariant();
    }

private:
    qsizetype placeOf(const QString &column)
    {
        if (column.isEmpty())
            return -1;
        qsizetype place = puts < columns.byPut.size() ? columns.byPut.at(puts) : -1;
        // (the name is mostly the very text the list holds, a copy sharing its characters)
        if (place < 0
            || (columns.names.at(place).constData() != column.constData() && columns.names.at(place) != column)) {
            place = columns.place(column);
            if (place < 0) {
                place = columns.names.size();
                columns.names << column;
                columns.places.insert(column, place);
            }
            if (puts < columns.byPut.size())
                columns.byPut[puts] = place;
            else
                columns.byPut << place;
        }
        ++puts;
        if (place >= row.size()) {
            const qsizetype was = filled.size();
            row.resize(place + 1);
            filled.resize(place + 1);
            std::fill(filled.begin() + was, filled.end(), false);
        }
        filled[place] = true;
        return place;
    }
};

}  // namespace

const QStringList &OfflineCardColumns()
{
#define QUORIN_OFFLINE_CARD_COLUMN_NAME(name) QStringLiteral(#name),
    static const QStringList columns = QStringList{QUORIN_OFFLINE_CARD_COLUMNS(QUORIN_OFFLINE_CARD_COLUMN_NAME)}
                                       << OfflineModelColumn();
#undef QUORIN_OFFLINE_CARD_COLUMN_NAME
    return columns;
}

const QStringList &OfflineCardFigures()
{
    static const QStringList columns = u"ORGNVALUE,QTY,PRICE,YZ,TUDZZMMJ,JIANZMJ,SHIYMJ,CHUZMJ,CAIZXJFLY,QITJFLY,SHIYSR,"
                                       u"QIZYSWSR,QIZCZXJYZJ"_s.split(u',');
    return columns;
}

namespace {
// The place among OfflineCardFigures() of a record's column; -1 for a column of no figure.
int OfflineFigurePlace(col::Column column)
{
    static const std::array<int, col::MODEL + 1> places = [] {
        std::array<int, col::MODEL + 1> at;
        at.fill(-1);
        for (qsizetype i = 0; i < OfflineCardFigures().size(); ++i)
            at[OfflineCardColumns().indexOf(OfflineCardFigures().at(i))] = int(i);
        return at;
    }();
    return places[column];
}
}  // namespace

OfflineCardFigureValues CheckedOfflineCardFigures(const OfflineCardRecord &record, const QString &file,
                                                  int recordNumber)
{
    static const QList<qsizetype> places = [] {
        QList<qsizetype> at;
        for (const QString &column : OfflineCardFigures())
            at << OfflineCardColumns().indexOf(column);
        return at;
    }();
    OfflineCardFigureValues figures{};
    Q_ASSERT(places.size() == qsizetype(figures.size()));
    for (qsizetype i = 0; i < places.size(); ++i) {
        const QString &column = OfflineCardFigures().at(i);
        // (the record's own text where it has no space around it, as nearly every figure has)
        static const QString none;
        const qsizetype place = places.at(i);
        const QString &read = place >= 0 && place < record.size() ? record.at(place) : none;
        const QStringView trimmed = QStringView(read).trimmed();
        if (trimmed.isEmpty())
            continue;
        const QString text = trimmed.size() == read.size() ? read : trimmed.toString();
        // the number checked is the number kept: a plain decimal reads alike either way
        try {
            figures[i] = CheckedFigure(text, FieldName{column, column}, kAnyDecimals);
        } catch (const Refusal &refusal) {
            throw Refusal(ReceivedRowText({}, ReceivedRow{file, recordNumber}) + refusal.message(), column);
        }
    }
    return figures;
}

QString OfflineCardKind(const QString &cardSort, const QString &catalogCode)
{
    // the card sort as the finance software writes it: plain digits, no zero in front
    const QStringView sort = QStringView(cardSort).trimmed();
    const bool plain = !sort.isEmpty() && sort.size() <= 9 && (sort.size() == 1 || sort.front() != u'0')
        && std::all_of(sort.begin(), sort.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    int tag = 0;
    for (const QChar c : sort)
        tag = plain ? tag * 10 + (c.unicode() - u'0') : 0;
    const int elevenClass = plain ? BillTagToClass11(tag).toInt() : 0;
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

void OfflineCardRowsOf(const OfflineCardRecord &r, const ReceiveLookups &lookups, OfflineColumnsByKind &columnsByKind,
                       const QString &file, int recordNumber, OfflineCardRows &rows)
{
    using namespace col;
    rows.kind.clear();
    static const QString none;
    const auto v = [&r](Column column) -> const QString & { return column < r.size() ? r.at(column) : none; };
    const auto fit = [&v](Column column, int bytes) { return FitText(v(column), bytes); };
    const QString model = v(MODEL);
    const QString catalogCode = lookups.catalogCode(v(CATALOGID));
    const QString marker = v(WEICZ);
    if (marker != u"1"_s && marker != u"0"_s)
        return;
    rows.kind = OfflineCardKind(v(BILLTAG), catalogCode);
    if (rows.kind.isEmpty())
        return;
    // a figure that is no number refuses the package (it would be kept as 0, or "12,5" as 125)
    const OfflineCardFigureValues figures = CheckedOfflineCardFigures(r, file, recordNumber);
    const auto num = [&figures](Column column) { return figures.at(OfflineFigurePlace(column)); };
    const AssetKind &k = KindOf(rows.kind);
    WriteText(rows.id, v(G_ID));
    rows.disposed = marker == u"0"_s;
    WriteJoined(rows.number, v(BILLTAG), u'-', v(BILLSTDCODE));
    const UnitStamp unit = lookups.unit(v(ORGCODE));
    rows.unit = unit.dwdm;
    const QString department = lookups.departmentText(v(BMID), unit.dwdm);
    const QString built = v(BUILDDATE);
    const double quantity = num(QTY);
    const double original = num(ORGNVALUE);
    // a batch card's unit price: its value over its count (none for a count of 0)
    const double each = quantity != 0 ? original / quantity : 0;

    OfflineKindColumns &columns = columnsByKind[rows.kind];
    rows.columns = &columns;
    OfflineRowBuilder c(columns.card, rows.card);
    c.put(k.identifierColumn, rows.id);
    c.put(k.nationalClass, catalogCode);
    c.put(k.codeColumn, rows.number);
    c.put(k.nameColumn, fit(STDNAME, 80));
    c.put(k.unitColumn, unit.dwdm);
    c.put(k.unitNameColumn, unit.a1);
    c.put(k.parentUnitColumn, unit.updwdm);
    // the funding shares, in the description's order: treasury, other, institution income,
    // extra-budget income, treasury education funds
    if (k.finance.funding.size() == 5 && rows.kind != u"relics"_s) {
        const double shares[]{num(CAIZXJFLY), num(QITJFLY), num(SHIYSR), num(QIZYSWSR), num(QIZCZXJYZJ)};
        for (int i = 0; i < 5; ++i)
            c.put(k.finance.funding.at(i), shares[i]);
    }
    c.put(k.stateColumn, rows.disposed ? k.disposedState : k.inUseState);
    const QString acquireMode = AcquireModeText(v(SRCID));
    if (rows.kind == u"equipment"_s) {
        c.put(k.finance.changeMode, FitText(acquireMode, 50));
        c.put(k.count, 1);
        c.put(k.value, original);
        c.put(k.exchange.standard, FitText(model, 50));
        c.put(k.modelColumn, FitText(model, 200));
        for (const QString &date : {k.exchange.acquired, k.dateColumn, k.exchange.accountDate})
            c.put(date, FitText(built, 10));
        c.put(k.measureColumn, fit(JILDWCZB, 16));
        c.put(k.departmentColumn, FitText(department, 80));
        c.put(k.useColumn, rows.disposed ? u"报废"_s : FitText(UseStateText(v(USEDSTATEBDID)), 32));
        c.put(k.exchange.remark, fit(REMARK, 250));
        // the six class from the national class, as a card typed in gets it; the place unknown
        c.put(k.sixClassColumn, equipment::DeriveClasses(catalogCode).class6);
        c.put(k.elevenClassColumn, CardTypeToClass11(v(BILLTAG)));
        c.put(k.vehicles.displacement, fit(PAIQL, 10));
        c.put(k.keeperColumn, fit(SHIYRNAME, 32));
        c.put(k.exchange.purchaser, fit(SHIYRNAME, 32));
        c.put(k.exchange.receiver, fit(SHIYRNAME, 80));
        c.put(k.exchange.plate, fit(CHEPH, 50));
        c.put(k.exchange.engineNumber, fit(FADJH, 20));
        c.put(k.exchange.chassisNumber, fit(CHEJH, 20));
        c.put(k.vehicles.model, fit(CHANGPXH, 100));
        c.put(k.vehicles.staffing, fit(BIANZQKID, 40));
        c.put(k.exchange.useDirection, UseDirectionText(v(USEDWAYBDID)));
    } else if (rows.kind == u"land"_s) {
        c.put(k.finance.changeMode, acquireMode);
        c.put(k.count, num(TUDZZMMJ));
        c.put(k.value, original);
        c.put(k.placeColumn, fit(ZUOLWZ, 240));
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
        c.put(k.exchange.condition, fit(SHIYRNAME, 80));
        c.put(k.measureColumn, fit(JILDWCZB, 16));
        c.put(k.exchange.remark, fit(REMARK, 80));
        c.put(k.exchange.enteredBy, fit(GUANLRID, 32));
        c.put(k.departmentColumn, department);
        c.put(k.voucherColumn, fit(KUAIJPZH, 24));
    } else if (rows.kind == u"furniture"_s) {
        c.put(k.finance.changeMode, acquireMode);
        c.put(k.count, quantity);
        c.put(k.registeredCount, quantity);
        c.put(k.unitPrice, original);
        c.put(k.registeredValue, original);
        c.put(k.value, original);
        for (const QString &date : {k.exchange.acquired, k.dateColumn, k.exchange.accountDate})
            c.put(date, built);
        c.put(k.measureColumn, fit(JILDWCZB, 16));
        c.put(k.departmentColumn, department);
        c.put(k.useColumn, rows.disposed ? u"报废"_s : u"在用"_s);
        c.put(k.exchange.remark, fit(REMARK, 80));
        c.put(k.modelColumn, FitText(model, 100));
        c.put(k.exchange.standard, FitText(model, 100));
        c.put(k.sixClassColumn, u"06"_s);
        c.put(k.keeperColumn, fit(SHIYRNAME, 32));
        c.put(k.exchange.purchaser, fit(SHIYRNAME, 32));
        c.put(k.exchange.receiver, fit(SHIYRNAME, 80));
        c.put(k.voucherColumn, fit(KUAIJPZH, 32));
        c.put(k.exchange.useDirection, UseDirectionText(v(USEDWAYBDID)));
    } else if (rows.kind == u"books"_s || rows.kind == u"relics"_s) {
        c.put(k.count, quantity);
        c.put(k.registeredCount, quantity);
        c.put(k.unitPrice, each);
        c.put(k.value, original);
        c.put(k.registeredValue, original);
        c.put(k.dateColumn, built);
        c.put(k.exchange.condition, FitText(UseStateText(v(USEDSTATEBDID)), 80));
        c.put(k.exchange.remark, fit(REMARK, 80));
        c.put(k.departmentColumn, department);
        c.put(k.voucherColumn, fit(KUAIJPZH, 24));
        if (rows.kind == u"books"_s) {
            c.put(k.finance.classCopy, catalogCode);
            c.put(k.exchange.bookClass, catalogCode);
            c.put(k.exchange.acquired, built);
            c.put(k.finance.changeMode, acquireMode);
            c.put(k.keeperColumn, fit(GUANLRID, 32));
        } else {
            c.put(k.exchange.accountDate, built);
            c.put(k.exchange.enteredBy, u"系统管理员"_s);
        }
    } else if (rows.kind == u"buildings"_s) {
        c.put(k.finance.changeMode, acquireMode);
        c.put(k.value, original);
        c.put(k.departmentColumn, department);
        c.put(k.count, num(JIANZMJ));
        c.put(k.exchange.usedArea, num(SHIYMJ));
        c.put(k.exchange.floor, 1);
        c.put(k.exchange.occupiedArea, QVariant(0));
        c.put(k.exchange.kindMark, u"房屋"_s);
        c.put(k.exchange.remark, fit(REMARK, 80));
        c.put(k.exchange.condition, DisposalKindText(v(USEDSTATEBDID)));
        c.put(k.keeperColumn, fit(CONFIRMER, 32));
        c.put(k.dateColumn, built);
        c.put(k.exchange.accountDate, built);
        c.put(k.exchange.acquired, v(JUNGRQ));
        c.put(k.letArea, num(CHUZMJ));
        c.put(k.placeColumn, fit(ZUOLWZ, 254));
        c.put(k.voucherColumn, fit(KUAIJPZH, 24));
    }
    c.finish();
    if (!rows.disposed || !k.hasDisposals()) {
        rows.disposal.clear();
        return;
    }

    // the disposal row: the approval's figures (appraised, proceeds) come with the disposal
    // documents
    const AssetDisposals &d = k.disposals;
    const QString operatorName = v(OPERATOR);
    const QString departmentName = v(BMCODE) + u'.' + v(BMNAME);
    OfflineRowBuilder p(columns.disposal, rows.disposal);
    p.put(d.identifierColumn, rows.id);
    p.put(d.name, fit(STDNAME, 80));
    p.put(d.unitColumn, unit.dwdm);
    p.put(d.unitNameColumn, unit.a1);
    p.put(d.parentUnitColumn, unit.updwdm);
    p.put(d.enteredBy, FitText(operatorName, 32));
    p.put(k.exchange.disposalManner, fit(HONGSBJ, 16));
    p.put(d.appraised, 0.0);
    p.put(d.proceeds, 0.0);
    p.put(d.classColumn, catalogCode);
    p.put(d.codeColumn, rows.number);
    p.put(d.kindColumn, d.kindValue);
    p.put(k.exchange.disposalDate, rows.kind == u"equipment"_s ? fit(DISPDATE, 10) : v(DISPDATE));
    if (rows.kind == u"equipment"_s) {
        p.put(d.voucherColumn, fit(KUAIJPZH, 24));
        p.put(k.exchange.disposalReceiver, FitText(operatorName, 200));
        p.put(d.count, 1);
        p.put(d.value, num(YZ));
        p.put(d.keeper, FitText(operatorName, 32));
        p.put(d.sixClassColumn, u"02"_s);
        p.put(d.elevenClassColumn, CardTypeToClass11(v(BILLTAG)));
        p.put(k.exchange.disposalDepartment, FitText(departmentName, 80));
        p.put(d.departmentCode, v(ORGCODE));
    } else if (rows.kind == u"land"_s || rows.kind == u"clothing"_s || rows.kind == u"relics"_s) {
        // the shared table: land counts its area, the others their count
        p.put(d.count, rows.kind == u"land"_s ? num(TUDZZMMJ) : quantity);
        p.put(d.value, original);
        p.put(d.voucherColumn, fit(KUAIJPZH, 24));
        p.put(k.exchange.disposalReceiver, FitText(operatorName, rows.kind == u"land"_s ? 50 : 200));
        p.put(d.address, fit(ZUOLWZ, 80));
        p.put(d.departmentCode, departmentName);
        p.put(k.exchange.disposalDepartment, fit(BMNAME, 50));
    } else if (rows.kind == u"furniture"_s) {
        p.put(d.voucherColumn, fit(KUAIJPZH, 24));
        p.put(k.exchange.disposalReceiver, fit(ORGNAME, 200));
        p.put(d.count, quantity);
        p.put(d.value, num(PRICE));
        p.put(d.keeper, fit(CONFIRMER, 32));
        p.put(k.exchange.disposalDepartment, FitText(departmentName, 80));
        p.put(d.departmentCode, v(BMCODE));
    } else if (rows.kind == u"books"_s) {
        p.put(k.exchange.disposalDepartment, FitText(departmentName, 80));
        p.put(d.voucherColumn, fit(KUAIJPZH, 12));
        p.put(k.exchange.disposalReceiver, fit(ORGNAME, 200));
        p.put(d.count, quantity);
        p.put(d.unitPrice, num(PRICE));
        p.put(d.value, original);
        p.put(d.keeper, fit(CONFIRMER, 32));
        p.put(d.departmentCode, v(BMCODE));
    } else if (rows.kind == u"buildings"_s) {
        p.put(d.acquiredFromCard, v(JUNGRQ));
        p.put(d.value, num(YZ));
        p.put(d.occupiedArea, num(JIANZMJ));
        p.put(d.count, num(JIANZMJ));
        p.put(d.voucherColumn, v(KUAIJPZH));
        p.put(k.exchange.disposalReceiver, fit(ORGNAME, 200));
        p.put(d.keeper, fit(CONFIRMER, 32));
        p.put(d.departmentCode, departmentName);
        p.put(d.warrantyDate, v(BAOXJZRQ));
        p.put(k.exchange.disposalDepartment, fit(ORGCODE, 50));
    }
    p.finish();
}
namespace {

// What the writing needs of a card beside its rows, which wait packed in its run.
struct OfflineCardHead {
    QString kind;
    QString id;
    QString unit;
    QString number;
    const OfflineKindColumns *columns = nullptr;   // the names of its rows' values
    qsizetype cardRow = -1;       // its rows among the run's packed rows (none for a card that does not fit)
    qsizetype disposalRow = -1;   // none: no disposal row
};

// A card of the package as it is held between its reading and its writing.
struct OfflineReceived {
    OfflineCardHead head;
    ReceivedRow from;
    bool fits = true;   // every value fits its column; else `misfit` says which does not
    QString misfit;
    QString slot;       // unit + number
    QString held;       // unit + identifier
};

// A run of the package's records, read and built ahead of the writes: its cards of the library's
// kinds with the names of their columns as they stood after its last record, and its records of
// no kind counted. A refusal of the package ends the runs: the writer gets it after the runs read
// before it.
struct OfflineCardRun {
    std::vector<OfflineReceived> received;
    db::PackedRows rows;   // the cards' rows
    OfflineColumnsByKind columns;
    int intangibles = 0, others = 0, badMarkers = 0;
};

// The first run is short, so that the writing starts soon; each after it twice the one before up
// to the most, as each run's table writes cost statements of their own. The
// reading is the quicker side: two runs ahead keep the writer busy, and the cards read before the
// first run comes back to be filled again are fewer.
constexpr std::size_t kOfflineFirstRunCards = 1000;
constexpr std::size_t kOfflineRunCardsMost = 8000;
constexpr std::size_t kOfflineRunsAhead = 2;

// Reads, builds and fits the package's cards on a thread of its own while the caller writes the
// runs read before: the reading costs about as much as the writing. Only this thread reads the
// package and adds to the kinds' column names; a run handed over owns its rows and its names.
// Whatever the caller's thread does, the reader is left (and its thread ended) before the
// caller's transaction ends.
class OfflineCardReader {
public:
    OfflineCardReader(const OfflinePackage &package, const ReceiveLookups &lookups, const UnitScope &scope)
        : m_runs(kOfflineRunsAhead, [&package, &lookups, &scope](RunHandOff<OfflineCardRun> &runs) {
              read(runs, package, lookups, scope);
          })
    {
    }

    // The next run, waiting for it; none after the last. A refusal of the package is thrown here.
    std::optional<OfflineCardRun> next() { return m_runs.next(); }
    // A run written: its rows are freed on the reader's thread, beside the reading.
    void done(OfflineCardRun &&run) { m_runs.done(std::move(run)); }

private:
    static void read(RunHandOff<OfflineCardRun> &runs, const OfflinePackage &package, const ReceiveLookups &lookups,
                     const UnitScope &scope)
    {
        // The runs written, to be filled again: their cards' texts are written over, and their rows
        // packed into the memory they held, rather than freed here and made anew for the next cards.
        std::vector<OfflineCardRun> spare;
        // False when the caller has left: nothing more is read.
        const auto hand = [&runs, &spare](OfflineCardRun &&run) {
            if (!runs.hand(std::move(run)))
                return false;
            for (OfflineCardRun &spent : runs.spent())
                spare.push_back(std::move(spent));
            return true;
        };
        read(package, lookups, scope, hand, spare);
    }

    template <typename Hand>
    static void read(const OfflinePackage &package, const ReceiveLookups &lookups, const UnitScope &scope, const Hand &hand,
                     std::vector<OfflineCardRun> &spare)
    {
        OfflineColumnsByKind columnsByKind;
        OfflineCardRun run;
        std::size_t cards = 0;   // of the run's cards; the ones past them are a spent run's, to be filled again
        std::size_t runCards = kOfflineFirstRunCards;
        run.received.reserve(runCards);
        const auto handOver = [&] {
            // the next run's rows are given the room this one's took a card
            const std::size_t valuesPerCard = cards ? run.rows.valueCount() / cards + 1 : 0;
            run.received.resize(cards);
            run.columns = columnsByKind;
            for (OfflineReceived &r : run.received)
                r.head.columns = &run.columns.at(r.head.kind);
            runCards = std::min(runCards * 2, kOfflineRunCardsMost);
            if (!hand(std::exchange(run, {})))
                return false;
            cards = 0;
            if (!spare.empty()) {
                run = std::move(spare.back());
                spare.pop_back();
                run.rows.clear();
                run.columns.clear();
                run.intangibles = run.others = run.badMarkers = 0;
            }
            run.received.reserve(runCards);
            run.rows.reserve(2 * runCards, valuesPerCard * runCards);
            return true;
        };
        // the rows of a kind name the same columns: each table's columns are looked up once for them
        struct ColumnsCheck {
            qsizetype named = 0;   // the columns it was made for
            std::optional<ReceivedRowCheck> check;
        };
        std::unordered_map<const OfflineRowColumns *, ColumnsCheck> checks;
        const auto checkRow = [&checks](const QString &table, const OfflineRowColumns &columns, const QVariantList &row,
                                        const ReceivedRow &from) {
            ColumnsCheck &c = checks[&columns];
            if (!c.check || c.named != columns.names.size()) {
                c.check.emplace(table, columns.names);
                c.named = columns.names.size();
            }
            c.check->check(row, from);
        };
        // Every value fits its column and every day is one of the calendar; a card that fails is
        // passed over with its disposal row and listed.
        const auto fit = [&checkRow](const OfflineCardRows &rows, OfflineReceived &r) {
            const AssetKind &k = KindOf(rows.kind);
            try {
                const OfflineKindColumns &named = *rows.columns;
                checkRow(k.table, named.card, rows.card, r.from);
                for (const QString &day : {k.dateColumn, k.exchange.accountDate})
                    OfflineCheckDay(rows.card, named.card, day, k.table, r.from);
                if (!rows.disposal.isEmpty()) {
                    try {
                        checkRow(k.disposals.table, named.disposal, rows.disposal, r.from);
                        OfflineCheckDay(rows.disposal, named.disposal, k.exchange.disposalDate, k.disposals.table,
                                        r.from);
                    } catch (const Refusal &refusal) {
                        throw Refusal(OfflineDisposalFault(rows.kind) + refusal.message());
                    }
                }
            } catch (const Refusal &refusal) {
                r.fits = false;
                r.misfit = refusal.message();
            }
        };
        for (const QString &file : package.filesWith(u"GD_AssetCard_H")) {
            PackageTableReader reader(package, file, OfflineCardColumns());
            // every record names every column, in the order of OfflineCardColumns
            const OfflineCardRecord &record = reader.values();
            // The rows of the record being read, built over the record's before: once checked
            // they are packed into the run, and their texts stay here to be written over.
            OfflineCardRows rows;
            while (reader.next()) {
                OfflineCardRowsOf(record, lookups, columnsByKind, file, reader.recordNumber(), rows);
                if (rows.kind.isEmpty()) {
                    const QString &marker = record.at(col::WEICZ);
                    if (marker != u"1"_s && marker != u"0"_s)
                        ++run.badMarkers;
                    else if (record.at(col::BILLTAG) == u"1592"_s)
                        ++run.intangibles;
                    else
                        ++run.others;
                    continue;
                }
                scope.requireWithUnstamped(rows.unit);
                OfflineReceived &r = cards < run.received.size() ? run.received[cards] : run.received.emplace_back();
                ++cards;
                r.head.kind = rows.kind;
                WriteText(r.head.id, rows.id);
                WriteText(r.head.unit, rows.unit);
                WriteText(r.head.number, rows.number);
                r.from = ReceivedRow{file, reader.recordNumber()};
                r.fits = true;
                r.misfit.clear();
                fit(rows, r);
                r.head.cardRow = r.fits ? run.rows.addRow(rows.card) : -1;
                r.head.disposalRow = r.fits && !rows.disposal.isEmpty() ? run.rows.addRow(rows.disposal) : -1;
                WriteJoined(r.slot, r.head.unit, QChar(1), r.head.number);
                WriteJoined(r.held, r.head.unit, QChar(1), r.head.id);
                if (cards == runCards && !handOver())
                    return;
            }
        }
        handOver();
    }

    RunHandOff<OfflineCardRun> m_runs;
};

// Writes the runs in their order, in the caller's transaction: the cards that pass into their
// kinds' tables, a card received before deleted (with its disposal rows) before it comes again.
class OfflineCardWriter {
public:
    OfflineCardWriter(const db::Database &db, const ReceiveProgressFn &progress, ReceiveResult &result)
        : m_db(db), m_progress(progress), m_result(result)
    {
    }

    void write(const OfflineCardRun &run)
    {
        loadHeld(run);
        // A number must not be another card's. The tables of the run are written once its cards
        // are checked; a card that is replaced is deleted first.
        QHash<QString, QList<const OfflineCardHead *>> byTable;
        QHash<QString, QList<const OfflineCardHead *>> disposalsByTable;
        for (const OfflineReceived &r : run.received) {
            ++m_received;
            if (m_progress && m_received % 1000 == 0)
                m_progress({u"正在导卡片数据。%1"_s.arg(m_received), m_received, 0, r.from.source});
            const AssetKind &k = KindOf(r.head.kind);
            const Held &held = m_held[k.table];
            QString misfit = r.misfit;
            if (r.fits) {
                // the number is taken by a card held of another identifier, or by one of the package's
                // written before; else it is this card's from now on
                const auto holder = held.byNumber.constFind(r.slot);
                bool taken = holder != held.byNumber.cend() && *holder != r.head.id;
                if (!taken) {
                    bool added = false;
                    m_taken.insert(m_taken.space(r.head.kind), r.slot, 0, added);
                    taken = !added;
                }
                if (taken)
                    misfit = r.head.unit.isEmpty() ? u"编号%1已被其他未标记单位的卡片使用"_s.arg(r.head.number)
                                                   : u"编号%1已被本单位其他卡片使用"_s.arg(r.head.number);
            }
            if (!r.fits || !misfit.isEmpty()) {
                m_skipped << u"%1%2（%3）"_s.arg(OfflineCardFault(r.head.kind), misfit, r.head.id);
                continue;
            }
            if (held.identifiers.contains(r.held))
                replace(k, r.head.id, r.head.unit);
            byTable[k.table] << &r.head;
            if (r.head.disposalRow >= 0)
                disposalsByTable[k.disposals.table] << &r.head;
            m_unstamped += r.head.unit.isEmpty() ? 1 : 0;
        }
        for (auto it = byTable.cbegin(); it != byTable.cend(); ++it)
            m_result.cards += insert(it.key(), run.rows, it.value(), false);
        for (auto it = disposalsByTable.cbegin(); it != disposalsByTable.cend(); ++it)
            m_result.disposals += insert(it.key(), run.rows, it.value(), true);
    }

    int received() const { return m_received; }
    int unstamped() const { return m_unstamped; }
    const QStringList &skipped() const { return m_skipped; }

private:
    // The cards a card table holds of the units of the package's cards: (unit, number) ->
    // identifier, to replace a card received before and to keep a number of another card from
    // being taken. The cards of no unit too where the package has such a card: their numbers are
    // one card's among the cards of no unit as a unit's are among its own (the table's key holds
    // them so). A unit's cards are read before the first card of its is written.
    struct Held {
        QHash<QString, QString> byNumber;   // unit, number -> identifier
        QSet<QString> identifiers;          // unit, identifier
        QSet<QString> units;                // read
        bool withoutUnit = false;           // the cards of no unit read
    };

    void loadHeld(const OfflineCardRun &run)
    {
        struct Wanted {
            const AssetKind *kind = nullptr;
            QStringList units;
            QSet<QString> named;   // the units listed (a run names each of its units thousands of times)
            bool withoutUnit = false;
        };
        std::map<QString, Wanted> wanted;   // by card table
        for (const OfflineReceived &r : run.received) {
            const AssetKind &k = KindOf(r.head.kind);
            const Held &held = m_held[k.table];
            Wanted &w = wanted[k.table];
            w.kind = &k;
            if (r.head.unit.isEmpty())
                w.withoutUnit = w.withoutUnit || !held.withoutUnit;
            else if (!held.units.contains(r.head.unit) && !w.named.contains(r.head.unit)) {
                w.units << r.head.unit;
                w.named.insert(r.head.unit);
            }
        }
        for (const auto &[table, w] : wanted) {
            if (w.units.isEmpty() && !w.withoutUnit)
                continue;
            const AssetKind &k = *w.kind;
            SqlCondition inUnits = InListCondition(k.unitColumn, w.units);
            if (w.withoutUnit)   // " and (1=1 and <unit> in (...) or <no unit>)"
                inUnits.text = u" and (1=1"_s + inUnits.text + u" or coalesce(%1, '')='')"_s.arg(k.unitColumn);
            Held &held = m_held[table];
            for (const QVariantMap &row :
                 m_db.rows(u"select %1 as u, %2 as n, %3 as i from %4 where 1=1"_s.arg(k.unitColumn, k.codeColumn,
                                                                                        k.identifierColumn, k.table) +
                               inUnits.text,
                           inUnits.params))
            {
                held.byNumber.insert(SqlText(row.value(u"u"_s)) + QChar(1) + SqlText(row.value(u"n"_s)),
                                     SqlText(row.value(u"i"_s)));
                held.identifiers.insert(SqlText(row.value(u"u"_s)) + QChar(1) + SqlText(row.value(u"i"_s)));
            }
            for (const QString &unit : w.units)
                held.units.insert(unit);
            held.withoutUnit = held.withoutUnit || w.withoutUnit;
        }
    }

    // A card received before goes, with its disposal rows, before it comes again: once, before
    // the first of the package's cards of its table, unit and identifier is written (a second
    // delete would take that one).
    void replace(const AssetKind &k, const QString &id, const QString &unit)
    {
        // a card of no unit was written with none: its column is null or empty
        const auto ofUnit = [&unit](const QString &column) {
            return unit.isEmpty() ? SqlCondition{u" and coalesce(%1, '')=''"_s.arg(column), {}}
                                  : SqlCondition{u" and %1=?"_s.arg(column), {unit}};
        };
        const QChar separator(1);
        if (!m_replaced.contains(k.table + separator + unit + separator + id)) {
            m_replaced.insert(k.table + separator + unit + separator + id);
            const SqlCondition cardUnit = ofUnit(k.unitColumn);
            m_db.execute(u"delete from %1 where %2=?"_s.arg(k.table, k.identifierColumn) + cardUnit.text,
                         QVariantList{id} + cardUnit.params);
        }
        const QString disposals = k.disposals.table + separator + k.disposals.kindValue + separator + unit + separator + id;
        if (k.hasDisposals() && !m_replaced.contains(disposals)) {
            m_replaced.insert(disposals);
            SqlCondition disposalRows = ofUnit(k.disposals.unitColumn);
            if (!k.disposals.kindColumn.isEmpty())
                disposalRows += SqlCondition{u" and "_s + k.disposals.kindColumn + u"=?"_s, {k.disposals.kindValue}};
            m_db.execute(u"delete from %1 where %2=?"_s.arg(k.disposals.table, k.disposals.identifierColumn) +
                             disposalRows.text,
                         QVariantList{id} + disposalRows.params);
        }
    }

    // One batch of a table over the columns its rows name: the columns the kinds of the table
    // name, in the order they first name them; each kind's places among them (kinds sharing a
    // table name some columns alike). A run without one of the kinds leaves that kind's own
    // columns out of the insert rather than setting them to null: the same, as the disposal
    // table the kinds share gives those columns (count, area) no default.
    int insert(const QString &table, const db::PackedRows &packed, const QList<const OfflineCardHead *> &rows, bool disposal)
    {
        QStringList columns;
        QHash<QString, qsizetype> places;
        struct Places {
            QList<qsizetype> to;   // a kind's place -> the batch's
            bool same = false;     // every place the batch's: its whole rows go as they are
        };
        std::unordered_map<const OfflineRowColumns *, Places> into;
        for (const OfflineCardHead *r : rows) {
            const OfflineRowColumns &named = disposal ? r->columns->disposal : r->columns->card;
            auto [at, added] = into.try_emplace(&named);
            if (!added)
                continue;
            for (const QString &column : named.names) {
                auto place = places.constFind(column);
                if (place == places.cend()) {
                    place = places.insert(column, columns.size());
                    columns << column;
                }
                at->second.to << *place;
            }
        }
        for (auto &[named, of] : into) {
            of.same = of.to.size() == columns.size();
            for (qsizetype i = 0; of.same && i < of.to.size(); ++i)
                of.same = of.to.at(i) == i;
        }
        // a failing receive rolls back its transaction whole: no savepoint of its own
        db::BatchInsert batch = m_db.batchInsert(table, columns, db::BatchUndo::WithCaller);
        std::vector<db::PackedValue> row;
        for (const OfflineCardHead *r : rows) {
            const std::span<const db::PackedValue> values = packed.row(disposal ? r->disposalRow : r->cardRow);
            const Places &of = into.at(disposal ? &r->columns->disposal : &r->columns->card);
            if (of.same && qsizetype(values.size()) == columns.size()) {
                batch.add(values);
                continue;
            }
            row.assign(std::size_t(columns.size()), db::PackedValue());
            for (std::size_t i = 0; i < values.size(); ++i)
                row[std::size_t(of.to.at(qsizetype(i)))] = values[i];
            batch.add(std::span<const db::PackedValue>(row));
        }
        return batch.finish();
    }

    const db::Database &m_db;
    const ReceiveProgressFn &m_progress;
    ReceiveResult &m_result;
    std::unordered_map<QString, Held> m_held;   // by card table
    TextKeys<char> m_taken;   // unit + number of the package's cards written, each kind's apart
    QSet<QString> m_replaced;   // the deletes done: table (and kind) + unit + identifier
    QStringList m_skipped;
    int m_received = 0;
    int m_unstamped = 0;
};

}  // namespace

// The cards are read on a thread of their own and written a run at a time while the next are
// read, all in the one transaction: a refusal of a later record still leaves nothing written.
ReceiveResult ReceiveCards(const db::Database &db, const Session &session, const OfflinePackage &package,
                           const ReceiveProgressFn &progress)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    ReceiveResult result;
    db::Transaction t(db, db::TransactionStart::Writing);
    const ReceiveLookups lookups = ReceiveLookups::load(db);
    OfflineCardWriter writer(db, progress, result);
    int intangibles = 0, others = 0, badMarkers = 0;
    {
        OfflineCardReader reader(package, lookups, scope);
        // A card of a unit the library does not hold is kept without one, and any package may
        // bring it again: a run that receives such a card goes alone among the receives of every
        // unit, and so does one of several units. The runs wait, unwritten, until the package's
        // cards tell which lock the receive takes: a second unit or a card of none, or the end.
        std::vector<OfflineCardRun> waiting;
        QStringList units;
        bool withoutUnit = false;
        bool locked = false;
        const auto writeWaiting = [&] {
            LockRun(db, {kOfflineReceiveRun, withoutUnit ? QStringList() : units, {}});
            locked = true;
            for (OfflineCardRun &w : waiting) {
                writer.write(w);
                reader.done(std::move(w));
            }
            waiting.clear();
        };
        while (std::optional<OfflineCardRun> run = reader.next()) {
            intangibles += run->intangibles;
            others += run->others;
            badMarkers += run->badMarkers;
            if (locked) {
                writer.write(*run);
                reader.done(std::move(*run));
                continue;
            }
            for (const OfflineReceived &r : run->received) {
                withoutUnit = withoutUnit || r.head.unit.isEmpty();
                if (!r.head.unit.isEmpty() && !units.contains(r.head.unit))
                    units << r.head.unit;
            }
            waiting.push_back(std::move(*run));
            if (withoutUnit || units.size() >= 2)
                writeWaiting();
        }
        if (!locked)
            writeWaiting();
    }
    if (progress)
        progress({u"正在导卡片数据。%1/%2"_s.arg(writer.received()).arg(writer.received()), writer.received(),
                  writer.received(), {}});
    t.commit();

    if (intangibles + others + badMarkers > 0)
        result.notes << u"未导入的记录：无形资产%1条、其他类型%2条、处置标志有误%3条"_s.arg(intangibles).arg(others).arg(badMarkers);
    if (writer.unstamped() > 0)
        result.notes << u"单位库中没有其单位的卡片：%1张（未标记单位）"_s.arg(writer.unstamped());
    if (!writer.skipped().isEmpty())
        result.notes << u"未导入的卡片%1张：%2"_s.arg(writer.skipped().size()).arg(ShortList(writer.skipped(), 10, u"；"_s));
    return result;
}

}  // namespace quorin::financeexchange
