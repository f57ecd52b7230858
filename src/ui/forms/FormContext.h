#pragma once
// What every form receives when it is created: the data module (the connections and shared
// queries), the session, the prompts it asks and tells the operator through, where its laid-out
// documents go (preview and printer), the command registry that opens other forms, and the
// arguments its opener gave the command.
//
// The program gives each form FormContext::program(); a test builds its own context on a test
// database, with prompts that answer and record, and a document sink that keeps the documents.

#include <QString>
#include <QVariantMap>
#include <functional>

#include "ui/commands/CommandRegistry.h"
#include "ui/commands/Prompt.h"

class QWidget;

namespace quorin {
class TDataM1;
struct Session;
namespace report {
class LaidOutDocument;
}
}  // namespace quorin

namespace quorin::ui {

// The questions and notices a form puts to the operator.
struct FormPrompts {
    // A question with the answers "是" and "否"; true for "是" (title "提示："). The kind says which
    // answer Enter gives (Prompt.h).
    std::function<bool(QWidget *parent, Question kind, const QString &question)> confirm;
    // A notice with one button (results, refusals of the rules).
    std::function<void(QWidget *parent, const QString &text)> inform;
    // A failure of the database or of a file.
    std::function<void(QWidget *parent, const QString &text)> error;
    // A line of text asked under the title and prompt, starting from `text`; false when the
    // operator cancels (text then unchanged).
    std::function<bool(QWidget *parent, const QString &title, const QString &prompt, QString &text)> askText;
    // The same for a secret (a verification code, a password): what is typed is not shown.
    std::function<bool(QWidget *parent, const QString &title, const QString &prompt, QString &text)> askSecret;

    // The program's message boxes.
    static FormPrompts standard();
};

// Where a form's laid-out documents go.
struct DocumentSink {
    // Shows the document in the preview window; modal: the command returns when the window closes.
    std::function<void(const report::LaidOutDocument &document, QWidget *parent, bool modal)> preview;
    // Prints the document (the printer dialog first); false with the reason when it could not.
    std::function<bool(const report::LaidOutDocument &document, QWidget *parent, QString *error)> print;

    // The program's preview window and printer.
    static DocumentSink standard();
};

struct FormContext {
    TDataM1 *data = nullptr;
    // True for a program whose forms open before (or without) a main database: the form is made
    // without a data module, and its data() and db() then fail naming the missing database.
    bool dataOptional = false;
    Session *session = nullptr;
    FormPrompts prompts = FormPrompts::standard();
    DocumentSink documents = DocumentSink::standard();
    // The registry that opens other forms; null: the program's registry.
    CommandRegistry *commands = nullptr;
    // What the opener chose for the form (the row an editor opens on ...); each form documents
    // the names it reads. Empty for a form opened from the main window.
    QVariantMap args;

    // The program's data module and session, the standard prompts and documents, and the
    // arguments of the program's command now running.
    static FormContext program();
};

// A command that opens a form on the program's context.
template <class Form>
FormFactory formOf()
{
    return [](QWidget *parent) -> QDialog * { return new Form(FormContext::program(), parent); };
}

}  // namespace quorin::ui
