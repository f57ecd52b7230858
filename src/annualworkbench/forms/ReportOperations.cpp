/*
 * Turns the tabs a window has in front and the chosen operation into a print preview or a
 * workbook. A click on the run button reads the operation and the tabs at that moment, asks the
 * window for its request, selects the lines of the matching table and only then lays them out or
 * writes them. An empty selection, a cancelled question or a failed call ends the run with false.
 * The order of the radio buttons in m_choices ties the captions, the object names and operation()
 * together, so a change of that order has to be made in all of them.
 */
#include "annualworkbench/forms/ReportOperations.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/DataModule.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/db/Failures.h"
#include "office/OfficeError.h"
#include "report/LaidOutDocument.h"
#include "ui/commands/Prompt.h"
#include "ui/forms/BusyCursor.h"
#include "ui/forms/Form.h"
#include "ui/forms/FormContext.h"
#include "ui/grid/GridExport.h"

namespace quorin::annualworkbench {

using namespace Qt::StringLiterals;

namespace {

// Runs a call of the set inside the window's run when it is a form, else the same way with the
// context's prompts.
bool RunSetCall(ui::FormContext &context, QWidget *window, const std::function<void()> &call)
{
    // A Form has its own run(), whose result is passed on as it is; the handlers below serve the
    // other kinds of window.
    if (auto *form = qobject_cast<ui::Form *>(window))
        return form->run(call);
    try {
        // Lives in the try block alone, so it is destroyed before a handler opens its message box.
        // An exception of a type not listed below passes on to the caller.
        const ui::BusyCursor busy;
        call();
        return true;
    } catch (const Refusal &e) {
        context.prompts.inform(window, e.message());
    } catch (const db::DbError &e) {
        context.prompts.error(window, e.message());
    } catch (const office::OfficeError &e) {
        context.prompts.error(window, e.message());
    }
    return false;
}

}  // namespace

// isVisibleTo() asks whether a tab would show if the window did, so the front tab of a control
// nested in a page that is behind stays out of choice.active. The top tab is taken by the
// control's name alone, without that test.
SetChoice ChoiceOfWindow(QWidget *window, const QString &topControl, bool allPages)
{
    SetChoice choice;
    choice.allPages = allPages;
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        QWidget *front = tabs->currentWidget();
        // A control without pages has no current widget.
        if (!front)
            continue;
        if (tabs->objectName() == topControl)
            choice.top = front->objectName();
        if (front->isVisibleTo(window))
            choice.active.insert(front->objectName());
    }
    // This search also finds the bars that belong to the tab widgets above. A tab without data, or
    // a bar without a current tab, gives an empty name and adds nothing.
    for (QTabBar *bar : window->findChildren<QTabBar *>()) {
        const QString name = bar->tabData(bar->currentIndex()).toString();
        if (!name.isEmpty() && bar->isVisibleTo(window))
            choice.active.insert(name);
    }
    return choice;
}

// Both branches select their lines before any slow or lasting step, so an empty selection costs
// only a message. The preview reads tables.print and the export tables.exported, so one choice of
// tabs can give different pages in each.
bool RunReportSet(ui::FormContext &context, QWidget *window, SetOperation operation, const SetTables &tables,
                  const SetChoice &choice, const SetRequest &request, QString path)
{
    const db::Database &db = context.data->main();
    const UnitScope scope = context.session->unitScopeOfVisibleUnits();
    if (operation == SetOperation::PreviewCurrent || operation == SetOperation::PreviewAll) {
        // The cover tab holds the cover alone: the unit's every page previewed from it are the
        // annual report's, which open with the same cover, as from the report's own tab.
        SetChoice shown = choice;
        // With T_1 in front, PreviewAll selects as if T_page1 were the top tab, while
        // PreviewCurrent keeps T_1. Only the copy is changed; the active tabs stay as they were
        // read.
        if (operation == SetOperation::PreviewAll && shown.top == u"T_1"_s)
            shown.top = u"T_page1"_s;
        const QList<SetLine> lines = SelectSetLines(tables.print, shown);
        if (lines.isEmpty()) {
            context.prompts.inform(window, NothingToPrintText());
            return false;
        }
        // Declared outside the call because the preview opens after the call has ended, and only
        // when it returned true.
        report::LaidOutDocument set;
        if (!RunSetCall(context, window, [&] { set = PrintReportSet(db, scope, lines, request); }))
            return false;
        context.documents.preview(set, window, true);
        return true;
    }
    // an export that covers no page writes no workbook at all
    const QList<SetLine> lines = SelectSetLines(tables.exported, choice);
    if (lines.isEmpty()) {
        context.prompts.inform(window, NothingToExportText());
        return false;
    }
    // the save dialog asks itself before it lets a file be replaced; a file named by the caller is
    // asked for here
    const bool named = !path.isEmpty();
    if (!named)
        path = ui::AskExcelSavePath(window, request.unitName.trimmed());
    // An empty path at this point means that the save dialog was cancelled, which ends the run
    // without a message.
    if (path.isEmpty())
        return false;
    if (named && QFileInfo::exists(path)
        && !context.prompts.confirm(window, ui::Question::Change,
                                    u"文件“%1”已存在，要替换它吗？"_s.arg(QFileInfo(path).fileName())))
        return false;
    if (!RunSetCall(context, window, [&] { WriteSetWorkbook(db, scope, lines, request, path); }))
        return false;
    context.prompts.inform(window, u"数据导出完成！"_s);
    return true;
}

void PreviewCoverSheet(ui::FormContext &context, QWidget *window, const QHash<QPoint, QString> &cells)
{
    context.documents.preview(CoverSheetDocument(cells), window, true);
}

// The request and the cover are handed over as functions and called at each click, so they give
// what the window holds then, not what it held when the panel was built. Whatever they capture
// must live as long as this panel.
ReportOperations::ReportOperations(ui::FormContext &context, QWidget *window, SetTables tables,
                                   std::function<SetRequest()> request, std::function<QHash<QPoint, QString>()> cover,
                                   QWidget *parent)
    : QWidget(parent), m_context(context), m_window(window), m_tables(std::move(tables)), m_request(std::move(request)),
      m_cover(std::move(cover))
{
    setObjectName(u"ReportOperations"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *group = new QGroupBox(u"操作方式"_s, this);
    group->setObjectName(u"RadioGroup1"_s);
    auto *choices = new QVBoxLayout(group);
    const QStringList captions = {u"打印预览当前页"_s, u"打印预览单位所有页"_s, u"导出Excel(当前页)"_s,
                                  u"导出Excel(所有页)"_s, u"打印当前页"_s,       u"打印单位所有页"_s};
    // The names count from 1 and the list from 0: RadioButton1 is m_choices.at(0). The hidden
    // fifth and sixth buttons are kept in the list too.
    for (int i = 0; i < captions.size(); ++i) {
        auto *choice = new QRadioButton(captions.at(i), group);
        choice->setObjectName(u"RadioButton%1"_s.arg(i + 1));
        // the two direct prints are never offered: the preview prints
        choice->setVisible(i < 4);
        choices->addWidget(choice);
        m_choices << choice;
    }
    layout->addWidget(group);
    auto *buttons = new QHBoxLayout;
    auto *coverButton = new QPushButton(u"封面表"_s, this);
    coverButton->setObjectName(u"Button3"_s);
    auto *run = new QPushButton(u"确  定"_s, this);
    run->setObjectName(u"Button6"_s);
    buttons->addWidget(coverButton);
    buttons->addWidget(run);
    layout->addLayout(buttons);
    reset();
    connect(coverButton, &QPushButton::clicked, this, [this] { PreviewCoverSheet(m_context, m_window, m_cover()); });
    connect(run, &QPushButton::clicked, this, [this] {
        // Read once, so that the run and the decision to hide the tool window rest on the same
        // operation. That window is hidden only when it is not m_window itself, as a panel placed
        // directly in the window would otherwise hide the whole window.
        const SetOperation op = operation();
        const bool all = op == SetOperation::PreviewAll || op == SetOperation::ExportAll;
        const bool written =
            RunReportSet(m_context, m_window, op, m_tables, ChoiceOfWindow(m_window, u"PageControl1"_s, all), m_request());
        // an export is done with the tool window; a preview keeps it for the next page
        if (written && (op == SetOperation::ExportCurrent || op == SetOperation::ExportAll) && this->window() != m_window)
            this->window()->hide();
    });
}

void ReportOperations::reset()
{
    // The buttons share one parent and exclude each other, so checking the first clears any other.
    // The list must be filled by now, which is why the constructor calls reset() after its loop.
    m_choices.first()->setChecked(true);
}

// The first choice has no test of its own: it is the answer whenever none of the three tested
// buttons is checked.
SetOperation ReportOperations::operation() const
{
    if (m_choices.at(1)->isChecked())
        return SetOperation::PreviewAll;
    if (m_choices.at(2)->isChecked())
        return SetOperation::ExportCurrent;
    if (m_choices.at(3)->isChecked())
        return SetOperation::ExportAll;
    return SetOperation::PreviewCurrent;
}

}  // namespace quorin::annualworkbench
