/*
 * Collects a choice of asset groups, units and a date range, and copies the data from the form's
 * database into the one named "olddata". importCopy turns the widgets into one PastYearsRequest,
 * checks it against the visible units and only then starts the copy, both inside one run() so that
 * a refusal or failure gives false. The unit list is refilled by refreshUnits when the window is
 * shown or activated, and it counts only while "全部导入" is unticked.
 */
#include "transfer/forms/Frm_sgdr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "core/util/CurrentPeriod.h"
#include "transfer/forms/TransferProgress.h"
#include "transfer/logic/PastYearsCopy.h"
#include "ui/commands/Prompt.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"

namespace quorin::transfer {

using namespace Qt::StringLiterals;

TFrm_sgdr::TFrm_sgdr(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Frm_sgdr"_s);
    setWindowTitle(u"将资产数据从本年度数据库导入到往年数据库"_s);
    auto *outer = new QVBoxLayout(this);

    auto *groups = new QGroupBox(u"选择要导入的数据："_s, this);
    auto *groupsLayout = new QGridLayout(groups);
    CheckBox1 = ui::NamedCheckBox("CheckBox1", u"仪器设备数据"_s, groups);
    CheckBox2 = ui::NamedCheckBox("CheckBox2", u"家具设备数据"_s, groups);
    CheckBox3 = ui::NamedCheckBox("CheckBox3", u"房屋数据"_s, groups);
    CheckBox4 = ui::NamedCheckBox("CheckBox4", u"图书资料数据"_s, groups);
    CheckBox5 = ui::NamedCheckBox("CheckBox5", u"其他资产数据"_s, groups);
    int i = 0;
    // The groups start ticked, three boxes to a row, so CheckBox4 (i = 3) opens the second row.
    for (QCheckBox *box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5}) {
        box->setChecked(true);
        groupsLayout->addWidget(box, i / 3, i % 3);
        ++i;
    }
    outer->addWidget(groups);

    auto *units = new QGroupBox(u"单位选项："_s, this);
    auto *unitsLayout = new QHBoxLayout(units);
    CheckBox6 = ui::NamedCheckBox("CheckBox6", u"全部导入"_s, units);
    CheckBox6->setChecked(true);
    unitsLayout->addWidget(CheckBox6);
    auto *unitLabel = new QLabel(u"指定单位："_s, units);
    unitsLayout->addWidget(unitLabel);
    cboffice = new QComboBox(units);
    cboffice->setObjectName(u"cboffice"_s);
    cboffice->setEnabled(false);
    cboffice->setMinimumWidth(220);
    unitLabel->setBuddy(cboffice);
    unitsLayout->addWidget(cboffice, 1);
    outer->addWidget(units);
    // The box was ticked before this connection was made, so the disabled state set above already
    // matches it; from here on the list follows each toggle.
    connect(CheckBox6, &QCheckBox::toggled, cboffice, [this](bool all) { cboffice->setEnabled(!all); });

    auto *dates = new QGroupBox(u"日期："_s, this);
    auto *datesLayout = new QHBoxLayout(dates);
    const ui::PeriodRow period = ui::PeriodRangeRow(dates, YearStart(), YearEnd(), u"从"_s, u"到"_s,
                                                    {u"开始日期"_s, u"截止日期"_s}, {u"DateTimePicker1"_s, u"DateTimePicker2"_s});
    DateTimePicker1 = period.start;
    DateTimePicker2 = period.end;
    datesLayout->addLayout(period.row);
    datesLayout->addStretch(1);
    outer->addWidget(dates);
    bindField(u"startdate"_s, DateTimePicker1);
    bindField(u"enddate"_s, DateTimePicker2);
    bindField(u"cboffice"_s, cboffice);

    Panel1 = new ProgressPanel(this);
    outer->addWidget(Panel1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtn1 = ui::CommandButton(u"BitBtn1"_s, u"导入（&I）"_s, this);
    BitBtn2 = ui::CommandButton(u"BitBtn2"_s, u"退出（&X）"_s, this);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    outer->addLayout(buttons);
    outer->addStretch(1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { importCopy(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    ui::RefreshWhenShownOrActivated(this, [this] { refreshUnits(); });
}

// Refills the list without losing the choice: the unit is remembered by its code, because its
// position may change between two reads.
void TFrm_sgdr::refreshUnits()
{
    const QString chosen = cboffice->currentData().toString();
    QList<PastYearsUnit> units;
    run([&] { units = PastYearsUnits(db(), unitScopeOfVisibleUnits()); });
    cboffice->clear();
    for (const PastYearsUnit &u : units)
        cboffice->addItem(u.name, u.code);
    const int at = cboffice->findData(chosen);
    // A unit that is gone falls back to the first entry; an empty list, which a failed read also
    // gives, falls back to -1, no selection. With code B remembered, a new list A, B gives index
    // 1, and a new list A, C gives 0.
    cboffice->setCurrentIndex(at >= 0 ? at : (units.isEmpty() ? -1 : 0));
}

bool TFrm_sgdr::importCopy()
{
    if (!confirm(ui::Question::Change, u"要进行数据导入吗？"_s))
        return false;
    PastYearsRequest request;
    const QList<QPair<QCheckBox *, PastYearsGroup>> ticks = {{CheckBox1, PastYearsGroup::Equipment},
                                                             {CheckBox2, PastYearsGroup::Furniture},
                                                             {CheckBox3, PastYearsGroup::Buildings},
                                                             {CheckBox4, PastYearsGroup::Books},
                                                             {CheckBox5, PastYearsGroup::Other}};
    for (const auto &[box, group] : ticks)
        if (box->isChecked())
            request.groups << group;
    request.allUnits = CheckBox6->isChecked();
    // With all units chosen the code stays empty, whatever the disabled list still shows.
    request.unitCode = request.allUnits ? QString() : cboffice->currentData().toString();
    request.startDate = DateTimePicker1->dateText();
    request.endDate = DateTimePicker2->dateText();
    // The reporter travels inside the request, as CopyIntoPastYears is given no separate one.
    request.progress = Panel1->reporter();
    Panel1->start(u"正在进行数据恢复，请稍候..."_s);
    const bool done = run([&] {
        // Stands before the copy and outside AsTransferError: a refused request ends the run
        // before the past-years database is asked for.
        CheckPastYearsRequest(unitScopeOfVisibleUnits(), request);
        AsTransferError([&] { CopyIntoPastYears(db(), data().database(u"olddata"_s), unitScopeOfVisibleUnits(), request); });
    });
    Panel1->finish();
    if (done)
        inform(u"导入到往年数据成功！"_s);
    return done;
}

}  // namespace quorin::transfer

#include "moc_Frm_sgdr.cpp"
