#pragma once
// What the administration form tests share: the AdminFixture database and sessions with a data
// module on it, an operator that answers a form's questions and keeps its notices, a command
// registry of the test's own, and widget lookup by object name.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

#include "AdminFixture.h"
#include "FormTestContext.h"
#include "core/data/DataModule.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::test {

// The forms' context: the test database, the session given, the recorder's answers and the
// fixture's registry.
class AdminFormFixture : public AdminFixture {
protected:
    ui::FormContext context(Session &session) { return FormContextOf(data, session, prompts, nullptr, &registry); }

    TDataM1 data{db};
    PromptRecorder prompts;
    ui::CommandRegistry registry;
};

// The named child of the widget; fails the test when there is none.
template <class T>
T *child(const QObject *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    EXPECT_NE(found, nullptr) << "no child " << name.toStdString();
    return found;
}

inline void click(const QObject *parent, const QString &button)
{
    if (auto *b = child<QAbstractButton>(parent, button))
        b->click();
}

// While alive, hands each modal window that opens to the handler: a message box is recorded
// and answered with its first button; any other modal dialog goes to the handler (which must
// close it), or is rejected.
class ModalHandler {
public:
    using Handler = std::function<void(QDialog *)>;
    explicit ModalHandler(Handler handler = {}) : m_state(std::make_shared<State>())
    {
        m_state->handler = std::move(handler);
        auto state = m_state;
        m_timer = new QTimer(qApp);
        m_timer->setInterval(5);
        QObject::connect(m_timer, &QTimer::timeout, m_timer, [state] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || modal == state->last)
                return;
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                state->last = box;
                state->messages << box->text();
                box->buttons().isEmpty() ? box->reject() : box->buttons().first()->click();
            } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                state->last = dialog;
                state->dialogs << dialog->metaObject()->className();
                if (state->handler)
                    state->handler(dialog);
                if (dialog->isVisible())
                    dialog->reject();
            }
        });
        m_timer->start();
    }
    ~ModalHandler() { delete m_timer.data(); }
    QStringList messages() const { return m_state->messages; }
    QStringList dialogs() const { return m_state->dialogs; }

private:
    struct State {
        Handler handler;
        QPointer<QWidget> last;
        QStringList messages;
        QStringList dialogs;
    };
    std::shared_ptr<State> m_state;
    QPointer<QTimer> m_timer;
};

}  // namespace quorin::test
