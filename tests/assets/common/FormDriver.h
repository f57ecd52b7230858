#pragma once
// Driving forms in a test: the data module over the test database, the operator's answers and
// what the forms told (test::PromptRecorder), the documents they previewed or printed, the
// registry their commands open other forms through, and typing and clicking as the operator does.

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <type_traits>

#include "FormTestContext.h"
#include "core/data/DataModule.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"

namespace quorin {
class Module;
}

class QTableView;
class QTableWidget;
class QTabWidget;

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
    // Picks an entry of a list box with the keyboard, as a clerk does: up to the first entry, then
    // down to the one wanted. An entry already shown is chosen again, as a click on it in the open
    // list would.
    static void pick(QComboBox *box, int index);
    // Shows a page of a form's tabs by a click on its tab.
    static void openPage(QTabWidget *tabs, QWidget *page);
    // Replaces a count as the operator types it: all of it selected, then the digits.
    static void typeCount(QSpinBox *spin, const char *count);
    // A disposal form's card found by the text typed in a lookup field and Enter, and the first
    // (and only) row of the list picked with the keyboard.
    template <class Form>
    static void findAndPick(Form &form, QLineEdit *lookup, const QString &text)
    {
        type(lookup, text);
        QTest::keyClick(lookup, Qt::Key_Return);
        ASSERT_EQ(form.listedCount(), 1);
        form.DBGrid1->setFocus();
        form.DBGrid1->setCurrentCell(0, 0);
        ASSERT_TRUE(form.cardPicked());
    }
    // The values of a field in every row of a list (all read first), as texts.
    static QStringList column(ui::DataGrid *grid, const QString &field);
    // A click on a row of a list on the cell of the field, as the operator picks a unit in a unit
    // panel.
    static void clickGridRow(ui::DataGrid *grid, int row, const QString &field);
    // A click on a cell of a grid of typed lines.
    static void clickTableCell(QTableWidget *grid, int row, int column);
    // Keys typed into a cell of a grid of typed lines, then Enter: the first key opens the cell,
    // the rest go to its editor.
    static void typeTableCell(QTableWidget *grid, int row, int column, const QString &text);
    // The texts of a column of a grid of typed lines, every row.
    static QStringList tableColumn(QTableWidget *grid, int column);
    // Every shown column of a list is as wide as its caption (each line of its lowest heading cell)
    // and as the texts of the rows in it: no caption, name or amount is cut.
    static void expectShownWhole(const QTableView *grid);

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

// A main-window command of a module as a test expects it.
struct ExpectedCommand {
    const char *name;
    const char16_t *caption;                    // not checked when null
    const char *objectName;                     // of the form it opens
    const char16_t *title;                      // of that form
    std::optional<bool> needsDefaultUnit = {};  // not checked when unset
    const char16_t *menu = nullptr;             // not checked when null
};

// Registers the module's commands, with a data module on the database for the forms, and checks
// each expected one: it is there with its caption (in the group, where one is given, and with its
// menu and default-unit need where given), and it opens its form with its object name and title.
void ExpectCommands(const db::Database &db, const Module &module, const QString &group, const QList<ExpectedCommand> &commands);
// The same checks on commands already registered, with the data module the forms need installed.
void ExpectCommands(const ui::CommandRegistry &registry, const QString &group, const QList<ExpectedCommand> &commands);

}  // namespace quorin::assets::test
