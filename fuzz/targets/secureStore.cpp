// The encrypted store's file: a JSON object of names to encrypted texts, each decrypted with a
// fixed key as the store does with the keystore's.

#include "fuzzInput.h"

#include "core/cipher.h"
#include "core/textMap.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QByteArray key = QByteArray::fromHex(
        "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    const std::optional<TextMap> map = TextMap::fromJson(fuzz::bytes(data, size));
    if (!map) {
        return 0;
    }
    for (const auto &[name, stored] : *map) {
        try {
            (void)cipher::decryptText(key, stored);
        } catch (const std::runtime_error &) {
            // The store reads such a value as empty.
        }
    }
    (void)map->toJson();
    return 0;
}
