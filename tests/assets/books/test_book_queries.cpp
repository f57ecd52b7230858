// The book queries, the property account and the acceptance prints as their logic gives them: the
// cards each lists (live ones of the chosen units), criteria compared as numbers and texts as typed,
// composed conditions kept inside the live-card filter, the account's total row, and the laid-out
// account, acceptance list and cards.

#include <gtest/gtest.h>

#include "BooksDb.h"
#include "assets/books/logic/BookAcceptance.h"
#include "assets/books/logic/BookAccount.h"
#include "assets/books/logic/BookQueries.h"
#include "assets/common/logic/UnitSelection.h"
#include "core/data/Refusal.h"
#include "core/data/Units.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"

namespace quorin::books::test {

using namespace Qt::StringLiterals;

namespace {

// The tests store cards, run a query over the units the session may see, and compare card numbers
// in the order listed, so sorting is checked along with filtering. The integrated query also needs
// a stored choice of units, which must be saved first and is then added to its criteria; the
// combined query takes composed conditions on dictionary fields and no such choice. The account
// copies cards into a run that is read and then ended, and the acceptance rows go through the
// layout engine to be checked as text.
class BookQueriesTest : public BooksDb {
protected:
    static QStringList codes(const ListQuery &list)
    {
        QStringList found;
        for (const QVariantMap &row : list.rows(db()))
            found << row.value(u"code"_s).toString();
        return found;
    }

    ScratchRun chosen;   // the window's choice of units
    // Has to run before an integrated query, which reads what is saved here. ASSERT_TRUE needs a
    // function that returns void, and on failure it leaves this helper only.
    void selectUnits(const QStringList &units) { ASSERT_TRUE(SaveCheckedUnits(db(), session, units, chosen)); }
    // Works on a copy and takes chosen as it is at the time of the call, so criteria built before
    // a new selection still get the current one.
    IntegratedCriteria withChoice(IntegratedCriteria criteria = {}) const
    {
        criteria.chosen = chosen;
        return criteria;
    }

    // A card must pass both limits, the visible units of the session and the stored choice.
    QStringList integrated(const IntegratedCriteria &criteria = {}) const
    {
        return codes(IntegratedList(session, session.unitScopeOfVisibleUnits(), withChoice(criteria)));
    }

    // Starts a new, empty set each time, so no condition carries over between queries.
    assets::QueryConditions conditions() const { return assets::QueryConditions(BookConditionRules()); }
    // Looks the field up in the stored dictionary, as conditions are built on its entries. A
    // missing name is recorded as a failure and an empty field returned, since FAIL cannot be used
    // in a function that returns a value.
    assets::QueryField field(const QString &name) const
    {
        for (const assets::QueryField &f : assets::QueryFieldsOf(db(), kBookFieldsTable))
            if (f.fieldName == name)
                return f;
        ADD_FAILURE() << "no dictionary field " << name.toStdString();
        return {};
    }
    QStringList combined(const assets::QueryConditions &c) const
    {
        return codes(CombinedBooks(session.unitScopeOfVisibleUnits(), c));
    }
};

TEST_F(BookQueriesTest, IntegratedQueryListsTheLiveBooksOfTheChosenUnitsByUnitAndNumber)
{
    // Stored out of number order, so the ascending result has to come from the query's own
    // sorting. 20220009 has the lowest number of all but belongs to the second unit, and its last
    // place shows that the unit is sorted before the number.
    storeBook(u"20230002"_s, u"U1"_s, {{"dwname", u"1中"_s}});
    storeBook(u"20230001"_s, u"U1"_s, {{"dwname", u"1中"_s}});
    storeBook(u"20230003"_s, u"U1"_s, {{"dwname", u"1中"_s}, {"state", u"1"_s}});
    storeBook(u"20230004"_s, u"U1"_s, {{"dwname", u"1中"_s}, {"state", u"4"_s}});
    storeBook(u"20220009"_s, u"U2"_s, {{"dwname", u"2中"_s}});
    storeBook(u"20230008"_s, u"U3"_s, {{"dwname", u"0中"_s}});   // not chosen
    selectUnits({u"U1"_s, u"U2"_s});
    EXPECT_EQ(integrated(), (QStringList{u"20230001"_s, u"20230002"_s, u"20220009"_s}));
    const BookTotals totals = IntegratedTotals(db(), session, session.unitScopeOfVisibleUnits(), withChoice());
    // Three listed cards with the fixture's default of 2 copies worth 60 each: 6 copies and 180.
    EXPECT_EQ(IntegratedStatusText(totals), u"  合计记录数: 3  合计数量: 6.00  合计金额: 180.00"_s);
    // a click on a unit lists its live cards, whatever the selection
    EXPECT_EQ(codes(UnitBooksList(session.unitScopeOfVisibleUnits(), u"U3"_s)), QStringList{u"20230008"_s});
    // U1 holds four cards, but those in state 1 and state 4 do not count.
    EXPECT_EQ(UnitBooksTotals(db(), session.unitScopeOfVisibleUnits(), u"U1"_s).count, 2);
    // a choice of no unit lists nothing
    EXPECT_FALSE(assets::SelectUnits(db(), session, {true, {}, {}}, chosen));
    // The refused selection has still replaced the earlier choice: the list is empty and does not
    // fall back to U1 and U2 or to every visible unit.
    EXPECT_TRUE(integrated().isEmpty());
}

TEST_F(BookQueriesTest, IntegratedCriteriaCompareValuesAsNumbersAndTextsAsTyped)
{
    // The four amounts share their first digits, so "= 30" would also bring in 300 or 30.5 if only
    // the beginning were compared. The registration dates 2024-01-01 and 2024-12-31 sit exactly on
    // the ends of the period used below, and 2025-01-01 is one day past it.
    storeBook(u"20230001"_s, u"U1"_s, {{"total", 30.0}, {"classifyno", u"851000"_s}, {"optiondate", u"2024-01-01"_s}});
    storeBook(u"20230002"_s, u"U1"_s, {{"total", 300.0}, {"classifyno", u"851100"_s}, {"name", u"O'Brien 50%"_s}});
    storeBook(u"20230003"_s, u"U1"_s, {{"total", 30.5}, {"classifyno", u"851001"_s}, {"optiondate", u"2024-12-31"_s}});
    storeBook(u"20230004"_s, u"U1"_s, {{"total", 3000.0}, {"name", u"O'Brien 500"_s}, {"optiondate", u"2025-01-01"_s}});
    selectUnits({u"U1"_s});
    const auto value = [](const QString &op, const QString &amount) {
        IntegratedCriteria c;
        c.byValue = true;
        c.valueOperator = op;
        c.value = amount;
        return c;
    };
    // All six digits count, the zeros at the end too: neither 851001 nor 851100 is listed for
    // 851000.
    IntegratedCriteria classed;
    classed.classifyNo = u"851000"_s;
    // Starts inside the name, so the match may begin anywhere in it. Were the percent sign taken
    // as a wildcard, "O'Brien 500" would be found as well.
    IntegratedCriteria named;
    named.name = u"'Brien 50%"_s;
    IntegratedCriteria dated;
    dated.byDate = true;
    dated.startDate = u"2024-01-01"_s;
    dated.endDate = u"2024-12-31"_s;
    // The amount " 300 " has blanks around it on purpose: they are ignored, and the comparison is
    // the same as for 300.
    const struct {
        const char *what;
        IntegratedCriteria criteria;
        QStringList listed;
    } cases[] = {
        {"value = 30", value(u"="_s, u"30"_s), {u"20230001"_s}},
        {"value >= 30.5", value(u">="_s, u"30.5"_s), {u"20230002"_s, u"20230003"_s, u"20230004"_s}},
        {"value < 300", value(u"<"_s, u" 300 "_s), {u"20230001"_s, u"20230003"_s}},
        {"value <> 300", value(u"<>"_s, u"300"_s), {u"20230001"_s, u"20230003"_s, u"20230004"_s}},
        {"class 851000 is a prefix of six digits", classed, {u"20230001"_s}},
        {"a quote and a percent sign as typed", named, {u"20230002"_s}},
        {"registration dates, both ends included", dated, {u"20230001"_s, u"20230003"_s}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(integrated(c.criteria), c.listed) << c.what;

    // An amount left empty is refused once the value criterion is switched on, not skipped, and an
    // operator outside the accepted ones is refused under its own field name.
    const struct {
        IntegratedCriteria criteria;
        const char *field;
    } refused[] = {{value(u">"_s, u"abc"_s), "edValue"},
                   {value(u">"_s, QString()), "edValue"},
                   {value(u"like"_s, u"3"_s), "cboOperator"}};
    for (const auto &r : refused) {
        try {
            integrated(r.criteria);
            ADD_FAILURE() << r.field;
        } catch (const Refusal &e) {
            EXPECT_EQ(e.field(), QString::fromLatin1(r.field));
        }
    }
    // February never has 30 days, so the text has the form of a date but names none. The cases
    // above hold their own copy of these criteria and are not affected.
    dated.endDate = u"2024-02-30"_s;
    EXPECT_THROW(integrated(dated), Refusal);
}

// In SQL "and" binds tighter than "or", so the live-card filter would apply to the first name
// alone if the conditions were not bracketed as a whole; the disposed 水浒传 and the unaccepted 三国演义
// would then be listed.
TEST_F(BookQueriesTest, CombinedQueryKeepsEveryConditionInsideTheLiveCardFilter)
{
    storeBook(u"20230001"_s, u"U1"_s, {{"name", u"红楼梦"_s}});
    storeBook(u"20230002"_s, u"U1"_s, {{"name", u"水浒传"_s}, {"total", 90.0}});
    storeBook(u"20230003"_s, u"U1"_s, {{"name", u"水浒传"_s}, {"state", u"1"_s}});   // disposed
    storeBook(u"20230004"_s, u"U2"_s, {{"name", u"三国演义"_s}, {"state", u"4"_s}});  // not yet accepted
    assets::QueryConditions c = conditions();
    c.add(field(u"name"_s), u"="_s, u"红楼梦"_s, assets::Relation::And);
    c.add(field(u"name"_s), u"="_s, u"水浒传"_s, assets::Relation::Or);
    c.add(field(u"name"_s), u"="_s, u"三国演义"_s, assets::Relation::Or);
    EXPECT_EQ(combined(c), (QStringList{u"20230001"_s, u"20230002"_s}));
    const BookTotals totals = CombinedTotals(db(), session.unitScopeOfVisibleUnits(), c);
    // Two cards of 2 copies each, worth 60 and 90.
    EXPECT_EQ(CombinedStatusText(totals), u"合计数量(册):4  合计金额(元):150"_s);

    // the operator's brackets group within the conditions
    assets::QueryConditions grouped = conditions();
    // The relation joins a condition to the one before it. Without brackets this reads (total < 70
    // and 红楼梦) or 水浒传, and the second card gets in by its name in spite of its total of 90.
    grouped.add(field(u"total"_s), u"<"_s, u"70"_s, assets::Relation::And);
    grouped.add(field(u"name"_s), u"="_s, u"红楼梦"_s, assets::Relation::And);
    grouped.add(field(u"name"_s), u"="_s, u"水浒传"_s, assets::Relation::Or);
    EXPECT_EQ(combined(grouped), (QStringList{u"20230001"_s, u"20230002"_s}));
    // Positions count from 0, so the brackets enclose the two names. The query becomes total < 70
    // and (红楼梦 or 水浒传), and 90 keeps the second card out.
    grouped.openParenthesis(1);
    grouped.closeParenthesis({2});
    EXPECT_EQ(combined(grouped), QStringList{u"20230001"_s});
}

TEST_F(BookQueriesTest, CombinedValuesAreFoundAsTypedAndDepartmentsByTheirCode)
{
    storeBook(u"20230001"_s, u"U1"_s, {{"name", u"It's 100%"_s}, {"office", u"00002.财务处"_s}});
    storeBook(u"20230002"_s, u"U1"_s, {{"name", u"Its 100"_s}});
    // The second card keeps the fixture's default department, which the third case finds under
    // 00001. With ">" the code 00000 lies below both departments, so both cards are listed.
    const struct {
        const char *field;
        const char16_t *op;
        const char16_t *value;
        QStringList listed;
    } cases[] = {
        {"name", u"=", u"It's 100%", {u"20230001"_s}},
        {"name", u"<>", u"It's 100%", {u"20230002"_s}},
        {"office", u"=", u"00001.办公室", {u"20230002"_s}},
        {"office", u">", u"00000.本单位", {u"20230001"_s, u"20230002"_s}},
        {"num", u"<=", u"2", {u"20230001"_s, u"20230002"_s}},
    };
    for (const auto &k : cases) {
        assets::QueryConditions c = conditions();
        c.add(field(QString::fromLatin1(k.field)), QString::fromUtf16(k.op), QString::fromUtf16(k.value), assets::Relation::And);
        EXPECT_EQ(combined(c), k.listed) << k.field;
    }
    // a number field compared with no number, and no condition at all, are refused
    assets::QueryConditions wrong = conditions();
    // Adding the condition succeeds; the value is refused only when the query is put together. An
    // empty operator, by contrast, is refused by add itself.
    wrong.add(field(u"total"_s), u"="_s, u"abc"_s, assets::Relation::And);
    EXPECT_THROW(combined(wrong), Refusal);
    // Without conditions the query is refused, so it cannot be used to list every card.
    EXPECT_THROW(combined(conditions()), Refusal);
    EXPECT_THROW(conditions().add(field(u"name"_s), QString(), u"x"_s, assets::Relation::And), Refusal);
}

TEST_F(BookQueriesTest, AccountCopiesTheChosenCardsByNumberAndClosesWithTheTotalRow)
{
    storeBook(u"20230003"_s, u"U1"_s, {{"office", u"00001.办公室"_s}, {"classify", u"外文图书"_s}});
    storeBook(u"20230001"_s, u"U2"_s, {{"office", u"00002.财务处"_s}, {"optiondate", u"2024-05-01"_s}});
    storeBook(u"20230002"_s, u"U1"_s, {{"state", u"4"_s}, {"num", 1}, {"total", 25.5}});
    storeBook(u"20230004"_s, u"U1"_s, {{"state", u"1"_s}});
    // Each call has a run of its own, whose rows must be read before EndScratchRun removes them. A
    // refused request leaves through the exception and never reaches that clean-up.
    const auto account = [this](const AccountRequest &request, QStringList *names = nullptr) {
        ScratchRun run;
        const AccountTotals totals = RunBookAccount(db(), session, session.unitScopeOfVisibleUnits(), request, run);
        QStringList listed;
        for (const QVariantMap &row : RunRowsList(run, AccountFields()).rows(db())) {
            listed << row.value(u"code"_s).toString();
            if (names)
                *names << row.value(u"name"_s).toString();
        }
        EndScratchRun(db(), run);
        return std::pair{listed, AccountStatusText(totals)};
    };
    QStringList names;
    // An empty request takes the live cards of all visible units. They come by number across
    // units, U2's 20230001 before U1's 20230003, and the total row adds up 2 + 2 copies and 60 +
    // 60.
    auto [all, status] = account({}, &names);
    EXPECT_EQ(all, (QStringList{u"20230001"_s, u"20230003"_s, u"    "_s}));
    EXPECT_EQ(names.last(), u"合计："_s);
    EXPECT_EQ(status, u"总计数量：  4 ;  总计金额： 120元."_s);

    // This switch replaces the live cards by those in state 4; it does not add them to the list.
    AccountRequest notAccepted;
    notAccepted.notAccepted = true;
    EXPECT_EQ(account(notAccepted).first, (QStringList{u"20230002"_s, u"    "_s}));

    AccountRequest department;
    department.byDepartment = true;
    department.department = u"00002.财务处"_s;
    EXPECT_EQ(account(department).first, (QStringList{u"20230001"_s, u"    "_s}));
    department.department = u"00000.本单位"_s;   // the unit itself: every department
    // Two live cards and the total row.
    EXPECT_EQ(account(department).first.size(), 3);

    AccountRequest typed;
    typed.byType = true;
    typed.type = u"外文图书"_s;
    EXPECT_EQ(account(typed).first, (QStringList{u"20230003"_s, u"    "_s}));

    // A period of a single day still finds the card of that day, so both ends are included.
    AccountRequest period;
    period.byPeriod = true;
    period.startDate = u"2024-05-01"_s;
    period.endDate = u"2024-05-01"_s;
    EXPECT_EQ(account(period).first, (QStringList{u"20230001"_s, u"    "_s}));
    period.startDate = u"2025-01-01"_s;
    period.endDate = u"2025-12-31"_s;
    // With no card found the total row is still written, but its figures are left blank and not
    // shown as 0.
    EXPECT_EQ(account(period), (std::pair{QStringList{u"    "_s}, u"总计数量：   ;  总计金额： 元."_s}));

    // The criterion is switched on with nothing chosen for it; this has to be refused, as dropping
    // it would silently give the account of everything.
    AccountRequest noDepartment;
    noDepartment.byDepartment = true;
    AccountRequest noType;
    noType.byType = true;
    for (const auto &[request, message] : {std::pair{noDepartment, u"请选择部门！"_s}, std::pair{noType, u"请选择类别！"_s}}) {
        try {
            account(request);
            ADD_FAILURE() << message.toStdString();
        } catch (const Refusal &e) {
            EXPECT_EQ(e.message(), message);
        }
    }
    // Also covers the two refused requests, which ended no run: they must have been stopped before
    // any row was written.
    EXPECT_EQ(count(u"booksls"_s), 0);
}

TEST_F(BookQueriesTest, AcceptanceCardsAreTheCurrentUnitsLiveOnesByDateOrNumberText)
{
    storeBook(u"9"_s, u"U1"_s, {{"optiondate", u"1999-12-25"_s}});
    storeBook(u"10"_s, u"U1"_s, {{"optiondate", u"2024-01-01"_s}});
    storeBook(u"11"_s, u"U1"_s, {{"optiondate", u"2024-01-01"_s}, {"state", u"1"_s}});
    storeBook(u"12"_s, u"U2"_s, {{"optiondate", u"2024-01-01"_s}});
    BookAcceptanceSelection dates;
    dates.startDate = u"1999-12-25"_s;
    dates.endDate = u"2024-01-01"_s;
    // The expected order is by date, 1999 before 2024; by the text of the number "10" would come
    // first.
    EXPECT_EQ(codes(BookAcceptanceCards(session.unitScope(), dates)), (QStringList{u"9"_s, u"10"_s}));
    // "11" and "12" fall in this range too and are left out for their state and their unit.
    BookAcceptanceSelection numbers;
    numbers.byNumbers = true;
    numbers.firstNumber = u"1"_s;
    numbers.lastNumber = u"5"_s;   // "10" sorts before "5", "9" after it
    EXPECT_EQ(codes(BookAcceptanceCards(session.unitScope(), numbers)), QStringList{u"10"_s});
    // The exception comes from building the list, before any row is read.
    dates.endDate = u"2024-13-01"_s;
    EXPECT_THROW(BookAcceptanceCards(session.unitScope(), dates), Refusal);
}

TEST_F(BookQueriesTest, AcceptanceListAndCardsAreLaidOutPerBook)
{
    storeBook(u"20230001"_s, u"U1"_s,
              {{"zd2", u"二楼书库"_s}, {"username", u"张采购"_s}, {"depotno", u"李验收"_s}, {"field4", u"初中部"_s},
               {"voucher", u"凭-7"_s}, {"abstract", u"赠书"_s}});
    // The office is a code and a dot with no name after it, the case in which the printed
    // department stays empty.
    storeBook(u"20230002"_s, u"U1"_s, {{"office", u"00001."_s}, {"num", 3}, {"total", 45.0}, {"price", 15.0}});
    // Selects by number, the dates left empty: as texts both numbers lie between "2023" and
    // "2024".
    const QList<QVariantMap> rows = BookAcceptanceCards(session.unitScope(), {true, {}, {}, u"2023"_s, u"2024"_s}).rows(db());
    const report::ReportTable data = report::ReportTable::fromMaps(rows);

    // The 105 is the sum of the default 60 of the first card and the 45 of the second.
    const QString list = report::layoutReport(BookAcceptanceListLayout(u"单位：第一中学"_s), data).toPlainText();
    for (const QString &text : {u"固定资产验收清单"_s, u"单位：第一中学"_s, u"设备编号"_s, u"资料类型"_s, u"中文图书"_s, u"册"_s,
                                u"二楼书库"_s, u"合计数量："_s, u"合计金额："_s, u"105"_s, u"填单："_s, u"打印时间："_s})
        EXPECT_TRUE(list.contains(text)) << text.toStdString();
    EXPECT_FALSE(list.contains(u"型号规格"_s));

    const report::LaidOutDocument cards = report::layoutReport(BookCardLayout(u"单位：第一中学"_s), data);
    const QString text = cards.toPlainText();
    EXPECT_EQ(text.count(u"图书管理卡"_s), 2);
    // Shows where each stored column is printed: username under 购 置 人, depotno under 验 收 人 and
    // field4 under 二级部门.
    for (const QString &t : {u"编    号"_s, u"20230001"_s, u"购 置 人"_s, u"张采购"_s, u"验 收 人"_s, u"李验收"_s, u"二级部门"_s,
                             u"初中部"_s, u"领用部门"_s, u"办公室"_s, u"凭-7"_s, u"赠书"_s, u"制表："_s, u"保管："_s})
        EXPECT_TRUE(text.contains(t)) << t.toStdString();
    // the department's name alone, and nothing for an office that holds no name
    EXPECT_FALSE(text.contains(u"00001"_s));
    EXPECT_EQ(text.count(u"办公室"_s), 1);
}

}  // namespace

}  // namespace quorin::books::test
