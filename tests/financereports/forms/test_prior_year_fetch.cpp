// "提去年数" driven offscreen: the account set and its unit chosen in the core's account-set
// picker (the set named by its account-set row: its file, or its database on the server), the
// source asked, the figures in the analysis grid; a picker closed without a unit asks nothing.
#include <QCheckBox>

#include "../FinanceReportsDb.h"
#include "../PriorYearSet.h"
#include "FormDriver.h"
#include "core/data/Session.h"
#include "financereports/forms/PriorYearFetch.h"
#include "financereports/logic/PriorYearFigures.h"
#include "ui/common/Frm_qttzxx.h"
#include "ui/grid/DataGrid.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

class PriorYearFetch : public test::FinanceReportsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        set = std::make_unique<test::PriorYearSet>(db(), true);
        set->seed();
        db().execute(u"delete from alldatabase"_s);
        db().execute(u"insert into alldatabase (dwname, alldatabase, username, sqlname1) values ('2014年套帐', ?, '', '')"_s,
                     {set->config().database});
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        set.reset();
        FinanceReportsDb::TearDown();
    }
    std::unique_ptr<test::PriorYearSet> set;
};

TEST_F(PriorYearFetch, ThePickersUnitAndTheAnswerChooseTheFigures)
{
    struct Case {
        const char *what;
        QString unit;           // chosen in the picker; empty: none
        QStringList answers;    // to "提数方式："; none: cancelled
        bool changed;
        QString cell;           // column 3 row 6 afterwards
        int questions;
    };
    const QList<Case> cases = {
        {"the finance set", u"P1"_s, {u"1"_s}, true, u"1.50"_s, 1},
        {"a cancelled question: the bureau's balance sheet", u"P1"_s, {}, true, u"123.45"_s, 1},
        {"no unit chosen", {}, {u"1"_s}, false, u"x"_s, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        ReportGrids grids;
        grids[QString::fromLatin1(kAnalysisGrid)].texts.insert(QPoint(3, 6), u"x"_s);
        op.questions.clear();
        op.texts = k.answers;
        session.AcctUnitCode = u"P1"_s;   // an earlier choice is not kept
        ui::Form window(context());
        const bool changed = FetchPriorYearFromAccountSet(window, u"2015-12-31"_s, grids, [&](ui::Tfrm_qttzxx &picker) {
            picker.unitInfoBox()->setChecked(true);
            ASSERT_TRUE(picker.chooseAccountSet(0));
            for (int row = 0; !k.unit.isEmpty() && row < picker.unitGrid()->model()->rowCount(); ++row) {
                picker.chooseUnit(row);
                if (session.AcctUnitCode == k.unit)
                    break;
            }
            picker.reject();
        });
        EXPECT_EQ(changed, k.changed);
        EXPECT_EQ(grids.value(QString::fromLatin1(kAnalysisGrid)).text(3, 6), k.cell);
        EXPECT_EQ(op.questions.size(), k.questions);
        EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'\n').toStdString();
        if (k.questions) {
            EXPECT_EQ(op.questions.value(0), kPriorYearSourcePrompt);
        }
    }
}

}  // namespace
}  // namespace quorin::financereports
