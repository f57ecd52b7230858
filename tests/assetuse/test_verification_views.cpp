// The views of the outside verification database, on a PostgreSQL database of the tests' own that
// carries the verification tables under one owner schema at a time: "gyqcuser" alone, "dbo" alone.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "TestDb.h"
#include "assetuse/logic/VerificationViews.h"
#include "core/data/Refusal.h"

namespace quorin::assetuse {
namespace {

// A fresh database named after the process, dropped when the suite ends.
class VerificationViewsTest : public ::testing::Test {
protected:
    static inline db::Database s_server, s_db;
    static inline QString s_name;

    static void SetUpTestSuite()
    {
        if (!test::usePostgres())
            return;
        const db::ConnectionConfig config = db::parseConnInfo(test::pgConnInfo());
        s_server = db::Database::open(config);
        s_name = QStringLiteral("hs_test_%1").arg(QCoreApplication::applicationPid());
        s_server.execRaw(QStringLiteral("drop database if exists %1").arg(s_name));
        s_server.execRaw(QStringLiteral("create database %1").arg(s_name));
        db::ConnectionConfig own = config;
        own.database = s_name;
        own.schema.clear();
        s_db = db::Database::open(own);
    }
    static void TearDownTestSuite()
    {
        if (!s_server.isValid())
            return;
        s_db.close();
        s_db = {};
        s_server.execRaw(QStringLiteral("drop database if exists %1").arg(s_name));
        s_server.close();
    }
    void SetUp() override
    {
        if (!test::usePostgres())
            GTEST_SKIP() << "the outside verification database is a PostgreSQL one";
    }

    // The verification tables under `owner` only, empty.
    static void useOwner(const QString &owner)
    {
        s_db.execRaw(QStringLiteral("drop schema if exists gyqcuser cascade"));
        s_db.execRaw(QStringLiteral("drop schema if exists dbo cascade"));
        s_db.execRaw(QStringLiteral("create schema %1").arg(owner));
        s_db.execRaw(QStringLiteral("create table %1.TZC_HSDW(F_BM varchar(40), F_MC varchar(100), F_PBM varchar(40), "
                                    "F_END integer, F_JS integer)").arg(owner));
        s_db.execRaw(QStringLiteral("create table %1.TZC_HSHZ(F_DWID varchar(40), F_RPTTYPE integer, F_COL integer, "
                                    "F_ROW integer, F_KMH varchar(30), F_KMM varchar(100), F_BOOKVALUE varchar(20), "
                                    "F_CHKINCREASE varchar(20), F_CHKREDUCE varchar(20), F_UNITARDDPL varchar(20), "
                                    "F_UNITWAITDPL varchar(20), F_DEPTARDDPL varchar(20), F_DEPTWAITDPL varchar(20), "
                                    "F_REQDPL varchar(20), F_VERDPL varchar(20))").arg(owner));
        s_db.execRaw(QStringLiteral("create table %1.TZC_HSMX(F_PJID varchar(40), F_DWID varchar(40), F_RPTTYPE integer, "
                                    "F_PJNAME varchar(40), F_DPMONEY float, F_PALTYPE integer, F_ASSETSTYPE varchar(40), "
                                    "F_ASSETSTYPENAME varchar(40), F_EVIDENCEID varchar(40), F_EVIDENCECNT varchar(40), "
                                    "F_MEMO varchar(40), F_DPLTYPE varchar(40))").arg(owner));
    }
    static void unit(const QString &owner, const QString &code, const QString &parent, int order)
    {
        s_db.execute(QStringLiteral("insert into %1.TZC_HSDW values (?, ?, ?, ?, ?)").arg(owner),
                     {code, QStringLiteral("单位") + code, parent, 0, order});
    }
    // A line of report type `type` whose book value is `book` and verified amount `verified`; the other seven "0.00".
    static void line(const QString &owner, const QString &code, int type, int half, int row, const QString &book,
                     const QString &verified = QStringLiteral("0.00"))
    {
        QVariantList values{code, type, half, row, book};
        for (int i = 0; i < 7; ++i)
            values << QStringLiteral("0.00");
        values << verified;
        s_db.execute(QStringLiteral("insert into %1.TZC_HSHZ(F_DWID, F_RPTTYPE, F_COL, F_ROW, F_BOOKVALUE, F_CHKINCREASE, "
                                    "F_CHKREDUCE, F_UNITARDDPL, F_UNITWAITDPL, F_DEPTARDDPL, F_DEPTWAITDPL, F_REQDPL, "
                                    "F_VERDPL) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(owner),
                     values);
    }
    static void item(const QString &owner, const QString &code, int type, const QString &name, double money,
                     int palType, const QString &dplType)
    {
        s_db.execute(QStringLiteral("insert into %1.TZC_HSMX(F_PJID, F_DWID, F_RPTTYPE, F_PJNAME, F_DPMONEY, F_PALTYPE, "
                                    "F_ASSETSTYPENAME, F_EVIDENCEID, F_EVIDENCECNT, F_MEMO, F_DPLTYPE) "
                                    "values (?, ?, ?, ?, ?, ?, '房屋', 'E1', '2', '', ?)").arg(owner),
                     {code + QStringLiteral("-1-1"), code, type, name, money, palType, dplType});
    }
    static QStringList owners() { return {QStringLiteral("gyqcuser"), QStringLiteral("dbo")}; }
};

TEST_F(VerificationViewsTest, OneUnitShowsItsLinesInTheirHalvesAndItsItems)
{
    const VerificationLayout &inst = InstitutionVerificationLayout();
    for (const QString &owner : owners()) {
        SCOPED_TRACE(owner.toStdString());
        useOwner(owner);
        unit(owner, QStringLiteral("B"), QStringLiteral("A"), 2);
        unit(owner, QStringLiteral("A"), QString(), 1);
        line(owner, QStringLiteral("A"), 1, 1, 1, QStringLiteral("1234.50"));
        line(owner, QStringLiteral("A"), 1, 2, 29, QStringLiteral("10.00"), QStringLiteral("7.25"));
        line(owner, QStringLiteral("A"), 1, 3, 2, QStringLiteral("99.00"));     // no half of the view
        line(owner, QStringLiteral("A"), 0, 1, 3, QStringLiteral("88.00"));     // the other report type
        item(owner, QStringLiteral("A"), 1, QStringLiteral("旧车"), 1500.5, 2, QString());
        item(owner, QStringLiteral("A"), 1, QStringLiteral("账款"), -20, 3, QStringLiteral("1"));
        item(owner, QStringLiteral("A"), 0, QStringLiteral("别的"), 1, 1, QStringLiteral("2"));

        const VerificationSource source(s_db);
        const QList<VerificationUnit> top = source.topUnit();
        ASSERT_EQ(top.size(), 1);
        EXPECT_EQ(NodeTextOf(top.first()), QStringLiteral("A.单位A"));
        EXPECT_EQ(source.children(QStringLiteral("A")).size(), 1);

        const VerificationDeclaration d = source.declaration(inst, QStringLiteral("A"));
        EXPECT_EQ(d.lines.keys().size(), 2);
        EXPECT_EQ(d.lines.value(1).first(), QStringLiteral("1234.5"));
        EXPECT_EQ(d.lines.value(1).at(1), QStringLiteral("0"));
        EXPECT_EQ(d.lines.value(29).last(), QStringLiteral("7.25"));
        EXPECT_EQ(inst.placeOfLine(29).row, 4);
        EXPECT_EQ(inst.placeOfLine(29).half, 1);
        ASSERT_EQ(d.items.size(), 2);
        QList<QStringList> items = d.items;
        std::sort(items.begin(), items.end());
        EXPECT_EQ(items.at(0), (QStringList{QStringLiteral("旧车"), QStringLiteral("1500.5"), QStringLiteral("损失"),
                                            QStringLiteral("房屋"), QStringLiteral("E1"), QStringLiteral("2"), QString(),
                                            QStringLiteral("财政部门处理")}));
        EXPECT_EQ(items.at(1).at(2), QStringLiteral("挂账"));
        EXPECT_EQ(items.at(1).at(7), QStringLiteral("单位自处理"));
        EXPECT_EQ(source.owner(), owner);

        // the administrative units' view reads report type 0 and places line 16 on the right
        const VerificationLayout &admin = AdministrativeVerificationLayout();
        EXPECT_EQ(source.declaration(admin, QStringLiteral("A")).lines.value(3).first(), QStringLiteral("88"));
        EXPECT_EQ(admin.placeOfLine(16).row, 4);
        EXPECT_EQ(admin.placeOfLine(31).row, -1);
    }
}

TEST_F(VerificationViewsTest, SumCoversTheWholeSubtreeAndEndsOnACycle)
{
    const VerificationLayout &inst = InstitutionVerificationLayout();
    for (const QString &owner : owners()) {
        SCOPED_TRACE(owner.toStdString());
        useOwner(owner);
        // three levels under A, and beside them a loop X -> Y -> X
        unit(owner, QStringLiteral("A"), QString(), 1);
        unit(owner, QStringLiteral("B"), QStringLiteral("A"), 2);
        unit(owner, QStringLiteral("C"), QStringLiteral("B"), 3);
        unit(owner, QStringLiteral("D"), QStringLiteral("A"), 4);
        unit(owner, QStringLiteral("X"), QStringLiteral("Y"), 5);
        unit(owner, QStringLiteral("Y"), QStringLiteral("X"), 6);
        for (const char *code : {"A", "B", "C", "D", "X"}) {
            line(owner, QString::fromLatin1(code), 1, 1, 1, QStringLiteral("1.10"));
            line(owner, QString::fromLatin1(code), 1, 2, 30, QStringLiteral("2.00"));
        }
        item(owner, QStringLiteral("C"), 1, QStringLiteral("深处"), 5, 1, QStringLiteral("2"));
        const VerificationSource source(s_db);

        const QStringList listed = source.subtree(QStringLiteral("A"));
        EXPECT_EQ(listed.size(), 4);
        EXPECT_EQ(listed.first(), QStringLiteral("A"));
        EXPECT_LT(listed.indexOf(QStringLiteral("B")), listed.indexOf(QStringLiteral("C")));

        const VerificationDeclaration all = source.subtreeDeclaration(inst, QStringLiteral("A"));
        EXPECT_EQ(all.lines.value(1).first(), QStringLiteral("4.4"));
        EXPECT_EQ(all.lines.value(30).first(), QStringLiteral("8"));
        ASSERT_EQ(all.items.size(), 1);
        EXPECT_EQ(all.items.first().at(7), QStringLiteral("主管部门处理"));

        // a unit without descendants sums to its own declaration
        EXPECT_EQ(source.subtreeDeclaration(inst, QStringLiteral("C")).lines,
                  source.declaration(inst, QStringLiteral("C")).lines);
        // the loop is walked once round and ends
        EXPECT_EQ(source.subtree(QStringLiteral("X")), (QStringList{QStringLiteral("X"), QStringLiteral("Y")}));
        EXPECT_EQ(source.subtreeDeclaration(inst, QStringLiteral("X")).lines.value(1).first(), QStringLiteral("1.1"));
    }
}

TEST_F(VerificationViewsTest, OutsideRowsThatDoNotFitAreReported)
{
    useOwner(QStringLiteral("dbo"));
    const VerificationSource source(s_db);
    unit(QStringLiteral("dbo"), QStringLiteral("A"), QString(), 1);
    line(QStringLiteral("dbo"), QStringLiteral("A"), 1, 1, 5, QStringLiteral("12abc"));
    try {
        source.declaration(InstitutionVerificationLayout(), QStringLiteral("A"));
        FAIL() << "an amount that is no number was shown";
    } catch (const Refusal &refusal) {
        EXPECT_TRUE(refusal.message().contains(QStringLiteral("12abc"))) << refusal.message().toStdString();
        EXPECT_TRUE(refusal.message().contains(QStringLiteral("第5行"))) << refusal.message().toStdString();
    }
    // the verification tables missing under both owners: the system is not installed
    s_db.execRaw(QStringLiteral("drop schema dbo cascade"));
    try {
        source.topUnit();
        FAIL() << "a database without the verification tables was read";
    } catch (const Refusal &refusal) {
        EXPECT_EQ(refusal.message(), QStringLiteral("请确定是否安装了资产核实系统"));
    }
}

TEST(VerificationCsv, ExportReadsBackCellForCell)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("核实.CSV"));
    const QList<QStringList> grid{
        {QStringLiteral("               项目"), QStringLiteral("行次"), QStringLiteral(" 帐面数")},
        {QStringLiteral("一、资产合计"), QStringLiteral("1"), QStringLiteral("1234.5")},
        {QStringLiteral("a,b"), QStringLiteral("say \"x\""), QString()},
    };
    WriteGridCsv(path, grid);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)),
              QStringLiteral("               项目,行次, 帐面数\r\n一、资产合计,1,1234.5\r\n\"a,b\",\"say \"\"x\"\"\",\r\n"));
    // a folder that cannot be written: refused naming the file, nothing left behind
    EXPECT_THROW(WriteGridCsv(dir.filePath(QStringLiteral("无此目录/核实.CSV")), grid), Refusal);
}

}  // namespace
}  // namespace quorin::assetuse
