/*
 * Builds the form that lists report documents by unit and category, and carries out its commands.
 * A click on a category sets m_category and reloads m_documents; the grid model is filled in the
 * same order, and the grid's current row serves as an index into m_documents. Opening, deleting
 * and downloading take their document from that index through currentDocument() and then work by
 * its id. Loading, deleting and writing go through run(), whose false result ends the command.
 * When another unit is highlighted, m_documents and the model are emptied together.
 */
#include "assetuse/forms/Tfrm_wd.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "assetuse/forms/Tfrm_wdzl.h"
#include "assetuse/forms/UnitSelectionPanel.h"
#include "assetuse/logic/ReportDocuments.h"
#include "core/data/Session.h"
#include "office/DesktopOpen.h"
#include "ui/units/UnitFigures.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/RowsGridModel.h"

namespace quorin::assetuse {

using namespace Qt::StringLiterals;

namespace {

// The list's columns: field and caption (the id hidden).
const QList<std::pair<QString, QString>> &StoredDocumentColumns()
{
    // The id has to stay last: reloadList() puts all six fields in the model but shows the first
    // five, cutting off the last by position and not by name.
    static const QList<std::pair<QString, QString>> columns{
        {u"ntype"_s, u"制度类型"_s}, {u"code"_s, u"制度编号"_s}, {u"name"_s, u"制度名称"_s},
        {u"path"_s, u"路径"_s},      {u"memo1"_s, u"备注"_s},    {u"id"_s, u"id"_s},
    };
    return columns;
}

}  // namespace

Tfrm_wd::Tfrm_wd(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Tfrm_wd"_s);
    setWindowTitle(u"单位资产统计报告管理"_s);

    auto *bar = new QHBoxLayout;
    QPushButton *add = ui::CommandButton(u"ToolButton1"_s, u"新  增"_s, this);
    QPushButton *remove = ui::CommandButton(u"ToolButton2"_s, u"删  除"_s, this);
    QPushButton *open = ui::CommandButton(u"ToolButton3"_s, u"打  开"_s, this);
    QPushButton *download = ui::CommandButton(u"ToolButton4"_s, u"     下  载   "_s, this);
    QPushButton *quit = ui::CommandButton(u"ToolButton5"_s, u"退  出"_s, this);
    for (QPushButton *b : {add, remove, open, download, quit})
        bar->addWidget(b);
    bar->addStretch(1);

    m_units = new UnitSelectionPanel(db(), session(), chosenUnits(), UnitPanelVariant::queryForms(), context.prompts, this);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->setHeaderHidden(true);
    // The categories hang below one root item; listCategory() tells the two levels apart by
    // whether an item has a parent.
    auto *root = new QTreeWidgetItem(TreeView1, {DocumentRoot()});
    for (const QString &category : DocumentCategories())
        new QTreeWidgetItem(root, {category});
    TreeView1->expandAll();
    auto *side = new QVBoxLayout;
    side->addWidget(m_units, 3);
    side->addWidget(TreeView1, 2);

    DBGridEh1 = new ui::DataGrid(this);
    DBGridEh1->setObjectName(u"DBGridEh1"_s);
    DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEh1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new ui::RowsGridModel(DBGridEh1);
    for (const auto &column : StoredDocumentColumns())
        m_model->setCaption(column.first, column.second);
    DBGridEh1->setModel(m_model);
    setMainList(DBGridEh1);

    auto *body = new QHBoxLayout;
    body->addLayout(side, 1);
    body->addWidget(DBGridEh1, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(body, 1);
    resize(1000, 600);

    connect(TreeView1, &QTreeWidget::itemClicked, this, &Tfrm_wd::listCategory);
    connect(add, &QPushButton::clicked, this, &Tfrm_wd::newDocument);
    connect(remove, &QPushButton::clicked, this, &Tfrm_wd::deleteDocument);
    connect(open, &QPushButton::clicked, this, &Tfrm_wd::openDocument);
    connect(download, &QPushButton::clicked, this, &Tfrm_wd::downloadDocument);
    connect(quit, &QPushButton::clicked, this, &Tfrm_wd::reject);

    // the documents listed are the unit's the panel highlighted: another unit highlighted empties
    // the list
    figures = new ui::UnitFigures(*this);
    // Both must be emptied: rows left in m_documents behind an empty grid would still be found by
    // currentDocument(), and a command would act on a document of the former unit.
    figures->follow(m_units->list(), {.clear = [this] {
                                          m_documents.clear();
                                          m_model->setRows({}, {});
                                      }});
    // Opened last, with the follower already attached, so that a unit highlighted while the list
    // opens is not missed.
    m_units->openList();
}

void Tfrm_wd::listCategory(QTreeWidgetItem *item)
{
    // the root lists nothing and leaves the list as it is
    if (!item || !item->parent())
        return;
    // Kept as a member because deleteDocument() reloads the same category without a click in the
    // tree.
    m_category = item->text(0);
    reloadList();
}

// Queries into a local list first, so a failed load leaves the earlier rows, in m_documents and in
// the grid, as they were.
void Tfrm_wd::reloadList()
{
    QList<QVariantMap> documents;
    if (!run([&] { documents = DocumentRowsOfCategory(db(), chosenUnits(), unitScopeOfVisibleUnits(), m_category); }))
        return;
    m_documents = documents;
    QStringList fields;
    for (const auto &column : StoredDocumentColumns())
        fields << column.first;
    QList<QVariantList> rows;
    // Values are taken by field name in column order; a field absent from a document gives an
    // empty value, so the later columns do not shift.
    for (const QVariantMap &document : m_documents) {
        QVariantList row;
        for (const QString &field : fields)
            row << document.value(field);
        rows << row;
    }
    m_model->setRows(fields, rows);
    DBGridEh1->showOnlyFields(fields.mid(0, fields.size() - 1));
    // Set after the load has succeeded; a failed one returns earlier and leaves the unit recorded
    // as it was.
    figures->setUnits({figures->chosenUnit()});
}

// With no current row (-1) or one beyond the list, the first document stands in, so null means an
// empty list. The pointer goes into m_documents and must not be used once that list is replaced.
const QVariantMap *Tfrm_wd::currentDocument() const
{
    const int row = DBGridEh1->currentRow();
    if (row < 0 || row >= m_documents.size())
        return m_documents.isEmpty() ? nullptr : &m_documents.first();
    return &m_documents.at(row);
}

void Tfrm_wd::newDocument()
{
    const UnitSelectionPanel &units = *m_units;
    // The three keys are the ones Tfrm_wdzl reads from its arguments; a key renamed here must be
    // renamed there too.
    openCommand(Tfrm_wdzl::commandName(), {{u"dwdm"_s, units.currentUnitCode()},
                                    {u"a1"_s, units.list()->units().value(u"a1"_s).toString().trimmed()},
                                    {u"updwdm"_s, units.list()->units().value(u"updwdm"_s).toString().trimmed()}});
}

void Tfrm_wd::deleteDocument()
{
    const QVariantMap *document = currentDocument();
    if (!document)
        return;
    if (!confirm(ui::Question::Remove, DeleteQuestion(document->value(u"name"_s).toString())))
        return;
    // The id is copied out before the delete, because reloadList() replaces m_documents and the
    // pointer is then no longer valid.
    const qint64 id = document->value(u"id"_s).toLongLong();
    if (run([&] { DeleteDocument(db(), unitScopeOfVisibleUnits(), id); }))
        reloadList();
}

void Tfrm_wd::openDocument()
{
    const QVariantMap *document = currentDocument();
    if (!document)
        return;
    const qint64 id = document->value(u"id"_s).toLongLong();
    QString path;
    // What opens is a copy written from the stored document, not the file at its path field; the
    // path is filled inside run() and used only when that succeeded.
    if (!run([&] { path = WriteOpenCopy(LoadDocument(db(), unitScopeOfVisibleUnits(), id)); }))
        return;
    if (!office::openWithDesktop(path, session().ExcelProgID))
        inform(u"没有可以打开该文档的程序，请下载后查看！"_s);
}

void Tfrm_wd::downloadDocument()
{
    // Asked before the dialog, so that no file name is requested when there is nothing to
    // download; downloadTo() looks the document up again for itself.
    if (!currentDocument())
        return;
    const QString chosen = ui::AskSaveFileName(this, {ui::FileKind::Report, u"下  载"_s, {}, {}});
    if (!chosen.isEmpty())
        downloadTo(chosen);
}

void Tfrm_wd::downloadTo(const QString &chosen)
{
    const QVariantMap *document = currentDocument();
    if (!document)
        return;
    const qint64 id = document->value(u"id"_s).toLongLong();
    run([&] {
        const StoredDocument stored = LoadDocument(db(), unitScopeOfVisibleUnits(), id);
        // The suffix comes from the stored document's houz, which is why the document is loaded
        // before the file name is made.
        WriteDocumentFile(DownloadName(chosen, stored.houz), stored.bytes);
    });
}

}  // namespace quorin::assetuse

#include "moc_Tfrm_wd.cpp"
