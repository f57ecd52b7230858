/*
 * Runs the entry cycle for records that belong to a building. Typing in a search field fills a
 * list, choosing a row goes through rowChosen to pickHouse or loadRecord, and save checks, asks,
 * writes and clears. m_mode decides at each stage whether buildings or records are meant, and the
 * derived form supplies the queries, loading, clearing and save steps through virtual methods. The
 * record grid and model may be the same objects as the building ones, so code here must work in
 * both arrangements.
 */
#include "assets/buildings/forms/HouseRecordForm.h"

#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "ui/forms/TabOrder.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"
#include "core/util/Text.h"

namespace quorin::buildings {

namespace {

// Serves both the radio button captions and the mode text in the status bar.
QString houseRecordModeText(HouseRecordForm::Mode mode)
{
    switch (mode) {
    case HouseRecordForm::Mode::New:
        return QStringLiteral("新增记录");
    case HouseRecordForm::Mode::Delete:
        return QStringLiteral("删除记录");
    case HouseRecordForm::Mode::Modify:
        return QStringLiteral("修改记录");
    }
    return {};
}

}  // namespace

HouseRecordForm::HouseRecordForm(const ui::FormContext &context, const Frame &frame, QWidget *parent)
    : ui::Form(context, parent), m_frame(frame)
{
    setObjectName(frame.formName);
    setWindowTitle(frame.caption);
    build();
    // what is typed into the record's fields is asked about before Escape drops it; the search
    // fields only find a building
    trackTypedData();
    ignoreTypedInput(housecode);
    ignoreTypedInput(housename);
    // The operator's name is read again from the session each time, so panel 1 does not stay at
    // the value build found.
    ui::RefreshWhenShownOrActivated(this, [this] {
        refreshChoosers();
        if (m_panels.size() > 1)
            m_panels.at(1)->setText(session().CurUserName);
    });
}

void HouseRecordForm::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    outer->addLayout(body, 1);

    // left: the search fields above the lists
    auto *left = new QVBoxLayout;
    auto *searchBox = new QGroupBox(QStringLiteral("请输入要定位的房屋："), this);
    searchBox->setObjectName(QStringLiteral("GroupBox1"));
    auto *searchLayout = new QGridLayout(searchBox);
    housecode = ui::NamedLineEdit("housecode", searchBox);
    housename = ui::NamedLineEdit("housename", searchBox);
    searchLayout->addWidget(new QLabel(QStringLiteral("房屋编号："), searchBox), 0, 0);
    searchLayout->addWidget(housecode, 0, 1);
    searchLayout->addWidget(new QLabel(QStringLiteral("房屋名称："), searchBox), 1, 0);
    searchLayout->addWidget(housename, 1, 1);
    left->addWidget(searchBox);
    // This is the name pickHouse gives when it refuses a building, so the refusal leads back to
    // this field.
    bindField(QStringLiteral("housecode"), housecode);
    // textEdited is emitted for the operator's typing only. holdPicked and unpick also change
    // these texts, and with textChanged they would start searches of their own.
    connect(housecode, &QLineEdit::textEdited, this, [this](const QString &text) { search(RecordHouseSearch::Code, text); });
    connect(housename, &QLineEdit::textEdited, this, [this](const QString &text) { search(RecordHouseSearch::Name, text); });

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_houseModel = new ui::SqlGridModel(DBGrid1);
    DBGrid1->setModel(m_houseModel);
    connectPicks(DBGrid1);
    // With one grid for both purposes the two captions tables are merged, and recordList and
    // m_recordModel become second names for the building grid and model. A column found in both
    // tables gets the record title, since the later insert replaces the earlier value.
    if (m_frame.recordListName.isEmpty()) {
        QHash<QString, QString> captions = m_frame.houseColumns;
        captions.insert(m_frame.recordColumns);
        m_houseModel->setCaptions(captions);
        recordList = DBGrid1;
        m_recordModel = m_houseModel;
        left->addWidget(DBGrid1, 1);
    } else {
        m_houseModel->setCaptions(m_frame.houseColumns);
        // Page 0 is the building list and page 1 the record list, bare or inside its box. showList
        // selects by these numbers, so the order of the addWidget calls matters.
        m_lists = new QStackedWidget(this);
        DBGrid1->setParent(m_lists);
        m_lists->addWidget(DBGrid1);
        recordList = new ui::DataGrid(m_lists);
        recordList->setObjectName(m_frame.recordListName);
        m_recordModel = new ui::SqlGridModel(recordList);
        m_recordModel->setCaptions(m_frame.recordColumns);
        recordList->setModel(m_recordModel);
        connectPicks(recordList);
        if (m_frame.recordBoxTitle.isEmpty()) {
            m_lists->addWidget(recordList);
        } else {
            m_recordBox = new QGroupBox(m_frame.recordBoxTitle, m_lists);
            m_recordBox->setObjectName(QStringLiteral("GroupBox2"));
            auto *boxLayout = new QVBoxLayout(m_recordBox);
            recordList->setParent(m_recordBox);
            boxLayout->addWidget(recordList);
            m_lists->addWidget(m_recordBox);
        }
        left->addWidget(m_lists, 1);
    }
    // The id is hidden from the operator but stays in the model, where pickHouse reads it.
    for (ui::DataGrid *grid : {DBGrid1, recordList})
        grid->setColumnVisible(QStringLiteral("id"), false);
    recordList->setColumnVisible(QStringLiteral("dwbm"), false);
    setMainList(DBGrid1);
    body->addLayout(left, 1);

    m_centre = new QVBoxLayout;
    body->addLayout(m_centre, 2);

    auto *commandPanel = new QWidget(this);
    commandPanel->setObjectName(QStringLiteral("Panel1"));
    auto *commands = new QVBoxLayout(commandPanel);
    auto *modes = new QButtonGroup(this);
    const char *radioNames[] = {"RadioButton1", "RadioButton2", "RadioButton3"};
    int i = 0;
    // The modes are listed in the order of the enum, so the value of a mode is also its index in
    // m_radios; setMode relies on that.
    for (Mode mode : {Mode::New, Mode::Delete, Mode::Modify}) {
        auto *radio = new QRadioButton(houseRecordModeText(mode), commandPanel);
        radio->setObjectName(QString::fromLatin1(radioNames[i]));
        modes->addButton(radio);
        commands->addWidget(radio);
        m_radios[i++] = radio;
        // A click on the button that is already checked arrives here too, so choosing the current
        // mode again clears the form.
        connect(radio, &QRadioButton::clicked, this, [this, mode] { setMode(mode); });
    }
    // setChecked does not emit clicked, so setMode does not run here. It would reach clearFields,
    // which is pure virtual while this constructor is running.
    m_radios[0]->setChecked(true);
    QPushButton *clear = ui::CommandButton(QStringLiteral("SpeedButton2"), QStringLiteral("清 屏"), commandPanel);
    QPushButton *saveButton = ui::CommandButton(QStringLiteral("SpeedButton3"), QStringLiteral("保 存"), commandPanel);
    QPushButton *exit = ui::CommandButton(QStringLiteral("SpeedButton6"), QStringLiteral("退 出"), commandPanel);
    connect(clear, &QPushButton::clicked, this, &HouseRecordForm::clearScreen);
    connect(saveButton, &QPushButton::clicked, this, &HouseRecordForm::save);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    commands->addWidget(clear);
    commands->addWidget(saveButton);
    commands->addStretch(1);
    commands->addWidget(exit);
    body->addWidget(commandPanel);

    for (const QString &line : {QStringLiteral("1.首先请选择您要进行的操作：新增、删除、修改；窗体打开，即为新增状态。"),
                                m_frame.guidance}) {
        auto *label = new QLabel(line, this);
        label->setWordWrap(true);
        outer->addWidget(label);
    }

    auto *bar = new QStatusBar(this);
    bar->setObjectName(m_frame.statusBarName);
    bar->setSizeGripEnabled(false);
    // The positions are fixed: the activation handler rewrites panel 1 and setMode rewrites panel
    // 5.
    for (const QString &text : {QStringLiteral("录入员"), session().CurUserName, m_frame.dateCaption, TodayText(),
                                QStringLiteral("当前状态"), houseRecordModeText(Mode::New)}) {
        auto *panel = new QLabel(text, bar);
        bar->addWidget(panel);
        m_panels << panel;
    }
    outer->addWidget(bar);
    showList();
}

// Example: with row 0 current, a click on row 3 first moves there, which picks row 3 and stores 3
// in m_movedToRow; the clicked signal then finds the same number and does nothing. A second click
// on row 3 finds -1 and picks it again.
void HouseRecordForm::connectPicks(ui::DataGrid *grid)
{
    // Moving to a row picks it; a click picks the row that is already current (the first row
    // after a search) and is skipped right after the move it made.
    connect(grid, &ui::DataGrid::currentRowChanged, this, [this, grid](int row) {
        // Filling or closing a list can move the current row without the operator, and that must
        // not count as a pick. A negative row means that there is no current row.
        if (m_fillingList || row < 0)
            return;
        m_movedToRow = row;
        rowChosen(grid, row);
    });
    connect(grid, &QAbstractItemView::clicked, this, [this, grid](const QModelIndex &index) {
        const int moved = m_movedToRow;
        m_movedToRow = -1;
        if (index.isValid() && index.row() != moved)
            rowChosen(grid, index.row());
    });
}

// Decides by mode, not only by grid, because DBGrid1 may serve as both lists. In the new mode only
// the building list reacts; in the other modes only an open record list with that row does.
void HouseRecordForm::rowChosen(ui::DataGrid *grid, int row)
{
    if (m_mode == Mode::New) {
        if (grid == DBGrid1)
            pickHouse(row);
    } else if (grid == recordList && m_recordModel->isOpen() && row < m_recordModel->rowCount()) {
        // Loading changes the fields, so the typed-data mark is reset afterwards; otherwise Escape
        // would ask about values that came from the record.
        if (loadRecord(row))
            typedDataSaved();
    }
}

// Each field takes two grid columns, label then input. With perRow 2, the field at index 3 lands
// in row 1, columns 2 and 3. It needs m_centre, which build creates, so a derived form can call it
// from its own constructor.
void HouseRecordForm::setFields(QWidget *fields, const QList<LabelledField> &labelled, int perRow)
{
    auto *grid = new QGridLayout(fields);
    for (int i = 0; i < labelled.size(); ++i) {
        const LabelledField &f = labelled.at(i);
        grid->addWidget(new QLabel(f.label, fields), i / perRow, (i % perRow) * 2);
        grid->addWidget(f.widget, i / perRow, (i % perRow) * 2 + 1);
        bindField(f.column, f.widget);
    }
    // Rounds the number of rows up: 5 fields at 2 per row give (5 + 1) / 2 = 3, so the empty row 3
    // below rows 0 to 2 takes the spare height.
    grid->setRowStretch(int(labelled.size() + perRow - 1) / perRow, 1);
    m_centre->addWidget(fields);
    // The search covers nested children as well, so inputs inside a composite widget also get the
    // Enter handling.
    for (QWidget *input : fields->findChildren<QWidget *>()) {
        if (qobject_cast<QLineEdit *>(input) || qobject_cast<QAbstractSpinBox *>(input) || qobject_cast<QComboBox *>(input))
            input->installEventFilter(this);
    }
}

// The key press is consumed, because a dialog would otherwise answer Enter by pressing its default
// button.
bool HouseRecordForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::FocusNextInput(focusWidget());
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

// m_mode is set first because showList reads it. Checking the radio button matters for callers
// other than the button itself, and as it emits no clicked signal it does not lead back here.
void HouseRecordForm::setMode(Mode mode)
{
    m_mode = mode;
    m_radios[static_cast<int>(mode)]->setChecked(true);
    clearScreen();
    closeLists();
    showList();
    m_panels.at(5)->setText(mode == Mode::New ? m_frame.newModeText : houseRecordModeText(mode));
}

void HouseRecordForm::showList()
{
    // Without a stack one grid shows both kinds of list and there is nothing to switch.
    if (m_lists)
        m_lists->setCurrentIndex(m_mode == Mode::New ? 0 : 1);
}

// The mark for typed data is reset last, so that emptying the fields does not itself count as
// input.
void HouseRecordForm::clearScreen()
{
    clearFields();
    unpick();
    typedDataSaved();
}

// Enabling the search fields is what ends the pick, since isPicked looks at nothing else; m_house
// has to be dropped along with it.
void HouseRecordForm::unpick()
{
    m_house.reset();
    housecode->clear();
    housename->clear();
    housecode->setEnabled(true);
    housename->setEnabled(true);
}

// unpick and holdPicked switch both search fields together, so asking one is enough.
bool HouseRecordForm::isPicked() const
{
    return !housecode->isEnabled();
}

// Leaves m_house alone. For a loaded record it stays empty, as only pickHouse fills it and a
// change of mode resets it.
void HouseRecordForm::holdPicked(const QString &code, const QString &name)
{
    housecode->setText(code);
    housename->setText(name);
    housecode->setEnabled(false);
    housename->setEnabled(false);
}

void HouseRecordForm::search(RecordHouseSearch by, const QString &text)
{
    if (isPicked())
        return;
    const bool houses = m_mode == Mode::New;
    const ListQuery query = houses ? houseSearch(by, text) : recordSearch(by, text);
    ui::SqlGridModel *model = houses ? m_houseModel : m_recordModel;
    // The flag keeps connectPicks from picking a row while the model is refilled. The result of
    // run is not tested, so the flag is lowered after a failed query as well.
    m_fillingList = true;
    run([&] { model->setQuery(db(), query.sql, query.params); });
    m_fillingList = false;
}

// Guarded like search, since closing a model can also change the current row.
void HouseRecordForm::closeLists()
{
    m_fillingList = true;
    m_houseModel->close();
    m_recordModel->close();
    m_fillingList = false;
}

void HouseRecordForm::pickHouse(int row)
{
    if (!m_houseModel->isOpen() || row >= m_houseModel->rowCount())
        return;
    std::optional<PickedHouse> house;
    const int id = m_houseModel->rawValue(row, QStringLiteral("id")).toInt();
    // another building of the list replaces the one picked: the record goes where the operator
    // clicked last, and what was typed for it stays
    if (m_house && m_house->id == id)
        return;
    // The building is read afresh by its id, as the list may be older than the data. Until this
    // succeeds the earlier pick stays in place, so a failed read or a refusal does not lose it.
    if (!run([&] { house = ReadPickedHouse(db(), unitScope(), id); }))
        return;
    if (!house) {
        refuse(QStringLiteral("该房屋已不存在或已经处置，请重新定位！"), QStringLiteral("housecode"));
        return;
    }
    // housePicked comes last, so an override already finds pickedHouse() and the search fields
    // set.
    m_house = house;
    holdPicked(house->code, house->name);
    housePicked(*house);
}

QVariant HouseRecordForm::recordValue(int row, const QString &field) const
{
    return m_recordModel->rawValue(row, field);
}

// The texts are indexed by the mode's value: Delete is 1 and takes the second question and the
// second message. Both functions in the steps must be set, as calling an empty std::function
// throws.
void HouseRecordForm::save()
{
    static const QString questions[] = {QStringLiteral("要增加该记录吗？"), QStringLiteral("要删除该记录吗？"),
                                        QStringLiteral("要修改该记录吗？")};
    static const QString done[] = {QStringLiteral("保存成功!"), QStringLiteral("删除成功!"), QStringLiteral("修改成功!")};
    const SaveSteps steps = saveSteps(m_mode);
    const ui::Question kind = m_mode == Mode::Delete ? ui::Question::Remove : ui::Question::Change;
    // The order is check, question, write, and the first one that fails or is declined ends the
    // save with the fields untouched, so the operator can correct and save again.
    if (!run(steps.check) || !confirm(kind, questions[static_cast<int>(m_mode)]) || !run(steps.write))
        return;
    clearScreen();
    inform(done[static_cast<int>(m_mode)]);
    // The kept list lets the operator pick the next building without a new search; after a
    // deletion or a change the listed rows could be out of date.
    if (m_mode == Mode::New && m_frame.keepHouseListAfterInsert)
        return;
    closeLists();
}

// A panel number outside the bar gives an empty string.
QString HouseRecordForm::statusText(int panel) const
{
    return panel >= 0 && panel < m_panels.size() ? m_panels.at(panel)->text() : QString();
}

}  // namespace quorin::buildings

#include "moc_HouseRecordForm.cpp"
