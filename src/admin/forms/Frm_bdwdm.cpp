#include "admin/forms/Frm_bdwdm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/logic/OwnUnit.h"
#include "core/data/Session.h"

namespace quorin::admin {

Tfrm_bdwdm::Tfrm_bdwdm(const db::Database &db, Session &session, QWidget *parent)
    : QDialog(parent), m_db(db), m_session(session)
{
    setObjectName(QStringLiteral("frm_bdwdm"));
    setWindowTitle(QStringLiteral("默认单位设置"));

    m_units = new QListWidget(this);
    m_units->setObjectName(QStringLiteral("lbUnits"));
    connect(m_units, &QListWidget::itemDoubleClicked, this, &Tfrm_bdwdm::okClick);

    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ok, &QPushButton::clicked, this, &Tfrm_bdwdm::okClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("请选择默认单位："), this));
    layout->addWidget(m_units, 1);
    layout->addLayout(buttons);

    prompts.run(this, [this] {
        for (const UnitChoice &choice : DefaultUnitChoices(m_db, m_session)) {
            auto *item = new QListWidgetItem(choice.code + QStringLiteral("  ") + choice.name, m_units);
            item->setData(Qt::UserRole, choice.code);
        }
    });
    if (!selectUnit(m_session.CurUnitCode) && m_units->count() > 0)
        m_units->setCurrentRow(0);
    resize(420, 360);
}

bool Tfrm_bdwdm::selectUnit(const QString &code)
{
    for (int row = 0; row < m_units->count(); ++row) {
        if (!code.isEmpty() && m_units->item(row)->data(Qt::UserRole).toString() == code) {
            m_units->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

bool Tfrm_bdwdm::okClick()
{
    const QListWidgetItem *item = m_units->currentItem();
    if (!item) {
        prompts.inform(this, QStringLiteral("请选择默认单位！"));
        return false;
    }
    const QString code = item->data(Qt::UserRole).toString();
    if (!prompts.run(this, [&] { ChooseDefaultUnit(m_db, m_session, code); }))
        return false;
    accept();
    return true;
}

}  // namespace quorin::admin
