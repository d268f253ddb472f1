/*
 * Runs the sandbox server on a loopback port and talks to it as the game client does, with signed
 * multipart forms posted to /api and JSON envelopes read back. The fixture starts a fresh server
 * on the same seeded world for each of its tests, so accounts and pets made in one test are gone
 * in the next. A test signs in first, with the app secret, and then signs its account calls with
 * the secret of the session it got. The WireFormat and SandboxWorld tests need no server and call
 * the signing, parsing and world code directly.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <thread>

#include "SandboxServer.h"
#include "WireFormat.h"

namespace {

using sandbox::Json;
using sandbox::Params;

constexpr const char* kApiKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kAppSecret = "fedcba9876543210fedcba9876543210";
constexpr const char* kBoundary = "---------------------------7d44e178b0434";

// The tests depend on these exact entries: an open species and a locked one with its reason, a
// device with a pet, a device with a verified address and no pet, and an account linked to
// Facebook id 4242. "new-device" must stay out of the list, since tests use it as an unknown
// device.
Json seedWorld() {
    return Json::parse(R"({
        "species": [
            {"id": "1", "name": "Fox", "picture": "fox", "base_hp": "90", "locked": "0"},
            {"id": "5", "name": "Dragon", "picture": "dragon", "locked": "1", "locked_reason": "Not yet."}
        ],
        "accounts": [{"udid": "known-device", "animals": [{"animal_type_id": "1", "name": "Rusty"}]},
                     {"udid": "verified-device", "email": "kim@example.com", "email_verified": "1"},
                     {"udid": "facebook-device", "facebook_user_id": "4242",
                      "animals": [{"animal_type_id": "1", "name": "Pip"}]}]
    })");
}

// Each field is followed by a delimiter that also opens the next one, so the body ends in an
// ordinary delimiter without the closing "--". With B as boundary, {a: 1} becomes "\r\n--B\r\n",
// the header naming "a", a blank line, "1" and "\r\n--B\r\n". Values go in unescaped, so one that
// contains the delimiter would be cut in two.
std::string formBody(const Params& params) {
    std::string body = std::string("\r\n--") + kBoundary + "\r\n";
    for (const auto& [name, value] : params) {
        body += "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value;
        body += std::string("\r\n--") + kBoundary + "\r\n";
    }
    return body;
}

class SandboxServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<sandbox::SandboxServer>(
            sandbox::World(seedWorld()), sandbox::ServerOptions{kApiKey, kAppSecret, "/nonexistent", true});
        // Port 0 lets the system pick a free port, so parallel runs do not collide. The number is
        // kept for the client and for the picture addresses the tests expect.
        port = server->bind(0);
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server->listen(); });
    }
    void TearDown() override {
        // Stopping makes listen() return, and only then can the join finish. The join has to come
        // before the fixture is destroyed, because the thread uses the server member and a
        // std::thread destroyed while joinable ends the process.
        server->stop();
        thread.join();
    }

    // A call signed the way the client signs it: with the app secret, or the session's once signed in.
    Json call(const std::string& method, Params params, const std::string& secret = kAppSecret) {
        params["method"] = method;
        // Unlike the assignments around it, this keeps a key the caller passed, which is how the
        // "wrong api key" case sends "x".
        params.try_emplace("api_key", kApiKey);
        params["call_id"] = "1700000000";
        params["version"] = "1.5";
        // Signed last, because the signature covers the fields set above; a field added after this
        // would make it wrong.
        params["sig"] = sandbox::signatureOf(params, secret);
        return post(formBody(params));
    }
    // Sends the body as it is, so a test can also post something unsigned or no form at all. When
    // no answer comes, the failure is recorded without ending the test and a null Json is
    // returned.
    Json post(const std::string& body) {
        httplib::Client client("127.0.0.1", port);
        auto result = client.Post("/api", body, std::string("multipart/form-data; boundary=") + kBoundary);
        EXPECT_TRUE(result);
        return result ? Json::parse(result->body) : Json();
    }
    // With create at "0" an unknown device is only reported as such; "1" makes an account for it.
    // There is no session yet, so the app secret signs the call.
    Json signIn(const std::string& udid, const char* create = "0") {
        return call("auth.getSessionWithDeviceId", {{"udid", udid}, {"should_create_user", create}});
    }

    std::unique_ptr<sandbox::SandboxServer> server;
    std::thread thread;
    int port = 0;
};

// The capital in "Method" tests the ordering: by bytes it would come before "api_key", but with
// case ignored it falls between "call_id" and "version". The "sig" pair takes no part in the
// result.
TEST(WireFormat, SignsSortedPairsCaseInsensitivelyWithTheSecretLast) {
    // Worked out by hand: "api_key=k" "call_id=1" "Method=x" "version=1.5" then "secret".
    const Params params{
        {"version", "1.5"}, {"Method", "x"}, {"api_key", "k"}, {"call_id", "1"}, {"sig", "ignored"}};
    EXPECT_EQ(sandbox::signatureOf(params, "secret"), "325B751C3A7B4E3393D3AD46FEDBDD8C");
}

TEST(WireFormat, ReadsTheClientsFormAndRefusesOthers) {
    // The line break inside the second value shows that a value ends at the delimiter and not at
    // the end of a line.
    auto fields = sandbox::parseMultipart(formBody({{"a", "1"}, {"b", "two\r\nlines"}}), kBoundary);
    ASSERT_TRUE(fields);
    EXPECT_EQ(*fields, (Params{{"a", "1"}, {"b", "two\r\nlines"}}));
    EXPECT_FALSE(sandbox::parseMultipart("no form here", kBoundary));
    EXPECT_FALSE(sandbox::boundaryOf("application/json"));
}

// Code 3 comes with a pp_oauth_key and no account is made; the second call, which asks for
// creation, gets code 1 and a session. An account without a pet has no "animal" key at all, rather
// than an empty one.
TEST_F(SandboxServerTest, ANewDeviceIsSentToAccountCreationThenGetsAnAccountWithoutAPet) {
    Json first = signIn("new-device");
    EXPECT_EQ(first["response"], 3);
    EXPECT_TRUE(first.contains("pp_oauth_key"));

    Json created = signIn("new-device", "1");
    EXPECT_EQ(created["response"], 1);
    for (const char* key : {"user_id", "call_id", "session_key", "secret"})
        EXPECT_TRUE(created["session"].contains(key)) << key;
    EXPECT_FALSE(created.contains("animal"));
}

TEST_F(SandboxServerTest, AReturningDeviceSignsInWithItsPet) {
    Json answer = signIn("known-device");
    ASSERT_EQ(answer["response"], 1);
    EXPECT_EQ(answer["animal"]["name"], "Rusty");
    EXPECT_EQ(answer["animal"].size(), 54u)
        << "every key the client reads but the five empty equipment slots";
    // The address joins the species' picture name, the size and the port the server was bound to,
    // so it can't be a fixed string.
    EXPECT_EQ(answer["animal"]["image_square_75"],
              "http://127.0.0.1:" + std::to_string(port) + "/images/fox_75.png");
}

// The device id is not in the seeded world, so the account can only be found through fb_uid. An id
// linked to an account gives 1, an id linked to none gives 2 with a reason, and a login without
// fb_uid gives 0.
TEST_F(SandboxServerTest, AFacebookLoginSignsInOnlyTheAccountLinkedToIt) {
    const Params login{{"udid", "another-device"}, {"fb_session_key", "k"}, {"fb_session_secret", "s"}};
    Params linked = login;
    linked["fb_uid"] = "4242";
    Json answer = call("auth.getSessionWithFBUID", linked);
    ASSERT_EQ(answer["response"], 1) << answer.dump();
    EXPECT_EQ(answer["animal"]["name"], "Pip");
    EXPECT_EQ(answer["session"]["facebook_user_id"], "4242");

    Params unknown = login;
    unknown["fb_uid"] = "77";
    Json refused = call("auth.getSessionWithFBUID", unknown);
    EXPECT_EQ(refused["response"], 2);
    EXPECT_EQ(refused["response_message"], "No account is linked to this Facebook login.");
    EXPECT_EQ(call("auth.getSessionWithFBUID", login)["response"], 0);
}

// Signing in changes which secret counts: the same adoption gets code 4 when signed with the app
// secret and code 1 with the session's. The name holds a two-byte UTF-8 letter and must come back
// byte for byte.
TEST_F(SandboxServerTest, AdoptsAPetOfAnOpenSpeciesWithTheSessionsSignature) {
    Json session = signIn("new-device", "1")["session"];
    const std::string key = session["session_key"], secret = session["secret"];
    Params adopt{{"session_key", key},
                 {"animal_type_id", "1"},
                 {"name", "Zo\xC3\xAB"},
                 {"email", ""},
                 {"phone_number", ""}};

    EXPECT_EQ(call("account.createNewAnimal", adopt)["response"], 4)
        << "signed with the app secret once signed in";
    Json answer = call("account.createNewAnimal", adopt, secret);
    ASSERT_EQ(answer["response"], 1);
    EXPECT_EQ(answer["animal"]["name"], "Zo\xC3\xAB");

    // Only the species changes, so the refusal comes from the lock, and its message is the
    // locked_reason of the seeded species.
    adopt["animal_type_id"] = "5";
    Json locked = call("account.createNewAnimal", adopt, secret);
    EXPECT_EQ(locked["response"], 2);
    EXPECT_EQ(locked["response_message"], "Not yet.");
}

// A name may have 1 to 40 letters, counted as characters and not as bytes. The cases share one
// session, so each accepted adoption adds another pet to the same account.
TEST_F(SandboxServerTest, AdoptionRefusesWhatTheGameDoesNotAllowWithAReason) {
    Json session = signIn("new-device", "1")["session"];
    struct Case {
        const char* what;
        Params params;
        int code;
    };
    const std::string longest(40, 'x'), tooLong(41, 'x');
    std::string accented;
    // Forty rounds of two bytes make 80 bytes but 40 letters; a limit counted in bytes would
    // refuse this name.
    for (int i = 0; i < 40; ++i) accented += "\xC3\xAB";
    const Case cases[] = {
        {"no species", {{"name", "Zo"}}, 2},
        {"unknown species", {{"animal_type_id", "99"}, {"name", "Zo"}}, 2},
        {"locked species", {{"animal_type_id", "5"}, {"name", "Zo"}}, 2},
        {"no name", {{"animal_type_id", "1"}}, 2},
        {"empty name", {{"animal_type_id", "1"}, {"name", ""}}, 2},
        {"name too long", {{"animal_type_id", "1"}, {"name", tooLong}}, 2},
        {"a blank is a name", {{"animal_type_id", "1"}, {"name", " "}}, 1},
        {"forty letters", {{"animal_type_id", "1"}, {"name", longest}}, 1},
        {"forty letters of two bytes each", {{"animal_type_id", "1"}, {"name", accented}}, 1},
    };
    for (const auto& c : cases) {
        // Copied because the case is const and the session key is only known at run time.
        Params params = c.params;
        params["session_key"] = session["session_key"];
        Json answer = call("account.createNewAnimal", params, session["secret"]);
        EXPECT_EQ(answer["response"], c.code) << c.what;
        if (c.code == 1)
            EXPECT_EQ(answer["animal"]["name"], c.params.at("name")) << c.what;
        else
            EXPECT_TRUE(answer["response_message"].is_string()) << c.what;
    }
}

// The newest pet goes to the front of the account's list, and signing in shows that one: Pip at
// index 0, Rusty at 1.
TEST_F(SandboxServerTest, TheAdoptedPetIsTheAccountsPetFromThenOn) {
    Json session = signIn("known-device")["session"];
    const std::string key = session["session_key"], secret = session["secret"];
    Json adopted = call(
        "account.createNewAnimal",
        {{"session_key", key}, {"animal_type_id", "1"}, {"name", "Pip"}, {"email", ""}, {"phone_number", ""}},
        secret);
    ASSERT_EQ(adopted["response"], 1);

    EXPECT_EQ(signIn("known-device")["animal"]["id"], adopted["animal"]["id"]);
    // Uses the key and secret of the first sign-in although the device has signed in again since,
    // so a new session must not end the older one. A limit of "0" still brings both pets.
    Json pets =
        call("account.getUserAnimals", {{"session_key", key}, {"start", "0"}, {"limit", "0"}}, secret);
    EXPECT_EQ(pets["total"], 2);
    EXPECT_EQ(pets["animals"][0]["name"], "Pip");
    EXPECT_EQ(pets["animals"][1]["name"], "Rusty");
}

// An empty address at adoption leaves the stored one and its verified flag alone; a different
// address replaces it and sets the flag back to "0". Each check signs in again, so it reads what
// the account kept.
TEST_F(SandboxServerTest, AVerifiedAddressStaysVerifiedUntilAdoptionGivesAnother) {
    Json first = signIn("verified-device");
    EXPECT_EQ(first["session"]["email"], "kim@example.com");
    EXPECT_EQ(first["session"]["email_verified"], "1");

    const std::string key = first["session"]["session_key"], secret = first["session"]["secret"];
    auto adopt = [&](const char* name, const char* email) {
        return call("account.createNewAnimal",
                    {{"session_key", key}, {"animal_type_id", "1"}, {"name", name}, {"email", email}},
                    secret)["response"];
    };
    ASSERT_EQ(adopt("Pip", ""), 1) << "the form sends an empty address when the verified one is hidden";
    EXPECT_EQ(signIn("verified-device")["session"]["email_verified"], "1");

    ASSERT_EQ(adopt("Pop", "kim@example.org"), 1);
    Json last = signIn("verified-device");
    EXPECT_EQ(last["session"]["email"], "kim@example.org");
    EXPECT_EQ(last["session"]["email_verified"], "0");
}

// The total of 2 counts the locked species too, so locking does not hide it from the list.
TEST_F(SandboxServerTest, ListsSpeciesWithPictureAddressesOnItself) {
    Json session = signIn("known-device")["session"];
    Json answer =
        call("account.getAvailablePlayerTypes",
             {{"session_key", session["session_key"]}, {"start", "0"}, {"limit", "0"}}, session["secret"]);
    ASSERT_EQ(answer["response"], 1);
    EXPECT_EQ(answer["total"], 2);
    EXPECT_EQ(answer["animal_types"][0]["image_square_75"],
              "http://127.0.0.1:" + std::to_string(port) + "/images/fox_75.png");
}

TEST_F(SandboxServerTest, BadRequestsGetAFailureCodeAndAMessage) {
    struct Case {
        const char* what;
        Json answer;
        int code;
    };
    // The api key is right and only the signature is absent, so code 4 can have no other cause.
    Params unsigned_{{"method", "auth.getSessionWithDeviceId"}, {"api_key", kApiKey}, {"udid", "x"}};
    // The calls run while this array is being filled, and the loop below only compares. The wrong
    // api key is itself signed correctly, so that case tests the key alone.
    const Case cases[] = {
        {"not a form", post("hello"), 0},
        {"no signature", post(formBody(unsigned_)), 4},
        {"wrong api key", call("auth.getSessionWithDeviceId", {{"api_key", "x"}}), 4},
        {"unknown method", call("nothing.here", {}), 8},
        {"no session", call("account.getUserAnimals", {}), 4},
        {"unknown session", call("account.getUserAnimals", {{"session_key", "stale"}}), 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.answer["response"], c.code) << c.what;
        EXPECT_TRUE(c.answer["response_message"].is_string()) << c.what;
    }
}

// Whatever a client sends to the methods of signing in and adopting, the answer is an envelope: a
// success, or a failure code with a message.
TEST(SandboxWorld, AnswersOddParametersOfTheWayInWithAnEnvelope) {
    // Called without HTTP, signature or fixture, so nothing in front of the world can turn the odd
    // values away first.
    sandbox::World world(seedWorld());
    const Json session = world.call("auth.getSessionWithDeviceId",
                                    {{"udid", "known-device"}, {"should_create_user", "0"}})["session"];
    const std::string key = session["session_key"];
    const char* methods[] = {"auth.getSessionWithDeviceId", "auth.getSessionWithFBUID",
                             "account.getAvailablePlayerTypes", "account.createNewAnimal",
                             "account.getUserAnimals"};
    // Covers missing and empty values, text where a number belongs, negative numbers, one too
    // large for 64 bits and a very long name. The last two rows hold bytes that are not valid
    // UTF-8: \xFF\xFE, and \xC3 without the byte that should follow it.
    const Params odd[] = {
        {},
        {{"udid", ""}, {"should_create_user", "yes"}},
        {{"start", "-5"}, {"limit", "abc"}},
        {{"start", "99999999999999999999"}, {"limit", "-1"}},
        {{"fb_uid", "not a number"}, {"fb_session_key", ""}},
        {{"animal_type_id", ""}, {"name", std::string(5000, 'x')}},
        {{"animal_type_id", "1"}, {"name", "\xFF\xFE"}},
        {{"animal_type_id", "1"}, {"name", "Zo"}, {"email", "kim\xC3@example.com"}},
    };
    for (const char* method : methods) {
        // Taken by value so that adding the key leaves the table unchanged. All methods and rows
        // run against one world, so what one call stores is still there for the next.
        for (Params params : odd) {
            params["session_key"] = key;
            const Json answer = world.call(method, params);
            // dump() throws on text that is not UTF-8, so this catches a bad name or address
            // copied into an answer.
            ASSERT_NO_THROW(answer.dump()) << method << " answers no JSON text";
            ASSERT_TRUE(answer["response"].is_number()) << method << " " << answer.dump();
            if (answer["response"] != 1)
                EXPECT_TRUE(answer["response_message"].is_string()) << method << " " << answer.dump();
        }
    }
    const Json again = world.call("auth.getSessionWithDeviceId", {{"udid", "known-device"}});
    EXPECT_NO_THROW(again.dump()) << "what was sent before never spoils the account's later answers";
    EXPECT_EQ(again["response"], 1);
}

// With %2F read as a slash the name is ../../etc/passwd, which climbs out of its directory; the
// answer must be a 404.
TEST_F(SandboxServerTest, ServesOnlyPlainPictureNames) {
    httplib::Client client("127.0.0.1", port);
    auto traversal = client.Get("/images/..%2F..%2Fetc%2Fpasswd");
    ASSERT_TRUE(traversal);
    EXPECT_EQ(traversal->status, 404);
}

}  // namespace
