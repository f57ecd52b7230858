/*
 * Shows and edits the enterprise covers of a period together with the sheets kept under the same
 * code. A row clicked in DBGrid1 fills the cover fields and the hidden Edit17; loading, saving and
 * deleting then take the code from Edit17, so the panel must be filled before the sheets are
 * loaded. Rows of DBGrid1 match m_listed by index. Code fields and the boxes beside them update
 * each other through signals, with m_settingSets stopping the loop for the industry sets. Whether
 * the next save adds a cover is held for the whole run, not per window.
 */
#include "workbench/forms/EnterpriseReportForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/forms/Widgets.h"
#include "workbench/forms/EnterpriseSheetGrid.h"
#include "workbench/logic/EnterpriseSheets.h"

namespace quorin::workbench {

using namespace Qt::StringLiterals;

namespace {

// What the workbench keeps for the program's run, not for one window: whether the next cover save
// inserts, and the industry report sets last read.
struct EnterpriseRunState {
    bool adding = false;
    QList<int> sets;
};

// The function-local static is made on first use and outlives the windows, so a window opened
// later finds the same values until forgetRunState resets them.
EnterpriseRunState &enterpriseRunState()
{
    static EnterpriseRunState state;
    return state;
}

// Must stay equal to Tfrm_qykbjk::commandName(), because importData opens the import form by this
// text.
const QString kEnterpriseImportCommand = u"与国资委企业财务快报软件接口"_s;

}  // namespace

TreeComboBox::TreeComboBox(QWidget *parent) : QComboBox(parent)
{
    m_model = new QStandardItemModel(this);
    m_view = new QTreeView(this);
    m_view->setHeaderHidden(true);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setModel(m_model);
    setView(m_view);
    // Editable so that the box has a line edit able to hold any text; read-only so that the user
    // can't type into it.
    setEditable(true);
    lineEdit()->setReadOnly(true);
    // QComboBox tracks only the rows directly under its root index, so an entry clicked deeper in
    // the tree is carried over as text, not as a current index.
    connect(m_view, &QTreeView::clicked, this, [this](const QModelIndex &index) {
        const QString text = index.data().toString();
        hidePopup();
        showText(text);
        emit chosen(text);
    });
}

// Builds the tree in one pass from the level of each code, so a parent must come before its
// children. parents[0] and parents[1] hold the latest entries of levels 0 and 1, and deeper levels
// hang under parents[1]. Levels 0, 1, 2 in a row give a chain of three.
void TreeComboBox::fill(const QList<CodeName> &codes, int (*level)(const QString &))
{
    m_model->clear();
    QStandardItem *parents[2] = {nullptr, nullptr};
    for (const CodeName &c : codes) {
        auto *item = new QStandardItem(c.text());
        const int l = level(c.code);
        QStandardItem *parent = l == 0 ? nullptr : parents[qMin(l, 2) - 1];
        // A level 2 code with no level 1 entry before it hangs directly under the current level 0
        // entry.
        if (l == 2 && !parent)
            parent = parents[0];
        if (parent)
            parent->appendRow(item);
        else
            m_model->appendRow(item);
        if (l < 2)
            parents[l] = item;
        // A new top entry ends the old branch: with levels 0, 1, 2, 0, 2 the last code must go
        // under the second top entry, not under the first one's child.
        if (l == 0)
            parents[1] = nullptr;
    }
    showText({});
}

// Doesn't emit chosen, so the field lookups can call it without writing back into their field. The
// index is dropped first because doing so clears the line edit of an editable box and would wipe a
// text set earlier.
void TreeComboBox::showText(const QString &text)
{
    setCurrentIndex(-1);
    lineEdit()->setText(text);
}

QString TreeComboBox::shownText() const
{
    return lineEdit()->text();
}

// Has the effect of a click on the entry with exactly this text, at any depth and with the chosen
// signal. Without a match it returns false and changes nothing.
bool TreeComboBox::choose(const QString &text)
{
    const QList<QStandardItem *> found = m_model->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        return false;
    showText(text);
    emit chosen(text);
    return true;
}

void TreeComboBox::showPopup()
{
    m_view->expandAll();
    QComboBox::showPopup();
}

Tfrm_qykb::Tfrm_qykb(const ui::FormContext &context, QWidget *parent) : Form(context, parent)
{
    setObjectName(u"frm_qykb"_s);
    setWindowTitle(u"企业资产管理快报系统"_s);
    setWindowState(windowState() | Qt::WindowMaximized);
    auto *outer = new QVBoxLayout(this);

    auto *bar = new QHBoxLayout;
    const QStringList captions = {u"撤  消"_s, u"   保  存   "_s, u"新  增"_s, u"  删  除  "_s, u"   数据导入   "_s,
                                  u"初试化数据"_s, u"退  出"_s};
    // A caption's position is its button's index in tools. The connections below and
    // PageControl1Check address buttons by that number, so a caption inserted in the middle would
    // shift them.
    for (int i = 0; i < captions.size(); ++i) {
        tools << ui::CommandButton(u"ToolButton%1"_s.arg(i + 1), captions.at(i), this);
        bar->addWidget(tools.last());
    }
    bar->addStretch(1);
    outer->addLayout(bar);

    auto *splitter = new QSplitter(this);
    auto *left = new QWidget(splitter);
    auto *leftLayout = new QVBoxLayout(left);
    auto *time = new QGroupBox(u"当前数据的时间"_s, left);
    auto *timeLayout = new QHBoxLayout(time);
    timeLayout->addWidget(new QLabel(u"日期："_s, time));
    ComboBox1 = ui::NamedChoiceBox("ComboBox1", time);
    timeLayout->addWidget(ComboBox1, 1);
    leftLayout->addWidget(time);
    auto *walk = new QHBoxLayout;
    Button1 = ui::CommandButton(u"Button1"_s, u"上  级"_s, left);
    Button2 = ui::CommandButton(u"Button2"_s, u"下  级"_s, left);
    walk->addWidget(Button1);
    walk->addWidget(Button2);
    leftLayout->addLayout(walk);
    DBGrid1 = new QTableWidget(0, 3, left);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"企业名称"_s, u"唯一主代码"_s, u"时期"_s});
    DBGrid1->setColumnWidth(0, 200);
    DBGrid1->setColumnWidth(1, 73);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    leftLayout->addWidget(DBGrid1, 1);
    splitter->addWidget(left);

    PageControl1 = new QTabWidget(splitter);
    PageControl1->setObjectName(u"PageControl1"_s);
    auto *coverPage = new QWidget(PageControl1);
    coverPage->setObjectName(u"TabSheet1"_s);
    buildCoverPage(coverPage);
    PageControl1->addTab(coverPage, u"单位代码信息"_s);
    auto *sheetsPage = new QWidget(PageControl1);
    sheetsPage->setObjectName(u"TabSheet2"_s);
    auto *sheetsLayout = new QVBoxLayout(sheetsPage);
    PageControl2 = new QTabWidget(sheetsPage);
    PageControl2->setObjectName(u"PageControl2"_s);
    // grids and the tabs of PageControl2 grow in step, which lets showingGrid use the tab index as
    // the grid index.
    for (const SheetDefinition &sheet : EnterpriseSheets()) {
        grids << new EnterpriseSheetGrid(sheet, PageControl2);
        PageControl2->addTab(grids.last(), sheet.tab);
    }
    sheetsLayout->addWidget(PageControl2, 1);
    PageControl1->addTab(sheetsPage, u"通用表"_s);
    splitter->addWidget(PageControl1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({320, 900});
    outer->addWidget(splitter, 1);
    setMainList(DBGrid1);

    connect(tools[0], &QPushButton::clicked, this, &Tfrm_qykb::undoChanges);
    connect(tools[1], &QPushButton::clicked, this, &Tfrm_qykb::saveChanges);
    connect(tools[2], &QPushButton::clicked, this, &Tfrm_qykb::startNewEntry);
    connect(tools[3], &QPushButton::clicked, this, &Tfrm_qykb::deleteShown);
    connect(tools[4], &QPushButton::clicked, this, &Tfrm_qykb::importData);
    connect(tools[5], &QPushButton::clicked, this, &Tfrm_qykb::initialiseData);
    connect(tools[6], &QPushButton::clicked, this, &QDialog::reject);
    connect(Button1, &QPushButton::clicked, this, &Tfrm_qykb::goUp);
    connect(Button2, &QPushButton::clicked, this, &Tfrm_qykb::goDown);
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int row, int) { DBGrid1Click(row); });
    connect(ComboBox1, &QComboBox::activated, this, [this] { openTopLevel(); });
    // tabBarClicked comes before the tab bar has switched pages; the zero timer puts the check off
    // until the new page is current. Page changes made by code don't emit this signal, so the
    // check's own return to the first page doesn't start it again.
    connect(PageControl1->tabBar(), &QTabBar::tabBarClicked, this,
            [this] { QTimer::singleShot(0, this, &Tfrm_qykb::PageControl1Check); });
    // Mouse presses on a table are delivered to its viewport, hence the filter there and not on
    // DBGrid1 itself.
    for (QWidget *w : {static_cast<QWidget *>(DBGrid1->viewport()), coverPage, static_cast<QWidget *>(this)})
        w->installEventFilter(this);

    // The periods come first because openTopLevel lists the covers of the period shown in
    // ComboBox1. It must be called here, as activated follows a choice by the user and not an
    // index set by code.
    fillPeriods();
    openTopLevel();
    trackTypedData();
    ignoreTypedInput(ComboBox1);
}

void Tfrm_qykb::buildCoverPage(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    const QStringList columns = CoverFieldColumns();
    // The fields take the cover columns in the order of CoverFieldColumns. The lengths and the
    // numbered indices into edits below rely on that order.
    for (int i = 0; i < columns.size(); ++i) {
        auto *e = ui::NamedLineEdit(u"Edit%1"_s.arg(i + 1).toLatin1().constData(), page);
        bindField(columns.at(i), e);
        edits << e;
    }
    // Zero means that no limit is set here. QLineEdit also cuts text set by code, so a limit below
    // the stored length would shorten the value shown and read back.
    const QList<int> lengths = {0, 0, 5, 10, 7, 9, 9, 9, 6, 4, 1, 1, 1, 1, 0};
    for (int i = 0; i < lengths.size(); ++i)
        if (lengths.at(i) > 0)
            edits[i]->setMaxLength(lengths.at(i));
    Edit17 = ui::NamedLineEdit("Edit17", page);
    Edit17->setReadOnly(true);
    Edit17->hide();
    Edit19 = ui::NamedLineEdit("Edit19", page);
    Edit19->setReadOnly(true);
    AdvTreeComboBox1 = new TreeComboBox(page);
    AdvTreeComboBox1->setObjectName(u"AdvTreeComboBox1"_s);
    AdvTreeComboBox2 = new TreeComboBox(page);
    AdvTreeComboBox2->setObjectName(u"AdvTreeComboBox2"_s);
    ComboBox3 = ui::NamedChoiceBox("ComboBox3", page, ScaleItems());
    ComboBox4 = ui::NamedChoiceBox("ComboBox4", page, OrganisationItems());
    ComboBox5 = ui::NamedChoiceBox("ComboBox5", page, NewReportItems());
    ComboBox6 = ui::NamedChoiceBox("ComboBox6", page, ReportTypeItems());
    m_codeLists = {ComboBox3, ComboBox4, ComboBox5, ComboBox6};
    for (QComboBox *box : m_codeLists)
        box->setCurrentIndex(-1);
    Button8 = ui::CommandButton(u"Button8"_s, u"..."_s, page);
    Button8->setMaximumWidth(40);
    CheckListBox1 = new QListWidget(page);
    CheckListBox1->setObjectName(u"CheckListBox1"_s);
    // Filled before itemChanged is connected, so these first marks don't run setsTicked.
    for (const QString &item : IndustrySets()) {
        auto *i = new QListWidgetItem(item, CheckListBox1);
        i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        i->setCheckState(Qt::Unchecked);
    }
    CheckListBox1->hide();

    int row = 0;
    const auto line = [&](const QString &caption, std::initializer_list<QWidget *> widgets) {
        grid->addWidget(new QLabel(caption, page), row, 0);
        auto *box = new QHBoxLayout;
        for (QWidget *w : widgets)
            box->addWidget(w, 1);
        grid->addLayout(box, row, 1);
        ++row;
    };
    line(u"企业名称"_s, {edits[0]});
    line(u"填报人"_s, {edits[1]});
    line(u"联系电话"_s, {new QLabel(u"（区号）"_s, page), edits[2], new QLabel(u"（电话号）"_s, page), edits[3],
                         new QLabel(u"（分机号  ）"_s, page), edits[4]});
    line(u"本企业代码"_s, {edits[5]});
    line(u"上级企业代码"_s, {edits[6]});
    line(u"集团总部代码"_s, {edits[7]});
    line(u"所在地区"_s, {edits[8], AdvTreeComboBox1});
    line(u"所属行业"_s, {edits[9], AdvTreeComboBox2});
    line(u"经营规模"_s, {edits[10], ComboBox3});
    line(u"组织形式"_s, {edits[11], ComboBox4});
    line(u"新报因素"_s, {edits[12], ComboBox5});
    line(u"报表类型"_s, {edits[13], ComboBox6});
    grid->addWidget(new QLabel(u"企业行业"_s, page), row, 0);
    auto *sets = new QHBoxLayout;
    sets->addWidget(edits[14], 1);
    sets->addWidget(Edit19, 3);
    sets->addWidget(Button8);
    grid->addLayout(sets, row++, 1);
    grid->addWidget(CheckListBox1, row++, 1);
    grid->addWidget(Edit17, row++, 1);   // hidden: the unique code the sheets are kept under
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);

    connect(edit(u"xzqh"_s), &QLineEdit::textChanged, this, &Tfrm_qykb::regionTyped);
    connect(edit(u"hydm"_s), &QLineEdit::textChanged, this, &Tfrm_qykb::industryTyped);
    connect(AdvTreeComboBox1, &TreeComboBox::chosen, this, [this](const QString &t) { edit(u"xzqh"_s)->setText(t.left(6)); });
    connect(AdvTreeComboBox2, &TreeComboBox::chosen, this, [this](const QString &t) { edit(u"hydm"_s)->setText(t.left(4)); });
    // edits[10] to edits[13] pair with ComboBox3 to ComboBox6: i = 2 joins edits[12] and
    // ComboBox5. A choice writes the entry's first character into the field, whose textChanged
    // then runs codeTyped.
    for (int i = 0; i < m_codeLists.size(); ++i) {
        connect(edits[10 + i], &QLineEdit::textChanged, this, [this, i] { codeTyped(i); });
        connect(m_codeLists[i], &QComboBox::activated, this,
                [this, i] { edits[10 + i]->setText(m_codeLists[i]->currentText().left(1)); });
    }
    connect(edit(u"qyhy"_s), &QLineEdit::textChanged, this, &Tfrm_qykb::setsTyped);
    connect(CheckListBox1, &QListWidget::itemChanged, this, &Tfrm_qykb::setsTicked);
    connect(Button8, &QPushButton::clicked, this, [this] { CheckListBox1->setVisible(true); });
}

// Gives null for a column that CoverFieldColumns doesn't list. The callers here use the result
// unchecked, so their names must be in that list.
QLineEdit *Tfrm_qykb::edit(const QString &column) const
{
    return edits.value(CoverFieldColumns().indexOf(column));
}

// The code of the cover that fillPanel last showed, which need not be the highlighted row: goDown
// replaces the list but leaves this code, the panel and the sheets as they were.
QString Tfrm_qykb::selectedCode() const
{
    return Edit17->text();
}

bool Tfrm_qykb::adding()
{
    return enterpriseRunState().adding;
}

void Tfrm_qykb::forgetRunState()
{
    enterpriseRunState() = EnterpriseRunState{};
}

// The trees are read on the first showing only. fill ends by blanking the box's text, so both
// lookups run again to bring back the names for the codes already in the panel.
void Tfrm_qykb::showEvent(QShowEvent *event)
{
    Form::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    run([this] {
        AdvTreeComboBox1->fill(RegionCodes(db()), RegionLevel);
        AdvTreeComboBox2->fill(IndustryCodes(db()), IndustryLevel);
    });
    regionTyped();
    industryTyped();
    for (EnterpriseSheetGrid *g : grids)
        g->placeMarks();
}

// Closes the list of industry sets on a mouse press in a watched widget, then passes the event on
// so that the press still has its normal effect.
bool Tfrm_qykb::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        hideSets();
    return Form::eventFilter(watched, event);
}

QString Tfrm_qykb::period() const
{
    return ComboBox1->currentText();
}

// Selects keep if it is still among the periods, otherwise the first one, or nothing when there
// are none. A failed read leaves the box empty as well.
void Tfrm_qykb::fillPeriods(const QString &keep)
{
    QStringList periods;
    run([&] { periods = EnterprisePeriods(db()); });
    ComboBox1->clear();
    ComboBox1->addItems(periods);
    const int at = periods.indexOf(keep);
    ComboBox1->setCurrentIndex(at >= 0 ? at : periods.isEmpty() ? -1 : 0);
}

// Replaces the rows and m_listed together, since a row number serves as the index into m_listed.
// The row whose code equals current is highlighted, else the first. Setting the current cell by
// code doesn't emit cellClicked, so callers refill the panel and sheets themselves where needed.
void Tfrm_qykb::showList(const QList<EnterpriseCover> &covers, const QString &current)
{
    m_listed = covers;
    DBGrid1->setRowCount(int(covers.size()));
    int currentRow = covers.isEmpty() ? -1 : 0;
    for (int r = 0; r < covers.size(); ++r) {
        const EnterpriseCover &c = covers.at(r);
        const QStringList cells = {c.field(u"dwmc"_s), c.code, c.period};
        const QString type = c.field(u"bblx"_s).trimmed();
        for (int col = 0; col < cells.size(); ++col) {
            auto *item = new QTableWidgetItem(cells.at(col));
            // The type was trimmed above, so a field of blanks counts as empty and turns red like
            // type 9.
            if (type == u"9"_s || type.isEmpty())
                item->setForeground(Qt::red);
            DBGrid1->setItem(r, col, item);
        }
        if (c.code == current)
            currentRow = r;
    }
    if (currentRow >= 0)
        DBGrid1->setCurrentCell(currentRow, 0);
}

int Tfrm_qykb::currentRow() const
{
    const int row = DBGrid1->currentRow();
    return row >= 0 && row < m_listed.size() ? row : -1;
}

// With no covers, value(0) gives a default cover, which empties the panel and its code before the
// sheets are loaded.
void Tfrm_qykb::openTopLevel()
{
    QList<EnterpriseCover> covers;
    run([&] { covers = EnterpriseList(db(), period(), true); });
    showList(covers);
    fillPanel(covers.value(0));
    loadSheets();
}

// Each text that changes runs the slots connected to it, so the region, industry and code boxes
// and the set marks follow without calls here. typedDataSaved comes last, after the changes made
// by this method itself.
void Tfrm_qykb::fillPanel(const EnterpriseCover &cover)
{
    const QStringList columns = CoverFieldColumns();
    for (int i = 0; i < columns.size(); ++i)
        edits[i]->setText(cover.field(columns.at(i)));
    Edit17->setText(cover.code);
    typedDataSaved();
}

QHash<QString, QString> Tfrm_qykb::panelFields() const
{
    QHash<QString, QString> fields;
    const QStringList columns = CoverFieldColumns();
    for (int i = 0; i < columns.size(); ++i)
        fields.insert(columns.at(i), edits[i]->text());
    return fields;
}

void Tfrm_qykb::loadSheets()
{
    QList<SheetTexts> loaded;
    run([&] {
        for (EnterpriseSheetGrid *g : grids)
            loaded << LoadSheet(db(), g->sheet(), selectedCode());
    });
    // loaded is shorter than grids when run ended before every sheet was read, hence the second
    // bound.
    for (int i = 0; i < grids.size() && i < loaded.size(); ++i)
        grids[i]->showTexts(loaded.at(i));
    typedDataSaved();
}

void Tfrm_qykb::hideSets()
{
    CheckListBox1->hide();
}

// Row i stands for set i + 1, so ticks in rows 0 and 2 give sets 1 and 3. Writing the field emits
// textChanged; m_settingSets makes setsTyped ignore it, or the marks would be set again while a
// tick is still being handled.
void Tfrm_qykb::setsTicked()
{
    if (m_settingSets)
        return;
    QList<int> sets;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            sets << i + 1;
    m_settingSets = true;
    edit(u"qyhy"_s)->setText(IndustrySetsText(sets));
    m_settingSets = false;
    Edit19->setText(IndustrySetNames(sets));
}

// The opposite direction of setsTicked: text typed or filled in goes to the run's sets, from there
// to the marks, and from the marks to the names in Edit19.
void Tfrm_qykb::setsTyped()
{
    if (m_settingSets)
        return;
    enterpriseRunState().sets = ReadIndustrySets(edit(u"qyhy"_s)->text());
    setMarksFromFlags();
    if (edit(u"qyhy"_s)->text().isEmpty())
        Edit19->clear();
}

// Each changed mark emits itemChanged. Without the guard, setsTicked would rewrite the field from
// half-set marks: for sets 2 and 3 on a clear list, it would hold set 2 alone after the first
// tick. Set numbers beyond the list's rows get no mark and so no name.
void Tfrm_qykb::setMarksFromFlags()
{
    // the marks are the cover's sets exactly, so that the names beside the field are its own
    m_settingSets = true;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(enterpriseRunState().sets.contains(i + 1) ? Qt::Checked : Qt::Unchecked);
    m_settingSets = false;
    rebuildSetNames();
}

void Tfrm_qykb::rebuildSetNames()
{
    QList<int> sets;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            sets << i + 1;
    Edit19->setText(IndustrySetNames(sets));
}

// An empty code in found covers both an unknown region and a failed read; the box is then blanked
// while the typed code stays in its field.
void Tfrm_qykb::regionTyped()
{
    CodeName found;
    run([&] { found = FindRegion(db(), edit(u"xzqh"_s)->text()); });
    AdvTreeComboBox1->showText(found.code.isEmpty() ? QString() : found.text());
}

void Tfrm_qykb::industryTyped()
{
    CodeName found;
    run([&] { found = FindIndustry(db(), edit(u"hydm"_s)->text()); });
    AdvTreeComboBox2->showText(found.code.isEmpty() ? QString() : found.text());
}

// Selects the entry whose first character equals the field's whole text; an empty or unknown code
// gives -1, no entry. Setting the index by code doesn't emit activated, so the field isn't written
// back.
void Tfrm_qykb::codeTyped(int index)
{
    QComboBox *box = m_codeLists.at(index);
    const QString code = edits[10 + index]->text();
    int at = -1;
    for (int i = 0; i < box->count() && !code.isEmpty(); ++i)
        if (box->itemText(i).left(1) == code)
            at = i;
    box->setCurrentIndex(at);
}

// The panel is filled before the sheets because loadSheets reads the code that fillPanel puts into
// Edit17.
void Tfrm_qykb::DBGrid1Click(int row)
{
    if (row < 0 || row >= m_listed.size())
        return;
    hideSets();
    fillPanel(m_listed.at(row));
    loadSheets();
    setMarksFromFlags();
}

// An enterprise with nothing below it keeps the present list instead of showing an empty one.
void Tfrm_qykb::goDown()
{
    const int row = currentRow();
    if (row < 0)
        return;
    QList<EnterpriseCover> below;
    if (!run([&] { below = SubordinatesOf(db(), period(), m_listed.at(row)); }) || below.isEmpty())
        return;
    showList(below);
}

// There are three outcomes: backToTop reopens the top list with its panel and sheets, found
// changes the list alone, and neither leaves everything as it is.
void Tfrm_qykb::goUp()
{
    const int row = currentRow();
    if (row < 0)
        return;
    SuperiorLevel up;
    if (!run([&] { up = SuperiorLevelOf(db(), period(), m_listed.at(row)); }))
        return;
    if (up.backToTop)
        openTopLevel();
    else if (up.found)
        showList(up.covers);
}

// If the panel differs from the stored cover, the user is brought back to the first page to save
// or undo before going on to the sheets. unchanged starts as true, so a failed comparison moves
// nobody.
void Tfrm_qykb::PageControl1Check()
{
    if (m_listed.isEmpty()) {
        inform(u"没有数据"_s);
        return;
    }
    tools[2]->setEnabled(PageControl1->currentIndex() == 0);
    bool unchanged = true;
    run([&] { unchanged = CoverUnchanged(db(), selectedCode(), panelFields()); });
    if (!unchanged) {
        PageControl1->setCurrentIndex(0);
        tools[2]->setEnabled(true);
        inform(u"单位信息已经修改了,请保存或者撤消!"_s);
    }
}

void Tfrm_qykb::undoChanges()
{
    hideSets();
    const int row = currentRow();
    fillPanel(row >= 0 ? m_listed.at(row) : EnterpriseCover{});
}

// Clearing the fields also empties the code boxes through their signals. Edit17 isn't among edits
// and keeps the previous code, so the adding flag is what marks the next save as a new cover.
void Tfrm_qykb::startNewEntry()
{
    hideSets();
    m_settingSets = true;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(Qt::Unchecked);
    m_settingSets = false;
    for (QLineEdit *e : edits)
        e->clear();
    Edit19->clear();
    AdvTreeComboBox1->showText({});
    AdvTreeComboBox2->showText({});
    enterpriseRunState().adding = true;
    edits[0]->setFocus();
}

// Saves the cover or the showing sheet, depending on the main page. The cover fields are checked
// in both cases, so invalid ones stop a sheet save too. With an empty list there is no cover to
// change, so the save becomes an addition.
void Tfrm_qykb::saveChanges()
{
    hideSets();
    if (m_listed.isEmpty())
        enterpriseRunState().adding = true;
    if (!run([&] { CheckCoverFields(panelFields()); }))
        return;
    if (PageControl1->currentIndex() != 0) {
        saveShowingSheet();
        return;
    }
    CoverSave request;
    request.adding = enterpriseRunState().adding;
    request.selectedCode = selectedCode();
    request.period = period();
    request.fields = panelFields();
    CoverSaved saved;
    if (!run([&] { saved = SaveCover(db(), request); }))
        return;
    // Cleared only after SaveCover succeeded, so a failed addition can be corrected and is still
    // saved as an addition.
    enterpriseRunState().adding = false;
    inform(saved.message);
    // the panel and the sheets stay on the cover saved, in the list of its period
    EnterpriseCover cover;
    QList<EnterpriseCover> covers;
    run([&] { cover = CoverOf(db(), saved.code); });
    // The period box is refilled before the list is read, because EnterpriseList takes period()
    // from it and the saved cover's period may be new or differ from the one shown.
    fillPeriods(cover.period);
    run([&] { covers = EnterpriseList(db(), period(), false); });
    showList(covers, saved.code);
    fillPanel(cover);
    loadSheets();
}

EnterpriseSheetGrid *Tfrm_qykb::showingGrid() const
{
    return grids.value(PageControl2->currentIndex());
}

bool Tfrm_qykb::saveShowingSheet()
{
    EnterpriseSheetGrid *grid = showingGrid();
    if (!grid)
        return false;
    grid->table()->setCurrentIndex({});   // an open editor gives its text back first
    grid->showTexts(ZeroFilled(grid->sheet(), grid->texts()), false);
    QStringList warnings;
    if (!run([&] { warnings = CheckSheet(grid->sheet(), grid->texts()); })) {
        // A failed check ends the save, and the cell is selected if a value that isn't a number is
        // found. Warnings are only shown, and the save goes on.
        const QString bad = CellNotANumber(grid->sheet(), grid->texts());
        if (!bad.isEmpty())
            grid->selectCell(bad);
        return false;
    }
    for (const QString &w : warnings)
        inform(w);
    SheetSaved saved;
    const QString code = selectedCode();
    if (!run([&] { saved = SaveSheet(db(), grid->sheet(), code, grid->texts()); }))
        return false;
    inform(saved.message);
    // what was stored, the sums included
    SheetTexts stored;
    run([&] { stored = LoadSheet(db(), grid->sheet(), code); });
    grid->showTexts(stored);
    typedDataSaved();
    return true;
}

// The first page deletes the cover, a sheet page only that sheet's row. The reload at the end uses
// the code the panel holds by then, and runs after a refused question or a failed deletion too.
void Tfrm_qykb::deleteShown()
{
    hideSets();
    const QString name = edit(u"dwmc"_s)->text();
    const QString code = selectedCode();
    if (PageControl1->currentIndex() == 0) {
        if (confirm(ui::Question::Remove, u"确定要删除["_s + name + u"]的所有数据吗?"_s)) {
            QList<EnterpriseCover> covers;
            if (run([&] {
                    DeleteCover(db(), code);
                    covers = EnterpriseList(db(), period(), false);
                })) {
                showList(covers);
                fillPanel(covers.value(0));
            }
        }
        setMarksFromFlags();
    } else if (EnterpriseSheetGrid *grid = showingGrid()) {
        const SheetDefinition &sheet = grid->sheet();
        // The name is opened with a bracket here, so deletePrompt has to bring the closing one
        // itself.
        if (confirm(ui::Question::Remove, u"确定要删除["_s + name + sheet.deletePrompt)) {
            run([&] { DeleteSheetRow(db(), sheet.table, code); });
            // For this table the panel also moves to the cover that FirstCover returns, so the
            // reload below works on that code.
            if (sheet.table == u"qyqybb"_s) {
                QList<EnterpriseCover> covers;
                EnterpriseCover first;
                run([&] {
                    covers = EnterpriseList(db(), period(), false);
                    first = FirstCover(db());
                });
                showList(covers, first.code);
                fillPanel(first);
            }
        }
    }
    loadSheets();
    QList<EnterpriseCover> covers;
    run([&] { covers = EnterpriseList(db(), period(), false); });
    showList(covers, selectedCode());
}

// The refresh follows whatever the import's outcome was.
void Tfrm_qykb::importData()
{
    openCommand(kEnterpriseImportCommand);
    refreshAll();
}

// A refusal or a failed clearing leaves the window as it is.
void Tfrm_qykb::initialiseData()
{
    if (!confirm(ui::Question::Remove, u"确定要清空数据库吗？"_s))
        return;
    if (!run([&] { ClearEnterpriseReports(db()); }))
        return;
    inform(u"数据库清空完成!"_s);
    refreshAll();
}

// period() returns a copy before fillPeriods clears the box, so the user's period stays selected
// if it still exists.
void Tfrm_qykb::refreshAll()
{
    fillPeriods(period());
    openTopLevel();
}

}  // namespace quorin::workbench

#include "moc_EnterpriseReportForm.cpp"
