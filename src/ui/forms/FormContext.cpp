/*
 * Joins forms to the running program: the standard functions put questions and notices in its
 * message boxes and send laid-out documents to its preview window or printer. A context from
 * program() carries those defaults together with the data module, session and command arguments.
 */
#include "ui/forms/FormContext.h"

#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "ui/commands/Prompt.h"
#include "ui/preview/Frmmypreview.h"

namespace quorin::ui {

FormPrompts FormPrompts::standard()
{
    return {
        [](QWidget *parent, Question kind, const QString &question) { return Confirm(parent, kind, question); },
        &Inform,
        &ShowError,
        [](QWidget *parent, const QString &title, const QString &prompt, QString &text) {
            return AskText(parent, title, prompt, text);
        },
        [](QWidget *parent, const QString &title, const QString &prompt, QString &text) {
            return AskText(parent, title, prompt, text, TextEcho::Hidden);
        },
    };
}

DocumentSink DocumentSink::standard()
{
    return {
        [](const report::LaidOutDocument &document, QWidget *parent, bool modal) {
            if (modal)
                TFrmmypreview::execPreview(document, parent);
            else
                TFrmmypreview::showPreview(document, parent);
        },
        [](const report::LaidOutDocument &document, QWidget *parent, QString *error) {
            // The preview object is built for this one print and destroyed when the lambda
            // returns.
            TFrmmypreview printer(document, parent);
            return printer.askAndPrint(error);
        },
    };
}

FormContext FormContext::program()
{
    // The member defaults fill prompts and documents, and commands stays null, which stands for
    // the program's registry.
    FormContext context;
    context.data = &DataM1();
    context.session = &Session::current();
    context.args = CommandRegistry::instance().arguments();
    return context;
}

}  // namespace quorin::ui
