#pragma once
// What one exchange with a back office comes to (defined with the main request path): a 200
// answer is its envelope (whatever its "status" says), another 2xx a failure with the status
// text, an answer outside 2xx its envelope's message (else the status in words, never the
// address), and a failure of the exchange the client's text, or the internet check's advice when
// the host name was not found. A `change` that went out without an answer coming back may have
// been applied: it says so (MyResult::mayHaveLanded).

#include "core/connection.h"
#include "core/myResult.h"

// A 200 answer's body read as the envelope; a body that is not one is a failure.
MyResult envelopeResult(const QByteArray &body);
// The same, with a big payload left in the parsed answer (MyResult::bigData) rather than in
// `data`; a body the fast parser leaves is read by envelopeResult.
MyResult bigEnvelopeResult(const QByteArray &body);

// `change`: the request may have changed something (a time-out then may have landed).
MyResult answerResult(const Connection::Answer &answer, bool change,
                      MyResult (*readEnvelope)(const QByteArray &) = envelopeResult);
