#include <gtest/gtest.h>

#include "engine/CWinInet_URL.hpp"
#include "engine/cURL.hpp"

using namespace brimtor;

TEST(cURL, SplitsEveryPartWithoutDecoding)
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

namespace {
std::string Combine(const std::string& base, const std::string& relative)
{
    return CWinInet_URL().CombineUrl(base, relative);
}
}  // namespace

TEST(CWinInet_URL, ResolvesRelativeAddressesKeepingQueryAndFragmentTextAsIs)
{
    const std::string page = "http://host/dir/page.html";
    EXPECT_EQ(Combine(page, "../img/a.gif"), "http://host/img/a.gif");
    EXPECT_EQ(Combine(page, "//other/y"), "http://other/y");
    EXPECT_EQ(Combine(page, "https://other/./a/../b"), "https://other/b");
    EXPECT_EQ(Combine("http://host", "x"), "http://host/x");
    EXPECT_EQ(Combine("http://host/a/b/c", "../../../../x"), "http://host/x");
    EXPECT_EQ(Combine("http://host/a/b/c", ".."), "http://host/a/");

    const std::string base = "http://a/b/c/d;p?q";
    EXPECT_EQ(Combine(base, "?y"), "http://a/b/c/d;p?y");
    EXPECT_EQ(Combine(base, "#s"), "http://a/b/c/d;p?q#s");
    EXPECT_EQ(Combine(base, "g;x=1/../y"), "http://a/b/c/y");
    // Nothing after "?" or "#" is escaped, unescaped or trimmed.
    EXPECT_EQ(Combine(base, "g?a b%20/../c #x y "), "http://a/b/c/g?a b%20/../c #x y ");
    EXPECT_EQ(Combine("http://u:pw@h:8080/dir/", "x"), "http://u:pw@h:8080/dir/x");

    EXPECT_EQ(Combine("http://host/dir/page.html", ""), "");
    EXPECT_EQ(Combine("", "/x"), "");
    EXPECT_EQ(Combine("host/dir/", "x"), "");
    const std::string longName(3000, 'n');
    EXPECT_EQ(Combine("http://host/dir/page.html", longName), "http://host/dir/" + longName);
}
