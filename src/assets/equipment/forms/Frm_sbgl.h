#pragma once
// TFrm_sbgl "通用及专用设备登记": the general and special equipment card editor on the shared card
// frame. New cards are chosen from the catalogue groups the general register accepts (land,
// buildings, books and relics have registers of their own), numbered from the next free number
// and stamped with the current unit and a new exchange identifier; cards of the current unit (and
// cards not yet stamped with a unit) are found by class code or number for deletion and
// modification. The page "折旧资料" keeps the card's depreciation base, which every save stores
// with the card unless the method is "不提折旧".
//
// Opened with Session::EquipCardMode 2 while DataM1's Q_s_sb has a current row, the editor opens
// in the modify mode on the live card of that row's number.

#include "assets/equipment/logic/EquipmentCard.h"
#include "assets/equipment/logic/Outcome.h"
#include "core/report/GridPrint.h"
#include "core/ui/cards/CardEditorBase.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::equipment {

class DepreciationPage;

class TFrm_sbgl : public ui::CardEditorBase {
    Q_OBJECT
public:
    TFrm_sbgl(TDataM1 &data, Session &session, QWidget *parent = nullptr);

    // Basic page ("基本资料"), named as the columns' controls of the equipment editors.
    QLineEdit *classifyno = nullptr;
    QLineEdit *edname = nullptr;
    QLineEdit *factory = nullptr;
    QLineEdit *Edit2 = nullptr;          // storage place (field2)
    QLineEdit *price = nullptr;
    QSpinBox *num = nullptr;             // cards a new save creates
    QComboBox *units = nullptr;
    QComboBox *user = nullptr;           // purchaser
    QComboBox *edzlr = nullptr;          // keeper
    QDateEdit *buydate = nullptr;
    QComboBox *edsyfx = nullptr;         // use direction
    QLineEdit *code = nullptr;           // card number (fixtureno)
    QLineEdit *specify = nullptr;
    QLineEdit *specs = nullptr;
    QLineEdit *voucher = nullptr;
    QLineEdit *invoice = nullptr;
    QComboBox *edyqxz = nullptr;         // condition
    QComboBox *account = nullptr;        // acceptor
    QComboBox *edlydw = nullptr;         // using department
    QDateEdit *optiondate = nullptr;
    QDateEdit *accountdate = nullptr;
    QPlainTextEdit *Eabstract = nullptr;
    // Hidden fields of the card.
    QComboBox *edit1 = nullptr;          // second-level department (field1)
    QComboBox *edck = nullptr;           // store (depotno)
    QLineEdit *namecode = nullptr;       // name code (code)
    QComboBox *glclass = nullptr;        // management level
    QComboBox *officeno = nullptr;       // follows the department; written empty
    // Catalogue (new-card mode).
    QTreeWidget *TreeView1 = nullptr;
    ui::DataGrid *DBGrid3 = nullptr;
    QTabWidget *PageControl2 = nullptr;
    DepreciationPage *depreciation = nullptr;

    // The card loaded for deletion or modification (id 0 when none).
    const EquipmentCard &loadedCard() const { return m_stored; }
    // Enter in 分类号 / 设备编号: a card search in the delete and modify modes.
    void searchByClass();
    void searchByNumber();
    // The catalogue: a group chosen in the tree, a row of its list chosen.
    void chooseGroup(const QString &groupCode);
    void chooseCatalogueRow(int row);
    // The card's depreciation base alone ("保存" of the depreciation page).
    void saveDepreciation();
    // "打印卡片": the general equipment card, handed to the preview (TFrmmypreview unless set).
    void printCard();
    void setPreviewHandler(const report::PreviewHandler &handler) { m_preview = handler; }
    // "附 件" and "设备查询".
    void openAccessories();
    void openQuery();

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

private:
    EquipmentCard m_stored;
    ui::SqlGridModel *m_catalogue = nullptr;
    report::PreviewHandler m_preview;
    bool m_loading = false;            // a load sets the fields: no coupling follows
    bool m_fillingCatalogue = false;   // a new catalogue list chooses no row

    QWidget *buildBasicPage();
    QWidget *buildCataloguePage();
    void fillCodeLists();
    void fillCatalogueTree();
    void bindFields();
    void connectCouplings();
    void prefillNumber();

    EquipmentCard typedCard(const EquipmentCard &carried) const;
    void loadCard(const EquipmentCard &card);
    void openOnListRow();
    bool checkDepreciation();
    void storeDepreciation(const QStringList &numbers, const EquipmentCard &card, const QString &unit);
    void searchLiveCards(const QString &condition, const QString &value);
    void refuseOutcome(const Outcome &outcome);
};

}  // namespace quorin::equipment
