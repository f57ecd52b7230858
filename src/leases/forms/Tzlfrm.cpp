/*
 * Lets a clerk browse, add, change and delete the lessee contacts of the units within reach and
 * preview the listed ones as a table. The unit highlighted on the left sets m_unitCode and reloads
 * the list; a double click copies a listed contact into the fields; save() hands the fields, the
 * current contact and m_unitCode to AddContact, ModifyContact or DeleteContact, as the mode
 * buttons say. m_contacts is the shared state: the grid shows it row for row, so a grid row number
 * is also an index into it. Loading and saving go through run(), and a false result leaves list
 * and fields as they were.
 */
#include "leases/forms/Tzlfrm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "leases/logic/Contacts.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/RowsGridModel.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::leases {

namespace {

using namespace Qt::StringLiterals;

// The fields as the form lays them out: the column, its label and its object name.
struct ContactInput {
    const char *column;
    const char16_t *label;
    const char *objectName;
};

// The position in this table, counted from 0, decides the place on the form. Each column that
// ContactColumns() returns needs an entry here, since contactChosen() and fields() look its edit
// up in m_edits and use the pointer unchecked.
constexpr ContactInput kInputs[] = {
    {"dw", u"单    位", "Edit1"},       {"name", u"法定代表人", "Edit2"}, {"xb", u"性    别", "Edit3"},
    {"yb", u"邮    编", "Edit4"},       {"phone", u"电    话", "Edit5"}, {"call", u"身 份 证", "Edit6"},
    {"sj", u"手    机", "Edit7"},       {"email", u"电子信箱", "Edit8"}, {"wz", u"网    址", "Edit9"},
    {"zh", u"帐    号", "Edit10"},      {"czf", u"承 租 方", "Edit11"},  {"address", u"地    址", "Memo1"},
};

// Enter in one of these moves on to the next, as the clerk fills the card.
constexpr const char *kEnterChain[][2] = {{"name", "xb"},   {"yb", "phone"}, {"phone", "call"}, {"call", "sj"},
                                          {"sj", "email"},  {"email", "wz"}, {"wz", "zh"},      {"zh", "address"}};

}  // namespace

// The order of the steps matters: the inputs must exist before the Enter chain looks them up by
// column, and DBGrid1 needs its model before listContacts() fills it.
Tzlfrm::Tzlfrm(const ui::FormContext &context, QWidget *parent)
    : ui::Form(context, parent)
{
    setObjectName(u"zlfrm"_s);
    setWindowTitle(u"设置承租客户联系资料"_s);

    // left: the unit list
    auto *side = new QTabWidget(this);
    side->setObjectName(u"PageControl1"_s);
    auto *treePage = new QWidget(side);
    auto *treeLayout = new QVBoxLayout(treePage);
    m_units = new ui::UnitListPanel(db(), session(), treePage);
    m_units->upButton()->setObjectName(u"BitBtn6"_s);
    m_units->downButton()->setObjectName(u"BitBtn7"_s);
    m_units->grid()->setObjectName(u"DBGrid3"_s);
    m_units->model()->setCaption(u"a1"_s, u"单位名称"_s);
    // the name column within the pane, so that its centred title is seen beside the serials
    m_units->grid()->setColumnWidth(u"a1"_s, 180);
    treeLayout->addWidget(m_units, 1);
    side->addTab(treePage, u"树形结构"_s);

    // right: the mode, the fields, the buttons and the contacts
    auto *right = new QVBoxLayout;
    auto *modes = new QHBoxLayout;
    RadioButton1 = new QRadioButton(u"增加"_s, this);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    RadioButton2 = new QRadioButton(u"修改"_s, this);
    RadioButton2->setObjectName(u"RadioButton2"_s);
    RadioButton3 = new QRadioButton(u"删除"_s, this);
    RadioButton3->setObjectName(u"RadioButton3"_s);
    // Adding is the opening mode, so a double click or Enter in the list accepts the form until
    // another mode is chosen.
    RadioButton1->setChecked(true);
    for (QRadioButton *b : {RadioButton1, RadioButton2, RadioButton3})
        modes->addWidget(b);
    modes->addStretch(1);
    right->addLayout(modes);

    auto *fieldsBox = new QWidget(this);
    auto *grid = new QGridLayout(fieldsBox);
    grid->setContentsMargins(0, 0, 0, 0);
    int at = 0;
    for (const ContactInput &input : kInputs) {
        const QString column = QString::fromLatin1(input.column);
        QWidget *widget = nullptr;
        if (column == u"xb"_s) {
            Edit3 = ui::NamedChoiceBox(input.objectName, fieldsBox, {u"女"_s, u"男"_s});
            widget = Edit3;
        } else if (column == u"address"_s) {
            Memo1 = new QPlainTextEdit(fieldsBox);
            Memo1->setObjectName(QString::fromLatin1(input.objectName));
            // four lines; the contact list below takes the rest of the room
            Memo1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
            Memo1->setMinimumHeight(Memo1->fontMetrics().lineSpacing() * 4 + 8);
            widget = Memo1;
        } else {
            QLineEdit *edit = ui::NamedLineEdit(input.objectName, fieldsBox);
            // The limit comes from the same table that CheckedFields() uses on saving, so form and
            // check agree: yb stops at 6 characters. A length of 0 leaves Qt's own limit in place.
            if (const int length = ContactFieldLength(column); length > 0)
                edit->setMaxLength(length);
            // xb and address have no entry in m_edits, so code that walks the columns must turn to
            // Edit3 and Memo1 for those two.
            m_edits.insert(column, edit);
            widget = edit;
        }
        auto *label = new QLabel(QString::fromUtf16(input.label), fieldsBox);
        label->setBuddy(widget);
        // Labels stand in grid columns 0 and 2, inputs in 1 and 3. sj, at 6, goes to row 3 on the
        // left and email, at 7, to row 3 on the right. address, at 11, would share row 5 with czf;
        // (11 + 1) / 2 gives it row 6 to itself, where its box spans three columns.
        const int row = column == u"address"_s ? (at + 1) / 2 : at / 2;
        const int col = column == u"address"_s ? 0 : (at % 2) * 2;
        grid->addWidget(label, row, col);
        grid->addWidget(widget, row, col + 1, 1, column == u"address"_s ? 3 : 1);
        ++at;
    }
    Edit1 = m_edits.value(u"dw"_s);
    // The unit's name is not typed but set from the chosen unit or a loaded contact. A disabled
    // edit still yields its text, so fields() includes it as dw.
    Edit1->setEnabled(false);
    right->addWidget(fieldsBox);

    auto *buttons = new QHBoxLayout;
    QPushButton *clear = ui::CommandButton(u"Button1"_s, u"清屏"_s, this);
    QPushButton *saveButton = ui::CommandButton(u"Button2"_s, u"保存"_s, this);
    QPushButton *previewButton = ui::CommandButton(u"Button4"_s, u"预览"_s, this);
    QPushButton *quit = ui::CommandButton(u"Button3"_s, u"退出"_s, this);
    buttons->addStretch(1);
    for (QPushButton *b : {clear, saveButton, previewButton, quit})
        buttons->addWidget(b);
    right->addLayout(buttons);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_contactsModel = new ui::RowsGridModel(DBGrid1);
    m_contactsModel->setCaptions({{u"dw"_s, u"单位"_s}, {u"name"_s, u"法定代表人"_s}});
    DBGrid1->setModel(m_contactsModel);
    // Key presses then pass through eventFilter() before the grid acts on them.
    DBGrid1->installEventFilter(this);
    right->addWidget(DBGrid1, 1);
    setMainList(DBGrid1);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(side, 1);
    layout->addLayout(right, 2);

    for (const auto &step : kEnterChain) {
        // The first column of a step must be one of the line edits in m_edits. xb is a choice box
        // without returnPressed, so the chain stops there and starts anew at yb.
        QLineEdit *from = m_edits.value(QString::fromLatin1(step[0]));
        const QString to = QString::fromLatin1(step[1]);
        QWidget *next = to == u"xb"_s ? static_cast<QWidget *>(Edit3)
                        : to == u"address"_s ? static_cast<QWidget *>(Memo1)
                                             : m_edits.value(to);
        connect(from, &QLineEdit::returnPressed, next, [next] { next->setFocus(); });
    }

    // choosing to change or delete lists every contact again
    for (QRadioButton *mode : {RadioButton2, RadioButton3})
        connect(mode, &QRadioButton::toggled, this, [this](bool on) {
            // toggled also fires for the button being switched off; without this test, going from
            // "修改" to "删除" would list twice.
            if (on)
                listContacts({});
        });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &Tzlfrm::contactChosen);
    connect(clear, &QPushButton::clicked, this, &Tzlfrm::clearFields);
    connect(saveButton, &QPushButton::clicked, this, &Tzlfrm::save);
    connect(previewButton, &QPushButton::clicked, this, &Tzlfrm::previewContacts);
    connect(quit, &QPushButton::clicked, this, &Tzlfrm::reject);

    // the list opens on the current unit, which files the contacts until another one is clicked
    run([this] { m_units->openUnit(session().CurUnitCode); });
    // follow() is called only further down, so the first unit does not pass through chooseUnit()
    // and its code and name are set here.
    m_unitCode = session().CurUnitCode;
    Edit1->setText(session().CurUnitName);   // the unit that files the next contact, as a click shows it
    // An empty code lists the contacts of the whole scope, not just those of the current unit.
    listContacts({});
    // the unit highlighted since (a click, the keys, 上级 and 下级) lists its contacts and files the
    // next one, what was typed into the fields asked about first
    m_figures = new ui::UnitFigures(*this);
    m_figures->follow(m_units, {.show = [this](const QString &) { return chooseUnit(); }});
    // Escape or "退出" asks before dropping what was typed into the fields
    trackTypedData(fieldsBox);
}

bool Tzlfrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter does what a double click does while adding. In the other modes the key goes on to
        // the base class.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && RadioButton1->isChecked()) {
            accept();
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void Tzlfrm::listContacts(const QString &unitCode)
{
    // Loaded into a local first: when run() fails, m_contacts and the grid both keep the earlier
    // list and still match.
    QList<QVariantMap> contacts;
    if (!run([&] { contacts = LesseeContacts(db(), session(), unitScopeWithSubunits(), unitCode); }))
        return;
    m_contacts = contacts;
    const QStringList columns = QStringList{u"dw"_s, u"name"_s};
    QList<QVariantList> rows;
    for (const QVariantMap &c : m_contacts)
        rows << QVariantList{c.value(u"dw"_s), c.value(u"name"_s)};
    m_contactsModel->setRows(columns, rows);
    DBGrid1->setColumnWidth(u"dw"_s, 240);
    DBGrid1->setColumnWidth(u"name"_s, 120);
    // Row 0 exists only in a list with contacts. For an empty list currentContact() returns an
    // empty map, which save() and contactChosen() test for.
    if (!rows.isEmpty())
        DBGrid1->setCurrentRow(0);
}

// Serves as the show callback of m_figures. False means that no unit is highlighted; the list and
// m_unitCode then stay with the earlier unit.
bool Tzlfrm::chooseUnit()
{
    const QString code = m_units->currentUnitCode();
    if (code.isEmpty())
        return false;
    m_unitCode = code;
    Edit1->setText(m_units->units().value(u"a1"_s).toString().trimmed());
    listContacts(code);
    return true;
}

void Tzlfrm::contactChosen()
{
    // While adding, choosing a contact closes the form as accepted and loads nothing into the
    // fields.
    if (RadioButton1->isChecked()) {
        accept();
        return;
    }
    const QVariantMap contact = currentContact();
    if (contact.isEmpty())
        return;
    // dw is among the columns, so Edit1 now shows the contact's own dw. m_unitCode is untouched: a
    // changed contact is filed under the unit chosen on the left.
    for (const QString &column : ContactColumns()) {
        const QString text = contact.value(column).toString();
        if (column == u"xb"_s)
            Edit3->setCurrentText(text);
        else if (column == u"address"_s)
            Memo1->setPlainText(text);
        else
            m_edits.value(column)->setText(text);
    }
    // Loaded text is not typed text; without this call, leaving the form would ask about fields
    // the clerk has not edited.
    typedDataSaved();
}

QVariantMap Tzlfrm::currentContact() const
{
    const int row = DBGrid1->currentRow();
    // The range test turns a missing current row, or one beyond the loaded list, into an empty
    // map.
    return row >= 0 && row < m_contacts.size() ? m_contacts.at(row) : QVariantMap();
}

// Collects the inputs under their column names, the keys by which CheckedFields() reads them. The
// texts go out as they stand; checking is left to the save.
QVariantMap Tzlfrm::fields() const
{
    QVariantMap values;
    for (const QString &column : ContactColumns()) {
        if (column == u"xb"_s)
            values.insert(column, Edit3->currentText());
        else if (column == u"address"_s)
            values.insert(column, Memo1->toPlainText());
        else
            values.insert(column, m_edits.value(column)->text());
    }
    return values;
}

void Tzlfrm::save()
{
    const QVariantMap contact = currentContact();
    // "修改" and "删除" with no contact listed change nothing
    if (!RadioButton1->isChecked() && contact.isEmpty())
        return;
    const QVariantMap values = fields();
    // The contact passed on is the row as it was loaded, which lets ModifyContact and
    // DeleteContact refuse when the stored row has changed since.
    const bool done = run([&] {
        const UnitScope scope = unitScopeWithSubunits();
        if (RadioButton1->isChecked())
            AddContact(db(), scope, m_unitCode, values);
        else if (RadioButton2->isChecked())
            ModifyContact(db(), scope, contact, m_unitCode, values);
        else
            DeleteContact(db(), scope, contact);
    });
    // A failed save keeps the fields, so the clerk can correct them and press "保存" again.
    if (!done)
        return;
    // The empty code lists the whole scope again, even if a single unit was listed before.
    listContacts({});
    clearFields();
}

void Tzlfrm::clearFields()
{
    // czf keeps its text, so contacts entered one after another can share it.
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        if (it.key() != u"czf"_s)
            it.value()->clear();
    Edit3->setCurrentIndex(0);
    Memo1->clear();
    typedDataSaved();
}

void Tzlfrm::previewContacts()
{
    // Works from the list as loaded, without a new query, so the table holds the same contacts as
    // the grid.
    preview(ContactsDocument(m_contacts), true);
}

}  // namespace quorin::leases

#include "moc_Tzlfrm.cpp"
