#pragma once
// The steps the asset system's network edition is exchanged in, built once: for each category
// (cards or disposals of a kind, structures, vehicles) the local rows a step takes, the network
// table it writes or reads, the server rows it clears, the date column a range applies to, the
// progress label, and how each network column is bound: the meaning of a card or disposal column
// (resolved through the kind's description) and the value kind it crosses in each direction.
// The upload runs every step in this order; the download runs them without the vehicles, in
// reverse direction.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "networkexchange/logic/ValueKinds.h"

namespace quorin {
struct AssetKind;
}

namespace quorin::networkexchange {

// The meanings of the columns the network edition exchanges: of a card (first) and of a disposal
// row (D...). Fixed marks a binding that writes a fixed text.
enum class Col {
    Fixed,
    Class, Code, Name, Model, Standard, Maker, Place, StoragePlace, Voucher, Invoice, Value, Count,
    UnitPrice, Measure, Status, Purchaser, Receiver, Keeper, Department, Acquired, AccountDate, Registered, Remark,
    Plate, Engine, Displacement, Chassis, VehicleUse, UseDirection, Floor, Certificate, OccupiedArea, UsedArea,
    LetArea, Outlay, BuildingUse, KindMark, BookClass, Author, Pages, Publisher, SharedArea, Acquisition, PublicMark,
    RightsHolder, EnteredBy, Density, SecondDepartment, ElevenClass,
    DClass, DCode, DVoucher, DAppraised, DProceeds, DValue, DCount, DUnitPrice, DDepartment, DSecondDepartment,
    DReceiver, DFile, DDate, DManner, DRemark, DEnteredBy, DUnitName, DElevenClass, DKind
};

// The one place a meaning becomes a column of the kind's card table (card meanings) or disposal
// table (D...). Throws std::out_of_range when the kind's description lacks it.
QString ColumnOf(const AssetKind &kind, Col col);
// The text a download stamps for the meaning: a structure's kind mark, a shared disposal table's
// kind value. Empty when the kind has none.
QString StampValue(const AssetKind &kind, Col col);

// The categories an operator ticks.
enum class Box { Equipment, Furniture, Houses, Books, Land, Relics, Structures, Vehicles };

struct BoxInfo {
    Box box;
    QString object;    // "CheckBox1"
    QString caption;   // "设备"
};
// The boxes in the forms' order (设备, 家具, 房屋, 图书, 土地, 交通设备, 文物及陈列品, 构筑物).
const QList<BoxInfo> &Boxes();

// Which rows of a class code a step takes: any, those whose code does not begin with the prefix,
// those that do, or (local disposal rows of a shared table) those of the kind's mark.
enum class ClassRule { Any, NotPrefix, Prefix, KindMark };
struct ClassCondition {
    ClassRule rule = ClassRule::Any;
    QString prefix;    // "5", "01", "03"
    // Whether a class code meets it (a row without a class meets neither prefix rule).
    bool accepts(const QString &classCode) const;
};

struct Binding {
    QString network;                 // the network column
    Col col = Col::Fixed;            // the meaning it is bound to
    ValueKind up = ValueKind::Text;  // to the network edition
    std::optional<ValueKind> down;   // back from it; none: the download does not read it
    QString fixed;                   // the text of a Fixed binding
};

struct NetworkStep {
    QString id;                // "equipment", "equipmentDisposals" ...
    Box box;
    QString kind;              // the asset kind's key
    bool disposals = false;    // the kind's disposal rows, not its cards
    ClassCondition local;      // the local rows taken (upload) and replaced (download)
    QString networkTable;      // as the network edition spells it; always written unquoted
    ClassCondition serverClear;   // the server unit's rows the upload clears (on "classno")
    ClassCondition serverRead;    // the server unit's rows the download reads
    QString networkDate;       // the network date column a date range applies to
    QString label;             // the progress label, "导入设备库第  "
    QList<Binding> bindings;   // in the order the statement names them
    QString unitColumn;        // the network column of the server unit id ("COMID", "comid")
    bool guarded = false;      // a failing row is noted and passed over (structures)
    QString emptyNotice;       // noted when the step finds no row (relics)
    QList<Col> downloadStamps; // meanings the download stamps with StampValue (KindMark, DKind)
};

// The sixteen steps of the upload, in its order.
const QList<NetworkStep> &UploadSteps();
// The fourteen of the download (all but the vehicles), in its order.
QList<const NetworkStep *> DownloadSteps();
// The network class code of an eleven-class code of equipment ("05" → "520000"); empty when the
// eleven class has none.
QString SixteenClassOf(const QString &class11);

// The network tables the steps name, with their columns and what each holds, and the unit table.
struct NetworkColumn {
    QString name;
    ValueKind kind;    // Text, Number or Whole: what the upload writes into it
};
struct NetworkTable {
    QString name;
    QList<NetworkColumn> columns;
};
const QList<NetworkTable> &NetworkTables();
// The same as table → column names (for CheckForeignTables).
QHash<QString, QStringList> NetworkTableColumns();
// The network edition's unit table and its columns.
inline constexpr const char16_t *kServerUnitTable = u"tcompany";

// "总共25条记录导入设备库第  3条记录"
QString ProgressText(int total, const QString &label, int counter);
// The progress sink of the upload and download runs (the form's Label1 and pgb_1): the text of
// every row, and the bar's position and maximum where the row moves it, -1 for both where the
// bar stays as it stands (only the equipment cards move it).
using Progress = std::function<void(const QString &text, int position, int maximum)>;

}  // namespace quorin::networkexchange
