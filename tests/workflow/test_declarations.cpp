#include <gtest/gtest.h>

#include "WorkflowDb.h"
#include "assets/common/logic/CardDisposal.h"
#include "core/data/AssetKinds.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "workflow/logic/ApprovalLimits.h"
#include "workflow/logic/Declarations.h"

namespace quorin::workflow::test {

using namespace Qt::StringLiterals;

namespace {

DeclarationLine Line(const QString &number, const QString &czje = u"50"_s)
{
    DeclarationLine line;
    line.fixtureno = number;
    line.classifyno = u"2010101"_s;
    line.name = u"电脑"_s;
    line.zd2 = u"台"_s;
    line.num = u"1"_s;
    line.zd3 = u"2020-05-01"_s;
    line.price = u"6000"_s;
    line.czje = czje;
    line.state = u"报废"_s;
    return line;
}

NewDeclaration Document(const QList<DeclarationLine> &lines)
{
    NewDeclaration request;
    request.unitCode = u"U1"_s;
    request.unitName = u"第一中学"_s;
    request.date = u"2026-12-01"_s;
    request.category = u"通用设备"_s;
    request.reason = u"损坏"_s;
    request.lines = lines;
    request.created = QDateTime(QDate(2026, 12, 1), QTime(9, 30, 5));
    return request;
}

}  // namespace

class Declarations : public WorkflowDb {
protected:
    void SetUp() override
    {
        WorkflowDb::SetUp();
        db().execute(u"delete from users where userid=?"_s, {session.CurUserID});
    }
    void setGroup(const QString &group)
    {
        db().execute(u"delete from users where userid=?"_s, {session.CurUserID});
        assets::test::InsertRow(db(), u"users"_s,
                                {{u"userid"_s, session.CurUserID}, {u"displayname"_s, session.CurUserName},
                                 {u"groups"_s, group}});
    }
    QString create(const QList<DeclarationLine> &lines = {Line(u"A1"_s)})
    {
        return CreateDeclaration(db(), session.unitScopeOfVisibleUnits(), Document(lines)).number;
    }
    // The parameters' key row with the unit limit given (DwTotal as typed); none: no row.
    void setUnitLimit(const std::optional<QString> &limit)
    {
        db().execute(u"delete from cz_class_total"_s);
        if (limit)
            db().execute(u"insert into cz_class_total (Property, WayType, class, ZgTotal, DwTotal) values (?, ?, ?, '1000', ?)"_s,
                         {LimitKeyProperty(), LimitKeyWayType(), LimitKeyClass(), *limit});
    }
    void setState(const QString &number, const QString &state)
    {
        db().execute(u"update dfixlose set yl3=? where yl1=?"_s, {state, number});
    }
    ReviewOutcome review(const QString &number, ReviewDecision decision, bool passOn, const QString &wh)
    {
        ReviewRequest request;
        request.number = number;
        request.decision = decision;
        request.passOn = passOn;
        request.approvalNumber = wh;
        request.date = u"2026-12-05"_s;
        request.opinion = decision == ReviewDecision::Agree ? u"同意"_s : u"不同意"_s;
        request.loaded = LoadDeclaration(db(), session.unitScopeOfVisibleUnits(), number).rows;
        return ReviewDeclaration(db(), session, session.unitScopeOfVisibleUnits(), request);
    }
};

// A new document takes the moment as its number; a line lacking a required cell is named and left
// out, a blank line passed over; a second document of the same second takes the next free one.
TEST_F(Declarations, ANewDocumentIsNumberedAndKeepsItsOwnNumber)
{
    DeclarationLine noDate = Line(u"A3"_s);
    noDate.zd3.clear();
    const CreatedDeclaration first =
        CreateDeclaration(db(), session.unitScopeOfVisibleUnits(), Document({Line(u"A1"_s), {}, noDate, Line(u"A2"_s)}));
    EXPECT_EQ(first.number, u"2026-12-01 09:30:05"_s);
    EXPECT_EQ(first.saved, 2);
    EXPECT_EQ(first.skipped, QStringList{u"第3 行中资产购置日期不能为空！"_s});

    const QString second = create();
    EXPECT_EQ(second, u"2026-12-01 09:30:06"_s);
    const DeclarationDocument document = LoadDeclaration(db(), session.unitScopeOfVisibleUnits(), first.number);
    ASSERT_EQ(document.rows.size(), 2);
    EXPECT_EQ(document.state, u"待审批"_s);
    EXPECT_EQ(document.head(u"dwbm"_s), u"U1"_s);
    EXPECT_EQ(document.head(u"code"_s), u"通用设备"_s);
    EXPECT_EQ(LevelText(document.level), QString());

    NewDeclaration otherUnit = Document({Line(u"A1"_s)});
    otherUnit.unitCode = u"U9"_s;
    EXPECT_THROW(CreateDeclaration(db(), session.unitScope(), otherUnit), Refusal);
    try {
        CreateDeclaration(db(), session.unitScopeOfVisibleUnits(), Document({noDate}));
        FAIL() << "a document without a complete line was saved";
    } catch (const Refusal &refusal) {
        // the lines passed over say why
        EXPECT_EQ(refusal.message(), u"没有添加数据！\n第1 行中资产购置日期不能为空！"_s);
    }
}

// Each decision at each level, with and without the reviewer's group, as the reserved operator
// "00000", and with approval numbers of five and six GBK bytes.
TEST_F(Declarations, ReviewsFollowTheLevelTheRightAndTheApprovalNumber)
{
    struct Case {
        const char *label;
        QString state;      // the document's state before the review
        QString group;      // the reviewer's groups
        QString user;       // the reviewer's CurUserID (empty: the session's own)
        ReviewDecision decision;
        bool passOn;
        QString wh;
        QString expected;   // the state after, or the refusal
        QString level = {}; // the document's yl5 before the review, when set
    };
    const QString noSupervisorRight = u"您没有主管审核的权限，请与系统管理员联系开通！"_s;
    const QString noBureauRight = u"您没有财政审批的权限，请与系统管理员联系开通！"_s;
    const QList<Case> cases{
        {"supervisor passes on", u"待审批"_s, u"主管审核组"_s, {}, ReviewDecision::Agree, true, {}, u"等待管理局审批"_s},
        {"supervisor approves, 5 bytes", u"等待主管审核"_s, u"主管审核组"_s, {}, ReviewDecision::Agree, false, u"财字1"_s,
         u"批文号不能为空！"_s},
        {"supervisor approves, 6 bytes", u"处置申报"_s, u"主管审核组"_s, {}, ReviewDecision::Agree, false, u"财字12"_s,
         u"审核通过"_s},
        {"supervisor refuses", u"待审批"_s, u"主管审核组"_s, {}, ReviewDecision::Refuse, false, {}, u"主管审核不通过"_s},
        {"supervisor refuses without group", u"待审批"_s, u"财政审批组"_s, {}, ReviewDecision::Refuse, false, {},
         noSupervisorRight},
        {"supervisor agrees without group", u"待审批"_s, {}, {}, ReviewDecision::Agree, true, {}, noSupervisorRight},
        {"bureau approves, 5 bytes", u"等待管理局审批"_s, u"财政审批组"_s, {}, ReviewDecision::Agree, false, u"12345"_s,
         u"批文号不能为空！"_s},
        {"00000 agrees at the supervising level", u"待审批"_s, {}, u"00000"_s, ReviewDecision::Agree, true, {},
         u"等待管理局审批"_s},
        {"00000 agrees at the bureau level", u"等待管理局审批"_s, {}, u"00000"_s, ReviewDecision::Agree, false,
         u"123456"_s, noBureauRight},
        {"bureau approves, 6 bytes", u"等待管理局审批"_s, u"财政审批组"_s, {}, ReviewDecision::Agree, true, u"123456"_s,
         u"审核通过"_s},
        {"bureau refuses", u"等待管理局审批"_s, u"财政审批组"_s, {}, ReviewDecision::Refuse, false, {}, u"管理局审核不通过"_s},
        {"bureau refuses without group", u"等待管理局审批"_s, u"主管审核组"_s, {}, ReviewDecision::Refuse, false, {},
         noBureauRight},
        {"no second review", u"审核通过"_s, u"主管审核组"_s, {}, ReviewDecision::Agree, true, {}, u"该单据已审核，不能再次审核！"_s},
        // above the approval limit the supervising department may only pass the document on
        {"supervisor finishes a document above the limit", u"等待主管审核"_s, u"主管审核组"_s, {}, ReviewDecision::Agree,
         false, u"财字123"_s, u"该单据需要管理局审批，主管部门同意后只能提交上级审批！"_s, u"待审批"_s},
        {"supervisor passes on a document above the limit", u"等待主管审核"_s, u"主管审核组"_s, {}, ReviewDecision::Agree,
         true, {}, u"等待管理局审批"_s, u"待审批"_s},
        {"supervisor refuses a document above the limit", u"等待主管审核"_s, u"主管审核组"_s, {}, ReviewDecision::Refuse,
         false, {}, u"主管审核不通过"_s, u"待审批"_s},
    };
    int second = 0;
    const QString ownUser = session.CurUserID;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        NewDeclaration request = Document({Line(u"A1"_s)});
        request.created = request.created.addSecs(++second * 10);
        const QString number = CreateDeclaration(db(), session.unitScopeOfVisibleUnits(), request).number;
        setState(number, c.state);
        if (!c.level.isEmpty())
            db().execute(u"update dfixlose set yl5=? where yl1=?"_s, {c.level, number});
        session.CurUserID = c.user.isEmpty() ? ownUser : c.user;
        setGroup(c.group);
        QString outcome;
        try {
            outcome = review(number, c.decision, c.passOn, c.wh).document.state;
        } catch (const Refusal &refusal) {
            outcome = refusal.message();
            EXPECT_EQ(LoadDeclaration(db(), session.unitScopeOfVisibleUnits(), number).state, c.state);
        }
        EXPECT_EQ(outcome, c.expected);
    }
    session.CurUserID = ownUser;
}

// What a review writes beside the state: the level, the opinion, the number and the reviewer from
// the login; passing on then brings the document to the bureau.
TEST_F(Declarations, AReviewRecordsTheReviewerOfTheLogin)
{
    const QString number = create();
    setGroup(u"主管审核组"_s);
    const ReviewOutcome passed = review(number, ReviewDecision::Agree, true, {});
    EXPECT_EQ(passed.message, u"该单据已提交上级部门审核！"_s);
    EXPECT_EQ(passed.document.level, u"主管"_s);
    EXPECT_EQ(passed.document.head(u"spr"_s), u"张三"_s);
    EXPECT_EQ(passed.document.head(u"zgshdate"_s), u"2026-12-05"_s);
    EXPECT_EQ(ReviewLevelOf(passed.document.state), ReviewLevel::Bureau);

    setGroup(u"财政审批组"_s);
    const ReviewOutcome approved = review(number, ReviewDecision::Agree, false, u"财批字2026"_s);
    EXPECT_EQ(approved.message, u"该单据审核完毕！"_s);
    EXPECT_EQ(approved.document.head(u"czspr"_s), u"张三"_s);
    EXPECT_EQ(approved.document.head(u"sjgspidea"_s), u"同意"_s);
    EXPECT_EQ(approved.document.head(u"wh"_s), u"财批字2026"_s);
    EXPECT_TRUE(MaySendResult(approved.document.state, approved.document.level));
}

// A review of a document another operator changed since it was loaded is refused.
TEST_F(Declarations, AReviewOfADocumentChangedSinceItWasLoadedIsRefused)
{
    const QString number = create();
    setGroup(u"主管审核组"_s);
    ReviewRequest request;
    request.number = number;
    request.loaded = LoadDeclaration(db(), session.unitScopeOfVisibleUnits(), number).rows;
    db().execute(u"update dfixlose set yl4='改了' where yl1=?"_s, {number});
    try {
        ReviewDeclaration(db(), session, session.unitScopeOfVisibleUnits(), request);
        FAIL() << "the review wrote over another operator's change";
    } catch (const Refusal &refusal) {
        EXPECT_EQ(refusal.message(), u"单据%1已被其他操作员修改，请重新调出后再修改。"_s.arg(number));
    }
}

// The unit's limit (DwTotal) is the decision's own check: a document received from a unit whose
// disposal amounts total more than the limit is the bureau's even when no declaration list has
// marked it yet; one at the limit the supervising department approves itself. Without a limit (a
// new database, where no approval parameters were ever saved, or a limit that is no number) the
// supervising department approves whatever the total.
TEST_F(Declarations, TheDecisionHoldsTheUnitLimitItself)
{
    setGroup(u"主管审核组"_s);
    struct Case {
        const char *label;
        std::optional<QString> limit;   // DwTotal of the parameters' key row; none: no row
        QStringList amounts;            // czje of the lines
        bool passOn;
        QString expected;               // the state after, or the refusal
    };
    const QList<Case> cases{
        {"no parameters, approved by the supervisor", std::nullopt, {u"100"_s, u"50"_s}, false, u"审核通过"_s},
        {"no parameters, a large total", std::nullopt, {u"9999999.99"_s}, false, u"审核通过"_s},
        {"a limit that is no number", u"不限"_s, {u"100"_s, u"50"_s}, false, u"审核通过"_s},
        {"above the limit, approved by the supervisor", u"100"_s, {u"100"_s, u"50"_s}, false, NeedsBureauText()},
        {"above the limit, passed on", u"100"_s, {u"100"_s, u"50"_s}, true, u"等待管理局审批"_s},
        {"at the limit", u"100"_s, {u"60"_s, u"40"_s}, false, u"审核通过"_s},
    };
    int second = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        setUnitLimit(c.limit);
        QList<DeclarationLine> lines;
        for (const QString &amount : c.amounts)
            lines << Line(u"A%1"_s.arg(lines.size() + 1), amount);
        NewDeclaration request = Document(lines);
        request.created = request.created.addSecs(++second * 10);
        const QString number = CreateDeclaration(db(), session.unitScopeOfVisibleUnits(), request).number;
        // as a unit's file brings it: waiting for the supervising department, no higher approval marked
        db().execute(u"update dfixlose set yl3='等待主管审核', yl5='1' where yl1=?"_s, {number});
        QString outcome;
        try {
            outcome = review(number, ReviewDecision::Agree, c.passOn, u"财批字2026"_s).document.state;
        } catch (const Refusal &refusal) {
            outcome = refusal.message();
        }
        EXPECT_EQ(outcome, c.expected);
    }
}

// The finance level: a received document whose disposal amounts total exactly the unit's limit
// stays with the unit; one cent more goes to the bureau. Without a limit the pass marks nothing.
TEST_F(Declarations, TheFinanceLevelTakesDocumentsAboveTheUnitLimit)
{
    const QString atLimit = create({Line(u"A1"_s, u"60"_s), Line(u"A2"_s, u"40"_s)});
    NewDeclaration above = Document({Line(u"B1"_s, u"100.01"_s)});
    above.created = above.created.addSecs(60);
    const QString overLimit = CreateDeclaration(db(), session.unitScopeOfVisibleUnits(), above).number;
    const auto level = [&](const QString &number) {
        return LoadDeclaration(db(), session.unitScopeOfVisibleUnits(), number).level;
    };
    for (const std::optional<QString> &limit : {std::optional<QString>(), std::optional<QString>(u"不限"_s)}) {
        SCOPED_TRACE(limit.value_or(u"no row"_s).toStdString());
        setUnitLimit(limit);
        db().execute(u"update dfixlose set yl5='1'"_s);
        EXPECT_EQ(MarkDeclarationsForFinanceLevel(db(), session.unitScopeOfVisibleUnits()), QStringList());
        EXPECT_EQ(level(overLimit), u"1"_s);
    }

    setUnitLimit(u"100"_s);
    EXPECT_EQ(MarkDeclarationsForFinanceLevel(db(), session.unitScopeOfVisibleUnits()), QStringList{overLimit});
    EXPECT_EQ(level(atLimit), u"1"_s);
    EXPECT_EQ(level(overLimit), u"待审批"_s);
    EXPECT_FALSE(MaySendResult(u"等待主管审核"_s, u"待审批"_s));
}

// A declaration approved by the reviews here reaches the equipment and the furniture disposal as
// the platform's do, each its own kind's.
TEST_F(Declarations, TheDisposalFormsOfferAReviewedApproval)
{
    const QString number = create();
    for (const QString &kind : {u"设备"_s, u"家具"_s}) {
        SCOPED_TRACE(kind.toStdString());
        db().execute(u"update dfixlose set code=?, yl3='审核通过' where yl1=?"_s, {kind, number});
        const QList<QVariantMap> offered = assets::PendingDeclarations(db(), session.unitScope(), kind);
        ASSERT_EQ(offered.size(), 1);
        EXPECT_EQ(offered.first().value(u"yl1"_s).toString(), number);
        EXPECT_TRUE(assets::PendingDeclarations(db(), session.unitScope(), kind == u"设备"_s ? u"家具"_s : u"设备"_s)
                        .isEmpty());
    }
}

// The side list's filters: approvals of either word on "审批通过", every refusal on "审批未通过".
TEST_F(Declarations, TheSideListFiltersDocumentsByState)
{
    const QList<std::pair<QString, QString>> states{{u"2026-01-0100:00:01"_s, u"待审批"_s},
                                                    {u"2026-01-0100:00:02"_s, u"审核通过"_s},
                                                    {u"2026-01-0100:00:03"_s, u"主管审核不通过"_s},
                                                    {u"2026-01-0100:00:04"_s, u"等待管理局审批"_s}};
    for (const auto &s : states)
        assets::test::InsertRow(db(), u"dfixlose"_s, {{u"yl1"_s, s.first}, {u"yl3"_s, s.second}, {u"dwbm"_s, u"U1"_s}});
    const auto listed = [&](const QString &filter) {
        QStringList numbers;
        for (const QVariantMap &row : DeclarationDocumentList(session.unitScopeOfVisibleUnits(), u"U1"_s, filter).rows(db()))
            numbers << row.value(u"yl3"_s).toString();
        return numbers;
    };
    EXPECT_EQ(listed(u"全部"_s).size(), 4);
    EXPECT_EQ(listed(u"待审批"_s), QStringList{u"待审批"_s});
    EXPECT_EQ(listed(u"审批通过"_s), QStringList{u"审核通过"_s});
    EXPECT_EQ(listed(u"审批未通过"_s), QStringList{u"主管审核不通过"_s});
}

// The lookup lists the unit a kind without one of its own is counted in: volumes for books, square
// metres for buildings and land.
TEST_F(Declarations, TheLookupListsTheUnitAKindIsCountedIn)
{
    const QList<std::tuple<QString, QString, QString>> kinds{{u"图书文物及陈列品"_s, u"books"_s, u"册"_s},
                                                             {u"房屋及构筑物"_s, u"buildings"_s, u"平方米"_s},
                                                             {u"土地"_s, u"land"_s, u"平方米"_s}};
    for (const auto &[category, key, measure] : kinds) {
        SCOPED_TRACE(key.toStdString());
        const AssetKind &kind = KindOf(key);
        assets::test::InsertRow(db(), kind.table,
                                {{kind.codeColumn, u"K1"_s}, {kind.nameColumn, u"卡片"_s}, {kind.unitColumn, u"U1"_s},
                                 {kind.stateColumn, u"0"_s}});   // a card in use
        const QList<DeclarableAsset> offered =
            DeclarableAssets(db(), session.unitScopeOfVisibleUnits(), u"U1"_s, category);
        ASSERT_EQ(offered.size(), 1);
        EXPECT_EQ(offered.first().measure, measure);
        EXPECT_FALSE(offered.first().keepsModel);   // the row keeps its own unit of measure
    }
}

}  // namespace quorin::workflow::test
