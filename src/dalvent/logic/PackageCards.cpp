/*
 * Turns rows of the card package into exchange cards of the registers. ForEachPackageCard drives
 * the run: it leaves out excluded categories, asks PackageRowKind for the register, has
 * PackageCardOf build the card, checks its number against those met before and hands it to the
 * sink. PackageCardsOf is the same run with a list as the sink. Columns are read by places looked
 * up once, through small readers that accept texts and numbers alike. The target decides the few
 * fields in which the main and the summary database differ.
 */
#include "dalvent/logic/PackageCards.h"

#include <array>

#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/util/Text.h"
#include "core/util/TextKeys.h"
#include "dalvent/logic/DalventData.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

namespace {

// The places of the columns the mapping reads, looked up once.
int placeOf(QStringView column)
{
    const int place = PackageRecord::placeOf(column);
    // A column name the record does not know gives a negative place and stops a debug build at the
    // first lookup, before a card is made.
    Q_ASSERT(place >= 0);
    return place;
}

// Resolving the names once turns each later read into an indexed access. A new column needs a
// member here, spelled as the record spells it.
struct Places {
    int serialcode = placeOf(u"serialcode");
    int assetssortcode = placeOf(u"assetssortcode");
    int assetsname = placeOf(u"assetsname");
    int remarks = placeOf(u"remarks");
    int assetsusedate = placeOf(u"assetsusedate");
    int assetsdept = placeOf(u"assetsdept");
    int assetsuser = placeOf(u"assetsuser");
    int assetstype = placeOf(u"assetstype");
    int assetsprice = placeOf(u"assetsprice");
    int assetsnum = placeOf(u"assetsnum");
    int assetsusewaytype = placeOf(u"assetsusewaytype");
    int dpreciationadd = placeOf(u"dpreciationadd");
    int groundarea = placeOf(u"groundarea");
    int groundsetpos = placeOf(u"groundsetpos");
    int assetsuseway = placeOf(u"assetsuseway");
    int groundregperson = placeOf(u"groundregperson");
    int groundpropcode = placeOf(u"groundpropcode");
    int groundpropdate = placeOf(u"groundpropdate");
    int housestructure = placeOf(u"housestructure");
    int housebuildarea = placeOf(u"housebuildarea");
    int leftprice = placeOf(u"leftprice");
    int usestate = placeOf(u"usestate");
    int assetsstandard = placeOf(u"assetsstandard");
    int assetsmeasure = placeOf(u"assetsmeasure");
    int assetslayadd = placeOf(u"assetslayadd");
    int vehicleno = placeOf(u"vehicleno");
    int vehexh = placeOf(u"vehexh");
    int longmiles = placeOf(u"longmiles");
    int assetsmanager = placeOf(u"assetsmanager");
    int assetsfactoryno = placeOf(u"assetsfactoryno");
    // the areas by use in the order of the kinds' package columns (own use, logistics, let, lent,
    // idle, other)
    int useAreas[6] = {placeOf(u"assetsuseway3"), placeOf(u"assetsuseway4"), placeOf(u"assetsuseway1"),
                       placeOf(u"assetsuseway2"), placeOf(u"assetsuseway5"), placeOf(u"assetsuseway0")};
};

const Places &at()
{
    // Built at the first call and constant from then on; C++ runs the initialisation of a local
    // static once even when threads meet here.
    static const Places places;
    return places;
}

// The text of a column: a number in its plain decimal form (20060517, 120.5).
// (A staged value is mostly a text or a double: those are told from the value itself, without a
// call asking its type and another converting it; a card reads some forty of them.)
QString text(const PackageRecord &row, int column)
{
    const QVariant &v = row.at(column);
    const int type = v.data_ptr().typeId();
    // The cast is valid only because the type was just compared; it reads the string in place,
    // without a conversion.
    if (type == QMetaType::QString)
        return *static_cast<const QString *>(v.constData());
    if (type == QMetaType::Double || type == QMetaType::Float)
        return NumberText(v.toDouble());
    return v.toString();
}

// The number of a column; 0 where it holds none.
double number(const PackageRecord &row, int column)
{
    const QVariant &v = row.at(column);
    const int type = v.data_ptr().typeId();
    if (type == QMetaType::Double && !v.data_ptr().is_null)
        return *static_cast<const double *>(v.constData());
    if (type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong)
        return v.toDouble();
    if (type == QMetaType::QString)
        return FigureOrZero(*static_cast<const QString *>(v.constData()));
    return FigureOrZero(v.toString());
}

// The text of a number column, "0" when it holds no number.
QString numberText(const PackageRecord &row, int column)
{
    return NumberText(number(row, column));
}

// Gives six texts whatever the row holds: a use without a figure becomes "0", so the later areas
// keep their positions.
QStringList useAreas(const PackageRecord &row)
{
    QStringList areas;
    areas.reserve(6);
    for (const int c : at().useAreas)
        areas << numberText(row, c);
    return areas;
}

QString sixClassOf(const assets::ExchangeCard &card)
{
    // the class follows from the code's first two digits: each one's text made once
    const QString &code = card.classCode;
    // Only the digits 0 to 9 pass, since the two characters become an index into a table of 100.
    // Other codes, and those shorter than two characters, take the slower way below.
    if (code.size() >= 2 && code[0] >= u'0' && code[0] <= u'9' && code[1] >= u'0' && code[1] <= u'9') {
        // Entry 5 is asked for as "05", padded to two digits. A head that SixClassCode does not
        // know is stored as an empty text, so a code with two leading digits is not refused here.
        static const std::array<QString, 100> byHead = [] {
            std::array<QString, 100> classes;
            for (int head = 0; head < 100; ++head)
                classes[std::size_t(head)] = SixClassCode(u"%1"_s.arg(head, 2, 10, QChar(u'0'))).value_or(QString());
            return classes;
        }();
        // A code starting with "43" gives 4 * 10 + 3, entry 43.
        return byHead[std::size_t((code[0].unicode() - u'0') * 10 + (code[1].unicode() - u'0'))];
    }
    // The refusal names the card, so the caller must have set its number and class code before
    // coming here.
    const std::optional<QString> c = SixClassCode(card.classCode);
    if (!c)
        throw Refusal(u"卡片“%1”的分类号“%2”不以两位数字开头，无法确定六大类，未导入任何卡片。"_s.arg(card.number, card.classCode));
    return *c;
}

}  // namespace

std::optional<QString> PackageRowKind(const PackageRecord &row)
{
    const Places &p = at();
    return PackageKindOf(text(row, p.assetstype), text(row, p.assetssortcode));
}

// Fields shared by the kinds are filled first, then one branch adds those of the kind. Whatever a
// branch does not set keeps the default of ExchangeCard, as the depreciation does for the summary
// database. The kind is compared as text, and a name none of the first branches knows ends in the
// last one.
assets::ExchangeCard PackageCardOf(const PackageRecord &row, const QString &kind, Target target, const OfficeTexts &offices)
{
    const Places &p = at();
    const bool main = target == Target::MainDatabase;
    assets::ExchangeCard c;
    c.kind = kind;
    c.number = text(row, p.serialcode);
    c.classCode = text(row, p.assetssortcode);
    c.name = text(row, p.assetsname);
    c.remark = text(row, p.remarks);
    static const QString kOperator = QString::fromUtf16(kDalventOperator);   // one text shared by every card
    c.enteredBy = kOperator;
    c.status = u"0"_s;
    // a day that is no calendar date is left empty
    const QString day = PackageDate(text(row, p.assetsusedate));
    // The package row supplies one date of use, which serves as the date of acquiring, of
    // accounting and of registering.
    c.acquired = c.accountDate = c.registered = day;
    const QString office = offices.of(text(row, p.assetsdept));
    const QString user = text(row, p.assetsuser);
    const QString type = text(row, p.assetstype);
    const double price = number(row, p.assetsprice);
    const double quantity = number(row, p.assetsnum);
    const double unitPrice = UnitPriceOf(price, text(row, p.assetsnum));
    const QString direction = main ? UseDirectionText(text(row, p.assetsusewaytype)) : text(row, p.assetsusewaytype);
    if (main)
        c.depreciation = number(row, p.dpreciationadd);

    if (kind == u"land"_s) {
        // Land is counted by its area: a groundarea of 1200.5 gives a count of 1200.5 and the
        // titled area "1200.5".
        c.count = number(row, p.groundarea);
        c.value = price;
        c.address = text(row, p.groundsetpos);
        c.titledArea = numberText(row, p.groundarea);
        // The column assetsuseway depends on the kind: the certified area of land here, the let
        // area of a building below.
        c.certifiedArea = numberText(row, p.assetsuseway);
        c.useAreas = useAreas(row);
        c.spareFigures = {u"0"_s, u"0"_s};
        // a holder or certificate that is no number is kept as 0, as the package's land reads them
        c.titleOwner = numberText(row, p.groundregperson);
        c.certificateDate = numberText(row, p.groundpropcode);
        c.certificateNumber = u"0"_s;
    } else if (kind == u"buildings"_s) {
        c.model = text(row, p.housestructure);
        c.department = office;
        c.floor = u"1"_s;
        // One built area fills the count, the used and the occupied area, so the three agree on a
        // new card.
        c.count = c.usedArea = c.occupiedArea = number(row, p.housebuildarea);
        c.certificate = text(row, p.groundpropcode);
        c.keeper = text(row, p.groundregperson);
        // the summary database counts a building at its net value
        c.value = main ? price : number(row, p.leftprice);
        c.letArea = number(row, p.assetsuseway);
        c.condition = u"在用"_s;
        c.address = text(row, p.groundsetpos);
        c.kindMark = u"房屋"_s;
        c.useAreas = useAreas(row);
        c.spareFigures = {u"0"_s, u"0"_s};
        c.titleOwner = text(row, p.groundregperson);
        c.certificateDate = text(row, p.groundpropcode);
        c.certificateNumber = text(row, p.groundpropdate);
    } else if (kind == u"equipment"_s) {
        const bool vehicle = type == u"05"_s;
        c.department = c.departmentEntry = office;
        // An equipment card stands for one item whatever quantity the row gives: with quantity 3
        // and price 900 it has count 1, and both value and unit price are 900.
        c.count = 1;
        c.value = c.unitPrice = price;
        c.useDirection = direction;
        c.madeOn = c.movedOn = day;
        c.keeper = c.purchaser = c.receiver = user;
        // The state code is translated just for the main database and for equipment other than
        // vehicles; the rest is entered as in use.
        c.condition = main && !vehicle ? UseStateText(text(row, p.usestate)) : u"在用"_s;
        c.model = text(row, p.assetsstandard);
        // Needs the number and class code set above, and may refuse, which ends the whole run.
        c.class6 = sixClassOf(c);
        c.units = text(row, p.assetsmeasure);
        if (main)
            c.address = text(row, p.assetslayadd);
        c.class11 = type;
        // Category "05" alone carries the vehicle fields; for other equipment they stay at their
        // defaults.
        if (vehicle) {
            c.plate = text(row, p.vehicleno);
            c.displacement = text(row, p.vehexh);
            c.mileage = text(row, p.longmiles);
            c.manager = text(row, p.assetsmanager);
            c.vehicleModel = text(row, p.assetsfactoryno);
        }
    } else if (kind == u"furniture"_s) {
        c.department = c.receiver = office;
        // Unlike equipment, furniture keeps the row's quantity: the value is the price of the
        // whole row and the unit price is worked out from both.
        c.count = quantity;
        c.value = price;
        c.unitPrice = unitPrice;
        c.useDirection = direction;
        c.keeper = c.purchaser = user;
        c.condition = main ? UseStateText(text(row, p.usestate)) : u"在用"_s;
        c.model = text(row, p.assetsstandard);
        c.class6 = sixClassOf(c);
        c.units = text(row, p.assetsmeasure);
        if (main)
            c.address = text(row, p.assetslayadd);
    } else {
        // bedding and clothing, animals and plants, relics, books
        c.count = quantity;
        c.value = price;
        c.unitPrice = unitPrice;
        c.condition = u"在用"_s;
        c.units = text(row, p.assetsmeasure);
        // Bedding and clothing, animals and plants have no fields beyond the common ones above.
        if (kind == u"relics"_s) {
            c.address = text(row, p.assetslayadd);
            c.secondPlace = text(row, p.groundsetpos);
            c.useDirection = direction;
        } else if (kind == u"books"_s) {
            c.department = office;
            c.keeper = c.purchaser = user;
            // Fixed for books without looking at the class code, so a book's code cannot cause a
            // refusal here.
            c.class6 = u"05"_s;
        }
    }
    return c;
}

// A refusal part way discards the list, so the caller gets either the cards of all accepted rows
// or none.
QList<assets::ExchangeCard> PackageCardsOf(const QList<PackageRecord> &rows, Target target, const OfficeTexts &offices,
                                           const QStringList &excludedTypes, const QString &source, int &passedOver)
{
    QList<assets::ExchangeCard> cards;
    ForEachPackageCard(rows, target, offices, excludedTypes, source, passedOver,
                       [&cards](const assets::ExchangeCard &card) { cards << card; });
    return cards;
}

// Cards reach the sink before the later rows are checked. If row 7 repeats the number of row 2,
// the sink already holds the cards up to row 6 when the refusal is thrown, so a sink that writes
// needs a way to take them back.
void ForEachPackageCard(const QList<PackageRecord> &rows, Target target, const OfficeTexts &offices,
                        const QStringList &excludedTypes, const QString &source, int &passedOver,
                        const assets::ExchangeCardSink &card)
{
    const Places &p = at();
    // the numbers met, each register table's apart, with the line of each
    TextKeys<int> numbers;
    numbers.reserve(std::size_t(rows.size()));
    int line = 0;
    for (const PackageRecord &row : rows) {
        ++line;
        if (!excludedTypes.isEmpty() && excludedTypes.contains(text(row, p.assetstype)))
            continue;
        const std::optional<QString> kind = PackageRowKind(row);
        if (!kind) {
            // Added to and not reset, so the caller sets the starting value. Rows of an excluded
            // category have left the loop earlier and are not counted.
            ++passedOver;
            continue;
        }
        assets::ExchangeCard made = PackageCardOf(row, *kind, target, offices);
        made.sourceLine = line;
        const AssetKind &k = KindOf(*kind);
        bool added = false;
        // Numbers are kept apart by register table, not by kind: the same number may occur in two
        // tables, while two kinds sharing a table would clash.
        numbers.insert(numbers.space(k.table), made.number, line, added);
        if (!added)
            throw Refusal(u"%1中有两张%2卡片的编号同为“%3”，未导入任何卡片。"_s.arg(source, k.brief(), made.number));
        card(made);
    }
}

// Two excluded types give " and AssetsType not in (?,?)" with two parameters in the same order.
// The text opens with "and", so it has to follow an existing condition. With none excluded both
// parts stay empty, because an empty "in" list is not valid in standard SQL.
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
