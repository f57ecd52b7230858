/*
 * Assembles the SQL of the disposal document lists and hands it back unrun, with its parameters,
 * as a ListQuery. The rows of dfixlose are grouped so that a document reads as one line, and the
 * page decides the review states, the filters and whether the annual report is looked up. The unit
 * pick has to be filled into the ScratchRun first, since both list queries restrict their rows by
 * that run. Condition text and parameters are joined piece by piece, so the placeholders and their
 * values stay in the same order.
 */
#include "workflow/logic/DeclarationLists.h"

#include "assets/common/logic/UnitSelection.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/db/Dialect.h"
#include "core/db/Schema.h"
#include "workflow/logic/Declarations.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

namespace {

// The plain dfixlose columns a page selects must appear here too. Rows of one document that differ
// in any of these columns, say in code, come out as separate lines with partial sums.
const QString kDocumentGroup = u" group by code,optiondate,dwbm,dwname,zgspyj,czspyj,yl1,yl2,yl3,yl4,yl5,wh"_s;

// The annual report's disposal details of the row's approval number (a number of five bytes or
// fewer in the Chinese code page names no approval, as the review holds it). The amount is yuan there too.
const QString kReportedNum =
    u"(select sum(m.数量) from n_yearbbmxb m where m.批准文号=dfixlose.wh and gbk_length(m.批准文号)>5)"_s;
// Each detail is rounded to two places before it is summed: two details of 149 yuan give 0.01 +
// 0.01 = 0.02, while their sum of 298 yuan would round to 0.03.
const QString kReportedPrice =
    u"(select sum(round_away(m.账面价值/10000.0,2)) from n_yearbbmxb m where m.批准文号=dfixlose.wh"
    " and gbk_length(m.批准文号)>5)"_s;

SqlCondition LikeCondition(const QString &column, const QString &typed)
{
    if (typed.isEmpty())
        return {};
    return {u" and "_s + column + u" like ?"_s, {db::likeContaining(typed)}};
}

}  // namespace

void DeclareDeclarationListIndexes(db::SchemaRegistry &schema)
{
    schema.index(u"n_yearbbmxb"_s, u"ix_n_yearbbmxb_approval"_s, {u"批准文号"_s});
}

QString DeclarationPageCaption(DeclarationPage page)
{
    switch (page) {
    case DeclarationPage::AwaitingSupervisor: return u"等待主管审核"_s;
    case DeclarationPage::AwaitingBureau: return u"等待管理局审批"_s;
    case DeclarationPage::Approved: return u"已通过申请"_s;
    case DeclarationPage::Refused: return u"已驳回申请"_s;
    }
    return {};
}

QStringList DeclarationPageStates(DeclarationPage page)
{
    switch (page) {
    case DeclarationPage::AwaitingSupervisor:
        return {DeclarationState::AwaitingSupervisor, DeclarationState::Declared, DeclarationState::Pending};
    case DeclarationPage::AwaitingBureau: return {DeclarationState::AwaitingBureau};
    case DeclarationPage::Approved: return {DeclarationState::Approved};
    case DeclarationPage::Refused:
        return {DeclarationState::PlatformRefusedToo, DeclarationState::RefusedBySupervisor,
                DeclarationState::RefusedByBureau};
    }
    return {};
}

ListQuery DeclarationPageList(const ScratchRun &chosen, const UnitScope &scope, DeclarationPage page,
                              const DeclarationFilter &filter)
{
    const bool approved = page == DeclarationPage::Approved;
    const bool reviewing = page == DeclarationPage::AwaitingSupervisor || page == DeclarationPage::AwaitingBureau;
    // In the order the document grid shows them.
    QString sql = u"select dwname,yl1,code,"_s + (reviewing ? u"'审核'"_s : u"'反审'"_s)
                  + u" as sh,'详细' as xxc,yl2,yl3,optiondate,sum(num) as znum,sum(price)/10000.0 as zje,"_s;
    // Both branches yield the same three column names, so the grid's fields do not depend on the
    // page. Without a matching report detail the subquery is null, and the coalesce then makes ce
    // the full book value: 123456 yuan gives 12.35.
    if (approved) {
        sql += kReportedNum + u" as nnum,"_s + kReportedPrice + u" as nprice,round_away(sum(price)/10000.0-coalesce("_s
               + kReportedPrice + u",0),2) as ce,"_s;
    } else {
        sql += u"null as nnum,null as nprice,null as ce,"_s;
    }
    sql += u"wh,yl4,zgspyj,czspyj,'' as optioner,dwbm,yl5"_s;
    // The 1=1 lets each condition below start with " and ", whichever of them turn out empty.
    sql += u" from dfixlose where 1=1"_s;

    SqlCondition where = scope.condition(u"dwbm"_s) + assets::SelectedUnitsCondition(chosen, u"dfixlose.dwbm"_s)
                         + InListCondition(u"yl3"_s, DeclarationPageStates(page)) + LikeCondition(u"code"_s, filter.category)
                         + LikeCondition(u"dwname"_s, filter.unitName) + LikeCondition(u"state"_s, filter.kind);
    // A document whose optiondate is null fails the comparison, so setting a range also hides
    // documents that have no review date yet.
    if (filter.from) {
        where += SqlCondition{u" and optiondate>=? and optiondate<=?"_s,
                              {filter.from->toString(u"yyyy-MM-dd"_s), filter.to.toString(u"yyyy-MM-dd"_s)}};
    }
    if (approved)
        where += LikeCondition(u"wh"_s, filter.approvalNumber);
    sql += where.text + kDocumentGroup;
    sql += page == DeclarationPage::AwaitingSupervisor ? u" order by yl1,yl2,yl3,yl4,dwbm,dwname,code,optiondate"_s
                                                       : u" order by dwbm,dwname,optiondate,yl1,code"_s;
    return {sql, where.params};
}

ListQuery ApprovalQueryList(const ScratchRun &chosen, const UnitScope &scope)
{
    const SqlCondition where = scope.condition(u"dwbm"_s) + assets::SelectedUnitsCondition(chosen, u"dfixlose.dwbm"_s);
    return {u"select * from dfixlose where 1=1"_s + where.text + u" order by yl1,dwbm,fixtureno"_s, where.params};
}

void PickDeclarationUnits(const db::Database &db, const Session &session, const QString &unitCode, ScratchRun &chosen)
{
    FillSelectedUnits(db, session, unitCode, chosen);
}

int RunFinanceLevelPass(const db::Database &db, const UnitScope &scope)
{
    return int(MarkDeclarationsForFinanceLevel(db, scope).size());
}

}  // namespace quorin::workflow
