// The engine over a database: files written from a seeded database and restored into an empty one,
// big tables year by year, and what a restore refuses before it writes anything.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <limits>

#include "Bounded.h"
#include "DiskFull.h"
#include "QtPrint.h"
#include "Refusals.h"
#include "TestDb.h"
#include "TransferFiles.h"
#include "assets/equipment/logic/EquipmentTables.h"
#include "core/db/Schema.h"
#include "core/schema/CoreSchema.h"
#include "core/settings/Settings.h"
#include "core/util/Gbk.h"
#include "transfer/logic/DbBackup.h"
#include "transfer/logic/MachineIdentity.h"

using namespace quorin;
using namespace quorin::transfer;
using namespace quorin::transfer::test;
using quorin::test::RefusalOf;

namespace {

const QString kTypes = QStringLiteral("bak_types");

void declareTables()
{
    db::SchemaRegistry &r = db::SchemaRegistry::instance();
    schema::registerCoreTables();
    equipment::DeclareEquipmentTables(r);
    r.table(kTypes, QStringLiteral("id:id, code:v20, txt:v50, memo:t, n:i, f:f, pic:b, flag:i, day:v20"), QStringLiteral("test"));
}

}  // namespace

class BackupEngine : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_scope = new quorin::test::SchemaScope(declareTables);
        s_source = new quorin::test::TestDatabase(true);
        s_target = new quorin::test::TestDatabase(true);
    }
    static void TearDownTestSuite()
    {
        delete s_target;
        delete s_source;
        delete s_scope;
    }
    void SetUp() override
    {
        for (const quorin::test::TestDatabase *d : {s_source, s_target})
            for (const QString &t : {QStringLiteral("apparatus"), kTypes, QStringLiteral("users")})
                d->db().execute(QStringLiteral("delete from ") + t);
        SetProgramDir(s_target->dir());
    }
    static const db::Database &source() { return s_source->db(); }
    static const db::Database &target() { return s_target->db(); }
    QString path(const QString &name) const { return QDir(s_source->dir()).filePath(name); }

    static void addTypesRow(const db::Database &db, const QVariantList &values)
    {
        db.execute(QStringLiteral("insert into bak_types(code, txt, memo, n, f, pic, flag, day) values (?,?,?,?,?,?,?,?)"), values);
    }
    // Every row of a table but its key, in code order, as text.
    static QStringList rowsOf(const db::Database &db, const QString &table, const QString &order)
    {
        QStringList out;
        QStringList columns = db.columns(table);
        columns.removeAll(QStringLiteral("id"));
        for (const QVariantMap &row : db.rows(QStringLiteral("select %1 from %2 order by %3").arg(columns.join(QLatin1Char(',')), table, order))) {
            QStringList cells;
            for (const QString &c : columns) {
                const QVariant v = row.value(c);
                cells << (v.isNull() ? QStringLiteral("<null>")
                          : v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex())
                                                                 : v.toString());
            }
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    static int count(const db::Database &db, const QString &table)
    {
        return db.scalar(QStringLiteral("select count(*) from ") + table).toInt();
    }
    // Apparatus rows: number, unit, year of optiondate.
    static void seedApparatus(const db::Database &db, int rows, const std::function<QString(int)> &optiondate)
    {
        db::BatchInsert batch = db.batchInsert(QStringLiteral("apparatus"),
                                               {QStringLiteral("fixtureno"), QStringLiteral("name"), QStringLiteral("dwbm"),
                                                QStringLiteral("price"), QStringLiteral("optiondate")});
        for (int i = 0; i < rows; ++i)
            batch.add({QStringLiteral("S%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("计算机%1").arg(i % 7),
                       i % 3 == 0 ? QStringLiteral("U2") : QStringLiteral("U1"), 1000.5 + i, optiondate(i)});
        batch.finish();
    }
    RestoreRequest restoreOf(const QString &file, const QStringList &allowed = {QStringLiteral("apparatus"), kTypes})
    {
        RestoreRequest r;
        r.fileName = file;
        r.allowedTables = allowed;
        r.loadInfoFile = path(QStringLiteral("none.ini"));
        return r;
    }

    static quorin::test::SchemaScope *s_scope;
    static quorin::test::TestDatabase *s_source;
    static quorin::test::TestDatabase *s_target;
};

quorin::test::SchemaScope *BackupEngine::s_scope = nullptr;
quorin::test::TestDatabase *BackupEngine::s_source = nullptr;
quorin::test::TestDatabase *BackupEngine::s_target = nullptr;

// A file carrying every type code is restored into the types table; what the database then holds,
// written again compressed and plain, comes back the same.
TEST_F(BackupEngine, RoundTripOfEveryTypeCode)
{
    BackupContent c;
    FileTable t;
    t.name = QStringLiteral("BAK_TYPES");   // names compare without regard to case
    t.fields = {{QStringLiteral("code"), ftString},  {QStringLiteral("txt"), ftFixedChar}, {QStringLiteral("memo"), ftMemo},
                {QStringLiteral("n"), ftSmallint},   {QStringLiteral("f"), ftCurrency},    {QStringLiteral("pic"), ftBlob},
                {QStringLiteral("flag"), ftBoolean}, {QStringLiteral("day"), ftDate}};
    const auto row = [](const char *code, const QList<FileValue> &rest) {
        QList<FileValue> r{FileValue::Text(code)};
        r.append(rest);
        return r;
    };
    t.rows = {
        row("a", {FileValue::Text(ToGbk(QStringLiteral("资产管理系统"))), FileValue::Text(ToGbk(QStringLiteral("备注\r\n第二行"))),
                  FileValue::Int(-32768), FileValue::Int(123456), FileValue::Text(QByteArray("\x00\xFF\x10", 3)),
                  FileValue::Int(7), FileValue::Real(45366.0)}),   // a true byte may be any but 0
        row("b", {FileValue::Null(), FileValue::Null(), FileValue::Null(), FileValue::Null(), FileValue::Null(),
                  FileValue::Null(), FileValue::Null()}),
    };
    // the other codes, each into the column that takes it
    const QList<QPair<FileField, FileValue>> more = {
        {{QStringLiteral("f"), ftBCD}, FileValue::Text("1.25")},
        {{QStringLiteral("n"), ftLargeint}, FileValue::Int(2000000000)},
        {{QStringLiteral("txt"), ftFloat}, FileValue::Real(0.1)},
        {{QStringLiteral("txt"), ftCurrency}, FileValue::Int(-5)},
        {{QStringLiteral("day"), ftDateTime}, FileValue::Real(45366.75)},
        {{QStringLiteral("day"), ftTime}, FileValue::Real(0.5)},
        {{QStringLiteral("txt"), ftGuid}, FileValue::Text("{0F}")},
        {{QStringLiteral("n"), ftWord}, FileValue::Int(65535)},
        {{QStringLiteral("f"), ftFloat}, FileValue::Real(-2.5)},
        {{QStringLiteral("memo"), 40}, FileValue::Text("code 40 reads as a string")},
    };
    QList<FileTable> tables{t};
    int k = 0;
    for (const auto &[field, value] : more) {
        FileTable one;
        one.name = kTypes;
        one.fields = {{QStringLiteral("code"), ftString}, field};
        one.rows = {{FileValue::Text(QStringLiteral("c%1").arg(k++, 2, 10, QLatin1Char('0')).toLatin1()), value}};
        tables.append(one);
    }
    for (FileTable &x : tables)
        x.rowCount = qint32(x.rows.size());
    c.tables = tables;
    const QString file = WriteFile(path(QStringLiteral("types.dat")), WriteBackupBytes(c, {}));

    DbBackup engine(target());
    RestoreRequest request = restoreOf(file);
    request.deleteOldData = [](const QString &, const QString &) { return false; };   // the tables add up
    engine.restore(request);
    EXPECT_TRUE(engine.passedErrors().isEmpty()) << engine.passedErrors().join(QLatin1Char('\n'));
    const QStringList restored = rowsOf(target(), kTypes, QStringLiteral("code"));
    EXPECT_EQ(restored, (QStringList{
                            QStringLiteral("a|资产管理系统|备注\r\n第二行|-32768|12.3456|00ff10|1|2024-03-15"),
                            QStringLiteral("b|<null>|<null>|<null>|<null>|<null>|<null>|<null>"),
                            QStringLiteral("c00|<null>|<null>|<null>|1.25|<null>|<null>|<null>"),
                            QStringLiteral("c01|<null>|<null>|2000000000|<null>|<null>|<null>|<null>"),
                            QStringLiteral("c02|0.1|<null>|<null>|<null>|<null>|<null>|<null>"),
                            QStringLiteral("c03|-0.0005|<null>|<null>|<null>|<null>|<null>|<null>"),
                            QStringLiteral("c04|<null>|<null>|<null>|<null>|<null>|<null>|2024-03-15 18:00:00"),
                            QStringLiteral("c05|<null>|<null>|<null>|<null>|<null>|<null>|12:00:00"),
                            QStringLiteral("c06|{0F}|<null>|<null>|<null>|<null>|<null>|<null>"),
                            QStringLiteral("c07|<null>|<null>|65535|<null>|<null>|<null>|<null>"),
                            QStringLiteral("c08|<null>|<null>|<null>|-2.5|<null>|<null>|<null>"),
                            QStringLiteral("c09|<null>|code 40 reads as a string|<null>|<null>|<null>|<null>|<null>"),
                        }));

    // and written again from the database, compressed and plain, into an empty one
    for (bool compress : {true, false}) {
        SCOPED_TRACE(compress ? "compressed" : "plain");
        BackupRequest out;
        out.fileName = path(QStringLiteral("again.dat"));
        out.tables = {{kTypes, {}, {}}};
        out.compress = compress;
        out.description = QStringLiteral("往返");
        DbBackup writer(target());
        writer.backup(out);
        EXPECT_EQ(ReadFile(out.fileName).at(37), compress ? 1 : 0);
        EXPECT_EQ(writer.readBackupInfo(out.fileName), QStringLiteral("往返"));
        DbBackup reader(source());
        reader.restore(restoreOf(out.fileName));
        EXPECT_EQ(rowsOf(source(), kTypes, QStringLiteral("code")), restored);
    }
}

// 38,001 cards are written year by year: each row once, grouped by the first four characters of
// optiondate in ascending order, the condition's "or" kept inside its parentheses.
TEST_F(BackupEngine, BigTableIsWrittenYearByYearEachRowOnce)
{
    const QStringList dates = {QStringLiteral("2019-05-01"), QStringLiteral("199"), QStringLiteral("2021-01-09"),
                               QString(), QStringLiteral("2019"), QStringLiteral("1998-12-31")};
    seedApparatus(source(), 38001, [&dates](int i) { return dates.at(i % dates.size()); });
    source().execute(QStringLiteral("insert into apparatus(fixtureno, dwbm, optiondate) values ('X1', 'U9', '2019-01-01')"));

    BackupRequest out;
    out.fileName = path(QStringLiteral("big.dat"));
    out.tables = {{QStringLiteral("apparatus"), QStringLiteral("dwbm = ? or dwbm = ?"), {QStringLiteral("U1"), QStringLiteral("U2")}}};
    DbBackup engine(source());
    int progressRows = 0;
    int shown = 0;   // a big table's progress at each percent, not at each row
    QObject::connect(&engine, &DbBackup::tableProgress, [&progressRows, &shown](const QString &, int count, int) {
        progressRows = count;
        ++shown;
    });
    engine.backup(out);
    EXPECT_EQ(progressRows, 38001);
    EXPECT_LE(shown, 101);

    // the file read row by row: the numbers and the year of each
    BackupReader reader(ReadFile(out.fileName));
    reader.open();
    reader.description();
    ASSERT_EQ(reader.tableCount(), 1);
    const BackupReader::TableHead t = reader.tableHead();
    EXPECT_EQ(t.rowCount, 38001);
    const qsizetype number = t.fields.indexOf(FileField{QStringLiteral("fixtureno"), ftString});
    const qsizetype date = t.fields.indexOf(FileField{QStringLiteral("optiondate"), ftString});
    ASSERT_GE(number, 0);
    ASSERT_GE(date, 0);
    QSet<QByteArray> numbers;
    QStringList years;
    QList<FileValue> row;
    for (qint32 r = 0; r < t.rowCount; ++r) {
        reader.readRow(t, row);
        numbers.insert(row[number].bytes);
        const QString year = row[date].null ? QStringLiteral("<null>") : QString::fromLatin1(row[date].bytes.left(4));
        if (years.isEmpty() || years.last() != year)
            years << year;
    }
    reader.finish();
    EXPECT_EQ(numbers.size(), 38001);
    EXPECT_FALSE(numbers.contains("X1"));
    years.removeAll(QStringLiteral("<null>"));   // where null sorts is the engine's
    EXPECT_EQ(years, (QStringList{QStringLiteral("199"), QStringLiteral("1998"), QStringLiteral("2019"), QStringLiteral("2021")}));

    DbBackup restorer(target());
    const QList<RestoredTable> done = restorer.restore(restoreOf(out.fileName));
    ASSERT_EQ(done.size(), 1);
    EXPECT_EQ(done[0].rows, 38001);
    EXPECT_EQ(count(target(), QStringLiteral("apparatus")), 38001);
    EXPECT_EQ(target().scalar(QStringLiteral("select count(distinct fixtureno) from apparatus")).toInt(), 38001);
    // the same rows as written
    source().execute(QStringLiteral("delete from apparatus where fixtureno = 'X1'"));
    const QString cards = QStringLiteral("select fixtureno, name, dwbm, price, optiondate from apparatus order by fixtureno");
    EXPECT_TRUE(target().rows(cards) == source().rows(cards));
}

// A big table's rows in the file are the plain year-by-year definition's: the years as the engine
// orders left(optiondate,4), then each year's rows in the order the table gives them under the
// condition. Rows held in memory by year and rows moved to a temporary file on the way make the
// same file.
TEST_F(BackupEngine, BigTableRowsFollowThePlainYearByYearDefinition)
{
    // several years inserted out of order, with no, an empty, a short and a Chinese optiondate
    const QStringList dates = {QStringLiteral("2021-03-01"), QStringLiteral("1998-12-31"), QString(), QStringLiteral("199"),
                               QStringLiteral("2019-05-01"), QStringLiteral(""), QStringLiteral("二〇一九年"),
                               QStringLiteral("2019"), QStringLiteral("1998-01-01"), QStringLiteral("2021-xx"),
                               QStringLiteral("20"), QStringLiteral("2020-02-02")};
    seedApparatus(source(), 70, [&dates](int i) { return dates.at((i * 7) % dates.size()); });
    const QString condition = QStringLiteral("dwbm = ? or price > ?");
    const QVariantList params = {QStringLiteral("U2"), 1050};

    QStringList expected;
    const QString select = QStringLiteral("select fixtureno, optiondate from apparatus where ");
    for (const QVariantMap &year : source().rows(QStringLiteral("select left(optiondate,4) as y from apparatus"
                                                                " group by left(optiondate,4) order by left(optiondate,4)"))) {
        const QVariant y = year.value(QStringLiteral("y"));
        const QList<QVariantMap> rows =
            y.isNull() ? source().rows(select + QStringLiteral("optiondate is null and (%1)").arg(condition), params)
                       : source().rows(select + QStringLiteral("left(optiondate,4) = ? and (%1)").arg(condition),
                                       QVariantList{y} + params);
        for (const QVariantMap &row : rows)
            expected << row.value(QStringLiteral("fixtureno")).toString() + QLatin1Char('|')
                            + (row.value(QStringLiteral("optiondate")).isNull() ? QStringLiteral("<null>")
                                                                                 : row.value(QStringLiteral("optiondate")).toString());
    }
    ASSERT_EQ(expected.size(), 37);

    const auto write = [&](const QString &name, qint64 heldBytes) {
        BackupRequest out;
        out.fileName = path(name);
        out.tables = {{QStringLiteral("apparatus"), condition, params}};
        DbBackup engine(source());
        engine.setYearByYear(10, heldBytes);
        engine.backup(out);
        return ReadFile(out.fileName);
    };
    const QByteArray held = write(QStringLiteral("held.dat"), DbBackup::kYearRowsHeld);
    const BackupContent content = ReadBackupBytes(held);
    ASSERT_EQ(content.tables.size(), 1);
    const FileTable &t = content.tables.at(0);
    const qsizetype number = t.fields.indexOf(FileField{QStringLiteral("fixtureno"), ftString});
    const qsizetype date = t.fields.indexOf(FileField{QStringLiteral("optiondate"), ftString});
    QStringList written;
    for (const QList<FileValue> &row : t.rows)
        written << DecodeGbk(row.at(number).bytes) + QLatin1Char('|')
                       + (row.at(date).null ? QStringLiteral("<null>") : DecodeGbk(row.at(date).bytes));
    EXPECT_EQ(written, expected);

    // a few hundred bytes in memory: rows cut between blocks and moved to the file again and again
    EXPECT_EQ(write(QStringLiteral("moved.dat"), 100).toHex(), held.toHex());
}

// Received rows are checked against their columns: a value that does not fit refuses the file,
// naming table, row and column, and the table keeps its rows although the file's were to replace
// them.
TEST_F(BackupEngine, AReceivedValueThatDoesNotFitItsColumnRefusesTheFile)
{
    struct Case {
        const char *what;
        FileField field;
        FileValue value;
        QString message;
    };
    const Case cases[] = {
        {"a text one character too long", {QStringLiteral("txt"), ftString}, FileValue::Text(ToGbk(QString(51, u'名'))),
         QStringLiteral("表BAK_TYPES第2行：txt不能超过50个字符（现有51个字符）")},
        {"a text far too long to read whole", {QStringLiteral("txt"), ftString}, FileValue::Text(QByteArray(500, 'x')),
         QStringLiteral("表BAK_TYPES第2行：txt不能超过50个字符")},
        {"a control character", {QStringLiteral("txt"), ftString}, FileValue::Text("a\x01" "b"),
         QStringLiteral("表BAK_TYPES第2行：txt中含有不能保存的控制字符，请删去后重新输入。")},
        {"letters for a number", {QStringLiteral("f"), ftString}, FileValue::Text("abc"),
         QStringLiteral("表BAK_TYPES第2行：f不是有效的数值：abc")},
        {"a decimal comma", {QStringLiteral("f"), ftString}, FileValue::Text("12,5"),
         QStringLiteral("表BAK_TYPES第2行：f不是有效的数值：12,5")},
        {"a number beyond every double", {QStringLiteral("f"), ftString}, FileValue::Text("1e400"),
         QStringLiteral("表BAK_TYPES第2行：f不是有效的数值：1e400")},
        {"an infinite float", {QStringLiteral("f"), ftFloat}, FileValue::Real(std::numeric_limits<double>::infinity()),
         QStringLiteral("表BAK_TYPES第2行：f不是有效的金额：inf（绝对值须小于10万亿）")},
        {"an amount beyond the limit", {QStringLiteral("f"), ftFloat}, FileValue::Real(2e15),
         QStringLiteral("表BAK_TYPES第2行：f不是有效的金额：2e+15（绝对值须小于10万亿）")},
        {"a fraction for a whole number", {QStringLiteral("n"), ftString}, FileValue::Text("12.5"),
         QStringLiteral("表BAK_TYPES第2行：n不是有效的整数：12.5（须在-2147483648～2147483647之间）")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        target().execute(QStringLiteral("delete from ") + kTypes);
        addTypesRow(target(), {QStringLiteral("old"), QStringLiteral("原有"), QVariant(), 1, 1.5, QVariant(), 0, QVariant()});
        BackupContent content;
        FileTable t;
        t.name = QStringLiteral("BAK_TYPES");
        t.fields = {{QStringLiteral("code"), ftString}, c.field};
        const FileValue fits = c.field.code == ftFloat ? FileValue::Real(1) : FileValue::Text("1");
        t.rows = {{FileValue::Text("r1"), fits}, {FileValue::Text("r2"), c.value}};
        t.rowCount = 2;
        content.tables = {t};
        const QString file = WriteFile(path(QStringLiteral("received.dat")), WriteBackupBytes(content, {}));

        DbBackup engine(target());
        RestoreRequest request = restoreOf(file);
        request.receivedRows = true;
        EXPECT_EQ(RefusalOf([&] { engine.restore(request); }).message(), c.message);
        EXPECT_EQ(engine.state(), DbBackup::Stopped);
        EXPECT_EQ(target().scalar(QStringLiteral("select count(*) from ") + kTypes).toInt(), 1);
        EXPECT_EQ(target().scalar(QStringLiteral("select code from ") + kTypes).toString(), QStringLiteral("old"));
    }
}

// The safe form of a restore: a file naming a table the caller did not list (users) is refused
// whole, before any table is touched.
TEST_F(BackupEngine, FileNamingAnotherTableDeletesNothing)
{
    seedApparatus(target(), 5, [](int) { return QStringLiteral("2020-01-01"); });
    target().execute(QStringLiteral("insert into users(userid, displayname) values ('00001', '管理员')"));
    BackupContent c;
    FileTable apparatus;
    apparatus.name = QStringLiteral("apparatus");
    FileTable users;
    users.name = QStringLiteral("users");
    users.condition = QStringLiteral("1=1");
    c.tables = {apparatus, users};
    const QString file = WriteFile(path(QStringLiteral("users.dat")), WriteBackupBytes(c, {}));

    DbBackup engine(target());
    bool asked = false;
    RestoreRequest request = restoreOf(file);
    request.restoreTable = [&asked](const QString &, const QString &) { return asked = true; };
    const Refusal r = RefusalOf([&] { engine.restore(request); });
    EXPECT_EQ(r.message(), QStringLiteral("备份数据中含有本处不能接收的表：users\r没有恢复任何数据。"));
    EXPECT_FALSE(asked);
    EXPECT_EQ(engine.state(), DbBackup::Stopped);
    EXPECT_EQ(count(target(), QStringLiteral("apparatus")), 5);
    EXPECT_EQ(count(target(), QStringLiteral("users")), 1);
}

// A locked or protected file is refused before any table; the setting's password opens it, a
// password that differs only in letter case does not, and the operator is asked once.
TEST_F(BackupEngine, MachineLockAndPasswordAreCheckedBeforeAnyTable)
{
    seedApparatus(source(), 3, [](int) { return QStringLiteral("2020-01-01"); });
    seedApparatus(target(), 2, [](int) { return QStringLiteral("2021-01-01"); });
    const FixedMachine here(MachineId{1, 2, 3, 4});
    const FixedMachine otherCore(MachineId{1, 0x01000002, 3, 4});   // EBX of another core counts
    const FixedMachine noCpuid(std::nullopt);

    DbBackup writer(source());
    writer.setMachine(&here);
    BackupRequest locked;
    locked.fileName = path(QStringLiteral("locked.dat"));
    locked.tables = {{QStringLiteral("apparatus"), {}, {}}};
    locked.checkComputer = true;
    writer.backup(locked);
    BackupRequest protectedFile = locked;
    protectedFile.fileName = path(QStringLiteral("protected.dat"));
    protectedFile.checkComputer = false;
    protectedFile.password = QStringLiteral("Tkd_Hrvo");
    writer.backup(protectedFile);

    struct Case {
        const char *what;
        QString file;
        const MachineIdentity *machine;
        QStringList passwords;
        std::optional<QString> typed;
        QString refusal;   // empty: restored
    };
    const QString lockedText = QStringLiteral("备份数据受到以下保护:\r只允许在产生备份数据的机器上恢复");
    const QList<Case> cases = {
        {"another machine", locked.fileName, &otherCore, {}, {}, lockedText},
        {"a machine without CPUID", locked.fileName, &noCpuid, {}, {}, lockedText},
        {"the same machine", locked.fileName, &here, {}, {}, {}},
        {"a password in other letter case", protectedFile.fileName, &here, {QStringLiteral("tkd_hrvo")},
         QStringLiteral("TKD_HRVO"), QStringLiteral("口令错误")},
        {"no password at all", protectedFile.fileName, &here, {}, std::nullopt, QStringLiteral("口令错误")},
        {"the setting's password", protectedFile.fileName, &here, {QStringLiteral("Tkd_Hrvo")}, std::nullopt, {}},
        {"the typed password", protectedFile.fileName, &here, {QStringLiteral("tkd_hrvo_maf")}, QStringLiteral("Tkd_Hrvo"), {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        target().execute(QStringLiteral("delete from apparatus"));
        seedApparatus(target(), 2, [](int) { return QStringLiteral("2021-01-01"); });
        DbBackup engine(target());
        engine.setMachine(k.machine);
        RestoreRequest request = restoreOf(k.file);
        request.passwords = k.passwords;
        int asked = 0;
        request.askPassword = [&] { ++asked; return k.typed; };
        bool tableAsked = false;
        request.restoreTable = [&tableAsked](const QString &, const QString &) { return tableAsked = true; };
        if (k.refusal.isEmpty()) {
            engine.restore(request);
            EXPECT_EQ(count(target(), QStringLiteral("apparatus")), 3);
            EXPECT_EQ(asked, k.typed && k.passwords.value(0) != QStringLiteral("Tkd_Hrvo") ? 1 : 0);
        } else {
            EXPECT_EQ(RefusalOf([&] { engine.restore(request); }).message(), k.refusal);
            EXPECT_FALSE(tableAsked);
            EXPECT_EQ(count(target(), QStringLiteral("apparatus")), 2);
        }
    }
    // and a machine without CPUID writes no locked file
    DbBackup without(source());
    without.setMachine(&noCpuid);
    locked.fileName = path(QStringLiteral("never.dat"));
    RefusalOf([&] { without.backup(locked); });
    EXPECT_FALSE(QFile::exists(locked.fileName));
}

// Damaged files against a database: each refused with its message, the database unchanged, also
// where the damage lies beyond the first table (the whole file is read before the first write).
TEST_F(BackupEngine, DamagedFilesLeaveTheDatabaseUnchanged)
{
    seedApparatus(target(), 4, [](int) { return QStringLiteral("2020-01-01"); });
    BackupContent c;
    FileTable first;
    first.name = QStringLiteral("apparatus");
    first.rowCount = 1;
    first.fields = {{QStringLiteral("fixtureno"), ftString}};
    first.rows = {{FileValue::Text("NEW")}};
    c.tables = {first, TextTable(kTypes, 400)};
    c.tables[1].fields = {{QStringLiteral("txt"), ftString}};
    const QByteArray plainFile = WriteBackupBytes(c, WriteOptions{false, -1, std::nullopt, {}});
    const QByteArray packed = WriteBackupBytes(c, {});
    const qsizetype middle = plainFile.indexOf(ToGbk(QStringLiteral("行00200"))) - 4;
    QByteArray changed = plainFile;
    changed[plainFile.size() - 50] = char(changed[plainFile.size() - 50] ^ 1);
    QByteArray brokenZlib = packed;
    brokenZlib[40] = 0;
    QByteArray typeZero = WriteBackupBytes(BackupContent{{}, {}, {}, {first}}, WriteOptions{false, -1, std::nullopt, {}});
    typeZero = Resealed(WithInt32(typeZero, typeZero.indexOf("fixtureno") + 9, 0));

    const QList<QPair<QByteArray, QString>> cases = {
        {plainFile.left(plainFile.size() - 3), QStringLiteral("备份数据校验失败")},
        {changed, QStringLiteral("备份数据校验失败")},
        {Resealed(WithInt32(plainFile, middle, 1 << 24)), QStringLiteral("备份数据已损坏，无法读取。")},
        {Resealed(brokenZlib), QStringLiteral("数据解压失败")},
        {typeZero, QStringLiteral("无法确定字段类型\r表:apparatus\r字段:fixtureno\r恢复无法继续")},
    };
    const QStringList before = rowsOf(target(), QStringLiteral("apparatus"), QStringLiteral("fixtureno"));
    for (const auto &[bytes, message] : cases) {
        SCOPED_TRACE(message.toStdString());
        DbBackup engine(target());
        const QString file = WriteFile(path(QStringLiteral("damaged.dat")), bytes);
        EXPECT_EQ(RefusalOf([&] { engine.restore(restoreOf(file)); }).message(), message);
        EXPECT_EQ(engine.errorMessage(), message);
        EXPECT_EQ(rowsOf(target(), QStringLiteral("apparatus"), QStringLiteral("fixtureno")), before);
    }
}

// The caller steers each table and field: declined tables stay, old rows stay when asked to, a
// field LoadInfo.ini excludes is never assigned, a field the destination lacks is reported once.
TEST_F(BackupEngine, RestoreFollowsTheCallersAnswers)
{
    seedApparatus(target(), 3, [](int) { return QStringLiteral("2020-01-01"); });
    addTypesRow(target(), {QStringLiteral("old"), {}, {}, 1, {}, {}, {}, {}});
    BackupContent c;
    FileTable apparatus;
    apparatus.name = QStringLiteral("apparatus");
    apparatus.condition = QStringLiteral("dwbm='U1'");   // shown, never run: the old rows go whole
    apparatus.rowCount = 2;
    apparatus.fields = {{QStringLiteral("fixtureno"), ftString}, {QStringLiteral("nosuchfield"), ftString},
                        {QStringLiteral("name"), ftString}, {QStringLiteral("price"), ftFloat}};
    apparatus.rows = {{FileValue::Text("N1"), FileValue::Null(), FileValue::Text("a"), FileValue::Real(1)},
                      {FileValue::Text("N2"), FileValue::Text("x"), FileValue::Text("b"), FileValue::Real(2)}};
    FileTable types;
    types.name = kTypes;
    types.rowCount = 1;
    types.fields = {{QStringLiteral("code"), ftString}};
    types.rows = {{FileValue::Text("new")}};
    c.tables = {apparatus, types};
    const QString file = WriteFile(path(QStringLiteral("answers.dat")), WriteBackupBytes(c, {}));

    IniFile loadInfo(path(QStringLiteral("LoadInfo.ini")));
    loadInfo.setValue(QStringLiteral("apparatus"), QStringLiteral("T3"), QStringLiteral("0"));
    ASSERT_TRUE(loadInfo.save());

    DbBackup engine(target());
    QStringList continued;
    engine.setContinueHandler([&continued](const QString &m) { continued << m; return true; });
    RestoreRequest request = restoreOf(file);
    request.loadInfoFile = loadInfo.path();
    QStringList fieldsAsked;
    request.restoreField = [&fieldsAsked](const QString &t, const QString &f) {
        if (t != QStringLiteral("apparatus"))
            return true;
        fieldsAsked << f;
        return f != QStringLiteral("name") || fieldsAsked.size() > 3;   // the first row's name declined
    };
    request.deleteOldData = [](const QString &t, const QString &) { return t == QStringLiteral("apparatus"); };
    const QList<RestoredTable> done = engine.restore(request);
    ASSERT_EQ(done.size(), 2);
    EXPECT_TRUE(done[0].deleted);
    EXPECT_FALSE(done[1].deleted);
    EXPECT_EQ(continued, QStringList{QStringLiteral("操作失败:\r表:apparatus\r记录:2\r字段:nosuchfield.")});
    EXPECT_EQ(fieldsAsked, (QStringList{QStringLiteral("fixtureno"), QStringLiteral("name"), QStringLiteral("fixtureno"),
                                        QStringLiteral("name")}));
    EXPECT_EQ(rowsOf(target(), QStringLiteral("apparatus"), QStringLiteral("fixtureno")).size(), 2);
    const QList<QVariantMap> rows = target().rows(QStringLiteral("select fixtureno, name, price from apparatus order by fixtureno"));
    EXPECT_TRUE(rows[0].value(QStringLiteral("name")).isNull());   // declined by restoreField
    EXPECT_EQ(rows[1].value(QStringLiteral("name")).toString(), QStringLiteral("b"));
    EXPECT_TRUE(rows[0].value(QStringLiteral("price")).isNull());   // T3=0
    EXPECT_EQ(rowsOf(target(), kTypes, QStringLiteral("code")).size(), 2);   // old rows kept, the new one added

    // declined tables are left alone
    RestoreRequest none = restoreOf(file);
    none.restoreTable = [](const QString &, const QString &) { return false; };
    DbBackup(target()).restore(none);
    EXPECT_EQ(count(target(), QStringLiteral("apparatus")), 2);
}

// The writing side's refusals: no file is made, an existing one is left as it was.
TEST_F(BackupEngine, WriteRefusalsLeaveNoFile)
{
    seedApparatus(source(), 30, [](int) { return QStringLiteral("2020-01-01"); });
    const QString existing = WriteFile(path(QStringLiteral("existing.dat")), "keep me");
    struct Case {
        const char *what;
        std::function<void(BackupRequest &)> change;
        QString refusal;
    };
    const QList<Case> cases = {
        {"four letters of password", [](BackupRequest &r) { r.password = QStringLiteral("abcd"); },
         QStringLiteral("口令至少需要5个字符")},
        {"a table that cannot be read", [](BackupRequest &r) { r.tables.append({QStringLiteral("nosuchtable"), {}, {}}); },
         QStringLiteral("打开表失败\r表名:nosuchtable\r条件:")},
        {"a condition that fails", [](BackupRequest &r) { r.tables[0].condition = QStringLiteral("nosuchcolumn = 1"); },
         QStringLiteral("打开表失败\r表名:apparatus\r条件:nosuchcolumn = 1")},
        {"a text GBK cannot hold", [](BackupRequest &) {
             source().execute(QStringLiteral("update apparatus set name = ? where fixtureno = 'S000007'"), {QStringLiteral("ก😀")});
         }, QStringLiteral("表apparatus字段name的值\"ก😀\"中含有GBK无法表示的字符，不能写入备份数据")},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        BackupRequest r;
        r.fileName = existing;
        r.tables = {{QStringLiteral("apparatus"), {}, {}}};
        k.change(r);
        DbBackup engine(source());
        EXPECT_EQ(RefusalOf([&] { engine.backup(r); }).message(), k.refusal);
        EXPECT_EQ(engine.state(), DbBackup::Stopped);
        EXPECT_EQ(ReadFile(existing), QByteArray("keep me"));
    }
    EXPECT_EQ(QDir(s_source->dir()).entryList({QStringLiteral("existing*")}, QDir::Files).size(), 1);

    // three Chinese characters are six bytes: accepted
    BackupRequest chinese;
    chinese.fileName = path(QStringLiteral("chinese.dat"));
    chinese.password = QStringLiteral("国有资");
    source().execute(QStringLiteral("update apparatus set name = 'x'"));
    DbBackup(source()).backup(chinese);
    EXPECT_EQ(ReadFile(chinese.fileName).mid(35, 5), QByteArray::fromHex("0101010100"));

    // an abort in the middle of a table: the file is not made
    DbBackup engine(source());
    QObject::connect(&engine, &DbBackup::tableProgress, [&engine](const QString &, int count, int) {
        if (count == 10)
            engine.requestAbort();
    });
    bool after = false;
    QObject::connect(&engine, &DbBackup::afterBackup, [&after] { after = true; });
    BackupRequest r;
    r.fileName = existing;
    r.tables = {{QStringLiteral("dbo.apparatus"), {}, {}}};
    EXPECT_EQ(RefusalOf([&] { engine.backup(r); }).message(), QStringLiteral("用户中断当前操作."));
    EXPECT_EQ(engine.state(), DbBackup::Stopped);
    EXPECT_FALSE(after);
    EXPECT_EQ(ReadFile(existing), QByteArray("keep me"));
}

// A file without header restores with the destination's field types; a file whose table has no
// rows empties the table.
TEST_F(BackupEngine, UnversionedFileAndEmptyTableRestore)
{
    seedApparatus(target(), 3, [](int) { return QStringLiteral("2020-01-01"); });
    addTypesRow(target(), {QStringLiteral("old"), {}, {}, 1, {}, {}, {}, {}});
    const QByteArray file = Str("desc") + Int32(2)
                            + Str("bak_types") + Str({}) + Int32(1) + Int32(3) + Str("code") + Str("n") + Str("f")
                            + QByteArray::fromHex("01") + Str("u1") + QByteArray::fromHex("01") + Int32(77)
                            + QByteArray::fromHex("01") + QByteArray::fromHex("000000000000F83F")
                            + Str("apparatus") + Str("dwbm='U1'") + Int32(0);
    DbBackup engine(target());
    engine.restore(restoreOf(WriteFile(path(QStringLiteral("old.dat")), file)));
    EXPECT_EQ(rowsOf(target(), kTypes, QStringLiteral("code")),
              QStringList{QStringLiteral("u1|<null>|<null>|77|1.5|<null>|<null>|<null>")});
    EXPECT_EQ(count(target(), QStringLiteral("apparatus")), 0);
    // reading its description says the format is not known and goes on
    DbBackup info(target());
    EXPECT_EQ(info.readBackupInfo(path(QStringLiteral("old.dat"))), QStringLiteral("desc"));
    EXPECT_EQ(info.passedErrors(), QStringList{QStringLiteral("无法确定备份数据格式")});
}

// The upload-file password is a setting; without one it is the value the peers use.
TEST_F(BackupEngine, UploadPasswordComesFromTheSettings)
{
    EXPECT_EQ(UploadFilePassword(), QStringLiteral("tkd_hrvo_maf"));
    ASSERT_TRUE(WriteIniStr({}, QStringLiteral("设置"), QStringLiteral("上报文件口令"), QStringLiteral("Other_5")));
    EXPECT_EQ(UploadFilePassword(), QStringLiteral("Other_5"));
    ASSERT_TRUE(WriteIniStr({}, QStringLiteral("设置"), QStringLiteral("上报文件口令"), QString()));
}

// A protected file holds the password's digest, never the password, compressed or not; a file an
// older writer protected with the password in clear still opens with it, and only with it.
TEST_F(BackupEngine, ThePasswordIsNeverWrittenInClear)
{
    // databases of its own: the shared source and target are sized for another test
    quorin::test::TestDatabase from(true), into(true);
    seedApparatus(from.db(), 2, [](int) { return QStringLiteral("2020-01-01"); });
    const QString password = QStringLiteral("Tkd_Hrvo国");
    for (const bool compress : {false, true}) {
        SCOPED_TRACE(compress ? "compressed" : "plain");
        BackupRequest request;
        request.fileName = path(compress ? QStringLiteral("zipped.dat") : QStringLiteral("plain.dat"));
        request.tables = {{QStringLiteral("apparatus"), {}, {}}};
        request.compress = compress;
        request.password = password;
        DbBackup(from.db()).backup(request);

        const QByteArray bytes = ReadFile(request.fileName);
        const std::optional<QByteArray> field = ReadBackupBytes(bytes).password;
        ASSERT_TRUE(field.has_value());
        EXPECT_TRUE(field->startsWith(kPasswordDigestPrefix)) << field->toStdString();
        for (const QByteArray &content : {bytes, *field})
            EXPECT_FALSE(content.contains(*EncodeGbkStrict(password)));
        EXPECT_TRUE(FilePasswordMatches(*field, password));
        EXPECT_FALSE(FilePasswordMatches(*field, password.toLower()));
        EXPECT_FALSE(FilePasswordMatches(*field, QString::fromLatin1(*field)));   // the field is no password

        into.db().execute(QStringLiteral("delete from apparatus"));
        RestoreRequest restore = restoreOf(request.fileName);
        restore.passwords = {password};
        DbBackup(into.db()).restore(restore);
        EXPECT_EQ(count(into.db(), QStringLiteral("apparatus")), 2);
    }

    // an older writer's file: the field is the password's GBK bytes
    BackupContent old;
    old.description = "old";
    old.password = *EncodeGbkStrict(password);
    WriteOptions options;
    options.password = *old.password;
    const QString oldFile = WriteFile(path(QStringLiteral("old-protected.dat")), WriteBackupBytes(old, options));
    for (const auto &[tried, opens] : {std::pair{password, true}, std::pair{password.toUpper(), false}}) {
        RestoreRequest restore = restoreOf(oldFile);
        restore.passwords = {tried};
        DbBackup engine(into.db());
        if (opens)
            EXPECT_NO_THROW(engine.restore(restore));
        else
            EXPECT_EQ(RefusalOf([&] { engine.restore(restore); }).message(), QStringLiteral("口令错误"));
    }
}

// The description is read with the header's checks: a damaged or newer file gives none, an older
// one is read after its recoverable message.
TEST_F(BackupEngine, DescriptionIsReadWithTheHeadersChecks)
{
    BackupContent c;
    c.description = ToGbk(QStringLiteral("二〇二四年上报"));
    const QByteArray file = WriteBackupBytes(c, {});
    QByteArray damaged = file;
    damaged[45] = char(damaged[45] ^ 0x10);
    const QByteArray older = Resealed(Header(0x00090200, QByteArray::fromHex("0101000000")) + Str("old") + Int32(0) + Int32(0));
    struct Case {
        const char *what;
        QByteArray bytes;
        QString description;   // empty: refused with the message
        QString message;
    };
    const QList<Case> cases = {
        {"intact", file, QStringLiteral("二〇二四年上报"), {}},
        {"check value", damaged, {}, QStringLiteral("备份数据校验失败")},
        {"newer", Resealed(WithInt32(file, 27, 0x00090400)), {},
         QStringLiteral("备份数据格式版本(0.9.4.0)高于当前版本(0.9.3.0)\r你需要使用更高版本的备份/恢复程序来处理该数据")},
        {"older", older, QStringLiteral("old"), QStringLiteral("备份数据格式版本(0.9.2.0)低于当前版本(0.9.3.0)")},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        DbBackup engine(target());
        const QString path = WriteFile(this->path(QStringLiteral("info.dat")), k.bytes);
        if (k.description.isEmpty()) {
            EXPECT_EQ(RefusalOf([&] { engine.readBackupInfo(path); }).message(), k.message);
        } else {
            EXPECT_EQ(engine.readBackupInfo(path), k.description);
            EXPECT_EQ(engine.passedErrors(), k.message.isEmpty() ? QStringList() : QStringList{k.message});
        }
    }
    // told not to go on, the recoverable message ends the reading
    DbBackup strict(target());
    strict.setContinueHandler([](const QString &) { return false; });
    EXPECT_EQ(RefusalOf([&] { strict.readBackupInfo(WriteFile(path(QStringLiteral("info.dat")), older)); }).message(),
              QStringLiteral("备份数据格式版本(0.9.2.0)低于当前版本(0.9.3.0)"));
}

// A condition that selects nothing stores the table with no rows and no field list, under its
// name without owner; an abort in the middle of a restore leaves the database as it was.
TEST_F(BackupEngine, EmptySelectionAndAbortedRestore)
{
    seedApparatus(source(), 5, [](int) { return QStringLiteral("2020-01-01"); });
    BackupRequest out;
    out.fileName = path(QStringLiteral("empty.dat"));
    out.compress = false;
    out.tables = {{QStringLiteral("dbo.apparatus"), QStringLiteral("dwbm = ?"), {QStringLiteral("U7")}},
                  {QStringLiteral("apparatus"), {}, {}}};
    DbBackup(source()).backup(out);
    const QByteArray bytes = ReadFile(out.fileName);
    EXPECT_TRUE(bytes.contains(Str("apparatus") + Str("dwbm = ?") + Int32(0) + Str("apparatus") + Str({}) + Int32(5)));

    seedApparatus(target(), 3, [](int) { return QStringLiteral("2021-01-01"); });
    const QStringList before = rowsOf(target(), QStringLiteral("apparatus"), QStringLiteral("fixtureno"));
    DbBackup engine(target());
    QObject::connect(&engine, &DbBackup::tableProgress, [&engine](const QString &, int count, int total) {
        if (total == 5 && count == 2)
            engine.requestAbort();
    });
    EXPECT_EQ(RefusalOf([&] { engine.restore(restoreOf(out.fileName)); }).message(), QStringLiteral("用户中断当前操作."));
    EXPECT_EQ(engine.state(), DbBackup::Stopped);
    EXPECT_EQ(rowsOf(target(), QStringLiteral("apparatus"), QStringLiteral("fixtureno")), before);
}

// A row the database refuses (a card number twice against the unique key) is the recoverable
// "保存失败": declined, nothing is restored; passed over, the table is left as it was (its old
// rows too) and the next table is restored.
TEST_F(BackupEngine, RefusedRowUndoesItsTable)
{
    seedApparatus(target(), 2, [](int) { return QStringLiteral("2021-01-01"); });
    BackupContent c;
    FileTable apparatus;
    apparatus.name = QStringLiteral("apparatus");
    apparatus.rowCount = 3;
    apparatus.fields = {{QStringLiteral("fixtureno"), ftString}};
    apparatus.rows = {{FileValue::Text("D1")}, {FileValue::Text("D2")}, {FileValue::Text("D1")}};
    FileTable types;
    types.name = kTypes;
    types.rowCount = 1;
    types.fields = {{QStringLiteral("code"), ftString}};
    types.rows = {{FileValue::Text("next")}};
    c.tables = {apparatus, types};
    const QString file = WriteFile(path(QStringLiteral("twice.dat")), WriteBackupBytes(c, {}));

    DbBackup strict(target());
    strict.setContinueHandler([](const QString &) { return false; });
    const QString message = RefusalOf([&] { strict.restore(restoreOf(file)); }).message();
    EXPECT_TRUE(message.startsWith(QStringLiteral("保存失败:\r表:apparatus\r记录:"))) << message.toStdString();
    EXPECT_EQ(count(target(), QStringLiteral("apparatus")), 2);
    EXPECT_EQ(count(target(), kTypes), 0);

    DbBackup lenient(target());
    const QList<RestoredTable> done = lenient.restore(restoreOf(file));
    ASSERT_EQ(lenient.passedErrors().size(), 1);
    EXPECT_EQ(done[0].rows, 0);
    EXPECT_EQ(count(target(), QStringLiteral("apparatus")), 2);   // its old rows stay with it
    EXPECT_EQ(rowsOf(target(), kTypes, QStringLiteral("code")), QStringList{QStringLiteral("next|<null>|<null>|<null>|<null>|<null>|<null>|<null>")});
}

// The disk fills in the middle of a restore, after a table went in: whatever the continue handler
// says, the restore ends with the one message of a full disk, and the database is as it was, the
// table restored before the failure and the old rows of both too.
TEST_F(BackupEngine, AFullDiskEndsTheRestoreWithNothingWritten)
{
    seedApparatus(target(), 3, [](int) { return QStringLiteral("2021-01-01"); });
    addTypesRow(target(), {QStringLiteral("old"), {}, {}, 1, {}, {}, {}, {}});
    BackupContent c;
    FileTable apparatus;
    apparatus.name = QStringLiteral("apparatus");
    apparatus.rowCount = 2;
    apparatus.fields = {{QStringLiteral("fixtureno"), ftString}};
    apparatus.rows = {{FileValue::Text("D1")}, {FileValue::Text("D2")}};
    FileTable types;
    types.name = kTypes;
    types.rowCount = 80;
    types.fields = {{QStringLiteral("code"), ftString}, {QStringLiteral("memo"), ftMemo}};
    for (int i = 1; i <= types.rowCount; ++i)
        types.rows.append({FileValue::Text(QByteArray::number(i)), FileValue::Text(ToGbk(QStringLiteral("备注").repeated(500)))});
    c.tables = {apparatus, types};
    const QString file = WriteFile(path(QStringLiteral("full.dat")), WriteBackupBytes(c, {}));
    // the pages an earlier test of the shard freed would hold the restore: the cap is on a packed file
    if (target().engine() == db::Engine::SQLite)
        target().execute(QStringLiteral("vacuum"));

    const QStringList before = quorin::test::DatabaseContents(target());
    {
        quorin::test::DiskFull full(target(), kTypes);
        DbBackup engine(target());
        QStringList continued;
        engine.setContinueHandler([&continued](const QString &m) { continued << m; return true; });
        try {
            engine.restore(restoreOf(file));
            ADD_FAILURE() << "restored into a full disk";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.sentence(), db::diskFullText());
            EXPECT_EQ(engine.errorMessage(), e.message());
        }
        EXPECT_EQ(engine.state(), DbBackup::Stopped);
        EXPECT_EQ(continued, QStringList());   // nothing was offered to go on without
        EXPECT_FALSE(target().inTransaction());
    }
    EXPECT_EQ(quorin::test::DatabaseContents(target()), before);
}

// The null flag alone makes a NULL: an empty text and a zero-length blob of a not-null field come
// back as values, through a file written by the engine and by the format; a time keeps its fraction
// of a second where the column holds it; a money field of an old file without header, which wrote
// the amount x 10000 as an integer, is restored into a float column as that amount.
TEST_F(BackupEngine, EmptyValuesTimesAndOldMoneyComeBackAsWritten)
{
    // written from a database and restored
    target().execute(QStringLiteral("insert into bak_types(code, txt, memo, pic) values ('e', '', '', ?)"), {QByteArray("")});
    BackupRequest out;
    out.fileName = path(QStringLiteral("empty.dat"));
    out.tables = {{kTypes, {}, {}}};
    DbBackup(target()).backup(out);
    DbBackup(source()).restore(restoreOf(out.fileName));
    const QString emptyRow = QStringLiteral("e|||<null>|<null>||<null>|<null>");
    EXPECT_EQ(rowsOf(source(), kTypes, QStringLiteral("code")), QStringList{emptyRow});
    EXPECT_EQ(source().scalar(QStringLiteral("select count(*) from bak_types where txt = '' and memo = '' and pic is not null")).toInt(), 1);

    // a file of another program: empty values, times with their fraction
    const double day = 45366;   // 2024-03-15
    const double quarterPast6pm = (18 * 3600 + 0.25) / 86400;
    BackupContent c;
    FileTable t;
    t.name = kTypes;
    t.fields = {{QStringLiteral("code"), ftString}, {QStringLiteral("txt"), ftString}, {QStringLiteral("memo"), ftDateTime},
                {QStringLiteral("day"), ftDateTime}, {QStringLiteral("pic"), ftBlob}};
    t.rows = {{FileValue::Text("x"), FileValue::Text(""), FileValue::Real(day + quarterPast6pm), FileValue::Real(day + quarterPast6pm),
               FileValue::Text("")}};
    FileTable times = t;
    times.fields = {{QStringLiteral("code"), ftString}, {QStringLiteral("memo"), ftTime}};
    times.rows = {{FileValue::Text("y"), FileValue::Real(0.5 + 0.123 / 86400)}};
    t.rowCount = 1;
    times.rowCount = 1;
    c.tables = {t, times};
    DbBackup engine(target());
    RestoreRequest request = restoreOf(WriteFile(path(QStringLiteral("times.dat")), WriteBackupBytes(c, {})));
    int tablesAsked = 0;   // the second table adds to the first
    request.deleteOldData = [&tablesAsked](const QString &, const QString &) { return ++tablesAsked == 1; };
    engine.restore(request);
    EXPECT_TRUE(engine.passedErrors().isEmpty()) << engine.passedErrors().join(QLatin1Char('\n'));
    EXPECT_EQ(rowsOf(target(), kTypes, QStringLiteral("code")),
              (QStringList{QStringLiteral("x||2024-03-15 18:00:00.250|<null>|<null>||<null>|2024-03-15 18:00:00"),
                           QStringLiteral("y|<null>|12:00:00.123|<null>|<null>|<null>|<null>|<null>")}));

    // an old file: f holds 12.35 and -5 as the old format wrote money, and a double as a double
    const auto money = [](qint64 units) {
        QByteArray b(8, '\0');
        qToLittleEndian<qint64>(units, b.data());
        return QByteArray::fromHex("01") + b;
    };
    QByteArray real(8, '\0');
    qToLittleEndian<quint64>(0x3FF8000000000000ULL, real.data());   // 1.5
    const QByteArray old = Str("desc") + Int32(1) + Str("bak_types") + Str({}) + Int32(3) + Int32(2) + Str("code") + Str("f")
                           + QByteArray::fromHex("01") + Str("m1") + money(123500)
                           + QByteArray::fromHex("01") + Str("m2") + money(-50000)
                           + QByteArray::fromHex("01") + Str("d1") + QByteArray::fromHex("01") + real;
    DbBackup(target()).restore(restoreOf(WriteFile(path(QStringLiteral("old.dat")), old)));
    const QList<QVariantMap> rows = target().rows(QStringLiteral("select code, f from bak_types order by code"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("f")).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(rows[1].value(QStringLiteral("f")).toDouble(), 12.35);
    EXPECT_DOUBLE_EQ(rows[2].value(QStringLiteral("f")).toDouble(), -5);
}

// Files of a few kilobytes that ask for too much: millions of rows, more tables than a restore can
// ask about (accepted or refused), a description of two million characters. Each is refused before
// anything is written, within 100 MB and 2 s, with the limit and the file named; a value of 127 MB
// for a 50-character column is passed over unread and the rest restored, within the same bounds.
TEST_F(BackupEngine, FilesAskingTooMuchAreRefusedWithinBounds)
{
    const auto written = [](const std::function<void(BackupWriter &)> &body) {
        QByteArray file;
        BackupWriter w({}, [&file](const char *d, qsizetype n) { file.append(d, n); });
        body(w);
        w.finish();
        return file;
    };
    const auto tables = [&](int n, const std::function<QByteArray(int)> &name) {
        return written([&](BackupWriter &w) {
            w.description({});
            w.tableCount(n);
            for (int i = 0; i < n; ++i)
                w.tableHead(name(i), {}, 0, {});
        });
    };
    struct Case {
        const char *what;
        QByteArray file;
        QString message;   // the refusal; {} when the file is read
    };
    const QList<Case> cases = {
        {"4.1 million empty rows",
         written([](BackupWriter &w) {
             w.description({});
             w.tableCount(1);
             w.tableHead(kTypes.toLatin1(), {}, 4'100'000, {{QStringLiteral("code"), ftString}});
             for (int i = 0; i < 4'100'000; ++i)
                 w.putNull();
         }),
         QStringLiteral("文件中的数据超出可读取的范围（最多%1行数据）：hostile.dat")},
        {"290,000 refused tables", tables(290'000, [](int i) { return QByteArray("x") + QByteArray::number(i); }),
         QStringLiteral("文件中的数据超出可读取的范围（最多1000个表）：hostile.dat")},
        {"230,000 accepted tables", tables(230'000, [](int) { return kTypes.toLatin1(); }),
         QStringLiteral("文件中的数据超出可读取的范围（最多1000个表）：hostile.dat")},
        {"1,000 refused tables", tables(1000, [](int i) { return QByteArray("x") + QByteArray::number(i); }),
         QStringLiteral("备份数据中含有本处不能接收的表：x0，x1，x2，x3，x4等1000个\r没有恢复任何数据。")},
        {"a description of 2 million characters",
         written([](BackupWriter &w) {
             w.description(QByteArray(2'000'000, 'a'));
             w.tableCount(0);
         }),
         QStringLiteral("文件中的数据超出可读取的范围（说明最多64 KB）：hostile.dat")},
        {"127 MB into a 50-character column",
         written([](BackupWriter &w) {
             w.description({});
             w.tableCount(1);
             w.tableHead(kTypes.toLatin1(), {}, 2, {{QStringLiteral("code"), ftString}, {QStringLiteral("txt"), ftString},
                                                    {QStringLiteral("pic"), ftBlob}});
             w.putByte(1);
             w.putString("big");
             w.putByte(1);
             w.putInt(127 * 1024 * 1024);
             for (int i = 0; i < 127 * 1024 * 1024 / 4; ++i)
                 w.putInt(0x61616161);
             w.putNull();
             // a picture of random bytes, so that the file is large enough to inflate that far
             QByteArray noise(1400 * 1024, '\0');
             QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
             w.value(ftString, FileValue::Text("pad"));
             w.putNull();
             w.value(ftBlob, FileValue::Text(noise));
         }),
         {}},
    };
    addTypesRow(target(), {QStringLiteral("old"), {}, {}, 1, {}, {}, {}, {}});
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        const QString file = WriteFile(path(QStringLiteral("hostile.dat")), k.file);
        EXPECT_LT(k.file.size(), 2 * 1024 * 1024);
        int asked = 0;
        RestoreRequest request = restoreOf(file);
        request.restoreTable = [&asked](const QString &, const QString &) { return ++asked > 0; };
        const QStringList before = rowsOf(target(), kTypes, QStringLiteral("code"));
        // in a child process of its own, on a connection of its own
        const quorin::test::BoundedRun run = quorin::test::runBounded([&] {
            const db::Database own = db::Database::open(target().config());
            try {
                DbBackup(own).restore(request);
            } catch (const Refusal &) {
                return quorin::test::kBoundedRefused;
            }
            return quorin::test::kBoundedRead;
        });
        EXPECT_TRUE(run.withinBounds()) << run.describe();
        if (k.message.isEmpty()) {
            EXPECT_TRUE(run.read()) << run.describe();
            const QList<QVariantMap> rows = target().rows(QStringLiteral("select code, txt, pic from bak_types order by code"));
            ASSERT_EQ(rows.size(), 2);
            EXPECT_TRUE(rows[0].value(QStringLiteral("txt")).isNull());
            EXPECT_EQ(rows[1].value(QStringLiteral("pic")).toByteArray().size(), 1400 * 1024);
            continue;
        }
        EXPECT_TRUE(run.refused()) << run.describe();
        DbBackup engine(target());
        const QString message = RefusalOf([&] { engine.restore(request); }).message();
        if (k.message.contains(QStringLiteral("%1")))
            EXPECT_EQ(message, k.message.arg(100'000 + 4 * k.file.size()));
        else
            EXPECT_EQ(message, k.message);
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(rowsOf(target(), kTypes, QStringLiteral("code")), before);
    }
    // the description alone is refused the same way
    const QString described = WriteFile(path(QStringLiteral("hostile.dat")), cases[4].file);
    EXPECT_EQ(RefusalOf([&] { DbBackup(target()).readBackupInfo(described); }).message(), cases[4].message);
}
