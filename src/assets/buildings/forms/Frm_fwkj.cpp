/*
 * Supplies the expansion-specific half of a record form whose frame, lists and modes come from
 * HouseRecordForm. The overrides give the base its search queries, fill the fields from a listed
 * row, and return the check and write steps for a save. The loaded expansion is held in
 * m_expansion from loadRecord() until clearFields() drops it, and the delete and modify steps work
 * on that held record. In the new mode the steps use the picked building instead.
 */
#include "assets/buildings/forms/Frm_fwkj.h"

#include <QComboBox>
#include <QDate>
#include "ui/forms/DateInput.h"
#include <QLineEdit>
#include <QSpinBox>

#include "assets/buildings/logic/HouseCodeLists.h"
#include "assets/common/logic/CodeLists.h"
#include "ui/forms/Widgets.h"

namespace quorin::buildings {

namespace {

HouseRecordForm::Frame expansionFrame()
{
    HouseRecordForm::Frame f;
    f.formName = QStringLiteral("Frm_fwkj");
    f.caption = QStringLiteral("房屋扩建管理");
    f.statusBarName = QStringLiteral("StB_fwkj");
    f.dateCaption = QStringLiteral("操作日期");
    f.newModeText = QStringLiteral("增加记录");
    f.guidance = QStringLiteral("2.(1)新增：输入新增数据；(2)删除/修改：在左列表中选择要删除/修改的记录；(3)单击保存铵钮，保存结果。");
    f.houseColumns = {{QStringLiteral("code"), QStringLiteral("房屋编号")}, {QStringLiteral("name"), QStringLiteral("房屋名称")}};
    // The one list serves buildings and expansions alike, so both searches must return the code
    // and name fields named here.
    f.recordColumns = f.houseColumns;
    return f;
}

}  // namespace

TFrm_fwkj::TFrm_fwkj(const ui::FormContext &context, QWidget *parent)
    : HouseRecordForm(context, expansionFrame(), parent)
{
    // The widgets must exist first, because clearFields() and the date settings below use them
    // without a null check.
    buildFields();
    clearFields();
    // the dates start at today once; coming back to the form keeps what the operator set
    ui::SetDateText(optiondate, QDate::currentDate().toString(Qt::ISODate));
    ui::SetDateText(buildyear, QDate::currentDate().toString(Qt::ISODate));
}

void TFrm_fwkj::buildFields()
{
    auto *fields = new QWidget(this);
    structure = ui::NamedComboBox("structure", fields);
    floor = new QSpinBox(fields);
    floor->setObjectName(QStringLiteral("floor"));
    // QSpinBox clamps to this range, so a loaded value outside it is shown, and then saved, as the
    // nearest bound: 0 becomes 1 and 120 becomes 100.
    floor->setRange(1, 100);
    use = ui::NamedComboBox("use", fields);
    outlaysource = ui::NamedComboBox("outlaysource", fields);
    buildyear = ui::NamedDateInput("buildyear", fields, QStringLiteral("扩建时间"));
    housecard = ui::NamedLineEdit("housecard", fields);
    engrossarea = ui::NamedLineEdit("engrossarea", fields);
    usearea = ui::NamedLineEdit("usearea", fields);
    buildarea = ui::NamedLineEdit("buildarea", fields);
    // Despite its name this field holds the state of the building (在用, 未使用 and so on). Its choices
    // are fixed here, and refreshChoosers() leaves them alone.
    accountoffice = ui::NamedComboBox("accountoffice", fields,
                                      {QStringLiteral("在用"), QStringLiteral("未使用"), QStringLiteral("不需用"),
                                       QStringLiteral("危房不能用")});
    voucher = ui::NamedLineEdit("voucher", fields);
    total = ui::NamedLineEdit("total", fields);
    optiondate = ui::NamedDateInput("optiondate", fields, QStringLiteral("登记日期"));
    office_2 = ui::NamedComboBox("office_2", fields);
    useoffice = ui::NamedComboBox("useoffice", fields);
    Eabstract = ui::NamedLineEdit("Eabstract", fields);
    dutyman = ui::NamedComboBox("dutyman", fields);
    dutyman->hide();

    // The name at the end of each entry can differ from the widget's own: use goes with "uses" and
    // Eabstract with "abstract".
    setFields(fields,
              {{QStringLiteral("房屋结构："), structure, QStringLiteral("structure")},
               {QStringLiteral("层    数："), floor, QStringLiteral("floor")},
               {QStringLiteral("用    途："), use, QStringLiteral("uses")},
               {QStringLiteral("经费来源："), outlaysource, QStringLiteral("outlaysource")},
               {QStringLiteral("扩建时间："), buildyear, QStringLiteral("buildyear")},
               {QStringLiteral("房产证号："), housecard, QStringLiteral("housecard")},
               {QStringLiteral("占地面积："), engrossarea, QStringLiteral("engrossarea")},
               {QStringLiteral("使用面积："), usearea, QStringLiteral("usearea")},
               {QStringLiteral("建筑面积："), buildarea, QStringLiteral("buildarea")},
               {QStringLiteral("现    状："), accountoffice, QStringLiteral("accountoffice")},
               {QStringLiteral("凭 证 号："), voucher, QStringLiteral("voucher")},
               {QStringLiteral("房屋造价："), total, QStringLiteral("total")},
               {QStringLiteral("登记日期:"), optiondate, QStringLiteral("optiondate")},
               {QStringLiteral("二级单位："), office_2, QStringLiteral("office_2")},
               {QStringLiteral("使用部门："), useoffice, QStringLiteral("useoffice")},
               {QStringLiteral("摘    要："), Eabstract, QStringLiteral("abstract")}},
              2);
    // The hidden chooser has no entry in the list above, so it is bound separately; loadRecord()
    // and typedEntry() still carry its value.
    bindField(QStringLiteral("dutyman"), dutyman);
}

void TFrm_fwkj::refreshChoosers()
{
    ui::FillChooser(structure, HouseChooserNames(db(), HouseCodeList::Structure));
    ui::FillChooser(use, HouseChooserNames(db(), HouseCodeList::Use));
    QStringList units;
    // This lookup has its own catch so that a database error costs only the choices of useoffice,
    // and the choosers after it are still filled.
    try {
        units = ExpansionUsingUnits(db(), unitScope());
    } catch (const db::DbError &) {
        units.clear();   // the chooser then only takes typed text
    }
    ui::FillChooser(useoffice, units);
    ui::FillChooser(outlaysource, assets::CodeListChoices(db(), QStringLiteral("经费来源"), assets::CodeListOrder::Name));
    ui::FillChooser(dutyman, ExpansionKeepers(db()));
    ui::FillChooser(office_2, assets::CodeListChoices(db(), QStringLiteral("二级部门"), assets::CodeListOrder::Code));
}

ListQuery TFrm_fwkj::houseSearch(RecordHouseSearch by, const QString &text) const
{
    return LiveHouseSearch(unitScope(), by, text);
}

ListQuery TFrm_fwkj::recordSearch(RecordHouseSearch by, const QString &text) const
{
    return ExpansionSearch(unitScope(), by, text);
}

// Leaves both dates as they are, so several expansions can be entered in a row without setting
// them again.
void TFrm_fwkj::clearFields()
{
    for (QLineEdit *e : {engrossarea, housecard, buildarea, usearea, voucher, total, Eabstract})
        e->clear();
    for (QComboBox *c : {structure, use, useoffice, outlaysource, dutyman, accountoffice})
        c->setCurrentText(QString());
    // A spin box has no empty state, so the lowest allowed value stands for a cleared field.
    floor->setValue(1);
    // Without this, a delete or change after clearing would still act on the expansion loaded
    // earlier.
    m_expansion.reset();
}

bool TFrm_fwkj::loadRecord(int row)
{
    std::optional<QVariantMap> expansion;
    // The list row supplies only the id; the full record is read afresh within the operator's unit
    // scope. When the read fails or finds no such record, the method returns before touching any
    // field, and m_expansion keeps its former value.
    if (!run([&] { expansion = ReadExpansion(db(), unitScope(), recordValue(row, QStringLiteral("id")).toInt()); }) || !expansion)
        return false;
    const ExpansionEntry e = ExpansionEntryOf(*expansion);
    holdPicked(expansion->value(QStringLiteral("code")).toString(), expansion->value(QStringLiteral("name")).toString());
    structure->setCurrentText(e.structure);
    ui::SetDateText(buildyear, e.buildyear);
    useoffice->setCurrentText(e.useoffice);
    floor->setValue(e.floor);
    engrossarea->setText(e.engrossarea);
    buildarea->setText(e.buildarea);
    usearea->setText(e.usearea);
    use->setCurrentText(e.uses);
    outlaysource->setCurrentText(e.outlaysource);
    housecard->setText(e.housecard);
    voucher->setText(e.voucher);
    dutyman->setCurrentText(e.dutyman);
    accountoffice->setCurrentText(e.accountoffice);
    total->setText(e.total);
    Eabstract->setText(e.abstract);
    ui::SetDateText(optiondate, e.optiondate);
    // The record is held as it was read, not as later edited, so that a change can be checked and
    // written with both the stored values and the typed ones at hand.
    m_expansion = expansion;
    return true;
}

// Areas and the price are passed on as the raw text typed, with no conversion here; only the floor
// count is already a number.
ExpansionEntry TFrm_fwkj::typedEntry() const
{
    ExpansionEntry e;
    e.structure = structure->currentText();
    e.floor = floor->value();
    e.uses = use->currentText();
    e.outlaysource = outlaysource->currentText();
    e.buildyear = ui::DateText(buildyear);
    e.housecard = housecard->text();
    e.engrossarea = engrossarea->text();
    e.usearea = usearea->text();
    e.buildarea = buildarea->text();
    e.accountoffice = accountoffice->currentText();
    e.voucher = voucher->text();
    e.total = total->text();
    e.optiondate = ui::DateText(optiondate);
    e.office_2 = office_2->currentText();
    e.useoffice = useoffice->currentText();
    e.abstract = Eabstract->text();
    e.dutyman = dutyman->currentText();
    return e;
}

HouseRecordForm::SaveSteps TFrm_fwkj::saveSteps(Mode mode)
{
    // Copied by value into the steps, which run after this method has returned. They therefore
    // save the fields as they stood at this call, while pickedHouse() and m_expansion are read
    // when a step runs.
    const ExpansionEntry e = typedEntry();
    switch (mode) {
    case Mode::New:
        return {[this, e] { CheckNewExpansion(db(), unitScope(), pickedHouse(), e); }, [this, e] { AddExpansion(db(), session(), unitScope(), pickedHouse(), e); }};
    case Mode::Delete:
        // Deletion needs no typed values: both steps look only at the held expansion, which is
        // empty when nothing has been loaded.
        return {[this] { CheckExpansionDeletion(m_expansion); }, [this] { DeleteExpansion(db(), unitScope(), m_expansion); }};
    case Mode::Modify:
        break;
    }
    // The modify case leaves the switch and ends here, so every mode value yields a pair of steps,
    // the check first and the write second.
    return {[this, e] { CheckExpansionChange(db(), unitScope(), m_expansion, e); }, [this, e] { ModifyExpansion(db(), unitScope(), m_expansion, e); }};
}

}  // namespace quorin::buildings

#include "moc_Frm_fwkj.cpp"
