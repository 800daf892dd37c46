// Pages made by kind: the maker a screen registered, or a blank page of that kind.

#include "shell/pageFactory.h"
#include "support/testRegistry.h"

#include <QLabel>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// Checks that createPage returns the widget built by the maker registered for a kind, or a plain
// one once that maker is replaced by null, and that pageKindOf reads the kind back in both cases.
// Registrations outlast a single test function, so cleanup clears the one kind used here.
class TestPageFactory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { registerPage(PageKind::chefWidget, nullptr); }

    void registeredMakerMakesThePage()
    {
        registerPage(PageKind::chefWidget, [] { return new QLabel(u"kitchen"_s); });
        const std::unique_ptr<QWidget> page(createPage(PageKind::chefWidget));
        const auto *label = qobject_cast<QLabel *>(page.get());
        QVERIFY(label);
        QCOMPARE(label->text(), u"kitchen"_s);
        // Starts at a different kind from the expected one, so the comparison below passes only if
        // pageKindOf has written to it.
        PageKind kind = PageKind::homeNew;
        QVERIFY(pageKindOf(label, &kind));
        QCOMPARE(kind, PageKind::chefWidget);
    }

    void unregisteredKindIsABlankPage()
    {
        registerPage(PageKind::chefWidget, [] { return new QLabel(u"kitchen"_s); });
        registerPage(PageKind::chefWidget, nullptr);
        const std::unique_ptr<QWidget> page(createPage(PageKind::chefWidget));
        QVERIFY(page && !qobject_cast<QLabel *>(page.get()));
        PageKind kind = PageKind::homeNew;
        QVERIFY(pageKindOf(page.get(), &kind));
        QCOMPARE(kind, PageKind::chefWidget);
    }
};

KELM_TEST(TestPageFactory)
#include "tst_pageFactory.moc"
