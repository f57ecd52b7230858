#pragma once
// The equipment forms on the equipment test database: a data module over it, the operator's
// answers to the forms' questions, and typing into the forms' fields.

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <type_traits>

#include "EquipmentDb.h"
#include "FormTestContext.h"
#include "core/data/DataModule.h"
#include "core/ui/cards/CardPrompts.h"

namespace quorin::equipment::test {

// Answers the forms' questions ("是" unless an answer is queued) and keeps every text; the forms
// on a FormContext take prompts(), the card editors cardPrompts().
struct Operator : quorin::test::PromptRecorder {
    ui::CardPrompts cardPrompts()
    {
        return {[this](const QString &q) {
                    questions << q;
                    return answers.isEmpty() ? answer : answers.takeFirst();
                },
                [this](const QString &m) { messages << m; }};
    }
};

class EquipmentForms : public EquipmentDb {
protected:
    void SetUp() override;
    void TearDown() override;

    // A form of this kind on the data module and session, answered by `op`, its documents kept in
    // `documents`, shown.
    template <class Form>
    std::unique_ptr<Form> open()
    {
        std::unique_ptr<Form> form;
        if constexpr (std::is_constructible_v<Form, const ui::FormContext &>) {
            form = std::make_unique<Form>(quorin::test::FormContextOf(*data, session, op, &documents));
        } else {
            form = std::make_unique<Form>(*data, session);
            form->setPrompts(op.cardPrompts());
        }
        form->show();
        return form;
    }

    // Replaces the text of a field as the operator types it (ASCII by key clicks, Chinese through
    // the input method).
    static void type(QLineEdit *edit, const QString &text);
    static void type(QComboBox *box, const QString &text) { type(box->lineEdit(), text); }
    static void click(QWidget *form, const char *objectName);

    // A classify entry.
    static void addCodeListEntry(const QString &list, const QString &code, const QString &name);

    std::unique_ptr<TDataM1> data;
    Operator op;
    quorin::test::DocumentRecorder documents;
};

}  // namespace quorin::equipment::test
