/*
 * Lists stocktaking gains and losses for a chosen unit, optionally with the units below it, and
 * previews them for printing. The base class builds the shared window and works out the covered
 * units; the derived windows run their own query into the shared model. Each query remembers what
 * it was run for, and printing uses that memory, not the current state of the controls.
 * Highlighting another unit closes the list, after which printing asks for a new query.
 */
#include "inventory/forms/GainLossForms.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "report/LaidOutDocument.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::inventory {

using namespace Qt::StringLiterals;

GainLossFormBase::GainLossFormBase(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent) {}

// Derived constructors call this once, before connecting SpeedButton1 and SpeedButton3, which are
// created here. The unit list stays unopened until the first show.
void GainLossFormBase::buildWindow(QWidget *top)
{
    auto *outer = new QHBoxLayout(this);
    auto *left = new QGroupBox(u"单位列表"_s, this);
    left->setObjectName(u"GroupBox_units"_s);
    auto *leftLayout = new QVBoxLayout(left);
    units = new ui::UnitListPanel(db(), session(), left);
    units->upButton()->setObjectName(u"BitBtn6"_s);
    units->downButton()->setObjectName(u"BitBtn7"_s);
    leftLayout->addWidget(units, 1);
    // the list shown is of the unit queried: another unit highlighted takes it off the screen
    figures = new ui::UnitFigures(*this);
    // closeList is virtual and is called later from the callback, so the derived window's version
    // runs. It needs m_model, created below, so the highlight must not change before then.
    figures->follow(units, {.clear = [this] { closeList(); }});
    CheckBox1 = ui::NamedCheckBox("CheckBox1", u"统计本单位（连下级单位）"_s, left);
    leftLayout->addWidget(CheckBox1);
    outer->addWidget(left);

    auto *right = new QVBoxLayout;
    if (top)
        right->addWidget(top);
    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    m_model = new ui::SqlGridModel(DBGrid1);
    DBGrid1->setModel(m_model);
    right->addWidget(DBGrid1, 1);
    setMainList(DBGrid1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    SpeedButton1 = ui::CommandButton(u"SpeedButton1"_s, u"查询"_s, this);
    SpeedButton3 = ui::CommandButton(u"SpeedButton3"_s, u"打印"_s, this);
    SpeedButton2 = ui::CommandButton(u"SpeedButton2"_s, u"退出"_s, this);
    for (QPushButton *b : {SpeedButton1, SpeedButton3, SpeedButton2})
        buttons->addWidget(b);
    right->addLayout(buttons);
    outer->addLayout(right, 1);
    connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::close);
    resize(1000, 600);
}

void GainLossFormBase::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    // Only the first show opens the list; showing the window again keeps the unit the user had
    // reached.
    if (m_opened)
        return;
    m_opened = true;
    // the own unit's cover first
    run([&] { units->openUnit(QString()); });
}

// Returns an empty list when no unit is chosen and also when the lookup fails, so callers need
// just one test to stop. The box is read at each call, so ticking it affects the next query, not
// the list on screen.
QStringList GainLossFormBase::coveredUnits()
{
    const QString unit = figures->chosenUnitOrAsk();
    QStringList covered;
    if (!unit.isEmpty())
        run([&] { covered = CoveredUnits(db(), session(), unitScopeOfVisibleUnits(), unit, CheckBox1->isChecked()); });
    return covered;
}

void GainLossFormBase::closeList()
{
    m_model->close();
}

// One class serves both windows: the status picks the names here and the cards in the queries.
// TFrm_ywwz differs only by passing Gain.
TFrm_yzww::TFrm_yzww(const ui::FormContext &context, QWidget *parent, Stocktaking status)
    : GainLossFormBase(context, parent), m_status(status)
{
    const bool loss = status == Stocktaking::Loss;
    setObjectName(loss ? u"Frm_yzww"_s : u"Frm_ywwz"_s);
    setWindowTitle(loss ? u"查询有帐无物(盘亏)设备"_s : u"查询有物无帐(盘盈)设备"_s);
    auto *top = new QGroupBox(u"选择类别:"_s, this);
    top->setObjectName(u"GroupBox_categories"_s);
    auto *row = new QHBoxLayout(top);
    // A button's position is cast to GainLossCategory later, so the captions must follow the order
    // of that enumeration.
    const QStringList captions = GainLossCategoryCaptions();
    for (int i = 0; i < captions.size(); ++i) {
        auto *radio = new QRadioButton(captions.at(i), top);
        radio->setObjectName(u"RadioButton%1"_s.arg(i + 1));
        categories << radio;
        row->addWidget(radio);
        // another category empties the list
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            // Switching category toggles two buttons, one off and one on; reacting to the one
            // switched on closes the list once.
            if (on)
                closeList();
        });
    }
    row->addStretch(1);
    buildWindow(top);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFrm_yzww::query);
    connect(SpeedButton3, &QPushButton::clicked, this, &TFrm_yzww::printList);
}

// Gives -1 while no button is checked, which is the state after construction; query then asks for
// a category.
int TFrm_yzww::chosenCategory() const
{
    for (int i = 0; i < categories.size(); ++i)
        if (categories.at(i)->isChecked())
            return i;
    return -1;
}

// Forgetting the category along with the rows is what makes printList refuse until the next query.
void TFrm_yzww::closeList()
{
    GainLossFormBase::closeList();
    m_listed = -1;
}

bool TFrm_yzww::query()
{
    const int chosen = chosenCategory();
    if (chosen < 0) {
        inform(u"请选择类别！"_s);
        return false;
    }
    const QStringList covered = coveredUnits();
    if (covered.isEmpty())
        return false;
    return run([&] {
        const ListQuery list = GainLossList(unitScopeOfVisibleUnits(), GainLossCategory(chosen), m_status, covered);
        m_model->setQuery(db(), list.sql, list.params);
        for (const QString &field : {u"classifyno"_s, u"name"_s, u"code"_s, u"floor"_s, u"num"_s, u"amount"_s})
            m_model->setCaption(field, GainLossListCaption(field));
        // Kept for printList, so the printout covers the units and category that were queried even
        // if the box is ticked afterwards.
        m_units = covered;
        m_listed = chosen;
        figures->setUnits({figures->chosenUnit()});
    });
}

bool TFrm_yzww::printList()
{
    if (m_listed < 0) {
        inform(u"请先查询！"_s);
        return false;
    }
    return run([&] {
        preview(GainLossListDocument(db(), unitScopeOfVisibleUnits(), GainLossCategory(m_listed), m_status, m_units));
    });
}

TFrm_ywwz::TFrm_ywwz(const ui::FormContext &context, QWidget *parent) : TFrm_yzww(context, parent, Stocktaking::Gain) {}

Tfrm_pypk::Tfrm_pypk(const ui::FormContext &context, QWidget *parent) : GainLossFormBase(context, parent)
{
    setObjectName(u"frm_pypk"_s);
    setWindowTitle(u"固定资产盘盈盘亏明细表"_s);
    buildWindow(nullptr);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tfrm_pypk::query);
    connect(SpeedButton3, &QPushButton::clicked, this, &Tfrm_pypk::printTable);
}

// The scratch run outlives each query so that it can be printed, and is dropped when the window is
// destroyed.
Tfrm_pypk::~Tfrm_pypk()
{
    DropScratchRun(db(), m_run);
}

bool Tfrm_pypk::query()
{
    const QStringList covered = coveredUnits();
    const QString unit = figures->chosenUnit();
    if (covered.isEmpty())
        return false;
    return run([&] {
        // The previous run is handed in and the returned one replaces it, so the list, the
        // printout and the destructor all refer to the same run.
        m_run = RunGainLossTable(db(), session(), unitScopeOfVisibleUnits(), covered, m_run);
        const ListQuery list = GainLossTableList(m_run);
        m_model->setQuery(db(), list.sql, list.params);
        const QStringList captions{u"名称"_s, u"计量单位"_s, u"盘盈数量"_s, u"盘盈金额"_s, u"盘亏数量"_s, u"盘亏金额"_s};
        const QStringList fields = GainLossTableFields();
        // Captions pair with fields by index, so there must be a caption for each field and both
        // must keep one order.
        for (int i = 0; i < fields.size(); ++i)
            m_model->setCaption(fields.at(i), captions.at(i));
        DBGrid1->setColumnVisible(u"dwbm"_s, false);
        m_unit = unit;
        figures->setUnits({unit});
    });
}

bool Tfrm_pypk::printTable()
{
    // Highlighting another unit closes the list but leaves m_run filled, so the run alone is not
    // enough: shown() tells whether its figures are still on screen.
    if (m_run.isEmpty() || !figures->shown()) {
        inform(u"请先查询！"_s);
        return false;
    }
    return run([&] { preview(GainLossTableDocument(db(), m_run, m_unit)); });
}

}  // namespace quorin::inventory

#include "moc_GainLossForms.cpp"
