#include "core/data/DepartmentText.h"
#include "dalvent/logic/CardExport.h"

#include <QHash>
#include <QSqlQuery>

#include "assets/common/logic/Departments.h"
#include "assets/common/logic/ExchangeCards.h"
#include "core/data/AssetKinds.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"
#include "dalvent/logic/CardPackage.h"
#include "dalvent/logic/PackageValues.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

QDate DefaultCutOff()
{
    return QDate(2007, 12, 31);
}

namespace {

using Category = PackageCategory;

// A selection of cards, in the order they are exported; each category has its own package mapping.
struct Selection {
    Category category;
    QString kind;            // the asset kind read
    QString assetsType;      // the package's category code
    QString memoPrefix;      // how a refused card is listed
    QString step;            // shown before the selection; empty: the shown step stays
    SqlCondition condition;
    QString continuesType;   // the package category whose highest running number it continues; empty: 0
};

// The columns and values of one package row, in the order they are put.
struct PackageRow {
    QStringList columns;
    QVariantList values;
    void put(const QString &column, const QVariant &value)
    {
        columns << column;
        values << value;
    }
};

QString isoDay(const QDate &day)
{
    return day.toString(u"yyyy-MM-dd"_s);
}

// The equipment and furniture cards the package takes: those held on the books and those found at
// a stocktaking, which the package's own stocktaking marks (CheckAccounts); a card lost at one or
// not yet accepted is not the unit's to count yet.
QString heldOrFound(const AssetKind &k)
{
    return k.heldOrFoundCondition({});
}

// Those held or found on the day, with those disposed of after it (their disposal rows of the same
// unit dated after it).
SqlCondition heldOn(const AssetKind &k, const QDate &day)
{
    const AssetDisposals &d = k.disposals;
    SqlCondition c;
    c.text = u" and ((1=1%1 and %2<=?) or (%3 and exists (select 1 from %4 l where l.%5=%6.%7"
             u" and l.%8=%6.%9 and l.%10>?)))"_s.arg(heldOrFound(k), k.dateColumn, k.stateTest(CardSet::Disposed, {}),
                                                     d.table, d.codeColumn, k.table, k.codeColumn, d.unitColumn,
                                                     k.unitColumn, k.exchange.disposalDate);
    c.params = {isoDay(day), isoDay(day)};
    return c;
}

// Buildings and vehicles: the cards held on the books, idle ones included.
SqlCondition held(const AssetKind &k)
{
    return {k.heldCondition({}), {}};
}

// Books, relics, bedding and clothing, land: every card still on the register, whatever its state
// but disposed of, as the package's stocktaking lists these kinds.
SqlCondition registered(const AssetKind &k)
{
    return {k.notDisposedCondition({}), {}};
}

SqlCondition onOrBefore(const AssetKind &k, const QDate &day)
{
    return {u" and %1<=?"_s.arg(k.dateColumn), {isoDay(day)}};
}

// The second-level department option over the kind's table: its department column as the schema
// describes it; a table without one holds no card of the department.
SqlCondition ofDepartment(const AssetKind &k, const QString &department)
{
    if (department.isEmpty())
        return {};
    const db::TableDef *table = db::SchemaRegistry::instance().find(k.table);
    if (!table || table->departmentColumn.isEmpty())
        return {u" and 1=0"_s, {}};
    return {u" and %1=?"_s.arg(table->departmentColumn), {department}};
}

QList<Selection> selectionsOf(const CardExportRequest &request)
{
    const AssetKind &equipment = KindOf(u"equipment"_s);
    const AssetKind &furniture = KindOf(u"furniture"_s);
    const AssetKind &buildings = KindOf(u"buildings"_s);
    const AssetKind &books = KindOf(u"books"_s);
    const AssetKind &relics = KindOf(u"relics"_s);
    const AssetKind &clothing = KindOf(u"clothing"_s);
    const AssetKind &land = KindOf(u"land"_s);
    const QString &dept = request.department;
    const auto cutOff = [&](const AssetKind &k) {
        return request.cutOff ? onOrBefore(k, *request.cutOff) : SqlCondition{};
    };
    const auto ofClass = [&](const QString &class11) {
        return SqlCondition{u" and %1=?"_s.arg(equipment.elevenClassColumn), {class11}};
    };
    QList<Selection> all;
    bool first = true;
    for (const QString &class11 : PackageEquipmentClasses()) {
        const SqlCondition cards = request.cutOff ? heldOn(equipment, *request.cutOff)
                                                  : SqlCondition{heldOrFound(equipment), {}};
        all << Selection{Category::Equipment, equipment.key, class11, u"设备出错编号："_s,
                         first ? u"正在导设备数据。。。。。"_s : QString(),
                         ofClass(class11) + cards + ofDepartment(equipment, dept), {}};
        first = false;
    }
    all << Selection{Category::EquipmentTen, equipment.key, u"10"_s, u"设备文物出错编号："_s,
                     u"正在导设备中的文物数据。。。。。"_s,
                     ofClass(u"10"_s) + SqlCondition{heldOrFound(equipment), {}} + ofDepartment(equipment, dept), {}};
    all << Selection{Category::Furniture, furniture.key, u"11"_s, u"家具出错编号："_s, u"正在导家具数据。。。。。"_s,
                     (request.cutOff ? heldOn(furniture, *request.cutOff) : SqlCondition{heldOrFound(furniture), {}})
                         + ofDepartment(furniture, dept),
                     {}};
    all << Selection{Category::Buildings, buildings.key, u"02"_s, u"房屋出错编号："_s, u"正在导房屋数据。。。。。"_s,
                     held(buildings) + ofDepartment(buildings, dept), {}};
    all << Selection{Category::Vehicles, equipment.key, u"05"_s, u"交通出错编号："_s, {},
                     ofClass(u"05"_s) + held(equipment) + ofDepartment(equipment, dept) + cutOff(equipment),
                     {}};
    all << Selection{Category::Books, books.key, u"10"_s, u"图书出错编号："_s, {},
                     registered(books) + ofDepartment(books, dept) + cutOff(books),
                     u"10"_s};
    all << Selection{Category::Relics, relics.key, u"10"_s, u"标本其他类出错编号："_s, {},
                     registered(relics) + cutOff(relics),
                     u"10"_s};
    all << Selection{Category::Clothing, clothing.key, u"11"_s, u"被服出错编号："_s, {},
                     registered(clothing) + ofDepartment(clothing, dept),
                     u"11"_s};
    all << Selection{Category::Land, land.key, u"01"_s, u"土地出错编号："_s, {},
                     registered(land) + ofDepartment(land, dept), {}};
    return all;
}

// The sums of the rows that add to a kind's cards (accessories, expansions) of the unit, by card
// number, read once.
QHash<QString, double> additionSums(const db::Database &main, const UnitScope &scope, const QString &additionKind)
{
    const AssetKind &a = KindOf(additionKind);
    const SqlCondition unit = scope.currentCondition(a.unitColumn);
    QHash<QString, double> sums;
    QSqlQuery q = main.exec(u"select %1, sum(%2) from %3 where 1=1%4 group by %1"_s.arg(a.codeColumn, a.value, a.table,
                                                                                      unit.text),
                            unit.params);
    while (q.next())
        sums.insert(q.value(0).toString(), q.value(1).toDouble());
    return sums;
}

// The highest running number of the package's cards of a category (0 when it has none).
qint64 highestNumber(const db::Database &package, const QString &assetsType)
{
    return package
        .scalar(u"select max(SerialNum) from %1 where AssetsType=?"_s.arg(PackageCardTable()), {assetsType})
        .toLongLong();
}

// The package's departments replaced by the unit's (and those of no unit), each code in the
// package's form.
void writeDepartments(const db::Database &main, const db::Database &package, const QString &unit,
                      CardExportResult &result)
{
    package.execute(u"delete from %1"_s.arg(PackageDepartmentTable()));
    const QString insert = u"insert into %1 (deptid, deptname, grade) values (?, ?, ?)"_s.arg(PackageDepartmentTable());
    for (const QString &text : assets::DepartmentTexts(main, unit)) {
        const QString code = DepartmentCodeOf(text);
        // a department the package refuses (a code it holds twice) is passed over
        try {
            db::Transaction one(package);
            package.execute(insert, {ExportDeptId(code), text.mid(code.size() + kDepartmentSeparator.size()), 0});
            one.commit();
            ++result.departments;
        } catch (const db::DbError &e) {
            if (!package.mayPassOver(e))
                throw;
        }
    }
}

// Inserts the row in a savepoint of its own: false when the package refused it.
bool tryInsert(const db::Database &package, const PackageRow &row)
{
    QStringList marks;
    for (qsizetype i = 0; i < row.columns.size(); ++i)
        marks << u"?"_s;
    const QString sql =
        u"insert into %1 (%2) values (%3)"_s.arg(PackageCardTable(), row.columns.join(u", "_s), marks.join(u", "_s));
    try {
        db::Transaction one(package);
        package.execute(sql, row.values);
        one.commit();
        return true;
    } catch (const db::DbError &e) {
        if (!package.mayPassOver(e))
            throw;
        return false;
    }
}

// The value and remark of a card with what adds to it (accessories, expansions).
struct WithAdditions {
    double value = 0;
    QString remark;
};

WithAdditions withAdditions(const assets::ExchangeCard &card, const QHash<QString, double> &sums, const QString &note)
{
    const double added = sums.value(card.number, 0);
    if (added > 0)
        return {card.value + added, card.remark + note};
    return {card.value, card.remark};
}

// The package row of a card. The date number and years of its day are given (checked before).
PackageRow packageRow(const Selection &s, const assets::ExchangeCard &card, qint64 serial, qint64 day, int years,
                      const CardExportRequest &request, const QHash<QString, double> &accessories,
                      const QHash<QString, double> &expansions)
{
    PackageRow r;
    r.put(u"SerialNum"_s, serial);
    r.put(u"AssetsEndUseDate"_s, 0);
    r.put(u"AssetsType"_s, s.assetsType);
    r.put(u"AssetsSortCode"_s, card.classCode);
    const Category c = s.category;
    const bool equipmentLike = EquipmentLike(c);
    r.put(u"AssetsMeasure"_s, PackageMeasure(c, card));
    r.put(u"SerialCode"_s, card.number);
    r.put(u"AssetsName"_s, card.name);
    const bool modelled = equipmentLike || c == Category::Vehicles;
    r.put(u"AssetsStandard"_s, modelled ? card.model : u""_s);
    r.put(u"AssetsUseDate"_s, day);
    r.put(u"YearCount"_s, years);
    r.put(u"UseState"_s, u"01"_s);
    r.put(u"DpreciationType"_s, u"02"_s);
    const bool placed = modelled || c == Category::Buildings;
    if (placed) {
        r.put(u"AssetsLayAdd"_s, card.address);
        r.put(u"AssetsUser"_s, card.keeper);
    } else if (c == Category::Books) {
        r.put(u"AssetsLayAdd"_s, GbkMid(card.department, 6, 50));
        r.put(u"AssetsUser"_s, card.keeper);
    } else {
        r.put(u"AssetsLayAdd"_s, u""_s);
        r.put(u"AssetsUser"_s, u""_s);
    }

    double price = card.value;
    QString remark = card.remark;
    if (c == Category::Equipment || c == Category::Vehicles) {
        const WithAdditions w = withAdditions(card, accessories, u"、该设备有附件"_s);
        price = w.value;
        remark = w.remark;
    } else if (c == Category::Buildings) {
        const WithAdditions w = withAdditions(card, expansions, u"该房屋有扩建"_s);
        price = w.value;
        remark = w.remark;
    } else if (c == Category::Furniture && KindOf(s.kind).stateIn(CardSet::Disposed, card.status)) {
        price = card.registeredValue;   // a card disposed of after the day counts what it was registered with
    }
    r.put(u"AssetsPrice"_s, price);
    r.put(u"LeftPrice"_s, price);

    switch (c) {
    case Category::Equipment:
    case Category::EquipmentTen:
        r.put(u"AssetsDept"_s, FirstFive(card.department));
        break;
    case Category::Furniture:
    case Category::Clothing:
        r.put(u"AssetsDept"_s, PaddedDept(card.department));
        break;
    case Category::Buildings:
    case Category::Vehicles:
    case Category::Books:
        r.put(u"AssetsDept"_s, MiddleThree(card.department));
        break;
    case Category::Relics:
        r.put(u"AssetsDept"_s, u""_s);
        break;
    case Category::Land:
        break;
    }
    if (c != Category::Buildings && c != Category::Land)
        r.put(u"AssetsUseWayType"_s, u"01"_s);
    if (equipmentLike || c == Category::Books || c == Category::Relics)
        r.put(u"AssetsUseWay"_s, 0);
    if (c == Category::Equipment)
        r.put(u"AssetsUseWay0"_s, 0);
    if (c == Category::Buildings || c == Category::Land)
        r.put(u"AssetsUseWay3"_s, card.count);
    if (c == Category::EquipmentTen || c == Category::Furniture)
        r.put(u"AssetsNum"_s, 1);
    else if (c == Category::Books || c == Category::Relics || c == Category::Clothing)
        r.put(u"AssetsNum"_s, card.count);

    QString checked = u"0"_s;
    if (equipmentLike && KindOf(s.kind).stateIn(CardSet::Found, card.status))
        checked = u"1"_s;
    else if (c == Category::Clothing && card.department.left(7) == u"4300002"_s)
        checked = u"1"_s;
    r.put(u"CheckAccounts"_s, checked);
    if (c != Category::Land)
        r.put(u"Remarks"_s, remark);
    if (c != Category::Furniture && c != Category::Clothing && c != Category::Land)
        r.put(u"GetMode"_s, u"购买"_s);

    if (c == Category::Buildings) {
        r.put(u"PropModality"_s, u"02"_s);
        r.put(u"HouseBuildArea"_s, card.count);
        r.put(u"GroundManageDept"_s, card.address);
        r.put(u"GroundSetPos"_s, GbkMid(card.department, 8, 50));
        r.put(u"GroundRegPerson"_s, request.holder);
        r.put(u"GroundPropCode"_s, card.certificate);
        r.put(u"GroundPropDate"_s, day);
    } else if (c == Category::Vehicles) {
        r.put(u"GroundPropCode"_s, card.plate);
        r.put(u"GroundPropDate"_s, day);
        r.put(u"AssetsProdArea"_s, u"01"_s);
        r.put(u"VehicleNo"_s, card.plate);
        r.put(u"AssetsManager"_s, request.holder);
        r.put(u"AssetsdispenseDate"_s, day);
        r.put(u"VehPurpose"_s, u"2"_s);
        r.put(u"AssetsOrganization"_s, u"01"_s);
    } else if (c == Category::Clothing) {
        r.put(u"GroundProp"_s, u"01"_s);
    } else if (c == Category::Land) {
        r.put(u"PropModality"_s, u"02"_s);
        r.put(u"GroundRegPerson"_s, request.holder);
        r.put(u"GroundPropCode"_s, card.certificate);
        r.put(u"GroundPropDate"_s, day);
        r.put(u"GroundProp"_s, u"01"_s);
        r.put(u"GroundArea"_s, card.count);
        r.put(u"GroundAssetsType"_s, u"01"_s);
        r.put(u"GroundFundFrom"_s, u"03"_s);
    }
    return r;
}

void setSortCode(PackageRow &row, const QString &code)
{
    row.values[row.columns.indexOf(u"AssetsSortCode"_s)] = code;
}

}  // namespace

CardExportResult ExportCardsToPackage(const db::Database &main, const db::Database &package, const Session &session,
                                      const CardExportRequest &request)
{
    const UnitScope scope = session.unitScope();
    const QString unit = scope.requireCurrent();
    const auto step = [&](const QString &text) {
        if (request.step && !text.isEmpty())
            request.step(text);
    };
    CardExportResult result;

    db::Transaction mainWork(main, db::TransactionStart::Writing);
    // one export of the unit at a time: it corrects the unit's cards and numbers the package's
    // cards from the highest there, which a second export at the same moment would repeat
    LockRun(main, {u"卡片导出清查包"_s, {unit}, {}});
    db::Transaction packageWork(package, db::TransactionStart::Writing);
    if (request.clearCards)
        package.execute(u"delete from %1"_s.arg(PackageCardTable()));
    writeDepartments(main, package, unit, result);

    // class 990000 is no class the package knows: the own unit's equipment takes 46 for it
    const AssetKind &equipment = KindOf(u"equipment"_s);
    const SqlCondition own = scope.currentCondition(equipment.unitColumn);
    main.execute(u"update %1 set %2=? where %2=?%3"_s.arg(equipment.table, equipment.nationalClass, own.text),
                 QVariantList{u"46"_s, u"990000"_s} + own.params);

    const QHash<QString, double> accessories = additionSums(main, scope, u"accessories"_s);
    const QHash<QString, double> expansions = additionSums(main, scope, u"expansions"_s);

    for (const Selection &s : selectionsOf(request)) {
        step(s.step);
        qint64 serial = s.continuesType.isEmpty() ? 0 : highestNumber(package, s.continuesType);
        assets::ForEachExchangeCard(main, scope, s.kind, s.condition, {}, [&](const assets::ExchangeCard &card) {
            ++serial;   // a card passed over still uses its number up
            const std::optional<qint64> day = PackageDateNumber(card.acquired);
            if (!day) {
                result.memoLines << s.memoPrefix + card.number + u"   日期无效："_s + card.acquired;
                return;
            }
            PackageRow row = packageRow(s, card, serial, *day, YearsTo2007(card.acquired), request, accessories,
                                        expansions);
            bool written = tryInsert(package, row);
            if (!written && (s.category == Category::Furniture || s.category == Category::Buildings)) {
                // the package's own class for furniture and buildings it takes no code of
                setSortCode(row, s.category == Category::Furniture ? u"909"_s : u"02"_s);
                written = tryInsert(package, row);
            }
            if (written)
                ++result.cards;
            else
                result.memoLines << s.memoPrefix + card.number + u"   分类号为："_s + card.classCode;
        });
    }
    packageWork.commit();
    mainWork.commit();
    return result;
}

}  // namespace quorin::dalvent
