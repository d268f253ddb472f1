/*
 * Puts a World behind an HTTP server on the loopback address. A post to "/api" is read into named
 * fields, checked for method, API key, session and signature in that order, and only then passed
 * to the world, whose JSON goes back as the answer. Pictures are read from a folder on each
 * request, and the sign-in page shares the same server. Callers bind first, which also tells the
 * world its own address, and then listen.
 */
#include "SandboxServer.h"

#include <httplib.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "FacebookSignInPage.h"

namespace sandbox {
namespace {

void answerJson(httplib::Response& response, const Json& body) {
    response.set_content(body.dump(), "application/json; charset=utf-8");
}

Json failure(int code, const std::string& message) {
    return {{"response", code}, {"response_message", message}};
}

// What the client may not choose itself: only plain picture names, never a path outside the folder.
bool isPlainFileName(const std::string& name) {
    // The whole name must match: "cat_150.png" passes, while "../cat.png" fails because neither a
    // slash nor a further dot is in the allowed set.
    static const std::regex plain("[A-Za-z0-9_-]+\\.png");
    return std::regex_match(name, plain);
}

// The form's fields. A multipart body goes through the HTTP library's part reader, which hands over each
// part as it arrives; whatever else the client sends is read whole and refused by the caller.
std::optional<Params> readForm(const httplib::Request& request, const httplib::ContentReader& reader) {
    if (!request.is_multipart_form_data()) {
        std::string body;
        reader([&](const char* data, size_t length) {
            body.append(data, length);
            return true;
        });
        auto boundary = boundaryOf(request.get_header_value("Content-Type"));
        return boundary ? parseMultipart(body, *boundary) : std::nullopt;
    }
    Params fields;
    std::string current;
    reader(
        [&](const httplib::MultipartFormData& part) {
            current = part.name;
            // Creates the entry even if no content follows, so an empty field counts as present
            // rather than missing.
            fields[current];
            return true;
        },
        [&](const char* data, size_t length) {
            // One part's content may arrive in several pieces, so they are appended; parts that
            // repeat a name are joined as well.
            fields[current].append(data, length);
            return true;
        });
    return fields;
}

}  // namespace

SandboxServer::SandboxServer(World world, ServerOptions options)
    : world_(std::move(world)), options_(std::move(options)), http_(std::make_unique<httplib::Server>()) {
    if (options_.closeAfterEachAnswer) http_->set_keep_alive_max_count(1);
    // The routes capture `this`, so the object has to stay where it was built for as long as the
    // server runs.
    installRoutes();
}

// Defined here because the header only declares httplib::Server, and unique_ptr needs the complete
// type to delete it.
SandboxServer::~SandboxServer() = default;

int SandboxServer::bind(int port) {
    // The two library calls report differently: one gives the port or -1, the other only success,
    // which is mapped to the same convention.
    const int bound = port == 0 ? http_->bind_to_any_port("127.0.0.1")
                                : (http_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound > 0) world_.setBaseUrl("http://127.0.0.1:" + std::to_string(bound));
    return bound;
}

void SandboxServer::listen() {
    // Blocks the calling thread, so `stop` has to come from another one.
    http_->listen_after_bind();
}
void SandboxServer::stop() {
    http_->stop();
}

void SandboxServer::installRoutes() {
    // The body is read raw: the server's own form parser would want a closing "--" the client never sends.
    http_->Post("/api", [this](const httplib::Request& request, httplib::Response& response,
                               const httplib::ContentReader& reader) {
        try {
            auto params = readForm(request, reader);
            if (!params)
                return answerJson(response, failure(kMalformedRequest, "Expected a multipart form."));
            auto method = params->find("method");
            if (method == params->end())
                return answerJson(response, failure(kMalformedRequest, "No method named."));
            auto key = params->find("api_key");
            if (key == params->end() || key->second != options_.apiKey) {
                return answerJson(response, failure(kNotSignedIn, "Unknown API key."));
            }
            // Requests without a session, such as a first sign-in, are signed with the app's
            // secret; once a session key is sent, the secret handed out with that session replaces
            // it.
            std::string secret = options_.appSecret;
            if (auto sessionKey = params->find("session_key"); sessionKey != params->end()) {
                auto sessionSecret = world_.secretOfSession(sessionKey->second);
                if (!sessionSecret)
                    return answerJson(response, failure(kNotSignedIn, "Your session has ended."));
                secret = *sessionSecret;
            }
            auto sig = params->find("sig");
            // The comparison is exact, so the client's digest must be in upper-case hex too.
            if (sig == params->end() || sig->second != signatureOf(*params, secret)) {
                return answerJson(response, failure(kNotSignedIn, "The request's signature is wrong."));
            }
            answerJson(response, world_.call(method->second, *params));
        } catch (const std::exception& error) {
            answerJson(response, failure(kMalformedRequest,
                                         std::string("The sandbox could not answer: ") + error.what()));
        }
    });

    http_->Get(R"(/images/([^/]+))", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string name = request.matches[1];
        std::ifstream in(options_.imagesFolder + "/" + name, std::ios::binary);
        // A refused name and a missing file get the same 404.
        if (!isPlainFileName(name) || !in) {
            response.status = 404;
            return answerJson(response, failure(kMalformedRequest, "No such picture."));
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        response.set_content(bytes.str(), "image/png");
    });

    installFacebookSignInPage(*http_);

    http_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        // A handler that has already written its own error body, as the picture route does, keeps
        // it; an unmatched path has none and gets this one.
        if (response.body.empty()) answerJson(response, failure(kMalformedRequest, "Nothing here."));
    });
}

}  // namespace sandbox
