/*
 * Runs a query window in which one of six radio buttons picks the criterion and the input beside
 * it supplies the text. Enter in a line edit or a choice in a combo box starts search(), which
 * lists the matching cards, shows their totals in the status bar and keeps the selection it used
 * in m_listed. Preview and print build their document from m_listed, so they need a search that
 * found rows. The two choosers are filled again when the window is shown or activated, and
 * m_refilling keeps that from starting searches.
 */
#include "assets/buildings/forms/Frm_fwdxcx.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include "assets/buildings/forms/QueryFormSupport.h"
#include "assets/buildings/logic/HouseCodeLists.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::buildings {

namespace {

assets::ListColumns houseQueryColumns()
{
    return HouseListColumns() + assets::ListColumns{{QStringLiteral("code"), QStringLiteral("编号")},
                                                    {QStringLiteral("name"), QStringLiteral("名称")},
                                                    {QStringLiteral("structure"), QStringLiteral("结构")},
                                                    {QStringLiteral("housecard"), QStringLiteral("房产证号/建置宗地")},
                                                    {QStringLiteral("total"), QStringLiteral("总造价")},
                                                    {QStringLiteral("field1"), QStringLiteral("二级单位")}};
}

}  // namespace

TFrm_fwdxcx::TFrm_fwdxcx(const ui::FormContext &context, QWidget *parent)
    : assets::QueryFormBase(context, parent, QStringLiteral("Frm_fwdxcx"), QStringLiteral("房屋及构筑物单项查询"))
{
    // the list keeps to the current unit's cards, the unit its printed page names
    setReach(assets::ListReach::CurrentUnit);
    build();
    ui::RefreshWhenShownOrActivated(this, [this] { refillLists(); });
}

void TFrm_fwdxcx::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *criteria = new QGridLayout;
    code = ui::NamedLineEdit("code", this);
    ename = ui::NamedLineEdit("ename", this);
    use = ui::NamedChoiceBox("use", this);
    office = ui::NamedChoiceBox("office", this);
    voucher = ui::NamedLineEdit("voucher", this);
    optiondate = ui::NamedLineEdit("optiondate", this);
    const QList<QWidget *> inputs{code, ename, use, office, voucher, optiondate};
    const QStringList captions{QStringLiteral("编  号："),   QStringLiteral("名  称："), QStringLiteral("用  途："),
                               QStringLiteral("使用部门："), QStringLiteral("凭 证 号："), QStringLiteral("登记日期：")};
    m_criteria = new assets::RadioCriteria(this);
    // Captions and inputs are paired by index, and selection() turns the chosen index into a
    // HouseCriterion, so both lists must keep the order of that enum. Index 3, for example,
    // becomes RadioButton4 in grid row 1, with its radio in column 2 and its input in column 3.
    for (int i = 0; i < captions.size(); ++i) {
        auto *radio = new QRadioButton(captions.at(i), this);
        radio->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        // Without the filter eventFilter() would not see the radio gain focus, and the old list
        // would stay open under a new criterion.
        radio->installEventFilter(this);
        m_criteria->add(radio, inputs.at(i));
        // two criteria to a line
        criteria->addWidget(radio, i / 2, (i % 2) * 2);
        criteria->addWidget(inputs.at(i), i / 2, (i % 2) * 2 + 1);
    }
    radios = m_criteria->radios();
    outer->addLayout(criteria);
    outer->addWidget(buildList(houseQueryColumns(), this), 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(commandButton(QStringLiteral("SpeedButton1"), QStringLiteral("预览"), [this] { previewList(); }));
    buttons->addWidget(commandButton(QStringLiteral("SpeedButton2"), QStringLiteral("打印"), [this] { printList(); }));
    buttons->addWidget(commandButton(QStringLiteral("SpeedButton3"), QStringLiteral("退出"), [this] { close(); }));
    outer->addLayout(buttons);
    StB_sbgl = new QStatusBar(this);
    StB_sbgl->setObjectName(QStringLiteral("StB_sbgl"));
    StB_sbgl->setSizeGripEnabled(false);
    outer->addWidget(StB_sbgl);

    for (QLineEdit *edit : {code, ename, voucher, optiondate})
        connect(edit, &QLineEdit::returnPressed, this, &TFrm_fwdxcx::search);
    for (QComboBox *box : {use, office}) {
        // Index -1 means that nothing is chosen, as after a refill, and starts no search.
        connect(box, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (!m_refilling && index >= 0)
                search();
        });
    }
    m_criteria->choose(0, false);
}

void TFrm_fwdxcx::refillLists()
{
    // refilling clears the choice shown; it starts no search
    m_refilling = true;
    // Both fills share one step: when reading the departments throws, the use list is not filled
    // either.
    run([this] {
        ui::FillChooser(office, QueryDepartmentEntries(db()));
        ui::FillChooser(use, HouseChooserNames(db(), HouseCodeList::Use));
    });
    office->setCurrentIndex(-1);
    use->setCurrentIndex(-1);
    m_refilling = false;
}

bool TFrm_fwdxcx::eventFilter(QObject *watched, QEvent *event)
{
    // entering a criterion empties the list; the status bar keeps the last totals
    if (event->type() == QEvent::FocusIn && radios.contains(qobject_cast<QRadioButton *>(watched)))
        closeList();
    // The event is passed on, so the radio button still takes the focus after the list is closed.
    return assets::QueryFormBase::eventFilter(watched, event);
}

HouseQuerySelection TFrm_fwdxcx::selection() const
{
    return {HouseCriterion(m_criteria->chosen()), m_criteria->chosenText()};
}

bool TFrm_fwdxcx::search()
{
    // The selection is read once, so that the list, the totals and the later printout all rest on
    // the same criterion even if the inputs change in between.
    const HouseQuerySelection chosen = selection();
    if (!openList([&](const UnitScope &scope) { return HouseSingleQueryCards(session(), scope, chosen); }))
        return false;
    // Set only once the list is open and before the totals are read: a failure of the totals makes
    // search() return false, but the cards listed can still be printed.
    m_listed = chosen;
    return run([&] { StB_sbgl->showMessage(HouseQueryStatusText(HouseSingleQueryTotals(db(), session(), unitScope(), chosen))); });
}

bool TFrm_fwdxcx::showList(const QString &conditionLine, Output output)
{
    // an unnamed unit keeps the label read before
    unitLine(m_unitLabel);
    if (!hasRows())
        return false;
    report::LaidOutDocument document;
    // The document is read from the database again with the criterion of the list; text typed
    // since the last search does not change which cards it asks for.
    if (!run([&] { document = HouseSingleQueryDocument(db(), session(), unitScope(), m_listed, conditionLine, m_unitLabel); }))
        return false;
    return showDocument(document, output);
}

bool TFrm_fwdxcx::previewList()
{
    return showList({}, Output::Preview);
}

bool TFrm_fwdxcx::printList()
{
    // the rows are the listed ones; the condition line reads the input as it stands now
    return showList(HouseQueryConditionLine(selection()), Output::Printer);
}

}  // namespace quorin::buildings

#include "moc_Frm_fwdxcx.cpp"
