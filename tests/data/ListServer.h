#pragma once
// The game server as the collections of these tests meet it: each call of a list method takes the next
// scripted answer. Answers arrive later, on the main run loop, as real ones do.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TargetAction.h"

class ListServer {
public:
    using Finished = TargetAction<const Json&, const Json&>;
    using Failed = TargetAction<>;

    struct Call {
        std::string method;
        Json params;
    };

    // An answer with a response code; `Json()` (null) stands for an answer that is no JSON object.
    void script(Json answer) { answers_.push_back(std::move(answer)); }

    void call(const std::string& method, Json params, const Finished& finished, const Failed& failed) {
        calls.push_back({method, std::move(params)});
        Json answer = answers_.empty() ? Json() : answers_.front();
        if (!answers_.empty()) answers_.pop_front();
        pending_.push_back([answer = std::move(answer), finished = finished.held(), failed = failed.held()] {
            if (!answer.is_object() || !answer.contains("response") || !answer["response"].is_number()) {
                failed();
            } else {
                finished(answer["response"], answer);
            }
        });
    }

    // Lets every call made so far be answered.
    void answerCalls() {
        auto pending = std::exchange(pending_, {});
        for (auto& answer : pending) RunLoop::main().post(std::move(answer));
        RunLoop::main().runOnce();
    }

    std::vector<Call> calls;

private:
    std::deque<Json> answers_;
    std::vector<std::function<void()>> pending_;
};
