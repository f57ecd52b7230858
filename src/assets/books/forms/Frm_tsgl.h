#pragma once
// TFrm_tsgl ("图书登记"): the book register on the card kit's frame. New cards as one batch card or
// as single items under numbers proposed from the year's highest number over every unit, the
// save-as copy, the modification of a card of the current unit found by title or number with its
// change record and log, and its deletion; the class tree, the funding panel, the procurement
// panel and three printed cards of the values on screen.

#include <QHash>
#include <QString>

#include "assets/books/logic/BookPrints.h"
#include "assets/books/logic/BookRegister.h"
#include "assets/common/forms/CardEditorBase.h"
#include "ui/forms/DateInput.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTreeWidget;

namespace quorin::books {

class TFrm_tsgl : public assets::CardEditorBase {
    Q_OBJECT
public:
    explicit TFrm_tsgl(const ui::FormContext &context, QWidget *parent = nullptr);
    ~TFrm_tsgl() override;

    // The card page.
    QLineEdit *classifyno = nullptr;
    QLineEdit *name = nullptr;
    QLineEdit *code = nullptr;
    QComboBox *classify = nullptr;
    QComboBox *version = nullptr;
    QComboBox *tsdx = nullptr;
    QComboBox *ComboBox_mode = nullptr;   // 取得方式
    QSpinBox *num = nullptr;
    QLineEdit *total = nullptr;           // 金额 (batch) or 单价 (single items)
    QLabel *Label_total = nullptr;
    ui::DateInput *buydate = nullptr;
    ui::DateInput *optiondate = nullptr;
    QComboBox *office = nullptr;          // chosen, not typed
    QComboBox *username = nullptr;
    QComboBox *dutyman = nullptr;
    QComboBox *depotno = nullptr;
    QLineEdit *voucher = nullptr;
    QLineEdit *invoice = nullptr;
    QLineEdit *field1 = nullptr;
    QLineEdit *field2 = nullptr;
    QLineEdit *field3 = nullptr;
    QComboBox *account = nullptr;
    QLineEdit *zd2 = nullptr;
    QComboBox *zd3 = nullptr;
    QLineEdit *Purchase_name = nullptr;
    QPlainTextEdit *abstract = nullptr;
    // Carried with the card, not shown.
    ui::DateInput *accountdate = nullptr;
    QComboBox *field4 = nullptr;
    QComboBox *zd1 = nullptr;
    QLineEdit *classifyno_qt = nullptr;
    QLineEdit *Purchase_code = nullptr;
    QComboBox *Purchase_type = nullptr;

    // The entry kind.
    QRadioButton *RadioButton4 = nullptr;   // "单台件"
    QRadioButton *RadioButton5 = nullptr;   // "批管理"

    QTreeWidget *TreeView1 = nullptr;
    QFrame *Panel_fund = nullptr;
    QTableWidget *StringGrid1 = nullptr;
    QFrame *Panel_purchase = nullptr;

    // What the fields and the funding cells hold, by books column.
    QHash<QString, QString> typedTexts() const;
    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString &text);

    void proposeNumber();
    void printCard(BookPrint kind);
    // "非转经": the operating-use contracts of the book shown ("请选择要非转经的资产！" without one).
    void openOperatingUse();

protected:
    void clearFields() override;
    bool newCards() override;
    bool deleteCard() override;
    bool modifyCard() override;
    bool saveAsCards() override;
    void modeEntered(Mode mode) override;
    void cardListRowChosen(int row) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_amountBefore;
    QList<QWidget *> m_enterFields;

    void buildFields();
    QWidget *buildEntryKind();
    QWidget *buildTree();
    void fillChoosers();
    void connectRules();
    void chooseClass(const QString &code, const QString &caption);
    void loadCard(const assets::CardValues &card);
    void search(BookSearch by, const QString &text);
    BookSave typedSave() const;
    bool checkThenWrite(BookCommand command, const QString &question, const std::function<void(const BookSave &)> &write);
};

}  // namespace quorin::books
