// The operating-use contracts and the outside investments: added, listed, changed and deleted
// under the session's unit, with the contract form's checks and the rows as the lists showed them.

#include <gtest/gtest.h>

#include "LeasesDb.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/Units.h"
#include "leases/logic/OperatingContracts.h"
#include "leases/logic/OutsideInvestments.h"
#include "report/LaidOutDocument.h"

namespace quorin::leases {
namespace {

using namespace Qt::StringLiterals;

// Drives the operating contracts in fzj and the outside investments in dwtzqk6 through adding,
// listing, changing and deleting, and the contracts through their statistics and its printed
// document. Tests start from the valid contract() and alter single fields, then read the table
// directly with stored() or compare the text that refusal() brings back. A change or deletion
// takes the id together with the row as it was loaded, so a test must read the row again after
// each successful change before it can write once more.
class OperatingUse : public test::LeasesDb {
protected:
    void SetUp() override
    {
        LeasesDb::SetUp();
        seedUnitLibrary();   // U1 第一中学, whatever an earlier test left in the unit library
    }
    // A contract that passes the form's checks as it stands, so a refusal in a test comes from the
    // field that test altered. Only the number has to differ between contracts added to the same
    // unit.
    static OperatingContract contract(const QString &number)
    {
        OperatingContract c;
        c.classify = u"1204"_s;
        c.name = u"自然科学丛书"_s;
        c.code = u"TS001"_s;
        c.hdh = number;
        c.optiondate = u"2024-03-01"_s;
        c.startdate = u"2024-03-01"_s;
        c.enddate = u"2026-02-28"_s;
        c.zlf = u"新华书店"_s;
        c.jbr = u"王五"_s;
        c.mysy = u"1200.50"_s;
        c.zsy = u"28812"_s;
        c.pgje = u"30000"_s;
        c.lxwh = u"教财〔2024〕3号"_s;
        c.abstract1 = u"阅览室出租"_s;
        c.state = u"出租"_s;
        c.assetKind = u"图书"_s;
        return c;
    }
    // Looks in the table itself by number, without a unit scope, and gives an empty map when no
    // contract has the number.
    QVariantMap stored(const QString &number) const
    {
        return db().row(u"select * from fzj where hdh=?"_s, {number});
    }
    // An empty result means the call went through, so comparing with an expected text also fails
    // when nothing was refused. Exceptions other than Refusal are passed on and fail the test.
    static QString refusal(const std::function<void()> &call)
    {
        try {
            call();
        } catch (const Refusal &r) {
            return r.message();
        }
        return {};
    }
};

TEST_F(OperatingUse, AContractIsAddedUnderTheUnitAndListedByItsNumber)
{
    // The blanks around the number are dropped on saving: the row is found below as HT-01.
    AddOperatingContract(db(), session.unitScope(), contract(u"  HT-01 "_s));
    AddOperatingContract(db(), session.unitScope(), contract(u"HT-02"_s));
    AddOperatingContract(db(), session.unitScope(), contract(u"XY-01"_s));

    const QVariantMap row = stored(u"HT-01"_s);
    ASSERT_FALSE(row.isEmpty());
    // yl1 takes the asset kind, while yl2 and sign become 1 although contract() sets neither; the
    // adding itself writes these marks.
    for (const auto &[column, value] : QList<std::pair<QString, QString>>{
             {u"yl1"_s, u"图书"_s}, {u"yl2"_s, u"1"_s}, {u"sign"_s, u"1"_s}, {u"state"_s, u"出租"_s},
             {u"dwbm"_s, u"U1"_s}, {u"optiondate"_s, u"2024-03-01"_s}, {u"code"_s, u"TS001"_s}})
        EXPECT_EQ(row.value(column).toString(), value) << column.toStdString();
    EXPECT_DOUBLE_EQ(row.value(u"mysy"_s).toDouble(), 1200.50);

    QStringList numbers;
    // The search text HT leaves out XY-01, and the matches come in number order.
    for (const QVariantMap &r : OperatingContractRows(db(), session.unitScope(), u"HT"_s))
        numbers << r.value(u"hdh"_s).toString();
    EXPECT_EQ(numbers, QStringList({u"HT-01"_s, u"HT-02"_s}));
    EXPECT_EQ(OperatingContractRows(db(), session.unitScope()).size(), 3);
    // another unit keeps contracts of its own
    Session elsewhere = session;
    elsewhere.CurUnitCode = u"U2"_s;
    EXPECT_TRUE(OperatingContractRows(db(), elsewhere.unitScope()).isEmpty());
}

// The form's checks in its order, each with its field; nothing is written.
TEST_F(OperatingUse, AnIncompleteOrTakenContractIsRefusedAtItsField)
{
    AddOperatingContract(db(), session.unitScope(), contract(u"HT-01"_s));
    // Each row spoils one field of an otherwise valid contract. A lone blank counts as an empty
    // number, 1.234 is refused as an amount where the two decimals of 1200.50 pass, and the number
    // HT-01 is recognized as taken in spite of the blanks around it.
    const struct {
        const char *field;
        QString value;
        QString message;
    } cases[] = {
        {"hdh", u" "_s, u"请输入合同号！"_s},
        {"zlf", {}, u"请输入转让方！"_s},
        {"jbr", {}, u"请输入经办人！"_s},
        {"mysy", {}, u"请输入每月金额！"_s},
        {"zsy", {}, u"请输入总金额！"_s},
        {"pgje", {}, u"请输入评估金额！"_s},
        {"lxwh", {}, u"请输入立项批准文号！"_s},
        {"mysy", u"12a"_s, u"输入的每月金额无效！"_s},
        {"zsy", u"1.234"_s, u"输入的总金额无效！"_s},
        {"pgje", u"abc"_s, u"输入的评估金额！"_s},
        {"startdate", u"2024-02-30"_s, u"起始时间不是有效的日期：2024-02-30（2024年2月没有30日）"_s},
        {"hdh", u" HT-01  "_s, u"合同号己存在，请从新输入！"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        OperatingContract typed = contract(u"HT-09"_s);
        const QString field = QString::fromLatin1(c.field);
        // Names not listed in this chain fall through to startdate, so a case for a further field
        // needs its own branch here.
        QString *target = field == u"hdh"_s ? &typed.hdh
                        : field == u"zlf"_s ? &typed.zlf
                        : field == u"jbr"_s ? &typed.jbr
                        : field == u"mysy"_s ? &typed.mysy
                        : field == u"zsy"_s ? &typed.zsy
                        : field == u"pgje"_s ? &typed.pgje
                        : field == u"lxwh"_s ? &typed.lxwh
                                             : &typed.startdate;
        *target = c.value;
        try {
            AddOperatingContract(db(), session.unitScope(), typed);
            // Records the failure without throwing, so the handler below is not entered and the
            // loop goes on.
            ADD_FAILURE() << "not refused";
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), c.message);
            EXPECT_EQ(r.field(), field);
        }
        // Still the one contract added at the start, so the refused one left no row.
        EXPECT_EQ(count(u"fzj"_s), 1);
    }
}

// A change keeps the asset kind and the marks of the adding, and a number another contract holds
// is refused; a change or deletion of a contract another workstation changed since is refused.
TEST_F(OperatingUse, AChangeKeepsTheKindAndMarksAndAnotherContractsNumberIsRefused)
{
    AddOperatingContract(db(), session.unitScope(), contract(u"HT-01"_s));
    AddOperatingContract(db(), session.unitScope(), contract(u"HT-02"_s));
    // Kept as the list's copy of the row; it is valid for the first successful change and stale
    // afterwards.
    QVariantMap loaded = stored(u"HT-01"_s);
    const QString id = loaded.value(u"id"_s).toString();

    OperatingContract changed = contract(u"HT-02"_s);
    // With the kind left empty, finding 图书 in yl1 after the change shows that the stored kind was
    // kept and not overwritten.
    changed.assetKind.clear();
    // The refusal writes nothing, so the same loaded row is still good for the change further
    // down.
    EXPECT_EQ(refusal([&] { ChangeOperatingContract(db(), session.unitScope(), id, loaded, changed); }),
              u"合同号己存在，请从新输入！"_s);
    // The contract still carries the taken number HT-02, yet the answer is about the missing
    // selection: that check comes first.
    EXPECT_EQ(refusal([&] { ChangeOperatingContract(db(), session.unitScope(), {}, {}, changed); }),
              u"请选择要修改的记录！"_s);

    changed.hdh = u"HT-01A"_s;
    changed.state = u"合作"_s;
    changed.zsy = u"30000"_s;
    ChangeOperatingContract(db(), session.unitScope(), id, loaded, changed);
    const QVariantMap row = stored(u"HT-01A"_s);
    EXPECT_EQ(row.value(u"state"_s).toString(), u"合作"_s);
    EXPECT_DOUBLE_EQ(row.value(u"zsy"_s).toDouble(), 30000);
    EXPECT_EQ(row.value(u"yl1"_s).toString(), u"图书"_s);
    EXPECT_EQ(row.value(u"yl2"_s).toString(), u"1"_s);
    EXPECT_EQ(row.value(u"sign"_s).toString(), u"1"_s);

    // the list's row is stale now: neither a change nor a deletion made on it goes through
    EXPECT_EQ(refusal([&] { ChangeOperatingContract(db(), session.unitScope(), id, loaded, contract(u"HT-03"_s)); }),
              ChangedByOtherText());
    EXPECT_EQ(refusal([&] { DeleteOperatingContract(db(), session.unitScope(), id, loaded); }), ChangedByOtherText());
    EXPECT_EQ(refusal([&] { DeleteOperatingContract(db(), session.unitScope(), {}, {}); }), u"请选择要删除的记录！"_s);
    EXPECT_EQ(count(u"fzj"_s), 2);

    // This row was read after the change, so it matches what is stored and the deletion goes
    // through.
    DeleteOperatingContract(db(), session.unitScope(), id, row);
    EXPECT_EQ(count(u"fzj"_s), 1);
    EXPECT_TRUE(stored(u"HT-01A"_s).isEmpty());
}

// The statistics count the contracts registered up to the date, of the kind compared exactly.
TEST_F(OperatingUse, TheStatisticsListTheContractsRegisteredUpToTheDate)
{
    // The dates lie around the cutoff 2024-03-01: A is before it, B on it and C one day after. B
    // being listed shows that the date itself is included.
    const struct {
        const char *number;
        const char *registered;
        const char16_t *kind;
    } contracts[] = {{"A", "2024-01-10", u"出租"}, {"B", "2024-03-01", u"投资"}, {"C", "2024-03-02", u"出租"}};
    for (const auto &c : contracts) {
        OperatingContract typed = contract(QString::fromLatin1(c.number));
        typed.optiondate = QString::fromLatin1(c.registered);
        typed.state = QString::fromUtf16(c.kind);
        AddOperatingContract(db(), session.unitScope(), typed);
    }
    const auto numbers = [&](const QString &kind, const QString &date) {
        QStringList listed;
        for (const QVariantMap &r : OperatingContractStatistics(db(), session.unitScope(), kind, date))
            listed << r.value(u"hdh"_s).toString();
        return listed.join(u',');
    };
    // An empty kind applies no filter, so both A and B are listed.
    EXPECT_EQ(numbers({}, u"2024-03-01"_s), u"A,B"_s);
    EXPECT_EQ(numbers(u"出租"_s, u"2024-03-01"_s), u"A"_s);
    EXPECT_EQ(numbers(u"出租"_s, u"2024-12-31"_s), u"A,C"_s);
    // The kind is compared whole: 出租 is only a part of this text, so neither A nor C matches.
    EXPECT_EQ(numbers(u"出租、出借"_s, u"2024-12-31"_s), QString());

    // The document is built from rows already selected; the date is passed again for the line that
    // states the cutoff.
    const report::LaidOutDocument document = OperatingContractsDocument(
        OperatingContractStatistics(db(), session.unitScope(), {}, u"2024-12-31"_s), u"2024-12-31"_s);
    const QStringList texts = document.allTexts();
    // Amounts are printed with a thousands separator and two decimals, so 1200.50 appears as
    // 1,200.50. The long caption is a single text with a line break inside it.
    for (const QString &text : {u"非转经资产统计表"_s, u"截止时间：2024-12-31"_s, u"第1页"_s, u"合同金额"_s,
                                u"新华书店"_s, u"1,200.50"_s, u"立项批\n准文号"_s})
        EXPECT_TRUE(texts.contains(text)) << text.toStdString() << " in " << texts.join(u"/"_s).toStdString();
}

TEST_F(OperatingUse, AnInvestmentIsKeptUnderTheUnitWithItsName)
{
    // The values are keyed by column name. Neither the unit nor its name is given, so both must be
    // filled in by the adding, and zqgmrq is plain text that need not be a full date.
    InvestmentValues typed{{u"btzdw"_s, u"某某公司"_s}, {u"zms"_s, u"50000"_s}, {u"qcs"_s, u"48000.5"_s},
                           {u"tzxs"_s, u"股权"_s},       {u"cgbl"_s, u"30%"_s}, {u"zqgmrq"_s, u"2008年5月"_s}};
    AddInvestment(db(), session.unitScope(), typed);
    QList<QVariantMap> rows = InvestmentRows(db(), session.unitScope());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value(u"dwbm"_s).toString(), u"U1"_s);
    // Should the unit be unknown, the fallback ? makes the comparison fail instead of matching an
    // empty name.
    EXPECT_EQ(rows.first().value(u"dwname"_s).toString(), KnownUnitName(db(), u"U1"_s).value_or(u"?"_s));
    EXPECT_FALSE(rows.first().value(u"dwname"_s).toString().isEmpty());
    EXPECT_DOUBLE_EQ(rows.first().value(u"qcs"_s).toDouble(), 48000.5);
    EXPECT_EQ(rows.first().value(u"zqgmrq"_s).toString(), u"2008年5月"_s);
    Session elsewhere = session;
    elsewhere.CurUnitCode = u"U2"_s;
    EXPECT_TRUE(InvestmentRows(db(), elsewhere.unitScope()).isEmpty());

    const QString id = rows.first().value(u"id"_s).toString();
    EXPECT_EQ(refusal([&] { ChangeInvestment(db(), session.unitScope(), {}, {}, typed); }), u"请选择要修改的记录！"_s);
    typed.insert(u"zms"_s, u"五万"_s);
    EXPECT_EQ(refusal([&] { ChangeInvestment(db(), session.unitScope(), id, rows.first(), typed); }),
              u"起初金额不是有效的金额：五万"_s);
    // The id and the row are right and only the scope is wrong, so the unit alone causes this
    // refusal.
    EXPECT_EQ(refusal([&] { ChangeInvestment(db(), elsewhere.unitScope(), id, rows.first(), {}); }),
              UnitScope::outOfScopeText());
    typed.insert(u"zms"_s, u"60000"_s);
    typed.insert(u"bdyy"_s, u"追加投资"_s);
    ChangeInvestment(db(), session.unitScope(), id, rows.first(), typed);
    // value(0) gives an empty map if the list is empty, so the checks below fail without an
    // invalid access.
    const QVariantMap changed = InvestmentRows(db(), session.unitScope()).value(0);
    EXPECT_DOUBLE_EQ(changed.value(u"zms"_s).toDouble(), 60000);
    EXPECT_EQ(changed.value(u"bdyy"_s).toString(), u"追加投资"_s);
    // The changed values do not contain the unit's name, and the change leaves the stored one
    // alone.
    EXPECT_EQ(changed.value(u"dwname"_s).toString(), rows.first().value(u"dwname"_s).toString());

    // the row as listed before the change is stale
    EXPECT_EQ(refusal([&] { DeleteInvestment(db(), session.unitScope(), id, rows.first()); }), ChangedByOtherText());
    EXPECT_EQ(refusal([&] { DeleteInvestment(db(), session.unitScope(), {}, {}); }), u"请选择要删除的记录！"_s);
    // Uses the row listed after the change; the earlier one was refused as stale just above.
    DeleteInvestment(db(), session.unitScope(), id, changed);
    EXPECT_EQ(count(u"dwtzqk6"_s), 0);
}

}  // namespace
}  // namespace quorin::leases
