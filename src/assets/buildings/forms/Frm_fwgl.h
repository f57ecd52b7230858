#pragma once
// "房屋登记": the building cards of the current unit on the kit's card frame. The basic page with
// its pop-up panels (property right, use-area detail, procurement, the funding grid adv_qt_price and
// the other-information grid adv_qt_earprice), the depreciation page, the national-standard class
// tree (and the hidden industry classes), the card list found by code, classification or name, the
// change log, the picture file chosen for the card and the stored pictures, the printed cards and
// the commands that lead to the rooms, expansions and the building query.
//
// Opened with the command argument "card" holding a building code (an opener's chosen row), the
// editor opens in the modify mode on the unit's live building card of that code (none for a
// structure or another unit's card).

#include <QHash>
#include <QList>
#include <QPair>
#include <QVariantMap>
#include <optional>

#include "assets/buildings/logic/BuildingPrints.h"
#include "assets/buildings/logic/HouseCards.h"
#include "assets/buildings/logic/HouseGrids.h"
#include "assets/common/forms/CardEditorBase.h"
#include "assets/common/logic/Depreciation.h"

class QAction;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTreeWidget;

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::assets {
class DepreciationPage;
class StoredPicturesPanel;
}  // namespace quorin::assets

namespace quorin::buildings {

class TFrm_fwgl : public assets::CardEditorBase {
    Q_OBJECT
public:
    explicit TFrm_fwgl(const ui::FormContext &context, QWidget *parent = nullptr);
    ~TFrm_fwgl() override;

    // Basic page ("基本资料").
    QLineEdit *classifyno = nullptr;
    QLineEdit *edname = nullptr;
    QLineEdit *code = nullptr;
    QComboBox *structure = nullptr;
    QSpinBox *floor = nullptr;
    QSpinBox *ts = nullptr;
    QLineEdit *housecard = nullptr;      // its button toggles the property-right panel
    QLineEdit *voucher = nullptr;
    QLineEdit *engrossarea = nullptr;
    QLineEdit *buildarea = nullptr;
    QLineEdit *usearea = nullptr;        // its button toggles the use-area detail
    QLineEdit *lendarea = nullptr;
    QLineEdit *total = nullptr;          // its button shows the funding window
    QComboBox *usestate = nullptr;
    QComboBox *qd_type = nullptr;        // src
    QComboBox *njlh = nullptr;
    QLineEdit *Purchase_name = nullptr;  // its button toggles the procurement panel
    QSpinBox *Service_nx = nullptr;
    QComboBox *use = nullptr;            // uses
    QLineEdit *Edit2 = nullptr;          // address (field2)
    QComboBox *dutyman = nullptr;
    QComboBox *outlaysource = nullptr;
    QDateEdit *optiondate = nullptr;
    QDateEdit *buildyear = nullptr;      // sets accountdate and optiondate
    QDateEdit *accountdate = nullptr;
    QComboBox *edit1 = nullptr;          // second-level department (field1)
    QLineEdit *useoffice = nullptr;      // office; its button gives "00000.本单位"
    QPlainTextEdit *Eabstract = nullptr;
    QComboBox *qt_class = nullptr;
    // Carried with the card, not shown.
    QLineEdit *classifyno_qt = nullptr;
    QComboBox *account = nullptr;
    QComboBox *glclass = nullptr;
    QLineEdit *id = nullptr;             // the loaded card's id; empty without one
    // Panels.
    QGroupBox *rz_housecard = nullptr;
    QLineEdit *syqr = nullptr, *fzrq = nullptr, *zshm = nullptr;
    QGroupBox *rz_usearea = nullptr;
    QLineEdit *JZ_bangsmj = nullptr, *JZ_huiysmj = nullptr, *JZ_chekmj = nullptr;
    QLineEdit *JZ_shitmj = nullptr, *JZ_peidsmj = nullptr, *JZ_jifmj = nullptr;
    QGroupBox *rzgroup_cg = nullptr;
    QLineEdit *Purchase_code = nullptr;
    QLineEdit *Purchase_name1 = nullptr; // follows Purchase_name
    QComboBox *Purchase_type = nullptr;
    QGroupBox *ToolWindow971 = nullptr;  // "经费来源明细"
    QTableWidget *adv_qt_price = nullptr;
    QGroupBox *Panel13 = nullptr;        // " 其他信息输入："
    QTableWidget *adv_qt_earprice = nullptr;
    // Pages and the left area.
    QTabWidget *PageControl1 = nullptr;  // "基本资料", "折旧资料"
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    assets::DepreciationPage *depreciation = nullptr;
    QPushButton *BitBtnPrint = nullptr;  // "打折旧卡 "
    QTabWidget *PageControl2 = nullptr;  // "国标分类", "行业分类" (hidden)
    QTreeWidget *TreeView1 = nullptr;
    QTreeWidget *TreeView3 = nullptr;
    ui::DataGrid *DBGrid2 = nullptr;
    // The picture file of the card and the stored pictures ("图像浏览").
    QWidget *Pan_picture = nullptr;
    assets::StoredPicturesPanel *Pan_image = nullptr;
    QLineEdit *adv_tx = nullptr;
    QLabel *Ima_tx = nullptr;

    // The card loaded for deletion or modification (empty when none), as stored when loaded.
    const QVariantMap &loadedHouse() const { return m_loaded; }
    // The fields and grids as the saves take them.
    HouseEntry entry() const;
    // The cells of a grid as shown.
    GridCells cells(HouseGridKind kind) const;
    void setCell(HouseGridKind kind, const GridCell &cell, const QString &text);

    // Commands.
    void showPictures();           // "图像浏览"
    void chooseIndustryRow(int row);
    void saveDepreciation();       // "保存" of the depreciation page
    void printDepreciationCard();  // "打折旧卡 "

protected:
    void clearFields() override;
    bool newCards() override;
    bool deleteCard() override;
    bool modifyCard() override;
    bool saveAsCards() override;
    void modeEntered(Mode mode) override;
    QString maxNumberHint() const override;
    void firstShown() override;
    void cardListRowChosen(int row) override;
    CardKey loadedCardKey() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVariantMap m_loaded;
    std::optional<assets::LoadedBase> m_loadedBase;
    QString m_previousTotal;
    // The code the editor proposed for a new card (the next free one), while the field shows it.
    QString m_proposedCode;
    ui::SqlGridModel *m_industry = nullptr;
    QList<QPair<QString, QWidget *>> m_columnFields;
    QList<QWidget *> m_enterMovesOn;

    void buildBasicPage();
    QWidget *buildPanels();
    QWidget *buildDepreciationPage();
    QWidget *buildCataloguePages();
    void buildPicturePanel();
    void buildCommands();
    void bindColumns();
    void fillCodeLists();
    void applyGridLayouts();
    void connectRules();

    QTableWidget *grid(HouseGridKind kind) const;
    void prepareGrids();
    void followValue(const QString &value);
    void showNextCode();
    void loadHouse(const QVariantMap &row);
    void loadDepreciationBase();
    void searchBy(HouseSearch by, const QString &text);
    // The picture file chosen for the card, when there is one, is a picture a card takes.
    bool checkPicture();
    void afterInsert(const QString &code);
    void printCard(BuildingPrint kind);
    void openOther(const QString &command, bool closeFirst);
};

}  // namespace quorin::buildings
