#pragma once
// Driving forms in a test: the data module over the test database, the operator's answers and
// what the forms told (test::PromptRecorder), the documents they previewed or printed, the
// registry their commands open other forms through, and typing and clicking as the operator does.

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <type_traits>

#include "FormTestContext.h"
#include "core/data/DataModule.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"

namespace quorin::ui {
class DataGrid;
}

namespace quorin::assets::test {

class FormDriver {
public:
    // A data module over the database, for forms of the session.
    void startForms(const db::Database &db, Session &session);
    void stopForms();

    // The context a form is made with: the recorder's answers, the kept documents, the registry.
    ui::FormContext context();

    // A form of this kind, shown: made from the context, or, for a form that takes the data module
    // and the session, from those with the recorder's prompts.
    template <class Form>
    std::unique_ptr<Form> open()
    {
        std::unique_ptr<Form> form;
        if constexpr (std::is_constructible_v<Form, const ui::FormContext &>) {
            form = std::make_unique<Form>(context());
        } else {
            form = std::make_unique<Form>(*data, *m_session);
            form->setPrompts(op.prompts());
        }
        form->show();
        return form;
    }

    // Replaces the text of a field as the operator types it (ASCII by key clicks, Chinese through
    // the input method).
    static void type(QLineEdit *edit, const QString &text);
    static void type(QComboBox *box, const QString &text) { type(box->lineEdit(), text); }
    static void click(QWidget *form, const char *objectName);
    // The values of a field in every row of a list (all read first), as texts.
    static QStringList column(ui::DataGrid *grid, const QString &field);

    std::unique_ptr<TDataM1> data;
    quorin::test::PromptRecorder op;
    quorin::test::DocumentRecorder documents;
    ui::CommandRegistry commands;
    // The arguments forms are opened with, as an opener's command gives them (while not empty;
    // else those of the command the registry runs).
    QVariantMap arguments;

private:
    Session *m_session = nullptr;
};

}  // namespace quorin::assets::test
