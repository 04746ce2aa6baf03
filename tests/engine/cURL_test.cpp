#include <gtest/gtest.h>

#include "engine/cURL.hpp"

using namespace brimtor;

TEST(cURL, SplitsEveryPartWithoutDecoding)
{
    cURL url;
    ASSERT_TRUE(url.ParseUrl("http://host:8080/a/b.html?x=1#top"));
    EXPECT_EQ(url.Scheme(), SchemeNumber::Http);
    EXPECT_EQ(url.HostHame(), "host");
    EXPECT_EQ(url.Port(), 8080);
    EXPECT_EQ(url.URLPath(), "/a/b.html");
    EXPECT_EQ(url.ExtraInfo(), "?x=1#top");
    EXPECT_EQ(url.UserName(), "");

    ASSERT_TRUE(url.ParseUrl("HTTPS://user:p%41ss@Host.Example:4443/%7Ex?q"));
    EXPECT_EQ(url.Scheme(), SchemeNumber::Https);
    EXPECT_EQ(url.UserName(), "user");
    EXPECT_EQ(url.Password(), "p%41ss");
    EXPECT_EQ(url.HostHame(), "Host.Example");
    EXPECT_EQ(url.Port(), 4443);
    EXPECT_EQ(url.URLPath(), "/%7Ex");
    EXPECT_EQ(url.ExtraInfo(), "?q");

    ASSERT_TRUE(url.ParseUrl("http://host"));
    EXPECT_EQ(url.URLPath(), "");
    EXPECT_EQ(url.Port(), 80);
    EXPECT_EQ(url.ExtraInfo(), "");

    ASSERT_TRUE(url.ParseUrl("http://host#frag?not-a-query"));
    EXPECT_EQ(url.ExtraInfo(), "#frag?not-a-query");

    ASSERT_TRUE(url.ParseUrl("http://[::1]:81/x"));
    EXPECT_EQ(url.HostHame(), "[::1]");
    EXPECT_EQ(url.Port(), 81);
}

TEST(cURL, KnowsTheSchemeNumbersAndDefaultPorts)
{
    cURL url;
    const struct {
        const char* address;
        std::int32_t scheme;
        std::int32_t port;
    } cases[] = {
        {"ftp://h/", 1, 21},     {"gopher://h/", 2, 70}, {"http://h/", 3, 80},     {"https://h/", 4, 443},
        {"file:///tmp/x", 5, 0}, {"news:comp.x", 6, 0},  {"mailto:a@b.c", 7, 0}, {"irc://h/", -1, 0},
    };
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
    const std::string blanks(1024, ' ');
    for (const char* bad : {"not an address", "", "host/x#frag", "http://h:99999/", "http://h:8o/"}) {
        EXPECT_FALSE(url.ParseUrl(bad)) << bad;
        EXPECT_EQ(url.Scheme(), SchemeNumber::Https);
        EXPECT_EQ(url.Port(), 99);
        EXPECT_EQ(url.HostHame(), blanks);
        EXPECT_EQ(url.UserName(), blanks);
        EXPECT_EQ(url.Password(), blanks);
        EXPECT_EQ(url.URLPath(), blanks);
        EXPECT_EQ(url.ExtraInfo(), blanks);
    }
}

TEST(cURL, BuildsAddressesBackWithoutLengthLimit)
{
    cURL url;
    const std::string longPath = "/" + std::string(5000, 'p');
    for (const std::string& address : {std::string("http://host/a/b.html?x=1#top"), std::string("https://u:pw@h:8443/x"),
                                      std::string("ftp://h/pub/"), std::string("mailto:a@b.c"),
                                      "http://host" + longPath}) {
        ASSERT_TRUE(url.ParseUrl(address));
        EXPECT_EQ(url.CreateURL(), address);
    }
    // The scheme's own port is left out; a new object builds http.
    ASSERT_TRUE(url.ParseUrl("http://h:80/x"));
    EXPECT_EQ(url.CreateURL(), "http://h/x");
    cURL fresh;
    fresh.SetHostHame("h");
    fresh.SetURLPath("/y");
    EXPECT_EQ(fresh.CreateURL(), "http://h/y");
    fresh.SetScheme(SchemeNumber::Unknown);
    EXPECT_EQ(fresh.CreateURL(), "");
}
