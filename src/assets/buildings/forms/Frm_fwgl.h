#pragma once
// "房屋登记": the building cards of the current unit on the kit's card frame. The basic page (the
// kit's field list over the building register, each field bound to its column) with its pop-up
// panels, which open over the page inside the form's room (property right, use-area detail, procurement, the funding grid adv_qt_price and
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
#include <optional>

#include "assets/buildings/logic/BuildingPrints.h"
#include "assets/buildings/logic/HouseCards.h"
#include "assets/buildings/logic/HouseGrids.h"
#include "assets/common/forms/CardEditorBase.h"
#include "assets/common/logic/Depreciation.h"
#include "ui/forms/DateInput.h"

class QAction;
class QComboBox;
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
    ui::DateInput *optiondate = nullptr;
    ui::DateInput *buildyear = nullptr;  // followed by accountdate and optiondate until they are typed
    ui::DateInput *accountdate = nullptr;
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
    QLineEdit *syqr = nullptr, *zshm = nullptr;
    ui::DateInput *fzrq = nullptr;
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

    // The card loaded for deletion or modification (id 0 when none), as stored when loaded.
    const assets::CardValues &loadedHouse() const { return loadedCard(); }
    // What the fields and grid cells hold, by house column.
    HouseTexts typedTexts() const;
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
    std::optional<assets::LoadedBase> m_loadedBase;
    QString m_previousTotal;
    // The code the editor proposed for a new card (the next free one), while the field shows it.
    QString m_proposedCode;
    ui::SqlGridModel *m_industry = nullptr;
    QList<QWidget *> m_enterMovesOn;
    // The panels open over the basic page, each below the field whose button opened it.
    QHash<QWidget *, QWidget *> m_panelAnchors;

    void buildBasicPage();
    void buildPanels();
    void togglePanel(QWidget *panel, QWidget *anchor);
    void placePanel(QWidget *panel);
    void placePicturePanel();
    QWidget *buildDepreciationPage();
    QWidget *buildCataloguePages();
    void buildPicturePanel();
    void buildCommands();
    void bindOtherColumns();
    void fillCodeLists();
    void applyGridLayouts();
    void connectRules();

    QTableWidget *grid(HouseGridKind kind) const;
    void prepareGrids();
    void followValue(const QString &value);
    void showNextCode();
    void loadHouse(const assets::CardValues &card);
    // The fields and grids as the card's values, checked for the command; false after a refusal.
    bool typedValues(HouseCommand command, assets::CardValues *values);
    void loadDepreciationBase();
    void searchBy(HouseSearch by, const QString &text);
    // The picture file chosen for the card, when there is one, is a picture a card takes.
    bool checkPicture();
    void afterInsert(const QString &code);
    void tellSaved(const QString &text);
    void printCard(BuildingPrint kind);
    void openOther(const QString &command, bool closeFirst);
};

}  // namespace quorin::buildings
