/*
 * Shows the unit profiles in a list, the profile of the current row in editable fields and that
 * unit's assets on further pages. Opening the window first counts the default units; then openList
 * reads the list, and showRow fills the fields and pages from its current row. typed gathers the
 * fields for add and change, while remove and previewProfile take just the code from its field.
 * Whether an addition is under way is held in the caption of BitBtn_add. Database work goes
 * through run, and in add, change and remove a false result ends the action.
 */
#include "inventory/forms/Frm_dwfdc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/commands/Prompt.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::inventory {

using namespace Qt::StringLiterals;

TFrm_dwfdc::TFrm_dwfdc(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Frm_dwfdc"_s);
    setWindowTitle(u"单位各类资产一览表"_s);
    build();
}

void TFrm_dwfdc::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    m_list = new ui::SqlGridModel(DBGrid1);
    m_list->setCaption(u"dwbm"_s, u"单位编码"_s);
    m_list->setCaption(u"dwmc"_s, u"名称"_s);
    DBGrid1->setModel(m_list);
    DBGrid1->setMinimumWidth(220);
    body->addWidget(DBGrid1);
    setMainList(DBGrid1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    auto *profile = new QWidget(PageControl1);
    profile->setObjectName(u"TabSheet_profile"_s);
    auto *grid = new QGridLayout(profile);
    // The order of these columns decides where each field stands, and the loop leaves out the last
    // one. mrdw has its check box after the loop.
    const QStringList columns = ProfileColumns();
    // the texts in two columns, the staff counts and the areas per head beside them
    for (int i = 0; i < columns.size() - 1; ++i) {
        const QString &column = columns.at(i);
        QWidget *input = nullptr;
        if (column == u"dwlb"_s) {
            cmbbox_lb = ui::NamedComboBox("cmbbox_lb", profile, {u"行政"_s, u"党群"_s, u"事业"_s, u"其他"_s});
            cmbbox_lb->setEditable(true);
            cmbbox_lb->setCurrentIndex(-1);
            input = cmbbox_lb;
        } else {
            QLineEdit *edit = ui::NamedLineEdit((u"edit_"_s + column).toLatin1().constData(), profile);
            // showRow and typed walk this map, so a text column entered here is loaded and saved
            // without further code. dwlb and mrdw are not in it and are handled by name.
            edits.insert(column, edit);
            input = edit;
        }
        bindField(column, input);
        // Columns 0 to 10 fill the first block, 11 to 17 the second and the rest the third; each
        // block takes two grid columns, for label and field. For example, i = 13 gives block 1 and
        // row 2, so its label is in grid column 2 and its field in column 3.
        const int block = i < 11 ? 0 : i < 18 ? 1 : 2;
        const int row = i < 11 ? i : i < 18 ? i - 11 : i - 18;
        QString caption = ProfileCaption(column);
        // The first caption of the third block, at i = 18, stays whole; those after it lose their
        // last two characters.
        if (block == 2 && i > 18)
            caption = caption.left(caption.size() - 2);   // the area column's ranks
        if (column == u"sjrs"_s)
            caption = u"其中："_s + caption;
        grid->addWidget(new QLabel(caption + u"："_s, profile), row, block * 2);
        grid->addWidget(input, row, block * 2 + 1);
    }
    CheckBox_mrdw = ui::NamedCheckBox("CheckBox_mrdw", u"是否设为默认单位"_s, profile);
    bindField(u"mrdw"_s, CheckBox_mrdw);
    // The first block uses rows 0 to 10, so row 11 is the free one beneath it.
    grid->addWidget(CheckBox_mrdw, 11, 1);
    grid->setRowStretch(12, 1);
    PageControl1->addTab(profile, u"单位概况"_s);
    for (const AssetSheet &sheet : AssetSheets()) {
        auto *list = new ui::DataGrid(PageControl1);
        list->setObjectName(u"DBGrid_"_s + sheet.table);
        auto *model = new ui::SqlGridModel(list);
        for (int i = 0; i < sheet.fields.size(); ++i)
            model->setCaption(sheet.fields.at(i), sheet.captions.at(i));
        list->setModel(model);
        // sheets and m_sheets grow together in the order of AssetSheets(). showRow pairs m_sheets
        // with AssetSheets() by index, so that order must be kept.
        sheets << list;
        m_sheets << model;
        PageControl1->addTab(list, sheet.page);
    }
    body->addWidget(PageControl1, 1);
    outer->addLayout(body, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtn_add = ui::CommandButton(u"BitBtn_add"_s, u"增 加"_s, this);
    BitBtn_delete = ui::CommandButton(u"BitBtn_delete"_s, u"删 除"_s, this);
    BitBtn_change = ui::CommandButton(u"BitBtn_change"_s, u"修 改"_s, this);
    BitBtn_preview = ui::CommandButton(u"BitBtn_preview"_s, u"打印预览"_s, this);
    BitBtn_print = ui::CommandButton(u"BitBtn_print"_s, u"打 印"_s, this);
    QPushButton *close = ui::CommandButton(u"BitBtn_close"_s, u"关 闭"_s, this);
    for (QPushButton *b : {BitBtn_add, BitBtn_delete, BitBtn_change, BitBtn_preview, BitBtn_print, close})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    connect(BitBtn_add, &QPushButton::clicked, this, &TFrm_dwfdc::add);
    connect(BitBtn_change, &QPushButton::clicked, this, &TFrm_dwfdc::change);
    connect(BitBtn_delete, &QPushButton::clicked, this, &TFrm_dwfdc::remove);
    connect(BitBtn_preview, &QPushButton::clicked, this, [this] { previewProfile(false); });
    connect(BitBtn_print, &QPushButton::clicked, this, [this] { previewProfile(true); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFrm_dwfdc::pageChanged);
    connect(DBGrid1, &ui::DataGrid::currentRowChanged, this, &TFrm_dwfdc::showRow);
    // Enter in the code, the name and the telephone moves on
    const QList<std::pair<QString, QWidget *>> enterChain{
        {u"dwbm"_s, cmbbox_lb}, {u"dwmc"_s, edits.value(u"dwdh"_s)}, {u"dwdh"_s, edits.value(u"dz"_s)}};
    // The next widget is also the context of the connection, so the connection ends when that
    // widget is destroyed.
    for (const auto &[column, next] : enterChain)
        connect(edits.value(column), &QLineEdit::returnPressed, next, [to = next] { to->setFocus(); });
    resize(1100, 620);
}

// The default units are checked at the first showing only. With none the user is told and the list
// still opens; with two or more the window closes again without reading the list.
void TFrm_dwfdc::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    if (m_opened)
        return;
    // Set before the check, so a later showing does not repeat it even if the check fails.
    m_opened = true;
    int defaults = 0;
    if (!run([&] { defaults = DefaultUnitCount(db(), unitScopeOfVisibleUnits()); }))
        return;
    if (defaults == 0) {
        inform(NoDefaultUnitText());
    } else if (defaults > 1) {
        inform(SeveralDefaultUnitsText());
        // The window is still being shown at this point, so the closing is queued until control is
        // back in the event loop.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    openList();
}

// Rereads the list and goes to its first row. showRow is called directly as well, so the fields
// are refilled without relying on a row-changed signal, and an empty list empties them.
void TFrm_dwfdc::openList()
{
    run([&] {
        const ListQuery list = ProfileList(unitScopeOfVisibleUnits());
        m_list->setQuery(db(), list.sql, list.params);
    });
    if (m_list->rowCount() > 0)
        DBGrid1->setCurrentRow(0);
    showRow(DBGrid1->currentRow());
}

// A negative row gives an empty code, which blanks the fields and closes the asset lists.
// Otherwise the profile and the asset lists are read for the code in that row.
void TFrm_dwfdc::showRow(int row)
{
    // moving the list abandons an addition
    if (adding())
        setAdding(false);
    const QString code = row >= 0 ? DBGrid1->value(row, u"dwbm"_s).toString() : QString();
    ProfileValues p;
    // p stays empty if the read fails, so the fields are blanked and do not keep the previous
    // unit's values.
    run([&] { p = code.isEmpty() ? ProfileValues() : ReadProfile(db(), unitScopeOfVisibleUnits(), code); });
    for (auto it = edits.begin(); it != edits.end(); ++it)
        it.value()->setText(p.value(it.key()));
    cmbbox_lb->setCurrentText(p.value(u"dwlb"_s));
    CheckBox_mrdw->setChecked(p.value(u"mrdw"_s) == u"1"_s);
    for (int i = 0; i < m_sheets.size(); ++i) {
        if (code.isEmpty()) {
            m_sheets.at(i)->close();
            continue;
        }
        // Each page is queried in its own run, so a failure on one does not keep the next from
        // being read.
        run([&] {
            const ListQuery list = AssetSheetList(unitScopeOfVisibleUnits(), AssetSheets().at(i), code);
            m_sheets.at(i)->setQuery(db(), list.sql, list.params);
        });
    }
}

void TFrm_dwfdc::clearProfile()
{
    for (QLineEdit *edit : edits)
        edit->clear();
    cmbbox_lb->setCurrentIndex(-1);
    // The box is editable: typed text that matches no entry can stand there with index -1 already
    // set, and then only clearing the text removes it.
    cmbbox_lb->setCurrentText(QString());
    CheckBox_mrdw->setChecked(false);
}

// Texts are passed on as typed, without trimming. The check box becomes "1" or "0", the form in
// which showRow reads it back.
ProfileValues TFrm_dwfdc::typed() const
{
    ProfileValues values;
    for (auto it = edits.begin(); it != edits.end(); ++it)
        values.insert(it.key(), it.value()->text());
    values.insert(u"dwlb"_s, cmbbox_lb->currentText());
    values.insert(u"mrdw"_s, CheckBox_mrdw->isChecked() ? u"1"_s : u"0"_s);
    return values;
}

// The caption is the only record of this state. The text compared here must equal the one
// setAdding writes.
bool TFrm_dwfdc::adding() const
{
    return BitBtn_add->text() == u"保 存"_s;
}

// Deleting and changing are disabled during an addition, since the code in the field then belongs
// to a unit not yet saved.
void TFrm_dwfdc::setAdding(bool on)
{
    BitBtn_add->setText(on ? u"保 存"_s : u"增 加"_s);
    BitBtn_delete->setEnabled(!on);
    BitBtn_change->setEnabled(!on);
}

// The first press empties the fields and returns false, as nothing is saved yet; the second one
// saves. If saving fails the form stays in the adding state with the typed values kept and the
// code selected for correction.
bool TFrm_dwfdc::add()
{
    if (!adding()) {
        clearProfile();
        setAdding(true);
        edits.value(u"dwbm"_s)->setFocus();
        return false;
    }
    const ProfileValues values = typed();
    if (!run([&] { AddProfile(db(), unitScopeOfVisibleUnits(), values); })) {
        edits.value(u"dwbm"_s)->selectAll();
        return false;
    }
    inform(u"增加完毕!"_s);
    setAdding(false);
    openList();
    return true;
}

bool TFrm_dwfdc::change()
{
    const ProfileValues values = typed();
    if (!run([&] { ChangeProfile(db(), unitScopeOfVisibleUnits(), values); }))
        return false;
    const QString code = values.value(u"dwbm"_s).trimmed();
    // openList goes to the first row, so the loop afterwards looks up the changed unit by its
    // trimmed code and makes it current again.
    openList();
    for (int r = 0; r < m_list->rowCount(); ++r)
        if (DBGrid1->value(r, u"dwbm"_s).toString() == code)
            DBGrid1->setCurrentRow(r);
    inform(u"修改保存完毕!"_s);
    return true;
}

// The profile is required to exist before the question is asked, so the user is not asked to
// confirm deleting an empty or unknown code.
bool TFrm_dwfdc::remove()
{
    const QString code = edits.value(u"dwbm"_s)->text();
    if (!run([&] { RequireProfile(db(), unitScopeOfVisibleUnits(), code, u"请输入或从右边列表中选择要删除的单位！"_s); }))
        return false;
    if (!confirm(ui::Question::Remove, u"确实要删除该数据吗？删除后不能恢复！"_s))
        return false;
    if (!run([&] { DeleteProfile(db(), unitScopeOfVisibleUnits(), code); }))
        return false;
    inform(u"删除完毕！"_s);
    openList();
    // openList has just shown the first remaining unit. Emptying the fields afterwards keeps that
    // unit's code from standing ready for another press of the delete button.
    clearProfile();
    return true;
}

// An empty code is allowed after a confirmation and gives a blank form. The document is built from
// the database by code, so unsaved changes in the other fields do not reach it.
bool TFrm_dwfdc::previewProfile(bool toPrinter)
{
    const QString code = edits.value(u"dwbm"_s)->text().trimmed();
    if (code.isEmpty() && !confirm(ui::Question::Change, u"你没有输入或选择要打印的单位，要打印空表吗？"_s))
        return false;
    report::LaidOutDocument document;
    if (!run([&] { document = ProfileDocument(db(), unitScopeOfVisibleUnits(), code); })) {
        edits.value(u"dwbm"_s)->selectAll();
        return false;
    }
    if (toPrinter)
        return print(document);
    preview(document);
    return true;
}

void TFrm_dwfdc::pageChanged(int page)
{
    for (QPushButton *b : {BitBtn_add, BitBtn_delete, BitBtn_change, BitBtn_preview, BitBtn_print})
        b->setEnabled(page == 0);
    // The loop has just enabled the five buttons on the first page; during an addition setAdding
    // must disable deleting and changing again.
    if (page == 0 && adding())
        setAdding(true);
}

}  // namespace quorin::inventory

#include "moc_Frm_dwfdc.cpp"
