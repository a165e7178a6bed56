// SPDX-License-Identifier: MIT
//
// What makes a URL, and what its parts are.

#include "platform/URL.h"

#include <gtest/gtest.h>

namespace quillforth::platform {
namespace {

TEST(URL, IsMadeOfTheCharactersOfRFC2396Only) {
  for (const char* text :
       {"http://h/", "site-a.test", "/", "?", "#", "a%2Fb", "%00", "x:", "//", "*", "http://h:99999/",
        "http://h/;/?:@&=+$,-_.!~*'()", "mailto:a@b", "http://u:p@h/#f?x"}) {
    const auto url = URL::URLWithString(QString::fromLatin1(text));
    ASSERT_TRUE(url) << text;
    EXPECT_EQ(url->absoluteString().toStdString(), text);
  }
  for (const char* text :
       {"",    " ",     "a b", "a\tb", "a\nb", "a\"b", "<a>",  "a\\b", "a^b", "a`b",     "{a}",
        "a|b", "[::1]", "%",   "%4",   "%4g",  "a%",   "a%zz", "#a#",  "##",  "caf\xe9", "a\x7f"}) {
    EXPECT_FALSE(URL::URLWithString(QString::fromLatin1(text))) << text;
  }
  EXPECT_FALSE(URL::URLWithString(QString(1, QChar())));
  EXPECT_FALSE(URL::URLWithString(QStringLiteral("a\uff25")));
}

TEST(URL, SplitsIntoItsParts) {
  struct Case {
    const char* text;
    const char* scheme;
    const char* host;
    const char* path;
    const char* extension;
  };
  const Case cases[] = {
      {"HTTP://User:Pw@Host.Test:8080/a/b.Tar.GZ?q=x.zip#f/y.png", "http", "Host.Test", "/a/b.Tar.GZ", "GZ"},
      {"http://host.test", "http", "host.test", "", ""},
      {"http://host.test?a.html", "http", "host.test", "", ""},
      {"http://a@b@c/x", "http", "c", "/x", ""},
      {"http://h/dir.d/", "http", "h", "/dir.d/", ""},
      {"http://h/dir.d/name", "http", "h", "/dir.d/name", ""},
      {"http://h/.htaccess", "http", "h", "/.htaccess", ""},
      {"http://h/..html", "http", "h", "/..html", "html"},
      {"http://h/..", "http", "h", "/..", ""},
      {"http://h/a.", "http", "h", "/a.", ""},
      {"http://h/a%2Ehtml", "http", "h", "/a%2Ehtml", "html"},
      {"http://h/a.h%74ml", "http", "h", "/a.h%74ml", "html"},
      {"http://h/a.%C3%A9", "http", "h", "/a.%C3%A9", "\xc3\xa9"},
      {"http://h/a.b%2Fc", "http", "h", "/a.b%2Fc", "b/c"},
      {"http://h/a.html;v=1", "http", "h", "/a.html;v=1", "html;v=1"},
      {"site-a.test", "", "", "site-a.test", "test"},
      {"//h/a.b", "", "h", "/a.b", "b"},
      {"/a/b.c:d", "", "", "/a/b.c:d", "c:d"},
      {"ftp:///x", "ftp", "", "/x", ""},
      {"http:/h/x", "http", "", "/h/x", ""},
      {":x", "", "", ":x", ""},
  };
  for (const Case& expected : cases) {
    SCOPED_TRACE(expected.text);
    const auto url = URL::URLWithString(QString::fromLatin1(expected.text));
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme().toStdString(), expected.scheme);
    EXPECT_EQ(url->host().toStdString(), expected.host);
    EXPECT_EQ(url->path().toStdString(), expected.path);
    EXPECT_EQ(url->pathExtension().toStdString(), expected.extension);
  }
}

TEST(URL, ShowsNoCredentialsInWhateverFormTheyCome) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://user:secret@h:80/a@b?c@d#e@f", "http://h:80/a@b?c@d#e@f"},
      {"http://user@h", "http://h"},
      {"http://@h/", "http://h/"},
      {"http://u:sec@ret@h/", "http://h/"},
      {"http://u:%40secret@h/", "http://h/"},
      {"//u:secret@h/x", "//h/x"},
      {"http:/u:secret@h/x", "http:/h/x"},
      {"http:///u:secret@h/x", "http:///h/x"},
      {"http:////u:secret@h", "http:////h"},
      {"u:secret@h/x", "u:h/x"},
      {"http:\\\\u:secret@h\\x", "http:\\\\h\\x"},
      {" http://u:secret@h/a b", " http://h/a b"},
      {"://u:secret@h", "://h"},
      {"http://h/x@y", "http://h/x@y"},
      {"/a@b", "/a@b"},
      {"a@b", "a@b"},
      {"", ""},
  };
  for (const auto& [text, shown] : cases) {
    EXPECT_EQ(WithoutCredentials(QString::fromLatin1(text)).toStdString(), shown) << text;
  }
  EXPECT_EQ(URL::URLWithString(QStringLiteral("http://u:p@h/"))->stringWithoutCredentials(),
            QStringLiteral("http://h/"));
}

}  // namespace
}  // namespace quillforth::platform
