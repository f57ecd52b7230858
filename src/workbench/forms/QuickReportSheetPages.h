#pragma once
// The sheets of the quick-report workbench window, one page each in the order of its tabs: the
// cover (advfmb), the basic-situation table (ScrollBox1, read-only boxes on the sheet engine's
// grid of boxes), the class tables and change ledgers (ADV11ZJ ... advapparatus on the engine's
// grid of rows), the contact list typed and saved (advuser), the three tracking sheets'
// placeholders until their parts lay in their pages, and the ledgers' summary over the children
// (DBBMC). It shows what the statistics loaded, reads back what it shows and prints a sheet.

#include <QHash>
#include <QPointer>
#include <QStackedWidget>
#include <functional>

#include "workbench/forms/QuickReportWindowParts.h"
#include "workbench/logic/QuickReportSheets.h"
#include "workbench/logic/WorkbenchState.h"

namespace quorin::ui {
class SheetBoxes;
class SheetGridView;
}  // namespace quorin::ui

namespace quorin::workbench {

class QuickReportSheetPages : public QStackedWidget {
    Q_OBJECT
public:
    QuickReportSheetPages(ui::Form &form, QuickReportWindowWidgets &w, QWidget *parent);

    // Every sheet as it stands cleared, and no ledger summary.
    void clear();
    // What the statistics loaded: the cover when found, the sheets, the contacts, the basic
    // situation and the ledgers' summaries.
    void showLoaded(const LoadedSheets &loaded);
    // Shows the sheet's page: a ledger's summary over the children in the summary view.
    void showSheet(int sheet, bool summaryView);
    // The rows a sheet's grid shows (sheets 0 and 2 to 11; the summary grid for -1).
    QList<QStringList> sheetRows(int sheet) const;
    QList<QStringList> contactRows() const;
    QString basicSituationBox(const QString &column) const;
    // "增加行", "减少行" of the contact list (one data row stays).
    void addContactRow();
    void removeContactRow();

    // A tracking sheet's page (by its caption or its number, 12 to 14) in place of the one before,
    // with the commands that preview it and export it. Returns the sheet; -1 (nothing laid in) for
    // no tracking sheet or no page.
    struct TrackingActions {
        std::function<void()> preview;
        std::function<bool(const QString &path)> exportTo;
    };
    int setTrackingPage(const QString &name, QWidget *page, const TrackingActions &actions);
    QWidget *trackingPage(int sheet) const { return m_tracking.value(sheet); }

    // "预  览": the sheet's print of what it shows (the unit list's current unit name titles the
    // inventory units); "导EXCEL": a tracking sheet written to the file.
    void previewSheet(int sheet, const WorkbenchState &state, const QString &listUnitName);
    bool exportSheet(int sheet, const QString &path);

private:
    ui::Form &m_form;
    QuickReportWindowWidgets &m_w;
    ui::SheetBoxes *m_basic = nullptr;
    ui::SheetGridView *m_summary = nullptr;
    QHash<int, ui::SheetGridView *> m_grids;
    QHash<int, SheetGrid> m_summaries;   // the summary grid per ledger
    QHash<int, QPointer<QWidget>> m_tracking;
    QHash<int, TrackingActions> m_trackingActions;

    ui::SheetGridView *addGrid(int sheet, const char *name);
    void showContacts(const SheetGrid &grid);
    // The program's grid of a tracking sheet's page (adv_qcfmb, DB_HZ116), when it shows one.
    ui::DataGrid *trackingGrid(int sheet) const;
};

}  // namespace quorin::workbench
