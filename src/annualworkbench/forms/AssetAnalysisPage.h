#pragma once
// The workbench's tab 资产分析情况报告 (T_ZCBB): the comparison account set chosen in the core's
// account-set picker, the comparison year, the scheme and 全部单位; 统  计 runs the scheme, 过  滤
// shows the rows meeting the filter choices and 导Excel writes the rows shown. The 备注 column
// can be typed into; it is kept with the rows until the next run and written by the export.

#include <QList>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>
#include <optional>

#include "annualworkbench/forms/WorkbenchHost.h"
#include "core/db/Database.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace quorin::ui {
class DataGrid;
}

namespace quorin::annualworkbench {

class AnalysisRowsModel;

class AssetAnalysisPage : public QWidget {
public:
    AssetAnalysisPage(WorkbenchHost &host, QWidget *parent);

    // WN_edname's button: the account-set picker, modal; the set it holds when it closes (whichever
    // button closed it) becomes the comparison set.
    void chooseComparisonSet();
    // The comparison set as the picker leaves it (its name and connection).
    void setComparisonSet(const QString &name, const db::ConnectionConfig &connection);
    // 统  计: runs the chosen scheme; a run that fails says so and leaves the tab as it was.
    bool runReport();
    // 过  滤: shows the rows meeting the filter choices.
    void applyFilter();
    // 导Excel: writes the rows shown, asking for the file when no path is given; true when written.
    bool exportRows(QString path = {});

    ui::DataGrid *grid() const { return m_grid; }
    // Every row of the last run (the shown ones and those the filter hides), 备注 as typed.
    const QList<QVariantList> &reportRows() const;

protected:
    // Every change of the window's pages sets the comparison year and the scheme back.
    void showEvent(QShowEvent *event) override;

private:
    WorkbenchHost &m_host;
    QLineEdit *m_setName = nullptr;      // WN_edname
    QComboBox *m_year = nullptr;         // nb_dbk_nd
    QComboBox *m_scheme = nullptr;       // TJ_CX_TYPE
    QCheckBox *m_allUnits = nullptr;     // CheckBox1
    QComboBox *m_kind = nullptr;         // nb_xmtype
    QComboBox *m_item = nullptr;         // nb_xmname
    QComboBox *m_serial = nullptr;       // nb_xm_px
    QComboBox *m_remark = nullptr;       // Tabstract
    QComboBox *m_difference = nullptr;   // chnb_xm_ce
    QCheckBox *m_currentZero = nullptr;  // nb_xm_dns
    QLabel *m_counts = nullptr;          // Label8
    ui::DataGrid *m_grid = nullptr;      // adv_zcbgd
    AnalysisRowsModel *m_model = nullptr;
    QVariantMap m_accountSet;            // the picker's row: dwname, alldatabase, username, sqlname1
    std::optional<db::ConnectionConfig> m_connection;

    void resetChoices();
};

// The tab, built for the window.
QWidget *MakeAssetAnalysisPage(WorkbenchHost &host, QWidget *parent);

}  // namespace quorin::annualworkbench
