/*
 * Fills the HouseRecordForm frame for rooms: its texts and columns, the input fields, the
 * searches, and the steps that check and write a room. Loading a record reads the room from the
 * database, shows it in the fields and keeps the row read in m_room. On saving, saveSteps() hands
 * the frame a check and a write; a new room is made from the picked house and the typed entry,
 * while change and deletion work on m_room. clearFields() empties m_room, so a room must be loaded
 * again before it can be changed or deleted.
 */
#include "assets/buildings/forms/Frm_fwfj.h"

#include <QComboBox>
#include "ui/forms/DateInput.h"
#include <QLineEdit>
#include <QSpinBox>

#include "assets/buildings/logic/HouseCodeLists.h"
#include "assets/common/logic/CodeLists.h"
#include "core/data/DataModule.h"
#include "core/data/FieldChecks.h"
#include "ui/forms/Widgets.h"

namespace quorin::buildings {

namespace {

// Runs before the form exists, because the constructor passes its result to the base class, so it
// must not depend on members of the form.
HouseRecordForm::Frame roomFrame()
{
    HouseRecordForm::Frame f;
    f.formName = QStringLiteral("Frm_fwfj");
    f.caption = QStringLiteral("房屋房间管理");
    f.statusBarName = QStringLiteral("StB_fwfj");
    f.dateCaption = QStringLiteral("登记日期");
    f.newModeText = QStringLiteral("新增记录");
    f.guidance = QStringLiteral("2.(1)新增：先定位设备，输入新增房间数据；(2)删除/修改：在左列表中单击选择要删除/修改的记录；(3)保存结果。");
    f.houseColumns = {{QStringLiteral("code"), QStringLiteral("房屋编号")}, {QStringLiteral("name"), QStringLiteral("房屋名称")}};
    // loadRecord() reads housecode and roomcode back from the chosen row under these names, and
    // dwbm too, which has no caption here; a renamed column must be changed there as well.
    f.recordColumns = {{QStringLiteral("housecode"), QStringLiteral("房屋编号")},
                       {QStringLiteral("roomcode"), QStringLiteral("房间编号")},
                       {QStringLiteral("housename"), QStringLiteral("房屋名称")},
                       {QStringLiteral("office_2"), QStringLiteral("二级部门")}};
    f.recordListName = QStringLiteral("DBGrid2");
    // the next room of the same building is entered by picking the building again
    f.keepHouseListAfterInsert = true;
    return f;
}

}  // namespace

TFrm_fwfj::TFrm_fwfj(const ui::FormContext &context, QWidget *parent) : HouseRecordForm(context, roomFrame(), parent)
{
    // The fields must exist before clearFields() runs, since it uses their pointers without a
    // check.
    buildFields();
    clearFields();
}

void TFrm_fwfj::buildFields()
{
    auto *fields = new QWidget(this);
    roomcode = ui::NamedLineEdit("roomcode", fields);
    use = ui::NamedComboBox("use", fields);
    XZ = ui::NamedComboBox("XZ", fields);
    zw = new QSpinBox(fields);
    zw->setObjectName(QStringLiteral("zw"));
    // A QSpinBox starts with the range 0 to 99 and clamps to it, so without this line a stored 120
    // would be shown, and saved again, as 99.
    zw->setRange(int(kIntegerMin), int(kIntegerMax));
    usedate = ui::NamedDateInput("usedate", fields, QStringLiteral("使用日期"));
    // Only the starting value: clearFields() does not touch this date, so the date of the last
    // room stays for the next entry.
    ui::SetDateText(usedate, QStringLiteral("1999-10-24"));
    hx = ui::NamedComboBox("hx", fields);
    buildarea = ui::NamedLineEdit("buildarea", fields);
    usearea = ui::NamedLineEdit("usearea", fields);
    office = ui::NamedComboBox("office", fields);
    username = ui::NamedLineEdit("username", fields);
    Eabstract = ui::NamedLineEdit("Eabstract", fields);
    office2 = ui::NamedLineEdit("office2", fields);
    office2->hide();

    // The third item is the column the input stands for, which is not always the widget's name:
    // use stands for uses and Eabstract for abstract. office2 is left out because it is only shown
    // from the loaded row and never typed.
    setFields(fields,
              {{QStringLiteral("房间编号："), roomcode, QStringLiteral("roomcode")},
               {QStringLiteral("用    途："), use, QStringLiteral("uses")},
               {QStringLiteral("房间性质："), XZ, QStringLiteral("xz")},
               {QStringLiteral("病床数："), zw, QStringLiteral("zw")},
               {QStringLiteral("使用日期："), usedate, QStringLiteral("usedate")},
               {QStringLiteral("房间户型："), hx, QStringLiteral("hx")},
               {QStringLiteral("建筑面积："), buildarea, QStringLiteral("buildarea")},
               {QStringLiteral("使用面积："), usearea, QStringLiteral("usearea")},
               {QStringLiteral("使用部门："), office, QStringLiteral("office")},
               {QStringLiteral("使 用 者："), username, QStringLiteral("username")},
               {QStringLiteral("摘    要："), Eabstract, QStringLiteral("abstract")}},
              1);
}

void TFrm_fwfj::refreshChoosers()
{
    QStringList departments;
    try {
        for (const Department &d : CurrentUnitDepartments(db(), unitScope()))
            departments << d.name;
    } catch (const db::DbError &) {
        departments.clear();   // the chooser then only takes typed text
    }
    ui::FillChooser(office, departments);
    ui::FillChooser(use, HouseChooserNames(db(), HouseCodeList::RoomUse));
    ui::FillChooser(XZ, assets::CodeListChoices(db(), QStringLiteral("房间性质"), assets::CodeListOrder::Stored));
    ui::FillChooser(hx, assets::CodeListChoices(db(), QStringLiteral("房间户型"), assets::CodeListOrder::Stored));
}

ListQuery TFrm_fwfj::houseSearch(RecordHouseSearch by, const QString &text) const
{
    return LiveHouseSearch(unitScope(), by, text);
}

ListQuery TFrm_fwfj::recordSearch(RecordHouseSearch by, const QString &text) const
{
    return RoomSearch(unitScope(), by, text);
}

void TFrm_fwfj::clearFields()
{
    for (QLineEdit *e : {roomcode, buildarea, usearea, username, Eabstract, office2})
        e->clear();
    for (QComboBox *c : {use, office, hx, XZ})
        c->setCurrentText(QString());
    zw->setValue(0);
    // The room code can be typed for a new room only; in the other modes it tells which stored
    // room is being worked on.
    roomcode->setEnabled(mode() == Mode::New);
    m_room.reset();
}

bool TFrm_fwfj::loadRecord(int row)
{
    std::optional<QVariantMap> room;
    // The room is looked up by house code, room code and dwbm together. A failed read and a room
    // that is gone both return before any field is touched, so the form keeps what it showed.
    if (!run([&] {
            room = ReadRoom(db(), unitScope(), recordValue(row, QStringLiteral("housecode")).toString(),
                            recordValue(row, QStringLiteral("roomcode")).toString(), recordValue(row, QStringLiteral("dwbm")));
        }))
        return false;
    if (!room)
        return false;
    const RoomEntry e = RoomEntryOf(*room);
    holdPicked(room->value(QStringLiteral("housecode")).toString(), room->value(QStringLiteral("housename")).toString());
    roomcode->setText(e.roomcode);
    office2->setText(room->value(QStringLiteral("office_2")).toString());
    use->setCurrentText(e.uses);
    office->setCurrentText(e.office);
    username->setText(e.username);
    buildarea->setText(e.buildarea);
    usearea->setText(e.usearea);
    ui::SetDateText(usedate, e.usedate);
    Eabstract->setText(e.abstract);
    hx->setCurrentText(e.hx);
    XZ->setCurrentText(e.xz);
    zw->setValue(e.zw);
    // The whole row is kept, not just the entry shown, as the checks and writes of change and
    // deletion take it. It is set last, after the fields are filled.
    m_room = room;
    return true;
}

RoomEntry TFrm_fwfj::typedEntry() const
{
    // The values are matched to the members of RoomEntry by position. Many of them are plain
    // texts, so two swapped here would still compile and end up in each other's columns.
    return {roomcode->text(),       use->currentText(),    XZ->currentText(),      zw->value(),
            ui::DateText(usedate), hx->currentText(),     buildarea->text(),      usearea->text(),
            office->currentText(), username->text(),      Eabstract->text()};
}

HouseRecordForm::SaveSteps TFrm_fwfj::saveSteps(Mode mode)
{
    // The entry is copied into the steps, so check and write see the same values; pickedHouse()
    // and m_room are read only when a step runs.
    const RoomEntry e = typedEntry();
    switch (mode) {
    case Mode::New:
        return {[this, e] { CheckNewRoom(db(), unitScope(), pickedHouse(), e); }, [this, e] { AddRoom(db(), session(), unitScope(), pickedHouse(), e); }};
    case Mode::Delete:
        return {[this] { CheckRoomDeletion(m_room); }, [this] { DeleteRoom(db(), unitScope(), m_room); }};
    case Mode::Modify:
        break;
    }
    return {[this, e] { CheckRoomChange(m_room, e); }, [this, e] { ModifyRoom(db(), unitScope(), m_room, e); }};
}

}  // namespace quorin::buildings

#include "moc_Frm_fwfj.cpp"
