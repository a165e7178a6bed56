// SPDX-License-Identifier: MIT
//
// Which file name comes of what servers and URLs say, honest or not.

#include <gtest/gtest.h>

#include "platform/SuggestedFilename.h"

namespace quillforth::platform {
namespace {

QString ExtensionForTest(std::string_view mimeType) {
  if (mimeType == "image/jpeg") return QStringLiteral("jpg");
  if (mimeType == "application/octet-stream") return QStringLiteral("bin");
  return mimeType == "application/evil" ? QStringLiteral("../x") : QString();
}

std::string Name(const FilenameSources& sources) {
  return SuggestedFilename(sources, ExtensionForTest).toStdString();
}

struct NameCase {
  std::string_view source;
  std::string_view name;
};

TEST(SuggestedFilename, TakesTheNameFromContentDispositionWhateverItsForm) {
  constexpr NameCase cases[] = {
      {"attachment; filename=\"a b.zip\"", "a b.zip"},
      {"attachment; filename=a.zip;", "a.zip"},
      {"ATTACHMENT ; FileName = a.zip ; size=3", "a.zip"},
      {"filename=a.zip", "a.zip"},
      {"attachment filename=a.zip", "a.zip"},
      {"attachment; filename=a b c.zip", "a b c.zip"},
      {"attachment; filename=\"a;b=c.zip\"; x=y", "a;b=c.zip"},
      {"attachment; filename=\"a \\\"b\\\" c.zip\"", "a \"b\" c.zip"},
      {"attachment; filename=\"open.zip", "open.zip"},
      {"attachment; filename=first.zip; filename=second.zip", "first.zip"},
      {"attachment; filename=plain.zip; filename*=UTF-8''n%C3%A4me.zip", "n\u00e4me.zip"},
      {"attachment; filename*=utf-8'de'n%C3%A4me.zip; filename=plain.zip", "n\u00e4me.zip"},
      {"attachment; filename*=\"UTF-8''quoted.zip\"", "quoted.zip"},
      {"attachment; filename*=ISO-8859-1''n%E4me.zip", "n\u00e4me.zip"},
      {"attachment; filename*=UTF-8''%FF.zip; filename=plain.zip", "plain.zip"},
      {"attachment; filename*=KOI8-R''%C1.zip; filename=plain.zip", "plain.zip"},
      {"attachment; filename*=nonsense; filename=plain.zip", "plain.zip"},
      {"attachment; filename*=UTF-8''; filename=plain.zip", "plain.zip"},
      {"attachment; filename=\"n\xC3\xA4me.zip\"", "n\u00e4me.zip"},
      {"attachment; filename=\"n\xE4me.zip\"", "n\u00e4me.zip"},
      {"attachment; filename=\"=?UTF-8?B?YQ==?=.zip\"", "=?UTF-8?B?YQ==?=.zip"},
      {"attachment; filename=\"a%20b.zip\"", "a%20b.zip"},
      {"attachment; filename=\"\"", "u.bin"},
      {"attachment; filename", "u.bin"},
      {"inline", "u.bin"},
      {"; ;=; =;", "u.bin"},
  };
  for (const auto& [field, name] : cases) EXPECT_EQ(Name({field, "http://h/u.bin", {}}), name) << field;
}

TEST(SuggestedFilename, LeavesOneVisibleComponentOfHostileNames) {
  constexpr NameCase cases[] = {
      {"../x", "x"},
      {"/etc/passwd.d", "passwd.d"},
      {"..\\\\x", "x"},
      {"C:\\dir\\a.txt", "a.txt"},
      {"a/", "u.bin"},
      {"..", "u.bin"},
      {".", "u.bin"},
      {". . .", "u.bin"},
      {".bashrc", "bashrc"},
      {"...a.txt", "a.txt"},
      {" .a.txt. . ", "a.txt"},
      {"a\x01\nb\x7F.txt", "ab.txt"},
      {"a\xC2\x85"
       "b.txt",
       "ab.txt"},
      {"gpj\u202Eexe.txt\u2069", "gpjexe.txt"},
      {"\u200F.\u200Ea.txt", "a.txt"},
      {"..\u202E/..\u202E", "u.bin"},
      {"a\u2028b.txt", "ab.txt"},
      {"~", "~"},
      {"CON", "CON"},
      {"-rf", "-rf"},
  };
  for (const auto& [given, name] : cases) {
    const std::string field = "attachment; filename=\"" + std::string(given) + "\"";
    EXPECT_EQ(Name({field, "http://h/u.bin", {}}), name) << given;
  }
}

TEST(SuggestedFilename, FallsBackToTheURLThenToItsHost) {
  constexpr NameCase cases[] = {
      {"http://h/a/b%20c.zip", "b c.zip"},
      {"http://h/a/n%C3%A4me%E4.zip", "n\u00c3\u00a4me\u00e4.zip"},
      {"http://h/a.zip?q=/x.y#z/w", "a.zip"},
      {"http://h/a;v=1.zip", "a;v=1.zip"},
      {"http://h/100%25.zip", "100%.zip"},
      {"http://h/100%.zip%4", "100%.zip%4"},
      {"http://h/x/%2e%2e%2fetc%2fa.b", "a.b"},
      {"http://h/a%00b.zip", "ab.zip"},
      {"http://h/%2E%2E", "h"},
      {"http://host.test/", "host.test"},
      {"http://host.test", "host.test"},
      {"http://user:secret@host.test:8080?a", "host.test"},
      {"http://user:se/", "user"},
      {"ftp://h/pub/a.zip", "a.zip"},
      {"", "download"},
      {"http:///", "download"},
  };
  for (const auto& [url, name] : cases) EXPECT_EQ(Name({{}, url, {}}), name) << url;
}

TEST(SuggestedFilename, TakesTheExtensionOfTheMIMETypeOnlyWhereThereIsNone) {
  EXPECT_EQ(Name({{}, "http://h/a", "image/jpeg"}), "a.jpg");
  EXPECT_EQ(Name({{}, "http://h/.a", "image/jpeg"}), "a.jpg");
  EXPECT_EQ(Name({{}, "http://h/a.", "image/jpeg"}), "a.jpg");
  EXPECT_EQ(Name({{}, "http://h/a.png", "image/jpeg"}), "a.png");
  EXPECT_EQ(Name({{}, "http://h/a", "application/octet-stream"}), "a");
  EXPECT_EQ(Name({{}, "http://h/a", "application/unknown"}), "a");
  EXPECT_EQ(Name({{}, "http://h/a", "application/evil"}), "a.x");
}

TEST(SuggestedFilename, CutsLongNamesAtACharacterAndKeepsTheExtension) {
  const std::string wide = "\xF0\x9F\x98\x80";  // four bytes
  std::string stem;
  while (stem.size() < 400) stem += wide;
  const std::string field = "attachment; filename=\"x" + stem + ".jpeg\"";
  const std::string name = Name({field, {}, {}});
  EXPECT_EQ(name, "x" + stem.substr(0, 236) + ".jpeg");
  EXPECT_LE(name.size(), static_cast<std::size_t>(kMaxSuggestedFilenameBytes));

  const std::string url = "http://h/a." + std::string(100'000, 'b');
  EXPECT_EQ(Name({{}, url, {}}), "a." + std::string(242, 'b'));
  EXPECT_EQ(Name({{}, "http://h/" + stem, "image/jpeg"}), stem.substr(0, 240) + ".jpg");
  EXPECT_EQ(FilenameWithInsert("a.tar.gz", "-1", 255), "a.tar-1.gz");
  EXPECT_EQ(FilenameWithInsert(".rc", "-1", 255), ".rc-1");
  EXPECT_EQ(FilenameWithInsert(QByteArray(255, 'a') + ".gz", "-12", 255), QByteArray(249, 'a') + "-12.gz");
}

}  // namespace
}  // namespace quillforth::platform
