/*
 * Keeps the repair records of one asset and prints its repair card. setAsset(), called directly or
 * by chooseAsset(), names the asset, and load() resets the form and shows its last record.
 * Choosing a mode clears the fields and, for deletion and modification, lists the repair numbers.
 * pickRow() then loads a record and remembers its stored values, which save() passes on through
 * pickedRecord(), so the fields and the remembered record have to be cleared together.
 */
#include "assets/equipment/forms/Frm_fix.h"

#include <QComboBox>
#include <QDate>
#include "ui/forms/DateInput.h"
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTableWidget>

#include "assets/equipment/logic/Lookups.h"
#include "report/ReportPainter.h"
#include "ui/forms/TabOrder.h"
#include "ui/forms/Widgets.h"

namespace quorin::equipment {

Tfrm_fix::Tfrm_fix(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(QStringLiteral("frm_fix"));
    setWindowTitle(QStringLiteral("资产修理情况记录"));
    m_printer.setPageSize(QPageSize(QPageSize::A4));
    build();
    // load() writes to the widgets, so build() has to come first.
    load();
}

void Tfrm_fix::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *assetRow = new QHBoxLayout;
    Edtclassify = ui::NamedLineEdit("Edtclassify", this);
    edtcode = ui::NamedLineEdit("edtcode", this);
    edtname = ui::NamedLineEdit("edtname", this);
    Edtclassify->setText(QStringLiteral("1"));
    edtcode->setText(QStringLiteral("1"));
    for (QLineEdit *e : {Edtclassify, edtcode, edtname})
        e->setReadOnly(true);
    assetRow->addWidget(new QLabel(QStringLiteral("资产类别："), this));
    assetRow->addWidget(Edtclassify);
    assetRow->addWidget(new QLabel(QStringLiteral("资产编号："), this));
    assetRow->addWidget(edtcode);
    assetRow->addWidget(new QLabel(QStringLiteral("资产名称："), this));
    assetRow->addWidget(edtname, 1);
    outer->addLayout(assetRow);

    auto *modes = new QHBoxLayout;
    RadioButton_add = new QRadioButton(QStringLiteral("新增"), this);
    RadioButton_delete = new QRadioButton(QStringLiteral("删除"), this);
    RadioButton_modify = new QRadioButton(QStringLiteral("修改"), this);
    RadioButton_add->setObjectName(QStringLiteral("RadioButton_add"));
    RadioButton_delete->setObjectName(QStringLiteral("RadioButton_delete"));
    RadioButton_modify->setObjectName(QStringLiteral("RadioButton_modify"));
    for (QRadioButton *b : {RadioButton_add, RadioButton_delete, RadioButton_modify})
        modes->addWidget(b);
    modes->addStretch(1);
    outer->addLayout(modes);

    fixid = ui::NamedLineEdit("fixid", this);
    // Both this pattern and the one for the cost accept an empty text. That matters for the Enter
    // key below, since QLineEdit emits returnPressed only while its validator accepts the input.
    fixid->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), fixid));
    fixdate = ui::NamedDateInput("fixdate", this, QStringLiteral("修理日期"));
    fixfig = ui::NamedComboBox("fixfig", this, {QStringLiteral("大"), QStringLiteral("中"), QStringLiteral("小")});
    // The entry stores the position in this list, so 大 is 0, 中 is 1 and 小 is 2, with -1 for no
    // choice. Free text would have no position, and reordering the items would change the meaning
    // of stored records.
    fixfig->setEditable(false);
    fixm = ui::NamedLineEdit("fixm", this);
    fixm->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), fixm));
    account = ui::NamedLineEdit("account", this);
    lic1 = ui::NamedLineEdit("lic1", this);
    sendad = ui::NamedLineEdit("sendad", this);
    sendman = ui::NamedLineEdit("sendman", this);
    reason = new QPlainTextEdit(this);
    reason->setObjectName(QStringLiteral("reason"));
    bz = new QPlainTextEdit(this);
    bz->setObjectName(QStringLiteral("bz"));
    // A QPlainTextEdit otherwise takes Tab as text, and the operator could not leave the field
    // with it.
    for (QPlainTextEdit *e : {reason, bz})
        e->setTabChangesFocus(true);
    // Enter in the number and the cost moves on, as Tab does.
    for (QLineEdit *e : {fixid, fixm})
        connect(e, &QLineEdit::returnPressed, this, [this] { ui::FocusNextInput(focusWidget()); });
    // The element type is spelled out because the list mixes line edits with a combo box, from
    // which no common type can be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{fixid, fixfig, fixm, account, lic1, sendad, sendman})
        bindField(w->objectName(), w);
    // chooseAsset() refuses under the name fixtureno, which differs from this widget's object
    // name, so the field needs its own binding.
    bindField(QStringLiteral("fixtureno"), edtcode);

    DBGrid1 = new QTableWidget(0, 1, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("修理次号")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->hide();

    const QList<QPair<QString, QWidget *>> fields{
        {QStringLiteral("修理次号："), fixid},   {QStringLiteral("修理日期："), fixdate},
        {QStringLiteral("修理性质："), fixfig},  {QStringLiteral("修理费（元）："), fixm},
        {QStringLiteral("列支账目："), account}, {QStringLiteral("列支凭证号："), lic1},
        {QStringLiteral("送修地点："), sendad},  {QStringLiteral("送修人："), sendman},
        {QStringLiteral("修理原因："), reason},  {QStringLiteral("备    注："), bz},
    };
    auto *grid = new QGridLayout;
    // Two fields share a row, each with its label to the left. For i = 5 the row is 2, the label
    // stands in column 2 and the field in column 3.
    for (int i = 0; i < fields.size(); ++i) {
        grid->addWidget(new QLabel(fields.at(i).first, this), i / 2, (i % 2) * 2);
        grid->addWidget(fields.at(i).second, i / 2, (i % 2) * 2 + 1);
    }
    // With ten fields this is (10 - 1) / 2 = 4, the row of the last two entries. A field added
    // before them shifts the row with it, as long as the reason and the remarks stay last and side
    // by side.
    grid->setRowStretch(int(fields.size() - 1) / 2, 1);   // the reason and the remarks take the room
    auto *middle = new QHBoxLayout;
    middle->addWidget(DBGrid1);
    middle->addLayout(grid, 1);
    outer->addLayout(middle, 1);

    Label_sum = new QLabel(this);
    Label_sum->setObjectName(QStringLiteral("Label_sum"));
    outer->addWidget(Label_sum);

    auto *buttons = new QHBoxLayout;
    QPushButton *saveButton = ui::NamedButton(QStringLiteral("Button_save"), QStringLiteral("保存（&S）"), this);
    QPushButton *previewButton = ui::NamedButton(QStringLiteral("Button_preview"), QStringLiteral("打印预览（&Q）"), this);
    QPushButton *printButton = ui::NamedButton(QStringLiteral("Button_print"), QStringLiteral("打印（&P）"), this);
    QPushButton *setupButton = ui::NamedButton(QStringLiteral("Button_setup"), QStringLiteral("页面设置（&G）"), this);
    QPushButton *exitButton = ui::NamedButton(QStringLiteral("Button_exit"), QStringLiteral("返回（&X）"), this);
    // Enter in a field never presses a button
    for (QPushButton *b : {saveButton, previewButton, printButton, setupButton, exitButton}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);

    // These use clicked and not toggled because setMode() and load() change the buttons
    // themselves, and setChecked() does not emit clicked.
    connect(RadioButton_add, &QRadioButton::clicked, this, [this] { setMode(Mode::Add); });
    connect(RadioButton_delete, &QRadioButton::clicked, this, [this] { setMode(Mode::Delete); });
    connect(RadioButton_modify, &QRadioButton::clicked, this, [this] { setMode(Mode::Modify); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int row) { pickRow(row); });
    // A click on the row that is already current changes no cell, so the signal above stays
    // silent. This one loads the record again, for instance after the fields were cleared.
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int row) { pickRow(row); });
    // The number is looked up only while setAssetChoosable() has unlocked the field.
    connect(edtcode, &QLineEdit::returnPressed, this, [this] {
        if (!edtcode->isReadOnly())
            chooseAsset();
    });
    connect(saveButton, &QPushButton::clicked, this, &Tfrm_fix::save);
    connect(previewButton, &QPushButton::clicked, this, &Tfrm_fix::previewCard);
    connect(printButton, &QPushButton::clicked, this, &Tfrm_fix::printCard);
    connect(setupButton, &QPushButton::clicked, this, &Tfrm_fix::pageSetup);
    connect(exitButton, &QPushButton::clicked, this, &Tfrm_fix::leave);
}

// A spontaneous show event comes from the window system, as when a minimised window is restored,
// and leaves the form as it is.
void Tfrm_fix::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    // Loaded when shown, not at every activation: a message box closing would otherwise drop
    // the chosen mode and the fields in the middle of the operator's work.
    if (!event->spontaneous())
        load();
}

void Tfrm_fix::setAsset(const QString &classify, const QString &code, const QString &name)
{
    Edtclassify->setText(classify);
    edtcode->setText(code);
    edtname->setText(name);
    load();
}

void Tfrm_fix::setAssetChoosable(bool choosable)
{
    edtcode->setReadOnly(!choosable);
}

bool Tfrm_fix::chooseAsset()
{
    std::optional<assets::CardValues> card;
    if (!run([&] { card = FindLiveCard(db(), unitScope(), edtcode->text()); }))
        return false;
    if (!card) {
        refuse(QStringLiteral("没有找到该设备，请输入在用设备的编号！"), QStringLiteral("fixtureno"));
        return false;
    }
    setAsset(card->text(QStringLiteral("classifyno")), card->code(), card->text(QStringLiteral("name")));
    return true;
}

// These three fields are the only place where the current asset is kept, so whatever they show is
// what later reads and saves go by.
RepairAsset Tfrm_fix::asset() const
{
    return {Edtclassify->text(), edtcode->text(), edtname->text()};
}

// The values are given by position, so their order must match the members of RepairEntry.
RepairEntry Tfrm_fix::typedEntry() const
{
    return {fixid->text(),   ui::DateText(fixdate), fixfig->currentIndex(), fixm->text(),         account->text(),
            lic1->text(),    sendad->text(),        sendman->text(),        reason->toPlainText(), bz->toPlainText()};
}

void Tfrm_fix::load()
{
    m_mode = Mode::None;
    for (QRadioButton *b : {RadioButton_add, RadioButton_delete, RadioButton_modify}) {
        // An auto-exclusive button that is checked cannot be unchecked by itself, so the
        // exclusivity is lifted for the moment of clearing; otherwise the last mode would stay
        // marked while m_mode is None.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    DBGrid1->hide();
    // Modification locks the number, and a new asset must not inherit that lock.
    fixid->setEnabled(true);
    clearFields();
    run([this] {
        const AssetRepairs repairs = ReadRepairs(db(), asset());
        // The last record is shown for reading only. It is not remembered as picked and no mode is
        // set, so save() refuses, and choosing a mode clears these fields first.
        if (!repairs.records.isEmpty())
            fillFields(repairs.records.last());
        showSummary(repairs.summary);
    });
}

void Tfrm_fix::showSummary(const RepairSummary &summary)
{
    Label_sum->setText(RepairSummaryText(summary));
    Label_sum->show();
}

void Tfrm_fix::clearFields()
{
    for (QLineEdit *e : {fixid, fixm, account, lic1, sendad, sendman})
        e->clear();
    reason->clear();
    bz->clear();
    fixfig->setCurrentIndex(-1);
    fixdate->setDate(QDate::currentDate());
    // The remembered record goes with the fields. Left behind, it would still count as loaded if
    // the operator typed the same number again.
    m_pickedNumber.clear();
    m_pickedValues.clear();
}

void Tfrm_fix::fillFields(const RepairEntry &entry)
{
    fixid->setText(entry.fixid);
    ui::SetDateText(fixdate, entry.fixdate);
    fixfig->setCurrentIndex(entry.kind);
    fixm->setText(entry.fixm);
    account->setText(entry.account);
    lic1->setText(entry.lic1);
    sendad->setText(entry.sendad);
    sendman->setText(entry.sendman);
    reason->setPlainText(entry.reason);
    bz->setPlainText(entry.bz);
}

void Tfrm_fix::setMode(Mode mode)
{
    m_mode = mode;
    QRadioButton *button = mode == Mode::Add ? RadioButton_add : mode == Mode::Delete ? RadioButton_delete : RadioButton_modify;
    if (mode != Mode::None)
        button->setChecked(true);
    clearFields();
    Label_sum->hide();
    // In modification the number says which record is changed, so it can come only from a picked
    // row. In deletion it may also be typed.
    fixid->setEnabled(mode != Mode::Modify);
    if (mode == Mode::Add) {
        DBGrid1->hide();
        return;
    }
    listRecords();
    DBGrid1->show();
}

void Tfrm_fix::listRecords()
{
    // Rebuilding the rows can move the current cell, and its signal would then run pickRow() in
    // the middle of the refill.
    const QSignalBlocker blocker(DBGrid1);
    DBGrid1->setRowCount(0);
    run([this] {
        const QList<RepairEntry> records = ReadRepairs(db(), asset()).records;
        DBGrid1->setRowCount(int(records.size()));
        for (int i = 0; i < records.size(); ++i)
            DBGrid1->setItem(i, 0, new QTableWidgetItem(records.at(i).fixid));
    });
}

void Tfrm_fix::pickRow(int row)
{
    // The table reports row -1 when no cell is current, and a row may not have its item yet.
    if (row < 0 || row >= DBGrid1->rowCount() || !DBGrid1->item(row, 0))
        return;
    run([this, row] {
        // The record is read from the database again, so the remembered values are those stored at
        // the moment of picking, not those from when the list was filled.
        if (const std::optional<LoadedRepair> loaded = LoadRepair(db(), asset(), DBGrid1->item(row, 0)->text())) {
            fillFields(loaded->entry);
            m_pickedNumber = loaded->entry.fixid.trimmed();
            m_pickedValues = loaded->stored;
        }
    });
}

// Tells the logic which stored values the operator saw. With 3 picked, " 3 " still matches after
// trimming, while 4 gives no value.
LoadedRepairRow Tfrm_fix::pickedRecord(const QString &number) const
{
    // a number typed rather than picked names a record the operator did not load
    if (m_pickedNumber.isEmpty() || number.trimmed() != m_pickedNumber)
        return std::nullopt;
    return m_pickedValues;
}

bool Tfrm_fix::save()
{
    switch (m_mode) {
    case Mode::Add:
        return saveAdd();
    case Mode::Delete:
        return saveDelete();
    case Mode::Modify:
        return saveModify();
    case Mode::None:
        break;
    }
    refuse(QStringLiteral("请选择新增、删除或修理中的一项！"));
    return false;
}

bool Tfrm_fix::saveAdd()
{
    RepairSummary summary;
    // A refused entry stays in the fields for correction. After a success they are cleared but the
    // mode remains, so the next repair can be typed at once.
    if (!run([&] { summary = AddRepair(db(), asset(), typedEntry()); }))
        return false;
    inform(QStringLiteral("本次修理是否增加原值，若增加财产原值请填写财产原值变动记录"));
    inform(QStringLiteral("保存成功!"));
    showSummary(summary);
    clearFields();
    return true;
}

bool Tfrm_fix::saveDelete()
{
    const QString number = fixid->text().trimmed();
    // The number is checked before the question, so the operator is not asked to confirm a
    // deletion that would be refused for its number.
    if (!run([&] { CheckRepairToDelete(number); }))
        return false;
    bool done = false;
    if (confirm(ui::Question::Remove, QStringLiteral("要删除该记录吗？"))) {
        RepairSummary summary;
        done = run([&] { summary = DeleteRepair(db(), asset(), number, pickedRecord(number)); });
        if (done) {
            inform(QStringLiteral("删除完毕!"));
            showSummary(summary);
        }
    }
    // This runs after a declined or failed deletion too: the list is read again and the record has
    // to be picked or typed anew.
    listRecords();
    clearFields();
    return done;
}

bool Tfrm_fix::saveModify()
{
    RepairSummary summary;
    // The entry is taken once, so the number compared with the picked record is the number that is
    // saved. After a refusal the fields and the picked record stay, and the operator can correct
    // and save again.
    const RepairEntry entry = typedEntry();
    if (!run([&] { summary = ModifyRepair(db(), asset(), entry, pickedRecord(entry.fixid)); }))
        return false;
    listRecords();
    inform(QStringLiteral("本次修理是否增加原值，若增加财产原值请填写财产原值变动记录"));
    inform(QStringLiteral("修改成功!"));
    showSummary(summary);
    clearFields();
    return true;
}

bool Tfrm_fix::leave()
{
    if (!confirm(ui::Question::Remove, QStringLiteral("输入的数据没有通过验证.\n    不保存退出吗？")))
        return false;
    close();
    return true;
}

// Only the asset is passed on, so the card shows the stored repairs and nothing that is typed but
// not yet saved.
report::LaidOutDocument Tfrm_fix::cardDocument() const
{
    return RepairCard(db(), asset());
}

void Tfrm_fix::previewCard()
{
    preview(cardDocument());
}

bool Tfrm_fix::printCard()
{
    // Until a page setup has been accepted the form's own print() does the work. Afterwards the
    // card goes straight to m_printer with the settings chosen there.
    if (!m_printerChosen)
        return print(cardDocument());
    QString error;
    if (report::print(cardDocument(), &m_printer, &error))
        return true;
    inform(error);
    return false;
}

void Tfrm_fix::pageSetup()
{
    QPrintDialog dialog(&m_printer, this);
    // The dialog call must stand first: with the flag in front, a second page setup would never
    // open. Cancelling a later dialog leaves an earlier choice in force.
    m_printerChosen = dialog.exec() == QDialog::Accepted || m_printerChosen;
}

}  // namespace quorin::equipment

#include "moc_Frm_fix.cpp"
