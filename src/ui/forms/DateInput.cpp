/*
 * Provides a line edit that accepts dates in several spellings and rewrites them as yyyy-MM-dd,
 * with helpers that build start and end pairs. finishTyping, run on Enter or after the focus has
 * left, either normalises the text or hands it to refuseTyped. m_typed tells the operator's
 * changes from values set by code, and m_lastFinished holds the last settled text; together they
 * keep dateEdited to real changes by the operator. FollowDate relies on this to let one date fill
 * another until the second is edited by hand.
 */
#include "ui/forms/DateInput.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "ui/commands/Prompt.h"
#include "ui/forms/Form.h"

namespace quorin::ui {

namespace {

const QString kIso = QStringLiteral("yyyy-MM-dd");

// While one input refuses its date and takes the focus back, the others do not refuse theirs.
bool g_refusing = false;

// The ways a clerk writes a date; each is read whole, so no part of a wrong date is kept.
QDate readTyped(const QString &text)
{
    const QString t = text.trimmed();
    // The first format that fits the whole text wins: 2024/3/5 fails the first and matches the
    // second, and 20240305 matches only the last. 2024-2-30 fits a pattern but is no real day, so
    // the result is a null date.
    for (const char *format : {"yyyy-M-d", "yyyy/M/d", "yyyy.M.d", "yyyyMMdd"}) {
        const QDate date = QDate::fromString(t, QString::fromLatin1(format));
        if (date.isValid())
            return date;
    }
    return {};
}

// A stored date: "YYYY-MM-DD", possibly with a time after it.
QDate readStored(const QString &text)
{
    const QString t = text.trimmed();
    // Ten characters cover the date part, so "2024-03-05 13:20:00" gives 2024-03-05. A stored
    // 2024/3/5 fails here and is read by readTyped instead.
    const QDate date = QDate::fromString(t.left(10), kIso);
    return date.isValid() ? date : readTyped(t);
}

// Draws a calendar page in the widget's own text colour and the style's small icon size. The
// header takes a quarter of the side, 4 pixels of 16, with two rows of three dots below it.
QIcon calendarIcon(const QWidget *widget)
{
    const int side = widget->style()->pixelMetric(QStyle::PM_SmallIconSize);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = widget->palette().color(QPalette::Text);
    p.setPen(ink);
    const QRectF page(1.5, 2.5, side - 3, side - 4);
    p.drawRect(page);
    p.fillRect(QRectF(page.left(), page.top(), page.width(), side / 4.0), ink);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            p.fillRect(QRectF(page.left() + 2 + col * (page.width() - 4) / 3.0, page.top() + side / 4.0 + 2 + row * 3.5,
                              1.8, 1.8),
                       ink);
    return QIcon(pixmap);
}

}  // namespace

DateInput::DateInput(QWidget *parent) : QLineEdit(parent)
{
    setMaxLength(10);
    // Filters characters and length only, so an unfinished 2024-1 can be typed; whether it is a
    // date is decided in finishTyping.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9./\\-]{0,10}")), this));
    setPlaceholderText(QStringLiteral("年-月-日"));
    QAction *open = addAction(calendarIcon(this), QLineEdit::TrailingPosition);
    open->setObjectName(QStringLiteral("actCalendar"));
    open->setToolTip(QStringLiteral("选择日期"));
    connect(open, &QAction::triggered, this, &DateInput::showCalendar);
    // textEdited is not emitted by setText, so values set by code do not count as typed.
    connect(this, &QLineEdit::textEdited, this, [this] { m_typed = true; });
}

// Finds the name used for this input in messages: the caption that was set, else the text of the
// label whose buddy it is, else the object name.
QString DateInput::caption() const
{
    if (!m_caption.isEmpty())
        return m_caption;
    if (QWidget *top = window()) {
        for (const QLabel *label : top->findChildren<QLabel *>()) {
            if (label->buddy() != this)
                continue;
            // Drops the shortcut mark and trailing colons, ASCII or full-width, so "&Start:"
            // becomes "Start".
            QString text = label->text().remove(QLatin1Char('&')).trimmed();
            while (text.endsWith(QChar(0xFF1A)) || text.endsWith(QLatin1Char(':')))
                text.chop(1);
            if (!text.trimmed().isEmpty())
                return text.trimmed();
        }
    }
    return objectName();
}

QString DateInput::dateText() const
{
    const QString t = text().trimmed();
    if (t.isEmpty())
        return {};
    const QDate date = readTyped(t);
    // Text that cannot be read is returned as typed, not as empty; otherwise checkedDateText would
    // take a wrong date for a missing one.
    return date.isValid() ? date.toString(kIso) : t;
}

void DateInput::setDateText(const QString &text)
{
    const QDate date = readStored(text);
    setText(date.isValid() ? date.toString(kIso) : QString());
    // Records the value as settled and untyped, so a later focus loss does not report it as an
    // edit and FollowDate may still replace it.
    m_lastFinished = this->text();
    m_typed = false;
}

QDate DateInput::date() const
{
    return readTyped(text());
}

void DateInput::setDate(const QDate &date)
{
    setDateText(date.isValid() ? date.toString(kIso) : QString());
}

bool DateInput::isEmptyDate() const
{
    return text().trimmed().isEmpty();
}

bool DateInput::isValidDate() const
{
    return isEmptyDate() || date().isValid();
}

QString DateInput::checkedDateText(bool required) const
{
    return CheckedDate(dateText(), {objectName(), caption()}, required ? EmptyDate::Refused : EmptyDate::Allowed);
}

QDate DateInput::checkedDate(bool required) const
{
    return QDate::fromString(checkedDateText(required), kIso);
}

void DateInput::showCalendar()
{
    // Built at the first opening and reused. As a child of the input, the popup is deleted with
    // it.
    if (!m_popup) {
        m_popup = new QFrame(this, Qt::Popup);
        m_popup->setObjectName(QStringLiteral("CalendarPopup"));
        static_cast<QFrame *>(m_popup)->setFrameShape(QFrame::StyledPanel);
        auto *layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(0, 0, 0, 0);
        m_calendar = new QCalendarWidget(m_popup);
        m_calendar->setObjectName(QStringLiteral("Calendar"));
        m_calendar->setGridVisible(true);
        layout->addWidget(m_calendar);
        connect(m_calendar, &QCalendarWidget::activated, this, &DateInput::pick);
        connect(m_calendar, &QCalendarWidget::clicked, this, &DateInput::pick);
    }
    const QDate current = date();
    m_calendar->setSelectedDate(current.isValid() ? current : QDate::currentDate());
    m_popup->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen *screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        // Opens above the field when there is no room below: with the screen ending at 1039, the
        // field spanning 876 to 900 and a popup 200 high, 1100 is too low, so the popup goes to
        // 676.
        if (at.y() + m_popup->height() > room.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - m_popup->height());
        // The inner qMax keeps the upper bound from falling below the lower one when the popup is
        // wider than the screen; its left edge then stays visible.
        at.setX(qBound(room.left(), at.x(), qMax(room.left(), room.right() - m_popup->width())));
    }
    m_popup->move(at);
    m_popup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void DateInput::pick(const QDate &date)
{
    if (m_popup)
        m_popup->hide();
    setText(date.toString(kIso));
    // setText does not emit textEdited, so both the flag and the signal have to be supplied by
    // hand.
    m_typed = true;
    // a pick is the operator's own change, as typing is
    emit textEdited(text());
    // Settled before dateEdited goes out, so a later finishTyping finds the same text and does not
    // announce the pick again.
    m_lastFinished = text();
    emit dateEdited(date);
    setFocus(Qt::PopupFocusReason);
}

void DateInput::refuseTyped()
{
    QString message;
    try {
        checkedDateText();
        return;
    } catch (const Refusal &refusal) {
        message = refusal.message();
    }
    // Opening the notice moves the focus; while the flag is set, focusOutEvent and its delayed
    // check do nothing, so no second refusal starts.
    g_refusing = true;
    // The input may be destroyed while the notice is open. The guarded pointer is then null and
    // the focus calls are skipped, while the shared flag is still reset.
    QPointer<DateInput> self(this);
    Form *form = nullptr;
    // The nearest enclosing Form tells the message; an input outside any Form uses the plain
    // notice.
    for (QWidget *w = parentWidget(); w && !form; w = w->parentWidget())
        form = qobject_cast<Form *>(w);
    if (form)
        form->inform(message);
    else
        Inform(window(), message);
    if (self) {
        setFocus(Qt::OtherFocusReason);
        selectAll();
    }
    g_refusing = false;
}

void DateInput::finishTyping()
{
    const QString t = text().trimmed();
    const QDate date = readTyped(t);
    if (!t.isEmpty() && !date.isValid()) {
        refuseTyped();
        return;
    }
    const QString whole = date.isValid() ? date.toString(kIso) : QString();
    if (whole != text())
        setText(whole);
    // Compares the normalised text, so retyping a settled 2024-03-05 as 2024/3/5 only rewrites it.
    // Clearing the field is a change as well and emits an invalid date, which receivers must
    // expect.
    if (whole != m_lastFinished) {
        m_lastFinished = whole;
        if (m_typed)
            emit dateEdited(date);
    }
}

void DateInput::keyPressEvent(QKeyEvent *event)
{
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    if (altDown || event->key() == Qt::Key_F4) {
        showCalendar();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // finishTyping returns nothing, so a refusal has to be worked out beforehand. A valid or
        // empty date goes on to QLineEdit's own handling of Enter.
        const bool refused = !isValidDate();
        finishTyping();
        if (refused) {
            // nothing else happens on Enter while the date is wrong
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void DateInput::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // leaving for the calendar, a menu or another window is no end of typing
    const Qt::FocusReason reason = event->reason();
    if (g_refusing || reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;
    // once the focus has moved (a notice must not open in the middle of the move); a window that
    // closed meanwhile drops what was typed
    QTimer::singleShot(0, this, [this] {
        // Checked again because things may have changed since the event: the focus may be back
        // here, or another input may have started refusing.
        if (!g_refusing && !hasFocus() && window() && window()->isVisible())
            finishTyping();
    });
}

QSize DateInput::sizeHint() const
{
    QSize size = QLineEdit::sizeHint();
    // The sample is one digit longer than a full date, which leaves a little spare room beside the
    // icon.
    const int text = fontMetrics().horizontalAdvance(QStringLiteral("0000-00-000"));
    const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize) + 8;
    size.setWidth(text + icon + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8);
    return size;
}

QSize DateInput::minimumSizeHint() const
{
    QSize size = QLineEdit::minimumSizeHint();
    // The minimum equals the preferred width, so a tight layout cannot cut off the date.
    size.setWidth(sizeHint().width());
    return size;
}

DateInput *NamedDateInput(const char *name, QWidget *parent, const QString &caption)
{
    auto *input = new DateInput(parent);
    input->setObjectName(QString::fromLatin1(name));
    input->setCaption(caption);
    input->setDate(QDate::currentDate());
    return input;
}

QString DateText(const DateInput *input)
{
    return input->dateText();
}

void SetDateText(DateInput *input, const QString &text)
{
    input->setDateText(text);
}

// Fills the follower whenever the operator changes the leader. Without derive the date is copied;
// with one that adds 30 days, 2024-03-01 gives 2024-03-31. Without active the link is always on.
// The follower is the connection's context, so destroying either input ends it.
void FollowDate(DateInput *leader, DateInput *follower, std::function<QDate(const QDate &)> derive,
                std::function<bool()> active)
{
    QObject::connect(leader, &DateInput::dateEdited, follower, [follower, derive, active](const QDate &date) {
        if (follower->isTyped() || !date.isValid() || (active && !active()))
            return;
        // setDate clears the typed mark and emits no dateEdited, so the follower keeps following,
        // and two inputs that follow each other cannot loop.
        follower->setDate(derive ? derive(date) : date);
    });
}

// Creates the two inputs only; the layout members of the result are left for the functions below
// to fill.
PeriodRow PeriodInputs(QWidget *parent, const QDate &start, const QDate &end, const PeriodCaptions &captions,
                       const PeriodNames &names)
{
    PeriodRow period;
    period.start = NamedDateInput(names.start.toLatin1().constData(), parent, captions.start);
    period.end = NamedDateInput(names.end.toLatin1().constData(), parent, captions.end);
    period.start->setDate(start);
    period.end->setDate(end);
    return period;
}

namespace {

QLabel *LabelFor(const QString &text, DateInput *input, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Besides the keyboard shortcut, this link is what caption() searches for when the input has
    // no caption of its own.
    label->setBuddy(input);
    return label;
}

}  // namespace

QWidget *PeriodField(QWidget *parent, QHBoxLayout *row)
{
    auto *field = new QWidget(parent);
    row->setContentsMargins(0, 0, 0, 0);
    // Installing the layout makes the widgets in it children of the field, so the row must not
    // already belong to another widget.
    field->setLayout(row);
    return field;
}

PeriodRow PeriodRangeRow(QWidget *parent, const QDate &start, const QDate &end, const QString &startLabel,
                         const QString &endLabel, const PeriodCaptions &captions, const PeriodNames &names)
{
    PeriodRow period = PeriodInputs(parent, start, end, captions, names);
    // Has no parent yet: the caller must install it, for example through PeriodField.
    period.row = new QHBoxLayout;
    if (!startLabel.isEmpty())
        period.row->addWidget(LabelFor(startLabel, period.start, parent));
    period.row->addWidget(period.start);
    period.row->addWidget(LabelFor(endLabel, period.end, parent));
    period.row->addWidget(period.end);
    return period;
}

PeriodRow PeriodTwoRows(QWidget *parent, const QDate &start, const QDate &end, const QString &startLabel,
                        const QString &endLabel, const PeriodCaptions &captions, const PeriodNames &names)
{
    PeriodRow period = PeriodInputs(parent, start, end, captions, names);
    period.rows = new QVBoxLayout;
    for (const auto &[text, input] : {std::pair{startLabel, period.start}, std::pair{endLabel, period.end}}) {
        auto *row = new QHBoxLayout;
        row->addWidget(LabelFor(text, input, parent));
        row->addWidget(input, 1);
        period.rows->addLayout(row);
    }
    return period;
}

PeriodRow StatisticsPeriodRow(QWidget *parent, const QDate &start, const QDate &end)
{
    PeriodRow period = PeriodRangeRow(parent, start, end, QStringLiteral("起始时间："), QStringLiteral("终止时间："));
    // Index 0 puts the heading before the start label that PeriodRangeRow has already added.
    period.row->insertWidget(0, new QLabel(QStringLiteral("统计时间："), parent));
    return period;
}

}  // namespace quorin::ui

#include "moc_DateInput.cpp"
