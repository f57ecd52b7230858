#pragma once
// The choices of the tool window "报表操作" that the workbench and the operating-asset window share:
// the printed set of the pages on screen in the preview, the same pages into a workbook, and the
// cover sheet of the unit. Each window hands its own tables of pages (PrintedSets.h).

#include <QHash>
#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>

#include "annualworkbench/logic/PrintedSets.h"

class QRadioButton;

namespace quorin::ui {
struct FormContext;
}

namespace quorin::annualworkbench {

enum class SetOperation { PreviewCurrent, PreviewAll, ExportCurrent, ExportAll };

// The window's tabs as a run reads them: the tab in front of the page control `topControl`, and
// the tab in front of every page control that is itself in front (a tab bar's tab by its data).
SetChoice ChoiceOfWindow(QWidget *window, const QString &topControl, bool allPages);

// A window's tables of pages.
struct SetTables {
    QList<SetLine> print;
    QList<SetLine> exported;
};

// "确  定": a preview shows the set of the pages taken in the modal preview, or says
// NothingToPrintText(); an export that takes no page says NothingToExportText() and writes nothing,
// else asks for the file when `path` is empty (nothing happens on cancel; the dialog asks before it
// lets a file be replaced) or asks before replacing the file named, writes the workbook and says
// "数据导出完成！". True when a set was shown or written.
bool RunReportSet(ui::FormContext &context, QWidget *window, SetOperation operation, const SetTables &tables,
                  const SetChoice &choice, const SetRequest &request, QString path = {});

// "封面表": the cover sheet of the cells shown on the cover grid, in the modal preview.
void PreviewCoverSheet(ui::FormContext &context, QWidget *window, const QHash<QPoint, QString> &cells);

// The radio group "操作方式" (RadioButton1 .. RadioButton6, the two direct prints hidden) with the
// buttons "封面表" (Button3) and "确  定" (Button6), for a window's tool window.
class ReportOperations : public QWidget {
public:
    ReportOperations(ui::FormContext &context, QWidget *window, SetTables tables,
                     std::function<SetRequest()> request, std::function<QHash<QPoint, QString>()> cover,
                     QWidget *parent);
    // As the tool bar's "打印预览" opens the tool window: "打印预览当前页" chosen.
    void reset();
    SetOperation operation() const;

private:
    ui::FormContext &m_context;
    QWidget *m_window;
    SetTables m_tables;
    std::function<SetRequest()> m_request;
    std::function<QHash<QPoint, QString>()> m_cover;
    QList<QRadioButton *> m_choices;
};

}  // namespace quorin::annualworkbench
