#include "assets/buildings/forms/Frm_fjdxcx.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "assets/buildings/forms/QueryFormSupport.h"
#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::buildings {

TFrm_fjdxcx::TFrm_fjdxcx(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(QStringLiteral("Frm_fjdxcx"));
    setWindowTitle(QStringLiteral("房间单项查询"));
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

    DBGrid1 = new ui::DataGrid(right);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_model = new ui::SqlGridModel(DBGrid1);
    SetRoomListCaptions(m_model);
    DBGrid1->setModel(m_model);
    rightLayout->addWidget(DBGrid1, 1);
    body->addWidget(right);
    body->setStretchFactor(1, 1);
    outer->addWidget(body, 1);
    setMainList(DBGrid1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *previewButton = ui::CommandButton(QStringLiteral("btnPreview"), QStringLiteral("预览"), this);
    QPushButton *printButton = ui::CommandButton(QStringLiteral("btnPrint"), QStringLiteral("打印"), this);
    QPushButton *exit = ui::CommandButton(QStringLiteral("btnExit"), QStringLiteral("退出"), this);
    buttons->addWidget(previewButton);
    buttons->addWidget(printButton);
    buttons->addWidget(exit);
    outer->addLayout(buttons);

    rbCode->setChecked(true);
    chooseCriterion();
    for (QRadioButton *r : {rbCode, rbHx, rbUse, rbOffice})
        connect(r, &QRadioButton::clicked, this, &TFrm_fjdxcx::chooseCriterion);
    connect(code, &QLineEdit::textEdited, this, [this] { search(); });
    for (QComboBox *box : {hx, use, office})
        connect(box, &QComboBox::activated, this, [this] { search(); });
    connect(TreeView2, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { chooseUnit(item); });
    connect(previewButton, &QPushButton::clicked, this, &TFrm_fjdxcx::previewList);
    connect(printButton, &QPushButton::clicked, this, &TFrm_fjdxcx::printList);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);

    run([&] { TreeView2->setUnits(UnitRecordTree(db(), session(), session().CurUnitCode, UnitTreeStart::CurrentUnit)); });
    fillLists();
    ui::RefreshWhenShownOrActivated(this, [this] { fillLists(); });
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
            l.box->addItems(data().codeListNames(QString::fromUtf16(l.list)));
            l.box->setCurrentIndex(-1);
        }
    });
}

void TFrm_fjdxcx::chooseCriterion()
{
    code->setEnabled(rbCode->isChecked());
    hx->setEnabled(rbHx->isChecked());
    use->setEnabled(rbUse->isChecked());
    office->setEnabled(rbOffice->isChecked());
    QWidget *input = rbCode->isChecked() ? static_cast<QWidget *>(code)
                     : rbHx->isChecked() ? static_cast<QWidget *>(hx)
                     : rbUse->isChecked() ? static_cast<QWidget *>(use)
                                          : static_cast<QWidget *>(office);
    input->setFocus();
}

RoomCriterion TFrm_fjdxcx::criterion() const
{
    if (rbHx->isChecked())
        return RoomCriterion::RoomType;
    if (rbUse->isChecked())
        return RoomCriterion::RoomUse;
    if (rbOffice->isChecked())
        return RoomCriterion::Department;
    return RoomCriterion::HouseCode;
}

QString TFrm_fjdxcx::criterionText() const
{
    switch (criterion()) {
    case RoomCriterion::RoomType:
        return hx->currentText();
    case RoomCriterion::RoomUse:
        return use->currentText();
    case RoomCriterion::Department:
        return office->currentText();
    case RoomCriterion::HouseCode:
        break;
    }
    return code->text();
}

void TFrm_fjdxcx::chooseUnit(QTreeWidgetItem *item)
{
    if (!item)
        return;
    m_units = TreeView2->chooseUnit(item);
    session().SelUnitCode = item->data(0, ui::UnitCheckTree::CodeRole).toString();
}

bool TFrm_fjdxcx::search()
{
    const QString value = criterionText();
    ListQuery list;
    if (!run([&] { list = RoomSingleList(unitScopeWithSubunits(), criterion(), value, m_units); }))
        return false;
    return run([&] { m_model->setQuery(db(), list.sql, list.params); });
}

bool TFrm_fjdxcx::previewList()
{
    return ShowRoomList(this, m_model, false, RoomCriterionPrefix(criterion()) + criterionText(), false);
}

bool TFrm_fjdxcx::printList()
{
    return ShowRoomList(this, m_model, false, RoomCriterionPrefix(criterion()) + criterionText(), true);
}

}  // namespace quorin::buildings
