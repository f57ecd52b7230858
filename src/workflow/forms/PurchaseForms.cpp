/*
 * Carries purchase applications from entry to approval, file exchange and query. The approval list
 * first passes large purchases up, then reads the page of the current tab for the picked units,
 * and opens the review form by command with either a document code or the request for a new one.
 * The review form keeps one loaded document, from which it fills its grids and derives which
 * commands are enabled, or embeds the entry form in their place. Changes hand the loaded states to
 * the logic call, and after a decision or its cancelling the document is loaded again. The query
 * form lists the items of the picked units on demand.
 */
#include "workflow/forms/PurchaseForms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/util/Text.h"
#include "ui/common/FileDialog.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/sheet/TemplateGrid.h"
#include "ui/units/UnitListPanel.h"
#include "workflow/forms/DeclarationUnitPane.h"
#include "workflow/forms/TfrmInsertSh.h"
#include "workflow/logic/NewPurchaseEntry.h"
#include "workflow/logic/PurchasePages.h"
#include "workflow/logic/PurchaseReview.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

namespace {

const QColor kFilledRow(255, 215, 196);
// the table formats a document is handed down in: Paradox, or dBASE as the second
const QString kHandDownFilters = QStringLiteral("Paradox 表 (*.db);;dBASE 表 (*.dbf)");

QPushButton *Button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// A missing column or a NULL gives an empty text, so callers can also read from an empty row.
QString Value(const QVariantMap &row, const QString &column) { return row.value(column).toString(); }

}  // namespace

// ---- the review form -------------------------------------------------------------------------

TfrmPzsh::TfrmPzsh(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frmPzsh"_s);
    setWindowTitle(u"配置审核"_s);
    // the items' grid has some twenty columns: the whole screen shows them
    setWindowState(windowState() | Qt::WindowMaximized);
    auto *layout = new QVBoxLayout(this);
    auto *toolbar = new QHBoxLayout;
    btnReceive = Button("btnReceive", u"接   收"_s, this);
    btnDecide = new QToolButton(this);
    btnDecide->setObjectName(u"btnDecide"_s);
    btnDecide->setText(u"审核"_s);
    btnDecide->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(btnDecide);
    actAgree = menu->addAction(u"同意"_s);
    actAgree->setObjectName(u"actAgree"_s);
    actDisagree = menu->addAction(u"不同意"_s);
    actDisagree->setObjectName(u"actDisagree"_s);
    btnDecide->setMenu(menu);
    btnPrint = Button("btnPrint", u"打印"_s, this);   // no print layout for a single document: inert
    btnHandDown = Button("btnHandDown", u"审核下发"_s, this);
    btnCancelReview = Button("btnCancelReview", u"取消审核"_s, this);
    btnDelete = Button("btnDelete", u"删除单据"_s, this);
    btnNew = Button("btnNew", u"新  增"_s, this);
    btnSave = Button("btnSave", u"   保  存    "_s, this);
    btnAbandon = Button("btnAbandon", u"取   消"_s, this);
    btnAddRow = Button("btnAddRow", u"增  行"_s, this);
    btnExit = Button("btnExit", u"   退  出   "_s, this);
    toolbar->addWidget(btnReceive);
    toolbar->addWidget(btnDecide);
    toolbar->addWidget(btnPrint);
    toolbar->addWidget(btnHandDown);
    toolbar->addWidget(btnCancelReview);
    toolbar->addWidget(btnDelete);
    for (QPushButton *b : {btnNew, btnSave, btnAbandon, btnAddRow})
        toolbar->addWidget(b);
    toolbar->addStretch(1);
    toolbar->addWidget(btnExit);
    layout->addLayout(toolbar);

    auto *splitter = new QSplitter(this);
    auto *left = new QWidget(splitter);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->addWidget(new QLabel(u"申报状态"_s, left));
    cbState = ui::NamedChoiceBox("cbState", left, PurchaseStateFilters());
    leftLayout->addWidget(cbState);
    lstDocuments = new QTableWidget(0, 2, left);
    lstDocuments->setObjectName(u"lstDocuments"_s);
    lstDocuments->setHorizontalHeaderLabels({u"单据号"_s, u"申报单位"_s});
    lstDocuments->verticalHeader()->hide();
    lstDocuments->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstDocuments->setSelectionBehavior(QAbstractItemView::SelectRows);
    leftLayout->addWidget(lstDocuments, 1);
    auto *right = new QWidget(splitter);
    auto *rightLayout = new QVBoxLayout(right);
    auto *states = new QHBoxLayout;
    lblSupervisor = new QLabel(right);
    lblSupervisor->setObjectName(u"lblSupervisor"_s);
    lblStateAssets = new QLabel(right);
    lblStateAssets->setObjectName(u"lblStateAssets"_s);
    states->addWidget(new QLabel(u"主管审批情况："_s, right));
    states->addWidget(lblSupervisor);
    states->addWidget(new QLabel(u"国资审核情况："_s, right));
    states->addWidget(lblStateAssets);
    states->addStretch(1);
    rightLayout->addLayout(states);
    // the items in the entry grid's layout, read-only
    gridItems = new ui::TemplateGrid("gridItems", right);
    gridItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The layout is loaded once and applied again for each document by showDocument(). Loading
    // inside run() keeps a failure from leaving the constructor.
    run([this] { m_layout = report::LoadGridTemplate(PurchaseGridTemplate()); });
    rightLayout->addWidget(gridItems, 1);
    gridOpinions = new QTableWidget(3, 5, right);
    gridOpinions->setObjectName(u"gridOpinions"_s);
    gridOpinions->setHorizontalHeaderLabels({u"审批部门"_s, u"审批意见"_s, u"审批日期"_s, u"审批文号"_s, u"审批人"_s});
    gridOpinions->verticalHeader()->hide();
    gridOpinions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QStringList levels = {u"单位申报意见"_s, u"主管审批意见"_s, u"国资审批意见"_s};
    for (int r = 0; r < 3; ++r)
        gridOpinions->setItem(r, 0, new QTableWidgetItem(levels[r]));
    // The approval number column is one merged cell over the three levels, so only the text of the
    // top row is seen there.
    gridOpinions->setSpan(0, 3, 3, 1);   // one number per document
    rightLayout->addWidget(gridOpinions);

    pnlDecision = new QGroupBox(u"资产配置审核意见"_s, right);
    pnlDecision->setObjectName(u"pnlDecision"_s);
    auto *form = new QGridLayout(pnlDecision);
    edApprover = ui::NamedLineEdit("edApprover", pnlDecision);
    edApprover->setReadOnly(true);   // the login decides
    dtDecision = ui::NamedDateInput("dtDecision", pnlDecision, u"审批时间"_s);
    dtDecision->setDate(QDate::currentDate());
    edNumber = ui::NamedLineEdit("edNumber", pnlDecision);
    edOpinion = new QPlainTextEdit(pnlDecision);
    edOpinion->setObjectName(u"edOpinion"_s);
    form->addWidget(new QLabel(u"审批人："_s, pnlDecision), 0, 0);
    form->addWidget(edApprover, 0, 1);
    form->addWidget(new QLabel(u"审批时间："_s, pnlDecision), 0, 2);
    form->addWidget(dtDecision, 0, 3);
    form->addWidget(new QLabel(u"审批文号："_s, pnlDecision), 1, 0);
    form->addWidget(edNumber, 1, 1, 1, 3);
    form->addWidget(new QLabel(u"审批意见："_s, pnlDecision), 2, 0);
    form->addWidget(edOpinion, 2, 1, 1, 3);
    btnConfirm = Button("btnConfirm", u"确定"_s, pnlDecision);
    btnCancelDecision = Button("btnCancelDecision", u"取消"_s, pnlDecision);
    form->addWidget(btnConfirm, 3, 2);
    form->addWidget(btnCancelDecision, 3, 3);
    pnlDecision->hide();
    rightLayout->addWidget(pnlDecision);
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setSizes({0, 1});   // the document list is opened through its size bar
    layout->addWidget(splitter, 1);

    connect(btnReceive, &QPushButton::clicked, this, [this] { receive(); });
    connect(actAgree, &QAction::triggered, this, [this] { chooseDecision(true); });
    connect(actDisagree, &QAction::triggered, this, [this] { chooseDecision(false); });
    connect(btnConfirm, &QPushButton::clicked, this, &TfrmPzsh::confirmDecision);
    // Cancelling only hides the group; the typed opinion and number remain for the next time it is
    // shown.
    connect(btnCancelDecision, &QPushButton::clicked, pnlDecision, &QWidget::hide);
    connect(btnCancelReview, &QPushButton::clicked, this, &TfrmPzsh::cancelReview);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmPzsh::deleteDocument);
    connect(btnHandDown, &QPushButton::clicked, this, [this] { handDown(); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbState, &QComboBox::textActivated, this, &TfrmPzsh::filterDocuments);
    // The first column holds the document code, which is all that loadDocument() needs.
    connect(lstDocuments, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (const QTableWidgetItem *item = lstDocuments->item(row, 0))
            loadDocument(item->text());
    });

    connect(btnNew, &QPushButton::clicked, this, [this] { startApplication(); });
    connect(btnSave, &QPushButton::clicked, this, &TfrmPzsh::saveApplication);
    connect(btnAbandon, &QPushButton::clicked, this, &TfrmPzsh::abandonApplication);
    // The button belongs to the toolbar while the rows belong to the entry form, so the click
    // counts only while an entry is embedded.
    connect(btnAddRow, &QPushButton::clicked, this, [this] {
        if (m_entry)
            m_entry->addRow();
    });
    m_splitter = splitter;
    m_right = right;
    // opened for a new application, the review commands are hidden; for a document, the entry's
    const bool forNew = args().value(u"new"_s).toBool();
    for (QWidget *w : QList<QWidget *>{btnReceive, btnDecide, btnPrint, btnHandDown, btnCancelReview, btnDelete})
        w->setVisible(!forNew);
    for (QWidget *w : QList<QWidget *>{btnNew, btnSave, btnAbandon, btnAddRow})
        w->setVisible(forNew || args().value(u"code"_s).toString().isEmpty());
    // Both startApplication() and loadDocument() end in updateCommands(), so only the case with
    // neither has to call it.
    refreshDocuments();
    if (forNew)
        startApplication(args().value(u"unitName"_s).toString(), args().value(u"unitCode"_s).toString());
    else if (!args().value(u"code"_s).toString().isEmpty())
        loadDocument(args().value(u"code"_s).toString());
    else
        updateCommands();
}

// A failed load empties m_document instead of keeping the former one, so the screen and the
// commands never refer to a document that was not read. The code may be a reference into
// m_document itself, as confirmDecision() passes it, so m_document must not be assigned before the
// load has used it.
void TfrmPzsh::loadDocument(const QString &code)
{
    PurchaseDocument document;
    if (!run([&] { document = LoadPurchaseDocument(db(), unitScopeOfVisibleUnits(), code); }))
        document = {};
    m_document = document;
    showDocument();
}

// Only one entry can exist at a time; a second call returns without touching the data already
// typed.
void TfrmPzsh::startApplication(const QString &unitName, const QString &unitCode)
{
    if (m_entry)
        return;
    m_entry = new TfrmInsertSh(context(), m_right);
    // A form is a dialog and would open as a window of its own. The plain widget flag turns it
    // into a child that the layout of the right side can hold, and it must be shown explicitly
    // afterwards.
    m_entry->setWindowFlags(Qt::Widget);
    m_right->layout()->addWidget(m_entry);
    m_entry->start(unitName, unitCode);
    m_entry->show();
    // The entry takes the place of the document view, so the grids, the decision group and the
    // document list on the left give way to it.
    for (QWidget *w : QList<QWidget *>{gridItems, gridOpinions, pnlDecision, m_splitter->widget(0)})
        w->hide();
    updateCommands();
}

// The form closes only when the entry reports a successful save. Otherwise it stays open with what
// was typed. The typed data is marked as saved before accept(), so that closing does not ask about
// it.
void TfrmPzsh::saveApplication()
{
    if (m_entry && m_entry->save()) {
        typedDataSaved();
        accept();
    }
}

void TfrmPzsh::abandonApplication()
{
    if (!m_entry || !confirm(ui::Question::Remove, u"确定要放弃该次新增吗？"_s))
        return;
    typedDataSaved();   // dropped on purpose: closing does not ask again
    // Deleting the widget also takes it out of the layout. The pointer must be cleared with it,
    // because m_entry being null is how the other methods know that no entry is running.
    delete m_entry;
    m_entry = nullptr;
    for (QWidget *w : QList<QWidget *>{gridItems, gridOpinions, m_splitter->widget(0)})
        w->show();
    updateCommands();
    reject();
}

// Rebuilds the whole view from m_document. It also serves an empty document: the template is
// loaded afresh, no items or header texts are written, the opinions become blank and
// updateCommands() disables the commands that need a document.
void TfrmPzsh::showDocument()
{
    pnlDecision->hide();
    lblSupervisor->setText(m_document.spqk);
    lblStateAssets->setText(PurchaseStateAssetsCaption(m_document.czspqk));
    gridItems->loadTemplate(m_layout);
    // The template's heading rows are kept and everything below them is cut off, so each item can
    // be appended as the new last row.
    gridItems->setRowCount(kPurchaseFirstItemRow);
    double total = 0;   // the items' quantity (a whole number) times price
    for (const QVariantMap &row : m_document.rows) {
        // The cells are gathered in the order of PurchaseItemColumns(), since PurchaseItemCounts()
        // judges the row by position. A row it rejects is neither shown nor added to the total.
        QStringList cells;
        for (const QString &column : PurchaseItemColumns())
            cells << Value(row, column);
        if (!PurchaseItemCounts(cells))
            continue;
        const int r = gridItems->rowCount();
        gridItems->insertRow(r);
        for (int c = 0; c < PurchaseItemColumns().size(); ++c) {
            // The columns with index 6 and 7 show 0 where the value is blank; in the others a
            // blank stays blank.
            QString v = Value(row, PurchaseItemColumns()[c]);
            if ((c == 6 || c == 7) && v.trimmed().isEmpty())
                v = u"0"_s;
            // setCell() takes the column first and then the row, while item() below takes the row
            // first. The colour is set after the text and only on rows with a zcname.
            gridItems->setCell(c, r, v);
            if (!Value(row, u"zcname"_s).isEmpty())
                gridItems->item(r, c)->setBackground(kFilledRow);
        }
        // The quantity loses its fraction before multiplying: a quantity of 2.9 at a price of 100
        // adds 200, not 290. The price keeps its fraction.
        total += double(qint64(FigureOrZero(Value(row, u"sl"_s)))) * FigureOrZero(Value(row, u"jhdj"_s));
    }
    gridItems->setRowCount(gridItems->rowCount() + 2);   // room below the items, as the entry has
    // The header and opinion texts are read from the first row only. value(0) gives an empty map
    // when there are no rows, which blanks the opinions below.
    const QVariantMap first = m_document.rows.value(0);
    if (!m_document.rows.isEmpty()) {
        const QList<QPair<int, QString>> header = {{1, m_document.code},           {3, Value(first, u"sbdw"_s)},
                                                   {9, Value(first, u"sbrq"_s)},   {11, PurchaseTotalText(total)},
                                                   {13, Value(first, u"jbr"_s)},   {15, Value(first, u"fzr"_s)},
                                                   {18, m_document.spqk}};
        for (const auto &[column, text] : header)
            gridItems->setCell(column, 0, text);
    }
    // Each line names the opinion, date and person columns of one level, in the same order as the
    // captions set in the constructor.
    const QList<QStringList> opinions = {
        {u"dwyj"_s, u"sbrq"_s, u"jbr"_s}, {u"zgyj"_s, u"zgsprq"_s, u"zgspr"_s}, {u"ldyj"_s, u"ldsprq"_s, u"ldspr"_s}};
    for (int r = 0; r < 3; ++r) {
        const QStringList texts = {Value(first, opinions[r][0]), Value(first, opinions[r][1]), Value(first, u"wh"_s),
                                   Value(first, opinions[r][2])};
        // Texts 0 to 3 go to columns 1 to 4, as column 0 keeps the level's caption. A level is
        // coloured only when its opinion is filled in, so a date or number alone does not mark it.
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            if (!texts[0].isEmpty())
                item->setBackground(kFilledRow);
            gridOpinions->setItem(r, c + 1, item);
        }
    }
    updateCommands();
}

// Must run after every change of m_entry or m_document, as it is the one place that derives the
// enabled commands from them. During an entry the commands on a document are all off, even if one
// was loaded before.
void TfrmPzsh::updateCommands()
{
    const bool entering = m_entry != nullptr;
    for (QWidget *w : QList<QWidget *>{btnNew, btnReceive, btnPrint})
        w->setEnabled(!entering);
    for (QWidget *w : QList<QWidget *>{btnSave, btnAbandon, btnAddRow})
        w->setEnabled(entering);
    const bool shown = !entering && !m_document.rows.isEmpty();
    const bool mayDecide = shown && PurchaseMayDecide(m_document.spqk, m_document.czspqk);
    btnDecide->setEnabled(mayDecide);
    // Cancelling is the counterpart of deciding: for a shown document exactly one of the two is
    // enabled.
    btnCancelReview->setEnabled(shown && !mayDecide);
    btnHandDown->setEnabled(shown && PurchaseMayHandDown(m_document.spqk, m_document.czspqk));
    btnDelete->setEnabled(shown);
}

// Only opens the decision group and remembers the choice in m_agree; nothing is written until
// confirmDecision(). The approver's name is taken from the session each time.
void TfrmPzsh::chooseDecision(bool agree)
{
    if (m_document.rows.isEmpty() || !btnDecide->isEnabled())
        return;
    m_agree = agree;
    edApprover->setText(session().CurUserName);
    pnlDecision->show();
}

// A failure leaves the group open with its texts, so the operator can correct them and confirm
// again. After success, loadDocument() hides the group and shows the new states, and the list is
// read again because the document may have left the chosen state.
void TfrmPzsh::confirmDecision()
{
    QString message;
    if (!run([&] {
            // The decision carries the two states as they were loaded, not as they are in the
            // database now. The date is checked inside run(), so that a failure there is handled
            // like one of the write.
            const PurchaseDecision decision{m_document.code, m_agree,  edOpinion->toPlainText(), edNumber->text(),
                                            dtDecision->checkedDate(), m_document.spqk, m_document.czspqk};
            message = ConfirmPurchaseDecision(db(), session(), unitScopeOfVisibleUnits(), decision);
        }))
        return;
    inform(message);
    loadDocument(m_document.code);
    refreshDocuments();
}

void TfrmPzsh::cancelReview()
{
    if (m_document.rows.isEmpty())
        return;
    // Code and states are copied before the call, and the same code then reloads the document to
    // show its state after the cancelling.
    const QString code = m_document.code;
    const PurchaseStates loaded{m_document.spqk, m_document.czspqk};
    if (!run([&] { CancelPurchaseReviewAsReviewer(db(), session(), unitScopeOfVisibleUnits(), code, loaded); }))
        return;
    inform(u"已取消审核"_s);
    loadDocument(code);
    refreshDocuments();
}

// After a successful delete the form closes, as there is no document left to show. The question
// comes before any database work, and a failed delete leaves the form open.
void TfrmPzsh::deleteDocument()
{
    if (m_document.rows.isEmpty() || !confirm(ui::Question::Remove, u"要删除该记录吗？"_s))
        return;
    const QString code = m_document.code;
    const PurchaseStates loaded{m_document.spqk, m_document.czspqk};
    if (run([&] { DeletePurchaseApplication(db(), unitScopeOfVisibleUnits(), code, loaded); }))
        accept();
}

// A given path skips the save dialog and is used unchanged. Both checks on the document come
// first, so the operator is not asked for a file name that cannot be used.
void TfrmPzsh::handDown(const QString &chosenPath)
{
    if (m_document.rows.isEmpty()) {
        inform(u"请先选择要下发的记录单号！"_s);
        return;
    }
    if (m_document.spqk.trimmed() == PurchasePending()) {
        inform(u"此单据还没审批，不能下发！"_s);
        return;
    }
    QString path = chosenPath;
    if (path.isEmpty()) {
        QString filter;
        path = ui::AskSaveFileName(this,
                                   {ui::FileKind::Database, u"审核下发"_s, kHandDownFilters, PurchaseFileName(m_document)},
                                   &filter);
        // The second part of the filter list is the dBASE entry: if that was the chosen filter,
        // PurchaseFilePath() gets true, otherwise false. A cancelled dialog leaves the path empty
        // and ends the method just below.
        if (!path.isEmpty())
            path = PurchaseFilePath(path, filter == kHandDownFilters.section(u";;"_s, 1, 1));
    }
    if (path.isEmpty())
        return;
    const QString code = m_document.code;
    bool written = false;
    {
        // The block ends the progress notice before the result is told, so the two do not overlap.
        ui::TjfmNotice notice(u"正在下发单据"_s, this);
        notice.step(u"正在写入文件 %1"_s.arg(QFileInfo(path).fileName()));
        written = run([&] { HandDownPurchaseFile(db(), unitScopeOfVisibleUnits(), code, path); });
    }
    if (written)
        inform(u"下发完毕"_s);
}

// Works in three steps: read the file and look for its codes among the held documents, ask about
// replacing, then write. Nothing is written before the question is answered, and a given path
// skips the open dialog.
void TfrmPzsh::receive(const QString &chosenPath)
{
    QString path = chosenPath;
    if (path.isEmpty())
        path = ui::AskOpenFileName(this, {ui::FileKind::Database, u"接收"_s});
    if (path.isEmpty())
        return;
    PurchaseFile file;
    QStringList held;
    {
        ui::TjfmNotice notice(u"正在接收离线数据"_s, this);
        notice.step(u"正在读取文件 %1"_s.arg(QFileInfo(path).fileName()));
        if (!run([&] {
                file = ReadPurchaseFile(path);
                notice.step(u"正在核对已有单据"_s);
                held = PurchaseFileCodesHeld(db(), file);
            }))
            return;
    }
    // The question is asked only if at least one code is held, and one answer covers the whole
    // file. With no held codes replace stays false and receiving goes on; a No ends here with
    // nothing changed.
    const bool replace = !held.isEmpty() && confirm(ui::Question::Change, u"是否替换该文件"_s);
    if (!held.isEmpty() && !replace)
        return;
    // Success is taken from the call's own result and not from run(), so a false result without an
    // error also skips the message and the refresh.
    bool received = false;
    {
        ui::TjfmNotice notice(u"正在接收离线数据"_s, this);
        notice.step(u"正在写入%1行单据明细"_s.arg(file.rows.size()));
        run([&] { received = ReceivePurchaseFile(db(), unitScopeOfVisibleUnits(), file, replace, session().CurUserName); });
    }
    if (received) {
        inform(u"接收完成"_s);
        refreshDocuments();
    }
}

// The old list is cleared only after the new rows have been read, so a failed query leaves the
// former list in place.
void TfrmPzsh::filterDocuments(const QString &state)
{
    QList<QVariantMap> rows;
    if (!run([&] { rows = ListPurchaseDocumentsByState(db(), unitScopeOfVisibleUnits(), state); }))
        return;
    lstDocuments->setRowCount(0);
    for (const QVariantMap &row : rows) {
        const int r = lstDocuments->rowCount();
        lstDocuments->insertRow(r);
        lstDocuments->setItem(r, 0, new QTableWidgetItem(Value(row, u"code"_s)));
        lstDocuments->setItem(r, 1, new QTableWidgetItem(Value(row, u"sbdw"_s)));
    }
}

// The combo box signal in use fires only on the operator's choice, so after a change of the data
// the list has to be refreshed by this call.
void TfrmPzsh::refreshDocuments()
{
    filterDocuments(cbState->currentText());
}

// The form is built only to lend its database access and messages and is not shown here. It is
// destroyed when receive() returns.
void ReceivePurchaseFileCommand(QWidget *parent)
{
    TfrmPzsh form(ui::FormContext::program(), parent);
    form.receive();
}

// ---- the approval list -----------------------------------------------------------------------

TfrmPzlcsp::TfrmPzlcsp(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frmPzlcsp"_s);
    setWindowTitle(u"配置流程审批(购置流程)"_s);
    auto *layout = new QHBoxLayout(this);
    pnlUnits = new DeclarationUnitPane(*this, this);
    layout->addWidget(pnlUnits);

    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    pcPages = new QTabWidget(right);
    pcPages->setObjectName(u"pcPages"_s);
    // The order of the tabs must follow the values of PurchasePage, because query() casts the tab
    // index straight to that type. The tabs are added before the signals are connected, so
    // building them starts no query.
    for (PurchasePage page : {PurchasePage::Pending, PurchasePage::AwaitingUpper, PurchasePage::Approved,
                              PurchasePage::Rejected})
        pcPages->addTab(new QWidget(pcPages), PurchasePageCaption(page));
    // The pages are empty; the tabs only select what the one grid below shows, so the height is
    // limited to the tab bar.
    pcPages->setMaximumHeight(pcPages->tabBar()->sizeHint().height() + 4);
    rightLayout->addWidget(pcPages);
    auto *filters = new QHBoxLayout;
    edCode = ui::NamedLineEdit("edCode", right);
    edUnit = ui::NamedLineEdit("edUnit", right);
    edCode->setMinimumWidth(140);
    edUnit->setMinimumWidth(140);
    chkDated = ui::NamedCheckBox("chkDated", u"查询时间："_s, right);
    const ui::PeriodRow period = ui::PeriodRangeRow(right, QDate::currentDate(), QDate::currentDate(), {}, u"至"_s,
                                                    {u"查询时间"_s, u"查询时间"_s}, {u"dtFrom"_s, u"dtTo"_s});
    dtFrom = period.start;
    dtTo = period.end;
    btnQuery = Button("btnQuery", u"查询"_s, right);
    btnNew = Button("btnNew", u"新   增"_s, right);
    filters->addWidget(new QLabel(u"单据号查询："_s, right));
    filters->addWidget(edCode);
    filters->addWidget(new QLabel(u"单位查询："_s, right));
    filters->addWidget(edUnit);
    filters->addWidget(chkDated);
    filters->addLayout(period.row);
    filters->addWidget(btnQuery);
    filters->addWidget(btnNew);
    rightLayout->addLayout(filters);
    gridDocuments = new ui::DataGrid(right);
    gridDocuments->setObjectName(u"gridDocuments"_s);
    m_documents = new ui::SqlGridModel(gridDocuments);
    m_documents->setCaptions({{u"code"_s, u"单据号"_s},
                              {u"sbdw"_s, u"申报单位"_s},
                              {u"sbrq"_s, u"申报日期"_s},
                              {u"jbr"_s, u"经办人"_s},
                              {u"zje"_s, u"总金额"_s},
                              {u"caozuo"_s, u"操作"_s}});
    m_documents->setDecimals(u"zje"_s, 2);
    gridDocuments->setModel(m_documents);
    rightLayout->addWidget(gridDocuments, 1);
    layout->addWidget(right, 1);
    setMainList(gridDocuments);
    resize(1280, 700);

    connect(pcPages, &QTabWidget::currentChanged, this, &TfrmPzlcsp::showPage);
    connect(btnQuery, &QPushButton::clicked, this, &TfrmPzlcsp::query);
    connect(btnNew, &QPushButton::clicked, this, &TfrmPzlcsp::newApplication);
    // New applications start on the pending page only, so the button disappears on the other tabs.
    connect(pcPages, &QTabWidget::currentChanged, btnNew,
            [this](int page) { btnNew->setVisible(page == int(PurchasePage::Pending)); });
    // The grid has no real buttons: a click opens the document only in the caozuo column, which is
    // found by its field name and not by a fixed position.
    connect(gridDocuments, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (m_documents->field(index.column()) == u"caozuo"_s)
            openDocument(index.row());
    });
    // only a click picks units (the pane writes the pick); the page is then read again
    connect(pnlUnits, &DeclarationUnitPane::unitsPicked, this, &TfrmPzlcsp::showPage);
}

// The first read happens here and not in the constructor, and it is repeated whenever the form
// receives a show event.
void TfrmPzlcsp::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    activate();
}

// Passing up comes before the read, so that the pages already show where each document stands
// afterwards. If it fails, the page is not read and the grid keeps its rows.
void TfrmPzlcsp::activate()
{
    bool passed = false;
    {
        ui::TjfmNotice notice(u"正在检查待上级审批的单据"_s, this);
        notice.step(u"正在按单位自审限额核对单据总额"_s);
        passed = run([this] { PassLargePurchasesUp(db(), unitScopeOfVisibleUnits()); });
    }
    if (passed)
        showPage();
}

// A change of tab or of the picked units starts without the former search. The fields are reset
// first and query() reads them last, so the order matters.
void TfrmPzlcsp::showPage()
{
    edCode->clear();
    edUnit->clear();
    chkDated->setChecked(false);
    dtTo->setDate(QDate::currentDate());
    query();
}

// Runs on the current tab with the fields as they stand, and unlike showPage() keeps what was
// typed.
void TfrmPzlcsp::query()
{
    const auto page = static_cast<PurchasePage>(pcPages->currentIndex());
    run([&] {
        // The dates are checked only when the box is ticked. Otherwise they are passed as they
        // are, along with the false flag, so an incomplete date does not stop a search by code or
        // unit.
        const bool dated = chkDated->isChecked();
        const PurchasePageFilter filter{edCode->text(), edUnit->text(), dated, dated ? dtFrom->checkedDate() : dtFrom->date(),
                                        dated ? dtTo->checkedDate() : dtTo->date()};
        const ListQuery list = PurchasePageQuery(db(), chosenUnits(), unitScopeOfVisibleUnits(), page, filter);
        m_documents->setQuery(db(), list.sql, list.params);
    });
}

// A row without a code opens nothing. After the command returns, activate() runs in full, since
// the document may have changed its state or been deleted.
void TfrmPzlcsp::openDocument(int row)
{
    const QString code = m_documents->rawValue(row, u"code"_s).toString();
    if (code.isEmpty())
        return;
    openCommand(TfrmPzsh::commandName(), {{u"code"_s, code}});
    activate();
}

// The unit under the cursor in the pane is proposed for the application; it can differ from the
// picked units when the list was moved without a click.
void TfrmPzlcsp::newApplication()
{
    openCommand(TfrmPzsh::commandName(),
                {{u"new"_s, true},
                 {u"unitName"_s, pnlUnits->currentUnitName()},
                 {u"unitCode"_s, pnlUnits->currentUnitCode()}});
    activate();
}

// ---- the query -------------------------------------------------------------------------------

Tfrm_zcgzspcx::Tfrm_zcgzspcx(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_zcgzspcx"_s);
    setWindowTitle(u"资产购置审批查询"_s);
    auto *layout = new QHBoxLayout(this);
    pnlUnits = new DeclarationUnitPane(*this, this, u"序号"_s);   // a click picks the units; nothing more
    layout->addWidget(pnlUnits);
    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    auto *buttons = new QHBoxLayout;
    btnCount = Button("btnCount", u"统  计"_s, right);
    btnPrint = Button("btnPrint", u"打 印"_s, right);   // inert, as the declarations' query
    btnExit = Button("btnExit", u"   退  出   "_s, right);
    buttons->addWidget(btnCount);
    buttons->addWidget(btnPrint);
    buttons->addStretch(1);
    buttons->addWidget(btnExit);
    rightLayout->addLayout(buttons);
    gridItems = new ui::DataGrid(right);
    gridItems->setObjectName(u"gridItems"_s);
    m_items = new ui::SqlGridModel(gridItems);
    m_items->setCaptions({{u"sbdw"_s, u"申报单位"_s},
                          {u"code"_s, u"单据编号"_s},
                          {u"sbrq"_s, u"申报日期"_s},
                          {u"zcname"_s, u"资产类别"_s},
                          {u"zgsprq"_s, u"审批日期"_s},
                          {u"spqk"_s, u"审批状态"_s},
                          {u"wh"_s, u"审批文号"_s},
                          {u"sl"_s, u"数量"_s},
                          {u"jhdj"_s, u"资产单价"_s},
                          {u"jhze"_s, u"资产总价值"_s}});
    gridItems->setModel(m_items);
    gridItems->setSumFields({u"sl"_s, u"jhdj"_s, u"jhze"_s});
    rightLayout->addWidget(gridItems, 1);
    layout->addWidget(right, 1);
    setMainList(gridItems);
    connect(btnCount, &QPushButton::clicked, this, &Tfrm_zcgzspcx::count);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

// Picking units does not read anything by itself, so the grid keeps the last result until this
// runs again. The query covers the chosen units together with the scope of visible units, and a
// failure is handled by run().
void Tfrm_zcgzspcx::count()
{
    ui::TjfmNotice notice(u"正在统计资产购置审批数据"_s, this);
    notice.step(u"正在读取所选单位的购置申报明细"_s);
    run([this] {
        const ListQuery list = PurchaseItemQuery(chosenUnits(), unitScopeOfVisibleUnits());
        m_items->setQuery(db(), list.sql, list.params);
    });
}

}  // namespace quorin::workflow

#include "moc_PurchaseForms.cpp"
