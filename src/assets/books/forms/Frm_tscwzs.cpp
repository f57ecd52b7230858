#include "assets/books/forms/Frm_tscwzs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "assets/books/logic/FinalAccounts.h"
#include "ui/commands/Prompt.h"
#include "ui/forms/TabOrder.h"
#include "ui/forms/Widgets.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

QString BookCheckCommand()
{
    return u"N109"_s;
}

TFrm_tscwzs::TFrm_tscwzs(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Frm_tscwzs"_s);
    setWindowTitle(u"图书财务决算数据"_s);
    build();
}

void TFrm_tscwzs::build()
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
    // 01 to 06 at the left, 07 to 11 at the right, each column keeping its own keyboard order
    QGridLayout *column[2];
    for (int side = 0; side < 2; ++side) {
        auto *panel = new QWidget(frame);
        panel->setObjectName(side == 0 ? u"Panel_left"_s : u"Panel_right"_s);
        column[side] = new QGridLayout(panel);
        columns->addWidget(panel, 1, Qt::AlignTop);
    }
    const QStringList captions = FinalAccountCaptions();
    for (int i = 0; i < captions.size(); ++i) {
        const int side = i < 6 ? 0 : 1;
        const int row = i < 6 ? i : i - 6;
        QWidget *panel = column[side]->parentWidget();
        const QByteArray name = u"Ed_%1"_s.arg(i + 1, 2, 10, QLatin1Char('0')).toLatin1();
        QLineEdit *edit = ui::NamedLineEdit(name.constData(), panel);
        edit->installEventFilter(this);
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        edits << edit;
        bindField(QString::fromLatin1(name), edit);
        column[side]->addWidget(new QLabel(captions.at(i) + u"："_s, panel), row, 0);
        column[side]->addWidget(edit, row, 1);
    }
    outer->addWidget(frame, 1);

    auto *buttons = new QHBoxLayout;
    QPushButton *saveButton = ui::CommandButton(u"Btn_save"_s, u"保存"_s, this);
    QPushButton *checkButton = ui::CommandButton(u"Btn_check"_s, u"清查"_s, this);
    QPushButton *exit = ui::CommandButton(u"Btn_exit"_s, u"退出"_s, this);
    buttons->addStretch(1);
    for (QPushButton *b : {saveButton, checkButton, exit})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    connect(saveButton, &QPushButton::clicked, this, &TFrm_tscwzs::save);
    connect(checkButton, &QPushButton::clicked, this, &TFrm_tscwzs::openCheck);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    trackTypedData();
}

void TFrm_tscwzs::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    // the stored amounts when the window opens; a message box closing over it keeps what is typed
    if (!m_loaded) {
        m_loaded = true;
        load();
    }
}

void TFrm_tscwzs::load()
{
    QStringList amounts;
    if (!run([&] { amounts = ReadFinalAccounts(db()); }))
        return;
    for (int i = 0; i < edits.size(); ++i)
        edits.at(i)->setText(amounts.value(i));
}

QStringList TFrm_tscwzs::typed() const
{
    QStringList texts;
    for (const QLineEdit *edit : edits)
        texts << edit->text();
    return texts;
}

bool TFrm_tscwzs::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit || event->type() != QEvent::KeyPress)
        return ui::Form::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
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
        const bool point = c == u'.' && !edit->text().contains(u'.');
        if (!digit && !point)
            return true;
    }
    return ui::Form::eventFilter(watched, event);
}

bool TFrm_tscwzs::save()
{
    const QStringList amounts = typed();
    if (!run([&] { RequireFinalAccountsComplete(amounts); }))
        return false;
    if (!confirm(ui::Question::Change, u"要完成数据录入吗？"_s))
        return false;
    if (!run([&] { SaveFinalAccounts(db(), amounts); }))
        return false;
    for (QLineEdit *edit : edits)
        edit->clear();
    typedDataSaved();
    return true;
}

void TFrm_tscwzs::openCheck()
{
    // what is typed and not saved is not written; this window closes with the check's
    openCommand(BookCheckCommand());
    accept();
}

}  // namespace quorin::books

#include "moc_Frm_tscwzs.cpp"
