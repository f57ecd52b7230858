/*
 * Deletes card data after a confirmation and lists the number of deleted records per table.
 * initialiseData() fetches the wording from DataInitConfirmation, puts it to an administrator,
 * calls InitialiseData and passes the returned steps to showResult(). The department travels as an
 * optional that stays unset unless the check box restricts the run to one. The table is filled
 * only after a successful run, so a declined or failed one leaves the earlier result on screen.
 */
#include "admin/forms/Frm_ini.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <optional>

#include "admin/logic/AdminCommon.h"
#include "admin/logic/CodeLists.h"
#include "core/data/Session.h"
#include "ui/forms/Widgets.h"

namespace quorin::admin {

namespace {
const QString kSecondLevelList = QStringLiteral("二级部门");
}

TFrm_ini::TFrm_ini(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(QStringLiteral("Frm_ini"));
    setWindowTitle(QStringLiteral("数据初始化"));

    m_oneDepartment = new QCheckBox(QStringLiteral("只删除以下二级部门的数据："), this);
    m_oneDepartment->setObjectName(QStringLiteral("CheckBox1"));
    m_department = ui::NamedChoiceBox("cbDepartment", this);
    m_department->setEnabled(false);
    // toggled is also emitted when chooseDepartment() sets the check box in code, so the combo box
    // is enabled in step either way.
    connect(m_oneDepartment, &QCheckBox::toggled, m_department, &QWidget::setEnabled);

    m_notice = new QLabel(QStringLiteral("统计中..."), this);
    m_notice->setObjectName(QStringLiteral("lbNotice"));
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setVisible(false);

    m_result = new QTableWidget(0, 2, this);
    m_result->setObjectName(QStringLiteral("sgResult"));
    m_result->setHorizontalHeaderLabels({QStringLiteral("数据"), QStringLiteral("删除记录数")});
    m_result->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_result->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_result->verticalHeader()->setVisible(false);

    auto *start = ui::NamedButton(QStringLiteral("BitBtn5"), QStringLiteral("开始初始化"), this);
    // Keeps Return from starting the deletion by way of an auto-default button.
    start->setAutoDefault(false);
    connect(start, &QPushButton::clicked, this, &TFrm_ini::initialiseData);
    auto *close = ui::NamedButton(QStringLiteral("btnClose"), QStringLiteral("退出"), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *option = new QHBoxLayout;
    option->addWidget(m_oneDepartment);
    option->addWidget(m_department, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(start);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    auto *warning = new QLabel(QStringLiteral("数据初始化将删除资产卡片及其相关数据，删除后不能恢复，请先备份数据！"), this);
    warning->setStyleSheet(QStringLiteral("color: red"));
    warning->setWordWrap(true);
    layout->addWidget(warning);
    layout->addLayout(option);
    layout->addWidget(m_notice);
    layout->addWidget(m_result, 1);
    layout->addLayout(buttons);

    run([this] {
        for (const CodeEntry &entry : ListCodes(db(), session(), kSecondLevelList))
            m_department->addItem(entry.name, entry.code);
    });
    resize(520, 480);
}

void TFrm_ini::chooseDepartment(const QString &name)
{
    // An empty name lifts the restriction and leaves the selection alone. A name that is not
    // listed gives index -1, which clears the selection while the check box stays on; the run then
    // passes an empty department name, not an unset one.
    m_oneDepartment->setChecked(!name.isEmpty());
    if (!name.isEmpty())
        m_department->setCurrentIndex(m_department->findText(name));
}

bool TFrm_ini::initialiseData()
{
    std::optional<QString> department;
    if (m_oneDepartment->isChecked())
        department = m_department->currentText();
    QString question;
    // The wording is fetched before anything is deleted, so a failure here ends the run with the
    // data untouched.
    if (!run([&] { question = DataInitConfirmation(db(), department); }))
        return false;
    // Only a run the rules allow is put to the question; anyone else gets the rule's refusal.
    if (IsAdministrator(session()) && !confirm(ui::Question::Remove, question))
        return false;

    m_notice->setVisible(true);
    // Lets the notice be painted before the call below blocks the event loop. Leaving out user
    // input keeps a second click on the start button from entering this function again at this
    // point.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QList<DataInitStep> steps;
    const bool ran = run([&] { steps = InitialiseData(db(), session(), department); });
    // Comes before the check of the outcome, so the notice also disappears after a failure.
    m_notice->setVisible(false);
    if (!ran)
        return false;
    m_steps = steps;
    showResult();
    inform(QStringLiteral("数据初始化完成！"));
    return true;
}

void TFrm_ini::showResult()
{
    // Rows left over from a longer earlier result are dropped here, and setItem deletes the item
    // it replaces, so no clearing is needed between runs.
    m_result->setRowCount(int(m_steps.size()));
    for (int row = 0; row < m_steps.size(); ++row) {
        const DataInitStep &step = m_steps.at(row);
        m_result->setItem(row, 0, new QTableWidgetItem(step.table.caption));
        // A step marked untouched shows a text in place of a number, so a skipped table is not
        // mistaken for one where 0 records were deleted.
        const QString count = step.untouched ? QStringLiteral("未处理（无二级部门）") : QString::number(step.deleted);
        m_result->setItem(row, 1, new QTableWidgetItem(count));
    }
}

}  // namespace quorin::admin

#include "moc_Frm_ini.cpp"
