#pragma once
// Tfrm_hzndjc "年度检查": the annual check in the database that holds many units. The operator
// walks the unit library on the left ("上级", "下级"), highlights a unit (the own unit as the form
// opens), sees its latest annual check record on the sheet, completes the column of the role the
// form was opened in and saves the record under the unit's code and the year on the sheet; "预览"
// shows the filled sheet, first copy. Three empty detail tables (land, buildings, vehicles) get their headers from "页面设置".
//
// The role comes with the command (argument modeArgument()): "单位申报" lets the unit's
// particulars and column be typed, "主管审核" the supervising department's column, opinion,
// officers and date, any other mode ("国资审核") the state-asset office's. The year, the code boxes
// and the note take typing in every mode; every other field only shows.

#include <QList>
#include <QVariantMap>

#include "rights/logic/AnnualCheckRecords.h"
#include "ui/forms/Form.h"

class QPushButton;
class QTabWidget;

namespace quorin::ui {
class CommandRegistry;
class TemplateGrid;
class UnitFigures;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::rights {

class AnnualCheckSheet;

class Tfrm_hzndjc : public ui::Form {
    Q_OBJECT
public:
    static QString modeArgument() { return QStringLiteral("mode"); }
    static QString unitMode() { return QStringLiteral("单位申报"); }
    static QString departmentMode() { return QStringLiteral("主管审核"); }
    static QString officeMode() { return QStringLiteral("国资审核"); }

    explicit Tfrm_hzndjc(const ui::FormContext &context, QWidget *parent = nullptr);
    ~Tfrm_hzndjc() override;

    ui::UnitListPanel *units = nullptr;       // DBGrid3, BitBtn6 "上级", BitBtn7 "下级"
    ui::UnitFigures *figures = nullptr;       // the unit whose record shows
    QTabWidget *pages = nullptr;              // 产权信息表 and the detail tables
    AnnualCheckSheet *sheet = nullptr;
    ui::TemplateGrid *landTable = nullptr;      // 土地明细表
    ui::TemplateGrid *buildingTable = nullptr;  // 房屋明细表
    ui::TemplateGrid *vehicleTable = nullptr;   // 交通明细表
    ui::TemplateGrid *equipmentTable = nullptr; // 专用设备明细表, always empty

    // The mode the form was opened in.
    const QString &mode() const { return m_mode; }
    // The code of the unit whose record shows; empty when none does.
    const QString &chosenUnit() const { return m_unit; }

    // The unit highlighted in the list: its record (latest year) on the sheet.
    bool DBGrid3CellClick();
    // "保存": true when the record was saved.
    bool saveRecord();
    // "预览": the filled sheet, first copy.
    void previewSheet();
    // "页面设置": the detail tables' headers.
    void layOutDetailTables();

private:
    QString m_mode;
    QString m_unit;
    QList<QVariantMap> m_loaded;

    void applyMode();
    void refuseUnit();
    AnnualCheckRecord sheetRecord() const;
};

// The three commands of the review, one per role (side-panel group "产权管理", menu "产权登记").
void RegisterAnnualCheckReviewCommands(ui::CommandRegistry &commands);

}  // namespace quorin::rights
