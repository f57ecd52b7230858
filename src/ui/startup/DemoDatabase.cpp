#include "ui/startup/DemoDatabase.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRandomGenerator>
#include <cstdio>

#include "ui/commands/CommandRegistry.h"
#include "ui/config/DatabaseSetup.h"
#include "core/util/Text.h"

namespace quorin::ui {

namespace {

struct DemoUnit {
    QString code;
    QString name;
    QString level;   // xx_1
};

const DemoUnit kOwn{QStringLiteral("100000001"), QStringLiteral("示范市教育局"), QStringLiteral("000")};
const QList<DemoUnit> kSubordinates{{QStringLiteral("100000002"), QStringLiteral("示范市第一中学"), QStringLiteral("000001")},
                                    {QStringLiteral("100000003"), QStringLiteral("示范市实验小学"), QStringLiteral("000002")}};

struct Department {
    const char *code;
    QString name;
};

struct Equipment {
    QString unit;
    const char *fixtureno;
    const char *classifyno;
    QString name;
    QString specs;
    double price;
    const char *class11;
    const char *class6;
    QString units;
    const char *department;
};

QString year() { return QString::number(QDate::currentDate().year()); }

QString demoFilePath(const QString &folder)
{
    const QDir dir(folder);
    QString path = dir.filePath(QStringLiteral("quorin_demo.db"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("quorin_demo_%1.db").arg(n));
    return path;
}

QString unitName(const QString &code)
{
    if (code == kOwn.code)
        return kOwn.name;
    for (const DemoUnit &u : kSubordinates)
        if (u.code == code)
            return u.name;
    return {};
}

QString upperCode(const QString &code) { return code == kOwn.code ? QString() : kOwn.code; }

void addUnits(const db::Database &db)
{
    for (const char *t : {"fmb", "hzfmb"})
        db.execute(QStringLiteral("update %1 set hzbz = '汇总', tblx = '汇总单位', shenh = '1' where dwdm = ?")
                       .arg(QLatin1String(t)),
                   {kOwn.code});
    int n = 1;
    for (const DemoUnit &u : kSubordinates) {
        const QString order = QString::number(++n);
        db.execute(QStringLiteral("insert into hzfmb (dwdm, a7, a1, updwdm, xx_1, nd, hzbz, tblx, shenh, yl2) "
                                  "values (?, ?, ?, ?, ?, ?, '填报', '填报单位', ?, ?)"),
                   {u.code, u.code, u.name, kOwn.code, u.level, year(), order, order});
    }
}

const QList<Department> &departments()
{
    static const QList<Department> list{{"10000", QStringLiteral("办公室")},
                                        {"20000", QStringLiteral("财务科")},
                                        {"30000", QStringLiteral("信息中心")}};
    return list;
}

QString departmentText(const char *code, const QString &separator)
{
    for (const Department &d : departments())
        if (qstrcmp(d.code, code) == 0)
            return QString::fromLatin1(d.code) + separator + d.name;
    return {};
}

void addDepartments(const db::Database &db)
{
    for (const Department &d : departments())
        db.execute(QStringLiteral("insert into classify (classify, code, name, dwbm, up) values ('单位', ?, ?, ?, '')"),
                   {QString::fromLatin1(d.code), d.name, kOwn.code});
}

void addEquipment(const db::Database &db)
{
    const QString second = kSubordinates.at(0).code;
    const QList<Equipment> cards{
        {kOwn.code, "0001", "2010104", QStringLiteral("台式计算机"), QStringLiteral("联想 启天M430"), 4800, "03", "03",
         QStringLiteral("台"), "30000"},
        {kOwn.code, "0002", "2010104", QStringLiteral("台式计算机"), QStringLiteral("联想 启天M430"), 4800, "03", "03",
         QStringLiteral("台"), "20000"},
        {kOwn.code, "0003", "2010601", QStringLiteral("激光打印机"), QStringLiteral("惠普 M404dn"), 2300, "03", "03",
         QStringLiteral("台"), "10000"},
        {kOwn.code, "0004", "6030101", QStringLiteral("空调机"), QStringLiteral("格力 KFR-72LW"), 7600, "06", "03",
         QStringLiteral("台"), "10000"},
        {kOwn.code, "0005", "5316010", QStringLiteral("小型客车"), QStringLiteral("大众 帕萨特"), 218000, "05", "03",
         QStringLiteral("辆"), "10000"},
        {second, "0006", "7420101", QStringLiteral("投影仪"), QStringLiteral("爱普生 CB-X06"), 3900, "08", "03",
         QStringLiteral("台"), "30000"},
        {second, "0007", "2010104", QStringLiteral("台式计算机"), QStringLiteral("戴尔 OptiPlex 3080"), 5200, "03", "03",
         QStringLiteral("台"), "30000"},
    };
    const QString today = TodayText();
    for (const Equipment &c : cards)
        db.execute(QStringLiteral("insert into apparatus (fixtureno, classifyno, name, specs, num, price, units, class11, "
                                  "class6, office, state, sign, usedirection, buydate, optiondate, accountdate, optioner, "
                                  "dwbm, dwname, updwdm, nd, vrk_guid, hdbz) "
                                  "values (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, '在用', '0', '自用', ?, ?, ?, '系统管理员', "
                                  "?, ?, ?, ?, ?, '0')"),
                   {QString::fromLatin1(c.fixtureno), QString::fromLatin1(c.classifyno), c.name, c.specs, c.price, c.units,
                    QString::fromLatin1(c.class11), QString::fromLatin1(c.class6),
                    departmentText(c.department, QStringLiteral("、")), today, today, today, c.unit, unitName(c.unit),
                    upperCode(c.unit), year(), NewGuidStr()});
}

void addBuildingAndFurniture(const db::Database &db)
{
    const QString today = TodayText();
    db.execute(QStringLiteral("insert into house (code, name, classifyno, structure, uses, floor, buildarea, usearea, total, "
                              "buildyear, office, state, optioner, optiondate, accountdate, dwbm, dwname, updwdm, nd, "
                              "vrk_guid, hdbz) "
                              "values ('F0001', '办公楼', '0210100', '砖混', '办公用房', 5, 2400, 2100, 3600000, '2005', ?, "
                              "'0', '系统管理员', ?, ?, ?, ?, '', ?, ?, '0')"),
               {departmentText("10000", QStringLiteral(".")), today, today, kOwn.code, kOwn.name, year(), NewGuidStr()});
    const QList<std::tuple<const char *, QString, int, double>> furniture{
        {"J0001", QStringLiteral("办公桌"), 12, 850},
        {"J0002", QStringLiteral("办公椅"), 12, 320},
        {"J0003", QStringLiteral("文件柜"), 6, 1100},
    };
    for (const auto &[no, name, num, price] : furniture)
        db.execute(QStringLiteral("insert into fitment (fitmentno, classifyno, name, num, startnum, units, dj, price, "
                                  "startprice, class6, office, state, sign, usedirection, buydate, optiondate, accountdate, "
                                  "optioner, dwbm, dwname, updwdm, nd, vrk_guid, hdbz) "
                                  "values (?, '7010100', ?, ?, ?, '件', ?, ?, ?, '03', ?, '在用', '0', '自用', ?, ?, ?, "
                                  "'系统管理员', ?, ?, '', ?, ?, '0')"),
                   {QString::fromLatin1(no), name, num, num, price, price * num, price * num,
                    departmentText("10000", QStringLiteral(".")), today, today, today, kOwn.code, kOwn.name, year(),
                    NewGuidStr()});
}

void addHomeButtons(const db::Database &db)
{
    const QList<std::pair<QString, QString>> buttons{
        {QStringLiteral("设备查询"), QStringLiteral("设备综合管理")},
        {QStringLiteral("车辆查询"), QStringLiteral("交通综合管理")},
        {QStringLiteral("家具综合管理"), QStringLiteral("家具综合管理")},
        {QStringLiteral("十一类统计表"), QStringLiteral("十一类统计表")},
        {QStringLiteral("年报管理"), QStringLiteral("N20081")},
        {QStringLiteral("默认单位"), QString::fromUtf16(kDefaultUnitCommand)},
    };
    int xh = 1;
    for (const auto &[caption, command] : buttons)
        db.execute(QStringLiteral("insert into vrk_gzgl_menu (xh, caption, menuname, picture, visible) values (?, ?, ?, '', '1')"),
                   {xh++, caption, command});
}

}  // namespace

QString RandomPassword(int length)
{
    static const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789");
    QString out;
    for (int i = 0; i < length; ++i)
        out += alphabet.at(int(QRandomGenerator::system()->bounded(quint32(alphabet.size()))));
    return out;
}

void FillDemoData(const db::Database &db)
{
    db::Transaction t(db);
    addUnits(db);
    addDepartments(db);
    addEquipment(db);
    addBuildingAndFurniture(db);
    addHomeButtons(db);
    t.commit();
}

DemoDatabase CreateDemoDatabase(const QString &folder)
{
    DemoDatabase demo;
    demo.adminPassword = RandomPassword();
    const QString path = demoFilePath(folder);
    NewDatabaseOptions options{kOwn.name, kOwn.code, demo.adminPassword};
    demo.settings = CreateSqliteDatabase(folder, path, options);
    try {
        db::Database db = db::Database::open(demo.settings.connection(QString::fromLatin1(kRoleMain)));
        FillDemoData(db);
        db.close();
    } catch (...) {
        QFile::remove(path);
        throw;
    }
    return demo;
}

QString DemoPasswordNotice(const QString &password)
{
    return QStringLiteral("演示数据库已创建。系统管理员（00000）的密码：%1（只显示这一次，请记下）").arg(password);
}

}  // namespace quorin::ui

namespace quorin::ui {

void PrintDemoPassword(const QString &password)
{
    const QByteArray line = DemoPasswordNotice(password).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

void ShowDemoPassword(QWidget *parent, const QString &password)
{
    PrintDemoPassword(password);
    QMessageBox box(QMessageBox::Information, QStringLiteral("提示"), DemoPasswordNotice(password), QMessageBox::NoButton,
                    parent);
    box.setObjectName(QStringLiteral("DemoPasswordBox"));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.exec();
}

}  // namespace quorin::ui
