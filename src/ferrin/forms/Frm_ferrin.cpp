/*
 * Shows a small dialog that takes the client's program folder, typed or picked, and hands it with
 * the tool's folder and the ODBC file's path to the registration. The outcome, refusal or success,
 * is told through the prompts given at construction, and the window stays open after either.
 */
#include "ferrin/forms/Frm_ferrin.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/data/OdbcSources.h"
#include "core/data/Refusal.h"
#include "ferrin/logic/ClientRegistration.h"
#include "ui/forms/TabOrder.h"

namespace quorin::ferrin {

using namespace Qt::StringLiterals;

TForm1::TForm1(const ui::FormPrompts &prompts, const QString &toolFolder, QWidget *parent)
    : QDialog(parent), m_prompts(prompts), m_toolFolder(toolFolder)
{
    setObjectName(u"Form1"_s);
    setWindowTitle(u"客户端注册工具"_s);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(u"客户端软件安装路径："_s, this);
    label->setObjectName(u"Label1"_s);
    layout->addWidget(label);
    auto *line = new QHBoxLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->setMinimumWidth(360);
    line->addWidget(Edit1, 1);
    auto *browse = new QToolButton(this);
    browse->setObjectName(u"SpeedButton1"_s);
    browse->setText(u"..."_s);
    connect(browse, &QToolButton::clicked, this, &TForm1::browseClick);
    line->addWidget(browse);
    layout->addLayout(line);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *registerButton = new QPushButton(u"注   册"_s, this);
    registerButton->setObjectName(u"Button1"_s);
    connect(registerButton, &QPushButton::clicked, this, &TForm1::registerClick);
    buttons->addWidget(registerButton);
    auto *exit = new QPushButton(u"退  出"_s, this);
    exit->setObjectName(u"Button2"_s);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    // Comes last, when all the widgets and layouts are in place.
    ui::SetTabOrderOnFirstShow(this);
}

void TForm1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only an empty field is filled from the recorded folder, so showing the window again keeps a
    // path the user has entered.
    if (Edit1->text().isEmpty())
        Edit1->setText(RecordedProgramFolder());
}

void TForm1::browseClick()
{
    const QString folder = QFileDialog::getExistingDirectory(this, u"Select Directory"_s, Edit1->text());
    // A cancelled selection returns an empty string, which must not wipe the path already there.
    if (!folder.isEmpty())
        Edit1->setText(folder);
}

void TForm1::registerClick()
{
    try {
        // Blanks around a typed path are cut off before the folder is tested.
        RegisterClient({Edit1->text().trimmed(), m_toolFolder, OdbcIniPath()});
    } catch (const Refusal &e) {
        // The prompt may be unset; the outcome then goes untold, but the registration runs all the
        // same.
        if (m_prompts.inform)
            m_prompts.inform(this, e.message());
        // Leaves before the success message, so the user can correct the path and try again.
        return;
    }
    if (m_prompts.inform)
        m_prompts.inform(this, RegisteredText());
}

}  // namespace quorin::ferrin

#include "moc_Frm_ferrin.cpp"
