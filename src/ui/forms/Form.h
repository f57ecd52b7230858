#pragma once
// The base of every form: a dialog that holds its FormContext and gives the form the context's
// parts and the usual ways to talk to the operator.
//
// A command of a form calls one logic function inside run(): a Refusal is shown as a notice and
// focuses the widget bound to its field, a db::DbError or an office::OfficeError (a workbook or
// document that cannot be read or written) is shown as an error, and run() returns false; the
// form keeps what the operator typed.
//
// A form that takes data to save (trackTypedData) asks before it drops what the operator typed:
// Escape, "退出" or the window's close button on typed, unsaved data ask "输入的数据尚未保存，
// 要放弃吗？" (default "否"); the form says when what was typed is saved or cleared.
//
// Every form can be resized (a size grip in its corner). When first shown, a form chains its
// inputs in visual order (TabOrder.h) and, when it declares a main list, opens tall enough for
// about twenty of its rows, as far as the screen allows; it opens below the main window's top bar,
// which stays in sight. A form opened over another window takes the keyboard, and an Escape that
// still reaches that window is the form's (OpenerKeyboard.h).

#include <QAbstractItemView>
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <functional>

#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"

#include "report/GridPrint.h"
#include "ui/forms/FormContext.h"

namespace quorin::db {
class Database;
}

namespace quorin::ui {

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(const FormContext &context, QWidget *parent = nullptr);
    ~Form() override;

    const FormContext &context() const { return m_context; }
    // For tests and callers that run a form unattended: other prompts or another document sink.
    void setPrompts(const FormPrompts &prompts) { m_context.prompts = prompts; }
    void setDocuments(const DocumentSink &documents) { m_context.documents = documents; }

    TDataM1 &data() const;
    Session &session() const;
    // The main database of the data module.
    const db::Database &db() const;
    // The units the form's lists and writes reach (see Session::unitScope): the current unit, or it
    // and the units below it, or every unit the operator may see. The second reads the unit
    // library: call it inside run().
    UnitScope unitScope() const;
    UnitScope unitScopeWithSubunits() const;
    // Every unit the operator is not barred from: the lists that cover the whole database.
    UnitScope unitScopeOfVisibleUnits() const;
    // The units chosen in this window (a run of lsh): its unit choices replace it, its lists read
    // it, and it goes when the form does. Each window chooses apart, so the same operator in another
    // window or on another workstation never lists what this one chose.
    ScratchRun &chosenUnits() { return m_chosenUnits; }
    const ScratchRun &chosenUnits() const { return m_chosenUnits; }

    // A question; the kind says whether it adds or changes (Enter answers "是") or deletes,
    // disposes of or undoes (Enter answers "否").
    bool confirm(Question kind, const QString &question) const;
    void inform(const QString &text) const;
    void showError(const QString &text) const;

    // Runs a call of the logic under the busy cursor: true when it returned. A refusal is shown
    // (and its field's widget focused), a database or office file failure is shown as an error.
    bool run(const std::function<void()> &call);

    // Shows a laid-out document in the preview window (modal: until it closes).
    void preview(const report::LaidOutDocument &document, bool modal = false) const;
    // Prints a document; a failure is shown. True when it was printed.
    bool print(const report::LaidOutDocument &document) const;
    // The preview as a handler for the grid printing helpers.
    report::PreviewHandler previewHandler() const;

    // The registry the form's commands live in: the context's, else the program's.
    CommandRegistry &commandRegistry() const;
    // Opens another form through the command registry (its rights check and log): true when it ran.
    // The arguments reach the opened form's context (what the opener chose, such as a row).
    bool openCommand(const QString &name, const QVariantMap &args = {}) const;
    // The arguments this form was opened with.
    const QVariantMap &args() const { return m_context.args; }

    // Typed data. Once tracked, an input the operator changes (typing, choosing, ticking, picking a
    // date, an edit committed in a grid's cell) makes the form hold unsaved data until
    // typedDataSaved() (after a save, a clearing or a load that replaces what was typed). Inputs
    // under `except` (a search box) do not count; given `within`, only the inputs under it count
    // (a window whose one editable sheet is saved, among searches and choices).
    void trackTypedData(QWidget *within = nullptr);
    void ignoreTypedInput(QWidget *except);
    // A form hosted inside this one (an entry shown in place) counts with it: what was typed there
    // is this form's unsaved data, and saving here saves it.
    void typedDataSaved();
    bool hasUnsavedTypedData() const;
    // Before the form shows other data in place of what was typed (another unit, another date):
    // asks "输入的数据尚未保存，要放弃吗？" (default "否") when typed data is unsaved. True when
    // nothing typed is unsaved or the operator gives it up (it then counts as cleared); false
    // keeps it, and the form keeps showing what it showed.
    bool typedDataMayBeDropped();
    // Escape and closing: asks first when typed data would be dropped.
    void reject() override;

    // Names the widget that a refusal about the field (a column or input name) focuses; a field
    // named by no binding is looked for as an input of that object name.
    void bindField(const QString &field, QWidget *widget);
    QWidget *fieldWidget(const QString &field) const;
    // Shows a refusal's text and focuses its field's widget (on its tab page, if any).
    void refuse(const QString &message, const QString &field = {});

    // The rows a main list shows when its form opens.
    static constexpr int kListRows = 20;
    // Names the form's main list (a grid or tree), which takes the room the window is given.
    void setMainList(QAbstractItemView *list) { m_mainList = list; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    FormContext m_context;
    ScratchRun m_chosenUnits;
    QHash<QString, QPointer<QWidget>> m_fields;
    QPointer<QAbstractItemView> m_mainList;
    bool m_arranged = false;
    bool m_placed = false;
    bool m_tracking = false;
    bool m_unsaved = false;
    QPointer<QWidget> m_trackedArea;
    QList<QPointer<QWidget>> m_untracked;

    void watchInputs();
    void inputTyped(QObject *input);

    void fitMainList();
    void keepBelowMainWindowBar();
};

}  // namespace quorin::ui
