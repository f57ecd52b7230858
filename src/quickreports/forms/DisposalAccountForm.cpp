/*
 * Counts the disposals of chosen units over a period, lists them in two grids and feeds the page
 * preview and the hand-over to the quick report. A click in the tree sets m_selected and fills the
 * tick list; both statistics buttons then end in compute, one with the unit clicked, the other
 * with the units ticked. compute keeps the units, year and report rows of its run, so later steps
 * work from what was counted and not from fields changed since. Once the account leaves the screen
 * the report rows go too, and a preview needs new statistics first.
 */
#include "quickreports/forms/DisposalAccountForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/data/Units.h"
#include "quickreports/logic/DisposalAccount.h"
#include "quickreports/logic/QuickReportFolder.h"
#include "report/LaidOutDocument.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/units/UnitCheckTree.h"
#include "ui/units/UnitPane.h"

namespace quorin::quickreports {

using namespace Qt::StringLiterals;

namespace {

// The bare heading. Each run passes it to showCoveredUnits again instead of reading the label
// back, so what one run added to the heading does not pile up in the next.
const QString kHeading = u"国有资产处置情况明细表"_s;

}  // namespace

Tfrm_hzgzcz::Tfrm_hzgzcz(const ui::FormContext &context, QWidget *parent) : StatisticRunForm(context, parent)
{
    setObjectName(u"frm_hzgzcz"_s);
    setWindowTitle(u"国有资产处置情况明细表"_s);
    auto *outer = new QVBoxLayout(this);
    LabelEffect1 = ui::HeadingLabel(kHeading, this);
    LabelEffect1->setObjectName(u"LabelEffect1"_s);
    outer->addWidget(LabelEffect1);

    auto *top = new QHBoxLayout;
    const ui::PeriodRow period =
        ui::PeriodRangeRow(this, QDate(QDate::currentDate().year(), 1, 1), QDate::currentDate(), u"统计时间："_s, u"至"_s,
                           {u"统计时间"_s, u"统计时间"_s}, {u"datestart"_s, u"dateend"_s});
    datestart = period.start;
    dateend = period.end;
    // The end date follows the start to 31 December of the same year: a start of 2023-05-10 gives
    // 2023-12-31. The report year is taken from the start alone.
    ui::FollowDate(datestart, dateend, [](const QDate &d) { return QDate(d.year(), 12, 31); });
    bindField(u"datestart"_s, datestart);
    bindField(u"dateend"_s, dateend);
    top->addLayout(period.row);
    CheckBox1 = ui::NamedCheckBox("CheckBox1", u"处置方式:"_s, this);
    ComboBox1 = ui::NamedComboBox("ComboBox1", this,
                                  {u"报废"_s, u"报损"_s, u"转让"_s, u"出租"_s, u"出借"_s, u"对外投资"_s});
    // Editable, so a kind outside the list can be typed; the text can then also be blank, which
    // compute has to tell apart from an unticked box.
    ComboBox1->setEditable(true);
    ComboBox1->setCurrentText(u"报废"_s);
    top->addWidget(CheckBox1);
    top->addWidget(ComboBox1);
    boxes = AddQuickReportBoxes(this, top);
    top->addStretch(1);
    outer->addLayout(top);

    PageControl1 = new ui::UnitPane(db(), session(), this);
    CheckListBox1 = PageControl1->addTickPage(
        {.caption = u"单位列表"_s, .buttons = {{u"Button2"_s, u"反  选"_s, true}, {u"Button1"_s, u"统  计"_s}}});
    TreeView1 = PageControl1->addTreePage({.caption = u"树型结构"_s, .checkable = false});
    // The tick page was added first, so the tree is page 1. The handler that shows or hides
    // BitBtn4 compares with the same number; a page put in front of the tree would need both
    // changed. That handler is connected further down, once BitBtn4 exists.
    PageControl1->setCurrentIndex(1);

    // DBGrid1 belongs to the base class, so its set-up stands before the tab page that takes it
    // in.
    buildResultGrid(DisposalGridFields(), DisposalCaptions());
    DBGrid2 = new ui::DataGrid(this);
    DBGrid2->setObjectName(u"DBGrid2"_s);
    m_compare = new ui::SqlGridModel(DBGrid2);
    m_compare->setCaptions({{u"dwbm"_s, u"单位编码"_s}, {u"dwname"_s, u"单位名称"_s}, {u"nnum"_s, u"处置数量"_s},
                            {u"dj"_s, u"处置金额"_s}});
    DBGrid2->setModel(m_compare);
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(u"PageControl2"_s);
    PageControl2->addTab(DBGrid1, u"处置明细"_s);
    PageControl2->addTab(DBGrid2, u"处置明细统计对比"_s);
    auto *body = new QSplitter(this);
    body->addWidget(PageControl1);
    body->addWidget(PageControl2);
    body->setStretchFactor(1, 1);
    body->setSizes({280, 900});
    outer->addWidget(body, 1);

    auto *bottom = new QHBoxLayout;
    // The three radio buttons below are the same objects as those in m_order; compute reads the
    // order from m_order when a run starts.
    m_order = AddDisposalOrderButtons(this, bottom);
    RadioButton1 = m_order.byClass;
    RadioButton2 = m_order.byBuyDate;
    RadioButton3 = m_order.byKind;
    bottom->addStretch(1);
    QPushButton *importButton = ui::CommandButton(u"Button3"_s, u"Excel导入"_s, this);
    bottom->addWidget(importButton);
    connect(importButton, &QPushButton::clicked, this, &Tfrm_hzgzcz::importExcel);
    QPushButton *previewButton = ui::CommandButton(u"BitBtn2"_s, u"预览"_s, this);
    BitBtn4 = ui::CommandButton(u"BitBtn4"_s, u"统计"_s, this);
    QPushButton *exit = ui::CommandButton(u"BitBtn1"_s, u"退出"_s, this);
    QPushButton *handOver = ui::CommandButton(u"Button4"_s, u"快报导入"_s, this);
    connect(handOver, &QPushButton::clicked, this, &Tfrm_hzgzcz::importQuickReport);
    bottom->addWidget(previewButton);
    bottom->addWidget(handOver);
    bottom->addWidget(BitBtn4);
    bottom->addWidget(exit);
    outer->addLayout(bottom);

    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { TreeView1Click(item); });
    followUnitList(nullptr);   // the unit clicked in the tree is the unit chosen
    connect(PageControl1->button(u"Button1"_s), &QPushButton::clicked, this, &Tfrm_hzgzcz::computeTickedUnits);
    connect(BitBtn4, &QPushButton::clicked, this, &Tfrm_hzgzcz::computeClickedUnit);
    connect(previewButton, &QPushButton::clicked, this, &Tfrm_hzgzcz::previewReport);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    // "统计" belongs to the tree page
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) { BitBtn4->setVisible(index == 1); });
    resize(1200, 640);

    run([&] { TreeView1->setUnits(UnitRecordTree(db(), session(), session().CurUnitCode)); });
}

// An item without a code, or no item, only brings the message: the unit chosen before and its tick
// list stay as they were.
void Tfrm_hzgzcz::TreeView1Click(QTreeWidgetItem *item)
{
    // The code comes from the item's data role, not from its caption, which is cut up below only
    // to get the name.
    const QString code = item ? item->data(0, ui::UnitCheckTree::CodeRole).toString().trimmed() : QString();
    if (code.isEmpty()) {
        inform(u"请导入下级单位或部门数据"_s);
        return;
    }
    m_selected = code;
    // the account shown is of the units counted: another unit clicked takes it off the screen
    figures().choose(code);
    // the unit list: the unit clicked and the units below it, to tick
    QStringList items;
    // The clicked unit is put in front after the query, outside run, so it can still be ticked
    // when the units below it could not be read.
    run([&] { FillUnitCheckList(db(), session(), code, items); });
    // Takes the name out of the caption: all after the first dot, then all before the first
    // bracket. With code 01, the caption "01.No.2 School[5]" gives "No.2 School" and the entry
    // "01.No.2 School"; later dots stay in the name.
    items.prepend(code + u"."_s + item->text(0).section(u'.', 1).section(u'[', 0, 0).trimmed());
    PageControl1->listToTick(items);
}

bool Tfrm_hzgzcz::computeClickedUnit()
{
    if (m_selected.trimmed().isEmpty()) {
        inform(u"请先选择要查询的单位！"_s);
        return false;
    }
    return compute({m_selected});
}

// The ticks decide what is counted, yet the unit clicked last stays the one the account is handed
// over for, because compute stores m_selected whichever button started it.
bool Tfrm_hzgzcz::computeTickedUnits()
{
    const QStringList ticked = PageControl1->tickedCodes();
    if (ticked.isEmpty()) {
        inform(u"请先选择单位后再统计"_s);
        return false;
    }
    return compute(ticked);
}

// Period, kind, order and scope are read once before the run, so the grids, the heading and the
// stored year all speak of one request.
bool Tfrm_hzgzcz::compute(const QStringList &units)
{
    const DisposalDetailsRequest request{units, ui::DateText(datestart), ui::DateText(dateend)};
    // An unticked box and a ticked one with blank text both give an empty kind. This flag keeps
    // them apart: the first lists every kind, the second lists nothing and asks for a kind.
    const bool kindMissing = CheckBox1->isChecked() && ComboBox1->currentText().trimmed().isEmpty();
    const QString kind = CheckBox1->isChecked() ? ComboBox1->currentText().trimmed() : QString();
    const DisposalOrder order = m_order.order();
    const UnitScope scope = unitScopeOfVisibleUnits();
    DisposalDetailsRun built;
    ListQuery shown;
    // The query returned is the one the base lists in DBGrid1; built and shown live outside the
    // lambda because the steps after the run need them too.
    const bool done = computeRun(u"正在生成处置情况明细表"_s, [&](ScratchRun &run) {
        built = RunDisposalAccount(db(), session(), scope, request, run);
        shown = kindMissing ? ListQuery{u"select * from mxlosels where 1=0"_s, {}} : DisposalAccountList(run, order, kind);
        return shown;
    });
    if (!done)
        return false;
    // Reached only after a successful run, so a failed one does not overwrite these members. The
    // clicked unit is copied because m_selected moves on with the next click.
    m_reportUnits = units;
    m_countedUnit = m_selected;
    // The year is the first four characters of the start text: 2024-03-01 gives 2024, also when
    // the period ends in a later year.
    m_year = request.start.left(4);
    // the units clicked or ticked within the scope: one unit alone (本单位) or others with it
    // (含下级单位), named by the heading and said by it and by the page's title after its year
    figures().setUnits(units);
    showCoveredUnits(LabelEffect1, kHeading, scope, statistics::UnitChoice::listed(units), DisposalTitle(m_year));
    // The comparison grid gets the same query as the detail grid, narrowed to four fields, so both
    // have the same kind and order. The rows for the page are a query of their own over the units
    // counted.
    run([&] {
        m_compare->setQuery(db(), shown.sql, shown.params);
        DBGrid2->showOnlyFields({u"dwbm"_s, u"dwname"_s, u"nnum"_s, u"dj"_s});
        m_reportRows = DisposalAccountReportRows(scope, m_reportUnits);
    });
    // The count is the full one, while at most 20 records are listed: 35 left out gives "35" and
    // the first 20. The records are appended after arg has run, so a percent sign in them is not
    // taken for a placeholder.
    if (!built.left.isEmpty())
        inform(u"以下%1条处置记录未能列入明细帐：\n"_s.arg(built.left.size()) + built.left.mid(0, 20).join(u'\n'));
    // Comes after the other notice so that the focus ends in ComboBox1. The result is false
    // because the grids list nothing, although the run itself was made.
    if (kindMissing) {
        inform(u"请选择处置方式!"_s);
        ComboBox1->setFocus();
        return false;
    }
    return true;
}

bool Tfrm_hzgzcz::importQuickReport()
{
    // the account shown is handed over as the unit's it was counted for; with none shown there is
    // no unit to hand it over as
    const QString unit = figures().shown() ? m_countedUnit : QString();
    return HandOverToQuickReport(*this, DetailAccountImportQuestion(), boxes, unit,
                                 [this](const QuickReportStamp &stamp) {
                                     // Called back with the stamp of the hand-over. It passes on
                                     // shownRun(), the lines already counted, so nothing is
                                     // counted again here.
                                     return ImportDisposalAccountToQuickReport(db(), unitScopeOfVisibleUnits(),
                                                                               shownRun(), stamp);
                                 });
}

// An empty path means the dialog was cancelled, and nothing is imported.
void Tfrm_hzgzcz::importExcel()
{
    ui::FileDialogRequest request;
    request.kind = ui::FileKind::Spreadsheet;
    request.title = u"Excel导入"_s;
    request.filters = u"Excel 文件 (*.xlsx *.xls)"_s;
    const QString path = ui::AskOpenFileName(this, request);
    if (!path.isEmpty())
        importSheet(path);
}

int Tfrm_hzgzcz::importSheet(const QString &path)
{
    // Zero is a valid number of lines added, so -1 stands for a failed import. The grids are not
    // refreshed here; they keep the run they show.
    int added = -1;
    if (!run([&] { added = ImportDisposalSheet(db(), unitScopeOfVisibleUnits(), path); }))
        return -1;
    setWindowTitle(u"已完成"_s + QString::number(added) + u"条数据的导入"_s);
    inform(u"完成！"_s);
    return added;
}

// Built from the members compute stored, so dates or ticks changed after the run do not alter the
// page.
report::LaidOutDocument Tfrm_hzgzcz::document() const
{
    return DisposalDocument(db(), m_reportRows, m_year, session().CurUnitCode, m_reportUnits);
}

// Emptying m_reportRows is what makes previewReport refuse. The units and year may stay behind,
// since document() is of use only together with those rows.
void Tfrm_hzgzcz::figuresCleared()
{
    m_compare->close();
    m_reportRows = {};
}

// m_reportRows is empty before the first statistics and again after the figures are cleared; both
// cases end in the request to count first.
bool Tfrm_hzgzcz::previewReport()
{
    if (m_reportRows.isEmpty()) {
        inform(u"请先统计！"_s);
        return false;
    }
    return showReport(false, false);
}

}  // namespace quorin::quickreports

#include "moc_DisposalAccountForm.cpp"
