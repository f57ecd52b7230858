#pragma once
// TFrm_jggl ("家具登记"): the furniture register on the card kit's frame. New cards as one batch
// card or as single items under numbers proposed from the unit's highest number, the save-as copy,
// the modification of a card found by class, number, name or custodian, and its deletion; the
// change log, the funding window, the manufacturer window, the procurement box, the picture panel
// and three printed cards of the values on screen.

#include <QHash>
#include <QString>
#include <functional>

#include "assets/common/forms/CardEditorBase.h"
#include "assets/furniture/logic/FurniturePrints.h"
#include "assets/furniture/logic/FurnitureRegister.h"
#include "ui/forms/DateInput.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;
class QTreeWidget;

namespace quorin::assets {
class PicturePanel;
}

namespace quorin::furniture {

class TFrm_jggl : public assets::CardEditorBase {
    Q_OBJECT
public:
    explicit TFrm_jggl(const ui::FormContext &context, QWidget *parent = nullptr);
    ~TFrm_jggl() override;

    // The card page.
    QLineEdit *classifyno = nullptr;
    QLineEdit *edname = nullptr;
    QLineEdit *fitmentno = nullptr;
    QLineEdit *factory = nullptr;
    QLineEdit *specify = nullptr;
    QLineEdit *Brand_name = nullptr;
    QLineEdit *specs = nullptr;
    QLineEdit *voucher = nullptr;
    QLineEdit *invoice = nullptr;
    QSpinBox *num = nullptr;
    QComboBox *units = nullptr;
    QComboBox *src = nullptr;
    QLineEdit *dj = nullptr;
    QComboBox *usedirection = nullptr;
    QLineEdit *price = nullptr;           // 原值
    QLineEdit *Purchase_name = nullptr;
    QLineEdit *field2 = nullptr;
    QComboBox *username = nullptr;
    QComboBox *state = nullptr;
    QComboBox *account = nullptr;
    ui::DateInput *accountdate = nullptr;
    QComboBox *dutyman = nullptr;
    ui::DateInput *buydate = nullptr;
    QComboBox *field1 = nullptr;
    ui::DateInput *optiondate = nullptr;
    QLineEdit *Guarantee_date = nullptr;
    QComboBox *office = nullptr;          // chosen, not typed
    QSpinBox *Service_nx = nullptr;
    QPlainTextEdit *Eabstract = nullptr;
    // Carried with the card, not shown.
    QLineEdit *code = nullptr;
    QLineEdit *classifyno_qt = nullptr;
    QComboBox *glclass = nullptr;
    QComboBox *depotno = nullptr;
    QComboBox *zd1 = nullptr;
    QComboBox *qt_class = nullptr;
    QLineEdit *zb_classifyno = nullptr;
    QLineEdit *zb_true = nullptr;

    // The numbering at the top.
    QComboBox *ComboBox1 = nullptr;       // "支持末尾数字位数："
    QPushButton *Button1 = nullptr;       // ".."
    QCheckBox *CheckBox1 = nullptr;       // "8位编号"
    // The entry kind.
    QRadioButton *RadioButton4 = nullptr; // "单台件"
    QRadioButton *RadioButton5 = nullptr; // "批管理"

    QTreeWidget *TreeView1 = nullptr;
    // The funding window.
    QFrame *Panel_fund = nullptr;
    QTableWidget *StringGrid1 = nullptr;
    // The manufacturer window: the twelve fields of a contact by zlk column.
    QFrame *Panel_factory = nullptr;
    QComboBox *Edit_dw = nullptr;
    QHash<QString, QWidget *> contactFields;
    // The procurement box.
    QFrame *Panel_purchase = nullptr;
    QLineEdit *Purchase_code = nullptr;
    QComboBox *Purchase_type = nullptr;
    QLineEdit *Purchase_name1 = nullptr;
    // The picture panel and the picture chosen for the card.
    assets::PicturePanel *Pan_image = nullptr;
    QLineEdit *Edit_picture = nullptr;

    // What the fields and the funding cells hold, by fitment column.
    QHash<QString, QString> typedTexts() const;
    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString &text);

    void proposeNumber();     // the proposal of the numbering
    void saveDigitCount();    // ".."
    void enterValue();        // entering the 原值 field
    void figuresTyped();      // a unit price or a quantity typed: the 原值 follows them
    void showFunding();       // the 原值 button
    void showManufacturer();  // the 厂家 button
    void lookUpManufacturer();
    void acceptManufacturer(); // the manufacturer window's "确  定"
    void showPicture();       // "图像浏览"
    void showCardPicture(const QString &number);   // the picture of the number now in the field
    void openQuery();         // "家具查询"
    void printCard(FurniturePrint kind);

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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_afterSingleItems = false;
    bool m_settingCells = false;   // the form, not the clerk, writes the funding cells
    QString m_shownValue;          // the 原值 the funding cells were last given
    QList<QWidget *> m_fieldsInOrder;

    void buildFields();
    QWidget *buildNumbering();
    QWidget *buildTree();
    void buildFundingWindow(QWidget *page);
    void buildManufacturerWindow(QWidget *page);
    void buildPurchaseBox(QWidget *page);
    void buildPicturePanel();
    void fillChoosers();
    void connectRules();
    void loadCard(const assets::CardValues &card);
    void search(FurnitureSearch by, const QString &text);
    void custodianEdited(const QString &text);
    void valueChanged(const QString &value);
    void fundingCellTyped(QTableWidgetItem *item);
    FurnitureSave typedSave() const;
    bool checkThenWrite(FurnitureCommand command, ui::Question kind, const QString &question,
                        const std::function<void(const FurnitureSave &)> &write);
};

}  // namespace quorin::furniture
