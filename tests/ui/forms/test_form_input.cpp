// What every form does with the operator's keys: a date is typed whole and an impossible one is
// refused naming its field; a date follows another until the operator types it; Enter answers a
// question that adds or changes with "是" and one that deletes with "否"; Escape on typed, unsaved
// data asks before dropping it. How a query's period lays out its two dates. And what a command
// does when its file cannot be written: the reason is shown as an error.

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QAbstractItemView>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "FormTestContext.h"
#include "TestDb.h"
#include "core/data/DataModule.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "office/OfficeError.h"
#include "ui/commands/Prompt.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Form.h"

using namespace quorin;
using namespace quorin::ui;

namespace {

// A form with a name and two dates, 建筑时间 and 竣工日期 (labelled, as the forms do).
class DateForm : public Form {
public:
    explicit DateForm(const FormContext &context) : Form(context)
    {
        auto *layout = new QFormLayout(this);
        name = new QLineEdit(this);
        name->setObjectName(QStringLiteral("name"));
        built = NamedDateInput("jzsj", this);
        finished = NamedDateInput("jgrq", this);
        layout->addRow(QStringLiteral("名称："), name);
        layout->addRow(QStringLiteral("建筑时间："), built);
        layout->addRow(QStringLiteral("竣工日期："), finished);
        SetDateText(built, QStringLiteral("2010-03-01"));
    }
    QLineEdit *name = nullptr;
    DateInput *built = nullptr;
    DateInput *finished = nullptr;
};

class FormInput : public ::testing::Test {
protected:
    test::TestDatabase tdb;
    TDataM1 data{tdb.db()};
    Session session;
    test::PromptRecorder op;
    std::unique_ptr<DateForm> form;

    void SetUp() override
    {
        form = std::make_unique<DateForm>(test::FormContextOf(data, session, op));
        form->show();
        QApplication::setActiveWindow(form.get());
        QApplication::processEvents();
    }
    // Clicks into the input, selects all and types, as a clerk replaces a date.
    void typeOver(QLineEdit *input, const QString &text)
    {
        input->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(input, text);
    }
};

TEST_F(FormInput, ATypedDateIsTakenWholeInEachWayAClerkWritesIt)
{
    struct Case {
        const char *typed;
        const char *stored;
    };
    const Case cases[] = {
        {"2012-07-15", "2012-07-15"}, {"2012-7-5", "2012-07-05"}, {"2012/07/15", "2012-07-15"},
        {"2012.7.15", "2012-07-15"},  {"20120715", "2012-07-15"}, {"2024-02-29", "2024-02-29"},
    };
    for (const Case &c : cases) {
        typeOver(form->built, QString::fromLatin1(c.typed));
        QTest::keyClick(form->built, Qt::Key_Return);
        EXPECT_EQ(form->built->text(), QString::fromLatin1(c.stored)) << c.typed;
        EXPECT_EQ(DateText(form->built), QString::fromLatin1(c.stored)) << c.typed;
    }
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FormInput, AnImpossibleDateIsRefusedNamingItsFieldAndKeptAsTyped)
{
    typeOver(form->built, QStringLiteral("2024-02-30"));
    QTest::keyClick(form->built, Qt::Key_Return);
    ASSERT_EQ(op.messages.size(), 1);
    EXPECT_EQ(op.messages.first(), QStringLiteral("建筑时间不是有效的日期：2024-02-30（2024年2月没有30日）"));
    EXPECT_EQ(form->built->text(), QStringLiteral("2024-02-30"));   // never 2024-02-03
    EXPECT_TRUE(form->built->hasFocus());
    EXPECT_FALSE(form->built->date().isValid());
    // a command that reads it refuses too, naming the field, and the form focuses it
    try {
        form->built->checkedDateText();
        ADD_FAILURE() << "no refusal";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.field(), QStringLiteral("jzsj"));
    }

    // leaving it for another input is refused as well, and the focus comes back
    op.clear();
    form->name->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(op.messages.size(), 1);
    EXPECT_TRUE(form->built->hasFocus());

    // a month 13, left by Tab
    typeOver(form->built, QStringLiteral("2024-10-01"));
    typeOver(form->finished, QStringLiteral("2024-13-01"));
    op.clear();
    QTest::keyClick(form->finished, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(op.messages.size(), 1);
    EXPECT_TRUE(op.messages.first().startsWith(QStringLiteral("竣工日期不是有效的日期"))) << op.messages.first().toStdString();
    EXPECT_TRUE(form->finished->hasFocus());

    // only digits and separators go in
    typeOver(form->finished, QStringLiteral("20x24-0y3-01"));
    EXPECT_EQ(form->finished->text(), QStringLiteral("2024-03-01"));
}

// A workbook or document the command cannot write: the office layer's own words are shown as an
// error (no notice), the run fails, and what was typed stays.
TEST_F(FormInput, AFileTheCommandCannotWriteIsShownAsAnErrorAndTheRunFails)
{
    form->name->setText(QStringLiteral("台式计算机"));
    EXPECT_FALSE(form->run([] { throw office::OfficeError(QStringLiteral("无法保存文件：资产明细.xlsx")); }));
    EXPECT_EQ(op.errors, QStringList{QStringLiteral("无法保存文件：资产明细.xlsx")});
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("error: 无法保存文件：资产明细.xlsx")});   // no notice besides
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->name->text(), QStringLiteral("台式计算机"));
}

TEST_F(FormInput, AnEmptiedDateHoldsNoDateAndAStoredTimeGivesItsDay)
{
    typeOver(form->built, QString());
    QTest::keyClick(form->built, Qt::Key_Backspace);
    QTest::keyClick(form->built, Qt::Key_Return);
    EXPECT_EQ(DateText(form->built), QString());
    EXPECT_TRUE(op.messages.isEmpty());
    EXPECT_THROW(form->built->checkedDateText(true), Refusal);
    SetDateText(form->built, QStringLiteral("2019-11-02 08:30:00"));
    EXPECT_EQ(DateText(form->built), QStringLiteral("2019-11-02"));
    SetDateText(form->built, QStringLiteral("不是日期"));
    EXPECT_EQ(DateText(form->built), QString());
}

TEST_F(FormInput, AFollowingDateFollowsUntilTheOperatorTypesIt)
{
    FollowDate(form->built, form->finished);
    typeOver(form->built, QStringLiteral("2015-06-01"));
    QTest::keyClick(form->built, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(DateText(form->finished), QStringLiteral("2015-06-01"));

    typeOver(form->finished, QStringLiteral("2016-09-30"));
    QTest::keyClick(form->finished, Qt::Key_Return);
    typeOver(form->built, QStringLiteral("2014-01-01"));
    QTest::keyClick(form->built, Qt::Key_Return);
    EXPECT_EQ(DateText(form->finished), QStringLiteral("2016-09-30"));   // typed: kept

    // the form clears itself for the next record: following starts again
    SetDateText(form->finished, QString());
    form->built->showCalendar();
    QCalendarWidget *calendar = form->built->calendar();
    ASSERT_NE(calendar, nullptr);
    calendar->setSelectedDate(QDate(2013, 5, 20));
    emit calendar->activated(QDate(2013, 5, 20));
    EXPECT_EQ(DateText(form->built), QStringLiteral("2013-05-20"));
    EXPECT_EQ(DateText(form->finished), QStringLiteral("2013-05-20"));
}

// The period of an account down a side panel: "从：" over "到：", each input filling its row, named
// and captioned as the form says, opening on the form's dates.
TEST(PeriodCriterion, TwoRowsStandOneUnderTheOtherEachInputAfterItsLabel)
{
    QWidget panel;
    auto *layout = new QVBoxLayout(&panel);
    const PeriodRow period = PeriodTwoRows(&panel, QDate(2026, 1, 1), QDate(2026, 12, 17), QStringLiteral("从："),
                                           QStringLiteral("到："), {QStringLiteral("开始日期"), QStringLiteral("结束日期")},
                                           {QStringLiteral("DateTimePicker1"), QStringLiteral("DateTimePicker2")});
    ASSERT_NE(period.rows, nullptr);
    EXPECT_EQ(period.row, nullptr);
    layout->addLayout(period.rows);
    layout->addStretch(1);
    panel.resize(300, 200);
    panel.show();
    QApplication::processEvents();

    EXPECT_EQ(panel.findChild<DateInput *>(QStringLiteral("DateTimePicker1")), period.start);
    EXPECT_EQ(panel.findChild<DateInput *>(QStringLiteral("DateTimePicker2")), period.end);
    EXPECT_EQ(DateText(period.start), QStringLiteral("2026-01-01"));
    EXPECT_EQ(DateText(period.end), QStringLiteral("2026-12-17"));
    EXPECT_EQ(period.end->caption(), QStringLiteral("结束日期"));
    for (const auto &[text, input] : {std::pair{QStringLiteral("从："), period.start}, std::pair{QStringLiteral("到："), period.end}}) {
        const QLabel *label = nullptr;
        for (const QLabel *l : panel.findChildren<QLabel *>())
            if (l->text() == text)
                label = l;
        ASSERT_NE(label, nullptr) << text.toStdString();
        EXPECT_EQ(label->buddy(), input);
        EXPECT_LT(label->geometry().right(), input->geometry().left());   // on the input's row, before it
        EXPECT_TRUE(label->geometry().center().y() > input->geometry().top() &&
                    label->geometry().center().y() < input->geometry().bottom());
        EXPECT_GT(input->width(), input->sizeHint().width());   // takes the rest of the row
    }
    EXPECT_GE(period.end->geometry().top(), period.start->geometry().bottom());
}

// "<start> 至 <end>" beside a tick box: no label before the start; a period that opens empty holds no
// date, and a refusal names the period.
TEST(PeriodCriterion, ARowWithoutAStartLabelOpensOnTheStartInput)
{
    QWidget panel;
    const PeriodRow period = PeriodRangeRow(&panel, QDate(), QDate(), {}, QStringLiteral("至"),
                                            {QStringLiteral("取得日期"), QStringLiteral("取得日期")},
                                            {QStringLiteral("edFrom"), QStringLiteral("edTo")});
    ASSERT_NE(period.row, nullptr);
    panel.setLayout(period.row);
    ASSERT_EQ(period.row->count(), 3);
    EXPECT_EQ(period.row->itemAt(0)->widget(), period.start);
    auto *between = qobject_cast<QLabel *>(period.row->itemAt(1)->widget());
    ASSERT_NE(between, nullptr);
    EXPECT_EQ(between->text(), QStringLiteral("至"));
    EXPECT_EQ(period.row->itemAt(2)->widget(), period.end);
    EXPECT_EQ(period.start->objectName(), QStringLiteral("edFrom"));
    EXPECT_EQ(period.end->objectName(), QStringLiteral("edTo"));
    EXPECT_TRUE(period.start->isEmptyDate());
    EXPECT_TRUE(period.end->isEmptyDate());
    try {
        period.start->checkedDateText(true);
        ADD_FAILURE() << "an empty required date was taken";
    } catch (const Refusal &refusal) {
        EXPECT_TRUE(refusal.message().contains(QStringLiteral("取得日期"))) << refusal.message().toStdString();
    }
}

// Enter on a message box presses its default button.
bool answerByEnter(Question kind)
{
    QTimer::singleShot(0, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            QTest::keyClick(box, Qt::Key_Return);
    });
    return Confirm(nullptr, kind, QStringLiteral("要增加该记录吗？"));
}

TEST(Questions, EnterSaysYesToAChangeAndNoToARemoval)
{
    EXPECT_TRUE(answerByEnter(Question::Change));
    EXPECT_FALSE(answerByEnter(Question::Remove));
}

TEST_F(FormInput, EscapeOnTypedDataAsksBeforeDroppingIt)
{
    // a form that takes no data closes at once
    QTest::keyClicks(form->name, "abc");
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(op.questions.isEmpty());

    form = std::make_unique<DateForm>(test::FormContextOf(data, session, op));
    form->trackTypedData();
    form->show();
    QApplication::setActiveWindow(form.get());
    // nothing typed: no question
    SetDateText(form->finished, QStringLiteral("2020-01-01"));
    form->name->setText(QStringLiteral("办公楼"));
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(op.questions.isEmpty());

    form->show();
    QApplication::setActiveWindow(form.get());
    form->name->setFocus();
    QTest::keyClick(form->name, Qt::Key_End);
    QTest::keyClicks(form->name, "A");
    op.answers = {false};
    QTest::keyClick(form->name, Qt::Key_Escape);
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("输入的数据尚未保存，要放弃吗？")});
    EXPECT_EQ(op.kinds, QList<Question>{Question::Remove});
    EXPECT_TRUE(form->isVisible());   // "否": the typed data stays
    EXPECT_EQ(form->name->text(), QStringLiteral("办公楼A"));

    // the window's close button asks the same; "是" drops it
    op.clear();
    form->close();
    EXPECT_EQ(op.questions.size(), 1);
    EXPECT_FALSE(form->isVisible());

    // a picked date counts as typed; a save makes it no longer unsaved
    form->show();
    form->finished->showCalendar();
    emit form->finished->calendar()->activated(QDate(2021, 4, 1));
    EXPECT_TRUE(form->hasUnsavedTypedData());
    form->typedDataSaved();
    op.clear();
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(op.questions.isEmpty());
    EXPECT_FALSE(form->isVisible());
}

// A form taking a name and a kind chosen from a drop-down; hosted, it shows an entry of the same
// kind in place (as a review form shows its new application) that is no window of its own.
class ChoiceForm : public Form {
public:
    explicit ChoiceForm(const FormContext &context, QWidget *host = nullptr) : Form(context, host)
    {
        if (host)
            setWindowFlags(Qt::Widget);
        auto *layout = new QFormLayout(this);
        name = new QLineEdit(this);
        name->setObjectName(QStringLiteral("name"));
        kind = new QComboBox(this);
        kind->setObjectName(QStringLiteral("kind"));
        kind->addItems({QStringLiteral("房屋"), QStringLiteral("土地"), QStringLiteral("车辆")});
        layout->addRow(QStringLiteral("名称："), name);
        layout->addRow(QStringLiteral("类型："), kind);
        trackTypedData();
    }
    QLineEdit *name = nullptr;
    QComboBox *kind = nullptr;
};

class HostForm : public Form {
public:
    explicit HostForm(const FormContext &context) : Form(context)
    {
        auto *layout = new QVBoxLayout(this);
        entry = new ChoiceForm(context, this);
        layout->addWidget(entry);
        trackTypedData();
    }
    ChoiceForm *entry = nullptr;
};

// Escape while a drop-down's list is open closes the list alone; on the closed drop-down it is the
// form's Escape: nothing typed closes the form, typed data is asked about ("否" keeps it).
TEST_F(FormInput, EscapeOnAClosedDropDownIsTheFormsEscape)
{
    ChoiceForm choice(test::FormContextOf(data, session, op));
    choice.show();
    QApplication::setActiveWindow(&choice);
    choice.kind->setFocus();
    choice.kind->showPopup();
    QAbstractItemView *list = choice.kind->view();
    ASSERT_TRUE(list->isVisible());
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(choice.isVisible());
    EXPECT_TRUE(op.questions.isEmpty());

    QTest::keyClicks(choice.name, "A-12");
    choice.kind->setFocus();
    QTest::keyClick(choice.kind, Qt::Key_Down);   // the closed drop-down chosen with the keyboard
    EXPECT_EQ(choice.kind->currentText(), QStringLiteral("土地"));
    op.answers = {false};
    QTest::keyClick(choice.kind, Qt::Key_Escape);
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("输入的数据尚未保存，要放弃吗？")});
    EXPECT_TRUE(choice.isVisible());
    EXPECT_EQ(choice.name->text(), QStringLiteral("A-12"));
    op.clear();
    choice.typedDataSaved();
    QTest::keyClick(choice.kind, Qt::Key_Escape);
    EXPECT_TRUE(op.questions.isEmpty());
    EXPECT_FALSE(choice.isVisible());
}

// An entry shown in place inside its host never hides itself on Escape: the closed drop-down's
// Escape is the host window's, which asks about what was typed in the entry and, untyped, closes.
TEST_F(FormInput, EscapeInAnEntryShownInPlaceIsItsWindowsEscape)
{
    HostForm host(test::FormContextOf(data, session, op));
    host.show();
    QApplication::setActiveWindow(&host);
    QTest::keyClicks(host.entry->name, "A-12");
    host.entry->kind->setFocus();
    op.answers = {false};
    QTest::keyClick(host.entry->kind, Qt::Key_Escape);
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("输入的数据尚未保存，要放弃吗？")});
    EXPECT_TRUE(host.isVisible());
    EXPECT_TRUE(host.entry->isVisible());
    EXPECT_EQ(host.entry->name->text(), QStringLiteral("A-12"));

    op.clear();
    op.answers = {true};
    QTest::keyClick(host.entry->kind, Qt::Key_Escape);
    EXPECT_EQ(op.questions.size(), 1);
    EXPECT_FALSE(host.isVisible());

    // nothing typed: the window closes at once, the entry with it
    op.clear();
    host.show();
    QApplication::setActiveWindow(&host);
    host.entry->kind->setFocus();
    QTest::keyClick(host.entry->kind, Qt::Key_Escape);
    EXPECT_TRUE(op.questions.isEmpty());
    EXPECT_FALSE(host.isVisible());
    EXPECT_FALSE(host.entry->isHidden());
}

// A form whose one sheet to save is a grid, beside a search box.
class SheetForm : public Form {
public:
    explicit SheetForm(const FormContext &context) : Form(context)
    {
        auto *layout = new QVBoxLayout(this);
        search = new QLineEdit(this);
        sheet = new QTableWidget(2, 2, this);
        layout->addWidget(search);
        layout->addWidget(sheet);
        trackTypedData(sheet);
    }
    QLineEdit *search = nullptr;
    QTableWidget *sheet = nullptr;
};

TEST(SheetInput, ACellTypedInTheTrackedSheetIsUnsavedDataAndASearchIsNot)
{
    test::TestDatabase tdb;
    TDataM1 data{tdb.db()};
    Session session;
    test::PromptRecorder op;
    SheetForm form(test::FormContextOf(data, session, op));
    form.show();
    QApplication::processEvents();
    // what the program writes into the sheet, and a search typed, are not the operator's data
    form.sheet->setItem(0, 0, new QTableWidgetItem(QStringLiteral("载入")));
    QTest::keyClicks(form.search, "abc");
    EXPECT_FALSE(form.hasUnsavedTypedData());
    // a cell opened with a double click, typed and ended with Enter is
    const QPoint at = form.sheet->visualRect(form.sheet->model()->index(1, 1)).center();
    QTest::mouseClick(form.sheet->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(form.sheet->viewport(), Qt::LeftButton, {}, at);
    QLineEdit *editor = form.sheet->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "7");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(form.sheet->item(1, 1)->text(), QStringLiteral("7"));
    EXPECT_TRUE(form.hasUnsavedTypedData());
}

}  // namespace
