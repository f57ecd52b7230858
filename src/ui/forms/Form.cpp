#include "ui/forms/Form.h"

#include <QApplication>

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>

#include "core/data/DataModule.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "core/data/DbSettings.h"
#include "office/OfficeError.h"
#include "ui/forms/BusyCursor.h"
#include "ui/forms/OpenerKeyboard.h"
#include "ui/forms/TabOrder.h"

namespace quorin::ui {

Form::Form(const FormContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    if ((!m_context.data && !m_context.dataOptional) || !m_context.session)
        throw db::DbError(QStringLiteral("窗体缺少数据连接或会话。"));
    setSizeGripEnabled(true);
}

Form::~Form()
{
    if (m_chosenUnits.isEmpty() || !m_context.data)
        return;
    try {
        DropScratchRun(db(), m_chosenUnits);
    } catch (...) {
        // no connection: the rows go with the operator's next choice two days on
    }
}

TDataM1 &Form::data() const
{
    if (!m_context.data)
        throw db::DbError(NotConfiguredText(QString::fromLatin1(kRoleMain)));
    return *m_context.data;
}

Session &Form::session() const
{
    return *m_context.session;
}

UnitScope Form::unitScope() const
{
    return session().unitScope();
}

UnitScope Form::unitScopeWithSubunits() const
{
    return session().unitScopeWithSubunits(db());
}

UnitScope Form::unitScopeOfVisibleUnits() const
{
    return session().unitScopeOfVisibleUnits();
}

const db::Database &Form::db() const
{
    return data().main();
}

bool Form::confirm(Question kind, const QString &question) const
{
    return m_context.prompts.confirm && m_context.prompts.confirm(const_cast<Form *>(this), kind, question);
}

void Form::inform(const QString &text) const
{
    if (m_context.prompts.inform)
        m_context.prompts.inform(const_cast<Form *>(this), text);
}

void Form::showError(const QString &text) const
{
    if (m_context.prompts.error)
        m_context.prompts.error(const_cast<Form *>(this), text);
    else
        inform(text);
}

bool Form::run(const std::function<void()> &call)
{
    try {
        // (the cursor is back before a message shows)
        BusyCursor busy;
        call();
        return true;
    } catch (const Refusal &e) {
        refuse(e.message(), e.field());
    } catch (const db::DbError &e) {
        showError(e.message());
    } catch (const office::OfficeError &e) {
        showError(e.message());
    }
    return false;
}

void Form::preview(const report::LaidOutDocument &document, bool modal) const
{
    if (m_context.documents.preview)
        m_context.documents.preview(document, const_cast<Form *>(this), modal);
}

bool Form::print(const report::LaidOutDocument &document) const
{
    if (!m_context.documents.print)
        return false;
    QString error;
    if (m_context.documents.print(document, const_cast<Form *>(this), &error))
        return true;
    if (!error.isEmpty())
        inform(error);
    return false;
}

report::PreviewHandler Form::previewHandler() const
{
    return [this](const report::LaidOutDocument &document) { preview(document); };
}

CommandRegistry &Form::commandRegistry() const
{
    return m_context.commands ? *m_context.commands : CommandRegistry::instance();
}

bool Form::openCommand(const QString &name, const QVariantMap &args) const
{
    const bool ran = commandRegistry().runCommand(name, args);
    // The command's form was the main window's: once it closed, the window system handed the
    // keyboard to the main window, or to no window at all, and keys typed (Escape) went nowhere
    // until a click. This form, still open and not under another, takes it back.
    QWidget *modal = QApplication::activeModalWidget();
    if (isVisible() && (!modal || modal == this)) {
        auto *self = const_cast<Form *>(this);
        self->raise();
        self->activateWindow();
    }
    return ran;
}

void Form::bindField(const QString &field, QWidget *widget)
{
    m_fields.insert(field.toLower(), widget);
}

QWidget *Form::fieldWidget(const QString &field) const
{
    if (QWidget *bound = m_fields.value(field.toLower()))
        return bound;
    return field.isEmpty() ? nullptr : findChild<QWidget *>(field);
}

void Form::trackTypedData(QWidget *within)
{
    m_tracking = true;
    m_trackedArea = within;
    m_unsaved = false;
    if (m_arranged)
        watchInputs();
}

void Form::ignoreTypedInput(QWidget *except)
{
    m_untracked << except;
}

void Form::inputTyped(QObject *input)
{
    if (m_trackedArea) {
        QObject *o = input;
        while (o && o != m_trackedArea.data())
            o = o->parent();
        if (!o)
            return;
    }
    for (const QPointer<QWidget> &except : std::as_const(m_untracked))
        for (QObject *o = input; o; o = o->parent())
            if (o == except.data())
                return;
    m_unsaved = true;
}

// The operator's own changes only: signals that programmatic settings do not give (textEdited,
// activated, clicked), or changes made while the input has the focus.
void Form::watchInputs()
{
    const auto typed = [this](QObject *input) { return [this, input] { inputTyped(input); }; };
    for (QLineEdit *edit : findChildren<QLineEdit *>()) {
        if (edit->property("quorin_watched").toBool())
            continue;
        edit->setProperty("quorin_watched", true);
        connect(edit, &QLineEdit::textEdited, this, typed(edit));
    }
    for (QComboBox *box : findChildren<QComboBox *>()) {
        if (box->property("quorin_watched").toBool())
            continue;
        box->setProperty("quorin_watched", true);
        connect(box, &QComboBox::activated, this, typed(box));
    }
    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        if (!button->isCheckable() || qobject_cast<QRadioButton *>(button) || button->property("quorin_watched").toBool())
            continue;
        button->setProperty("quorin_watched", true);
        connect(button, &QAbstractButton::clicked, this, typed(button));
    }
    for (QAbstractSpinBox *spin : findChildren<QAbstractSpinBox *>()) {
        if (spin->property("quorin_watched").toBool())
            continue;
        spin->setProperty("quorin_watched", true);
        if (auto *number = qobject_cast<QSpinBox *>(spin))
            connect(number, &QSpinBox::valueChanged, this, [this, number] { if (number->hasFocus()) inputTyped(number); });
        else if (auto *real = qobject_cast<QDoubleSpinBox *>(spin))
            connect(real, &QDoubleSpinBox::valueChanged, this, [this, real] { if (real->hasFocus()) inputTyped(real); });
        else if (auto *date = qobject_cast<QDateTimeEdit *>(spin))
            connect(date, &QDateTimeEdit::dateTimeChanged, this, [this, date] { if (date->hasFocus()) inputTyped(date); });
    }
    // a grid's cell: what its open editor hands to the model (a view read only now may be opened
    // to typing later; nothing reaches its model from an editor till then)
    for (QAbstractItemView *view : findChildren<QAbstractItemView *>()) {
        if (!view->model() || qobject_cast<QHeaderView *>(view) || view->property("quorin_watched").toBool())
            continue;
        view->setProperty("quorin_watched", true);
        connect(view->model(), &QAbstractItemModel::dataChanged, this, [this, view] {
            // an editor open on the view (a widget of its viewport) is what gives the change
            for (QWidget *editor : view->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (editor->isVisible()) {
                    inputTyped(view);
                    return;
                }
        });
    }
    for (QPlainTextEdit *memo : findChildren<QPlainTextEdit *>()) {
        if (memo->isReadOnly() || memo->property("quorin_watched").toBool())
            continue;
        memo->setProperty("quorin_watched", true);
        connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] { if (memo->hasFocus()) inputTyped(memo); });
    }
    for (QTextEdit *memo : findChildren<QTextEdit *>()) {
        if (memo->isReadOnly() || memo->property("quorin_watched").toBool())
            continue;
        memo->setProperty("quorin_watched", true);
        connect(memo, &QTextEdit::textChanged, this, [this, memo] { if (memo->hasFocus()) inputTyped(memo); });
    }
}

void Form::typedDataSaved()
{
    m_unsaved = false;
    for (Form *hosted : findChildren<Form *>())
        if (!hosted->isWindow())
            hosted->m_unsaved = false;
}

bool Form::hasUnsavedTypedData() const
{
    if (m_unsaved)
        return true;
    for (const Form *hosted : findChildren<Form *>())
        if (!hosted->isWindow() && hosted->m_tracking && hosted->m_unsaved)
            return true;
    return false;
}

void Form::reject()
{
    // A form shown in place inside another (an entry in its host's panel) is no window of its own:
    // Escape in it, a closed drop-down's or any other, is the window's Escape, which asks about what
    // was typed in both before the window closes; the entry never hides itself out of its host.
    if (!isWindow())
        for (QWidget *w = parentWidget(); w; w = w->parentWidget())
            if (auto *host = qobject_cast<Form *>(w); host && host->isWindow()) {
                host->reject();
                return;
            }
    if (isVisible() && !typedDataMayBeDropped())
        return;
    typedDataSaved();
    QDialog::reject();
}

bool Form::typedDataMayBeDropped()
{
    if (!hasUnsavedTypedData())
        return true;
    if (!confirm(Question::Remove, QStringLiteral("输入的数据尚未保存，要放弃吗？")))
        return false;
    typedDataSaved();
    return true;
}

void Form::refuse(const QString &message, const QString &field)
{
    if (!message.isEmpty())
        inform(message);
    QWidget *widget = field.isEmpty() ? nullptr : fieldWidget(field);
    if (!widget)
        return;
    // bring the tab page that holds the widget to the front first
    for (QWidget *w = widget; w && w->parentWidget(); w = w->parentWidget()) {
        if (auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget()))
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
                tabs->setCurrentWidget(w);
    }
    widget->setFocus(Qt::OtherFocusReason);
}

void Form::showEvent(QShowEvent *event)
{
    // before the dialog places itself, so that it is placed at its final size
    if (!m_arranged && !event->spontaneous()) {
        m_arranged = true;
        // A form that opens maximised takes the screen's room itself too: not every desktop
        // maximises a dialog, and one without a window manager never does. Its main list has the
        // room then (and a resize would drop the maximised state).
        if (windowState() & Qt::WindowMaximized) {
            if (const QScreen *screen = this->screen())
                setGeometry(screen->availableGeometry());
        } else {
            fitMainList();
        }
        SetTabOrderFromLayout(this);
    }
    if (m_tracking)
        watchInputs();
    const bool firstShow = !m_placed && !event->spontaneous();
    QDialog::showEvent(event);
    // the dialog has placed itself over its opener by now
    if (firstShow) {
        m_placed = true;
        if (!(windowState() & Qt::WindowMaximized))
            keepBelowMainWindowBar();
    }
    // a form opened over another window takes the keyboard; an Escape that still reaches the window
    // under it (no window manager handed the keys over) is this form's Escape
    if (isWindow() && !event->spontaneous())
        TakeKeyboardFromOpener(this, [this] { reject(); });
}

void Form::keepBelowMainWindowBar()
{
    // The main window's top bar (its buttons above the working area) stays in sight: a form opens
    // in the working area and below it, never over the bar, and gives up height for that.
    if (!isWindow())
        return;
    const QMainWindow *main = nullptr;
    for (QWidget *w = parentWidget(); w && !main; w = w->parentWidget())
        main = qobject_cast<const QMainWindow *>(w->window());
    if (!main || !main->centralWidget() || !main->isVisible())
        return;
    const int top = main->centralWidget()->mapToGlobal(QPoint(0, 0)).y();
    const QRect frame = frameGeometry();
    if (frame.top() >= top)
        return;
    int room = frame.height();
    if (const QScreen *screen = this->screen())
        room = qMin(room, screen->availableGeometry().bottom() + 1 - top);
    const int frameExtra = frame.height() - height();
    if (room < frame.height())
        resize(width(), qMax(minimumSizeHint().height(), room - frameExtra));
    move(pos().x(), top);   // a window's position is its frame's
}

namespace {

int listRowHeight(const QAbstractItemView *list)
{
    if (auto *table = qobject_cast<const QTableView *>(list))
        return table->verticalHeader()->defaultSectionSize();
    const QAbstractItemModel *model = list->model();
    if (model && model->rowCount() > 0) {
        const int height = list->visualRect(model->index(0, 0)).height();
        if (height > 0)
            return height;
    }
    return list->fontMetrics().height() + 4;
}

}  // namespace

void Form::fitMainList()
{
    if (!m_mainList)
        return;
    if (layout())
        layout()->activate();
    // room also for what a list gains when it fills: a sum footer and a horizontal scroll bar
    const int wanted = (kListRows + 2) * listRowHeight(m_mainList)
                       + m_mainList->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_mainList);
    const int missing = wanted - m_mainList->viewport()->height();
    if (missing <= 0)
        return;
    int height = this->height() + missing;
    if (const QScreen *screen = this->screen()) {
        const int frame = frameGeometry().height() - geometry().height();
        height = qMin(height, screen->availableGeometry().height() - frame);
    }
    if (height > this->height())
        resize(width(), height);
}

}  // namespace quorin::ui

#include "moc_Form.cpp"
