#pragma once
// What every form test needs: an operator that answers the form's questions and keeps what it
// was told, a sink that keeps the documents the form previews or prints, and the form context
// made of them on a test database.

#include <QApplication>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "report/LaidOutDocument.h"
#include "ui/forms/FormContext.h"

namespace quorin::test {

// Answers each question with the next queued answer, else with `answer`; records questions (and
// their kinds), notices and errors in order (errors as "error: " + text in messages, and in errors). A text
// asked is answered with the next queued text, or cancelled when none is queued; its prompt is
// recorded in questions (and, for a secret, in secrets too).
struct PromptRecorder {
    bool answer = true;
    QList<bool> answers;
    QStringList texts;
    QStringList questions;
    QStringList secrets;          // the prompts of the texts asked hidden
    QList<ui::Question> kinds;   // per question asked by confirm
    QStringList messages;
    QStringList errors;
    // The windows open beside the box while a notice or an error was shown, by class name (a
    // progress notice still on the screen reads as work going on).
    QStringList windowsAtMessages;

    ui::FormPrompts prompts()
    {
        return {
            [this](QWidget *, ui::Question kind, const QString &q) {
                questions << q;
                kinds << kind;
                return answers.isEmpty() ? answer : answers.takeFirst();
            },
            [this](QWidget *, const QString &m) {
                messages << m;
                noteWindows();
            },
            [this](QWidget *, const QString &e) {
                noteWindows();
                errors << e;
                messages << QStringLiteral("error: ") + e;
            },
            [this](QWidget *, const QString &, const QString &prompt, QString &text) { return typeText(prompt, text); },
            [this](QWidget *, const QString &, const QString &prompt, QString &text) {
                secrets << prompt;
                return typeText(prompt, text);
            },
        };
    }
    void noteWindows()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                windowsAtMessages << QString::fromLatin1(w->metaObject()->className());
    }
    bool typeText(const QString &prompt, QString &text)
    {
        questions << prompt;
        if (texts.isEmpty())
            return false;
        text = texts.takeFirst();
        return true;
    }
    void clear()
    {
        questions.clear();
        secrets.clear();
        kinds.clear();
        messages.clear();
        errors.clear();
        windowsAtMessages.clear();
    }
};

// Keeps every previewed and printed document.
struct DocumentRecorder {
    QList<report::LaidOutDocument> previewed;
    QList<report::LaidOutDocument> printed;
    QList<bool> modal;   // per preview

    ui::DocumentSink sink()
    {
        return {
            [this](const report::LaidOutDocument &d, QWidget *, bool isModal) {
                previewed << d;
                modal << isModal;
            },
            [this](const report::LaidOutDocument &d, QWidget *, QString *) {
                printed << d;
                return true;
            },
        };
    }
};

// A context on the data module and session, answered by the recorder, documents kept; with a
// registry, the arguments of the command it is running.
inline ui::FormContext FormContextOf(TDataM1 &data, Session &session, PromptRecorder &prompts,
                                     DocumentRecorder *documents = nullptr, ui::CommandRegistry *commands = nullptr)
{
    ui::FormContext context;
    context.data = &data;
    context.session = &session;
    context.prompts = prompts.prompts();
    if (documents)
        context.documents = documents->sink();
    context.commands = commands;
    if (commands)
        context.args = commands->arguments();   // a form the registry opens gets its opener's arguments
    return context;
}

}  // namespace quorin::test
