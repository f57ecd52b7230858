#include "ledgers/depreciation/forms/DepreciationReportForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/forms/Widgets.h"
#include "ui/grid/GridPrinting.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::ledgers {

using namespace Qt::StringLiterals;

DepreciationReportForm::DepreciationReportForm(const ui::FormContext &context, QWidget *parent, DepreciationReport report)
    : ui::Form(context, parent), m_report(report)
{
    const bool table = report == DepreciationReport::Table;
    setObjectName(table ? u"Frm_zczjb"_s : u"Frm_zjfz"_s);
    setWindowTitle(table ? u"固定资产折旧表"_s : u"固定资产折旧汇总表"_s);
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *caption = new QLabel(table ? u"资产折旧表"_s : u"资产折旧汇总表"_s, this);
    caption->setObjectName(u"Panel1"_s);
    top->addWidget(caption);
    auto *periodLabel = new QLabel(u"会计期间:"_s, this);
    periodLabel->setObjectName(u"Label1"_s);
    tjsj = ui::NamedChoiceBox("tjsj", this);
    periodLabel->setBuddy(tjsj);
    top->addWidget(periodLabel);
    top->addWidget(tjsj, 1);
    auto *unitLabel = new QLabel(u"(单位:元)"_s, this);
    unitLabel->setObjectName(u"Label2"_s);
    top->addWidget(unitLabel);
    outer->addLayout(top);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    m_model = new ui::SqlGridModel(DBGrid1);
    const QStringList captions = table ? QStringList{u"类别/部门"_s, u"编号"_s, u"名称"_s, u"原值"_s, u"预计使用年限"_s,
                                                     u"年折旧率%"_s, u"本期折旧"_s, u"累计折旧"_s, u"期末净值"_s}
                                       : QStringList{u"类别/部门"_s, u"资产原值"_s, u"本期折旧额"_s, u"累计折旧额"_s, u"期末净值"_s};
    const QStringList fields = DepreciationReportColumns(report);
    for (int i = 0; i < fields.size(); ++i)
        m_model->setCaption(fields.at(i), captions.at(i));
    DBGrid1->setModel(m_model);
    outer->addWidget(DBGrid1, 1);
    setMainList(DBGrid1);

    auto *bottom = new QHBoxLayout;
    auto *grouping = new QGroupBox(u"统计方式："_s, this);
    grouping->setObjectName(u"GroupBox1"_s);
    auto *groupingLayout = new QHBoxLayout(grouping);
    rb_lb = new QRadioButton(u"资产类别"_s, grouping);
    rb_lb->setObjectName(u"rb_lb"_s);
    rb_lb->setChecked(true);
    rb_bm = new QRadioButton(u"部门"_s, grouping);
    rb_bm->setObjectName(u"rb_bm"_s);
    groupingLayout->addWidget(rb_lb);
    groupingLayout->addWidget(rb_bm);
    bottom->addWidget(grouping);
    bottom->addStretch();
    BitBtn5 = ui::CommandButton(u"BitBtn5"_s, u"统计(&T)"_s, this);
    printButton = ui::CommandButton(table ? u"BitBtn3"_s : u"BitBtn1"_s, u"打印(&P)"_s, this);
    printButton->setEnabled(false);
    BitBtn2 = ui::CommandButton(u"BitBtn2"_s, u"退出(&X)"_s, this);
    bottom->addWidget(BitBtn5);
    bottom->addWidget(printButton);
    bottom->addWidget(BitBtn2);
    outer->addLayout(bottom);

    bindField(u"tjsj"_s, tjsj);
    connect(BitBtn5, &QPushButton::clicked, this, &DepreciationReportForm::BitBtn5Click);
    connect(printButton, &QPushButton::clicked, this, &DepreciationReportForm::printClick);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);

    QStringList periods;
    if (run([&] { periods = DepreciationPeriods(db(), unitScopeOfVisibleUnits()); }))
        ui::FillChooser(tjsj, periods);
    tjsj->setCurrentIndex(-1);
    resize(1000, 640);
}

DepreciationReportForm::~DepreciationReportForm()
{
    DropScratchRun(db(), m_run);
}

bool DepreciationReportForm::BitBtn5Click()
{
    const DepreciationGrouping grouping = rb_bm->isChecked() ? DepreciationGrouping::Department : DepreciationGrouping::Class;
    return run([&] {
        m_run = ComputeDepreciationReport(db(), session(), unitScopeOfVisibleUnits(), m_report, tjsj->currentText(),
                                          grouping, m_run);
        const ListQuery list = RunRowsList(m_run, DepreciationReportColumns(m_report));
        m_model->setQuery(db(), list.sql, list.params);
        DBGrid1->setColumnVisible(u"dwbm"_s, false);
        m_period = tjsj->currentText();
        printButton->setEnabled(true);
    });
}

bool DepreciationReportForm::printClick()
{
    if (m_run.isEmpty())
        return false;
    const QString title = m_report == DepreciationReport::Table ? u"固定资产折旧表"_s : u"固定资产折旧汇总表"_s;
    return ui::PrintDBGrid(DBGrid1, title, u"会计期间："_s + m_period, previewHandler());
}

}  // namespace quorin::ledgers

#include "moc_DepreciationReportForm.cpp"
