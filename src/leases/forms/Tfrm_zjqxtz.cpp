/*
 * Moves the payment deadlines of one lease document's open rent items. Control runs in a fixed
 * chain: a double click in the unit tree fills the number box, choosing a number loads the items
 * into the grid, and saving sends the ticked rows. m_document and m_loaded always describe the
 * items in the grid, not the current choice in the boxes, and a save works from them. Changing the
 * unit therefore leaves the grid and its document in place until another number is chosen.
 */
#include "leases/forms/Tfrm_zjqxtz.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/util/Text.h"
#include "leases/logic/Deadlines.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/TickGrid.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::leases {

namespace {

using namespace Qt::StringLiterals;

// The grid's columns after the tick: the item's id, its deadline (typed over), state, rent, remark
// and asset name.
enum DeadlineColumn { kIdColumn = 1, kDeadlineColumn = 2 };

}  // namespace

Tfrm_zjqxtz::Tfrm_zjqxtz(const ui::FormContext &context, QWidget *parent)
    : ui::Form(context, parent)
{
    setObjectName(u"frm_zjqxtz"_s);
    setWindowTitle(u"缴款期限调整"_s);

    auto *top = new QHBoxLayout;
    auto *unitLabel = new QLabel(u"产权单位："_s, this);
    cqbm = ui::NamedLineEdit("cqbm", this);
    // Read-only because the unit has to come from the tree: chooseUnit() writes the name here and
    // fills the numbers for it in the same step.
    cqbm->setReadOnly(true);
    auto *treeButton = new QToolButton(this);
    treeButton->setObjectName(u"cqbmButton"_s);
    treeButton->setText(u"…"_s);
    auto *numberLabel = new QLabel(u"单据号："_s, this);
    djh = ui::NamedChoiceBox("djh", this);
    djh->setMinimumContentsLength(14);
    unitLabel->setBuddy(cqbm);
    numberLabel->setBuddy(djh);
    top->addWidget(unitLabel);
    top->addWidget(cqbm, 2);
    top->addWidget(treeButton);
    top->addSpacing(12);
    top->addWidget(numberLabel);
    top->addWidget(djh, 1);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(u"Panel1"_s);
    auto *panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    TreeView1 = new ui::UnitCheckTree(Panel1);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->setCheckable(false);
    TreeView1->setHeaderHidden(true);
    // room for a unit's name beside its code
    TreeView1->setMinimumWidth(TreeView1->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 20);
    panelLayout->addWidget(TreeView1);
    Panel1->hide();

    SGrid1 = new ui::TickGrid({u" 选 择"_s, u"租赁项目"_s, u"交款期限"_s, u"状况"_s, u"租金"_s, u"备注"_s, u"资产名称"_s}, this);
    SGrid1->setObjectName(u"SGrid1"_s);
    SGrid1->setColumnKeys(kDeadlineColumn, ui::TickColumnKeys::any());
    // the clerk ticks an item and then types its deadline: a tick chooses what is saved
    SGrid1->setTickedRowsTakeEdits(true);
    SGrid1->horizontalHeader()->setStretchLastSection(true);
    SGrid1->setColumnWidth(0, SGrid1->fontMetrics().horizontalAdvance(u" 选 择 "_s));
    setMainList(SGrid1);

    auto *hints = new QVBoxLayout;
    for (const QString &hint : {u"友情提示：1、请先查询出要修改缴款期限的单据号"_s,
                                u"2、打击选中要修改的记录后直接在缴款期限手工修改，日期格式为：yyyy-mm-dd"_s,
                                u"3、修改完后，直接保存。重新刷新单据号即可"_s})
        hints->addWidget(new QLabel(hint, this));

    auto *buttons = new QHBoxLayout;
    QPushButton *saveButton = ui::CommandButton(u"Button1"_s, u"保  存"_s, this);
    QPushButton *quit = ui::CommandButton(u"Button2"_s, u"退  出"_s, this);
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(quit);

    auto *middle = new QHBoxLayout;
    middle->addWidget(Panel1, 1);
    middle->addWidget(SGrid1, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(hints);
    layout->addLayout(buttons);

    // the grid's columns side by side
    resize(860, 600);
    bindField(u"jkqx"_s, SGrid1);
    connect(treeButton, &QToolButton::clicked, this, [this] { Panel1->setVisible(!Panel1->isVisible()); });
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, &Tfrm_zjqxtz::chooseUnit);
    // textActivated() fires for a choice by the user and not for changes made in code. Clearing
    // and refilling the box in chooseUnit(), or resetting it after a save, thus loads no document.
    connect(djh, &QComboBox::textActivated, this, &Tfrm_zjqxtz::chooseDocument);
    connect(saveButton, &QPushButton::clicked, this, &Tfrm_zjqxtz::save);
    connect(quit, &QPushButton::clicked, this, &Tfrm_zjqxtz::reject);
    // Escape and "退  出" ask before dropping deadlines typed and not saved
    trackTypedData(SGrid1);

    // the own unit with every unit below it
    run([this] {
        // An empty code means that no working unit was found. The tree then gets no node at all
        // instead of a blank one.
        const UnitTreeNode own = OperatorWorkingTree(db(), session());
        TreeView1->setUnits(own.code.isEmpty() ? QList<UnitTreeNode>() : QList<UnitTreeNode>{own});
    });
}

void Tfrm_zjqxtz::chooseUnit(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const QString code = item->data(0, ui::UnitCheckTree::CodeRole).toString();
    QString name;
    QStringList numbers;
    // the unit's own name, as the documents name their owning unit (no level code after it)
    const bool listed = run([&] {
        // An unknown code gives an empty name. A longer name is cut to its first 100 characters,
        // and the cut name is the one the documents are searched by.
        name = KnownUnitName(db(), code).value_or(QString()).left(100);
        numbers = LeaseNumbersOfOwningUnit(db(), unitScopeOfVisibleUnits(), name);
    });
    if (!listed)
        return;
    cqbm->setText(name);
    Panel1->hide();
    djh->clear();
    djh->addItems(numbers);
    // addItems() would leave the first number selected. Index -1 shows that none is chosen yet, so
    // that picking the first one is a real choice.
    djh->setCurrentIndex(-1);
}

void Tfrm_zjqxtz::chooseDocument(const QString &number)
{
    QList<QVariantMap> items;
    if (!run([&] { items = OpenRentItems(db(), unitScopeOfVisibleUnits(), number); }))
        return;
    // Set together and only after a successful load, because save() sends the document number and
    // the loaded items along with the rows of the grid.
    m_document = number;
    m_loaded = items;
    QList<QStringList> rows;
    // The six values fill the columns after the tick, so id lands in column 1 and jkqx in column
    // 2, as kIdColumn and kDeadlineColumn expect.
    for (const QVariantMap &item : items)
        rows << QStringList{item.value(u"id"_s).toString(), item.value(u"jkqx"_s).toString(),
                            item.value(u"start"_s).toString(), NumberText(item.value(u"price"_s).toDouble()),
                            item.value(u"bz"_s).toString(), item.value(u"name"_s).toString()};
    SGrid1->setRows(rows);
    // Refilling the grid is not typing: the new items start out with nothing to lose on closing.
    typedDataSaved();
}

void Tfrm_zjqxtz::save()
{
    DeadlineRequest request{m_document, m_loaded, {}};
    const QList<int> ticked = SGrid1->tickedRows();
    // Items are numbered from 1 in the request, so grid row 0 goes out as 1. Rows with a typed
    // deadline but no tick are left out.
    for (int row : ticked)
        request.moves << DeadlineMove{row + 1, SGrid1->text(row, kIdColumn), SGrid1->text(row, kDeadlineColumn)};
    QList<QVariantMap> stored;
    // The move is tried first and the rows are examined only after it has failed. If every ticked
    // deadline reads as a date, the failure had another cause and the cursor stays where it is.
    if (!run([&] { stored = MoveDeadlines(db(), unitScopeOfVisibleUnits(), request); })) {
        // the first row whose deadline is no date is the one to type again
        for (int row : ticked)
            if (!TypedDeadline(SGrid1->text(row, kDeadlineColumn))) {
                SGrid1->setCurrentCell(row, kDeadlineColumn);
                break;
            }
        return;
    }
    // The stored rows replace the loaded ones, so a second save from the same grid starts from
    // what the first one wrote.
    m_loaded = stored;
    typedDataSaved();
    inform(u"修改完成！请重新更新"_s);
    // the grid keeps what it shows until a document is chosen again
    djh->setCurrentIndex(-1);
}

}  // namespace quorin::leases

#include "moc_Tfrm_zjqxtz.cpp"
