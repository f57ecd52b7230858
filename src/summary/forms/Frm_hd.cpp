/*
 * Compares one unit's cards in the current database with those in the past-years database and
 * shows two lists and a text of differences. compareCards() gathers the inputs into a request, has
 * it checked, runs the comparison and then keeps the run, kind, unit and date in members. The
 * grids, the preview and the printing read those members, so changing an input afterwards does not
 * alter what they show. While m_running is set, a second comparison and a refresh of the units are
 * turned away, because the progress callback lets events through.
 */
#include "summary/forms/Frm_hd.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

namespace {

// The comparison, the right-hand grid and the printed past list all open their database under this
// one role, so they read the same data.
const QString kPastRole = u"olddata"_s;

// Pairs fields and captions by position. There must be at least as many captions as fields, since
// at() does not allow an index past the end; surplus captions are ignored.
void captionFields(ui::SqlGridModel *model, const QStringList &fields, const QStringList &captions)
{
    QHash<QString, QString> named;
    for (int i = 0; i < fields.size(); ++i)
        named.insert(fields.at(i), captions.at(i));
    model->setCaptions(named);
}

}  // namespace

TFrm_hd::TFrm_hd(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Frm_hd"_s);
    setWindowTitle(u"本年数据与上年数据比较"_s);
    auto *outer = new QVBoxLayout(this);

    // the unit, the databases, the cut-offs and the kind
    auto *top = new QHBoxLayout;
    auto *inputs = new QGridLayout;
    auto *unitLabel = new QLabel(u"指定单位："_s, this);
    cboffice = new QComboBox(this);
    cboffice->setObjectName(u"cboffice"_s);
    cboffice->setMinimumWidth(220);
    unitLabel->setBuddy(cboffice);
    inputs->addWidget(unitLabel, 0, 0);
    inputs->addWidget(cboffice, 0, 1, 1, 2);
    inputs->addWidget(new QLabel(u"往年数据库名"_s, this), 1, 0);
    olddbname = ui::NamedLineEdit("olddbname", this);
    olddbname->setReadOnly(true);
    inputs->addWidget(olddbname, 1, 1);
    BitBtn5 = ui::CommandButton(u"BitBtn5"_s, u"配置数据库"_s, this);
    inputs->addWidget(BitBtn5, 1, 2);
    auto *nowLabel = new QLabel(u"今年截止日期："_s, this);
    startdate1 = new ui::DateInput(this);
    startdate1->setObjectName(u"startdate1"_s);
    startdate1->setCaption(u"今年截止日期"_s);
    nowLabel->setBuddy(startdate1);
    inputs->addWidget(nowLabel, 2, 0);
    inputs->addWidget(startdate1, 2, 1);
    Button1 = ui::CommandButton(u"Button1"_s, u"<<-- 取现统计年份"_s, this);
    inputs->addWidget(Button1, 2, 2);
    auto *pastLabel = new QLabel(u"往年截止日期："_s, this);
    enddate1 = new ui::DateInput(this);
    enddate1->setObjectName(u"enddate1"_s);
    enddate1->setCaption(u"往年截止日期"_s);
    pastLabel->setBuddy(enddate1);
    inputs->addWidget(pastLabel, 3, 0);
    inputs->addWidget(enddate1, 3, 1);
    Button2 = ui::CommandButton(u"Button2"_s, u"<<-- 取往统计年份"_s, this);
    inputs->addWidget(Button2, 3, 2);
    top->addLayout(inputs);

    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(u"CheckListBox1"_s);
    CheckListBox1->setMaximumHeight(110);
    // Each year starts unticked, so takeYear() changes no date until the user ticks one.
    for (const QString &year : ComparisonYears(QDate::currentDate().year())) {
        auto *item = new QListWidgetItem(year, CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    top->addWidget(CheckListBox1);

    auto *kinds = new QGroupBox(u"核对数据"_s, this);
    kinds->setObjectName(u"RadioGroup1"_s);
    auto *kindsLayout = new QGridLayout(kinds);
    RadioGroup1 = new QButtonGroup(this);
    const QList<ComparedKind> all = ComparedKinds();
    for (int i = 0; i < all.size(); ++i) {
        auto *radio = new QRadioButton(ComparedKindCaption(all.at(i)), kinds);
        radio->setObjectName(u"RadioKind%1"_s.arg(i));
        // The button id is the index in ComparedKinds(), which chosenKind() uses to get back to
        // the kind. Two buttons go in a row: index 3 lands in row 1, column 1.
        RadioGroup1->addButton(radio, i);
        kindsLayout->addWidget(radio, i / 2, i % 2);
    }
    RadioGroup1->button(0)->setChecked(true);
    top->addWidget(kinds);
    outer->addLayout(top);

    // the three results
    auto *results = new QSplitter(Qt::Horizontal, this);
    auto *left = new QGroupBox(u"今年有往年没有"_s, results);
    auto *leftLayout = new QVBoxLayout(left);
    DBGrid1 = new ui::DataGrid(left);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    m_current = new ui::SqlGridModel(DBGrid1);
    // The left list has the same columns for every kind, so its captions are set once here. Those
    // of the right list depend on the kind and are set after each comparison.
    captionFields(m_current, CurrentOnlyFields(), CurrentOnlyCaptions());
    DBGrid1->setModel(m_current);
    leftLayout->addWidget(DBGrid1);
    auto *right = new QGroupBox(u"往年有今年没有"_s, results);
    auto *rightLayout = new QVBoxLayout(right);
    DBGrid2 = new ui::DataGrid(right);
    DBGrid2->setObjectName(u"DBGrid2"_s);
    m_past = new ui::SqlGridModel(DBGrid2);
    DBGrid2->setModel(m_past);
    rightLayout->addWidget(DBGrid2);
    outer->addWidget(results, 3);
    setMainList(DBGrid1);

    auto *differences = new QGroupBox(u"与往年数据有差异"_s, this);
    auto *differencesLayout = new QVBoxLayout(differences);
    Memo1 = new QPlainTextEdit(differences);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setReadOnly(true);
    differencesLayout->addWidget(Memo1);
    outer->addWidget(differences, 1);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(u"Panel1"_s);
    auto *panelLayout = new QVBoxLayout(Panel1);
    panelLayout->addWidget(new QLabel(u"正在核对数据..."_s, Panel1));
    Label_progress = new QLabel(Panel1);
    Label_progress->setObjectName(u"Label_progress"_s);
    panelLayout->addWidget(Label_progress);
    ProgressBar1 = new QProgressBar(Panel1);
    ProgressBar1->setObjectName(u"ProgressBar1"_s);
    panelLayout->addWidget(ProgressBar1);
    Panel1->hide();
    outer->addWidget(Panel1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtn1 = ui::CommandButton(u"BitBtn1"_s, u"核对(&H)"_s, this);
    BitBtn2 = ui::CommandButton(u"BitBtn2"_s, u"预览(&P)"_s, this);
    BitBtn3 = ui::CommandButton(u"BitBtn3"_s, u"打印(&P)"_s, this);
    BitBtn4 = ui::CommandButton(u"BitBtn4"_s, u"退出(&X)"_s, this);
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        buttons->addWidget(b);
    outer->addLayout(buttons);

    bindField(u"cboffice"_s, cboffice);
    bindField(u"startdate1"_s, startdate1);
    bindField(u"enddate1"_s, enddate1);
    olddbname->setText(data().settings().oldDb);

    connect(cboffice, &QComboBox::currentTextChanged, this, [this] { updateRunButton(); });
    connect(Button1, &QPushButton::clicked, this, [this] { takeYear(startdate1); });
    connect(Button2, &QPushButton::clicked, this, [this] { takeYear(enddate1); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] {
        // the connection is opened again on its next use; a failure here is no matter yet
        try {
            data().database(kPastRole);
        } catch (const db::DbError &) {
        }
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TFrm_hd::compareCards);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrm_hd::previewList);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrm_hd::printList);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::close);

    // The units are read again whenever the form is shown or activated; refreshUnits() therefore
    // has to preserve the user's choice.
    ui::RefreshWhenShownOrActivated(this, [this] { refreshUnits(); });
    updateRunButton();
}

TFrm_hd::~TFrm_hd()
{
    // m_run is the run kept from the last successful comparison, or a default one if there was
    // none.
    DropScratchRun(db(), m_run);
}

void TFrm_hd::refreshUnits()
{
    // An activation can arrive in the middle of a comparison through processEvents(); refilling
    // the box then would disturb the selection under the running work.
    if (m_running)
        return;
    // The code is saved before clear() discards it and is then looked up in the new list. If that
    // unit is gone the first one is chosen, and an empty list gives index -1. A failed query also
    // leaves the list empty, which disables the compare button.
    const QString chosen = cboffice->currentData().toString();
    QList<ComparisonUnit> units;
    run([&] { units = ComparisonUnits(db(), unitScopeOfVisibleUnits()); });
    cboffice->clear();
    for (const ComparisonUnit &u : units)
        cboffice->addItem(u.name, u.code);
    const int at = cboffice->findData(chosen);
    cboffice->setCurrentIndex(at >= 0 ? at : (units.isEmpty() ? -1 : 0));
    updateRunButton();
}

void TFrm_hd::updateRunButton()
{
    BitBtn1->setEnabled(!m_running && !cboffice->currentText().trimmed().isEmpty());
}

ComparedKind TFrm_hd::chosenKind() const
{
    // checkedId() is -1 when no button is checked, and qMax() turns that into the first kind.
    return ComparedKinds().value(qMax(0, RadioGroup1->checkedId()));
}

void TFrm_hd::takeYear(ui::DateInput *into)
{
    // The first ticked year from the top wins: with the second and fourth ticked, the second sets
    // the date. With none ticked the date stays as it is.
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        if (CheckListBox1->item(i)->checkState() == Qt::Checked) {
            into->setDateText(YearCutoff(CheckListBox1->item(i)->text()));
            into->setTyped(true);
            return;
        }
    }
}

bool TFrm_hd::compareCards()
{
    // The button is disabled during a run, but this method is public and can be called without it.
    if (m_running)
        return false;
    ComparisonRequest request;
    request.kind = chosenKind();
    request.unitCode = cboffice->currentData().toString();
    request.unitName = cboffice->currentText();
    request.currentCutoff = startdate1->dateText();
    request.pastCutoff = enddate1->dateText();
    // Integer division rounds the percentage down: step 1 of 3 shows 33, and step 3 of 3 shows
    // 100. n must be above zero because it is the divisor. Processing events repaints the panel
    // during the work, while excluding user input keeps clicks out.
    request.progress = [this](int i, int n, const QString &line) {
        Label_progress->setText(line + u"\n已完成"_s + QString::number(i * 100 / n) + u"%数据的核对，请稍候..."_s);
        ProgressBar1->setMaximum(n);
        ProgressBar1->setValue(i);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // The request is checked before anything on the form changes, so a refused one leaves the
    // earlier results on display.
    if (!run([&] { CheckComparisonRequest(unitScopeOfVisibleUnits(), request); }))
        return false;

    // The flag must be set before the first progress call and cleared on both outcomes, which is
    // why the result of run() is held in done and tested only after the clean-up.
    m_running = true;
    updateRunButton();
    Memo1->clear();
    Panel1->show();
    ComparisonResult result;
    const bool done = run([&] {
        // The earlier run is handed over here, and m_run takes the new one only after success.
        result = RunYearComparison(db(), data().database(kPastRole), session(), unitScopeOfVisibleUnits(), request, m_run);
    });
    Panel1->hide();
    m_running = false;
    updateRunButton();
    if (!done)
        return false;
    // These values are taken from the request and not from the inputs again, so they describe
    // exactly what was compared.
    m_run = result.run;
    m_shownKind = request.kind;
    m_shownUnitCode = request.unitCode;
    m_shownUnitName = request.unitName;
    m_date = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    Memo1->setPlainText(result.differences.join(u'\n'));
    run([&] {
        const ListQuery now = CurrentOnlyList(m_run);
        m_current->setQuery(db(), now.sql, now.params);
        // The captions follow the kind just compared and are set before the query. This list is
        // read from the past database, the left one from the current database.
        captionFields(m_past, PastOnlyFields(m_shownKind), PastOnlyCaptions(m_shownKind));
        const ListQuery past = PastOnlyList(session(), m_shownKind, m_shownUnitName);
        m_past->setQuery(data().database(kPastRole), past.sql, past.params);
    });
    DBGrid1->setColumnVisible(u"dwbm"_s, false);
    // Finding no cards still counts as a finished comparison: the user gets a message and the
    // result is true.
    if (result.compared == 0)
        inform(NoComparisonDataText());
    return true;
}

QList<report::LaidOutDocument> TFrm_hd::checkLists()
{
    QList<report::LaidOutDocument> documents;
    // An empty run means that no comparison has been kept. The empty list returned makes the loops
    // of previewList() and printList() do nothing.
    if (m_run.isEmpty()) {
        inform(u"请先进行数据核对！"_s);
        return documents;
    }
    run([&] {
        documents << CurrentOnlyDocument(db(), m_run, m_shownUnitCode, m_date)
                  << PastOnlyDocument(db(), data().database(kPastRole), session(), m_shownKind, m_shownUnitCode,
                                      m_shownUnitName, m_date);
    });
    return documents;
}

void TFrm_hd::previewList()
{
    for (const report::LaidOutDocument &d : checkLists())
        preview(d);
}

void TFrm_hd::printList()
{
    // A false result from print() for the first list stops the second from being printed, whereas
    // the preview goes through both regardless.
    for (const report::LaidOutDocument &d : checkLists())
        if (!print(d))
            return;
}

}  // namespace quorin::summary

#include "moc_Frm_hd.cpp"
