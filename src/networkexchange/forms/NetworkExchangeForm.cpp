/*
 * Builds the common window of the network exchange forms and holds the choices a run needs; the
 * run itself is the derived form's exchange(), started by Button1. The constructor lays out the
 * widgets from the design, then loadUnits() opens the network edition and fills the two unit
 * lists. A run reads its input back through checkedBoxes(), dateRange(), chosenServerUnit() and
 * chosenLocalUnit(), and reports through progressSink() and showRows(). m_network and
 * m_networkFailure carry the outcome of the opening from the constructor to the run, which asks
 * networkReady() before it uses network().
 */
#include "networkexchange/forms/NetworkExchangeForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "core/util/ReadBudget.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::networkexchange {

using namespace Qt::StringLiterals;

namespace {

QLabel *RedLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = named(new QLabel(text, parent), name);
    label->setStyleSheet(u"color: red;"_s);
    return label;
}

}  // namespace

// The order of the body matters: buildBoxes() and buildUnits() create the widgets that the lines
// after them put into the layout, and both read m_design, which is copied before the body starts.
NetworkExchangeForm::NetworkExchangeForm(const ui::FormContext &context, const NetworkFormDesign &design, QWidget *parent)
    : Form(context, parent), m_design(design)
{
    setObjectName(design.objectName);
    setWindowTitle(design.caption);
    auto *outer = new QVBoxLayout(this);

    buildBoxes();
    outer->addWidget(Panel1);
    Label5 = named(new QLabel(this), u"Label5"_s);
    outer->addWidget(Label5);

    auto *dates = new QHBoxLayout;
    CheckBox10 = named(new QCheckBox(u"从"_s, this), u"CheckBox10"_s);
    const ui::PeriodRow period = ui::PeriodInputs(this, QDate::currentDate(), QDate::currentDate(), {u"开始日期"_s, u"结束日期"_s});
    startdate = period.start;
    enddate = period.end;
    Label3 = named(new QLabel(u"到"_s, this), u"Label3"_s);
    dates->addWidget(CheckBox10);
    dates->addWidget(startdate);
    dates->addWidget(Label3);
    dates->addWidget(enddate);
    dates->addStretch(1);
    outer->addLayout(dates);
    // The widgets exist even when the design has no date range, so the pointers stay valid;
    // dateRange() checks the design as well and gives no range then.
    for (QWidget *w : {static_cast<QWidget *>(CheckBox10), static_cast<QWidget *>(startdate), static_cast<QWidget *>(Label3),
                       static_cast<QWidget *>(enddate)})
        w->setVisible(design.dateRangeShown);

    buildUnits();
    auto *units = new QGridLayout;
    units->addWidget(Label4, 0, 0);
    units->addWidget(DBLookupComboBox1, 0, 1);
    units->addWidget(Label6, 1, 0);
    units->addWidget(DBLookupComboBox2, 1, 1);
    units->setColumnStretch(1, 1);
    outer->addLayout(units);

    Label2 = named(new QLabel(design.gridLabel, this), u"Label2"_s);
    outer->addWidget(Label2);
    DBGrid1 = named(new ui::DataGrid(this), u"DBGrid1"_s);
    m_rows = new ui::SqlGridModel(this);
    DBGrid1->setModel(m_rows);
    outer->addWidget(DBGrid1, 1);
    setMainList(DBGrid1);

    pgb_1 = named(new QProgressBar(this), u"pgb_1"_s);
    pgb_1->setRange(0, 100);
    pgb_1->setValue(0);
    outer->addWidget(pgb_1);

    Panel6 = named(new QFrame(this), u"Panel6"_s);
    Panel6->setFrameShape(QFrame::StyledPanel);
    auto *hint = new QVBoxLayout(Panel6);
    const QStringList lines = ConnectionHintLines();
    for (int i = 0; i < lines.size(); ++i)
        hint->addWidget(i == 0 ? RedLabel(u"Panel6Line%1"_s.arg(i + 1), lines[i], Panel6)
                               : named(new QLabel(lines[i], Panel6), u"Panel6Line%1"_s.arg(i + 1)));
    // Hidden only until loadUnits() at the end of the constructor, which shows it when the network
    // edition could not be used.
    Panel6->hide();
    outer->addWidget(Panel6);

    Label1 = RedLabel(u"Label1"_s, u"正在准备导入"_s, this);
    outer->addWidget(Label1);
    auto *buttons = new QHBoxLayout;
    Button1 = ui::CommandButton(u"Button1"_s, design.buttonCaption, this);
    Button2 = ui::CommandButton(u"Button2"_s, u"退出"_s, this);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    outer->addLayout(buttons);
    // The lambda calls exchange() at the click, when the derived form is fully built, so its
    // override runs.
    connect(Button1, &QPushButton::clicked, this, [this] { exchange(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    // Comes last because it fills both combo boxes and switches Panel6, which must exist by then.
    loadUnits();   // the route line stays empty until a unit is chosen
}

void NetworkExchangeForm::buildBoxes()
{
    Panel1 = named(new QFrame(this), u"Panel1"_s);
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(Panel1);
    SpeedButton1 = ui::CommandButton(u"SpeedButton1"_s, u"反选"_s, Panel1);
    connect(SpeedButton1, &QPushButton::clicked, this, &NetworkExchangeForm::invertVisibleBoxes);
    row->addWidget(SpeedButton1);
    // Maps the object name of a box to the member that has to point to it. An object name in
    // Boxes() needs an entry here: value() gives a null pointer for a missing name, and the
    // assignment at the end of the loop writes through it.
    QHash<QString, QCheckBox **> fields{{u"CheckBox1"_s, &CheckBox1}, {u"CheckBox2"_s, &CheckBox2},
                                        {u"CheckBox3"_s, &CheckBox3}, {u"CheckBox4"_s, &CheckBox4},
                                        {u"CheckBox5"_s, &CheckBox5}, {u"CheckBox7"_s, &CheckBox7},
                                        {u"CheckBox8"_s, &CheckBox8}, {u"CheckBox9"_s, &CheckBox9}};
    for (const BoxInfo &info : Boxes()) {
        auto *box = named(new QCheckBox(info.caption, Panel1), info.object);
        // Structures is the one category a design can leave out. It then starts unticked as well
        // as hidden, so that checkedBoxes(), which counts hidden boxes too, does not hand it to a
        // run; the other categories start shown and ticked.
        const bool shown = info.box != Box::Structures || m_design.structuresShown;
        box->setChecked(shown);
        box->setVisible(shown);
        row->addWidget(box);
        *fields.value(info.object) = box;
    }
    // the unit table's box: kept hidden and unticked, the network edition's units are its own
    CheckBox6 = named(new QCheckBox(u"单位基本信息表"_s, Panel1), u"CheckBox6"_s);
    // This box is set up outside the loop and has no entry in the table above; checkedBoxes() and
    // invertVisibleBoxes() walk Boxes() and so do not reach it.
    CheckBox6->setChecked(false);
    CheckBox6->setVisible(false);
    row->addWidget(CheckBox6);
    row->addStretch(1);
}

void NetworkExchangeForm::buildUnits()
{
    Label4 = named(new QLabel(u"选择服务器单位"_s, this), u"Label4"_s);
    DBLookupComboBox1 = named(new QComboBox(this), u"DBLookupComboBox1"_s);
    Label6 = named(new QLabel(u"选择本地单位："_s, this), u"Label6"_s);
    DBLookupComboBox2 = named(new QComboBox(this), u"DBLookupComboBox2"_s);
    Label4->setBuddy(DBLookupComboBox1);
    Label6->setBuddy(DBLookupComboBox2);
    // A hidden local list is still filled by loadUnits() but stays without a choice, so
    // chosenLocalUnit() gives none for such a form.
    Label6->setVisible(m_design.localListShown);
    DBLookupComboBox2->setVisible(m_design.localListShown);
    // activated comes from the operator's choice and not from addItem() or setCurrentIndex(), so
    // filling the lists does not write the route line.
    connect(DBLookupComboBox1, &QComboBox::activated, this, &NetworkExchangeForm::chooseServerUnit);
    connect(DBLookupComboBox2, &QComboBox::activated, this, &NetworkExchangeForm::chooseLocalUnit);
}

void NetworkExchangeForm::loadUnits()
{
    // both lists start with no choice: a unit is taken only when the operator picks it
    QList<ServerUnit> servers;
    // m_network stays set only when the edition opened and its units could be read: ServerUnits()
    // can throw after the opening, so the handlers reset it and keep the message for
    // networkReady().
    try {
        m_network = OpenNetworkEdition(data());
        servers = ServerUnits(*m_network, m_design.idColumn);
    } catch (const Refusal &e) {
        m_network.reset();
        m_networkFailure = e.message();
    } catch (const db::DbError &e) {
        m_network.reset();
        m_networkFailure = e.message();
    } catch (const ReadLimitError &e) {
        m_network.reset();
        m_networkFailure = e.message();
        // This failure is also said at once, while the form is being built; the other two wait
        // until a run is asked for.
        showError(e.message());
    }
    Panel6->setVisible(!m_network);
    // The item data holds id and name in the order in which chosenServerUnit() takes them apart;
    // the displayed text is not parsed again.
    for (const ServerUnit &unit : servers)
        DBLookupComboBox1->addItem(unit.text(), QVariantList{unit.id, unit.name});
    // Needed after the filling: a combo box selects its first item by itself when one is added to
    // an empty list, and that would pass for the operator's choice.
    DBLookupComboBox1->setCurrentIndex(-1);
    if (!m_network)
        return;
    QList<LocalUnit> locals;
    // When the reading is refused, locals stays empty and the form still opens, with nothing to
    // pick in the local list.
    run([&] { locals = LibraryUnits(db(), unitScopeOfVisibleUnits(), m_design.localOwnUnitOnly); });
    for (const LocalUnit &unit : locals)
        DBLookupComboBox2->addItem(unit.text(), QVariantList{unit.code, unit.name, unit.parent});
    DBLookupComboBox2->setCurrentIndex(-1);
}

// Finds the box by its object name among the children of Panel1, so it works only after
// buildBoxes(). The null at the end is for a category without an entry in Boxes(); the two callers
// below take their categories from there and use the pointer unchecked.
QCheckBox *NetworkExchangeForm::boxOf(Box box) const
{
    for (const BoxInfo &info : Boxes())
        if (info.box == box)
            return Panel1->findChild<QCheckBox *>(info.object);
    return nullptr;
}

QSet<Box> NetworkExchangeForm::checkedBoxes() const
{
    QSet<Box> boxes;
    for (const BoxInfo &info : Boxes())
        if (boxOf(info.box)->isChecked())
            boxes.insert(info.box);
    return boxes;
}

void NetworkExchangeForm::invertVisibleBoxes()
{
    for (const BoxInfo &info : Boxes()) {
        QCheckBox *box = boxOf(info.box);
        // isHidden() tells whether the box itself was hidden, while isVisible() would also be
        // false as long as the form is not on screen. A hidden Structures box thus stays unticked.
        if (!box->isHidden())
            box->setChecked(!box->isChecked());
    }
}

std::optional<std::pair<QDate, QDate>> NetworkExchangeForm::dateRange() const
{
    if (!m_design.dateRangeShown || !CheckBox10->isChecked())
        return std::nullopt;
    // Both texts are checked before either is converted: a bad date leaves here as a refusal, so a
    // returned pair comes from two checked texts.
    const QString start = startdate->checkedDateText(true);
    const QString end = enddate->checkedDateText(true);
    return std::pair{QDate::fromString(start, Qt::ISODate), QDate::fromString(end, Qt::ISODate)};
}

std::optional<ServerUnit> NetworkExchangeForm::chosenServerUnit() const
{
    if (DBLookupComboBox1->currentIndex() < 0)
        return std::nullopt;
    const QVariantList v = DBLookupComboBox1->currentData().toList();
    // Guards the indexing below: item data that is no list converts to an empty one and counts as
    // no choice.
    if (v.size() < 2)
        return std::nullopt;
    return ServerUnit{v[0].toString(), v[1].toString()};
}

std::optional<LocalUnit> NetworkExchangeForm::chosenLocalUnit() const
{
    if (DBLookupComboBox2->currentIndex() < 0)
        return std::nullopt;
    const QVariantList v = DBLookupComboBox2->currentData().toList();
    // Three parts here: code, name and parent, as loadUnits() stored them.
    if (v.size() < 3)
        return std::nullopt;
    return LocalUnit{v[0].toString(), v[1].toString(), v[2].toString()};
}

void NetworkExchangeForm::chooseServerUnit()
{
    showRoute();
}

void NetworkExchangeForm::chooseLocalUnit()
{
    showRoute();
}

void NetworkExchangeForm::showRoute()
{
    const std::optional<ServerUnit> server = chosenServerUnit();
    const std::optional<LocalUnit> local = chosenLocalUnit();
    // A side without a choice adds nothing: with local unit 01 named 甲 and no server unit yet, the
    // text reads 从本地库01甲导入到服务器库.
    Label5->setText(u"从本地库"_s + (local ? local->code + local->name : QString()) + u"导入到服务器库"_s +
                    (server ? server->id + server->name : QString()));
}

bool NetworkExchangeForm::networkReady()
{
    if (m_network)
        return true;
    showError(m_networkFailure);
    return false;
}

void NetworkExchangeForm::setBusy(bool busy)
{
    Button1->setEnabled(!busy);
}

Progress NetworkExchangeForm::progressSink()
{
    // Zero makes the first call of the new sink repaint at once. The function below captures this
    // and shares m_lastPaint, so it must not outlive the form and serves one run at a time.
    m_lastPaint = 0;
    return [this](const QString &text, int position, int maximum) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        Label1->setText(text);
        const bool bar = maximum >= 0;   // else the bar stays as it stands
        if (bar) {
            // The upper end is at least 1 because Qt shows a range of 0 to 0 as a busy bar. The
            // value is held inside the range: position 7 of 5 shows 5 of 5, and 0 of 0 shows an
            // empty bar from 0 to 1.
            pgb_1->setRange(0, qMax(1, maximum));
            pgb_1->setValue(qBound(0, position, qMax(1, maximum)));
        }
        // repaint() draws at once, which is needed while a run keeps the event loop waiting, but
        // it costs time. Calls at 0, 40 and 110 ms draw on the first and the third. A bar that
        // reached its maximum is drawn whatever the time, so the end of a step is not lost.
        if (now - m_lastPaint >= 100 || (bar && position >= maximum)) {
            m_lastPaint = now;
            Label1->repaint();
            if (bar)
                pgb_1->repaint();
        }
    };
}

void NetworkExchangeForm::showRows(const db::Database &db, const QString &sql, const QVariantList &params)
{
    m_rows->setQuery(db, sql, params);
    m_rows->open();
}

}  // namespace quorin::networkexchange

#include "moc_NetworkExchangeForm.cpp"
