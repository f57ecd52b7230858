/*
 * Fills the demo database with a fixed list of equipment cards, inserting one apparatus row per
 * entry. An entry holds what differs between cards; unit, operator and year come from the
 * DemoUnits argument, and the insert statement itself supplies what is the same on each row.
 * Entries are written one after another with no transaction opened here, and nothing looks for
 * cards already present, so it is meant for a database without them.
 */
#include "assets/equipment/logic/DemoCards.h"

#include "core/util/Text.h"

namespace quorin::equipment {

namespace {

// The last two members have defaults, so an entry may stop after department. The initialisers go
// by position: to set sign, an entry must also spell out internalClass, as card 0002 does with the
// default text.
struct DemoCard {
    // Counted from 0. Only the upper end is checked before use, so it must not be negative.
    int unit;   // index into the demo's units
    // The const char members are read as Latin-1 and so must stay plain ASCII; Chinese text
    // belongs in the QString members.
    const char *fixtureno;
    const char *classifyno;
    QString name;
    QString specs;
    double price;
    // class11 and class6 are stored as listed, not derived from classifyno, so a changed class
    // code does not carry over to them.
    const char *class11;
    const char *class6;
    // the industry class (classifyno_qt): the class of the education scheme the card falls in,
    // which the demo's fixed-asset summary classes (classhz) take by its start: 03 仪器仪表, 04 机电设备,
    // 05 电子设备
    const char *industry;
    QString units;
    const char *department;
    QString internalClass = QStringLiteral("C.一般设备");   // the seven-class tables' class text
    const char *sign = "0";                                 // '8': idle
};

}  // namespace

void AddDemoCards(const db::Database &db, const DemoUnits &demo)
{
    const QString transport = QStringLiteral("F.交通运输设备");
    const QString instruments = QStringLiteral("B.专用设备-仪器");
    const QString otherDedicated = QStringLiteral("B.专用设备-其它");
    const QList<DemoCard> cards{
        {0, "0001", "2010104", QStringLiteral("台式计算机"), QStringLiteral("联想 启天M430"), 4800, "03", "03", "05",
         QStringLiteral("台"), "30000"},
        {0, "0002", "2010104", QStringLiteral("台式计算机"), QStringLiteral("联想 启天M430"), 4800, "03", "03", "05",
         QStringLiteral("台"), "20000", QStringLiteral("C.一般设备"), "8"},
        {0, "0003", "2010601", QStringLiteral("激光打印机"), QStringLiteral("惠普 M404dn"), 2300, "03", "03", "05",
         QStringLiteral("台"), "10000"},
        {0, "0004", "6030101", QStringLiteral("空调机"), QStringLiteral("格力 KFR-72LW"), 7600, "06", "03", "04",
         QStringLiteral("台"), "10000"},
        {0, "0005", "5316010", QStringLiteral("小型客车"), QStringLiteral("大众 帕萨特"), 218000, "05", "03", "04",
         QStringLiteral("辆"), "10000", transport},
        {1, "0006", "7420101", QStringLiteral("投影仪"), QStringLiteral("爱普生 CB-X06"), 3900, "08", "03", "05",
         QStringLiteral("台"), "30000", otherDedicated, "8"},
        {1, "0007", "2010104", QStringLiteral("台式计算机"), QStringLiteral("戴尔 OptiPlex 3080"), 5200, "03", "03", "05",
         QStringLiteral("台"), "30000"},
        {2, "0008", "3220301", QStringLiteral("数字示波器"), QStringLiteral("普源 DS1102Z-E"), 2600, "08", "03", "03",
         QStringLiteral("台"), "30000", instruments},
        {2, "0009", "2010105", QStringLiteral("便携式计算机"), QStringLiteral("联想 昭阳K4e"), 5600, "03", "03", "05",
         QStringLiteral("台"), "10000", QStringLiteral("C.一般设备"), "8"},
    };
    // Taken once, so all cards bear the same date even if the run passes midnight.
    const QString today = TodayText();
    for (const DemoCard &c : cards) {
        // A demo with fewer units gets fewer cards: with two units, indexes 0 and 1 are written
        // and the entries of index 2 are left out.
        if (c.unit >= demo.units.size())
            continue;
        const DemoUnits::Unit &unit = demo.units.at(c.unit);
        // Wrapping in QByteArray compares the characters; comparing the bare pointers would
        // compare addresses.
        const bool idle = QByteArray(c.sign) == "8";
        // The literals 1, '在用' and '0' stand for num, state and hdbz; each other column takes one
        // bound value, in column order. An idle card therefore keeps the state '在用' and differs
        // only in sign and usedirection.
        db.execute(QStringLiteral("insert into apparatus (fixtureno, classifyno, name, specs, num, price, units, class11, "
                                  "class6, tjclassifyno, classifyno_qt, office, state, sign, usedirection, buydate, optiondate, "
                                  "accountdate, optioner, dwbm, dwname, updwdm, nd, vrk_guid, hdbz, price_jz) "
                                  "values (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, '在用', ?, ?, ?, ?, ?, ?, "
                                  "?, ?, ?, ?, ?, '0', ?)"),
                   {QString::fromLatin1(c.fixtureno), QString::fromLatin1(c.classifyno), c.name, c.specs, c.price, c.units,
                    QString::fromLatin1(c.class11), QString::fromLatin1(c.class6),
                    c.internalClass, QString::fromLatin1(c.industry), demo.departmentText(QString::fromLatin1(c.department)),
                    QString::fromLatin1(c.sign), idle ? QStringLiteral("闲置") : QStringLiteral("自用"), today, today, today,
                    demo.operatorName, unit.code, unit.name, unit.upperCode, demo.year, NewGuidStr(),
                    c.price});   // the net value the register writes for a new card: its value
    }
}

}  // namespace quorin::equipment
