/*
 * Builds the t_zckp rows of one unit from its asset cards and disposal records. hxUnitCards checks
 * the unit against the scope, opens one reading transaction and runs the converters one after
 * another, and their order is the order of the rows. A converter reads its source rows as
 * HxSource, fills an HxCardRow column by column and hands it to the one HxCardWriter they all
 * share. Many columns are first filled with a common value and then set again by the converter, so
 * the order of the set calls matters. The two functions at the end differ only in how they deliver
 * the finished rows.
 */
#include "financeexchange/logic/HuaxingCards.h"

#include <QDate>
#include <QSqlQuery>
#include <array>
#include <memory>
#include <stdexcept>

#include "core/data/AssetKinds.h"
#include "core/data/UnitScope.h"
#include "core/util/Text.h"
#include "financeexchange/logic/TaskValues.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

namespace {

// Goes into f_shr and f_secondshr of each row started by hxCardBase, and into f_bfr when
// hxDisposed fills the row. Disposed cards built by hxCopiedRow carry a different text in f_bfr.
const QString kHxManager = u"系统管理员"_s;
// A card in service carries this fixed day in f_bfrq rather than an empty value. hxCopiedRow
// writes it for disposed cards too, and hxEquipment then replaces it for those.
const QString kHxInService = u"1900-01-01"_s;

// The card table's columns the converters write, by place in its layout (resolved once): the
// rows are built positionally.
#define QUORIN_HX_CARD_COLUMNS(X) \
    X(f_bf) X(f_bfr) X(f_bfrq) X(f_bfyy) X(f_bm) X(f_bmbm) X(f_bxdh) X(f_bz) X(f_cfdd) X(f_cj) X(f_clsm) \
    X(f_codebm) X(f_cztzh) X(f_db) X(f_dj) X(f_dw) X(f_dwbm) X(f_fbg) X(f_fjd1) X(f_fjd2) X(f_fjd3) X(f_fjd4) \
    X(f_fjd5) X(f_fjd6) X(f_fjd7) X(f_fjd8) X(f_fjd9) X(f_fjd10) X(f_fjd11) X(f_fjd12) X(f_fjd13) X(f_fjd14) \
    X(f_fjd15) X(f_fjd16) X(f_fjd17) X(f_fjd18) X(f_fjd19) X(f_fjd20) X(f_fjd23) X(f_fjd26) X(f_fjd27) X(f_fjs1) \
    X(f_fjs2) X(f_fjs3) X(f_fjs4) X(f_fjs5) X(f_fjs6) X(f_fjs7) X(f_fjs8) X(f_fjs9) X(f_fjs10) X(f_fjs11) \
    X(f_fjs13) X(f_fjs14) X(f_fjs15) X(f_fjs16) X(f_fjs17) X(f_flbm) X(f_fph) X(f_gg) X(f_gys) X(f_gzrq) \
    X(f_hxzl) X(f_initje) X(f_initsl) X(f_jbr) X(f_je) X(f_nr1) X(f_nr2) X(f_nr3) X(f_pkpybz) X(f_pzh) X(f_qyrq) \
    X(f_rzfs) X(f_rzrq) X(f_rztzh) X(f_secondsh) X(f_secondshr) X(f_sh) X(f_shr) X(f_sl) X(f_ytbm) X(f_zbg) \
    X(f_zbh) X(f_zjbm) X(f_zkbm)
// The column list expands twice: here into enumerators, and in hxCardPlaces into the same names as
// text. An enumerator's number is therefore also the index of its name. A new column is added to
// the list alone, and it has to exist in the table's layout. Count must stay last, because it
// sizes the array of places.
enum class Zc : int {
#define QUORIN_HX_NAME(name) name,
    QUORIN_HX_CARD_COLUMNS(QUORIN_HX_NAME)
#undef QUORIN_HX_NAME
        Count
};

// The reference is bound on the first call and kept, so the layout is looked up once however many
// rows are built.
const HxLayout &hxCardLayout()
{
    static const HxLayout &layout = HuaxingLayout(u"t_zckp"_s);
    return layout;
}

// Gives the place in the layout for each Zc value. The lambda runs once, on the first call: f_bf
// is enumerator 0, so out[0] receives the place the layout holds for "f_bf".
const std::array<int, int(Zc::Count)> &hxCardPlaces()
{
    static const std::array<int, int(Zc::Count)> places = [] {
        std::array<int, int(Zc::Count)> out{};
        const QStringList names = {
#define QUORIN_HX_TEXT(name) QStringLiteral(#name),
            QUORIN_HX_CARD_COLUMNS(QUORIN_HX_TEXT)
#undef QUORIN_HX_TEXT
        };
        for (int i = 0; i < int(Zc::Count); ++i) {
            const auto found = hxCardLayout().at.constFind(names.at(i));
            // A listed column that the layout lacks stops the run before any value can land in a
            // wrong place. The exception leaves the static uninitialised, so the next call tries
            // again.
            if (found == hxCardLayout().at.cend())
                throw std::logic_error("the card table has no column " + names.at(i).toStdString());
            out[size_t(i)] = *found;
        }
        return out;
    }();
    return places;
}
#undef QUORIN_HX_CARD_COLUMNS

// A card row over the card table's layout.
class HxCardRow {
public:
    HxCardRow() : m_row(hxCardLayout()) {}
    void set(Zc column, QVariant value) { m_row.setAt(hxCardPlaces()[size_t(column)], std::move(value)); }
    QVariant value(Zc column) const { return m_row.valueAt(hxCardPlaces()[size_t(column)]); }
    // Moves the row out, so the object must not be set or read afterwards.
    HxRow take() { return std::move(m_row); }

private:
    HxRow m_row;
};

// The columns a read took, by name, shared by its rows.
struct HxRead {
    // The order of the select list. The numbers in `at` index both this list and the values of
    // each row, so the two are filled together in hxRead.
    QStringList names;
    QHash<QString, int> at;
};

// One row of a card or disposal table: the columns its read named, by place. Columns are named by
// the kind's description; a role the kind does not have reads as empty.
class HxSource {
public:
    // A default-made row has no column list, so no named column may be asked of it.
    HxSource() = default;
    HxSource(std::shared_ptr<const HxRead> read, QVariantList values)
        : m_read(std::move(read)), m_values(std::move(values))
    {
    }
    QString text(const QString &column) const { return value(column).toString(); }
    // The value as stored: an empty or missing value stays an empty text.
    QVariant stored(const QString &column) const
    {
        // A null becomes an empty text, while any other value keeps the type it was read with.
        // figure() instead goes through the text and yields a number.
        const QVariant found = value(column);
        return found.isNull() ? QVariant(QString()) : found;
    }
    double figure(const QString &column) const { return FigureOrZero(text(column)); }

private:
    QVariant value(const QString &column) const
    {
        // An empty name stands for a role the kind lacks and gives a null value, so text() returns
        // an empty string. A name that was given but not selected is a programming error and
        // throws. A converter that starts using another role therefore needs it added to
        // hxCardColumns, or to the disposal columns in hxKindRows.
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
    // Several roles of a kind may name the same column. It is selected once and all of them find
    // the same place: {a, empty, b, a} gives the names a, b at places 0 and 1.
    for (const QString &column : columns)
        if (!column.isEmpty() && !read->at.contains(column)) {
            read->at.insert(column, int(read->names.size()));
            read->names << column;
        }
    const std::shared_ptr<const HxRead> shared = read;
    const int width = int(read->names.size());
    // `from` carries everything after the keyword, including conditions and order, and `params`
    // fills its question marks in sequence. Both parts go in through one arg call, so a percent
    // sign followed by a digit inside them is not replaced again.
    const QString sql = u"select %1 from %2"_s.arg(read->names.join(u", "_s), from);
    QList<HxSource> rows;
    const bool native = main.eachNativeRow(sql, params, [&](const db::NativeRow &row) {
        QVariantList values;
        values.reserve(width);
        for (int i = 0; i < width; ++i)
            values << row.value(i);
        rows.append(HxSource(shared, std::move(values)));
    });
    // When the native reader declines, the same statement runs through QSqlQuery and appends to
    // the same list. This relies on the native reader having delivered no rows when it returns
    // false, or they would appear twice.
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
    // The one select list for cards, used by hxKindRows and by the accessory read in hxEquipment.
    // Empty roles and repeated columns may stand in it, since hxRead drops them.
    const AssetExchange &x = kind.exchange;
    const AssetFinance &f = kind.finance;
    QStringList columns = {kind.codeColumn, kind.nameColumn, kind.unitNameColumn, kind.dateColumn, kind.stateColumn,
                           kind.placeColumn, kind.measureColumn, kind.voucherColumn, kind.invoiceColumn,
                           kind.modelColumn, kind.count, kind.value, kind.registeredCount, kind.unitPrice,
                           kind.elevenClassColumn, kind.nationalClass, kind.educationClass,
                           x.remark, x.standard, x.maker, x.condition, x.acquired, x.accountDate, x.certificate,
                           x.buildingUse, x.usedArea, x.acquisition, x.plate, x.engineNumber, x.chassisNumber,
                           f.rowKey, f.changeMode, f.warrantyDate, f.certificateDate, f.certificateNumber,
                           f.vehicleUser, f.accessoryNumber, f.place, f.conversionPlace, f.location, f.titleHolder,
                           f.landArea, f.useArea, f.buildingArea, f.voucher, f.landUse,
                           kind.vehicles.use, kind.vehicles.model, kind.vehicles.displacement, kind.vehicles.mileage};
    columns += f.roomAreas;
    return columns;
}

// A card's own date as the source rules read it: a calendar date as it is, else "2000-01-31".
QString hxSourceDay(const QString &text)
{
    const QDate day = CardDay(text);
    return day.isValid() ? day.toString(Qt::ISODate) : u"2000-01-31"_s;
}

// f_gg is filled from the kind's standard column, or from its model column when it has no
// standard.
QString hxStandardColumn(const AssetKind &kind)
{
    return kind.exchange.standard.isEmpty() ? kind.modelColumn : kind.exchange.standard;
}

// The education class needs both the Sixteen scheme and a kind that has such a column. In every
// other case the national class is taken, so a kind without an education class still gets a code
// under Sixteen.
QString hxClassColumn(const AssetKind &kind, ClassScheme scheme)
{
    return scheme == ClassScheme::Sixteen && !kind.educationClass.isEmpty() ? kind.educationClass
                                                                             : kind.nationalClass;
}

// The kind's cards of the unit, and their disposal records by card number in row order.
struct HxKindRows {
    // Borrowed from the kind descriptions, not owned. It must be set before the text and record
    // methods are used, since they find their columns through it.
    const AssetKind *kind = nullptr;
    QList<HxSource> cards;
    // Filled only when the kind has a disposal table. Each list keeps the order of the record's
    // row key, which matters because callers take the first record or number them in sequence.
    QHash<QString, QList<HxSource>> disposals;
    // The card's texts under the source rules: the name at 25 characters, voucher and invoice
    // at 10, for the kinds whose cards carry free texts there.
    bool cutTexts = false;
    // With cutTexts a name of 30 characters keeps its first 25, and a shorter one stays whole.
    // Equipment, furniture and books are read this way.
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
    // Returns a reference in both cases, to the stored list or to one shared empty list. Callers
    // keep pointers to its first record, which stay valid only while this object lives and its
    // records are unchanged.
    const QList<HxSource> &recordsOf(const HxSource &card) const
    {
        static const QList<HxSource> none;
        const auto found = disposals.constFind(card.text(kind->codeColumn));
        return found == disposals.cend() ? none : *found;
    }
};

// The cards in service (held: in use or idle) or disposed of, or with everyState the cards in any
// state.
HxKindRows hxKindRows(const db::Database &main, const QString &key, const QString &unit, bool cutTexts,
                      bool everyState = false)
{
    HxKindRows rows;
    rows.kind = &KindOf(key);
    rows.cutTexts = cutTexts;
    const AssetKind &kind = *rows.kind;
    // The condition text is placed directly after the unit's question mark. With everyState it is
    // left out, and the caller has to tell the states apart itself, as hxEquipment and
    // hxFurnitureInService do.
    const QString states = everyState ? QString() : kind.cardsIn(CardSet::HeldOrDisposed, {});
    rows.cards = hxRead(main, hxCardColumns(kind),
                        u"%1 where %2=?%3 order by %4"_s.arg(
                            kind.table, kind.unitColumn, states,
                            kind.finance.rowKey.isEmpty() ? kind.codeColumn : kind.finance.rowKey),
                        {unit});
    const AssetDisposals &d = kind.disposals;
    // A kind without a disposal table simply has no records. recordsOf then gives the empty list,
    // and a disposed card falls back to the values its converter uses when there is no record.
    if (d.table.isEmpty())
        return rows;
    QString sql = u"%1 where %2=?"_s.arg(d.table, d.unitColumn);
    QVariantList params = {unit};
    // A disposal table with a kind column is narrowed to this kind's records. The condition
    // follows the unit's, so its value must also come second in the parameters.
    if (!d.kindColumn.isEmpty()) {
        sql += u" and %1=?"_s.arg(d.kindColumn);
        params.append(d.kindValue);
    }
    // Ordering by card code and then by row key puts the records of one card in row-key order. The
    // appends below keep that order inside each list.
    sql += u" order by %1, %2"_s.arg(d.codeColumn, d.rowKey);
    const QStringList columns = {d.codeColumn, d.count, d.value, d.unitPrice, kind.exchange.disposalDate,
                                 kind.exchange.disposalRemark};
    for (const HxSource &record : hxRead(main, columns, sql, params))
        rows.disposals[record.text(d.codeColumn)].append(record);
    return rows;
}

// The columns every card written one by one carries.
HxCardRow hxCardBase(const HxUnit &unit, const QString &remark)
{
    // The starting point of every row, including those of hxCopiedRow. Converters set their own
    // columns on top and may replace these: hxLand empties f_zbg and f_jbr again.
    HxCardRow row;
    row.set(Zc::f_bmbm, u"01"_s);
    row.set(Zc::f_zbg, u"001"_s);
    row.set(Zc::f_fbg, u"001"_s);
    row.set(Zc::f_jbr, u"001"_s);
    row.set(Zc::f_sh, 1);
    row.set(Zc::f_shr, kHxManager);
    row.set(Zc::f_secondsh, 1);
    row.set(Zc::f_secondshr, kHxManager);
    row.set(Zc::f_dwbm, unit.levelCode);
    row.set(Zc::f_rzfs, u"01"_s);
    row.set(Zc::f_pkpybz, u"01"_s);
    row.set(Zc::f_fjs6, u"01"_s);
    row.set(Zc::f_codebm, QString());
    row.set(Zc::f_bz, remark);
    return row;
}

// Sets the same eight columns as hxDisposed, so a row that takes its state from this pair needs
// one call of either. Price, count and amount are left to the caller because they differ by kind:
// a house passes a count of 1, a vehicle its own count.
void hxInService(HxCardRow &row, const QVariant &price, const QVariant &count, const QVariant &amount)
{
    row.set(Zc::f_bf, 0);
    row.set(Zc::f_bfr, QString());
    row.set(Zc::f_bfrq, kHxInService);
    row.set(Zc::f_bfyy, QString());
    row.set(Zc::f_db, 0);
    row.set(Zc::f_dj, price);
    row.set(Zc::f_sl, count);
    row.set(Zc::f_je, amount);
}

// Disposed: from the disposal record when there is one (a card without one is disposed on
// 2000-01-01 for no reason given).
void hxDisposed(HxCardRow &row, const AssetKind &kind, const HxSource *record)
{
    // Price, count and amount become zero, while f_initsl and f_initje, set by the caller, keep
    // the figures from before the disposal. A record must come from the disposal read of the same
    // kind, since its columns are looked up by that kind's description.
    row.set(Zc::f_bf, 1);
    row.set(Zc::f_bfr, kHxManager);
    row.set(Zc::f_bfrq, DateOrDefault(record ? record->text(kind.exchange.disposalDate) : QString()));
    row.set(Zc::f_bfyy, record ? record->text(kind.exchange.disposalRemark) : QString());
    row.set(Zc::f_db, 4);
    row.set(Zc::f_dj, 0);
    row.set(Zc::f_sl, 0);
    row.set(Zc::f_je, 0);
}

// Holds references to the unit, the run and the progress function, so all three must outlive it.
// The run's dictionaries must not be null, because dictionaries() dereferences the pointer;
// hxUnitCards sees to that before it makes the writer.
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
        // An empty progress function is allowed, and the text is then dropped.
        if (m_progress)
            m_progress(text);
    }
    void cardDone(const QString &category, int index, int count) const
    {
        // The index counts from 1. With 1200 cards the status is sent at 500, 1000 and 1200, so a
        // long run does not report every card and the last one is still shown.
        if (index % 500 == 0 || index == count)
            status(u"正在处理%1类数据，共 %2 条，正在处理第 %3 条记录！"_s.arg(category).arg(count).arg(index));
    }
    void add(HxCardRow row) { m_rows.append(row.take()); }
    // Moves the collected rows out and is meant as the last call on the writer.
    QList<HxRow> take() { return std::move(m_rows); }

private:
    const HxUnit &m_unit;
    const HxCardRun &m_run;
    const std::function<void(const QString &)> &m_progress;
    QList<HxRow> m_rows;
};

// The columns of the equipment, accessory and furniture rows copied as a whole: the class code
// as it is, fixed codes, and the figures of a card in service or disposed as its sign says (its
// condition "01" for a card in use, "04" for any other).
HxCardRow hxCopiedRow(const HxCardWriter &writer, const HxKindRows &rows, const HxSource &card,
                        const QString &classCode, const QString &day)
{
    // Leaves f_bm, f_cfdd, f_dw, f_zbh, f_hxzl and the present figures f_sl, f_dj and f_je to the
    // caller, because equipment, accessories and furniture take them from different places. The
    // caller also supplies the day, as the replacement for an unreadable date is not the same for
    // all of them.
    const AssetKind &kind = *rows.kind;
    const QString remark = card.text(kind.exchange.remark);
    HxCardRow row = hxCardBase(writer.unit(), remark);
    row.set(Zc::f_flbm, classCode);
    row.set(Zc::f_gg, card.text(hxStandardColumn(kind)));
    row.set(Zc::f_cj, card.text(kind.exchange.maker));
    row.set(Zc::f_fph, rows.invoice(card));
    row.set(Zc::f_pzh, u"0"_s);
    row.set(Zc::f_zjbm, u"16"_s);
    row.set(Zc::f_ytbm, u"05"_s);
    const QString sign = card.text(kind.stateColumn);
    row.set(Zc::f_zkbm, kind.stateIn(CardSet::InUse, sign) ? u"01"_s : u"04"_s);
    for (const Zc column : {Zc::f_gzrq, Zc::f_rzrq, Zc::f_qyrq})
        row.set(column, day);
    row.set(Zc::f_initsl, card.stored(kind.count));
    row.set(Zc::f_initje, card.stored(kind.value));
    row.set(Zc::f_fjd27, card.stored(kind.value));
    for (const Zc column : {Zc::f_nr1, Zc::f_nr2, Zc::f_nr3, Zc::f_gys, Zc::f_bxdh, Zc::f_cztzh, Zc::f_bfyy})
        row.set(column, QString());
    row.set(Zc::f_clsm, remark);
    row.set(Zc::f_fjd18, u"0"_s);
    row.set(Zc::f_fjs7, rows.name(card));
    row.set(Zc::f_rztzh, u"0"_s);
    // f_bf takes the card's own state text here, where hxInService and hxDisposed write 0 and 1.
    row.set(Zc::f_bf, sign);
    const bool disposed = kind.stateIn(CardSet::Disposed, sign);
    row.set(Zc::f_bfr, disposed ? u"报废管理员"_s : QString());
    row.set(Zc::f_db, disposed ? u"4"_s : u"0"_s);
    // Stays as it is for accessories and furniture, which reach this function only when held.
    // hxEquipment sets the disposal day over it for its disposed cards.
    row.set(Zc::f_bfrq, kHxInService);
    return row;
}

void hxEquipment(const db::Database &main, HxCardWriter &writer)
{
    const HxUnit &unit = writer.unit();
    // Read in every state because equipment other than vehicles is copied whatever its state.
    // Vehicles are narrowed to held or disposed ones in the loop below.
    const HxKindRows rows = hxKindRows(main, u"equipment"_s, unit.code, true, true);
    const AssetKind &kind = *rows.kind;
    // The kind's own description names its additions, and the plain accessories kind is used when
    // it lists none.
    const AssetKind &parts = KindOf(kind.additions.isEmpty() ? u"accessories"_s : kind.additions.first().kind);
    // Accessories in service (held): their value adds to a vehicle's, and those of other equipment
    // are cards of their own.
    const QList<HxSource> accessories = hxRead(
        main, hxCardColumns(parts), u"%1 where %2=?%3 order by %4, %5"_s.arg(
                  parts.table, parts.unitColumn, parts.heldCondition({}), parts.codeColumn,
                  parts.finance.accessoryNumber.isEmpty() ? parts.codeColumn : parts.finance.accessoryNumber),
        {unit.code});
    // The sum of held accessories by the card number they belong to; a number not yet seen starts
    // at zero. Two accessories of 300 and 200 under one number give 500. The sum is kept for all
    // numbers, but only the vehicle loop looks it up.
    QHash<QString, double> accessoryValue;
    for (const HxSource &part : accessories)
        accessoryValue[part.text(parts.codeColumn)] += part.figure(parts.value);

    writer.status(u"正在处理设备数据...！"_s);
    // Points into rows.cards, which is constant and lives to the end of this function, so the
    // pointers stay valid. Vehicles are set aside here and written after the other equipment and
    // the accessories.
    QList<const HxSource *> vehicles;
    for (const HxSource &card : rows.cards) {
        const QString class11 = card.text(kind.elevenClassColumn);
        // Class "05" marks a vehicle. One that is neither held nor disposed is left out
        // altogether, since the continue applies to it as well.
        if (class11 == u"05"_s) {
            if (kind.stateIn(CardSet::HeldOrDisposed, card.text(kind.stateColumn)))
                vehicles.append(&card);
            continue;
        }
        HxCardRow row = hxCopiedRow(writer, rows, card, writer.classOf(kind, card),
                                      hxSourceDay(card.text(kind.dateColumn)));
        row.set(Zc::f_bm, HxCardCode(HxCardKind::Equipment, {class11, unit.code, card.text(kind.codeColumn),
                                                                   card.text(kind.finance.rowKey)}));
        row.set(Zc::f_cfdd, card.text(kind.placeColumn));
        row.set(Zc::f_dw, card.text(kind.measureColumn));
        row.set(Zc::f_zbh, card.stored(kind.finance.rowKey));
        row.set(Zc::f_hxzl, class11);
        const bool disposed = kind.stateIn(CardSet::Disposed, card.text(kind.stateColumn));
        if (disposed) {
            // The date of its first disposal record, else its own date.
            const QList<HxSource> &records = rows.recordsOf(card);
            row.set(Zc::f_bfrq, records.isEmpty() ? hxSourceDay(card.text(kind.dateColumn))
                                                       : records.first().text(kind.exchange.disposalDate));
        }
        // Price and amount both take the card's value here. For a disposed card all three become
        // zero, while f_initsl and f_initje from hxCopiedRow still show what it had.
        row.set(Zc::f_sl, disposed ? QVariant(0) : card.stored(kind.count));
        row.set(Zc::f_dj, disposed ? QVariant(0) : card.stored(kind.value));
        row.set(Zc::f_je, disposed ? QVariant(0) : card.stored(kind.value));
        writer.add(std::move(row));
    }
    // Carries only the kind, so that hxCopiedRow can read an accessory's name and invoice, here
    // uncut. It has no cards or records, which is enough because accessories are read from their
    // own list above.
    const HxKindRows partRows{&parts, {}, {}, false};
    for (const HxSource &part : accessories) {
        const QString class11 = part.text(parts.elevenClassColumn);
        // Accessories of class "05" get no row; the sums above carry their value into the vehicle.
        // The test looks at the accessory's own class, not at that of the card it belongs to.
        if (class11 == u"05"_s)
            continue;
        const QString date = part.text(parts.dateColumn);
        // An accessory without a calendar date gets 2000-12-31, where hxSourceDay would give
        // 2000-01-31, so that function cannot stand in here.
        const QDate day = CardDay(date);
        HxCardRow row = hxCopiedRow(writer, partRows, part, writer.classOf(parts, part),
                                      day.isValid() ? day.toString(Qt::ISODate) : u"2000-12-31"_s);
        row.set(Zc::f_bm, HxCardCode(HxCardKind::Accessory, {class11, unit.code, part.text(parts.codeColumn),
                                                                   part.text(parts.finance.accessoryNumber)}));
        row.set(Zc::f_cfdd, QString());
        row.set(Zc::f_dw, u"套"_s);
        row.set(Zc::f_zbh, part.stored(parts.finance.accessoryNumber));
        row.set(Zc::f_hxzl, class11);
        row.set(Zc::f_sl, part.stored(parts.count));
        row.set(Zc::f_dj, part.stored(parts.value));
        row.set(Zc::f_je, part.stored(parts.value));
        writer.add(std::move(row));
    }
    writer.status(u"正在结束设备数据...！"_s);

    int index = 0;
    for (const HxSource *card : vehicles) {
        const QString no = card->text(kind.codeColumn);
        // The vehicle's value includes its held accessories: 100000 with accessories of 500 is
        // written as 100500. The same sum goes into f_initje and f_fjd27, and into price and
        // amount while the vehicle is in service.
        const double value = card->figure(kind.value) + accessoryValue.value(no);
        const QString remark = card->text(kind.exchange.remark);
        HxCardRow row = hxCardBase(unit, remark);
        const QString bought = DateOrDefault(DefaultedText(card->text(kind.exchange.acquired)));
        row.set(Zc::f_bm, HxCardCode(HxCardKind::Vehicle, {{}, unit.code, no, card->text(kind.finance.rowKey)}));
        // Vehicles, estate and quantity kinds pass their class through GetBmbm, while rows from
        // hxCopiedRow carry the class as stored.
        row.set(Zc::f_flbm, GetBmbm(writer.classOf(kind, *card)));
        row.set(Zc::f_gg, card->text(hxStandardColumn(kind)));
        row.set(Zc::f_cj, card->text(kind.exchange.maker));
        row.set(Zc::f_fph, rows.invoice(*card));
        row.set(Zc::f_pzh, DefaultedText(rows.voucher(*card)));
        row.set(Zc::f_zjbm, writer.dictionaries().changeMode(card->text(kind.finance.changeMode)));
        row.set(Zc::f_ytbm, writer.dictionaries().use(card->text(kind.vehicles.use)));
        row.set(Zc::f_cfdd, card->text(kind.placeColumn));
        row.set(Zc::f_zkbm, writer.dictionaries().condition(card->text(kind.exchange.condition)));
        row.set(Zc::f_gzrq, bought);
        row.set(Zc::f_rzrq, hxSourceDay(card->text(kind.dateColumn)));
        row.set(Zc::f_qyrq, bought);
        row.set(Zc::f_initsl, card->figure(kind.count));
        row.set(Zc::f_dw, card->text(kind.measureColumn));
        row.set(Zc::f_initje, value);
        row.set(Zc::f_zbh, card->stored(kind.finance.rowKey));
        row.set(Zc::f_hxzl, u"05"_s);
        row.set(Zc::f_fjd1, NormalizeNumberStr(DefaultedText(card->text(kind.vehicles.displacement))));
        row.set(Zc::f_fjd2, NormalizeNumberStr(DefaultedText(card->text(kind.vehicles.mileage))));
        row.set(Zc::f_fjd17, DateNumber(card->text(kind.finance.certificateDate)));
        row.set(Zc::f_fjd18, DateNumber(card->text(kind.finance.warrantyDate)));
        row.set(Zc::f_fjs5, card->text(kind.finance.vehicleUser));
        row.set(Zc::f_fjs7, rows.name(*card));
        for (const Zc column : {Zc::f_fjs8, Zc::f_fjs10, Zc::f_fjs15})
            row.set(column, u"01"_s);
        row.set(Zc::f_fjs11, PlateText(card->text(kind.exchange.plate)));
        row.set(Zc::f_fjs13, card->text(kind.finance.certificateNumber));
        row.set(Zc::f_fjs14, card->text(kind.vehicles.model));
        row.set(Zc::f_fjs16, card->text(kind.exchange.engineNumber));
        row.set(Zc::f_fjs17, card->text(kind.exchange.chassisNumber));
        row.set(Zc::f_clsm, remark);
        row.set(Zc::f_gys, QString());
        row.set(Zc::f_bxdh, QString());
        row.set(Zc::f_rztzh, u"0"_s);
        row.set(Zc::f_cztzh, QString());
        row.set(Zc::f_fjd27, value);
        // The list holds only held or disposed vehicles, so the else branch means held. Without a
        // disposal record hxDisposed gets a null pointer and uses its defaults.
        if (kind.stateIn(CardSet::Disposed, card->text(kind.stateColumn))) {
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
HxCardRow hxEstateRow(const HxCardWriter &writer, const HxKindRows &rows, const HxSource &card, HxCardKind code,
                        const QVariant &value)
{
    // Takes the value from the caller because houses add their expansions to it and land does not.
    // hxHouses and hxLand fill in the remaining columns afterwards.
    const AssetKind &kind = *rows.kind;
    const QString remark = card.text(kind.exchange.remark);
    HxCardRow row = hxCardBase(writer.unit(), remark);
    const QString entered = DateOrDefault(DefaultedText(card.text(kind.dateColumn)));
    row.set(Zc::f_bm, HxCardCode(code, {{}, writer.unit().code, card.text(kind.codeColumn),
                                             card.text(kind.finance.rowKey)}));
    row.set(Zc::f_flbm, GetBmbm(writer.classOf(kind, card)));
    for (const Zc column : {Zc::f_gg, Zc::f_cj, Zc::f_fph, Zc::f_cfdd, Zc::f_nr1, Zc::f_nr2, Zc::f_nr3,
                                  Zc::f_cztzh})
        row.set(column, QString());
    row.set(Zc::f_zkbm, writer.dictionaries().condition(card.text(kind.exchange.condition)));
    row.set(Zc::f_gzrq, entered);
    row.set(Zc::f_qyrq, entered);
    row.set(Zc::f_rzrq, hxSourceDay(card.text(kind.dateColumn)));
    // A house or a piece of land counts as one, here and in the count passed to hxInService. Areas
    // go into columns of their own.
    row.set(Zc::f_initsl, 1);
    row.set(Zc::f_initje, value);
    row.set(Zc::f_fjd23, value);
    row.set(Zc::f_fjd27, value);
    for (const Zc column : {Zc::f_fjd2, Zc::f_fjd4, Zc::f_fjd5, Zc::f_fjd6, Zc::f_fjd10})
        row.set(column, u"0"_s);
    row.set(Zc::f_fjd17, DateNumber(card.text(kind.finance.certificateDate)));
    row.set(Zc::f_fjs7, card.text(kind.nameColumn));
    row.set(Zc::f_fjs9, u"01"_s);
    row.set(Zc::f_fjs13, card.text(kind.exchange.certificate));
    row.set(Zc::f_clsm, remark);
    if (kind.stateIn(CardSet::Disposed, card.text(kind.stateColumn))) {
        const QList<HxSource> &records = rows.recordsOf(card);
        hxDisposed(row, kind, records.isEmpty() ? nullptr : &records.first());
    } else {
        hxInService(row, value, 1, value);
    }
    // Reads back the amount set just above, so it has to follow the branch: the value for a card
    // in service, 0 for a disposed one.
    row.set(Zc::f_fjd26, row.value(Zc::f_je));
    return row;
}

// For columns that may be missing from a kind: an empty column name reads as empty text, and that
// is what gets normalised.
QString hxNumberText(const HxSource &card, const QString &column)
{
    return NormalizeNumberStr(card.text(column));
}

void hxHouses(const db::Database &main, HxCardWriter &writer)
{
    const HxKindRows rows = hxKindRows(main, u"buildings"_s, writer.unit().code, false);
    const AssetKind &kind = *rows.kind;
    const AssetKind &expansions = KindOf(kind.additions.isEmpty() ? u"expansions"_s : kind.additions.first().kind);
    // Held expansions summed by the house they belong to. Only the two columns needed are
    // selected, so nothing else can be read from these rows. A house of 800000 with expansions of
    // 50000 and 20000 is written with 870000.
    QHash<QString, double> added;
    for (const HxSource &expansion :
         hxRead(main, {expansions.codeColumn, expansions.value},
                u"%1 where %2=?%3"_s.arg(expansions.table, expansions.unitColumn, expansions.heldCondition({})),
                {writer.unit().code}))
        added[expansion.text(expansions.codeColumn)] += expansion.figure(expansions.value);
    int index = 0;
    for (const HxSource &card : rows.cards) {
        const double value = card.figure(kind.value) + added.value(card.text(kind.codeColumn));
        HxCardRow row = hxEstateRow(writer, rows, card, HxCardKind::House, value);
        row.set(Zc::f_pzh, DefaultedText(card.text(kind.voucherColumn)));
        row.set(Zc::f_rztzh, DefaultedText(card.text(kind.voucherColumn)));
        row.set(Zc::f_zjbm, writer.dictionaries().changeMode(card.text(kind.finance.changeMode)));
        row.set(Zc::f_ytbm, writer.dictionaries().use(card.text(kind.exchange.buildingUse)));
        row.set(Zc::f_dw, QString());
        row.set(Zc::f_zbh, card.stored(kind.finance.rowKey));
        row.set(Zc::f_hxzl, u"02"_s);
        row.set(Zc::f_fjd3, 0);
        row.set(Zc::f_fjd7, hxNumberText(card, kind.finance.landArea));
        row.set(Zc::f_fjd8, hxNumberText(card, kind.finance.useArea));
        row.set(Zc::f_fjd9, hxNumberText(card, kind.finance.buildingArea));
        row.set(Zc::f_fjd20, hxNumberText(card, kind.finance.buildingArea));
        // The room areas by use: machine rooms, meeting rooms, garages, canteens, power rooms.
        const QStringList &rooms = kind.finance.roomAreas;
        // The numbers are places in the kind's list of room areas: f_fjd12 takes place 1 and
        // f_fjd11 place 5. A shorter list gives an empty column name through value(), which reads
        // as empty instead of failing.
        const QList<QPair<Zc, int>> roomColumns = {
            {Zc::f_fjd11, 5}, {Zc::f_fjd12, 1}, {Zc::f_fjd13, 2}, {Zc::f_fjd14, 3}, {Zc::f_fjd15, 4}};
        for (const auto &room : roomColumns)
            row.set(room.first, hxNumberText(card, rooms.value(room.second)));
        row.set(Zc::f_fjd16, hxNumberText(card, kind.exchange.usedArea));
        row.set(Zc::f_fjd18, DateNumber(card.text(kind.exchange.accountDate)));
        row.set(Zc::f_fjd19, u"0"_s);
        row.set(Zc::f_fjs1, QString());
        row.set(Zc::f_fjs2, u"购置"_s);
        row.set(Zc::f_fjs3, card.text(kind.finance.titleHolder));
        row.set(Zc::f_fjs8, u"坐落地址："_s + card.text(kind.finance.location));
        row.set(Zc::f_fjs11, u"01"_s);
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
        HxCardRow row = hxEstateRow(writer, rows, card, HxCardKind::Land, card.stored(kind.value));
        // The count role of land holds its area. It fills f_fjd7 and f_fjd11, while the number of
        // pieces stays the 1 set by hxEstateRow.
        const QString area = NormalizeNumberStr(DefaultedText(card.text(kind.count)));
        row.set(Zc::f_pzh, DefaultedText(card.text(kind.finance.voucher)));
        row.set(Zc::f_rztzh, u"0"_s);
        // Trimmed before the lookup, so spaces around the stored text cannot affect which entry is
        // found.
        row.set(Zc::f_zjbm, writer.dictionaries().changeMode(card.text(kind.exchange.acquisition).trimmed()));
        row.set(Zc::f_ytbm, writer.dictionaries().use(card.text(kind.finance.landUse)));
        // Replaces the "001" that hxCardBase has put into these two columns, so both lines must
        // come after hxEstateRow.
        row.set(Zc::f_zbg, QString());
        row.set(Zc::f_jbr, QString());
        row.set(Zc::f_dw, u"块"_s);
        row.set(Zc::f_zbh, u"0"_s);
        row.set(Zc::f_hxzl, u"01"_s);
        row.set(Zc::f_fjd1, u"0"_s);
        row.set(Zc::f_fjd3, u"0"_s);
        row.set(Zc::f_fjd7, area);
        row.set(Zc::f_fjd11, area);
        row.set(Zc::f_fjd13, hxNumberText(card, kind.exchange.certificate));
        row.set(Zc::f_fjs2, u"01"_s);
        row.set(Zc::f_fjs3, card.text(kind.unitNameColumn));
        row.set(Zc::f_fjs8, u"坐落地址："_s + card.text(kind.placeColumn));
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
// The defaults are those of clothing, whose call names just its category and entryDateNumber;
// changing one changes that kind. The callers use designated initializers, which C++ requires in
// declaration order, so moving a field here means reordering it there too.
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
    // The way of comparing matters: "10" and "10.0" differ as texts and would write records under
    // CountChanged, but are equal as numbers under CountChangedInValue.
    const QString present = card.text(kind.count), registered = card.text(kind.registeredCount);
    const bool disposed = kind.stateIn(CardSet::Disposed, card.text(kind.stateColumn));
    switch (how.records) {
    case HxRecordRule::CountChanged: return present != registered;
    case HxRecordRule::CountChangedInValue: return FigureOrZero(present) != FigureOrZero(registered);
    case HxRecordRule::Disposed: return disposed;
    case HxRecordRule::CountChangedOrDisposed: return present != registered || disposed;
    }
    return false;
}

// Fills one row with what all rows of a card share, then copies it for the card in service and for
// each disposal record. A card may thus give no row, one or several: a held one registered with 10
// pieces, with 7 left and two records, gives three under CountChanged.
void hxQuantityCards(const HxKindRows &rows, HxCardWriter &writer, const HxQuantityKind &how)
{
    const AssetKind &kind = *rows.kind;
    const AssetDisposals &d = kind.disposals;
    // The first column the kind has wins: the conversion place, then the finance place, then the
    // ordinary place column. This depends on the kind alone, so it is settled before the loop.
    const QString place = !kind.finance.conversionPlace.isEmpty() ? kind.finance.conversionPlace
                          : kind.finance.place.isEmpty()             ? kind.placeColumn
                                                                     : kind.finance.place;
    int index = 0;
    for (const HxSource &card : rows.cards) {
        const QString remark = card.text(kind.exchange.remark);
        HxCardRow row = hxCardBase(writer.unit(), remark);
        const QString no = card.text(kind.codeColumn);
        const QString id = card.text(kind.finance.rowKey);
        row.set(Zc::f_flbm, GetBmbm(writer.classOf(kind, card)));
        row.set(Zc::f_gg, how.furniture ? card.text(hxStandardColumn(kind)) : QString());
        row.set(Zc::f_cj, how.furniture ? card.text(kind.exchange.maker) : QString());
        row.set(Zc::f_gys, how.furniture ? card.text(kind.exchange.maker) : QString());
        row.set(Zc::f_fph, rows.invoice(card));
        row.set(Zc::f_pzh, DefaultedText(rows.voucher(card)));
        // A kind that does not take its change mode from the card still asks the dictionary, with
        // an empty text, and writes whatever that gives.
        row.set(Zc::f_zjbm, writer.dictionaries().changeMode(how.changeModeFromCard ? card.text(kind.finance.changeMode)
                                                                                         : QString()));
        row.set(Zc::f_ytbm, writer.dictionaries().use(u"事业"_s));
        row.set(Zc::f_cfdd, how.fixedPlace.isEmpty() ? card.text(place) : how.fixedPlace);
        row.set(Zc::f_zkbm, writer.dictionaries().condition(card.text(kind.exchange.condition)));
        // Books and furniture start from the acquisition day, the other kinds from the card's date
        // column. Furniture then takes f_qyrq from its account date, while the rest use this same
        // day for both.
        const QString first = DateOrDefault(DefaultedText(card.text(how.boughtDates || how.furniture
                                                                        ? kind.exchange.acquired
                                                                        : kind.dateColumn)));
        row.set(Zc::f_gzrq, first);
        row.set(Zc::f_qyrq, how.furniture ? DateOrDefault(DefaultedText(card.text(kind.exchange.accountDate))) : first);
        row.set(Zc::f_rzrq, hxSourceDay(card.text(kind.dateColumn)));
        row.set(Zc::f_dw, how.fixedMeasure.isEmpty() ? card.text(kind.measureColumn) : how.fixedMeasure);
        row.set(Zc::f_zbh, card.stored(kind.finance.rowKey));
        row.set(Zc::f_hxzl, how.hxClass);
        // Kinds with neither flag, books and relics, leave f_fjd18 unset.
        if (how.furniture)
            row.set(Zc::f_fjd18, DateNumber(card.text(kind.finance.warrantyDate)));
        else if (how.entryDateNumber)
            row.set(Zc::f_fjd18, DateNumber(card.text(kind.dateColumn)));
        row.set(Zc::f_fjs7, rows.name(card));
        row.set(Zc::f_clsm, how.bookTexts ? remark : QString());
        if (how.bookTexts) {
            row.set(Zc::f_fjs4, u"01"_s);
            row.set(Zc::f_fjs8, QString());
            row.set(Zc::f_fjs9, QString());
        }
        row.set(Zc::f_bxdh, QString());
        row.set(Zc::f_rztzh, u"0"_s);
        row.set(Zc::f_cztzh, rows.voucher(card));
        row.set(Zc::f_fjd27, card.figure(kind.value));

        // Furniture in service is skipped because hxFurnitureInService has already written it, and
        // writing it here would give those cards a second row. For the other kinds a disposed card
        // gets no row in service.
        if (!how.furniture && kind.stateIn(CardSet::Held, card.text(kind.stateColumn))) {
            HxCardRow service = row;
            service.set(Zc::f_bm, HxCardCode(how.inService, {{}, writer.unit().code, no, id}));
            service.set(Zc::f_initsl, card.stored(kind.count));
            service.set(Zc::f_initje, card.stored(kind.value));
            // The total value serves as the price when the kind asks for it or has no unit price
            // column.
            const QString price = how.priceIsAmount || kind.unitPrice.isEmpty() ? kind.value : kind.unitPrice;
            hxInService(service, card.stored(price), card.stored(kind.count), card.stored(kind.value));
            writer.add(std::move(service));
        }
        // Meeting the rule is not enough for a row: a changed count without any disposal record
        // writes nothing here.
        if (hxWritesRecords(how, kind, card)) {
            // Records are numbered in their table's row order.
            const QString recordValue = how.recordAtUnitPrice && !d.unitPrice.isEmpty() ? d.unitPrice : d.value;
            int n = 0;
            for (const HxSource &record : rows.recordsOf(card)) {
                HxCardRow written = row;
                // The number starts at 1 for each card. The records of one card share its number
                // and row key, so this is the part of the code's input that tells them apart.
                written.set(Zc::f_bm, HxCardCode(how.record, {{}, writer.unit().code, no, id, ++n}));
                written.set(Zc::f_initsl, record.stored(d.count));
                written.set(Zc::f_initje, record.stored(recordValue));
                // Comes after the copy and the initial figures. It zeroes only the present price,
                // count and amount, so f_initsl and f_initje keep what this record disposed of.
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
        // The furniture was read in every state so that the same rows can serve hxQuantityCards,
        // hence the filter on held cards here.
        if (!kind.stateIn(CardSet::Held, card.text(kind.stateColumn)))
            continue;
        HxCardRow row = hxCopiedRow(writer, rows, card, writer.classOf(kind, card),
                                      hxSourceDay(card.text(kind.dateColumn)));
        row.set(Zc::f_bm, HxCardCode(HxCardKind::Furniture, {{}, writer.unit().code, card.text(kind.codeColumn),
                                                                   card.text(kind.finance.rowKey)}));
        row.set(Zc::f_cfdd, card.text(kind.placeColumn));
        row.set(Zc::f_dw, card.text(kind.measureColumn));
        row.set(Zc::f_zbh, card.stored(kind.finance.rowKey));
        row.set(Zc::f_hxzl, u"11"_s);
        row.set(Zc::f_sl, card.stored(kind.count));
        // Furniture has a unit price of its own for f_dj, where equipment and accessories repeat
        // the card's value.
        row.set(Zc::f_dj, card.stored(kind.unitPrice));
        row.set(Zc::f_je, card.stored(kind.value));
        writer.add(std::move(row));
    }
    writer.status(u"正在结束家具数据...！"_s);
}

QList<HxRow> hxUnitCards(const db::Database &main, const UnitScope &scope, const HxUnit &unit, const HxCardRun &run,
                         const std::function<void(const QString &)> &progress)
{
    // Runs before anything of the unit is read.
    scope.require(unit.code);
    static const HxDictionaries none;
    // Works on a copy, so the caller's run stays as it was. A run without dictionaries gets an
    // empty static set, which spares the converters a null check. The copy must be declared before
    // the writer, which keeps a reference to it.
    HxCardRun withDictionaries = run;
    if (!withDictionaries.dictionaries)
        withDictionaries.dictionaries = &none;
    HxCardWriter writer(unit, withDictionaries, progress);
    // the unit's cards and records read as of one moment, in one read of the database
    db::Transaction reading(main, db::TransactionStart::Reading);
    // The order of these calls is the order of the unit's rows in the result.
    hxEquipment(main, writer);
    hxHouses(main, writer);
    // Read once and used twice: first for the cards in service, then for the disposal records.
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
    // All reading is done by now, and the rows live in memory. If a converter throws, the writer
    // goes with its rows and the caller receives none of them.
    reading.commit();
    return writer.take();
}

}  // namespace

// Gives each row as a map instead of its positional form, for callers that want the rows of a
// single unit by themselves.
QList<QVariantMap> UnitCardRows(const db::Database &main, const UnitScope &scope, const HxUnit &unit,
                                const HxCardRun &run, const std::function<void(const QString &)> &progress)
{
    QList<QVariantMap> out;
    for (const HxRow &row : hxUnitCards(main, scope, unit, run, progress))
        out.append(row.toMap());
    return out;
}

// Adds the unit's rows to those already in `rows`, so repeated calls gather several units. The
// whole unit is converted before the first row is added, so a failure during conversion leaves
// `rows` unchanged.
void CollectUnitCards(const db::Database &main, const UnitScope &scope, const HxUnit &unit, const HxCardRun &run,
                      HxRows &rows, const std::function<void(const QString &)> &progress)
{
    for (HxRow &row : hxUnitCards(main, scope, unit, run, progress))
        rows.add(std::move(row));
}

}  // namespace quorin::financeexchange
