// The views of the outside verification database under either owner.

#include <gtest/gtest.h>

#include <functional>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "Bounded.h"
#include "Refusals.h"
#include "VerificationDb.h"
#include "assetuse/logic/VerificationViews.h"
#include "core/data/Refusal.h"

namespace quorin::assetuse {
namespace {

using namespace Qt::StringLiterals;

using VerificationViewsTest = test::VerificationDb;

// A parent A and its child B get report lines and items of both report types, which are then read
// through the two layouts. A row of the wrong type would show in the institutions' view as a third
// line or a third item, because the counts checked there are exact.
TEST_F(VerificationViewsTest, OneUnitShowsItsLinesInTheirHalvesAndItsItems)
{
    const VerificationLayout &inst = InstitutionVerificationLayout();
    for (const QString &owner : owners()) {
        SCOPED_TRACE(owner.toStdString());
        useOwner(owner);
        // The child goes in before its parent, so insertion order cannot decide which unit is on
        // top: A is, because its parent code is empty.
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
        // The layout alone decides where a line number stands in the grid, without looking at the
        // data. Half 1 is the second half, the one that takes the rows of part 2.
        EXPECT_EQ(inst.placeOfLine(29).row, 4);
        EXPECT_EQ(inst.placeOfLine(29).half, 1);
        ASSERT_EQ(d.items.size(), 2);
        // The order of the items is not promised, so a copy is sorted. QStringList compares cell
        // by cell and the names in the first cell already differ: 旧车 comes before 账款 by code
        // point.
        QList<QStringList> items = d.items;
        std::sort(items.begin(), items.end());
        // Codes are shown as words. The 2 passed for this item reads 损失 and the 3 of the other one
        // 挂账. In the last cell a null code gives 财政部门处理 and 1 gives 单位自处理; the subtree test below
        // covers 2, which gives 主管部门处理.
        EXPECT_EQ(items.at(0), (QStringList{QStringLiteral("旧车"), QStringLiteral("1500.5"), QStringLiteral("损失"),
                                            QStringLiteral("房屋"), QStringLiteral("E1"), QStringLiteral("2"), QString(),
                                            QStringLiteral("财政部门处理")}));
        EXPECT_EQ(items.at(1).at(2), QStringLiteral("挂账"));
        EXPECT_EQ(items.at(1).at(7), QStringLiteral("单位自处理"));
        // The source works out for itself which owner's tables it reads; nothing passed to it
        // names the schema.
        EXPECT_EQ(source.owner(), owner);

        // the administrative units' view reads report type 0 and places line 16 on the right
        const VerificationLayout &admin = AdministrativeVerificationLayout();
        EXPECT_EQ(source.declaration(admin, QStringLiteral("A")).lines.value(3).first(), QStringLiteral("88"));
        EXPECT_EQ(admin.placeOfLine(16).row, 4);
        EXPECT_EQ(admin.placeOfLine(31).row, -1);
    }
}

// The totals of a subtree are checked against amounts that are the same for each unit with lines,
// so a total divided by one amount tells how many units were counted. The loop beside the tree
// must neither leak into A's total nor keep the walk from ending.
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
        // Y gets no lines, so the total of the loop can only come from X: 1.1 means that X was
        // counted once, 2.2 would mean twice.
        for (const char *code : {"A", "B", "C", "D", "X"}) {
            line(owner, QString::fromLatin1(code), 1, 1, 1, QStringLiteral("1.10"));
            line(owner, QString::fromLatin1(code), 1, 2, 30, QStringLiteral("2.00"));
        }
        item(owner, QStringLiteral("C"), 1, QStringLiteral("深处"), 5, 1, QStringLiteral("2"));
        const VerificationSource source(s_db);

        // The unit asked for comes first and a parent stands before its child. Only B before C is
        // checked, so the place of D among the others is left open.
        const QStringList listed = source.subtree(QStringLiteral("A"));
        EXPECT_EQ(listed.size(), 4);
        EXPECT_EQ(listed.first(), QStringLiteral("A"));
        EXPECT_LT(listed.indexOf(QStringLiteral("B")), listed.indexOf(QStringLiteral("C")));

        const VerificationDeclaration all = source.subtreeDeclaration(inst, QStringLiteral("A"));
        // Four units of 1.10 make 4.40, shown as 4.4, and four of 2.00 make 8. A walk that stopped
        // at the children would miss C and give 3.3 and 6.
        EXPECT_EQ(all.lines.value(1).first(), QStringLiteral("4.4"));
        EXPECT_EQ(all.lines.value(30).first(), QStringLiteral("8"));
        // The only item belongs to C, two levels down, so items too are gathered from the whole
        // subtree and not just from A.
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

// Two failures of the outside data must reach the user as a Refusal with a readable message: an
// amount that does not parse, and tables that are not there.
TEST_F(VerificationViewsTest, OutsideRowsThatDoNotFitAreReported)
{
    useOwner(QStringLiteral("dbo"));
    // The source is built before the rows are written, so declaration must read the tables when it
    // is called rather than rely on something loaded at construction.
    const VerificationSource source(s_db);
    unit(QStringLiteral("dbo"), QStringLiteral("A"), QString(), 1);
    line(QStringLiteral("dbo"), QStringLiteral("A"), 1, 1, 5, QStringLiteral("12abc"));
    try {
        source.declaration(InstitutionVerificationLayout(), QStringLiteral("A"));
        FAIL() << "an amount that is no number was shown";
    } catch (const Refusal &refusal) {
        // The message carries both the offending text and the line number, so the user can find
        // the row in the other system.
        EXPECT_TRUE(refusal.message().contains(QStringLiteral("12abc"))) << refusal.message().toStdString();
        EXPECT_TRUE(refusal.message().contains(QStringLiteral("第5行"))) << refusal.message().toStdString();
    }
    // the verification tables missing under both owners: the system is not installed
    s_db.execRaw(QStringLiteral("drop schema dbo cascade"));
    // The same source object is used again although its tables have gone since it was built, so
    // the call itself has to notice that they are missing.
    try {
        source.topUnit();
        FAIL() << "a database without the verification tables was read";
    } catch (const Refusal &refusal) {
        EXPECT_EQ(refusal.message(), QStringLiteral("请确定是否安装了资产核实系统"));
    }
}

// The limit on items counts over a whole call and not per statement. A and B hold two items each:
// either alone stays under three, but the subtree of A needs both and comes to four.
TEST_F(VerificationViewsTest, TheItemBudgetHoldsForAWholeSubtreeReadInSeveralStatements)
{
    useOwner(QStringLiteral("gyqcuser"));
    // one code per statement: two statements of two items each, each within the rows limit of three
    const VerificationSource source(s_db, {3, 100, 1});
    unit(QStringLiteral("gyqcuser"), QStringLiteral("A"), QString(), 1);
    unit(QStringLiteral("gyqcuser"), QStringLiteral("B"), QStringLiteral("A"), 2);
    for (const QString &code : {QStringLiteral("A"), QStringLiteral("B")})
        for (int i = 0; i < 2; ++i)
            item(QStringLiteral("gyqcuser"), code, 1, QStringLiteral("项目"), 1, 1, QString());
    const VerificationLayout inst = InstitutionVerificationLayout();
    // Reading B alone has to work first. It shows that the refusal below comes from adding up the
    // two statements and not from one of them.
    EXPECT_EQ(source.declaration(inst, QStringLiteral("B")).items.size(), 2);
    try {
        source.subtreeDeclaration(inst, QStringLiteral("A"));
        FAIL() << "four items were read under a budget of three";
    } catch (const Refusal &refusal) {
        // The refusal names the limit that was passed in, here 3.
        EXPECT_TRUE(refusal.message().contains(QStringLiteral("3"))) << refusal.message().toStdString();
    }
}

// A view can run functions when it is read, so the kind of the relation has to be checked before
// the first select on it. Looking at the rows afterwards would be too late, since the function
// would have written by then.
TEST_F(VerificationViewsTest, ATableThatIsAViewIsRefusedWithoutRunningIt)
{
    // each table in turn stands as a view whose reading would write into a table of its own
    const struct {
        const char *table;
        const char *columns;
        // Each case goes in through a call that needs its table: topUnit for the units,
        // declaration for the report lines and subtreeDeclaration for the items.
        std::function<void(const VerificationSource &)> read;
    } cases[] = {
        {"TZC_HSDW", "F_BM, F_MC, F_PBM, F_END, F_JS", [](const VerificationSource &s) { s.topUnit(); }},
        {"TZC_HSHZ", "*", [](const VerificationSource &s) { s.declaration(InstitutionVerificationLayout(), QStringLiteral("A")); }},
        {"TZC_HSMX", "*", [](const VerificationSource &s) { s.subtreeDeclaration(AdministrativeVerificationLayout(), QStringLiteral("A")); }},
    };
    for (const auto &c : cases) {
        const QString table = QString::fromLatin1(c.table);
        SCOPED_TRACE(c.table);
        // The loop creates ran, mark and kept anew on each pass, so it relies on useOwner starting
        // the schema over; otherwise the second pass would fail on names already taken.
        useOwner(QStringLiteral("gyqcuser"));
        unit(QStringLiteral("gyqcuser"), QStringLiteral("A"), QString(), 1);
        s_db.execRaw(QStringLiteral("create table gyqcuser.ran(n integer)"));
        s_db.execRaw(QStringLiteral("create function gyqcuser.mark() returns integer language sql as "
                                    "'insert into gyqcuser.ran values (1) returning 1'"));
        // The real table stays under the name kept and the view takes its old name, so a check by
        // name alone would find what it expects.
        s_db.execRaw(QStringLiteral("alter table gyqcuser.%1 rename to kept").arg(table));
        s_db.execRaw(QStringLiteral("create view gyqcuser.%1 as select %2 from gyqcuser.kept where gyqcuser.mark() = 1")
                         .arg(table, QLatin1String(c.columns)));
        const VerificationSource source(s_db);
        try {
            c.read(source);
            FAIL() << "a view was read";
        } catch (const Refusal &refusal) {
            EXPECT_EQ(refusal.message(), QStringLiteral("资产核实系统数据库中的%1不是数据表，未作读取。").arg(table));
        }
        // The count is the real proof: the refusal text alone would not show whether the view had
        // been evaluated before it was turned down.
        EXPECT_EQ(s_db.scalar(QStringLiteral("select count(*) from gyqcuser.ran")).toInt(), 0);
    }
}

// The verification database on PostgreSQL is another program's, opened in a session of its own:
// a table whose reading would run a function of its owner's (a row security policy, a column of a
// domain over a checked domain) is refused by name, and an operator "=" of theirs, even where the
// database's own search path puts their schema first, never resolves in a statement of ours. The
// function counts its calls on a sequence: none.
TEST_F(VerificationViewsTest, APostgresDatabaseRunsNothingOfItsOwn)
{
    const struct {
        const char *what;
        QStringList shape;
        QString refused;   // empty: read
    } cases[] = {
        {"a row security policy calling a function",
         {u"alter table gyqcuser.TZC_HSDW enable row level security"_s,
          u"create policy seen on gyqcuser.TZC_HSDW using (gyqcuser.logged(F_BM))"_s},
         u"资产核实系统数据库中的TZC_HSDW：行级安全策略已启用，未作读取。"_s},
        {"a domain over a domain whose check calls a function",
         {u"create domain gyqcuser.d1 as varchar(100) check (gyqcuser.logged(value))"_s,
          u"create domain gyqcuser.d2 as gyqcuser.d1"_s, u"alter table gyqcuser.TZC_HSDW alter column F_MC type gyqcuser.d2"_s},
         u"资产核实系统数据库中的TZC_HSDW：字段f_mc的类型d1的约束d1_check调用函数gyqcuser.logged，未作读取。"_s},
        {"an operator = of its own first on the database's search path",
         {u"create function gyqcuser.same(a varchar, b varchar) returns boolean language plpgsql as "
          "$$ begin perform nextval('gyqcuser.ran'); return pg_catalog.texteq(a, b); end $$"_s,
          u"create operator gyqcuser.= (leftarg = varchar, rightarg = varchar, function = gyqcuser.same)"_s,
          u"alter database %1 set search_path = gyqcuser, pg_catalog"_s.arg(s_name)},
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        useOwner(u"gyqcuser"_s);
        unit(u"gyqcuser"_s, u"A"_s, QString(), 1);
        unit(u"gyqcuser"_s, u"B"_s, u"A"_s, 2);
        s_db.execRaw(u"create sequence gyqcuser.ran"_s);
        s_db.execRaw(u"create function gyqcuser.logged(v varchar) returns boolean language plpgsql as "
                     "$$ begin perform nextval('gyqcuser.ran'); return true; end $$"_s);
        // These statements come after the rows and after gyqcuser.logged, because the policy and
        // the first domain refer to that function.
        for (const QString &sql : c.shape)
            s_db.execRaw(sql);
        // Setting up can itself call the function, as PostgreSQL checks the existing rows when a
        // column changes to a domain type. The sequence is therefore put back to not called, and
        // whatever it shows later comes from the reading.
        s_db.execRaw(u"select setval('gyqcuser.ran', 1, false)"_s);
        {
            // A session of its own is needed here: a search path set with alter database takes
            // hold only in sessions opened afterwards, so s_db would not see it.
            db::ConnectionConfig config = db::parseConnInfo(quorin::test::pgConnInfo());
            config.database = s_name;
            config.schema.clear();
            config.foreign = true;
            const VerificationSource source(db::Database::open(config));
            // In the refused cases topUnit throws out of the first expectation, and RefusalOf
            // hands back what was thrown. In the remaining case both reads have to succeed.
            const auto read = [&] {
                EXPECT_EQ(source.topUnit().size(), 1);
                EXPECT_EQ(source.children(u"A"_s).size(), 1);
            };
            if (c.refused.isEmpty())
                read();
            else
                EXPECT_EQ(quorin::test::RefusalOf(read).message(), c.refused);
        }
        // The setting belongs to the database and not to the schema, so later sessions would still
        // get it if it were not reset here.
        s_db.execRaw(u"alter database %1 reset search_path"_s.arg(s_name));
        // nextval is not undone by a rollback, so a call inside a transaction that was given up
        // would show here as well.
        EXPECT_FALSE(s_db.scalar(u"select is_called from gyqcuser.ran"_s).toBool());
    }
}

// Text without a dot is all code with an empty name, and only the first dot splits: A.b.c gives A
// and b.c. The name is cut to 100 characters, so 120 letters come back as 100.
TEST(VerificationNodes, CodeBeforeTheFirstDotNameAfterIt)
{
    const QString longName(120, QLatin1Char('n'));
    const struct {
        QString text, code, name;
    } cases[] = {
        {QStringLiteral("A01.甲单位"), QStringLiteral("A01"), QStringLiteral("甲单位")},
        {QStringLiteral("A01"), QStringLiteral("A01"), QString()},
        {QStringLiteral("A.b.c"), QStringLiteral("A"), QStringLiteral("b.c")},
        {QStringLiteral("A.") + longName, QStringLiteral("A"), longName.left(100)},
    };
    for (const auto &c : cases) {
        const VerificationUnit unit = UnitOfNodeText(c.text);
        EXPECT_EQ(unit.code, c.code) << c.text.toStdString();
        EXPECT_EQ(unit.name, c.name) << c.text.toStdString();
    }
}

// The bytes of the file are compared, not just the cells, because another program has to open it:
// a UTF-8 byte order mark, CRLF after each row, and quotes only around cells with a comma or a
// quote, the inner quotes doubled. Leading spaces are kept and need no quoting.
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

// The outside verification database as a SQLite file: a unit table whose name column is computed
// by a printf of 300 million characters (once 1.7 GB and 27 s) is refused before a row is read,
// naming the table and the column, within the bounds of a reader; the file stays as it was.
TEST(VerificationFile, ATableThatRunsExpressionsOfItsOwnIsRefusedWithinBounds)
{
    QTemporaryDir dir;
    const QString outside = dir.filePath(QStringLiteral("gzhs.db"));
    {
        db::ConnectionConfig config;
        config.engine = db::Engine::SQLite;
        config.database = outside;
        db::Database file = db::Database::open(config);
        // The column is virtual, as SQLite makes it when STORED is not given. The insert below
        // therefore costs nothing, and the long text would be built only when the column is read.
        file.execRaw(QStringLiteral("create table TZC_HSDW(F_BM varchar(40), F_MC varchar(100) as (printf('%.*c', 300000000, 'x')), "
                                    "F_PBM varchar(40), F_END integer, F_JS integer)"));
        file.execRaw(QStringLiteral("insert into TZC_HSDW(F_BM, F_PBM, F_END, F_JS) values ('A', '', 0, 1)"));
        file.close();
    }
    QFile f(outside);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes are taken after the writing connection has closed, so the comparison at the end
    // sees only what the reader did.
    const QByteArray before = f.readAll();
    f.close();
    db::ConnectionConfig config;
    config.engine = db::Engine::SQLite;
    config.database = dir.filePath(QStringLiteral("main.db"));
    db::Database main = db::Database::open(config);
    // The file is attached under the name of one of the two owners, so the source finds TZC_HSDW
    // in it as it would in a schema.
    main.execute(QStringLiteral("attach database ? as gyqcuser"), {outside});
    const VerificationSource source(main);
    // The outcome leaves the bounded run as a number: the refused code only for the exact message,
    // 98 for a refusal with another text, and the read code when topUnit went through.
    const quorin::test::BoundedRun run = quorin::test::runBounded([&] {
        try {
            source.topUnit();
        } catch (const Refusal &r) {
            return r.message() == QStringLiteral("资产核实系统数据库中的TZC_HSDW：字段F_MC是计算字段，未作读取。")
                       ? quorin::test::kBoundedRefused
                       : 98;
        }
        return quorin::test::kBoundedRead;
    });
    EXPECT_TRUE(run.refused()) << run.describe();
    EXPECT_TRUE(run.withinBounds()) << run.describe();
    // The file is detached and the connection closed before it is compared, so nothing still
    // pending on it can change it afterwards.
    main.execRaw(QStringLiteral("detach database gyqcuser"));
    main.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

}  // namespace
}  // namespace quorin::assetuse
