/*
 * Runs the editor for one disposal declaration: header, asset rows and opinions sit in three
 * template grids, next to a side list of documents filtered by state. The grids and two state
 * labels hold the working state, and saving, printing and button enabling read it back from there.
 * Loading ends in showDocument, which also keeps the stored rows that a review later sends with
 * its decision. New documents are typed into the same grids after setEntering has unlocked them,
 * and the templates must be loaded before cells are filled. Database calls made here go through
 * run, and the grids are filled from a result only if it succeeded.
 */
#include "ui/grid/ChoiceCellDelegate.h"
#include "workflow/forms/TfrmShenHe.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QFrame>
#include <QLineEdit>
#include <QTreeWidget>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/util/Text.h"
#include "report/GridTemplate.h"
#include "ui/forms/DateInput.h"
#include "ui/sheet/TemplateGrid.h"
#include "workflow/logic/ClassTreeFile.h"
#include "workflow/forms/DeclarationCommands.h"
#include "workflow/forms/DeclarationReviewPanel.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

namespace {

// Header cells (column, row).
constexpr int kNumberCol = 1, kNumberRow = 2;
constexpr int kUnitNameCol = 3, kUnitNameRow = 2;
constexpr int kDateCol = 5, kDateRow = 2;
constexpr int kStateCol = 5, kStateRow = 3;
constexpr int kDutyCol = 1, kDutyRow = 3;
constexpr int kOptionerCol = 3, kOptionerRow = 3;
constexpr int kCategoryCol = 5, kCategoryRow = 1;
// Row of the header grid that takes the four column sums in columns 2 to 5; updateTotals writes it
// and setEntering keeps it locked against typing.
constexpr int kTotalsRow = 6;
// Approval cells: the reason, the supervising department's and the bureau's opinions.
constexpr int kReasonRow = 0, kSupervisorRow = 1, kBureauRow = 2;
// Blank rows after the last asset of a loaded document.
constexpr int kBlankRows = 2;

// Background for the cells up to the net value in rows that hold a stored asset; the blank rows
// after them do not get it.
const QColor kLoadedCell{254, 245, 237};

// The parent owns the button until a layout moves it to another widget. The name becomes the
// object name, so findChild can reach the button.
QPushButton *Button(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// The columns of a detail row as stored, in the grid's order (columns 14 to 20 shown only).
const QList<std::pair<int, QString>> &DetailColumns()
{
    // Each pair ties a grid column to the key of the stored row, and showDocument walks this list
    // to fill a line. Columns 12 and 13 have no entry, so loading leaves them empty. Changing the
    // grid's column order means changing these numbers as well.
    static const QList<std::pair<int, QString>> columns{
        {0, u"fixtureno"_s}, {1, u"classifyno"_s}, {2, u"name"_s},  {3, u"zd1"_s},   {4, u"zd2"_s},
        {5, u"num"_s},       {6, u"zd3"_s},        {7, u"price"_s}, {8, u"jz"_s},    {9, u"pgje"_s},
        {10, u"czje"_s},     {11, u"state"_s},     {14, u"lx"_s},   {15, u"cp"_s},   {16, u"xslc"_s},
        {17, u"tuse"_s},     {18, u"jg"_s},        {19, u"floor"_s}, {20, u"housecard"_s}};
    return columns;
}

// Relies on the price, net value, appraised value and disposal amount being neighbours in the
// column enumeration. A column inserted between them would at once get the number validator, right
// alignment and a totals refresh too.
bool IsAmountColumn(int column)
{
    return column >= TfrmShenHe::Price && column <= TfrmShenHe::DisposalAmount;
}

// The detail cells' editors while entering: lists for the unit of measure and the disposal kind,
// the core's date input for the purchase date, digits and "." alone in the amounts.
class DetailCellEditors : public ui::ChoiceCellDelegate {
public:
    using ChoiceCellDelegate::ChoiceCellDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int column = index.column();
        if (column == TfrmShenHe::Measure || column == TfrmShenHe::Kind) {
            auto *box = new QComboBox(parent);
            // Units of measure may be typed freely besides the listed ones, while the disposal
            // kind can only be chosen from its list.
            box->setEditable(column == TfrmShenHe::Measure);
            box->addItems(column == TfrmShenHe::Measure ? DeclarationMeasureUnits() : DeclarationDisposalKinds());
            return box;
        }
        if (column == TfrmShenHe::Bought)
            return new ui::DateInput(parent);
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The validator is attached only if the default editor really is a line edit. It restricts
        // the characters: 12.50 can be typed, but -5 cannot, because the minus sign is not in the
        // set. The line edit owns the validator, so both go away together when the cell closes.
        if (auto *line = qobject_cast<QLineEdit *>(editor); line && IsAmountColumn(column))
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9.]*"_s), line));
        return editor;
    }
};

// The header's declaration date takes the core's date input while entering.
class HeaderCellEditors : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.row() == kDateRow && index.column() == kDateCol)
            return new ui::DateInput(parent);
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
};

}  // namespace

// Builds the widgets first, then loads the templates, and only then shows a document, because each
// step writes into what the one before created. The arguments choose the start: mode "new" opens
// an empty entry even if a number was passed, a number alone opens that document, and neither
// gives the filtered side list.
TfrmShenHe::TfrmShenHe(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"TfrmShenHe"_s);
    setWindowTitle(u"处置审核"_s);
    // the header and detail grids are wide: the editor takes the whole screen
    setWindowState(windowState() | Qt::WindowMaximized);
    buildLayout();
    pnlReview = new DeclarationReviewPanel(this);
    connect(pnlReview, &DeclarationReviewPanel::confirmed, this, &TfrmShenHe::confirmReview);
    bindField(u"wh"_s, pnlReview->edWh);
    // The caller's unit wins; without one the session's current unit is used. showDocument later
    // replaces the code with the unit of the document it shows.
    m_unitCode = args().value(u"dwbm"_s, session().CurUnitCode).toString();
    m_unitName = args().value(u"dwname"_s, session().CurUnitName).toString();
    run([&] { loadLayouts(); });
    const QString number = args().value(u"yl1"_s).toString();
    const bool opensNew = args().value(u"mode"_s).toString() == u"new"_s;
    // The two button groups are exclusive and chosen once, at opening. The card check and exit
    // buttons belong to neither group, so they stay visible both ways. Visibility is separate from
    // enabling, which updateCommands works out again on each change.
    for (QPushButton *shownWhenReviewing : {btnReceive, btnReview, btnPrint, btnSend, btnCancelReview})
        shownWhenReviewing->setVisible(!opensNew);
    for (QPushButton *shownWhenEntering : {btnNew, btnSave, btnCancel, btnAddRow})
        shownWhenEntering->setVisible(opensNew);
    if (opensNew) {
        startNewDocument();
    } else if (number.isEmpty()) {
        fillSideList();
    } else {
        listDocument(number);
        loadDocument(number);
    }
    updateCommands();
}

// Creates the side list, the state line, the three grids and the button row, then wires the
// signals. No data is read here; the constructor decides afterwards what to load.
void TfrmShenHe::buildLayout()
{
    auto *outer = new QVBoxLayout(this);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    outer->addWidget(splitter, 1);

    auto *side = new QWidget(splitter);
    side->setObjectName(u"pnlSide"_s);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    auto *filterLine = new QHBoxLayout;
    filterLine->addWidget(new QLabel(u"申报状态"_s, side));
    cbFilter = new QComboBox(side);
    cbFilter->setObjectName(u"cbFilter"_s);
    cbFilter->addItems(DeclarationFilters());
    filterLine->addWidget(cbFilter, 1);
    sideLayout->addLayout(filterLine);
    gridDocuments = new QTableWidget(0, 2, side);
    gridDocuments->setObjectName(u"gridDocuments"_s);
    gridDocuments->setHorizontalHeaderLabels({u"单据号"_s, u"申报日期"_s});
    gridDocuments->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridDocuments->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridDocuments->setSelectionMode(QAbstractItemView::SingleSelection);
    gridDocuments->verticalHeader()->hide();
    gridDocuments->horizontalHeader()->setStretchLastSection(true);
    sideLayout->addWidget(gridDocuments, 1);

    auto *main = new QWidget(splitter);
    auto *mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    auto *stateLine = new QWidget(main);
    stateLine->setObjectName(u"pnlState"_s);
    auto *stateLayout = new QHBoxLayout(stateLine);
    stateLayout->setContentsMargins(0, 0, 0, 0);
    stateLayout->addWidget(new QLabel(u"数据审核情况："_s, stateLine));
    lbState = new QLabel(stateLine);
    lbState->setObjectName(u"lbState"_s);
    lbState->setStyleSheet(u"color: red"_s);
    stateLayout->addWidget(lbState);
    lbLevel = new QLabel(stateLine);
    lbLevel->setObjectName(u"lbLevel"_s);
    lbLevel->hide();
    stateLayout->addWidget(lbLevel);
    stateLayout->addStretch(1);
    mainLayout->addWidget(stateLine);

    advHead = new ui::TemplateGrid("advHead", main);
    advDetail = new ui::TemplateGrid("advDetail", main);
    advApproval = new ui::TemplateGrid("advApproval", main);
    // The header and the opinions as tall as their rows; the detail rows take the rest.
    for (ui::TemplateGrid *grid : {advHead, advApproval}) {
        grid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        grid->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    }
    mainLayout->addWidget(advHead);
    mainLayout->addWidget(advDetail, 1);
    mainLayout->addWidget(advApproval);
    bindField(u"yl2"_s, advHead);
    bindField(u"yl4"_s, advApproval);
    for (const auto &column : DetailColumns())
        bindField(column.second, advDetail);

    auto *buttons = new QHBoxLayout;
    btnReceive = Button(this, "btnReceive", u"接   收"_s);
    btnCardCheck = Button(this, "btnCardCheck", u"卡片检测"_s);
    btnReview = Button(this, "btnReview", u"审核"_s);
    reviewMenu = new QMenu(btnReview);
    reviewMenu->setObjectName(u"reviewMenu"_s);
    QAction *agree = reviewMenu->addAction(u"同意"_s);
    agree->setObjectName(u"actAgree"_s);
    QAction *refuse = reviewMenu->addAction(u"不同意"_s);
    refuse->setObjectName(u"actRefuse"_s);
    btnReview->setMenu(reviewMenu);
    btnPrint = Button(this, "btnPrint", u"打印"_s);
    btnSend = Button(this, "btnSend", u"审核下发"_s);
    btnCancelReview = Button(this, "btnCancelReview", u"取消审核"_s);
    btnNew = Button(this, "btnNew", u"新增"_s);
    btnSave = Button(this, "btnSave", u"保  存"_s);
    btnCancel = Button(this, "btnCancel", u"取  消"_s);
    btnAddRow = Button(this, "btnAddRow", u"增  行"_s);
    btnExit = Button(this, "btnExit", u"退  出"_s);
    for (QPushButton *button : {btnReceive, btnCardCheck, btnReview, btnPrint, btnSend, btnCancelReview, btnNew, btnSave,
                                btnCancel, btnAddRow, btnExit})
        buttons->addWidget(button);
    buttons->addStretch(1);
    mainLayout->addLayout(buttons);
    splitter->setStretchFactor(1, 1);
    setMainList(advDetail);
    trackTypedData(main);

    // Connected after the filter's items were added: adding them moves the current index from -1
    // to 0, which would otherwise query the database while the form is still being built.
    connect(cbFilter, &QComboBox::currentIndexChanged, this, [this] { fillSideList(); });
    connect(gridDocuments, &QTableWidget::cellClicked, this, [this](int row, int) { pickSideListRow(row); });
    connect(btnReceive, &QPushButton::clicked, this, &TfrmShenHe::receiveFile);
    connect(btnCardCheck, &QPushButton::clicked, this, &TfrmShenHe::checkCards);
    connect(agree, &QAction::triggered, this, [this] { review(ReviewDecision::Agree); });
    connect(refuse, &QAction::triggered, this, [this] { review(ReviewDecision::Refuse); });
    connect(btnPrint, &QPushButton::clicked, this, &TfrmShenHe::printDocument);
    connect(btnSend, &QPushButton::clicked, this, &TfrmShenHe::sendResult);
    connect(btnCancelReview, &QPushButton::clicked, this, &TfrmShenHe::cancelReview);
    connect(btnNew, &QPushButton::clicked, this, &TfrmShenHe::startNewDocument);
    connect(btnSave, &QPushButton::clicked, this, &TfrmShenHe::saveNewDocument);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmShenHe::dropNewDocument);
    connect(btnAddRow, &QPushButton::clicked, this, &TfrmShenHe::addDetailRow);
    connect(btnExit, &QPushButton::clicked, this, &TfrmShenHe::reject);
    // Typing an amount refreshes the sums at once. updateTotals writes only to the header grid, so
    // it cannot trigger this handler again.
    connect(advDetail, &QTableWidget::cellChanged, this, [this](int, int column) {
        if (IsAmountColumn(column))
            updateTotals();
    });
    connect(advDetail, &QTableWidget::currentCellChanged, this, [this] { updateTotals(); });
    connect(advDetail, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == Delete)
            removeDetailRow(row);
    });
    connect(advDetail, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (!m_entering || row < kFirstRow)
            return;
        if (column == Number)
            openLookup(row);
        else if (column == Class || column == Name)
            openClassTree(row);
    });
    // A view does not take ownership of its delegate, so each grid is also passed as the parent to
    // have the delegate deleted with it.
    advDetail->setItemDelegate(new DetailCellEditors(advDetail));
    advHead->setItemDelegate(new HeaderCellEditors(advHead));
    advDetail->installEventFilter(this);
    buildPanels();
}

bool TfrmShenHe::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the detail grid moves to the next column; past the last typed column it opens the
    // next row with its delete marker.
    if (watched == advDetail && m_entering && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // In the rows above kFirstRow, which belong to the template's heading, Enter is left to
        // the grid's normal handling.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && advDetail->currentRow() >= kFirstRow) {
            const int row = advDetail->currentRow();
            // Example: from the quantity cell Enter goes one cell to the right; from the disposal
            // kind, next is Kind + 1, so it goes to the asset number of the row below. That row is
            // added first if the current one is the last, so the target cell exists.
            const int next = advDetail->currentColumn() + 1;
            if (next > Kind) {   // the columns after the disposal kind hold no typed value
                if (row + 1 >= advDetail->rowCount())
                    addDetailRow();
                advDetail->setCurrentCell(row + 1, Number);
            } else {
                advDetail->setCurrentCell(row, next);
            }
            // Reports the key as handled, so the grid does not act on the same Enter a second
            // time.
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

// Both panels are children of the form outside any layout, so they float above the grids and get
// their size when opened. They are hidden explicitly because a child widget would otherwise appear
// together with the form.
void TfrmShenHe::buildPanels()
{
    pnlLookup = new QFrame(this);
    pnlLookup->setObjectName(u"pnlLookup"_s);
    pnlLookup->setFrameShape(QFrame::Box);
    pnlLookup->setAutoFillBackground(true);
    auto *lookup = new QVBoxLayout(pnlLookup);
    auto *searchLine = new QHBoxLayout;
    searchLine->addWidget(new QLabel(u"资产编号或名称模糊查询："_s, pnlLookup));
    edSearch = new QLineEdit(pnlLookup);
    edSearch->setObjectName(u"edSearch"_s);
    searchLine->addWidget(edSearch, 1);
    btnSearch = Button(pnlLookup, "btnSearch", u"查询"_s);
    searchLine->addWidget(btnSearch);
    lookup->addLayout(searchLine);
    gridAssets = new QTableWidget(0, 7, pnlLookup);
    gridAssets->setObjectName(u"gridAssets"_s);
    gridAssets->setHorizontalHeaderLabels(
        {u"资产编号"_s, u"资产名称"_s, u"规格型号"_s, u"计量单位"_s, u"数量"_s, u"购置日期"_s, u"原值"_s});
    gridAssets->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridAssets->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridAssets->verticalHeader()->hide();
    lookup->addWidget(gridAssets, 1);
    auto *lookupButtons = new QHBoxLayout;
    lookupButtons->addStretch(1);
    btnLookupOk = Button(pnlLookup, "btnLookupOk", u"确定"_s);
    btnLookupCancel = Button(pnlLookup, "btnLookupCancel", u"取消"_s);
    lookupButtons->addWidget(btnLookupOk);
    lookupButtons->addWidget(btnLookupCancel);
    lookup->addLayout(lookupButtons);
    pnlLookup->hide();

    pnlClass = new QFrame(this);
    pnlClass->setObjectName(u"pnlClass"_s);
    pnlClass->setFrameShape(QFrame::Box);
    pnlClass->setAutoFillBackground(true);
    auto *classes = new QVBoxLayout(pnlClass);
    classes->addWidget(new QLabel(u"国家标准分类号"_s, pnlClass));
    treeClass = new QTreeWidget(pnlClass);
    treeClass->setObjectName(u"treeClass"_s);
    treeClass->setHeaderHidden(true);
    classes->addWidget(treeClass, 1);
    pnlClass->hide();

    connect(btnSearch, &QPushButton::clicked, this, &TfrmShenHe::searchAssets);
    connect(edSearch, &QLineEdit::returnPressed, this, &TfrmShenHe::searchAssets);
    connect(gridAssets, &QTableWidget::cellClicked, this, [this](int row, int) { pickAsset(row); });
    // A double click is a pick and a confirmation in one; the row has to be picked first because
    // acceptAsset reads the remembered number.
    connect(gridAssets, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        pickAsset(row);
        acceptAsset();
    });
    connect(btnLookupOk, &QPushButton::clicked, this, &TfrmShenHe::acceptAsset);
    connect(btnLookupCancel, &QPushButton::clicked, pnlLookup, &QWidget::hide);
    connect(treeClass, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) { pickClass(item); });
}

namespace {

// The panels open over the form, inside its room.
void ShowPanelOverForm(QWidget *panel, QWidget *form)
{
    // Leaves an eighth of the form free on each side: on a form of 1600 by 800 the panel starts at
    // 200, 100 and measures 1200 by 600. The size is worked out on each opening and does not
    // follow a later resize.
    panel->setGeometry(form->rect().adjusted(form->width() / 8, form->height() / 8, -form->width() / 8,
                                             -form->height() / 8));
    panel->raise();
    panel->show();
}

// Adds the nodes depth first. A null parent marks the top level, where items hang on the tree
// itself; below that they hang on their parent item. The tree owns them all, so nothing has to be
// freed here.
void AddPlainClassNodes(QTreeWidgetItem *parent, QTreeWidget *tree, const QList<UnitTreeNode> &nodes)
{
    for (const UnitTreeNode &node : nodes) {
        auto *item = parent ? new QTreeWidgetItem(parent, {node.text}) : new QTreeWidgetItem(tree, {node.text});
        AddPlainClassNodes(item, tree, node.children);
    }
}

}  // namespace

// Opens the asset list for one detail row. The row is remembered in m_lookupRow, which the class
// tree shares, and acceptAsset writes the chosen asset there.
void TfrmShenHe::openLookup(int row)
{
    // The category box exists only while a document is being entered, and its first entry is
    // blank. A missing box and an untouched one therefore both end in the request to choose a
    // category.
    const QString category = cbCategory ? cbCategory->currentText() : QString();
    if (category.isEmpty()) {
        inform(u"请选择设备类别！"_s);
        return;
    }
    m_lookupRow = row;
    QList<DeclarableAsset> assets;
    if (!run([&] { assets = DeclarableAssets(db(), unitScopeOfVisibleUnits(), m_unitCode, category); }))
        return;
    // Forgets the last search and pick. With m_found at 0, even a first list holding a single
    // asset needs a click; only a search that finds exactly one lets the operator confirm without
    // picking.
    m_found = 0;
    m_pickedAsset.clear();
    edSearch->clear();
    showAssets(assets);
    ShowPanelOverForm(pnlLookup, this);
}

void TfrmShenHe::showAssets(const QList<DeclarableAsset> &assets)
{
    // Keeps the list in the same order as the grid rows, since pickAsset uses the clicked row as
    // an index into it. Sorting the grid alone would make a click choose the wrong asset.
    m_assets = assets;
    gridAssets->setRowCount(int(assets.size()));
    for (int row = 0; row < assets.size(); ++row) {
        const DeclarableAsset &a = assets.at(row);
        const QStringList texts{a.code,     a.name,       a.model, a.measure, NumberText(a.count),
                                a.registered, NumberText(a.value)};
        for (int column = 0; column < texts.size(); ++column)
            gridAssets->setItem(row, column, new QTableWidgetItem(texts.at(column)));
    }
}

void TfrmShenHe::searchAssets()
{
    QList<DeclarableAsset> assets;
    const QString category = cbCategory ? cbCategory->currentText() : QString();
    if (!run([&] { assets = DeclarableAssets(db(), unitScopeOfVisibleUnits(), m_unitCode, category, edSearch->text()); }))
        return;
    // The hit count is what acceptAsset tests. It changes only after a successful query, so a
    // failed search leaves both the list and the count as they were.
    m_found = int(assets.size());
    showAssets(assets);
}

void TfrmShenHe::pickAsset(int listRow)
{
    if (listRow >= 0 && listRow < m_assets.size())
        m_pickedAsset = m_assets.at(listRow).code;
}

bool TfrmShenHe::hasAssetNumber(const QString &number) const
{
    for (int row = kFirstRow; row < advDetail->rowCount(); ++row)
        if (advDetail->cell(Number, row) == number)
            return true;
    return false;
}

void TfrmShenHe::acceptAsset()
{
    // A search with one hit takes that hit and ignores any earlier click. Otherwise the clicked
    // number counts, and it may come from a list that a later search has replaced; the lookup
    // below then finds nothing and the method returns without a change.
    const QString number = m_found == 1 && !m_assets.isEmpty() ? m_assets.first().code : m_pickedAsset;
    if (number.isEmpty()) {
        inform(u"请先选择记录！"_s);
        return;
    }
    const auto found = std::find_if(m_assets.cbegin(), m_assets.cend(),
                                    [&](const DeclarableAsset &a) { return a.code == number; });
    if (found == m_assets.cend() || m_lookupRow < kFirstRow || m_lookupRow >= advDetail->rowCount())
        return;
    // The check covers all asset rows including the one being filled, so confirming the asset a
    // line already holds is refused as well.
    if (hasAssetNumber(number)) {
        inform(u"已经存在此资产编号"_s);
        return;
    }
    advDetail->setCell(Number, m_lookupRow, found->code);
    advDetail->setCell(Class, m_lookupRow, found->classifyno);
    advDetail->setCell(Name, m_lookupRow, found->name);
    // every field the list showed the clerk comes into the line
    advDetail->setCell(Model, m_lookupRow, found->model);
    advDetail->setCell(Measure, m_lookupRow, found->measure);
    advDetail->setCell(Quantity, m_lookupRow, NumberText(found->count));
    // Keeps the first ten characters, so a text such as 2021-03-15 08:00:00 becomes 2021-03-15.
    advDetail->setCell(Bought, m_lookupRow, found->registered.left(10));
    advDetail->setCell(Price, m_lookupRow, NumberText(found->value));
    pnlLookup->hide();
    updateTotals();
}

void TfrmShenHe::openClassTree(int row)
{
    // The tree is read once and kept for the life of the form. The flag is set only after a
    // successful read, so a failure is tried again at the next opening.
    if (!m_classesLoaded) {
        QList<UnitTreeNode> nodes;
        if (!run([&] { nodes = ReadClassTree(); }))
            return;
        AddPlainClassNodes(nullptr, treeClass, nodes);
        m_classesLoaded = true;
    }
    m_lookupRow = row;
    ShowPanelOverForm(pnlClass, this);
}

void TfrmShenHe::pickClass(QTreeWidgetItem *item)
{
    // Only leaves can be chosen; a double click on a node with children just leaves the panel
    // open. The same goes for a leaf whose text gives no class entry.
    if (!item || item->childCount() > 0 || m_lookupRow < kFirstRow)
        return;
    const std::optional<ClassEntry> entry = ClassOfNode(item->text(0));
    if (!entry)
        return;
    advDetail->setCell(Class, m_lookupRow, entry->code);
    advDetail->setCell(Name, m_lookupRow, entry->name);
    pnlClass->hide();
}

// Resets all three grids from their templates, so callers fill in cells only afterwards. Errors
// are not handled here, which is why each caller wraps the call in run.
void TfrmShenHe::loadLayouts()
{
    advHead->loadTemplate(report::LoadGridTemplate(u"lsexcel\\grd\\处置申报表.grd"_s));
    advDetail->loadTemplate(report::LoadGridTemplate(u"lsexcel\\grd\\处置申报明细.grd"_s));
    advApproval->loadTemplate(report::LoadGridTemplate(u"lsexcel\\grd\\处置申报审批.grd"_s));
}

QString TfrmShenHe::documentNumber() const
{
    return advHead->cell(kNumberCol, kNumberRow);
}

QString TfrmShenHe::bureauOpinion() const
{
    return advApproval->cell(1, kBureauRow);
}

// A row counts once it has a number, a class or a name; a row with nothing but amounts does not.
// removeDetailRow uses the result to keep the last filled line.
int TfrmShenHe::assetRowCount() const
{
    int count = 0;
    for (int row = kFirstRow; row < advDetail->rowCount(); ++row)
        if (!advDetail->cell(Number, row).isEmpty() || !advDetail->cell(Class, row).isEmpty()
            || !advDetail->cell(Name, row).isEmpty())
            ++count;
    return count;
}

void TfrmShenHe::loadDocument(const QString &number)
{
    DeclarationDocument document;
    if (!run([&] { document = LoadDeclaration(db(), unitScopeOfVisibleUnits(), number); }))
        return;
    showDocument(document);
}

void TfrmShenHe::showDocument(const DeclarationDocument &document)
{
    // The stored rows are kept besides the grid texts because a review needs them: review uses
    // them to decide whether finishing is offered, and confirmReview sends them as the rows the
    // reviewer was shown.
    m_document = document;
    // Silences the grid's own signals while it is filled, otherwise each amount cell would
    // recompute the totals. They are worked out once at the end instead.
    const QSignalBlocker blocker(advDetail);
    advHead->setCell(kNumberCol, kNumberRow, document.number);
    advHead->setCell(kStateCol, kStateRow, document.state);
    advHead->setCell(kDateCol, kDateRow, document.head(u"yl2"_s));
    advHead->setCell(kUnitNameCol, kUnitNameRow, document.head(u"dwname"_s));
    advHead->setCell(kDutyCol, kDutyRow, document.head(u"dutyman"_s));
    advHead->setCell(kOptionerCol, kOptionerRow, document.head(u"optioner"_s));
    advHead->setCell(kCategoryCol, kCategoryRow, document.head(u"code"_s));
    // From here on the side list, the asset search and the card check work for the document's
    // unit. A document without a unit code leaves the previous unit in place.
    if (!document.unitCode.isEmpty())
        m_unitCode = document.unitCode;
    lbState->setText(document.state);
    lbLevel->setText(LevelText(document.level));
    advApproval->setCell(1, kReasonRow, document.head(u"yl4"_s));
    advApproval->setCell(1, kSupervisorRow, document.head(u"zgspyj"_s));

    // Three stored assets give kFirstRow + 5 rows: indexes 0 to 2 are filled, 3 and 4 stay blank.
    advDetail->setRowCount(kFirstRow + int(document.rows.size()) + kBlankRows);
    for (int row = kFirstRow; row < advDetail->rowCount(); ++row) {
        const int index = row - kFirstRow;
        // Clears each cell first, because setRowCount keeps the texts of rows that were already
        // there and a shorter document would show remains of a longer one.
        for (int column = 0; column < advDetail->columnCount(); ++column)
            advDetail->setCell(column, row, QString());
        if (index >= document.rows.size())
            continue;
        const QVariantMap &stored = document.rows.at(index);
        for (const auto &column : DetailColumns()) {
            const QVariant value = stored.value(column.second);
            // A null amount or quantity becomes an empty cell rather than 0, so a missing value
            // can be told from a stored zero.
            const QString text = IsAmountColumn(column.first) || column.first == Quantity
                                     ? (value.isNull() ? QString() : NumberText(value.toDouble()))
                                     : value.toString();
            advDetail->setCell(column.first, row, text);
            QTableWidgetItem *item = advDetail->item(row, column.first);
            if (IsAmountColumn(column.first))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (column.first <= NetValue)
                item->setBackground(kLoadedCell);
        }
    }
    updateTotals();
    updateCommands();
    // what the grids show now is the stored document: nothing typed is left to lose
    typedDataSaved();
}

// Sums the grid texts, not the stored rows, so typed and loaded amounts are treated alike. Prices
// of 100 and 50.5 put 150.5, formatted with two decimals, in column 2; net value, appraised value
// and disposal amount follow in columns 3, 4 and 5.
void TfrmShenHe::updateTotals()
{
    QList<QStringList> amounts;
    for (int row = kFirstRow; row < advDetail->rowCount(); ++row)
        amounts << QStringList{advDetail->cell(Price, row), advDetail->cell(NetValue, row),
                               advDetail->cell(Appraised, row), advDetail->cell(DisposalAmount, row)};
    const DeclarationTotals totals = SumDeclarationAmounts(amounts);
    int column = 2;
    for (double total : {totals.price, totals.jz, totals.pgje, totals.czje})
        advHead->setCell(column++, kTotalsRow, DecimalText(total, 2));
}

void TfrmShenHe::updateCommands()
{
    // The state and level come from the labels, so those must be set before this is called. While
    // entering, hasDocument is false even though the header already shows a number, which keeps
    // review, sending and printing disabled.
    const QString state = lbState->text();
    const bool hasDocument = !documentNumber().isEmpty() && !m_entering;
    btnReview->setEnabled(hasDocument && AwaitsReview(state));
    const bool maySend = hasDocument && MaySendResult(state, lbLevel->text());
    btnSend->setEnabled(maySend);
    btnCancelReview->setEnabled(maySend);
    btnPrint->setEnabled(hasDocument);
    btnReceive->setEnabled(!m_entering);
    btnNew->setEnabled(!m_entering);
    btnSave->setEnabled(m_entering);
    btnCancel->setEnabled(m_entering);
    btnAddRow->setEnabled(m_entering);
}

void TfrmShenHe::fillSideList()
{
    QList<QVariantMap> rows;
    if (!run([&] { rows = DeclarationDocuments(db(), unitScopeOfVisibleUnits(), m_unitCode, cbFilter->currentText()); }))
        return;
    showSideRows(rows);
}

// Narrows the side list to one document whatever the filter says, so the document on screen stays
// listed even if its state no longer matches the filter.
void TfrmShenHe::listDocument(const QString &number)
{
    QList<QVariantMap> rows;
    if (run([&] { rows = DeclarationDocumentEntry(db(), unitScopeOfVisibleUnits(), number); }))
        showSideRows(rows);
}

void TfrmShenHe::showSideRows(const QList<QVariantMap> &rows)
{
    // Row n of the grid is entry n of this list, and pickSideListRow depends on that to find the
    // number to load.
    m_sideRows = rows;
    gridDocuments->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        gridDocuments->setItem(row, 0, new QTableWidgetItem(rows.at(row).value(u"yl1"_s).toString()));
        gridDocuments->setItem(row, 1, new QTableWidgetItem(rows.at(row).value(u"yl2"_s).toString()));
    }
}

void TfrmShenHe::pickSideListRow(int row)
{
    if (row < 0 || row >= m_sideRows.size())
        return;
    loadDocument(m_sideRows.at(row).value(u"yl1"_s).toString());
}

// Switches between viewing and typing and may be called repeatedly with the same value:
// addDetailRow calls it with true again just to give the new row its flags, and the existing
// category box keeps its choice.
void TfrmShenHe::setEntering(bool on)
{
    m_entering = on;
    gridDocuments->parentWidget()->setVisible(!on);
    findChild<QWidget *>(u"pnlState"_s)->setVisible(!on);
    // A cell without an item has no flags to change. QTableWidget counts such a cell as editable,
    // so there the edit triggers set below decide.
    const auto editable = [](QTableWidgetItem *item, bool yes) {
        if (item)
            item->setFlags(yes ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
    };
    const QAbstractItemView::EditTriggers triggers =
        on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
           : QAbstractItemView::NoEditTriggers;
    for (ui::TemplateGrid *grid : {advHead, advDetail, advApproval})
        grid->setEditTriggers(triggers);
    // Locks the whole header first and then opens four cells, so the document number, the state
    // and the totals cannot be typed over.
    for (int row = 0; row < advHead->rowCount(); ++row)
        for (int column = 0; column < advHead->columnCount(); ++column)
            editable(advHead->item(row, column), false);
    // The points hold column as x and row as y, like the constants, while QTableWidgetItem access
    // takes the row first; hence y before x in the call.
    for (const QPoint &cell : {QPoint(kUnitNameCol, kUnitNameRow), QPoint(kDateCol, kDateRow), QPoint(kDutyCol, kDutyRow),
                               QPoint(kOptionerCol, kOptionerRow)})
        editable(advHead->item(cell.y(), cell.x()), on);
    for (int row = 0; row < advDetail->rowCount(); ++row)
        for (int column = 0; column < advDetail->columnCount(); ++column)
            editable(advDetail->item(row, column), on && row >= kFirstRow && column != Delete);
    for (int row = 0; row < advApproval->rowCount(); ++row)
        for (int column = 0; column < advApproval->columnCount(); ++column)
            editable(advApproval->item(row, column), on && row == kReasonRow && column == 1);
    // The category's list lives in its header cell while a document is entered; the grid owns it.
    if (on && !cbCategory) {
        cbCategory = new QComboBox;
        cbCategory->setObjectName(u"cbCategory"_s);
        cbCategory->addItem(QString());
        cbCategory->addItems(DeclarationCategories());
        // The box is created without a parent because setCellWidget hands it to the grid.
        advHead->setCellWidget(kCategoryRow, kCategoryCol, cbCategory);
        bindField(u"code"_s, cbCategory);
    } else if (!on && cbCategory) {
        // Removing the cell widget also deletes the box, so the pointer is cleared with it. The
        // asset lookup and saveNewDocument test that pointer to see whether the box exists.
        advHead->removeCellWidget(kCategoryRow, kCategoryCol);
        cbCategory = nullptr;
    }
    updateCommands();
}

void TfrmShenHe::startNewDocument()
{
    // Ends an entry already under way first, which drops its category box; the setEntering(true)
    // at the end then creates a fresh one with the blank choice. If the templates cannot be
    // loaded, the form stays in viewing mode.
    setEntering(false);
    if (!run([&] { loadLayouts(); }))
        return;
    m_document = {};
    // One moment serves for both the number shown and the creation time sent by saveNewDocument,
    // so the two cannot drift apart while the operator types.
    m_started = QDateTime::currentDateTime();
    m_newNumber = DeclarationNumberOf(m_started);
    advHead->setCell(kNumberCol, kNumberRow, m_newNumber);
    advHead->setCell(kUnitNameCol, kUnitNameRow, m_unitName);
    advHead->setCell(kStateCol, kStateRow, DeclarationState::Pending);
    advHead->setCell(kDateCol, kDateRow, TodayText());
    lbState->setText(DeclarationState::Pending);
    lbLevel->clear();
    advDetail->setRowCount(kFirstRow + 2);
    advDetail->setCell(Delete, kFirstRow, u"删"_s);
    advDetail->setCell(Delete, kFirstRow + 1, u"删"_s);
    for (int row = kFirstRow; row < advDetail->rowCount(); ++row)
        advDetail->item(row, Delete)->setForeground(Qt::red);
    setEntering(true);
    updateTotals();
}

void TfrmShenHe::addDetailRow()
{
    const int row = advDetail->rowCount();
    advDetail->setRowCount(row + 1);
    for (int column = 0; column < advDetail->columnCount(); ++column)
        advDetail->setCell(column, row, column == Delete ? u"删"_s : QString());
    advDetail->item(row, Delete)->setForeground(Qt::red);
    setEntering(true);
}

void TfrmShenHe::removeDetailRow(int row)
{
    // With one filled line and one blank line the count is 1, so a click removes neither of them.
    // With two filled lines it is 2 and one may go.
    if (!m_entering || row < kFirstRow || assetRowCount() < 2)
        return;
    advDetail->removeRow(row);
    updateTotals();
}

QList<DeclarationLine> TfrmShenHe::typedLines() const
{
    QList<DeclarationLine> lines;
    for (int row = kFirstRow; row < advDetail->rowCount(); ++row) {
        const auto cell = [&](int column) { return advDetail->cell(column, row); };
        // The values must stand in the order in which DeclarationLine declares its members; as all
        // of them are cell texts, a swapped pair would compile unnoticed. Blank rows are passed on
        // too.
        lines << DeclarationLine{cell(Number),   cell(Class),     cell(Name),      cell(Model),
                                 cell(Measure),  cell(Quantity),  cell(Bought),    cell(Price),
                                 cell(NetValue), cell(Appraised), cell(DisposalAmount), cell(Kind)};
    }
    return lines;
}

void TfrmShenHe::saveNewDocument()
{
    NewDeclaration request;
    request.unitCode = m_unitCode;
    request.unitName = advHead->cell(kUnitNameCol, kUnitNameRow);
    request.date = advHead->cell(kDateCol, kDateRow);
    request.dutyman = advHead->cell(kDutyCol, kDutyRow);
    request.optioner = advHead->cell(kOptionerCol, kOptionerRow);
    // Must be read before setEntering(false), which removes the box holding the choice.
    request.category = cbCategory ? cbCategory->currentText() : advHead->cell(kCategoryCol, kCategoryRow);
    request.reason = advApproval->cell(1, kReasonRow);
    request.lines = typedLines();
    request.created = m_started;
    CreatedDeclaration created;
    // If creation fails the form stays in entering mode with the typed texts intact, so the
    // operator can correct them and save again.
    if (!run([&] { created = CreateDeclaration(db(), unitScopeOfVisibleUnits(), request); }))
        return;
    for (const QString &skipped : created.skipped)
        inform(skipped);
    inform(u"新增完成！"_s);
    typedDataSaved();
    setEntering(false);
    {
        // Setting the filter back to its first entry would run fillSideList, whose result
        // listDocument replaces right away. The blocker spares that query and ends with this
        // block, before the lists are loaded.
        const QSignalBlocker quiet(cbFilter);
        cbFilter->setCurrentIndex(0);
    }
    // Uses the number returned by the creation, not the one shown during entry, so the reloaded
    // document is the one that was stored.
    listDocument(created.number);
    loadDocument(created.number);
}

void TfrmShenHe::dropNewDocument()
{
    m_newNumber.clear();
    m_document = {};
    setEntering(false);
    run([&] { loadLayouts(); });
    lbState->clear();
    lbLevel->clear();
    fillSideList();
    // setEntering already did this, but before the layouts were reset and the labels cleared; the
    // buttons have to be worked out again from the emptied form.
    updateCommands();
    typedDataSaved();
}

void TfrmShenHe::printDocument()
{
    report::LaidOutDocument document;
    // Only the number is taken from the screen; the printout is built from the database under that
    // number.
    if (run([&] { document = DeclarationPrint(db(), unitScopeOfVisibleUnits(), documentNumber()); }))
        preview(document);
}

void TfrmShenHe::receiveFile()
{
    pnlReview->hide();   // a pending decision ends with the import
    if (ReceiveDeclarationFile(context(), this))
        fillSideList();
}

void TfrmShenHe::checkCards()
{
    QList<DeclaredAsset> assets;
    // Takes the rows as they stand in the grid, typed or loaded and blank ones included, so the
    // check also works before a new document is saved.
    for (int row = kFirstRow; row < advDetail->rowCount(); ++row)
        assets << DeclaredAsset{advDetail->cell(Number, row), advDetail->cell(Name, row), advDetail->cell(Price, row)};
    ShowCardCheck(context(), this, m_unitCode, assets);
}

void TfrmShenHe::review(ReviewDecision decision)
{
    if (documentNumber().isEmpty()) {
        inform(u"请先选择要处理的单据"_s);
        return;
    }
    // The state on screen decides whether this is the supervisor's or the bureau's review, and the
    // panel remembers that level for confirmReview.
    const ReviewLevel level = ReviewLevelOf(lbState->text());
    // the box offers finishing where the decision accepts it, by the same limit
    bool mayFinish = true;
    if (run([&] {
            // The right is checked first, and the panel opens only if both calls succeed, so an
            // operator without the right never gets to enter a decision.
            RequireReviewRight(db(), session(), level);
            mayFinish = SupervisorMayFinish(db(), m_document.rows);
        }))
        pnlReview->open(decision, level, session().CurUserName, mayFinish);
}

void TfrmShenHe::confirmReview()
{
    // The panel supplies the decision and its texts; the number, the bureau's opinion and the rows
    // shown are added here. The number must be in place before showDocument, as listDocument uses
    // it again afterwards.
    ReviewRequest request = pnlReview->request();
    request.number = documentNumber();
    request.bureauOpinion = bureauOpinion();
    request.loaded = m_document.rows;
    ReviewOutcome outcome;
    if (!run([&] { outcome = ReviewDeclaration(db(), session(), unitScopeOfVisibleUnits(), request); }))
        return;   // the panel stays open
    showDocument(outcome.document);
    // showDocument fills only the reason and the supervisor's opinion, so a bureau decision puts
    // its own opinion into the third row here.
    if (pnlReview->level() == ReviewLevel::Bureau)
        advApproval->setCell(1, kBureauRow, request.opinion);
    updateTotals();
    updateCommands();
    typedDataSaved();
    // the reviewed document may have left the state the filter lists
    listDocument(request.number);
    pnlReview->hide();
    inform(outcome.message);
}

void TfrmShenHe::sendResult()
{
    SendResultFile(context(), this, documentNumber(), advHead->cell(kDateCol, kDateRow));
}

void TfrmShenHe::cancelReview()
{
    inform(u"如果数据已经与监管平台交互后，取消审核将无效！"_s);
}

}  // namespace quorin::workflow

#include "moc_TfrmShenHe.cpp"
