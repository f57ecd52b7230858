// The package run on the seeded world of three units: the package's name, its entries by their
// bytes, every task file against its golden file (the 10,005 equipment cards by their first lines,
// the lines around the chunk boundary and the last, the others from the first line's pattern), the
// task file's names, and what is left behind; and the failures that leave no package.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "FakeFinanceServer.h"
#include "FinanceWorld.h"
#include "QtPrint.h"
#include "Refusals.h"
#include "core/data/UnitScope.h"
#include "SeedCards.h"
#include "SeedReports.h"
#include "TestDb.h"
#include "WorldPackage.h"
#include "core/settings/Settings.h"
#include "core/util/Gbk.h"
#include "assets/intangible/logic/IntangibleTables.h"
#include "financeexchange/logic/CardRecords.h"
#include "financeexchange/logic/FinancePackage.h"
#include "financeexchange/logic/FinancePreparation.h"
#include "financeexchange/logic/FinanceServer.h"
#include "financeexchange/logic/TaskValues.h"
#include "office/ZipFile.h"

namespace quorin::financeexchange::test {

using namespace Qt::StringLiterals;

namespace {

constexpr int kEquipmentCards = 10005;

// Lines of a task file, each without its line end.
QList<QByteArray> linesOf(const QByteArray &bytes)
{
    return bytes.split('\n');
}

// A disposal task file with the row numbers in its record numbers left out (the numbers the
// disposal tables gave their rows): the table's digit stays.
QByteArray WithoutRowNumbers(const QByteArray &bytes)
{
    static const QRegularExpression number(QStringLiteral("(?<=^|\t|ZCBFBS)([1-9])\\d{6}(?=\t|\r|$)"),
                                           QRegularExpression::MultilineOption);
    return FromGbk(bytes).replace(number, QStringLiteral("\\1######")).toUtf8();
}

// A code list's task file with each row's identifier left out: a refresh gives every row a new one.
QByteArray WithoutRowIdentifiers(const QByteArray &bytes)
{
    QList<QByteArray> lines = linesOf(bytes);
    for (qsizetype i = 1; i < lines.size(); ++i)
        lines[i] = "*" + lines[i].mid(lines[i].indexOf('\t'));
    return lines.join('\n');
}

class FinancePackage : public WorldPackage {};

// The entry names of the package in the finance software's order: the task XML, the slots by
// number, the report tables.
QList<QByteArray> ExpectedEntries()
{
    const QByteArray stamp = "20240305090703";
    const QByteArray bill = "\xE5\x8D\x95\xE6\x8D\xAE\xE4\xBB\xBB\xE5\x8A\xA1";   // 单据任务 as UTF-8
    const QByteArray org = "\xE7\xBB\x84\xE7\xBB\x87\xE6\x9C\xBA\xE6\x9E\x84\xE4\xBB\xBB\xE5\x8A\xA1";
    const QByteArray staff = "\xE6\x9C\xBA\xE6\x9E\x84\xE4\xBA\xBA\xE5\x91\x98\xE6\x83\x85\xE5\x86\xB5\xE8\xA1\xA8\xE4\xBB\xBB"
                             "\xE5\x8A\xA1";
    QList<QByteArray> names{"5A75208FA63B3843A80856881C5638FF.xml", org + "sys_orgunit" + stamp + "0-DDF184BA87.data"};
    for (int slot = 1; slot <= 11; ++slot)
        names << bill + "GD_AssetCard_H" + stamp + QByteArray::number(slot) + "-DDF184BA87.data";
    names << bill + "MOF_BalanceSheetsy" + stamp + "13-DDF184BA87.data"
          << bill + "MOF_BalanceSheetxz" + stamp + "14-DDF184BA87.data"
          << bill + "GD_AssetDisMOF_H" + stamp + "15-DDF184BA87.data"
          << bill + "GD_AssetDisMOF_I" + stamp + "16-DDF184BA87.data" << staff + "RENYJGQKB" + stamp + "17-DDF184BA87.data"
          << bill + "GD_AssetCard_H" + stamp + "18-DDF184BA87.data"
          << "JC_BM" + stamp + "B_F559CA0FCB4C4EFA9B713D77E6DA7CE8.data"
          << "JC_ZY" + stamp + "Y_F559CA0FCB4C4EFA9B713D77E6DA7CE8.data"
          << "JC_ASSETPLACE" + stamp + "C_F559CA0FCB4C4EFA9B713D77E6DA7CE8.data";
    for (int table = 74; table <= 83; ++table)
        names << "ZCGL_TB" + QByteArray::number(table) + ".data";
    return names;
}

// The golden file of an entry: "task.xml", "taskNN.data" by slot, the report tables by name.
QString GoldenName(const QByteArray &entry)
{
    if (entry.endsWith(".xml"))
        return u"task.xml"_s;
    if (entry.startsWith("ZCGL_TB"))
        return QString::fromLatin1(entry);
    for (const auto &[prefix, slot] : {std::pair{"JC_BM2", 25}, std::pair{"JC_ZY2", 26}, std::pair{"JC_ASSETPLACE2", 27}})
        if (entry.startsWith(prefix))
            return u"task%1.data"_s.arg(slot);
    const qsizetype dash = entry.lastIndexOf("-DDF184BA87");
    qsizetype digits = dash;
    while (digits > 0 && QChar::fromLatin1(entry[digits - 1]).isDigit())
        --digits;
    // the stamp's fourteen digits come before the slot number
    const int slot = entry.mid(digits + 14, dash - digits - 14).toInt();
    return u"task%1.data"_s.arg(slot, 2, 10, QLatin1Char('0'));
}

// The equipment task of the 10,005 computers, against the excerpt of its golden lines (the header,
// the first two records, the records around the chunk boundary, the last) and, for the other
// records, the first record's line with the card's number, identifier, day and record number.
const QList<int> kExcerptLines{0, 1, 2, 9995, 9996, 9997, kEquipmentCards};

QByteArray EquipmentExcerpt(const QByteArray &entry)
{
    const QList<QByteArray> lines = linesOf(entry);
    QList<QByteArray> excerpt;
    for (int line : kExcerptLines)
        excerpt << lines.value(line);
    return excerpt.join('\n');
}

void ExpectEquipmentLines(const QByteArray &entry)
{
    const QList<QByteArray> lines = linesOf(entry);
    ASSERT_EQ(lines.size(), 1 + kEquipmentCards);
    const QList<QByteArray> excerpt = linesOf(fixtureBytes(u"task03-excerpt.data"_s));
    const QList<int> &kept = kExcerptLines;
    ASSERT_EQ(excerpt.size(), kept.size());
    for (int i = 0; i < kept.size(); ++i)
        EXPECT_EQ(lines[kept[i]], excerpt[i]) << "line " << kept[i];
    const QByteArray first = lines[1];
    const QByteArray firstNumber = QByteArray::number(ChunkedRecordNumber(0));
    for (int n = 1; n < kEquipmentCards; ++n) {
        const QString code = u"S%1"_s.arg(n + 1, 6, 10, QLatin1Char('0'));
        QByteArray expected = first;
        expected.replace(SeedGuid(u"U1S000001"_s).toLatin1(), SeedGuid(u"U1"_s + code).toLatin1());
        expected.replace("S000001", code.toLatin1());
        expected.replace("2022-03-02", u"2022-03-%1"_s.arg(1 + (n + 1) % 28, 2, 10, QLatin1Char('0')).toLatin1());
        expected.replace(firstNumber, QByteArray::number(ChunkedRecordNumber(n)));
        if (lines[n + 1].chopped(lines[n + 1].endsWith('\r') ? 1 : 0) != expected.chopped(expected.endsWith('\r') ? 1 : 0)) {
            ADD_FAILURE() << "record " << n + 1 << ": " << lines[n + 1].toStdString();
            return;
        }
    }
}

TEST_F(FinancePackage, Golden)
{
    SeedPackageCards(db(), kEquipmentCards);
    SeedWorldReports(db(), ProgramPath(u"lsexcel/data"_s));
    const Preparation preparation = prepared();
    const QStringList units = rowsOf(u"hzfmb"_s);

    const PackageResult result = BuildFinancePackage(db(), session, packageOf(preparation));
    EXPECT_EQ(QFileInfo(result.path).fileName(), u"测试单位_基础数据采集202403050907037.dzp"_s);
    EXPECT_EQ(result.message, u"财政要求规范离线数据生成完成！\r\r数据放在\"%1\""_s.arg(QDir::toNativeSeparators(result.path)));
    office::ZipReader zip(result.path);
    ASSERT_TRUE(zip.isOpen());
    EXPECT_EQ(zip.entryNames(), ExpectedEntries());

    const bool writeGolden = qEnvironmentVariableIsSet("QUORIN_WRITE_FINANCE_GOLDEN");
    const auto visit = [&](const QByteArray &name, const QByteArray &data) {
        const QString golden = GoldenName(name);
        SCOPED_TRACE(golden.toStdString());
        const bool equipment = golden == u"task03.data"_s;
        if (writeGolden && fixtureBytes(golden) != data) {
            QFile out(QDir(kFixtures).filePath(equipment ? u"task03-excerpt.data"_s : golden));
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(equipment ? EquipmentExcerpt(data) : data);
            return true;
        }
        if (writeGolden)
            return true;
        if (equipment) {
            ExpectEquipmentLines(data);
            return true;
        }
        if (golden >= u"task25"_s && golden <= u"task27.data"_s)
            EXPECT_EQ(WithoutRowIdentifiers(data), WithoutRowIdentifiers(fixtureBytes(golden)));
        else if (golden == u"task15.data"_s || golden == u"task16.data"_s)
            EXPECT_EQ(WithoutRowNumbers(data), WithoutRowNumbers(fixtureBytes(golden)));
        else
            EXPECT_EQ(data, fixtureBytes(golden));
        return true;
    };
    ASSERT_TRUE(zip.readEach(visit, 64LL * 1024 * 1024));

    // the task file names each written task as the finance software reads the name
    ReadBudget budget(u"task.xml"_s, TaskXmlLimits());
    const TaskXml xml = ReadTaskXml(*zip.read("5A75208FA63B3843A80856881C5638FF.xml"), budget);
    QHash<QString, QStringList> paths;
    for (const TaskXmlNode &section : xml.root.children)
        for (const TaskXmlNode &task : section.children) {
            const QString key = task.name == u"billTask"_s ? task.attribute(u"billTag"_s) : task.name;
            for (const TaskXmlNode &item : task.children.value(0).children)
                for (const TaskXmlNode &field : item.children)
                    if (field.name == u"dataFilePath"_s)
                        paths[key] << field.text;
        }
    const QList<QByteArray> entries = ExpectedEntries();
    EXPECT_EQ(paths.value(u"orgunitTask"_s), QStringList{FromGbk(entries[1])});
    EXPECT_EQ(paths.value(u"1363"_s), QStringList{FromGbk(entries[3])});
    EXPECT_EQ(paths.value(u"1463"_s), (QStringList{FromGbk(entries[15]), FromGbk(entries[16])}));
    EXPECT_EQ(paths.value(u"1592"_s), QStringList{FromGbk(entries[18])});
    EXPECT_EQ(paths.value(u"tableDataTask"_s), QStringList{FromGbk(entries[17])});
    EXPECT_EQ(paths.value(u"bill09Task"_s).size(), 10);
    EXPECT_EQ(xml.root.children[0].children[0].text, WorldUnits().last().guid);

    EXPECT_EQ(leftInTemp(), QStringList());
    EXPECT_EQ(rowsOf(u"hzfmb"_s), units);
}

TEST_F(FinancePackage, Failures)
{
    SeedPackageCards(db(), 3);
    SeedWorldReports(db(), ProgramPath(u"lsexcel/data"_s));
    struct Case {
        const char *what;
        std::function<void(PackageRequest &)> arrange;
        QString refusal;   // its start
    };
    const QString packageName = u"测试单位_基础数据采集202403050907037.dzp"_s;
    QByteArray shortTask = fixtureBytes(u"LDTY.xml"_s);
    shortTask.replace("<billTask billTag=\"1463\"><items><item/><item/>", "<billTask billTag=\"1463\"><items><item/>");
    const Preparation full = prepared();
    const Preparation cut = prepared(shortTask);
    const QList<Case> cases = {
        {"a builder refuses",
         [this](PackageRequest &) { SeedDictionaryRow(db(), u"zcgl_tb76"_s, u"FD_2"_s, u"BasicQK_XZ"_s, 27, 2); },
         u"财政报表对照字典中zcgl_tb76表FD_2字段"_s},
        {"the package cannot take its place",
         [this, packageName](PackageRequest &) { QDir(m_save.path()).mkdir(packageName); },
         u"财政数据包无法保存："_s},
        {"the task file lacks an item",
         [&cut](PackageRequest &request) { request.taskXml = cut.taskXml; },
         u"任务文件缺少billTask(1463)的第2项"_s},
        {"no save folder", [](PackageRequest &request) { request.saveFolder.clear(); }, u"请选择上报文件保存路径！"_s},
        {"online without a login",
         [](PackageRequest &request) { request.online = true; },
         u"请先配置财政服务器地址信息"_s},
        // every task reads the run's units: one barred since the run was prepared leaves nothing
        {"a unit of the run barred since",
         [this](PackageRequest &) {
             db().execute(u"insert into userright (code, office, userright) values (?, 'F', 'U2')"_s, {session.CurUserID});
             session.loadBarredUnits(db());
         },
         u"无权操作该单位的数据：U2。"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PackageRequest request = packageOf(full);
        c.arrange(request);
        const QString refused = quorin::test::RefusalOf([&] { BuildFinancePackage(db(), session, request); }).message();
        EXPECT_TRUE(refused.startsWith(c.refusal)) << refused;
        EXPECT_FALSE(refused.contains(u"生成完成"_s));
        EXPECT_TRUE(QDir(m_save.path()).entryList({u"*.dzp"_s}, QDir::Files).isEmpty());
        EXPECT_EQ(leftInTemp(), QStringList());
        db().execute(u"delete from dict_tb_hxjq where f_colnum=27"_s);
        QDir(m_save.path()).rmdir(packageName);
        db().execute(u"delete from userright where office='F'"_s);
        session.loadBarredUnits(db());
    }
}

}  // namespace

}  // namespace quorin::financeexchange::test

namespace quorin::financeexchange::test {

namespace {

// Online, the package goes to the finance server after it is written: a taken upload is told, a
// refused one is refused with the server's words and where the package stays.
TEST_F(FinancePackage, Upload)
{
    SeedPackageCards(db(), 3);
    SeedWorldReports(db(), ProgramPath(u"lsexcel/data"_s));
    FakeFinanceServer server;
    FinanceServer finance({server.address(), u"admin"_s, QString::fromUtf8(server.password)}, 2000);
    finance.login();
    PackageRequest request = packageOf(prepared());
    request.online = true;
    request.server = &finance;

    const PackageResult taken = BuildFinancePackage(db(), session, request);
    EXPECT_TRUE(taken.message.startsWith(u"财政要求规范离线数据生成完成！"_s)) << taken.message;
    EXPECT_TRUE(taken.message.endsWith(u"\r\r上报成功"_s)) << taken.message;
    EXPECT_TRUE(server.uploadBody.contains(u"测试单位_基础数据采集202403050907037.dzp"_s.toUtf8()));

    server.upload = FakeFinanceServer::Upload::Refused;
    const QString refused = quorin::test::RefusalOf([&] { BuildFinancePackage(db(), session, request); }).message();
    EXPECT_EQ(refused, u"上报失败！\r\r导入失败：任务不存在\r\r数据放在\"%1\""_s.arg(QDir::toNativeSeparators(taken.path)));
    EXPECT_TRUE(QFileInfo(taken.path).size() > 0) << "the package stays";
    EXPECT_EQ(leftInTemp(), QStringList());
}

}  // namespace

}  // namespace quorin::financeexchange::test
