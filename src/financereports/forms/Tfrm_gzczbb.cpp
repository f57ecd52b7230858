#include "financereports/forms/Tfrm_gzczbb.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "core/data/Session.h"
#include "core/settings/Settings.h"
#include "financereports/forms/FinanceSetOutput.h"
#include "financereports/logic/FinanceSetWorkbook.h"
#include "financereports/forms/ReportSetRunCommands.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridModel.h"
#include "ui/sheet/TemplateGrid.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

// The data page's rows of the table chosen; the item cells a1..a13 are typed into, and a typed
// cell is kept only when the form's save of it went through.
class StoredLinesModel : public ui::GridModel {
public:
    using Save = std::function<bool(int row, const QString &column, const QString &text)>;

    StoredLinesModel(Save save, QObject *parent) : ui::GridModel(parent), m_save(std::move(save))
    {
        QStringList fields;
        for (const auto &[field, caption] : DataPageColumns()) {
            fields << field;
            setCaption(field, caption);
        }
        setFields(fields);
    }
    // Shows the rows whose table is the name; `rows` are every table's.
    void showRows(const QList<QVariantMap> &rows, const QString &table)
    {
        beginResetModel();
        m_rows = rows;
        m_shown.clear();
        for (int r = 0; r < rows.size(); ++r)
            if (rows.at(r).value(u"biaoshi"_s).toString() == table)
                m_shown << r;
        m_open = true;
        endResetModel();
    }
    // The row of all rows a shown row is.
    int rowOf(int shown) const { return m_shown.value(shown, -1); }
    void replaceRow(int row, const QVariantMap &values) { m_rows[row] = values; }

    bool isOpen() const override { return m_open; }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_shown.size()); }
    QVariant rawValue(int row, int column) const override
    {
        return m_rows.value(m_shown.value(row, -1)).value(fields().value(column));
    }
    using ui::GridModel::rawValue;
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        const Qt::ItemFlags f = ui::GridModel::flags(index);
        return isItemColumn(index.column()) ? f | Qt::ItemIsEditable : f;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::EditRole && isItemColumn(index.column()))
            return rawValue(index.row(), index.column());
        return ui::GridModel::data(index, role);
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        const int row = rowOf(index.row());
        if (role != Qt::EditRole || !isItemColumn(index.column()) || row < 0)
            return false;
        const QString column = fields().value(index.column());
        if (value.toString() == m_rows.at(row).value(column).toString())
            return false;
        if (!m_save(row, column, value.toString()))
            return false;
        emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(columnCount() - 1));
        return true;
    }

private:
    Save m_save;
    bool m_open = false;
    QList<QVariantMap> m_rows;
    QList<int> m_shown;

    bool isItemColumn(int column) const { return fields().value(column).startsWith(u'a'); }
};

namespace {

// The report year of the settings: the first four characters of 单位信息/nd, when a year.
QString ConfiguredSetYear()
{
    const QString year = ReadIniStr({}, u"单位信息"_s, u"nd"_s).trimmed().left(4);
    static const QRegularExpression fourDigits(u"^[0-9]{4}$"_s);
    return fourDigits.match(year).hasMatch() ? year : QString();
}

}  // namespace

Tfrm_gzczbb::Tfrm_gzczbb(const ui::FormContext &context, QWidget *parent, SetMode mode)
    : ui::Form(context, parent), m_mode(mode)
{
    setObjectName(u"Tfrm_gzczbb"_s);
    setWindowTitle(u"财政专项报表查看"_s);
    build();
    applyMode();
    run([this] { loadSetTemplates(); });
    // what the clerk types into the tables is asked about before Escape, another unit or another
    // date drops it; the data page stores each cell as it is typed
    trackTypedData(RzPageControl1);
    ignoreTypedInput(DBGrid2->parentWidget());
}

void Tfrm_gzczbb::tablesShownAnew()
{
    m_typedPages.clear();
    typedDataSaved();
}

void Tfrm_gzczbb::build()
{
    QWidget *bar = buildToolBar();
    QWidget *side = buildUnitPanel();
    RzPageControl1 = ui::SideAndPagesFrame(this, bar, side, u"RzPageControl1"_s);
    buildPages();
    resize(1100, 680);
}

QWidget *Tfrm_gzczbb::buildToolBar()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(u"ToolBar1"_s);
    Tool_select = ui::TextBarButton(ToolBar1, "Tool_select", u"    统   计     "_s);
    ToolButton7 = ui::TextBarButton(ToolBar1, "ToolButton7", u"提决算数"_s);
    ToolButton11 = ui::TextBarButton(ToolBar1, "ToolButton11", u"提取管理局报表"_s);
    ToolButton13 = ui::TextBarButton(ToolBar1, "ToolButton13", u"重新计算"_s);
    ToolButton8 = ui::TextBarButton(ToolBar1, "ToolButton8", u"审 核"_s);
    Tool_save = ui::TextBarButton(ToolBar1, "Tool_save", u"汇总保存"_s);
    ToolButton5 = ui::TextBarButton(ToolBar1, "ToolButton5", u"导Excel"_s);
    ToolButton3 = ui::TextBarButton(ToolBar1, "ToolButton3", u"打 印"_s);
    ToolButton2 = ui::TextBarButton(ToolBar1, "ToolButton2", u"退  出"_s);
    connect(Tool_select, &QToolButton::clicked, this, &Tfrm_gzczbb::sumBelow);
    connect(Tool_save, &QToolButton::clicked, this, &Tfrm_gzczbb::saveActivePage);
    connect(ToolButton2, &QToolButton::clicked, this, &QDialog::close);
    connect(ToolButton7, &QToolButton::clicked, this, &Tfrm_gzczbb::importFinalAccounts);
    connect(ToolButton3, &QToolButton::clicked, this, &Tfrm_gzczbb::printActivePage);
    connect(ToolButton5, &QToolButton::clicked, this, &Tfrm_gzczbb::exportActivePage);
    // the runs over every unit's stored tables of the date; the chosen unit's tables shown as now after
    const auto showAfterRun = [this](bool ran) {
        if (ran && !m_unit.isEmpty())
            run([this] { showTables(m_unit, {m_unit}); });
    };
    connect(ToolButton8, &QToolButton::clicked, this,
            [this, showAfterRun] { showAfterRun(RunAuditReportSets(*this, reportDate())); });
    connect(ToolButton13, &QToolButton::clicked, this,
            [this, showAfterRun] { showAfterRun(RunRecomputeBalanceSheets(*this, reportDate())); });
    connect(ToolButton11, &QToolButton::clicked, this,
            [this, showAfterRun] { showAfterRun(RunConvertOldStaffingTables(*this, reportDate())); });
    return ToolBar1;
}

QWidget *Tfrm_gzczbb::buildUnitPanel()
{
    auto *side = new QWidget(this);
    side->setObjectName(u"Panel1"_s);
    auto *column = new QVBoxLayout(side);
    column->addWidget(new QLabel(u"单位查找："_s, side));
    GET_dwname = ui::NamedLineEdit("GET_dwname", side);
    column->addWidget(GET_dwname);

    // the date, and the year and quarter laid over it: one of them shows, by the mode
    Panel_date = new QWidget(side);
    Panel_date->setObjectName(u"Panel_date"_s);
    auto *dateRow = new QHBoxLayout(Panel_date);
    dateRow->setContentsMargins(0, 0, 0, 0);
    dateRow->addWidget(new QLabel(u"报表日期："_s, Panel_date));
    startdate = ui::NamedDateInput("startdate", Panel_date, u"报表日期"_s);
    dateRow->addWidget(startdate, 1);
    column->addWidget(Panel_date);
    Panel_jd = new QWidget(side);
    Panel_jd->setObjectName(u"Panel_jd"_s);
    auto *quarterRow = new QHBoxLayout(Panel_jd);
    quarterRow->setContentsMargins(0, 0, 0, 0);
    com_nd = ui::NamedComboBox("com_nd", Panel_jd);
    // the years of the quarterly sets up to this one; the window opens on the configured year
    ui::FillYears(com_nd, 2009, QString());
    com_jd = ui::NamedChoiceBox("com_jd", Panel_jd, QuarterNames());
    com_jd->setCurrentText(u"三季度"_s);
    quarterRow->addWidget(com_nd, 1);
    quarterRow->addWidget(com_jd, 1);
    column->addWidget(Panel_jd);

    units = new ui::UnitListPanel(db(), session(), side);
    units->setSerialField(u"xx_1"_s);
    units->model()->setCaption(u"xx_1"_s, u"编号"_s);
    units->model()->setCaption(u"a1"_s, u"单位名称"_s);
    units->grid()->setObjectName(u"DBGrid1"_s);
    column->addWidget(units, 1);

    // the unit highlighted (a click, the keys, 上级/下级 or a search) is the unit whose own tables show;
    // what was typed for the unit shown is asked about first
    // (and a click on the unit shown shows its own tables again, after a sum, say)
    figures = new ui::UnitFigures(*this);
    figures->follow(units, {.show = [this](const QString &) { return chooseUnit(); }, .ready = [this] { return m_shown; }});
    connect(GET_dwname, &QLineEdit::returnPressed, this, [this] {
        QString message;
        bool found = true;
        if (!run([&] { found = units->openByNames(GET_dwname->text(), &message); }))
            return;
        if (!found && !message.isEmpty())
            inform(message);
    });
    // a date typed whole loads the templates of it
    connect(startdate, &ui::DateInput::dateEdited, this, [this] {
        if (m_shown)
            dateChanged();
    });
    // a year or quarter chosen shows nothing new; a save then replaces the table of that period
    for (QComboBox *box : {com_nd, com_jd})
        connect(box, &QComboBox::currentTextChanged, this, [this] {
            if (m_shown)
                run([this] { reloadAsLoaded(); });
        });
    return side;
}

void Tfrm_gzczbb::buildPages()
{
    for (const SetPageInfo &info : SetPages()) {
        const int index = static_cast<int>(info.page);
        auto *tab = new QWidget(RzPageControl1);
        tab->setObjectName(u"TabSheet%1"_s.arg(index));
        auto *box = new QVBoxLayout(tab);
        if (info.page == SetPage::Data) {
            box->addWidget(buildDataPage(), 1);
        } else {
            if (info.page == SetPage::EnterpriseBalance) {
                Label_qy = new QLabel(EnterpriseBalanceNote(), tab);
                Label_qy->setObjectName(u"Label_qy"_s);
                box->addWidget(Label_qy);
            }
            auto *cells = new ui::TemplateGrid(QStringLiteral("AdvGrid%1").arg(index).toLatin1().constData(), tab);
            cells->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
            m_grids.insert(info.page, cells);
            box->addWidget(cells, 1);
            // a page typed into stays unsaved until its table is saved or the tables are shown anew
            const SetPage page = info.page;
            connect(cells->model(), &QAbstractItemModel::dataChanged, this, [this, cells, page] {
                for (QWidget *editor : cells->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                    if (editor->isVisible()) {
                        m_typedPages.insert(page);
                        return;
                    }
            });
        }
        RzPageControl1->addTab(tab, info.caption);
    }
}

QWidget *Tfrm_gzczbb::buildDataPage()
{
    auto *page = new QWidget(RzPageControl1);
    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);
    com_bbmc = ui::NamedChoiceBox("com_bbmc", page, DataPageTables());
    com_bbmc->setCurrentIndex(0);
    box->addWidget(com_bbmc);
    DBGrid2 = new ui::DataGrid(page);
    DBGrid2->setObjectName(u"DBGrid2"_s);
    m_dataModel = new StoredLinesModel(
        [this](int row, const QString &column, const QString &text) { return saveDataCell(row, column, text); }, DBGrid2);
    DBGrid2->setModel(m_dataModel);
    DBGrid2->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    box->addWidget(DBGrid2, 1);
    connect(com_bbmc, &QComboBox::currentTextChanged, this, &Tfrm_gzczbb::showDataRows);
    return page;
}

void Tfrm_gzczbb::applyMode()
{
    const bool quarterly = m_mode == SetMode::Quarterly;
    for (const SetPageInfo &info : SetPages()) {
        const bool shown = info.family == SetFamily::Both ||
                           info.family == (quarterly ? SetFamily::Quarterly : SetFamily::Special);
        RzPageControl1->setTabVisible(static_cast<int>(info.page), shown);
    }
    Panel_jd->setVisible(quarterly);
    Panel_date->setVisible(!quarterly);
    if (quarterly) {
        ui::HideBarWidget(ToolBar1, ToolButton7);
        ui::HideBarWidget(ToolBar1, ToolButton8);
    }
}

void Tfrm_gzczbb::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    if (m_shown)
        return;
    const QString year = ConfiguredSetYear();
    if (year.isEmpty()) {
        showError(u"未设置报表年度（qmr.ini 单位信息中的 nd），无法形成报表日期。"_s);
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    {
        const QSignalBlocker quietYear(com_nd);
        const QSignalBlocker quietDate(startdate);
        ui::ChooseYear(com_nd, year);
        ui::SetDateText(startdate, year + u"-12-31"_s);
    }
    m_shownDate = reportDate();
    m_shown = true;
    run([this] { loadSetTemplates(); });
    // the list opens on the operator's unit, whose own tables then show
    run([this] { units->openUnit(session().CurUnitCode); });
}

ui::TemplateGrid *Tfrm_gzczbb::grid(SetPage page) const
{
    return m_grids.value(page);
}

SetGrid Tfrm_gzczbb::shownGrid(SetPage page) const
{
    const ui::TemplateGrid *shown = grid(page);
    return shown ? shown->shownLayout() : SetGrid{};
}

SetGrids Tfrm_gzczbb::shownGrids() const
{
    SetGrids grids;
    for (auto it = m_grids.begin(); it != m_grids.end(); ++it)
        grids.insert(it.key(), shownGrid(it.key()));
    return grids;
}

void Tfrm_gzczbb::showGrid(SetPage page, const SetGrid &layout)
{
    ui::TemplateGrid *shown = grid(page);
    if (!shown)
        return;
    shown->loadTemplate(layout);
    // headings and labels keep their text; every other cell is typed into
    for (int r = 0; r < shown->rowCount(); ++r)
        for (int c = 0; c < shown->columnCount(); ++c)
            if (QTableWidgetItem *item = shown->item(r, c);
                item && (r < layout.fixedRows || c < layout.fixedColumns || layout.isLabelCell(c, r)))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
}

SetPage Tfrm_gzczbb::activePage() const
{
    return static_cast<SetPage>(RzPageControl1->currentIndex());
}

void Tfrm_gzczbb::setActivePage(SetPage page)
{
    RzPageControl1->setCurrentIndex(static_cast<int>(page));
}

QString Tfrm_gzczbb::reportDate() const
{
    return ui::DateText(startdate);
}

QString Tfrm_gzczbb::quarterlyPeriod() const
{
    return QuarterlyPeriod(com_nd->currentText().trimmed(), com_jd->currentText());
}

QString Tfrm_gzczbb::chosenUnit() const
{
    SharedQuery &rows = units->units();
    if (!rows.isOpen() || !rows.hasCurrentRow())
        return {};
    return rows.value(u"dwdm"_s).toString().trimmed();
}

void Tfrm_gzczbb::loadSetTemplates()
{
    const SetGrids grids = LoadSetTemplates(reportDate());
    for (auto it = grids.begin(); it != grids.end(); ++it)
        showGrid(it.key(), it.value());
}

void Tfrm_gzczbb::showUnitCover()
{
    SharedQuery &rows = units->units();
    if (!rows.isOpen() || !rows.hasCurrentRow())
        return;
    SetGrid cover = shownGrid(SetPage::Cover);
    ShowUnitCover(rows.currentRow(), cover);
    showGrid(SetPage::Cover, cover);
}

void Tfrm_gzczbb::sumSets(const QStringList &unitCodes)
{
    SetGrids grids = shownGrids();
    const UnitScope scope = unitScopeOfVisibleUnits();
    SumQuarterlySets(db(), scope, unitCodes, quarterlyPeriod(), grids);
    SumSpecialSets(db(), scope, unitCodes, reportDate(), grids);
    for (auto it = grids.begin(); it != grids.end(); ++it)
        showGrid(it.key(), it.value());
    showStoredRows();
}

void Tfrm_gzczbb::showStoredRows()
{
    m_dataRows = m_unit.isEmpty() ? QList<QVariantMap>() : DataPageRows(db(), unitScopeOfVisibleUnits(), m_unit, reportDate());
    showDataRows();
}

void Tfrm_gzczbb::showTables(const QString &unit, const QStringList &summed)
{
    // the cover is the list's current unit's; after a run it stays as it was for another one
    const SetGrid cover = shownGrid(SetPage::Cover);
    loadSetTemplates();
    if (chosenUnit() == unit)
        showUnitCover();
    else
        showGrid(SetPage::Cover, cover);
    m_unit = unit;
    // the tables are the unit's shown as the unit highlighted, or of no unit of the list's
    figures->setUnits(chosenUnit() == unit ? QStringList{figures->chosenUnit()} : QStringList());
    sumSets(summed);
    reloadAsLoaded();
    tablesShownAnew();
}

bool Tfrm_gzczbb::chooseUnit()
{
    const QString unit = chosenUnit();
    if (unit.isEmpty())
        return false;
    return run([this, unit] { showTables(unit, SelectOneUnit(db(), session(), unit, chosenUnits())); });
}

void Tfrm_gzczbb::sumBelow()
{
    const QString unit = chosenUnit();
    if (unit.isEmpty())
        return;
    run([this, unit] { showTables(unit, SelectReportingUnitsBelow(db(), session(), unit, chosenUnits())); });
}

void Tfrm_gzczbb::reloadAsLoaded()
{
    m_loaded.clear();
    if (m_unit.isEmpty() || !unitScopeOfVisibleUnits().contains(m_unit))
        return;
    for (const SetPageInfo &info : SetPages()) {
        if (!info.isSaved())
            continue;
        const QString period = info.family == SetFamily::Quarterly ? quarterlyPeriod() : reportDate();
        m_loaded.insert(info.table, LoadSetTable(db(), unitScopeOfVisibleUnits(), m_unit, info.table, period));
    }
}

void Tfrm_gzczbb::saveActivePage()
{
    const SetPageInfo &info = SetPageOf(activePage());
    // the cover, the sheets shown only and the data page store nothing
    if (!info.isSaved())
        return;
    run([this, &info] {
        const QString period = info.family == SetFamily::Quarterly ? quarterlyPeriod() : reportDate();
        const StoredSetTable loaded = m_loaded.value(info.table, StoredSetTable{m_unit, info.table, period, {}});
        m_loaded.insert(info.table, SaveSetPage(db(), unitScopeOfVisibleUnits(), {m_unit, info.page, period, loaded},
                                                shownGrid(info.page)));
        m_typedPages.remove(info.page);
        if (m_typedPages.isEmpty())
            typedDataSaved();
        // the data page lists the rows just stored, as they are now
        showStoredRows();
    });
}

void Tfrm_gzczbb::dateChanged()
{
    // the tables of another date replace the ones shown: what was typed into them is asked about
    // first, and "否" keeps it with its date
    if (!typedDataMayBeDropped()) {
        const QSignalBlocker quiet(startdate);
        ui::SetDateText(startdate, m_shownDate);
        return;
    }
    m_shownDate = reportDate();
    // the unit highlighted stays the unit shown, its own tables of the new date; with none
    // highlighted no unit's tables show
    if (figures->shown() && figures->chosenUnit() == figures->shownUnit()) {
        chooseUnit();
        return;
    }
    run([this] {
        loadSetTemplates();
        m_unit.clear();
        figures->setUnits({});
        reloadAsLoaded();
        showStoredRows();
    });
    tablesShownAnew();
}

void Tfrm_gzczbb::showDataRows()
{
    m_dataModel->showRows(m_dataRows, com_bbmc->currentText());
}

bool Tfrm_gzczbb::saveDataCell(int row, const QString &column, const QString &text)
{
    QVariantMap written;
    if (!run([&] { written = SaveDataCell(db(), unitScopeOfVisibleUnits(), {m_dataRows.value(row), column, text}); }))
        return false;
    m_dataRows[row] = written;
    m_dataModel->replaceRow(row, written);
    // the page showing that table takes the edited row as loaded
    run([this] { reloadAsLoaded(); });
    return true;
}

void Tfrm_gzczbb::importFinalAccounts()
{
    // the pages then hold the last imported unit's tables as stored, and that unit is the one a
    // print names and a save replaces, whichever row the reopened list starts on
    ImportFinalAccountsShown(*this, *units, reportDate(), [this](const FinalAccountUnit &last) {
        if (!last.unit.isEmpty())
            run([this, unit = last.unit] { showTables(unit, {unit}); });
    });
}

void Tfrm_gzczbb::printActivePage()
{
    const int page = int(activePage());
    if (FinanceSetPageHasSheet(page))
        PrintFinanceSetPage(*this, page, shownGrid(activePage()), m_unit, openWorkbook);
}

void Tfrm_gzczbb::exportActivePage()
{
    const int page = int(activePage());
    if (FinanceSetPageHasSheet(page))
        ExportFinanceSetPage(*this, page, shownGrid(activePage()), m_unit, exportPath);
}

}  // namespace quorin::financereports

#include "moc_Tfrm_gzczbb.cpp"
