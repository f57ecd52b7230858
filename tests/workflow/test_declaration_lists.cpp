#include <gtest/gtest.h>

#include <QSet>

#include "BarredUnit.h"
#include "WorkflowDb.h"
#include "workflow/logic/DeclarationLists.h"

namespace quorin::workflow::test {

using namespace Qt::StringLiterals;

// Documents of U1 and of U2 below it (the picked units) and of U3 outside the pick; the operator
// picks U1 with the units below it.
class DeclarationLists : public WorkflowDb {
protected:
    void SetUp() override
    {
        WorkflowDb::SetUp();
        seedUnitLibrary();
        db().execute(u"delete from n_yearbbmxb"_s);
        PickDeclarationUnits(db(), session, u"U1"_s, picked);
    }
    ScratchRun picked;   // the window's pick
    // One declared asset row of a document.
    static void declare(const QString &number, const QString &state, const QVariantMap &more = {})
    {
        QVariantMap row{{u"yl1"_s, number},        {u"yl2"_s, u"2024-03-01"_s}, {u"yl3"_s, state},
                        {u"yl4"_s, u"损坏"_s},      {u"dwbm"_s, u"U1"_s},        {u"dwname"_s, u"第一中学"_s},
                        {u"code"_s, u"通用设备"_s}, {u"state"_s, u"报废"_s},     {u"num"_s, 1},
                        {u"price"_s, 25000},       {u"jz"_s, 100}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            row.insert(it.key(), it.value());
        assets::test::InsertRow(db(), u"dfixlose"_s, row);
    }
    QList<QVariantMap> page(DeclarationPage p, const DeclarationFilter &filter = {}) const
    {
        return DeclarationPageList(picked, session.unitScopeOfVisibleUnits(), p, filter).rows(db());
    }
    QSet<QString> numbersOn(DeclarationPage p, const DeclarationFilter &filter = {}) const
    {
        QSet<QString> numbers;
        for (const QVariantMap &row : page(p, filter))
            numbers << row.value(u"yl1"_s).toString();
        return numbers;
    }
};

// Every state lands on its page, one row per document: a document made in the editor and not
// reviewed yet waits for the supervising department too; the platform's approval is on no page.
TEST_F(DeclarationLists, EachPageListsItsStatesOneRowPerDocument)
{
    const struct {
        const char16_t *state;
        int page;   // -1: none
    } cases[] = {
        {u"待审批", 0},       {u"等待主管审核", 0},   {u"处置申报", 0},         {u"等待管理局审批", 1},
        {u"审核通过", 2},     {u"审批通过", -1},       {u"主管审核不通过", 3},   {u"管理局审核不通过", 3},
        {u"审批不通过", 3},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString number = u"D"_s + QString::number(++n);
        declare(number, QString::fromUtf16(c.state));
        declare(number, QString::fromUtf16(c.state), {{u"num"_s, 2}, {u"price"_s, 5000}});
    }
    const QList<DeclarationPage> pages = {DeclarationPage::AwaitingSupervisor, DeclarationPage::AwaitingBureau,
                                          DeclarationPage::Approved, DeclarationPage::Refused};
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(DeclarationPageCaption(pages[p]).toStdString());
        QSet<QString> expected;
        n = 0;
        for (const auto &c : cases) {
            ++n;
            if (c.page == p)
                expected << u"D"_s + QString::number(n);
        }
        const auto rows = page(pages[p]);
        EXPECT_EQ(rows.size(), expected.size());
        EXPECT_EQ(numbersOn(pages[p]), expected);
        for (const QVariantMap &row : rows) {
            EXPECT_DOUBLE_EQ(row.value(u"znum"_s).toDouble(), 3);
            EXPECT_DOUBLE_EQ(row.value(u"zje"_s).toDouble(), 3);   // 30000 yuan in ten thousands
            EXPECT_EQ(row.value(u"xxc"_s).toString(), u"详细"_s);
            EXPECT_EQ(row.value(u"sh"_s).toString(), p < 2 ? u"审核"_s : u"反审"_s);
        }
    }
}

// The filters: category, unit name and kind anywhere in their columns, typed wildcards taken as
// text; the review dates include both ends and drop documents not reviewed yet; the approval
// number on the approved page; units outside the pick never.
TEST_F(DeclarationLists, TheFiltersNarrowThePage)
{
    declare(u"A"_s, u"等待主管审核"_s, {{u"optiondate"_s, u"2024-05-01"_s}});
    declare(u"B"_s, u"等待主管审核"_s, {{u"optiondate"_s, u"2024-05-31"_s}, {u"code"_s, u"家具及其他"_s}});
    declare(u"C"_s, u"等待主管审核"_s, {{u"state"_s, u"报损"_s}, {u"dwbm"_s, u"U2"_s}, {u"dwname"_s, u"第二中学"_s}});
    declare(u"D"_s, u"等待主管审核"_s, {{u"dwbm"_s, u"U3"_s}, {u"dwname"_s, u"第三中学"_s}});
    declare(u"E"_s, u"审核通过"_s, {{u"wh"_s, u"财资[2024]12号"_s}});
    declare(u"F"_s, u"审核通过"_s, {{u"wh"_s, u"财资[2024]13号"_s}});

    const auto filter = [](auto set) {
        DeclarationFilter f;
        set(f);
        return f;
    };
    const DeclarationPage first = DeclarationPage::AwaitingSupervisor;
    EXPECT_EQ(numbersOn(first), (QSet<QString>{u"A"_s, u"B"_s, u"C"_s}));
    EXPECT_EQ(numbersOn(first, filter([](DeclarationFilter &f) { f.category = u"家具"_s; })), QSet<QString>{u"B"_s});
    EXPECT_EQ(numbersOn(first, filter([](DeclarationFilter &f) { f.unitName = u"第二"_s; })), QSet<QString>{u"C"_s});
    EXPECT_EQ(numbersOn(first, filter([](DeclarationFilter &f) { f.unitName = u"%"_s; })), QSet<QString>{});
    EXPECT_EQ(numbersOn(first, filter([](DeclarationFilter &f) { f.kind = u"报损"_s; })), QSet<QString>{u"C"_s});
    EXPECT_EQ(numbersOn(first, filter([](DeclarationFilter &f) {
                  f.from = QDate(2024, 5, 1);
                  f.to = QDate(2024, 5, 31);
              })),
              (QSet<QString>{u"A"_s, u"B"_s}));
    EXPECT_EQ(numbersOn(first, filter([](DeclarationFilter &f) {
                  f.from = QDate(2024, 5, 2);
                  f.to = QDate(2024, 5, 30);
              })),
              QSet<QString>{});
    EXPECT_EQ(numbersOn(DeclarationPage::Approved, filter([](DeclarationFilter &f) { f.approvalNumber = u"13"_s; })),
              QSet<QString>{u"F"_s});
    // another pick: U2 alone
    PickDeclarationUnits(db(), session, u"U2"_s, picked);
    EXPECT_EQ(numbersOn(first), QSet<QString>{u"C"_s});
}

// The approved page sets the annual report's disposals of the same approval number beside the
// document (ten thousands of yuan, rounded to cents) and their difference; a short approval number
// finds none.
TEST_F(DeclarationLists, TheApprovedPageComparesTheAnnualReport)
{
    declare(u"E"_s, u"审核通过"_s, {{u"wh"_s, u"财资[2024]12号"_s}, {u"price"_s, 30000}});
    declare(u"S"_s, u"审核通过"_s, {{u"wh"_s, u"财12"_s}, {u"price"_s, 30000}});
    // four characters but six bytes: an approval number
    declare(u"M"_s, u"审核通过"_s, {{u"wh"_s, u"财字12"_s}, {u"price"_s, 30000}});
    for (const auto &[number, amount] : {std::pair{u"财资[2024]12号"_s, 12345.0}, std::pair{u"财资[2024]12号"_s, 5000.0},
                                         std::pair{u"财12"_s, 30000.0}, std::pair{u"财字12"_s, 20000.0}}) {
        assets::test::InsertRow(db(), u"n_yearbbmxb"_s,
                                {{u"comid"_s, u"U1"_s}, {u"批准文号"_s, number}, {u"数量"_s, 1}, {u"账面价值"_s, amount}});
    }
    QHash<QString, QVariantMap> rows;
    for (const QVariantMap &row : page(DeclarationPage::Approved))
        rows.insert(row.value(u"yl1"_s).toString(), row);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_DOUBLE_EQ(rows[u"E"_s].value(u"nnum"_s).toDouble(), 2);
    EXPECT_NEAR(rows[u"E"_s].value(u"nprice"_s).toDouble(), 1.73, 1e-9);   // 1.23 + 0.50
    EXPECT_NEAR(rows[u"E"_s].value(u"ce"_s).toDouble(), 1.27, 1e-9);
    EXPECT_TRUE(rows[u"S"_s].value(u"nnum"_s).isNull());
    EXPECT_TRUE(rows[u"S"_s].value(u"nprice"_s).isNull());
    EXPECT_NEAR(rows[u"S"_s].value(u"ce"_s).toDouble(), 3, 1e-9);
    EXPECT_DOUBLE_EQ(rows[u"M"_s].value(u"nnum"_s).toDouble(), 1);
    EXPECT_NEAR(rows[u"M"_s].value(u"ce"_s).toDouble(), 1, 1e-9);
    // the other pages leave the comparison empty
    declare(u"W"_s, u"等待主管审核"_s, {{u"wh"_s, u"财资[2024]12号"_s}});
    EXPECT_TRUE(page(DeclarationPage::AwaitingSupervisor).value(0).value(u"nnum"_s).isNull());
}

// The approval query lists every declared row of the picked units, whatever its state.
TEST_F(DeclarationLists, TheApprovalQueryListsEveryRowOfThePick)
{
    declare(u"A"_s, u"待审批"_s);
    declare(u"A"_s, u"待审批"_s, {{u"fixtureno"_s, u"2"_s}});
    declare(u"B"_s, u"审批通过"_s, {{u"dwbm"_s, u"U2"_s}});
    declare(u"C"_s, u"审核通过"_s, {{u"dwbm"_s, u"U3"_s}});
    const auto rows = ApprovalQueryList(picked, session.unitScopeOfVisibleUnits()).rows(db());
    QStringList numbers;
    for (const QVariantMap &row : rows)
        numbers << row.value(u"yl1"_s).toString();
    EXPECT_EQ(numbers, (QStringList{u"A"_s, u"A"_s, u"B"_s}));
}

// A barred unit's documents stay out of every page and the approval query, even when an earlier pick
// of the operator holds the unit, and the finance-level pass leaves them as they are.
TEST_F(DeclarationLists, ABarredUnitsDocumentsAreNeverReached)
{
    const Session barred = assets::test::SeedBarredUnitWorld(db(), session);
    for (const auto &[unit, number] : {std::pair{u"U1"_s, u"OWN1"_s}, std::pair{u"BU"_s, u"BAR1"_s}}) {
        for (const QString &state : {u"等待主管审核"_s, u"等待管理局审批"_s, u"审核通过"_s, u"主管审核不通过"_s}) {
            declare(number + state, state, {{u"dwbm"_s, unit}, {u"dwname"_s, unit == u"BU"_s ? u"禁区"_s : u"第一中学"_s},
                                            {u"yl5"_s, u"1"_s}, {u"czje"_s, 1e9}});
        }
    }
    db().execute(u"insert into lsh (runid, djh, lsh) values (?, ?, 'BU')"_s, {picked.id, barred.CurUserID});
    QList<assets::test::BarredUnitCase> cases;
    for (DeclarationPage p : {DeclarationPage::AwaitingSupervisor, DeclarationPage::AwaitingBureau,
                              DeclarationPage::Approved, DeclarationPage::Refused}) {
        cases.append({DeclarationPageCaption(p),
                      [this, p](const db::Database &d, const Session &, const UnitScope &sc) {
                          return assets::test::TextsOf(d, DeclarationPageList(picked, sc, p, {}));
                      },
                      {}});
    }
    cases.append({u"报废审批查询"_s, [this](const db::Database &d, const Session &, const UnitScope &sc) {
                      return assets::test::TextsOf(d, ApprovalQueryList(picked, sc));
                  }, {}});
    cases.append({u"审批级别"_s, {}, [](const db::Database &d, const Session &, const UnitScope &sc) {
                      RunFinanceLevelPass(d, sc);
                  }});
    for (const assets::test::BarredUnitCase &c : cases)
        assets::test::CheckBarredUnitCase(db(), barred, c, {u"dfixlose"_s});
    assets::test::ClearBarredUnitWorld(db());
}

}  // namespace quorin::workflow::test
