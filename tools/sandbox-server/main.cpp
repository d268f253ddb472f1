// The sandbox game server: a small, consistent game world on 127.0.0.1 that speaks the game server's
// wire format, for running the client and for end-to-end tests.
//
//   sandbox-server [--port N] [--port-file FILE] [--world FILE] [--images DIR]
//
// The API key and app secret are the installation's settings, read from FERNWHISTLE_API_KEY and
// FERNWHISTLE_APP_SECRET, so that the client and the sandbox agree without either being written down.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>

#include "SandboxServer.h"

namespace {

sandbox::SandboxServer* runningServer = nullptr;

void stopOnSignal(int) {
    if (runningServer) runningServer->stop();
}

bool isHex32(const char* value) {
    static const std::regex hex("[0-9a-f]{32}");
    return value && std::regex_match(value, hex);
}

int fail(const std::string& message) {
    std::fprintf(stderr, "sandbox-server: %s\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::string portFile;
    std::string worldFile = std::string(FW_SANDBOX_DIR) + "/world.json";
    std::string images = std::string(FW_SANDBOX_DIR) + "/images";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) {
            port = std::atoi(argv[++i]);
        } else if (arg == "--port-file" && hasValue) {
            portFile = argv[++i];
        } else if (arg == "--world" && hasValue) {
            worldFile = argv[++i];
        } else if (arg == "--images" && hasValue) {
            images = argv[++i];
        } else {
            return fail("unknown option " + std::string(arg));
        }
    }
    const char* apiKey = std::getenv("FERNWHISTLE_API_KEY");
    const char* appSecret = std::getenv("FERNWHISTLE_APP_SECRET");
    if (!isHex32(apiKey)) return fail("FERNWHISTLE_API_KEY must be 32 lowercase hexadecimal characters");
    if (!isHex32(appSecret))
        return fail("FERNWHISTLE_APP_SECRET must be 32 lowercase hexadecimal characters");

    try {
        sandbox::SandboxServer server(sandbox::World::fromFile(worldFile), {apiKey, appSecret, images});
        const int bound = server.bind(port);
        if (bound < 0) return fail("cannot listen on 127.0.0.1:" + std::to_string(port));
        if (!portFile.empty()) {
            std::ofstream(portFile + ".tmp") << bound << "\n";
            std::rename((portFile + ".tmp").c_str(), portFile.c_str());
        }
        std::printf("sandbox-server: listening on http://127.0.0.1:%d\n", bound);
        std::fflush(stdout);
        runningServer = &server;
        std::signal(SIGINT, stopOnSignal);
        std::signal(SIGTERM, stopOnSignal);
        server.listen();
        runningServer = nullptr;
    } catch (const std::exception& error) {
        return fail(error.what());
    }
    return 0;
}
