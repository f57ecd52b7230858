// The disposal of a building card, the adjustment of its value and area and the change of its
// using department, on a database where two units hold a card of the same code.
#include <gtest/gtest.h>

#include "DisposalDb.h"
#include "Refusals.h"
#include "assets/buildings/logic/BuildingDisposal.h"
#include "assets/common/logic/LoadedRows.h"

namespace quorin::buildings::test {

// Fixture for the three card commands. Each test seeds the tables, picks a card as the form would,
// runs one command and reads the tables back. The command gets the picked copy separately from the
// stored row, so a test can change the copy to stand for a form that is out of date.
class DisposalOfHouses : public DisposalDb {
protected:
    // U1's card as the form picks it.
    DisposalCard picked(int id) const { return *LoadPickedHouse(db(), session.unitScope(), id); }

    // A disposal the checks let through: taken back by 办公室, document F-9, 2024-06-30.
    static HouseDisposal writeOff(const QString &manner = QStringLiteral("报损"))
    {
        // The two amount texts, pgjeText and czjeText, stay unset here. The first test relies on
        // this when it expects 0 for both amounts in the written row.
        HouseDisposal d;
        d.manner = manner;
        d.account = QStringLiteral("办公室");
        d.fileno = QStringLiteral("F-9");
        d.optiondate = QStringLiteral("2024-06-30");
        d.voucher = QStringLiteral("PZ-8");
        d.dutyman = QStringLiteral("王五");
        d.abstract = QStringLiteral("房屋处置");
        return d;
    }

    // Every row the seed holds, to see that a refused command changed nothing.
    static QStringList everything()
    {
        // Each row becomes one string, and every select has a fixed order, so two snapshots
        // compare equal whatever order the rows are stored in. QVariantMap iterates by key, so the
        // values stand in alphabetical order of the column names and not in select order:
        // buildyear comes before dwbm. From house only the state is read, so a changed value or
        // area of the card does not show in the snapshot.
        QStringList rows;
        for (const char *sql : {"select dwbm, state from house order by dwbm", "select dwbm, state, buildyear from houseexpand order by dwbm",
                                "select dwbm, state from room order by dwbm", "select dwbm, state from housestates order by dwbm",
                                "select dwbm, zjstate, source, monthzje from zjbase order by dwbm",
                                "select dwbm, sign, classify from bdk order by dwbm, id", "select count(*) from houselose"}) {
            for (const QVariantMap &row : db().rows(QString::fromLatin1(sql))) {
                QStringList values;
                for (const QVariant &v : row)
                    values << v.toString();
                rows << values.join(QLatin1Char('|'));
            }
        }
        return rows;
    }
};

TEST_F(DisposalOfHouses, DisposalWritesItsRowAndMarksWhatHangsOnTheCardOfItsUnitOnly)
{
    const int id = seedTwoUnits();
    DisposeHouse(db(), session, session.unitScope(), picked(id), writeOff());

    const auto rows = db().rows(QStringLiteral("select * from houselose"));
    // Both units hold a card of this code, so a disposal that looked the card up by code alone
    // would show here as a second row.
    ASSERT_EQ(rows.size(), 1);
    const QVariantMap d = rows.first();
    EXPECT_GT(d.value("id").toInt(), 0);
    // The row mixes what writeOff() fills in, such as the voucher and the document number, with
    // the card's own data, such as its name and uses. Its state column holds the manner of
    // disposal as text, not the 0 or 1 of the card. Its buildyear is the card's 1998-09-01,
    // whereas the one in houseexpand becomes the disposal date.
    const QVariantMap expected{{"classifyno", "023100"}, {"code", kCode},        {"name", "教学楼"},     {"buildyear", "1998-09-01"},
                               {"voucher", "PZ-8"},      {"uses", "办公"},       {"account", "办公室"}, {"dutyman", "王五"},
                               {"fileno", "F-9"},        {"abstract", "房屋处置"}, {"optioner", "张三"}, {"optiondate", "2024-06-30"},
                               {"state", "报损"},        {"office_2", "初中部"}, {"dwbm", "U1"},        {"dwname", "第一中学"}};
    // One assertion serves all the columns, so the failure message has to name the column that
    // differs.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(d.value(it.key()).toString(), it.value().toString()) << qPrintable(it.key());
    // Numbers are compared as doubles, apart from the texts above, so the test does not depend on
    // how the database driver formats them.
    EXPECT_DOUBLE_EQ(d.value("total").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(d.value("engrossarea").toDouble(), 100);
    EXPECT_DOUBLE_EQ(d.value("buildarea").toDouble(), 800);
    // amounts left empty are 0
    EXPECT_DOUBLE_EQ(d.value("pgje").toDouble(), 0);
    EXPECT_DOUBLE_EQ(d.value("czje").toDouble(), 0);

    // Each entry names the table, the column checked, the column that holds the card's code, and
    // the values expected for U1 and U2. The link to the card differs by table: code, housecode or
    // drinum. The U2 value is the one that shows the unit filter works.
    expectUnitRows({
        {"house", "state", "code", "1", "0"},
        {"houseexpand", "state", "code", "1", "0"},
        {"houseexpand", "buildyear", "code", "2024-06-30", "2021-01-01"},   // the disposal date
        {"room", "state", "housecode", "1", "0"},
        {"housestates", "state", "housecode", "1", "0"},
        {"zjbase", "zjstate", "drinum", "报损", "在提"},
        {"bdk", "sign", "code", "1", "0"},
    });
}

// Only a write-off (报损) closes the card's change records; every manner writes the base off.
TEST_F(DisposalOfHouses, EveryMannerWritesTheBaseOffAndOnlyAWriteOffClosesTheChangeRecords)
{
    // The sign column is what U1's change record must hold afterwards: 1 once it is closed, 0
    // while it stays open.
    const struct { const char *manner; const char *sign; } cases[] = {
        {"报损", "1"}, {"报废", "0"}, {"调拨", "0"}, {"出售", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.manner);
        // GoogleTest runs SetUp once per test, not once per loop pass. It is called again so each
        // manner starts from fresh tables; the query on houselose below has no filter and needs
        // the single row of this pass.
        SetUp();
        const int id = seedTwoUnits();
        DisposeHouse(db(), session, session.unitScope(), picked(id), writeOff(QString::fromUtf8(c.manner)));
        EXPECT_EQ(db().scalar(QStringLiteral("select state from houselose")).toString(), QString::fromUtf8(c.manner));
        EXPECT_EQ(valueOf(QStringLiteral("bdk"), QStringLiteral("sign"), QStringLiteral("U1")).toString(), QString::fromLatin1(c.sign));
        // The expected text is the fixed 报损 and not c.manner. A sale, for example, is stored as 出售
        // in houselose but still leaves 报损 in zjstate.
        EXPECT_EQ(valueOf(QStringLiteral("zjbase"), QStringLiteral("zjstate"), QStringLiteral("U1"), QStringLiteral("drinum")).toString(),
                  QStringLiteral("报损"));
    }
}

TEST_F(DisposalOfHouses, RefusedDisposalsWriteNothing)
{
    // Each case seeds the card with the given state, then lets change edit the picked card or the
    // disposal before the call. An empty field means the refusal concerns the card as a whole and
    // points to no input. Among the amounts, 1.234 is refused like 12a, although it is a number.
    const struct {
        const char *name;
        const char *state;                              // the stored card's state
        std::function<void(DisposalCard &, HouseDisposal &)> change;
        const char *message;
        const char *field;
    } cases[] = {
        {"no card picked", "0", [](DisposalCard &c, HouseDisposal &) { c = DisposalCard(); }, "请先定位要处置的房屋！", "code"},
        {"no department", "0", [](DisposalCard &, HouseDisposal &d) { d.account.clear(); }, "请选择回收部门！", "account"},
        {"no approval", "0", [](DisposalCard &, HouseDisposal &d) { d.fileno = QStringLiteral(" "); }, "请输入批文号！", "fileno"},
        {"stocktaking loss", "2", nullptr, "盘盈/盘亏资产，不能作处置！", ""},
        {"stocktaking gain", "3", nullptr, "盘盈/盘亏资产，不能作处置！", ""},
        {"completed", "4", nullptr, "盘盈/盘亏资产，不能作处置！", ""},
        {"not completed", "5", nullptr, "盘盈/盘亏资产，不能作处置！", ""},
        {"appraisal no amount", "0", [](DisposalCard &, HouseDisposal &d) { d.pgjeText = QStringLiteral("12a"); }, "输入金额有误!", "pgje"},
        {"proceeds no amount", "0", [](DisposalCard &, HouseDisposal &d) { d.czjeText = QStringLiteral("1.234"); }, "输入金额有误!", "czje"},
        // picked while live, disposed on another workstation since
        {"disposed meanwhile", "1", [](DisposalCard &c, HouseDisposal &) { c.state = QStringLiteral("0"); }, "该房屋已经处置，不能重复处置！", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int id = seedTwoUnits({{"state", QString::fromLatin1(c.state)}});
        // Taken after seeding and before the command, so any difference found later can only come
        // from the command itself.
        const QStringList before = everything();
        // This copy is separate from the stored row. In the "disposed meanwhile" case the row
        // holds state 1 while the copy is set back to 0, so the expected refusal can only come
        // from looking at the stored row again.
        DisposalCard card = picked(id);
        HouseDisposal disposal = writeOff();
        // Cases given nullptr hold an empty std::function, and calling that would throw
        // std::bad_function_call.
        if (c.change)
            c.change(card, disposal);
        const Refusal refusal = quorin::test::RefusalOf([&] { DisposeHouse(db(), session, session.unitScope(), card, disposal); });
        EXPECT_EQ(refusal.message(), QString::fromUtf8(c.message));
        // The two amounts share one message, so only the field tells whether the appraisal (pgje)
        // or the proceeds (czje) was refused.
        EXPECT_EQ(refusal.field(), QString::fromLatin1(c.field));
        EXPECT_EQ(everything(), before);
    }
}

TEST_F(DisposalOfHouses, AdjustmentRecordsTheChangeAndSpreadsTheNewValueOverTheMonthsLeft)
{
    const int id = seedTwoUnits();
    // The braces fill the adjustment by position: new value, new area, memo, date. The values are
    // typed texts, so parsing them is part of what is tested.
    const QString notice = AdjustHouse(db(), session, session.unitScope(), picked(id),
                                       {QStringLiteral("1200"), QStringLiteral("850.5"), QStringLiteral("加层改造"), QStringLiteral("2024-04-10")});
    EXPECT_EQ(notice, QStringLiteral("完成调整"));

    // The filter on classify is needed because the seed already puts change records of its own
    // into bdk.
    const auto records = db().rows(QStringLiteral("select * from bdk where classify='调整'"));
    ASSERT_EQ(records.size(), 1);
    const QVariantMap r = records.first();
    // An adjustment moves the card to nobody, so newoffice and newman stay empty while the old
    // ones are recorded. The sign 0 marks the record as open; a later write-off sets it to 1.
    const QVariantMap texts{{"sj", "2024-04-10"},  {"type", "房屋"},          {"code", kCode},          {"name", "教学楼"},
                            {"classifyno", "023100"}, {"memo", "加层改造"},   {"olddate", "2020-03-01"}, {"oldoffice", "00001.办公室"},
                            {"oldman", "王五"},     {"newoffice", ""},        {"newman", ""},           {"sign", "0"},
                            {"dwbm", "U1"},         {"dwname", "第一中学"}};
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        EXPECT_EQ(r.value(it.key()).toString(), it.value().toString()) << qPrintable(it.key());
    // The total and buildarea of the record are differences, new less old: 1200 - 1000 = 200 and
    // 850.5 - 800 = 50.5.
    const QMap<QString, double> figures{{"oldtotal", 1000}, {"newtotal", 1200}, {"total", 200},
                                        {"oldbuildarea", 800}, {"newbuildarea", 850.5}, {"buildarea", 50.5}};
    for (auto it = figures.cbegin(); it != figures.cend(); ++it)
        EXPECT_DOUBLE_EQ(r.value(it.key()).toDouble(), it.value()) << qPrintable(it.key());

    const QVariantMap card = storedHouse(kCode);
    EXPECT_DOUBLE_EQ(card.value("total").toDouble(), 1200);
    EXPECT_DOUBLE_EQ(card.value("buildarea").toDouble(), 850.5);
    const QVariantMap base = db().row(QStringLiteral("select * from zjbase where dwbm='U1'"));
    // The base follows the card: its source becomes the new value, and jz is that value less what
    // has already accrued, 1200 - 190 = 1010. The monthly amount is stored in both monthzje and
    // bqyjzj, so the two must agree.
    EXPECT_DOUBLE_EQ(base.value("source").toDouble(), 1200);
    EXPECT_DOUBLE_EQ(base.value("jz").toDouble(), 1010);   // less the 190 accrued
    EXPECT_DOUBLE_EQ(base.value("monthzje").toDouble(), 11.875);
    EXPECT_DOUBLE_EQ(base.value("bqyjzj").toDouble(), 11.875);
    // the other unit's card of the same code and its base stay
    EXPECT_DOUBLE_EQ(storedHouse(kCode, QStringLiteral("U2")).value("total").toDouble(), 10000);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select source from zjbase where dwbm='U2'")).toDouble(), 1000);
}

// A base with no month of its service life left takes 0 a month, not a division by zero; a
// card with no base is adjusted all the same.
TEST_F(DisposalOfHouses, AdjustmentWithNoMonthsLeftOrNoBase)
{
    // The base's life is 120 months, so the first two cases leave 0 and -10 months. A check for
    // zero alone would let the second through and give a negative monthly amount.
    const struct { const char *name; int monthsAccrued; bool base; } cases[] = {
        {"all months accrued", 120, true}, {"more than the life", 130, true}, {"no base", 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The registration date has to lie in another year than the adjustment of 2024-04-10,
        // since an adjustment within the registration year is refused. Only one card is stored,
        // which is why the queries on zjbase below need no unit filter.
        const int id = storeHouse(kCode, QStringLiteral("U1"), {{"total", 1000.0}, {"optiondate", QStringLiteral("2020-03-01")}});
        if (c.base)
            storeDepreciationBaseForDisposal(kCode, QStringLiteral("U1"), c.monthsAccrued);
        // The memo is left out with {}: an adjustment goes through without one.
        EXPECT_EQ(AdjustHouse(db(), session, session.unitScope(), picked(id), {QStringLiteral("1200"), QStringLiteral("800"), {}, QStringLiteral("2024-04-10")}),
                  QStringLiteral("完成调整"));
        EXPECT_EQ(count(QStringLiteral("bdk"), QStringLiteral("classify='调整'")), 1);
        EXPECT_DOUBLE_EQ(storedHouse(kCode).value("total").toDouble(), 1200);
        if (c.base) {
            // Nothing is left to spread, so the month gets 0, yet the base's source still moves to
            // the new value.
            EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select monthzje from zjbase")).toDouble(), 0);
            EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select source from zjbase")).toDouble(), 1200);
        }
    }
}

TEST_F(DisposalOfHouses, RefusedAdjustmentsWriteNothing)
{
    // Here the typed input is part of the case itself, so change only touches the picked card. The
    // first case dates the adjustment 2020-11-30 for a card registered on 2020-03-01, the same
    // year. The text 12OO ends in two letters O, not zeros. Values below zero get the same message
    // and field as text that is no number.
    const struct {
        const char *name;
        HouseAdjustment adjustment;
        std::function<void(DisposalCard &)> change;
        const char *message;
        const char *field;
    } cases[] = {
        {"registered in that year", {"1200", "800", "", "2020-11-30"}, nullptr, "本年度录入的数据,不能调整,只要修改即可!", ""},
        {"value no amount", {"12OO", "800", "", "2024-04-10"}, nullptr, "金额输入有误!", "tz_newtotal"},
        {"value left empty", {"", "800", "", "2024-04-10"}, nullptr, "金额输入有误!", "tz_newtotal"},
        {"area no number", {"1200", "八百", "", "2024-04-10"}, nullptr, "面积输入有误!", "tz_newbuildarea"},
        {"value below zero", {"-5", "800", "", "2024-04-10"}, nullptr, "金额输入有误!", "tz_newtotal"},
        {"area below zero", {"1200", "-1", "", "2024-04-10"}, nullptr, "面积输入有误!", "tz_newbuildarea"},
        {"no card picked", {"1200", "800", "", "2024-04-10"}, [](DisposalCard &c) { c = DisposalCard(); }, "请先定位要处置的房屋！", "code"},
        // another workstation changed the value since the card was picked
        {"changed since picked", {"1200", "800", "", "2024-04-10"}, [](DisposalCard &c) { c.total = 900; },
         "该卡片已被其他操作员修改，请重新调出后再修改。", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int id = seedTwoUnits();
        // Compared after the refusal, this covers the change records and the depreciation base as
        // well as the card's state.
        const QStringList before = everything();
        DisposalCard card = picked(id);
        if (c.change)
            c.change(card);
        // In the "changed since picked" case the copy says 900 while the row holds 1000. The
        // command must compare the two and refuse, or it would overwrite a value the operator
        // never saw.
        const Refusal refusal = quorin::test::RefusalOf([&] { AdjustHouse(db(), session, session.unitScope(), card, c.adjustment); });
        EXPECT_EQ(refusal.message(), QString::fromUtf8(c.message));
        EXPECT_EQ(refusal.field(), QString::fromLatin1(c.field));
        EXPECT_EQ(everything(), before);
        // The snapshot leaves out the card's value, so it is checked on its own.
        EXPECT_DOUBLE_EQ(storedHouse(kCode).value("total").toDouble(), 1000);
    }
}

// A change of department is no correction of the card: it is taken in its registration year too.
TEST_F(DisposalOfHouses, ChangeOfDepartmentRecordsOldAndNewInTheRegistrationYear)
{
    const int id = seedTwoUnits();
    // Kept unchanged for the second call further down, which needs the card as it was before the
    // first change.
    const DisposalCard card = picked(id);
    EXPECT_EQ(ChangeHouseDepartment(db(), session, session.unitScope(), card, {QStringLiteral("00002.财务处"), QStringLiteral("赵六"), QStringLiteral("2020-09-01")}),
              QStringLiteral("完成变更"));
    const QVariantMap stored = storedHouse(kCode);
    EXPECT_EQ(stored.value("office").toString(), QStringLiteral("00002.财务处"));
    // The code is the part of the office text before the dot, and it has to change together with
    // the office.
    EXPECT_EQ(stored.value("officecode").toString(), QStringLiteral("00002"));
    EXPECT_EQ(stored.value("dutyman").toString(), QStringLiteral("赵六"));
    const QVariantMap r = db().row(QStringLiteral("select * from bdk where classify='变更'"));
    EXPECT_EQ(r.value("type").toString(), QStringLiteral("房屋"));
    EXPECT_EQ(r.value("sj").toString(), QStringLiteral("2020-09-01"));
    EXPECT_EQ(r.value("oldoffice").toString(), QStringLiteral("00001.办公室"));
    EXPECT_EQ(r.value("oldman").toString(), QStringLiteral("王五"));
    EXPECT_EQ(r.value("newoffice").toString(), QStringLiteral("00002.财务处"));
    EXPECT_EQ(r.value("newman").toString(), QStringLiteral("赵六"));
    EXPECT_DOUBLE_EQ(r.value("oldtotal").toDouble(), 1000);
    // The record keeps the card's value as the old one, but a change of department sets no new
    // value, so that column is 0.
    EXPECT_DOUBLE_EQ(r.value("newtotal").toDouble(), 0);
    EXPECT_EQ(storedHouse(kCode, QStringLiteral("U2")).value("office").toString(), QStringLiteral("00001.办公室"));

    // the same change saved again from the card as picked before is refused: it was recorded once
    const Refusal again = quorin::test::RefusalOf([&] {
        ChangeHouseDepartment(db(), session, session.unitScope(), card, {QStringLiteral("00002.财务处"), QStringLiteral("赵六"), QStringLiteral("2020-09-01")});
    });
    // The copy still names 00001.办公室 while the stored card now holds 00002.财务处, so it counts as
    // changed by someone else.
    EXPECT_EQ(again.message(), assets::msg::changedByOther());
    EXPECT_EQ(count(QStringLiteral("bdk"), QStringLiteral("classify='变更'")), 1);

    const Refusal empty = quorin::test::RefusalOf([&] {
        // The card is picked afresh here, otherwise the refusal for an outdated copy could hide
        // the one for the missing department. A single space counts as no department.
        ChangeHouseDepartment(db(), session, session.unitScope(), picked(id), {QStringLiteral(" "), QStringLiteral("赵六"), QStringLiteral("2020-09-01")});
    });
    EXPECT_EQ(empty.message(), QStringLiteral("请选择现使用单位！"));
}

}  // namespace quorin::buildings::test
