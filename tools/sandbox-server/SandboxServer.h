#pragma once
// The sandbox's HTTP face: the signed API at "/api" and the pictures the world's records name.
#include <memory>
#include <string>

#include "World.h"

namespace httplib {
class Server;
}

namespace sandbox {

struct ServerOptions {
    std::string apiKey;
    std::string appSecret;
    std::string imagesFolder;
    // Tests stop the server often: closing every connection after its answer lets it stop at once
    // instead of waiting out idle keep-alive connections.
    bool closeAfterEachAnswer = false;
};

class SandboxServer {
public:
    SandboxServer(World world, ServerOptions options);
    ~SandboxServer();

    // Binds 127.0.0.1 at `port` (0: a free port chosen by the system); gives the port, or -1.
    int bind(int port);
    // Serves until `stop`.
    void listen();
    void stop();

private:
    void installRoutes();

    World world_;
    ServerOptions options_;
    std::unique_ptr<httplib::Server> http_;
};

}  // namespace sandbox
