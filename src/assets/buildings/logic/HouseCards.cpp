#include "assets/buildings/logic/HouseCards.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <limits>

#include "assets/buildings/logic/HouseRecords.h"
#include "assets/buildings/logic/HouseState.h"
#include "assets/common/logic/CardPicture.h"
#include "assets/common/logic/Departments.h"
#include "assets/common/logic/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/util/Text.h"

namespace quorin::buildings {

using assets::ChangeEffect;
using assets::CompareAs;
using assets::Watch;

namespace {

// How a column's text becomes the value stored. A detail figure that comes with a default (the
// number of sets, the use-area detail) is 0 when left empty.
enum class HouseValue { Text, Money, Figure, DetailFigure, Integer, Date };

struct HouseColumnDef {
    const char *column;
    HouseValue kind;
    const char16_t *caption;
};

// The columns the fields carry, in the order of the basic page and its panels.
const HouseColumnDef kHouseFieldDefs[] = {
    {"classifyno", HouseValue::Text, u"分类号"},       {"name", HouseValue::Text, u"房屋名称"},
    {"code", HouseValue::Text, u"房屋编号"},           {"structure", HouseValue::Text, u"房屋结构"},
    {"floor", HouseValue::Integer, u"层数"},           {"ts", HouseValue::DetailFigure, u"套数"},
    {"housecard", HouseValue::Text, u"房产证号"},      {"voucher", HouseValue::Text, u"凭证号"},
    {"engrossarea", HouseValue::Figure, u"占地面积"},  {"buildarea", HouseValue::Figure, u"建筑面积"},
    {"usearea", HouseValue::Figure, u"使用面积"},      {"lendarea", HouseValue::Figure, u"出租面积"},
    {"total", HouseValue::Money, u"房屋造价"},         {"usestate", HouseValue::Text, u"现状"},
    {"src", HouseValue::Text, u"取得方式"},            {"njlh", HouseValue::Text, u"耐久类型"},
    {"purchase_name", HouseValue::Text, u"采购项目名"}, {"service_nx", HouseValue::Text, u"使用年限"},
    {"uses", HouseValue::Text, u"用途"},               {"field2", HouseValue::Text, u"座落地址"},
    {"dutyman", HouseValue::Text, u"责任人"},          {"outlaysource", HouseValue::Text, u"经费来源"},
    {"optiondate", HouseValue::Date, u"登记日期"},     {"buildyear", HouseValue::Date, u"建筑时间"},
    {"accountdate", HouseValue::Date, u"竣工日期"},    {"field1", HouseValue::Text, u"二级单位"},
    {"office", HouseValue::Text, u"使用部门"},         {"abstract", HouseValue::Text, u"摘要"},
    {"qt_class", HouseValue::Text, u"其他分类"},       {"classifyno_qt", HouseValue::Text, u"内部分类"},
    {"account", HouseValue::Text, u"报帐"},            {"glclass", HouseValue::Text, u"管理级别"},
    {"syqr", HouseValue::Text, u"所有权人"},           {"fzrq", HouseValue::Text, u"发证日期"},
    {"zshm", HouseValue::Text, u"证书号码"},           {"jz_bangsmj", HouseValue::DetailFigure, u"办公室面积"},
    {"jz_huiysmj", HouseValue::DetailFigure, u"会议室面积"}, {"jz_chekmj", HouseValue::DetailFigure, u"车库面积"},
    {"jz_shitmj", HouseValue::DetailFigure, u"食堂面积"},    {"jz_peidsmj", HouseValue::DetailFigure, u"配电室面积"},
    {"jz_jifmj", HouseValue::DetailFigure, u"机房面积"},     {"purchase_code", HouseValue::Text, u"采购编号"},
    {"purchase_type", HouseValue::Text, u"采购组织形式"},
};

// The columns the grid cells carry.
const HouseColumnDef kHouseCellDefs[] = {
    {"caizxjfly", HouseValue::Money, u"财政拨款"},     {"syjfly", HouseValue::Money, u"事业收入"},
    {"syyswjfly", HouseValue::Money, u"预算外收入"},   {"qitjfly", HouseValue::Money, u"其他资金"},
    {"caizjyjfly", HouseValue::Money, u"财政结余资金"}, {"price_jz", HouseValue::Money, u"价值"},
    {"jiazlx", HouseValue::Text, u"价值类型"},         {"price_fs", HouseValue::Money, u"附属设施价值"},
    {"price_az", HouseValue::Money, u"安装费用"},      {"price_tr", HouseValue::Money, u"土地费用"},
    {"price_jf", HouseValue::Money, u"其他费用"},      {"usezy", HouseValue::Figure, u"自用面积"},
    {"usehq", HouseValue::Text, u"后勤面积"},          {"usecz", HouseValue::Figure, u"出租部分面积"},
    {"usecj", HouseValue::Figure, u"出借部分面积"},    {"usetz", HouseValue::Figure, u"投资面积"},
    {"usedb", HouseValue::Figure, u"担保面积"},        {"usexz", HouseValue::Figure, u"闲置面积"},
    {"useqt", HouseValue::Text, u"其他面积"},          {"usezy_p", HouseValue::Money, u"自用价值"},
    {"usehq_p", HouseValue::Money, u"后勤价值"},       {"usecz_p", HouseValue::Money, u"出租价值"},
    {"usecj_p", HouseValue::Money, u"出借价值"},       {"usetz_p", HouseValue::Money, u"投资价值"},
    {"usedb_p", HouseValue::Money, u"担保价值"},       {"usexz_p", HouseValue::Money, u"闲置价值"},
    {"useqt_p", HouseValue::Money, u"其他价值"},       {"buildx", HouseValue::Text, u"地下面积"},
    {"builsy", HouseValue::Text, u"地上面积"},         {"usecz_dw", HouseValue::Text, u"出租单位"},
    {"usecj_dw", HouseValue::Text, u"出借单位"},
};

// What a save works out itself.
const char *const kHouseDerivedColumns[] = {"officecode", "usekind", "dwbm", "dwname", "state"};

const QString kHouseGone = QStringLiteral("该房屋已不存在，请重新查询！");
const QString kHouseStorageFailure = QStringLiteral("数据存储错误，请重试");

QString columnOf(const HouseColumnDef &d)
{
    return QString::fromLatin1(d.column);
}

FieldName houseField(const QString &column)
{
    return FieldOf(HouseCaptions(), column);
}

// Every column a save writes (an insert adds the operator and the kind), in one order.
const QStringList &writtenColumns()
{
    static const QStringList columns = [] {
        QStringList list;
        for (const HouseColumnDef &d : kHouseFieldDefs)
            list << columnOf(d);
        for (const HouseColumnDef &d : kHouseCellDefs)
            list << columnOf(d);
        for (const char *c : kHouseDerivedColumns)
            list << QString::fromLatin1(c);
        return list;
    }();
    return columns;
}

}  // namespace

QHash<QString, QString> HouseColumnTexts(const HouseEntry &entry)
{
    QHash<QString, QString> texts = entry.fields;
    for (const GridCellColumn &c : FundingCellColumns())
        texts.insert(c.houseColumn, entry.funding.value({c.column, c.row}));
    for (const GridCellColumn &c : OtherCellColumns())
        texts.insert(c.houseColumn, entry.other.value({c.column, c.row}));
    return texts;
}

namespace {

// The department text before its first full stop; empty when it has none.
QString departmentCode(const QString &office)
{
    const qsizetype stop = office.indexOf(QLatin1Char('.'));
    return stop < 0 ? QString() : office.left(stop);
}

QVariant storedValue(const HouseColumnDef &d, const QString &text)
{
    const QString column = columnOf(d);
    switch (d.kind) {
    case HouseValue::Text:
        return SqlText(text);
    case HouseValue::Money:
        return CheckedAmount(text, houseField(column));
    case HouseValue::DetailFigure:
        if (text.trimmed().isEmpty())
            return 0.0;
        [[fallthrough]];
    case HouseValue::Figure:
        return CheckedFigure(text, houseField(column), kAnyDecimals);
    case HouseValue::Integer: {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        if (!ok)
            throw Refusal(houseField(column).caption + QStringLiteral("不是有效的整数：") + text, column);
        return value;
    }
    case HouseValue::Date:
        return CheckedDate(text, houseField(column), EmptyDate::Allowed);
    }
    return {};
}

// The checks a save makes in the editor's order, with the messages of each command.
void checkRequired(const QHash<QString, QString> &texts, HouseCommand command)
{
    auto empty = [&texts](const char *column) { return texts.value(QString::fromLatin1(column)).trimmed().isEmpty(); };
    const struct {
        const char *column;
        const char16_t *message;
        bool focus;
    } required[] = {
        {"code", u"请输入房屋编号！", true},     {"name", u"请输入房屋名称！", true},
        {"structure", u"请选择房屋结构！", true}, {"uses", u"请选择房屋用途！", true},
        {"office", u"请选择使用部门！", false},
    };
    for (const auto &r : required) {
        if (empty(r.column))
            throw Refusal(QString::fromUtf16(r.message), r.focus ? QString::fromLatin1(r.column) : QString());
    }
    const bool newCard = command == HouseCommand::New;
    const struct {
        const char *column;
        const char16_t *emptyMessage;
        const char16_t *invalidMessage;
        int decimals;
    } amounts[] = {
        {"engrossarea", u"请输入占地面积！", newCard ? u"输入的占地面积无效！" : u"输入的面积无效！", kAnyDecimals},
        {"buildarea", u"请输入建筑面积！", newCard ? u"输入的建筑面积无效！" : u"输入的面积无效！", kAnyDecimals},
        {"lendarea", u"请输入出租面积！", u"输入的面积无效！", kAnyDecimals},
        {"total", u"请输入金额！", u"输入的金额无效！", kMoneyDecimals},
    };
    for (const auto &a : amounts) {
        const QString column = QString::fromLatin1(a.column);
        if (empty(a.column))
            throw Refusal(QString::fromUtf16(a.emptyMessage), column);
        CheckedAmount(texts.value(column), houseField(column), a.decimals, QString::fromUtf16(a.invalidMessage));
    }
}

// The values a save writes, by column, after its checks; the department is the text as typed.
QVariantMap preparedValues(const HouseEntry &entry, const Session &session, HouseCommand command)
{
    const QHash<QString, QString> texts = HouseColumnTexts(entry);
    checkRequired(texts, command);
    QVariantMap values;
    for (const HouseColumnDef &d : kHouseFieldDefs)
        values.insert(columnOf(d), storedValue(d, texts.value(columnOf(d))));
    for (const HouseColumnDef &d : kHouseCellDefs)
        values.insert(columnOf(d), storedValue(d, texts.value(columnOf(d))));
    values.insert(QStringLiteral("code"), SqlText(texts.value(QStringLiteral("code")).trimmed()));
    values.insert(QStringLiteral("officecode"), departmentCode(texts.value(QStringLiteral("office"))));
    values.insert(QStringLiteral("usekind"), QStringLiteral("1"));
    values.insert(QStringLiteral("dwbm"), SqlText(session.CurUnitCode));
    values.insert(QStringLiteral("dwname"), SqlText(session.CurUnitName));
    values.insert(QStringLiteral("state"), HouseStateOf(texts.value(QStringLiteral("usestate"))));
    return values;
}

void checkStorable(const QVariantMap &values)
{
    const QStringList &columns = writtenColumns();
    QVariantList list;
    for (const QString &c : columns)
        list << values.value(c);
    CheckRowValues(QStringLiteral("house"), columns, list, HouseCaptions());
}

// A code another card of the unit has (disposed and structure cards too).
void checkCodeFree(const db::Database &db, const Session &session, const QString &code, int excludeId)
{
    const int others = db.scalar(QStringLiteral("select count(*) from house where code=? and dwbm=? and id<>?"),
                                 {code, SqlText(session.CurUnitCode), excludeId})
                           .toInt();
    if (others > 0)
        throw Refusal(QStringLiteral("该房屋编号已经存在，请重新输入！"), QStringLiteral("code"));
}

// The department of the unit's code list that the text names, as "code.name".
void resolveDepartment(const db::Database &db, const Session &session, QVariantMap &values)
{
    const std::optional<QString> office =
        assets::FindDepartment(db, session.CurUnitCode, values.value(QStringLiteral("office")).toString(), QStringLiteral("."));
    if (!office)
        throw Refusal(QStringLiteral("该部门号不存在，请重新输入!"), QStringLiteral("office"));
    values.insert(QStringLiteral("office"), *office);
    values.insert(QStringLiteral("officecode"), departmentCode(*office));
}

void insertCard(const db::Database &db, const Session &session, const QVariantMap &values)
{
    QStringList columns = writtenColumns();
    QVariantList list;
    for (const QString &c : columns)
        list << values.value(c);
    columns << QStringLiteral("optioner") << QStringLiteral("zd1");
    list << SqlText(session.CurUserName) << QStringLiteral("房屋");
    InsertRecord(db, QStringLiteral("house"), columns, list);
}

QVariantMap lowerKeys(const QVariantMap &row)
{
    QVariantMap lower;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        lower.insert(it.key().toLower(), it.value());
    return lower;
}

// The card must still be stored as it was loaded: another workstation may have changed or deleted
// it since. Inside the save's transaction, before its first write; the row stays locked.
void requireHouseAsLoaded(const db::Database &db, const QVariantMap &loaded)
{
    const QList<QVariantMap> now = assets::ReadStoredRows(
        db, {QStringLiteral("house"), QStringLiteral("id=?"), {loaded.value(QStringLiteral("id"))}}, lowerKeys);
    if (now.isEmpty())
        throw Refusal(kHouseGone);
    assets::RequireSameRows({loaded}, now);
}

int loadedId(const QVariantMap &loaded)
{
    return loaded.value(QStringLiteral("id")).toInt();
}

QString textOf(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return NumberText(value.toDouble());
    return value.toString();
}

const QString kHouseListColumns = QStringLiteral("select * from house where ");

}  // namespace

QString HouseKind()
{
    return QStringLiteral("房屋");
}

const QStringList &HouseFieldColumns()
{
    static const QStringList columns = [] {
        QStringList list;
        for (const HouseColumnDef &d : kHouseFieldDefs)
            list << columnOf(d);
        return list;
    }();
    return columns;
}

const FieldCaptions &HouseCaptions()
{
    static const FieldCaptions captions = [] {
        FieldCaptions c;
        for (const HouseColumnDef &d : kHouseFieldDefs)
            c.insert(columnOf(d), QString::fromUtf16(d.caption));
        for (const HouseColumnDef &d : kHouseCellDefs)
            c.insert(columnOf(d), QString::fromUtf16(d.caption));
        c.insert(QStringLiteral("officecode"), QStringLiteral("部门代码"));
        c.insert(QStringLiteral("dwname"), QStringLiteral("单位名称"));
        return c;
    }();
    return captions;
}

HouseNumbering NumberHouses(const db::Database &db, const Session &session, const QDate &today)
{
    const QString year = today.toString(QStringLiteral("yyyy"));
    HouseNumbering n;
    n.highest = textOf(db.scalar(QStringLiteral("select max(code) from house where code like ? and dwbm=?"),
                                 {year + QLatin1Char('%'), SqlText(session.CurUnitCode)}));
    bool ok = false;
    const qint64 number = n.highest.trimmed().toLongLong(&ok);
    if (ok && number >= 0 && number < std::numeric_limits<qint32>::max())
        n.next = QString::number(number + 1);
    else
        n.next = year + QStringLiteral("0001");
    return n;
}

QString HouseNumberHint(const HouseNumbering &numbering)
{
    return QStringLiteral("当前房屋库中最大编号为：") + numbering.highest;
}

ListQuery HouseSearchList(HouseSearch by, const QString &text, const UnitScope &scope)
{
    const SqlCondition unit = scope.currentCondition();
    switch (by) {
    case HouseSearch::Code:
    case HouseSearch::Classification: {
        const QString column = by == HouseSearch::Code ? QStringLiteral("code") : QStringLiteral("classifyno");
        return {kHouseListColumns + column + QStringLiteral(" like ? and state<>'1' and (zd1<>'构筑物' or zd1 is null)")
                    + unit.text + QStringLiteral(" order by code"),
                QVariantList{db::likeContaining(text)} + unit.params};
    }
    case HouseSearch::Name:
        return {kHouseListColumns + QStringLiteral("name like ? and state<>'1' and zd1<>'构筑物'") + unit.text
                    + QStringLiteral(" order by code"),
                QVariantList{db::likePrefix(text)} + unit.params};
    }
    return {};
}

ListQuery UnitHouseList(const UnitScope &scope)
{
    const SqlCondition unit = scope.currentCondition();
    return {kHouseListColumns + QStringLiteral("state<>'1' and zd1<>'构筑物'") + unit.text + QStringLiteral(" order by code"),
            unit.params};
}

ListQuery HouseOfCode(const QString &code, const UnitScope &scope)
{
    const SqlCondition unit = scope.currentCondition();
    return {kHouseListColumns + QStringLiteral("code=? and state<>'1' and zd1<>'构筑物'") + unit.text,
            QVariantList{SqlText(code)} + unit.params};
}

std::optional<QVariantMap> LoadHouse(const db::Database &db, const UnitScope &scope, int id)
{
    const SqlCondition inScope = scope.conditionWithUnstamped();
    const QVariantMap row = db.row(QStringLiteral("select * from house where id=?") + inScope.text, QVariantList{id} + inScope.params);
    if (row.isEmpty())
        return std::nullopt;
    return lowerKeys(row);
}

HouseEntry EntryOfHouse(const QVariantMap &row)
{
    HouseEntry entry;
    for (const QString &c : HouseFieldColumns())
        entry.fields.insert(c, textOf(row.value(c)));
    for (const QString &date : {QStringLiteral("optiondate"), QStringLiteral("buildyear"), QStringLiteral("accountdate")})
        entry.fields.insert(date, entry.fields.value(date).left(10));
    for (const GridCellColumn &c : FundingCellColumns())
        entry.funding.insert({c.column, c.row}, textOf(row.value(c.houseColumn)));
    for (const GridCellColumn &c : OtherCellColumns())
        entry.other.insert({c.column, c.row}, textOf(row.value(c.houseColumn)));
    return entry;
}

void CheckHouseEntry(const db::Database &db, const Session &session, const HouseEntry &entry, HouseCommand command, int id)
{
    if (command == HouseCommand::Modify && id == 0)
        throw Refusal(QStringLiteral("请选择要修改的记录！"));
    const QVariantMap values = preparedValues(entry, session, command);
    checkStorable(values);
    checkCodeFree(db, session, values.value(QStringLiteral("code")).toString(), command == HouseCommand::Modify ? id : 0);
}

void InsertHouse(const db::Database &db, const Session &session, const HouseEntry &entry)
{
    const QVariantMap values = preparedValues(entry, session, HouseCommand::New);
    checkStorable(values);
    try {
        db::Transaction tx(db);
        checkCodeFree(db, session, values.value(QStringLiteral("code")).toString(), 0);
        insertCard(db, session, values);
        tx.commit();
    } catch (const db::DbError &e) {
        throw e.withHead(kHouseStorageFailure);
    }
}

void SaveHouseAs(const db::Database &db, const Session &session, const HouseEntry &entry)
{
    QVariantMap values = preparedValues(entry, session, HouseCommand::SaveAs);
    try {
        resolveDepartment(db, session, values);
        checkStorable(values);
        db::Transaction tx(db);
        checkCodeFree(db, session, values.value(QStringLiteral("code")).toString(), 0);
        insertCard(db, session, values);
        db.execute(QStringLiteral("insert into housestates (housecode,housename,optiondate,states,usekind,total,buildarea,"
                                  "optioner,abstract,state,dwbm,dwname) values (?,?,?,'好',?,?,?,?,'','0',?,?)"),
                   {values.value(QStringLiteral("code")), values.value(QStringLiteral("name")), TodayText(),
                    values.value(QStringLiteral("uses")), values.value(QStringLiteral("total")),
                    values.value(QStringLiteral("buildarea")), SqlText(session.CurUserName),
                    values.value(QStringLiteral("dwbm")), values.value(QStringLiteral("dwname"))});
        tx.commit();
    } catch (const db::DbError &e) {
        throw e.withHead(kHouseStorageFailure);
    }
}

QString UpdateHouse(const db::Database &db, const Session &session, const QVariantMap &loaded, const HouseEntry &entry)
{
    const int id = loadedId(loaded);
    if (id == 0)
        throw Refusal(QStringLiteral("请选择要修改的记录！"));
    QVariantMap values = preparedValues(entry, session, HouseCommand::Modify);
    const QString unit = SqlText(session.CurUnitCode);
    const QString oldCode = SqlText(loaded.value(QStringLiteral("code")));
    const QString code = values.value(QStringLiteral("code")).toString();
    const QString name = values.value(QStringLiteral("name")).toString();
    assets::ChangeRecord change;
    try {
        checkCodeFree(db, session, code, id);
        resolveDepartment(db, session, values);
        checkStorable(values);
        change = assets::BuildChangeRecord(HouseChangeTable(), loaded, values, TodayText(), session.CurUserName);
        db::Transaction tx(db);
        requireHouseAsLoaded(db, loaded);
        if (code != oldCode) {
            db.execute(QStringLiteral("update bdk set code=? where type=? and classify='修改' and code=? and dwbm=?"),
                       {code, HouseKind(), oldCode, unit});
        }
        if (!change.isEmpty()) {
            assets::StoreChangeRecord(db, session,
                                      {HouseKind(), code, name, SqlText(loaded.value(QStringLiteral("classifyno"))), {}, {},
                                       values.value(QStringLiteral("field1")).toString(), unit},
                                      change);
        }
        for (const char *table : {"fqzj", "zjbase"}) {
            db.execute(QStringLiteral("update %1 set drinum=?, driname=? where drinum=? and classify=? and dwbm=?")
                           .arg(QString::fromLatin1(table)),
                       {code, name, oldCode, HouseKind(), unit});
        }
        QVariantList list;
        for (const QString &c : writtenColumns())
            list << values.value(c);
        if (UpdateRecords(db, QStringLiteral("house"), writtenColumns(), list, QStringLiteral("id=?"), {id}) != 1)
            throw Refusal(kHouseGone);
        tx.commit();
    } catch (const db::DbError &e) {
        throw e.withHead(kHouseStorageFailure);
    }
    return change.memo;
}

void DeleteHouse(const db::Database &db, const Session &session, const QVariantMap &loaded)
{
    const int id = loadedId(loaded);
    if (id == 0)
        throw Refusal(QStringLiteral("请选择要删除的记录！"));
    db::Transaction tx(db);
    requireHouseAsLoaded(db, loaded);
    db.execute(QStringLiteral("delete from house where id=?"), {id});
    db.execute(QStringLiteral("delete from housestates where housecode=? and dwbm=?"),
               {SqlText(loaded.value(QStringLiteral("code"))), SqlText(session.CurUnitCode)});
    tx.commit();
}

const assets::ChangeTable &HouseChangeTable()
{
    static const assets::ChangeTable table{
        QStringLiteral("类型：房屋，方式：修改"),
        QStringLiteral("修改记录如下:"),
        {
            // the first line reads "1原分类号为：", without a full stop
            {QStringLiteral("classifyno"), QStringLiteral("原分类号为："), QStringLiteral(" 新分类号为："), CompareAs::Text,
             ChangeEffect::None},
            Watch(QStringLiteral("name"), QStringLiteral("名称：")),
            Watch(QStringLiteral("code"), QStringLiteral("房屋编号：")),
            Watch(QStringLiteral("field1"), QStringLiteral("二级部门：")),
            Watch(QStringLiteral("office"), QStringLiteral("使用部门："), CompareAs::Text, ChangeEffect::Office),
            Watch(QStringLiteral("total"), QStringLiteral("房屋造价："), CompareAs::Number, ChangeEffect::Price),
            Watch(QStringLiteral("voucher"), QStringLiteral("凭证号：")),
            Watch(QStringLiteral("housecard"), QStringLiteral("房产证号：")),
            Watch(QStringLiteral("structure"), QStringLiteral("房屋结构：")),
            Watch(QStringLiteral("outlaysource"), QStringLiteral("经费来源：")),
            Watch(QStringLiteral("uses"), QStringLiteral("用途：")),
            Watch(QStringLiteral("engrossarea"), QStringLiteral("占地面积："), CompareAs::Number),
            Watch(QStringLiteral("usearea"), QStringLiteral("使用面积："), CompareAs::Number),
            Watch(QStringLiteral("lendarea"), QStringLiteral("出租面积："), CompareAs::Number),
            Watch(QStringLiteral("buildyear"), QStringLiteral("建筑日期："), CompareAs::Date),
            Watch(QStringLiteral("accountdate"), QStringLiteral("竣工日期："), CompareAs::Date),
            Watch(QStringLiteral("floor"), QStringLiteral("层数："), CompareAs::Number),
            Watch(QStringLiteral("usestate"), QStringLiteral("现状："), CompareAs::Text, ChangeEffect::State),
            Watch(QStringLiteral("optiondate"), QStringLiteral("登记日期："), CompareAs::Date),
            Watch(QStringLiteral("abstract"), QStringLiteral("摘要：")),
            Watch(QStringLiteral("dutyman"), QStringLiteral("责任人："), CompareAs::Text, ChangeEffect::Keeper),
            Watch(QStringLiteral("field2"), QStringLiteral("座落地址："), CompareAs::Text, ChangeEffect::Place),
            Watch(QStringLiteral("buildarea"), QStringLiteral("建筑面积："), CompareAs::Number, ChangeEffect::Area),
        },
    };
    return table;
}

QString CopyHousePicture(const QString &source, const QString &code)
{
    if (source.trimmed().isEmpty())
        return {};
    const QString extension = source.trimmed().endsWith(QStringLiteral("gif"), Qt::CaseInsensitive) ? QStringLiteral(".gif")
                                                                                                    : QStringLiteral(".jpg");
    const QString target = assets::CardPictureFile(QStringLiteral("fwtx"), code, extension);
    if (target.isEmpty())
        return {};
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile in(source.trimmed());
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = in.readAll();
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return {};
    return target;
}

}  // namespace quorin::buildings
