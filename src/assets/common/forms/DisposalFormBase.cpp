/*
 * Supplies the common parts of the disposal forms: the card list, the choice of manner, the
 * command buttons and the status line. A row picked in the list reaches pickRow as its record from
 * m_listed. A chosen manner goes through enterManner, which keeps its word in m_operation for the
 * status line and for typedDisposal. Saving requires a picked card and then branches to adjust or
 * dispose.
 */
#include "assets/common/forms/DisposalFormBase.h"

#include <QBoxLayout>
#include <QVBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include "assets/common/logic/CardTable.h"
#include "core/data/Session.h"
#include "core/util/Text.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"

namespace quorin::assets {

DisposalFormBase::DisposalFormBase(const ui::FormContext &context, QWidget *parent, const QString &objectName,
                                   const QString &title, const CardTable &table)
    : ui::Form(context, parent),
      m_noCardMessage(table.disposal ? table.disposal->noCardMessage : QString()),
      m_codeField(table.codeColumn)
{
    setObjectName(objectName);
    setWindowTitle(title);
}

// Has to run before showListed, which fills DBGrid1 by the columns kept here.
QTableWidget *DisposalFormBase::buildCardList(const RowGridColumns &columns, QWidget *parent)
{
    m_columns = columns;
    DBGrid1 = NewRowGrid(QStringLiteral("DBGrid1"), columns, parent);
    setMainList(DBGrid1);
    // A click on another row arrives twice, as a cell change and as a click, so pickRow must bear
    // a repeated call for one row. The test drops the -1 sent when no cell is current.
    const auto pick = [this](int row) {
        if (row >= 0 && row < m_listed.size())
            pickRow(m_listed.at(row));
    };
    connect(DBGrid1, &QTableWidget::cellClicked, this, pick);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, pick);
    return DBGrid1;
}

// The word kept can differ from the caption: "出售/变卖" gives "出售", and "调拨" gives transferWord.
// Without withAdjustment no RadioButton5 is created, which save allows for.
void DisposalFormBase::addManners(QBoxLayout *layout, QWidget *parent, const QString &transferWord, bool withAdjustment)
{
    auto *group = new QButtonGroup(parent);
    const struct {
        QRadioButton **button;
        const char *objectName;
        QString caption;
        QString word;
        bool disposal;
    } manners[] = {
        {&radiobutton1, "radiobutton1", QStringLiteral("报损"), QStringLiteral("报损"), true},
        {&RadioButton3, "RadioButton3", QStringLiteral("报废"), QStringLiteral("报废"), true},
        {&RadioButton2, "RadioButton2", QStringLiteral("调拨"), transferWord, true},
        {&RadioButton4, "RadioButton4", QStringLiteral("出售/变卖"), QStringLiteral("出售"), true},
        {&RadioButton5, "RadioButton5", QStringLiteral("调整"), QStringLiteral("调整"), false},
    };
    for (const auto &m : manners) {
        if (!m.disposal && !withAdjustment)
            continue;
        auto *button = new QRadioButton(m.caption, parent);
        button->setObjectName(QString::fromLatin1(m.objectName));
        group->addButton(button);
        layout->addWidget(button);
        *m.button = button;
        const QString word = m.word;
        const bool disposal = m.disposal;
        // A new choice toggles two buttons; only the one switched on enters its manner.
        connect(button, &QRadioButton::toggled, this, [this, word, disposal](bool on) {
            if (on)
                enterManner(word, disposal);
        });
    }
    // Blocked so that this first tick does not run enterManner, which would clear fields and close
    // the list while the form is being built.
    const QSignalBlocker quiet(radiobutton1);
    radiobutton1->setChecked(true);   // the form opens on 报损
}

void DisposalFormBase::addCommandButtons(QBoxLayout *layout, QWidget *parent)
{
    QPushButton *clear = ui::CommandButton(QStringLiteral("SpeedButton2"), QStringLiteral("清 屏"), parent);
    QPushButton *saveButton = ui::CommandButton(QStringLiteral("SpeedButton3"), QStringLiteral("保 存"), parent);
    QPushButton *exit = ui::CommandButton(QStringLiteral("SpeedButton6"), QStringLiteral("退 出"), parent);
    for (QPushButton *b : {clear, saveButton, exit})
        layout->addWidget(b);
    connect(clear, &QPushButton::clicked, this, [this] { clearDisposalFields(); });
    connect(saveButton, &QPushButton::clicked, this, &DisposalFormBase::save);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
}

QWidget *DisposalFormBase::buildCommandPanel(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto *column = new QVBoxLayout(panel);
    addCommandButtons(column, panel);
    column->addStretch(1);
    return panel;
}

QLabel *DisposalFormBase::buildStatusLine(const QString &objectName, QWidget *parent)
{
    m_status = new QLabel(parent);
    m_status->setObjectName(objectName);
    showStatus();
    return m_status;
}

// enterManner calls this for a form without a status line too, hence the null test.
void DisposalFormBase::showStatus()
{
    if (m_status)
        m_status->setText(QStringLiteral("录入员：%1    操作日期：%2    当前状态：%3").arg(session().CurUserName, TodayText(), m_operation));
}

DisposalInput DisposalFormBase::typedDisposal(const DisposalFields &fields) const
{
    DisposalInput input;
    input.manner = m_operation;   // "调拔" is written "调拨"
    input.account = fields.account->currentText();
    input.fileno = fields.fileno->text();
    input.optiondate = ui::DateText(fields.date);
    input.pgjeText = fields.pgje->text();
    input.czjeText = fields.czje->text();
    input.voucher = fields.voucher->text();
    input.dutyman = fields.dutyman->currentText();
    input.abstract = fields.abstract->text();
    return input;
}

// Gives the count to use, or nothing while no stock is shown. With a stock of 3 and 5 typed, the
// box is set back to 3, the message appears and 3 is returned.
std::optional<int> DisposalFormBase::countWithinStock(QSpinBox *count, const QLineEdit *stock, int typed,
                                                      const QString &message)
{
    if (stock->text().isEmpty())
        return std::nullopt;
    const int held = stock->text().toInt();
    if (typed <= held)
        return typed;
    {
        // Blocked so that the correction does not set off the box's own change handlers; the block
        // ends before the message opens.
        const QSignalBlocker quiet(count);
        count->setValue(held);
    }
    inform(message);
    return held;
}

// m_listed is replaced first because the fill reads from it and pick looks rows up in it by
// number. Signals stay blocked so that filling picks no card, and the list ends without a current
// cell.
void DisposalFormBase::showListed(const QList<QVariantMap> &rows)
{
    m_listed = rows;
    const QSignalBlocker quiet(DBGrid1);
    DBGrid1->clearSelection();
    FillRowGrid(DBGrid1, m_columns, int(m_listed.size()),
                [this](int r, const QString &field) { return m_listed.at(r).value(field).toString(); });
    DBGrid1->setCurrentCell(-1, -1);
}

// The word is set first, so mannerEntered and the status line already see the new manner. An
// adjustment keeps the typed fields and the open list.
void DisposalFormBase::enterManner(const QString &word, bool disposal)
{
    m_operation = word;
    if (disposal) {
        clearDisposalFields();
        closeList();
    }
    mannerEntered(disposal);
    showStatus();
}

bool DisposalFormBase::save()
{
    if (!cardPicked()) {
        refuse(noCardMessage(), m_codeField);
        return false;
    }
    return RadioButton5 && RadioButton5->isChecked() ? adjust() : dispose();
}

}  // namespace quorin::assets

#include "moc_DisposalFormBase.cpp"
