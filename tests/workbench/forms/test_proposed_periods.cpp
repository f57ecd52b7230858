// The periods the quick-report and workbench forms propose when they open, read by the widgets'
// object names: this year (or this quarter, or 1 January of this year), and year boxes that list
// the years up to this one.

#include <QComboBox>
#include <QDate>
#include <functional>
#include <memory>

#include "../WorkbenchDb.h"
#include "FormDriver.h"
#include "quickreports/forms/ClassTableViewerForms.h"
#include "quickreports/forms/ManagementStatisticsForm.h"
#include "ui/forms/DateInput.h"
#include "workbench/forms/Frm_gzkbtjb.h"
#include "workbench/forms/QuickReportSummaryWindow.h"
#include "workbench/forms/TfHZZcase.h"
#include "workbench/forms/TfHZZcase16.h"

namespace quorin::workbench::test {

namespace {

using namespace Qt::StringLiterals;

// Opens a fresh form for each row of a table and compares the first text of one named input with a
// text worked out from today's date. The fixture seeds the database before it starts the form
// driver, which is given that database and the session. The test then finds each input by object
// name and reads it as a date input or, failing that, as a combo box. Nothing is typed or clicked
// in between, so the text read is the form's own proposal.
class ProposedPeriods : public WorkbenchDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        WorkbenchDb::SetUp();
        seedUnitLibrary();
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }
};

TEST_F(ProposedPeriods, EveryFormProposesThisYearAndListsTheYearsUpToIt)
{
    const QDate today = QDate::currentDate();
    const QString yearStart = u"%1-01-01"_s.arg(today.year());
    const QString yearEnd = u"%1-12-31"_s.arg(today.year());
    const QString thisYear = u"%1年"_s.arg(today.year());
    const QString quarters[] = {u"第一季度"_s, u"第二季度"_s, u"第三季度"_s, u"第四季度"_s};
    // Integer division turns months 1 to 12 into indexes 0 to 3: May gives (5 - 1) / 3 = 1, 第二季度,
    // and December gives 11 / 3 = 3, 第四季度.
    const QString thisQuarter = quarters[(today.month() - 1) / 3];

    struct Case {
        const char *form;
        std::function<std::unique_ptr<QWidget>()> open;
        const char *widget;
        QString proposed;
        bool listsYears = false;   // a year box whose years reach this one
    };
    // The null pointer only carries the form's type for deduction and is not dereferenced. The
    // inner lambda opens the form when the loop calls it, so building the table opens none.
    const auto as = [this]<class Form>(Form *) {
        return [this] { return std::unique_ptr<QWidget>(open<Form>()); };
    };
    const Case cases[] = {
        {"快报汇总", as((QuickReportSummaryWindow *)nullptr), "HZND", thisYear, true},
        {"快报汇总", as((QuickReportSummaryWindow *)nullptr), "HZJD", thisQuarter},
        {"基本情况表", as((TfHZZcase *)nullptr), "nd", thisYear, true},
        // no year counted yet: this year
        {"快报十六类增减表", as((quickreports::Tfrm_hz16zj *)nullptr), "nd", QString::number(today.year())},
        {"基本情况表十六类", as((TfHZZcase16 *)nullptr), "startdate", yearStart},
        {"基本情况表十六类", as((TfHZZcase16 *)nullptr), "enddate", yearEnd},
        {"地区快报统计", as((Tfrm_gzkbtjb *)nullptr), "startdate", yearStart},
        {"地区快报统计", as((Tfrm_gzkbtjb *)nullptr), "enddate", today.toString(u"yyyy-MM-dd"_s)},
        {"固定资产变动情况表", as((quickreports::TFrm_hzbdb *)nullptr), "startdate", yearStart},
        {"固定资产变动情况表", as((quickreports::TFrm_hzbdb *)nullptr), "enddate", yearEnd},
        {"管理信息统计表", as((quickreports::Tfrm_gyzcgl *)nullptr), "stratdate", yearStart},
        {"管理信息统计表", as((quickreports::Tfrm_gyzcgl *)nullptr), "enddate", yearEnd},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.widget);
        const std::unique_ptr<QWidget> form = c.open();
        QWidget *widget = form->findChild<QWidget *>(QString::fromLatin1(c.widget));
        ASSERT_NE(widget, nullptr);
        // The cast gives null for a widget of another class, which must then be a combo box or the
        // assertion below stops the test.
        if (auto *date = qobject_cast<ui::DateInput *>(widget)) {
            EXPECT_EQ(date->dateText(), c.proposed);
        } else {
            auto *box = qobject_cast<QComboBox *>(widget);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->currentText(), c.proposed);
            // the years listed reach this year, and no later
            if (c.listsYears) {
                // The last entry is read because the current text alone would not show a later
                // year listed after it.
                EXPECT_EQ(box->itemText(box->count() - 1), thisYear);
            }
        }
    }
}

}  // namespace

}  // namespace quorin::workbench::test
