#pragma once
// The one input for a date. The operator types the date whole, as "2012-07-15" (also
// "2012-7-15", "2012/07/15", "2012.07.15" or "20120715", which it writes back as "2012-07-15"), or
// picks it from the calendar (the button at its right end, or Alt+Down / F4). Nothing is turned
// into another day: a date that is not in the calendar, such as 2024-02-30, is refused naming the
// field when the operator leaves the input or presses Enter, and stays as typed until corrected.
// An empty input holds no date.
//
// A date may follow another (FollowDate): it takes the leader's date each time the operator
// changes the leader, until the operator types the follower himself. A date the program sets
// (setDateText, setDate: a form clears itself or loads a row) counts as not typed.

#include <QDate>
#include <QLineEdit>
#include <functional>

class QHBoxLayout;
class QVBoxLayout;

class QCalendarWidget;

namespace quorin::ui {

class DateInput : public QLineEdit {
    Q_OBJECT
public:
    explicit DateInput(QWidget *parent = nullptr);

    // What refusals call the field ("建筑时间"); when none is set, the text of the label whose buddy
    // the input is, else its object name.
    void setCaption(const QString &caption) { m_caption = caption; }
    QString caption() const;

    // The date as "YYYY-MM-DD"; empty for no date; the text as typed when it is no calendar date
    // (so that a check of the logic refuses it).
    QString dateText() const;
    // Sets the date from "YYYY-MM-DD" (a stored "YYYY-MM-DD HH:MM:SS" gives its day); any other
    // text, or an empty one, leaves the input without a date.
    void setDateText(const QString &text);
    // The date typed; invalid for no date or one not in the calendar.
    QDate date() const;
    void setDate(const QDate &date);

    bool isEmptyDate() const;
    // Empty, or a calendar date.
    bool isValidDate() const;
    // The date as "YYYY-MM-DD", or a Refusal naming the field ("<caption>不是有效的日期：…",
    // "请输入<caption>！" for an empty input when a date is required).
    QString checkedDateText(bool required = false) const;
    // The date typed, or the same Refusal; an empty input is refused unless `required` is false
    // (then it gives an invalid date).
    QDate checkedDate(bool required = true) const;

    // Whether the operator typed or picked the date since the program last set it.
    bool isTyped() const { return m_typed; }
    void setTyped(bool typed) { m_typed = typed; }

    // The calendar (for tests): opened by the button, Alt+Down or F4.
    void showCalendar();
    QCalendarWidget *calendar() const { return m_calendar; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The operator finished typing a calendar date (or emptied the input) or picked one.
    void dateEdited(const QDate &date);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString m_caption;
    bool m_typed = false;
    QString m_lastFinished;
    QCalendarWidget *m_calendar = nullptr;
    QWidget *m_popup = nullptr;

    void finishTyping();
    void refuseTyped();
    void pick(const QDate &date);
};

// A date input named as the form's field, with the caption its refusals use, holding today.
DateInput *NamedDateInput(const char *name, QWidget *parent, const QString &caption = {});

// The text of the date input (as DateInput::dateText) and setting it (as setDateText).
QString DateText(const DateInput *input);
void SetDateText(DateInput *input, const QString &text);

// The follower takes the leader's date (or what `derive` makes of it) each time the operator
// changes the leader, as long as the operator has not typed the follower and, given `active`,
// while it holds (a stored row's dates are its own: they follow only on a new one).
void FollowDate(DateInput *leader, DateInput *follower, std::function<QDate(const QDate &)> derive = {},
                std::function<bool()> active = {});

// The period criterion of a query or statistic: two inputs independent of each other, named
// startdate and enddate unless the form names them otherwise, the captions their refusals use
// ("起始时间", "终止时间" unless the form names them otherwise), opening on the two dates (an
// invalid date opens the input empty). `row` is set when the period is laid out on one row,
// `rows` when it is laid out on two rows, one under the other.
struct PeriodRow {
    QHBoxLayout *row = nullptr;
    QVBoxLayout *rows = nullptr;
    DateInput *start = nullptr;
    DateInput *end = nullptr;
};
struct PeriodCaptions {
    QString start = QStringLiteral("起始时间");
    QString end = QStringLiteral("终止时间");
};
struct PeriodNames {
    QString start = QStringLiteral("startdate");
    QString end = QStringLiteral("enddate");
};
// The two inputs alone, for a form that places them itself.
PeriodRow PeriodInputs(QWidget *parent, const QDate &start, const QDate &end, const PeriodCaptions &captions = {},
                       const PeriodNames &names = {});
// The two inputs on one row, each after its label (the label's buddy): "起始时间:" and "终止时间："
// as the query forms show them, or the form's own; the rest of the row is free for the caller.
// With no start label the row opens on the start input, as in "<start> 至 <end>".
PeriodRow PeriodRangeRow(QWidget *parent, const QDate &start, const QDate &end, const QString &startLabel,
                         const QString &endLabel, const PeriodCaptions &captions = {}, const PeriodNames &names = {});
// A period's row as one widget with no margins of its own, for a form that lays the period out as
// one field of its criteria.
QWidget *PeriodField(QWidget *parent, QHBoxLayout *row);
// The two inputs on two rows, one under the other, each after its label ("从：" / "到："), the input
// taking the width of its row.
PeriodRow PeriodTwoRows(QWidget *parent, const QDate &start, const QDate &end, const QString &startLabel,
                        const QString &endLabel, const PeriodCaptions &captions = {}, const PeriodNames &names = {});
// The period of a statistic in one row: "统计时间：", then "起始时间：" and "终止时间：" before their inputs.
PeriodRow StatisticsPeriodRow(QWidget *parent, const QDate &start, const QDate &end);

}  // namespace quorin::ui
