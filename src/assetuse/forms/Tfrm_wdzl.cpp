/*
 * Builds the entry dialog that stores a file as a report document or deletes a stored one; the
 * radio buttons decide which of the two save() does. A search by number fills m_documents and the
 * grid, and a clicked row is copied into the fields, its id into the hidden field that a deletion
 * reads. m_search keeps the number last searched, by which the list is queried again after a store
 * or a deletion. The view and copy buttons work on the path in adv_fieldname, not on the stored
 * document.
 */
#include "assetuse/forms/Tfrm_wdzl.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "assetuse/logic/ReportDocuments.h"
#include "core/data/Session.h"
#include "office/DesktopOpen.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/RowsGridModel.h"

namespace quorin::assetuse {

using namespace Qt::StringLiterals;

namespace {

const QString kNoFile = u"找不到该文档！"_s;

}  // namespace

Tfrm_wdzl::Tfrm_wdzl(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Tfrm_wdzl"_s);
    setWindowTitle(u"资产报告登记"_s);

    adv_fieldname = ui::NamedLineEdit("adv_fieldname", this);
    // never the default button: Enter in the number searches, it does not open the file chooser
    QPushButton *browse = ui::CommandButton(u"adv_fieldnameButton"_s, u"..."_s, this);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(adv_fieldname, 1);
    fileRow->addWidget(browse);
    code = ui::NamedLineEdit("code", this);
    name = ui::NamedLineEdit("name", this);
    ntype = ui::NamedComboBox("ntype", this, DocumentTypes());
    // Editable so that a type outside DocumentTypes() can be typed, and so that chooseRow() can
    // show one: setCurrentText() on a fixed list ignores a text it does not hold.
    ntype->setEditable(true);
    ntype->setCurrentText(u"合同"_s);
    Memo1 = ui::NamedLineEdit("Memo1", this);
    houz = ui::NamedLineEdit("houz", this);
    // Not for typing: takeExtension() fills it from the file name, chooseRow() from the stored
    // row.
    houz->setReadOnly(true);
    // Holds the id of the row last clicked. It stays empty until then, and save() takes an empty
    // id as no document chosen.
    id = ui::NamedLineEdit("id", this);
    id->hide();
    auto *fields = new QFormLayout;
    fields->addRow(u"报告文件："_s, fileRow);
    fields->addRow(u"报告编号："_s, code);
    fields->addRow(u"报告名称："_s, name);
    fields->addRow(u"文件类型："_s, ntype);
    fields->addRow(u"备       注："_s, Memo1);
    fields->addRow(u"文件后缀："_s, houz);

    RadioButton1 = new QRadioButton(u"新  增"_s, this);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    // The two buttons share one parent, so Qt keeps them exclusive without a button group. Storing
    // is the initial choice.
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(u"删  除"_s, this);
    RadioButton2->setObjectName(u"RadioButton2"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(RadioButton1);
    buttons->addWidget(RadioButton2);
    buttons->addStretch(1);
    QPushButton *saveButton = ui::CommandButton(u"SpeedButton1"_s, u"保  存"_s, this);
    QPushButton *quit = ui::CommandButton(u"SpeedButton2"_s, u"退  出"_s, this);
    QPushButton *view = ui::CommandButton(u"Button1"_s, u"查  看"_s, this);
    QPushButton *copy = ui::CommandButton(u"Button2"_s, u"另  存"_s, this);
    for (QPushButton *b : {saveButton, quit, view, copy})
        buttons->addWidget(b);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new ui::RowsGridModel(DBGrid1);
    m_model->setCaption(u"ntype"_s, u"文件类型"_s);
    m_model->setCaption(u"code"_s, u"报告编号"_s);
    m_model->setCaption(u"name"_s, u"报告名称"_s);
    DBGrid1->setModel(m_model);

    // panels 3, 4 and 5 carry the unit handed over: its code, name and parent code
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    StatusBar1->setSizeGripEnabled(false);
    const QVariantMap &args = context.args;
    const QStringList panels = {{}, {}, {}, args.value(u"dwdm"_s).toString(), args.value(u"a1"_s).toString(),
                                args.value(u"updwdm"_s).toString(), {}};
    for (int i = 0; i < panels.size(); ++i) {
        auto *panel = new QLabel(panels.at(i), StatusBar1);
        panel->setObjectName(u"StatusPanel%1"_s.arg(i));
        StatusBar1->addWidget(panel, 1);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(StatusBar1);
    resize(640, 520);

    connect(browse, &QPushButton::clicked, this, &Tfrm_wdzl::chooseFile);
    // textChanged also fires when code sets the text, so a file picked in the chooser or a path
    // shown from a row updates the suffix just as typing does.
    connect(adv_fieldname, &QLineEdit::textChanged, this, &Tfrm_wdzl::takeExtension);
    // told once the name is typed, not at every key
    connect(adv_fieldname, &QLineEdit::editingFinished, this, &Tfrm_wdzl::tellInvalidName);
    connect(code, &QLineEdit::returnPressed, this, &Tfrm_wdzl::searchByNumber);
    // Choosing deletion drops an id left from an earlier click, so the row to delete has to be
    // clicked after this button. It is tied to clicked, so pressing the button again clears the id
    // again.
    connect(RadioButton2, &QRadioButton::clicked, id, &QLineEdit::clear);
    connect(saveButton, &QPushButton::clicked, this, &Tfrm_wdzl::save);
    connect(quit, &QPushButton::clicked, this, &Tfrm_wdzl::reject);
    connect(view, &QPushButton::clicked, this, &Tfrm_wdzl::viewFile);
    connect(copy, &QPushButton::clicked, this, &Tfrm_wdzl::copyFile);
    connect(DBGrid1, &QAbstractItemView::clicked, this, &Tfrm_wdzl::chooseRow);
    bindField(u"adv_fieldname"_s, adv_fieldname);
    bindField(u"ntype"_s, ntype);
    bindField(u"code"_s, code);
    bindField(u"name"_s, name);
    // a document typed or its kind chosen is asked about before Escape or 退出 drops it
    trackTypedData();
}

void Tfrm_wdzl::chooseFile()
{
    const QString file = ui::AskOpenFileName(this, {ui::FileKind::Report, u"报告文件"_s, {}, {}});
    if (file.isEmpty())
        return;
    adv_fieldname->setText(file);
    // setText() does not emit editingFinished, so the check is called directly for a file picked
    // in the chooser.
    tellInvalidName();
}

void Tfrm_wdzl::tellInvalidName()
{
    const QString file = adv_fieldname->text().trimmed();
    // An empty field passes silently; otherwise merely leaving it blank would bring up the
    // message.
    if (!file.isEmpty() && !ExtensionOf(file))
        inform(u"请选择一个有效的文档资料！"_s);
}

void Tfrm_wdzl::takeExtension()
{
    const QString file = adv_fieldname->text();
    if (file.isEmpty())
        return;
    if (const std::optional<QString> extension = ExtensionOf(file))
        houz->setText(*extension);
}

// Stores or deletes, by the radio button. In both branches the typed data is marked as saved only
// after run() has succeeded, so after a failure the entries stay in the fields and still count as
// unsaved.
void Tfrm_wdzl::save()
{
    if (RadioButton2->isChecked()) {
        bool ok = false;
        // The flag is needed because a failed conversion returns 0, which could not be told from
        // an id by value alone.
        const qint64 chosen = id->text().toLongLong(&ok);
        if (!ok) {
            inform(u"请先选择要删除的文档！"_s);
            return;
        }
        // The question names the text now in the name field, while the deletion goes by the id
        // alone.
        if (!confirm(ui::Question::Remove, DeleteQuestion(name->text())))
            return;
        if (!run([&] { DeleteDocument(db(), unitScopeOfVisibleUnits(), chosen); }))
            return;
        typedDataSaved();
        inform(u"数据删除完成！"_s);
        showList(m_search);
        return;
    }
    // Type, number and name are trimmed, the path and the remark go as they stand. The suffix
    // field is not handed over; StoreDocument() gets the path.
    NewDocument document;
    document.file = adv_fieldname->text();
    document.ntype = ntype->currentText().trimmed();
    document.code = code->text().trimmed();
    document.name = name->text().trimmed();
    document.memo = Memo1->text();
    // The unit is read from the opener's arguments, the same values the status panels show, so no
    // field of the dialog can change it.
    document.unitCode = context().args.value(u"dwdm"_s).toString();
    document.unitName = context().args.value(u"a1"_s).toString();
    document.upperCode = context().args.value(u"updwdm"_s).toString();
    if (!run([&] { StoreDocument(db(), unitScopeOfVisibleUnits(), document); }))
        return;
    typedDataSaved();
    inform(u"数据保存完成！"_s);
    // Lists by the last search, not by the number just stored: after a search for A1 and a store
    // under B2, the query is again for A1.
    showList(m_search);
}

void Tfrm_wdzl::searchByNumber()
{
    // Kept apart from the code field, which chooseRow() and typing overwrite, so a later refresh
    // repeats the search and not the field's present content.
    m_search = code->text().trimmed();
    showList(m_search);
}

// Replaces m_documents only after a successful query; a failure leaves the earlier list in place.
void Tfrm_wdzl::showList(const QString &number)
{
    QList<QVariantMap> documents;
    if (!run([&] { documents = DocumentRowsByNumber(db(), unitScopeOfVisibleUnits(), number); }))
        return;
    m_documents = documents;
    const QStringList fields{u"ntype"_s, u"code"_s, u"name"_s};
    QList<QVariantList> rows;
    // The model gets three fields, while path, memo1, houz and id stay in m_documents for
    // chooseRow(). The order must remain the same in both, since a grid row is used as an index
    // there.
    for (const QVariantMap &document : m_documents)
        rows << QVariantList{document.value(u"ntype"_s), document.value(u"code"_s), document.value(u"name"_s)};
    m_model->setRows(fields, rows);
}

void Tfrm_wdzl::chooseRow()
{
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= m_documents.size())
        return;
    const QVariantMap &document = m_documents.at(row);
    ntype->setCurrentText(document.value(u"ntype"_s).toString().trimmed());
    code->setText(document.value(u"code"_s).toString().trimmed());
    name->setText(document.value(u"name"_s).toString().trimmed());
    // Setting the path runs takeExtension() at once, which may write a suffix into houz; the
    // stored suffix is therefore set after it and prevails.
    adv_fieldname->setText(document.value(u"path"_s).toString().trimmed());
    Memo1->setText(document.value(u"memo1"_s).toString().trimmed());
    houz->setText(document.value(u"houz"_s).toString().trimmed());
    // This makes the row the one a deletion acts on.
    id->setText(document.value(u"id"_s).toString());
    typedDataSaved();   // the row shown replaces what was typed
}

void Tfrm_wdzl::viewFile()
{
    const QString file = adv_fieldname->text();
    // isFile() is false for an empty path, a folder and a file that is gone, so all three get the
    // same message. A path shown from a stored row may well name a file this machine does not
    // have.
    if (!QFileInfo(file).isFile()) {
        inform(kNoFile);
        return;
    }
    // only document and picture files are opened; anything else is refused by the opener
    if (!office::openWithDesktop(file, session().ExcelProgID))
        inform(u"该类型的文档不能直接打开！"_s);
}

void Tfrm_wdzl::copyFile()
{
    const QString file = adv_fieldname->text();
    if (!QFileInfo(file).isFile()) {
        inform(kNoFile);
        return;
    }
    const QString target = ui::AskOpenFileName(this, {ui::FileKind::Report, u"另  存"_s, {}, {}});
    if (!target.isEmpty())
        copyFileTo(target);
}

// Takes the source path and the suffix from the fields at the moment of copying. Nothing follows
// the copy, so the result of run() is not looked at.
void Tfrm_wdzl::copyFileTo(const QString &chosen)
{
    const QString file = adv_fieldname->text();
    const QString extension = houz->text();
    run([&] { CopyDocumentFile(file, chosen, extension); });
}

}  // namespace quorin::assetuse

#include "moc_Tfrm_wdzl.cpp"
