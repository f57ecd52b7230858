#include "ui/forms/Form.h"

#include <QHeaderView>
#include <QLayout>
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
#include "ui/forms/BusyCursor.h"
#include "ui/forms/TabOrder.h"

namespace quorin::ui {

Form::Form(const FormContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    if (!m_context.data || !m_context.session)
        throw db::DbError(QStringLiteral("窗体缺少数据连接或会话。"));
    setSizeGripEnabled(true);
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
    return m_context.data->main();
}

bool Form::confirm(const QString &question) const
{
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

bool Form::openCommand(const QString &name, const QVariantMap &args) const
{
    return commandRegistry().runCommand(name, args);
}

void Form::bindField(const QString &field, QWidget *widget)
{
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
        fitMainList();
        SetTabOrderFromLayout(this);
    }
    QDialog::showEvent(event);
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
