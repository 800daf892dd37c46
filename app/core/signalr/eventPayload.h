#pragma once
// The data of a server event: its first argument is the standard base64 of the UTF-8 bytes of
// one JSON document, which is the data itself (no envelope).

#include "core/myResult.h"
#include "core/parsed.h"
#include "core/signalr/hubConnection.h"

namespace signalr {

// Whether the event carries a first argument at all (a list that is present, not empty, and
// whose first element is not null).
bool hasPayload(const HubArguments &arguments);

// The decoded document as the data of a successful result (status true, code 200, no
// message); an error when there is no first argument or it is not base64 of UTF-8 JSON.
Parsed<MyResult> eventPayload(const HubArguments &arguments);

}  // namespace signalr
