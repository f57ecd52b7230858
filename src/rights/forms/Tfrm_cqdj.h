#pragma once
// The property-rights registration workplace "行政事业单位产权登记": the units of a report year on
// the left (search, up, down, counts), a tool bar, and the pages: the registration sheet of the
// selected unit (the unit the list highlights; what was typed into the sheet shown is asked about
// before another unit's replaces it) and the detail lists of its rows.
//
// The detail lists, prints and certificate, and the summary and repair commands, are built by
// their own parts on this form: they fill the list pages, connect the tool buttons and read the
// selected unit, the year, the page shown and the list kind through the accessors below;
// `unitShown` tells them each time the sheet was loaded (or cleared) for another unit or year.

#include <QList>
#include <QVariantMap>

#include "rights/logic/Registration.h"
#include "ui/forms/Form.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace quorin::ui {
class UnitFigures;
class UnitListPanel;
class DataGrid;
}  // namespace quorin::ui

namespace quorin::rights {

class AnnualCheckSheet;

class Tfrm_cqdj : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_cqdj(const ui::FormContext &context, QWidget *parent = nullptr);
    ~Tfrm_cqdj() override;

    // The commands that open the form, each with its own log text.
    static QString annualCheckCommandName() { return QStringLiteral("N447"); }
    static QString detailCommandName() { return QStringLiteral("N448"); }
    static QString certificateCommandName() { return QStringLiteral("N449"); }

    // The pages of PageControl1, in order.
    enum Page { SheetPage, LandPage, HousePage, VehiclePage, InstrumentPage, InvestmentPage, LeasePage };

    // Left panel
    QSplitter *Splitter1 = nullptr;
    QLineEdit *select_dw = nullptr;
    QPushButton *Button7 = nullptr;   // 回车
    QComboBox *sb_years = nullptr;
    QPushButton *BitBtn6 = nullptr;   // 上级
    QPushButton *BitBtn7 = nullptr;   // 下级
    ui::DataGrid *DBGrid3 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label_support = nullptr;
    // Tool bar
    QToolBar *ToolBar1 = nullptr;
    QToolButton *ToolButton13 = nullptr;   // 统计 (hidden: loads the sheet)
    QToolButton *ToolButton7 = nullptr;    // 产权核实
    QMenu *PopupMenu1 = nullptr;
    QAction *N4 = nullptr;                 // 保存当前产权核实表
    QAction *N6 = nullptr;                 // 自动核实(所有单位)
    QToolButton *ToolButton3 = nullptr;    // 接  收 (hidden)
    QToolButton *ToolButton4 = nullptr;    // 数据汇总
    QToolButton *ToolButton2 = nullptr;    // 数据修复
    QToolButton *ToolButton16 = nullptr;   // 预览打印
    QToolButton *ToolButton5 = nullptr;    // 相关文件
    QToolButton *ToolButton9 = nullptr;    // 帮助手册
    QToolButton *ToolButton10 = nullptr;   // 退  出
    QComboBox *date_types = nullptr;       // 全部 / 汇总 / 明细
    // Pages
    QTabWidget *PageControl1 = nullptr;
    AnnualCheckSheet *sheet = nullptr;   // the page 产权登记

    // The selected unit: the unit list's current row (lower-case keys); empty when the list is empty.
    QVariantMap selectedUnit() const;
    // The year of the year box, as typed.
    QString year() const;
    // The index of the page shown (Page).
    int currentPage() const;
    // The page widget of an index (its layout is empty for the pages others fill).
    QWidget *page(int index) const;
    // The unit name the sheet shows (e1); empty when no unit is shown (the page guard's test).
    QString sheetUnitName() const;
    // The list kind of date_types: "全部", "汇总" or "明细".
    QString listKind() const;
    // Whether the own database is a summary unit's.
    bool ownIsSummary() const { return m_ownIsSummary; }
    // Loads the sheet of the selected unit again (and tells the pages by unitShown).
    void reloadSheet();

    // The form's steps, as its buttons run them.
    void openOwnUnit();
    void drillUp();
    void drillDown();
    void searchUnits();
    void showCounts();
    void saveSheet();
    void verifyAutomatically();
    void openHelp(const QString &documentName);

signals:
    // The sheet was loaded for the selected unit and year, or cleared for none.
    void unitShown();

protected:
    void showEvent(QShowEvent *event) override;

private:
    ui::UnitListPanel *m_units = nullptr;
    ui::UnitFigures *m_figures = nullptr;   // the unit whose sheet shows
    QWidget *m_sheetPage = nullptr;
    bool m_ownIsSummary = false;
    bool m_opened = false;
    bool m_remarkClosed = false;
    RegistrationLoad m_loaded;
    QVariantMap m_loadedUnit;
    QString m_loadedYear;

    void buildUnitPanel(QWidget *panel);
    void buildToolBar();
    void buildPages();
    void loadSheet();
    void clearSheet();
    void showUnitParticulars(const QVariantMap &unit);
    void showRegistration(const QVariantMap &row);
    void applyEnabling(const QVariantMap &unit);
    void fieldChanged(const QString &name);
    void followDeclaredOtherAssets();
    void pageChanged(int index);
};

}  // namespace quorin::rights
