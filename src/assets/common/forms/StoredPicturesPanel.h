#pragma once
// The pictures of a card stored in the database (vrk_tpgl): a list of the card's pictures with
// their names and sizes, and the commands to add, view and delete the chosen one.

#include <QString>
#include <QWidget>

namespace quorin::ui {
class FormContext;
}

namespace quorin::assets {

class StoredPicturesPanel : public QWidget {
    Q_OBJECT
public:
    // classify: vrk_tpgl.classify of the register's cards ("房屋").
    StoredPicturesPanel(const ui::FormContext &context, const QString &classify, QWidget *parent = nullptr);

    // The card whose pictures the panel lists; an empty code lists none.
    void setCard(const QString &code, const QString &name);

private:
    const ui::FormContext &m_context;
    QString m_classify;
    QString m_code;
    QString m_name;
};

}  // namespace quorin::assets
