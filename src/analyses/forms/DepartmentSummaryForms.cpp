/*
 * Builds two windows that each show one row per department for the current unit and can preview or
 * print the result. Both follow the same path: the constructor lays out heading, grid and buttons,
 * computeStatistics fills a scratch run and hands its list to the grid, and document lays out the
 * run that shownRun() returns. Preview, print and the chart therefore work on the last run shown
 * and do not compute anew. The heading is rewritten only after a successful run, so it keeps
 * describing the figures on the screen.
 */
#include "analyses/forms/DepartmentSummaryForms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "analyses/logic/DepartmentSummaries.h"
#include "core/data/Session.h"
#include "report/LaidOutDocument.h"
#include "statistics/forms/Frm_tjt.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"

namespace quorin::analyses {

namespace {

using namespace Qt::StringLiterals;

// The buttons row: the named buttons in order, each connected.
QHBoxLayout *buttonRow(QWidget *form, const QList<QPair<QString, QString>> &buttons)
{
    auto *row = new QHBoxLayout;
    // The stretch comes first and takes the spare width, which pushes the buttons to the right
    // edge. The signals are connected later by the constructors, which look the buttons up by
    // object name among the children of form.
    row->addStretch(1);
    for (const auto &b : buttons)
        row->addWidget(ui::CommandButton(b.first, b.second, form));
    return row;
}

// Both headings are kept as constants because computeStatistics passes the plain wording again
// after each run, instead of reading back a label that may already carry an addition.
const QString kInventoryHeading = u"固定资产清查登记汇总表"_s;
const QString kLedgerHeading = u"固定资产台帐汇总表"_s;

}  // namespace

TFrm_fztj::TFrm_fztj(const ui::FormContext &context, QWidget *parent) : StatisticRunForm(context, parent)
{
    setObjectName(u"Frm_fztj"_s);
    setWindowTitle(u"部门汇总表"_s);
    auto *outer = new QVBoxLayout(this);
    LabelEffect1 = ui::HeadingLabel(kInventoryHeading, this);
    LabelEffect1->setObjectName(u"LabelEffect1"_s);
    outer->addWidget(LabelEffect1);
    outer->addWidget(new QLabel(u"金额:(元)"_s, this));
    QStringList fields = DepartmentSummaryFields();
    const QStringList groups{u"土地"_s,     u"房屋构筑物"_s, u"交通工具"_s, u"枪支警械"_s,   u"家具"_s,
                             u"办公设备"_s, u"其中计算机"_s, u"技术装备"_s, u"其中通迅设备"_s, u"其它资产"_s};
    // The two total columns and the department column are captioned by field name. The ten groups
    // below are captioned by position, so they depend on the order of DepartmentSummaryFields().
    QHash<QString, QString> captions{{u"office"_s, u"单位名称"_s}, {u"hj_num"_s, u"合计|数量"_s}, {u"hj_total"_s, u"合计金额"_s}};
    for (int i = 0; i < groups.size(); ++i) {
        // Position 0 is skipped and each group takes the next two fields, quantity then amount.
        // For i = 0 these are fields 1 and 2, for i = 6 (其中计算机) fields 13 and 14, and for i = 9
        // fields 19 and 20. The list must hold at least 21 fields in that order, and a new group
        // needs its pair at the matching place.
        captions.insert(fields.at(1 + 2 * i), groups.at(i) + u"|数量"_s);
        captions.insert(fields.at(2 + 2 * i), groups.at(i) + u"|金额"_s);
    }
    // Removed after the loop, since the loop counts positions in the full list.
    fields.removeAll(u"hj_num"_s);   // shown nowhere
    buildResultGrid(fields, captions);
    outer->addWidget(DBGrid1, 1);
    outer->addLayout(buttonRow(this, {{u"BitBtn5"_s, u"统计(&T)"_s},
                                      {u"BitBtn4"_s, u"预览(&V)"_s},
                                      {u"BitBtn3"_s, u"打印(&P)"_s},
                                      {u"BitBtn1"_s, u"退出(&X)"_s}}));
    // The lookups work once buttonRow has created the buttons as children of this form. A name
    // that differs from the one in the list above gives a null pointer, and the button then does
    // nothing.
    connect(findChild<QPushButton *>(u"BitBtn5"_s), &QPushButton::clicked, this, &TFrm_fztj::computeStatistics);
    connect(findChild<QPushButton *>(u"BitBtn4"_s), &QPushButton::clicked, this, &TFrm_fztj::previewReport);
    connect(findChild<QPushButton *>(u"BitBtn3"_s), &QPushButton::clicked, this, &TFrm_fztj::printReport);
    connect(findChild<QPushButton *>(u"BitBtn1"_s), &QPushButton::clicked, this, &QDialog::close);
    resize(1300, 600);
}

bool TFrm_fztj::computeStatistics()
{
    // The callback fills the scratch run first and then returns the list that reads it, so the two
    // calls cannot be swapped. When computeRun reports failure the method leaves at once and the
    // heading stays as it was.
    if (!computeRun(u"正在生成资产部门汇总表"_s, [this](ScratchRun &run) {
            RunDepartmentSummary(db(), session(), unitScope(), run);
            return DepartmentSummaryList(run);
        }))
        return false;
    // the departments of the current unit alone, the units below it not taken in; the page's title
    // says it too
    showCoveredUnits(LabelEffect1, kInventoryHeading, unitScope(), statistics::UnitChoice::listed(unitScope().codes()),
                     u"资产部门汇总表"_s);
    return true;
}

report::LaidOutDocument TFrm_fztj::document() const
{
    return DepartmentSummaryDocument(db(), shownRun(), session().CurUnitCode);
}

TFrm_bmjz::TFrm_bmjz(const ui::FormContext &context, QWidget *parent) : StatisticRunForm(context, parent)
{
    setObjectName(u"Frm_bmjz"_s);
    setWindowTitle(u"固定资产台帐汇总表"_s);
    auto *outer = new QVBoxLayout(this);
    LabelEffect1 = ui::HeadingLabel(kLedgerHeading, this);
    LabelEffect1->setObjectName(u"LabelEffect1"_s);
    outer->addWidget(LabelEffect1);
    buildResultGrid(LedgerSummaryFields(), {{u"xh"_s, u"序号"_s},
                                            {u"name"_s, u"部门"_s},
                                            {u"fwje"_s, u"房屋及构建物"_s},
                                            {u"yqje"_s, u"专用设备"_s},
                                            {u"jjje"_s, u"一般设备"_s},
                                            {u"sxje"_s, u"其中：交通运输工具"_s},
                                            {u"tsje"_s, u"图书"_s},
                                            {u"wwje"_s, u"文物及陈列品"_s},
                                            {u"tdje"_s, u"其他资产"_s},
                                            {u"hj"_s, u"合计金额"_s}});
    // The grid is built by buildResultGrid, so widths are set and the grid is placed in the layout
    // after that call.
    DBGrid1->setColumnWidth(u"xh"_s, 40);
    outer->addWidget(DBGrid1, 1);
    auto *bottom = buttonRow(this, {{u"BitBtn2"_s, u"统计图(&I)"_s},
                                    {u"BitBtn5"_s, u"统计(&T)"_s},
                                    {u"BitBtn4"_s, u"预览(&V)"_s},
                                    {u"BitBtn3"_s, u"打印(&P)"_s},
                                    {u"BitBtn1"_s, u"退出(&X)"_s}});
    // Index 0 lies before the stretch that buttonRow added, so the hint stands at the left while
    // the buttons stay at the right. It tells the clerk that the buildings column is a floor area
    // and the other columns are values.
    bottom->insertWidget(0, new QLabel(u"友情提示：房屋为建筑面积，其他资产为价值量"_s, this));
    outer->addLayout(bottom);
    // This button is kept in a member, unlike the others, because computeStatistics switches it on
    // and off later. It starts disabled since no run exists yet.
    BitBtn2 = findChild<QPushButton *>(u"BitBtn2"_s);
    BitBtn2->setEnabled(false);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrm_bmjz::showChart);
    connect(findChild<QPushButton *>(u"BitBtn5"_s), &QPushButton::clicked, this, &TFrm_bmjz::computeStatistics);
    connect(findChild<QPushButton *>(u"BitBtn4"_s), &QPushButton::clicked, this, &TFrm_bmjz::previewReport);
    connect(findChild<QPushButton *>(u"BitBtn3"_s), &QPushButton::clicked, this, &TFrm_bmjz::printReport);
    connect(findChild<QPushButton *>(u"BitBtn1"_s), &QPushButton::clicked, this, &QDialog::close);
    resize(1100, 600);
}

bool TFrm_bmjz::computeStatistics()
{
    const bool done = computeRun(u"正在生成资产部门分布表"_s, [this](ScratchRun &run) {
        RunLedgerSummary(db(), session(), unitScope(), run);
        return LedgerSummaryList(run);
    });
    if (done)   // the departments of the current unit alone
        showCoveredUnits(LabelEffect1, kLedgerHeading, unitScope(), statistics::UnitChoice::listed(unitScope().codes()));
    // Set after success and failure alike, and from the run held rather than from done, so the
    // button matches what showChart would find.
    BitBtn2->setEnabled(!shownRun().isEmpty());
    return done;
}

bool TFrm_bmjz::showChart()
{
    // The check is repeated here because the method is public and can be called without the
    // button.
    if (shownRun().isEmpty())
        return false;
    // The chart window receives just the id of the run, so it draws the figures already computed
    // for the grid.
    return openCommand(statistics::TFrm_tjt::commandName(), {{statistics::TFrm_tjt::runArgument(), shownRun().id}});
}

report::LaidOutDocument TFrm_bmjz::document() const
{
    return LedgerSummaryDocument(db(), shownRun(), session().CurUnitCode);
}

}  // namespace quorin::analyses

#include "moc_DepartmentSummaryForms.cpp"
