/*
 * Builds the shared window of the card editors and runs their commands, leaving the fields and the
 * database writes to virtual hooks that each editor supplies. A command button calls a hook such
 * as newCards() or modifyCard(), and a hook that returns true leads to finishWrite(), which clears
 * the fields and may close the form. The mode decides which hook runs and which left page shows.
 * Two flags quiet signals while code, not the user, changes things: m_loading for the fields and
 * m_fillingList for the card list.
 */
#include "assets/common/forms/CardEditorBase.h"

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>

#include "assets/common/forms/GridCells.h"
#include "assets/common/logic/ChangeRecord.h"
#include "assets/common/logic/EditorSettings.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"
#include "core/util/Text.h"

namespace quorin::assets {

using ui::CommandButton;

namespace {

// Indexes into the stacked widget m_left, so they must follow the order in which buildFrame() adds
// its pages.
enum LeftPage { CataloguePage = 0, CardListPage = 1, LogPage = 2 };

// The enum's order, New 0, Delete 1, Modify 2, indexes both m_radios and the radio object names. A
// further mode needs a further slot in each.
int modeIndex(CardEditorBase::Mode mode)
{
    return static_cast<int>(mode);
}

}  // namespace

// setMode() can't be used here, because it calls the pure virtual clearFields() before the editor
// is constructed. The starting mode comes from the member initialisers and buildFrame(), so
// modeEntered() isn't called for it. m_kind is set first, since buildFrame() reads its names and
// captions.
CardEditorBase::CardEditorBase(const ui::FormContext &context, const CardKind &kind, QWidget *parent)
    : Form(context, parent), m_kind(kind)
{
    buildFrame();
    // Escape and "退 出" ask before they drop a typed card
    trackTypedData();
}

CardEditorBase::~CardEditorBase() = default;

QString CardEditorBase::modeText(Mode mode)
{
    switch (mode) {
    case Mode::New:
        return QStringLiteral("新增记录");
    case Mode::Delete:
        return QStringLiteral("删除记录");
    case Mode::Modify:
        return QStringLiteral("修改记录");
    }
    return {};
}

void CardEditorBase::buildFrame()
{
    auto *outer = new QVBoxLayout(this);
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("Lab_max"));
    outer->addWidget(m_hint);

    auto *body = new QHBoxLayout;
    outer->addLayout(body, 1);

    m_left = new QStackedWidget(this);
    m_left->setObjectName(QStringLiteral("Page_sb"));
    m_left->setMinimumWidth(240);
    m_cataloguePage = new QWidget(m_left);
    m_left->addWidget(m_cataloguePage);
    m_cardList = new ui::DataGrid(m_left);
    m_cardList->setObjectName(QStringLiteral("DBGrid1"));
    m_cardListModel = new ui::SqlGridModel(m_cardList);
    m_cardList->setModel(m_cardListModel);
    m_left->addWidget(m_cardList);
    // Moving to a row loads it; a click loads the row that is already current (the first row
    // after a search) and is skipped right after the move it ended.
    connect(m_cardList, &ui::DataGrid::currentRowChanged, this, [this](int row) {
        // Filling or closing the list can move the current row, which must not load a card. A
        // negative row means that no row is current.
        if (m_fillingList || row < 0)
            return;
        // With row 2 current, a click on row 4 first arrives here, stores 4 and loads the card;
        // the clicked handler then finds 4 equal to 4 and skips. A second click on row 4 finds -1
        // and loads it again.
        m_movedToRow = row;
        cardListRowChosen(row);
        // A card just loaded is the new baseline, so leaving it unchanged doesn't count as typing.
        typedDataSaved();
    });
    connect(m_cardList, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        const int moved = m_movedToRow;
        m_movedToRow = -1;
        if (index.isValid() && index.row() != moved) {
            cardListRowChosen(index.row());
            typedDataSaved();
        }
    });

    m_logPanel = new QWidget(m_left);
    m_logPanel->setObjectName(m_kind.logPanel);
    auto *logLayout = new QVBoxLayout(m_logPanel);
    m_logMemo = new QPlainTextEdit(m_logPanel);
    m_logMemo->setObjectName(QStringLiteral("Memo1"));
    m_logMemo->setReadOnly(true);
    logLayout->addWidget(m_logMemo, 1);
    QPushButton *logExit = CommandButton(m_kind.logExit, QStringLiteral("退出"), m_logPanel);
    connect(logExit, &QPushButton::clicked, this, &CardEditorBase::hideChangeLog);
    logLayout->addWidget(logExit);
    m_left->addWidget(m_logPanel);
    body->addWidget(m_left);

    m_centre = new QVBoxLayout;
    body->addLayout(m_centre, 1);

    auto *commandPanel = new QWidget(this);
    commandPanel->setObjectName(QStringLiteral("Panel_command"));
    m_commands = new QVBoxLayout(commandPanel);
    auto *modes = new QButtonGroup(this);
    const char *radioNames[] = {"RadioButton1", "RadioButton2", "RadioButton3"};
    for (Mode mode : {Mode::New, Mode::Delete, Mode::Modify}) {
        auto *radio = new QRadioButton(modeText(mode), commandPanel);
        radio->setObjectName(QString::fromLatin1(radioNames[modeIndex(mode)]));
        modes->addButton(radio);
        m_commands->addWidget(radio);
        m_radios[modeIndex(mode)] = radio;
        // clicked comes from the user and not from setChecked(), so setMode() can check the radio
        // without calling itself again. Clicking the radio of the current mode keeps what was
        // typed.
        connect(radio, &QRadioButton::clicked, this, [this, mode] {
            if (m_mode != mode)
                setMode(mode);
        });
    }
    m_radios[0]->setChecked(true);

    QPushButton *clear = CommandButton(QStringLiteral("SpeedButton2"), QStringLiteral("清 屏"), commandPanel);
    QPushButton *saveButton = CommandButton(QStringLiteral("SpeedButton3"), QStringLiteral("保 存"), commandPanel);
    m_saveAs = CommandButton(QStringLiteral("SpeedButton5"), QStringLiteral("另存为"), commandPanel);
    QPushButton *log = CommandButton(m_kind.logCommand, m_kind.logCaption, commandPanel);
    m_logCommand = log;
    m_saveAs->setEnabled(false);
    connect(clear, &QPushButton::clicked, this, &CardEditorBase::clearScreen);
    connect(saveButton, &QPushButton::clicked, this, &CardEditorBase::save);
    connect(m_saveAs, &QPushButton::clicked, this, &CardEditorBase::saveAs);
    connect(log, &QPushButton::clicked, this, &CardEditorBase::showChangeLog);
    for (QPushButton *b : {clear, saveButton, m_saveAs, log})
        m_commands->addWidget(b);
    // The stretch and the exit button must remain the last two items, because addCommand() counts
    // back from the end.
    m_commands->addStretch(1);
    QPushButton *exit = CommandButton(QStringLiteral("SpeedButton6"), QStringLiteral("退 出"), commandPanel);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    m_commands->addWidget(exit);
    body->addWidget(commandPanel);

    // The status bar has to be the last item of the outer layout; addGuidance() inserts just above
    // the last item.
    buildStatusBar(outer);
    showLeftPage();
}

// The count grows with each insertion, so the lines keep their order. With the hint, the body and
// the status bar in place, the first line goes to index 2 and the second to index 3.
void CardEditorBase::addGuidance(const QStringList &lines)
{
    auto *outer = qobject_cast<QVBoxLayout *>(layout());
    for (const QString &line : lines)
        outer->insertWidget(outer->count() - 1, new QLabel(line, this));
}

// The positions matter: refreshHint() rewrites panel 1 (operator) and setMode() rewrites panel 5
// (mode text).
void CardEditorBase::buildStatusBar(QVBoxLayout *outer)
{
    auto *bar = new QStatusBar(this);
    bar->setObjectName(m_kind.statusBar);
    bar->setSizeGripEnabled(false);
    const QStringList texts{QStringLiteral("录入员"),   session().CurUserName, QStringLiteral("操作日期"),
                            TodayText(),                QStringLiteral("当前状态"), modeText(m_mode)};
    for (const QString &text : texts) {
        auto *panel = new QLabel(text, bar);
        bar->addWidget(panel);
        m_panels << panel;
    }
    outer->addWidget(bar);
}

void CardEditorBase::buildFieldList(const CardTable &table, const QList<CardFieldList::Field> &fields, QWidget *page)
{
    m_fieldList.build(table, fields, page);
    for (const auto &[column, widget] : m_fieldList.columns())
        bindField(column, widget);
    // the card list's columns are called as the register calls them
    m_cardListModel->setCaptions(table.captions());
}

// Call it once, since a widget accepts a single layout. The page becomes a child of the catalogue
// page and is destroyed with it.
void CardEditorBase::setCataloguePage(QWidget *page)
{
    auto *layout = new QVBoxLayout(m_cataloguePage);
    layout->setContentsMargins(0, 0, 0, 0);
    page->setParent(m_cataloguePage);
    layout->addWidget(page);
}

void CardEditorBase::setCardPages(QWidget *pages)
{
    m_centre->addWidget(pages);
}

// The frame itself puts nine items in the column: three radios, four buttons, the stretch and the
// exit. The first added command therefore goes to index 7, right after the log button, and the
// next to index 8.
QPushButton *CardEditorBase::addCommand(const QString &objectName, const QString &caption)
{
    QPushButton *button = CommandButton(objectName, caption, m_commands->parentWidget());
    // before the stretch and "退 出"
    m_commands->insertWidget(m_commands->count() - 2, button);
    return button;
}

// m_mode is set first because hideChangeLog() and showLeftPage() choose the page by it.
// modeEntered() comes last, so whatever the editor sets there isn't wiped by clearFields().
// Nothing is asked here before typed data is dropped.
void CardEditorBase::setMode(Mode mode)
{
    m_mode = mode;
    m_radios[modeIndex(mode)]->setChecked(true);
    m_saveAs->setEnabled(mode == Mode::Modify);
    // Rows found for deleting don't carry over to modifying, or the reverse. Entering the new-card
    // mode leaves the rows in place behind the catalogue, where cardOfListRow() refuses to load
    // them.
    if (mode != Mode::New)
        closeCardList();
    hideChangeLog();
    clearFields();
    typedDataSaved();
    showLeftPage();
    if (m_panels.size() > 5)
        m_panels.at(5)->setText(modeText(mode));
    modeEntered(mode);
}

void CardEditorBase::showLeftPage()
{
    m_left->setCurrentIndex(m_mode == Mode::New ? CataloguePage : CardListPage);
}

void CardEditorBase::clearScreen()
{
    // Before the first showing, rememberOpening() hasn't run yet, so there is no opening state to
    // go back to.
    if (m_shown)
        whileLoading([this] { m_fieldList.restoreInvalidDates(); });
    clearFields();
    typedDataSaved();
}

void CardEditorBase::searchCards(const ListQuery &query)
{
    // Raised so that a current row set by the new result doesn't load a card; the user has to
    // choose one.
    m_fillingList = true;
    run([&] { m_cardListModel->setQuery(db(), query.sql, query.params); });
    m_fillingList = false;
}

void CardEditorBase::closeCardList()
{
    m_fillingList = true;
    m_cardListModel->close();
    m_fillingList = false;
}

// The first call creates the button and makes its card the one a plain click prints; later calls
// just add an action to the right-click menu. The card function runs at the moment of printing, so
// it sees the fields as they are then.
void CardEditorBase::addCardPrint(const QString &objectName, const QString &caption, const std::function<CardPrint()> &card)
{
    if (!m_printCommand) {
        m_printCommand = addCommand(QStringLiteral("ToolButton1"), m_kind.printCaption);
        m_printCommand->setContextMenuPolicy(Qt::ActionsContextMenu);
        m_defaultPrint = card;
        connect(m_printCommand, &QPushButton::clicked, this, [this] { preview(CardPrintDocument(m_defaultPrint())); });
    }
    auto *action = new QAction(caption, m_printCommand);
    action->setObjectName(objectName);
    m_printCommand->addAction(action);
    connect(action, &QAction::triggered, this, [this, card] { preview(CardPrintDocument(card())); });
}

// Here a click opens the menu and there is no default print, unlike addCardPrint(). The
// connections copy the print functions, so the items list may be temporary.
QPushButton *CardEditorBase::addPrintMenu(const QList<PrintMenuItem> &items)
{
    QPushButton *prints = addCommand(QStringLiteral("ToolButton1"), m_kind.printCaption);
    auto *menu = new QMenu(prints);
    for (const PrintMenuItem &item : items) {
        QAction *action = menu->addAction(item.caption);
        action->setObjectName(QString::fromLatin1(item.objectName));
        connect(action, &QAction::triggered, this, item.print);
    }
    prints->setMenu(menu);
    return prints;
}

// A hook that returns false, for a refused write or a declined question, leaves the fields as
// typed for another try. The hint is read again in either case.
void CardEditorBase::save()
{
    switch (m_mode) {
    case Mode::New:
        if (newCards())
            finishWrite(Write::Insert);
        break;
    case Mode::Delete:
        if (deleteCard())
            finishWrite(Write::Delete);
        break;
    case Mode::Modify:
        if (modifyCard())
            finishWrite(Write::Modify);
        break;
    }
    refreshHint();
}

// The id decides, not the code: a blank card given to clearLoadedCard() may carry values but still
// yields an empty key while its id is 0.
CardEditorBase::CardKey CardEditorBase::loadedCardKey() const
{
    if (m_loaded.id() == 0)
        return {};
    return {m_loaded.code(), m_loaded.unit()};
}

// If the fill of loadFields() calls clearLoadedCard(), the inner call finds m_loading already true
// and leaves it so; the follow rules stay off until loadFields() is done.
void CardEditorBase::whileLoading(const std::function<void()> &fill)
{
    // nested fills (a load that clears first) end where the outermost one does
    const bool outer = !m_loading;
    m_loading = true;
    fill();
    if (outer)
        m_loading = false;
}

// m_loaded is set before the fields are filled, so more can already rely on loadedCard().
void CardEditorBase::loadFields(const CardValues &card, const std::function<void()> &more)
{
    whileLoading([&] {
        m_loaded = card;
        m_fieldList.load(card);
        if (more)
            more();
    });
}

// Only registers the grid; clearLoadedCard() does the emptying. The pointer isn't owned, so the
// grid must live as long as the editor uses it.
void CardEditorBase::clearGridWithFields(QTableWidget *grid, const QList<GridCell> &cells)
{
    m_clearedGrids.append({grid, cells});
}

// more runs after m_loaded has been replaced, so it sees the blank card and not the one just
// dropped.
void CardEditorBase::clearLoadedCard(const std::function<void()> &more, const CardValues &blank)
{
    whileLoading([&] {
        m_fieldList.clear();
        for (const auto &[grid, cells] : std::as_const(m_clearedGrids))
            ClearTableCells(grid, cells);
        m_loaded = blank;
        if (more)
            more();
    });
}

std::optional<CardValues> CardEditorBase::cardOfListRow(
    int row, const std::function<std::optional<CardValues>(int id)> &read, const QString &goneMessage)
{
    if (m_mode == Mode::New)
        return std::nullopt;
    const int rowId = m_cardList->value(row, QStringLiteral("id")).toInt();
    std::optional<CardValues> card;
    // Throwing inside run() makes a vanished card show up as an ordinary refusal, and the caller
    // simply gets none.
    if (!run([&] {
            card = read(rowId);
            if (!card)
                throw Refusal(goneMessage);
        }))
        return std::nullopt;
    return card;
}

// False covers no card, a declined question and a failed removal alike; save() then skips
// finishWrite() and the card stays on the fields.
bool CardEditorBase::deleteLoadedCard(int id, const std::function<void()> &remove)
{
    if (id == 0) {
        showError(QStringLiteral("请选择要删除的记录！"));
        return false;
    }
    if (!confirm(ui::Question::Remove, QStringLiteral("要删除该记录吗？")))
        return false;
    return run(remove);
}

void CardEditorBase::saveAs()
{
    // The button is disabled outside the modify mode, but this method is public and can be called
    // directly.
    if (m_mode != Mode::Modify)
        return;
    if (saveAsCards())
        finishWrite(Write::Insert);
    refreshHint();
}

// After a deletion or modification the listed rows may no longer match the stored cards, so the
// list is closed. An insert, including a save-as, leaves the existing rows valid and keeps it.
void CardEditorBase::finishWrite(Write write)
{
    clearFields();
    typedDataSaved();
    if (write != Write::Insert)
        closeCardList();
    applyClosingRule();
}

void CardEditorBase::applyClosingRule()
{
    // Stays false when the setting can't be read, so a failed read leaves the form open.
    bool close = false;
    if (run([&] { close = EditorClosesAfterSave(db()); }) && close)
        done(QDialog::Accepted);
}

// The records are looked up by the card's own unit, which may differ from the operator's current
// one. The panel is touched only once there are memos to show, so the early returns leave the left
// area as it was.
void CardEditorBase::showChangeLog()
{
    const CardKey key = loadedCardKey();
    if (key.code.trimmed().isEmpty()) {
        inform(m_kind.chooseCard);
        return;
    }
    QStringList memos;
    if (!run([&] { memos = ChangeMemos(db(), unitScopeOfVisibleUnits(), m_kind.bdkType, key.code, key.dwbm); }))
        return;
    if (memos.isEmpty()) {
        inform(m_kind.noChanges);
        return;
    }
    m_logMemo->clear();
    // memos are stored with CR LF line ends; they show line by line
    for (QString &memo : memos)
        m_logMemo->appendPlainText(memo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_left->setCurrentIndex(LogPage);
}

void CardEditorBase::hideChangeLog()
{
    m_logMemo->clear();
    showLeftPage();
}

bool CardEditorBase::isChangeLogShown() const
{
    return m_left->currentIndex() == LogPage;
}

QString CardEditorBase::changeLogText() const
{
    return m_logMemo->toPlainText();
}

QString CardEditorBase::statusText(int panel) const
{
    return panel >= 0 && panel < m_panels.size() ? m_panels.at(panel)->text() : QString();
}

// A database error goes into the label instead of a message box. This runs at every activation,
// and closing a box would activate the window and start it again.
void CardEditorBase::refreshHint()
{
    try {
        m_hint->setText(maxNumberHint());
    } catch (const db::DbError &e) {
        m_hint->setText(e.message());
    }
    if (m_panels.size() > 1)
        m_panels.at(1)->setText(session().CurUserName);
}

// Show events can recur, so the opening steps are guarded by m_shown. rememberOpening() must
// precede firstShown(), or the opener's card would be taken for the opening state.
// typedDataSaved() follows, so that card doesn't count as typed.
void CardEditorBase::showEvent(QShowEvent *event)
{
    Form::showEvent(event);
    refreshHint();
    if (!m_shown) {
        m_shown = true;
        m_fieldList.rememberOpening();
        firstShown();
        typedDataSaved();
    }
}

void CardEditorBase::changeEvent(QEvent *event)
{
    Form::changeEvent(event);
    // ActivationChange is sent on losing activation as well as on gaining it; the second test
    // keeps just the gain, when cards may have been added elsewhere in the meantime.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refreshHint();
}

}  // namespace quorin::assets

#include "moc_CardEditorBase.cpp"
