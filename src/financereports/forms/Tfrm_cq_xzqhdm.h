#pragma once
// Tfrm_cq_xzqhdm "全国行政区划代码": picks one entry of a national code list (regions, finance
// relationships, industry codes, organisation forms; logic/NationalCodeLists.h) from its tree and
// hands the code and name back; for the kind "行政区划地址" it also assembles a place name from
// the region tree and takes a typed address.
//
// Caller protocol: setKind, show modally, then read pickedResult() (empty: nothing picked) and,
// for the address kind, placeName() and detailedAddress(). One instance may serve a whole run:
// the tree is reloaded at every showing, while the result is cleared only by a click on a node and
// by "退  出", so closing the window by its title bar returns the last pick.

#include "ui/forms/Form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quorin::financereports {

class Tfrm_cq_xzqhdm : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_cq_xzqhdm(const ui::FormContext &context, QWidget *parent = nullptr);

    static constexpr int kPanels = 8;

    QLineEdit *Edit1 = nullptr;        // the kind, hidden
    QTreeWidget *TreeView1 = nullptr;
    QWidget *StatusBar1 = nullptr;     // eight panels StatusBar1_0 .. StatusBar1_7
    QGroupBox *GroupBox1 = nullptr;    // "地址"
    QLineEdit *Plane = nullptr;        // the place name from the tree
    QLineEdit *Plane_list = nullptr;   // the detailed address, typed
    QPushButton *BitBtn1 = nullptr;    // "选  择"
    QPushButton *BitBtn2 = nullptr;    // "退  出"

    void setKind(const QString &kind);
    QString kind() const;
    QLabel *panel(int index) const { return m_panels.value(index); }

    // Panel 7: code, four blanks, name; empty when nothing is picked.
    QString pickedResult() const;
    QString pickedCode() const;
    QString pickedName() const;
    QString placeName() const;
    QString detailedAddress() const;

    // "选  择" and "退  出".
    void choose();
    void quit();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QList<QLabel *> m_panels;

    void build();
    void loadTree();
    void nodeClicked(QTreeWidgetItem *item);
    void clearResult();
};

}  // namespace quorin::financereports
