/*
 * Computes a building increase/decrease table for a period into a scratch run, lists it in a grid
 * and lays it out as a report. computeStatistics() comes first: it fills the run, points the
 * grid's model at it and remembers the dates used. previewReport() and printReport() then build
 * their document from that same run and those dates, so paper and grid show one result. The run
 * belongs to the form, and the destructor drops it.
 */
#include "assets/buildings/forms/Frm_fwjj.h"

#include "ui/forms/DateInput.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "assets/buildings/forms/ReportTitle.h"
#include "assets/buildings/logic/BuildingChangeTable.h"
#include "core/util/CurrentPeriod.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::buildings {

namespace {

// Matched to the fields by position: build() gives caption i to field i of ChangeTableFields().
// Both lists must keep the same order, and there must be a caption for every field, because the
// loop there stops at the field count and not at the end of this array.
const char *const kFwjjCaptions[] = {"用  途",       "期初数",       "期初面积",     "期初金额",     "本期增加数量",
                                     "本期增加面积", "本期增加金额", "本期减少数量", "本期减少面积", "本期减少金额",
                                     "期末数量",     "期末面积",     "期末金额"};

}  // namespace

TFrm_fwjj::TFrm_fwjj(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(QStringLiteral("Frm_fwjj"));
    setWindowTitle(QStringLiteral("建筑物增减统计"));
    build();
}

TFrm_fwjj::~TFrm_fwjj()
{
    DropScratchRun(db(), m_table);
}

void TFrm_fwjj::build()
{
    auto *outer = new QVBoxLayout(this);
    QLabel *title = ReportTitleLabel(QStringLiteral("建 筑 物 增 减 表"), this);
    title->setAlignment(Qt::AlignCenter);
    outer->addWidget(title);

    const ui::PeriodRow period = ui::StatisticsPeriodRow(this, YearStart(), YearEnd());
    startdate = period.start;
    enddate = period.end;
    period.row->addStretch(1);
    outer->addLayout(period.row);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_model = new ui::SqlGridModel(DBGrid1);
    const QStringList fields = ChangeTableFields();
    for (int i = 0; i < fields.size(); ++i)
        m_model->setCaption(fields.at(i), QString::fromUtf8(kFwjjCaptions[i]));
    DBGrid1->setModel(m_model);
    outer->addWidget(DBGrid1, 1);
    setMainList(DBGrid1);

    auto *buttons = new QHBoxLayout;
    StB_sbmx = new QLabel(this);
    StB_sbmx->setObjectName(QStringLiteral("StB_sbmx"));
    buttons->addWidget(StB_sbmx, 1);
    QPushButton *compute = ui::CommandButton(QStringLiteral("BitBtn5"), QStringLiteral("统计(&T)"), this);
    QPushButton *previewButton = ui::CommandButton(QStringLiteral("BitBtn4"), QStringLiteral("预览(&V)"), this);
    QPushButton *printButton = ui::CommandButton(QStringLiteral("BitBtn3"), QStringLiteral("打印(&P)"), this);
    QPushButton *exit = ui::CommandButton(QStringLiteral("BitBtn1"), QStringLiteral("退出(&X)"), this);
    for (QPushButton *b : {compute, previewButton, printButton, exit})
        buttons->addWidget(b);
    outer->addLayout(buttons);

    bindField(QStringLiteral("startdate"), startdate);
    bindField(QStringLiteral("enddate"), enddate);
    connect(compute, &QPushButton::clicked, this, &TFrm_fwjj::computeStatistics);
    connect(previewButton, &QPushButton::clicked, this, &TFrm_fwjj::previewReport);
    connect(printButton, &QPushButton::clicked, this, &TFrm_fwjj::printReport);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
}

bool TFrm_fwjj::computeStatistics()
{
    const QString start = ui::DateText(startdate);
    const QString end = ui::DateText(enddate);
    ui::TjfmNotice notice(QStringLiteral("正在生成建筑物增减表"), this);
    // The dates were copied into start and end before this call, and the copies are remembered
    // only when the work succeeds. A date edited after the run therefore does not alter the period
    // printed with the table already computed.
    const bool done = run([&] {
        // the table is the current unit's, which its page names
        RunBuildingChangeTable(db(), session(), unitScope(), start, end, m_table);
        const ListQuery list = ChangeTableList(m_table);
        m_model->setQuery(db(), list.sql, list.params);
    });
    if (done) {
        m_start = start;
        m_end = end;
    }
    return done;
}

bool TFrm_fwjj::hasTable() const
{
    // A run that produced no rows counts as no table, so preview and print also refuse an empty
    // result.
    return m_model->isOpen() && m_model->rowCount() > 0;
}

report::LaidOutDocument TFrm_fwjj::changeReport() const
{
    return ChangeTableDocument(db(), session(), m_table, m_start, m_end);
}

bool TFrm_fwjj::previewReport()
{
    if (!hasTable())
        return false;
    bool shown = false;
    run([&] {
        // The flag is set after preview() returns, so work broken off in changeReport() or
        // preview() leaves the result false.
        preview(changeReport());
        shown = true;
    });
    return shown;
}

bool TFrm_fwjj::printReport()
{
    if (!hasTable())
        return false;
    bool printed = false;
    run([&] { printed = print(changeReport()); });
    return printed;
}

}  // namespace quorin::buildings

#include "moc_Frm_fwjj.cpp"
