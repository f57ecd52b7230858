/*
 * Shows one construction project for entry, either filled from a stored record or blank, then
 * checks, confirms and stores what was typed. The inputs are named after the record's columns, and
 * that name is the key by which load(), typed() and the field binding move texts between widgets
 * and record. The hidden id decides the mode: empty means a new record, a number the one loaded.
 * Database work goes through run(), whose false result stops a save or a print. A successful save
 * ends in closeSaved(), which empties the form before closing it.
 */
#include "assets/intangible/forms/Frm_zjgc.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "assets/intangible/logic/ConstructionRecords.h"
#include "core/data/Session.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/TabOrder.h"
#include "ui/forms/Widgets.h"

namespace quorin::intangible {

using namespace Qt::StringLiterals;

// build() comes first because load() and clearFields() write into the widgets it creates. An id
// argument that is missing, not a number, zero or negative gives a new record; "12" opens record
// 12. trackTypedData() comes last, once the fields hold their starting values.
TFrm_zjgc::TFrm_zjgc(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Frm_zjgc"_s);
    setWindowTitle(u"在建工程登记"_s);
    build();
    bool ok = false;
    const int opened = args().value(QString::fromLatin1(kIdArgument)).toInt(&ok);
    if (ok && opened > 0)
        load(opened);
    else
        clearFields();
    refreshHighest();
    trackTypedData();
}

// The order of the parts matters: the named inputs must exist before the loop over
// ProjectColumns() looks them up, and the event filter is installed before the class tree is made,
// so that pass leaves the tree out.
void TFrm_zjgc::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    const auto tool = [&](const QString &name, const QString &caption, auto handler) {
        QPushButton *button = ui::CommandButton(name, caption, this);
        connect(button, &QPushButton::clicked, this, handler);
        tools->addWidget(button);
    };
    tool(u"btnClear"_s, u"清除"_s, [this] { clearFields(); });
    tool(u"btnSave"_s, u"保存"_s, [this] { save(); });
    tool(u"btnSaveAs"_s, u"另存为"_s, [this] { saveAs(); });
    tool(u"btnCard"_s, u"打卡片"_s, [this] { printCard(); });
    tool(u"btnExit"_s, u"退出"_s, [this] { reject(); });
    tools->addStretch(1);
    outer->addLayout(tools);

    outer->addWidget(ui::HeadingLabel(u"在建工程管理"_s, this));
    auto *notes = new QHBoxLayout;
    Lab_max = new QLabel(this);
    Lab_max->setObjectName(u"Lab_max"_s);
    notes->addWidget(Lab_max, 1);
    notes->addWidget(new QLabel(u"(计量单位：平方米、元)"_s, this));
    outer->addLayout(notes);

    ProjectChoices choices;
    // A failed read leaves choices as constructed, and the form still opens.
    run([&] { choices = LoadProjectChoices(db(), session()); });

    // Enters the edit in m_edits under its column, which is what makes clearFields(), load() and
    // typed() handle it. An edit made otherwise, like the hidden id, has to be handled by name in
    // those methods.
    const auto lineEdit = [&](const QString &column) {
        auto *e = new QLineEdit(this);
        e->setObjectName(column);
        m_edits.insert(column, e);
        return e;
    };
    // Index -1 starts the box with nothing chosen, so a new record does not take the first item
    // unnoticed.
    const auto chooser = [&](const QString &column, const QStringList &items) {
        QComboBox *box = ui::NamedComboBox(column.toLatin1().constData(), this, items);
        box->setCurrentIndex(-1);
        return box;
    };
    classifyno = lineEdit(u"classifyno"_s);
    itemcode = lineEdit(u"itemcode"_s);
    itemname = lineEdit(u"itemname"_s);
    affirm = lineEdit(u"affirm"_s);
    affirmfile = lineEdit(u"affirmfile"_s);
    itemtype = chooser(u"itemtype"_s, {u"新建"_s, u"改建"_s, u"扩建"_s, u"维修"_s});
    fundsource = chooser(u"fundsource"_s, choices.fundSources);
    structure = chooser(u"structure"_s, choices.structures);
    purpose = chooser(u"purpose"_s, choices.purposes);
    office = chooser(u"office"_s, choices.departments);
    duty = chooser(u"duty"_s, choices.managers);
    proprietor = chooser(u"proprietor"_s, {u"自有"_s, u"租赁"_s, u"公有"_s, u"其他"_s});
    state = ui::NamedChoiceBox("state", this, {u"在建"_s, u"竣工"_s, u"已转为财产"_s});
    office_2 = chooser(u"office_2"_s, choices.secondLevel);
    // No layout places this box, so as a visible child it would be drawn over the form's corner.
    // The same holds for id below.
    office_2->hide();
    floor = new QSpinBox(this);
    floor->setObjectName(u"floor"_s);
    floor->setRange(0, 999);
    startdate = ui::NamedDateInput("startdate", this, u"开工日期"_s);
    planfinishdate = ui::NamedDateInput("planfinishdate", this, u"计划竣工日期"_s);
    optiondate = ui::NamedDateInput("optiondate", this, u"登记日期"_s);
    assetdate = ui::NamedDateInput("assetdate", this, u"转财产日期"_s);
    id = new QLineEdit(this);
    id->setObjectName(u"id"_s);
    id->hide();

    auto *picker = new QPushButton(u"..."_s, this);
    picker->setObjectName(u"SpeedButton1"_s);
    // In a dialog a push button is auto-default unless told otherwise, and Enter could then press
    // it and open the tree.
    picker->setAutoDefault(false);
    connect(picker, &QPushButton::clicked, this, &TFrm_zjgc::showClassTree);
    auto *classCell = new QWidget(this);
    auto *classLayout = new QHBoxLayout(classCell);
    classLayout->setContentsMargins(0, 0, 0, 0);
    classLayout->addWidget(classifyno, 1);
    classLayout->addWidget(picker);

    // The lineEdit() calls inside this list create the remaining edits, in the order they stand,
    // since a braced list is evaluated left to right. A text or amount column added here is
    // therefore cleared, loaded and read back with the others.
    const QList<std::pair<QString, QWidget *>> fields{
        {u"分类号"_s, classCell},
        {u"项目编号"_s, itemcode},
        {u"项目类别"_s, itemtype},
        {u"项目名称"_s, itemname},
        {u"批准立项文号"_s, affirm},
        {u"批准文号"_s, affirmfile},
        {u"资金来源"_s, fundsource},
        {u"预算总额"_s, lineEdit(u"budgetsum"_s)},
        {u"批准总投资"_s, lineEdit(u"fundsum"_s)},
        {u"分摊土地价值"_s, lineEdit(u"appearthsum"_s)},
        {u"计划财政拨款"_s, lineEdit(u"financeapp"_s)},
        {u"计划财政借款"_s, lineEdit(u"financelending"_s)},
        {u"本年财政拨款"_s, lineEdit(u"to_financeapp"_s)},
        {u"本年投资完成额"_s, lineEdit(u"to_financelending"_s)},
        {u"截止上年底财政性投资"_s, lineEdit(u"fro_app"_s)},
        {u"截止上年底财政性借款"_s, lineEdit(u"fro_lending"_s)},
        {u"用途"_s, purpose},
        {u"实际占地面积"_s, lineEdit(u"act_engrossarea"_s)},
        {u"批准建筑面积"_s, lineEdit(u"fundbuildarea"_s)},
        {u"分摊占地面积"_s, lineEdit(u"appengrossarea"_s)},
        {u"建筑结构"_s, structure},
        {u"层数"_s, floor},
        {u"技术特性"_s, lineEdit(u"tech_peculiarity"_s)},
        {u"形象进度"_s, lineEdit(u"progress"_s)},
        {u"开工日期"_s, startdate},
        {u"计划竣工日期"_s, planfinishdate},
        {u"产权归属"_s, proprietor},
        {u"地址"_s, lineEdit(u"address"_s)},
        {u"地籍编号"_s, lineEdit(u"addresscode"_s)},
        {u"土地证号"_s, lineEdit(u"earthcard"_s)},
        {u"发证机关"_s, lineEdit(u"sendoffice"_s)},
        {u"工程管理部门"_s, office},
        {u"工程管理人"_s, duty},
        {u"现状"_s, state},
        {u"登记日期:"_s, optiondate},
        {u"转财产日期"_s, assetdate},
        {u"备注"_s, lineEdit(u"memo"_s)},
    };
    auto *grid = new QGridLayout;
    for (int i = 0; i < fields.size(); ++i) {
        auto *label = new QLabel(fields.at(i).first, this);
        label->setBuddy(fields.at(i).second);
        // Three pairs of label and input share a row. Field 4, 批准立项文号, gets row 4 / 3 = 1 and pair
        // 4 % 3 = 1, so its label stands in column 2 and its input in column 3.
        grid->addWidget(label, i / 3, (i % 3) * 2, Qt::AlignRight);
        grid->addWidget(fields.at(i).second, i / 3, (i % 3) * 2 + 1);
    }
    for (int c : {1, 3, 5})
        grid->setColumnStretch(c, 1);
    outer->addLayout(grid);
    outer->addStretch(1);

    // The lookup is by object name; a column that has no widget of that name is passed over.
    for (const QString &column : ProjectColumns()) {
        QWidget *w = findChild<QWidget *>(column);
        if (w)
            bindField(column, w);
    }
    bindField(u"classifyno"_s, classifyno);
    // findChildren() searches at any depth, so classifyno inside its cell is reached as well.
    for (QWidget *input : findChildren<QWidget *>()) {
        if (qobject_cast<QLineEdit *>(input) || qobject_cast<QComboBox *>(input) || qobject_cast<QSpinBox *>(input))
            input->installEventFilter(this);
    }

    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    // arg() with both texts at once replaces them in one pass, so a "%2" inside the operator's
    // name would not be replaced in turn.
    StatusBar1->setText(u"操作员：%1    %2"_s.arg(session().CurUserName, QDate::currentDate().toString(u"yyyy-MM-dd"_s)));
    outer->addWidget(StatusBar1);

    // the class tree opens over the form, out of its layout
    Pan_tree = new QFrame(this);
    Pan_tree->setObjectName(u"Pan_tree"_s);
    Pan_tree->setFrameShape(QFrame::Box);
    // A plain child widget paints no background of its own; without this the fields beneath would
    // show through the panel.
    Pan_tree->setAutoFillBackground(true);
    auto *treeLayout = new QVBoxLayout(Pan_tree);
    TreeView1 = new QTreeWidget(Pan_tree);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->setHeaderHidden(true);
    // The chain of ancestors of the next node. ProjectClassTree() has to list a parent before its
    // children: with depths 0, 1, 2, 1 the fourth node finds three entries, drops two and hangs
    // under the first.
    QList<QTreeWidgetItem *> parents;
    for (const ProjectClassNode &node : ProjectClassTree()) {
        while (parents.size() > node.depth)
            parents.removeLast();
        const QStringList texts{node.code + u" "_s + node.caption};
        auto *item = parents.isEmpty() ? new QTreeWidgetItem(TreeView1, texts) : new QTreeWidgetItem(parents.last(), texts);
        // The row shows code and caption together; the bare code is kept apart because that is
        // what goes into classifyno.
        item->setData(0, Qt::UserRole, node.code);
        parents << item;
    }
    // A single click writes the code but leaves the tree open, so another node can still be tried.
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        classifyno->setText(item->data(0, Qt::UserRole).toString());
    });
    connect(TreeView1, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        classifyno->setText(item->data(0, Qt::UserRole).toString());
        Pan_tree->hide();
        classifyno->setFocus();
    });
    treeLayout->addWidget(TreeView1, 1);
    auto *treeButtons = new QHBoxLayout;
    for (const auto &[name, caption] : {std::pair{u"BitBtn1"_s, u"选定(&Y)"_s}, std::pair{u"BitBtn2"_s, u"取消(&N)"_s}}) {
        QPushButton *button = ui::CommandButton(name, caption, Pan_tree);
        // the code is written as soon as a node is chosen: both close the tree
        connect(button, &QPushButton::clicked, this, [this] {
            Pan_tree->hide();
            classifyno->setFocus();
        });
        treeButtons->addWidget(button);
    }
    treeLayout->addLayout(treeButtons);
    Pan_tree->hide();
}

// Sized at each opening to stay inside the form: at 400 wide the panel takes 380, at 700 high it
// takes 460. Placed at (10, 30), the reserved 20 and 40 leave a margin of 10 at the right and the
// bottom.
void TFrm_zjgc::showClassTree()
{
    const int width = qMin(420, this->width() - 20);
    const int height = qMin(460, this->height() - 40);
    Pan_tree->setGeometry(10, 30, width, height);
    Pan_tree->show();
    Pan_tree->raise();
    TreeView1->setFocus();
}

// The button 退出 calls this too, so with the tree open its first press closes just the tree. The
// null test covers the time before build() has made the panel.
void TFrm_zjgc::reject()
{
    if (Pan_tree && Pan_tree->isVisible()) {
        Pan_tree->hide();
        classifyno->setFocus();
        return;
    }
    ui::Form::reject();
}

// Returning true swallows Enter, so it moves the focus and does not go on to press a default
// button. The tree is excepted because there Enter activates the node.
bool TFrm_zjgc::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched != TreeView1) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::FocusNextInput(focusWidget());
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

// Turns the form into one for a new record: with id empty, recordId() gives 0, so a save after 清除
// adds a project and no longer changes the one loaded. Of the four dates the transfer date alone
// is emptied; the other three keep what they show.
void TFrm_zjgc::clearFields()
{
    for (QLineEdit *edit : std::as_const(m_edits))
        edit->clear();
    for (QComboBox *box : {itemtype, fundsource, structure, purpose, office, duty, proprietor, state, office_2}) {
        box->setCurrentIndex(-1);
        // When the index is already -1 the call above changes nothing, and text typed into an
        // editable box would stay.
        if (box->isEditable())
            box->setEditText(QString());
    }
    assetdate->setDateText(QString());
    id->clear();
    floor->setValue(1);
    m_unit.clear();
    m_loaded.clear();
    // Stands after the changes above, so that emptying the fields is not itself taken for typed
    // data.
    typedDataSaved();
}

// A record that cannot be read leaves the form blank, as for a new one. A column absent from the
// texts comes out empty, since value() then gives an empty string.
void TFrm_zjgc::load(int recordId)
{
    ProjectTexts texts;
    if (!run([&] { texts = LoadProject(db(), unitScopeOfVisibleUnits(), recordId); })) {
        clearFields();
        return;
    }
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        it.value()->setText(texts.value(it.key()));
    // setEditText() keeps a stored text that is no longer among the items, where choosing by index
    // would lose it.
    for (QComboBox *box : {itemtype, fundsource, structure, purpose, office, duty, proprietor, office_2})
        box->setEditText(texts.value(box->objectName()));
    // This box is set by index: a stored text that is not among its items gives -1, no choice.
    state->setCurrentIndex(state->findText(texts.value(u"state"_s)));
    // Text that is not a number becomes 0, and the spin box holds the value within 0 to 999.
    floor->setValue(texts.value(u"floor"_s).toInt());
    for (ui::DateInput *date : {startdate, planfinishdate, optiondate, assetdate})
        date->setDateText(texts.value(date->objectName()));
    id->setText(texts.value(u"id"_s));
    m_unit = texts.value(u"dwbm"_s);
    // save() hands this copy to ModifyProject() beside the new texts, so it must stay as read
    // while the clerk edits.
    m_loaded = texts;
    typedDataSaved();
}

// If the read fails, setText() is not reached and the label keeps its earlier text.
void TFrm_zjgc::refreshHighest()
{
    run([&] { Lab_max->setText(HighestNumberLabel(db(), unitScopeOfVisibleUnits())); });
}

// Collects the inputs under the same column names load() reads. The hidden office_2 is included,
// so its loaded value goes back with the rest; the id and the unit are not, and callers pass them
// separately.
QHash<QString, QString> TFrm_zjgc::typed() const
{
    ProjectTexts texts;
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        texts.insert(it.key(), it.value()->text());
    for (QComboBox *box : {itemtype, fundsource, structure, purpose, office, duty, proprietor, state, office_2})
        texts.insert(box->objectName(), box->currentText());
    texts.insert(u"floor"_s, QString::number(floor->value()));
    for (ui::DateInput *date : {startdate, planfinishdate, optiondate, assetdate})
        texts.insert(date->objectName(), date->dateText());
    return texts;
}

// Empty text converts to 0, which save() and saveAs() read as "no stored record".
int TFrm_zjgc::recordId() const
{
    return id->text().toInt();
}

void TFrm_zjgc::closeSaved()
{
    clearFields();
    accept();
}

// The mode is fixed at the start from the id and chooses the scope, the question and the
// operation. A failed check, a declined question or a failed write returns false with the typed
// texts still in place.
bool TFrm_zjgc::save()
{
    const bool adding = recordId() == 0;
    // Taken once, so the texts checked are the very ones stored after the question.
    const ProjectTexts texts = typed();
    // what the clerk typed is checked before he is asked to confirm it
    if (!run([&] { CheckProjectEntry(db(), session(), adding ? unitScope() : unitScopeOfVisibleUnits(), recordId(), texts); }))
        return false;
    if (!confirm(ui::Question::Change, adding ? u"要增加该记录吗？"_s : u"要修改该记录吗？"_s))
        return false;
    const bool saved = run([&] {
        if (adding)
            AddProject(db(), session(), unitScope(), texts);
        else
            ModifyProject(db(), session(), unitScopeOfVisibleUnits(), m_loaded, texts);
    });
    // Runs after a failed write as well, so the label shows the number as it now stands in the
    // database.
    refreshHighest();
    if (saved)
        closeSaved();
    return saved;
}

// Copies the fields as they stand, edits included, and passes the id of the record they came from.
bool TFrm_zjgc::saveAs()
{
    // a form opened for a new record has nothing to copy: told before any question
    if (recordId() == 0)
        return run([&] { SaveProjectAs(db(), session(), unitScopeOfVisibleUnits(), 0, {}); });
    if (!confirm(ui::Question::Change, u"要另存该记录吗？"_s))
        return false;
    const ProjectTexts texts = typed();
    const bool saved = run([&] { SaveProjectAs(db(), session(), unitScopeOfVisibleUnits(), recordId(), texts); });
    refreshHighest();
    if (saved)
        closeSaved();
    return saved;
}

// Prints from typed(), so changes not yet saved appear on the card, and nothing is stored. For a
// new record m_unit is empty.
bool TFrm_zjgc::printCard()
{
    report::LaidOutDocument card;
    if (!run([&] { card = ProjectCardDocument(db(), session(), m_unit, typed()); }))
        return false;
    preview(card);
    return true;
}

}  // namespace quorin::intangible

#include "moc_Frm_zjgc.cpp"
