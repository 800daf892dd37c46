/*
 * Checks a Loading object's stored state and the signals it sends, first as default-constructed
 * and then after one mutating call. Qt Test pairs the table in operations_data() with operations()
 * by name and runs the latter once per row. Every run builds its own Loading, so no state passes
 * between rows.
 */
#include "providers/loading.h"
#include "support/testRegistry.h"

#include <QSignalSpy>
#include <QTest>

class TestLoading : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fresh()
    {
        const Loading loading;
        QVERIFY(loading.data().textIsEmpty());
        QCOMPARE(loading.data().type, LoadingType::none);
        QCOMPARE(loading.data().showClose, false);
    }

    // Every operation starts from an error "before" with its close button shown.
    void operations_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("text");
        QTest::addColumn<LoadingType>("type");
        QTest::addColumn<bool>("showClose");
        QTest::addColumn<int>("notifications");
        QTest::addColumn<QString>("told");  // the narrow signals: text, type, close
        // The type is an error both before and after, yet "type" is expected: setData announces
        // all three narrow signals even where a value stays the same.
        QTest::newRow("setData") << "setData" << "boom" << LoadingType::error << false << 1
                                 << "text type close";
        QTest::newRow("setMessage") << "setMessage" << "wait" << LoadingType::error << true << 1
                                    << "text";
        QTest::newRow("setType") << "setType" << "before" << LoadingType::warning << true << 1
                                 << "type";
        QTest::newRow("setCloseButton") << "setCloseButton" << "before" << LoadingType::error
                                        << false << 1 << "close";
        // None of the three checked fields moves, so only the general changed signal is expected
        // and the narrow list stays empty.
        QTest::newRow("setCancelButton") << "setCancelButton" << "before" << LoadingType::error
                                         << true << 1 << "";
        // The closing dialog clears silently.
        QTest::newRow("clear") << "clear" << "" << LoadingType::none << false << 0 << "";
    }

    void operations()
    {
        QFETCH(QString, operation);
        QFETCH(QString, text);
        QFETCH(LoadingType, type);
        QFETCH(bool, showClose);
        QFETCH(int, notifications);

        Loading loading;
        loading.setData(QStringLiteral("before"), true);
        // Attached after the setup call, so the notification count covers only the operation under
        // test.
        QSignalSpy changed(&loading, &Loading::changed);
        // Collects narrow signals in arrival order, so the final comparison checks their sequence
        // as well as their presence.
        QStringList told;
        connect(&loading, &Loading::textChanged, this, [&] { told.append(QStringLiteral("text")); });
        connect(&loading, &Loading::typeChanged, this, [&] { told.append(QStringLiteral("type")); });
        connect(&loading, &Loading::closeChanged, this, [&] { told.append(QStringLiteral("close")); });

        const QHash<QString, std::function<void()>> operations = {
            {QStringLiteral("setData"), [&] { loading.setData(QStringLiteral("boom"), false); }},
            {QStringLiteral("setMessage"), [&] { loading.setMessage(QStringLiteral("wait")); }},
            {QStringLiteral("setType"), [&] { loading.setType(LoadingType::warning); }},
            {QStringLiteral("setCloseButton"), [&] { loading.setCloseButton(); }},
            {QStringLiteral("setCancelButton"), [&] { loading.setCancelButton(); }},
            {QStringLiteral("clear"), [&] { loading.clear(); }},
        };
        // The row's operation string must match a key exactly; an unknown one yields an empty
        // std::function, and calling that throws std::bad_function_call.
        operations.value(operation)();

        QCOMPARE(loading.data().text, text);
        QCOMPARE(loading.data().type, type);
        QCOMPARE(loading.data().showClose, showClose);
        QCOMPARE(changed.count(), notifications);
        // With setData the list joins to "text type close"; with no narrow signals it joins to an
        // empty string, matching the clear row.
        QTEST(told.join(QLatin1Char(' ')), "told");
    }
};

// The class is declared in a .cpp, so the moc include that follows is needed to supply its
// meta-object code.
KELM_TEST(TestLoading)
#include "tst_loading.moc"
