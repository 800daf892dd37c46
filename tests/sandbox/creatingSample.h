#pragma once
// One create of each creating route, built the way the program builds it, against the demo
// restaurant of a running sandbox (the owner signed in): the table test sends it past the
// time-out, lets the sandbox apply it late, sends it again and counts what reached the peer.
//
//     static const bool sampled = sandboxtest::addCreatingSample(
//         {.route = u"position"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
//              Position position; ...   // what a screen fills in
//              return [position] { return Position::requestPost(position); };
//          }});

#include "core/creatingRoutes.h"
#include "core/resultRequest.h"
#include "sandbox.h"

#include <QList>
#include <QString>

#include <functional>

namespace sandboxtest {

struct CreatingSample {
    RequestApi api = RequestApi::main;
    HttpRequestType verb = HttpRequestType::post;
    QString route;
    // Prepares what the create needs (a sale to add to, a sign-in to the inventory service) and
    // gives the create; called once, the create twice.
    std::function<ResultRequest(sandbox::Sandbox &sandbox)> make;
    // False for a create nothing read can find (creatingRoutes::notLookedFor): sent again, it is
    // held back as one that may have been saved.
    bool lookedFor = true;
};

bool addCreatingSample(CreatingSample sample);
QList<CreatingSample> creatingSamples();

}  // namespace sandboxtest
