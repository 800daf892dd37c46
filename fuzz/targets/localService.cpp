// The local service's answers: the content type, a field separator, then the body. The envelope
// is read as every operation reads it, including the version query's text.

#include "fuzzInput.h"

#include "models/localServices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = fuzz::fields(fuzz::bytes(data, size), 2);
    const Parsed<MyResult> result = localServiceEnvelope(parts.at(0), parts.value(1));
    if (result) {
        (void)result->messageWS();
        (void)result->data.toString();
    }
    return 0;
}
