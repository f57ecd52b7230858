/*
 * Creates a SQLite database with sample units, departments and home buttons under a random
 * administrator password, and tells the user that password. CreateDemoDatabase picks a free file
 * name, creates the database, has FillDemoData fill it, and sets the report year if there is none.
 * The password comes back in the result; the caller has to pass it to PrintDemoPassword or
 * ShowDemoPassword, as nothing here shows it otherwise.
 */
#include "ui/startup/DemoDatabase.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRandomGenerator>
#include <cstdio>

#include "core/data/DatabaseSetup.h"
#include "core/data/DemoData.h"
#include "ui/commands/CommandRegistry.h"
#include "core/util/Text.h"
#include "core/settings/Settings.h"

namespace quorin::ui {

namespace {

struct DemoUnit {
    QString code;
    QString name;
    QString level;   // xx_1
};

// Level codes of three characters a level: the own unit is the top ("000"), the units below it
// the first level ("001", "002").
const DemoUnit kOwn{QStringLiteral("100000001"), QStringLiteral("示范市教育局"), QStringLiteral("000")};
// The unit above is not kept here: FillDemoData enters the own unit's code for each of them.
const QList<DemoUnit> kSubordinates{{QStringLiteral("100000002"), QStringLiteral("示范市第一中学"), QStringLiteral("001")},
                                    {QStringLiteral("100000003"), QStringLiteral("示范市实验小学"), QStringLiteral("002")}};

struct Department {
    const char *code;
    QString name;
};


QString year() { return QString::number(QDate::currentDate().year()); }

QString demoFilePath(const QString &folder)
{
    const QDir dir(folder);
    QString path = dir.filePath(QStringLiteral("quorin_demo.db"));
    // Counts up until a name is free, so an existing demo is not overwritten: with quorin_demo.db
    // and quorin_demo_2.db present the result is quorin_demo_3.db. The file itself is not made
    // here.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("quorin_demo_%1.db").arg(n));
    return path;
}

const QList<Department> &departments()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<Department> list{{"10000", QStringLiteral("办公室")},
                                        {"20000", QStringLiteral("财务科")},
                                        {"30000", QStringLiteral("信息中心")}};
    return list;
}

QList<HomeButton> homeButtons()
{
    return {
        {QStringLiteral("设备查询"), QStringLiteral("设备综合管理"), {}},
        {QStringLiteral("车辆查询"), QStringLiteral("交通综合管理"), {}},
        {QStringLiteral("家具综合管理"), QStringLiteral("家具综合管理"), {}},
        {QStringLiteral("十一类统计表"), QStringLiteral("十一类统计表"), {}},
        {QStringLiteral("年报管理"), QStringLiteral("N20081"), {}},
        {QStringLiteral("默认单位"), QString::fromUtf16(kDefaultUnitCommand), {}},
    };
}

}  // namespace

QString RandomPassword(int length)
{
    // Leaves out I, O, l, o, 0 and 1, which are easily misread when the password is copied by
    // hand. That leaves 56 characters, and bounded() draws an index from 0 to 55 from the system's
    // generator. A length of 0 or less gives an empty password.
    static const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789");
    QString out;
    for (int i = 0; i < length; ++i)
        out += alphabet.at(int(QRandomGenerator::system()->bounded(quint32(alphabet.size()))));
    return out;
}

void FillDemoData(const db::Database &db, const ModuleList &modules)
{
    // Each unit is given as code, name, code of the unit above and level. The topmost code has no
    // entry of its own in the list.
    DemoUnits demo;
    // the supervising department above the own unit, which the reports sent up name
    demo.units << DemoUnits::Unit{kOwn.code, kOwn.name, QStringLiteral("100000000"), kOwn.level};
    for (const DemoUnit &u : kSubordinates)
        demo.units << DemoUnits::Unit{u.code, u.name, kOwn.code, u.level};
    for (const Department &d : departments())
        demo.departments << qMakePair(QString::fromLatin1(d.code), d.name);
    demo.year = year();
    demo.operatorName = QStringLiteral("系统管理员");
    FillDemoRows(db, modules, demo, homeButtons());
}

DemoDatabase CreateDemoDatabase(const QString &folder)
{
    DemoDatabase demo;
    demo.adminPassword = RandomPassword();
    const QString path = demoFilePath(folder);
    NewDatabaseOptions options{kOwn.name, kOwn.code, demo.adminPassword};
    // Stands outside the try block: if the creation itself throws, the file is not removed here.
    demo.settings = CreateSqliteDatabase(folder, path, options);
    try {
        db::Database db = db::Database::open(demo.settings.connection(QString::fromLatin1(kRoleMain)));
        FillDemoData(db, ModuleList::program());
        db.close();
    } catch (...) {
        // A half-filled demo is not left behind, and the caller still gets the error. `db` is
        // local to the try block and so is destroyed before the file is removed, which matters
        // where an open file cannot be deleted. The report year below is then not touched.
        QFile::remove(path);
        throw;
    }
    // the annual report windows form their report date from the report year; the demo's rows are
    // of this year, so a first start can open them at once (a year already set is kept)
    if (ReadIniStr(folder, QStringLiteral("单位信息"), QStringLiteral("nd")).trimmed().isEmpty())
        WriteIniStr(folder, QStringLiteral("单位信息"), QStringLiteral("nd"), year());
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
    // One text serves both the console and the box; it is written as UTF-8 bytes whatever the
    // locale.
    const QByteArray line = DemoPasswordNotice(password).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    // Output to a pipe or a file is buffered, so without the flush the line could stay unseen
    // while the program runs on.
    std::fflush(stdout);
}

void ShowDemoPassword(QWidget *parent, const QString &password)
{
    // Printed first, because exec() below waits until the box is closed.
    PrintDemoPassword(password);
    // No standard button, so that the one added below with its own caption is the only one.
    QMessageBox box(QMessageBox::Information, QStringLiteral("提示"), DemoPasswordNotice(password), QMessageBox::NoButton,
                    parent);
    box.setObjectName(QStringLiteral("DemoPasswordBox"));
    // Lets the user select the password and copy it instead of typing it off.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.exec();
}

}  // namespace quorin::ui
