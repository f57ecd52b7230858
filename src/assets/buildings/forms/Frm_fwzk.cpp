/*
 * Records the condition and present value of a building at a date, and changes or deletes such
 * records, on the frame of HouseRecordForm. The base calls the overrides for search queries, for
 * loading a listed record and for the steps of a save. m_record holds the record last loaded until
 * clearFields() drops it; delete and modify act on it, while a new record is attached to the
 * picked house.
 */
#include "assets/buildings/forms/Frm_fwzk.h"

#include <QComboBox>
#include "ui/forms/DateInput.h"
#include <QLineEdit>

#include "assets/buildings/logic/HouseCodeLists.h"
#include "ui/forms/Widgets.h"

namespace quorin::buildings {

namespace {

HouseRecordForm::Frame conditionFrame()
{
    HouseRecordForm::Frame f;
    f.formName = QStringLiteral("Frm_fwzk");
    f.caption = QStringLiteral("房屋状况");
    f.statusBarName = QStringLiteral("StB_fwzk");
    f.dateCaption = QStringLiteral("登记日期");
    f.newModeText = QStringLiteral("新增记录");
    f.guidance = QStringLiteral("2.(1)新增：先定位设备，输入新增房间数据；(2)删除/修改：在左列表中单击选择要删除/修改的记录；(3)保存结果。");
    f.houseColumns = {{QStringLiteral("code"), QStringLiteral("房屋编号")},
                      {QStringLiteral("name"), QStringLiteral("房屋名称")},
                      {QStringLiteral("total"), QStringLiteral("总造价")}};
    // Condition records name the house by housecode and housename, unlike the house list's code
    // and name, and loadRecord() reads those same two keys.
    f.recordColumns = {{QStringLiteral("housecode"), QStringLiteral("房屋编号")},
                       {QStringLiteral("housename"), QStringLiteral("房屋名称")},
                       {QStringLiteral("total"), QStringLiteral("造价")},
                       {QStringLiteral("states"), QStringLiteral("状况")}};
    // Gives the records a list name of their own, as their columns differ from those of the house
    // list.
    f.recordListName = QStringLiteral("DBGrid2");
    f.recordBoxTitle = QStringLiteral("房屋原有状况：");
    return f;
}

}  // namespace

TFrm_fwzk::TFrm_fwzk(const ui::FormContext &context, QWidget *parent)
    : HouseRecordForm(context, conditionFrame(), parent)
{
    buildFields();
    clearFields();
}

void TFrm_fwzk::buildFields()
{
    auto *fields = new QWidget(this);
    statedate = ui::NamedDateInput("statedate", fields, QStringLiteral("现状日期"));
    // Set once here and left alone by clearFields(), so the date last entered or loaded stays for
    // the next record.
    ui::SetDateText(statedate, QStringLiteral("1999-10-24"));
    state = ui::NamedComboBox("state", fields);
    use = ui::NamedComboBox("use", fields);
    total = ui::NamedLineEdit("total", fields);
    Eabstract = ui::NamedLineEdit("Eabstract", fields);
    // This field and buildarea are hidden carriers: loadRecord() fills id and housePicked() fills
    // buildarea. Neither is passed to setFields() or read by typedEntry().
    id = ui::NamedLineEdit("id", fields);
    id->hide();
    buildarea = ui::NamedLineEdit("buildarea", fields);
    buildarea->hide();

    setFields(fields,
              {{QStringLiteral("现状日期："), statedate, QStringLiteral("optiondate")},
               {QStringLiteral("状况："), state, QStringLiteral("states")},
               {QStringLiteral("使用性质："), use, QStringLiteral("usekind")},
               {QStringLiteral("目前价值："), total, QStringLiteral("total")},
               {QStringLiteral("摘    要："), Eabstract, QStringLiteral("abstract")}},
              1);
}

void TFrm_fwzk::refreshChoosers()
{
    ui::FillChooser(use, HouseChooserNames(db(), HouseCodeList::UseNature));
    ui::FillChooser(state, HouseChooserNames(db(), HouseCodeList::Condition));
}

ListQuery TFrm_fwzk::houseSearch(RecordHouseSearch by, const QString &text) const
{
    return ConditionHouseSearch(unitScope(), by, text);
}

ListQuery TFrm_fwzk::recordSearch(RecordHouseSearch by, const QString &text) const
{
    return ConditionSearch(unitScope(), by, text);
}

void TFrm_fwzk::clearFields()
{
    for (QLineEdit *e : {total, Eabstract, id, buildarea})
        e->clear();
    for (QComboBox *c : {use, state})
        c->setCurrentText(QString());
    // Drops the held record together with the fields, so delete and modify cannot act on one that
    // is no longer shown.
    m_record.reset();
}

// Shows nothing to the operator: the picked house's area goes into the hidden field until the next
// clear.
void TFrm_fwzk::housePicked(const PickedHouse &house)
{
    buildarea->setText(StoredNumberText(house.buildarea));
}

bool TFrm_fwzk::loadRecord(int row)
{
    std::optional<QVariantMap> record;
    // A failed read and a record that is not found both return here, before any field or m_record
    // changes.
    if (!run([&] { record = ReadCondition(db(), unitScope(), recordValue(row, QStringLiteral("id")).toInt()); }) || !record)
        return false;
    const ConditionEntry e = ConditionEntryOf(*record);
    holdPicked(record->value(QStringLiteral("housecode")).toString(), record->value(QStringLiteral("housename")).toString());
    ui::SetDateText(statedate, e.optiondate);
    state->setCurrentText(e.states);
    use->setCurrentText(e.usekind);
    total->setText(e.total);
    Eabstract->setText(e.abstract);
    id->setText(record->value(QStringLiteral("id")).toString());
    m_record = record;
    return true;
}

ConditionEntry TFrm_fwzk::typedEntry() const
{
    // Filled by position, and all five values are strings, so a swapped pair would still compile.
    // The order must stay that of ConditionEntry: date, condition, nature of use, value, abstract.
    return {ui::DateText(statedate), state->currentText(), use->currentText(), total->text(), Eabstract->text()};
}

HouseRecordForm::SaveSteps TFrm_fwzk::saveSteps(Mode mode)
{
    // The steps keep their own copy of the typed values, because they outlive this call; the house
    // and m_record are looked up only when a step runs.
    const ConditionEntry e = typedEntry();
    switch (mode) {
    case Mode::New:
        return {[this, e] { CheckNewCondition(pickedHouse(), e); }, [this, e] { AddCondition(db(), session(), unitScope(), pickedHouse(), e); }};
    case Mode::Delete:
        return {[this] { CheckConditionDeletion(m_record); }, [this] { DeleteCondition(db(), unitScope(), m_record); }};
    case Mode::Modify:
        break;
    }
    // Reached by the modify mode. The check compares no database state, as it receives just the
    // held record and the typed entry; the write step gets the connection and the unit scope.
    return {[this, e] { CheckConditionChange(m_record, e); }, [this, e] { ModifyCondition(db(), unitScope(), m_record, e); }};
}

}  // namespace quorin::buildings

#include "moc_Frm_fwzk.cpp"
