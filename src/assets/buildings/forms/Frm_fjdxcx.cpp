/*
 * Finds rooms by one criterion at a time within the units chosen in the tree. Each radio button is
 * paired with its input in m_criteria, and criterion() turns the chosen position into the
 * RoomCriterion that search() passes to RoomSingleList. The tree sets m_units, which limits the
 * search; typing, Enter and the combo boxes start it. Preview and print take the open list and
 * describe it with the criterion's prefix and text.
 */
#include "assets/buildings/forms/Frm_fjdxcx.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "assets/buildings/forms/QueryFormSupport.h"
#include "assets/common/logic/CodeLists.h"
#include "core/data/Session.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::buildings {

TFrm_fjdxcx::TFrm_fjdxcx(const ui::FormContext &context, QWidget *parent)
    : assets::QueryFormBase(context, parent, QStringLiteral("Frm_fjdxcx"), QStringLiteral("房间单项查询"))
{
    build();
}

void TFrm_fjdxcx::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *body = new QSplitter(this);
    auto *tabs = new QTabWidget(body);
    TreeView2 = new ui::UnitCheckTree(tabs);
    TreeView2->setObjectName(QStringLiteral("TreeView2"));
    tabs->addTab(TreeView2, QStringLiteral("树型结构"));
    body->addWidget(tabs);

    auto *right = new QWidget(body);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto *criteria = new QGridLayout;
    rbCode = new QRadioButton(QStringLiteral("房屋编号："), right);
    rbCode->setObjectName(QStringLiteral("rbCode"));
    rbHx = new QRadioButton(QStringLiteral("房间户型："), right);
    rbHx->setObjectName(QStringLiteral("rbHx"));
    rbUse = new QRadioButton(QStringLiteral("房间用途："), right);
    rbUse->setObjectName(QStringLiteral("rbUse"));
    rbOffice = new QRadioButton(QStringLiteral("部    门："), right);
    rbOffice->setObjectName(QStringLiteral("rbOffice"));
    code = ui::NamedLineEdit("code", right);
    hx = ui::NamedChoiceBox("hx", right);
    use = ui::NamedChoiceBox("use", right);
    office = ui::NamedChoiceBox("office", right);
    criteria->addWidget(rbCode, 0, 0);
    criteria->addWidget(code, 0, 1);
    criteria->addWidget(rbHx, 0, 2);
    criteria->addWidget(hx, 0, 3);
    criteria->addWidget(rbUse, 1, 0);
    criteria->addWidget(use, 1, 1);
    criteria->addWidget(rbOffice, 1, 2);
    criteria->addWidget(office, 1, 3);
    rightLayout->addLayout(criteria);

    rightLayout->addWidget(buildList(RoomListColumns(), right), 1);
    // The grid must exist by now, so this follows buildList().
    DBGrid1->setColumnVisible(QStringLiteral("dwbm"), false);   // read for the printed unit alone
    body->addWidget(right);
    body->setStretchFactor(1, 1);
    outer->addWidget(body, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(commandButton(QStringLiteral("btnPreview"), QStringLiteral("预览"), [this] { previewList(); }));
    buttons->addWidget(commandButton(QStringLiteral("btnPrint"), QStringLiteral("打印"), [this] { printList(); }));
    buttons->addWidget(commandButton(QStringLiteral("btnExit"), QStringLiteral("退出"), [this] { close(); }));
    outer->addLayout(buttons);

    // in the order of RoomCriterion
    m_criteria = new assets::RadioCriteria(this);
    m_criteria->add(rbCode, code);
    m_criteria->add(rbHx, hx);
    m_criteria->add(rbUse, use);
    m_criteria->add(rbOffice, office);
    // Starts with the building code, position 0, so criterion() has a valid position to look up
    // from the beginning.
    m_criteria->choose(0);
    // the list follows the typing; the question about the unit waits until the operator runs the
    // search (Enter), so that no notice takes the keys that follow
    connect(code, &QLineEdit::textEdited, this, [this] { search(true); });
    connect(code, &QLineEdit::returnPressed, this, [this] { search(); });
    // activated is sent when the operator picks an entry, not when code changes the index;
    // fillLists() can therefore empty and refill the boxes without running searches.
    for (QComboBox *box : {hx, use, office})
        connect(box, &QComboBox::activated, this, [this] { search(); });
    connect(TreeView2, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { chooseUnit(item); });

    // The tree must be filled before chooseCurrentUnit(), which looks for the current unit among
    // its nodes.
    run([&] { TreeView2->setUnits(UnitRecordTree(db(), session(), session().CurUnitCode, UnitTreeStart::CurrentUnit)); });
    chooseCurrentUnit();
    fillLists();
    // The code lists are read again when the form is shown or activated, so entries changed in
    // other windows appear.
    ui::RefreshWhenShownOrActivated(this, [this] { fillLists(); });
}

void TFrm_fjdxcx::chooseCurrentUnit()
{
    const QString current = session().CurUnitCode;
    if (current.isEmpty())
        return;
    // Walks the whole tree, since the unit may sit at any depth, and stops at the first node with
    // its code. Setting the current item sends no click, so chooseUnit() is called directly; if no
    // node matches, m_units stays empty.
    for (QTreeWidgetItemIterator it(TreeView2); *it; ++it) {
        if ((*it)->data(0, ui::UnitCheckTree::CodeRole).toString() == current) {
            TreeView2->setCurrentItem(*it);
            chooseUnit(*it);
            return;
        }
    }
}

void TFrm_fjdxcx::fillLists()
{
    run([&] {
        const struct {
            QComboBox *box;
            const char16_t *list;
        } lists[] = {{hx, u"房间户型"}, {use, u"房间用途"}, {office, u"单位"}};
        for (const auto &l : lists) {
            l.box->clear();
            l.box->addItems(assets::CodeListNames(db(), QString::fromUtf16(l.list)));
            // A combo box normally selects its first entry when an empty one is filled; -1 leaves
            // nothing chosen. Each refresh therefore also drops the earlier choice.
            l.box->setCurrentIndex(-1);
        }
    });
}

RoomCriterion TFrm_fjdxcx::criterion() const
{
    // Must keep the order of the add() calls in build(): rbUse is added third, so chosen() gives 2
    // and order[2] is RoomUse. A new criterion needs its place in both.
    static const RoomCriterion order[] = {RoomCriterion::HouseCode, RoomCriterion::RoomType, RoomCriterion::RoomUse,
                                          RoomCriterion::Department};
    return order[m_criteria->chosen()];
}

void TFrm_fjdxcx::chooseUnit(QTreeWidgetItem *item)
{
    if (!item)
        return;
    m_units = TreeView2->chooseUnit(item);
    // The clicked unit is also written to the session, where code outside this form can read it;
    // m_units holds the wider list with the units below.
    session().SelUnitCode = item->data(0, ui::UnitCheckTree::CodeRole).toString();
}

bool TFrm_fjdxcx::search(bool quiet)
{
    // the rooms of the units chosen in the tree
    const QString value = m_criteria->chosenText();
    // Closing the list rather than leaving it keeps rows of an earlier search from standing under
    // newly typed text.
    if (quiet && m_units.isEmpty()) {
        closeList();
        return false;
    }
    // The criterion is looked up when the lambda runs, while the text was taken before; the lambda
    // refers to that local text and must run before search() returns.
    return openList([&](const UnitScope &scope) { return RoomSingleList(scope, criterion(), value, m_units); });
}

bool TFrm_fjdxcx::previewList()
{
    // The description joins the criterion's prefix and its input text; the last argument is what
    // separates preview (false) from print (true).
    return ShowRoomList(this, listModel(), false, RoomCriterionPrefix(criterion()) + m_criteria->chosenText(), false);
}

bool TFrm_fjdxcx::printList()
{
    return ShowRoomList(this, listModel(), false, RoomCriterionPrefix(criterion()) + m_criteria->chosenText(), true);
}

}  // namespace quorin::buildings

#include "moc_Frm_fjdxcx.cpp"
