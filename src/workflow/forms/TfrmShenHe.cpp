#include "workflow/forms/TfrmShenHe.h"

#include <QComboBox>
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
#include "ui/sheet/TemplateGrid.h"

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
constexpr int kTotalsRow = 6;
// Approval cells: the reason, the supervising department's and the bureau's opinions.
constexpr int kReasonRow = 0, kSupervisorRow = 1, kBureauRow = 2;
// Blank rows after the last asset of a loaded document.
constexpr int kBlankRows = 2;

const QColor kLoadedCell{254, 245, 237};

QPushButton *Button(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// The columns of a detail row as stored, in the grid's order (columns 14 to 20 shown only).
const QList<std::pair<int, QString>> &DetailColumns()
{
    static const QList<std::pair<int, QString>> columns{
        {0, u"fixtureno"_s}, {1, u"classifyno"_s}, {2, u"name"_s},  {3, u"zd1"_s},   {4, u"zd2"_s},
        {5, u"num"_s},       {6, u"zd3"_s},        {7, u"price"_s}, {8, u"jz"_s},    {9, u"pgje"_s},
        {10, u"czje"_s},     {11, u"state"_s},     {14, u"lx"_s},   {15, u"cp"_s},   {16, u"xslc"_s},
        {17, u"tuse"_s},     {18, u"jg"_s},        {19, u"floor"_s}, {20, u"housecard"_s}};
    return columns;
}

bool IsAmountColumn(int column)
{
    return column >= TfrmShenHe::Price && column <= TfrmShenHe::DisposalAmount;
}

}  // namespace

TfrmShenHe::TfrmShenHe(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"TfrmShenHe"_s);
    setWindowTitle(u"处置审核"_s);
    buildLayout();
    m_unitCode = args().value(u"dwbm"_s, session().CurUnitCode).toString();
    m_unitName = args().value(u"dwname"_s, session().CurUnitName).toString();
    run([&] { loadLayouts(); });
    const QString number = args().value(u"yl1"_s).toString();
    const bool opensNew = args().value(u"mode"_s).toString() == u"new"_s;
    for (QPushButton *shownWhenReviewing : {btnReceive, btnReview, btnPrint, btnSend, btnCancelReview})
        shownWhenReviewing->setVisible(!opensNew);
    for (QPushButton *shownWhenEntering : {btnNew, btnSave, btnCancel, btnAddRow})
        shownWhenEntering->setVisible(opensNew);
    if (opensNew) {
        startNewDocument();
    } else {
        fillSideList();
        if (!number.isEmpty())
            loadDocument(number);
    }
    updateCommands();
}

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
    connect(advDetail, &QTableWidget::cellChanged, this, [this](int, int column) {
        if (IsAmountColumn(column))
            updateTotals();
    });
    connect(advDetail, &QTableWidget::currentCellChanged, this, [this] { updateTotals(); });
    connect(advDetail, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == Delete)
            removeDetailRow(row);
    });
}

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
    m_document = document;
    const QSignalBlocker blocker(advDetail);
    advHead->setCell(kNumberCol, kNumberRow, document.number);
    advHead->setCell(kStateCol, kStateRow, document.state);
    advHead->setCell(kDateCol, kDateRow, document.head(u"yl2"_s));
    advHead->setCell(kUnitNameCol, kUnitNameRow, document.head(u"dwname"_s));
    advHead->setCell(kDutyCol, kDutyRow, document.head(u"dutyman"_s));
    advHead->setCell(kOptionerCol, kOptionerRow, document.head(u"optioner"_s));
    advHead->setCell(kCategoryCol, kCategoryRow, document.head(u"code"_s));
    if (!document.unitCode.isEmpty())
        m_unitCode = document.unitCode;
    lbState->setText(document.state);
    lbLevel->setText(LevelText(document.level));
    advApproval->setCell(1, kReasonRow, document.head(u"yl4"_s));
    advApproval->setCell(1, kSupervisorRow, document.head(u"zgspyj"_s));

    advDetail->setRowCount(kFirstRow + int(document.rows.size()) + kBlankRows);
    for (int row = kFirstRow; row < advDetail->rowCount(); ++row) {
        const int index = row - kFirstRow;
        for (int column = 0; column < advDetail->columnCount(); ++column)
            advDetail->setCell(column, row, QString());
        if (index >= document.rows.size())
            continue;
        const QVariantMap &stored = document.rows.at(index);
        for (const auto &column : DetailColumns()) {
            const QVariant value = stored.value(column.second);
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
}

void TfrmShenHe::updateTotals()
{
    QList<QStringList> amounts;
    for (int row = kFirstRow; row < advDetail->rowCount(); ++row)
        amounts << QStringList{advDetail->cell(Price, row), advDetail->cell(NetValue, row),
                               advDetail->cell(Appraised, row), advDetail->cell(DisposalAmount, row)};
    const DeclarationTotals totals = SumDeclarationAmounts(amounts);
    int column = 2;
    for (double total : {totals.price, totals.jz, totals.pgje, totals.czje})
        advHead->setCell(column++, kTotalsRow, QString::number(total, 'f', 2));
}

void TfrmShenHe::updateCommands()
{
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

void TfrmShenHe::setEntering(bool on)
{
    m_entering = on;
    gridDocuments->parentWidget()->setVisible(!on);
    findChild<QWidget *>(u"pnlState"_s)->setVisible(!on);
    const auto editable = [](QTableWidgetItem *item, bool yes) {
        if (item)
            item->setFlags(yes ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
    };
    const QAbstractItemView::EditTriggers triggers =
        on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
           : QAbstractItemView::NoEditTriggers;
    for (ui::TemplateGrid *grid : {advHead, advDetail, advApproval})
        grid->setEditTriggers(triggers);
    for (int row = 0; row < advHead->rowCount(); ++row)
        for (int column = 0; column < advHead->columnCount(); ++column)
            editable(advHead->item(row, column), false);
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
        advHead->setCellWidget(kCategoryRow, kCategoryCol, cbCategory);
        bindField(u"code"_s, cbCategory);
    } else if (!on && cbCategory) {
        advHead->removeCellWidget(kCategoryRow, kCategoryCol);
        cbCategory = nullptr;
    }
    updateCommands();
}

void TfrmShenHe::startNewDocument()
{
    setEntering(false);
    if (!run([&] { loadLayouts(); }))
        return;
    m_document = {};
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
    request.category = cbCategory ? cbCategory->currentText() : advHead->cell(kCategoryCol, kCategoryRow);
    request.reason = advApproval->cell(1, kReasonRow);
    request.lines = typedLines();
    request.created = m_started;
    CreatedDeclaration created;
    if (!run([&] { created = CreateDeclaration(db(), unitScopeOfVisibleUnits(), request); }))
        return;
    for (const QString &skipped : created.skipped)
        inform(skipped);
    inform(u"新增完成！"_s);
    typedDataSaved();
    setEntering(false);
    for (QPushButton *button : {btnReceive, btnReview, btnPrint, btnSend, btnCancelReview})
        button->setVisible(true);
    cbFilter->setCurrentIndex(0);
    fillSideList();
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
    typedDataSaved();
    updateCommands();
}

void TfrmShenHe::printDocument()
{
    report::LaidOutDocument document;
    if (run([&] { document = DeclarationPrint(db(), unitScopeOfVisibleUnits(), documentNumber()); }))
        preview(document);
}

void TfrmShenHe::receiveFile()
{
    // The declaration file's import.
}

void TfrmShenHe::checkCards()
{
    // The check of the detail rows against the cards.
}

void TfrmShenHe::review(ReviewDecision decision)
{
    // The review panel: asks the approval number, date and opinion, then ReviewDeclaration.
    Q_UNUSED(decision);
}

void TfrmShenHe::sendResult()
{
    // The result file.
}

void TfrmShenHe::cancelReview()
{
    inform(u"如果数据已经与监管平台交互后，取消审核将无效！"_s);
}

}  // namespace quorin::workflow

#include "moc_TfrmShenHe.cpp"
