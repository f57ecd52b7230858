/*
 * Lays out what the register tabs share and drives their editing: class tree or card list at the
 * left, the derived tab's fields in the middle, modes and commands at the right. The mode decides
 * which left page shows and what the save button does. A derived tab supplies its fields and
 * database writes through virtual methods, and must have built the line edits optioner and code
 * before cards are cleared, shown or numbered. Card reads and writes go through runHere, which
 * binds the tab's fields first; a successful write ends in afterWrite.
 */
#include "assets/other/forms/OtherTab.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "assets/common/forms/ClassTreeItems.h"
#include "assets/common/logic/EditorSettings.h"
#include "assets/other/forms/Frm_qtgl.h"
#include "assets/other/logic/OtherRegister.h"
#include "core/data/Refusal.h"
#include "ui/forms/TabOrder.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::other {

using namespace Qt::StringLiterals;

namespace {

// The values are positions in the stack, so build must add the tree before the list.
enum LeftPage { TreePage = 0, ListPage = 1 };

}  // namespace

OtherTab::OtherTab(TFrm_qtgl &form, const QString &key, QWidget *parent) : QWidget(parent), m_form(form), m_key(key)
{
    build();
}

OtherTab::~OtherTab() = default;

void OtherTab::build()
{
    auto *body = new QHBoxLayout(this);

    m_left = new QStackedWidget(this);
    m_left->setObjectName(u"Page_"_s + m_key);
    m_left->setMinimumWidth(220);
    m_tree = new QTreeWidget(m_left);
    m_tree->setObjectName(u"TreeView_"_s + m_key);
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The virtual classChosen is reached only through a later choice, when the derived tab exists;
    // called directly during this constructor it would not reach the derived override.
    assets::OnClassChosen(m_tree, [this](const QString &code, const QString &name) { classChosen(code, name); });
    m_left->addWidget(m_tree);
    m_list = new ui::DataGrid(m_left);
    m_list->setObjectName(u"DBGrid_"_s + m_key);
    m_listModel = new ui::SqlGridModel(m_list);
    m_listModel->setCaptions({{u"code"_s, u"编号"_s}, {u"name"_s, u"名称"_s}});
    m_list->setModel(m_listModel);
    connect(m_list, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            rowChosen(index.row());
    });
    m_list->installEventFilter(this);
    m_left->addWidget(m_list);
    body->addWidget(m_left);

    m_middle = new QVBoxLayout;
    body->addLayout(m_middle, 1);

    auto *commands = new QWidget(this);
    commands->setObjectName(u"Panel_"_s + m_key);
    auto *column = new QVBoxLayout(commands);
    auto *modes = new QButtonGroup(this);
    const QStringList radioNames{u"RB_add_"_s, u"RB_del_"_s, u"RB_mod_"_s};
    const QStringList captions{u"新增记录"_s, u"删除记录"_s, u"修改记录"_s};
    // The mode doubles as index into the names, the captions and m_radios, so New, Delete and
    // Modify must keep the values 0, 1 and 2.
    for (Mode mode : {Mode::New, Mode::Delete, Mode::Modify}) {
        const int i = static_cast<int>(mode);
        auto *radio = new QRadioButton(captions.at(i), commands);
        radio->setObjectName(radioNames.at(i) + m_key);
        modes->addButton(radio);
        column->addWidget(radio);
        m_radios[i] = radio;
        // entering the button, by a click or by the keyboard, switches the mode
        connect(radio, &QRadioButton::clicked, this, [this, mode] { enterMode(mode); });
    }
    m_radios[0]->setChecked(true);

    QPushButton *clear = ui::CommandButton(u"Btn_clear_"_s + m_key, u"清屏"_s, commands);
    m_save = ui::CommandButton(u"Btn_save_"_s + m_key, u"保存"_s, commands);
    m_saveAs = ui::CommandButton(u"Btn_saveas_"_s + m_key, u"另存为"_s, commands);
    QPushButton *exit = ui::CommandButton(u"Btn_exit_"_s + m_key, u"退出"_s, commands);
    m_saveAs->setEnabled(false);
    connect(clear, &QPushButton::clicked, this, [this] { m_form.clearCardFields(); });
    connect(m_save, &QPushButton::clicked, this, &OtherTab::save);
    connect(m_saveAs, &QPushButton::clicked, this, &OtherTab::saveAs);
    connect(exit, &QPushButton::clicked, &m_form, &QDialog::close);
    for (QPushButton *b : {clear, m_save, m_saveAs, exit})
        column->addWidget(b);

    auto *guide = new QGroupBox(u"操作指南："_s, commands);
    auto *lines = new QVBoxLayout(guide);
    for (const QString &line : {u"1.首先选择"_s, u"★ 增加、"_s, u"★ 删除、"_s, u"★ 修改；"_s, u"2.新增"_s, u"直接输入数据"_s,
                                u"3.删除/修改"_s, u"先选择要删改"_s, u"的数据。"_s, u"4.保存结果。"_s})
        lines->addWidget(new QLabel(line, guide));
    column->addWidget(guide);
    column->addStretch(1);
    body->addWidget(commands);

    m_left->setCurrentIndex(TreePage);
}

void OtherTab::setClassTree(const QList<assets::ClassNode> &roots)
{
    assets::FillClassTree(m_tree, roots, false, 0);
}

void OtherTab::setFieldsPage(QWidget *page)
{
    page->setParent(this);
    m_middle->addWidget(page, 1);
}

void OtherTab::enterMode(Mode mode)
{
    m_mode = mode;
    // setChecked does not emit clicked, the signal that build connects to this method, so the call
    // does not come back here.
    m_radios[static_cast<int>(mode)]->setChecked(true);
    m_form.clearCardFields();
    applyMode();
}

// Sets buttons and left page for the current mode again but, unlike enterMode, leaves the fields
// uncleared.
void OtherTab::prepareMode()
{
    applyMode();
}

void OtherTab::applyMode()
{
    m_saveAs->setEnabled(m_mode == Mode::Modify);
    m_left->setCurrentIndex(m_mode == Mode::New ? TreePage : ListPage);
    modeEntered(m_mode);
}

void OtherTab::reloadList()
{
    const UnitScope scope = m_form.listScope();
    // Keeps rowChosen from loading a card while the query is being replaced.
    m_fillingList = true;
    m_form.run([&] {
        const ListQuery list = OtherCardList(cardTable(), scope);
        m_listModel->setQuery(m_form.db(), list.sql, list.params);
    });
    // Hidden, yet still needed in the query: rowChosen reads the card's id from this column.
    m_list->setColumnVisible(u"id"_s, false);
    m_fillingList = false;
}

void OtherTab::rowChosen(int row)
{
    // only the delete and modify modes load a card, and only from an open, non-empty list
    if (m_fillingList || m_mode == Mode::New || row < 0 || !m_listModel->isOpen() || m_listModel->rowCount() == 0)
        return;
    loadRow(m_list->value(row, u"id"_s).toInt());
}

void OtherTab::moveOnEnter(const QList<QWidget *> &inputs)
{
    for (QWidget *input : inputs) {
        m_enterInputs << input;
        input->installEventFilter(this);
        // In an editable chooser the inner line edit receives the key presses, so it needs the
        // filter as well as the box.
        if (auto *box = qobject_cast<QComboBox *>(input); box && box->lineEdit()) {
            m_enterInputs << box->lineEdit();
            box->lineEdit()->installEventFilter(this);
        }
    }
}

bool OtherTab::runHere(const std::function<void()> &call)
{
    bindFields();
    return m_form.run(call);
}

// Keeps the operator's name, which belongs to the session and not to the card. Resetting m_loaded
// keeps a later modify or delete from acting on a card that is no longer shown.
void OtherTab::clearCardFields()
{
    auto *optioner = m_fields.as<QLineEdit>(QStringLiteral("optioner"));
    const QString operatorName = optioner->text();
    m_fields.clear();
    optioner->setText(operatorName);
    m_loaded = assets::CardValues();
}

// Shows the card but keeps the present operator instead of the card's own. m_loaded is left alone,
// so the caller must set it as well.
void OtherTab::showCard(const assets::CardValues &card)
{
    auto *optioner = m_fields.as<QLineEdit>(QStringLiteral("optioner"));
    const QString operatorName = optioner->text();
    m_fields.load(card);
    optioner->setText(operatorName);
}

std::optional<assets::CardValues> OtherTab::readRow(const std::function<std::optional<assets::CardValues>()> &read,
                                                    const QString &goneMessage)
{
    std::optional<assets::CardValues> card;
    // A missing row is thrown as a Refusal inside the run, so it ends the same way as a failed
    // read and callers need to test only for an empty result.
    if (!runHere([&] {
            card = read();
            if (!card)
                throw Refusal(goneMessage);
        }))
        return std::nullopt;
    return card;
}

void OtherTab::proposeNumber()
{
    QString proposal;
    if (runHere([&] { proposal = ProposeOtherNumber(m_form.db(), m_form.unitScope(), cardTable()); }))
        m_fields.as<QLineEdit>(QStringLiteral("code"))->setText(proposal);
}

// The check runs on its own before the question, so the user is not asked to confirm a save that
// it turns down. A failed check, a declined question or a failed write each give false.
bool OtherTab::checkThenWrite(const std::function<void()> &check, const QString &question,
                              const std::function<void()> &write)
{
    if (!runHere(check))
        return false;
    if (!m_form.confirm(ui::Question::Change, question))
        return false;
    return runHere(write);
}

bool OtherTab::deleteLoaded(int loadedId, const std::function<void()> &remove)
{
    if (loadedId == 0) {
        m_form.showError(u"请选择要删除的记录！"_s);
        return false;
    }
    if (!m_form.confirm(ui::Question::Remove, u"要删除该记录吗？"_s))
        return false;
    return runHere(remove);
}

bool OtherTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && m_enterInputs.contains(qobject_cast<QWidget *>(watched))) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter moves to the next input
            ui::FocusNextInput(qobject_cast<QWidget *>(watched));
            // Consumes the key, which could otherwise reach the dialog and press its default
            // button.
            return true;
        }
    }
    // Waits for the release because the list moves its current row on the press, so currentRow is
    // by now the row just reached. The event is passed on, not consumed.
    if (watched == m_list && event->type() == QEvent::KeyRelease) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_End:
        case Qt::Key_Home:
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            rowChosen(m_list->currentRow());
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OtherTab::save()
{
    bool wrote = false;
    switch (m_mode) {
    case Mode::New:
        wrote = addCards();
        break;
    case Mode::Delete:
        wrote = deleteCard();
        break;
    case Mode::Modify:
        wrote = modifyCard();
        break;
    }
    // After a refused or declined save nothing is cleared, so the typed input stays for another
    // try.
    if (wrote)
        afterWrite(m_mode);
}

void OtherTab::saveAs()
{
    // a copy keeps the tab in the modify mode
    if (m_mode == Mode::Modify && saveAsCards())
        afterWrite(Mode::Modify);
}

// The clear and the reload come before written, which may enter a mode again and propose a number
// that a later clear would wipe. The mode is passed by value because written can change m_mode.
void OtherTab::afterWrite(Mode wrote)
{
    m_form.clearCardFields();
    reloadList();
    written(wrote);
    m_form.applyClosingRule();
}

}  // namespace quorin::other

#include "moc_OtherTab.cpp"
