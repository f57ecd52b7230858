#pragma once
// What the equipment card editors (general register, vehicles, dedicated equipment) share, on the
// kit's card frame: the basic page's fields and the hidden other-information panel (Panel2) with the
// vehicle and computer parameters, the code lists and the couplings between fields, the catalogue
// tree with its list, card searches (disposed cards left out), loading a card with its
// depreciation base, the opening on the card an opener chose (command argument "card"), the purchase
// import page, the picture panel, the depreciation page with its own save and print and the
// department shares, the printed cards and the four save commands through CardStore. Each save asks
// all of its questions first and then makes one call of the logic, which writes the card, its
// change record and (where the editor keeps it with the card) its depreciation base together.
//
// By default an editor writes no unit code and no exchange identifier; a card's number is unique
// over the whole table, so the duplicate tests and the highest-number hint cover every unit, and
// its searches reach the current unit, the units below it and the cards of no unit yet, never a
// unit the operator is barred from. The general register changes that through saveOptions() and
// searchScope().
//
// The card's fields are the kit's field list over the equipment register's definition: the editor
// names each column's component and widget, the kit builds, binds, clears, loads and reads them.
// A subclass gives its texts, catalogue and the basic page's fields in its order (Setup), names its
// searches (addSearch), its change table and, when it has more than the basic set, overrides
// typedCard/loadCard/clearFields and the save hooks (cardCount, priceText, shownRefusal).

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "assets/common/forms/CardEditorBase.h"
#include "assets/common/forms/CardFields.h"
#include "assets/equipment/logic/CardPrints.h"
#include "assets/equipment/logic/CardStore.h"
#include "assets/equipment/logic/ChangeRecord.h"
#include "assets/equipment/logic/EquipmentRegister.h"
#include "core/data/Refusal.h"
#include "core/data/SqlCondition.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;

namespace quorin::ui {
class DataGrid;
class DateInput;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::assets {
class DepreciationPage;
class DepartmentSharesPanel;
class PicturePanel;
}  // namespace quorin::assets

namespace quorin::equipment {

using assets::DepartmentSharesPanel;
using assets::DepreciationPage;

class EquipmentEditor : public assets::CardEditorBase {
    Q_OBJECT
public:
    // One node of the catalogue tree: its text and the code its catalogue entries begin with.
    struct CatalogueNode {
        QString text;
        QString code;
        QList<CatalogueNode> children;
    };

    struct Setup {
        QString objectName;            // "Frm_jtsb"
        QString title;                 // "交通设备登记"
        QStringList units;             // the unit-of-measure items ("" included where offered)
        QString defaultUnit;           // "辆"
        CatalogueNode catalogue;       // the tree's root (none without a text: see setCatalogue)
        QString depreciationCardTitle; // "交通设备折旧卡"
        // The fields of the basic page in its order: column and caption (a field without a
        // caption shares the place of the one before, as the unit of measure beside the count).
        // The remarks follow; the other fields are carried with the card, not shown.
        QList<QPair<QString, QString>> basicPage;
        bool fundingNumberOnly = true;   // a new card keeps the funding's number ("1.基建" -> "1")
        bool purchasePage = true;      // "采购数据调入" beside the catalogue
        bool depreciationExtras = true;   // "打折旧卡 " and the department shares
        bool depreciationWithCard = false;   // every card save also stores the depreciation base
    };


    // How a search field's text is matched: at the beginning, or anywhere.
    enum class Match { Prefix, Contains };

    EquipmentEditor(const ui::FormContext &context, const Setup &setup, QWidget *parent = nullptr);
    ~EquipmentEditor() override;
    // The units of measure the general and dedicated-equipment cards offer.
    static QStringList measuringUnits();

    // Basic page ("基本资料").
    QLineEdit *classifyno = nullptr;
    QLineEdit *edname = nullptr;
    QLineEdit *factory = nullptr;
    QLineEdit *Edit2 = nullptr;          // storage place (field2)
    QLineEdit *price = nullptr;          // digits and "." only; Enter moves to invoice
    QSpinBox *num = nullptr;             // cards a new save creates
    QComboBox *units = nullptr;
    QComboBox *user = nullptr;           // purchaser; follows into edzlr
    QComboBox *edzlr = nullptr;          // keeper
    ui::DateInput *buydate = nullptr;    // on a new card optiondate and accountdate follow it until typed
    QComboBox *edsyfx = nullptr;         // use direction
    QLineEdit *code = nullptr;           // card number (fixtureno)
    QLineEdit *specify = nullptr;
    QLineEdit *specs = nullptr;
    QLineEdit *voucher = nullptr;
    QLineEdit *invoice = nullptr;
    QComboBox *edyqxz = nullptr;         // condition
    QComboBox *account = nullptr;        // acceptor
    QComboBox *edlydw = nullptr;         // using department; follows into officeno
    ui::DateInput *optiondate = nullptr;
    ui::DateInput *accountdate = nullptr;
    QPlainTextEdit *Eabstract = nullptr;
    // Carried with the card, not shown.
    QComboBox *edit1 = nullptr;          // second-level department (field1)
    QComboBox *edck = nullptr;           // store (depotno)
    QLineEdit *namecode = nullptr;       // name code (code)
    QComboBox *glclass = nullptr;        // management level
    QComboBox *officeno = nullptr;       // written empty
    // The other-information panel (hidden); a subclass may show some of its fields on its page.
    QWidget *Panel2 = nullptr;
    QLineEdit *country = nullptr, *countryno = nullptr, *factoryno = nullptr, *factorydate = nullptr;
    QLineEdit *scientificno = nullptr, *movedate = nullptr, *fixno = nullptr;
    QComboBox *outlay = nullptr;         // "1.基建" ... "5.其他"
    QComboBox *assetno = nullptr;        // vehicles: the use
    QLineEdit *lx = nullptr, *cp = nullptr, *pql = nullptr, *xslc = nullptr, *zsy = nullptr, *fdjh = nullptr;
    QLineEdit *cjh = nullptr, *zzl = nullptr, *hzsl = nullptr, *hzzk = nullptr, *qbs = nullptr, *cpxh = nullptr;
    QLineEdit *ys = nullptr;
    QLineEdit *zp = nullptr, *nc = nullptr, *yp = nullptr, *pmgg = nullptr, *xdfs = nullptr;   // computers
    // Pages.
    QTabWidget *PageControl2 = nullptr;  // "基本资料", the subclass's pages, "折旧资料"
    QWidget *TabSheet4 = nullptr;        // the basic page
    DepreciationPage *depreciation = nullptr;
    QPushButton *BitBtn4 = nullptr;      // "打折旧卡 " of the depreciation page (with the extras)
    DepartmentSharesPanel *shares = nullptr;   // on the depreciation page (with the extras)
    // Left area in the new-card mode: "设备分类" and "采购数据调入" (none without the purchase page).
    QTabWidget *catalogueTabs = nullptr;
    QTreeWidget *TreeView1 = nullptr;
    ui::DataGrid *DBGrid3 = nullptr;
    QLineEdit *GoodName = nullptr;
    QPushButton *Button1 = nullptr;      // "查询"
    ui::DataGrid *DBGrid6 = nullptr;
    // The picture panel "设备照片".
    assets::PicturePanel *Pan_image = nullptr;

    // The catalogue: a node's code chosen in the tree, a row of its list chosen (by click or
    // keyboard; a subclass may copy the entry elsewhere too).
    void chooseGroup(const QString &groupCode);
    virtual void chooseCatalogueRow(int row);
    // A search over the cards of the editor's scope that are not disposed, on a column of apparatus.
    void searchLiveCards(const QString &column, const QString &pattern);
    // "查询" of the purchase page, and a purchase line chosen.
    void searchPurchases();
    void choosePurchaseLine(int row);
    // "图像浏览" and "X".
    void showPicture();
    void hidePicture();
    bool hasPicture() const;
    // "保存" and "打折旧卡 " of the depreciation page.
    void saveDepreciation();
    void printDepreciationCard();
    // "附 件" and "设备查询": the commands "设备附件管理" and "设备单项查询".
    void openAccessories();
    void openQuery();
    // The procurement database ("vrk_cggl" of the data module unless set).
    void setProcurementDatabase(const std::function<const db::Database &()> &database) { m_procurement = database; }

signals:
    // A purchase line was copied into the card (a subclass copies what else it keeps).
    void purchaseLineCopied(const QVariantMap &line);

protected:
    enum class LoadSource { CardList, Opener };

    // The change table of a modification's change record.
    virtual const ChangeTable &changeTable() const = 0;
    // The card page a mode brings to the front (the basic page unless the subclass keeps another).
    virtual QWidget *cardPageInFront() const { return TabSheet4; }

    // The saves. A subclass with a second field set answers for the set in use: the cards a new
    // save creates, the price as typed, and how a refusal is told and which field it focuses.
    virtual int cardCount() const;
    virtual QString priceText() const;
    virtual Refusal shownRefusal(const Refusal &refusal, CardCommand command) const;
    // What the general register changes: the stamping of new cards, the cards a search offers
    // (the units they are of, with the cards of no unit yet) and the card an opener's row opens.
    // searchScope() reads the unit library: it is called inside run().
    virtual SaveOptions saveOptions() const { return {}; }
    virtual UnitScope searchScope() const;
    std::optional<assets::CardValues> liveCardOf(const QString &number) const;
    // The card as the fields give it, over the carried card (the stored one for a modification).
    virtual assets::CardValues typedCard(const assets::CardValues &carried, CardCommand command) const;
    // Fills the fields from a card (the basic set, the other-information panel, the identity)
    // and shows the card's stored depreciation base.
    virtual void loadCard(const assets::CardValues &card, LoadSource source);

    // The catalogue tree's top nodes (instead of the Setup's root).
    void setCatalogue(const QList<CatalogueNode> &roots);
    // The depreciation page shows the number and name as they are typed on the basic page.
    void followCardOnDepreciationPage();
    // Enter in the field: in the new-card mode the inNewMode action (or nothing), otherwise a
    // card search on the column with the field's text (or textOf's) matched as said.
    void addSearch(QLineEdit *field, const QString &column, Match match, const std::function<void()> &inNewMode,
                   const std::function<QString()> &textOf = {});
    // A printed card of the basic page's values (or of other values) as it stands on screen.
    assets::CardPrint cardPrint(EquipmentCardKind kind) const;
    assets::CardPrint cardPrint(EquipmentCardKind kind, const CardPrintValues &values) const;
    // "图像浏览" in the command column (the editors that keep pictures).
    void addPictureCommand();
    // Runs a save's call of the logic: its refusal is told as shownRefusal() says.
    bool runSave(CardCommand command, const std::function<void()> &call);

    void clearFields() override;
    bool newCards() override;
    bool deleteCard() override;
    bool modifyCard() override;
    bool saveAsCards() override;
    void modeEntered(Mode mode) override;
    QString maxNumberHint() const override;
    void firstShown() override;
    void cardListRowChosen(int row) override;
    void changeEvent(QEvent *event) override;

private:
    Setup m_setup;
    // The depreciation base loaded with the card (none while no card is loaded): the saves that
    // write over the card's base check it is still the stored one.
    std::optional<assets::LoadedBase> m_loadedBase;
    ui::SqlGridModel *m_catalogue = nullptr;
    ui::SqlGridModel *m_purchases = nullptr;
    std::function<const db::Database &()> m_procurement;
    bool m_fillingCatalogue = false;
    QString m_proposedNumber;   // the number proposed in the new-card mode; empty when none

    void buildFields();
    QList<assets::CardFieldList::Field> fieldCatalogue() const;
    QWidget *buildCataloguePages();
    QWidget *buildPurchasePage();
    QWidget *buildDepreciationTab();
    void buildPicturePanel();
    void fillCodeLists();
    void fillCatalogueTree();
    void bindFields();
    void connectCouplings();
    void connectShares();
    void prefillNumber();
    // The number field shows a number the editor proposes for the next card.
    void showProposedNumber(const QString &number);
    // True when the number a save takes (from the field set in use) is the proposal as it was made.
    bool numberIsProposal(const QString &number) const;
    QString cardUnit() const;
    void checkDepreciation() const;
    std::optional<BaseWithCards> baseWithCards() const;
    bool confirmStoredBase(CardCommand command, BaseWithCards *with, const std::function<bool()> &storesOver, bool *kept);
    void tellKeptBase(const QStringList &numbers, const QString &name, const QString &unit);
    void openOnCard(const QString &number);
    std::optional<assets::CardValues> readCard(const std::function<std::optional<assets::CardValues>()> &read);
    bool insertCards(const assets::CardValues &card, CardCommand command, const QString &question);
};

using assets::FieldText;
using assets::SetFieldText;

}  // namespace quorin::equipment
