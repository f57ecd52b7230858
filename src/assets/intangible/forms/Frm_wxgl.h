#pragma once
// Tfrm_wxgl ("无形资产管理"): the intangible-asset register on the card kit's frame. A new asset
// (its type and name chosen from the type tree or typed), the save-as copy under a new number, the
// modification of a live asset of the list (its number read only) with its change record and log,
// and its deletion with its follow-up items; the card of the values on screen and the follow-up
// items' window.

#include <QHash>
#include <QString>

#include "assets/common/forms/CardEditorBase.h"
#include "assets/intangible/logic/IntangibleRegister.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace quorin::ui {
class DateInput;
}

namespace quorin::intangible {

class Tfrm_wxgl : public assets::CardEditorBase {
    Q_OBJECT
public:
    explicit Tfrm_wxgl(const ui::FormContext &context, QWidget *parent = nullptr);
    ~Tfrm_wxgl() override;

    QLineEdit *classifyno = nullptr;   // 分类号, read only
    QLineEdit *wxname = nullptr;       // 资产类型
    QLineEdit *code = nullptr;         // 编号
    QLineEdit *name = nullptr;         // 名称
    QLineEdit *price = nullptr;        // 价值
    QComboBox *jyzl = nullptr;         // 经营类型
    QComboBox *qdfs = nullptr;         // 取得方式
    QLineEdit *voucher = nullptr;      // 凭证号
    QComboBox *office2 = nullptr;      // 二级部门
    QComboBox *dutyman = nullptr;      // 责任人
    ui::DateInput *optiondate = nullptr;
    ui::DateInput *accountdate = nullptr;
    QPlainTextEdit *bz = nullptr;      // 摘要
    QTreeWidget *TreeView1 = nullptr;

    QHash<QString, QString> typedTexts() const;
    // "打印卡片": the card of the fields as they stand, in the preview.
    void printCard();
    // "后续管理": the follow-up items' window.
    void openFollowUp();
    // Chooses the node of the type tree with that caption, as a click does.
    void chooseType(const QString &caption);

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

    void buildFields();
    QWidget *buildTree();
    void fillChoosers();
    void refreshList();
    void typeChosen(QTreeWidgetItem *item);
    bool checkThenWrite(IntangibleCommand command, const QString &question, const std::function<void(const QHash<QString, QString> &)> &write);
};

}  // namespace quorin::intangible
