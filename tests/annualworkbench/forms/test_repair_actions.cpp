// The validation and repair commands as the clerk meets them in the workbench's menus, on a small
// window of our own that places them as the workbench does: the service-code prompt with its
// challenge (answered by the service staff's response, a wrong code, a cancelled box), the code
// prompts of the unit list with their messages, and what the window is asked to load again.
#include <QRegularExpression>

#include "AnnualWorkbenchDb.h"
#include "FakeWorkbenchHost.h"
#include "FormDriver.h"
#include "annualworkbench/forms/WorkbenchHost.h"
#include "annualworkbench/logic/AnnualRepairs.h"
#include "core/data/RowSeals.h"
#include "core/db/Database.h"

namespace quorin::annualworkbench::test {
namespace {

using namespace Qt::StringLiterals;

// The one year the tests work in: the seeded rows carry it and the window shows it, so a command
// that goes by the shown year finds those rows.
const QString kYear = u"2015"_s;

// Each test clicks a menu item on the host and then reads three places: op for the questions and
// messages, the host for its reload and requery counts, and the database for what was written. The
// answers a clerk would type are put in op.texts before the click.
class RepairActionsTest : public AnnualWorkbenchDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        AnnualWorkbenchDb::SetUp();
        startForms(db(), session);
        // Several checks count over a whole table without a unit filter, so rows left from
        // elsewhere would falsify them.
        for (const QString &t : {u"hzfmb_nb"_s, u"hzfmb"_s, u"n_tgroundmxb"_s, u"n_zcfzb"_s})
            db().execute(u"delete from "_s + t);
        // Both unit tables get the same two units, P1 and below it P2, whose level code 001001
        // extends P1's 001.
        for (const QStringList &u : {QStringList{u"P1"_s, u"省教育厅"_s, u"001"_s, u""_s}, {u"P2"_s, u"第一学院"_s, u"001001"_s, u"P1"_s}})
            for (const QString &t : {u"hzfmb_nb"_s, u"hzfmb"_s})
                db().execute(u"insert into "_s + t + u" (dwdm, a7, a1, xx_1, updwdm, a4, nd, tblx) values (?,?,?,?,?,?,?,'填报单位')"_s,
                             {u[0], u[0], u[1], u[2], u[3], u"岭州市东城区人民路1号"_s, kYear});
        // two land rows of one code, stale seals and short addresses
        for (const QString &name : {u"办公用地"_s, u"教学用地"_s})
            assets::test::InsertRow(db(), u"n_tgroundmxb"_s,
                                    {{u"comid"_s, u"P2"_s}, {u"sbnd"_s, kYear}, {u"gdcode"_s, u"TD01"_s}, {u"gdname"_s, name},
                                     {u"groundadd"_s, u"AB"_s}, {u"xa_sh"_s, u"stale"_s}});
        // The only balance-sheet row belongs to P1 while the window shows P2, so a seal that holds
        // here afterwards proves that a command reached beyond the shown unit.
        assets::test::InsertRow(db(), u"n_zcfzb"_s,
                                {{u"comid"_s, u"P1"_s}, {u"sb_year"_s, kYear}, {u"arow_1"_s, 1}, {u"name_1"_s, u"流动资产"_s},
                                 {u"xa_sh"_s, u"stale"_s}});
        host = std::make_unique<FakeWorkbenchHost>(context());
        host->shownYear = kYear;
        host->frame.setObjectName(u"frm_cqnb"_s);
        host->place(RepairActions());
        host->unit.record = {{u"dwdm"_s, u"P2"_s}, {u"a7"_s, u"P2"_s}, {u"a1"_s, u"第一学院"_s}, {u"xx_1"_s, u"001001"_s}};
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the host was built on the context of the
        // started forms, so it goes before they stop.
        host.reset();
        stopForms();
        AnnualWorkbenchDb::TearDown();
    }

    // The service staff read out the response to the challenge the prompt shows.
    void answerWithTheResponse()
    {
        // Replaces the prompt for this host only, and op.texts is not consulted while it is in
        // place. It has to note the question in op itself for a test to see it there.
        host->context().prompts.askText = [this](QWidget *, const QString &title, const QString &prompt, QString &text) {
            op.questions << prompt;
            const QRegularExpressionMatch m = QRegularExpression(u"^请输入验证密码(\\d{8}):$"_s).match(prompt);
            EXPECT_TRUE(m.hasMatch()) << prompt.toStdString();
            EXPECT_EQ(title, u"验证密码"_s);
            EXPECT_EQ(text, m.captured(1)) << "the challenge is the preset answer";
            // The text arrives holding the challenge and leaves holding the response computed from
            // it under the current settings, so no fixed code is written into the test.
            text = QString::number(ServiceResponse(m.captured(1), ServiceCodeSettings::fromSettings()));
            return true;
        };
    }
    QStringList seals() const
    {
        // The order by id keeps two readings comparable element by element.
        QStringList s;
        for (const QVariantMap &row : db().rows(u"select xa_sh from n_tgroundmxb order by id"_s))
            s << row.value(u"xa_sh"_s).toString();
        return s;
    }
    // Recomputes the seals from the rows as stored instead of comparing texts, and returns how
    // many match: 0 with the stale seals of SetUp, 2 once both land rows are sealed.
    int landSealsHolding() const
    {
        int holding = 0;
        for (const QVariantMap &row : db().rows(u"select * from n_tgroundmxb where comid='P2'"_s))
            holding += RowSealHolds(SealedTable::Land, row, u"第一学院"_s, SealMarkers::fromSettings()) ? 1 : 0;
        return holding;
    }

    std::unique_ptr<FakeWorkbenchHost> host;
};

TEST_F(RepairActionsTest, TheCommandsSitInTheMenusOfTheWorkbench)
{
    const QList<std::tuple<const char *, const char16_t *, const char16_t *>> items = {
        {"N1", u"数据验证", u"工具"},         {"N4", u"批量验证", u"工具"},   {"N15", u"自动修复", u"工具/负债表导出"},
        {"N29", u"更新在城状态", u"工具"},    {"N9", u"代码整理", u"工具"},   {"N17", u"修改层次码", u"单位列表"},
        {"N27", u"修改上级代码", u"单位列表"},
    };
    // With the sizes equal and each listed name found below, a command added to RepairActions
    // without an entry here fails the test.
    ASSERT_EQ(RepairActions().size(), items.size());
    for (const auto &[name, caption, place] : items) {
        const QString objectName = QString::fromLatin1(name);
        // Stops the test before the next lines dereference a missing item.
        ASSERT_NE(host->item(objectName), nullptr);
        EXPECT_EQ(host->item(objectName)->text(), QString::fromUtf16(caption)) << name;
        EXPECT_EQ(host->placeOf(objectName), QString::fromUtf16(place)) << name;
    }
}

TEST_F(RepairActionsTest, DataValidationAnsweredByTheServiceStaffSealsTheShownUnit)
{
    answerWithTheResponse();
    // Makes sure the stale seals really fail first; otherwise the count of 2 below would prove
    // nothing about the click.
    ASSERT_EQ(landSealsHolding(), 0);

    ASSERT_TRUE(host->click(u"N1"_s));

    EXPECT_EQ(op.messages, QStringList{u"数据验证完成！"_s});
    EXPECT_EQ(landSealsHolding(), 2) << "both rows of one code";
    EXPECT_EQ(host->reloads, 1);
}

// A wrong code, or a cancelled box (which answers with the challenge), changes nothing: the two
// validations say "验证码错误！", the address repair stops without a word.
TEST_F(RepairActionsTest, AWrongOrCancelledServiceCodeChangesNothing)
{
    // Each case is the item, the typed answers and the expected messages; an empty answer list
    // stands for the cancelled box. The first N4 answer is the accepted one of the next test with
    // one letter added, so a match on the beginning alone would be caught.
    const QList<std::tuple<const char *, QStringList, QStringList>> cases = {
        {"N1", {u"123"_s}, {u"验证码错误！"_s}},
        {"N1", {}, {u"验证码错误！"_s}},
        {"N4", {u"kfo492ptwnx"_s}, {u"验证码错误！"_s}},
        {"N4", {}, {u"验证码错误！"_s}},
        {"N15", {u"999"_s}, {}},
        {"N15", {}, {}},
    };
    const QStringList before = seals();
    for (const auto &[name, typed, told] : cases) {
        op.clear();
        op.texts = typed;
        // A true result says that the item was offered and run, not that the code was accepted: it
        // is true for refused codes as well.
        ASSERT_TRUE(host->click(QString::fromLatin1(name)));
        ASSERT_EQ(op.questions.size(), 1) << name;
        EXPECT_TRUE(op.questions.first().startsWith(u"请输入验证密码"_s)) << name;
        EXPECT_EQ(op.messages, told) << name;
        EXPECT_EQ(seals(), before) << name;
        EXPECT_EQ(db().scalar(u"select count(*) from n_tgroundmxb where groundadd='AB'"_s).toInt(), 2) << name;
    }
    // The host's counter is not touched by op.clear(), so this zero covers all six cases.
    EXPECT_EQ(host->reloads, 0);
}

TEST_F(RepairActionsTest, TheOperationPasswordOpensTheBatchValidationAndTheAddressRepair)
{
    op.texts = {u"kfo492ptwn"_s};
    ASSERT_TRUE(host->click(u"N4"_s));
    EXPECT_EQ(op.messages, QStringList{u"数据验证完成！"_s});
    // The row is P1's although P2 is shown: the batch validation is not limited to the unit in
    // front.
    EXPECT_TRUE(RowSealHolds(SealedTable::BalanceSheet, db().rows(u"select * from n_zcfzb"_s).first(), {}, SealMarkers::fromSettings()));

    op.clear();
    op.texts = {u"kfo492ptwn"_s};
    ASSERT_TRUE(host->click(u"N15"_s));
    EXPECT_EQ(op.messages, QStringList());
    // Equality with the capital followed by AB on both rows also shows that the prefix was added
    // just once. The capital is read from the settings, so the test holds for whichever city is
    // configured.
    EXPECT_EQ(db().scalar(u"select count(*) from n_tgroundmxb where groundadd=?"_s, {CapitalSettings::fromSettings().capital + u"AB"_s}).toInt(),
              2);
    // The count runs through the whole test, taking in both the batch validation and the address
    // repair.
    EXPECT_EQ(host->reloads, 2);
}

TEST_F(RepairActionsTest, TheInCityStatusAndTheCodeTidyingAskNothing)
{
    ASSERT_TRUE(host->click(u"N29"_s));
    EXPECT_EQ(op.questions, QStringList());
    EXPECT_EQ(op.messages, QStringList());
    EXPECT_EQ(db().scalar(u"select count(*) from n_tgroundmxb where is_zrzc=?"_s, {CapitalSettings::fromSettings().outOfCity()}).toInt(), 2);
    EXPECT_EQ(host->reloads, 1);

    ASSERT_TRUE(host->click(u"N9"_s));
    EXPECT_EQ(op.messages, QStringList{u"厅级代码整理完成！"_s});
    // Still the 1 from the in-city update: tidying the codes does not make the window load again.
    EXPECT_EQ(host->reloads, 1);
}

TEST_F(RepairActionsTest, TheLevelCodeIsAskedCheckedAndWrittenForTheUnitRecord)
{
    // Gives each unit as code and level code, such as P2:001001, so one comparison shows both the
    // changed unit and the one that must stay as it was.
    const auto levels = [this] {
        QStringList s;
        for (const QVariantMap &row : db().rows(u"select dwdm, xx_1 from hzfmb_nb where dwdm like 'P%' order by dwdm"_s))
            s << row.value(u"dwdm"_s).toString() + u":"_s + row.value(u"xx_1"_s).toString();
        return s;
    };
    // a cancelled box answers with nothing
    for (const QStringList &typed : {QStringList{}, QStringList{u"12"_s}, QStringList{u"1234"_s}}) {
        op.clear();
        op.texts = typed;
        ASSERT_TRUE(host->click(u"N17"_s));
        EXPECT_EQ(op.questions, QStringList{u"请输入单位层次码："_s});
        // Nothing and 12 are refused as too short, while 1234 is long enough and fails on its
        // format instead.
        EXPECT_EQ(op.messages, QStringList{typed == QStringList{u"1234"_s} ? LevelCodeFormatText() : LevelCodeTooShortText()});
    }
    EXPECT_EQ(levels(), (QStringList{u"P1:001"_s, u"P2:001001"_s}));
    EXPECT_EQ(host->requeries, 0);

    op.clear();
    op.texts = {u"002005"_s};
    ASSERT_TRUE(host->click(u"N17"_s));
    EXPECT_EQ(op.messages, QStringList{u"修改完成！"_s});
    // Only the shown unit P2 changes; P1 keeps 001.
    EXPECT_EQ(levels(), (QStringList{u"P1:001"_s, u"P2:002005"_s}));
    EXPECT_EQ(host->requeries, 1);

    // no unit record open: the item is not offered
    host->unit = {};
    // The click itself fails here, because whether the item is offered is decided from the unit
    // record open at that moment, not when the menu was placed.
    EXPECT_FALSE(host->click(u"N17"_s));
}

TEST_F(RepairActionsTest, TheSuperiorCodeIsAskedCheckedAndWrittenWithoutAWord)
{
    // Eight digits is one short of the limit and the nine below just meet it, so the two answers
    // pin the boundary.
    op.texts = {u"12345678"_s};
    ASSERT_TRUE(host->click(u"N27"_s));
    EXPECT_EQ(op.questions, QStringList{u"请输入上级单位代码："_s});
    EXPECT_EQ(op.messages, QStringList{u"上级单位编码不能小于9位数"_s});
    EXPECT_EQ(host->requeries, 0);

    op.clear();
    op.texts = {u"123456789"_s};
    ASSERT_TRUE(host->click(u"N27"_s));
    EXPECT_EQ(op.messages, QStringList());
    // No unit 123456789 exists in the seeded tables, so the code is checked for its length but
    // need not name a known unit.
    EXPECT_EQ(db().scalar(u"select updwdm from hzfmb_nb where dwdm='P2' and nd=?"_s, {kYear}).toString(), u"123456789"_s);
    EXPECT_EQ(host->requeries, 1);
}

}  // namespace
}  // namespace quorin::annualworkbench::test
