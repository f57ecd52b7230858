/*
 * Lists units from one shared query in a grid and replaces the rows as the user searches by name
 * or moves a level up or down. The handlers only gather the text or the current row's codes and
 * hand them, with m_list, to the functions of UnreportedUnits. Whenever m_list reports a reset,
 * the grid is narrowed again to the columns of ListColumns(), which also supplies captions and
 * widths.
 */
#include "workbench/forms/Frm_gdqcdbwb.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SharedQueryModel.h"
#include "workbench/logic/UnreportedUnits.h"

namespace quorin::workbench {

using namespace Qt::StringLiterals;

namespace {

// The list's rows, a summary unit's in red.
class UnreportedUnitModel : public ui::SharedQueryModel {
public:
    using SharedQueryModel::SharedQueryModel;
    // Colours the text of the whole row, as the test reads the row's wbtype whatever column is
    // asked for. The field is looked up first, so a result without it is simply shown uncoloured;
    // other roles go to the base class.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::ForegroundRole && index.isValid() && fields().contains(u"wbtype"_s)
            && rawValue(index.row(), fields().indexOf(u"wbtype"_s)).toString().trimmed() == u"汇总"_s)
            return QColor(Qt::red);
        return SharedQueryModel::data(index, role);
    }
};

// Field, caption and base width; the order here is the order passed to showOnlyFields().
const QList<std::tuple<QString, QString, int>> &ListColumns()
{
    static const QList<std::tuple<QString, QString, int>> columns = {
        {u"dwdm"_s, u"单位代码"_s, 54},  {u"a1"_s, u"单位名称"_s, 172}, {u"a2"_s, u"单位负责人"_s, 68},
        {u"a3"_s, u"财务负责人"_s, 68},  {u"d5"_s, u"填报人"_s, 66},    {u"a6"_s, u"联系电话"_s, 102},
        {u"d4"_s, u"联系地址"_s, 108},   {u"remark1"_s, u"备注1"_s, 87},    {u"wbbz"_s, u"标志"_s, 28},
        {u"wbnum1"_s, u"未报数"_s, 48}};
    return columns;
}

}  // namespace

Tfrm_gdqcdbwb::Tfrm_gdqcdbwb(const ui::FormContext &context, QWidget *parent)
    : ui::Form(context, parent), m_list(u"temp_dw"_s, u"zcgl"_s, db())
{
    setObjectName(u"frm_gdqcdbwb"_s);
    setWindowTitle(u"清查对比未报单位"_s);
    auto *outer = new QVBoxLayout(this);
    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    auto *layout = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(u"单位名称："_s, page));
    Edit2 = ui::NamedLineEdit("Edit2", page);
    top->addWidget(Edit2, 1);
    QPushButton *find = ui::CommandButton(u"Button7"_s, u"查  询"_s, page);
    QPushButton *up = ui::CommandButton(u"BitBtn6"_s, u"上级"_s, page);
    QPushButton *down = ui::CommandButton(u"BitBtn7"_s, u"下级"_s, page);
    for (QPushButton *b : {find, up, down})
        top->addWidget(b);
    layout->addLayout(top);
    DBGrid3 = new ui::DataGrid(page);
    DBGrid3->setObjectName(u"DBGrid3"_s);
    auto *model = new UnreportedUnitModel(m_list, DBGrid3);
    QHash<QString, QString> captions;
    for (const auto &[field, caption, width] : ListColumns())
        captions.insert(field, caption);
    model->setCaptions(captions);
    DBGrid3->setModel(model);
    layout->addWidget(DBGrid3, 1);
    tabs->addTab(page, u"树形结构"_s);
    outer->addWidget(tabs, 1);
    setMainList(DBGrid3);
    resize(900, 600);

    connect(find, &QPushButton::clicked, this, &Tfrm_gdqcdbwb::findUnits);
    connect(Edit2, &QLineEdit::returnPressed, this, &Tfrm_gdqcdbwb::findUnits);
    connect(up, &QPushButton::clicked, this, &Tfrm_gdqcdbwb::goUp);
    connect(down, &QPushButton::clicked, this, &Tfrm_gdqcdbwb::goDown);
    // Connected before the first open below, so that load can be laid out as well. A field the
    // result lacks is skipped, and widths grow by half in whole numbers: 87 gives 261 / 2 = 130.
    connect(&m_list, &SharedQuery::reset, this, [this] {
        QStringList shown;
        for (const auto &[field, caption, width] : ListColumns())
            if (DBGrid3->columnOf(field) >= 0) {
                shown << field;
                DBGrid3->setColumnWidth(field, width * 3 / 2);
            }
        DBGrid3->showOnlyFields(shown);
    });
    run([&] { OpenUnreportedUnits(m_list, session()); });
}

void Tfrm_gdqcdbwb::findUnits()
{
    const QString text = Edit2->text();
    run([&] { FindUnreportedUnits(m_list, session(), text); });
}

void Tfrm_gdqcdbwb::goDown()
{
    // Without a current row there is no unit to start from, so the call does nothing.
    if (!m_list.isOpen() || DBGrid3->currentRow() < 0)
        return;
    const QString code = DBGrid3->currentValue(u"dwdm"_s).toString();
    run([&] { UnreportedUnitsBelow(m_list, session(), code); });
}

void Tfrm_gdqcdbwb::goUp()
{
    if (!m_list.isOpen() || DBGrid3->currentRow() < 0)
        return;
    const QString code = DBGrid3->currentValue(u"dwdm"_s).toString();
    // Both codes are read before the call, which is given the very list they come from.
    const QString parent = DBGrid3->currentValue(u"updwdm"_s).toString();
    run([&] { UnreportedUnitsAbove(m_list, session(), code, parent); });
}

}  // namespace quorin::workbench

#include "moc_Frm_gdqcdbwb.cpp"
