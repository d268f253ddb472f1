/*
 * Runs image downloads through a real OperationQueue against a local fake server and checks what
 * the finished action receives. download() queues one operation, turns the main loop until the
 * queue is empty and returns what the callback noted. An answer that is no picture still calls
 * back, with a null picture, whereas a refused connection makes no callback and is counted by the
 * fixture instead.
 */
#include "ImageDownloadOperation.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include "TestRestClient.h"
#include "platform/graphics/UIImage.h"

namespace {

// Nothing is drawn on the surface; the size alone is enough to recognise the decoded picture.
std::string pngOfSize(int width, int height) {
    return UIImage::imageWithSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), 1)
        ->pngData();
}

class ImageDownloadOperationTest : public RemoteCallTest {
protected:
    struct Result {
        int calls = 0;
        std::shared_ptr<UIImage> picture;
        std::string address;
        bool onMainThread = false;
    };

    Result download(const std::string& address) {
        // Held by shared pointer and captured by value, so a callback that arrives after the wait
        // has given up still writes to live memory.
        auto result = std::make_shared<Result>();
        auto operation = std::make_shared<ImageDownloadOperation>();
        operation->initWithRequest(
            URLRequest(*URL::URLWithString(address)),
            ImageDownloadOperation::FinishedAction::unbound(
                [result](const std::shared_ptr<UIImage>& picture, const std::string& from) {
                    ++result->calls;
                    result->picture = picture;
                    result->address = from;
                    result->onMainThread = RunLoop::main().isLoopThread();
                }));
        queue->addOperation(operation);
        // Waits for the queue to empty rather than for the callback, so a download that ends
        // without calling back does not have to run into the timeout.
        EXPECT_TRUE(waitOnMainLoop([&] { return queue->operationCount() == 0; }));
        return *result;
    }

    std::shared_ptr<OperationQueue> queue = OperationQueue::create();
};

TEST_F(ImageDownloadOperationTest, HandsOverThePictureOrNoneWithTheAddressAskedFor) {
    server.serve("/pets/rex.png", FakeAnswer::text(pngOfSize(3, 2), 200, "image/png"));
    server.serve("/pets/page.png", FakeAnswer::text("<html>not a picture</html>", 200, "text/html"));
    struct Case {
        const char* path;
        bool picture;
    };
    // The three paths stand for a picture, an answer with status 200 that holds HTML, and a path
    // that the server was given nothing for.
    for (const Case c :
         {Case{"/pets/rex.png", true}, Case{"/pets/page.png", false}, Case{"/pets/gone.png", false}}) {
        const Result result = download(server.baseUrl() + c.path);
        EXPECT_EQ(result.calls, 1) << c.path;
        EXPECT_TRUE(result.onMainThread) << c.path;
        EXPECT_EQ(result.address, server.baseUrl() + c.path);
        EXPECT_EQ(result.picture != nullptr, c.picture) << c.path;
        if (c.picture) {
            EXPECT_EQ(result.picture->pixelWidth(), 3);
        }
        // One request per path also rules out a silent retry after an unusable answer.
        EXPECT_EQ(server.requestCount(c.path), 1u);
    }
}

TEST_F(ImageDownloadOperationTest, ALostConnectionStopsTheClientAndHandsOverNothing) {
    // Nothing accepts connections on this port, so the operation fails before there is any answer
    // to decode.
    const Result result =
        download("http://127.0.0.1:" + std::to_string(FakeGameServer::refusedPort()) + "/a.png");
    EXPECT_EQ(result.calls, 0);
    EXPECT_EQ(connectionFailures, 1);
}

}  // namespace
