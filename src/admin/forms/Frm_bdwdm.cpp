/*
 * Lists the units that DefaultUnitChoices offers the session and hands the chosen one to
 * ChooseDefaultUnit. A row shows code and name but carries the bare code under Qt::UserRole;
 * selectUnit and okClick read that, so the visible text can change without affecting them. A
 * double click on a row does the same as the 确定 button.
 */
#include "admin/forms/Frm_bdwdm.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/logic/OwnUnit.h"
#include "core/data/Session.h"
#include "ui/forms/Widgets.h"

namespace quorin::admin {

Tfrm_bdwdm::Tfrm_bdwdm(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(QStringLiteral("frm_bdwdm"));
    setWindowTitle(QStringLiteral("默认单位设置"));

    m_units = new QListWidget(this);
    m_units->setObjectName(QStringLiteral("lbUnits"));
    connect(m_units, &QListWidget::itemDoubleClicked, this, &Tfrm_bdwdm::okClick);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("请选择默认单位："), this));
    layout->addWidget(m_units, 1);
    const ui::DialogButtons buttons = ui::AddDialogButtons(this, layout, QStringLiteral("确定"), QStringLiteral("btnOk"));
    buttons.accept->setDefault(true);
    connect(buttons.accept, &QPushButton::clicked, this, &Tfrm_bdwdm::okClick);

    run([this] {
        for (const UnitChoice &choice : DefaultUnitChoices(db(), session())) {
            auto *item = new QListWidgetItem(choice.code + QStringLiteral("  ") + choice.name, m_units);
            item->setData(Qt::UserRole, choice.code);
        }
    });
    // A session unit that is empty or not offered falls back to the first row. With an empty list
    // nothing is selected, and okClick then asks for a choice.
    if (!selectUnit(session().CurUnitCode) && m_units->count() > 0)
        m_units->setCurrentRow(0);
    resize(420, 360);
}

bool Tfrm_bdwdm::selectUnit(const QString &code)
{
    for (int row = 0; row < m_units->count(); ++row) {
        // The check for an empty code keeps a row that itself carries an empty code from matching.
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
        inform(QStringLiteral("请选择默认单位！"));
        return false;
    }
    const QString code = item->data(Qt::UserRole).toString();
    // When the call fails the dialog stays open, so another unit can be chosen.
    if (!run([&] { ChooseDefaultUnit(db(), session(), code); }))
        return false;
    accept();
    return true;
}

}  // namespace quorin::admin

#include "moc_Frm_bdwdm.cpp"
