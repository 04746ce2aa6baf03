#include <gtest/gtest.h>

#include "engine/cURL.hpp"

using namespace brimtor;

TEST(cURL, SplitsEveryPartWithoutDecodingAndKnowsTheDefaultPorts)
{
    cURL url;
    ASSERT_TRUE(url.ParseUrl("HTTPS://user:p%41ss@Host.Example:4443/%7Ex?q#top"));
    EXPECT_EQ(url.Scheme(), SchemeNumber::Https);
    EXPECT_EQ(url.UserName(), "user");
    EXPECT_EQ(url.Password(), "p%41ss");
    EXPECT_EQ(url.HostHame(), "Host.Example");
    EXPECT_EQ(url.Port(), 4443);
    EXPECT_EQ(url.URLPath(), "/%7Ex");
    EXPECT_EQ(url.ExtraInfo(), "?q#top");
    ASSERT_TRUE(url.ParseUrl("http://[::1]:81/x"));
    EXPECT_EQ(url.HostHame(), "[::1]");

    const struct {
        const char* address;
        std::int32_t scheme;
        std::int32_t port;
    } cases[] = {{"ftp://h/", 1, 21}, {"http://h", 3, 80}, {"https://h/", 4, 443}, {"file:///tmp/x", 5, 0},
                 {"irc://h/", -1, 0}};
    for (const auto& c : cases) {
        ASSERT_TRUE(url.ParseUrl(c.address)) << c.address;
        EXPECT_EQ(url.Scheme(), c.scheme) << c.address;
        EXPECT_EQ(url.Port(), c.port) << c.address;
    }
}

TEST(cURL, FailureLeavesBlanksAndKeepsSchemeAndPort)
{
    cURL url;
    ASSERT_TRUE(url.ParseUrl("https://h:99/"));
    for (const char* bad : {"not an address", "", "host/x#frag", "http://h:99999/"}) {
        EXPECT_FALSE(url.ParseUrl(bad)) << bad;
        EXPECT_EQ(url.Port(), 99);
        EXPECT_EQ(url.HostHame(), std::string(1024, ' '));
    }
    EXPECT_EQ(url.Scheme(), SchemeNumber::Https);
}

TEST(cURL, BuildsAddressesBackWithoutLengthLimit)
{
    cURL url;
    for (const std::string& address : {std::string("https://u:pw@h:8443/x?y#z"), std::string("mailto:a@b.c"),
                                      "http://host/" + std::string(5000, 'p')}) {
        ASSERT_TRUE(url.ParseUrl(address));
        EXPECT_EQ(url.CreateURL(), address);
    }
    ASSERT_TRUE(url.ParseUrl("http://h:80/x"));
    EXPECT_EQ(url.CreateURL(), "http://h/x");  // the scheme's own port is left out
    url.SetScheme(SchemeNumber::Unknown);
    EXPECT_EQ(url.CreateURL(), "");
}
