// The registration's own windows driven as a clerk drives them: the other rent standards typed,
// added, removed, cancelled and saved; the rent detail of a schedule handed over by its opener.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "FormDriver.h"
#include "LeasesDb.h"
#include "QtPrint.h"
#include "leases/LeasesModule.h"
#include "leases/forms/Tfrm_zdtze.h"
#include "leases/forms/Tfrm_zjmxb.h"
#include "leases/logic/RentScheduleArgs.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/EntryLinesGrid.h"

namespace quorin::leases::test {
namespace {

using namespace Qt::StringLiterals;

// Drives two windows on one lease, ZL-200800001 over the year 2008, through typed text and clicks.
// What a form starts from is put in `arguments` before open(). In the standards window a stretch
// goes from the fields to the grid with Button1 and from the grid to zdqtbzmx with Button3, so
// listed() and stored() tell which of the two steps has happened. The rent detail window combines
// a schedule handed over in the arguments with the deadlines already saved in zdzjmx.
const QString kDjh = u"ZL-200800001"_s;

class LeaseDetailForms : public LeasesDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the insert and startForms use db(), and the lease row
        // is in place before a form can open on it.
        LeasesDb::SetUp();
        session.CurUnitCode = u"U1"_s;
        assets::test::InsertRow(db(), u"ry_zdd"_s, {{u"djh"_s, kDjh}, {u"dwbm"_s, u"U1"_s},
                                                    {u"startdate"_s, u"2008-01-01"_s}, {u"enddate"_s, u"2008-12-31"_s}});
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        LeasesDb::TearDown();
    }
    std::unique_ptr<Tfrm_zdtze> openStandards()
    {
        // Set as a whole on each call, so a second opening in the same test starts from the same
        // five values as the first.
        arguments = {{Tfrm_zdtze::djhArg(), kDjh},
                     {Tfrm_zdtze::nameArg(), u"临街门面"_s},
                     {Tfrm_zdtze::priceArg(), u"1000"_s},
                     {Tfrm_zdtze::startArg(), u"2008-01-01"_s},
                     {Tfrm_zdtze::endArg(), u"2008-12-31"_s}};
        return open<Tfrm_zdtze>();
    }
    // A stretch typed and "添 加 标 准 " clicked.
    void addStretch(Tfrm_zdtze &form, const QString &start, const QString &end, const QString &price)
    {
        // An empty start keeps the date the form itself proposes, which lets a test check that the
        // next stretch follows on from the last one.
        if (!start.isEmpty())
            type(form.startdate, start);
        type(form.enddate, end);
        type(form.Edit3, price);
        click(&form, "Button1");
    }
    // A click on a line of the stretches.
    static void clickLine(Tfrm_zdtze &form, int row)
    {
        ui::EntryLinesGrid *grid = form.StringGrid1;
        // The click goes to the viewport because an item view takes its mouse events there and
        // visualRect() is in the viewport's coordinates.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
    }
    static QStringList listed(const Tfrm_zdtze &form)
    {
        QStringList texts;
        // Cells are joined by one space, so an empty asset name shows as two spaces in a row; the
        // list of the reopened form is compared that way.
        for (const QStringList &line : form.StringGrid1->lines())
            texts << line.join(u' ');
        return texts;
    }
    static QStringList stored()
    {
        QStringList texts;
        for (const QVariantMap &row :
             db().rows(u"select startdate, enddate, zjprice from zdqtbzmx where djh=? order by id"_s, {kDjh}))
            texts << row.value(u"startdate"_s).toString() + u" "_s + row.value(u"enddate"_s).toString() + u" "_s +
                         QString::number(row.value(u"zjprice"_s).toDouble());
        return texts;
    }
};

TEST_F(LeaseDetailForms, TheCommandsOpenTheirForms)
{
    assets::test::ExpectCommands(db(), leasesModule(), {},
                                 {{"租金明细表", u"租金明细表", "Tfrm_zjmxb", u"租金明细表", false},
                                  {"其他租金标准", u"其他租金标准", "Tfrm_zdtze", u"其他租金标准", false}});
}

TEST_F(LeaseDetailForms, StretchesAreAddedInDateOrderRemovedAndCancelled)
{
    auto form = openStandards();
    EXPECT_EQ(QStringList({form->Edit1->text(), form->Edit2->text(), form->Edit3->text(), form->startdate->dateText(),
                           form->enddate->dateText()}),
              QStringList({kDjh, u"临街门面"_s, u"1000"_s, u"2008-01-01"_s, u"2008-12-31"_s}));
    EXPECT_FALSE(form->Edit1->isEnabled());
    // With nothing listed the grid still has one row, the empty line.
    EXPECT_EQ(form->StringGrid1->rowCount(), 1);

    addStretch(*form, {}, u"2008-06-30"_s, u"1000"_s);
    EXPECT_EQ(form->startdate->dateText(), u"2008-07-01"_s);   // the next stretch starts the day after
    // starting before the end listed, then ending before its start: refused, nothing listed
    addStretch(*form, u"2008-06-29"_s, u"2008-12-31"_s, u"1100"_s);
    // The start 2008-07-01 passes the check against the listed end 2008-06-30, so here it is the
    // end, one day before the start, that is refused.
    addStretch(*form, u"2008-07-01"_s, u"2008-06-30"_s, u"1100"_s);
    EXPECT_EQ(op.messages, QStringList({u"发现已设置租金标准中的最大结束日期大于现在的起始时间！"_s, u"日期标准有误！"_s}));
    // A start equal to the latest listed end is accepted, as only an earlier one is refused; both
    // stretches then contain 2008-06-30.
    addStretch(*form, u"2008-06-30"_s, u"2008-12-31"_s, u"1100"_s);
    EXPECT_EQ(listed(*form), QStringList({kDjh + u" 临街门面 2008-01-01 2008-06-30 1000"_s,
                                          kDjh + u" 临街门面 2008-06-30 2008-12-31 1100"_s}));

    // the first line clicked and removed; the empty line is never removed
    clickLine(*form, 0);
    click(form.get(), "Button2");
    // The removal moved the 1100 stretch up to row 0, so row 1 is now the empty line.
    clickLine(*form, 1);
    click(form.get(), "Button2");
    EXPECT_EQ(listed(*form), QStringList{kDjh + u" 临街门面 2008-06-30 2008-12-31 1100"_s});

    // Escape asks before dropping what was typed; "取  消" closes without asking
    op.clear();
    // The answer no keeps the form open, so the cancel button can be tried on the same unsaved
    // stretch.
    op.answers = {false};
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_EQ(op.questions, QStringList{u"输入的数据尚未保存，要放弃吗？"_s});
    EXPECT_TRUE(form->isVisible());
    click(form.get(), "Button4");
    EXPECT_FALSE(form->isVisible());
    // Still the one question from Escape, which shows that Button4 asked nothing.
    EXPECT_EQ(op.questions.size(), 1);
    EXPECT_EQ(stored(), QStringList());
}

TEST_F(LeaseDetailForms, SavedStretchesAreListedWhenTheFormOpensAgain)
{
    auto form = openStandards();
    addStretch(*form, {}, u"2008-03-31"_s, u"1000"_s);
    // No start is typed: the form proposes 2008-04-01 after the first stretch's end of 2008-03-31,
    // and the stored rows confirm it.
    addStretch(*form, {}, u"2008-12-31"_s, u"1200.5"_s);
    click(form.get(), "Button3");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(stored(), QStringList({u"2008-01-01 2008-03-31 1000"_s, u"2008-04-01 2008-12-31 1200.5"_s}));

    // listed again without the asset name; a standard that is no amount is refused at its field
    // when it is added, and the stored stretches stay
    form = openStandards();
    // The arguments carry no stretches, so these two lines can only come from the table.
    EXPECT_EQ(listed(*form), QStringList({kDjh + u"  2008-01-01 2008-03-31 1000"_s, kDjh + u"  2008-04-01 2008-12-31 1200.5"_s}));
    clickLine(*form, 1);
    // With the line ending 2008-12-31 gone, the latest end is 2008-03-31. The start 2008-04-01
    // then passes the date check and only the amount is left to refuse.
    click(form.get(), "Button2");
    addStretch(*form, u"2008-04-01"_s, u"2008-12-31"_s, u"abc"_s);
    EXPECT_EQ(op.messages.value(0), u"租金标准不是有效的金额：abc"_s);
    // The form's focusWidget() names the child that would have the focus even when the window is
    // not the active one, so the check doesn't depend on activation.
    EXPECT_EQ(form->focusWidget(), form->Edit3);
    EXPECT_EQ(listed(*form), QStringList{kDjh + u"  2008-01-01 2008-03-31 1000"_s});
    click(form.get(), "Button3");
    EXPECT_FALSE(form->isVisible());
    // Saving makes the table match the grid: the April stretch removed from the list is gone from
    // the table too.
    EXPECT_EQ(stored(), QStringList({u"2008-01-01 2008-03-31 1000"_s}));
}

TEST_F(LeaseDetailForms, TheRentDetailShowsTheScheduleWithTheSavedDeadlines)
{
    // the second month's deadline was moved on the saved lease
    assets::test::InsertRow(db(), u"zdzjmx"_s, {{u"djh"_s, kDjh}, {u"startdate"_s, u"2008-02-01"_s},
                                                {u"enddate"_s, u"2008-02-29"_s}, {u"jkqx"_s, u"2008-03-20"_s}});
    ShownSchedule shown{kDjh, u"FW001"_s, u"临街门面"_s, {}, {}};
    shown.schedule.rows << ScheduleRow{u"2008-01-01"_s, u"2008-01-31"_s, u"2008-01-10"_s, 1000, 1000}
                        << ScheduleRow{u"2008-02-01"_s, u"2008-02-29"_s, u"2008-02-10"_s, 1000, 1000}
                        << ScheduleRow{u"2008-03-01"_s, u"2008-03-31"_s, u"2008-03-10"_s, 1000, 1000};
    arguments = ScheduleArgs(shown);
    auto form = open<Tfrm_zjmxb>();
    // The rows handed over end on 2008-03-31, while the label runs to 2008-12-31, the end date of
    // the lease row.
    EXPECT_EQ(QStringList({form->Label1->text(), form->Label2->text(), form->Label5->text(), form->Label4->text()}),
              QStringList({u"资    产：FW001  临街门面"_s, u"起止日期：2008-01-01 至 2008-12-31"_s, u"租金标准：1000"_s,
                           u"出租数量：1个"_s}));
    // February was handed over with 2008-02-10, but the saved 2008-03-20 replaces it. The rows are
    // in order of deadline, so February now comes after March, as the start dates show.
    EXPECT_EQ(column(form->DBGrid1, u"jkqx"_s), QStringList({u"2008-01-10"_s, u"2008-03-10"_s, u"2008-03-20"_s}));
    EXPECT_EQ(column(form->DBGrid1, u"startdate"_s), QStringList({u"2008-01-01"_s, u"2008-03-01"_s, u"2008-02-01"_s}));
    const QAbstractItemModel *model = form->DBGrid1->model();
    EXPECT_EQ(model->headerData(form->DBGrid1->columnOf(u"jkqx"_s), Qt::Horizontal).toString(), u"缴款限期"_s);
    EXPECT_EQ(model->index(0, form->DBGrid1->columnOf(u"jkqx"_s)).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::cyan));
    // the columns side by side, or the whole screen's width for them
    const int columns = form->DBGrid1->horizontalHeader()->length();
    EXPECT_TRUE(form->DBGrid1->viewport()->width() >= columns
                || form->width() >= form->screen()->availableGeometry().width())
        << form->DBGrid1->viewport()->width() << " for " << columns;
    click(form.get(), "Button1");
    EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace quorin::leases::test
