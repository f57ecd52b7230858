/*
 * Edits the department record read at opening and, through a command hidden until an administrator
 * reveals it, stamps one unit code on the cards. The two jobs are independent: save() takes the
 * name and the check box, while Btn_codeClick() reads only the code edit. Stamping takes two
 * calls, UnitCodeStampQuestion for the wording of the question and StampUnitCodeOnCards for the
 * change itself.
 */
#include "admin/forms/Frm_department.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "admin/logic/AdminCommon.h"
#include "core/data/Session.h"
#include "ui/forms/Widgets.h"

namespace quorin::admin {

TFrm_department::TFrm_department(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(QStringLiteral("Frm_department"));
    setWindowTitle(QStringLiteral("单位名称设置"));

    m_name = ui::NamedLineEdit("edName", this);
    bindField(QStringLiteral("name"), m_name);
    m_printName = new QCheckBox(QStringLiteral("在报表中启用单位名称"), this);
    m_printName->setObjectName(QStringLiteral("cbPrintName"));

    m_codeLabel = new QLabel(QStringLiteral("单位代码："), this);
    m_code = ui::NamedLineEdit("edCode", this);
    m_codeButton = ui::NamedButton(QStringLiteral("Btn_code"), QStringLiteral("启用单位代码"), this);
    // In a QDialog an auto-default button can be pressed by Return in an edit, so this is switched
    // off for the stamping command.
    m_codeButton->setAutoDefault(false);
    connect(m_codeButton, &QPushButton::clicked, this, &TFrm_department::Btn_codeClick);
    // The three controls are hidden and shown together, because codeCommandVisible() looks at the
    // button alone to answer for all of them.
    for (QWidget *w : {static_cast<QWidget *>(m_codeLabel), static_cast<QWidget *>(m_code),
                       static_cast<QWidget *>(m_codeButton)})
        w->setVisible(false);
    // The shortcut exists for every operator; revealCodeCommand() decides who gets to see the
    // controls.
    auto *reveal = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), this);
    connect(reveal, &QShortcut::activated, this, &TFrm_department::revealCodeCommand);

    auto *saveButton = ui::NamedButton(QStringLiteral("btnSave"), QStringLiteral("保存"), this);
    auto *close = ui::NamedButton(QStringLiteral("btnClose"), QStringLiteral("退出"), this);
    connect(saveButton, &QPushButton::clicked, this, &TFrm_department::save);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("单位名称："), m_name);
    form->addRow(QString(), m_printName);
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(m_codeLabel);
    codeRow->addWidget(m_code, 1);
    codeRow->addWidget(m_codeButton);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(codeRow);
    layout->addStretch();
    layout->addLayout(buttons);

    run([this] { m_record = ReadDepartment(db()); });
    m_name->setText(m_record.name);
    m_printName->setChecked(m_record.printOnReports);
    resize(460, 180);
}

bool TFrm_department::save()
{
    // Works on a copy, so a failed save leaves m_record as it was.
    DepartmentRecord record = m_record;
    record.name = m_name->text();
    record.printOnReports = m_printName->isChecked();
    if (!run([&] { SaveDepartment(db(), record); }))
        return false;
    m_record = record;
    // Keeps the trimmed name and moves originalName along with it, so a second save starts from
    // the name just saved and not from the one read at opening. Typing " A " leaves both as "A".
    m_record.name = record.name.trimmed();
    m_record.originalName = m_record.name;
    inform(QStringLiteral("单位名称已保存。"));
    return true;
}

bool TFrm_department::revealCodeCommand()
{
    if (!IsAdministrator(session()))
        return false;
    m_codeLabel->setVisible(true);
    m_code->setVisible(true);
    m_codeButton->setVisible(true);
    m_code->setFocus();
    return true;
}

bool TFrm_department::codeCommandVisible() const
{
    // isHidden() tests the button's own state, so the answer also holds while the form is not on
    // screen, when isVisible() would be false.
    return !m_codeButton->isHidden();
}

bool TFrm_department::Btn_codeClick()
{
    const QString code = m_code->text().trimmed();
    // Only a command the rules allow is put to the question; the others get the rule's refusal.
    if (IsAdministrator(session()) && !code.isEmpty()) {
        QString question;
        // The order of the condition matters: when the wording cannot be fetched, confirm() is
        // skipped and does not show an empty question.
        if (!run([&] { question = UnitCodeStampQuestion(db(), code); }) || !confirm(ui::Question::Change, question))
            return false;
    }
    QList<QPair<QString, int>> changed;
    if (!run([&] { changed = StampUnitCodeOnCards(db(), session(), code); }))
        return false;
    inform(UnitCodeStampReport(code, changed));
    return true;
}

}  // namespace quorin::admin

#include "moc_Frm_department.cpp"
