/*
 * Carries out the two imports of the card window, from the widgets' state to the logic functions.
 * The package import goes straight from the package into the main database and shows the resulting
 * rows. The backup import first reads the folder's file into memory, then looks the unit up, asks
 * its questions and writes to the summary database. Database and file work mostly goes through the
 * form's run(), and a false answer from it ends the command.
 */
#include "dalvent/forms/DexcelImports.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/db/Database.h"
#include "dalvent/forms/Tfrm_dexcel.h"
#include "dalvent/logic/BackupImport.h"
#include "dalvent/logic/CardImport.h"
#include "dalvent/logic/CardPackage.h"
#include "dalvent/logic/DalventData.h"
#include "dalvent/logic/PackageDb.h"
#include "ui/common/FolderFiles.h"
#include "ui/grid/RowsGridModel.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

DexcelImports::DexcelImports(Tfrm_dexcel *form) : QObject(form), m_form(form)
{
    // The widgets must exist before this object is made, as the connections need them. The form is
    // the parent and deletes this object with itself, so m_form stays valid for its lifetime.
    connect(form->Button5, &QPushButton::clicked, this, &DexcelImports::importPackageCards);
    connect(form->Button9, &QPushButton::clicked, this, &DexcelImports::showBackupPanel);
    // The signal follows the text, so the unit's name is looked up after typing as well as after a
    // choice from the list.
    connect(form->ComboBox1, &QComboBox::currentTextChanged, this, &DexcelImports::unitChosen);
    connect(form->Button8, &QPushButton::clicked, this, &DexcelImports::importBackup);
}

CategoryChoice DexcelImports::categories() const
{
    CategoryChoice c;
    c.land = m_form->CheckBox3->isChecked();
    c.buildings = m_form->CheckBox4->isChecked();
    c.equipment = m_form->CheckBox5->isChecked();
    c.books = m_form->CheckBox6->isChecked();
    c.furniture = m_form->CheckBox7->isChecked();
    return c;
}

void DexcelImports::importPackageCards()
{
    CardImportRequest request;
    // Answering no does not cancel the import; it goes on with clear set to false.
    request.clear = m_form->confirm(ui::Question::Remove, u"是否清除原有国有资产软件数据？"_s);
    request.categories = categories();
    // An empty selection text is announced as all categories.
    const QStringList left = request.categories.selectionText();
    m_form->inform(u"导入资产清查卡片系统的卡片"_s + (left.isEmpty() ? u"（全部类别）"_s : u"：\n"_s + left.join(u'\n')));
    CardImportResult result;
    // The result lives outside the lambda so that the grid can be filled after it. When run()
    // fails, the grid keeps the rows it had.
    if (!m_form->run([&] {
            const db::Database package = OpenPackage(CardSource(), CardPackageTables());
            result = ImportPackageCards(m_form->db(), package, m_form->session(), request);
        }))
        return;
    m_form->rows->setRows(result.fields, result.rows);
}

void DexcelImports::showBackupPanel()
{
    QStringList codes;
    if (!m_form->run([&] { codes = LibraryUnitCodes(m_form->db(), m_form->unitScopeOfVisibleUnits()); }))
        return;
    for (QComboBox *box : {m_form->ComboBox1, m_form->ComboBox2}) {
        // Filling an empty box selects its first entry. The index and the text are reset
        // afterwards, so that a unit is used only when the operator has picked or typed one.
        box->clear();
        box->addItems(codes);
        box->setCurrentIndex(-1);
        box->setEditText({});
    }
    m_form->Panel4->show();
    m_form->Panel2->show();
}

void DexcelImports::unitChosen(const QString &code)
{
    // A failed lookup is swallowed, because this runs on each change of the text and a message
    // would interrupt typing. An unknown code and a database error both leave the name empty.
    std::optional<QString> name;
    try {
        name = LibraryUnitName(m_form->db(), code.trimmed());
    } catch (const db::DbError &) {
    }
    m_form->Edit2->setText(name.value_or(QString()));
}

void DexcelImports::importBackup()
{
    BackupImportRequest request;
    request.unitCode = m_form->ComboBox1->currentText().trimmed();
    request.unitName = m_form->Edit2->text().trimmed();
    request.parentCode = m_form->ComboBox2->currentText().trimmed();
    request.categories = categories();
    if (request.unitCode.isEmpty()) {
        m_form->refuse(u"请先选择组织结构代码！"_s, u"ComboBox1"_s);
        return;
    }
    // each run counts its own lines
    m_form->Label3->setText(u"0"_s);
    BackupRecords records;
    const QString folder = m_form->backupFolder->folder();
    // The file is read before the unit is looked up and before any question, so an unreadable one
    // ends the command with nothing written.
    if (!m_form->run([&] { records = ReadBackupFile(folder); }))
        return;
    m_form->Label3->setText(QString::number(records.lines));
    m_form->Memo1->setPlainText(records.listed.join(u'\n'));
    if (!records.listed.isEmpty())
        m_form->Memo1->appendPlainText(u"共%1行未导入。"_s.arg(records.listed.size()));
    m_form->inform(QString::number(records.lines));

    // The question about adding the unit comes only when the lookup succeeded and found none.
    // Answering no still goes on to the import, with addUnit false.
    bool known = true;
    if (!m_form->run([&] { known = LibraryUnitName(m_form->db(), request.unitCode).has_value(); }))
        return;
    if (!known)
        request.addUnit = m_form->confirm(ui::Question::Change, u"系统未检测到该单位,是否添加该单位？"_s);
    request.clear = m_form->confirm(ui::Question::Remove, u"是否清除原有国有资产软件数据？"_s);
    // The unit was looked up in the main database; the records go to the summary database, with
    // the main one passed along.
    m_form->run([&] {
        ImportBackupRecords(m_form->db(), m_form->dalvent().summary(), m_form->session(), records, request);
    });
}

}  // namespace quorin::dalvent

#include "moc_DexcelImports.cpp"
