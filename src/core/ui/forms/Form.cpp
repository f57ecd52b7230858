/*
 * Gives forms a common base over a FormContext: access to data and session, and messages, preview,
 * printing and commands through its handlers. An action passed to run() has its failures reported:
 * a Refusal becomes a notice and moves the focus to the widget bound to its field, a DbError
 * becomes an error message. Fields have to be bound with bindField() before a refusal can find
 * them.
 */
#include "core/ui/forms/Form.h"

#include <QStackedWidget>
#include <QTabWidget>

#include "core/data/DataModule.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "core/ui/forms/BusyCursor.h"

namespace quorin::ui {

Form::Form(const FormContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    // data(), session() and db() dereference these pointers without a test, so a form without them
    // is not built.
    if (!m_context.data || !m_context.session)
        throw db::DbError(QStringLiteral("窗体缺少数据连接或会话。"));
}

Form::~Form() = default;

TDataM1 &Form::data() const
{
    return *m_context.data;
}

Session &Form::session() const
{
    return *m_context.session;
}

const db::Database &Form::db() const
{
    return m_context.data->main();
}

bool Form::confirm(const QString &question) const
{
    // Without a handler the answer is no.
    return m_context.prompts.confirm && m_context.prompts.confirm(const_cast<Form *>(this), question);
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

// False means the failure has already been passed to the prompts. Exceptions of other types go
// through to the caller.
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

bool Form::openCommand(const QString &name) const
{
    return commandRegistry().runCommand(name);
}

void Form::bindField(const QString &field, QWidget *widget)
{
    // Lower case on both sides makes the look-up ignore case; binding a field again replaces its
    // widget.
    m_fields.insert(field.toLower(), widget);
}

QWidget *Form::fieldWidget(const QString &field) const
{
    return m_fields.value(field.toLower());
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
        // A QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
        // grandparent. The walk goes on to the top, so tabs nested in tabs are switched too.
        if (auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget()))
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
                tabs->setCurrentWidget(w);
    }
    widget->setFocus(Qt::OtherFocusReason);
}

}  // namespace quorin::ui
