/*
 * Two report forms built on StatisticRunForm, which supplies the result grid, the run and the
 * preview. A form lays out its controls, hands computeRun a function that returns the list to
 * show, and builds the printed page in document(). The category summary computes into a scratch
 * run and prints from that same run, so it has to remember the date and department it used. The
 * shared-use list needs no stored result and reads the assets again for the page.
 */
#include "analyses/forms/CategorySummaryForms.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "analyses/logic/CategorySummary.h"
#include "report/LaidOutDocument.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"

namespace quorin::analyses {

namespace {

using namespace Qt::StringLiterals;

}  // namespace

Tfrm_ghzb::Tfrm_ghzb(const ui::FormContext &context, QWidget *parent) : StatisticRunForm(context, parent)
{
    setObjectName(u"frm_ghzb"_s);
    setWindowTitle(u"固定资产汇总表"_s);
    auto *outer = new QVBoxLayout(this);
    LabelEffect1 = ui::HeadingLabel(u"固定资产汇总表"_s, this);
    LabelEffect1->setObjectName(u"LabelEffect1"_s);
    outer->addWidget(LabelEffect1);
    outer->addWidget(ui::HeadingLabel(u"（按资产类别汇总）"_s, this, 11));
    auto *choices = new QHBoxLayout;
    enddate = ui::NamedDateInput("enddate", this, u"截止日期"_s);
    enddate->setDate(QDate::currentDate());   // on opening only: the date typed stays
    office = new QComboBox(this);
    office->setObjectName(u"office"_s);
    office->setMinimumContentsLength(20);
    choices->addWidget(new QLabel(u"截止日期："_s, this));
    choices->addWidget(enddate);
    choices->addSpacing(20);
    choices->addWidget(new QLabel(u"请选择部门:"_s, this));
    choices->addWidget(office);
    choices->addStretch(1);
    QPushButton *compute = ui::CommandButton(u"BitBtn4"_s, u"统  计"_s, this);
    QPushButton *printButton = ui::CommandButton(u"Button1"_s, u"打印"_s, this);
    QPushButton *exit = ui::CommandButton(u"BitBtn2"_s, u"退 出 &C"_s, this);
    choices->addWidget(compute);
    choices->addWidget(printButton);
    choices->addWidget(exit);
    outer->addLayout(choices);
    // The bound names tie the two inputs to the base form's fields, so they belong with the
    // controls and must be set once those exist.
    bindField(u"enddate"_s, enddate);
    bindField(u"office"_s, office);
    buildResultGrid({u"xm"_s, u"n19"_s, u"t19"_s},
                    {{u"xm"_s, u"项         目"_s}, {u"n19"_s, u"小  计|数量"_s}, {u"t19"_s, u"小  计|金 额"_s}});
    DBGrid1->setColumnWidth(u"xm"_s, 320);
    DBGrid1->setColumnWidth(u"n19"_s, 120);
    DBGrid1->setColumnWidth(u"t19"_s, 140);
    outer->addWidget(DBGrid1, 1);
    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    outer->addWidget(StatusBar1);
    connect(compute, &QPushButton::clicked, this, &Tfrm_ghzb::computeStatistics);
    connect(printButton, &QPushButton::clicked, this, &Tfrm_ghzb::previewReport);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);

    QStringList departments;
    // A failed read leaves the list empty and the form still opens; the date can be used without a
    // department.
    run([&] { departments = CategoryDepartmentChoices(db(), session()); });
    office->addItems(departments);
    // Must follow addItems, because an empty combo box selects its first entry when items are
    // added. With index -1 the current text is empty, so no department is picked on the operator's
    // behalf.
    office->setCurrentIndex(-1);
    resize(760, 600);
}

// Reads the department and the date once, before the run starts, so the figures, the status text
// and the printed page go by the same values. The old status text is cleared first, so after a
// failure no total of an earlier run is left standing. The total leaves the run through value and
// is used only once computeRun has returned true.
bool Tfrm_ghzb::computeStatistics()
{
    const QString department = office->currentText(), end = ui::DateText(enddate);
    StatusBar1->clear();
    double value = 0;
    const bool done = computeRun(u"正在统计固定资产汇总表"_s, [&](ScratchRun &run) {
        value = RunCategorySummary(db(), session(), unitScope(), department, end, run);
        return CategorySummaryList(run);
    });
    if (!done)
        return false;
    // Kept only after a successful run. If the operator computes for one date and then types
    // another without computing again, document() still prints the date that the figures belong
    // to.
    m_end = end;
    m_department = department;
    // the current unit's cards alone, the units below it not taken in; the page's title says it too
    showCoveredUnits(LabelEffect1, u"固定资产汇总表"_s, unitScope(), statistics::UnitChoice::listed(unitScope().codes()),
                     u"固 定 资 产 汇 总 表"_s);
    StatusBar1->setText(CategorySummaryStatusText(value));
    inform(u"统计完成！"_s);
    return true;
}

report::LaidOutDocument Tfrm_ghzb::document() const
{
    // Takes the run on show and the values stored with it, not the controls, so the page agrees
    // with the grid.
    return CategorySummaryDocument(db(), shownRun(), m_end, m_department);
}

Tfrm_bmlb::Tfrm_bmlb(const ui::FormContext &context, QWidget *parent) : StatisticRunForm(context, parent)
{
    setObjectName(u"frm_bmlb"_s);
    setWindowTitle(u"资产多部门使用列表"_s);
    auto *outer = new QVBoxLayout(this);
    // SharedUseFields() gives the columns and their order; the pairs after it only supply titles,
    // so a field added there needs a title here.
    buildResultGrid(SharedUseFields(), {{u"classify"_s, u"分类号"_s},
                                        {u"name"_s, u"资产名称"_s},
                                        {u"fixtureno"_s, u"资产编号"_s},
                                        {u"bmname"_s, u"使用部门名称"_s},
                                        {u"bmbh"_s, u"使用部门编号"_s},
                                        {u"price"_s, u"原值"_s},
                                        {u"zybl"_s, u"占用比率"_s},
                                        {u"zyzj"_s, u"占用资金"_s}});
    outer->addWidget(DBGrid1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *list = ui::CommandButton(u"Button1"_s, u"统  计(&S)"_s, this);
    QPushButton *previewButton = ui::CommandButton(u"Button3"_s, u"预  览"_s, this);
    QPushButton *printButton = ui::CommandButton(u"Button4"_s, u"打  印"_s, this);
    QPushButton *exit = ui::CommandButton(u"Button2"_s, u"关  闭(&C)"_s, this);
    for (QPushButton *b : {list, previewButton, printButton, exit})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    connect(list, &QPushButton::clicked, this, &Tfrm_bmlb::listSharedUse);
    connect(previewButton, &QPushButton::clicked, this, &Tfrm_bmlb::previewReport);
    connect(printButton, &QPushButton::clicked, this, &Tfrm_bmlb::printReport);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    resize(900, 600);
}

bool Tfrm_bmlb::listSharedUse()
{
    // The scratch run is left unused because the list is a plain query over the units visible to
    // the operator; computeRun still handles the progress text and the result grid.
    return computeRun(u"正在列出多部门使用的资产"_s, [this](ScratchRun &) { return SharedUseList(unitScopeOfVisibleUnits()); });
}

report::LaidOutDocument Tfrm_bmlb::document() const
{
    // Reads the visible units afresh instead of the grid's rows, so the page can be built before
    // the list has been computed, and it shows any change made to the assets since then.
    return SharedUseDocument(db(), unitScopeOfVisibleUnits());
}

}  // namespace quorin::analyses

#include "moc_CategorySummaryForms.cpp"
