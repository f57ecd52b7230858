/*
 * Queries building or structure cards by registration date or by code range, lists them, and sends
 * the listed rows to a preview or printer. query() turns the radio buttons and input fields into a
 * selection and remembers its kind; showCards() later prints with that remembered kind. Before
 * each output unitLines() looks up the line of text printed for each unit in the list, keeping
 * earlier lines in a separate store for cards and for stubs.
 */
#include "assets/buildings/forms/Frm_fwk.h"

#include "core/data/Units.h"

#include "ui/forms/DateInput.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"

namespace quorin::buildings {

namespace {

// Opening value given to periodCriterion() as the first of its two dates; the second is today.
const QDate kFwkFirstDate(1999, 12, 25);

// The grid's columns in order; glclass and account are known but hidden.
const assets::ListColumns &fwkColumns()
{
    using assets::ListColumn;
    // Built once, on the first call, so the returned reference stays valid after the function
    // ends.
    static const assets::ListColumns columns{
        {QStringLiteral("code"), QStringLiteral("房屋编号")},         {QStringLiteral("name"), QStringLiteral("房屋名称")},
        {QStringLiteral("structure"), QStringLiteral("房屋结构")},    {QStringLiteral("buildyear"), QStringLiteral("建筑年代")},
        {QStringLiteral("office"), QStringLiteral("使用部门")},       {QStringLiteral("floor"), QStringLiteral("楼层数")},
        {QStringLiteral("engrossarea"), QStringLiteral("占地面积")},  {QStringLiteral("buildarea"), QStringLiteral("建筑面积")},
        {QStringLiteral("usearea"), QStringLiteral("使用面积")},      {QStringLiteral("uses"), QStringLiteral("用途")},
        {QStringLiteral("outlaysource"), QStringLiteral("经费来源")}, {QStringLiteral("housecard"), QStringLiteral("房产证号")},
        {QStringLiteral("voucher"), QStringLiteral("凭证号")},        {QStringLiteral("accountdate"), QStringLiteral("竣工日期")},
        {QStringLiteral("optiondate"), QStringLiteral("登记日期")},   {QStringLiteral("dutyman"), QStringLiteral("责任人")},
        {QStringLiteral("total"), QStringLiteral("造价")},            {QStringLiteral("optioner"), QStringLiteral("录入员")},
        {QStringLiteral("abstract"), QStringLiteral("摘要")},         {QStringLiteral("zd2"), QStringLiteral("合同编号")},
        {QStringLiteral("zd3"), QStringLiteral("合同金额")},
        ListColumn::unlisted(QStringLiteral("glclass"), QStringLiteral("管理级别")),
        ListColumn::unlisted(QStringLiteral("account"), QStringLiteral("报帐部门")),
    };
    return columns;
}

QRadioButton *fwkRadio(const char *name, const QString &text, QWidget *parent)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

TFrm_fwk::TFrm_fwk(const ui::FormContext &context, QWidget *parent)
    : assets::CardPrintFormBase(context, parent, QStringLiteral("Frm_fwk"), QStringLiteral("房屋及室外构筑物管理卡"))
{
    // the query covers the whole database: every unit the operator may see
    setReach(assets::ListReach::VisibleUnits);
    build();
}

void TFrm_fwk::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("房屋及构筑物管理卡"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    QFont font = heading->font();
    font.setPointSize(font.pointSize() + 6);
    font.setBold(true);
    heading->setFont(font);
    heading->setAlignment(Qt::AlignCenter);
    outer->addWidget(heading);

    auto *kinds = new QGroupBox(QStringLiteral("选择打印类型："), this);
    auto *kindRow = new QHBoxLayout(kinds);
    // Qt makes radio buttons exclusive among those sharing a parent. This pair belongs to the
    // group box and the criteria pair below to the form, so choosing a kind does not uncheck the
    // chosen criterion. Moving all four to one parent would leave just one checked among them.
    RadioButton3 = fwkRadio("RadioButton3", QStringLiteral("房屋"), kinds);
    RadioButton4 = fwkRadio("RadioButton4", QStringLiteral("室外构筑物"), kinds);
    RadioButton3->setChecked(true);
    kindRow->addWidget(RadioButton3);
    kindRow->addWidget(RadioButton4);
    kindRow->addStretch(1);
    outer->addWidget(kinds);

    auto *criteria = new QGridLayout;
    RadioButton1 = fwkRadio("RadioButton1", QStringLiteral("按登记时间"), this);
    RadioButton2 = fwkRadio("RadioButton2", QStringLiteral("按房屋及构筑物编号"), this);
    RadioButton1->setChecked(true);
    const PeriodCriterion period =
        periodCriterion(this, QStringLiteral("起始日期"), QStringLiteral("终止日期"), kFwkFirstDate, QDate::currentDate(), true);
    startdate = period.start;
    enddate = period.end;
    startcode = ui::NamedLineEdit("startcode", this);
    endcode = ui::NamedLineEdit("endcode", this);
    criteria->addWidget(RadioButton1, 0, 0);
    criteria->addLayout(period.row, 0, 1);
    criteria->addWidget(RadioButton2, 1, 0);
    criteria->addLayout(rangeRow(startcode, endcode, true), 1, 1);
    outer->addLayout(criteria);
    outer->addWidget(buildList(fwkColumns(), this, true), 1);

    auto *buttons = new QHBoxLayout;
    BitBtn5 = commandButton(QStringLiteral("BitBtn5"), QStringLiteral("查询(&S)"), [this] { query(); });
    BitBtn4 = commandButton(QStringLiteral("BitBtn4"), QStringLiteral("预览"), [this] { previewCards(); });
    BitBtn3 = commandButton(QStringLiteral("BitBtn3"), QStringLiteral("打印"), [this] { printCards(); });
    BitBtn6 = commandButton(QStringLiteral("BitBtn6"), QStringLiteral("预览(卡&2)"), [this] { previewStubs(); });
    BitBtn2 = commandButton(QStringLiteral("BitBtn2"), QStringLiteral("打印(卡2)"), [this] { printStubs(); });
    BitBtn1 = commandButton(QStringLiteral("BitBtn1"), QStringLiteral("退出(&X)"), [this] { close(); });
    buttons->addStretch(1);
    for (QPushButton *b : {BitBtn5, BitBtn4, BitBtn3, BitBtn6, BitBtn2, BitBtn1})
        buttons->addWidget(b);
    // the stub's commands are kept but not offered
    BitBtn6->setVisible(false);
    BitBtn2->setVisible(false);
    outer->addLayout(buttons);
}

bool TFrm_fwk::query()
{
    // The old result is closed before the new one is tried, so a refused query cannot leave
    // earlier rows listed under the new choices.
    closeList();
    BuildingCardSelection selection;
    selection.kind = RadioButton4->isChecked() ? BuildingCardKind::Structure : BuildingCardKind::Building;
    // Both the date range and the code range are copied below whichever criterion is chosen;
    // byCode alone carries the choice.
    selection.byCode = RadioButton2->isChecked();
    selection.startDate = ui::DateText(startdate);
    selection.endDate = ui::DateText(enddate);
    selection.startCode = startcode->text();
    selection.endCode = endcode->text();
    if (!openList([&](const UnitScope &scope) { return BuildingCardRows(session(), scope, selection); }))
        return false;
    // the rows listed are of this kind: they print on its layout whatever is chosen afterwards
    m_queriedKind = selection.kind;
    return true;
}

// Each card names the unit whose card it is; a unit's line is set whenever the unit prints its
// name, and then kept.
BuildingCardUnitLines TFrm_fwk::unitLines(QHash<QString, QString> &kept) const
{
    // the units of the cards listed
    QStringList units{session().CurUnitCode, QString()};
    // Collects each unit code once, after the current unit and the empty code that are already in
    // the list. With current unit "01" and rows holding "02 ", "02" and an empty code, the trimmed
    // result is "01", "", "02". The order matters little, since every entry gets its own lookup.
    for (int row = 0; row < rowCount(); ++row) {
        const QString unit = DBGrid1->value(row, QStringLiteral("dwbm")).toString().trimmed();
        if (!units.contains(unit))
            units << unit;
    }
    // Only a line with text replaces the kept one. If unit "02" gave "X" at an earlier print and
    // gives nothing now, its cards still print "X"; a unit that has never given a line gets no
    // entry.
    for (const QString &unit : units) {
        const QString line = PrintedUnitOf(db(), unit).line();
        if (!line.isEmpty())
            kept.insert(unit, line);
    }
    // The entry for cards without a unit is set on this copy, so the substitute never enters the
    // kept lines. It takes the current unit's line, falls back to the line kept for the empty
    // code, and is an empty string when neither exists.
    BuildingCardUnitLines lines = kept;
    // a card of no unit yet is the current unit's
    lines.insert(QString(), kept.value(session().CurUnitCode, kept.value(QString())));
    return lines;
}

bool TFrm_fwk::showCards(bool stub, Output output)
{
    // The lines are looked up before the check for rows, so the kept lines are brought up to date
    // even when there is nothing to print. Cards and stubs pass different stores, and one never
    // supplies a line to the other.
    const BuildingCardUnitLines lines = unitLines(stub ? m_stubUnitLines : m_cardUnitLines);
    if (!hasRows())
        return false;
    // Only the card layout depends on the queried kind; the stub layout is the same for buildings
    // and structures.
    return showRows(stub ? BuildingCardStubLayout(lines) : BuildingCardLayout(m_queriedKind, lines), output);
}

}  // namespace quorin::buildings

#include "moc_Frm_fwk.cpp"
