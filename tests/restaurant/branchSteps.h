#pragma once
// What the branch tests do as an owner does it: tap a row of a page, type into the text or
// range sheet on top and save, answer the question on top.

#include "components/buttons/button.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/modals/listSheet.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/myText.h"
#include "core/navigator.h"
#include "support/questionAnswers.h"
#include "support/tap.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <algorithm>

namespace restauranttest {

// The row named `key` under `root`, tapped; false when there is none or it cannot be tapped.
inline bool tapRow(QWidget *root, const QString &key)
{
    return kelmtest::tapTile(root->findChild<DefaultTile *>(key));
}

// The route on top shows `message` (the overlay telling a refusal).
inline bool topSays(const Navigator &navigator, const QString &message)
{
    QWidget *top = navigator.top();
    const QList<MyText *> texts = top ? top->findChildren<MyText *>() : QList<MyText *>();
    return std::any_of(texts.cbegin(), texts.cend(), [&](const MyText *text) { return text->text() == message; });
}

// Closes the information dialog on top with its button.
inline bool closeInfo(const Navigator &navigator)
{
    MyAlertDialog *dialog = kelmtest::topQuestion(navigator);
    return dialog && kelmtest::tap(dialog->findChild<Button *>());
}

// Types `text` character by character, as a keyboard (of any script) does.
inline void typeText(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

inline ListSheet *topSheet(const Navigator &navigator)
{
    return qobject_cast<ListSheet *>(navigator.top());
}

// Fills the sheet's fields in order with `texts` and taps its save button.
inline bool saveSheet(const Navigator &navigator, const QStringList &texts)
{
    ListSheet *sheet = topSheet(navigator);
    if (!sheet) {
        return false;
    }
    const QList<MyTextField *> fields = sheet->findChildren<MyTextField *>();
    if (fields.size() != texts.size()) {
        return false;
    }
    for (qsizetype i = 0; i < fields.size(); ++i) {
        MyTextField *field = fields.at(i);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        typeText(field, texts.at(i));
    }
    auto *save = sheet->findChild<NextButton *>();
    if (!save || !save->isActive()) {
        return false;
    }
    return kelmtest::tap(save);
}

}  // namespace restauranttest
