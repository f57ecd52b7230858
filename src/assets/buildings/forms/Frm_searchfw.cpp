/*
 * Puts together a search window in code and turns its inputs into one query. The constructor calls
 * build, which creates the inputs and connects the buttons; search then gathers the inputs into
 * criteria, runs them and closes the form only on success, leaving the outcome in m_result. The
 * class picker is a side path of three steps: showClassChoice, showClassTree, classChosen. It ends
 * by writing a code into classifyno, which search reads like typed text.
 */
#include "assets/buildings/forms/Frm_searchfw.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "assets/buildings/logic/BuildingSearch.h"
#include "assets/common/logic/CodeLists.h"
#include "core/data/DataModule.h"
#include "ui/forms/Widgets.h"

namespace quorin::buildings {

namespace {

// Builds a tree from a flat list in which each parent stands before its children and depth counts
// from 0. The branch list holds the path to the node added last. With depths 0, 1, 1 the third
// node cuts the branch from two entries to one and so becomes a second child of the first.
QTreeWidget *searchfwClassTree(const char *name, const QList<ClassPickerNode> &nodes, QWidget *parent)
{
    auto *tree = new QTreeWidget(parent);
    tree->setObjectName(QString::fromLatin1(name));
    tree->setHeaderHidden(true);
    QList<QTreeWidgetItem *> branch;
    for (const ClassPickerNode &node : nodes) {
        // What is left after the cut ends in the node's parent; depth 0 empties the branch and
        // gives a top-level item.
        while (branch.size() > node.depth)
            branch.removeLast();
        auto *item = branch.isEmpty() ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(branch.last());
        item->setText(0, node.text);
        // The code travels in the user role beside the displayed text; classChosen reads it back
        // from there.
        item->setData(0, Qt::UserRole, node.code);
        branch << item;
    }
    tree->expandAll();
    tree->hide();
    return tree;
}

}  // namespace

Tfrm_searchfw::Tfrm_searchfw(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(QStringLiteral("frm_searchfw"));
    setWindowTitle(QStringLiteral("查询--房屋（构筑物）类数据"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    build();
}

void Tfrm_searchfw::build()
{
    auto *outer = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *grid = new QGridLayout;
    classifyno = ui::NamedLineEdit("classifyno", this);
    QPushButton *picker = ui::CommandButton(QStringLiteral("SpeedButton1"), QStringLiteral("..."), this);
    code = ui::NamedLineEdit("code", this);
    edname = ui::NamedLineEdit("edname", this);
    office = ui::NamedComboBox("office", this, SearchDepartmentEntries(db()));
    cb_office2 = ui::NamedComboBox("cb_office2", this, assets::CodeListNames(db(), QStringLiteral("二级部门")));
    startdate = ui::NamedLineEdit("startdate", this);
    enddate = ui::NamedLineEdit("enddate", this);
    // A combo box filled with entries selects the first one by itself, which would act as a
    // criterion nobody chose.
    for (QComboBox *box : {office, cb_office2})
        box->setCurrentIndex(-1);
    int row = 0;
    // Captures row by reference and moves it on after each line. The input spans columns 1 to 3,
    // the width that the class row and the date row divide among several widgets.
    auto line = [&](const QString &caption, QWidget *input) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(input, row++, 1, 1, 3);
    };
    grid->addWidget(new QLabel(QStringLiteral("分 类 号："), this), row, 0);
    grid->addWidget(classifyno, row, 1, 1, 2);
    grid->addWidget(picker, row++, 3);
    line(QStringLiteral("房屋编号："), code);
    line(QStringLiteral("房屋名称："), edname);
    line(QStringLiteral("所属部门："), office);
    line(QStringLiteral("二级单位："), cb_office2);
    grid->addWidget(new QLabel(QStringLiteral("登记时间："), this), row, 0);
    grid->addWidget(startdate, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("至"), this), row, 2);
    grid->addWidget(enddate, row++, 3);
    left->addLayout(grid);

    auto *orders = new QGroupBox(QStringLiteral("结果排序："), this);
    auto *orderLayout = new QHBoxLayout(orders);
    RadioButton1 = new QRadioButton(QStringLiteral("编号"), orders);
    RadioButton2 = new QRadioButton(QStringLiteral("分类号"), orders);
    RadioButton3 = new QRadioButton(QStringLiteral("所属部门"), orders);
    RadioButton4 = new QRadioButton(QStringLiteral("登记时间"), orders);
    int n = 1;
    for (QRadioButton *b : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) {
        b->setObjectName(QStringLiteral("RadioButton%1").arg(n++));
        orderLayout->addWidget(b);
    }
    // One order is checked from the start, so the group is never without a choice.
    RadioButton1->setChecked(true);
    left->addWidget(orders);

    auto *buttons = new QHBoxLayout;
    QPushButton *find = ui::CommandButton(QStringLiteral("BitBtn1"), QStringLiteral("开始查询"), this);
    QPushButton *fresh = ui::CommandButton(QStringLiteral("BitBtn2"), QStringLiteral("新搜索"), this);
    QPushButton *exit = ui::CommandButton(QStringLiteral("BitBtn3"), QStringLiteral("退出"), this);
    for (QPushButton *b : {find, fresh, exit})
        buttons->addWidget(b);
    left->addLayout(buttons);
    left->addStretch(1);
    outer->addLayout(left);

    // the class picker: a choice of kind, then that kind's tree
    auto *pickerColumn = new QVBoxLayout;
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *choice = new QHBoxLayout(Panel1);
    QPushButton *buildings = ui::CommandButton(QStringLiteral("Button_fw"), QStringLiteral("房屋"), Panel1);
    QPushButton *structures = ui::CommandButton(QStringLiteral("Button_gzw"), QStringLiteral("构筑物"), Panel1);
    choice->addWidget(buildings);
    choice->addWidget(structures);
    Panel1->hide();
    pickerColumn->addWidget(Panel1);
    TreeView1 = searchfwClassTree("TreeView1", ClassPickerNodes(db(), false), this);
    TreeView2 = searchfwClassTree("TreeView2", ClassPickerNodes(db(), true), this);
    pickerColumn->addWidget(TreeView1, 1);
    pickerColumn->addWidget(TreeView2, 1);
    outer->addLayout(pickerColumn, 1);

    // Ties the two date inputs to the names under which a refusal can point at them.
    bindField(QStringLiteral("startdate"), startdate);
    bindField(QStringLiteral("enddate"), enddate);
    connect(picker, &QPushButton::clicked, this, &Tfrm_searchfw::showClassChoice);
    connect(buildings, &QPushButton::clicked, this, [this] { showClassTree(false); });
    connect(structures, &QPushButton::clicked, this, [this] { showClassTree(true); });
    // Each connection captures its own tree, so classChosen hides the one that was double-clicked.
    for (QTreeWidget *tree : {TreeView1, TreeView2})
        connect(tree, &QTreeWidget::itemDoubleClicked, this, [this, tree](QTreeWidgetItem *item) { classChosen(tree, item); });
    connect(find, &QPushButton::clicked, this, &Tfrm_searchfw::search);
    connect(fresh, &QPushButton::clicked, this, &Tfrm_searchfw::clearCriteria);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
}

// The dates are trimmed here, while the other criteria are handed over as they stand in the
// inputs. When run returns false the form stays open and the inputs keep their contents for
// another try.
bool Tfrm_searchfw::search()
{
    BuildingSearchCriteria criteria;
    criteria.classifyno = classifyno->text();
    criteria.code = code->text();
    criteria.name = edname->text();
    criteria.office = office->currentText();
    criteria.office2 = cb_office2->currentText();
    criteria.startDate = startdate->text().trimmed();
    criteria.endDate = enddate->text().trimmed();
    // Tests the second to fourth buttons and falls back to the code order, so RadioButton1 needs
    // no test of its own.
    criteria.order = RadioButton2->isChecked()   ? SearchOrder::Class
                     : RadioButton3->isChecked() ? SearchOrder::Department
                     : RadioButton4->isChecked() ? SearchOrder::RegistrationDate
                                                 : SearchOrder::Code;
    // The result outlives the form: its opener lists it until this workstation's next search.
    static ScratchRun shown;
    // Because the run is static, all instances of this form pass the same object to the search.
    if (!run([&] { m_result = RunBuildingSearch(db(), session(), unitScopeOfVisibleUnits(), criteria, shown); }))
        return false;
    accept();
    return true;
}

void Tfrm_searchfw::clearCriteria()
{
    for (QLineEdit *edit : {classifyno, code, edname, startdate, enddate})
        edit->clear();
    // The search reads currentText, which in an editable box is whatever was typed, so the text is
    // emptied as well as the selection.
    for (QComboBox *box : {office, cb_office2}) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
}

void Tfrm_searchfw::showClassChoice()
{
    Panel1->show();
}

// At most one of the trees is visible: showing one kind hides the other, and the panel with the
// two buttons goes away until the picker is used again.
void Tfrm_searchfw::showClassTree(bool structures)
{
    TreeView1->setVisible(!structures);
    TreeView2->setVisible(structures);
    Panel1->hide();
}

// A class with subclasses is accepted just like one without. The code replaces what classifyno
// held, and the operator can still edit it before searching.
void Tfrm_searchfw::classChosen(QTreeWidget *tree, QTreeWidgetItem *item)
{
    if (!item)
        return;
    classifyno->setText(item->data(0, Qt::UserRole).toString());
    tree->hide();
}

}  // namespace quorin::buildings

#include "moc_Frm_searchfw.cpp"
