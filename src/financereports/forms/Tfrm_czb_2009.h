#pragma once
// Tfrm_czb_2009 "2012年财政部上报报表格式": the finance-ministry report set of one unit at a time,
// chosen in the unit list on the left, for one report date: its cover, the administrative,
// institution and enterprise sheets, the summary sheets, the appendix and the analysis reports,
// each grid loaded from its template for the date (ReportWindowGrids.h), and the two appendix lists
// of the unit's tree for the year (AppendixTables.h). The commands generate, view, save, recount
// and save the analysis reports through the logic of the report set; the unit kind box
// "设置单位性质" offers the kinds of the chosen unit's type.

#include <QSet>

#include "financereports/forms/RunProgressShown.h"
#include "financereports/logic/AppendixTables.h"
#include "financereports/logic/ReportSetSave.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Form.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace quorin::ui {
class UnitFigures;
class DataGrid;
class RowsGridModel;
class TemplateGrid;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::financereports {
struct ReportSetExport;
}

namespace quorin::financereports {

class Tfrm_czb_2009 : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_czb_2009(const ui::FormContext &context, QWidget *parent = nullptr);

    static QString commandName() { return QStringLiteral("N20091"); }
    // The unit whose report set the window shows (a7); kept from one opening to the next.
    static QString reportUnitCode();

    // Tool bar and its panel
    QToolBar *ToolBar1 = nullptr;
    QToolButton *ToolButton9 = nullptr;    // 单位映射
    QToolButton *ToolButton1 = nullptr;    // 查  看
    QToolButton *ToolButton2 = nullptr;    // 生成分析数据 (PopupMenu1)
    QToolButton *tool_save = nullptr;      // 保存报表
    QToolButton *ToolButton8 = nullptr;    // 打  印
    QToolButton *ToolButton5 = nullptr;    // 退  出
    QToolButton *ToolButton3 = nullptr;    // 统 计: the generation, hidden
    QMenu *PopupMenu1 = nullptr;
    ui::DateInput *startdate = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QCheckBox *chk_class16 = nullptr;
    QCheckBox *tjb_class6 = nullptr;
    // Pages
    QTabWidget *RzPageControl1 = nullptr;
    // 财政附表's two lists: 事业单位国资情况表, 企业化管理事业单位国资情况表
    ui::DataGrid *DBG_CZFB1 = nullptr;
    ui::DataGrid *DBG_CZFB2 = nullptr;
    // Unit list
    ui::UnitListPanel *units = nullptr;
    ui::UnitFigures *figures = nullptr;   // the unit whose set shows (the report unit)
    QLineEdit *GET_dwname = nullptr;
    // 设置单位性质
    QFrame *ToolWindow971 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QPushButton *Button1 = nullptr;   // 确 定
    QPushButton *Button3 = nullptr;   // 取 消
    QCheckBox *CheckBox3 = nullptr;   // 全部下级
    // 打印选项
    QGroupBox *GroupBox1 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QCheckBox *chk_dc = nullptr;
    QCheckBox *chk_all = nullptr;
    QPushButton *BitBtn1 = nullptr;   // 确  定
    QPushButton *BitBtn2 = nullptr;   // 取  消
    // The progress panel of the runs over many units, hidden otherwise: its text and bar.
    QFrame *Panel1 = nullptr;
    QLabel *Panel1Caption = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

    ui::TemplateGrid *grid(const QString &name) const;
    QString reportDate() const;

    // The window's steps, as its controls run them.
    void loadReportTemplates();
    bool selectReportUnit();
    void loadUnitReports();
    void setUnitNature();
    void fillAppendix();
    void regenerateFromBureauData();
    void generateReportSet();
    void saveReportSet();
    void recountAnalysis();
    void calcAnalysis();
    void saveAnalysis();
    void batchRecount();
    void dateChanged();
    // "确  定" of "打印选项": the cover page printed as the cover (printCover), another page
    // printed through the ministry's workbook, or with
    // "导出" the shown set, or every listed unit's stored set with "全部单位", written as workbooks.
    void printOrExport();
    // The cover print: the cover grid's column 1, rows 2..9, on the paper of the box, previewed.
    void printCover();
    // What the runs over many units report their progress to: Panel1 shows the text and the
    // position, and hides at the run's end.
    ProgressSink progressSink();
    // The grid of the page and sub-page showing.
    QString shownGridName() const;
    // The appendix lists of the report unit and year, and a double click on a row of one: the row
    // copied into its sheet, the unit list on its unit alone, its unit the report unit, the sheet
    // shown. An empty list does nothing.
    void loadAppendixLists();
    void drillDownAppendix(AppendixSheet sheet);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QMap<QString, ui::TemplateGrid *> m_grids;
    QSet<QString> m_typedGrids;   // the sheets with figures typed since they were shown or saved
    void gridsShownAnew();
    void gridsSaved(const QStringList &names);
    StoredReportSet m_loadedSet;
    QList<QVariantMap> m_loadedAnalysis;
    bool m_shown = false;
    QString m_shownDate;   // the report date of the sheets shown
    bool m_appendixHidden = false;
    AppendixLists m_appendixLists;
    ui::RowsGridModel *m_appendixModels[2] = {nullptr, nullptr};

    void build();
    QWidget *buildToolBar();
    QWidget *buildUnitPanel();
    void buildPages();
    QWidget *sheetPages(const char *name, const QStringList &captions, const QString &gridPrefix, int first);
    ui::TemplateGrid *addGrid(const QString &name, QWidget *parent);
    void addAppendixPages(QTabWidget *appendix);
    void putAppendixRecords(ReportSetExport &set) const;
    void buildKindBox();
    void buildPrintBox();
    void buildProgressPanel();
    QTabWidget *pages(const char *name) const;
    QWidget *page(const char *name) const;

    void showGrid(const QString &name, const report::GridTemplate &layout);
    void putTexts(const QString &name, const QHash<QPoint, QString> &texts);
    report::GridTemplate shownGrid(const QString &name) const;
    ReportGrids shownGrids() const;
    void fillKinds(const QString &a12);
    ReportPage shownPage() const;
};

}  // namespace quorin::financereports
