// Pages made by kind: the maker a screen registered, or a placeholder that names the screen.

#include "shell/pageFactory.h"
#include "support/testRegistry.h"
#include "widgets/placeholder/placeholderPage.h"

#include <QLabel>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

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
        PageKind kind = PageKind::homeNew;
        QVERIFY(pageKindOf(label, &kind));
        QCOMPARE(kind, PageKind::chefWidget);
    }

    void unregisteredKindIsAPlaceholder()
    {
        registerPage(PageKind::chefWidget, [] { return new QLabel(u"kitchen"_s); });
        registerPage(PageKind::chefWidget, nullptr);
        const std::unique_ptr<QWidget> page(createPage(PageKind::chefWidget));
        QVERIFY(qobject_cast<PlaceholderPage *>(page.get()));
        QCOMPARE(page->objectName(), u"ChefWidget"_s);
        PageKind kind = PageKind::homeNew;
        QVERIFY(pageKindOf(page.get(), &kind));
        QCOMPARE(kind, PageKind::chefWidget);
    }
};

KELM_TEST(TestPageFactory)
#include "tst_pageFactory.moc"
