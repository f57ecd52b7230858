#pragma once
// The equipment category of the integrated management across units: its definition on the
// integrated frame, the kinds the main window's equipment commands open it in, its class pickers
// and the card commands that act on the row shown in its detail grid.

#include <QList>
#include <QString>
#include <QStringList>

#include "assets/common/logic/ClassTree.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "summary/logic/IntegratedQueries.h"

namespace quorin::summary {

const IntegratedDesign &EquipmentIntegratedDesign();
// The same with the printed list of the vehicle kind: "交通工具一览表" over the vehicle columns.
const IntegratedDesign &VehiclePrintDesign();

// A kind of the equipment form, as a main-window command opens it.
struct EquipmentKind {
    QString command;       // the command's name (its caption where it has no other)
    QString caption;
    QString menu;          // the menu it is on; empty: the side panel or the home page
    QString logText;       // written to the operation log before the form opens; empty: none
    QString kindText;      // names the saved layout and switches the vehicle layout
    SqlCondition filter;   // appended to every card query (program text)
    bool keepsKind = false;     // the kind text of the previous equipment command stays
    bool keepsFilter = false;   // so does its filter
};
// Every equipment command, in the order of the main window's menus.
const QList<EquipmentKind> &EquipmentKinds();
// The kind of a command; none (an empty kind) for an unknown name.
EquipmentKind EquipmentKindOf(const QString &command);

// "交通工具类查询分析": the vehicle kind; every other kind text is a general one.
QString VehicleKindText();
bool IsVehicleKind(const QString &kindText);
// The design caption of the form opened by a command of its own.
QString EquipmentFormCaption();   // "设备管理--(通用及专用设备)"
// The vehicle columns (shown in the vehicle kind) and the computer columns (shown in the others).
QStringList VehicleFields();
QStringList ComputerFields();
// The items of the class11 choice, "03.通用设备" ... "09.文化体育设备类", and the one that offers
// the motor-vehicle box.
QStringList EquipmentClass11Items();
QString TransportClass11Item();   // "05.交通运输设备"

// The class pickers. The national picker's group nodes carry "99", its classes their two-digit
// code; the education picker's nodes their code with two digits; the industry picker's nodes the
// code written with an even number of digits ("01", "0101", "10", "1001").
const QList<assets::ClassNode> &NationalClassTree();
const QList<assets::ClassNode> &EducationClassTree();
const QList<assets::ClassNode> &IndustryClassTree();
// The catalogue rows (classname) under a national class: code = the first six characters of the
// row's classifyno, name = classifyno "." name. Throws db::DbError.
QList<assets::ClassNode> CatalogueClassesUnder(const db::Database &db, const QString &classCode);

// The card an edit or a delete acts on (the row of the detail grid: its unit and number), read
// again within the units the operator may see. Refused when it is gone.
struct SummaryEquipmentCard {
    int id = 0;
    QString number;
    QString name;
    QString classifyno;
    QString unit;
};
SummaryEquipmentCard SummaryEquipmentCardOf(const db::Database &db, const UnitScope &scope, const QString &unit,
                                            const QString &number);
// The editor's command that opens a card: "交通设备登记" for a class beginning 5, else
// "通用及专用设备登记".
QString EquipmentEditorCommand(const QString &classifyno);
// "要删除该记录吗？" naming the card: "要删除该记录（<number> <name>）吗？"
QString DeleteEquipmentQuestion(const SummaryEquipmentCard &card);
// Deletes the card with its depreciation rows through the card kit, in one transaction, when it
// lies in the scope and is as read. Refused when it is gone.
void DeleteSummaryEquipmentCard(const db::Database &db, const UnitScope &scope, int id);

}  // namespace quorin::summary
