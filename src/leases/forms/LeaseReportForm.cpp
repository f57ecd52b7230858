/*
 * Builds the window the lease reports share and keeps its grid in step with the chosen unit. The
 * constructor lays out criteria, unit list, grid and buttons from the LeaseReportFrame; the
 * derived form supplies count, printReport and unitClicked. A count reads the criteria, fills the
 * run and hands its query to showLines, which loads the grid and ties the lines to the highlighted
 * unit. Choosing another unit closes the grid's model, after which hasLines() is false.
 */
#include "leases/forms/LeaseReportForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/util/CurrentPeriod.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

LeaseReportForm::LeaseReportForm(const ui::FormContext &context, QWidget *parent, const LeaseReportFrame &frame)
    : ui::Form(context, parent)
{
    auto *outer = new QVBoxLayout(this);
    if (!frame.heading.isEmpty())
        outer->addWidget(ui::HeadingLabel(frame.heading, this));

    m_criteria = new QHBoxLayout;
    QStringList years;
    for (int y : YearsUpTo(2000))
        years << QString::number(y);
    ComboBox1 = ui::NamedChoiceBox("ComboBox1", this, years);
    ComboBox1->setCurrentText(QString::number(QDate::currentDate().year()));
    m_criteria->addWidget(new QLabel(frame.monthly ? u"年"_s : u"年份："_s, this));
    m_criteria->addWidget(ComboBox1);
    // A yearly report never makes ComboBox2; the pointer stays null and month() returns an empty
    // text. Months are padded to two digits, March being "03".
    if (frame.monthly) {
        QStringList months;
        for (int m = 1; m <= 12; ++m)
            months << u"%1"_s.arg(m, 2, 10, QLatin1Char('0'));
        ComboBox2 = ui::NamedChoiceBox("ComboBox2", this, months);
        m_criteria->addWidget(new QLabel(u"月"_s, this));
        m_criteria->addWidget(ComboBox2);
    }
    rajkqx = new QRadioButton(u"按交款期限"_s, this);
    rajkqx->setObjectName(u"rajkqx"_s);
    RadioButton1 = new QRadioButton(u"按结算日期"_s, this);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    // a choice of its own beside any other radio buttons of the form
    auto *basisChoice = new QButtonGroup(this);
    basisChoice->addButton(rajkqx);
    basisChoice->addButton(RadioButton1);
    // The deadline is the basis until the user picks the other button.
    rajkqx->setChecked(true);
    m_criteria->addWidget(rajkqx);
    m_criteria->addWidget(RadioButton1);
    m_criteria->addStretch(1);
    Button1 = ui::CommandButton(u"Button1"_s, u"统  计"_s, this);
    Button2 = ui::CommandButton(u"Button2"_s, frame.printCaption, this);
    Button3 = ui::CommandButton(u"Button3"_s, frame.closeCaption, this);
    outer->addLayout(m_criteria);

    auto *body = new QSplitter(this);
    auto *side = new QTabWidget(body);
    side->setObjectName(u"PageControl1"_s);
    units = new ui::UnitListPanel(db(), session(), side);
    units->setSerialField(u"shenh"_s);
    units->grid()->setObjectName(u"DBGrid3"_s);
    units->model()->setCaption(u"a1"_s, u"单位名称"_s);
    side->addTab(units, u"树形结构"_s);
    DBGridEh1 = new ui::DataGrid(body);
    DBGridEh1->setObjectName(u"DBGridEh1"_s);
    m_model = new ui::SqlGridModel(DBGridEh1);
    QHash<QString, QString> captions;
    // m_fields keeps the frame's column order, on which the footer caption and the default for the
    // amounts rely: both treat the first column as the label.
    for (const auto &column : frame.columns) {
        captions.insert(column.first, column.second);
        m_fields << column.first;
    }
    m_model->setCaptions(captions);
    // amounts as "0.00"
    for (const QString &field : frame.figures.isEmpty() ? m_fields.mid(1) : frame.figures)
        m_model->setDecimals(field, 2);
    DBGridEh1->setModel(m_model);
    // a column is at least as wide as its own caption (the lowest line of a heading)
    const QFontMetrics heading(DBGridEh1->horizontalHeader()->font());
    // For "收入|本月数" just "本月数" is measured, plus 16 pixels of room. Columns are widened here, never
    // narrowed.
    for (const auto &column : frame.columns) {
        const int width = heading.horizontalAdvance(column.second.section(u'|', -1)) + 16;
        if (width > DBGridEh1->fieldWidth(column.first))
            DBGridEh1->setColumnWidth(column.first, width);
    }
    DBGridEh1->setSumFields(frame.summed);
    // value(0) gives an empty field name when the frame has no columns, where at(0) would fail.
    DBGridEh1->setFooterCaption(m_fields.value(0), frame.footer);
    body->addWidget(side);
    body->addWidget(DBGridEh1);
    // The grid, at index 1, takes the extra width when the window grows.
    body->setStretchFactor(1, 1);
    body->setSizes({320, 960});
    outer->addWidget(body, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {Button1, Button2, Button3})
        buttons->addWidget(button);
    outer->addLayout(buttons);
    setMainList(DBGridEh1);
    resize(1280, 700);

    // The virtual call is made at the click, when the derived form is complete, so its own count
    // runs.
    connect(Button1, &QPushButton::clicked, this, [this] { count(); });
    connect(Button2, &QPushButton::clicked, this, [this] { printReport(); });
    connect(Button3, &QPushButton::clicked, this, &QDialog::close);
    Form::run([this] { units->openUnit(session().CurUnitCode); });
    // the unit the report counts is the one the list highlights, clicked or walked to (told once
    // the form is made: the report's own part takes it); the lines of another leave the screen
    figures = new ui::UnitFigures(*this);
    // Closing the model empties the screen but leaves m_run alone. The handler ignores the code it
    // is given and asks the list for its current one.
    figures->follow(units, {.clear = [this] { m_model->close(); },
                            .chosen = [this](const QString &) { unitClicked(units->currentUnitCode()); }});
    // The row the list shows chosen is the unit the report counts: the one kept from earlier in
    // the run, else the current unit the list opens on.
    QTimer::singleShot(0, this, [this] {
        // keptUnit and unitClicked belong to the derived form, whose part does not exist yet while
        // this constructor runs; the zero timer puts them off until the event loop is reached.
        // With the form as its context, the timer is dropped if the form goes first.
        const QString kept = keptUnit();
        if (!kept.isEmpty())
            Form::run([&] { units->openUnit(kept); });
        // Told even when no unit was kept, so the derived form gets its starting unit either way.
        unitClicked(units->currentUnitCode());
    });
}

LeaseReportForm::~LeaseReportForm()
{
    // Also reached when nothing was ever counted; m_run is then still as it was constructed. The
    // derived part is already gone here, so nothing virtual may be relied on.
    DropScratchRun(db(), m_run);
}

DateBasis LeaseReportForm::basis() const
{
    // The two buttons exclude each other, so asking one settles the basis.
    return RadioButton1->isChecked() ? DateBasis::Settlement : DateBasis::Deadline;
}

QString LeaseReportForm::year() const
{
    return ComboBox1->currentText();
}

QString LeaseReportForm::month() const
{
    return ComboBox2 ? ComboBox2->currentText() : QString();
}

void LeaseReportForm::showLines(const ListQuery &list)
{
    // The lines are tied to the chosen unit only if loading them succeeded.
    if (Form::run([&] {
            m_model->setQuery(db(), list.sql, list.params);
            // The query may bring further columns; the grid keeps to those of the frame.
            DBGridEh1->showOnlyFields(m_fields);
        }))
        figures->setUnits({figures->chosenUnit()});
}

bool LeaseReportForm::hasLines() const
{
    // An open list without rows counts as having no lines.
    return m_model->isOpen() && m_model->totalRowCount() > 0;
}

}  // namespace quorin::leases

#include "moc_LeaseReportForm.cpp"
