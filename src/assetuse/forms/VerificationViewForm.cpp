/*
 * Shows one verification layout as a unit tree beside two read-only grids, one for declaration
 * lines and one for declared items. The first show opens the source and puts the top of the tree
 * in place; a double click then reads a unit's declaration and, when the node has no children yet,
 * its child units. The hidden Label4 carries the chosen unit's code from that double click to the
 * subtree sum. Export and preview take their texts from the first grid as displayed, so they
 * follow whichever was shown last, a single unit or a sum. Database and file work goes through
 * run, whose result decides whether a follow-up step happens.
 */
#include "assetuse/forms/VerificationViewForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "assetuse/forms/DeclarationGridSpans.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/Widgets.h"

namespace quorin::assetuse {

namespace {

// The colour of the fixed cells, which the lines that never carry values are filled with.
const QColor kFixedColour(183, 183, 185);

// The Qt headers are hidden because the headings are ordinary cells in the first rows, which lets
// them be merged, coloured and exported like the rest.
QTableWidget *ReadOnlyGrid(const char *name, QWidget *parent)
{
    auto *grid = new QTableWidget(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    return grid;
}

}  // namespace

// The layout is kept by reference, so it has to outlive the form. The constructor reads no
// database: it shows an empty declaration to lay out the grid and leaves the tree to the first
// show.
VerificationViewForm::VerificationViewForm(const ui::FormContext &context, const VerificationLayout &layout, QWidget *parent)
    : ui::Form(context, parent), m_layout(layout)
{
    setObjectName(layout.commandName);
    setWindowTitle(layout.caption);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    // none of them is the default button: Enter on a node of the tree must not run "统  计"
    QPushButton *sum = ui::CommandButton(QStringLiteral("BitBtn3"), QStringLiteral("统  计"), bar);
    QPushButton *print = ui::CommandButton(QStringLiteral("BitBtn1"), QStringLiteral("打  印"), bar);
    QPushButton *preview = ui::CommandButton(QStringLiteral("BitBtn2"), QStringLiteral("打印预览"), bar);
    QPushButton *excel = ui::CommandButton(QStringLiteral("BitBtn4"), QStringLiteral("导Excel"), bar);
    QPushButton *quit = ui::CommandButton(QStringLiteral("BitBtn5"), QStringLiteral("退  出"), bar);
    for (QPushButton *b : {sum, print, preview, excel, quit})
        bar->addWidget(b);
    connect(sum, &QPushButton::clicked, this, &VerificationViewForm::sumSubtree);
    // "打  印" has no behaviour; the administrative units' "打印预览" neither
    if (m_layout.preview)
        connect(preview, &QPushButton::clicked, this, &VerificationViewForm::previewGrid);
    connect(excel, &QPushButton::clicked, this, &VerificationViewForm::exportCsv);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    // chooseUnit expands a node itself once its children are loaded. Qt's own reaction to a double
    // click would toggle the node as well and could fold it up again.
    TreeView1->setExpandsOnDoubleClick(false);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *node) { chooseUnit(node); });

    auto *pages = new QWidget(this);
    auto *pagesLayout = new QVBoxLayout(pages);
    auto *title = new QHBoxLayout;
    Label1 = ui::HeadingLabel(m_layout.pageCaptions.value(0), pages);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto *unitLabel = new QLabel(QStringLiteral("金额单位：元"), pages);
    unitLabel->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(pages);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4 = new QLabel(pages);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->hide();
    title->addWidget(Label3);
    title->addStretch();
    title->addWidget(Label1);
    title->addStretch();
    title->addWidget(unitLabel);
    pagesLayout->addLayout(title);
    PageControl1 = new QTabWidget(pages);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    pagesLayout->addWidget(PageControl1);

    AdvStringGrid1 = ReadOnlyGrid("AdvStringGrid1", PageControl1);
    AdvStringGrid2 = ReadOnlyGrid("AdvStringGrid2", PageControl1);
    PageControl1->addTab(AdvStringGrid1, m_layout.pageCaptions.value(0));
    PageControl1->addTab(AdvStringGrid2, m_layout.pageCaptions.value(1));
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this](int page) { Label1->setText(m_layout.pageCaptions.value(page)); });

    auto *split = new QSplitter(this);
    split->setObjectName(QStringLiteral("Splitter1"));
    split->addWidget(TreeView1);
    split->addWidget(pages);
    split->setStretchFactor(1, 1);
    // the declaration is wide: the unit tree keeps a narrow strip, the sheet the rest
    split->setSizes({240, 1000});
    auto *whole = new QVBoxLayout(this);
    whole->addWidget(bar);
    whole->addWidget(split, 1);
    setMainList(AdvStringGrid1);
    resize(1280, 700);   // room for the tree beside most of the 22 columns

    // the fixed layout: headings, labels and line numbers, the placeholder lines filled
    showDeclaration({});
    // labels and merged headings readable whole
    for (int c = 0; c < VerificationLayout::kColumns; ++c)
        AdvStringGrid1->setColumnWidth(c, c % 11 == 0 ? 190 : c % 11 == 1 ? 40 : 90);
}

// The flag is set before the tree is read, so a second show event cannot start the reading again.
// It also stays set when the reading fails: the source is then missing, and chooseUnit and
// sumSubtree return without doing anything.
void VerificationViewForm::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    if (!m_opened) {
        m_opened = true;
        openTree();
    }
}

// The widest row sets the column count, and shorter rows leave cells without an item: with rows of
// 3 and 5 texts the grid has 5 columns and the first row has no items in the last two. Code that
// reads the grid back has to expect such null items. The grid owns the new items and deletes the
// old ones.
void VerificationViewForm::fill(QTableWidget *grid, const QList<QStringList> &texts)
{
    int columns = 0;
    for (const QStringList &row : texts)
        columns = std::max(columns, int(row.size()));
    grid->clearContents();
    grid->setRowCount(int(texts.size()));
    grid->setColumnCount(columns);
    for (int r = 0; r < texts.size(); ++r)
        for (int c = 0; c < texts.at(r).size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(texts.at(r).at(c)));
    // no line label or amount cut short
    grid->resizeColumnsToContents();
}

// fill puts new, uncoloured items into the grid, so the colours have to be set again after each
// fill. The colouring uses the items without a null check; it relies on DeclarationGrid giving
// every row kColumns texts, and on the layout's grey lines lying inside the grid.
void VerificationViewForm::showDeclaration(const VerificationDeclaration &declaration)
{
    fill(AdvStringGrid1, DeclarationGrid(m_layout, declaration));
    SpanDeclarationHeadings(AdvStringGrid1);
    for (int r = 0; r < VerificationLayout::kFirstRow; ++r)
        for (int c = 0; c < VerificationLayout::kColumns; ++c)
            AdvStringGrid1->item(r, c)->setBackground(kFixedColour);
    // Each half of the sheet is 11 columns wide, beginning with the line's label and its number:
    // columns 0 and 1 on the left, 11 and 12 on the right.
    for (int r = VerificationLayout::kFirstRow; r < AdvStringGrid1->rowCount(); ++r)
        for (int c : {0, 1, 11, 12})
            AdvStringGrid1->item(r, c)->setBackground(kFixedColour);
    for (int line : m_layout.greyLines) {
        const VerificationLayout::Place place = m_layout.placeOfLine(line);
        // The amounts start two columns into their half, so the first amount of half 1 is in
        // column 1 * 11 + 2 = 13.
        for (int a = 0; a < kVerificationAmounts; ++a)
            AdvStringGrid1->item(place.row, place.half * 11 + 2 + a)->setBackground(kFixedColour);
    }
    QList<QStringList> items = ItemGrid(declaration);
    fill(AdvStringGrid2, items);
    AdvStringGrid2->setRowCount(int(items.size()) + 3);   // the items and four rows more, heading included
}

// The source is opened once and kept for the later reads. It is told the session's barred units
// straight after opening, before the first unit is read from it.
void VerificationViewForm::openTree()
{
    TreeView1->clear();
    run([this] {
        if (!m_source) {
            m_source = VerificationSource::open(data());
            m_source->leaveOut(session().BarredUnits);
        }
        for (const VerificationUnit &unit : m_source->topUnit())
            TreeView1->addTopLevelItem(new QTreeWidgetItem(QStringList{NodeTextOf(unit)}));
    });
}

// The nodes hold nothing but their text, and the code and name are recovered from it. NodeTextOf
// and UnitOfNodeText therefore have to stay exact inverses: a change to the node text alone would
// make the lookups use a wrong code.
void VerificationViewForm::chooseUnit(QTreeWidgetItem *node)
{
    if (!node || !m_source)
        return;
    const VerificationUnit unit = UnitOfNodeText(node->text(0));
    Label4->setText(unit.code);
    Label3->setText(unit.name);
    run([&] {
        showDeclaration(m_source->declaration(m_layout, unit.code));
        // Children are read on the first double click and kept as nodes afterwards. A unit without
        // any is asked for again each time, since an empty node looks the same as one not yet
        // read.
        if (node->childCount() == 0) {
            for (const VerificationUnit &child : m_source->children(unit.code))
                node->addChild(new QTreeWidgetItem(QStringList{NodeTextOf(child)}));
            node->setExpanded(true);
        }
    });
}

// Works on the unit last double-clicked, not on the node highlighted in the tree; moving through
// the tree with the keys does not change what is summed.
void VerificationViewForm::sumSubtree()
{
    if (!m_source)
        return;
    run([this] { showDeclaration(m_source->subtreeDeclaration(m_layout, Label4->text())); });
}

// Returns the first grid row by row with its heading rows, and an empty text for a cell without an
// item, so every row has the same number of columns.
QList<QStringList> VerificationViewForm::gridTexts() const
{
    QList<QStringList> texts;
    for (int r = 0; r < AdvStringGrid1->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < AdvStringGrid1->columnCount(); ++c)
            row << (AdvStringGrid1->item(r, c) ? AdvStringGrid1->item(r, c)->text() : QString());
        texts << row;
    }
    return texts;
}

// A path set beforehand skips the question. An empty answer means that the operator cancelled, and
// nothing is written or told. The completion message appears only when run reports success.
void VerificationViewForm::exportCsv()
{
    QString path = m_exportPath;
    if (path.isEmpty())
        path = ui::AskSaveFileName(this, {ui::FileKind::Spreadsheet, QStringLiteral("导Excel"), QStringLiteral("*.CSV (*.CSV)"),
                                          QStringLiteral("*.CSV"), {}, QStringLiteral("CSV")});
    if (path.isEmpty())
        return;
    if (run([&] { WriteGridCsv(path, gridTexts()); }))
        inform(QStringLiteral("保存完成！"));
}

void VerificationViewForm::previewGrid()
{
    report::LaidOutDocument document;
    // The document is built inside run, so a failure there ends the command before an empty
    // document could be previewed.
    if (run([&] { document = DeclarationDocument(m_layout, Label3->text(), gridTexts()); }))
        preview(document, true);
}

}  // namespace quorin::assetuse

#include "moc_VerificationViewForm.cpp"
