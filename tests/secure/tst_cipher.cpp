/*
 * Checks AES-256 in counter mode as the secure store uses it: a published test vector, the
 * arithmetic of the counter, padding to whole blocks, refused input, and the stored text form.
 * Encryption and decryption take the same key and counter, and what one returns goes straight into
 * the other. The slots ending in _data supply rows to the slot of the same name. In the two error
 * tests a null value in a row is a marker that selects the branch to run, so null and empty must
 * be kept apart there.
 */
#include "core/cipher.h"
#include "support/testRegistry.h"

#include <QTest>

#include <stdexcept>

namespace {

// 64 hex digits, so 32 bytes. The other tests use it too, as an ordinary valid key.
const QByteArray nistKey =
    QByteArray::fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");

}  // namespace

class TestCipher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // NIST SP 800-38A, F.5.5 (CTR-AES256.Encrypt); the padding block follows the four blocks.
    void knownAnswer()
    {
        // The last bytes fe ff become ff 00 after one block, so the vector already covers a carry
        // between bytes.
        const QByteArray counter = QByteArray::fromHex("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff");
        const QByteArray plain = QByteArray::fromHex(
            "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
            "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
        const QByteArray expected = QByteArray::fromHex(
            "601ec313775789a5b7a7f504bbf3d228f443e3ca4d62b59aca84e990cacaf5c5"
            "2b0930daa23de94ce87017ba2d84988ddfc9c58db67aada613c2dd08457941a6");
        const QByteArray encrypted = cipher::encrypt(nistKey, counter, plain);
        // The 64 bytes of plain text fill four blocks exactly, and padding still adds a whole one:
        // 64 + 16 = 80.
        QCOMPARE(encrypted.size(), 80);
        QCOMPARE(encrypted.first(64).toHex(), expected.toHex());
        QCOMPARE(cipher::decrypt(nistKey, counter, encrypted), plain);
    }

    // The second block of a run from `counter` is the first block of a run from `next`.
    void counterIsOne128BitNumber_data()
    {
        QTest::addColumn<QByteArray>("counter");
        QTest::addColumn<QByteArray>("next");
        QTest::newRow("last byte") << QByteArray::fromHex("000102030405060708090a0b0c0d0e0f")
                                   << QByteArray::fromHex("000102030405060708090a0b0c0d0e10");
        // The low eight bytes are all ff, so adding one must carry into the upper eight. Two
        // separate 64-bit halves without a carry would give zero here.
        QTest::newRow("carry into the high half") << QByteArray::fromHex("0000000000000000ffffffffffffffff")
                                                  << QByteArray::fromHex("00000000000000010000000000000000");
        QTest::newRow("wraps to zero") << QByteArray(16, char(0xff)) << QByteArray(16, char(0));
    }

    void counterIsOne128BitNumber()
    {
        QFETCH(QByteArray, counter);
        QFETCH(QByteArray, next);
        const QByteArray zeros(16, char(0));
        // Encrypting zeros in counter mode yields the bare key stream, which makes blocks
        // comparable. On the left 32 zeros are encrypted and bytes 16 to 31 are taken; on the
        // right 16 zeros are encrypted and bytes 0 to 15 are taken. The padding blocks behind them
        // are left out.
        QCOMPARE(cipher::encrypt(nistKey, counter, zeros + zeros).sliced(16, 16).toHex(),
                 cipher::encrypt(nistKey, next, zeros).first(16).toHex());
    }

    void roundTripPadsToWholeBlocks_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<int>("size");
        // The expected size is (n / 16 + 1) * 16 with whole-number division: 15 bytes give 16,
        // while 16 and 17 bytes both give 32.
        QTest::newRow("empty") << QByteArray() << 16;
        QTest::newRow("1 byte") << QByteArray("a") << 16;
        QTest::newRow("15 bytes") << QByteArray(15, 'x') << 16;
        QTest::newRow("16 bytes: a whole padding block") << QByteArray(16, 'x') << 32;
        QTest::newRow("17 bytes") << QByteArray(17, 'x') << 32;
        // Six Cyrillic letters of two bytes and a space make 13 bytes, so the size follows the
        // bytes and not the characters.
        QTest::newRow("UTF-8") << QStringLiteral("Нууц үг").toUtf8() << 16;
    }

    void roundTripPadsToWholeBlocks()
    {
        QFETCH(QByteArray, plain);
        QFETCH(int, size);
        const QByteArray counter = cipher::randomBytes(16);
        const QByteArray encrypted = cipher::encrypt(nistKey, counter, plain);
        QCOMPARE(encrypted.size(), size);
        QCOMPARE(cipher::decrypt(nistKey, counter, encrypted), plain);
    }

    void badInputIsAnError_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("counter");
        QTest::addColumn<QByteArray>("data");  // null: encrypt; else decrypt these bytes
        const QByteArray counter(16, 'c');
        const QByteArray valid = cipher::encrypt(nistKey, counter, "abc");
        QByteArray badPadding = valid;
        // In counter mode a flipped bit of ciphertext flips the same bit of the decrypted text.
        // "abc" fills one block together with its padding, so changing byte 15 spoils the padding
        // and leaves the three letters as they were.
        badPadding[15] = char(badPadding[15] ^ 0x7f);
        QTest::newRow("128-bit key") << QByteArray(16, 'k') << counter << QByteArray();
        QTest::newRow("no key") << QByteArray() << counter << valid;
        QTest::newRow("short counter") << nistKey << QByteArray(15, 'c') << QByteArray();
        // Empty but not null, so this row takes the decrypt branch with zero bytes. Valid output
        // has at least one block, even for empty text.
        QTest::newRow("no ciphertext") << nistKey << counter << QByteArray("");
        QTest::newRow("part of a block") << nistKey << counter << valid.first(15);
        QTest::newRow("bad padding") << nistKey << counter << badPadding;
    }

    void badInputIsAnError()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, counter);
        QFETCH(QByteArray, data);
        // The test must be for null: with isEmpty the "no ciphertext" row would go to encrypt,
        // which has a valid key and counter there and would not throw.
        if (data.isNull()) {
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, cipher::encrypt(key, counter, "abc"));
        } else {
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, cipher::decrypt(key, counter, data));
        }
    }

    // The store's text form: base64 of the counter and the encrypted UTF-8.
    void storedTextReadsBackOrIsAnError_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("text");  // null: an error
        const QByteArray counter(16, 'c');
        // Builds a stored value by hand: the 16 counter bytes, the ciphertext behind them, and
        // base64 over both.
        const auto stored = [&counter](const QByteArray &plain) {
            return QString::fromLatin1((counter + cipher::encrypt(nistKey, counter, plain)).toBase64());
        };
        QTest::newRow("text") << stored(QStringLiteral("Нууц үг").toUtf8()) << QStringLiteral("Нууц үг");
        // The expected text is empty but not null, which keeps this row out of the error branch.
        QTest::newRow("empty text") << stored(QByteArray()) << QStringLiteral("");
        QTest::newRow("not base64") << QStringLiteral("%%%") << QString();
        // Exactly 16 bytes, so the counter is complete but the padding block that even an empty
        // text has is not there.
        QTest::newRow("counter only") << QString::fromLatin1(counter.toBase64()) << QString();
        QTest::newRow("shorter than a counter") << QString::fromLatin1(QByteArray(5, 'c').toBase64()) << QString();
        // The bytes ff and fe never occur in UTF-8. Key, counter and padding are all valid here,
        // so the error has to come from decoding the text.
        QTest::newRow("not UTF-8") << stored(QByteArray("\xff\xfe")) << QString();
    }

    void storedTextReadsBackOrIsAnError()
    {
        QFETCH(QString, stored);
        QFETCH(QString, text);
        if (text.isNull()) {
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, cipher::decryptText(nistKey, stored));
        } else {
            QCOMPARE(cipher::decryptText(nistKey, stored), text);
        }
    }
};

KELM_TEST(TestCipher)
#include "tst_cipher.moc"
