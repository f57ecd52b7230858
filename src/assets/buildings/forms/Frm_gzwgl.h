#pragma once
// TFrm_gzwgl ("室外构筑物登记"): the outdoor structure editor, the building editor's smaller
// sibling on the card kit's frame. One page of fields without tabs or depreciation, the class tree
// of structure categories in the new-card mode, the list of live structure cards in the other two,
// the change log, the picture panel and two printed cards of the values on screen.
//
// The operator's entries survive activation: coming back from a message, the query form or a
// preview refreshes the highest-code hint, the operator and the list, and proposes the highest
// code only while the code field is empty or still holds the earlier proposal.
//
// Opened with the command argument "card" holding a structure card's row id (an opener's chosen
// row), the editor opens in the modify mode on that card.

#include <QString>
#include <optional>

#include "assets/buildings/logic/StructureCards.h"
#include "assets/common/forms/CardEditorBase.h"
#include "ui/forms/DateInput.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace quorin::assets {
class PicturePanel;
}

namespace quorin::buildings {

class TFrm_gzwgl : public assets::CardEditorBase {
    Q_OBJECT
public:
    explicit TFrm_gzwgl(const ui::FormContext &context, QWidget *parent = nullptr);
    ~TFrm_gzwgl() override;

    QLineEdit *classifyno = nullptr;
    QLineEdit *code = nullptr;
    QLineEdit *edname = nullptr;
    QComboBox *structure = nullptr;
    QComboBox *use = nullptr;
    QComboBox *units = nullptr;          // field3
    ui::DateInput *buildyear = nullptr;
    QComboBox *useoffice = nullptr;      // office
    QComboBox *outlaysource = nullptr;
    QLineEdit *housecard = nullptr;
    QLineEdit *engrossarea = nullptr;
    QLineEdit *voucher = nullptr;
    QLineEdit *usearea = nullptr;        // the quantity
    QLineEdit *total = nullptr;
    ui::DateInput *optiondate = nullptr;
    ui::DateInput *accountdate = nullptr;
    QComboBox *usestate = nullptr;
    QComboBox *dutyman = nullptr;
    QLineEdit *Edit2 = nullptr;          // field2, the location
    QPlainTextEdit *Eabstract = nullptr;
    // Carried with the card, not shown.
    QLineEdit *id = nullptr;
    QSpinBox *floor = nullptr;
    QLineEdit *buildarea = nullptr;
    QComboBox *account = nullptr;
    QComboBox *glclass = nullptr;
    QComboBox *edit1 = nullptr;          // second-level department (field1)

    QTreeWidget *TreeView1 = nullptr;
    assets::PicturePanel *Pan_image = nullptr;

    // The card loaded for deletion or modification (id 0 when none).
    // The texts of the fields by house column.
    StructureTexts typedTexts() const;

    void searchByCode();     // Enter in code
    void openQuery();        // "构筑物查询"
    void showPicture();      // "图像浏览"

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
    void changeEvent(QEvent *event) override;

private:
    QString m_proposedCode;   // the highest code as last put into code in the new-card mode

    void buildFields();
    QWidget *buildTree();
    void fillChoosers();
    void loadCard(const assets::CardValues &card);
    void refreshOnActivation();
    void proposeHighestCode();
    void refillPersons();
    assets::CardPrint printOf(StructurePrint kind) const;
    // A check before the confirmation, then the write; true when it wrote.
    bool checkThenWrite(StructureCommand command, const QString &question,
                        const std::function<void(const assets::CardValues &)> &write);
};

}  // namespace quorin::buildings
