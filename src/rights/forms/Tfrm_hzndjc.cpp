/*
 * Shows the annual check of the unit highlighted in a list and saves it with the column of one
 * role open for typing. The constructor builds the list, the sheet and the detail tables, enables
 * the fields of the mode and opens the list on the session's unit. Each highlighted unit leads to
 * DBGrid3CellClick(), which loads its record and fills the sheet; saving and previewing read the
 * sheet back through sheetRecord(). m_unit and m_loaded belong together: they tell which unit the
 * sheet stands for and which rows were read for it, and both are emptied before another unit is
 * read.
 */
#include "rights/forms/Tfrm_hzndjc.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "rights/forms/AnnualCheckSheet.h"
#include "rights/logic/AnnualCheckPrint.h"
#include "rights/logic/AnnualCheckReview.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/sheet/TemplateGrid.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::rights {

namespace {

using namespace Qt::StringLiterals;

// Both ends are included: prefix "d" with 1 and 4 gives d1, d2, d3, d4. A last below first gives
// an empty list.
QStringList Numbered(const QString &prefix, int first, int last)
{
    QStringList names;
    for (int k = first; k <= last; ++k)
        names << prefix + QString::number(k);
    return names;
}

// The fields each role types; the year, the code boxes and the note take typing in every mode.
QStringList FieldsOfMode(const QString &mode)
{
    if (mode == Tfrm_hzndjc::unitMode())
        return QStringList{u"e1"_s, u"e2"_s, u"e3"_s, u"e4"_s, u"t1"_s, u"t2"_s} + Numbered(u"d"_s, 1, 4) +
               AnnualCheckItemFields(AnnualCheckColumn::Unit);
    if (mode == Tfrm_hzndjc::departmentMode())
        return AnnualCheckItemFields(AnnualCheckColumn::Department) + Numbered(u"e"_s, 18, 21);
    // Any mode but the two above lands here, an empty one too, so a form opened without the mode
    // argument gets the office's fields.
    return AnnualCheckItemFields(AnnualCheckColumn::Office) + Numbered(u"t"_s, 16, 19);
}

// The review in one of its roles.
ui::FormFactory ReviewIn(const QString &mode)
{
    // The mode is captured by value because the factory runs long after ReviewIn() has returned.
    // Each call fills a context of its own, so the three roles don't mix.
    return [mode](QWidget *parent) -> QDialog * {
        ui::FormContext context = ui::FormContext::program();
        context.args.insert(Tfrm_hzndjc::modeArgument(), mode);
        return new Tfrm_hzndjc(context, parent);
    };
}

QStringList FieldsOfEveryMode()
{
    return QStringList{u"Edit10"_s} + Numbered(u"Edit"_s, 1, 9) + QStringList{u"e22"_s};
}

}  // namespace

Tfrm_hzndjc::Tfrm_hzndjc(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_hzndjc"_s);
    setWindowTitle(u"年度检查"_s);
    m_mode = args().value(modeArgument()).toString();

    // the unit list: the name alone shown, the codes kept for the click
    auto *side = new QTabWidget(this);
    side->setObjectName(u"PageControl2"_s);
    ui::UnitListSource source;
    source.codeField = u"dwdm"_s;
    source.shownFields = {u"a1"_s};
    units = new ui::UnitListPanel(db(), session(), source, side);
    units->upButton()->setObjectName(u"BitBtn6"_s);
    units->downButton()->setObjectName(u"BitBtn7"_s);
    side->addTab(units, u"树形结构"_s);
    // the unit highlighted (a click, the keys, 上级 and 下级, the list opened) is the unit whose record
    // shows; what was typed for the unit shown is asked about first
    figures = new ui::UnitFigures(*this);
    figures->follow(units, {.show = [this](const QString &) { return DBGrid3CellClick(); }});

    // the sheet and the detail tables
    pages = new QTabWidget(this);
    pages->setObjectName(u"PageControl1"_s);
    sheet = new AnnualCheckSheet(AnnualCheckSheet::Variant::AnnualCheck, pages);
    pages->addTab(sheet, u"产权信息表"_s);
    landTable = new ui::TemplateGrid("StringGrid1", pages);
    buildingTable = new ui::TemplateGrid("StringGrid2", pages);
    vehicleTable = new ui::TemplateGrid("StringGrid3", pages);
    equipmentTable = new ui::TemplateGrid("StringGrid4", pages);
    pages->addTab(landTable, u"土地明细表"_s);
    pages->addTab(buildingTable, u"房屋明细表"_s);
    pages->addTab(vehicleTable, u"交通明细表"_s);
    pages->addTab(equipmentTable, u"专用设备明细表"_s);

    // the commands
    auto *buttons = new QVBoxLayout;
    QPushButton *layout = ui::CommandButton(u"Button5"_s, u"页面设置"_s, this);
    QPushButton *save = ui::CommandButton(u"Button3"_s, u"保存"_s, this);
    QPushButton *show = ui::CommandButton(u"Button2"_s, u"预览"_s, this);
    QPushButton *leave = ui::CommandButton(u"Button1"_s, u"退出"_s, this);
    for (QPushButton *b : {layout, save, show, leave})
        buttons->addWidget(b);
    buttons->addStretch(1);
    connect(layout, &QPushButton::clicked, this, &Tfrm_hzndjc::layOutDetailTables);
    connect(save, &QPushButton::clicked, this, &Tfrm_hzndjc::saveRecord);
    connect(show, &QPushButton::clicked, this, &Tfrm_hzndjc::previewSheet);
    connect(leave, &QPushButton::clicked, this, &Tfrm_hzndjc::reject);

    auto *outer = new QHBoxLayout(this);
    outer->addWidget(side, 1);
    outer->addWidget(pages, 5);
    outer->addLayout(buttons);
    resize(1340, 720);   // the unit list beside the whole width of the sheet, framed, on a 1366x768 screen

    // Needs m_mode and the sheet, both set above.
    applyMode();
    for (const AnnualCheckField &field : AnnualCheckFields())
        bindField(field.column, sheet->field(field.field));
    bindField(u"dama"_s, sheet->field(u"Edit1"_s));
    try {
        // Opening the list highlights a unit and so runs DBGrid3CellClick(), which uses the sheet
        // and figures. It must therefore stay below their creation. A database error here is shown
        // and the form still opens.
        units->openUnit(session().CurUnitCode);
    } catch (const db::DbError &e) {
        showError(e.message());
    }
    // Tracking starts after the first unit's texts are in place, so that filling them doesn't
    // count as typing.
    trackTypedData(sheet);
}

Tfrm_hzndjc::~Tfrm_hzndjc() = default;

void Tfrm_hzndjc::applyMode()
{
    // Everything is disabled first and the mode's fields enabled after; the other way round no
    // field would take typing.
    sheet->setFieldsEnabled(sheet->fieldNames(), false);
    sheet->setFieldsEnabled(FieldsOfEveryMode() + FieldsOfMode(m_mode), true);
}

// Returns true only when the unit's data, or its bare name and code, is on the sheet. No
// highlighted unit gives false and changes nothing; a failed read gives false after refuseUnit()
// has cleared the sheet.
bool Tfrm_hzndjc::DBGrid3CellClick()
{
    const QString unit = units->currentUnitCode().trimmed();
    if (unit.isEmpty())
        return false;
    // until the unit's records are read, a save has no unit: it would write what another unit showed
    m_unit.clear();
    m_loaded.clear();
    try {
        const ReviewedAnnualCheck loaded = LoadReviewedAnnualCheck(db(), unitScopeOfVisibleUnits(), unit);
        // Set only once the read has returned, so a read that throws leaves both members empty.
        m_unit = unit;
        m_loaded = loaded.loaded;
        // a unit without a record shows none: its name and code alone
        sheet->clear();
        // The code defaults to the first nine characters of the unit code: "123456789001" gives
        // "123456789", and a shorter code is taken whole. A record, if there is one, is written
        // afterwards, so its own texts and its dama win over these defaults.
        sheet->setCode(unit.left(9));
        sheet->setText(u"e1"_s, units->units().value(u"a1"_s).toString());
        if (loaded.record) {
            sheet->setTexts(AnnualCheckFieldsFromRecord(*loaded.record, QDate::currentDate()));
            sheet->setCode(loaded.record->value(u"dama"_s));
        }
        // The program filled the sheet, not the operator. Without this mark, moving to the next
        // unit could ask about typing that never happened.
        typedDataSaved();
        return true;
    } catch (const db::DbError &) {
        refuseUnit();
    } catch (const Refusal &) {
        refuseUnit();
    }
    return false;
}

// Both kinds of failure in DBGrid3CellClick() end here with the same message. The cleared sheet is
// marked as saved because nothing typed is left on it to ask about.
void Tfrm_hzndjc::refuseUnit()
{
    // no unit is chosen: none highlighted, none on the sheet
    sheet->clear();
    figures->setUnits({});
    typedDataSaved();
    inform(u"请导入下级单位或部门数据"_s);
}

// Save and preview both read the sheet here, so a preview shows what is typed at that moment,
// saved or not.
AnnualCheckRecord Tfrm_hzndjc::sheetRecord() const
{
    return AnnualCheckRecordFromFields(sheet->texts());
}

// Sends the unit, the sheet and the rows read for that unit as one request. On failure m_loaded
// and the mark for typed data stay untouched, so the operator can correct the sheet and save
// again.
bool Tfrm_hzndjc::saveRecord()
{
    const ReviewSave save{m_unit, sheetRecord(), m_loaded};
    QList<QVariantMap> saved;
    if (!run([&] { saved = SaveReviewedAnnualCheck(db(), unitScopeOfVisibleUnits(), save); }))
        return false;
    // The rows the save returns replace the ones read earlier, so a second save in a row starts
    // from what the first one wrote.
    m_loaded = saved;
    typedDataSaved();
    inform(u"保存完成！"_s);
    return true;
}

void Tfrm_hzndjc::previewSheet()
{
    preview(AnnualCheckPrintDocument(AnnualCheckPrintFormat::Filled, AnnualCheckCopy::First, sheetRecord()));
}

void Tfrm_hzndjc::layOutDetailTables()
{
    landTable->loadTemplate(AnnualCheckDetailTemplate(AnnualCheckDetail::Land));
    buildingTable->loadTemplate(AnnualCheckDetailTemplate(AnnualCheckDetail::Buildings));
    vehicleTable->loadTemplate(AnnualCheckDetailTemplate(AnnualCheckDetail::Vehicles));
}

void RegisterAnnualCheckReviewCommands(ui::CommandRegistry &commands)
{
    const QString group = u"产权管理"_s;
    const QString menu = u"产权登记"_s;
    // Each entry names its mode twice, once for the command and once for the factory. Keep the two
    // equal, or a command would open the form in another role than the one it names.
    commands.add(QList<ui::FormCommand>{
        {u"N320"_s, Tfrm_hzndjc::unitMode(), ReviewIn(Tfrm_hzndjc::unitMode()), group, false, menu},
        {u"N336"_s, Tfrm_hzndjc::departmentMode(), ReviewIn(Tfrm_hzndjc::departmentMode()), group, false, menu},
        {u"N337"_s, Tfrm_hzndjc::officeMode(), ReviewIn(Tfrm_hzndjc::officeMode()), group, false, menu},
    });
}

}  // namespace quorin::rights

#include "moc_Tfrm_hzndjc.cpp"
