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

namespace quorin::admin {

TFrm_department::TFrm_department(const db::Database &db, const Session &session, QWidget *parent)
    : QDialog(parent), m_db(db), m_session(session)
{
    setObjectName(QStringLiteral("Frm_department"));
    setWindowTitle(QStringLiteral("单位名称设置"));

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edName"));
    m_printName = new QCheckBox(QStringLiteral("在报表中启用单位名称"), this);
    m_printName->setObjectName(QStringLiteral("cbPrintName"));

    m_codeLabel = new QLabel(QStringLiteral("单位代码："), this);
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("edCode"));
    m_codeButton = new QPushButton(QStringLiteral("启用单位代码"), this);
    m_codeButton->setObjectName(QStringLiteral("Btn_code"));
    m_codeButton->setAutoDefault(false);
    connect(m_codeButton, &QPushButton::clicked, this, &TFrm_department::Btn_codeClick);
    for (QWidget *w : {static_cast<QWidget *>(m_codeLabel), static_cast<QWidget *>(m_code),
                       static_cast<QWidget *>(m_codeButton)})
        w->setVisible(false);
    auto *reveal = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), this);
    connect(reveal, &QShortcut::activated, this, &TFrm_department::revealCodeCommand);

    auto *saveButton = new QPushButton(QStringLiteral("保存"), this);
    saveButton->setObjectName(QStringLiteral("btnSave"));
    auto *close = new QPushButton(QStringLiteral("退出"), this);
    close->setObjectName(QStringLiteral("btnClose"));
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

    prompts.run(this, [this] { m_record = ReadDepartment(m_db); });
    m_name->setText(m_record.name);
    m_printName->setChecked(m_record.printOnReports);
    resize(460, 180);
}

bool TFrm_department::save()
{
    DepartmentRecord record = m_record;
    record.name = m_name->text();
    record.printOnReports = m_printName->isChecked();
    if (!prompts.run(this, [&] { SaveDepartment(m_db, record); }))
        return false;
    m_record = record;
    m_record.name = record.name.trimmed();
    m_record.originalName = m_record.name;
    prompts.inform(this, QStringLiteral("单位名称已保存。"));
    return true;
}

bool TFrm_department::revealCodeCommand()
{
    if (!IsAdministrator(m_session))
        return false;
    m_codeLabel->setVisible(true);
    m_code->setVisible(true);
    m_codeButton->setVisible(true);
    m_code->setFocus();
    return true;
}

bool TFrm_department::codeCommandVisible() const
{
    return !m_codeButton->isHidden();
}

bool TFrm_department::Btn_codeClick()
{
    const QString code = m_code->text().trimmed();
    // Only a command the rules allow is put to the question; the others get the rule's refusal.
    if (IsAdministrator(m_session) && !code.isEmpty()) {
        QString question;
        if (!prompts.run(this, [&] { question = UnitCodeStampQuestion(m_db, code); }) || !prompts.confirm(this, question))
            return false;
    }
    QList<QPair<QString, int>> changed;
    if (!prompts.run(this, [&] { changed = StampUnitCodeOnCards(m_db, m_session, code); }))
        return false;
    prompts.inform(this, UnitCodeStampReport(code, changed));
    return true;
}

}  // namespace quorin::admin
