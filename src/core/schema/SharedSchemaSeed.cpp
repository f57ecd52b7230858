// The rows a new database starts with: the standard entries of the code lists, the statistical
// classes, the top of the classification catalogue, empty thresholds, the own unit and the
// administrator. Each step fills its table only while it is empty (a list only while the list
// is), so running the seed over an installed database adds nothing.

#include <QDate>

#include "core/data/CodeLists.h"
#include "core/db/Schema.h"
#include "core/schema/SharedSchemaParts.h"

namespace quorin::schema::detail {

using db::Database;
using db::SchemaRegistry;

namespace {

// The own unit a new database starts with; the configuration dialog renames it.
const char16_t kUnitName[] = u"本单位";
const char kUnitCode[] = "000000000";

struct CodeList {
    QString list;
    QStringList names;
};

// Standard entries of the code lists that several subsystems' editors fill their choosers from.
// Codes are "01", "02", ... in the order given; the installation adds its own entries. A list
// only one subsystem reads is seeded by that subsystem's module.
QList<CodeList> standardCodeLists()
{
    return {
        {QStringLiteral("二级部门"), {QStringLiteral("本部")}},
        {QStringLiteral("领/管员"), {QStringLiteral("资产管理员")}},
        {QStringLiteral("管理级别"), {QStringLiteral("一般管理"), QStringLiteral("重点管理")}},
        {QStringLiteral("报帐"), {QStringLiteral("财务部门")}},
        {QStringLiteral("经费来源"),
         {QStringLiteral("财政拨款"), QStringLiteral("事业收入"), QStringLiteral("预算外收入"), QStringLiteral("其他")}},
        {QStringLiteral("其他分类"), {QStringLiteral("其他")}},
        {QStringLiteral("使用方向"),
         {QStringLiteral("自用"), QStringLiteral("经营"), QStringLiteral("出租"), QStringLiteral("出借"),
          QStringLiteral("对外投资"), QStringLiteral("其他")}},
        {QStringLiteral("仪器现状"),
         {QStringLiteral("在用"), QStringLiteral("闲置"), QStringLiteral("未使用"), QStringLiteral("不需用"),
          QStringLiteral("待报废"), QStringLiteral("有帐无物(盘亏)"), QStringLiteral("有物无帐(盘盈)"),
          QStringLiteral("未验收入库")}},
        {QStringLiteral("仓库"), {QStringLiteral("其他")}},
        // One entry: card editors stay open after a save ("关闭" would close them).
        {QStringLiteral("录入完成窗体状态"), {QStringLiteral("不关闭")}},
    };
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

bool isEmpty(const Database &db, const QString &table)
{
    return db.scalar(QStringLiteral("select count(*) from ") + table).toInt() == 0;
}

void seedCodeLists(const Database &db)
{
    // The departments of the unit; "00000" is the unit itself.
    if (db.scalar(QStringLiteral("select count(*) from classify where classify = '单位'")).toInt() == 0)
        db.execute(QStringLiteral("insert into classify (classify, code, name, dwbm, up) values ('单位', '00000', ?, '', ?)"),
                   {QStringLiteral("本单位"), QString()});
    for (const CodeList &l : standardCodeLists()) {
        // a responsible person belongs to the unit itself until the installation says otherwise
        const QString up = l.list == QStringLiteral("领/管员") ? QStringLiteral("00000") : QString();
        SeedCodeList(db, l.list, l.names, up);
    }
}

void seedClasses(const Database &db)
{
    // Names as the summaries normalise them, so received rows and our own rows add up.
    const QStringList eleven{QStringLiteral("土地"),           QStringLiteral("房屋及构筑物"),     QStringLiteral("通用设备"),
                             QStringLiteral("专用设备"),       QStringLiteral("交通运输设备"),     QStringLiteral("电气设备"),
                             QStringLiteral("电子产品通讯设备"), QStringLiteral("仪器仪表及量具类"), QStringLiteral("文化体育设备"),
                             QStringLiteral("图书文物及陈列品"), QStringLiteral("家具用具及其他")};
    const QStringList six{QStringLiteral("房屋及建筑物"), QStringLiteral("专用设备"), QStringLiteral("一般设备"),
                          QStringLiteral("文物及陈列品"), QStringLiteral("图书"),     QStringLiteral("其他")};
    if (isEmpty(db, QStringLiteral("classify11")))
        for (int i = 0; i < eleven.size(); ++i)
            db.execute(QStringLiteral("insert into classify11 (code, name) values (?, ?)"), {twoDigits(i + 1), eleven.at(i)});
    if (isEmpty(db, QStringLiteral("class11")))
        for (int i = 0; i < eleven.size(); ++i)
            db.execute(QStringLiteral("insert into class11 (code) values (?)"), {twoDigits(i + 1)});
    if (isEmpty(db, QStringLiteral("classify6")))
        for (int i = 0; i < six.size(); ++i)
            db.execute(QStringLiteral("insert into classify6 (code, name) values (?, ?)"), {twoDigits(i + 1), six.at(i)});
}

// The two-digit groups of the national classification that the class derivation knows.
void seedCatalogueGroups(const Database &db)
{
    if (!isEmpty(db, QStringLiteral("classname")))
        return;
    const QList<QPair<const char *, QString>> groups{
        {"01", QStringLiteral("土地")},
        {"02", QStringLiteral("房屋")},
        {"03", QStringLiteral("构筑物")},
        {"06", QStringLiteral("锅炉及原动机")},
        {"07", QStringLiteral("金属加工设备")},
        {"08", QStringLiteral("起重设备")},
        {"09", QStringLiteral("输送设备")},
        {"10", QStringLiteral("给料设备")},
        {"11", QStringLiteral("装卸设备")},
        {"12", QStringLiteral("泵")},
        {"13", QStringLiteral("风机")},
        {"14", QStringLiteral("气体压缩机")},
        {"15", QStringLiteral("气体分离及液化设备")},
        {"16", QStringLiteral("制冷空调设备")},
        {"17", QStringLiteral("真空获得及其应用设备")},
        {"18", QStringLiteral("分离及干燥设备")},
        {"19", QStringLiteral("减速机及传动装置")},
        {"20", QStringLiteral("金属表面处理设备")},
        {"21", QStringLiteral("包装、气动工具等")},
        {"25", QStringLiteral("探矿、采矿、选矿和造团设备")},
        {"26", QStringLiteral("炼油和金属冶炼轧制设备")},
        {"27", QStringLiteral("炼油、化工、橡胶及塑料设备")},
        {"28", QStringLiteral("电力工业专用设备")},
        {"29", QStringLiteral("非金属矿物制品工业专用设备")},
        {"30", QStringLiteral("核工业专用设备")},
        {"31", QStringLiteral("航空航天工业设备")},
        {"32", QStringLiteral("兵器工业专用设备")},
        {"33", QStringLiteral("工程机械")},
        {"34", QStringLiteral("农业和林业机械")},
        {"35", QStringLiteral("畜牧业和渔业机械")},
        {"36", QStringLiteral("木材采集和加工设备")},
        {"37", QStringLiteral("食品工业专用设备")},
        {"38", QStringLiteral("饮料加工设备")},
        {"39", QStringLiteral("烟草加工设备")},
        {"40", QStringLiteral("粮油作物和饲料加工设备")},
        {"41", QStringLiteral("纺织设备")},
        {"42", QStringLiteral("缝纫、服饰、制革和毛皮加工设备")},
        {"43", QStringLiteral("造纸和印刷机械")},
        {"44", QStringLiteral("化学药品和中成药制炼设备")},
        {"45", QStringLiteral("医疗器械")},
        {"46", QStringLiteral("其他行业专用设备")},
        {"47", QStringLiteral("武器装备")},
        {"52", QStringLiteral("铁路运输设备")},
        {"53", QStringLiteral("汽车、电车（含地铁车辆）、摩托车及非机动车辆")},
        {"54", QStringLiteral("水上交通运输设备")},
        {"55", QStringLiteral("飞机及其配套设备")},
        {"56", QStringLiteral("工矿车辆")},
        {"60", QStringLiteral("电机")},
        {"61", QStringLiteral("变压器、整流器、电抗器和电容器")},
        {"62", QStringLiteral("生产辅助用电器")},
        {"63", QStringLiteral("生活用电器和照明设备")},
        {"64", QStringLiteral("电器机械设备")},
        {"65", QStringLiteral("电工、电子专用生产设备")},
        {"68", QStringLiteral("雷达和无线电导航设备")},
        {"69", QStringLiteral("通信设备")},
        {"70", QStringLiteral("广播电视设备")},
        {"71", QStringLiteral("电子计算机及其外围设备")},
        {"74", QStringLiteral("仪器仪表")},
        {"75", QStringLiteral("电子和通信测量仪器")},
        {"76", QStringLiteral("专用仪器仪表")},
        {"77", QStringLiteral("计量标准器具及量具、衡器")},
        {"80", QStringLiteral("文艺设备")},
        {"81", QStringLiteral("体育设备")},
        {"82", QStringLiteral("娱乐设备")},
        {"85", QStringLiteral("图书资料")},
        {"86", QStringLiteral("文物")},
        {"87", QStringLiteral("陈列品")},
        {"90", QStringLiteral("家具用具")},
        {"91", QStringLiteral("被服装具")},
        {"92", QStringLiteral("实验用优良品种及观赏动植物")},
        {"99", QStringLiteral("其他")},
    };
    for (const auto &g : groups)
        db.execute(QStringLiteral("insert into classname (classifyno, name, fathercode) values (?, ?, '')"),
                   {QString::fromLatin1(g.first), g.second});
}

// No threshold is built in: every card counts until the installation sets one.
void seedThresholds(const Database &db)
{
    if (isEmpty(db, QStringLiteral("base")))
        db.execute(QStringLiteral("insert into base (base, base1) values (0, 0)"));
}

void seedOwnUnit(const Database &db)
{
    const QString name = QString::fromUtf16(kUnitName);
    const QString code = QString::fromLatin1(kUnitCode);
    const QString year = QDate::currentDate().toString(QStringLiteral("yyyy"));
    if (isEmpty(db, QStringLiteral("department")))
        db.execute(QStringLiteral("insert into department (name, state1) values (?, '1')"), {name});
    const QString cover = QStringLiteral("insert into %1 (dwdm, a7, a1, xx_1, updwdm, nd, hzbz, tblx) "
                                         "values (?, ?, ?, '000', '', ?, ?, ?)");
    for (const char *table : {"fmb", "hzfmb"}) {
        const QString t = QString::fromLatin1(table);
        if (isEmpty(db, t))
            db.execute(cover.arg(t), {code, code, name, year, QStringLiteral("填报"), QStringLiteral("填报单位")});
    }
}

// The administrator starts without a password: the configuration dialog sets the first one.
void seedAdministrator(const Database &db)
{
    if (db.scalar(QStringLiteral("select count(*) from users where userid = '00000'")).toInt() == 0)
        db.execute(QStringLiteral("insert into users (userid, displayname, dwbm, password) values ('00000', ?, ?, '')"),
                   {QStringLiteral("系统管理员"), QString::fromLatin1(kUnitCode)});
}

// Countries of origin most often met on cards (codes of GB/T 2659).
void seedCountries(const Database &db)
{
    if (!isEmpty(db, QStringLiteral("country")))
        return;
    const QList<QPair<const char *, QString>> countries{
        {"156", QStringLiteral("中国")},   {"840", QStringLiteral("美国")},     {"392", QStringLiteral("日本")},
        {"276", QStringLiteral("德国")},   {"826", QStringLiteral("英国")},     {"250", QStringLiteral("法国")},
        {"380", QStringLiteral("意大利")}, {"410", QStringLiteral("韩国")},     {"756", QStringLiteral("瑞士")},
        {"752", QStringLiteral("瑞典")},   {"528", QStringLiteral("荷兰")},     {"124", QStringLiteral("加拿大")},
        {"036", QStringLiteral("澳大利亚")}, {"643", QStringLiteral("俄罗斯")},
    };
    for (const auto &c : countries)
        db.execute(QStringLiteral("insert into country (dm, mz) values (?, ?)"), {QString::fromLatin1(c.first), c.second});
}

}  // namespace

void registerSeedSteps()
{
    SchemaRegistry &r = SchemaRegistry::instance();
    r.seed(QStringLiteral("code lists"), seedCodeLists);
    r.seed(QStringLiteral("statistical classes"), seedClasses);
    r.seed(QStringLiteral("classification catalogue groups"), seedCatalogueGroups);
    r.seed(QStringLiteral("thresholds"), seedThresholds);
    r.seed(QStringLiteral("own unit"), seedOwnUnit);
    r.seed(QStringLiteral("administrator"), seedAdministrator);
    r.seed(QStringLiteral("countries"), seedCountries);
}

}  // namespace quorin::schema::detail
