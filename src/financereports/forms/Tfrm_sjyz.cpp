/*
 * Lets the user tick units in a tree, prepare them, run a set of checks on them, look at the
 * records behind one check and start a repair. The steps are tied together by m_units: the
 * preparation sets it, the checks and the detail lists read it, and an accepted repair replaces
 * it, so the preparation comes before the rest. Database work started from the buttons and the
 * table goes through run(), and a false result ends the step with what was on screen left as it
 * was. The destructor gives the last m_units to DropScratchRun.
 */
#include "financereports/forms/Tfrm_sjyz.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <limits>

#include "core/data/UnitTreeFile.h"
#include "financereports/logic/DataValidation.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/units/UnitCheckTree.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

// Column positions in advname. The heading labels in build() and the texts in runChecks() are
// plain lists in this same order, so a column added or moved here has to change in both, as does
// the column count of 5.
enum CheckColumn { NumberColumn, ContentColumn, StateColumn, ViewColumn, RepairColumn };

}  // namespace

Tfrm_sjyz::Tfrm_sjyz(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Tfrm_sjyz"_s);
    setWindowTitle(u"数据验证"_s);
    // Must come before the load below, since it creates Rz_hzfmb.
    build();
    // a missing tree leaves the tree empty, as in every unit pane; a file that is there but cannot
    // be read is named
    if (!Rz_hzfmb->loadFile() && QFileInfo::exists(UnitTreeFilePath()))
        showError(u"无法读取单位树文件：%1"_s.arg(UnitTreeFilePath()));
}

Tfrm_sjyz::~Tfrm_sjyz()
{
    DropScratchRun(db(), m_units);
}

void Tfrm_sjyz::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *split = new QSplitter(Qt::Horizontal, this);

    auto *left = new QWidget(split);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    Rz_hzfmb = new ui::UnitCheckTree(left);
    Rz_hzfmb->setObjectName(u"Rz_hzfmb"_s);
    leftLayout->addWidget(Rz_hzfmb, 1);
    auto *levels = new QHBoxLayout;
    auto *levelLabel = new QLabel(u"节点数："_s, left);
    Spin_tree = new QSpinBox(left);
    Spin_tree->setObjectName(u"Spin_tree"_s);
    // A QSpinBox stops at 99 by default; the wide range lets larger numbers through to
    // markedUnitCodes.
    Spin_tree->setRange(0, std::numeric_limits<int>::max());
    levelLabel->setBuddy(Spin_tree);
    levels->addWidget(levelLabel);
    levels->addWidget(Spin_tree, 1);
    leftLayout->addLayout(levels);

    auto *right = new QWidget(split);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    advname = new QTableWidget(kValidationChecks, 5, right);
    advname->setObjectName(u"advname"_s);
    advname->setHorizontalHeaderLabels({QString(), u"检测内容"_s, u"检测状态"_s, u"查看结果"_s, u"修复方式"_s});
    advname->verticalHeader()->setVisible(false);
    advname->setEditTriggers(QAbstractItemView::NoEditTriggers);
    advname->setColumnWidth(NumberColumn, 40);
    // the check's text takes the room; the how-to-repair text is as wide as it is long
    advname->horizontalHeader()->setSectionResizeMode(ContentColumn, QHeaderView::Stretch);
    advname->horizontalHeader()->setSectionResizeMode(RepairColumn, QHeaderView::ResizeToContents);
    // the ten checks whole; the room left goes to the cards of a check when they show
    advname->setMinimumHeight(advname->horizontalHeader()->sizeHint().height()
                              + kValidationChecks * advname->verticalHeader()->defaultSectionSize() + 2 * advname->frameWidth());
    rightLayout->addWidget(advname);

    GroupBox_details = new QGroupBox(u"错误详细"_s, right);
    GroupBox_details->setObjectName(u"GroupBox_details"_s);
    auto *detailLayout = new QVBoxLayout(GroupBox_details);
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    BitBtn5 = ui::NamedButton(u"BitBtn5"_s, u"X"_s, GroupBox_details);
    closeRow->addWidget(BitBtn5);
    detailLayout->addLayout(closeRow);
    DBGridEh1 = new ui::DataGrid(GroupBox_details);
    DBGridEh1->setObjectName(u"DBGridEh1"_s);
    m_details = new ui::SqlGridModel(DBGridEh1);
    m_details->setCaptions({{u"dwname"_s, u"单位名称"_s},
                            {u"code"_s, u"资产编号"_s},
                            {u"name"_s, u"资产名称"_s},
                            {u"classifyno11"_s, u"国标分类"_s},
                            {u"classifyno"_s, u"系统分类"_s}});
    DBGridEh1->setModel(m_details);
    DBGridEh1->setFooterCaption(u"code"_s, u"合计记录:"_s);
    DBGridEh1->setCountField(u"name"_s);
    detailLayout->addWidget(DBGridEh1, 1);
    rightLayout->addWidget(GroupBox_details, 1);
    // Starts hidden, leaving the room to the table; showDetails() brings it up.
    GroupBox_details->hide();

    split->addWidget(left);
    split->addWidget(right);
    // The first argument is the pane's index: the right pane (1) gets stretch 3 while the left
    // keeps 0, so extra width goes to the right.
    split->setStretchFactor(1, 3);
    // 240 + 760 makes the 1000 of the window's starting width.
    split->setSizes({240, 760});
    outer->addWidget(split, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtn2 = ui::NamedButton(u"BitBtn2"_s, u"数据准备"_s, this);
    BitBtn1 = ui::NamedButton(u"BitBtn1"_s, u"开    始"_s, this);
    BitBtn4 = ui::NamedButton(u"BitBtn4"_s, u"数据修复"_s, this);
    BitBtn3 = ui::NamedButton(u"BitBtn3"_s, u"退  出"_s, this);
    // The order of this list is the order on screen, left to right.
    for (QPushButton *button : {BitBtn2, BitBtn1, BitBtn4, BitBtn3})
        buttons->addWidget(button);
    outer->addLayout(buttons);
    // room for the checks' texts and a page of cards within a 1366x768 screen
    resize(1000, 660);

    connect(BitBtn2, &QPushButton::clicked, this, &Tfrm_sjyz::prepareUnits);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrm_sjyz::runChecks);
    connect(BitBtn4, &QPushButton::clicked, this, &Tfrm_sjyz::repairData);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::close);
    connect(BitBtn5, &QPushButton::clicked, this, &Tfrm_sjyz::toggleDetails);
    // Table rows count from 0 but showDetails() counts checks from 1, keeping 0 for the heading: a
    // click in the first row asks for check 1.
    connect(advname, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == ViewColumn)
            showDetails(row + 1);
    });
    connect(advname->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column == ViewColumn)
            showDetails(0);
    });
}

// Hands the current m_units in along with the new request and stores what comes back. If the call
// throws, the assignment is not reached and the former m_units stays.
void Tfrm_sjyz::prepareUnits()
{
    PreparationRequest request;
    request.unitCodes = Rz_hzfmb->markedUnitCodes(Spin_tree->value());
    run([&] { m_units = PrepareValidation(db(), session(), request, m_units); });
}

// Fills one table row per check, stopping at the shorter of the two. With fewer checks than rows,
// the lower rows keep their old texts.
void Tfrm_sjyz::runChecks()
{
    QList<ValidationCheck> checks;
    if (!run([&] { checks = RunValidationChecks(db(), m_units); }))
        return;
    for (int row = 0; row < checks.size() && row < advname->rowCount(); ++row) {
        const ValidationCheck &check = checks.at(row);
        // One text per column in CheckColumn order; the number shown is the one showDetails()
        // takes for that row.
        const QStringList texts{QString::number(row + 1), check.content, check.passed ? u"通过"_s : u"不通过"_s,
                                u"查看"_s, check.repair};
        // The table owns its items and deletes the one replaced, so repeated runs do not pile them
        // up.
        for (int column = 0; column < texts.size(); ++column)
            advname->setItem(row, column, new QTableWidgetItem(texts.at(column)));
    }
}

// Takes a check's number from 1, or 0 for the heading. A check without a list, or a query that
// fails, returns before the panel is shown, so a hidden panel stays hidden and an open one stays
// open.
void Tfrm_sjyz::showDetails(int row)
{
    // the heading row shows the list as it was
    if (row > 0) {
        const ListQuery list = ValidationDetails(m_units, row);
        if (list.isEmpty())
            return;
        if (!run([&] {
                m_details->setQuery(db(), list.sql, list.params);
                m_details->open();
            }))
            return;
    }
    GroupBox_details->show();
}

void Tfrm_sjyz::repairData()
{
    QString code;
    // the code is a secret: typed unseen
    const auto &ask = context().prompts.askSecret;
    // An unset prompt is tested first, so it is not called; a prompt that returns false also ends
    // here, before anything is repaired.
    if (!ask || !ask(this, u"数据修改有可能更改原先数据信息！请输入验证码！"_s, u"验证码："_s, code))
        return;
    RepairRequest request;
    request.code = code;
    request.previous = m_units;
    RepairResult result;
    if (!run([&] { result = RepairCardData(db(), session(), request); }))
        return;
    // a wrong code ends the repair without a word
    if (!result.codeAccepted)
        return;
    // Reached only with an accepted code, so a refused or failed repair keeps the former m_units.
    // The table still shows the last run of the checks until runChecks() is started again.
    m_units = result.units;
    for (const QString &message : result.messages)
        inform(message);
}

// The X button sits inside the panel it toggles, so a click on it finds the panel visible and
// hides it.
void Tfrm_sjyz::toggleDetails()
{
    GroupBox_details->setVisible(!GroupBox_details->isVisible());
}

}  // namespace quorin::financereports

#include "moc_Tfrm_sjyz.cpp"
