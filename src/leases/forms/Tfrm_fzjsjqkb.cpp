/*
 * Fills in a monthly lease report form for rent due and received. The frame built here gives the
 * base its columns and captions, and the overrides supply the unit, the counting and the preview.
 * A clicked unit is stored outside the form, count() reads it together with the year, month and
 * basis, and the result goes to m_table and the list. The preview is made from m_table.
 */
#include "leases/forms/Tfrm_fzjsjqkb.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include "ui/units/UnitFigures.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

namespace {

// The unit clicked last in the form's unit list: chosen for the rest of the program's run.
QString &CollectionTableUnit()
{
    static QString code;
    return code;
}

// A free function because the base constructor needs the frame before this class's own members
// exist.
LeaseReportFrame CollectionTableFrame()
{
    LeaseReportFrame frame;
    frame.monthly = true;
    frame.columns = {{u"address"_s, u"地  址"_s},
                     {u"czkh"_s, u"承租客户"_s},
                     {u"hth"_s, u"合同号"_s},
                     {u"czqq"_s, u"承租期限"_s},
                     {u"sqzfw"_s, u"面积（平方米）"_s},
                     {u"sysy"_s, u"年初欠款数"_s},
                     {u"sbys"_s, u"本年应收租金|本月数"_s},
                     {u"slj"_s, u"本年应收租金|累计数"_s},
                     {u"ssbys"_s, u"本年已收租金|本月数"_s},
                     {u"sslj"_s, u"本年已收租金|累计数"_s},
                     {u"hjlj"_s, u"年末未收"_s}};
    frame.summed = {u"sysy"_s, u"sbys"_s, u"slj"_s, u"ssbys"_s, u"sslj"_s, u"hjlj"_s};
    // The area is a figure but is not added up, so figures is summed plus one: 7 of the 11
    // columns. summed has to be filled first.
    frame.figures = QStringList{u"sqzfw"_s} + frame.summed;
    frame.footer = u"      合  计:"_s;
    frame.printCaption = u"打印浏览"_s;
    frame.closeCaption = u"退   出"_s;
    return frame;
}

}  // namespace

Tfrm_fzjsjqkb::Tfrm_fzjsjqkb(const ui::FormContext &context, QWidget *parent)
    : LeaseReportForm(context, parent, CollectionTableFrame())
{
    setObjectName(u"frm_fzjsjqkb"_s);
    setWindowTitle(u"房屋租赁及租金收缴情况表"_s);
    // the unit of the amounts stands beside the month
    criteria()->insertWidget(criteria()->indexOf(ComboBox2) + 1, new QLabel(u"金额单位：元"_s, this));
}

// Gives a newly opened form the unit clicked in an earlier one.
QString Tfrm_fzjsjqkb::keptUnit() const
{
    return CollectionTableUnit();
}

void Tfrm_fzjsjqkb::unitClicked(const QString &unitCode)
{
    CollectionTableUnit() = unitCode;
}

void Tfrm_fzjsjqkb::count()
{
    RentCollectionRequest request;
    request.unitCode = CollectionTableUnit();
    // toInt() gives 0 for a text that is not a number.
    request.year = year().toInt();
    request.month = month().toInt();
    request.basis = basis();
    RentCollectionTable table;
    // Hands over the run kept from the count before. When this fails, m_table and the list keep
    // the earlier result.
    if (!run([&] { table = RunRentCollectionTable(db(), session(), unitScopeOfVisibleUnits(), request, reportRun()); }))
        return;
    // Stored back so that the next count passes on this run.
    reportRun() = table.run;
    m_table = table;
    showLines(RentCollectionList(lines()));
    inform(u"统计完成！"_s);
}

void Tfrm_fzjsjqkb::printReport()
{
    // nothing counted yet, or the lines of a unit no longer chosen: no period to print
    if (m_table.monthText.isEmpty() || !figures->shownOrAsk())
        return;
    // m_table carries its own unit and month, so changing the month boxes after counting does not
    // alter the sheet.
    preview(RentCollectionDocument(m_table));
}

}  // namespace quorin::leases

#include "moc_Tfrm_fzjsjqkb.cpp"
