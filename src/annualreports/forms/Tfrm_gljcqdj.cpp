/*
 * Shows the registration of one unit for one year in a long form of boxes, beside the bureau's
 * unit list and the detail pages. addField() and addDate() file each box under its object name in
 * m_fields or m_dates, and loadClickedUnit() fills the boxes by those names, so a box name is the
 * link to the data that LoadBureauRegistration() returns. A click on a unit and 统  计 both lead
 * there, while highlighting another unit empties the text boxes. The detail pages get empty sheets
 * at the first showing and again from 页面设置.
 */
#include "annualreports/forms/Tfrm_gljcqdj.h"

#include <QComboBox>
#include "ui/units/UnitFigures.h"
#include "ui/forms/DateInput.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QDate>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "annualreports/forms/BureauUnitList.h"
#include "annualreports/logic/BureauRegistration.h"
#include "annualreports/logic/BureauReports.h"
#include "ui/forms/Widgets.h"
#include "ui/sheet/SheetGridView.h"

namespace quorin::annualreports {

using namespace Qt::StringLiterals;

namespace {

// The figure rows: caption and the fields of the declared, verified and approved columns.
struct FigureRow {
    QString caption;
    // The approved column has no number of its own: it shares this one, so the row with 5 and 3
    // has the boxes e5, t3 and d5.
    int declared;   // e<n>, d<n>
    int verified;   // t<n>
};

const QList<FigureRow> &FigureRows()
{
    // The order counts, because buildForm() sets the two group captions beside fixed rows. In each
    // row the verified number is the declared one less 2, from 5 and 3 to 17 and 15.
    static const QList<FigureRow> rows{
        {u"资 产 总 额            "_s, 5, 3},         {u"负 债 总 额            "_s, 6, 4},
        {u"国有资产总额                 "_s, 7, 5},   {u"其中：固定资产总额                "_s, 8, 6},
        {u"土地占用面积（M²）            "_s, 9, 7},  {u"房屋建筑面积（M²）            "_s, 10, 8},
        {u"其中：未取得权证面积         "_s, 11, 9},  {u"汽   车（辆）           "_s, 12, 10},
        {u"专用仪器设备（台）         "_s, 13, 11},   {u"经营性资产总额              "_s, 14, 12},
        {u"对外投资     "_s, 15, 13},                 {u"出租、出借           "_s, 16, 14},
        {u"其他       "_s, 17, 15},
    };
    return rows;
}

}  // namespace

Tfrm_gljcqdj::Tfrm_gljcqdj(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_gljcqdj"_s);
    setWindowTitle(u"管理局产权登记报表"_s);
    // the registration form is long: it opens on the whole screen, as the annual report beside it
    setWindowState(Qt::WindowMaximized);
    auto *outer = new QVBoxLayout(this);
    auto *toolbar = new QHBoxLayout;
    QPushButton *layout = ui::CommandButton(u"ToolButton3"_s, u"页面设置"_s, this);
    // "统  计" shows the registration of the unit the list highlights for the year in the box
    QPushButton *sum = ui::CommandButton(u"ToolButton1"_s, u"       统  计      "_s, this);
    QPushButton *quit = ui::CommandButton(u"ToolButton2"_s, u"退  出"_s, this);
    for (QPushButton *b : {layout, sum, quit})
        toolbar->addWidget(b);
    toolbar->addStretch(1);
    outer->addLayout(toolbar);

    auto *split = new QSplitter(this);
    unitList = new BureauUnitList(*this, u"Edit11"_s, u"合计户数："_s, split);
    split->addWidget(unitList);
    PageControl1 = new QTabWidget(split);
    PageControl1->setObjectName(u"PageControl1"_s);
    auto *scroll = new QScrollArea(PageControl1);
    scroll->setObjectName(u"ScrollBox1"_s);
    scroll->setWidgetResizable(true);
    scroll->setWidget(buildForm(scroll));
    PageControl1->addTab(scroll, u"产权登记表"_s);
    // Names, captions and m_details share one index: 0 land, 1 buildings, 2 vehicles.
    // layOutDetailPages() relies on that order.
    const char *names[3] = {"AdvStringGrid3", "AdvStringGrid4", "AdvStringGrid5"};
    const QStringList captions{u"土地明细表"_s, u"房屋明细表"_s, u"交通明细表"_s};
    for (int i = 0; i < 3; ++i) {
        m_details[i] = new ui::SheetGridView(names[i], PageControl1);
        PageControl1->addTab(m_details[i], captions.at(i));
    }
    PageControl1->addTab(new QWidget(PageControl1), u"专用设备明细表"_s);
    split->addWidget(PageControl1);
    split->setStretchFactor(1, 1);
    outer->addWidget(split, 1);

    connect(unitList, &BureauUnitList::unitClicked, this, &Tfrm_gljcqdj::loadClickedUnit);
    // the registration shown is the unit's clicked: another unit highlighted takes it off
    figures = new ui::UnitFigures(*this);
    // No show callback is given, so highlighting a unit loads nothing by itself; loading takes a
    // click or 统  计. as_const keeps the loop from detaching the container's shared data.
    figures->follow(unitList->units, {.clear = [this] {
                                          for (QLineEdit *edit : std::as_const(m_fields))
                                              edit->clear();
                                      }});
    connect(layout, &QPushButton::clicked, this, &Tfrm_gljcqdj::layOutDetailPages);
    connect(sum, &QPushButton::clicked, this, &Tfrm_gljcqdj::loadClickedUnit);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
}

// The key is the widget's object name. Names must be unique, as a second box of the same name
// would replace the first in m_fields and the first would no longer be filled or cleared.
QLineEdit *Tfrm_gljcqdj::addField(const char *name, QWidget *parent)
{
    QLineEdit *edit = ui::NamedLineEdit(name, parent);
    m_fields.insert(edit->objectName(), edit);
    return edit;
}

// Dates are kept apart from the text boxes because they are filled with setDate() and not with
// setText().
ui::DateInput *Tfrm_gljcqdj::addDate(const char *name, const QString &caption, QWidget *parent)
{
    ui::DateInput *edit = ui::NamedDateInput(name, parent, caption);
    m_dates.insert(edit->objectName(), edit);
    return edit;
}

QWidget *Tfrm_gljcqdj::buildForm(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *v = new QVBoxLayout(page);

    auto *title = new QHBoxLayout;
    title->addStretch(1);
    title->addWidget(ui::HeadingLabel(u"年 度 检 查"_s, page));
    // the year box opens on the current year
    const int thisYear = QDate::currentDate().year();
    // The list and the text chosen in it come from the same reading of the clock, so they agree
    // even at the turn of the year.
    ComboBox4 = ui::NamedComboBox("ComboBox4", page, RegistrationYears(thisYear));
    ComboBox4->setCurrentText(RegistrationYearText(thisYear));
    title->addWidget(ComboBox4);
    title->addWidget(addField("Edit10", page));
    title->addWidget(new QLabel(u"年"_s, page));
    title->addStretch(1);
    v->addLayout(title);

    auto *head = new QGridLayout;
    // Each caption and its box take two grid columns: pair 0 sits in columns 0 and 1, pair 1 in
    // columns 2 and 3.
    const auto put = [&](int row, int column, const QString &caption, QWidget *w) {
        head->addWidget(new QLabel(caption, page), row, column * 2);
        head->addWidget(w, row, column * 2 + 1);
    };
    put(0, 0, u"单位名称     "_s, addField("e1", page));
    // Read-only stops typing only; loadClickedUnit() still fills the box with setText().
    m_fields.value(u"e1"_s)->setReadOnly(true);
    put(0, 1, u"主管部门    "_s, addField("d4", page));
    put(1, 0, u"地    点   "_s, addField("e2", page));
    put(1, 1, u"单位法定   代表人   "_s, addField("d1", page));
    put(2, 0, u"开户银行    "_s, addField("e3", page));
    put(2, 1, u"   编   码    "_s, addField("d2", page));
    put(3, 0, u"帐    号    "_s, addField("t1", page));
    put(3, 1, u"单位性质    "_s, addField("d3", page));
    put(4, 0, u"成立日期    "_s, addDate("e4", u"成立日期"_s, page));
    put(4, 1, u"编制人数    "_s, addField("t2", page));
    v->addLayout(head);

    auto *code = new QHBoxLayout;
    code->addWidget(new QLabel(u"单位组织机构统一代码（质量技术局核发）                     "_s, page));
    for (int i = 1; i <= 9; ++i) {
        // The name points into a temporary that lives to the end of this statement, so the pointer
        // must not be kept beyond the call. The loop makes Edit1 to Edit9; Edit10 is the box
        // beside the year.
        QLineEdit *c = addField(QStringLiteral("Edit%1").arg(i).toLatin1().constData(), page);
        c->setMaxLength(1);
        // The width is measured in the box's own font, two wide letters and 8 pixels, so it
        // follows the font size.
        c->setMaximumWidth(c->fontMetrics().horizontalAdvance(u"WW"_s) + 8);
        code->addWidget(c);
    }
    code->addStretch(1);
    v->addLayout(code);

    // This local layout hides the member figures, which the constructor sets only after
    // buildForm() has returned.
    auto *figures = new QGridLayout;
    figures->addWidget(new QLabel(u"金额：万元"_s, page), 0, 0, 1, 2);
    figures->addWidget(new QLabel(u"单位申报    "_s, page), 0, 2);
    figures->addWidget(new QLabel(u"主管部门核实       "_s, page), 0, 3);
    figures->addWidget(new QLabel(u"国有资产主管部门审定            "_s, page), 0, 4);
    // The rows make e5 to e17, t3 to t15 and d5 to d17. They fit between the names used above, up
    // to e4, t2 and d4, and those of the opinions, from e18 and t16, so no name occurs twice.
    const QList<FigureRow> &rows = FigureRows();
    for (int r = 0; r < rows.size(); ++r) {
        const FigureRow &f = rows.at(r);
        // Grid row 0 holds the column headings, so figure r stands in row r + 1.
        figures->addWidget(new QLabel(f.caption, page), r + 1, 1);
        figures->addWidget(addField(QStringLiteral("e%1").arg(f.declared).toLatin1().constData(), page), r + 1, 2);
        figures->addWidget(addField(QStringLiteral("t%1").arg(f.verified).toLatin1().constData(), page), r + 1, 3);
        figures->addWidget(addField(QStringLiteral("d%1").arg(f.declared).toLatin1().constData(), page), r + 1, 4);
    }
    // Rows 5 to 9 are the figures at index 4 to 8, from the land area to the special equipment.
    // The next caption covers rows 10 to 13, the business assets at index 9 to 12. A figure added
    // or moved above shifts these numbers.
    figures->addWidget(new QLabel(u"主要  \n财产  \n情况  "_s, page), 5, 0, 5, 1);
    figures->addWidget(new QLabel(u"经营  \n性资  \n产情  \n况  "_s, page), 10, 0, 4, 1);
    v->addLayout(figures);

    auto *opinions = new QGridLayout;
    // each authority's opinion over its handling officer, its head and the date
    struct Opinion {
        const char16_t *caption;
        const char *remark, *agent, *master, *date;
        const char16_t *dateCaption;
        const char16_t *dateName;   // how a refusal names the date
    };
    const Opinion authorities[] = {{u"主管部门审查意见                 ", "e18", "e19", "e20", "e21", u"日期      ",
                                    u"主管部门审查日期"},
                                   {u"国有资产主管部门审定意见               ", "t16", "t17", "t18", "t19", u"日期    ",
                                    u"国有资产主管部门审定日期"}};
    // Each authority takes two grid rows, the remark over the officer, the head and the date: the
    // first uses rows 0 and 1, the second rows 2 and 3. The note box below therefore stands at the
    // fixed row 4, which a third authority would need.
    int at = 0;
    for (const Opinion &o : authorities) {
        opinions->addWidget(new QLabel(QString::fromUtf16(o.caption), page), at, 0);
        opinions->addWidget(addField(o.remark, page), at, 1, 1, 5);
        opinions->addWidget(new QLabel(u"经办人："_s, page), at + 1, 0);
        opinions->addWidget(addField(o.agent, page), at + 1, 1);
        opinions->addWidget(new QLabel(u"负责人："_s, page), at + 1, 2);
        opinions->addWidget(addField(o.master, page), at + 1, 3);
        opinions->addWidget(new QLabel(QString::fromUtf16(o.dateCaption), page), at + 1, 4);
        opinions->addWidget(addDate(o.date, QString::fromUtf16(o.dateName), page), at + 1, 5);
        at += 2;
    }
    opinions->addWidget(new QLabel(u"备注    "_s, page), 4, 0);
    opinions->addWidget(addField("e22", page), 4, 1, 1, 5);
    v->addLayout(opinions);
    v->addStretch(1);
    return page;
}

// Qt sends this event each time the window is shown again, so m_opened lets the list open and the
// pages be laid out at the first showing only. It is set before openTop(), so a showing in between
// would not start the work twice.
void Tfrm_gljcqdj::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    if (m_opened)
        return;
    m_opened = true;
    unitList->openTop();
    layOutDetailPages();
}

// Puts a newly made empty sheet on each of the three pages, replacing what they held; no unit is
// involved.
void Tfrm_gljcqdj::layOutDetailPages()
{
    const BureauSheets sheets = EmptyBureauSheets();
    m_details[0]->showSheet(sheets[BureauSheet::Land]);
    m_details[1]->showSheet(sheets[BureauSheet::Buildings]);
    m_details[2]->showSheet(sheets[BureauSheet::Vehicles]);
}

// Reads into a local registration first and touches the boxes only when that succeeded, so a
// failed read leaves the form as it was. It returns false when the list has no rows.
bool Tfrm_gljcqdj::loadClickedUnit()
{
    if (!unitList->hasRows())
        return false;
    const QString unit = unitList->chosen().code;
    const QString yearText = ComboBox4->currentText();
    BureauRegistration registration;
    if (!run([&] { registration = LoadBureauRegistration(db(), session(), unit, yearText); }))
        return false;
    // A field for which the form has no box is passed over, as value() gives null for an unknown
    // name.
    for (auto it = registration.fields.cbegin(); it != registration.fields.cend(); ++it)
        if (QLineEdit *edit = m_fields.value(it.key()))
            edit->setText(it.value());
    // There is no null test here: a date name that comes back must be one made with addDate(),
    // which are e4, e21 and t19.
    for (const auto &[name, date] : registration.dates)
        m_dates.value(name)->setDate(date);
    // Tells figures whose registration the boxes now hold, so that it can clear them when another
    // unit is highlighted. It comes after the filling, since a failed read must not record the new
    // unit.
    figures->setUnits({unit});
    return true;
}

}  // namespace quorin::annualreports

#include "moc_Tfrm_gljcqdj.cpp"
