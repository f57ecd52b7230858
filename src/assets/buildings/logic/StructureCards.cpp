/*
 * Keeps outdoor structures as rows of table house, told apart from buildings by a mark in zd1. One
 * table description names the columns, their captions, the change wording and the messages, and
 * the shared card store works from it for loading, inserting, updating and deleting. Typed texts
 * first go through CheckStructureInput, whose result is what the insert and modify functions
 * expect; these then resolve the department and derive the state before handing the card over.
 * Saving as a copy adds a row to housestates. The remaining queries fill the lists and choices of
 * the editor, and printing works from the typed texts alone.
 */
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

// This text is stored in zd1 and is also spelled out in the SQL of StructureList,
// StructureCodeSearch and the table's row condition. All of them must change together, or new
// cards drop out of the lists.
QString StructureMark()
{
    return QStringLiteral("构筑物");
}

namespace {

const QString kStructureKind = StructureMark();
// Given both to the table and to its companions, so the two use the same kind.
const QString kChangeKind = QStringLiteral("室外构筑物");
const QString kDuplicateCode = QStringLiteral("该构筑物编号已经存在，请重新输入！");

// Text made only of spaces counts as empty.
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
void requiredNumber(const StructureTexts &typed, const QString &column, const QString &empty, const QString &invalid)
{
    // Emptiness is tested first so that a blank field gets its own message and not the one for an
    // invalid number.
    requireText(typed, column, empty);
    // The entry is dereferenced without a test, so the column must be one that structureColumns
    // lists.
    const assets::CardColumn *c = StructureCardTable().column(column);
    // The parsed amount is not kept; the call is there for its refusal, and CheckStructureInput
    // takes the values from the texts afterwards.
    CheckedAmount(typed.value(column), StructureCardTable().field(column), c->decimals, invalid);
}

// The department of the unit's code list the text names ("code.name").
QString resolvedOffice(const db::Database &db, const QString &unitCode, const QString &typed)
{
    const std::optional<QString> office = assets::FindDepartment(db, unitCode, typed);
    if (!office)
        throw Refusal(QStringLiteral("该部门号不存在，请重新输入!"), QStringLiteral("office"));
    return *office;
}

// The values an insert and an update write: the checked values with the department of the unit's
// code list, no building area of its own and the state of the condition.
assets::CardValues writtenValues(const db::Database &db, assets::CardValues values, const QString &unitCode)
{
    // The typed department is replaced by the text found in the code list, and an unknown one is
    // refused before anything is written.
    values.set(QStringLiteral("office"), resolvedOffice(db, unitCode, values.value(QStringLiteral("office")).toString()));
    values.set(QStringLiteral("buildarea"), 0.0);
    // The state is derived from usestate on every insert and update, so it follows the condition
    // chosen in the editor.
    values.set(QStringLiteral("state"), HouseStateOf(values.value(QStringLiteral("usestate")).toString()));
    return values;
}

// A new card (save-as: with its condition row) of the current unit, through the kit's store.
int insertStructure(const db::Database &db, const Session &session, const assets::CardValues &typed,
                    StructureCommand command)
{
    const UnitScope scope = session.unitScope();
    const QString unit = scope.requireCurrent();
    // the hidden building area holds the loaded card's stored value
    const QVariant loadedArea = typed.value(QStringLiteral("buildarea"));
    // From here on the building area in values is 0; the condition row below therefore uses
    // loadedArea, read from the unchanged input.
    assets::CardValues values = writtenValues(db, typed, session.CurUnitCode);
    values.set(QStringLiteral("dwname"), assets::UnitNameFor(session, unit));
    assets::NewCardsRequest request;
    request.cards = {values};
    // The zd1 stamp is what makes the new row a structure for the list queries and for the table's
    // row condition.
    request.stamps = {{QStringLiteral("optioner"), SqlText(session.CurUserName)}, {QStringLiteral("zd1"), kStructureKind}};
    if (command == StructureCommand::SaveAs) {
        // The first condition row of a copy takes its code, name, use and total from the card but
        // starts as "好" with state "0", whatever condition the card itself has. If the loaded card
        // had a building area of 120, this row stores 120 while the new card stores 0.
        const QVariantMap condition{{QStringLiteral("housecode"), values.value(QStringLiteral("code"))},
                                    {QStringLiteral("housename"), values.value(QStringLiteral("name"))},
                                    {QStringLiteral("optiondate"), TodayText()},
                                    {QStringLiteral("states"), QStringLiteral("好")},
                                    {QStringLiteral("usekind"), values.value(QStringLiteral("uses"))},
                                    {QStringLiteral("total"), values.value(QStringLiteral("total"))},
                                    {QStringLiteral("optioner"), SqlText(session.CurUserName)},
                                    {QStringLiteral("abstract"), QStringLiteral("")},
                                    {QStringLiteral("state"), QStringLiteral("0")},
                                    {QStringLiteral("buildarea"), loadedArea.isValid() ? loadedArea.toDouble() : 0.0},
                                    {QStringLiteral("dwbm"), unit},
                                    {QStringLiteral("dwname"), values.value(QStringLiteral("dwname"))}};
        // Done before the insert starts, so a value that does not fit is refused under the caption
        // the editor shows for it. The keys and values of a QVariantMap both come in key order, so
        // they pair up by position.
        CheckRowValues(QStringLiteral("housestates"), condition.keys(), condition.values(),
                       {{QStringLiteral("housecode"), StructureCardTable().field(QStringLiteral("code")).caption},
                        {QStringLiteral("housename"), StructureCardTable().field(QStringLiteral("name")).caption},
                        {QStringLiteral("usekind"), StructureCardTable().field(QStringLiteral("uses")).caption},
                        {QStringLiteral("optioner"), QStringLiteral("录入员")}});
        // The row is captured by value, so the hook does not depend on this block's local
        // variable. It writes through the database handle it is given.
        request.hooks.alsoWrite = [condition](const db::Database &d, const assets::CardValues &) {
            InsertRecord(d, QStringLiteral("housestates"), condition.keys(), condition.values());
        };
    }
    // The request holds one card, so the first id returned is that of the new card.
    return assets::InsertCards(db, scope, StructureCardTable(), request).constFirst();
}

// The columns the editor carries, in the order a card is loaded into its fields, by kind, with
// the change record's wording of each recorded one (in the memo's order, changeOrder below).
QList<assets::CardColumn> structureColumns()
{
    using namespace assets;
    using assets::ChangeEffect;
    // Attaches the wording for the change record. Columns built without it, namely floor,
    // buildarea, account and glclass, have no wording and are absent from changeOrder too.
    auto rec = [](CardColumn c, const char16_t *label, ChangeEffect effect = ChangeEffect::None) {
        return Recorded(c, QString::fromUtf16(label), effect);
    };
    // Some columns carry a different meaning for structures than their names suggest: usearea is
    // captioned as the quantity and field3 as its unit of measure. A column added with rec also
    // needs a place in changeOrder; at present both hold the same 21 names.
    return {
        rec(TextColumn(QStringLiteral("classifyno"), QStringLiteral("分类号")), u"分类号为："),
        rec(TextColumn(QStringLiteral("code"), QStringLiteral("构筑物编号")), u"构筑物编号："),
        rec(TextColumn(QStringLiteral("name"), QStringLiteral("构筑物名称")), u"名称："),
        rec(TextColumn(QStringLiteral("usestate"), QStringLiteral("现状")), u"现状：", ChangeEffect::State),
        rec(CodeListColumn(QStringLiteral("structure"), QStringLiteral("构筑物结构"), QStringLiteral("房屋结构")), u"构筑物结构："),
        rec(DateColumn(QStringLiteral("buildyear"), QStringLiteral("建置时间")), u"建置时间："),
        rec(CodeListColumn(QStringLiteral("office"), QStringLiteral("使用部门"), QStringLiteral("单位")), u"使用部门：",
            ChangeEffect::Office),
        CountColumn(QStringLiteral("floor"), QStringLiteral("层数")),
        rec(AreaColumn(QStringLiteral("engrossarea"), QStringLiteral("占地面积")), u"占地面积："),
        AreaColumn(QStringLiteral("buildarea"), QStringLiteral("建筑面积")),
        rec(AreaColumn(QStringLiteral("usearea"), QStringLiteral("数量")), u"数量："),
        rec(CodeListColumn(QStringLiteral("uses"), QStringLiteral("用途"), QStringLiteral("房屋用途")), u"用途："),
        rec(CodeListColumn(QStringLiteral("outlaysource"), QStringLiteral("经费来源"), QStringLiteral("经费来源")), u"经费来源："),
        rec(TextColumn(QStringLiteral("housecard"), QStringLiteral("建置宗地")), u"建置宗地："),
        rec(TextColumn(QStringLiteral("voucher"), QStringLiteral("凭证号")), u"凭证号："),
        rec(CodeListColumn(QStringLiteral("dutyman"), QStringLiteral("责任人"), QStringLiteral("领/管员")), u"责任人：",
            ChangeEffect::Keeper),
        CodeListColumn(QStringLiteral("account"), QStringLiteral("报帐"), QStringLiteral("报帐")),
        rec(AmountColumn(QStringLiteral("total"), QStringLiteral("造价")), u"造价：", ChangeEffect::Price),
        rec(TextColumn(QStringLiteral("abstract"), QStringLiteral("备注")), u"摘要："),
        CodeListColumn(QStringLiteral("glclass"), QStringLiteral("管理级别"), QStringLiteral("管理级别")),
        rec(DateColumn(QStringLiteral("accountdate"), QStringLiteral("竣工日期")), u"竣工日期："),
        rec(CodeListColumn(QStringLiteral("field1"), QStringLiteral("二级部门"), QStringLiteral("二级部门")), u"二级部门："),
        rec(TextColumn(QStringLiteral("field2"), QStringLiteral("所在地点")), u"座落地址：", ChangeEffect::Place),
        rec(TextColumn(QStringLiteral("field3"), QStringLiteral("计量单位")), u"计量单位："),
        rec(DateColumn(QStringLiteral("optiondate"), QStringLiteral("登记日期")), u"登记日期："),
    };
}

}  // namespace

// Selects by id and unit only. The tests for the mark and for state '1' are in the list queries,
// so this also returns a row that they leave out.
std::optional<assets::CardValues> LoadStructure(const db::Database &db, const UnitScope &scope, int id)
{
    const SqlCondition inScope = scope.conditionWithUnstamped();
    const QVariantMap row = db.row(QStringLiteral("select * from house where id=?") + inScope.text, QVariantList{id} + inScope.params);
    if (row.isEmpty())
        return std::nullopt;
    return assets::CardValues::fromRow(StructureCardTable(), row);
}

// A row whose state is null does not satisfy state<>'1' and is not listed.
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
    // The code pattern is bound before the unit's parameters, matching the order of the
    // placeholders in the statement.
    QVariantList params{db::likePrefix(typedCode)};
    params += visible.params;
    return {QStringLiteral("select id, code, name from house where code like ? and state<>'1' and zd1='构筑物'") + visible.text
                + QStringLiteral(" order by code"),
            params};
}

// Covers every row of house within the condition, buildings included, because structures share
// their codes with them. Where code is stored as text, max compares character by character, so "9"
// ranks above "10".
QString HighestHouseCode(const db::Database &db, const UnitScope &scope)
{
    const SqlCondition unit = scope.currentCondition(QStringLiteral("dwbm"));
    // The 1=1 gives the appended unit condition something to attach to. With no rows max is null,
    // which becomes an empty string.
    return db.scalar(QStringLiteral("select max(code) as code1 from house where 1=1") + unit.text, unit.params).toString();
}

QString HighestCodeHint(const db::Database &db, const UnitScope &scope)
{
    return QStringLiteral("当前房屋库中最大编号为：") + HighestHouseCode(db, scope);
}

StructureChoices LoadStructureChoices(const db::Database &db, const Session &session)
{
    // The list name is bound, but the sort column is joined into the SQL, so only fixed column
    // names may be passed as order.
    auto names = [&db](const char *list, const char *order) {
        QStringList items;
        const auto rows = db.rows(QStringLiteral("select name from classify where classify=? and isnull(name,'')<>'' order by ")
                                      + QString::fromLatin1(order),
                                  {QString::fromUtf8(list)});
        for (const QVariantMap &row : rows)
            items << row.value(QStringLiteral("name")).toString();
        return items;
    };
    // Each list has its own sort column: some are ordered by name, the others by the code kept in
    // classify.
    StructureChoices choices;
    choices.structures = names("房屋结构", "name");
    choices.uses = names("房屋用途", "name");
    choices.secondLevel = names("二级部门", "code");
    choices.levels = names("管理级别", "code");
    choices.accounts = names("报帐", "code");
    choices.fundings = names("经费来源", "name");
    choices.persons = names("领/管员", "code");
    choices.departments = assets::DepartmentTexts(db, session.CurUnitCode);
    return choices;
}

QStringList ResponsiblePersons(const db::Database &db, const QString &departmentText)
{
    // Takes the leading code out of a "code.name" text; a text shorter than the code length is
    // used whole.
    const QString code = departmentText.left(assets::kDepartmentCodeLength);
    // The code 00000 stands for all departments and matches any up value, although a null up still
    // fails the like. Any other code also finds persons whose up merely begins with it.
    const QString pattern = code == QLatin1String("00000") ? QStringLiteral("%") : db::likePrefix(code);
    QStringList persons;
    const auto rows = db.rows(QStringLiteral("select name from classify where classify='领/管员' and up like ? order by code"),
                              {pattern});
    for (const QVariantMap &row : rows)
        persons << row.value(QStringLiteral("name")).toString();
    return persons;
}

// Stops at the first failure, so the tests follow the order in which messages should appear. The
// database is asked last, once the input is complete.
assets::CardValues CheckStructureInput(const db::Database &db, const StructureTexts &typed, StructureCommand command,
                                       const assets::CardValues &loaded)
{
    if (command == StructureCommand::Modify && loaded.id() == 0)
        throw Refusal(QStringLiteral("请选择要修改的记录！"));
    // A modification may leave the code empty; new cards and copies may not.
    if (command != StructureCommand::Modify)
        requireText(typed, QStringLiteral("code"), QStringLiteral("请输入构筑物编号！"));
    requireText(typed, QStringLiteral("name"), QStringLiteral("请输入构筑物名称！"));
    requireText(typed, QStringLiteral("uses"), QStringLiteral("请选择构筑物用途！"));
    requireText(typed, QStringLiteral("office"), QStringLiteral("请选择使用部门！"));
    requiredNumber(typed, QStringLiteral("engrossarea"), QStringLiteral("请输入占地面积！"), QStringLiteral("输入的面积无效！"));
    requiredNumber(typed, QStringLiteral("usearea"), QStringLiteral("请输入数量！"), QStringLiteral("输入的数量无效！"));
    requiredNumber(typed, QStringLiteral("total"), QStringLiteral("请输入金额！"), QStringLiteral("输入的金额无效！"));
    assets::CardValues values = assets::CardValues::fromTexts(StructureCardTable(), typed);
    // Set again after the conversion so that the code is compared and stored without surrounding
    // spaces.
    values.set(QStringLiteral("code"), typed.value(QStringLiteral("code")).trimmed());
    // the code is free: new cards and copies always, a modification when the code changed (any
    // house row counts: buildings, structures, disposed cards, every unit)
    const QString code = values.code();
    // A card loaded as "G-12 " and typed as "G-12" counts as unchanged and needs no lookup; "G-13"
    // would be looked up.
    const bool unchanged = command == StructureCommand::Modify && (code.isEmpty() || code == loaded.code().trimmed());
    // A modification passes its own id along, while new cards and copies pass 0. The empty unit
    // goes with codeUniquePerUnit being false in the table.
    if (!unchanged
        && assets::CodeTaken(db, StructureCardTable(), QString(), code, command == StructureCommand::Modify ? loaded.id() : 0))
        throw Refusal(kDuplicateCode, QStringLiteral("code"));
    return values;
}

// Writes the card alone, without a condition row.
int InsertStructure(const db::Database &db, const Session &session, const assets::CardValues &typed)
{
    return insertStructure(db, session, typed, StructureCommand::New);
}

int SaveStructureAs(const db::Database &db, const Session &session, const assets::CardValues &typed)
{
    return insertStructure(db, session, typed, StructureCommand::SaveAs);
}

QString ModifyStructure(const db::Database &db, const Session &session, const assets::CardValues &loaded,
                        const assets::CardValues &typed)
{
    // Repeated from CheckStructureInput so that a direct call without a loaded card is refused as
    // well.
    if (loaded.id() == 0)
        throw Refusal(QStringLiteral("请选择要修改的记录！"));
    assets::CardUpdateRequest request;
    request.loaded = loaded;
    // The department is looked up in the code list of the card's own unit; the session's unit
    // serves only for a card that has none yet.
    request.typed = writtenValues(db, typed, loaded.unit().isEmpty() ? session.CurUnitCode : loaded.unit());
    // the record compares what the fields show with what was loaded (the department as typed)
    request.comparedInstead = {{QStringLiteral("office"), typed.value(QStringLiteral("office"))}};
    request.changeOperator = session.CurUserName;
    return assets::UpdateCard(db, session, session.unitScope(), StructureCardTable(), request);
}

void DeleteStructure(const db::Database &db, const Session &session, const assets::CardValues &loaded)
{
    assets::DeleteCard(db, session.unitScope(), StructureCardTable(), loaded);
}

const assets::CardTable &StructureCardTable()
{
    // Built once on the first call and shared afterwards. Nothing called while building it may
    // call StructureCardTable again, since re-entering the initialisation of a static is
    // undefined. The first call must also come after the constants at the top of the file are
    // initialised, so not from a static initialiser elsewhere.
    static const assets::CardTable table = [] {
        using namespace assets;
        CardTable t;
        t.table = QStringLiteral("house");
        t.changeKind = kChangeKind;
        t.codeColumn = QStringLiteral("code");
        t.unitNameColumn = QStringLiteral("dwname");
        t.stateColumn = QStringLiteral("state");
        // Must spell the same text that insertStructure stamps into zd1.
        t.rowCondition = QStringLiteral("zd1='构筑物'");
        // Codes are compared across units, in agreement with the lookup in CheckStructureInput.
        t.codeUniquePerUnit = false;
        t.duplicateCodeMessage = kDuplicateCode;
        t.goneMessage = QStringLiteral("该构筑物已不存在，请重新查询！");
        t.updateFailure = QStringLiteral("数据存储错误，请检查编号是否重复！");
        t.columns = structureColumns();
        t.changes = ChangeTable(QStringLiteral("类型：室外构筑物，方式：修改"), QStringLiteral("修改记录如下:"), {});
        // Sets the order of the memo, which differs from the loading order in structureColumns:
        // the name comes before the code here and the location comes last.
        t.changeOrder = {QStringLiteral("classifyno"), QStringLiteral("name"),        QStringLiteral("code"),
                         QStringLiteral("field1"),     QStringLiteral("office"),      QStringLiteral("total"),
                         QStringLiteral("voucher"),    QStringLiteral("housecard"),   QStringLiteral("structure"),
                         QStringLiteral("outlaysource"), QStringLiteral("uses"),      QStringLiteral("engrossarea"),
                         QStringLiteral("usearea"),    QStringLiteral("field3"),      QStringLiteral("buildyear"),
                         QStringLiteral("accountdate"), QStringLiteral("usestate"),   QStringLiteral("optiondate"),
                         QStringLiteral("abstract"),   QStringLiteral("dutyman"),     QStringLiteral("field2")};
        t.companions = BuildingCompanions(kChangeKind);
        return t;
    }();
    return table;
}

// Prints the texts as they stand in the editor and reads nothing from the database, so edits not
// yet saved appear on paper.
assets::CardPrint StructureCardPrint(StructurePrint kind, const StructureTexts &typed, const QString &unitLine,
                                     const QString &operatorName)
{
    // Captions hold Chinese text and are decoded as UTF-8; column names are plain ASCII, for which
    // Latin-1 is enough.
    auto at = [](const char *caption, const char *column) {
        return assets::CardPrintColumn{QString::fromUtf8(caption), QString::fromLatin1(column)};
    };
    assets::CardPrintList list;
    // Any kind other than the management card prints as the increase sheet. The title doubles as
    // the layout name, so rewording it also changes which layout name is used.
    list.title = kind == StructurePrint::ManagementCard ? QStringLiteral("室外构筑物管理卡") : QStringLiteral("室外构筑物增加单");
    list.layoutName = list.title;
    // These 17 fields at three to a row make five full rows and a last one of two. Moving an entry
    // shifts all those after it; the remarks are set separately below.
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
