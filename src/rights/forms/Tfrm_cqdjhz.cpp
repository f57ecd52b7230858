/*
 * Lets the user pick a unit from a grid, choose a year and one of two kinds of summary, and run
 * the sum. The constructor builds the whole window once, with the grid hidden. Button1 fills and
 * shows the grid, a click on a row keeps that row in m_unit and writes its name in the name box,
 * and a double click folds the grid away again. BitBtn2 then hands the kept row, the year and the
 * kind to SumSubordinateUnitsInto. Database work goes through run(), and a step goes on only when
 * run() returns true.
 */
#include "rights/forms/Tfrm_cqdjhz.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "rights/logic/SubordinateRegistration.h"
#include "ui/forms/Widgets.h"

namespace quorin::rights {

using namespace Qt::StringLiterals;

namespace {

// The grid's columns: caption and the unit row's key; the last two hidden.
const std::pair<QString, QString> kUnitColumns[] = {{u"序号"_s, u"shenh"_s},   {u"单位编码"_s, u"a7"_s},
                                                    {u"单位名称"_s, u"a1"_s},  {u"dwdm"_s, u"dwdm"_s},
                                                    {u"Updwdm"_s, u"updwdm"_s}};

}  // namespace

Tfrm_cqdjhz::Tfrm_cqdjhz(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_cqdjhz"_s);
    setWindowTitle(u"产权登记汇总"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ui::HeadingLabel(u"主 管 单 位 数 据 汇 总"_s, this));

    auto *choice = new QHBoxLayout;
    rbAnnualReport = new QRadioButton(u"年报汇总"_s, this);
    rbAnnualReport->setObjectName(u"rbAnnualReport"_s);
    // Both radio buttons have the form as parent, so Qt keeps them exclusive and one is checked
    // from the start. That is why sumSubordinateUnits() needs to look at only one of them.
    rbAnnualReport->setChecked(true);
    rbRegistration = new QRadioButton(u"产权登记汇总"_s, this);
    rbRegistration->setObjectName(u"rbRegistration"_s);
    b_year = ui::NamedComboBox("b_year", this);
    b_year->setEditText(u"2008"_s);
    choice->addWidget(rbAnnualReport);
    choice->addWidget(rbRegistration);
    choice->addWidget(b_year);
    layout->addLayout(choice);

    auto *unitBox = new QGroupBox(u"单位信息："_s, this);
    unitBox->setObjectName(u"GroupBox1"_s);
    auto *unitRow = new QHBoxLayout(unitBox);
    hz_dwnametext = ui::NamedLineEdit("hz_dwnametext", unitBox);
    // Disabled, so text comes here only from takeClickedUnit(). sumSubordinateUnits() relies on
    // that: text in the box means m_unit is filled.
    hz_dwnametext->setEnabled(false);
    Button1 = ui::NamedButton(u"Button1"_s, u"选 择 单 位"_s, unitBox);
    unitRow->addWidget(hz_dwnametext);
    unitRow->addWidget(Button1);
    layout->addWidget(unitBox);

    auto *buttons = new QHBoxLayout;
    BitBtn2 = ui::NamedButton(u"BitBtn2"_s, u"单 位 汇 总"_s, this);
    BitBtn3 = ui::NamedButton(u"BitBtn3"_s, u"退   出"_s, this);
    buttons->addStretch();
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    layout->addLayout(buttons);

    GroupBox2 = new QGroupBox(u"单位选项信息"_s, this);
    GroupBox2->setObjectName(u"GroupBox2"_s);
    auto *gridBox = new QVBoxLayout(GroupBox2);
    DBGrid3 = new QTableWidget(0, int(std::size(kUnitColumns)), GroupBox2);
    DBGrid3->setObjectName(u"DBGrid3"_s);
    DBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid3->setSelectionBehavior(QAbstractItemView::SelectRows);
    QStringList captions;
    for (const auto &column : kUnitColumns)
        captions << column.first;
    DBGrid3->setHorizontalHeaderLabels(captions);
    // Columns count from 0, so 3 and 4 are dwdm and updwdm. These numbers depend on the order of
    // kUnitColumns and must change with it.
    DBGrid3->setColumnHidden(3, true);
    DBGrid3->setColumnHidden(4, true);
    gridBox->addWidget(DBGrid3);
    // the unit library's moves up and down are not offered here: the grid holds the own unit only
    auto *moves = new QHBoxLayout;
    moves->addWidget(ui::NamedButton(u"Button2"_s, u"上级"_s, GroupBox2));
    moves->addWidget(ui::NamedButton(u"Button3"_s, u"下级"_s, GroupBox2));
    gridBox->addLayout(moves);
    GroupBox2->hide();
    layout->addWidget(GroupBox2);

    connect(Button1, &QPushButton::clicked, this, &Tfrm_cqdjhz::showUnitChoice);
    connect(DBGrid3, &QTableWidget::cellClicked, this, [this](int row, int) { takeClickedUnit(row); });
    // Qt reports the first click of a double click as a click too, so the row is already taken
    // when the grid closes.
    connect(DBGrid3, &QTableWidget::cellDoubleClicked, this, [this](int, int) { closeUnitChoice(); });
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrm_cqdjhz::sumSubordinateUnits);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::close);
    resize(520, kClosedHeight);
}

// Reads the units again at each press. If the read fails, the grid and the form's height stay as
// they were.
void Tfrm_cqdjhz::showUnitChoice()
{
    if (!run([this] { m_units = OwnUnitRows(db()); }))
        return;
    // The rows must exist before setItem() can fill them. Grid row r is m_units[r], which
    // takeClickedUnit() counts on, so the grid must not be sorted on its own.
    DBGrid3->setRowCount(int(m_units.size()));
    for (int r = 0; r < m_units.size(); ++r)
        for (int c = 0; c < int(std::size(kUnitColumns)); ++c)
            DBGrid3->setItem(r, c, new QTableWidgetItem(m_units[r].value(kUnitColumns[c].second).toString()));
    GroupBox2->show();
    resize(width(), kOpenHeight);
}

void Tfrm_cqdjhz::takeClickedUnit(int row)
{
    if (row < 0 || row >= m_units.size())
        return;
    // A copy, so the choice survives a later refill of m_units.
    m_unit = m_units[row];
    hz_dwnametext->setText(m_unit.value(u"a1"_s).toString());
}

void Tfrm_cqdjhz::closeUnitChoice()
{
    GroupBox2->hide();
    resize(width(), kClosedHeight);
}

void Tfrm_cqdjhz::sumSubordinateUnits()
{
    // the name box is what says a unit was chosen
    const QVariantMap unit = hz_dwnametext->text().trimmed().isEmpty() ? QVariantMap() : m_unit;
    const SubordinateKind kind = rbRegistration->isChecked() ? SubordinateKind::Registration : SubordinateKind::AnnualReport;
    QString done;
    // The text to show is the sum's own result, so it appears only after a run that succeeded.
    if (run([&] { done = SumSubordinateUnitsInto(db(), session(), unit, b_year->currentText().trimmed(), kind); }))
        inform(done);
}

}  // namespace quorin::rights

#include "moc_Tfrm_cqdjhz.cpp"
