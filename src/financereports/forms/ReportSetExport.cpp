/*
 * Writes report sets to workbooks for saving, for printing and for one export per unit. The two
 * commands that ask for a place hand over to their "To" counterparts, which write and report and
 * can be called directly when the place is known. PrintWorkbook takes the writing step as a
 * function, so other report windows can print their own workbook through it.
 */
#include "financereports/forms/ReportSetExport.h"

#include <QDir>
#include <QFileDialog>

#include "core/settings/Settings.h"
#include "office/DesktopOpen.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/Form.h"
#include "ui/grid/GridExport.h"

namespace quorin::financereports {

using namespace Qt::StringLiterals;

QString WorkbookExportedText()
{
    return u"报表数据导出完成！"_s;
}

QString UnitWorkbooksExportedText(int count, const QString &folder)
{
    // The folder is filled in last, so a "%1" within its name is not taken for a placeholder.
    return u"已导出 %1 个单位的报表到文件夹：%2"_s.arg(count).arg(QDir::toNativeSeparators(folder));
}

bool ExportReportSetWorkbook(ui::Form &window, const ReportSetExport &set, const WorkbookVariant &variant)
{
    const QString path = ui::AskExcelSavePath(&window, MinistryWorkbookName(variant) + u".xlsx"_s, u"导出财政报表"_s);
    if (path.isEmpty())
        return false;
    return ExportReportSetWorkbookTo(window, set, variant, path);
}

bool ExportReportSetWorkbookTo(ui::Form &window, const ReportSetExport &set, const WorkbookVariant &variant,
                               const QString &path)
{
    // The done message must wait for run() to succeed; a cancelled dialog never gets this far.
    if (!window.run([&] { WriteReportSetWorkbook(path, set, variant); }))
        return false;
    window.inform(WorkbookExportedText());
    return true;
}

QString PrintWorkbookPath()
{
    // The name is fixed, so each print uses the same file in the program folder.
    return QDir(ProgramDir()).filePath(u"临时.xlsx"_s);
}

bool PrintReportSetWorkbook(ui::Form &window, const ReportSetExport &set, const WorkbookVariant &variant,
                            const QString &shownGrid, const std::function<bool(const QString &path)> &open)
{
    // Only printing passes shownGrid to the writer; the saved export leaves it out.
    return PrintWorkbook(window, [&](const QString &path) { WriteReportSetWorkbook(path, set, variant, shownGrid); },
                         open);
}

bool PrintWorkbook(ui::Form &window, const std::function<void(const QString &path)> &write,
                   const std::function<bool(const QString &path)> &open)
{
    // Writing comes first and opening only follows a success, so `open` is not called for a
    // workbook that failed to be written.
    const QString path = PrintWorkbookPath();
    if (!window.run([&] { write(path); }))
        return false;
    // the ministry's workbook is a spreadsheet program's file whatever office suite is set
    const bool opened = open ? open(path) : office::openWithDesktop(path, u"Excel.Application"_s);
    // The message names the path because the written file is still there and can be opened by
    // hand. False from this function therefore means that either writing or opening failed.
    if (!opened)
        window.showError(u"无法打开文件，请确认电脑上已安装电子表格程序：%1"_s.arg(QDir::toNativeSeparators(path)));
    return opened;
}

bool ExportUnitWorkbooks(ui::Form &window, const QStringList &units, const QString &reportDate,
                         const WorkbookVariant &variant, const ReportSetExport &appendix)
{
    const QString folder = QFileDialog::getExistingDirectory(&window, u"选择存放各单位报表的文件夹"_s,
                                                             ui::StartFolder(ui::FileKind::Spreadsheet));
    if (folder.isEmpty())
        return false;
    // The call is given a path inside the chosen folder, with "_" merely in the place of a file
    // name. It comes before the export, so the folder is remembered even if writing then fails.
    ui::RememberFolder(ui::FileKind::Spreadsheet, QDir(folder).filePath(u"_"_s));
    return ExportUnitWorkbooksTo(window, units, reportDate, variant, folder, appendix);
}

bool ExportUnitWorkbooksTo(ui::Form &window, const QStringList &units, const QString &reportDate,
                           const WorkbookVariant &variant, const QString &folder, const ReportSetExport &appendix)
{
    QStringList written;
    if (!window.run([&] {
            written = WriteUnitWorkbooks(window.db(), window.unitScopeOfVisibleUnits(), units, reportDate, variant,
                                         folder, appendix);
        }))
        return false;
    // The number told is that of the entries the writer returned, which need not equal the number
    // of units asked for.
    window.inform(UnitWorkbooksExportedText(int(written.size()), folder));
    return true;
}

}  // namespace quorin::financereports
