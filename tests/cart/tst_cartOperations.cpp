// The cart operations of DataProvider as sequences of steps: merging, row ids, sets and their
// removal, options following the root's quantity (halves away from zero), and the commit that
// keeps the sale's items, the container counts and the listeners in step.

#include "models/product.h"
#include "providers/dataProvider.h"
#include "support/testRegistry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Name and id are the same here, as describe() writes product ids and never the name.
Product product(const QString &id)
{
    Product p;
    p.id = id;
    p.name = id;
    p.price = 1000;
    p.discountedPrice = 1000;
    return p;
}

// "A#R<P@S^U x2": product A, row id R, parent P, set S, sub-set U, quantity 2.
QString describe(const QList<MemberSaleItem> &lines)
{
    // An empty row id is left out, but a parent, set or sub-set is written whenever it has a
    // value, even an empty one. An empty set id kept by the cart would therefore show up as "A@
    // x5" instead of "A x5".
    QStringList parts;
    for (const MemberSaleItem &line : lines) {
        QString text = line.productId;
        if (!line.id.isEmpty()) {
            text += u'#' + line.id;
        }
        if (line.parentId) {
            text += u'<' + *line.parentId;
        }
        if (line.setId) {
            text += u'@' + *line.setId;
        }
        if (line.subSetId) {
            text += u'^' + *line.subSetId;
        }
        parts.append(text + u" x"_s + QString::number(line.qty));
    }
    return parts.join(u", "_s);
}

// One step: "add O parent=A set=S row=R sub=R", "qty A 3 set=S", "remove A set=S",
// "removeAll A", "removeSet S", "sent" (the cart went as a round whose answer was lost),
// "landed" (that round reached the bill after all). A key written without a value passes an
// empty text.
void run(DataProvider &provider, const QString &step)
{
    // The first word is the operation; of the rest, those with "=" become named values and the
    // others positional ones. "add O parent=A set=S" gives plain {O} and named parent and set.
    QStringList words = step.split(u' ', Qt::SkipEmptyParts);
    const QString operation = words.takeFirst();
    QHash<QString, QString> named;
    QStringList plain;
    for (const QString &word : std::as_const(words)) {
        const qsizetype equals = word.indexOf(u'=');
        if (equals < 0) {
            plain.append(word);
        } else {
            named.insert(word.left(equals), word.mid(equals + 1));
        }
    }
    // Keeps two cases apart: a key not written gives no value, while "set=" gives an empty text.
    // The cart must treat both as no id, and the "empty ids" rows rely on being able to pass the
    // second.
    const auto id = [&](const QString &key) -> std::optional<QString> {
        return named.contains(key) ? std::optional<QString>(named.value(key)) : std::nullopt;
    };
    if (operation == u"add") {
        provider.addMemberSaleItem(product(plain.at(0)), {.parentId = id(u"parent"_s),
                                                          .rowId = id(u"row"_s),
                                                          .setId = id(u"set"_s),
                                                          .subSetId = id(u"sub"_s)});
    } else if (operation == u"qty") {
        provider.addMemberSaleItemQty(product(plain.at(0)), id(u"set"_s), plain.at(1).toDouble());
    } else if (operation == u"remove") {
        provider.removeMemberSaleItem(product(plain.at(0)), id(u"set"_s));
    } else if (operation == u"removeAll") {
        provider.removeAllMemberSaleItem(product(plain.at(0)), id(u"set"_s));
    } else if (operation == u"removeSet") {
        // value() rather than at(), because "removeSet" may stand alone and then passes an empty
        // set id.
        provider.removeSet(plain.value(0));
    } else if (operation == u"sent") {
        // Takes the lines as they stand at this step; the steps after it go on changing the cart,
        // and "landed" later has to tell the two apart.
        provider.setLostRound(DataProvider::LostRound{.route = {}, .scope = {}, .lines = provider.saleItems()});
    } else if (operation == u"landed") {
        provider.takeLostRound();
    } else {
        // Ends the run, so a mistyped step cannot pass as one that changes nothing.
        qFatal("unknown step");
    }
}

}  // namespace

// Each row is a list of steps for run() and the cart expected at the end as describe() writes it,
// so line order counts as well as quantities. Both tests start from a new provider, and
// operations() also checks the provider after each step.
class TestCartOperations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void operations_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("cart");

        QTest::newRow("a plain product twice merges")
            << QStringList{u"add A"_s, u"add A"_s} << u"A x2"_s;
        // The set id is part of what makes a line the same: the second plain A joins the plain
        // line, not the set root before it.
        QTest::newRow("a plain line apart from a set root")
            << QStringList{u"add A set=S"_s, u"add A"_s, u"add A"_s} << u"A@S x1, A x2"_s;
        QTest::newRow("an option twice merges without a row id")
            << QStringList{u"add A set=S"_s, u"add O parent=A set=S"_s, u"add O parent=A set=S"_s}
            << u"A@S x1, O<A@S x2"_s;
        // The sub-set is not compared when merging, and the merged line keeps the first one, U1.
        QTest::newRow("a different sub-set still merges")
            << QStringList{u"add A set=S"_s, u"add O parent=A set=S sub=U1"_s,
                           u"add O parent=A set=S sub=U2"_s}
            << u"A@S x1, O<A@S^U1 x2"_s;
        // The nested option N names row R1 as its parent, not product O, which is how two O lines
        // keep separate options. The last O has no row id and joins neither R1 nor R2 but starts a
        // line of its own.
        QTest::newRow("a row id always makes a new line")
            << QStringList{u"add A set=S"_s, u"add O parent=A set=S row=R1 sub=R1"_s,
                           u"add N parent=R1 set=S sub=R1"_s,
                           u"add O parent=A set=S row=R2 sub=R2"_s, u"add O parent=A set=S"_s}
            << u"A@S x1, O#R1<A@S^R1 x1, N<R1@S^R1 x1, O#R2<A@S^R2 x1, O<A@S x1"_s;
        QTest::newRow("the same option in two sets stays apart")
            << QStringList{u"add A set=S1"_s, u"add O parent=A set=S1"_s, u"add A set=S2"_s,
                           u"add O parent=A set=S2"_s, u"add O parent=A set=S1"_s}
            << u"A@S1 x1, O<A@S1 x2, A@S2 x1, O<A@S2 x1"_s;
        // If an empty id counted as a real one, the second add would start another line and the
        // quantity would miss the first.
        QTest::newRow("empty ids count as none")
            << QStringList{u"add A set="_s, u"add A parent= set= row= sub="_s, u"qty A 5 set="_s}
            << u"A x5"_s;

        // Setting 3 brings the option to 3 as well; lowering the root to 2 then gives 3 x 2/3 = 2.
        QTest::newRow("lowering a root by one scales its options")
            << QStringList{u"add A set=S"_s, u"add O parent=A set=S"_s, u"qty A 3 set=S"_s,
                           u"remove A set=S"_s}
            << u"A@S x2, O<A@S x2"_s;
        QTest::newRow("and once more")
            << QStringList{u"add A set=S"_s, u"add O parent=A set=S"_s, u"qty A 3 set=S"_s,
                           u"remove A set=S"_s, u"remove A set=S"_s}
            << u"A@S x1, O<A@S x1"_s;
        // The option joins at 1 when the root is already at 2. Lowering gives 1 x 1/2 = 0.5, which
        // becomes 1, so the option does not vanish.
        QTest::newRow("a half goes away from zero when lowering")
            << QStringList{u"add A set=S"_s, u"qty A 2 set=S"_s, u"add O parent=A set=S"_s,
                           u"remove A set=S"_s}
            << u"A@S x1, O<A@S x1"_s;
        // 3 x 3/2 = 4.5 becomes 5; rounding halves to the even number would give 4.
        QTest::newRow("a half goes away from zero when raising")
            << QStringList{u"add A set=S"_s, u"qty A 2 set=S"_s, u"add O parent=A set=S"_s,
                           u"add O parent=A set=S"_s, u"add O parent=A set=S"_s, u"qty A 3 set=S"_s}
            << u"A@S x3, O<A@S x5"_s;
        // N hangs under the option's row R, not under A, yet it is scaled by the same factor: 2 x
        // 3 = 6.
        QTest::newRow("nested options follow the root")
            << QStringList{u"add A set=S"_s, u"add O parent=A set=S row=R sub=R"_s,
                           u"add N parent=R set=S sub=R"_s, u"add N parent=R set=S sub=R"_s,
                           u"qty A 3 set=S"_s}
            << u"A@S x3, O#R<A@S^R x3, N<R@S^R x6"_s;
        // There is no ratio from 0 to 4, so the option keeps its 1. The root also stays in the
        // cart at 0 rather than being removed.
        QTest::newRow("a root at 0 takes a quantity without scaling")
            << QStringList{u"add A set=S"_s, u"qty A 0 set=S"_s, u"add O parent=A set=S"_s,
                           u"qty A 4 set=S"_s}
            << u"A@S x4, O<A@S x1"_s;
        // Setting a quantity adds the missing line, fractions included, and a line in set S is not
        // the plain one.
        QTest::newRow("a quantity for a product not in the cart")
            << QStringList{u"qty A 2.5"_s, u"qty A 3 set=S"_s} << u"A x2.5, A@S x3"_s;
        QTest::newRow("a quantity for a plain line")
            << QStringList{u"add B"_s, u"add A"_s, u"qty A 7"_s} << u"B x1, A x7"_s;

        // N is a child of row R and not of A itself, so removal has to reach the whole set and not
        // just the root's direct options.
        QTest::newRow("a set root at 1 goes with every option")
            << QStringList{u"add B"_s, u"add A set=S"_s, u"add O parent=A set=S row=R sub=R"_s,
                           u"add N parent=R set=S sub=R"_s, u"remove A set=S"_s}
            << u"B x1"_s;
        QTest::newRow("a plain line at 1 goes")
            << QStringList{u"add A"_s, u"add B"_s, u"remove A"_s} << u"B x1"_s;
        // The set root comes first in the cart, so it is the one lowered, from 2 to 1.
        QTest::newRow("without a set id the first top-level line goes down")
            << QStringList{u"add A set=S"_s, u"qty A 2 set=S"_s, u"add A"_s, u"remove A"_s}
            << u"A@S x1, A x1"_s;
        // The first match is the root of S1, which stands at 1 and so leaves with its option O;
        // the plain A and the root of S2 are not touched.
        QTest::newRow("without a set id a set root at 1 goes before the plain line")
            << QStringList{u"add A set=S1"_s, u"add O parent=A set=S1"_s, u"add A"_s,
                           u"add A set=S2"_s, u"remove A"_s}
            << u"A x1, A@S2 x1"_s;
        QTest::newRow("an option is not a top-level line")
            << QStringList{u"add B set=S"_s, u"add A parent=B set=S"_s, u"remove A"_s}
            << u"B@S x1, A<B@S x1"_s;
        // With a set id given, only a line of that set will do: "remove A set=S" leaves the plain
        // A alone.
        QTest::newRow("removing what is not in the cart changes nothing")
            << QStringList{u"add A"_s, u"remove B"_s, u"remove A set=S"_s, u"removeAll B"_s}
            << u"A x1"_s;

        // A appears in four roles: root of S1, plain line, root of S2, and option under B in S3.
        // The three rows that follow show which of them each kind of removal takes.
        const QStringList twoSets{u"add A set=S1"_s, u"add O parent=A set=S1"_s, u"add A"_s,
                                  u"add A set=S2"_s, u"add O parent=A set=S2 row=R sub=R"_s,
                                  u"add B set=S3"_s, u"add A parent=B set=S3"_s};
        // The A under B stays because it is an option, not a top-level line.
        QTest::newRow("remove all takes both sets and the plain line")
            << (twoSets + QStringList{u"removeAll A"_s}) << u"B@S3 x1, A<B@S3 x1"_s;
        QTest::newRow("remove all of one set")
            << (twoSets + QStringList{u"removeAll A set=S2"_s})
            << u"A@S1 x1, O<A@S1 x1, A x1, B@S3 x1, A<B@S3 x1"_s;
        QTest::newRow("remove a set")
            << (twoSets + QStringList{u"removeSet S1"_s})
            << u"A x1, A@S2 x1, O#R<A@S2^R x1, B@S3 x1, A<B@S3 x1"_s;
        // "removeSet" without an id must not take the plain A for a member of a nameless set.
        // "removeAll B set=" acts as if no set were given, and so finds B in S.
        QTest::newRow("an empty set id names no set")
            << QStringList{u"add A"_s, u"add B set=S"_s, u"removeSet"_s, u"removeAll B set="_s}
            << u"A x1"_s;

        // The option selector edits a set: remove it, add it again, restore the quantity.
        QTest::newRow("an edited set keeps its quantity and moves to the end")
            << QStringList{u"add A set=S"_s, u"add O parent=A set=S"_s, u"add O parent=A set=S"_s,
                           u"qty A 3 set=S"_s, u"add B"_s, u"removeSet S"_s, u"add A set=S"_s,
                           u"add O parent=A set=S"_s, u"add O parent=A set=S"_s, u"qty A 3 set=S"_s}
            << u"B x1, A@S x3, O<A@S x6"_s;
    }

    void lostRoundThatLanded_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("cart");
        QTest::newRow("the whole round leaves the cart")
            << QStringList{u"add A"_s, u"add B set=S"_s, u"add O parent=B set=S"_s, u"sent"_s, u"landed"_s} << QString();
        // What was sent is subtracted: A stands at 2, one of which was sent, so 1 remains. C was
        // not in the round and is left as it is.
        QTest::newRow("what was added since stays")
            << QStringList{u"add A"_s, u"sent"_s, u"add A"_s, u"add C"_s, u"landed"_s} << u"A x1, C x1"_s;
        // Lines are matched with their set id, so the new set S2 is kept although it holds the
        // same products as the round.
        QTest::newRow("a set made since stays with its options")
            << QStringList{u"add A set=S1"_s, u"add O parent=A set=S1"_s, u"sent"_s, u"add A set=S2"_s,
                           u"add O parent=A set=S2"_s, u"landed"_s}
            << u"A@S2 x1, O<A@S2 x1"_s;
        // Three were sent and two are left in the cart; the line is removed instead of going below
        // zero.
        QTest::newRow("a line lowered since goes")
            << QStringList{u"qty A 3"_s, u"sent"_s, u"remove A"_s, u"landed"_s} << QString();
    }

    void operations()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, cart);
        DataProvider provider;
        // Connected before the first step, so the count at the end covers the whole sequence.
        QSignalSpy changed(&provider, &DataProvider::changed);
        // isSharedWith() asks whether both lists use the same storage, which is stricter than
        // equal contents: a sale holding its own copy would fail here. It is checked after each
        // step, so the failing step is known.
        for (const QString &step : std::as_const(steps)) {
            run(provider, step);
            // Whoever reads the sale reads the cart.
            QVERIFY(provider.memberSale()->items.isSharedWith(provider.saleItems()));
        }
        QCOMPARE(describe(provider.saleItems()), cart);
        // Exactly one signal per step, also for a step that changes nothing, such as removing B
        // from a cart without it, and for one that touches several lines.
        QCOMPARE(changed.count(), steps.size());
    }

    // A round whose answer was lost and that reached the bill after all leaves the cart; what
    // the cart took since stays for the next round.
    void lostRoundThatLanded()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, cart);
        DataProvider provider;
        for (const QString &step : std::as_const(steps)) {
            run(provider, step);
        }
        QCOMPARE(describe(provider.saleItems()), cart);
        // Taking the round also clears it, so it cannot be subtracted from the cart a second time.
        QVERIFY(!provider.lostRound());
    }
};

KELM_TEST(TestCartOperations)
#include "tst_cartOperations.moc"
