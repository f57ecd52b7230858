/*
 * Shows a generated rent schedule that arrives entirely in the opening arguments, together with
 * three header texts derived from it. The constructor builds the labels and a read-only grid, lets
 * showSchedule() load and fill them, and then sizes the window to the grid. That order matters,
 * because the width is measured on the finished grid. Nothing is written back from here.
 */
#include "leases/forms/Tfrm_zjmxb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "leases/logic/RentDetail.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/RowsGridModel.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

namespace {

QLabel *NamedLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

Tfrm_zjmxb::Tfrm_zjmxb(const ui::FormContext &context, QWidget *parent)
    : ui::Form(context, parent)
{
    setObjectName(u"Tfrm_zjmxb"_s);
    setWindowTitle(u"租金明细表"_s);

    Label1 = NamedLabel("Label1", u"资    产："_s, this);
    Label2 = NamedLabel("Label2", u"起止日期："_s, this);
    Label3 = NamedLabel("Label3", u"交租方式:"_s, this);
    Label4 = NamedLabel("Label4", u"出租数量：1个"_s, this);
    Label5 = NamedLabel("Label5", u"租金标准："_s, this);
    Label6 = NamedLabel("Label6", u"滞纳金率：0%/天"_s, this);
    auto *header = new QGridLayout;
    header->addWidget(Label1, 0, 0);
    header->addWidget(Label2, 0, 1);
    header->addWidget(Label3, 0, 2);
    header->addWidget(Label4, 1, 0);
    header->addWidget(Label5, 1, 1);
    header->addWidget(Label6, 1, 2);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_rows = new ui::RowsGridModel(DBGrid1);
    const QStringList fields = RentDetailFields();
    const QStringList captions = RentDetailCaptions();
    // Fields and captions are paired by index, so the two lists have to keep the same order and
    // the captions must be at least as many as the fields.
    for (int i = 0; i < fields.size(); ++i)
        m_rows->setCaption(fields.at(i), captions.at(i));
    // the periods on the tip colour, the deadline the operator checks in aqua
    m_rows->setBackground(u"startdate"_s, QColor(0xFF, 0xFF, 0xE1));
    m_rows->setBackground(u"enddate"_s, QColor(0xFF, 0xFF, 0xE1));
    m_rows->setBackground(u"jkqx"_s, QColor(0x00, 0xFF, 0xFF));
    DBGrid1->setModel(m_rows);
    setMainList(DBGrid1);

    Button1 = ui::CommandButton(u"Button1"_s, u"确 定"_s, this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &Tfrm_zjmxb::accept);
    showSchedule();
    // wide enough for the schedule's columns side by side, as far as the screen has room
    int wanted = DBGrid1->horizontalHeader()->length() + 2 * DBGrid1->frameWidth()
                 + DBGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, DBGrid1);
    // The margins complete the width. With columns of 700, a frame of 1 on both sides, a scroll
    // bar of 16 and margins of 9 and 9 the sum is 700 + 2 + 16 + 18 = 736.
    wanted += layout->contentsMargins().left() + layout->contentsMargins().right();
    if (const QScreen *screen = this->screen())
        wanted = qMin(wanted, screen->availableGeometry().width());
    // The window is only ever widened here: a wanted width below the present one changes nothing,
    // and the height stays.
    resize(qMax(width(), wanted), height());
}

void Tfrm_zjmxb::showSchedule()
{
    RentDetail detail;
    const ShownSchedule shown = ShownScheduleOf(args());
    // When loading fails the labels keep their bare captions, the grid stays empty and the form
    // still opens.
    if (!run([&] { detail = LoadRentDetail(db(), unitScopeWithSubunits(), shown); }))
        return;
    // These texts replace the whole label, caption included, so the loaded strings have to bring
    // their captions along. Label3, Label4 and Label6 keep the fixed texts from the constructor.
    Label1->setText(detail.asset);
    Label2->setText(detail.period);
    Label5->setText(detail.rent);
    m_rows->setRows(RentDetailFields(), detail.rows);
}

}  // namespace quorin::leases

#include "moc_Tfrm_zjmxb.cpp"
