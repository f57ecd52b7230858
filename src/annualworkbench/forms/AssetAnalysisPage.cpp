/*
 * Collects the choices for comparing two account sets, runs the analysis and shows its rows in a
 * grid that can be filtered, annotated and exported. The comparison source is either a ready
 * connection or a picked account set; setting one clears the other, and runReport() turns it into
 * the request. The model keeps the full report beside a list of the row indices on show, so
 * filtering never drops rows or typed remarks. Filtering and exporting do nothing until a first
 * run has succeeded.
 */
#include "annualworkbench/forms/AssetAnalysisPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "annualworkbench/logic/AssetAnalysis.h"
#include "core/data/DataModule.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "ui/common/Frm_qttzxx.h"
#include "ui/forms/FormContext.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridExport.h"

using namespace Qt::StringLiterals;

namespace quorin::annualworkbench {

// The result's rows, of which the filter shows some; only 备注 can be typed into.
class AnalysisRowsModel : public ui::GridModel {
public:
    using ui::GridModel::GridModel;

    // `figures`: columns 6 to 8 hold amounts (a scheme of figures), else 8 alone (the unit comparison).
    void setReport(const QStringList &captions, const QList<QVariantList> &rows, bool figures)
    {
        // Rows, shown indices and columns are replaced within one reset, so a view does not read
        // old indices against the new rows.
        beginResetModel();
        m_rows = rows;
        // A new report starts unfiltered, whatever the filter boxes still say: three rows give the
        // indices 0, 1, 2.
        m_shown.clear();
        for (int r = 0; r < rows.size(); ++r)
            m_shown << r;
        QStringList fields;
        QList<QMetaType> types;
        for (int c = 0; c < kAnalysisColumns; ++c) {
            fields << u"c%1"_s.arg(c);
            // The type depends on the scheme, not on the values found. Column 9, the growth ratio,
            // stays text either way.
            const bool number = c == 8 || (figures && (c == 6 || c == 7));
            types << QMetaType(number ? QMetaType::Double : QMetaType::QString);
            setCaption(fields.last(), captions.value(c));
        }
        // Never set back to false: a report without rows still counts as open.
        m_open = true;
        setFields(fields, types);
        endResetModel();
    }
    // Takes indices into m_rows, not positions in the present view; their order is the order
    // shown. The previous selection is replaced, not narrowed.
    void showRows(const QList<int> &rows)
    {
        beginResetModel();
        m_shown = rows;
        endResetModel();
    }
    const QList<QVariantList> &everyRow() const { return m_rows; }

    bool isOpen() const override { return m_open; }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_shown.size()); }
    // Goes from view row to report row. With m_shown = {2, 5}, view row 1 reads m_rows[5]; view
    // row 2 yields -1, then an empty list, then an invalid QVariant, so out-of-range reads need no
    // check.
    QVariant rawValue(int row, int column) const override { return m_rows.value(m_shown.value(row, -1)).value(column); }
    using ui::GridModel::rawValue;
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = ui::GridModel::flags(index);
        return index.column() == kAnalysisRemarkColumn ? f | Qt::ItemIsEditable : f;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The editor opens with the stored remark itself; other roles and columns stay with the
        // base class.
        if (role == Qt::EditRole && index.column() == kAnalysisRemarkColumn)
            return rawValue(index.row(), index.column());
        return ui::GridModel::data(index, role);
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        // The remark must land in the report row behind the view row, or a filtered view would
        // annotate the wrong one: with m_shown = {2, 5}, editing the second line writes m_rows[5].
        const int row = m_shown.value(index.row(), -1);
        if (role != Qt::EditRole || index.column() != kAnalysisRemarkColumn || row < 0)
            return false;
        // Indexing with [] needs a row that reaches the remark column, unlike the tolerant value()
        // used for reading. The filter is not applied again here, so an edited row stays on show
        // until the next filtering.
        m_rows[row][kAnalysisRemarkColumn] = value.toString();
        emit dataChanged(index, index);
        return true;
    }

private:
    bool m_open = false;
    // The whole last report, typed remarks included; filtering reads it but leaves it unchanged.
    QList<QVariantList> m_rows;
    // Indices into m_rows, one for each visible line.
    QList<int> m_shown;
};

namespace {

// Counted from 0 in a list that starts at 2007: 0 is 2007, 1 is 2008, 2 is 2009.
constexpr int kComparisonYearItem = 2;   // "2009"
// runReport() casts the box's index to AnalysisScheme, so this is also the value of the scheme
// preselected.
constexpr int kSchemeItem = 1;

}  // namespace

AssetAnalysisPage::AssetAnalysisPage(WorkbenchHost &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    setObjectName(u"T_ZCBB"_s);
    setWindowTitle(u"资产分析情况报告"_s);

    m_setName = new QLineEdit(u"2009年套帐"_s, this);
    m_setName->setObjectName(u"WN_edname"_s);
    m_setName->setReadOnly(true);   // named only by the picker
    auto *pick = new QToolButton(this);
    pick->setObjectName(u"WN_ednameButton"_s);
    pick->setText(u"…"_s);
    m_year = ui::NamedChoiceBox("nb_dbk_nd", this);
    ui::FillYears(m_year, 2007, QString());
    // The captions must stand in the order of the AnalysisScheme values, because the index alone
    // decides which scheme runs.
    m_scheme = ui::NamedChoiceBox("TJ_CX_TYPE", this, AnalysisSchemeCaptions());
    m_allUnits = ui::NamedCheckBox("CheckBox1", u"全部单位"_s, this);
    QPushButton *run = ui::NamedButton(u"BitBtn8"_s, u"统  计"_s, this);

    // each filter box shows its caption until a choice is made; 序号 and 备注 take what is typed
    m_kind = ui::NamedChoiceBox("nb_xmtype", this, QStringList{u"项目类型"_s, u"全部"_s} + AnalysisKinds());
    // applyFilter() hands on the chosen text, not its index, so rewording an entry changes what
    // FilterAnalysisRows receives.
    m_item = ui::NamedChoiceBox("nb_xmname", this,
                                {u"项目名称"_s, u"全部"_s, u"数量"_s, u"面积"_s, u"建筑面积"_s, u"价值"_s, u"年合同价值"_s,
                                 u"年收益"_s, u"当年未收益"_s, u"出租条数"_s, u"年末投资额"_s, u"初始投资货币额"_s,
                                 u"初始投资实物额"_s, u"初始投资无形资产额"_s, u"投资条数"_s});
    m_serial = ui::NamedComboBox("nb_xm_px", this, {u"序号"_s, u"全部"_s});
    m_remark = ui::NamedComboBox("Tabstract", this, {u"备注"_s, u"全部"_s});
    m_difference = ui::NamedChoiceBox("chnb_xm_ce", this, {u"差额比对"_s, u"0"_s, u"<0 || >0"_s, u"<0"_s, u">0"_s});
    m_currentZero = ui::NamedCheckBox("nb_xm_dns", u"本年数=0"_s, this);
    QPushButton *filter = ui::NamedButton(u"BitBtn9"_s, u"过  滤"_s, this);
    QPushButton *save = ui::NamedButton(u"BitBtn10"_s, u"导Excel"_s, this);

    m_model = new AnalysisRowsModel(this);
    m_grid = new ui::DataGrid(this);
    m_grid->setObjectName(u"adv_zcbgd"_s);
    m_grid->setModel(m_model);
    // These triggers cover the whole grid; the model's flags() decides which cells accept them.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    m_counts = new QLabel(this);
    m_counts->setObjectName(u"Label8"_s);

    auto *choices = new QGridLayout;
    choices->addWidget(new QLabel(u"对比套帐："_s, this), 0, 0);
    auto *setLine = new QHBoxLayout;
    setLine->setSpacing(0);
    setLine->addWidget(m_setName, 1);
    setLine->addWidget(pick);
    choices->addLayout(setLine, 0, 1);
    choices->addWidget(new QLabel(u"对比年度："_s, this), 0, 2);
    choices->addWidget(m_year, 0, 3);
    choices->addWidget(new QLabel(u"分析方案："_s, this), 0, 4);
    choices->addWidget(m_scheme, 0, 5);
    choices->addWidget(m_allUnits, 0, 6);
    choices->addWidget(run, 0, 7);
    choices->setColumnStretch(1, 1);
    choices->setColumnStretch(5, 1);
    auto *filters = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{m_kind, m_item, m_serial, m_remark, m_difference, m_currentZero, filter, save})
        filters->addWidget(w);
    filters->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(filters);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_counts);

    connect(pick, &QToolButton::clicked, this, [this] { chooseComparisonSet(); });
    connect(run, &QPushButton::clicked, this, [this] { runReport(); });
    connect(filter, &QPushButton::clicked, this, [this] { applyFilter(); });
    connect(save, &QPushButton::clicked, this, [this] { exportRows(); });
    // Comes last because it needs both the year and the scheme box to exist.
    resetChoices();
}

// The reference is to the model's own list, so its contents change with the next run or typed
// remark.
const QList<QVariantList> &AssetAnalysisPage::reportRows() const
{
    return m_model->everyRow();
}

void AssetAnalysisPage::resetChoices()
{
    // the list runs to this year; every change of page brings the comparison back to its third year
    m_year->setCurrentIndex(kComparisonYearItem);
    m_scheme->setCurrentIndex(kSchemeItem);
}

// Only the year and the scheme go back; the comparison set, the unit tick, the filter choices and
// the last rows survive a change of page.
void AssetAnalysisPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    resetChoices();
}

void AssetAnalysisPage::chooseComparisonSet()
{
    ui::FormContext &context = m_host.context();
    std::unique_ptr<ui::Tfrm_qttzxx> picker;
    // The picker is built under the guard so that a failure there ends the method with the present
    // comparison set untouched. It is declared outside the lambda to outlive it.
    if (!RunInWorkbench(m_host, [&] { picker = std::make_unique<ui::Tfrm_qttzxx>(context, m_host.window()); }))
        return;
    picker->exec();
    // The picker leaves its choice in the session, which is why the result of exec() is not
    // consulted.
    const Session &session = *context.session;
    m_setName->setText(session.AcctName);
    // runReport() prefers a ready connection, so a leftover one would win over the set just
    // picked.
    m_connection.reset();
    m_accountSet = ui::ChosenAccountSet(session);
    m_setName->setToolTip(session.AcctDBName);
}

void AssetAnalysisPage::setComparisonSet(const QString &name, const db::ConnectionConfig &connection)
{
    m_setName->setText(name);
    m_setName->setToolTip(connection.database);
    m_connection = connection;
    // Emptied so that the earlier pick does not linger beside the connection given here.
    m_accountSet.clear();
}

bool AssetAnalysisPage::runReport()
{
    ui::FormContext &context = m_host.context();
    AnalysisRequest request;
    request.comparisonName = m_setName->text().trimmed();
    request.year = m_host.year();
    request.comparisonYear = m_year->currentText();
    request.scheme = AnalysisScheme(m_scheme->currentIndex());
    request.allUnits = m_allUnits->isChecked();
    request.unitSerial = m_host.shownUnit().value("yl2");
    m_host.showStep(u"正在生成资产分析报告...."_s);
    AnalysisReport report;
    // Resolving the source and running the analysis share one guard: a refusal or failure in
    // either returns before the model, the columns or the counts are touched.
    const bool done = RunInWorkbench(m_host, [&] {
        if (m_connection) {
            request.comparison = *m_connection;
        } else {
            // The name shown at start is only text. Until a set is picked or a connection given,
            // the run is refused, with the name field given as the place to look.
            if (m_accountSet.isEmpty())
                throw Refusal(u"请先选择对比套帐！"_s, u"WN_edname"_s);
            request.comparison = ui::AccountSetConnection(m_accountSet, context.data->main().config());
        }
        report = RunAssetAnalysis(context.data->main(), context.session->unitScopeOfVisibleUnits(), request);
    });
    if (!done)
        return false;
    const bool figures = request.scheme != AnalysisScheme::Units;
    m_model->setReport(report.captions, report.rows, figures);
    // Visibility is set for each column on every run, so one hidden by the previous scheme comes
    // back when the new one uses it.
    for (int c = 0; c < kAnalysisColumns; ++c) {
        const QString field = u"c%1"_s.arg(c);
        m_grid->setColumnVisible(field, !report.hiddenColumns.contains(c));
    }
    m_grid->resizeColumnsToContents();
    // Minimum widths have to follow the fit to contents, which would undo them. A fitted width of
    // 90 becomes 120, while 200 stays 200.
    m_grid->setColumnWidth(u"c10"_s, std::max(120, m_grid->fieldWidth(u"c10"_s)));   // room to type a remark
    if (figures) {
        // at least the widths the clerks know for 本年数 and 增长比率
        m_grid->setColumnWidth(u"c7"_s, std::max(80, m_grid->fieldWidth(u"c7"_s)));
        m_grid->setColumnWidth(u"c9"_s, std::max(50, m_grid->fieldWidth(u"c9"_s)));
    }
    // The text belongs to the run; filtering does not recount it.
    m_counts->setText(report.countsText);
    return true;
}

void AssetAnalysisPage::applyFilter()
{
    if (!m_model->isOpen())
        return;
    AnalysisFilter filter;
    filter.kind = m_kind->currentText();
    filter.item = m_item->currentText();
    filter.serial = m_serial->currentText();
    filter.remark = m_remark->currentText();
    filter.difference = m_difference->currentText();
    filter.currentZero = m_currentZero->isChecked();
    // Starts from the whole report each time, so loosening a choice brings rows back, and remarks
    // typed since the run are part of what is filtered.
    m_model->showRows(FilterAnalysisRows(m_model->everyRow(), filter));
}

bool AssetAnalysisPage::exportRows(QString path)
{
    // rowCount() counts the rows shown, so a filter that hides everything leaves nothing to
    // export.
    if (!m_model->isOpen() || m_model->rowCount() == 0)
        return false;
    if (path.isEmpty())
        path = ui::AskExcelSavePath(this, u"资产分析情况报告.xlsx"_s);
    // Still empty means that no file was chosen; this ends without a message.
    if (path.isEmpty())
        return false;
    const ui::FormPrompts &prompts = m_host.context().prompts;
    ui::ExcelExportOptions options;
    options.openAfterSave = false;
    options.shownColumnsOnly = true;
    QString error;
    // A failure with an empty error text returns false silently.
    if (!ui::ExportGridToExcel(m_grid, path, options, &error)) {
        if (!error.isEmpty() && prompts.error)
            prompts.error(this, error);
        return false;
    }
    if (prompts.inform)
        prompts.inform(this, u"数据导出完成！"_s);
    return true;
}

QWidget *MakeAssetAnalysisPage(WorkbenchHost &host, QWidget *parent)
{
    // The page keeps a reference to the host, which must therefore outlive it; the parent widget
    // owns the page.
    return new AssetAnalysisPage(host, parent);
}

}  // namespace quorin::annualworkbench
