/*
 * Edits one inventory cover, held as a map from column to text. load fills the fields from the
 * database, and typed turns them back into such a map, which save, exportCover and printCover each
 * use. Three pick lists float over the form: a show method places one beneath its field, and a
 * pick method writes the chosen code into that field and hides the list. The two trees are filled
 * once in build, while the department codes are queried at each opening. The region tree serves
 * two fields, and the hidden Edit1 remembers which.
 */
#include "inventory/forms/Frm_fm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/commands/Prompt.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::inventory {

using namespace Qt::StringLiterals;

namespace {

// Adds the nodes depth first. A null parent puts them at the top level of the tree; the recursion
// then passes the new item as parent for its children. The items belong to the tree, which deletes
// them.
void fillCodeTree(QTreeWidget *tree, const QList<CodeTreeNode> &nodes, QTreeWidgetItem *parent)
{
    for (const CodeTreeNode &node : nodes) {
        auto *item = parent ? new QTreeWidgetItem(parent, {node.text}) : new QTreeWidgetItem(tree, {node.text});
        fillCodeTree(tree, node.children, item);
    }
}

// The ids start at 1 and checkedId gives -1 when nothing is checked, so an empty string means no
// choice.
QString checkedDigit(const QButtonGroup *group)
{
    const int id = group->checkedId();
    return id > 0 ? QString::number(id) : QString();
}

// The reverse of checkedDigit: "3" checks the button with id 3, while an empty text, a non-number
// or a number without a button leaves the group unchecked.
void checkDigit(QButtonGroup *group, const QString &digit)
{
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while the old choice is cleared.
    group->setExclusive(false);
    for (QAbstractButton *b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
    bool ok = false;
    const int id = digit.trimmed().toInt(&ok);
    if (ok && group->button(id))
        group->button(id)->setChecked(true);
}

}  // namespace

TFrm_fm::TFrm_fm(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Frm_fm"_s);
    setWindowTitle(u"封面录入"_s);
    build();
    // Comes after build, when the fields exist.
    trackTypedData();
}

void TFrm_fm::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    int row = 0;
    // Adds one labelled field in the next grid row and enters it in edits under its column. The
    // result is the "..." button, or null when no button name is given.
    const auto addEdit = [&](const QString &column, const QString &caption, const QString &button = {}) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        QLineEdit *edit = ui::NamedLineEdit(column.toLatin1().constData(), this);
        edits.insert(column, edit);
        bindField(column, edit);
        grid->addWidget(edit, row, 1);
        QPushButton *picker = nullptr;
        if (!button.isEmpty()) {
            picker = ui::NamedButton(button, u"..."_s, this);
            picker->setFixedWidth(30);
            grid->addWidget(picker, row, 2);
        }
        ++row;
        return picker;
    };
    addEdit(u"dwmc"_s, u"单位名称："_s);
    addEdit(u"duty"_s, u"财务负责人："_s);
    addEdit(u"optioner"_s, u"填表人："_s);
    addEdit(u"phone"_s, u"电话号码(区号-电话号码-分机号)："_s);
    addEdit(u"code"_s, u"单位统一代码(各级技术监督局核发)："_s);
    QPushButton *regionButton = addEdit(u"xzls"_s, u"行政隶属关系："_s, u"Button7"_s);
    QPushButton *departmentButton = addEdit(u"bmbz"_s, u"部门标识代码："_s, u"Button6"_s);
    QPushButton *classButton = addEdit(u"officecode"_s, u"机构(行业)分类代码："_s, u"Button5"_s);
    QPushButton *zipButton = addEdit(u"officezip"_s, u"所在地区(国家标准：行政区划代码):"_s, u"Button8"_s);
    addEdit(u"qt"_s, u"备用码："_s);
    grid->addWidget(new QLabel(u"填表类型："_s, this), row, 0);
    reporttype = ui::NamedComboBox("reporttype", this,
                                   {u"单户报表"_s, u"差额表"_s, u"部门本级报表"_s, u"叠加汇总表"_s, u"选择汇总表"_s});
    reporttype->setEditable(true);
    reporttype->setCurrentIndex(-1);
    grid->addWidget(reporttype, row++, 1);
    outer->addLayout(grid);

    // Builds a row of radio buttons and appends them to list. The field name is bound to the first
    // button, so captions must not be empty.
    const auto radioGroup = [&](const QString &title, const QStringList &captions, int first, QList<QRadioButton *> &list,
                                const QString &field) {
        auto *box = new QGroupBox(title, this);
        box->setObjectName(u"GroupBox_"_s + field);
        auto *layout = new QHBoxLayout(box);
        auto *group = new QButtonGroup(this);
        for (int i = 0; i < captions.size(); ++i) {
            auto *radio = new QRadioButton(captions.at(i), box);
            // Object names run on across both groups, but ids start at 1 in each, as the id is the
            // stored digit. In the second group, with first = 6, the third button (i = 2) is RB8
            // with id 3.
            radio->setObjectName(u"RB%1"_s.arg(first + i));
            group->addButton(radio, i + 1);
            layout->addWidget(radio);
            list << radio;
        }
        layout->addStretch(1);
        bindField(field, list.first());
        outer->addWidget(box);
        return group;
    };
    m_natures = radioGroup(u"单位(性质)分类:"_s, {u"行政"_s, u"事业"_s, u"社会团体"_s, u"房产经管单位"_s, u"企业管理事业单位"_s},
                           1, natures, u"officestate"_s);
    m_levels = radioGroup(u"预算管理级次："_s, {u"中央"_s, u"省级"_s, u"地(市)级"_s, u"县级"_s, u"乡(镇)级"_s}, 6, levels,
                          u"officelevel"_s);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *saveButton = ui::CommandButton(u"Button1"_s, u"保存"_s, this);
    QPushButton *exportButton = ui::CommandButton(u"Button3"_s, u"导出"_s, this);
    QPushButton *printButton = ui::CommandButton(u"Button4"_s, u"打印"_s, this);
    QPushButton *exitButton = ui::CommandButton(u"Button2"_s, u"退出"_s, this);
    for (QPushButton *b : {saveButton, exportButton, printButton, exitButton})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    connect(saveButton, &QPushButton::clicked, this, &TFrm_fm::save);
    connect(exportButton, &QPushButton::clicked, this, &TFrm_fm::exportCover);
    connect(printButton, &QPushButton::clicked, this, &TFrm_fm::printCover);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::close);

    // the pick lists open over the form, outside its layout
    Edit1 = ui::NamedLineEdit("Edit1", this);
    // Never shown; it only carries the target from showRegions to pickRegion.
    Edit1->hide();
    Tv_xzls = new QTreeWidget(this);
    Tv_xzls->setObjectName(u"Tv_xzls"_s);
    Tv_xzls1 = new QTreeWidget(this);
    Tv_xzls1->setObjectName(u"Tv_xzls1"_s);
    for (QTreeWidget *tree : {Tv_xzls, Tv_xzls1}) {
        tree->setHeaderHidden(true);
        tree->hide();
    }
    Panel3 = new QFrame(this);
    Panel3->setObjectName(u"Panel3"_s);
    Panel3->setFrameShape(QFrame::Box);
    // A child widget paints no background of its own by default, so the fields beneath would show
    // through the panel.
    Panel3->setAutoFillBackground(true);
    auto *panelLayout = new QVBoxLayout(Panel3);
    DBGrid1 = new ui::DataGrid(Panel3);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    m_codes = new ui::SqlGridModel(DBGrid1);
    m_codes->setCaption(u"code1"_s, u"代码"_s);
    m_codes->setCaption(u"name"_s, u"名称"_s);
    DBGrid1->setModel(m_codes);
    panelLayout->addWidget(DBGrid1);
    Panel3->hide();

    connect(classButton, &QPushButton::clicked, this, &TFrm_fm::showClasses);
    connect(departmentButton, &QPushButton::clicked, this, &TFrm_fm::showDepartmentCodes);
    // "1" and "2" tell showRegions and pickRegion which field the shared tree fills.
    connect(regionButton, &QPushButton::clicked, this, [this] { showRegions(u"1"_s); });
    connect(zipButton, &QPushButton::clicked, this, [this] { showRegions(u"2"_s); });
    connect(Tv_xzls, &QTreeWidget::itemDoubleClicked, this, &TFrm_fm::pickClass);
    connect(Tv_xzls1, &QTreeWidget::itemDoubleClicked, this, &TFrm_fm::pickRegion);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TFrm_fm::pickDepartmentCode);

    // the trees are built once
    run([&] {
        fillCodeTree(Tv_xzls, InstitutionClassTree(db()), nullptr);
        fillCodeTree(Tv_xzls1, RegionTree(db(), RegionRootText()), nullptr);
    });
    Tv_xzls->expandAll();
    Tv_xzls1->expandAll();
    resize(760, 600);
}

// Opening one pick list does not hide the others, so a single Escape hides whichever are visible.
// Returning without the base call keeps the same key press from reaching the dialog, where Escape
// means reject.
void TFrm_fm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        bool closedList = false;
        for (QWidget *list : {static_cast<QWidget *>(Tv_xzls), static_cast<QWidget *>(Tv_xzls1),
                              static_cast<QWidget *>(Panel3)})
            if (list->isVisible()) {
                list->hide();
                closedList = true;
            }
        if (closedList)
            return;
    }
    ui::Form::keyPressEvent(event);
}

void TFrm_fm::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    // loaded when the window opens, not on every activation: a preview or a message closing over
    // it keeps what is typed
    if (!m_loaded) {
        // Set before load, so a message shown by a failing load cannot start a second one.
        m_loaded = true;
        load();
    }
}

// A failed read leaves the fields untouched. After a successful one, columns missing from the
// stored cover appear empty.
void TFrm_fm::load()
{
    CoverValues stored;
    if (!run([&] { stored = ReadCover(db()); }))
        return;
    for (auto it = edits.begin(); it != edits.end(); ++it)
        it.value()->setText(stored.value(it.key()));
    checkDigit(m_natures, stored.value(u"officestate"_s));
    checkDigit(m_levels, stored.value(u"officelevel"_s));
    reporttype->setCurrentText(stored.value(u"type"_s));
    // Comes after the fields are filled, so the loaded values count as saved and not as typed.
    typedDataSaved();
}

// Besides the text fields, the two groups give a digit or an empty string and the combo box gives
// its text, which may be one not in its list. The keys must match those load reads.
CoverValues TFrm_fm::typed() const
{
    CoverValues values;
    for (auto it = edits.begin(); it != edits.end(); ++it)
        values.insert(it.key(), it.value()->text());
    values.insert(u"officestate"_s, checkedDigit(m_natures));
    values.insert(u"officelevel"_s, checkedDigit(m_levels));
    values.insert(u"type"_s, reporttype->currentText());
    return values;
}

// A failed save returns before load, so the typed values stay on the form for another try.
bool TFrm_fm::save()
{
    const CoverValues values = typed();
    if (!run([&] { SaveCover(db(), values); }))
        return false;
    typedDataSaved();
    // Reads the cover back, so the form shows what the database now holds.
    load();
    inform(u"完成数据保存!"_s);
    return true;
}

// Refusing the question or cancelling the file dialog returns false before anything is written.
bool TFrm_fm::exportCover()
{
    if (!confirm(ui::Question::Change, u"要进行封面导出操作吗？"_s))
        return false;
    ui::FileDialogRequest request;
    request.kind = ui::FileKind::Report;
    request.title = u"封面数据导出"_s;
    request.filters = u"文本文件 (*.txt)"_s;
    request.suggestedName = u"封面.txt"_s;
    QString path = ui::AskSaveFileName(this, request);
    if (path.isEmpty())
        return false;
    if (!path.contains(u'.'))
        path += u".txt"_s;
    // The export takes the values on the form, saved or not.
    const CoverValues values = typed();
    if (!run([&] { ExportCover(path, values); }))
        return false;
    inform(u"完成导出!"_s);
    return true;
}

// Previews the values on the form, so saving first is not needed.
bool TFrm_fm::printCover()
{
    const CoverValues values = typed();
    return run([&] { preview(CoverDocument(values)); });
}

// Puts the popup directly beneath the field, in the form's own coordinates, because the popups are
// children of the form and not of its layout.
void TFrm_fm::placeOver(QWidget *popup, QWidget *field)
{
    const QPoint at = field->mapTo(this, QPoint(0, field->height()));
    // The size is cut to the room left, less a margin of 10, and then held to at least 200 by 120.
    // In a form 600 high, a field whose lower edge is at 400 leaves 190, which is used; at 500
    // only 90 is left, so 120 applies.
    const int width = qMin(360, this->width() - at.x() - 10);
    const int height = qMin(260, this->height() - at.y() - 10);
    popup->setGeometry(at.x(), at.y(), qMax(width, 200), qMax(height, 120));
    // Raising lifts the popup above the sibling fields, which would otherwise be able to cover it.
    popup->raise();
    popup->show();
    // Focus moves to the list so that the arrow keys work there at once.
    popup->setFocus();
}

void TFrm_fm::showClasses()
{
    placeOver(Tv_xzls, edits.value(u"officecode"_s));
}

void TFrm_fm::showDepartmentCodes()
{
    run([&] {
        const ListQuery list = DepartmentCodeList();
        m_codes->setQuery(db(), list.sql, list.params);
    });
    placeOver(Panel3, edits.value(u"bmbz"_s));
}

void TFrm_fm::showRegions(const QString &target)
{
    // Must be set before the user can pick, since pickRegion reads the target from here.
    Edit1->setText(target);
    placeOver(Tv_xzls1, edits.value(target == u"1"_s ? u"xzls"_s : u"officezip"_s));
}

void TFrm_fm::pickClass(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // The item shows code and name in one text; NodeCode takes the code out of it.
    edits.value(u"officecode"_s)->setText(NodeCode(item->text(0)));
    Tv_xzls->hide();
}

void TFrm_fm::pickDepartmentCode()
{
    const QVariant code = DBGrid1->currentValue(u"code1"_s);
    // Without a current row there is no valid value; the field then keeps its text and the panel
    // just closes.
    if (code.isValid())
        edits.value(u"bmbz"_s)->setText(code.toString());
    Panel3->hide();
}

void TFrm_fm::pickRegion(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // The test for "1" must agree with the one in showRegions, or the code would land in the other
    // field.
    edits.value(Edit1->text() == u"1"_s ? u"xzls"_s : u"officezip"_s)->setText(NodeCode(item->text(0)));
    Tv_xzls1->hide();
}

}  // namespace quorin::inventory

#include "moc_Frm_fm.cpp"
