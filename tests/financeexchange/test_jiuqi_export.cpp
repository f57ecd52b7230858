// The Jiuqi files: fixed-width unit and card lines, the numbering of the unit library, a new file
// every 5000 lines, and the disposal a card line takes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FinanceWorld.h"
#include "Refusals.h"
#include "core/data/AssetKinds.h"
#include "core/util/Gbk.h"
#include "financeexchange/logic/JiuqiExport.h"

namespace quorin::financeexchange::test {

using namespace Qt::StringLiterals;

namespace {

// The field widths of the lines; every field takes one byte more.
const QList<int> kUnitWidths = {40, 50, 100, 50, 50, 50};
QList<int> cardWidths()
{
    QList<int> widths = {40, 8, 8, 8, 24, 16, 8, 8, 16, 16, 16, 24, 8, 8, 50, 24, 8, 24, 50, 12, 24, 24, 50,
                         10, 10, 10, 10, 10, 10, 10, 16, 16, 16};
    for (int i = 34; i <= 64; ++i)
        widths << 16;
    widths << 16 << 50 << 50 << 50 << 16;
    return widths;
}

// Field n (from 1) of a line, its padding removed.
QString field(const QByteArray &line, const QList<int> &widths, int n)
{
    int at = 0;
    for (int i = 0; i < n - 1; ++i)
        at += widths[i] + 1;
    return FromGbk(line.mid(at, widths[n - 1] + 1)).trimmed();
}

class JiuqiExport : public FinanceWorld {};

}  // namespace

TEST_F(JiuqiExport, Lines)
{
    // the line layouts
    const QByteArray own = JiuqiUnitLine({u"U1"_s, u"第一中学"_s, u"S0"_s, QString(), true});
    const QByteArray other = JiuqiUnitLine({u"U2"_s, u"第二中学"_s, u"U1"_s, u"000101102"_s, false});
    ASSERT_EQ(own.size(), 346);
    ASSERT_EQ(other.size(), 346);
    EXPECT_EQ(field(own, kUnitWidths, 1), QString(32, u'A'));
    EXPECT_EQ(field(own, kUnitWidths, 5), u"000"_s);
    EXPECT_EQ(field(own, kUnitWidths, 6), QString());
    EXPECT_EQ(field(other, kUnitWidths, 3), u"第二中学"_s);
    EXPECT_EQ(field(other, kUnitWidths, 5), u"000101102"_s);
    EXPECT_EQ(field(other, kUnitWidths, 6), u"000101"_s);

    JiuqiCard car;
    car.kind = JiuqiKind::Equipment;
    car.unit = u"U2"_s;
    car.number = u"C001"_s;
    car.name = u"接待车"_s;
    car.class11 = u"05"_s;
    car.use = u"接待用车"_s;
    car.displacement = u"1.8"_s;
    car.state = u"0"_s;
    car.classCode = u"531000"_s;
    const Catalogue catalogue = {{u"531"_s, u"R531"_s}};
    const QByteArray line = JiuqiCardLine(car, 1000007, catalogue);
    ASSERT_EQ(line.size(), 1339);
    const QList<int> widths = cardWidths();
    const struct {
        int field;
        QString value;
    } carFields[] = {
        {1, u"6C6FA66C1EA4E54D896FD3A1B1000007"_s}, {2, u"1000007"_s}, {3, u"1362"_s}, {5, u"U2C001"_s},
        {24, u"*"_s}, {26, u"1.8"_s}, {29, u"5"_s}, {30, u"1"_s}, {32, u"1"_s}, {33, u"R531"_s}, {64, u"0"_s},
        {65, QString()}, {69, QString()},
    };
    for (const auto &f : carFields)
        EXPECT_EQ(field(line, widths, f.field), f.value) << f.field;
    // a disposed desk without its disposal row
    JiuqiCard desk = car;
    desk.kind = JiuqiKind::Furniture;
    desk.state = u"1"_s;
    const QByteArray deskLine = JiuqiCardLine(desk, 1000008, catalogue);
    EXPECT_EQ(field(deskLine, widths, 3), u"1377"_s);
    EXPECT_EQ(field(deskLine, widths, 29), u"0"_s);
    EXPECT_EQ(field(deskLine, widths, 32), u"0"_s);
    EXPECT_EQ(field(deskLine, widths, 66), QString());
    EXPECT_EQ(field(deskLine, widths, 69), u"0"_s);

    // The export. The unit library runs in a circle back to the own unit: U1 -> U2 -> U3 -> U1.
    db().execute(u"update hzfmb set updwdm='U2' where dwdm='U3'"_s);
    assets::test::InsertRow(db(), u"hzfmb"_s, {{u"dwdm"_s, u"U1"_s}, {u"a1"_s, u"第一中学"_s}, {u"updwdm"_s, u"U3"_s}});
    const AssetKind &k = KindOf(u"equipment"_s);
    {
        db::Transaction t(db(), db::TransactionStart::Writing);
        db::BatchInsert cards = db().batchInsert(k.table, {k.unitColumn, k.codeColumn, k.nameColumn, k.stateColumn,
                                                           k.elevenClassColumn, k.vehicles.use, k.nationalClass});
        for (int i = 1; i <= 5001; ++i)
            cards.add({u"U2"_s, u"N%1"_s.arg(i, 5, 10, QChar(u'0')), u"车"_s, u"0"_s, u"05"_s, u"接待用车"_s, u"531000"_s});
        cards.add({u"U2"_s, u"X1"_s, u"旧车"_s, u"1"_s, u"05"_s, QString(), u"531000"_s});
        cards.finish();
        // a value of a million keeps its digits
        db().execute(u"update "_s + k.table + u" set "_s + k.value + u"=? where "_s + k.codeColumn + u"=?"_s,
                     {1000000.0, u"X1"_s});
        t.commit();
    }
    // another unit's disposal of a card of the same number comes first, and is not this card's
    const AssetDisposals &d = k.disposals;
    for (const char *unit : {"U3", "U2"})
        assets::test::InsertRow(db(), d.table, {{d.unitColumn, QString::fromLatin1(unit)}, {d.codeColumn, u"X1"_s},
                                                {k.exchange.disposalFile, u"F-"_s + QString::fromLatin1(unit)},
                                                {d.proceeds, u"12.5"_s}});

    QTemporaryDir dir;
    JiuqiExportRequest request;
    request.folder = dir.filePath(u"out"_s);
    request.clock = [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)); };
    const JiuqiExportResult result =
        ExportJiuqi(db(), catalogue, session.unitScopeOfVisibleUnits(), request);

    EXPECT_EQ(db().scalar(u"select a9 from hzfmb where dwdm='U2'"_s).toString(), u"000101"_s);
    EXPECT_EQ(db().scalar(u"select a9 from hzfmb where dwdm='U3'"_s).toString(), u"000101101"_s);
    EXPECT_EQ(result.unitLines, 3);
    EXPECT_EQ(result.cardLines, 5002);
    // two files within one second, under two names
    EXPECT_EQ(result.files, (QStringList{QDir(request.folder).filePath(u"20240305090703.text"_s),
                                         QDir(request.folder).filePath(u"20240305090703-2.text"_s)}));
    QList<QByteArrayList> lines;
    for (const QString &path : result.files) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        ASSERT_TRUE(bytes.endsWith("\r\n"));
        bytes.chop(2);
        QByteArrayList fileLines;
        for (const QByteArray &l : bytes.split('\n'))
            fileLines << (l.endsWith('\r') ? l.chopped(1) : l);
        lines << fileLines;
    }
    // the first file ends where the counter reaches 5000: three unit lines and 4997 cards
    ASSERT_EQ(lines[0].size(), 5000);
    ASSERT_EQ(lines[1].size(), 5);
    EXPECT_EQ(field(lines[0][1], kUnitWidths, 2), u"U2"_s);
    EXPECT_EQ(field(lines[0][2], kUnitWidths, 5), u"000101101"_s);
    EXPECT_EQ(field(lines[0][3], widths, 2), u"1000003"_s);
    EXPECT_EQ(field(lines[1][0], widths, 2), u"1005000"_s);
    const QByteArray disposed = lines[1].last();
    ASSERT_EQ(disposed.size(), 1339);
    EXPECT_EQ(field(disposed, widths, 5), u"U2X1"_s);
    EXPECT_EQ(field(disposed, widths, 20), u"1000000"_s);
    EXPECT_EQ(field(disposed, widths, 66), u"F-U2"_s);
    EXPECT_EQ(field(disposed, widths, 69), u"12.5"_s);

    // a value beyond the size one value of the source may have is refused naming the source (a
    // typed server column would refuse such a value already when it is stored)
    if (db().engine() == db::Engine::SQLite) {
        db().execute(u"update "_s + k.table + u" set "_s + k.nameColumn + u"=? where "_s + k.codeColumn + u"=?"_s,
                     {QString(70 * 1024, u'A'), u"X1"_s});
        request.folder = dir.filePath(u"long"_s);
        EXPECT_TRUE(quorin::test::RefusalOf([&] { ExportJiuqi(db(), catalogue, session.unitScopeOfVisibleUnits(), request); })
                        .message()
                        .contains(u"数据源"_s));
    }

    // a database without the unit library is refused before anything is written
    quorin::test::TestDatabase empty;
    request.folder = dir.filePath(u"none"_s);
    EXPECT_TRUE(quorin::test::RefusalOf([&] { ExportJiuqi(empty.db(), catalogue, session.unitScopeOfVisibleUnits(), request); })
                    .message()
                    .contains(u"数据源"_s));
    EXPECT_FALSE(QDir(request.folder).exists());
}

}  // namespace quorin::financeexchange::test
