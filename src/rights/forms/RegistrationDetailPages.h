#pragma once
// The detail lists, prints and certificate of the registration form: a grid on each list page,
// opened for the selected unit and the year each time the sheet is loaded, and the tool window
// "报表操作" that "预览打印" shows, with its choices of preview or workbook, of the page shown or
// every page, and the certificate "产权证".

#include <QDialog>
#include <QList>
#include <QObject>

#include "rights/logic/RegistrationLists.h"

class QRadioButton;

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::rights {

class Tfrm_cqdj;

// The print window: the option group "操作方式" and the buttons "确  定", "产权证", "取  消".
class RegistrationPrintWindow : public QDialog {
public:
    enum class Operation { PreviewCurrent, PreviewAll, ExportCurrent, ExportAll };

    RegistrationPrintWindow(Tfrm_cqdj &form, const RegistrationListRequest *loaded, QWidget *parent);
    // As "预览打印" shows it: "打印预览当前页" chosen.
    void reset();
    Operation operation() const;

    // "确  定": the pages chosen, previewed or written to a workbook asked for.
    void runChosen();
    // "产权证": the selected unit's certificate of the year, or nothing without a registration.
    void showCertificate();

private:
    Tfrm_cqdj &m_form;
    const RegistrationListRequest *m_loaded;
    QList<QRadioButton *> m_choices;
};

class RegistrationDetailPages : public QObject {
public:
    explicit RegistrationDetailPages(Tfrm_cqdj &form);

    ui::DataGrid *grid(const QString &key) const;
    RegistrationPrintWindow *printWindow() const { return m_print; }

    // Opens every list for the selected unit, the year and the list kind; closes them without a unit.
    void openDetailLists();
    // "预览打印": shows the print window.
    void showPrintWindow();

private:
    struct ListView {
        const RegistrationList *list;
        ui::DataGrid *grid;
        ui::SqlGridModel *model;
        QStringList shown;   // the fields the grid shows, in order
    };
    Tfrm_cqdj &m_form;
    QList<ListView> m_lists;
    RegistrationListRequest m_loaded;
    RegistrationPrintWindow *m_print = nullptr;

    void closeLists();
};

}  // namespace quorin::rights
