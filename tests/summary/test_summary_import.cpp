// Importing received units into the summary database, on both engines: the rows of every listed
// table replaced under the codes the operator chose, the unit library and its flags, the checks that
// stop an import with nothing written.
#include <gtest/gtest.h>

#include "SummaryImportDb.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"

using namespace quorin;
using namespace quorin::summary;

namespace {

// Imports units from a receive database into the summary database and checks which rows are
// replaced, kept or refused. A request lists the units with the codes chosen for them, the year,
// the consent to overwrite and, in one test, what the received file carried. Most tests take the
// units from mappedUnits, where R1 comes in as a new unit and R2 is mapped onto the existing S2,
// change the list or the received rows, import, and read the summary database back. The refusals
// run as parameterised cases, each with the change that provokes it and the message expected.
class SummaryImport : public summary::test::SummaryImportDb {
protected:
    // Consent to overwrite is the default because R2 is mapped onto the existing S2, which is
    // refused without it. carried is left unset, and then every listed table is replaced.
    ImportRequest request(const QList<ReceivedUnit> &units, bool overwrite = true) const
    {
        ImportRequest r;
        r.units = units;
        r.year = QStringLiteral("2013");
        r.overwrite = overwrite;
        return r;
    }
    // Sorted by card number, so the result can be compared with a literal list on either engine.
    QStringList cards(const QString &unit) const
    {
        QStringList numbers;
        for (const QVariantMap &row :
             main().rows(QStringLiteral("select fixtureno from apparatus where dwbm=? order by fixtureno"), {unit}))
            numbers << row.value(QStringLiteral("fixtureno")).toString();
        return numbers;
    }
};

TEST_F(SummaryImport, TheReceivedUnitsAreListedByLevelCodeOnceEach)
{
    // A second cover row for R1 with another parent. The unit must still be listed once, with the
    // values of this later row, and before R2 because 001003 sorts before 001009.
    receive().execute(QStringLiteral("insert into fmb (dwdm, a7, a1, updwdm, xx_1) values ('R1', 'R1', '第一小学', 'NEWTOP', '001003')"));
    const QList<ReceivedUnit> units = ReceivedUnits(receive());
    ASSERT_EQ(units.size(), 2);
    EXPECT_EQ(units.at(0).receivedCode, QStringLiteral("R1"));
    EXPECT_EQ(units.at(0).parentCode, QStringLiteral("NEWTOP"));   // the row added last
    EXPECT_EQ(units.at(1).levelCode, QStringLiteral("001009"));
    // Nothing is preselected; an import takes only ticked units, so the choice has to be made
    // first.
    EXPECT_FALSE(units.at(0).ticked);
}

TEST_F(SummaryImport, TwoUnitsOneMappedOntoAnExistingUnitReplaceExactlyItsRows)
{
    // CheckImport returns the existing units that would be overwritten, as level code and name. R1
    // is new to the summary database and so is not among them.
    EXPECT_EQ(CheckImport(main(), receive(), session.unitScopeOfVisibleUnits(), request(mappedUnits())),
              QStringList{QStringLiteral("001001、第二中学")});
    // without the operator's yes to the overwrite nothing is written
    EXPECT_THROW(ImportReceivedUnits(main(), receive(), session.unitScopeOfVisibleUnits(), request(mappedUnits(), false)),
                 Refusal);
    // The three old cards are all there, so the refusal came before the first deletion.
    EXPECT_EQ(cards(QStringLiteral("S2")).size(), 3);

    ImportReceivedUnits(main(), receive(), session.unitScopeOfVisibleUnits(), request(mappedUnits()));

    // R2's card N1 takes the place of S2's three cards, R1 arrives under its own code and S3 is
    // untouched. Nothing may stay under R2, since its rows are re-coded to S2 on the way.
    EXPECT_EQ(cards(QStringLiteral("R1")), (QStringList{QStringLiteral("B1"), QStringLiteral("B2")}));
    EXPECT_EQ(cards(QStringLiteral("S2")), QStringList{QStringLiteral("N1")});
    EXPECT_EQ(cards(QStringLiteral("S3")), QStringList{QStringLiteral("C1")});
    EXPECT_EQ(cards(QStringLiteral("R2")), QStringList{});
    // every column type travels; the parent code is the one chosen
    const QVariantMap card = main().row(QStringLiteral("select * from apparatus where fixtureno='N1'"));
    EXPECT_EQ(card.value(QStringLiteral("updwdm")).toString(), QStringLiteral("TOP"));
    EXPECT_DOUBLE_EQ(card.value(QStringLiteral("price")).toDouble(), 1234.5);
    EXPECT_EQ(card.value(QStringLiteral("num")).toInt(), 3);
    EXPECT_EQ(card.value(QStringLiteral("memo")).toString(), QStringLiteral("第一行\r\n第二行"));
    // The length is given because the data begins with a zero byte, which would otherwise end it
    // at once. Together with 0xff it shows that the photo travels as bytes and not as text.
    EXPECT_EQ(card.value(QStringLiteral("photo")).toByteArray(), QByteArray("\x00\x01\xff", 3));
    // use columns that are no number become 0
    EXPECT_EQ(main().scalar(QStringLiteral("select usezy from house where code='H1' and dwbm='S2'")).toString(), QStringLiteral("0"));
    // A use column that does hold a number keeps it, fraction included.
    EXPECT_EQ(main().scalar(QStringLiteral("select usecz_p from house where code='H1'")).toString(), QStringLiteral("12.5"));
    EXPECT_EQ(main().scalar(QStringLiteral("select usezy from house where code='H2'")).toString(), QStringLiteral("0"));
    // the annual table keeps the unit's other years; the F_DWBM table is re-coded by its key
    EXPECT_EQ(count(main(), QStringLiteral("n_zcfzb"), QStringLiteral("comid='S2' and sb_year='2012' and name_1='旧表'")), 1);
    // One row for 2013 in all, and the next line finds it to be the new one: the old row of that
    // year was replaced and not joined by a second.
    EXPECT_EQ(count(main(), QStringLiteral("n_zcfzb"), QStringLiteral("comid='S2' and sb_year='2013'")), 1);
    EXPECT_EQ(count(main(), QStringLiteral("n_zcfzb"), QStringLiteral("comid='S2' and sb_year='2013' and name_1='新表'")), 1);
    EXPECT_EQ(count(main(), QStringLiteral("shiydwgyzcqkb"), QStringLiteral("f_dwbm='S2'")), 1);
    // the year's check rows of both units went, found by name
    EXPECT_EQ(count(main(), QStringLiteral("ndjc")), 0);

    // the unit library under the chosen names, its annual copy and the flags
    const QVariantMap s2 = main().row(QStringLiteral("select * from hzfmb where dwdm='S2'"));
    // The name and code are those chosen for the import, while the seal comes from the received
    // cover row.
    EXPECT_EQ(s2.value(QStringLiteral("a1")).toString(), QStringLiteral("第二中学"));
    EXPECT_EQ(s2.value(QStringLiteral("xx_1")).toString(), QStringLiteral("001001"));
    EXPECT_EQ(s2.value(QStringLiteral("a7")).toString(), QStringLiteral("S2"));
    EXPECT_EQ(s2.value(QStringLiteral("xa_sh")).toString(), QStringLiteral("SEAL2"));
    // S2, S3 and the new R1; S2's record was replaced and not doubled.
    EXPECT_EQ(count(main(), QStringLiteral("hzfmb")), 3);
    EXPECT_EQ(count(main(), QStringLiteral("hzfmb_nb"), QStringLiteral("nd='2013' and dwdm in ('S2','R1')")), 2);
    // None of the three has a unit below it, so all are marked 填报, while the row in fmb above them
    // is marked 汇总.
    EXPECT_EQ(count(main(), QStringLiteral("hzfmb"), QStringLiteral("hzbz='填报'")), 3);
    EXPECT_EQ(main().scalar(QStringLiteral("select hzbz from fmb")).toString(), QStringLiteral("汇总"));
    // the receive database was only read
    EXPECT_EQ(count(receive(), QStringLiteral("apparatus"), QStringLiteral("dwbm='R2'")), 1);
    EXPECT_EQ(count(receive(), QStringLiteral("fmb"), QStringLiteral("dwdm='R2'")), 1);

    // a second import of another year keeps the first year's annual rows
    receive().execute(QStringLiteral("update n_zcfzb set sb_year='2015'"));
    ImportRequest next = request(mappedUnits());
    next.year = QStringLiteral("2015");
    ImportReceivedUnits(main(), receive(), session.unitScopeOfVisibleUnits(), next);
    // The years 2012, 2013 and 2015: only rows of the year being imported are replaced.
    EXPECT_EQ(count(main(), QStringLiteral("n_zcfzb"), QStringLiteral("comid='S2'")), 3);
    // One copy of the unit record for each imported year, 2013 and 2015.
    EXPECT_EQ(count(main(), QStringLiteral("hzfmb_nb"), QStringLiteral("dwdm='S2'")), 2);
}

// A receive that kept what its file filled has that replaced alone: a table the file did not carry
// keeps the unit's rows (its annual report, the year's checks), and one it carried only in part
// loses that part.
TEST_F(SummaryImport, OnlyWhatTheFileCarriedIsReplaced)
{
    // One old row of each kind, so the test can tell a replaced part of the table from a kept one.
    for (const char *kind : {"02", "15"})
        main().execute(QStringLiteral("insert into qtlose (dwbm, classify, code) values ('S2', ?, 'OLD')"), {QString::fromLatin1(kind)});
    receive().execute(QStringLiteral("insert into qtlose (dwbm, classify, code) values ('R2', '02', 'NEW')"));
    ImportRequest r = request(mappedUnits());
    // An empty condition means that all of the unit's rows in that table were carried. For qtlose
    // the condition limits the replacement to classify '02'; its text begins with " and " because
    // it extends an existing where clause, and its value is bound apart.
    r.carried = QHash<QString, SqlCondition>{{QStringLiteral("apparatus"), {}},
                                             {QStringLiteral("qtlose"), {QStringLiteral(" and classify=?"), {QStringLiteral("02")}}}};
    ImportReceivedUnits(main(), receive(), session.unitScopeOfVisibleUnits(), r);

    EXPECT_EQ(cards(QStringLiteral("S2")), QStringList{QStringLiteral("N1")});
    EXPECT_EQ(cards(QStringLiteral("R1")), (QStringList{QStringLiteral("B1"), QStringLiteral("B2")}));
    // n_zcfzb is not among the carried tables, so its old row is not deleted and, as the next line
    // checks, the received one is not copied either.
    EXPECT_EQ(count(main(), QStringLiteral("n_zcfzb"), QStringLiteral("comid='S2' and sb_year='2013' and name_1='旧表'")), 1);
    EXPECT_EQ(count(main(), QStringLiteral("n_zcfzb"), QStringLiteral("name_1='新表'")), 0);
    EXPECT_EQ(count(main(), QStringLiteral("house")), 0);
    // The check rows, which a full import removes, stay as well.
    EXPECT_EQ(count(main(), QStringLiteral("ndjc")), 2);
    EXPECT_EQ(count(main(), QStringLiteral("qtlose"), QStringLiteral("dwbm='S2' and classify='15' and code='OLD'")), 1);
    // One row of classify '02' and one row coded NEW: together they show that OLD was replaced
    // within the carried part.
    EXPECT_EQ(count(main(), QStringLiteral("qtlose"), QStringLiteral("dwbm='S2' and classify='02'")), 1);
    EXPECT_EQ(count(main(), QStringLiteral("qtlose"), QStringLiteral("dwbm='S2' and code='NEW'")), 1);
    // the units' covers are the received ones all the same
    EXPECT_EQ(main().scalar(QStringLiteral("select xa_sh from hzfmb where dwdm='S2'")).toString(), QStringLiteral("SEAL2"));
}

TEST_F(SummaryImport, AUnitNamedAsParentBecomesASummaryUnit)
{
    QList<ReceivedUnit> units = mappedUnits();
    // Parent and level code are changed together, because a level code that does not fit the
    // parent unit is refused.
    units[0].parentCode = QStringLiteral("S3");   // R1 below S3
    units[0].levelCode = QStringLiteral("001002001");
    ImportReceivedUnits(main(), receive(), session.unitScopeOfVisibleUnits(), request(units));
    // S3 turns from 填报 into 汇总 merely by being named as a parent; its own data was not part of the
    // import.
    EXPECT_EQ(main().scalar(QStringLiteral("select hzbz from hzfmb where dwdm='S3'")).toString(), QStringLiteral("汇总"));
    EXPECT_EQ(main().scalar(QStringLiteral("select hzbz from hzfmb where dwdm='R1'")).toString(), QStringLiteral("填报"));
}

// A unit's row of the unit library takes the received cover row of its code and name, though a
// later row of its code has another name; a unit whose name matches none takes the last of its code.
TEST_F(SummaryImport, TheUnitLibraryTakesTheCoverRowOfTheCodeAndName)
{
    // Marks the cover row R1 already has, so that the seal found in hzfmb tells which of its two
    // rows was used.
    receive().execute(QStringLiteral("update fmb set xa_sh='FIRST' where dwdm='R1'"));
    receive().execute(QStringLiteral("insert into fmb (dwdm, a7, a1, updwdm, xx_1, xa_sh) values ('R1', 'R1', '别名', 'TOP', '001003', 'LATER')"));
    QList<ReceivedUnit> units;
    // The added cover row brings R1 in a second time under the name 别名; that entry is dropped, so
    // R1 is imported only under its first name.
    for (const ReceivedUnit &u : mappedUnits())
        if (u.receivedName != QStringLiteral("别名"))
            units << u;
    ASSERT_EQ(units.size(), 2);
    // Reads the database at each call, so it can be used after both imports.
    const auto seal = [&] { return main().scalar(QStringLiteral("select xa_sh from hzfmb where dwdm='R1'")).toString(); };
    ImportReceivedUnits(main(), receive(), session.unitScopeOfVisibleUnits(), request(units));
    EXPECT_EQ(seal(), QStringLiteral("FIRST"));
    // With a name that matches neither cover row, the import has to fall back on the code and take
    // the last row, the one marked LATER.
    for (ReceivedUnit &u : units)
        if (u.receivedCode == QStringLiteral("R1"))
            u.receivedName = QStringLiteral("已改名");
    ImportReceivedUnits(main(), receive(), session.unitScopeOfVisibleUnits(), request(units));
    EXPECT_EQ(seal(), QStringLiteral("LATER"));
    // Importing the same unit twice replaces its record in the library.
    EXPECT_EQ(count(main(), QStringLiteral("hzfmb"), QStringLiteral("dwdm='R1'")), 1);
}

// One way to spoil, or just to alter, a valid import, with the refusal it must lead to.
struct CheckCase {
    const char *name;
    // Changes to the units go into the list passed first: the test copies that list into the
    // request afterwards, which would overwrite changes made to request.units.
    std::function<void(QList<ReceivedUnit> &units, ImportRequest &request, const db::Database &receive)> change;
    QString message;   // empty: the checks pass
};

// Found by GoogleTest through the argument's namespace; without it a failing case would be printed
// as raw bytes instead of its name.
void PrintTo(const CheckCase &c, std::ostream *os) { *os << c.name; }

// Adds the parameter to the existing fixture. TestWithParam would not do here, as it would bring
// in a second Test base beside the one SummaryImport has.
class SummaryImportChecks : public SummaryImport, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(SummaryImportChecks, StopWithTheirMessageAndNothingWritten)
{
    QList<ReceivedUnit> units = mappedUnits();
    ImportRequest r = request(units);
    // The change may also write to the receive database, so it has to run before the checks read
    // it.
    GetParam().change(units, r, receive());
    r.units = units;
    const QStringList before = cards(QStringLiteral("S2"));
    // Cases without a message only go through the checks; no import follows, so the comparisons
    // below do not apply to them.
    if (GetParam().message.isEmpty()) {
        EXPECT_NO_THROW(CheckImport(main(), receive(), session.unitScopeOfVisibleUnits(), r));
        return;
    }
    // Caught by hand, as the exact message matters and not only the type of the exception.
    try {
        ImportReceivedUnits(main(), receive(), session.unitScopeOfVisibleUnits(), r);
        ADD_FAILURE() << "no refusal";
    } catch (const Refusal &refusal) {
        EXPECT_EQ(refusal.message(), GetParam().message);
    }
    EXPECT_EQ(cards(QStringLiteral("S2")), before);
    EXPECT_EQ(cards(QStringLiteral("R1")), QStringList{});
    // Still S2 and S3 alone: no unit record was written for R1.
    EXPECT_EQ(count(main(), QStringLiteral("hzfmb")), 2);
}

// In the cases u[0] is R1 and u[1] is R2, mapped onto S2. The messages count rows from 1, so a
// fault in u[1] is reported for 第 2 行.
INSTANTIATE_TEST_SUITE_P(
    Cases, SummaryImportChecks,
    ::testing::Values(
        CheckCase{"parent unknown", [](QList<ReceivedUnit> &u, ImportRequest &, const db::Database &) { u[1].parentCode = QStringLiteral("NOSUCH"); },
                  QStringLiteral("第 2 行的上级单位代码不存在，请修改后再导入！")},
        CheckCase{"parent among the received units",
                  [](QList<ReceivedUnit> &u, ImportRequest &, const db::Database &) {
                      // R1 is not in the summary database yet, but it comes in with the same
                      // request and so counts as a parent. The new level code 001003001 extends
                      // R1's 001003.
                      u[1].parentCode = QStringLiteral("R1");
                      u[1].levelCode = QStringLiteral("001003001");
                  },
                  QString()},
        CheckCase{"level code without its summary unit",
                  [](QList<ReceivedUnit> &u, ImportRequest &, const db::Database &) { u[0].levelCode = QStringLiteral("009003"); },
                  QStringLiteral("第 1 行的国资码与主管单位不一致，请修改后再导入！")},
        CheckCase{"a level code of three characters is not checked",
                  [](QList<ReceivedUnit> &u, ImportRequest &, const db::Database &) { u[0].levelCode = QStringLiteral("777"); }, QString()},
        CheckCase{"an empty level code takes no part",
                  [](QList<ReceivedUnit> &u, ImportRequest &, const db::Database &) {
                      // R2 is unticked so that R1 is the only candidate left. The refusal for
                      // having nothing selected then shows that a unit without a level code does
                      // not count as chosen, though it is ticked.
                      u[0].levelCode.clear();
                      u[1].ticked = false;
                  },
                  QStringLiteral("请先选择要接收的单位！")},
        CheckCase{"nothing ticked",
                  [](QList<ReceivedUnit> &u, ImportRequest &, const db::Database &) {
                      for (ReceivedUnit &x : u)
                          x.ticked = false;
                  },
                  QStringLiteral("请先选择要接收的单位！")},
        CheckCase{"2014 without the staff table", [](QList<ReceivedUnit> &, ImportRequest &r, const db::Database &) { r.year = QStringLiteral("2014"); },
                  QStringLiteral("人员基本情况表不能为空或所填报表格式错误！请填写完整！")},
        CheckCase{"2014 balance sheet against the finance format",
                  [](QList<ReceivedUnit> &, ImportRequest &r, const db::Database &receive) {
                      r.year = QStringLiteral("2014");
                      // The staff row gets the request past the refusal of the case before; only
                      // then are the balance sheet and the finance row added below compared.
                      receive.execute(QStringLiteral("insert into n_czb_gzbb (dwbm, biaoshi, times, a1) values ('R2', '机构人员情况表', '2014-12-31', '1.机关人员')"));
                      receive.execute(QStringLiteral("insert into n_zcfzb (comid, sb_year, arow_1, ends_1) values ('R2', '2014', '1', 50000)"));
                      receive.execute(QStringLiteral("insert into n_czb_hzbb (dwbm, times, biaoshi, pxl, f1) values ('R2', '2014-12-31', 'Z1-1', 7, 4.8)"));
                  },
                  QStringLiteral("财政报表格式有错！请对年报基层版更新到最新版本，然后按提示重新生成财报！")},
        // received values are checked against the summary database's columns: a receive database
        // another program filled (on PostgreSQL its column made wider) holds what ours may not
        CheckCase{"a received text longer than its column",
                  [](QList<ReceivedUnit> &, ImportRequest &, const db::Database &receive) {
                      // PostgreSQL enforces the length of a varchar, so the column is widened
                      // before it can hold the long text. SQLite does not enforce declared lengths
                      // and needs no change.
                      if (receive.engine() == db::Engine::PostgreSQL)
                          receive.execute(QStringLiteral("alter table apparatus alter column name type text"));
                      // One character more than the 200 the summary database's column allows.
                      // Every received card gets the text, so the first row is the one reported.
                      receive.execute(QStringLiteral("update apparatus set name=?"), {QString(201, QChar(u'长'))});
                  },
                  QStringLiteral("表apparatus第1行：name不能超过200个字符（现有201个字符）")},
        CheckCase{"a received text with a control character",
                  [](QList<ReceivedUnit> &, ImportRequest &, const db::Database &receive) {
                      receive.execute(QStringLiteral("update apparatus set fixtureno=?"), {QStringLiteral("B\x01")});
                  },
                  QStringLiteral("表apparatus第1行：fixtureno中含有不能保存的控制字符，请删去后重新输入。")},
        CheckCase{"a received amount beyond the limit",
                  [](QList<ReceivedUnit> &, ImportRequest &, const db::Database &receive) {
                      // 2e13 is twice the limit of 10万亿, which is 1e13.
                      receive.execute(QStringLiteral("update n_zcfzb set ends_1=?"), {2e13});
                  },
                  QStringLiteral("表n_zcfzb第1行：ends_1不是有效的金额：20000000000000（绝对值须小于10万亿）")}));

// A barred unit is closed in both directions: the search does not show it, and an import mapped
// onto it is refused.
TEST_F(SummaryImport, ASearchFindsTheLibrarysUnitsByNameButNotABarredOne)
{
    main().execute(QStringLiteral("insert into userright (code, userright, office) values ('00000', 'S3', 'F')"));
    // The session keeps its own set of barred units, so it must load them after the insert and
    // before the search and the import.
    session.loadBarredUnits(main());
    QStringList names;
    for (const SummaryUnit &u : SearchSummaryUnits(main(), session, QStringLiteral("中学")))
        names << u.name;
    EXPECT_EQ(names, QStringList{QStringLiteral("第二中学")});
    QList<ReceivedUnit> units = mappedUnits();
    // Maps R1 onto the barred S3. The whole import is refused, although the other unit goes to S2,
    // which is open.
    units[0].code = QStringLiteral("S3");
    EXPECT_THROW(ImportReceivedUnits(main(), receive(), session.unitScopeOfVisibleUnits(), request(units)), Refusal);
    EXPECT_EQ(cards(QStringLiteral("S3")), QStringList{QStringLiteral("C1")});
}

}  // namespace
