#pragma once
// The loyalty tests' world: the owner's world with business "m-1" and its branch "b-1", its
// discounts and social accounts kept by the owner store, and the steps an owner takes on the
// loyalty pages (open a list once loaded, read the dialog on top and close it).

#include "branchSteps.h"
#include "ownerWorld.h"

#include "components/dialogs/myAlertDialog.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/pullToRefresh.h"
#include "components/widgets/myText.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "support/fakeBackOffice.h"
#include "support/peerTimeout.h"
#include "support/questionAnswers.h"
#include "support/tap.h"
#include "widgets/loyalty/loyaltyList.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace loyaltytest {

inline QJsonObject discountJson(const QString &id, const QString &name, bool active = true)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("masterId"), QStringLiteral("m-1")},
            {QStringLiteral("requirment"), name},
            {QStringLiteral("productId"), QStringLiteral("p-1")},
            {QStringLiteral("productPrice"), 200},
            {QStringLiteral("percent"), 15},
            {QStringLiteral("isActive"), active},
            {QStringLiteral("startHours"), QStringLiteral("09:30:00")},
            {QStringLiteral("endHours"), QStringLiteral("14:00:00.000000")},
            {QStringLiteral("startDate"), QStringLiteral("2024-05-01 00:00:00.000")},
            {QStringLiteral("endDate"), QStringLiteral("2024-05-31 00:00:00.000")},
            {QStringLiteral("weekdaysMask"), 62},
            {QStringLiteral("branches"), QJsonArray()}};
}

class LoyaltyWorld : public restauranttest::OwnerWorld {
public:
    LoyaltyWorld()
        : OwnerWorld(QJsonArray{restauranttest::storedBranch(QStringLiteral("b-1"), QStringLiteral("Төв салбар"))})
    {
    }

    // Shows `screen` as the only page and waits for its first load; null when it did not end.
    template <typename Screen>
    Screen *open(Screen *screen)
    {
        const QPointer<Screen> shown = screen;
        QSignalSpy loaded(screen->pull(), &PullToRefresh::refreshFinished);
        navigator->replaceAll(screen);
        const bool done = QTest::qWaitFor(
            [&] { return shown && loaded.count() > 0 && !shown->pull()->isRefreshing() && shown->isLoaded(); },
            kelmtest::peerTimeout);
        return done ? shown.data() : nullptr;
    }

    // Waits for the route on top to be a `Widget`.
    template <typename Widget>
    Widget *top() const
    {
        (void)QTest::qWaitFor([&] { return qobject_cast<Widget *>(navigator->top()) != nullptr; }, kelmtest::peerTimeout);
        return qobject_cast<Widget *>(navigator->top());
    }

    // The texts of the information dialog on top, once one shows; empty when none came.
    QStringList infoTexts() const
    {
        (void)QTest::qWaitFor([&] { return kelmtest::topQuestion(*navigator) != nullptr; }, kelmtest::peerTimeout);
        QStringList texts;
        if (MyAlertDialog *dialog = kelmtest::topQuestion(*navigator)) {
            for (const MyText *text : dialog->findChildren<MyText *>()) {
                texts.append(text->text());
            }
        }
        return texts;
    }
    bool infoSays(const QString &message) const { return infoTexts().contains(message); }
    // Taps a row of a list (a swiped row's tile included).
    static bool pressRow(QWidget *list, const QString &name)
    {
        return kelmtest::tapTile(list->findChild<DefaultTile *>(name));
    }
    // The texts shown on the route on top.
    QStringList topTexts() const
    {
        QStringList texts;
        if (QWidget *top = navigator->top()) {
            for (const MyText *text : top->findChildren<MyText *>()) {
                texts.append(text->text());
            }
        }
        return texts;
    }
    bool closeInfo() const { return restauranttest::closeInfo(*navigator); }
};

}  // namespace loyaltytest
