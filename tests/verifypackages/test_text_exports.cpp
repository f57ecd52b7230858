// The text packages' lines as the file holds them: GBK bytes, separators, line ends.

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "core/data/Refusal.h"
#include "office/GbkLines.h"
#include "verifypackages/logic/TextExports.h"

namespace quorin::verifypackages::test {

using namespace Qt::StringLiterals;

namespace {

QByteArray gbk(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// The bytes one line of the package takes in its file.
QByteArray fileBytesOf(const QStringList &fields, TextPackage package)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"line.txt"_s);
    office::GbkLineWriter writer(path);
    writer.write(fields, SeparatorOf(package), TrailingSeparator(package));
    writer.commit();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

ExchangeCard card(const QString &classCode, const QString &acquired, double count, double value)
{
    ExchangeCard c;
    c.number = u"30000001"_s;
    c.classCode = classCode;
    c.acquired = acquired;
    c.count = count;
    c.value = value;
    c.status = u"0"_s;
    return c;
}

TEST(TextExportLines, EachLayoutWritesTheFileBytesThePackageReads)
{
    const QDate today(2008, 6, 1);
    ExchangeCard vehicle = card(u"531000"_s, u"2003-07-15"_s, 1, 150000);
    vehicle.model = u"XY"_s;
    ExchangeCard equipment = card(u"061000"_s, u"2003-07-15"_s, 2, 1600.5);
    equipment.model = u"AB"_s;
    ExchangeCard building = card(u"021000"_s, u"1998"_s, 350.5, 900000);
    building.usedArea = 300;
    building.name = u"办公楼"_s;
    building.department = u"001、办公室"_s;
    building.condition = u"在用"_s;
    ExchangeCard computer = card(u"061000"_s, u"2003-07-15"_s, 1, 800);
    computer.name = u"电脑"_s;
    computer.standard = u"A"_s;
    computer.model = u"B"_s;
    computer.condition = u"在用"_s;
    const auto withStatus = [](ExchangeCard c, const QString &status) {
        c.status = status;
        return c;
    };
    ExchangeCard book = card(u"851000"_s, u"2005-03-01"_s, 4, 120);
    book.name = u"图书"_s;
    book.condition = u"在用"_s;
    book.status = u"3"_s;
    ExchangeCard land = card(u"011000"_s, QString(), 500, 200000);
    land.name = u"土地"_s;
    land.certificate = u"证书"_s;
    land.markA = u"001"_s;

    struct Case {
        const char *what;
        QStringList fields;
        TextPackage package;
        QByteArray expected;
    };
    const QList<Case> cases = {
        {"semicolon vehicle, substitutes for the empty plate, displacement and mileage",
         JiuqiVehicleLine(vehicle, today), TextPackage::Jiuqi,
         "531000;;*;0;2003.07.15;5;0;1;1;150000;150000;1;2;XY\r\n"},
        {"semicolon equipment", JiuqiEquipmentLine(equipment, today), TextPackage::Jiuqi,
         "061000;;2003.07.15;5;2;2;1600.5;1600.5;1;1;AB\r\n"},
        {"semicolon building: years from the build year, the department's code",
         JiuqiBuildingLine(building, today), TextPackage::Jiuqi,
         "021000;;10;350.5;300;0;1;1;900000;900000;1;001;" + gbk("b0ecb9abc2a5") + "\r\n"},
        {"comma equipment not yet in use", CommaEquipmentLine(withStatus(computer, u"2"_s), today), TextPackage::Xian,
         "061000," + gbk("b5e7c4d4") + "AB,20030715,5,1,0,800,0," + gbk("d4dad3c3") + ",\r\n"},
        {"comma equipment of a status without a layout of its own", CommaEquipmentLine(withStatus(computer, u"4"_s), today),
         TextPackage::Xian, "061000," + gbk("b5e7c4d4") + "AB,20030715,5,1,1,800,800," + gbk("d4dad3c3") + ",\r\n"},
        {"comma equipment disposed of", CommaEquipmentLine(withStatus(computer, u"1"_s), today), TextPackage::Xian,
         "061000," + gbk("b5e7c4d4") + "AB,20030715,5,1,1,800,800," + gbk("bbd9cbf0b1a8b7cf") + ",\r\n"},
        {"comma book not needed", CommaCollectionLine(book, today, false), TextPackage::Xian,
         "851000," + gbk("cdbccae9") + ",20050301,3,0,4,0,120," + gbk("d4dad3c3") + ",\r\n"},
        {"comma land", CommaLandLine(land), TextPackage::Xian,
         "011000," + gbk("cdc1b5d8") + "," + gbk("d6a4cae9") + ",500,,200000,200000,001,,,,\r\n"},
        {"comma building", CommaBuildingLine(building, today), TextPackage::Xian,
         "021000," + gbk("b0ecb9abc2a5") + ",10,350.5,300,0,1,1,900000,900000," + gbk("d4dad3c3") + ",001" +
             gbk("a1a2b0ecb9abcad2") + ",\r\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fileBytesOf(c.fields, c.package).toHex(' '), c.expected.toHex(' ')) << c.what;
}

TEST(TextExportLines, ACardWithoutAReadableDateIsNamed)
{
    const QList<std::function<QStringList(const ExchangeCard &)>> lines = {
        [](const ExchangeCard &c) { return JiuqiEquipmentLine(c, QDate(2008, 1, 1)); },
        [](const ExchangeCard &c) { return JiuqiBuildingLine(c, QDate(2008, 1, 1)); },
        [](const ExchangeCard &c) { return CommaVehicleLine(c, QDate(2008, 1, 1)); },
    };
    for (const QString &date : {u"abcd-01-01"_s, QString()}) {
        for (const auto &line : lines) {
            try {
                line(card(u"061000"_s, date, 1, 1));
                ADD_FAILURE() << "no refusal for " << date.toStdString();
            } catch (const Refusal &r) {
                EXPECT_TRUE(r.message().contains(u"30000001"_s)) << r.message().toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace quorin::verifypackages::test
