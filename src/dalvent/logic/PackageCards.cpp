#include "dalvent/logic/PackageCards.h"

#include <QSet>

#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/util/Text.h"
#include "dalvent/logic/DalventData.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

namespace {

// The text of a column: a number in its plain decimal form (20060517, 120.5).
QString text(const QVariantMap &row, const QString &column)
{
    const QVariant v = row.value(column);
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return NumberText(v.toDouble());
    return v.toString();
}

// The number of a column; 0 where it holds none.
double number(const QVariantMap &row, const QString &column)
{
    const QVariant v = row.value(column);
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return v.toDouble();
    return FigureOrZero(v.toString());
}

// The text of a number column, "0" when it holds no number.
QString numberText(const QVariantMap &row, const QString &column)
{
    return NumberText(number(row, column));
}

// The areas by use in the order of the kinds' package columns (own use, logistics, let, lent,
// idle, other).
QStringList useAreas(const QVariantMap &row)
{
    QStringList areas;
    for (const char *c : {"assetsuseway3", "assetsuseway4", "assetsuseway1", "assetsuseway2", "assetsuseway5", "assetsuseway0"})
        areas << numberText(row, QString::fromLatin1(c));
    return areas;
}

QString sixClassOf(const assets::ExchangeCard &card)
{
    const std::optional<QString> c = SixClassCode(card.classCode);
    if (!c)
        throw Refusal(u"卡片“%1”的分类号“%2”不以两位数字开头，无法确定六大类，未导入任何卡片。"_s.arg(card.number, card.classCode));
    return *c;
}

}  // namespace

std::optional<QString> PackageRowKind(const QVariantMap &row)
{
    return PackageKindOf(text(row, u"assetstype"_s), text(row, u"assetssortcode"_s));
}

assets::ExchangeCard PackageCardOf(const QVariantMap &row, const QString &kind, Target target, const OfficeTexts &offices)
{
    const bool main = target == Target::MainDatabase;
    assets::ExchangeCard c;
    c.kind = kind;
    c.number = text(row, u"serialcode"_s);
    c.classCode = text(row, u"assetssortcode"_s);
    c.name = text(row, u"assetsname"_s);
    c.remark = text(row, u"remarks"_s);
    c.enteredBy = QString::fromUtf16(kDalventOperator);
    c.status = u"0"_s;
    // a day that is no calendar date is left empty
    const QString day = PackageDate(text(row, u"assetsusedate"_s));
    c.acquired = c.accountDate = c.registered = day;
    const QString office = offices.of(text(row, u"assetsdept"_s));
    const QString user = text(row, u"assetsuser"_s);
    const QString type = text(row, u"assetstype"_s);
    const double price = number(row, u"assetsprice"_s);
    const double quantity = number(row, u"assetsnum"_s);
    const double unitPrice = UnitPriceOf(price, text(row, u"assetsnum"_s));
    const QString direction = main ? UseDirectionText(text(row, u"assetsusewaytype"_s)) : text(row, u"assetsusewaytype"_s);
    if (main)
        c.depreciation = number(row, u"dpreciationadd"_s);

    if (kind == u"land"_s) {
        c.count = number(row, u"groundarea"_s);
        c.value = price;
        c.address = text(row, u"groundsetpos"_s);
        c.titledArea = numberText(row, u"groundarea"_s);
        c.certifiedArea = numberText(row, u"assetsuseway"_s);
        c.useAreas = useAreas(row);
        c.spareFigures = {u"0"_s, u"0"_s};
        // a holder or certificate that is no number is kept as 0, as the package's land reads them
        c.titleOwner = numberText(row, u"groundregperson"_s);
        c.certificateDate = numberText(row, u"groundpropcode"_s);
        c.certificateNumber = u"0"_s;
    } else if (kind == u"buildings"_s) {
        c.model = text(row, u"housestructure"_s);
        c.department = office;
        c.floor = u"1"_s;
        c.count = c.usedArea = c.occupiedArea = number(row, u"housebuildarea"_s);
        c.certificate = text(row, u"groundpropcode"_s);
        c.keeper = text(row, u"groundregperson"_s);
        // the summary database counts a building at its net value
        c.value = main ? price : number(row, u"leftprice"_s);
        c.letArea = number(row, u"assetsuseway"_s);
        c.condition = u"在用"_s;
        c.address = text(row, u"groundsetpos"_s);
        c.kindMark = u"房屋"_s;
        c.useAreas = useAreas(row);
        c.spareFigures = {u"0"_s, u"0"_s};
        c.titleOwner = text(row, u"groundregperson"_s);
        c.certificateDate = text(row, u"groundpropcode"_s);
        c.certificateNumber = text(row, u"groundpropdate"_s);
    } else if (kind == u"equipment"_s) {
        const bool vehicle = type == u"05"_s;
        c.department = c.departmentEntry = office;
        c.count = 1;
        c.value = c.unitPrice = price;
        c.useDirection = direction;
        c.madeOn = c.movedOn = day;
        c.keeper = c.purchaser = c.receiver = user;
        c.condition = main && !vehicle ? UseStateText(text(row, u"usestate"_s)) : u"在用"_s;
        c.model = text(row, u"assetsstandard"_s);
        c.class6 = sixClassOf(c);
        c.units = text(row, u"assetsmeasure"_s);
        if (main)
            c.address = text(row, u"assetslayadd"_s);
        c.class11 = type;
        if (vehicle) {
            c.plate = text(row, u"vehicleno"_s);
            c.displacement = text(row, u"vehexh"_s);
            c.mileage = text(row, u"longmiles"_s);
            c.manager = text(row, u"assetsmanager"_s);
            c.vehicleModel = text(row, u"assetsfactoryno"_s);
        }
    } else if (kind == u"furniture"_s) {
        c.department = c.receiver = office;
        c.count = quantity;
        c.value = price;
        c.unitPrice = unitPrice;
        c.useDirection = direction;
        c.keeper = c.purchaser = user;
        c.condition = main ? UseStateText(text(row, u"usestate"_s)) : u"在用"_s;
        c.model = text(row, u"assetsstandard"_s);
        c.class6 = sixClassOf(c);
        c.units = text(row, u"assetsmeasure"_s);
        if (main)
            c.address = text(row, u"assetslayadd"_s);
    } else {
        // bedding and clothing, animals and plants, relics, books
        c.count = quantity;
        c.value = price;
        c.unitPrice = unitPrice;
        c.condition = u"在用"_s;
        c.units = text(row, u"assetsmeasure"_s);
        if (kind == u"relics"_s) {
            c.address = text(row, u"assetslayadd"_s);
            c.secondPlace = text(row, u"groundsetpos"_s);
            c.useDirection = direction;
        } else if (kind == u"books"_s) {
            c.department = office;
            c.keeper = c.purchaser = user;
            c.class6 = u"05"_s;
        }
    }
    return c;
}

QList<assets::ExchangeCard> PackageCardsOf(const QList<QVariantMap> &rows, Target target, const OfficeTexts &offices,
                                           const QStringList &excludedTypes, const QString &source, int &passedOver)
{
    QList<assets::ExchangeCard> cards;
    QSet<QString> numbers;
    int line = 0;
    for (const QVariantMap &row : rows) {
        ++line;
        if (!excludedTypes.isEmpty() && excludedTypes.contains(text(row, u"assetstype"_s)))
            continue;
        const std::optional<QString> kind = PackageRowKind(row);
        if (!kind) {
            ++passedOver;
            continue;
        }
        assets::ExchangeCard card = PackageCardOf(row, *kind, target, offices);
        card.sourceLine = line;
        const AssetKind &k = KindOf(*kind);
        const QString key = k.table + u'\x1f' + card.number;
        if (numbers.contains(key))
            throw Refusal(u"%1中有两张%2卡片的编号同为“%3”，未导入任何卡片。"_s.arg(source, k.brief(), card.number));
        numbers.insert(key);
        cards << std::move(card);
    }
    return cards;
}

SqlCondition ExcludedCategories(const CategoryChoice &categories)
{
    const QStringList types = categories.excludedTypes();
    if (types.isEmpty())
        return {};
    SqlCondition c;
    c.text = u" and AssetsType not in ("_s + QStringList(types.size(), u"?"_s).join(u',') + u")"_s;
    for (const QString &t : types)
        c.params << t;
    return c;
}

}  // namespace quorin::dalvent
