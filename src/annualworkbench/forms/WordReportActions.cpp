/*
 * Produces two Word reports from what the window displays at that moment. A command first collects
 * the sheet texts, the unit list and the parent's name into a ReportFigures, then has the report's
 * content composed from it, and a shared last step asks for a path, writes the document and opens
 * it. Collecting and writing both go through RunInWorkbench, and a false from it ends the command.
 */
#include "annualworkbench/forms/WordReportActions.h"

#include "core/data/DataModule.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/util/FileNames.h"
#include "office/DesktopOpen.h"
#include "ui/common/ChartView.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/FormContext.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridModel.h"
#include "ui/sheet/TemplateGrid.h"

namespace quorin::annualworkbench {

namespace {

using namespace Qt::StringLiterals;

// The sheets the reports read, by the grid's object name.
const QStringList kReportSheets{u"adv_fmb"_s, u"adv_fzb"_s, u"adv_ZCQK"_s, u"adv_jcjy_zb"_s, u"adv_Bb_1"_s, u"adv_zcfxbb"_s};

// Writes the report where the clerk says and opens it; a report that stopped short is told before
// it is said to be saved (or opened, as far as it was filled).
void WriteAndOpen(WorkbenchHost &host, const ReportFigures &figures, const ReportContent &content, const QString &name)
{
    ui::FileDialogRequest ask;
    ask.kind = ui::FileKind::Report;
    ask.title = u"保存"_s + name;
    ask.filters = u"Word 文件 (*.docx)"_s;
    // The suggestion begins with the text of cell (1, 0) of the cover sheet; when that is blank,
    // the report's name stands alone.
    ask.suggestedName = FileNameFromData(figures.cell(u"adv_fmb"_s, 1, 0).trimmed() + name) + u".docx"_s;
    QString path = ui::AskSaveFileName(host.window(), ask);
    if (path.isEmpty())
        return;
    // The test ignores case: "a.DOCX" stays as it is, while "a.doc" becomes "a.doc.docx".
    if (!path.endsWith(u".docx"_s, Qt::CaseInsensitive))
        path += u".docx"_s;
    // `written` turns true once WriteReport has returned, whatever it returned; `complete` keeps
    // its result. A report cut short is thus still opened, but a write that threw is not.
    bool complete = false;
    bool written = false;
    if (!RunInWorkbench(host, [&] {
            complete = WriteReport(content, ReportChartPicture, path);
            written = true;
        }))
        return;
    if (!written)
        return;
    if (!complete)
        host.context().prompts.inform(host.window(), ReportFormatFault());
    // The file is already on disk here, so a failed opening only leads to a notice about the saved
    // path.
    if (!ReportOpener()(path))
        host.context().prompts.inform(host.window(), ui::SavedFileText(path));
}

void AnnualReport(WorkbenchHost &host)
{
    QString answer = u"1"_s;
    // a cancelled box keeps the answer it started with: yuan
    if (!host.context().prompts.askText(host.window(), u"提示：请输入计量单位"_s, u"1、元，2、万元，3、亿元"_s, answer))
        answer = u"1"_s;
    qint64 divisor = 1;
    try {
        // This runs outside RunInWorkbench, so the Refusal of an answer is caught here, before any
        // sheet is read or a path asked for.
        divisor = ReportUnitDivisor(answer);
    } catch (const Refusal &refusal) {
        host.context().prompts.inform(host.window(), refusal.message());
        return;
    }
    ReportFigures figures;
    if (!RunInWorkbench(host, [&] { figures = ShownReportFigures(host); }))
        return;
    // The figures stay as the sheets show them; the divisor goes only to the composing of the
    // content.
    WriteAndOpen(host, figures, AnnualAssetReport(figures, divisor, QDate::currentDate()), u"年度资产报告"_s);
}

void RectificationReport(WorkbenchHost &host)
{
    ReportFigures figures;
    if (!RunInWorkbench(host, [&] { figures = ShownReportFigures(host); }))
        return;
    WriteAndOpen(host, figures, TransactionRectificationReport(figures, QDate::currentDate()), u"进场交易整改报告"_s);
}

}  // namespace

QList<WorkbenchAction> WordReportActions()
{
    return {{u"N20"_s, u"年度资产报告"_s, u"资产报告"_s, AnnualReport, {}},
            {u"N22"_s, u"进场交易整改报告"_s, u"资产报告"_s, RectificationReport, {}}};
}

// Finds the grids by object name below the window, so renaming one silently drops its figures: a
// sheet not found gets no entry in `grids`. It also queries the database for the parent's name,
// which is why both commands call it inside RunInWorkbench.
ReportFigures ShownReportFigures(WorkbenchHost &host)
{
    ReportFigures figures;
    figures.year = host.year();
    QWidget *window = host.window();
    for (const QString &name : kReportSheets)
        if (auto *grid = window ? window->findChild<ui::TemplateGrid *>(name) : nullptr)
            figures.grids.insert(name, grid->texts());
    auto *units = window ? window->findChild<ui::DataGrid *>(u"DBG_hzfmb"_s) : nullptr;
    if (ui::GridModel *model = units ? units->gridModel() : nullptr; model && model->isOpen()) {
        // Set even when the list has no rows, which tells an open but empty list from a missing or
        // closed one.
        figures.unitsOpen = true;
        // Must come before rowCount, or the loop could stop at the rows fetched so far.
        model->fetchAll();
        const QStringList fields = model->fields();
        for (int row = 0; row < model->rowCount(); ++row) {
            QVariantMap unit;
            // Each unit is keyed by field name and holds the text as the grid displays it, not the
            // raw value.
            for (int column = 0; column < fields.size(); ++column)
                unit.insert(fields[column], model->displayText(column, model->rawValue(row, column)));
            figures.units << unit;
        }
    }
    const ShownUnit shown = host.shownUnit();
    figures.parentName = ParentUnitName(host.context().data->main(), host.context().session->unitScopeOfVisibleUnits(),
                                        host.year(), shown.parentCode());
    return figures;
}

QImage ReportChartPicture(const ReportChart &chart)
{
    ui::ChartData data;
    // Whatever is not a pie is drawn as bars.
    data.kind = chart.pie ? ui::ChartData::Kind::Pie : ui::ChartData::Kind::Bar;
    data.title = chart.title;
    data.categories = chart.categories;
    for (const auto &[name, values] : chart.series)
        data.series << ui::ChartSeries{name, values};
    data.marks = true;
    data.legend = !chart.pie;   // a pie's slices carry their names
    return ui::RenderChart(data, ReportChartSize());
}

std::function<bool(const QString &path)> &ReportOpener()
{
    // One opener serves the whole process: the reference returned lets a caller replace it, and
    // the replacement stays until set again. The session is read at each call, not when the opener
    // is made.
    static std::function<bool(const QString &)> opener = [](const QString &path) {
        return office::openWithDesktop(path, Session::current().ExcelProgID);
    };
    return opener;
}

}  // namespace quorin::annualworkbench
