#include "assets/buildings/forms/Frm_fwzk.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "core/db/Database.h"
#include "core/ui/forms/Widgets.h"
#include "core/util/Text.h"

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
    f.recordColumns = {{QStringLiteral("housecode"), QStringLiteral("房屋编号")},
                       {QStringLiteral("housename"), QStringLiteral("房屋名称")},
                       {QStringLiteral("total"), QStringLiteral("造价")},
                       {QStringLiteral("states"), QStringLiteral("状况")}};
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
    statedate = ui::NamedDateEdit("statedate", fields);
    ui::SetDateText(statedate, QStringLiteral("1999-10-24"));
    state = ui::NamedComboBox("state", fields);
    use = ui::NamedComboBox("use", fields);
    total = ui::NamedLineEdit("total", fields);
    Eabstract = ui::NamedLineEdit("Eabstract", fields);
    id = ui::NamedLineEdit("id", fields);
    id->hide();
    buildarea = ui::NamedLineEdit("buildarea", fields);
    buildarea->hide();

    const QList<QPair<QString, QWidget *>> rows{
        {QStringLiteral("现状日期："), statedate}, {QStringLiteral("状况："), state},
        {QStringLiteral("使用性质："), use},       {QStringLiteral("目前价值："), total},
        {QStringLiteral("摘    要："), Eabstract},
    };
    auto *grid = new QGridLayout(fields);
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(new QLabel(rows.at(i).first, fields), i, 0);
        grid->addWidget(rows.at(i).second, i, 1);
    }
    grid->setRowStretch(int(rows.size()), 1);
    setFields(fields);

    const QList<QPair<QString, QWidget *>> bound{{QStringLiteral("optiondate"), statedate}, {QStringLiteral("states"), state},
                                                 {QStringLiteral("usekind"), use},          {QStringLiteral("total"), total},
                                                 {QStringLiteral("abstract"), Eabstract}};
    for (const auto &b : bound)
        bindField(b.first, b.second);
}

void TFrm_fwzk::refreshChoosers()
{
    ui::FillChooser(use, SharedQueryColumn(data(), QStringLiteral("Q_s_syxz")));
    ui::FillChooser(state, SharedQueryColumn(data(), QStringLiteral("Q_s_fwxz")));
}

ListQuery TFrm_fwzk::houseSearch(HouseSearch by, const QString &text) const
{
    return ConditionHouseSearch(session(), by, text);
}

ListQuery TFrm_fwzk::recordSearch(HouseSearch by, const QString &text) const
{
    return ConditionSearch(session(), by, text);
}

void TFrm_fwzk::clearFields()
{
    for (QLineEdit *e : {total, Eabstract, id, buildarea})
        e->clear();
    for (QComboBox *c : {use, state})
        c->setCurrentText(QString());
    m_record.reset();
}

void TFrm_fwzk::housePicked(const PickedHouse &house)
{
    buildarea->setText(db::isNullValue(house.buildarea) ? QString() : NumberText(house.buildarea.toDouble()));
}

bool TFrm_fwzk::loadRecord(int row)
{
    std::optional<QVariantMap> record;
    if (!run([&] { record = ReadCondition(db(), recordValue(row, QStringLiteral("id")).toInt()); }) || !record)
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
    return {ui::DateText(statedate), state->currentText(), use->currentText(), total->text(), Eabstract->text()};
}

bool TFrm_fwzk::saveNew()
{
    const ConditionEntry e = typedEntry();
    return checkedWrite([&] { CheckNewCondition(pickedHouse(), e); }, QStringLiteral("要增加该记录吗？"),
                        [&] { AddCondition(db(), session(), pickedHouse(), e); });
}

bool TFrm_fwzk::saveDelete()
{
    return checkedWrite([&] { CheckConditionDeletion(m_record); }, QStringLiteral("要删除该记录吗？"),
                        [&] { DeleteCondition(db(), m_record); });
}

bool TFrm_fwzk::saveModify()
{
    const ConditionEntry e = typedEntry();
    return checkedWrite([&] { CheckConditionChange(m_record, e); }, QStringLiteral("要修改该记录吗？"),
                        [&] { ModifyCondition(db(), session(), m_record, e); });
}

}  // namespace quorin::buildings
