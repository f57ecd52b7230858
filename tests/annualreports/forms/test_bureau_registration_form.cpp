// The bureau's property-rights registration window driven offscreen: the registration of the unit
// clicked, filtered by the year box's Chinese year text, and the form emptied for a unit without one.

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include "ui/forms/DateInput.h"
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "../BureauDb.h"
#include "FormDriver.h"
#include "annualreports/forms/BureauUnitList.h"
#include "annualreports/forms/Tfrm_gljcqdj.h"
#include "annualreports/logic/BureauRegistration.h"
#include "ui/grid/DataGrid.h"
#include "ui/sheet/SheetGridView.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::annualreports::test {

namespace {

using namespace Qt::StringLiterals;

// Seeds three top-level units with different registration states: T has one under a Chinese year
// text and one under "2008", V has one whose dates do not read, and U has none. BureauDb supplies
// the database and session, FormDriver opens the windows and plays the clerk's clicks and typing.
// The load cases depend on exactly these rows.
class BureauRegistrationForm : public BureauDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        BureauDb::SetUp();
        startForms(db(), session);
        // The three units share the parent "000000000", which makes them the top rows of the list.
        // LoadCase::unitRow counts on their order T, U, V, so a unit added here can shift the rows
        // that the cases click.
        unit(u"T"_s, u"000000000"_s, u"管理局"_s, u"1"_s);
        unit(u"U"_s, u"000000000"_s, u"林业站"_s, u"1"_s);
        unit(u"V"_s, u"000000000"_s, u"苗圃"_s, u"1"_s);
        // Both variable dates are deliberately unreadable: "20" is too short for a date and "不是日期"
        // is plain text. The fixed 2008 dates of the same row do read, so the case on V can show
        // that the load stops at the first bad date.
        registration(u"V"_s, u"二00九"_s, u"20"_s, u"苗圃"_s, u"不是日期"_s, 1);
        registration(u"T"_s, u"二00七"_s, u"2007-12-31"_s, u"管理局"_s, u"1990-05-04"_s, 120.5);
        // Sorts before "二00七" because the digit 2 has a lower character code than 二. An empty year
        // box therefore arrives at this row, and its distinct name shows which registration was
        // taken.
        registration(u"T"_s, u"2008"_s, u"2008-12-31"_s, u"管理局（阿拉伯数字年）"_s, u"2008-01-01"_s, 1);
    }
    void TearDown() override { stopForms(); }

    // Only the arguments vary; the head count 45, the remark and two dates are fixed. The second
    // total is stored as twice the first, so 120.5 is expected as "120.5" in e5 and "241" in t3.
    static void registration(const QString &code, const QString &year, const QString &assertDate, const QString &name,
                             const QString &openDate, double assets)
    {
        db().execute(u"insert into g_tassetreg (comid, regyear, assertdate, comname, bzmens, hs1, hs9, opendate,"
                     " zgdate1, gzdate1, zctotal0, zctotal1, others2, zgremark) values (?, ?, ?, ?, '45', 'T', '9', ?,"
                     " '2008-02-01', '2008-03-01', ?, ?, 3, '情况属实')"_s,
                     {code, year, assertDate, name, openDate, assets, assets * 2});
    }
};

// One unit click and what the form must show after it. Fields not named in a case go unchecked,
// while a picker not named in dates must still hold the date typed before the click.
struct LoadCase {
    const char *name;
    const char *year;   // the year box
    int unitRow;        // in the list of top rows: 0 T, 1 U, 2 V
    QList<std::pair<const char *, const char *>> fields;
    QList<std::pair<const char *, QDate>> dates;   // set by the load
};

TEST_F(BureauRegistrationForm, AUnitClickLoadsItsRegistrationOfTheChineseYear)
{
    const QList<LoadCase> cases{
        {"the year as the registrations write it",
         "二00七",
         0,
         {{"e1", "管理局"}, {"Edit10", "2007"}, {"t2", "45人"}, {"Edit1", "T"}, {"Edit9", "9"}, {"e5", "120.5"},
          {"t3", "241"}, {"d17", "3"}, {"e18", "情况属实"}, {"d4", ""}},
         {{"e4", QDate(1990, 5, 4)}, {"t19", QDate(2008, 3, 1)}, {"e21", QDate(2008, 2, 1)}}},
        {"a year in Arabic digits does not match the Chinese year text", "二00八", 0,
         {{"e1", ""}, {"Edit10", ""}, {"t2", "人"}, {"e5", ""}}, {}},
        {"an empty year box takes the unit's registration of the lowest year text", "", 0,
         {{"e1", "管理局（阿拉伯数字年）"}},
         {{"e4", QDate(2008, 1, 1)}, {"t19", QDate(2008, 3, 1)}, {"e21", QDate(2008, 2, 1)}}},
        {"a date that does not read leaves its picker and those after it; a short date shows what there is",
         "二00九", 2, {{"e1", "苗圃"}, {"Edit10", "20"}}, {}},
        {"a unit without a registration empties the form", "二00七", 1,
         {{"e1", ""}, {"Edit10", ""}, {"t2", "人"}, {"Edit1", ""}, {"e18", ""}}, {}},
    };
    for (const LoadCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto form = open<Tfrm_gljcqdj>();
        EXPECT_EQ(form->windowTitle(), u"管理局产权登记报表"_s);
        EXPECT_EQ(form->ComboBox4->currentText(), RegistrationYearText(QDate::currentDate().year()));
        EXPECT_EQ(form->unitList->count->text(), u"合计户数：3"_s);
        // A marker date that no seeded registration contains. A picker still showing it after the
        // click was not written by the load, which is how the cases without expected dates are
        // told from a load that happened.
        const QDate unset(2000, 1, 1);
        for (const char *picker : {"e4", "t19", "e21"}) {   // typed as a clerk types a date
            type(form->datePicker(QString::fromLatin1(picker)), u"2000-01-01"_s);
            QTest::keyClick(form->datePicker(QString::fromLatin1(picker)), Qt::Key_Return);
            ASSERT_EQ(form->datePicker(QString::fromLatin1(picker))->date(), unset) << picker;
        }
        // Leaves stale text in a field for which the first case expects an empty string, so the
        // load has to clear it and not merely fill the fields it has values for.
        form->field(u"d4"_s)->setText(u"旧"_s);
        type(form->ComboBox4, QString::fromUtf8(c.year));
        clickGridRow(form->unitList->units->grid(), c.unitRow, u"编号"_s);
        for (const auto &[field, text] : c.fields)
            EXPECT_EQ(form->field(QString::fromLatin1(field))->text(), QString::fromUtf8(text)) << field;
        // Starts from the marker date and replaces it only where the case names the picker. For V
        // all three stay at 2000-01-01: e4 fails on "不是日期", and t19 and e21 come after it although
        // their stored dates are valid.
        for (const char *picker : {"e4", "t19", "e21"}) {
            QDate expected = unset;
            for (const auto &[name, date] : c.dates)
                if (QString::fromLatin1(name) == QString::fromLatin1(picker))
                    expected = date;
            EXPECT_EQ(form->datePicker(QString::fromLatin1(picker))->date(), expected) << picker;
        }
        EXPECT_TRUE(form->field(u"e1"_s)->isReadOnly());
    }
}

// The year box writes a year as the registrations do, each digit in Chinese but the ASCII zero, and
// offers the years up to the current one.
TEST(BureauRegistrationYears, AYearIsWrittenAsTheRegistrationsWriteIt)
{
    // Digit by digit, 2007 gives 二, 0, 0, 七. The zeros are ASCII, so a text written with 〇 or 零
    // would not equal the stored year and would find no registration.
    EXPECT_EQ(RegistrationYearText(2007), u"二00七"_s);
    EXPECT_EQ(RegistrationYearText(2010), u"二0一0"_s);
    EXPECT_EQ(RegistrationYearText(2026), u"二0二六"_s);
    EXPECT_EQ(RegistrationYears(2026).first(), u"二00三"_s);
    EXPECT_EQ(RegistrationYears(2026).last(), u"二0二六"_s);
    // The list does not simply stop at the year passed in: for 2008 it still runs to 2009.
    EXPECT_EQ(RegistrationYears(2008).last(), u"二00九"_s);
}

// The operator of a school, barred from the bureau and allowed his school again, sees his school
// in the list and the current year in the box; "统  计" shows the school's registration of the year
// without a click on the row first.
TEST_F(BureauRegistrationForm, ASchoolsOperatorSeesHisSchoolAndTheCurrentYear)
{
    unit(u"S"_s, u"T"_s, u"第一中学"_s);
    unit(u"W"_s, u"T"_s, u"实验小学"_s);
    const QString thisYear = RegistrationYearText(QDate::currentDate().year());
    // The two registrations of S differ in year, name and amount, so 第一中学 with 88 proves the
    // current year was used, where the 2007 row would show 7.
    registration(u"S"_s, thisYear, QDate::currentDate().toString(Qt::ISODate), u"第一中学"_s, u"1990-05-04"_s, 88);
    registration(u"S"_s, u"二00七"_s, u"2007-12-31"_s, u"第一中学（2007）"_s, u"1990-05-04"_s, 7);
    for (const QString &top : {u"T"_s, u"U"_s, u"V"_s})
        bar(top);
    db().execute(u"insert into userright (office, userright, code) values ('A', 'S', ?)"_s, {session.CurUserID});
    auto form = open<Tfrm_gljcqdj>();
    // W hangs below the same barred unit T but has no right of its own, so it stays out. S is
    // listed although it is not a top row.
    EXPECT_EQ(column(form->unitList->units->grid(), u"单位组织代码"_s), QStringList{u"S"_s});
    EXPECT_EQ(form->ComboBox4->currentText(), thisYear);
    click(form.get(), "ToolButton1");
    EXPECT_EQ(form->field(u"e1"_s)->text(), u"第一中学"_s);
    EXPECT_EQ(form->field(u"e5"_s)->text(), u"88"_s);
    EXPECT_EQ(op.messages, QStringList());
}

TEST_F(BureauRegistrationForm, DetailPagesAreLaidOutEmptyAndBarredUnitsAreNotListed)
{
    bar(u"U"_s);
    auto form = open<Tfrm_gljcqdj>();
    EXPECT_EQ(column(form->unitList->units->grid(), u"单位组织代码"_s), (QStringList{u"T"_s, u"V"_s}));
    QStringList pages;
    for (int i = 0; i < form->PageControl1->count(); ++i)
        pages << form->PageControl1->tabText(i);
    EXPECT_EQ(pages, (QStringList{u"产权登记表"_s, u"土地明细表"_s, u"房屋明细表"_s, u"交通明细表"_s, u"专用设备明细表"_s}));
    auto *land = form->findChild<ui::SheetGridView *>(u"AdvStringGrid3"_s);
    ASSERT_NE(land, nullptr);
    // The bars separate the levels of a stacked heading, here three deep. The total row below it
    // is present with "0.00" before any unit has been clicked.
    EXPECT_EQ(land->shown().captions.value(5), u"土地面积|其中|使用面积(平方米)"_s);
    EXPECT_EQ(land->shown().rows.value(0).value(0), u"合计"_s);
    EXPECT_EQ(land->shown().rows.value(0).value(4), u"0.00"_s);
}

}  // namespace
}  // namespace quorin::annualreports::test
