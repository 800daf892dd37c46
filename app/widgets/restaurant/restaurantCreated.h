#pragma once
// The creation of a business, shown while it runs: the business, its logo and its social
// accounts are sent in order; then the page congratulates the owner and leads to the
// business's page. A refused creation shows why and closes the page, back to the form. Steps
// that failed after the business existed are named, to be added again from its page.

#include "components/widgets/myTextSpan.h"
#include "models/master.h"
#include "models/masterCreate.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <chrono>
#include <memory>

class DataProvider;
class LogoBox;
class LottieView;
class MyText;
class NextButton;

// The name prepared for the message: every word marked for the accent colour, in capitals.
QString titleFormatted(const QString &name);
// The message as bold words of size 24: a word with "_" in it in the accent colour without its
// underscores, every other word in the brand teal (the theme's text colour on the dark theme),
// each followed by a blank.
QList<MyTextSpan> nextLevelDescriptionWidget(const QString &message);

class RestaurantCreated : public QWidget {
    Q_OBJECT
public:
    RestaurantCreated(Master master, std::chrono::milliseconds settle, DataProvider *provider, QWidget *parent = nullptr);

    // Every step has run and the business exists (its id is set as soon as the back office
    // answers, before the logo and accounts are sent).
    bool isCreated() const { return m_finished && !m_master->id.isEmpty(); }
    const std::shared_ptr<Master> &master() const { return m_master; }
    MyText *message() const { return m_message; }
    // What failed after the business was created; hidden when nothing did.
    MyText *failures() const { return m_failures; }
    NextButton *doneButton() const { return m_done; }

    // The steps; completes when the page shows their outcome.
    QCoro::Task<void> create();
    // The business's page, through the way home.
    void done();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showOutcome();

    std::shared_ptr<Master> m_master;
    std::chrono::milliseconds m_settle;
    DataProvider *m_provider = nullptr;
    MasterCreation m_outcome;
    bool m_finished = false;
    LottieView *m_background = nullptr;
    LottieView *m_badge = nullptr;
    LogoBox *m_logo = nullptr;
    MyText *m_message = nullptr;
    MyText *m_failures = nullptr;
    NextButton *m_done = nullptr;
};
