// The feed's JSON reader: whole objects only, members as raw text, strings decoded.

#include <gtest/gtest.h>

#include <string>

#include "mqtt/json_fields.h"

// Each case pairs an input with whether readJsonObject must yield a value. Only one top-level
// object is accepted, with optional whitespace around it. Arrays, bare strings, a second object,
// leading zeros, a bare trailing dot, unquoted keys, raw control bytes and bad escapes are
// refused.
TEST(MqttJson, ReadsObjectsAndRefusesEverythingElse) {
    const struct {
        const char* text;
        bool object;
    } cases[] = {
        {R"({"type":"snapshot","n":-1.5e3,"a":[1,{"b":null}],"t":true})", true},
        {"  {\"x\" : { } }\n", true},
        {"{}", true},
        {"", false},
        {"[1,2]", false},
        {"\"text\"", false},
        {R"({"type":"snapshot"} {"type":"x"})", false},  // two objects
        {R"({"type":"snapshot",})", false},              // trailing comma
        {R"({"type":"snap)", false},                     // cut off
        {R"({"n":01})", false},
        {R"({"n":1.})", false},
        {R"({"n":tru})", false},
        {R"({type:"snapshot"})", false},
        {"{\"t\":\"a\x01\"}", false},  // raw control character
        {R"({"t":"\x"})", false},
        {R"({"t":"\ud800"})", false},  // lone surrogate
    };
    for (const auto& c : cases)
        EXPECT_EQ(readJsonObject(c.text).has_value(), c.object) << c.text;
}

TEST(MqttJson, NestingBeyondTheLimitIsRefusedNotOverflowed) {
    // 100000 nested brackets must come back as a refusal, not a stack overflow, while 20 levels
    // must still be read, so the depth limit lies between the two.
    const std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_FALSE(readJsonObject(deep));
    const std::string shallow = "{\"a\":" + std::string(20, '[') + std::string(20, ']') + "}";
    EXPECT_TRUE(readJsonObject(shallow));
}

TEST(MqttJson, MembersAreRawAndStringsDecode) {
    const auto m = readJsonObject(
        R"({"type":"warning","w":{"code":"0E05","text":"A \"B\" \\ \u00e9\ud83d\ude00"},"n":42})");
    ASSERT_TRUE(m);
    // Member values keep their raw JSON text, so 42 comes back as "42", and jsonString refuses it
    // because it is not a string.
    EXPECT_EQ(m->at("n"), "42");
    EXPECT_EQ(jsonString(m->at("type")), "warning");
    EXPECT_FALSE(jsonString(m->at("n")));
    const auto w = readJsonObject(m->at("w"));
    ASSERT_TRUE(w);
    EXPECT_EQ(jsonString(w->at("text")), "A \"B\" \\ \xC3\xA9\xF0\x9F\x98\x80");
    // What jsonQuote writes reads back the same.
    const std::string odd = "tab\there \"quoted\" back\\slash \x01 \xC3\xA9";
    EXPECT_EQ(jsonString(jsonQuote(odd)), odd);
}
