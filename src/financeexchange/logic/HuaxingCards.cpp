#include "financeexchange/logic/HuaxingCards.h"

#include <QDate>
#include <QSqlQuery>
#include <memory>
#include <stdexcept>

#include "core/data/AssetKinds.h"
#include "core/data/UnitScope.h"
#include "core/util/Text.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

namespace {

const QString kHxManager = u"系统管理员"_s;
const QString kHxInService = u"1900-01-01"_s;

// The columns a read took, by name, shared by its rows.
struct HxRead {
    QStringList names;
    QHash<QString, int> at;
};

// One row of a card or disposal table: the columns its read named, by place. Columns are named by
// the kind's description; a role the kind does not have reads as empty.
class HxSource {
public:
    HxSource() = default;
    HxSource(std::shared_ptr<const HxRead> read, QVariantList values)
        : m_read(std::move(read)), m_values(std::move(values))
    {
    }
    QString text(const QString &column) const { return value(column).toString(); }
    // The value as stored: an empty or missing value stays an empty text.
    QVariant stored(const QString &column) const
    {
        const QVariant found = value(column);
        return found.isNull() ? QVariant(QString()) : found;
    }
    double figure(const QString &column) const { return FigureOrZero(text(column)); }

private:
    QVariant value(const QString &column) const
    {
        if (column.isEmpty())
            return {};
        const auto found = m_read->at.constFind(column);
        if (found == m_read->at.cend())
            throw std::logic_error(u"the column %1 was not read"_s.arg(column).toStdString());
        return m_values.at(*found);
    }
    std::shared_ptr<const HxRead> m_read;
    QVariantList m_values;
};

// The named columns (the empty roles left out) of the rows `from` selects, on the engine's own
// row reader where the statement goes that way.
QList<HxSource> hxRead(const db::Database &main, const QStringList &columns, const QString &from,
                       const QVariantList &params)
{
    auto read = std::make_shared<HxRead>();
    for (const QString &column : columns)
        if (!column.isEmpty() && !read->at.contains(column)) {
            read->at.insert(column, int(read->names.size()));
            read->names << column;
        }
    const std::shared_ptr<const HxRead> shared = read;
    const int width = int(read->names.size());
    const QString sql = u"select %1 from %2"_s.arg(read->names.join(u", "_s), from);
    QList<HxSource> rows;
    const bool native = main.eachNativeRow(sql, params, [&](const db::NativeRow &row) {
        QVariantList values;
        values.reserve(width);
        for (int i = 0; i < width; ++i)
            values << row.value(i);
        rows.append(HxSource(shared, std::move(values)));
    });
    if (!native) {
        QSqlQuery query = main.exec(sql, params);
        while (query.next()) {
            QVariantList values;
            values.reserve(width);
            for (int i = 0; i < width; ++i)
                values << query.value(i);
            rows.append(HxSource(shared, std::move(values)));
        }
    }
    return rows;
}

// Every column of a kind's cards the converters read.
QStringList hxCardColumns(const AssetKind &kind)
{
    const AssetExchange &x = kind.exchange;
    const AssetFinance &f = kind.finance;
    QStringList columns = {kind.codeColumn, kind.nameColumn, kind.unitNameColumn, kind.dateColumn, kind.stateColumn,
                           kind.placeColumn, kind.measureColumn, kind.voucherColumn, kind.invoiceColumn,
                           kind.modelColumn, kind.count, kind.value, kind.registeredCount, kind.unitPrice,
                           kind.elevenClassColumn, kind.nationalClass, kind.educationClass,
                           x.remark, x.standard, x.maker, x.condition, x.acquired, x.accountDate, x.certificate,
                           x.buildingUse, x.usedArea, x.acquisition, x.plate, x.engineNumber, x.chassisNumber,
                           f.rowKey, f.changeMode, f.warrantyDate, f.certificateDate, f.certificateNumber,
                           f.vehicleUser, f.accessoryNumber, f.place, f.location, f.titleHolder, f.landArea,
                           f.useArea, f.buildingArea, f.voucher, f.landUse,
                           kind.vehicles.use, kind.vehicles.model, kind.vehicles.displacement, kind.vehicles.mileage};
    columns += f.roomAreas;
    return columns;
}

// A card's own date as the source rules read it: a calendar date as it is, else "2000-01-31".
QString hxSourceDay(const QString &text)
{
    const QDate day = QDate::fromString(text.trimmed(), u"yyyy-M-d"_s);
    return day.isValid() ? day.toString(Qt::ISODate) : u"2000-01-31"_s;
}

QString hxStandardColumn(const AssetKind &kind)
{
    return kind.exchange.standard.isEmpty() ? kind.modelColumn : kind.exchange.standard;
}

QString hxClassColumn(const AssetKind &kind, ClassScheme scheme)
{
    return scheme == ClassScheme::Sixteen && !kind.educationClass.isEmpty() ? kind.educationClass
                                                                             : kind.nationalClass;
}

// The kind's cards of the unit, and their disposal records by card number in row order.
struct HxKindRows {
    const AssetKind *kind = nullptr;
    QList<HxSource> cards;
    QHash<QString, QList<HxSource>> disposals;
    // The card's texts under the source rules: the name at 25 characters, voucher and invoice
    // at 10, for the kinds whose cards carry free texts there.
    bool cutTexts = false;
    QString name(const HxSource &card) const
    {
        const QString name = card.text(kind->nameColumn);
        return cutTexts ? name.left(25) : name;
    }
    QString voucher(const HxSource &card) const
    {
        const QString voucher = card.text(kind->voucherColumn);
        return cutTexts ? voucher.left(10) : voucher;
    }
    QString invoice(const HxSource &card) const
    {
        const QString invoice = card.text(kind->invoiceColumn);
        return cutTexts ? invoice.left(10) : invoice;
    }
    const QList<HxSource> &recordsOf(const HxSource &card) const
    {
        static const QList<HxSource> none;
        const auto found = disposals.constFind(card.text(kind->codeColumn));
        return found == disposals.cend() ? none : *found;
    }
};

// The cards in service or disposed, or with everyState the cards in any state.
HxKindRows hxKindRows(const db::Database &main, const QString &key, const QString &unit, bool cutTexts,
                      bool everyState = false)
{
    HxKindRows rows;
    rows.kind = &KindOf(key);
    rows.cutTexts = cutTexts;
    const AssetKind &kind = *rows.kind;
    const QString states = everyState ? QString() : u" and %1 in ('0','1')"_s.arg(kind.stateColumn);
    rows.cards = hxRead(main, hxCardColumns(kind),
                        u"%1 where %2=?%3 order by %4"_s.arg(
                            kind.table, kind.unitColumn, states,
                            kind.finance.rowKey.isEmpty() ? kind.codeColumn : kind.finance.rowKey),
                        {unit});
    const AssetDisposals &d = kind.disposals;
    if (d.table.isEmpty())
        return rows;
    QString sql = u"%1 where %2=?"_s.arg(d.table, d.unitColumn);
    QVariantList params = {unit};
    if (!d.kindColumn.isEmpty()) {
        sql += u" and %1=?"_s.arg(d.kindColumn);
        params.append(d.kindValue);
    }
    sql += u" order by %1, %2"_s.arg(d.codeColumn, d.rowKey);
    const QStringList columns = {d.codeColumn, d.count, d.value, d.unitPrice, kind.exchange.disposalDate,
                                 kind.exchange.disposalRemark};
    for (const HxSource &record : hxRead(main, columns, sql, params))
        rows.disposals[record.text(d.codeColumn)].append(record);
    return rows;
}

// The columns every card written one by one carries.
HxRow hxCardBase(const HxUnit &unit, const QString &remark)
{
    static const HxLayout &layout = HuaxingLayout(u"t_zckp"_s);
    HxRow row(layout);
    const QList<QPair<QString, QVariant>> base = {
        {u"f_bmbm"_s, u"01"_s},     {u"f_zbg"_s, u"001"_s},   {u"f_fbg"_s, u"001"_s},
        {u"f_jbr"_s, u"001"_s},     {u"f_sh"_s, 1},           {u"f_shr"_s, kHxManager},
        {u"f_secondsh"_s, 1},       {u"f_secondshr"_s, kHxManager}, {u"f_dwbm"_s, unit.levelCode},
        {u"f_rzfs"_s, u"01"_s},     {u"f_pkpybz"_s, u"01"_s}, {u"f_fjs6"_s, u"01"_s},
        {u"f_codebm"_s, QString()}, {u"f_bz"_s, remark}};
    for (const auto &column : base)
        row.set(column.first, column.second);
    return row;
}

void hxInService(HxRow &row, const QVariant &price, const QVariant &count, const QVariant &amount)
{
    row.set(u"f_bf"_s, 0);
    row.set(u"f_bfr"_s, QString());
    row.set(u"f_bfrq"_s, kHxInService);
    row.set(u"f_bfyy"_s, QString());
    row.set(u"f_db"_s, 0);
    row.set(u"f_dj"_s, price);
    row.set(u"f_sl"_s, count);
    row.set(u"f_je"_s, amount);
}

// Disposed: from the disposal record when there is one (a card without one is disposed on
// 2000-01-01 for no reason given).
void hxDisposed(HxRow &row, const AssetKind &kind, const HxSource *record)
{
    row.set(u"f_bf"_s, 1);
    row.set(u"f_bfr"_s, kHxManager);
    row.set(u"f_bfrq"_s, ParseCardDate(record ? record->text(kind.exchange.disposalDate) : QString()));
    row.set(u"f_bfyy"_s, record ? record->text(kind.exchange.disposalRemark) : QString());
    row.set(u"f_db"_s, 4);
    row.set(u"f_dj"_s, 0);
    row.set(u"f_sl"_s, 0);
    row.set(u"f_je"_s, 0);
}

class HxCardWriter {
public:
    HxCardWriter(const HxUnit &unit, const HxCardRun &run, const std::function<void(const QString &)> &progress)
        : m_unit(unit), m_run(run), m_progress(progress)
    {
    }
    const HxUnit &unit() const { return m_unit; }
    const HxDictionaries &dictionaries() const { return *m_run.dictionaries; }
    QString classOf(const AssetKind &kind, const HxSource &card) const
    {
        return card.text(hxClassColumn(kind, m_run.scheme));
    }
    void status(const QString &text) const
    {
        if (m_progress)
            m_progress(text);
    }
    void cardDone(const QString &category, int index, int count) const
    {
        if (index % 500 == 0 || index == count)
            status(u"正在处理%1类数据，共 %2 条，正在处理第 %3 条记录！"_s.arg(category).arg(count).arg(index));
    }
    void add(HxRow row) { m_rows.append(std::move(row)); }
    QList<HxRow> take() { return std::move(m_rows); }

private:
    const HxUnit &m_unit;
    const HxCardRun &m_run;
    const std::function<void(const QString &)> &m_progress;
    QList<HxRow> m_rows;
};

// The columns of the equipment, accessory and furniture rows copied as a whole: the class code
// as it is, fixed codes, and the figures of a card in service or disposed as its sign says.
HxRow hxCopiedRow(const HxCardWriter &writer, const HxKindRows &rows, const HxSource &card,
                        const QString &classCode, const QString &day)
{
    const AssetKind &kind = *rows.kind;
    const QString remark = card.text(kind.exchange.remark);
    HxRow row = hxCardBase(writer.unit(), remark);
    row.set(u"f_flbm"_s, classCode);
    row.set(u"f_gg"_s, card.text(hxStandardColumn(kind)));
    row.set(u"f_cj"_s, card.text(kind.exchange.maker));
    row.set(u"f_fph"_s, rows.invoice(card));
    row.set(u"f_pzh"_s, u"0"_s);
    row.set(u"f_zjbm"_s, u"16"_s);
    row.set(u"f_ytbm"_s, u"05"_s);
    const QString sign = card.text(kind.stateColumn);
    row.set(u"f_zkbm"_s, sign == u"0"_s ? u"01"_s : u"04"_s);
    for (const QString &column : {u"f_gzrq"_s, u"f_rzrq"_s, u"f_qyrq"_s})
        row.set(column, day);
    row.set(u"f_initsl"_s, card.stored(kind.count));
    row.set(u"f_initje"_s, card.stored(kind.value));
    row.set(u"f_fjd27"_s, card.stored(kind.value));
    for (const QString &column : {u"f_nr1"_s, u"f_nr2"_s, u"f_nr3"_s, u"f_gys"_s, u"f_bxdh"_s, u"f_cztzh"_s, u"f_bfyy"_s})
        row.set(column, QString());
    row.set(u"f_clsm"_s, remark);
    row.set(u"f_fjd18"_s, u"0"_s);
    row.set(u"f_fjs7"_s, rows.name(card));
    row.set(u"f_rztzh"_s, u"0"_s);
    row.set(u"f_bf"_s, sign);
    const bool disposed = sign == u"1"_s;
    row.set(u"f_bfr"_s, disposed ? u"报废管理员"_s : QString());
    row.set(u"f_db"_s, disposed ? u"4"_s : u"0"_s);
    row.set(u"f_bfrq"_s, kHxInService);
    return row;
}

void hxEquipment(const db::Database &main, HxCardWriter &writer)
{
    const HxUnit &unit = writer.unit();
    const HxKindRows rows = hxKindRows(main, u"equipment"_s, unit.code, true, true);
    const AssetKind &kind = *rows.kind;
    const AssetKind &parts = KindOf(kind.additions.isEmpty() ? u"accessories"_s : kind.additions.first().kind);
    // Accessories in service: their value adds to a vehicle's, and those of other equipment are
    // cards of their own.
    const QList<HxSource> accessories = hxRead(
        main, hxCardColumns(parts), u"%1 where %2=? and %3='0' order by %4, %5"_s.arg(
                  parts.table, parts.unitColumn, parts.stateColumn, parts.codeColumn,
                  parts.finance.accessoryNumber.isEmpty() ? parts.codeColumn : parts.finance.accessoryNumber),
        {unit.code});
    QHash<QString, double> accessoryValue;
    for (const HxSource &part : accessories)
        accessoryValue[part.text(parts.codeColumn)] += part.figure(parts.value);

    writer.status(u"正在处理设备数据...！"_s);
    QList<const HxSource *> vehicles;
    for (const HxSource &card : rows.cards) {
        const QString class11 = card.text(kind.elevenClassColumn);
        if (class11 == u"05"_s) {
            const QString sign = card.text(kind.stateColumn);
            if (sign == u"0"_s || sign == u"1"_s)
                vehicles.append(&card);
            continue;
        }
        HxRow row = hxCopiedRow(writer, rows, card, writer.classOf(kind, card),
                                      hxSourceDay(card.text(kind.dateColumn)));
        row.set(u"f_bm"_s, HxCardCode(HxCardKind::Equipment, {class11, unit.code, card.text(kind.codeColumn),
                                                                   card.text(kind.finance.rowKey)}));
        row.set(u"f_cfdd"_s, card.text(kind.placeColumn));
        row.set(u"f_dw"_s, card.text(kind.measureColumn));
        row.set(u"f_zbh"_s, card.stored(kind.finance.rowKey));
        row.set(u"f_hxzl"_s, class11);
        const bool disposed = card.text(kind.stateColumn) == u"1"_s;
        if (disposed) {
            // The date of its first disposal record, else its own date.
            const QList<HxSource> &records = rows.recordsOf(card);
            row.set(u"f_bfrq"_s, records.isEmpty() ? hxSourceDay(card.text(kind.dateColumn))
                                                       : records.first().text(kind.exchange.disposalDate));
        }
        row.set(u"f_sl"_s, disposed ? QVariant(0) : card.stored(kind.count));
        row.set(u"f_dj"_s, disposed ? QVariant(0) : card.stored(kind.value));
        row.set(u"f_je"_s, disposed ? QVariant(0) : card.stored(kind.value));
        writer.add(std::move(row));
    }
    const HxKindRows partRows{&parts, {}, {}, false};
    for (const HxSource &part : accessories) {
        const QString class11 = part.text(parts.elevenClassColumn);
        if (class11 == u"05"_s)
            continue;
        const QString date = part.text(parts.dateColumn);
        const QDate day = QDate::fromString(date.trimmed(), u"yyyy-M-d"_s);
        HxRow row = hxCopiedRow(writer, partRows, part, writer.classOf(parts, part),
                                      day.isValid() ? day.toString(Qt::ISODate) : u"2000-12-31"_s);
        row.set(u"f_bm"_s, HxCardCode(HxCardKind::Accessory, {class11, unit.code, part.text(parts.codeColumn),
                                                                   part.text(parts.finance.accessoryNumber)}));
        row.set(u"f_cfdd"_s, QString());
        row.set(u"f_dw"_s, u"套"_s);
        row.set(u"f_zbh"_s, part.stored(parts.finance.accessoryNumber));
        row.set(u"f_hxzl"_s, class11);
        row.set(u"f_sl"_s, part.stored(parts.count));
        row.set(u"f_dj"_s, part.stored(parts.value));
        row.set(u"f_je"_s, part.stored(parts.value));
        writer.add(std::move(row));
    }
    writer.status(u"正在结束设备数据...！"_s);

    int index = 0;
    for (const HxSource *card : vehicles) {
        const QString no = card->text(kind.codeColumn);
        const double value = card->figure(kind.value) + accessoryValue.value(no);
        const QString remark = card->text(kind.exchange.remark);
        HxRow row = hxCardBase(unit, remark);
        const QString bought = ParseCardDate(DefaultedText(card->text(kind.exchange.acquired)));
        row.set(u"f_bm"_s, HxCardCode(HxCardKind::Vehicle, {{}, unit.code, no, card->text(kind.finance.rowKey)}));
        row.set(u"f_flbm"_s, GetBmbm(writer.classOf(kind, *card)));
        row.set(u"f_gg"_s, card->text(hxStandardColumn(kind)));
        row.set(u"f_cj"_s, card->text(kind.exchange.maker));
        row.set(u"f_fph"_s, rows.invoice(*card));
        row.set(u"f_pzh"_s, DefaultedText(rows.voucher(*card)));
        row.set(u"f_zjbm"_s, writer.dictionaries().changeMode(card->text(kind.finance.changeMode)));
        row.set(u"f_ytbm"_s, writer.dictionaries().use(card->text(kind.vehicles.use)));
        row.set(u"f_cfdd"_s, card->text(kind.placeColumn));
        row.set(u"f_zkbm"_s, writer.dictionaries().condition(card->text(kind.exchange.condition)));
        row.set(u"f_gzrq"_s, bought);
        row.set(u"f_rzrq"_s, hxSourceDay(card->text(kind.dateColumn)));
        row.set(u"f_qyrq"_s, bought);
        row.set(u"f_initsl"_s, card->figure(kind.count));
        row.set(u"f_dw"_s, card->text(kind.measureColumn));
        row.set(u"f_initje"_s, value);
        row.set(u"f_zbh"_s, card->stored(kind.finance.rowKey));
        row.set(u"f_hxzl"_s, u"05"_s);
        row.set(u"f_fjd1"_s, NormalizeNumberStr(DefaultedText(card->text(kind.vehicles.displacement))));
        row.set(u"f_fjd2"_s, NormalizeNumberStr(DefaultedText(card->text(kind.vehicles.mileage))));
        row.set(u"f_fjd17"_s, DateNumber(card->text(kind.finance.certificateDate)));
        row.set(u"f_fjd18"_s, DateNumber(card->text(kind.finance.warrantyDate)));
        row.set(u"f_fjs5"_s, card->text(kind.finance.vehicleUser));
        row.set(u"f_fjs7"_s, rows.name(*card));
        for (const QString &column : {u"f_fjs8"_s, u"f_fjs10"_s, u"f_fjs15"_s})
            row.set(column, u"01"_s);
        row.set(u"f_fjs11"_s, PlateText(card->text(kind.exchange.plate)));
        row.set(u"f_fjs13"_s, card->text(kind.finance.certificateNumber));
        row.set(u"f_fjs14"_s, card->text(kind.vehicles.model));
        row.set(u"f_fjs16"_s, card->text(kind.exchange.engineNumber));
        row.set(u"f_fjs17"_s, card->text(kind.exchange.chassisNumber));
        row.set(u"f_clsm"_s, remark);
        row.set(u"f_gys"_s, QString());
        row.set(u"f_bxdh"_s, QString());
        row.set(u"f_rztzh"_s, u"0"_s);
        row.set(u"f_cztzh"_s, QString());
        row.set(u"f_fjd27"_s, value);
        if (card->text(kind.stateColumn) == u"1"_s) {
            const QList<HxSource> &records = rows.recordsOf(*card);
            hxDisposed(row, kind, records.isEmpty() ? nullptr : &records.first());
        } else {
            hxInService(row, value, card->figure(kind.count), value);
        }
        writer.add(std::move(row));
        writer.cardDone(u"交通"_s, ++index, int(vehicles.size()));
    }
}

// The columns houses and land share.
HxRow hxEstateRow(const HxCardWriter &writer, const HxKindRows &rows, const HxSource &card, HxCardKind code,
                        const QVariant &value)
{
    const AssetKind &kind = *rows.kind;
    const QString remark = card.text(kind.exchange.remark);
    HxRow row = hxCardBase(writer.unit(), remark);
    const QString entered = ParseCardDate(DefaultedText(card.text(kind.dateColumn)));
    row.set(u"f_bm"_s, HxCardCode(code, {{}, writer.unit().code, card.text(kind.codeColumn),
                                             card.text(kind.finance.rowKey)}));
    row.set(u"f_flbm"_s, GetBmbm(writer.classOf(kind, card)));
    for (const QString &column : {u"f_gg"_s, u"f_cj"_s, u"f_fph"_s, u"f_cfdd"_s, u"f_nr1"_s, u"f_nr2"_s, u"f_nr3"_s,
                                  u"f_cztzh"_s})
        row.set(column, QString());
    row.set(u"f_zkbm"_s, writer.dictionaries().condition(card.text(kind.exchange.condition)));
    row.set(u"f_gzrq"_s, entered);
    row.set(u"f_qyrq"_s, entered);
    row.set(u"f_rzrq"_s, hxSourceDay(card.text(kind.dateColumn)));
    row.set(u"f_initsl"_s, 1);
    row.set(u"f_initje"_s, value);
    row.set(u"f_fjd23"_s, value);
    row.set(u"f_fjd27"_s, value);
    for (const QString &column : {u"f_fjd2"_s, u"f_fjd4"_s, u"f_fjd5"_s, u"f_fjd6"_s, u"f_fjd10"_s})
        row.set(column, u"0"_s);
    row.set(u"f_fjd17"_s, DateNumber(card.text(kind.finance.certificateDate)));
    row.set(u"f_fjs7"_s, card.text(kind.nameColumn));
    row.set(u"f_fjs9"_s, u"01"_s);
    row.set(u"f_fjs13"_s, card.text(kind.exchange.certificate));
    row.set(u"f_clsm"_s, remark);
    if (card.text(kind.stateColumn) == u"1"_s) {
        const QList<HxSource> &records = rows.recordsOf(card);
        hxDisposed(row, kind, records.isEmpty() ? nullptr : &records.first());
    } else {
        hxInService(row, value, 1, value);
    }
    row.set(u"f_fjd26"_s, row.value(u"f_je"_s));
    return row;
}

QString hxNumberText(const HxSource &card, const QString &column)
{
    return NormalizeNumberStr(card.text(column));
}

void hxHouses(const db::Database &main, HxCardWriter &writer)
{
    const HxKindRows rows = hxKindRows(main, u"buildings"_s, writer.unit().code, false);
    const AssetKind &kind = *rows.kind;
    const AssetKind &expansions = KindOf(kind.additions.isEmpty() ? u"expansions"_s : kind.additions.first().kind);
    QHash<QString, double> added;
    for (const HxSource &expansion :
         hxRead(main, {expansions.codeColumn, expansions.value},
                u"%1 where %2=? and %3='0'"_s.arg(expansions.table, expansions.unitColumn, expansions.stateColumn),
                {writer.unit().code}))
        added[expansion.text(expansions.codeColumn)] += expansion.figure(expansions.value);
    int index = 0;
    for (const HxSource &card : rows.cards) {
        const double value = card.figure(kind.value) + added.value(card.text(kind.codeColumn));
        HxRow row = hxEstateRow(writer, rows, card, HxCardKind::House, value);
        row.set(u"f_pzh"_s, DefaultedText(card.text(kind.voucherColumn)));
        row.set(u"f_rztzh"_s, DefaultedText(card.text(kind.voucherColumn)));
        row.set(u"f_zjbm"_s, writer.dictionaries().changeMode(card.text(kind.finance.changeMode)));
        row.set(u"f_ytbm"_s, writer.dictionaries().use(card.text(kind.exchange.buildingUse)));
        row.set(u"f_dw"_s, QString());
        row.set(u"f_zbh"_s, card.stored(kind.finance.rowKey));
        row.set(u"f_hxzl"_s, u"02"_s);
        row.set(u"f_fjd3"_s, 0);
        row.set(u"f_fjd7"_s, hxNumberText(card, kind.finance.landArea));
        row.set(u"f_fjd8"_s, hxNumberText(card, kind.finance.useArea));
        row.set(u"f_fjd9"_s, hxNumberText(card, kind.finance.buildingArea));
        row.set(u"f_fjd20"_s, hxNumberText(card, kind.finance.buildingArea));
        // The room areas by use: machine rooms, meeting rooms, garages, canteens, power rooms.
        const QStringList &rooms = kind.finance.roomAreas;
        const QList<QPair<QString, int>> roomColumns = {
            {u"f_fjd11"_s, 5}, {u"f_fjd12"_s, 1}, {u"f_fjd13"_s, 2}, {u"f_fjd14"_s, 3}, {u"f_fjd15"_s, 4}};
        for (const auto &room : roomColumns)
            row.set(room.first, hxNumberText(card, rooms.value(room.second)));
        row.set(u"f_fjd16"_s, hxNumberText(card, kind.exchange.usedArea));
        row.set(u"f_fjd18"_s, DateNumber(card.text(kind.exchange.accountDate)));
        row.set(u"f_fjd19"_s, u"0"_s);
        row.set(u"f_fjs1"_s, QString());
        row.set(u"f_fjs2"_s, u"购置"_s);
        row.set(u"f_fjs3"_s, card.text(kind.finance.titleHolder));
        row.set(u"f_fjs8"_s, u"坐落地址："_s + card.text(kind.finance.location));
        row.set(u"f_fjs11"_s, u"01"_s);
        writer.add(std::move(row));
        writer.cardDone(u"房屋"_s, ++index, int(rows.cards.size()));
    }
}

void hxLand(const db::Database &main, HxCardWriter &writer)
{
    const HxKindRows rows = hxKindRows(main, u"land"_s, writer.unit().code, false);
    const AssetKind &kind = *rows.kind;
    int index = 0;
    for (const HxSource &card : rows.cards) {
        HxRow row = hxEstateRow(writer, rows, card, HxCardKind::Land, card.stored(kind.value));
        const QString area = NormalizeNumberStr(DefaultedText(card.text(kind.count)));
        row.set(u"f_pzh"_s, DefaultedText(card.text(kind.finance.voucher)));
        row.set(u"f_rztzh"_s, u"0"_s);
        row.set(u"f_zjbm"_s, writer.dictionaries().changeMode(card.text(kind.exchange.acquisition).trimmed()));
        row.set(u"f_ytbm"_s, writer.dictionaries().use(card.text(kind.finance.landUse)));
        row.set(u"f_zbg"_s, QString());
        row.set(u"f_jbr"_s, QString());
        row.set(u"f_dw"_s, u"块"_s);
        row.set(u"f_zbh"_s, u"0"_s);
        row.set(u"f_hxzl"_s, u"01"_s);
        row.set(u"f_fjd1"_s, u"0"_s);
        row.set(u"f_fjd3"_s, u"0"_s);
        row.set(u"f_fjd7"_s, area);
        row.set(u"f_fjd11"_s, area);
        row.set(u"f_fjd13"_s, hxNumberText(card, kind.exchange.certificate));
        row.set(u"f_fjs2"_s, u"01"_s);
        row.set(u"f_fjs3"_s, card.text(kind.unitNameColumn));
        row.set(u"f_fjs8"_s, u"坐落地址："_s + card.text(kind.placeColumn));
        writer.add(std::move(row));
        writer.cardDone(u"土地"_s, ++index, int(rows.cards.size()));
    }
}

// How a quantity kind's cards are written: its code kinds and category, which texts and dates
// it takes, and when its disposal records become cards of their own.
enum class HxRecordRule {
    CountChanged,            // the present count differs from the registered one, as texts
    CountChangedInValue,     // the same, compared as numbers
    Disposed,                // the card is disposed
    CountChangedOrDisposed,  // either (furniture, whose cards in service are copied as a whole)
};
struct HxQuantityKind {
    QString category;             // of the status text
    HxCardKind inService = HxCardKind::Bedding;
    HxCardKind record = HxCardKind::BeddingRecord;
    QString hxClass = QStringLiteral("11");
    HxRecordRule records = HxRecordRule::CountChanged;
    bool furniture = false;       // maker, model, purchase and account dates, warranty number
    bool changeModeFromCard = false;
    bool boughtDates = false;     // purchase and first-use dates from the acquisition day (books)
    bool entryDateNumber = false; // f_fjd18 from the entry date
    bool bookTexts = false;       // f_fjs4, f_fjs8, f_fjs9 and the remark in f_clsm
    bool priceIsAmount = false;   // the price written in service is the amount (animals and plants)
    bool recordAtUnitPrice = false;   // a record's amount is its unit price column (animals and plants)
    QString fixedPlace;           // "*" for relics
    QString fixedMeasure;         // "册", "件"; empty: the card's own
};

bool hxWritesRecords(const HxQuantityKind &how, const AssetKind &kind, const HxSource &card)
{
    const QString present = card.text(kind.count), registered = card.text(kind.registeredCount);
    const bool disposed = card.text(kind.stateColumn) == u"1"_s;
    switch (how.records) {
    case HxRecordRule::CountChanged: return present != registered;
    case HxRecordRule::CountChangedInValue: return FigureOrZero(present) != FigureOrZero(registered);
    case HxRecordRule::Disposed: return disposed;
    case HxRecordRule::CountChangedOrDisposed: return present != registered || disposed;
    }
    return false;
}

void hxQuantityCards(const HxKindRows &rows, HxCardWriter &writer, const HxQuantityKind &how)
{
    const AssetKind &kind = *rows.kind;
    const AssetDisposals &d = kind.disposals;
    const QString place = kind.finance.place.isEmpty() ? kind.placeColumn : kind.finance.place;
    int index = 0;
    for (const HxSource &card : rows.cards) {
        const QString remark = card.text(kind.exchange.remark);
        HxRow row = hxCardBase(writer.unit(), remark);
        const QString no = card.text(kind.codeColumn);
        const QString id = card.text(kind.finance.rowKey);
        row.set(u"f_flbm"_s, GetBmbm(writer.classOf(kind, card)));
        row.set(u"f_gg"_s, how.furniture ? card.text(hxStandardColumn(kind)) : QString());
        row.set(u"f_cj"_s, how.furniture ? card.text(kind.exchange.maker) : QString());
        row.set(u"f_gys"_s, how.furniture ? card.text(kind.exchange.maker) : QString());
        row.set(u"f_fph"_s, rows.invoice(card));
        row.set(u"f_pzh"_s, DefaultedText(rows.voucher(card)));
        row.set(u"f_zjbm"_s, writer.dictionaries().changeMode(how.changeModeFromCard ? card.text(kind.finance.changeMode)
                                                                                         : QString()));
        row.set(u"f_ytbm"_s, writer.dictionaries().use(u"事业"_s));
        row.set(u"f_cfdd"_s, how.fixedPlace.isEmpty() ? card.text(place) : how.fixedPlace);
        row.set(u"f_zkbm"_s, writer.dictionaries().condition(card.text(kind.exchange.condition)));
        const QString first = ParseCardDate(DefaultedText(card.text(how.boughtDates || how.furniture
                                                                        ? kind.exchange.acquired
                                                                        : kind.dateColumn)));
        row.set(u"f_gzrq"_s, first);
        row.set(u"f_qyrq"_s, how.furniture ? ParseCardDate(DefaultedText(card.text(kind.exchange.accountDate))) : first);
        row.set(u"f_rzrq"_s, hxSourceDay(card.text(kind.dateColumn)));
        row.set(u"f_dw"_s, how.fixedMeasure.isEmpty() ? card.text(kind.measureColumn) : how.fixedMeasure);
        row.set(u"f_zbh"_s, card.stored(kind.finance.rowKey));
        row.set(u"f_hxzl"_s, how.hxClass);
        if (how.furniture)
            row.set(u"f_fjd18"_s, DateNumber(card.text(kind.finance.warrantyDate)));
        else if (how.entryDateNumber)
            row.set(u"f_fjd18"_s, DateNumber(card.text(kind.dateColumn)));
        row.set(u"f_fjs7"_s, rows.name(card));
        row.set(u"f_clsm"_s, how.bookTexts ? remark : QString());
        if (how.bookTexts) {
            row.set(u"f_fjs4"_s, u"01"_s);
            row.set(u"f_fjs8"_s, QString());
            row.set(u"f_fjs9"_s, QString());
        }
        row.set(u"f_bxdh"_s, QString());
        row.set(u"f_rztzh"_s, u"0"_s);
        row.set(u"f_cztzh"_s, rows.voucher(card));
        row.set(u"f_fjd27"_s, card.figure(kind.value));

        if (!how.furniture && card.text(kind.stateColumn) == u"0"_s) {
            HxRow service = row;
            service.set(u"f_bm"_s, HxCardCode(how.inService, {{}, writer.unit().code, no, id}));
            service.set(u"f_initsl"_s, card.stored(kind.count));
            service.set(u"f_initje"_s, card.stored(kind.value));
            const QString price = how.priceIsAmount || kind.unitPrice.isEmpty() ? kind.value : kind.unitPrice;
            hxInService(service, card.stored(price), card.stored(kind.count), card.stored(kind.value));
            writer.add(std::move(service));
        }
        if (hxWritesRecords(how, kind, card)) {
            // Records are numbered in their table's row order.
            const QString recordValue = how.recordAtUnitPrice && !d.unitPrice.isEmpty() ? d.unitPrice : d.value;
            int n = 0;
            for (const HxSource &record : rows.recordsOf(card)) {
                HxRow written = row;
                written.set(u"f_bm"_s, HxCardCode(how.record, {{}, writer.unit().code, no, id, ++n}));
                written.set(u"f_initsl"_s, record.stored(d.count));
                written.set(u"f_initje"_s, record.stored(recordValue));
                hxDisposed(written, kind, &record);
                writer.add(std::move(written));
            }
        }
        writer.cardDone(how.category, ++index, int(rows.cards.size()));
    }
}

void hxFurnitureInService(const HxKindRows &rows, HxCardWriter &writer)
{
    writer.status(u"正在处理家具数据...！"_s);
    const AssetKind &kind = *rows.kind;
    for (const HxSource &card : rows.cards) {
        if (card.text(kind.stateColumn) != u"0"_s)
            continue;
        HxRow row = hxCopiedRow(writer, rows, card, writer.classOf(kind, card),
                                      hxSourceDay(card.text(kind.dateColumn)));
        row.set(u"f_bm"_s, HxCardCode(HxCardKind::Furniture, {{}, writer.unit().code, card.text(kind.codeColumn),
                                                                   card.text(kind.finance.rowKey)}));
        row.set(u"f_cfdd"_s, card.text(kind.placeColumn));
        row.set(u"f_dw"_s, card.text(kind.measureColumn));
        row.set(u"f_zbh"_s, card.stored(kind.finance.rowKey));
        row.set(u"f_hxzl"_s, u"11"_s);
        row.set(u"f_sl"_s, card.stored(kind.count));
        row.set(u"f_dj"_s, card.stored(kind.unitPrice));
        row.set(u"f_je"_s, card.stored(kind.value));
        writer.add(std::move(row));
    }
    writer.status(u"正在结束家具数据...！"_s);
}

QList<HxRow> hxUnitCards(const db::Database &main, const UnitScope &scope, const HxUnit &unit, const HxCardRun &run,
                         const std::function<void(const QString &)> &progress)
{
    scope.require(unit.code);
    static const HxDictionaries none;
    HxCardRun withDictionaries = run;
    if (!withDictionaries.dictionaries)
        withDictionaries.dictionaries = &none;
    HxCardWriter writer(unit, withDictionaries, progress);
    hxEquipment(main, writer);
    hxHouses(main, writer);
    const HxKindRows furniture = hxKindRows(main, u"furniture"_s, unit.code, true, true);
    hxFurnitureInService(furniture, writer);
    // Furniture: only the disposal records of cards whose count changed or that are disposed.
    hxQuantityCards(furniture, writer,
                    {.category = u"家具"_s, .inService = HxCardKind::Furniture,
                     .record = HxCardKind::FurnitureRecord, .records = HxRecordRule::CountChangedOrDisposed,
                     .furniture = true, .changeModeFromCard = true});
    hxQuantityCards(hxKindRows(main, u"clothing"_s, unit.code, false), writer,
                    {.category = u"被服"_s, .entryDateNumber = true});
    hxQuantityCards(hxKindRows(main, u"things"_s, unit.code, false), writer,
                    {.category = u"动植物"_s, .inService = HxCardKind::Things,
                     .record = HxCardKind::ThingsRecord, .records = HxRecordRule::Disposed, .entryDateNumber = true,
                     .priceIsAmount = true, .recordAtUnitPrice = true});
    hxLand(main, writer);
    hxQuantityCards(hxKindRows(main, u"books"_s, unit.code, true), writer,
                    {.category = u"图书"_s, .inService = HxCardKind::Book,
                     .record = HxCardKind::BookRecord, .hxClass = u"10"_s,
                     .records = HxRecordRule::CountChangedInValue, .changeModeFromCard = true,
                     .boughtDates = true, .bookTexts = true, .fixedMeasure = u"册"_s});
    hxQuantityCards(hxKindRows(main, u"relics"_s, unit.code, false), writer,
                    {.category = u"设备文物"_s, .inService = HxCardKind::Relic,
                     .record = HxCardKind::RelicRecord, .hxClass = u"10"_s,
                     .records = HxRecordRule::CountChangedInValue, .bookTexts = true, .fixedPlace = u"*"_s,
                     .fixedMeasure = u"件"_s});
    return writer.take();
}

}  // namespace

QList<QVariantMap> UnitCardRows(const db::Database &main, const UnitScope &scope, const HxUnit &unit,
                                const HxCardRun &run, const std::function<void(const QString &)> &progress)
{
    QList<QVariantMap> out;
    for (const HxRow &row : hxUnitCards(main, scope, unit, run, progress))
        out.append(row.toMap());
    return out;
}

void CollectUnitCards(const db::Database &main, const UnitScope &scope, const HxUnit &unit, const HxCardRun &run,
                      HxRows &rows, const std::function<void(const QString &)> &progress)
{
    for (HxRow &row : hxUnitCards(main, scope, unit, run, progress))
        rows.add(std::move(row));
}

}  // namespace quorin::financeexchange
