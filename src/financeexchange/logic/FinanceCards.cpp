/*
 * Reads cards, disposals and expansion sums as text from tables that the asset kinds describe.
 * CardColumn translates a field into the kind's column, and ForEachFinanceCard selects the fields
 * that have one and hands the cards on row by row. The loaders share EachTextRow, which reads
 * natively where the database can and through a Qt query otherwise, with the same text rules on
 * both ways. They also share ReportingUnitList, which stores the unit codes in the context on
 * first use. Disposals and sums are keyed by CardKey, so a caller finds those of a card by its
 * unit and code.
 */
#include "financeexchange/logic/FinanceCards.h"

#include <QSqlQuery>
#include <QVariant>

#include "core/data/AssetKinds.h"
#include "core/db/Database.h"
#include "core/util/Text.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

namespace {

QString kindListed(const QStringList &columns, int at)
{
    // A kind may describe a shorter list than the fields ask for; the places past its end count as
    // columns it doesn't have. The lower end isn't checked, so the index must not be negative.
    return at < columns.size() ? columns.at(at) : QString();
}

QString kindEither(const QString &own, const QString &fallback)
{
    // Serves column names and also SQL text, as where "null" stands in for a column a table lacks.
    return own.isEmpty() ? fallback : own;
}

// The fields a kind describes, with their columns, in the order of the select.
struct CardReadColumns {
    // Entry i here belongs to entry i of the columns and to value i of a row read with them; the
    // two lists must grow together.
    QList<CardField> fields;
    QStringList columns;
};

CardReadColumns cardReadColumnsOf(const QString &kind)
{
    CardReadColumns r;
    // Walks the enumerators by number, which needs them to run from 0 without gaps and Count_ to
    // stay last.
    for (int f = 0; f < int(CardField::Count_); ++f) {
        const QString column = CardColumn(kind, CardField(f));
        if (column.isEmpty())
            continue;
        r.fields << CardField(f);
        r.columns << column;
    }
    return r;
}

// A number as the card tasks write a figure column: up to 15 significant digits, never in the
// exponent form (Qt's shortest text gives "1e+05" for 100000, which no reader takes for a figure).
QString figureText(double value)
{
    // With 15 digits the exponent form begins at 1e15, and below 0.0001 at the small end: 0.00001
    // comes out as "1e-05" and takes the way below.
    QString text = QString::number(value, 'g', 15);
    if (!text.contains(u'e'))
        return text;
    text = DecimalText(value, 10);
    // Takes off the zeros behind the decimal point, then the point itself: "0.0000100000" becomes
    // "0.00001". It counts on the text having a point, since in a whole number without one it
    // would strip zeros that matter.
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

// A column as the card tasks read it: empty for null, a figure as figureText, else the engine's text.
void takeCardText(QString &into, const db::NativeRow &row, int column)
{
    // The target is reused from row to row, so a null has to clear it or the value of the row
    // before would remain.
    switch (row.kind(column)) {
    case db::NativeRow::Kind::Null: into.clear(); break;
    case db::NativeRow::Kind::Real: into = figureText(row.figure(column)); break;
    default: into = row.text(column); break;
    }
}

void takeCardText(QString &into, const QVariant &value)
{
    // The same rules as for a native row, so that a card reads alike whichever way its row came.
    if (value.isNull())
        into.clear();
    else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        into = figureText(value.toDouble());
    else
        into = value.toString();
}

}  // namespace

QString CardColumn(const QString &kind, CardField field)
{
    // An empty result means that the kind has no such column, and cardReadColumnsOf then leaves
    // the field out of the select.
    const AssetKind &k = KindOf(kind);
    const AssetFinance &f = k.finance;
    switch (field) {
    case CardField::Identifier: return k.identifierColumn;
    case CardField::Unit: return k.unitColumn;
    case CardField::Code: return k.codeColumn;
    case CardField::Name: return k.nameColumn;
    case CardField::Date: return k.dateColumn;
    case CardField::Remark: return k.exchange.remark;
    case CardField::Catalogue: return k.catalogue.column;
    case CardField::Status: return k.stateColumn;
    case CardField::Count: return k.count;
    case CardField::Value: return k.value;
    case CardField::RegisteredCount: return k.registeredIsPresent ? QString() : k.registeredCount;
    // the allocation share is the card's value (the tasks take it in its place)
    case CardField::OtherFunding: return kindListed(f.funding, 1);
    // The number is the place in the kind's funding list. Place 0, the allocation share, is not
    // read here, so the fields begin at 1.
    case CardField::BusinessIncome: return kindListed(f.funding, 2);
    case CardField::NonBudgetIncome: return kindListed(f.funding, 3);
    case CardField::FinanceEducation: return kindListed(f.funding, 4);
    case CardField::ElevenClass: return k.elevenClassColumn;
    case CardField::Place: return kindEither(f.place, k.placeColumn);
    case CardField::Department: return kindEither(f.department, k.departmentColumn);
    case CardField::Model: return k.modelColumn;
    case CardField::Standard: return k.exchange.standard;
    case CardField::Voucher: return k.voucherColumn;
    case CardField::Purchaser: return k.exchange.purchaser;
    case CardField::Keeper: return k.keeperColumn;
    case CardField::EnteredBy: return k.exchange.enteredBy;
    case CardField::Measure: return k.measureColumn;
    case CardField::ChassisNumber: return k.exchange.chassisNumber;
    case CardField::Plate: return k.exchange.plate;
    case CardField::EngineNumber: return k.exchange.engineNumber;
    case CardField::Displacement: return k.vehicles.displacement;
    case CardField::Staffing: return k.vehicles.staffing;
    case CardField::VehicleUse: return k.vehicles.use;
    case CardField::Certificate: return k.exchange.certificate;
    case CardField::RightsHolder: return f.titleHolder;
    case CardField::Location: return f.location;
    case CardField::OccupiedArea: return k.exchange.occupiedArea;
    case CardField::UsedArea: return k.exchange.usedArea;
    case CardField::LandUsedArea: return f.landUsedArea;
    case CardField::RelicPlace: return f.relicPlace;
    // The distance from the first enumerator of the group is the place in the kind's list: OwnArea
    // gives 0, the enumerator after it 1. The value and room groups below work the same way, so
    // reordering enumerators within a group would silently read other columns.
    case CardField::OwnArea:
    case CardField::LentArea:
    case CardField::RentedArea:
    case CardField::InvestedArea:
    case CardField::GuaranteedArea:
    case CardField::IdleArea:
    case CardField::OtherArea: return kindListed(f.useAreas, int(field) - int(CardField::OwnArea));
    case CardField::OwnValue:
    case CardField::LentValue:
    case CardField::RentedValue:
    case CardField::InvestedValue:
    case CardField::GuaranteedValue:
    case CardField::IdleValue:
    case CardField::OtherValue: return kindListed(f.useValues, int(field) - int(CardField::OwnValue));
    case CardField::OfficeArea:
    case CardField::MeetingArea:
    case CardField::GarageArea:
    case CardField::CanteenArea:
    case CardField::PowerRoomArea:
    case CardField::MachineRoomArea: return kindListed(f.roomAreas, int(field) - int(CardField::OfficeArea));
    case CardField::Count_: break;
    }
    // Reached for Count_, which is no field. As the switch has no default, a compiler can warn
    // about an enumerator without a case.
    return {};
}

SqlCondition FinanceCardCondition(const CardTaskContext &context, const QString &kind, const QString &alias)
{
    const AssetKind &k = KindOf(kind);
    const QString prefix = alias.isEmpty() ? QString() : alias + u'.';
    // The text opens with "and" because it is set behind "where 1=1". A card must have a long
    // enough identifier, lie in the context's scope and belong to a reporting unit. With the alias
    // "c" the columns are written as "c." and their name.
    SqlCondition c{u" and length(%1%2)>=30"_s.arg(prefix, k.identifierColumn), {}};
    c += context.scope->condition(prefix + k.unitColumn);
    c += ReportingUnitList(context, prefix + k.unitColumn);
    return c;
}

void ForEachFinanceCard(const CardTaskContext &context, const QString &kind, const SqlCondition &extra,
                        const std::function<void(const FinanceCard &)> &card)
{
    const AssetKind &k = KindOf(kind);
    const CardReadColumns read = cardReadColumnsOf(kind);
    const SqlCondition where = FinanceCardCondition(context, kind) + extra;
    // The arguments go in together in one call, so a percent sign inside a name or condition isn't
    // taken for a place marker.
    const QString sql = u"select %1 from %2 where 1=1%3 order by %4, %5, %6"_s.arg(
        read.columns.join(u", "_s), k.table, where.text, k.nationalClass, k.unitColumn, k.codeColumn);
    // One card object serves the whole read. The callback must copy what it wants to keep, as the
    // next row overwrites the fields; fields without a column stay as they were at the start.
    FinanceCard one;
    const int n = int(read.fields.size());
    EachTextRow(*context.db, sql, where.params, n, [&](const QList<QString> &values) {
        for (int i = 0; i < n; ++i)
            one[read.fields[i]] = values[i];
        card(one);
    });
}

bool AnyReportedCard(const CardTaskContext &context, const QString &kind)
{
    const AssetKind &k = KindOf(kind);
    // Leaves out the identifier length that FinanceCardCondition asks for, so true means that such
    // units hold cards, not that ForEachFinanceCard will hand one on.
    const SqlCondition where = context.scope->condition(k.unitColumn) + ReportingUnitList(context, k.unitColumn);
    return context.db->scalar(u"select count(*) from %1 where 1=1%2"_s.arg(k.table, where.text), where.params).toLongLong() > 0;
}

void EachTextRow(const db::Database &db, const QString &sql, const QVariantList &params, int columns,
             const std::function<void(const QList<QString> &)> &row)
{
    // Reused for each row, so a callback that keeps the list or its texts has to copy them.
    QList<QString> values(columns);
    const bool native = db.eachNativeRow(sql, params, [&](const db::NativeRow &r) {
        for (int i = 0; i < columns; ++i)
            takeCardText(values[i], r, i);
        row(values);
    });
    if (native)
        return;
    // Runs when the native way reports false. That result must mean that no row was handed on yet,
    // or the callback would get rows twice.
    QSqlQuery query = db.exec(sql, params);
    while (query.next()) {
        for (int i = 0; i < columns; ++i)
            takeCardText(values[i], query.value(i));
        row(values);
    }
}

SqlCondition ReportingUnitList(const CardTaskContext &context, const QString &unitColumn)
{
    // Filled once per context, also when no unit qualifies, and then kept: unit flags changed
    // later aren't seen through the same context.
    if (!context.reportingUnits) {
        QStringList codes;
        for (const FinanceUnit &unit : RunUnits(*context.db, context.run))
            if (unit.flag == u"填报"_s)
                codes << unit.code;
        context.reportingUnits = codes;
    }
    return InListCondition(unitColumn, *context.reportingUnits);
}

QString CardKey(const QString &unit, const QString &code)
{
    // The separator keeps different pairs apart: unit "01" with code "23" and unit "012" with code
    // "3" would otherwise both give "0123".
    return unit + QChar(0x1f) + code;
}

CardDisposals LoadFinanceDisposals(const CardTaskContext &context, const QString &kind)
{
    const AssetKind &k = KindOf(kind);
    const AssetDisposals &d = k.disposals;
    CardDisposals out;
    if (!k.hasDisposals() || d.identifierColumn.isEmpty())
        return out;
    // the amount a disposal row took: its unit price where the table keeps one, else its value
    const QString amount = kindEither(d.unitPrice, d.value);
    // The parts are joined in the order of their parameters, since the question marks are filled
    // by position.
    SqlCondition where{u" and length(%1)>=30"_s.arg(d.identifierColumn), {}};
    if (!d.kindColumn.isEmpty())
        where += SqlCondition{u" and %1=?"_s.arg(d.kindColumn), {d.kindValue}};
    where += context.scope->condition(d.unitColumn);
    where += ReportingUnitList(context, d.unitColumn);
    // A missing count or amount is selected as null, which keeps five columns and arrives as empty
    // text. The row key's order carries over into each card's list of disposals.
    const QString sql = u"select %1, %2, %3, %4, %5 from %6 where 1=1%7 order by %8"_s.arg(
        d.unitColumn, d.codeColumn, d.identifierColumn, kindEither(d.count, u"null"_s), kindEither(amount, u"null"_s), d.table,
        where.text, d.rowKey);
    EachTextRow(*context.db, sql, where.params, 5, [&](const QList<QString> &v) {
        out[CardKey(v[0], v[1])] << FinanceDisposal{v[2], v[3], v[4]};
    });
    return out;
}

QHash<QString, double> LoadExpansionSums(const CardTaskContext &context)
{
    QHash<QString, double> sums;
    // Looked up by find, whose null result is handled: without a described expansions kind there
    // are simply no sums.
    const AssetKind *x = AssetKinds::instance().find(u"expansions"_s);
    if (!x)
        return sums;
    SqlCondition where{x->heldCondition({}), {}};
    where += context.scope->condition(x->unitColumn);
    where += ReportingUnitList(context, x->unitColumn);
    const QString sql = u"select %1, %2, sum(%3) from %4 where 1=1%5 group by %1, %2"_s.arg(
        x->unitColumn, x->codeColumn, x->value, x->table, where.text);
    EachTextRow(*context.db, sql, where.params, 3, [&](const QList<QString> &v) {
        // The grouping gives one row per unit and code, so insert replaces no earlier sum. A group
        // whose values are all null has a null sum, which reaches FigureOrZero as empty text.
        sums.insert(CardKey(v[0], v[1]), FigureOrZero(v[2]));
    });
    return sums;
}

}  // namespace quorin::financeexchange
