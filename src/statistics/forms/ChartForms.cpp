/*
 * Turns a click on "统计(&T)" into a bar chart of freshly computed sums. SumsChartForm holds the
 * shared path: computeStatistics calls the virtual runSums, reads the rows of the resulting run
 * back by its id and hands them to the chart. The derived windows supply runSums and the option
 * widgets it reads, so a changed option has no effect on the bars until the next click. m_run ties
 * the steps together: runSums fills it, ChartBars reads it and the destructor drops it.
 */
#include "statistics/forms/ChartForms.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "ui/forms/Widgets.h"

namespace quorin::statistics {

// ---------------------------------------------------------------- charts of their own sums

SumsChartForm::SumsChartForm(const ui::FormContext &context, QWidget *parent, const QString &objectName,
                             const QString &caption, int barsPerPage, ChartAssets assets)
    : ChartWindow(context, parent, {objectName, caption, caption, barsPerPage, objectName.mid(4) + QStringLiteral(".BMP")}),
      m_assets(assets)
{
    // "统计" before "退出", the last button of the row; an empty chart until it is clicked
    BitBtn4 = ui::CommandButton(QStringLiteral("BitBtn4"), QStringLiteral("统计(&T)"), this);
    controls()->insertWidget(controls()->count() - 1, BitBtn4);
    connect(BitBtn4, &QPushButton::clicked, this, &SumsChartForm::computeStatistics);
}

SumsChartForm::~SumsChartForm()
{
    // The rows of the last run are kept as long as the window lives. db() is inherited, and the
    // base part of the object is still whole while this destructor runs.
    DropScratchRun(db(), m_run);
}

// The window owns the button from the start, as its parent. The caller still has to put it into a
// layout.
QRadioButton *SumsChartForm::option(const char *objectName, const QString &text, bool checked)
{
    auto *button = new QRadioButton(text, this);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setChecked(checked);
    return button;
}

bool SumsChartForm::computeStatistics()
{
    QList<DistributionBar> rows;
    // Computing and reading back share one run() call, so a failure in either step ends in the
    // same early return and the chart keeps its earlier bars.
    const bool done = run([&] {
        runSums(unitScopeOfVisibleUnits(), m_run);
        rows = ChartBars(db(), session(), m_run.id);
    });
    if (!done)
        return false;
    QList<ChartBar> bars;
    // No row is marked as a total, so each one counts in the base of the shares: rows of 30 and 70
    // are marked 30% and 70%.
    for (const DistributionBar &row : rows)
        bars.append({row.name, row.total, false});
    DBChart1->setBars(bars);
    return true;
}

// ---------------------------------------------------------------- by funding source

TFrm_jftj::TFrm_jftj(const ui::FormContext &context, QWidget *parent, ChartAssets assets, const QString &caption)
    : SumsChartForm(context, parent, QStringLiteral("Frm_jftj"), caption, 0, assets)
{
}

void TFrm_jftj::runSums(const UnitScope &scope, ScratchRun &run)
{
    RunFundingChart(db(), session(), scope, assets(), run);
}

// ---------------------------------------------------------------- by unit

TFrm_bmtj::TFrm_bmtj(const ui::FormContext &context, QWidget *parent, ChartAssets assets, const QString &caption,
                     const QString &quantityText)
    : SumsChartForm(context, parent, QStringLiteral("Frm_bmtj"), caption, 6, assets)
{
    const bool rooms = assets == ChartAssets::Rooms;
    RadioButton1 = option("RadioButton1", QStringLiteral("x轴--->部门，y轴--->金额(元)"), !rooms);
    RadioButton2 = option("RadioButton2", quantityText, rooms);
    RadioButton1->setVisible(!rooms);
    // ownPlace() does not move when widgets are inserted, so the offsets 0, 1 and 2 fix the order:
    // value, quantity, room panel. A hidden RadioButton1 still takes its index.
    controls()->insertWidget(ownPlace(), RadioButton1);
    controls()->insertWidget(ownPlace() + 1, RadioButton2);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *panel = new QHBoxLayout(Panel2);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(new QLabel(QStringLiteral("房间用途:"), Panel2));
    roomuse = new QComboBox(Panel2);
    roomuse->setObjectName(QStringLiteral("roomuse"));
    panel->addWidget(roomuse);
    // which area of the rooms: a group of its own beside the axis options
    auto *areas = new QWidget(Panel2);
    auto *areaRow = new QHBoxLayout(areas);
    areaRow->setContentsMargins(0, 0, 0, 0);
    RadioButton3 = option("RadioButton3", QStringLiteral("使用面积"), true);
    RadioButton4 = option("RadioButton4", QStringLiteral("建筑面积"), false);
    // Radio buttons under one parent exclude each other, so from here on a click in this pair
    // leaves RadioButton1 and RadioButton2 alone.
    RadioButton3->setParent(areas);
    RadioButton4->setParent(areas);
    areaRow->addWidget(RadioButton3);
    areaRow->addWidget(RadioButton4);
    panel->addWidget(areas);
    controls()->insertWidget(ownPlace() + 2, Panel2);
    Panel2->setVisible(rooms);
    // A change fires toggled on both buttons of the pair; the test of `on` lets just the newly
    // checked one write the caption. The connection is made after the initial check, so
    // quantityText stands until the operator changes the area.
    connect(RadioButton3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton2->setText(QStringLiteral("x轴--->部门,y轴--->使用面积(平方米)"));
    });
    connect(RadioButton4, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton2->setText(QStringLiteral("x轴--->部门,y轴--->建筑面积(平方米)"));
    });
    if (rooms) {
        QStringList uses;
        // The result is not checked: if the query fails, uses stays empty and the box offers the
        // blank entry alone.
        run([&] { uses = RoomUseNames(db()); });
        // no use chosen until the operator picks one
        roomuse->addItem(QString());
        roomuse->addItems(uses);
    }
}

void TFrm_bmtj::runSums(const UnitScope &scope, ScratchRun &run)
{
    ChartMeasure measure = RadioButton1->isChecked() ? ChartMeasure::Value : ChartMeasure::Quantity;
    // For rooms the axis options do not count. 使用面积 asks for UsableArea, and 建筑面积 goes out as
    // Quantity.
    if (assets() == ChartAssets::Rooms)
        measure = RadioButton3->isChecked() ? ChartMeasure::UsableArea : ChartMeasure::Quantity;
    // The use is passed for other assets too, but there roomuse has no entries and the text is
    // empty.
    RunUnitChart(db(), session(), scope, assets(), measure, roomuse->currentText(), run);
}

// ---------------------------------------------------------------- buildings by use

TFrm_fxtj::TFrm_fxtj(const ui::FormContext &context, QWidget *parent, const QString &caption, const QString &valueText,
                     const QString &areaText)
    : SumsChartForm(context, parent, QStringLiteral("Frm_fxtj"), caption, 0, ChartAssets::Buildings)
{
    RadioButton1 = option("RadioButton1", valueText, true);
    RadioButton2 = option("RadioButton2", areaText, false);
    controls()->insertWidget(ownPlace(), RadioButton1);
    controls()->insertWidget(ownPlace() + 1, RadioButton2);
}

void TFrm_fxtj::runSums(const UnitScope &scope, ScratchRun &run)
{
    // Quantity carries the floor area here, the measure of the second option.
    RunUseChart(db(), session(), scope, RadioButton1->isChecked() ? ChartMeasure::Value : ChartMeasure::Quantity, run);
}

}  // namespace quorin::statistics

#include "moc_ChartForms.cpp"
