#include "assets/buildings/logic/HouseCards.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <limits>

#include "assets/buildings/logic/HouseRecords.h"
#include "assets/buildings/logic/HouseState.h"
#include "assets/common/logic/CardPicture.h"
#include "assets/common/logic/CardStore.h"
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

using assets::AmountColumn;
using assets::AreaColumn;
using assets::CodeListColumn;
using assets::CountColumn;
using assets::DateColumn;
using assets::Recorded;
using assets::TextColumn;

// A figure the operator must give (an empty one is refused, not stored as 0).
assets::CardColumn required(assets::CardColumn c)
{
    c.emptyIsZero = false;
    return c;
}

// The columns the fields carry, in the order of the basic page and its panels, then those of the
// grid cells.
QList<assets::CardColumn> houseColumns()
{
    return {
        Recorded(TextColumn(QStringLiteral("classifyno"), QStringLiteral("分类号")),
                 {QStringLiteral("classifyno"), QStringLiteral("原分类号为："), QStringLiteral(" 新分类号为："), CompareAs::Text,
                  ChangeEffect::None}),
        Recorded(TextColumn(QStringLiteral("name"), QStringLiteral("房屋名称")), QStringLiteral("名称：")),
        Recorded(TextColumn(QStringLiteral("code"), QStringLiteral("房屋编号")), QStringLiteral("房屋编号：")),
        Recorded(CodeListColumn(QStringLiteral("structure"), QStringLiteral("房屋结构"), QStringLiteral("房屋结构")),
                 QStringLiteral("房屋结构：")),
        Recorded(required(CountColumn(QStringLiteral("floor"), QStringLiteral("层数"))), QStringLiteral("层数：")),
        CountColumn(QStringLiteral("ts"), QStringLiteral("套数")),
        Recorded(TextColumn(QStringLiteral("housecard"), QStringLiteral("房产证号")), QStringLiteral("房产证号：")),
        Recorded(TextColumn(QStringLiteral("voucher"), QStringLiteral("凭证号")), QStringLiteral("凭证号：")),
        Recorded(required(AreaColumn(QStringLiteral("engrossarea"), QStringLiteral("占地面积"))), QStringLiteral("占地面积：")),
        Recorded(required(AreaColumn(QStringLiteral("buildarea"), QStringLiteral("建筑面积"))), QStringLiteral("建筑面积："),
                 ChangeEffect::Area),
        Recorded(required(AreaColumn(QStringLiteral("usearea"), QStringLiteral("使用面积"))), QStringLiteral("使用面积：")),
        Recorded(required(AreaColumn(QStringLiteral("lendarea"), QStringLiteral("出租面积"))), QStringLiteral("出租面积：")),
        Recorded(required(AmountColumn(QStringLiteral("total"), QStringLiteral("房屋造价"))), QStringLiteral("房屋造价："),
                 ChangeEffect::Price),
        Recorded(CodeListColumn(QStringLiteral("usestate"), QStringLiteral("现状"), QStringLiteral("现状")), QStringLiteral("现状："),
                 ChangeEffect::State),
        TextColumn(QStringLiteral("src"), QStringLiteral("取得方式")),
        TextColumn(QStringLiteral("njlh"), QStringLiteral("耐久类型")),
        TextColumn(QStringLiteral("purchase_name"), QStringLiteral("采购项目名")),
        CountColumn(QStringLiteral("service_nx"), QStringLiteral("使用年限")),
        Recorded(CodeListColumn(QStringLiteral("uses"), QStringLiteral("用途"), QStringLiteral("房屋用途")), QStringLiteral("用途：")),
        Recorded(TextColumn(QStringLiteral("field2"), QStringLiteral("座落地址")), QStringLiteral("座落地址："), ChangeEffect::Place),
        Recorded(TextColumn(QStringLiteral("dutyman"), QStringLiteral("责任人")), QStringLiteral("责任人："), ChangeEffect::Keeper),
        Recorded(CodeListColumn(QStringLiteral("outlaysource"), QStringLiteral("经费来源"), QStringLiteral("经费来源")),
                 QStringLiteral("经费来源：")),
        Recorded(DateColumn(QStringLiteral("optiondate"), QStringLiteral("登记日期")), QStringLiteral("登记日期：")),
        Recorded(DateColumn(QStringLiteral("buildyear"), QStringLiteral("建筑时间")), QStringLiteral("建筑日期：")),
        Recorded(DateColumn(QStringLiteral("accountdate"), QStringLiteral("竣工日期")), QStringLiteral("竣工日期：")),
        Recorded(TextColumn(QStringLiteral("field1"), QStringLiteral("二级单位")), QStringLiteral("二级部门：")),
        Recorded(TextColumn(QStringLiteral("office"), QStringLiteral("使用部门")), QStringLiteral("使用部门："), ChangeEffect::Office),
        Recorded(TextColumn(QStringLiteral("abstract"), QStringLiteral("摘要")), QStringLiteral("摘要：")),
        TextColumn(QStringLiteral("qt_class"), QStringLiteral("其他分类")),
        TextColumn(QStringLiteral("classifyno_qt"), QStringLiteral("内部分类")),
        CodeListColumn(QStringLiteral("account"), QStringLiteral("报帐"), QStringLiteral("报帐")),
        CodeListColumn(QStringLiteral("glclass"), QStringLiteral("管理级别"), QStringLiteral("管理级别")),
        TextColumn(QStringLiteral("syqr"), QStringLiteral("所有权人")),
        DateColumn(QStringLiteral("fzrq"), QStringLiteral("发证日期")),
        TextColumn(QStringLiteral("zshm"), QStringLiteral("证书号码")),
        AreaColumn(QStringLiteral("jz_bangsmj"), QStringLiteral("办公室面积")),
        AreaColumn(QStringLiteral("jz_huiysmj"), QStringLiteral("会议室面积")),
        AreaColumn(QStringLiteral("jz_chekmj"), QStringLiteral("车库面积")),
        AreaColumn(QStringLiteral("jz_shitmj"), QStringLiteral("食堂面积")),
        AreaColumn(QStringLiteral("jz_peidsmj"), QStringLiteral("配电室面积")),
        AreaColumn(QStringLiteral("jz_jifmj"), QStringLiteral("机房面积")),
        TextColumn(QStringLiteral("purchase_code"), QStringLiteral("采购编号")),
        TextColumn(QStringLiteral("purchase_type"), QStringLiteral("采购组织形式")),
        // the grid cells
        required(AmountColumn(QStringLiteral("caizxjfly"), QStringLiteral("财政拨款"))),
        required(AmountColumn(QStringLiteral("syjfly"), QStringLiteral("事业收入"))),
        required(AmountColumn(QStringLiteral("syyswjfly"), QStringLiteral("预算外收入"))),
        required(AmountColumn(QStringLiteral("qitjfly"), QStringLiteral("其他资金"))),
        required(AmountColumn(QStringLiteral("caizjyjfly"), QStringLiteral("财政结余资金"))),
        required(AmountColumn(QStringLiteral("price_jz"), QStringLiteral("价值"))),
        TextColumn(QStringLiteral("jiazlx"), QStringLiteral("价值类型")),
        required(AmountColumn(QStringLiteral("price_fs"), QStringLiteral("附属设施价值"))),
        required(AmountColumn(QStringLiteral("price_az"), QStringLiteral("安装费用"))),
        required(AmountColumn(QStringLiteral("price_tr"), QStringLiteral("土地费用"))),
        required(AmountColumn(QStringLiteral("price_jf"), QStringLiteral("其他费用"))),
        required(AreaColumn(QStringLiteral("usezy"), QStringLiteral("自用面积"))),
        TextColumn(QStringLiteral("usehq"), QStringLiteral("后勤面积")),
        required(AreaColumn(QStringLiteral("usecz"), QStringLiteral("出租部分面积"))),
        required(AreaColumn(QStringLiteral("usecj"), QStringLiteral("出借部分面积"))),
        required(AreaColumn(QStringLiteral("usetz"), QStringLiteral("投资面积"))),
        required(AreaColumn(QStringLiteral("usedb"), QStringLiteral("担保面积"))),
        required(AreaColumn(QStringLiteral("usexz"), QStringLiteral("闲置面积"))),
        TextColumn(QStringLiteral("useqt"), QStringLiteral("其他面积")),
        required(AmountColumn(QStringLiteral("usezy_p"), QStringLiteral("自用价值"))),
        required(AmountColumn(QStringLiteral("usehq_p"), QStringLiteral("后勤价值"))),
        required(AmountColumn(QStringLiteral("usecz_p"), QStringLiteral("出租价值"))),
        required(AmountColumn(QStringLiteral("usecj_p"), QStringLiteral("出借价值"))),
        required(AmountColumn(QStringLiteral("usetz_p"), QStringLiteral("投资价值"))),
        required(AmountColumn(QStringLiteral("usedb_p"), QStringLiteral("担保价值"))),
        required(AmountColumn(QStringLiteral("usexz_p"), QStringLiteral("闲置价值"))),
        required(AmountColumn(QStringLiteral("useqt_p"), QStringLiteral("其他价值"))),
        TextColumn(QStringLiteral("buildx"), QStringLiteral("地下面积")),
        TextColumn(QStringLiteral("builsy"), QStringLiteral("地上面积")),
        TextColumn(QStringLiteral("usecz_dw"), QStringLiteral("出租单位")),
        TextColumn(QStringLiteral("usecj_dw"), QStringLiteral("出借单位")),
    };
}

// The number of columns the fields carry; the grid cells' follow them.
constexpr int kHouseFieldCount = 43;

// What a save works out itself.
const char *const kHouseDerivedColumns[] = {"officecode", "usekind", "dwbm", "dwname", "state"};

const QString kHouseListColumns = QStringLiteral("select * from house where ");

// The department text before its first full stop; empty when it has none.
QString departmentCode(const QString &office)
{
    const qsizetype stop = office.indexOf(QLatin1Char('.'));
    return stop < 0 ? QString() : office.left(stop);
}

FieldName houseField(const QString &column)
{
    return FieldOf(HouseCaptions(), column);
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

// The values a save writes, after its checks: every column of the definition checked by its kind,
// and what the save works out itself. The department is the text as typed.
assets::CardValues preparedValues(const HouseEntry &entry, const Session &session, HouseCommand command)
{
    const QHash<QString, QString> texts = HouseColumnTexts(entry);
    checkRequired(texts, command);
    assets::CardValues values = assets::CardValues::fromTexts(HouseCardTable(), texts);
    values.set(QStringLiteral("code"), SqlText(texts.value(QStringLiteral("code")).trimmed()));
    // the years of service are kept as text
    values.set(QStringLiteral("service_nx"), texts.value(QStringLiteral("service_nx")).trimmed().isEmpty()
                                                 ? QString()
                                                 : QString::number(values.value(QStringLiteral("service_nx")).toInt()));
    // the areas kept as text in their grid cells must still be areas
    for (const char *column : {"usehq", "useqt", "buildx", "builsy"}) {
        const QString c = QString::fromLatin1(column);
        const QString text = texts.value(c).trimmed();
        if (!text.isEmpty())
            assets::CheckedColumnValue(assets::AreaColumn(c, HouseCardTable().field(c).caption), text);
    }
    values.set(QStringLiteral("officecode"), departmentCode(texts.value(QStringLiteral("office"))));
    values.set(QStringLiteral("usekind"), QStringLiteral("1"));
    values.set(QStringLiteral("dwname"), SqlText(session.CurUnitName));
    values.set(QStringLiteral("state"), HouseStateOf(texts.value(QStringLiteral("usestate"))));
    return values;
}

// The department of the unit's code list that the text names, as "code.name".
void resolveDepartment(const db::Database &db, const Session &session, assets::CardValues &values)
{
    const std::optional<QString> office =
        assets::FindDepartment(db, session.CurUnitCode, values.value(QStringLiteral("office")).toString(), QStringLiteral("."));
    if (!office)
        throw Refusal(QStringLiteral("该部门号不存在，请重新输入!"), QStringLiteral("office"));
    values.set(QStringLiteral("office"), *office);
    values.set(QStringLiteral("officecode"), departmentCode(*office));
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

// A new card of the unit (save-as: with its condition row), through the kit's store.
void insertHouse(const db::Database &db, const Session &session, const HouseEntry &entry, HouseCommand command)
{
    assets::CardValues values = preparedValues(entry, session, command);
    resolveDepartment(db, session, values);
    const UnitScope scope = session.unitScope();
    assets::NewCardsRequest request;
    request.cards = {values};
    request.stamps = {{QStringLiteral("optioner"), SqlText(session.CurUserName)}, {QStringLiteral("zd1"), HouseKind()}};
    request.codeProposed = entry.codeProposed;
    request.nextCode = [&session](const db::Database &d) -> std::optional<QString> { return NumberHouses(d, session).next; };
    if (command == HouseCommand::SaveAs) {
        request.hooks.alsoWrite = [&session](const db::Database &d, const assets::CardValues &card) {
            d.execute(QStringLiteral("insert into housestates (housecode,housename,optiondate,states,usekind,total,buildarea,"
                                     "optioner,abstract,state,dwbm,dwname) values (?,?,?,'好',?,?,?,?,'','0',?,?)"),
                      {card.value(QStringLiteral("code")), card.value(QStringLiteral("name")), TodayText(),
                       card.value(QStringLiteral("uses")), card.value(QStringLiteral("total")),
                       card.value(QStringLiteral("buildarea")), SqlText(session.CurUserName), card.unit(),
                       card.value(QStringLiteral("dwname"))});
        };
    }
    assets::InsertCards(db, scope, HouseCardTable(), request);
}

}  // namespace

const assets::CardTable &HouseCardTable()
{
    static const assets::CardTable table = [] {
        assets::CardTable t;
        t.table = QStringLiteral("house");
        t.changeKind = HouseKind();
        t.codeColumn = QStringLiteral("code");
        t.unitNameColumn = QStringLiteral("dwname");
        t.stateColumn = QStringLiteral("state");
        t.rowCondition = QStringLiteral("zd1<>'构筑物' or zd1 is null");
        t.duplicateCodeMessage = QStringLiteral("该房屋编号已经存在，请重新输入！");
        t.goneMessage = QStringLiteral("该房屋已不存在，请重新查询！");
        t.columns = houseColumns();
        t.changes = assets::ChangeTable(QStringLiteral("类型：房屋，方式：修改"), QStringLiteral("修改记录如下:"), {});
        t.changeOrder = {QStringLiteral("classifyno"), QStringLiteral("name"),      QStringLiteral("code"),
                         QStringLiteral("field1"),     QStringLiteral("office"),    QStringLiteral("total"),
                         QStringLiteral("voucher"),    QStringLiteral("housecard"), QStringLiteral("structure"),
                         QStringLiteral("outlaysource"), QStringLiteral("uses"),    QStringLiteral("engrossarea"),
                         QStringLiteral("usearea"),    QStringLiteral("lendarea"),  QStringLiteral("buildyear"),
                         QStringLiteral("accountdate"), QStringLiteral("floor"),    QStringLiteral("usestate"),
                         QStringLiteral("optiondate"), QStringLiteral("abstract"),  QStringLiteral("dutyman"),
                         QStringLiteral("field2"),     QStringLiteral("buildarea")};
        t.companions = BuildingCompanions(HouseKind());
        assets::DisposalDefinition d;
        d.table = QStringLiteral("houselose");
        d.codeColumn = QStringLiteral("code");
        for (const char *c : {"classifyno", "code", "name", "buildyear", "total", "engrossarea", "buildarea", "uses"})
            d.copiedColumns << qMakePair(QString::fromLatin1(c), QString::fromLatin1(c));
        d.copiedColumns << qMakePair(QStringLiteral("office_2"), QStringLiteral("field1"));
        d.captions = {
            {QStringLiteral("optiondate"), QStringLiteral("处置日期")}, {QStringLiteral("voucher"), QStringLiteral("凭证号")},
            {QStringLiteral("fileno"), QStringLiteral("批文号")},       {QStringLiteral("pgje"), QStringLiteral("评估金额")},
            {QStringLiteral("czje"), QStringLiteral("处置金额")},       {QStringLiteral("account"), QStringLiteral("回收部门")},
            {QStringLiteral("dutyman"), QStringLiteral("责任人")},      {QStringLiteral("abstract"), QStringLiteral("摘要")},
        };
        d.goneMessage = QStringLiteral("该房屋已不存在，请重新定位！");
        d.alreadyDisposedMessage = QStringLiteral("该房屋已经处置，不能重复处置！");
        d.noCardMessage = QStringLiteral("请先定位要处置的房屋！");
        t.disposal = d;
        return t;
    }();
    return table;
}

QList<assets::CardCompanion> BuildingCompanions(const QString &changeKind)
{
    using assets::CardCompanion;
    QList<CardCompanion> list;
    CardCompanion bdk;
    bdk.table = QStringLiteral("bdk");
    bdk.codeColumn = QStringLiteral("code");
    bdk.kindColumn = QStringLiteral("type");
    bdk.kindValue = changeKind;
    bdk.uses = assets::DisposedWithCard;
    bdk.disposedColumn = QStringLiteral("sign");
    bdk.disposedValue = QStringLiteral("1");
    bdk.disposalCondition = QStringLiteral("isnull(sign,'')<>'1'");
    bdk.liveValue = QStringLiteral("0");
    bdk.onlyForManners = {QStringLiteral("报损")};
    list << bdk;
    for (const char *t : {"fqzj", "zjbase"}) {
        CardCompanion base;
        base.table = QString::fromLatin1(t);
        base.codeColumn = QStringLiteral("drinum");
        base.nameColumn = QStringLiteral("driname");
        base.kindColumn = QStringLiteral("classify");
        base.kindValue = changeKind;
        list << base;
    }
    list.last().uses = assets::FollowsCode | assets::DisposedWithCard;
    list.last().disposedColumn = QStringLiteral("zjstate");
    list.last().disposedValue = QStringLiteral("报损");
    list.last().disposalCondition = QStringLiteral("isnull(zjstate,'')<>'报损'");
    list.last().liveValue = QStringLiteral("在提");
    list.last().keyColumns = {QStringLiteral("classify"), QStringLiteral("drinum"), QStringLiteral("dwbm")};
    CardCompanion pictures;
    pictures.table = QStringLiteral("vrk_tpgl");
    pictures.codeColumn = QStringLiteral("code");
    pictures.kindColumn = QStringLiteral("classify");
    pictures.kindValue = changeKind;
    list << pictures;
    CardCompanion rooms;
    rooms.table = QStringLiteral("room");
    rooms.codeColumn = QStringLiteral("housecode");
    rooms.nameColumn = QStringLiteral("housename");
    rooms.unstampedBelong = true;
    rooms.uses = assets::FollowsCode | assets::DisposedWithCard;
    rooms.disposedColumn = QStringLiteral("state");
    rooms.disposedValue = QStringLiteral("1");
    rooms.disposalCondition = QStringLiteral("isnull(state,'')<>'1'");
    rooms.liveValue = QStringLiteral("0");
    rooms.keyColumns = {QStringLiteral("housecode"), QStringLiteral("roomcode"), QStringLiteral("dwbm")};
    list << rooms;
    CardCompanion expansions;
    expansions.table = QStringLiteral("houseexpand");
    expansions.codeColumn = QStringLiteral("code");
    expansions.unstampedBelong = true;
    expansions.uses = assets::FollowsCode | assets::DisposedWithCard;
    expansions.disposedColumn = QStringLiteral("state");
    expansions.disposedValue = QStringLiteral("1");
    expansions.disposalCondition = QStringLiteral("isnull(state,'')<>'1'");
    expansions.liveValue = QStringLiteral("0");
    expansions.disposalDateColumn = QStringLiteral("buildyear");
    list << expansions;
    CardCompanion conditions;
    conditions.table = QStringLiteral("housestates");
    conditions.codeColumn = QStringLiteral("housecode");
    conditions.nameColumn = QStringLiteral("housename");
    conditions.unstampedBelong = true;
    conditions.uses = assets::FollowsCode | assets::DeletedWithCard | assets::DisposedWithCard;
    conditions.disposedColumn = QStringLiteral("state");
    conditions.disposedValue = QStringLiteral("1");
    conditions.disposalCondition = QStringLiteral("isnull(state,'')<>'1'");
    conditions.liveValue = QStringLiteral("0");
    list << conditions;
    return list;
}

QHash<QString, QString> HouseColumnTexts(const HouseEntry &entry)
{
    QHash<QString, QString> texts = entry.fields;
    for (const GridCellColumn &c : FundingCellColumns())
        texts.insert(c.houseColumn, entry.funding.value({c.column, c.row}));
    for (const GridCellColumn &c : OtherCellColumns())
        texts.insert(c.houseColumn, entry.other.value({c.column, c.row}));
    return texts;
}

QString HouseKind()
{
    return QStringLiteral("房屋");
}

const QStringList &HouseFieldColumns()
{
    static const QStringList columns = HouseCardTable().columnNames().mid(0, kHouseFieldCount);
    return columns;
}

const FieldCaptions &HouseCaptions()
{
    static const FieldCaptions captions = [] {
        FieldCaptions c = HouseCardTable().captions();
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

ListQuery HouseSearchList(HouseSearch by, const QString &text, const Session &session)
{
    const QString unit = SqlText(session.CurUnitCode);
    switch (by) {
    case HouseSearch::Code:
    case HouseSearch::Classification: {
        const QString column = by == HouseSearch::Code ? QStringLiteral("code") : QStringLiteral("classifyno");
        return {kHouseListColumns + column
                    + QStringLiteral(" like ? and state<>'1' and (zd1<>'构筑物' or zd1 is null) and dwbm=? order by code"),
                {db::likeContaining(text), unit}};
    }
    case HouseSearch::Name:
        return {kHouseListColumns + QStringLiteral("name like ? and state<>'1' and zd1<>'构筑物' and dwbm=? order by code"),
                {db::likePrefix(text), unit}};
    }
    return {};
}

ListQuery UnitHouseList(const Session &session)
{
    return {kHouseListColumns + QStringLiteral("state<>'1' and zd1<>'构筑物' and dwbm=? order by code"),
            {SqlText(session.CurUnitCode)}};
}

ListQuery HouseOfCode(const QString &code, const Session &session)
{
    return {kHouseListColumns + QStringLiteral("code=? and state<>'1' and zd1<>'构筑物' and dwbm=?"),
            {SqlText(code), SqlText(session.CurUnitCode)}};
}

std::optional<QVariantMap> LoadHouse(const db::Database &db, int id)
{
    const QVariantMap row = db.row(QStringLiteral("select * from house where id=?"), {id});
    if (row.isEmpty())
        return std::nullopt;
    return assets::CardValues::fromRow(HouseCardTable(), row).map();
}

HouseEntry EntryOfHouse(const QVariantMap &row)
{
    HouseEntry entry;
    const assets::CardValues card = assets::CardValues::fromRow(HouseCardTable(), row);
    for (const QString &c : HouseFieldColumns())
        entry.fields.insert(c, card.text(c));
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
    const assets::CardValues values = preparedValues(entry, session, command);
    assets::CheckStorable(HouseCardTable(), values, HouseCaptions());
    assets::RequireCodeFree(db, HouseCardTable(), SqlText(session.CurUnitCode), values.code(),
                            command == HouseCommand::Modify ? id : 0);
}

void InsertHouse(const db::Database &db, const Session &session, const HouseEntry &entry)
{
    insertHouse(db, session, entry, HouseCommand::New);
}

void SaveHouseAs(const db::Database &db, const Session &session, const HouseEntry &entry)
{
    insertHouse(db, session, entry, HouseCommand::SaveAs);
}

QString UpdateHouse(const db::Database &db, const Session &session, const QVariantMap &loaded, const HouseEntry &entry)
{
    if (loadedId(loaded) == 0)
        throw Refusal(QStringLiteral("请选择要修改的记录！"));
    assets::CardValues values = preparedValues(entry, session, HouseCommand::Modify);
    assets::RequireCodeFree(db, HouseCardTable(), SqlText(loaded.value(QStringLiteral("dwbm"))), values.code(),
                            loadedId(loaded));
    resolveDepartment(db, session, values);
    assets::CardUpdateRequest request;
    request.loaded = assets::CardValues::fromRow(HouseCardTable(), loaded);
    request.typed = values;
    request.changeOperator = session.CurUserName;
    return assets::UpdateCard(db, session, session.unitScope(), HouseCardTable(), request);
}

void DeleteHouse(const db::Database &db, const Session &session, const QVariantMap &loaded)
{
    assets::DeleteCard(db, session.unitScope(), HouseCardTable(), assets::CardValues::fromRow(HouseCardTable(), loaded));
}

const assets::ChangeTable &HouseChangeTable()
{
    static const assets::ChangeTable table = HouseCardTable().changeTable();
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
    // only a picture is copied as the card's picture (the editor checked it before the save)
    try {
        assets::CheckPictureBytes(bytes, source);
    } catch (const Refusal &) {
        return {};
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return {};
    return target;
}

}  // namespace quorin::buildings
