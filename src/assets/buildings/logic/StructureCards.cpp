#include "assets/buildings/logic/StructureCards.h"

#include "assets/buildings/logic/HouseCards.h"
#include "assets/buildings/logic/HouseRecords.h"
#include "assets/buildings/logic/HouseState.h"
#include "assets/common/logic/CardStore.h"
#include "assets/common/logic/ChangeRecord.h"
#include "assets/common/logic/Departments.h"
#include "assets/common/logic/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/Units.h"
#include "core/util/Text.h"

namespace quorin::buildings {

namespace {

const QString kStructureKind = QStringLiteral("构筑物");
const QString kChangeKind = QStringLiteral("室外构筑物");
const QString kOfficeSeparator = QStringLiteral("、");
const QString kDuplicateCode = QStringLiteral("该构筑物编号已经存在，请重新输入！");
const QString kInvalidArea = QStringLiteral("输入的面积无效！");
const QString kInvalidQuantity = QStringLiteral("输入的数量无效！");
const QString kInvalidCost = QStringLiteral("输入的金额无效！");

// The columns an insert and an update both write, in the insert's order (optioner and zd1 are the
// insert's alone).
const QStringList &structureWrittenColumns()
{
    static const QStringList columns{
        QStringLiteral("classifyno"), QStringLiteral("code"),       QStringLiteral("name"),
        QStringLiteral("structure"),  QStringLiteral("buildyear"),  QStringLiteral("office"),
        QStringLiteral("floor"),      QStringLiteral("engrossarea"), QStringLiteral("buildarea"),
        QStringLiteral("usearea"),    QStringLiteral("uses"),       QStringLiteral("outlaysource"),
        QStringLiteral("housecard"),  QStringLiteral("usestate"),   QStringLiteral("voucher"),
        QStringLiteral("optiondate"), QStringLiteral("dutyman"),    QStringLiteral("account"),
        QStringLiteral("total"),      QStringLiteral("abstract"),   QStringLiteral("state"),
        QStringLiteral("glclass"),    QStringLiteral("accountdate"), QStringLiteral("field1"),
        QStringLiteral("field2"),     QStringLiteral("field3")};
    return columns;
}

const QStringList &numberColumns()
{
    static const QStringList columns{QStringLiteral("engrossarea"), QStringLiteral("usearea"), QStringLiteral("total"),
                                     QStringLiteral("buildarea")};
    return columns;
}

const QStringList &dateColumns()
{
    static const QStringList columns{QStringLiteral("buildyear"), QStringLiteral("optiondate"),
                                     QStringLiteral("accountdate")};
    return columns;
}

// What a modification records, in the order of the memo's lines.
const assets::ChangeTable &structureChanges()
{
    using assets::ChangeEffect;
    using assets::CompareAs;
    using assets::Watch;
    static const assets::ChangeTable table(
        QStringLiteral("类型：室外构筑物，方式：修改"), QStringLiteral("修改记录如下:"),
        {Watch(QStringLiteral("classifyno"), QStringLiteral("分类号为：")),
         Watch(QStringLiteral("name"), QStringLiteral("名称：")),
         Watch(QStringLiteral("code"), QStringLiteral("构筑物编号：")),
         Watch(QStringLiteral("field1"), QStringLiteral("二级部门：")),
         Watch(QStringLiteral("office"), QStringLiteral("使用部门："), CompareAs::Text, ChangeEffect::Office),
         Watch(QStringLiteral("total"), QStringLiteral("造价："), CompareAs::Number, ChangeEffect::Price),
         Watch(QStringLiteral("voucher"), QStringLiteral("凭证号：")),
         Watch(QStringLiteral("housecard"), QStringLiteral("建置宗地：")),
         Watch(QStringLiteral("structure"), QStringLiteral("构筑物结构：")),
         Watch(QStringLiteral("outlaysource"), QStringLiteral("经费来源：")),
         Watch(QStringLiteral("uses"), QStringLiteral("用途：")),
         Watch(QStringLiteral("engrossarea"), QStringLiteral("占地面积："), CompareAs::Number),
         Watch(QStringLiteral("usearea"), QStringLiteral("数量："), CompareAs::Number),
         Watch(QStringLiteral("field3"), QStringLiteral("计量单位：")),
         Watch(QStringLiteral("buildyear"), QStringLiteral("建置时间："), CompareAs::Date),
         Watch(QStringLiteral("accountdate"), QStringLiteral("竣工日期："), CompareAs::Date),
         Watch(QStringLiteral("usestate"), QStringLiteral("现状："), CompareAs::Text, ChangeEffect::State),
         Watch(QStringLiteral("optiondate"), QStringLiteral("登记日期："), CompareAs::Date),
         Watch(QStringLiteral("abstract"), QStringLiteral("摘要：")),
         Watch(QStringLiteral("dutyman"), QStringLiteral("责任人："), CompareAs::Text, ChangeEffect::Keeper),
         Watch(QStringLiteral("field2"), QStringLiteral("座落地址："), CompareAs::Text, ChangeEffect::Place)});
    return table;
}

// The code list a column's choices come from ("单位": the departments of the card's unit).
QString structureCodeList(const QString &column)
{
    static const QHash<QString, QString> lists{
        {QStringLiteral("structure"), QStringLiteral("房屋结构")}, {QStringLiteral("uses"), QStringLiteral("房屋用途")},
        {QStringLiteral("field1"), QStringLiteral("二级部门")},    {QStringLiteral("glclass"), QStringLiteral("管理级别")},
        {QStringLiteral("account"), QStringLiteral("报帐")},       {QStringLiteral("office"), QStringLiteral("单位")},
        {QStringLiteral("outlaysource"), QStringLiteral("经费来源")}, {QStringLiteral("dutyman"), QStringLiteral("领/管员")},
    };
    return lists.value(column);
}

FieldName fieldOf(const QString &column)
{
    return FieldOf(StructureCaptions(), column);
}

bool blank(const StructureTexts &typed, const QString &column)
{
    return typed.value(column).trimmed().isEmpty();
}

void requireText(const StructureTexts &typed, const QString &column, const QString &message)
{
    if (blank(typed, column))
        throw Refusal(message, column);
}

// A number the operator must give: its own message when empty and when it is no number.
double requiredNumber(const StructureTexts &typed, const QString &column, const QString &empty, const QString &invalid,
                      int decimals)
{
    requireText(typed, column, empty);
    return CheckedAmount(typed.value(column), fieldOf(column), decimals, invalid);
}

// A row other than excludeId has the code (any house row: buildings, structures, disposed cards,
// every unit: the definition's code scope).
bool codeTaken(const db::Database &db, const QString &code, int excludeId)
{
    return assets::CodeTaken(db, StructureCardTable(), QString(), code, excludeId);
}

// The code of the command is free: new cards and copies always, a modification when the code changed.
void requireCodeFree(const db::Database &db, const StructureTexts &typed, StructureCommand command,
                     const StructureCard &loaded)
{
    const QString code = typed.value(QStringLiteral("code")).trimmed();
    if (command == StructureCommand::Modify && (code.isEmpty() || code == loaded.text(QStringLiteral("code")).trimmed()))
        return;
    if (codeTaken(db, code, command == StructureCommand::Modify ? loaded.id : 0))
        throw Refusal(kDuplicateCode, QStringLiteral("code"));
}

// The row as the editor keeps it: the carried columns and the unit, lower-case names.
QVariantMap readingOf(const QVariantMap &row)
{
    QVariantMap values;
    for (const QString &column : StructureColumns())
        values.insert(column, row.value(column));
    values.insert(QStringLiteral("dwbm"), row.value(QStringLiteral("dwbm")));
    return values;
}

// The values an insert and an update write, from the typed texts; refused when one cannot be
// stored. unitCode: the unit whose departments the card may name.
assets::CardValues preparedValues(const db::Database &db, const StructureTexts &typed, const QString &unitCode)
{
    QHash<QString, QString> texts;
    for (const QString &column : structureWrittenColumns())
        texts.insert(column, typed.value(column));
    requiredNumber(typed, QStringLiteral("engrossarea"), QStringLiteral("请输入占地面积！"), kInvalidArea, kAnyDecimals);
    requiredNumber(typed, QStringLiteral("usearea"), QStringLiteral("请输入数量！"), kInvalidQuantity, kAnyDecimals);
    requiredNumber(typed, QStringLiteral("total"), QStringLiteral("请输入金额！"), kInvalidCost, kMoneyDecimals);
    texts.remove(QStringLiteral("buildarea"));
    assets::CardValues values = assets::CardValues::fromTexts(StructureCardTable(), texts);
    for (const QString &column : structureWrittenColumns()) {
        if (!values.contains(column))
            values.set(column, SqlText(typed.value(column)));
    }
    values.set(QStringLiteral("code"), typed.value(QStringLiteral("code")).trimmed());
    values.set(QStringLiteral("buildarea"), 0.0);
    const std::optional<QString> office =
        assets::FindDepartment(db, unitCode, typed.value(QStringLiteral("office")), kOfficeSeparator);
    if (!office)
        throw Refusal(QStringLiteral("该部门号不存在，请重新输入!"), QStringLiteral("office"));
    values.set(QStringLiteral("office"), *office);
    values.set(QStringLiteral("state"), HouseStateOf(typed.value(QStringLiteral("usestate"))));
    return values;
}

void checkColumns(const QString &table, const QVariantMap &values)
{
    CheckRowValues(table, values.keys(), values.values(), StructureCaptions());
}

// A new card (save-as: with its condition row) of the current unit, through the kit's store.
int insertStructure(const db::Database &db, const Session &session, const StructureTexts &typed, StructureCommand command)
{
    CheckStructureInput(db, typed, command);
    const UnitScope scope = session.unitScope();
    const QString unit = scope.requireCurrent();
    assets::CardValues values = preparedValues(db, typed, session.CurUnitCode);
    values.set(QStringLiteral("dwname"), assets::UnitNameFor(session, unit));
    assets::NewCardsRequest request;
    request.cards = {values};
    request.stamps = {{QStringLiteral("optioner"), SqlText(session.CurUserName)}, {QStringLiteral("zd1"), kStructureKind}};
    if (command == StructureCommand::SaveAs) {
        // the hidden building area holds the loaded card's stored value
        const QString areaText = typed.value(QStringLiteral("buildarea")).trimmed();
        const double buildarea =
            areaText.isEmpty() ? 0.0 : CheckedFigure(areaText, fieldOf(QStringLiteral("buildarea")), kAnyDecimals);
        const QVariantMap condition{{QStringLiteral("housecode"), values.value(QStringLiteral("code"))},
                                    {QStringLiteral("housename"), values.value(QStringLiteral("name"))},
                                    {QStringLiteral("optiondate"), TodayText()},
                                    {QStringLiteral("states"), QStringLiteral("好")},
                                    {QStringLiteral("usekind"), values.value(QStringLiteral("uses"))},
                                    {QStringLiteral("total"), values.value(QStringLiteral("total"))},
                                    {QStringLiteral("optioner"), SqlText(session.CurUserName)},
                                    {QStringLiteral("abstract"), QStringLiteral("")},
                                    {QStringLiteral("state"), QStringLiteral("0")},
                                    {QStringLiteral("buildarea"), buildarea},
                                    {QStringLiteral("dwbm"), unit},
                                    {QStringLiteral("dwname"), values.value(QStringLiteral("dwname"))}};
        checkColumns(QStringLiteral("housestates"), condition);
        request.hooks.alsoWrite = [condition](const db::Database &d, const assets::CardValues &) {
            InsertRecord(d, QStringLiteral("housestates"), condition.keys(), condition.values());
        };
    }
    return assets::InsertCards(db, scope, StructureCardTable(), request).constFirst();
}

assets::CardValues loadedValues(const StructureCard &loaded)
{
    assets::CardValues values = assets::CardValues::fromRow(StructureCardTable(), loaded.values);
    values.set(QStringLiteral("id"), loaded.id);
    values.set(QStringLiteral("dwbm"), loaded.dwbm);
    return values;
}

}  // namespace

QStringList StructureColumns()
{
    static const QStringList columns{
        QStringLiteral("classifyno"),  QStringLiteral("code"),      QStringLiteral("name"),
        QStringLiteral("usestate"),    QStringLiteral("structure"), QStringLiteral("buildyear"),
        QStringLiteral("office"),      QStringLiteral("floor"),     QStringLiteral("engrossarea"),
        QStringLiteral("buildarea"),   QStringLiteral("usearea"),   QStringLiteral("uses"),
        QStringLiteral("outlaysource"), QStringLiteral("housecard"), QStringLiteral("voucher"),
        QStringLiteral("dutyman"),     QStringLiteral("account"),   QStringLiteral("total"),
        QStringLiteral("abstract"),    QStringLiteral("glclass"),   QStringLiteral("accountdate"),
        QStringLiteral("field1"),      QStringLiteral("field2"),    QStringLiteral("field3"),
        QStringLiteral("optiondate")};
    return columns;
}

FieldCaptions StructureCaptions()
{
    static const FieldCaptions captions{
        {QStringLiteral("classifyno"), QStringLiteral("分类号")},   {QStringLiteral("code"), QStringLiteral("构筑物编号")},
        {QStringLiteral("name"), QStringLiteral("构筑物名称")},     {QStringLiteral("structure"), QStringLiteral("构筑物结构")},
        {QStringLiteral("uses"), QStringLiteral("用途")},           {QStringLiteral("field3"), QStringLiteral("计量单位")},
        {QStringLiteral("buildyear"), QStringLiteral("建置时间")},  {QStringLiteral("office"), QStringLiteral("使用部门")},
        {QStringLiteral("outlaysource"), QStringLiteral("经费来源")}, {QStringLiteral("housecard"), QStringLiteral("建置宗地")},
        {QStringLiteral("engrossarea"), QStringLiteral("占地面积")}, {QStringLiteral("voucher"), QStringLiteral("凭证号")},
        {QStringLiteral("usearea"), QStringLiteral("数量")},        {QStringLiteral("total"), QStringLiteral("造价")},
        {QStringLiteral("optiondate"), QStringLiteral("登记日期")}, {QStringLiteral("accountdate"), QStringLiteral("竣工日期")},
        {QStringLiteral("usestate"), QStringLiteral("现状")},       {QStringLiteral("dutyman"), QStringLiteral("责任人")},
        {QStringLiteral("field2"), QStringLiteral("所在地点")},     {QStringLiteral("abstract"), QStringLiteral("备注")},
        {QStringLiteral("floor"), QStringLiteral("层数")},          {QStringLiteral("buildarea"), QStringLiteral("建筑面积")},
        {QStringLiteral("account"), QStringLiteral("报帐")},        {QStringLiteral("glclass"), QStringLiteral("管理级别")},
        {QStringLiteral("field1"), QStringLiteral("二级部门")},     {QStringLiteral("housecode"), QStringLiteral("构筑物编号")},
        {QStringLiteral("housename"), QStringLiteral("构筑物名称")}, {QStringLiteral("usekind"), QStringLiteral("用途")},
        {QStringLiteral("optioner"), QStringLiteral("录入员")}};
    return captions;
}

QString StructureCard::text(const QString &column) const
{
    const QVariant value = values.value(column);
    if (numberColumns().contains(column) && !value.isNull() && !value.toString().isEmpty())
        return NumberText(value.toDouble());
    return value.toString();
}

std::optional<StructureCard> LoadStructure(const db::Database &db, const UnitScope &scope, int id)
{
    const SqlCondition inScope = scope.conditionWithUnstamped();
    const QVariantMap row = db.row(QStringLiteral("select * from house where id=?") + inScope.text, QVariantList{id} + inScope.params);
    if (row.isEmpty())
        return std::nullopt;
    return StructureCard{id, row.value(QStringLiteral("dwbm")).toString(), readingOf(row)};
}

ListQuery StructureList(const UnitScope &scope)
{
    const SqlCondition visible = scope.conditionWithUnstamped();
    return {QStringLiteral("select id, code, name from house where state<>'1' and zd1='构筑物'") + visible.text
                + QStringLiteral(" order by code"),
            visible.params};
}

ListQuery StructureCodeSearch(const UnitScope &scope, const QString &typedCode)
{
    const SqlCondition visible = scope.conditionWithUnstamped();
    QVariantList params{db::likePrefix(typedCode)};
    params += visible.params;
    return {QStringLiteral("select id, code, name from house where code like ? and state<>'1' and zd1='构筑物'") + visible.text
                + QStringLiteral(" order by code"),
            params};
}

QString HighestHouseCode(const db::Database &db)
{
    return db.scalar(QStringLiteral("select max(code) as code1 from house")).toString();
}

QString HighestCodeHint(const db::Database &db)
{
    return QStringLiteral("当前房屋库中最大编号为：") + HighestHouseCode(db);
}

StructureChoices LoadStructureChoices(const db::Database &db, const Session &session)
{
    auto names = [&db](const char *list, const char *order) {
        QStringList items;
        const auto rows = db.rows(QStringLiteral("select name from classify where classify=? and isnull(name,'')<>'' order by ")
                                      + QString::fromLatin1(order),
                                  {QString::fromUtf8(list)});
        for (const QVariantMap &row : rows)
            items << row.value(QStringLiteral("name")).toString();
        return items;
    };
    StructureChoices choices;
    choices.structures = names("房屋结构", "name");
    choices.uses = names("房屋用途", "name");
    choices.secondLevel = names("二级部门", "code");
    choices.levels = names("管理级别", "code");
    choices.accounts = names("报帐", "code");
    choices.fundings = names("经费来源", "name");
    choices.persons = names("领/管员", "code");
    choices.departments = assets::DepartmentTexts(db, session.CurUnitCode, kOfficeSeparator);
    return choices;
}

QStringList ResponsiblePersons(const db::Database &db, const QString &departmentText)
{
    const QString code = departmentText.left(assets::kDepartmentCodeLength);
    const QString pattern = code == QLatin1String("00000") ? QStringLiteral("%") : db::likePrefix(code);
    QStringList persons;
    const auto rows = db.rows(QStringLiteral("select name from classify where classify='领/管员' and up like ? order by code"),
                              {pattern});
    for (const QVariantMap &row : rows)
        persons << row.value(QStringLiteral("name")).toString();
    return persons;
}

void CheckStructureInput(const db::Database &db, const StructureTexts &typed, StructureCommand command,
                         const StructureCard &loaded)
{
    if (command == StructureCommand::Modify && loaded.id == 0)
        throw Refusal(QStringLiteral("请选择要修改的记录！"));
    if (command != StructureCommand::Modify)
        requireText(typed, QStringLiteral("code"), QStringLiteral("请输入构筑物编号！"));
    requireText(typed, QStringLiteral("name"), QStringLiteral("请输入构筑物名称！"));
    requireText(typed, QStringLiteral("uses"), QStringLiteral("请选择构筑物用途！"));
    requireText(typed, QStringLiteral("office"), QStringLiteral("请选择使用部门！"));
    requiredNumber(typed, QStringLiteral("engrossarea"), QStringLiteral("请输入占地面积！"), kInvalidArea, kAnyDecimals);
    requiredNumber(typed, QStringLiteral("usearea"), QStringLiteral("请输入数量！"), kInvalidQuantity, kAnyDecimals);
    requiredNumber(typed, QStringLiteral("total"), QStringLiteral("请输入金额！"), kInvalidCost, kMoneyDecimals);
    requireCodeFree(db, typed, command, loaded);
}

int InsertStructure(const db::Database &db, const Session &session, const StructureTexts &typed)
{
    return insertStructure(db, session, typed, StructureCommand::New);
}

int SaveStructureAs(const db::Database &db, const Session &session, const StructureTexts &typed)
{
    return insertStructure(db, session, typed, StructureCommand::SaveAs);
}

QString ModifyStructure(const db::Database &db, const Session &session, const StructureCard &loaded,
                        const StructureTexts &typed)
{
    CheckStructureInput(db, typed, StructureCommand::Modify, loaded);
    assets::CardUpdateRequest request;
    request.loaded = loadedValues(loaded);
    request.typed = preparedValues(db, typed, loaded.dwbm.isEmpty() ? session.CurUnitCode : loaded.dwbm);
    // the record compares what the fields show with what was loaded (the department as typed)
    request.comparedInstead = {{QStringLiteral("office"), typed.value(QStringLiteral("office"))}};
    request.changeOperator = session.CurUserName;
    return assets::UpdateCard(db, session, session.unitScope(), StructureCardTable(), request);
}

void DeleteStructure(const db::Database &db, const Session &session, const StructureCard &loaded)
{
    assets::DeleteCard(db, session.unitScope(), StructureCardTable(), loadedValues(loaded));
}

const assets::CardTable &StructureCardTable()
{
    static const assets::CardTable table = [] {
        using namespace assets;
        CardTable t;
        t.table = QStringLiteral("house");
        t.changeKind = kChangeKind;
        t.codeColumn = QStringLiteral("code");
        t.unitNameColumn = QStringLiteral("dwname");
        t.stateColumn = QStringLiteral("state");
        t.rowCondition = QStringLiteral("zd1='构筑物'");
        t.codeUniquePerUnit = false;
        t.duplicateCodeMessage = kDuplicateCode;
        t.goneMessage = QStringLiteral("该构筑物已不存在，请重新查询！");
        t.updateFailure = QStringLiteral("数据存储错误，请检查编号是否重复！");
        const FieldCaptions captions = StructureCaptions();
        for (const QString &column : StructureColumns()) {
            const QString caption = captions.value(column);
            CardColumn c = TextColumn(column, caption);
            if (column == QLatin1String("floor"))
                c = CountColumn(column, caption);
            else if (column == QLatin1String("total"))
                c = AmountColumn(column, caption);
            else if (numberColumns().contains(column))
                c = AreaColumn(column, caption);
            else if (dateColumns().contains(column))
                c = DateColumn(column, caption);
            else if (const QString list = structureCodeList(column); !list.isEmpty())
                c = CodeListColumn(column, caption, list);
            for (const WatchedField &w : structureChanges().fields) {
                if (w.column == column)
                    c = Recorded(c, w);
            }
            t.columns << c;
        }
        t.changes = structureChanges();
        t.companions = BuildingCompanions(kChangeKind);
        return t;
    }();
    return table;
}

assets::CardPrint StructureCardPrint(StructurePrint kind, const StructureTexts &typed, const QString &unitLine,
                                     const QString &operatorName)
{
    auto at = [](const char *caption, const char *column) {
        return assets::CardPrintColumn{QString::fromUtf8(caption), QString::fromLatin1(column)};
    };
    assets::CardPrintList list;
    list.title = kind == StructurePrint::ManagementCard ? QStringLiteral("室外构筑物管理卡") : QStringLiteral("室外构筑物增加单");
    list.layoutName = list.title;
    list.fields = {at("分 类 号", "classifyno"), at("编号", "code"),          at("构筑物名称", "name"),
                   at("建置年代", "buildyear"),  at("使用单位", "office"),     at("结构", "structure"),
                   at("占地面积", "engrossarea"), at("用  途", "uses"),         at("计  量", "field3"),
                   at("经费来源", "outlaysource"), at("数  量", "usearea"),     at("造  价", "total"),
                   at("凭 证 号", "voucher"),    at("登记日期", "optiondate"), at("主管人", "dutyman"),
                   at("竣工日期", "accountdate"), at("建置宗地", "housecard")};
    list.abstractColumn = QStringLiteral("abstract");
    list.fieldsPerRow = 3;
    list.abstractCaption = QStringLiteral("备  注");
    return assets::CardPrintOf(list, typed, unitLine, operatorName);
}

}  // namespace quorin::buildings
