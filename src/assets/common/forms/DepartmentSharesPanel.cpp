/*
 * Lets the operator split one card's use among departments, as lines of department, ratio and
 * amount. Ticking the box loads the stored shares into the grid and keeps a copy of them; adding,
 * removing and emptying then change only the grid, and saving passes its lines on together with
 * that copy. Ratio and amount are converted into each other from the card's book value. The card
 * and the book value come from callbacks, asked anew at each use.
 */
#include "assets/common/forms/DepartmentSharesPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "ui/forms/Form.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/EntryLinesGrid.h"

namespace quorin::assets {

namespace {

QLineEdit *figureEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    // Limits the characters, not the form of the number: "1.2.3" can still be typed.
    edit->setObjectName(QString::fromLatin1(name));
    // digits and the decimal point only
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), edit));
    return edit;
}

}  // namespace

// The owner is kept by reference and has to outlive the panel, which uses its database, its
// messages and its run.
DepartmentSharesPanel::DepartmentSharesPanel(ui::Form &owner, QWidget *parent) : QWidget(parent), m_owner(owner)
{
    setObjectName(QStringLiteral("DepartmentSharesPanel"));
    build();
}

void DepartmentSharesPanel::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    CheckBox2 = new QCheckBox(QStringLiteral("是否资产多部门使用"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    outer->addWidget(CheckBox2);

    Panel5 = new QWidget(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    auto *grid = new QGridLayout(Panel5);
    Sgrid1 = new ui::EntryLinesGrid({QStringLiteral("部门编号"), QStringLiteral("部门名称"), QStringLiteral("占用比率"),
                                     QStringLiteral("占用金额")},
                                    Panel5);
    Sgrid1->setObjectName(QStringLiteral("Sgrid1"));
    // With this policy a right click on the grid offers the actions added to it, here the
    // deletion.
    Sgrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    N4 = new QAction(QStringLiteral("删除"), Sgrid1);
    N4->setObjectName(QStringLiteral("N4"));
    Sgrid1->addAction(N4);

    cboffice1 = new QComboBox(Panel5);
    cboffice1->setObjectName(QStringLiteral("cboffice1"));
    edtzybl = figureEdit("edtzybl", Panel5);
    edtzyzj = figureEdit("edtzyzj", Panel5);
    Button4 = ui::CommandButton(QStringLiteral("Button4"), QStringLiteral("添加(&A)"), Panel5);
    Button3 = ui::CommandButton(QStringLiteral("Button3"), QStringLiteral("保  存(&S)"), Panel5);
    Button2 = ui::CommandButton(QStringLiteral("Button2"), QStringLiteral("取  消(&C)"), Panel5);

    grid->addWidget(Sgrid1, 0, 0, 1, 6);
    grid->addWidget(new QLabel(QStringLiteral("部门"), Panel5), 1, 0);
    grid->addWidget(cboffice1, 1, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("占用比率"), Panel5), 2, 0);
    grid->addWidget(edtzybl, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), Panel5), 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("占用金额"), Panel5), 2, 3);
    grid->addWidget(edtzyzj, 2, 4, 1, 2);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Button4, Button3, Button2})
        buttons->addWidget(b);
    grid->addLayout(buttons, 3, 0, 1, 6);
    outer->addWidget(Panel5, 1);
    Panel5->hide();
    showShares({});

    // clicked comes from the operator only, so the setChecked call in toggle does not start toggle
    // again.
    connect(CheckBox2, &QCheckBox::clicked, this, &DepartmentSharesPanel::toggle);
    connect(Button4, &QPushButton::clicked, this, &DepartmentSharesPanel::addShare);
    connect(Button3, &QPushButton::clicked, this, &DepartmentSharesPanel::saveShares);
    connect(Button2, &QPushButton::clicked, this, &DepartmentSharesPanel::emptyGrid);
    connect(N4, &QAction::triggered, this, &DepartmentSharesPanel::removeSelectedShare);
    connect(edtzybl, &QLineEdit::returnPressed, this, &DepartmentSharesPanel::computeAmount);
    connect(edtzyzj, &QLineEdit::returnPressed, this, &DepartmentSharesPanel::computeRatio);
    edtzybl->installEventFilter(this);
    edtzyzj->installEventFilter(this);
}

// Whatever the two functions capture must live as long as the panel. Until they are set, the card
// counts as empty and the book value as an empty text.
void DepartmentSharesPanel::setSources(std::function<SharedCard()> card, std::function<QString()> bookValueText)
{
    m_card = std::move(card);
    m_bookValue = std::move(bookValueText);
}

void DepartmentSharesPanel::setDepartments(const QStringList &entries)
{
    cboffice1->clear();
    cboffice1->addItems(entries);
    // No department is preselected, so the operator has to choose one.
    cboffice1->setCurrentIndex(-1);
}

void DepartmentSharesPanel::inform(const QString &text) const
{
    if (!text.isEmpty())
        m_owner.inform(text);
}

SharedCard DepartmentSharesPanel::card() const
{
    return m_card ? m_card() : SharedCard{};
}

// Watches both figure edits. Tabbing through them converts twice: leaving the ratio sets the
// amount, and leaving the amount then sets the ratio again. Empty edits are skipped here, though
// Enter converts them too. The event is passed on, so the edit still handles its loss of focus.
bool DepartmentSharesPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving a figure converts it; a focus lost to a message box or a pop-up is no leaving.
    if (event->type() == QEvent::FocusOut) {
        // Without this test, a message box opened by a conversion on Enter would take the focus
        // and set off the same conversion a second time.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        const bool left = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (left && watched == edtzybl && !edtzybl->text().isEmpty())
            computeAmount();
        else if (left && watched == edtzyzj && !edtzyzj->text().isEmpty())
            computeRatio();
    }
    return QWidget::eventFilter(watched, event);
}

// m_open decides between opening and closing, and the box is set to match it at the end. Closing
// discards lines not saved, since the next opening reads the stored shares again.
void DepartmentSharesPanel::toggle()
{
    if (m_open) {
        Panel5->hide();
        m_open = false;
        // The copy belongs to one opening and must not be passed on with a card opened later.
        m_loaded.reset();
        emptyGrid();
    } else {
        m_open = true;
        const SharedCard shown = card();
        if (shown.fixtureno.trimmed().isEmpty()) {
            inform(msg::sharesNeedCard());
        } else {
            Panel5->show();
            m_owner.run([&] {
                const QList<DepartmentShare> stored = LoadDepartmentShares(m_owner.db(), shown);
                // Set only once loading has succeeded; otherwise m_loaded stays empty and saving
                // passes a null pointer.
                m_loaded = LoadedShares{shown, stored};
                showShares(stored);
            });
        }
    }
    const QSignalBlocker blocker(CheckBox2);
    CheckBox2->setChecked(m_open);
}

void DepartmentSharesPanel::showShares(const QList<DepartmentShare> &shares)
{
    QList<QStringList> lines;
    for (const DepartmentShare &share : shares)
        lines << lineOf(share);
    Sgrid1->setLines(lines);
}

// The order is that of the grid's headings, and shares() reads the cells back by the same
// positions, so all three have to change together.
QStringList DepartmentSharesPanel::lineOf(const DepartmentShare &share)
{
    return {share.bmbh, share.bmname, share.zybl, share.zyzj};
}

QList<DepartmentShare> DepartmentSharesPanel::shares() const
{
    QList<DepartmentShare> rows;
    for (const QStringList &line : Sgrid1->lines())
        rows << DepartmentShare{line.value(0), line.value(1), line.value(2), line.value(3)};
    return rows;
}

// The check runs first, and if it fails the inputs stay as typed for correction. They are emptied
// only after the line has been added.
void DepartmentSharesPanel::addShare()
{
    if (!m_owner.run([this] { CheckNewShare(cboffice1->currentText(), edtzybl->text(), edtzyzj->text()); }))
        return;
    Sgrid1->appendLine(lineOf(NewShare(cboffice1->currentText(), edtzybl->text(), edtzyzj->text())));
    cboffice1->setCurrentIndex(-1);
    edtzybl->clear();
    edtzyzj->clear();
}

void DepartmentSharesPanel::removeSelectedShare()
{
    // the input row (the last) is never removed
    Sgrid1->removeCurrent();
}

// Leaves m_loaded alone, so saving after this passes on the emptied grid along with the shares
// read at opening.
void DepartmentSharesPanel::emptyGrid()
{
    showShares({});
}

// The card is asked for at the time of saving, while m_loaded holds the card and the shares as
// they were at opening. The notice is shown only if the save ran through.
void DepartmentSharesPanel::saveShares()
{
    QString notice;
    if (m_owner.run([&] { notice = SaveDepartmentShares(m_owner.db(), card(), shares(), m_loaded ? &*m_loaded : nullptr); }))
        inform(notice);
}

// A conversion without a text leaves the target as it was. Its message is shown either way, and an
// empty one stays silent.
void DepartmentSharesPanel::convert(QLineEdit *target, const ShareConversion &conversion)
{
    if (conversion.text)
        target->setText(*conversion.text);
    inform(conversion.message);
}

void DepartmentSharesPanel::computeAmount()
{
    convert(edtzyzj, ShareAmountFromRatio(m_bookValue ? m_bookValue() : QString(), edtzybl->text()));
}

void DepartmentSharesPanel::computeRatio()
{
    convert(edtzybl, ShareRatioFromAmount(m_bookValue ? m_bookValue() : QString(), edtzyzj->text()));
}

}  // namespace quorin::assets

#include "moc_DepartmentSharesPanel.cpp"
