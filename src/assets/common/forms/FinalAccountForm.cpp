/*
 * Builds a two-column entry window from a design: one edit per caption, filled once from the
 * database, filtered key by key and stored as one list. The position in `edits` is the link
 * between caption, stored amount and typed amount, so the edits must stay in caption order. Saving
 * goes through completeness check, question and storing, and empties the edits only when all three
 * have passed.
 */
#include "assets/common/forms/FinalAccountForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/commands/Prompt.h"
#include "ui/forms/TabOrder.h"
#include "ui/forms/Widgets.h"

namespace quorin::assets {

using namespace Qt::StringLiterals;

FinalAccountForm::FinalAccountForm(const ui::FormContext &context, QWidget *parent, const FinalAccountDesign &design)
    : ui::Form(context, parent), m_design(design)
{
    setObjectName(design.objectName);
    setWindowTitle(design.title);
    build();
}

void FinalAccountForm::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *heading = new QLabel(u"输入财务决算数据："_s, this);
    heading->setObjectName(u"Label_heading"_s);
    QFont font = heading->font();
    font.setBold(true);
    font.setItalic(true);
    font.setPointSize(font.pointSize() + 2);
    heading->setFont(font);
    heading->setStyleSheet(u"color: red;"_s);
    outer->addWidget(heading);

    auto *frame = new QGroupBox(this);
    frame->setObjectName(u"GroupBox1"_s);
    auto *columns = new QHBoxLayout(frame);
    // the first lines at the left, the others at the right, each column keeping its own keyboard order
    QGridLayout *column[2];
    // Both panels are made before any edit, because an edit takes its column's panel as parent.
    for (int side = 0; side < 2; ++side) {
        auto *panel = new QWidget(frame);
        panel->setObjectName(side == 0 ? u"Panel_left"_s : u"Panel_right"_s);
        column[side] = new QGridLayout(panel);
        columns->addWidget(panel, 1, Qt::AlignTop);
    }
    const QStringList captions = m_design.table.captions;
    for (int i = 0; i < captions.size(); ++i) {
        // With leftRows 6, the caption at index 5 goes left to row 5, while index 7 goes right to
        // row 7 - 6 = 1.
        const int side = i < m_design.leftRows ? 0 : 1;
        const int row = i < m_design.leftRows ? i : i - m_design.leftRows;
        QWidget *panel = column[side]->parentWidget();
        // The number counts from 1 and is padded to two digits: index 0 gives Ed_01, index 9 gives
        // Ed_10. The same name is used to bind the field.
        const QByteArray name = u"Ed_%1"_s.arg(i + 1, 2, 10, QLatin1Char('0')).toLatin1();
        QLineEdit *edit = ui::NamedLineEdit(name.constData(), panel);
        edit->installEventFilter(this);
        // Text composed by an input method arrives in events other than key presses, which
        // eventFilter does not examine, so the method is switched off here.
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        edits << edit;
        bindField(QString::fromLatin1(name), edit);
        column[side]->addWidget(new QLabel(captions.at(i) + u"："_s, panel), row, 0);
        column[side]->addWidget(edit, row, 1);
    }
    outer->addWidget(frame, 1);

    auto *buttons = new QHBoxLayout;
    QPushButton *saveButton = ui::CommandButton(m_design.saveButton, u"保存"_s, this);
    QPushButton *checkButton = ui::CommandButton(m_design.checkButton, u"清查"_s, this);
    QPushButton *exit = ui::CommandButton(m_design.exitButton, u"退出"_s, this);
    buttons->addStretch(1);
    for (QPushButton *b : {saveButton, checkButton, exit})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    connect(saveButton, &QPushButton::clicked, this, &FinalAccountForm::save);
    connect(checkButton, &QPushButton::clicked, this, &FinalAccountForm::openCheck);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    trackTypedData();
}

void FinalAccountForm::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    // the stored amounts when the window opens; a message box closing over it keeps what is typed
    if (!m_loaded) {
        // Set before loading, so a window shown again while a message from load is open does not
        // start a second load. A load that failed is not repeated at a later show either.
        m_loaded = true;
        load();
    }
}

void FinalAccountForm::load()
{
    QStringList amounts;
    // A failed read leaves the edits as they are.
    if (!run([&] { amounts = ReadFinalAccounts(db(), m_design.table); }))
        return;
    // value(i) gives an empty text past the end of the list, so a shorter list leaves the
    // remaining edits empty.
    for (int i = 0; i < edits.size(); ++i)
        edits.at(i)->setText(amounts.value(i));
}

// Returns the texts in the order of `edits`, untrimmed and unconverted;
// RequireFinalAccountsComplete and SaveFinalAccounts both receive them in this form.
QStringList FinalAccountForm::typed() const
{
    QStringList texts;
    for (const QLineEdit *edit : edits)
        texts << edit->text();
    return texts;
}

bool FinalAccountForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses in a line edit are judged here; everything else goes to the base form's
    // filter.
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit || event->type() != QEvent::KeyPress)
        return ui::Form::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Returning true swallows Enter after the focus has moved; otherwise it could reach the
        // dialog and press its default button.
        ui::FocusNextInput(focusWidget());
        return true;
    }
    // amounts only: digits and one decimal point; keys that type nothing (Backspace, the arrows,
    // Tab) do what they do
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint() || key->modifiers() & Qt::ControlModifier)
        return ui::Form::eventFilter(watched, event);
    for (const QChar c : text) {
        const bool digit = c >= u'0' && c <= u'9';
        // With "12.5" in the edit a further "." is refused and "3" is let through; in an edit
        // holding "125" the "." passes.
        const bool point = c == u'.' && !edit->text().contains(u'.');
        if (!digit && !point)
            return true;
    }
    return ui::Form::eventFilter(watched, event);
}

bool FinalAccountForm::save()
{
    // The texts are taken once, so the amounts checked for completeness are exactly those stored
    // after the question is answered.
    const QStringList amounts = typed();
    // Checked before the question, so the operator is not asked to confirm an incomplete entry.
    if (!run([&] { RequireFinalAccountsComplete(m_design.table, amounts); }))
        return false;
    if (!confirm(ui::Question::Change, u"要完成数据录入吗？"_s))
        return false;
    if (!run([&] { SaveFinalAccounts(db(), m_design.table, amounts); }))
        return false;
    // Reached only after the amounts are stored; a refusal, a "no" or a failed save leaves
    // everything typed in place.
    for (QLineEdit *edit : edits)
        edit->clear();
    typedDataSaved();
    return true;
}

void FinalAccountForm::openCheck()
{
    // what is typed and not saved is not written; this window closes with the check's
    openCommand(m_design.checkCommand);
    // Runs when openCommand has returned; its outcome is not looked at.
    accept();
}

}  // namespace quorin::assets

#include "moc_FinalAccountForm.cpp"
