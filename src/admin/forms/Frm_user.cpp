/*
 * Shows one operator at a time and turns what is typed and ticked into calls on the admin logic. A
 * row change in the grid runs onRowChanged, which fills the record through showRecord and the two
 * rights pages through showRights; a successful add, modify or delete reloads the list and so
 * comes back to that path. m_current names the operator whose rights are on screen, m_entering
 * marks a form cleared for a new one, and m_cascading keeps onUnitChecked quiet while code sets
 * check marks. The constructor has to build both panels before it fills the lists, applies the
 * read-only state and loads the operators.
 */
#include "admin/forms/Frm_user.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "admin/forms/AdminCommands.h"
#include "ui/grid/RowsGridModel.h"
#include "admin/logic/AdminCommon.h"
#include "admin/logic/OwnUnit.h"
#include "admin/logic/UserRights.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::admin {

namespace {

// Item data role, on column 0, that holds a command's name. Rights are compared and saved by this
// name, not by the texts the columns show.
constexpr int kCommandNameRole = Qt::UserRole + 1;

// Column order of the grid's rows. reloadOperators lists the values of a row in this same order,
// so a field added or moved here has to be added or moved there too.
const QStringList &operatorFields()
{
    static const QStringList fields{QStringLiteral("userid"), QStringLiteral("displayname"), QStringLiteral("dwbm"),
                                    QStringLiteral("groups"), QStringLiteral("levelid"), QStringLiteral("kb_xgqx")};
    return fields;
}

// Each unit carries its own check (a unit may stay allowed while a unit below it is barred):
// the tree's automatic parent states are turned off.
void useOwnChecks(QTreeWidgetItem *item)
{
    // With this flag Qt works out a parent's state from its children: barring one school would
    // turn the bureau's own check partial, and the bureau's right could no longer be read from it.
    item->setFlags(item->flags() & ~Qt::ItemIsAutoTristate);
    for (int i = 0; i < item->childCount(); ++i)
        useOwnChecks(item->child(i));
}

// A unit is checked unless it is barred: a unit below a barred one shows its own right, unchecked
// unless it was allowed again.
void applyBarred(QTreeWidgetItem *item, const QSet<QString> &barred)
{
    item->setCheckState(0, barred.contains(item->data(0, ui::UnitCheckTree::CodeRole).toString()) ? Qt::Unchecked : Qt::Checked);
    for (int i = 0; i < item->childCount(); ++i)
        applyBarred(item->child(i), barred);
}

// Gives the units below item the state, at any depth, and leaves item itself alone. Each
// setCheckState raises itemChanged, so the caller holds m_cascading around it.
void setBelow(QTreeWidgetItem *item, Qt::CheckState state)
{
    for (int i = 0; i < item->childCount(); ++i) {
        item->child(i)->setCheckState(0, state);
        setBelow(item->child(i), state);
    }
}

// Appends to both lists without clearing them, so one pair can gather several top-level trees.
// With bureau 01 checked and school 0101 unchecked, all becomes 01, 0101 and unchecked becomes
// 0101.
void collectUnits(const QTreeWidgetItem *item, QStringList &all, QStringList &unchecked)
{
    const QString code = item->data(0, ui::UnitCheckTree::CodeRole).toString();
    all << code;
    if (item->checkState(0) == Qt::Unchecked)
        unchecked << code;
    for (int i = 0; i < item->childCount(); ++i)
        collectUnits(item->child(i), all, unchecked);
}

}  // namespace

TFrm_user::TFrm_user(const ui::FormContext &context, QWidget *parent)
    : ui::Form(context, parent), m_readOnly(!IsAdministrator(session()))
{
    setObjectName(QStringLiteral("Frm_user"));
    setWindowTitle(QStringLiteral("用户权限管理"));

    m_model = new RowsGridModel(this);
    m_model->setCaptions({{QStringLiteral("userid"), QStringLiteral("操作员编号")},
                          {QStringLiteral("displayname"), QStringLiteral("操作员名称")},
                          {QStringLiteral("dwbm"), QStringLiteral("所属单位")},
                          {QStringLiteral("groups"), QStringLiteral("审核组")},
                          {QStringLiteral("levelid"), QStringLiteral("审批级别")},
                          {QStringLiteral("kb_xgqx"), QStringLiteral("备注列")}});
    m_grid = new ui::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    // Connected before any rows are loaded, so that the first selection made by reloadOperators
    // already fills the record and the rights.
    connect(m_grid, &ui::DataGrid::currentRowChanged, this, &TFrm_user::onRowChanged);

    m_readOnlyNote = new QLabel(AdministratorOnlyMessage(), this);
    m_readOnlyNote->setObjectName(QStringLiteral("lbReadOnly"));
    m_readOnlyNote->setStyleSheet(QStringLiteral("color: red"));

    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(buildRecordPanel());
    rightLayout->addWidget(buildRightsPages(), 1);

    auto *splitter = new QSplitter(this);
    splitter->addWidget(m_grid);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);

    auto *buttons = new QHBoxLayout;
    connect(addButton(QStringLiteral("btnAdd"), QStringLiteral("新增"), true), &QPushButton::clicked, this,
            &TFrm_user::addOperator);
    connect(addButton(QStringLiteral("btnModify"), QStringLiteral("修改"), true), &QPushButton::clicked, this,
            &TFrm_user::modifyOperator);
    connect(addButton(QStringLiteral("btnDelete"), QStringLiteral("删除"), true), &QPushButton::clicked, this,
            &TFrm_user::deleteOperator);
    connect(addButton(QStringLiteral("btnPassword"), QStringLiteral("设置密码"), true), &QPushButton::clicked, this,
            &TFrm_user::setPassword);
    connect(addButton(QStringLiteral("btnSaveRights"), QStringLiteral("保存权限"), true), &QPushButton::clicked, this,
            &TFrm_user::saveRights);
    connect(addButton(QStringLiteral("btnRebuild"), QStringLiteral("重建单位"), true), &QPushButton::clicked, this,
            &TFrm_user::rebuildUnits);
    QPushButton *close = addButton(QStringLiteral("btnClose"), QStringLiteral("退出"), false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton *b : std::as_const(m_changeButtons))
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_readOnlyNote);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

    // This order matters: the lists go into widgets the two build methods made, applyReadOnly
    // disables the buttons collected by then, and the operators come last because showRights sets
    // its marks on tree and command items that must already exist.
    fillUnitChoices();
    fillCommandList();
    applyReadOnly();
    // an operator typed or chosen in the record's boxes is asked about before Escape drops it
    trackTypedData();
    reloadOperators(QString());
    resize(980, 620);
}

QWidget *TFrm_user::buildRecordPanel()
{
    auto *panel = new QWidget(this);
    m_userId = ui::NamedLineEdit("edUserId", panel);
    // The limit cuts text set by code as well as typed text, so record() returns an id of at most
    // five characters.
    m_userId->setMaxLength(5);
    m_name = ui::NamedLineEdit("edDisplayName", panel);
    m_unit = ui::NamedChoiceBox("cbUnit", panel);
    m_group = ui::NamedChoiceBox("cbGroup", panel, OperatorGroups());
    // The list is a blank followed by 0 to 9, eleven entries; the blank lets an operator be kept
    // without an approval level.
    QStringList levels{QString()};
    for (int digit = 0; digit <= 9; ++digit)
        levels << QString::number(digit);
    m_level = ui::NamedChoiceBox("cbLevel", panel, levels);
    m_remark = ui::NamedChoiceBox("cbRemark", panel, RemarkColumns());
    m_password = ui::NamedLineEdit("edPassword", panel);
    m_password->setEchoMode(QLineEdit::Password);
    m_password2 = ui::NamedLineEdit("edPassword2", panel);
    m_password2->setEchoMode(QLineEdit::Password);

    bindField(QStringLiteral("userid"), m_userId);
    bindField(QStringLiteral("displayname"), m_name);
    bindField(QStringLiteral("groups"), m_group);
    bindField(QStringLiteral("levelid"), m_level);
    bindField(QStringLiteral("kb_xgqx"), m_remark);
    bindField(QStringLiteral("password"), m_password);

    auto *form = new QFormLayout(panel);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("操作员编号："), m_userId);
    form->addRow(QStringLiteral("操作员名称："), m_name);
    form->addRow(QStringLiteral("所属单位："), m_unit);
    form->addRow(QStringLiteral("审核组："), m_group);
    form->addRow(QStringLiteral("审批级别："), m_level);
    form->addRow(QStringLiteral("备注列："), m_remark);
    form->addRow(QStringLiteral("密码："), m_password);
    form->addRow(QStringLiteral("确认密码："), m_password2);
    return panel;
}

QWidget *TFrm_user::buildRightsPages()
{
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pcRights"));
    m_units = new ui::UnitCheckTree(m_pages);
    m_units->setObjectName(QStringLiteral("tvUnits"));
    // itemChanged comes for changes made by code as well as for clicks, which is why the handler
    // needs the m_cascading guard.
    connect(m_units, &QTreeWidget::itemChanged, this, &TFrm_user::onUnitChecked);
    m_pages->addTab(m_units, QStringLiteral("单位权限"));
    m_commands = new QTreeWidget(m_pages);
    m_commands->setObjectName(QStringLiteral("lvCommands"));
    m_commands->setRootIsDecorated(false);
    m_commands->setHeaderLabels({QStringLiteral("禁用的功能"), QStringLiteral("命令")});
    m_commands->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_pages->addTab(m_commands, QStringLiteral("功能权限"));
    return m_pages;
}

// Buttons made with changes set join m_changeButtons, which the constructor lays out in order of
// creation and applyReadOnly disables. "退出" passes false, so it stays usable for everyone.
// Auto-default is off so that Enter in an edit does not press one of them.
QPushButton *TFrm_user::addButton(const QString &name, const QString &caption, bool changes)
{
    auto *button = ui::NamedButton(name, caption, this);
    button->setAutoDefault(false);
    if (changes)
        m_changeButtons << button;
    return button;
}

// The units the acting operator sees: the own unit and the unit library, without the units
// barred for the acting operator.
void TFrm_user::fillUnitChoices()
{
    m_unit->clear();
    // The blank entry carries empty data, so an operator can be kept without a unit.
    m_unit->addItem(QString(), QString());
    run([this] {
        for (const UnitChoice &choice : DefaultUnitChoices(db(), session()))
            m_unit->addItem(choice.code + QLatin1Char(' ') + choice.name, choice.code);
        const UnitTreeNode root = OwnUnitTree(db(), session());
        // A root with neither code nor text counts as no tree, which leaves the page empty instead
        // of showing one nameless unit.
        m_units->setUnits(root.code.isEmpty() && root.text.isEmpty() ? QList<UnitTreeNode>() : QList<UnitTreeNode>{root});
    });
    for (int i = 0; i < m_units->topLevelItemCount(); ++i)
        useOwnChecks(m_units->topLevelItem(i));
    m_units->expandAll();
}

void TFrm_user::fillCommandList()
{
    // Each command the operator can be denied, named as the operator knows it (where it is and its
    // caption; never its internal name); a command whose form is not built, and leaving the
    // program, are not offered.
    const ui::CommandRegistry &registry = commandRegistry();
    for (const ui::Command &command : registry.commands()) {
        if (!ui::CommandRegistry::isDeniable(command))
            continue;
        const QString caption = command.caption.isEmpty() ? command.name : command.caption;
        auto *item = new QTreeWidgetItem(m_commands, {ui::RightsCaption(command), caption});
        item->setData(0, kCommandNameRole, command.name);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a check box only for an item that has a check state, so one is set even though
        // showRights sets the real one later.
        item->setCheckState(0, Qt::Unchecked);
    }
}

// Edits become read-only rather than disabled, so an id or a name can still be selected and
// copied. showRights and startNewOperator set the unit tree's disabled state themselves and
// therefore test m_readOnly again.
void TFrm_user::applyReadOnly()
{
    m_readOnlyNote->setVisible(m_readOnly);
    if (!m_readOnly)
        return;
    for (QLineEdit *edit : {m_userId, m_name, m_password, m_password2})
        edit->setReadOnly(true);
    for (QComboBox *box : {m_unit, m_group, m_level, m_remark})
        box->setEnabled(false);
    for (QPushButton *button : std::as_const(m_changeButtons))
        button->setEnabled(false);
    m_units->setEnabled(false);
    m_commands->setEnabled(false);
}

void TFrm_user::reloadOperators(const QString &select)
{
    QList<QVariantList> rows;
    run([&] {
        for (const OperatorRecord &r : ListOperators(db()))
            rows << QVariantList{r.userid, r.displayname, r.dwbm, r.groups, r.levelid, r.kb_xgqx};
    });
    m_model->setRows(operatorFields(), rows);
    // An empty select means the first row: three operators give row 0, none gives -1, which
    // onRowChanged takes as no operator.
    const int row = select.isEmpty() ? (rows.isEmpty() ? -1 : 0) : m_model->findRow(QStringLiteral("userid"), select);
    // The row number can stay the same while the operator behind it changes: after the operator in
    // row 0 is deleted the next one moves up into row 0. The record is therefore shown directly
    // here instead of waiting for the grid's signal.
    if (row == m_grid->currentRow())
        onRowChanged(row);
    else
        m_grid->setCurrentRow(row);
}

void TFrm_user::showOperator(const QString &userid)
{
    reloadOperators(userid);
}

// Record and rights are filled from the same id, and a negative row gives an empty one, which
// blanks both. Clearing m_entering drops a new operator being entered, so the next "新增" is judged
// against the row shown.
void TFrm_user::onRowChanged(int row)
{
    const QString userid = row < 0 ? QString() : m_model->rawValue(row, QStringLiteral("userid")).toString();
    m_entering = false;
    showRecord(userid);
    showRights(userid);
}

void TFrm_user::showRecord(const QString &userid)
{
    // An empty id skips the lookup and ends like an id that is not found: a default record, which
    // blanks the fields.
    const std::optional<OperatorRecord> found = userid.isEmpty() ? std::nullopt : FindOperator(db(), userid);
    const OperatorRecord r = found.value_or(OperatorRecord{});
    m_userId->setText(r.userid);
    m_name->setText(r.displayname);
    setChoice(m_unit, r.dwbm);
    setChoice(m_group, r.groups);
    setChoice(m_level, r.levelid);
    setChoice(m_remark, r.kb_xgqx);
    // The record holds no password, and one typed for the previous operator must not be applied to
    // the next.
    m_password->clear();
    m_password2->clear();
    typedDataSaved();   // the record shown replaces what was typed
}

// Selects the value; a value the list lacks (a unit the acting operator does not see, an older
// entry) is added so that a save keeps it.
void TFrm_user::setChoice(QComboBox *box, const QString &value)
{
    int index = box->findData(value);
    if (index < 0) {
        // The added entry shows the bare value as its caption and stays in the box for operators
        // shown later.
        box->addItem(value, value);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

// Makes userid the current operator and redraws both pages. An empty id runs no query: units show
// checked, commands unticked, and both pages are disabled.
void TFrm_user::showRights(const QString &userid)
{
    m_current = userid;
    QStringList barred;
    QStringList covered;   // barred, or below a barred unit and not allowed again
    QStringList denied;
    if (!userid.isEmpty())
        run([&] {
            barred = BarredUnits(db(), userid);
            covered = BarredUnitCodes(db(), userid);
            denied = DeniedCommands(db(), userid);
        });

    // The check marks come from covered, while the bars set aside further down come from barred.
    // With 01 barred and 0101 below it not allowed again, covered holds both and both show
    // unchecked.
    const QSet<QString> barredSet(covered.cbegin(), covered.cend());
    QStringList listed;
    QStringList unchecked;
    // Held while the marks are set, or each change would start a cascade in onUnitChecked.
    m_cascading = true;
    for (int i = 0; i < m_units->topLevelItemCount(); ++i) {
        applyBarred(m_units->topLevelItem(i), barredSet);
        collectUnits(m_units->topLevelItem(i), listed, unchecked);
    }
    m_cascading = false;
    // With 01 and 09 barred and only 01 in the tree, 09 is set aside here and barredUnits adds it
    // back.
    m_unlistedBarred.clear();
    for (const QString &code : barred)
        if (!listed.contains(code))
            m_unlistedBarred << code;

    // Starts with all denials and loses those that have a row: denials A, B, X with rows A, B, C
    // leave X.
    m_unlistedDenied = denied;
    for (int i = 0; i < m_commands->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_commands->topLevelItem(i);
        const QString name = item->data(0, kCommandNameRole).toString();
        // This also removes the name of a locked row. As deniedCommands skips disabled rows, a
        // stored denial of the administrator's own rights form is left out of the next save.
        m_unlistedDenied.removeAll(name);
        // The administrator keeps this form, or nobody could give rights back.
        const bool locked = userid == kAdministratorId && name == kUserRightsCommand;
        item->setCheckState(0, denied.contains(name) && !locked ? Qt::Checked : Qt::Unchecked);
        item->setDisabled(locked || userid.isEmpty());
    }
    m_units->setDisabled(m_readOnly || userid.isEmpty());
}

// Rights are per unit: a click bars or allows the unit and, for the clerk's ease, the units below
// it; a unit below may then be allowed again on its own, the units above it staying as they are (a
// school's clerk need not see the bureau).
void TFrm_user::onUnitChecked(QTreeWidgetItem *item)
{
    // The changes setBelow makes come back here through itemChanged; without this test each would
    // begin a cascade of its own.
    if (m_cascading)
        return;
    m_cascading = true;
    setBelow(item, item->checkState(0));
    m_cascading = false;
}

// The braces fill OperatorRecord by position, so the order has to match its members. The boxes
// give their item data, not their caption: a unit shown as "01 Bureau" yields 01. The password is
// not part of the record and travels separately.
OperatorRecord TFrm_user::record() const
{
    return {m_userId->text(),
            m_name->text(),
            m_unit->currentData().toString(),
            m_group->currentData().toString(),
            m_level->currentData().toString(),
            m_remark->currentData().toString()};
}

// Two blank edits agree, so the result can be true with an empty password; whether that will do is
// left to the logic call that receives it.
bool TFrm_user::typedPassword(QString &password)
{
    if (m_password->text() != m_password2->text()) {
        inform(QStringLiteral("两次输入的密码不一致，请重新输入！"));
        m_password2->clear();
        return false;
    }
    password = m_password->text();
    return true;
}

// Shows the notice as well as testing, so a caller only has to return false. The button methods
// are public and can be called while their buttons are disabled, hence the test in each of them.
bool TFrm_user::refusedAsReadOnly()
{
    if (m_readOnly)
        inform(AdministratorOnlyMessage());
    return m_readOnly;
}

// "新增" on a blank form or on the operator shown clears the form for a new one, his rights open to
// ticking; on a new operator typed it adds him with the rights ticked.
void TFrm_user::startNewOperator()
{
    // The empty id also clears m_current and the denials set aside for the operator shown before,
    // so they do not pass to the new one.
    showRecord(QString());
    showRights(QString());
    // showRights has just disabled both pages because the id is empty; they are opened again for
    // ticking.
    m_units->setDisabled(m_readOnly);
    for (int i = 0; i < m_commands->topLevelItemCount(); ++i)
        m_commands->topLevelItem(i)->setDisabled(false);
    m_entering = true;
    m_userId->setFocus(Qt::OtherFocusReason);
}

bool TFrm_user::addOperator()
{
    if (refusedAsReadOnly())
        return false;
    const QString typedId = m_userId->text().trimmed();
    // With 00012 shown and its id untouched, this press only clears the form. With the id typed
    // over as 00013 it goes on and adds him at once, with the rights on screen. Once m_entering is
    // set, a blank id goes on to the logic call as well.
    if (!m_entering && (typedId.isEmpty() || typedId == m_current)) {
        startNewOperator();
        return false;
    }
    QString password;
    if (!typedPassword(password))
        return false;
    const OperatorRecord r = record();
    const QStringList barred = barredUnits();
    const QStringList denied = deniedCommands();
    if (!run([&] { CreateOperatorWithRights(db(), session(), r, password, barred, denied); }))
        return false;
    m_entering = false;
    // Selecting the new operator replaces what was typed with the stored record and rights.
    reloadOperators(r.userid.trimmed());
    inform(QStringLiteral("操作员已添加。"));
    return true;
}

// Sends the record alone. A typed password and unsaved ticks are not part of it, and the reload
// afterwards replaces them with what is stored.
bool TFrm_user::modifyOperator()
{
    if (refusedAsReadOnly())
        return false;
    const OperatorRecord r = record();
    if (!run([&] { ModifyOperator(db(), session(), r); }))
        return false;
    reloadOperators(r.userid.trimmed());
    inform(QStringLiteral("操作员已修改。"));
    return true;
}

bool TFrm_user::deleteOperator()
{
    if (refusedAsReadOnly())
        return false;
    // The id comes from the edit, not from m_current, so the question names exactly the id that
    // will be deleted.
    const QString userid = m_userId->text().trimmed();
    if (userid.isEmpty()) {
        inform(QStringLiteral("请先选择操作员！"));
        return false;
    }
    // Both values go into one arg call: with two chained calls, a "%1" or "%2" inside the first
    // value would be taken for a placeholder.
    const QString question = QStringLiteral("将删除操作员“%1 %2”及其权限，确定吗？").arg(userid, m_name->text().trimmed());
    if (!confirm(ui::Question::Remove, question))
        return false;
    if (!run([&] { DeleteOperator(db(), session(), userid); }))
        return false;
    reloadOperators(QString());
    inform(QStringLiteral("操作员已删除。"));
    return true;
}

bool TFrm_user::setPassword()
{
    QString password;
    // The read-only test comes first, so someone who may not change passwords gets that notice and
    // not the one about differing entries.
    if (refusedAsReadOnly() || !typedPassword(password))
        return false;
    const QString userid = m_userId->text().trimmed();
    if (!run([&] { SetOperatorPassword(db(), session(), userid, password); }))
        return false;
    // No reload follows, as the list shows no password, so the edits are cleared here and the
    // typed data is marked as dealt with.
    m_password->clear();
    m_password2->clear();
    typedDataSaved();
    inform(QStringLiteral("密码已设置。"));
    return true;
}

// Returns each unchecked unit, also those below another unchecked one: 01 barred together with
// 0101 and 0102 gives three codes. The bars without a place in the tree follow.
QStringList TFrm_user::barredUnits() const
{
    QStringList listed;
    QStringList unchecked;
    for (int i = 0; i < m_units->topLevelItemCount(); ++i)
        collectUnits(m_units->topLevelItem(i), listed, unchecked);
    return unchecked + m_unlistedBarred;
}

QStringList TFrm_user::deniedCommands() const
{
    QStringList denied;
    for (int i = 0; i < m_commands->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_commands->topLevelItem(i);
        // A disabled row is passed over: it is the administrator's locked command, or the page has
        // no operator.
        if (item->checkState(0) == Qt::Checked && !item->isDisabled())
            denied << item->data(0, kCommandNameRole).toString();
    }
    return denied + m_unlistedDenied;
}

bool TFrm_user::saveRights()
{
    if (refusedAsReadOnly())
        return false;
    // a new operator typed after "新增" is added with the rights ticked for him, as a second "新增" does
    if (m_current.isEmpty() && m_entering && !m_userId->text().trimmed().isEmpty())
        return addOperator();
    if (m_current.isEmpty()) {
        inform(QStringLiteral("请先选择操作员！"));
        return false;
    }
    // The rights go to m_current, the operator they were loaded for, even if the id edit has been
    // typed over since.
    const QStringList barred = barredUnits();
    const QStringList denied = deniedCommands();
    if (!run([&] { SetOperatorRights(db(), session(), m_current, barred, denied); }))
        return false;
    // Reads the rights back, so the marks and the denials set aside match what is now stored.
    showRights(m_current);
    inform(QStringLiteral("权限已保存。"));
    return true;
}

bool TFrm_user::rebuildUnits()
{
    if (refusedAsReadOnly())
        return false;
    if (m_current.isEmpty()) {
        inform(QStringLiteral("请先选择操作员！"));
        return false;
    }
    // Nothing is redrawn afterwards: the tree on the page is the acting operator's, filled once by
    // fillUnitChoices, not the stored tree of m_current.
    if (!run([&] { RebuildUnitTree(db(), session(), m_current); }))
        return false;
    inform(QStringLiteral("单位重建完成。"));
    return true;
}

}  // namespace quorin::admin

#include "moc_Frm_user.cpp"
