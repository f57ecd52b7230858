/*
 * Shows the stored reporting status sheet, three departments to a line, and can recount it.
 * reload() reads the sheet into the row model and then sets which columns show; recount() writes
 * new counts through the logic function and ends in reload(), so the grid shows what the database
 * holds. The column names are built from the group suffixes in kGroups, which ties the captions,
 * widths, sums and visible fields together. Database work goes through the form's run().
 */
#include "financereports/forms/ReportingStatusPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridPrinting.h"
#include "ui/grid/RowsGridModel.h"

namespace quorin::financereports {

namespace {

using namespace Qt::StringLiterals;

// The suffixes that tell the three departments of a line apart in the sheet's field names: name1,
// name2 and name3 are the unit names of one row.
const QStringList kGroups{u"1"_s, u"2"_s, u"3"_s};

// The remark columns of a group: memo<g>, memo<g>_2 .. _4, captioned 备注一 to 备注四.
QStringList RemarkFields(const QString &group)
{
    // The first remark has no number of its own: group "2" gives memo2, memo2_2, memo2_3 and
    // memo2_4. Captions() pairs these by position with its four remark captions, so both lists
    // must keep the same order and length.
    return {u"memo"_s + group, u"memo%1_2"_s.arg(group), u"memo%1_3"_s.arg(group), u"memo%1_4"_s.arg(group)};
}

// The year and four fields for each group, 13 columns in all. The remarks are left out because
// showRemarks() decides about them.
QStringList ShownFields()
{
    QStringList fields{u"sb_year"_s};
    for (const QString &g : kGroups)
        fields << u"xh"_s + g << u"name"_s + g << u"yyb"_s + g << u"ywb"_s + g;
    return fields;
}

QStringList CountFields()
{
    QStringList fields;
    for (const QString &g : kGroups)
        fields << u"yyb"_s + g << u"ywb"_s + g;
    return fields;
}

// Captions the hidden fields too: 13 for each group and the year, 40 in all, so a remark column
// has its heading when it is switched on.
QHash<QString, QString> Captions()
{
    QHash<QString, QString> captions{{u"sb_year"_s, u"年度"_s}};
    const QStringList remarks{u"备注一"_s, u"备注二"_s, u"备注三"_s, u"备注四"_s};
    for (const QString &g : kGroups) {
        captions.insert(u"xh"_s + g, u"序号"_s);
        captions.insert(u"name"_s + g, u"单位名称"_s);
        captions.insert(u"dwdm"_s + g, u"单位代码"_s);
        captions.insert(u"yyb"_s + g, u"已报户数"_s);
        captions.insert(u"ywb"_s + g, u"未报户数"_s);
        const QStringList memo = RemarkFields(g);
        for (int i = 0; i < memo.size(); ++i)
            captions.insert(memo.at(i), remarks.at(i));
        captions.insert(u"a2_"_s + g, u"单位负责人"_s);
        captions.insert(u"a3_"_s + g, u"财务负责人"_s);
        captions.insert(u"d5_"_s + g, u"填报人"_s);
        captions.insert(u"a6_"_s + g, u"联系人"_s);
    }
    return captions;
}

}  // namespace

ReportingStatusPanel::ReportingStatusPanel(const ui::FormContext &context, QWidget *parent, ReportedBy by,
                                           bool recountWhenShown)
    : ui::Form(context, parent), m_by(by), m_recountWhenShown(recountWhenShown)
{
    setObjectName(u"Pan_116hz"_s);
    setWindowTitle(u"2010年省直上报情况"_s);

    caption = new QLabel(ReportedByCaption(by), this);
    caption->setObjectName(u"caption"_s);
    DBGRID_116HZ = new ui::DataGrid(this);
    DBGRID_116HZ->setObjectName(u"DBGRID_116HZ"_s);
    m_rows = new ui::RowsGridModel(DBGRID_116HZ);
    m_rows->setCaptions(Captions());
    DBGRID_116HZ->setModel(m_rows);
    DBGRID_116HZ->setSumFields(CountFields());
    // narrow enough for the three departments of a line to go across a page
    DBGRID_116HZ->setColumnWidth(u"sb_year"_s, 44);
    // The columns shown at first take 44 + 3 × (36 + 150 + 60 + 60) = 962 pixels, inside the
    // window's 1100. The remarks add 3 × 4 × 80 = 960, hence the larger paper in printSheet().
    for (const QString &g : kGroups) {
        DBGRID_116HZ->setColumnWidth(u"xh"_s + g, 36);
        DBGRID_116HZ->setColumnWidth(u"name"_s + g, 150);
        DBGRID_116HZ->setColumnWidth(u"yyb"_s + g, 60);
        DBGRID_116HZ->setColumnWidth(u"ywb"_s + g, 60);
        for (const QString &field : RemarkFields(g))
            DBGRID_116HZ->setColumnWidth(field, 80);
    }

    CheckBox_bz = new QCheckBox(u"显示备注"_s, this);
    CheckBox_bz->setObjectName(u"CheckBox_bz"_s);
    Button_tj = new QPushButton(u"统  计"_s, this);
    Button_tj->setObjectName(u"Button_tj"_s);
    Button_dy = new QPushButton(u"打  印"_s, this);
    Button_dy->setObjectName(u"Button_dy"_s);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(u"Panel2"_s);
    Panel2->setFrameShape(QFrame::StyledPanel);
    auto *waitText = new QLabel(u"正在分析数据，请稍等... ...."_s, Panel2);
    Pro_116hz = new QProgressBar(Panel2);
    Pro_116hz->setObjectName(u"Pro_116hz"_s);
    auto *wait = new QHBoxLayout(Panel2);
    wait->addWidget(waitText);
    wait->addWidget(Pro_116hz, 1);
    Panel2->hide();

    auto *top = new QHBoxLayout;
    top->addWidget(caption);
    top->addStretch(1);
    top->addWidget(CheckBox_bz);
    top->addWidget(Button_tj);
    top->addWidget(Button_dy);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Panel2);
    layout->addWidget(DBGRID_116HZ, 1);
    setMainList(DBGRID_116HZ);
    resize(1100, 560);

    connect(CheckBox_bz, &QCheckBox::toggled, this, [this](bool shown) { showRemarks(shown); });
    connect(Button_tj, &QPushButton::clicked, this, [this] { recount(); });
    connect(Button_dy, &QPushButton::clicked, this, [this] { printSheet(); });

    // The stored counts are shown at once, also when a recount is due at the first showing.
    reload();
}

void ReportingStatusPanel::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    // The flag is cleared first so that a later showing does not recount again. The zero timer
    // starts the recount from the event loop, after this show event has been handled.
    if (m_recountWhenShown) {
        m_recountWhenShown = false;
        QTimer::singleShot(0, this, [this] { recount(); });
    }
}

// When the read fails the grid keeps its former rows. showOnlyFields() hides the remark columns,
// so showRemarks() has to follow it to bring back what the check box asks for.
void ReportingStatusPanel::reload()
{
    ReportingStatusSheet sheet;
    if (!run([&] { sheet = ReadReportingStatus(db()); }))
        return;
    m_rows->setRows(sheet.fields, sheet.rows, sheet.types);
    DBGRID_116HZ->showOnlyFields(ShownFields());
    showRemarks(CheckBox_bz->isChecked());
}

void ReportingStatusPanel::showRemarks(bool shown)
{
    for (const QString &g : kGroups)
        for (const QString &field : RemarkFields(g))
            DBGRID_116HZ->setColumnVisible(field, shown);
}

bool ReportingStatusPanel::recount()
{
    Panel2->show();
    Pro_116hz->setValue(0);
    // A maximum of 0 would turn the bar into a busy indicator, so an empty run gets 1. Events are
    // processed to let the bar paint, with user input held back so that no second recount or print
    // can start from inside this one.
    const auto progress = [this](int done, int total) {
        Pro_116hz->setMaximum(qMax(total, 1));
        Pro_116hz->setValue(done);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const bool counted = run([&] {
        RecountReportingStatus(db(), unitScopeOfVisibleUnits(), m_by, ReportingStatusYear(), progress);
    });
    // Done after a failed run as well: the wait panel must not stay, and the grid is read again
    // whatever was written.
    Panel2->hide();
    reload();
    return counted;
}

void ReportingStatusPanel::printSheet()
{
    // three departments side by side, across the page; with their remarks on the larger paper
    ui::PrintDBGridEx(DBGRID_116HZ, windowTitle() + u"（"_s + ReportedByCaption(m_by) + u"）"_s, QString(), 10, 10,
                      QString(), u"横打"_s, CheckBox_bz->isChecked() ? u"A3"_s : QString(), previewHandler());
}

}  // namespace quorin::financereports

#include "moc_ReportingStatusPanel.cpp"
