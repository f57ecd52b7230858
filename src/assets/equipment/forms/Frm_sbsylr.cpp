/*
 * Records, changes and deletes usage entries for equipment and previews a report of them. The mode
 * decides which grid is shown and what a search looks for: cards when adding, stored entries when
 * deleting or modifying. Picking a row fills the fields and locks the three identifying ones until
 * a mode is chosen again. For a stored entry its loaded rows are remembered too, and saving hands
 * them to the logic together with the typed values.
 */
#include "assets/equipment/forms/Frm_sbsylr.h"

#include <QComboBox>
#include <QDate>
#include "ui/forms/DateInput.h"
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>

#include "assets/common/logic/CodeLists.h"
#include "assets/equipment/logic/Lookups.h"
#include "ui/forms/Widgets.h"

namespace quorin::equipment {

namespace {

// Both result grids are made alike and read-only: a click selects a whole row, and the fields are
// filled from the result lists, not from the cells.
QTableWidget *usageListGrid(const char *objectName, QWidget *parent)
{
    auto *grid = new QTableWidget(0, 2, parent);
    grid->setObjectName(QString::fromLatin1(objectName));
    grid->setHorizontalHeaderLabels({QStringLiteral("分类号"), QStringLiteral("设备编号")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

}  // namespace

TForm4::TForm4(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("设备使用数据录入"));
    build();
    fillLists();
    // Has to come last: it sets the buttons, grids, fields and status bar that build creates.
    setMode(Mode::Add);
}

void TForm4::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *modes = new QHBoxLayout;
    RadioButton1 = new QRadioButton(QStringLiteral("新增"), this);
    RadioButton2 = new QRadioButton(QStringLiteral("删除"), this);
    RadioButton3 = new QRadioButton(QStringLiteral("修改"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    for (QRadioButton *b : {RadioButton1, RadioButton2, RadioButton3})
        modes->addWidget(b);
    modes->addStretch(1);
    outer->addLayout(modes);

    classifyno = ui::NamedLineEdit("classifyno", this);
    fixtureno = ui::NamedLineEdit("fixtureno", this);
    name = ui::NamedLineEdit("name", this);
    startdate = ui::NamedDateInput("startdate", this, QStringLiteral("登记时间"));
    usedirection = ui::NamedComboBox("usedirection", this);
    syje = ui::NamedLineEdit("syje", this);
    dutyman = ui::NamedComboBox("dutyman", this);
    office = ui::NamedComboBox("office", this);
    abstract1 = ui::NamedLineEdit("abstract1", this);

    const QList<QPair<QString, QWidget *>> fields{
        {QStringLiteral("分类号："), classifyno},     {QStringLiteral("设备编号："), fixtureno},
        {QStringLiteral("设备名称："), name},         {QStringLiteral("登记时间："), startdate},
        {QStringLiteral("使用方向："), usedirection}, {QStringLiteral("收益金额："), syje},
        {QStringLiteral("负责人："), dutyman},        {QStringLiteral("使用部门："), office},
        {QStringLiteral("备注："), abstract1},
    };
    auto *grid = new QGridLayout;
    // One field to a row, label left and editor right, in the order of the list above.
    for (int i = 0; i < fields.size(); ++i) {
        grid->addWidget(new QLabel(fields.at(i).first, this), i, 0);
        grid->addWidget(fields.at(i).second, i, 1);
    }
    bindField(QStringLiteral("office"), office);
    bindField(QStringLiteral("syje"), syje);
    bindField(QStringLiteral("startdate"), startdate);
    DBGrid1 = usageListGrid("DBGrid1", this);
    DBGrid2 = usageListGrid("DBGrid2", this);
    auto *middle = new QHBoxLayout;
    middle->addLayout(grid, 1);
    middle->addWidget(DBGrid1, 1);
    middle->addWidget(DBGrid2, 1);
    outer->addLayout(middle, 1);

    auto *buttons = new QHBoxLayout;
    QPushButton *previewButton = ui::NamedButton(QStringLiteral("Button_preview"), QStringLiteral("预览"), this);
    QPushButton *saveButton = ui::NamedButton(QStringLiteral("Button_save"), QStringLiteral("保存"), this);
    QPushButton *exitButton = ui::NamedButton(QStringLiteral("Button_exit"), QStringLiteral("退出"), this);
    // Enter in a field searches and never presses a button
    for (QPushButton *b : {previewButton, saveButton, exitButton}) {
        // Otherwise a dialog treats push buttons as auto-default, and Enter would click one as
        // well as start the search.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    outer->addWidget(StatusBar1);

    // clicked reports the operator's action and not setChecked, so setMode can check the button
    // without being called again. Clicking the mode already active also arrives here and starts
    // afresh with unlocked, empty fields.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { setMode(Mode::Add); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { setMode(Mode::Delete); });
    connect(RadioButton3, &QRadioButton::clicked, this, [this] { setMode(Mode::Modify); });
    // The three identifying fields share one handler, which learns from the pointer which of them
    // to search by.
    for (QLineEdit *field : {classifyno, fixtureno, name})
        connect(field, &QLineEdit::returnPressed, this, [this, field] { search(field); });
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int row) { pickCard(row); });
    connect(DBGrid2, &QTableWidget::cellClicked, this, [this](int row) { pickEntry(row); });
    connect(previewButton, &QPushButton::clicked, this, &TForm4::previewReport);
    connect(saveButton, &QPushButton::clicked, this, &TForm4::save);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::close);
}

void TForm4::fillLists()
{
    // The two code lists keep different orders: directions of use by name, persons as stored.
    ui::FillChooser(usedirection, assets::CodeListChoices(db(), QStringLiteral("使用方向"), assets::CodeListOrder::Name));
    ui::FillChooser(dutyman, assets::CodeListChoices(db(), QStringLiteral("领/管员"), assets::CodeListOrder::Stored));
    QStringList departments;
    // Departments are a convenience, so a database error here does not keep the form from opening.
    try {
        // the departments of every unit: entries are kept for the whole database
        departments = EveryDepartment(db());
    } catch (const db::DbError &) {
        // the chooser then only takes typed text
    }
    ui::FillChooser(office, departments);
    // Filling a chooser may leave an entry selected; blanking the three makes the operator choose,
    // so no value is saved merely for being first.
    usedirection->setCurrentText(QString());
    dutyman->setCurrentText(QString());
    office->setCurrentText(QString());
}

// A picked row fixes which equipment the entry belongs to. Read-only fields keep that identity
// from being altered, and search declines to run from them.
void TForm4::lockIdentity(bool locked)
{
    for (QLineEdit *e : {classifyno, fixtureno, name})
        e->setReadOnly(locked);
}

// Starts a mode from a known state: nothing picked, identity unlocked, the matching grid in view.
// Date, responsible person and department are not reset, so they carry over to the next entry.
void TForm4::setMode(Mode mode)
{
    m_mode = mode;
    // Rows remembered from an earlier pick must not reach a save made in the new mode.
    m_pickedRows.reset();
    QRadioButton *button = mode == Mode::Add ? RadioButton1 : mode == Mode::Delete ? RadioButton2 : RadioButton3;
    button->setChecked(true);
    DBGrid1->setVisible(mode == Mode::Add);
    DBGrid2->setVisible(mode != Mode::Add);
    lockIdentity(false);
    for (QLineEdit *e : {classifyno, fixtureno, name, syje, abstract1})
        e->clear();
    usedirection->setCurrentText(QString());
    StatusBar1->showMessage(mode == Mode::Add      ? QStringLiteral("正在新增数据")
                            : mode == Mode::Delete ? QStringLiteral("正在删除数据")
                                                   : QStringLiteral("正在修改数据"));
}

// Searches by the field in which Enter was pressed, over the units the operator may see. The
// results are kept in a member list in grid order, because the pick methods use the row number as
// an index into it. When the search fails, the grid is not refilled.
void TForm4::search(QLineEdit *field)
{
    if (field->isReadOnly())
        return;
    // Anything other than the class number or name field counts as the equipment number.
    const UsageKey key = field == classifyno ? UsageKey::ClassNumber : field == name ? UsageKey::Name : UsageKey::Number;
    if (m_mode == Mode::Add) {
        if (run([&] { m_cards = FindUsageCards(db(), unitScopeOfVisibleUnits(), key, field->text()); }))
            fillGrid(DBGrid1, m_cards);
    } else if (run([&] { m_entries = FindUsageEntries(db(), unitScopeOfVisibleUnits(), key, field->text()); })) {
        // The grid needs just the entries; the loaded rows that come with them stay in m_entries
        // for pickEntry.
        QList<UsageEntry> entries;
        for (const FoundUsageEntry &found : m_entries)
            entries << found.entry;
        fillGrid(DBGrid2, entries);
    }
}

void TForm4::fillGrid(QTableWidget *grid, const QList<UsageEntry> &rows)
{
    // Setting the row count drops surplus rows of a longer earlier result; an empty result leaves
    // an empty grid. The grid owns the items and deletes the ones it replaces.
    grid->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        grid->setItem(i, 0, new QTableWidgetItem(rows.at(i).classifyno));
        grid->setItem(i, 1, new QTableWidgetItem(rows.at(i).fixtureno));
    }
}

void TForm4::pickCard(int row)
{
    // The row is checked against the list as well as the grid, since it indexes the list.
    if (row < 0 || row >= DBGrid1->rowCount() || row >= m_cards.size())
        return;
    const UsageEntry &card = m_cards.at(row);
    classifyno->setText(card.classifyno);
    fixtureno->setText(card.fixtureno);
    name->setText(card.name);
    // A card comes from the register and has no stored usage rows behind it.
    m_pickedRows.reset();
    lockIdentity(true);
}

// Shows a stored entry and remembers the rows it was loaded from, which the delete and modify
// calls receive. Without a pick those calls get an unset value and have the typed entry alone to
// go by.
void TForm4::pickEntry(int row)
{
    if (row < 0 || row >= DBGrid2->rowCount() || row >= m_entries.size())
        return;
    showEntry(m_entries.at(row).entry);
    m_pickedRows = m_entries.at(row).loaded;
    lockIdentity(true);
}

void TForm4::showEntry(const UsageEntry &entry)
{
    classifyno->setText(entry.classifyno);
    fixtureno->setText(entry.fixtureno);
    name->setText(entry.name);
    ui::SetDateText(startdate, entry.startdate);
    syje->setText(entry.syje);
    usedirection->setCurrentText(entry.usedirection);
    dutyman->setCurrentText(entry.dutyman);
    office->setCurrentText(entry.office);
    abstract1->setText(entry.abstract1);
}

UsageEntry TForm4::typedEntry() const
{
    // Positional values: the order must follow the members of UsageEntry, where a swap of two
    // texts would compile unnoticed.
    return {classifyno->text(),     fixtureno->text(),     name->text(),
            ui::DateText(startdate), syje->text(),          usedirection->currentText(),
            dutyman->currentText(), office->currentText(), abstract1->text()};
}

// Checks the entry, asks in the words of the current mode and then writes. The entry is read once
// at the start, so the checked values are the written ones. The fields stay filled and locked
// afterwards, until a mode is chosen.
bool TForm4::save()
{
    const UsageEntry entry = typedEntry();
    if (!run([&] { CheckUsageEntry(entry); }))
        return false;
    const QString question = m_mode == Mode::Add      ? QStringLiteral("要增加该记录吗？")
                             : m_mode == Mode::Delete ? QStringLiteral("要删除该记录吗？")
                                                      : QStringLiteral("要修改该记录吗？");
    if (!confirm(m_mode == Mode::Delete ? ui::Question::Remove : ui::Question::Change, question))
        return false;
    return run([&] {
        switch (m_mode) {
        case Mode::Add:
            AddUsageEntry(db(), unitScopeOfVisibleUnits(), entry);
            break;
        case Mode::Delete:
            DeleteUsageEntry(db(), unitScopeOfVisibleUnits(), entry, m_pickedRows);
            // After deleting a picked entry the value stays set but holds an empty list, which
            // differs from unset, the mark for nothing picked.
            if (m_pickedRows)
                m_pickedRows = QList<QVariantMap>();
            break;
        case Mode::Modify: {
            // The call returns the rows as now stored. They replace the remembered ones, so a
            // second change to the same entry starts from the result of the first and not from
            // outdated rows.
            const QList<QVariantMap> stored = ModifyUsageEntry(db(), unitScopeOfVisibleUnits(), entry, m_pickedRows);
            if (m_pickedRows)
                m_pickedRows = stored;
            break;
        }
        }
    });
}

// Built from the database for the visible units; values typed but not yet saved do not appear in
// it.
report::LaidOutDocument TForm4::reportDocument() const
{
    return UsageReport(db(), unitScopeOfVisibleUnits());
}

void TForm4::previewReport()
{
    preview(reportDocument());
}

}  // namespace quorin::equipment

#include "moc_Frm_sbsylr.cpp"
