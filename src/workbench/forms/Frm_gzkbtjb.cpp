/*
 * Counts the asset figures of one unit over a period and shows them in nine grids spread over tab
 * pages, beside a list for choosing the unit. Choosing a unit runs showUnitFields(), which fills
 * the first page and sets m_unit; computeStatistics() then needs that code and the two dates,
 * fills the scratch runs in m_runs and loads the grids. A change of unit closes the grids until
 * the next count. Preview and print share printShown(), which works on the grid of the page in
 * front, and the destructor drops the scratch runs.
 */
#include "workbench/forms/Frm_gzkbtjb.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/util/CurrentPeriod.h"
#include "report/GridPrint.h"
#include "statistics/logic/ElevenClassTables.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridPrinting.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::workbench {

using namespace Qt::StringLiterals;

namespace {

using Columns = QList<std::pair<QString, QString>>;   // field, caption, in the order shown

// Shared by the four class grids, the computed and the reported ones, so their queries must
// deliver these field names; one that is missing simply has no column.
const Columns &ClassGridColumns()
{
    static const Columns columns = {{u"classify"_s, u"资产类别"_s}, {u"name"_s, u"资产名称"_s},
                                    {u"startnum"_s, u"期初数"_s},   {u"starttotal"_s, u"期初金额"_s},
                                    {u"addnum"_s, u"本器增加数"_s}, {u"addtotal"_s, u"本期增加额"_s},
                                    {u"subnum"_s, u"本期减少数"_s}, {u"subtotal"_s, u"本期减少额"_s},
                                    {u"endnum"_s, u"期末数"_s},     {u"endtotal"_s, u"期末金额"_s}};
    return columns;
}

// nnum and nprice are also named as sum fields where q_s_mxlose is built, so a rename has to be
// made in both places.
const Columns &DisposalColumns()
{
    static const Columns columns = {
        {u"dwname"_s, u"单位名称"_s},   {u"aclassifyno"_s, u"资产类别"_s}, {u"aname"_s, u"资产名称"_s},
        {u"code"_s, u"资产编号"_s},     {u"abuydate"_s, u"购置日期"_s},    {u"nuseyear"_s, u"已使用年限"_s},
        {u"nnum"_s, u"数量"_s},         {u"nprice"_s, u"原值"_s},          {u"astyle"_s, u"处置方式"_s},
        {u"adepartment"_s, u"批准机关"_s}, {u"acivil"_s, u"批准文号"_s},   {u"aremark"_s, u"备注"_s},
        {u"dwbm"_s, u"单位代码"_s},     {u"updwdm"_s, u"上级单位代码"_s}};
    return columns;
}

// The grid built on this list sums buildarea and total and puts its footer caption under dwname,
// all by these field names.
const Columns &BuildingColumns()
{
    static const Columns columns = {
        {u"dwname"_s, u"单位"_s},        {u"name"_s, u"名称"_s},           {u"field2"_s, u"座落地址"_s},
        {u"structure"_s, u"房屋结构"_s}, {u"buildarea"_s, u"建筑面积"_s},  {u"total"_s, u"造价"_s},
        {u"housecard"_s, u"房产证号"_s}, {u"buildyear"_s, u"建筑年代"_s},  {u"optiondate"_s, u"登记日期"_s},
        {u"classifyno"_s, u"分类号"_s},  {u"code"_s, u"编号"_s},           {u"office"_s, u"使用部门"_s},
        {u"floor"_s, u"层数"_s},         {u"engrossarea"_s, u"占地面积"_s}, {u"usearea"_s, u"使用面积"_s},
        {u"lendarea"_s, u"出租面积"_s},  {u"usestate"_s, u"使用状态"_s},   {u"uses"_s, u"用途"_s},
        {u"outlaysource"_s, u"经费来源"_s}, {u"voucher"_s, u"凭证号"_s},   {u"dutyman"_s, u"责任人"_s},
        {u"account"_s, u"报帐部门"_s},   {u"optioner"_s, u"录入员"_s},     {u"abstract"_s, u"摘要"_s},
        {u"field1"_s, u"二级单位"_s},    {u"zd1"_s, u"类别"_s},            {u"zd3"_s, u"已使用年限"_s}};
    return columns;
}

// Here area and total are the fields summed, and dwname again carries the footer caption.
const Columns &LandColumns()
{
    static const Columns columns = {
        {u"dwname"_s, u"单位名称"_s}, {u"classifyno"_s, u"分类号"_s}, {u"code"_s, u"编号"_s},
        {u"name"_s, u"名称"_s},       {u"area"_s, u"面积"_s},         {u"total"_s, u"总价"_s},
        {u"earthcard"_s, u"土地证号"_s}, {u"tdly"_s, u"取得方式"_s},  {u"gyft"_s, u"共有分摊"_s},
        {u"zd1"_s, u"使用状况"_s},    {u"zd2"_s, u"使用单位"_s},      {u"address"_s, u"地址"_s},
        {u"optiondate"_s, u"登记日期"_s}, {u"optioner"_s, u"录入员"_s}, {u"abstract"_s, u"摘要"_s},
        {u"field3"_s, u"合同编号"_s}, {u"field4"_s, u"合同金额"_s}};
    return columns;
}

// Only price is summed in the grid for this list; num is shown without a total.
const Columns &VehicleColumns()
{
    static const Columns columns = {
        {u"dwname"_s, u"单位名称"_s},     {u"name"_s, u"设备名称"_s},     {u"specify"_s, u"型号"_s},
        {u"specs"_s, u"规格"_s},          {u"num"_s, u"数量"_s},          {u"price"_s, u"金额"_s},
        {u"cp"_s, u"汽车|车牌号"_s},      {u"pql"_s, u"汽车|排气量"_s},   {u"lx"_s, u"汽车|类型"_s},
        {u"fdjh"_s, u"汽车|发动机号"_s},  {u"cjh"_s, u"汽车|底盘号码"_s}, {u"cpxh"_s, u"汽车|厂牌型号"_s},
        {u"ys"_s, u"汽车|颜色"_s},        {u"office"_s, u"使用部门"_s},   {u"units"_s, u"计量"_s},
        {u"factory"_s, u"厂家"_s},        {u"state"_s, u"现状"_s},        {u"optiondate"_s, u"登记日期"_s},
        {u"voucher"_s, u"凭证号"_s},      {u"invoice"_s, u"发票号"_s},    {u"usedirection"_s, u"使用方向"_s},
        {u"buydate"_s, u"购置日期"_s},    {u"username"_s, u"购置人"_s},   {u"account"_s, u"责任人"_s},
        {u"dutyman"_s, u"保管人"_s},      {u"field2"_s, u"存放地点"_s},   {u"abstract"_s, u"摘要"_s},
        {u"accountdate"_s, u"启用日期"_s}, {u"field1"_s, u"二级单位"_s},  {u"zd3"_s, u"已行驶里程"_s},
        {u"classifyno"_s, u"分类号"_s},   {u"fixtureno"_s, u"设备编号"_s}};
    return columns;
}

// These fields carry their captions as names, so q_s_zcadd gets no caption map and this list
// serves only to choose and order the columns.
const QStringList &NewAssetFields()
{
    static const QStringList fields{u"单位名称"_s, u"资产类型"_s, u"国标分类号"_s, u"资产编号"_s, u"资产名称"_s,
                                    u"数量"_s,     u"原值"_s,     u"使用部门"_s,   u"登记日期"_s,   u"型号"_s,
                                    u"备注"_s,     u"存放地点"_s, u"使用人"_s,     u"十一分类"_s,   u"单位代码"_s,
                                    u"上级单位代码"_s};
    return fields;
}

// A hash loses the order of the columns, which is why FieldsOf() hands that on separately.
QHash<QString, QString> CaptionsOf(const Columns &columns)
{
    QHash<QString, QString> captions;
    for (const auto &[field, caption] : columns)
        captions.insert(field, caption);
    return captions;
}

QStringList FieldsOf(const Columns &columns)
{
    QStringList fields;
    for (const auto &c : columns)
        fields << c.first;
    return fields;
}

// The query goes first, since columnOf() is asked about the fields of the new result. Listed
// fields missing from it are passed over, and fields not listed stay hidden. The unchecked cast
// relies on grid() having installed a SqlGridModel.
void ShowList(const db::Database &db, ui::DataGrid *grid, const ListQuery &list, const QStringList &fields)
{
    static_cast<ui::SqlGridModel *>(grid->gridModel())->setQuery(db, list.sql, list.params);
    QStringList shown;
    for (const QString &f : fields)
        if (grid->columnOf(f) >= 0)
            shown << f;
    grid->showOnlyFields(shown);
}

}  // namespace

Tfrm_gzkbtjb::Tfrm_gzkbtjb(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_gzkbtjb"_s);
    setWindowTitle(u"国有资产快报统计表"_s);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(ui::HeadingLabel(u"固定资产快报信息统计表"_s, this));

    // the unit list
    auto *side = new QTabWidget(this);
    side->setObjectName(u"PageControl4"_s);
    auto *tree = new QWidget(side);
    auto *treeLayout = new QVBoxLayout(tree);
    auto *locate = new QHBoxLayout;
    locate->addWidget(new QLabel(u"快速定位"_s, tree));
    select_dw = ui::NamedLineEdit("select_dw", tree);
    locate->addWidget(select_dw, 1);
    QPushButton *enter = ui::CommandButton(u"Button7"_s, u"回车"_s, tree);
    locate->addWidget(enter);
    treeLayout->addLayout(locate);
    treeLayout->addWidget(new QLabel(u"双击查询"_s, tree));
    units = new ui::UnitListPanel(db(), session(), tree);
    units->setSerialField(u"shenh"_s);
    units->upButton()->setObjectName(u"BitBtn6"_s);
    units->downButton()->setObjectName(u"BitBtn7"_s);
    treeLayout->addWidget(units, 1);
    side->addTab(tree, u"树形结构"_s);
    // the unit highlighted is the unit of the runs, from the opening on: its particulars show, and the
    // pages hold the figures of the unit counted, another unit taking them off the screen
    figures = new ui::UnitFigures(*this);
    // The clear callback closes the models, and printShown() relies on that: a closed model is how
    // it knows there is nothing to print. The grids are created further down, so the callback must
    // not run before they exist.
    figures->follow(units, {.clear =
                                [this] {
                                    for (ui::DataGrid *grid : {q_s_11zj, q_kb_11zj, q_s_6zj, q_kb_6zj, q_s_zcadd,
                                                               q_s_mxlose, q_fw1, q_td1, q_jt1})
                                        static_cast<ui::SqlGridModel *>(grid->gridModel())->close();
                                },
                            .chosen = [this](const QString &code) { showUnitFields(code); }});
    connect(enter, &QPushButton::clicked, this, &Tfrm_gzkbtjb::locateUnits);
    connect(select_dw, &QLineEdit::returnPressed, this, &Tfrm_gzkbtjb::locateUnits);

    // the pages
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    auto *unitPage = new QWidget(PageControl1);
    auto *unitLayout = new QVBoxLayout(unitPage);
    unitLayout->addWidget(ui::HeadingLabel(u"单 位 基 本 信 息"_s, unitPage, 14));
    auto *fields = new QFormLayout;
    // Each caption is the key under which UnitPageFields() must return its text, character for
    // character: some end in a full-width colon, some in a plain one, some in none. Changing one
    // here alone leaves its field blank.
    for (const QString &caption : {u"单位名称："_s, u"法定代表人："_s, u"财务负责人："_s, u"经办人:"_s, u"联系电话:"_s,
                                   u"单位地址:"_s, u"单位统一代码："_s, u"单位所在地区:"_s, u"报表类型："_s,
                                   u"上级单位代码："_s, u"邮政编码："_s, u"创建日期："_s, u"单位执行会计制度"_s,
                                   u"机构(行业)分类"_s, u"单位基本性质"_s, u"隶属关系："_s, u"预算管理级次："_s}) {
        auto *edit = new QLineEdit(unitPage);
        edit->setReadOnly(true);
        fields->addRow(caption, edit);
        m_unitFields.insert(caption, edit);
    }
    unitLayout->addLayout(fields);
    unitLayout->addStretch(1);
    PageControl1->addTab(unitPage, u"单位基本情况表"_s);

    const QHash<QString, QString> classCaptions = CaptionsOf(ClassGridColumns());
    PageControl2 = new QTabWidget(PageControl1);
    PageControl2->setObjectName(u"PageControl2"_s);
    PageControl2->setTabPosition(QTabWidget::South);
    q_s_11zj = grid("q_s_11zj", classCaptions);
    q_kb_11zj = grid("q_kb_11zj", classCaptions);
    PageControl2->addTab(q_s_11zj, u"国资增减"_s);
    PageControl2->addTab(q_kb_11zj, u"快报增减"_s);
    PageControl1->addTab(PageControl2, u"十一类增减表"_s);
    PageControl3 = new QTabWidget(PageControl1);
    PageControl3->setObjectName(u"PageControl3"_s);
    PageControl3->setTabPosition(QTabWidget::South);
    q_s_6zj = grid("q_s_6zj", classCaptions);
    q_kb_6zj = grid("q_kb_6zj", classCaptions);
    PageControl3->addTab(q_s_6zj, u"国资增减"_s);
    PageControl3->addTab(q_kb_6zj, u"快报增减"_s);
    PageControl1->addTab(PageControl3, u"六类增件表"_s);
    q_s_zcadd = grid("q_s_zcadd", {}, {u"数量"_s, u"原值"_s});
    PageControl1->addTab(q_s_zcadd, u"新增明细表"_s);
    q_s_mxlose = grid("q_s_mxlose", CaptionsOf(DisposalColumns()), {u"nnum"_s, u"nprice"_s});
    PageControl1->addTab(q_s_mxlose, u"报备明细表"_s);
    q_fw1 = grid("q_fw1", CaptionsOf(BuildingColumns()), {u"buildarea"_s, u"total"_s});
    q_fw1->setFooterCaption(u"dwname"_s, u"合  计："_s);
    PageControl1->addTab(q_fw1, u"房屋明细表"_s);
    q_td1 = grid("q_td1", CaptionsOf(LandColumns()), {u"area"_s, u"total"_s});
    q_td1->setFooterCaption(u"dwname"_s, u"合计："_s);
    PageControl1->addTab(q_td1, u"土地明细表"_s);
    q_jt1 = grid("q_jt1", CaptionsOf(VehicleColumns()), {u"price"_s});
    q_jt1->setFooterCaption(u"dwname"_s, u"合  计："_s);
    PageControl1->addTab(q_jt1, u"交通明细表"_s);

    auto *body = new QSplitter(this);
    body->addWidget(side);
    body->addWidget(PageControl1);
    body->setStretchFactor(1, 1);
    body->setSizes({300, 900});
    outer->addWidget(body, 1);

    const ui::PeriodRow period = ui::PeriodRangeRow(this, YearStart(), QDate::currentDate(), u"开始时间："_s, u"结束时间："_s,
                                                    {u"开始时间"_s, u"结束时间"_s});
    startdate = period.start;
    enddate = period.end;
    bindField(u"startdate"_s, startdate);
    bindField(u"enddate"_s, enddate);
    QHBoxLayout *bottom = period.row;
    bottom->addStretch(1);
    QPushButton *compute = ui::CommandButton(u"BitBtn5"_s, u"统计(&T)"_s, this);
    QPushButton *previewButton = ui::CommandButton(u"BitBtn1"_s, u"预览(&V)"_s, this);
    QPushButton *printButton = ui::CommandButton(u"BitBtn3"_s, u"打印(&P)"_s, this);
    QPushButton *exit = ui::CommandButton(u"BitBtn2"_s, u"退出(&X)"_s, this);
    for (QPushButton *b : {compute, previewButton, printButton, exit})
        bottom->addWidget(b);
    outer->addLayout(bottom);
    connect(compute, &QPushButton::clicked, this, [this] { computeStatistics(); });
    connect(previewButton, &QPushButton::clicked, this, [this] { previewPage(); });
    connect(printButton, &QPushButton::clicked, this, [this] { printPage(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    setMainList(units->grid());
    resize(1280, 720);
    setWindowState(windowState() | Qt::WindowMaximized);

    // Has to stay after the pages are built: opening a unit can set off the callbacks given to
    // follow(), which use the grids and m_unitFields.
    run([&] { units->openUnit(QString()); });   // the own unit's cover
}

// Also runs when nothing was counted, so DropScratchRun() must accept a run that was never filled.
Tfrm_gzkbtjb::~Tfrm_gzkbtjb()
{
    DropScratchRun(db(), m_runs.elevenClass);
    DropScratchRun(db(), m_runs.sixClass);
}

// Every figure grid comes from here, which is what makes the casts to SqlGridModel elsewhere
// valid. The model is a child of its grid and is deleted with it.
ui::DataGrid *Tfrm_gzkbtjb::grid(const char *name, const QHash<QString, QString> &captions, const QStringList &sums)
{
    auto *g = new ui::DataGrid(this);
    g->setObjectName(QString::fromLatin1(name));
    auto *model = new ui::SqlGridModel(g);
    model->setCaptions(captions);
    g->setModel(model);
    if (!sums.isEmpty())
        g->setSumFields(sums);
    return g;
}

// The caption must be given exactly as in the constructor, colon included; an unknown one gives an
// empty text.
QString Tfrm_gzkbtjb::unitField(const QString &caption) const
{
    const QLineEdit *edit = m_unitFields.value(caption);
    return edit ? edit->text() : QString();
}

// Sets m_unit only once the particulars were read. With no code in the list, or when the read
// fails, it returns early and the former unit and its texts stay in place.
void Tfrm_gzkbtjb::DBGrid3CellClick()
{
    const QString code = units->currentUnitCode().trimmed();
    if (code.isEmpty()) {
        inform(u"树无子节点单位，请导入"_s);
        return;
    }
    QList<std::pair<QString, QString>> fields;
    if (!run([&] { fields = UnitPageFields(db(), unitScopeOfVisibleUnits(), code); }))
        return;
    m_unit = code;
    // A returned caption without a field on the page is ignored.
    for (const auto &[caption, text] : fields)
        if (QLineEdit *edit = m_unitFields.value(caption))
            edit->setText(text);
}

// The argument only decides between showing and clearing; the code used is read again from the
// list. Clearing m_unit along with the texts makes computeStatistics() ask for a unit instead of
// counting the last one.
void Tfrm_gzkbtjb::showUnitFields(const QString &unitCode)
{
    if (!unitCode.isEmpty()) {
        DBGrid3CellClick();
        return;
    }
    m_unit.clear();
    for (QLineEdit *edit : std::as_const(m_unitFields))
        edit->clear();
}

// Hands the panel's own unit list to the search; the button and the return key both end here.
void Tfrm_gzkbtjb::locateUnits()
{
    const QString text = select_dw->text();
    run([&] { OpenUnitsFound(units->units(), session(), text); });
}

// Returns true only when every list was loaded. It ends early without a unit or when the own
// unit's cover can't be read; a missing parent code only brings a message and opens the cover
// command, after which the count goes on.
bool Tfrm_gzkbtjb::computeStatistics()
{
    // One request for all the queries below, so the nine grids cover the same unit and period.
    const PrefectureRequest request{m_unit, ui::DateText(startdate), ui::DateText(enddate)};
    if (m_unit.isEmpty()) {
        inform(u"请先选择单位"_s);
        return false;
    }
    // the generators' prologue: an own unit without a parent code is sent to its cover first
    statistics::OwnUnitCover own;
    if (!run([&] { own = statistics::ReadOwnUnitCover(db()); }))
        return false;
    if (own.upperCode.isEmpty()) {
        inform(statistics::MissingUpperCodeText());
        openCommand(u"单位基本信息"_s);
    }
    const UnitScope scope = unitScopeOfVisibleUnits();
    ui::TjfmNotice notice(u"正在统计快报数据"_s, this);
    // The run comes first because the two computed lists read the scratch data it leaves in
    // m_runs. A failure in any step skips the rest, and the result of run() is then false.
    const bool done = run([&] {
        RunPrefectureStatistics(db(), session(), scope, request, m_runs);
        const QStringList classFields = FieldsOf(ClassGridColumns());
        ShowList(db(), q_s_11zj, ComputedClassRows(m_runs.elevenClass, request.unit), classFields);
        ShowList(db(), q_s_6zj, ComputedClassRows(m_runs.sixClass, request.unit), classFields);
        // The reported figures come from the source named here rather than from a scratch run; the
        // same fields in the same order let the two tabs be compared column by column.
        ShowList(db(), q_kb_11zj, ReportedClassRows(u"kb_gz11zj"_s, scope, request), classFields);
        ShowList(db(), q_kb_6zj, ReportedClassRows(u"kb_gz6zj"_s, scope, request), classFields);
        ShowList(db(), q_s_zcadd, NewAssetRows(scope, request), NewAssetFields());
        ShowList(db(), q_s_mxlose, DisposalRows(scope, request), FieldsOf(DisposalColumns()));
        ShowList(db(), q_fw1, BuildingRows(scope, request), FieldsOf(BuildingColumns()));
        ShowList(db(), q_td1, LandRows(scope, request), FieldsOf(LandColumns()));
        ShowList(db(), q_jt1, VehicleRows(scope, request), FieldsOf(VehicleColumns()));
    });
    // Names the counted unit to figures, so that choosing another one takes the grids off; after a
    // failure no unit is registered by this call.
    if (done)
        figures->setUnits({request.unit});
    return done;
}

// Two pages hold a tab widget of their own, so the grid lies one level deeper there. The page of
// unit particulars is a plain widget, for which the cast gives null.
ui::DataGrid *Tfrm_gzkbtjb::shownGrid() const
{
    QWidget *page = PageControl1->currentWidget();
    if (page == PageControl2 || page == PageControl3)
        page = static_cast<QTabWidget *>(page)->currentWidget();
    return qobject_cast<ui::DataGrid *>(page);
}

bool Tfrm_gzkbtjb::printShown(const report::PreviewHandler &handler)
{
    ui::DataGrid *shown = shownGrid();
    // a page without figures (none counted yet, or those of a unit no longer chosen) has nothing to lay out
    if (!shown || !shown->gridModel() || !shown->gridModel()->isOpen()) {
        // Reached from the particulars page too, where shownGrid() gives null.
        inform(report::noRecordsMessage());
        return false;
    }
    // On a nested page the inner tab is added in brackets: 十一类增减表 with 国资增减 in front gives
    // 十一类增减表（国资增减）.
    QString title = PageControl1->tabText(PageControl1->currentIndex());
    if (auto *inner = qobject_cast<QTabWidget *>(PageControl1->currentWidget()))
        title += u"（"_s + inner->tabText(inner->currentIndex()) + u"）"_s;
    const QString period = ui::DateText(startdate) + u" 至 "_s + ui::DateText(enddate);
    // Stays false if run() fails before the print call returns a result.
    bool printed = false;
    run([&] { printed = ui::PrintDBGridEh(shown, title, period, handler); });
    return printed;
}

bool Tfrm_gzkbtjb::previewPage()
{
    return printShown(previewHandler());
}

// Differs from the preview only in the handler: the laid-out document goes straight to print().
bool Tfrm_gzkbtjb::printPage()
{
    return printShown([this](const report::LaidOutDocument &document) { print(document); });
}

}  // namespace quorin::workbench

#include "moc_Frm_gzkbtjb.cpp"
