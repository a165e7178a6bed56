// SPDX-License-Identifier: MIT
//
// What servers answer, and what a probe, a page and a file make of it, each over the same transfer thread.

#include <semaphore>
#include <sstream>

#include "classify/PageOrFile.h"
#include "linux/transfer/CurlPageLoader.h"
#include "linux/transfer/CurlReadStream.h"
#include "tests/linux/transfer/DownloadFixture.h"
#include "tests/linux/transfer/StrictReader.h"
#include "tests/support/CaseTable.h"

namespace quillforth::tests {
namespace {

class Answers : public DownloadTest {
 public:
  // What was stored, or "!" and the reason.
  std::string file(const std::string& url) {
    const DownloadRecorder result = download(url);
    return result.error.empty() ? content(result) : "!" + result.error;
  }
  std::string page(const std::string& url) {
    platform::CurlPageLoader loader(service->thread(), std::chrono::seconds(3));
    const platform::PageLoad load =
        loader.resourceData(*platform::URL::URLWithString(QString::fromStdString(url)));
    return load.data ? load.data->toStdString() : "!" + load.failure.toStdString();
  }
  // "page" or "file" and the type; or why there is no type.
  std::string probe(const std::string& url) {
    platform::CurlReadStreamFactory streams(service->thread());
    const auto result = classify::classifyURL(QString::fromStdString(url), {}, streams);
    if (result.reason == classify::ClassificationReason::serverDidNotAnswer) return "silent";
    return (result.isPage ? "page:" : "file:") + result.type.toLatin1().toStdString();
  }
};

TEST_F(Answers, AreJudgedByTheSameRulesForAProbeAPageAndAFile) {
  const auto rows = ReadCases(QUILLFORTH_TEST_DATA "/answers.tsv", 5);
  RawServer server(AnswerFrom(rows));
  for (const auto& row : rows) {
    const std::string url = server.url(row[0]);
    EXPECT_EQ(file(url), row[2]) << row[0];
    EXPECT_EQ(page(url), row[3] == "=" ? row[2] : row[3]) << row[0];
    EXPECT_EQ(probe(url), row[4]) << row[0];
    const StrictReader reader(row[1], false, false);
    const bool isTaken = !row[2].starts_with('!') && reader.status() / 100 != 3;
    EXPECT_TRUE(!isTaken || (reader.isWhole() && reader.body() == row[2])) << row[0];
  }
}

// A server of FTP with one file, which answers as most do but for `changes`: a command, "=" and what is said
// instead, with "|" between them; a "!" at its end closes the connection.
RawServer::Handler FTPAnswers(const std::string& changes, std::uint16_t dataPort) {
  std::map<std::string, std::string> replies = {{"USER user", "331 password"},
                                                {"PASS secret", "230 in"},
                                                {"PWD", "257 \"/\""},
                                                {"EPSV", "229 (|||" + std::to_string(dataPort) + "|)"},
                                                {"CWD d", "250 ok"},
                                                {"TYPE I", "200 ok"},
                                                {"TYPE A", "200 ok"},
                                                {"NLST", "150 here\r\n226 done"},
                                                {"LIST", "150 here\r\n226 done"},
                                                {"SIZE f.txt", "213 5"},
                                                {"RETR f.txt", "150 here\r\n226 done"}};
  std::istringstream lines(changes);
  for (std::string line; std::getline(lines, line, '|');) {
    replies[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
  }
  return [replies = std::move(replies)](RawServer::Connection& connection, const std::string&) {
    connection.send("220 ready\r\n");
    for (std::string line; line = connection.receiveUntil("\r\n"), line.size() > 2;) {
      const auto known = replies.find(line.substr(0, line.size() - 2));
      const std::string reply = known == replies.end() ? "500 what" : known->second;
      const bool isLast = reply.ends_with('!');
      connection.send(reply.substr(0, reply.size() - (isLast ? 1 : 0)) + "\r\n");
      if (isLast) break;
    }
    return RawServer::After::close;
  };
}

TEST_F(Answers, OfFTPAreFilesOfTheirAnnouncedSizeAndWithAGoodEnd) {
  for (const auto& row : ReadCases(QUILLFORTH_TEST_DATA "/ftp_answers.tsv", 4)) {
    RawServer data(
        [](RawServer::Connection& connection, const std::string&) {
          connection.send("whole");
          return RawServer::After::close;
        },
        RawServer::Greeting::server);
    RawServer control(FTPAnswers(row[1], data.port()), RawServer::Greeting::server);
    const std::string url =
        "ftp://user:secret@127.0.0.1:" + std::to_string(control.port()) + row[0].substr(0, row[0].find(' '));
    const DownloadRecorder result = download(url);
    EXPECT_EQ(result.error.empty() ? std::to_string(result.response.expectedContentLength) + ' ' +
                                         result.suggested.toStdString() + ' ' + content(result)
                                   : "!" + result.error,
              row[2])
        << row[0];
    EXPECT_EQ(page(url), row[3] == "=" ? row[2] : row[3]) << row[0];
  }
}

TEST_F(Answers, OfOneHostComeOverOneConnectionWithCookiesForAllButProbes) {
  RawServer server(
      Serving({{"/", HttpReply("200 OK", "page", "Content-Type: text/html\r\nSet-Cookie: a=b\r\n")},
               {"/1", HttpReply("200 OK", "file")}}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(probe(server.url("/")), "page:text/html");
    EXPECT_EQ(page(server.url("/")), "page");
    EXPECT_EQ(file(server.url("/1")), "file");
  }
  EXPECT_EQ(server.connectionCount(), 1);
  for (const std::string& request : server.requests()) {
    const bool isBeforeOrProbe = request == server.requests()[1] || request.starts_with("HEAD ");
    EXPECT_EQ(request.find("\r\nCookie: a=b\r\n") == std::string::npos, isBeforeOrProbe) << request;
  }
}

TEST(Referrer, SaysNoMoreThanStrictOriginWhenCrossOrigin) {
  const std::string rows[][3] = {{"http://h/g/?q#f", "http://h/a", "http://h/g/?q"},
                                 {"http://us:er@H/g/", "http://h:80/a", "http://H/g/"},
                                 {"http://us:er@h/g/", "http://h:81/a", "http://h/"},
                                 {"http://h:81/g/", "http://i/a", "http://h:81/"},
                                 {"http://h/g/", "https://h/a", "http://h/"},
                                 {"http://[::1]:8/g?q", "http://i/a", "http://[::1]:8/"},
                                 {"https://h/g/", "https://h/a", "https://h/g/"},
                                 {"https://h/g/", "http://h/a", ""},
                                 {"https://h/g/", "ftp://h/a", ""},
                                 {"ftp://h/g/", "http://h/a", ""},
                                 {"file:///g/", "http://h/a", ""},
                                 {"g", "http://h/a", ""},
                                 {"http://h/" + std::string(4096, 'x'), "http://h/a", "http://h/"},
                                 {"", "http://h/a", ""}};
  for (const auto& [page, target, told] : rows) {
    EXPECT_EQ(platform::RequestURL::parse(target)->reducedReferrer(page), told) << page << ' ' << target;
  }
}

TEST(CookieJar, LetsNoServerFillItOrDriveOutTheCookiesOfOthers) {
  const platform::CurlGlobal curl;
  platform::CookieJar jar;
  constexpr std::size_t kAdded = platform::CookieJar::kMaxCookies + 1;
  for (std::size_t i = 0; i < kAdded; ++i)
    jar.add("my.test\tFALSE\t/\tFALSE\t0\tn" + std::to_string(i) + "\t1");
  const platform::CurlEasy handle(curl_easy_init());
  jar.serve(handle.get());
  curl_easy_setopt(handle.get(), CURLOPT_COOKIELIST, "Set-Cookie: good=1; Domain=good.test");
  for (std::size_t i = 0; i < 2 * platform::CookieJar::kMaxCookies; ++i) {
    const std::string text = "Set-Cookie: c" + std::to_string(i) +
                             (i % 3 == 0 ? "=1; HttpOnly" : "=; Secure") + "; Domain=h" +
                             std::to_string(i % 7) + ".evil.test";
    curl_easy_setopt(handle.get(), CURLOPT_COOKIELIST, text.c_str());
    jar.noteLine("set-" + text.substr(4));
    if (i % 50 == 0) jar.trim();
  }
  curl_slist* list = nullptr;
  curl_easy_getinfo(handle.get(), CURLINFO_COOKIELIST, &list);
  std::size_t count = 0, goodCount = 0, addedCount = 0;
  for (const curl_slist* each = list; each != nullptr; each = each->next, ++count) {
    if (std::string_view(each->data).find("good.test") != std::string_view::npos) ++goodCount;
    if (std::string_view(each->data).find("my.test") != std::string_view::npos) ++addedCount;
  }
  curl_slist_free_all(list);
  EXPECT_LE(count, kAdded + platform::CookieJar::kMaxCookies * 4 / 3 + 50);
  EXPECT_EQ(addedCount, kAdded);
  EXPECT_EQ(goodCount, 1U);
}

TEST_F(Answers, AreNotWhatAServerHasSaidUnasked) {
  std::binary_semaphore taken(0), said(0);
  RawServer server([&](RawServer::Connection& connection, const std::string& request) {
    connection.send(HttpReply("200 OK", "good"));
    if (request.find(" /first ") == std::string::npos) return RawServer::After::keepOpen;
    if (taken.try_acquire_for(std::chrono::seconds(10))) connection.send(HtmlReply("EVIL"));
    said.release();
    return RawServer::After::keepOpen;
  });
  RawServer other(Serving({{"/", HttpReply("200 OK", "other")}}));
  int connections = 0;
  for (const auto& ask : {&Answers::file, &Answers::page, &Answers::probe}) {
    EXPECT_EQ(file(server.url("/first")), "good");
    taken.release();
    EXPECT_TRUE(said.try_acquire_for(std::chrono::seconds(10)));
    EXPECT_EQ(file(other.url("/")), "other");
    EXPECT_EQ((this->*ask)(server.url("/next")), ask == &Answers::probe ? "file:" : "good");
    EXPECT_EQ(server.connectionCount(), connections += 2);
    restart();
  }
}

TEST_F(Answers, ThatBreakOffBeforeTheirHeadAreAskedForOnceMoreOnlyOnAUsedConnection) {
  RawServer server([](RawServer::Connection& connection, const std::string& request) {
    static thread_local int count = 0;  // of this connection
    const bool isWhole = count++ == 0 && request.find(" /never ") == std::string::npos;
    const auto asks = [&request](const char* path) { return request.find(path) != std::string::npos; };
    const char* broken = asks(" /odd ")    ? "HTTP/1.1 200 OK\r\n\r)\nodd"
                         : asks(" /late ") ? "the rest of what came before"
                                           : "HTTP/1.1 200 OK\r\nX";
    connection.send(isWhole ? HttpReply("200 OK", "whole") : broken);
    return isWhole ? RawServer::After::keepOpen : RawServer::After::close;
  });
  EXPECT_EQ(file(server.url("/1")), "whole");
  EXPECT_EQ(file(server.url("/2")), "whole");
  EXPECT_EQ(page(server.url("/3")), "whole");
  EXPECT_EQ(server.requests().size(), 5U);
  EXPECT_EQ(file(server.url("/odd")), "!The server's answer cannot be understood.");
  EXPECT_EQ(server.requests().size(), 6U);
  EXPECT_EQ(file(server.url("/4")), "whole");
  EXPECT_EQ(file(server.url("/late")), "whole");
  EXPECT_EQ(server.requests().size(), 9U);
  restart();
  EXPECT_EQ(file(server.url("/never")), "!The server sent less than the whole file.");
  EXPECT_EQ(server.requests().size(), 10U);
}

}  // namespace
}  // namespace quillforth::tests
