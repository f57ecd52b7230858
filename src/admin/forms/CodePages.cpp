/*
 * Three editing pages for a host form: a flat list whose fields and operations are handed in, a
 * catalogue shown as a tree, and a pair of price thresholds. Database work goes through the host
 * form's run(); when that returns false, an edit stops there and the typed text stays for
 * correction. After a successful change the list and tree pages load everything again and select
 * an entry by its key or code. Those two pages stay empty until reload() is called, while the
 * threshold page reads its values on construction. The host form is kept by reference and must
 * outlive the pages.
 */
#include "admin/forms/CodePages.h"

#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/grid/RowsGridModel.h"
#include "ui/forms/Form.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"

namespace quorin::admin {

namespace {

// Tree items carry their class code under this role in column 0, and searches read it there
// instead of the displayed text.
constexpr int kCodeRole = Qt::UserRole + 1;

QPushButton *pageButton(QWidget *page, const QString &name, const QString &caption, QHBoxLayout *row)
{
    auto *button = ui::NamedButton(name, caption, page);
    // In a dialog, an auto-default button can be pressed by Enter. Turning this off keeps Enter in
    // a text field from adding or deleting an entry.
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

QString deleteQuestion(const QString &what)
{
    return QStringLiteral("确定要删除“%1”吗？").arg(what);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// EntryListPage

EntryListPage::EntryListPage(EntryListSetup setup, ui::Form &owner, QWidget *parent)
    : QWidget(parent), m_setup(std::move(setup)), m_form(owner)
{
    m_model = new RowsGridModel(this);
    for (const auto &[field, caption] : m_setup.fields)
        m_model->setCaption(field, caption);
    m_grid = new ui::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("gridEntries"));
    m_grid->setModel(m_model);
    connect(m_grid, &ui::DataGrid::currentRowChanged, this, &EntryListPage::onRowChanged);

    auto *form = new QFormLayout;
    // The edits are created in the order of the setup's fields, so edit i belongs to model column
    // i. onRowChanged() and typedValues() rely on this, and field 0 is the entry's key.
    for (const auto &[field, caption] : m_setup.fields) {
        // The field name becomes the object name, by which edit() finds the widget again.
        auto *edit = ui::NamedLineEdit(field.toLatin1().constData(), this);
        form->addRow(caption + QStringLiteral("："), edit);
        m_edits << edit;
    }
    auto *buttons = new QHBoxLayout;
    connect(pageButton(this, QStringLiteral("btnAdd"), QStringLiteral("增加"), buttons), &QPushButton::clicked, this,
            &EntryListPage::addEntry);
    // Modifying is optional: a setup without that function gets no button, and modifyEntry() tests
    // for it again.
    if (m_setup.modify)
        connect(pageButton(this, QStringLiteral("btnModify"), QStringLiteral("修改"), buttons), &QPushButton::clicked,
                this, &EntryListPage::modifyEntry);
    connect(pageButton(this, QStringLiteral("btnDelete"), QStringLiteral("删除"), buttons), &QPushButton::clicked, this,
            &EntryListPage::deleteEntry);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

QLineEdit *EntryListPage::edit(const QString &field) const
{
    for (QLineEdit *e : m_edits)
        if (e->objectName() == field)
            return e;
    return nullptr;
}

// Loads all entries, then selects the one whose first field equals selectKey. If the key is empty
// or not found, the first row is taken, or -1 when there are no rows. If loading is refused, the
// rows stay empty and the grid is cleared.
void EntryListPage::reload(const QString &selectKey)
{
    QList<QVariantList> rows;
    m_form.run([&] {
        for (const QStringList &entry : m_setup.load()) {
            QVariantList row;
            for (const QString &value : entry)
                row << value;
            rows << row;
        }
    });
    QStringList fields;
    for (const auto &field : m_setup.fields)
        fields << field.first;
    m_model->setRows(fields, rows);
    const int found = selectKey.isEmpty() ? -1 : m_model->findRow(fields.first(), selectKey);
    const int row = found >= 0 ? found : (rows.isEmpty() ? -1 : 0);
    // The row number can stay the same while its contents change, as when row 0 is deleted and the
    // next entry moves up. The fields are then filled directly, since no change of row need be
    // signalled.
    if (row == m_grid->currentRow())
        onRowChanged(row);
    else
        m_grid->setCurrentRow(row);
}

// Copies the row into the edits and remembers its key as stored. Row -1 empties both.
void EntryListPage::onRowChanged(int row)
{
    m_selectedKey.clear();
    for (int i = 0; i < m_edits.size(); ++i) {
        const QString value = row < 0 ? QString() : m_model->rawValue(row, i).toString();
        m_edits.at(i)->setText(value);
        if (i == 0)
            m_selectedKey = value;
    }
}

QStringList EntryListPage::typedValues() const
{
    QStringList values;
    for (const QLineEdit *e : m_edits)
        values << e->text();
    return values;
}

bool EntryListPage::requireSelection()
{
    if (m_grid->currentRow() < 0) {
        m_form.inform(QStringLiteral("请先选择一条记录！"));
        return false;
    }
    return true;
}

// The setup's function gets the values as typed, and only the search for the new row trims the
// key: " 07 " is looked up as "07".
bool EntryListPage::addEntry()
{
    const QStringList values = typedValues();
    if (!m_form.run([&] { m_setup.add(values); }))
        return false;
    reload(values.first().trimmed());
    return true;
}

bool EntryListPage::modifyEntry()
{
    if (!m_setup.modify || !requireSelection())
        return false;
    const QStringList values = typedValues();
    // The stored key names the entry to change, not the text in the key field. If "05" is
    // overtyped with "06", modify receives "05" with the new values, and the reload then looks for
    // "06".
    const QString key = m_selectedKey;
    if (!m_form.run([&] { m_setup.modify(key, values); }))
        return false;
    reload(values.first().trimmed());
    return true;
}

bool EntryListPage::deleteEntry()
{
    if (!requireSelection())
        return false;
    const int row = m_grid->currentRow();
    QStringList shown;
    // The question shows at most the first two fields, so key "01" with name "desk" is asked about
    // as "01 desk". A setup with one field shows just that.
    for (int i = 0; i < qMin<qsizetype>(2, m_setup.fields.size()); ++i)
        shown << m_model->rawValue(row, i).toString();
    const QString key = m_selectedKey;
    if (!m_form.confirm(ui::Question::Remove, deleteQuestion(shown.join(QLatin1Char(' ')).trimmed())))
        return false;
    if (!m_form.run([&] { m_setup.remove(key); }))
        return false;
    reload();
    return true;
}

// ---------------------------------------------------------------------------------------------
// CataloguePage

CataloguePage::CataloguePage(Catalogue catalogue, ui::Form &owner, QWidget *parent)
    : QWidget(parent), m_catalogue(catalogue), m_form(owner)
{
    // Only the industry catalogue has a national code, as a third column and a third field.
    // Elsewhere m_nationalCode is null, and the methods below test for that.
    const bool industry = catalogue == Catalogue::Industry;
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("tvClasses"));
    QStringList headings{QStringLiteral("分类号"), QStringLiteral("名称")};
    if (industry)
        headings << QStringLiteral("国标分类号");
    m_tree->setHeaderLabels(headings);
    m_tree->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &CataloguePage::onCurrentChanged);

    m_code = ui::NamedLineEdit("edClassCode", this);
    m_name = ui::NamedLineEdit("edClassName", this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("分类号："), m_code);
    form->addRow(QStringLiteral("名称："), m_name);
    if (industry) {
        m_nationalCode = ui::NamedLineEdit("edNationalCode", this);
        form->addRow(QStringLiteral("国标分类号："), m_nationalCode);
    }
    auto *buttons = new QHBoxLayout;
    connect(pageButton(this, QStringLiteral("btnAdd"), QStringLiteral("增加"), buttons), &QPushButton::clicked, this,
            &CataloguePage::addEntry);
    connect(pageButton(this, QStringLiteral("btnRename"), QStringLiteral("改名"), buttons), &QPushButton::clicked, this,
            &CataloguePage::renameEntry);
    connect(pageButton(this, QStringLiteral("btnDelete"), QStringLiteral("删除"), buttons), &QPushButton::clicked, this,
            &CataloguePage::deleteEntry);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addWidget(new QLabel(QStringLiteral("下级分类的分类号以上级分类号开头。"), this));
    layout->addLayout(form);
    layout->addLayout(buttons);
}

namespace {

// Builds the item with its whole subtree. Each parent item owns its children, so handing the top
// items to the tree passes on everything. The columns must match the headings set in the
// constructor.
QTreeWidgetItem *catalogueItem(const CatalogueNode &node, bool industry)
{
    QStringList columns{node.entry.code, node.entry.name};
    if (industry)
        columns << node.entry.nationalCode;
    auto *item = new QTreeWidgetItem(columns);
    item->setData(0, kCodeRole, node.entry.code);
    for (const CatalogueNode &child : node.children)
        item->addChild(catalogueItem(child, industry));
    return item;
}

// Depth-first search for an exact code. Looking for "0102" from "01" passes over "0101" and
// returns "0102"; a missing "0199" gives nullptr, not its nearest ancestor. It depends on lower
// codes beginning with the code of the class above.
QTreeWidgetItem *findCode(QTreeWidgetItem *item, const QString &code)
{
    if (item->data(0, kCodeRole).toString() == code)
        return item;
    // Only the branch whose code begins the searched one can hold it.
    for (int i = 0; i < item->childCount(); ++i)
        if (code.startsWith(item->child(i)->data(0, kCodeRole).toString()))
            if (QTreeWidgetItem *found = findCode(item->child(i), code))
                return found;
    return nullptr;
}

}  // namespace

void CataloguePage::reload(const QString &selectCode)
{
    // This deletes the items, so a pointer to one taken earlier is invalid from here on. Callers
    // therefore pass a code, not an item.
    m_tree->clear();
    QList<CatalogueNode> nodes;
    m_form.run([&] { nodes = CatalogueTree(m_form.db(), m_catalogue); });
    QList<QTreeWidgetItem *> items;
    for (const CatalogueNode &node : nodes)
        items << catalogueItem(node, m_catalogue == Catalogue::Industry);
    m_tree->addTopLevelItems(items);
    QTreeWidgetItem *current = itemOf(selectCode);
    if (!current && m_tree->topLevelItemCount() > 0)
        current = m_tree->topLevelItem(0);
    // Opens every ancestor, so that the selected class isn't hidden in a collapsed branch.
    for (QTreeWidgetItem *up = current ? current->parent() : nullptr; up; up = up->parent())
        up->setExpanded(true);
    m_tree->setCurrentItem(current);
    // Called directly as well, because setting a null item on an empty tree signals no change and
    // the fields would keep their old text.
    onCurrentChanged(current);
}

// Applies the prefix test to the top-level items, which findCode() makes only for children. An
// empty code means no selection.
QTreeWidgetItem *CataloguePage::itemOf(const QString &code) const
{
    if (code.isEmpty())
        return nullptr;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        if (code.startsWith(m_tree->topLevelItem(i)->data(0, kCodeRole).toString()))
            if (QTreeWidgetItem *found = findCode(m_tree->topLevelItem(i), code))
                return found;
    return nullptr;
}

void CataloguePage::onCurrentChanged(QTreeWidgetItem *item)
{
    m_code->setText(item ? item->text(0) : QString());
    m_name->setText(item ? item->text(1) : QString());
    if (m_nationalCode)
        m_nationalCode->setText(item ? item->text(2) : QString());
}

QString CataloguePage::selectedCode() const
{
    const QTreeWidgetItem *item = m_tree->currentItem();
    return item ? item->data(0, kCodeRole).toString() : QString();
}

CatalogueEntry CataloguePage::typedEntry() const
{
    return {m_code->text(), m_name->text(), m_nationalCode ? m_nationalCode->text() : QString()};
}

bool CataloguePage::addEntry()
{
    const CatalogueEntry entry = typedEntry();
    if (!m_form.run([&] { AddCatalogueEntry(m_form.db(), m_catalogue, entry); }))
        return false;
    reload(entry.code.trimmed());
    return true;
}

bool CataloguePage::renameEntry()
{
    const QString code = selectedCode();
    if (code.isEmpty()) {
        m_form.inform(QStringLiteral("请先选择分类！"));
        return false;
    }
    CatalogueEntry entry = typedEntry();
    // The selected item's code replaces the typed one, so renaming can't move a class. With "0102"
    // selected and "0103" typed, "0102" gets the new name and the reload restores the code field.
    entry.code = code;
    if (!m_form.run([&] { ModifyCatalogueEntry(m_form.db(), m_catalogue, entry); }))
        return false;
    reload(code);
    return true;
}

bool CataloguePage::deleteEntry()
{
    const QTreeWidgetItem *item = m_tree->currentItem();
    if (!item) {
        m_form.inform(QStringLiteral("请先选择分类！"));
        return false;
    }
    const QString code = item->data(0, kCodeRole).toString();
    if (!m_form.confirm(ui::Question::Remove, deleteQuestion(code + QLatin1Char(' ') + item->text(1))))
        return false;
    if (!m_form.run([&] { DeleteCatalogueEntry(m_form.db(), m_catalogue, code); }))
        return false;
    // Read before reload() destroys the item. The selection moves to the class above; for a
    // top-level class the code is empty and reload() takes the first item.
    const QString parentCode = item->parent() ? item->parent()->data(0, kCodeRole).toString() : QString();
    reload(parentCode);
    return true;
}

// ---------------------------------------------------------------------------------------------
// ThresholdPage

ThresholdPage::ThresholdPage(ui::Form &owner, QWidget *parent) : QWidget(parent), m_form(owner)
{
    m_base = ui::NamedLineEdit("edBase", this);
    m_base1 = ui::NamedLineEdit("edBase1", this);
    for (QLineEdit *edit : {m_base, m_base1}) {
        auto *validator = new QDoubleValidator(0, 1e12, 2, edit);
        // The C locale fixes "." as the decimal point whatever the system's settings, matching how
        // the constructor writes the numbers and save() parses them.
        validator->setLocale(QLocale::c());
        validator->setNotation(QDoubleValidator::StandardNotation);
        edit->setValidator(validator);
    }
    m_form.bindField(QStringLiteral("base"), m_base);
    m_form.bindField(QStringLiteral("base1"), m_base1);
    auto *buttons = new QHBoxLayout;
    connect(pageButton(this, QStringLiteral("btnSave"), QStringLiteral("保存"), buttons), &QPushButton::clicked, this,
            &ThresholdPage::save);
    buttons->addStretch();

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("设备及附件单价起点（元）："), m_base);
    form->addRow(QStringLiteral("家具单价起点（元）："), m_base1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addStretch();

    Thresholds current;
    m_form.run([&] { current = ReadThresholds(m_form.db()); });
    // Up to 15 significant digits without padding: 800 is shown as "800", and even the validator's
    // upper limit of 1e12 appears without an exponent, which standard notation would not accept.
    m_base->setText(QLocale::c().toString(current.equipment, 'g', 15));
    m_base1->setText(QLocale::c().toString(current.furniture, 'g', 15));
}

// Both fields are checked before anything is written, so a bad second value leaves the first
// unsaved too.
bool ThresholdPage::save()
{
    Thresholds thresholds;
    for (const auto &[edit, value] : {std::pair{m_base, &thresholds.equipment}, std::pair{m_base1, &thresholds.furniture}}) {
        const QString text = edit->text().trimmed();
        // Starts true because an empty field skips the conversion and counts as a valid 0.
        bool ok = true;
        *value = text.isEmpty() ? 0 : QLocale::c().toDouble(text, &ok);
        // Still needed with a validator, which lets unfinished input such as a lone "." stand in
        // the field; that fails to convert here.
        if (!ok || *value < 0) {
            m_form.inform(QStringLiteral("请输入不小于0的数字！"));
            edit->setFocus();
            return false;
        }
    }
    if (!m_form.run([&] { SaveThresholds(m_form.db(), thresholds); }))
        return false;
    m_form.inform(QStringLiteral("统计起点已保存。"));
    return true;
}

}  // namespace quorin::admin

#include "moc_CodePages.cpp"
