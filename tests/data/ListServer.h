#pragma once
// The game server as the collections of these tests meet it: the fake game server on loopback, reached
// through a REST client of its own. Each call takes the next scripted answer; answers come back on the
// main run loop, as in the program, once the test lets them (`answerCalls`).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RestClient.h"
#include "platform/foundation/JsonFwd.h"
#include "support/FakeGameServer.h"

class ListServer {
public:
    struct Call {
        std::string method;
        std::map<std::string, std::string> params;
        int intParam(const std::string& name) const;
    };

    ListServer();
    ~ListServer();

    // The answer to the next call; a JSON null stands for an answer that is no JSON object.
    void script(const Json& answer);
    // A remote call as a collection's hook makes it: through the REST client's target form.
    void call(const std::string& method, const Json& params, const RestClient::FinishedAction& finished,
              const RestClient::FailedAction& failed);
    // Runs the main loop until every call made so far has been answered.
    void answerCalls();

    std::vector<Call> calls() const;
    std::vector<int> intParams(const std::string& method, const std::string& name) const;

private:
    class Client;

    FakeGameServer server_;
    std::shared_ptr<Client> client_;
    std::shared_ptr<int> outstanding_;
};
