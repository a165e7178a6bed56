// SPDX-License-Identifier: MIT
//
// Downloads from servers of every kind: what becomes a file, what becomes an error, and that nothing else is
// left in the folder.

#include <sys/mount.h>

#include <semaphore>

#include "tests/linux/transfer/DownloadFixture.h"

namespace quillforth::tests {
namespace {

using namespace std::chrono_literals;
using After = RawServer::After;
using Connection = RawServer::Connection;

TEST_F(DownloadTest, FollowsTwentyRedirectsFromFetchableURLs) {
  std::map<std::string, std::string> replies = {
      {"/0", HttpReply("200 OK", "end", "Content-Encoding: gzip\r\n")}};
  for (int i = 1; i <= 21; ++i) {
    replies["/" + std::to_string(i)] =
        HttpReply("302 Found", "",
                  "Location: /" + std::to_string(i - 1) + "\r\nContent-Disposition: a; filename=no\r\n");
  }
  RawServer server(Serving(replies));
  const DownloadRecorder end = download(server.url("/20"));
  EXPECT_EQ(content(end), "end");
  EXPECT_EQ(end.suggested, QStringLiteral("0"));
  EXPECT_NE(end.calls.find('S'), std::string::npos);
  EXPECT_EQ(download(server.url("/21")).error, "The server redirected too many times.");
  for (const char* url : {"site-a.test", "javascript:x", "file:///etc/passwd", "http:", "http:///x",
                          "data:,x", "http://127.0.0.1:99999/", "//127.0.0.1/x"}) {
    EXPECT_EQ(download(url).calls, "BE") << url;
  }
  const DownloadRecorder result = download("http://user:secret@127.0.0.1:1/x?y");
  EXPECT_EQ(result.error, "The server cannot be reached.");
  EXPECT_EQ(result.failingURL, QStringLiteral("http://127.0.0.1:1/x?y"));
}

TEST_F(DownloadTest, EndlessHeadersAndResetsFail) {
  RawServer server([](Connection& connection, const std::string& request) {
    const std::string sent = "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc";
    connection.send(sent.substr(0, request.find(" HTTP") - 5));  // as much as the path is long
    while (request.starts_with("GET /endless") &&
           connection.send("HTTP/1.1 100 Continue\r\nX: " + std::string(1000, 'x') + "\r\n\r\n")) {
    }
    connection.reset();
    return After::close;
  });
  EXPECT_TRUE(download(server.url("/endless")).calls == "BE");
  for (const std::size_t length : {0UL, 14UL, 41UL}) {
    EXPECT_TRUE(download(server.url("/" + std::string(length, 'r'))).calls.ends_with('E')) << length;
  }
}

TEST_F(DownloadTest, OnlySilenceCountsAsAStall) {
  restart({.stallTimeout = 500ms});
  RawServer server([](Connection& connection, const std::string& request) {
    const int sent = request.starts_with("GET /slow") ? 8 : request.starts_with("GET /stops") ? 3 : 0;
    if (sent > 0) connection.send("HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\n");
    for (int i = 0; i < sent && !connection.waitForEnd(100); ++i) connection.send("x");
    const bool trickles = request.starts_with("GET /trickles");
    if (trickles) connection.send("HTTP/1.1 200 OK\r\nX: ");
    while (trickles && !connection.waitForEnd(50)) connection.send("x");
    (void)connection.waitForEnd(sent == 8 ? 0 : 10'000);
    return After::close;
  });
  for (const char* path : {"/silent", "/stops"}) {
    EXPECT_EQ(download(server.url(path)).error, "The server has sent nothing for too long.");
  }
  EXPECT_EQ(download(server.url("/trickles")).error,
            "The server took too long to send the header of its answer.");
  EXPECT_EQ(content(download(server.url("/slow"))), "xxxxxxxx");
}

TEST_F(DownloadTest, ManyFilesShareOneConnectionAndOneNameIsNumbered) {
  RawServer server([](Connection& connection, const std::string&) {
    connection.send(HttpReply("200 OK", std::string(10'240, 'x'),
                              "Content-Disposition: attachment; filename=\"../n\xE4me.JPG\"\r\n"
                              "Content-Type: Text/HTML; charset=x\r\n"));
    return After::keepOpen;
  });
  for (int i = 0; i < 50; ++i) {
    const DownloadRecorder result = download(server.url("/x"));
    EXPECT_EQ(result.response.MIMEType, QStringLiteral("text/html"));
    const std::string number = i == 0 ? "" : "-" + std::to_string(i);
    EXPECT_EQ(fileName(result).toStdString(), "n\u00e4me" + number + ".JPG");
  }
  EXPECT_EQ(server.connectionCount(), 1);
}

TEST_F(DownloadTest, WhatACallbackStartsGoesOnWhateverTheCallbackDoesNext) {
  RawServer server([](Connection& connection, const std::string& request) {
    const bool isLarge = request.starts_with("GET /large");
    if (request.starts_with("GET /late")) (void)connection.waitForEnd(40);
    connection.send(HttpReply("200 OK", std::string(isLarge ? 900'000 : 9'000, 'x')));
    return After::keepOpen;
  });
  enum class Next { returns, runsALoop, holdsDeliveryBack };
  for (const Next next : {Next::returns, Next::runsALoop, Next::holdsDeliveryBack}) {
    for (const char* path : {"/prompt", "/late", "/large"}) {
      DownloadRecorder second = recorder();
      DownloadRecorder first = recorder();
      first.hook = [&](char call, WebDownload&) {
        if (call != 'F') return;
        const std::size_t requestCount = server.requests().size();
        start(server.url(path), second);
        if (next == Next::holdsDeliveryBack) {
          service->setDelivering(false);
          EXPECT_TRUE(RunLoopUntil([&] { return server.requests().size() > requestCount; })) << path;
          EXPECT_EQ(second.calls, "");
          service->setDelivering(true);
        } else if (next == Next::runsALoop) {
          EXPECT_TRUE(RunLoopUntil([&] { return second.isOver(); })) << path << second.calls;
        }
      };
      start(server.url("/prompt"), first);
      EXPECT_TRUE(RunLoopUntil([&] { return second.isOver(); })) << path << first.calls << second.calls;
      EXPECT_EQ(content(second).size(), path == std::string_view("/large") ? 900'000U : 9'000U);
    }
  }
}

TEST_F(DownloadTest, WaitsWithLargeBodiesUntilTheDestinationIsDecided) {
  std::string body(5'000'000, '\0');
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7 + i / 251);
  for (const std::size_t length : {262'143UL, 262'144UL, 262'145UL, body.size()}) {
    RawServer server([&](Connection& connection, const std::string&) {
      connection.send(HttpReply("200 OK", body.substr(0, length), "Content-Type: image/png\r\n"));
      return After::close;
    });
    DownloadRecorder slow = recorder();
    slow.hook = [&](char call, WebDownload&) {
      const QDeadlineTimer deadline(call == 'D' ? 80 : 0);  // as a modal panel would
      RunLoopUntil([&] { return deadline.hasExpired(); });
    };
    download(server.url("/large"), slow);
    EXPECT_EQ(slow.response.expectedContentLength, static_cast<std::int64_t>(length));
    EXPECT_TRUE(slow.suggested == u"large.png" && content(slow) == body.substr(0, length)) << length;
  }
}

TEST_F(DownloadTest, ADestinationThatCannotBeIsAnError) {
  RawServer server([](Connection& connection, const std::string&) {
    connection.send(HttpReply("200 OK", std::string(1'000'000, 'x')));
    return After::keepOpen;
  });
  QFile(directory.filePath(QStringLiteral("file"))).open(QIODevice::WriteOnly);
  const QString small = directory.filePath(QStringLiteral("small")), path = directory.path();
  QDir().mkdir(small);
  const bool isMounted = ::mount("none", small.toUtf8().constData(), "tmpfs", 0, "size=256k") == 0;
  const std::string none = "There is no destination folder for the file.";
  const std::string missing = "The destination folder does not exist.";
  std::vector<std::tuple<QString, QString, std::string>> cases = {
      {QString(), QString(), none},
      {QStringLiteral("relative"), QString(), none},
      {path, QStringLiteral(".."), none},
      {path, QLatin1StringView(""), none},
      {path + QStringLiteral("/absent"), QString(), missing},
      {path + QStringLiteral("/file"), QString(), missing},
      {path, QString(256, u'n'), "The name of the file is too long for the destination folder."},
      {path, QStringLiteral("small"), "A folder has the name of the file."},
      {small, QString(), "There is not enough space in the destination folder."}};
  if (!isMounted) {
    std::puts("The full disk is left out: no permission to mount a small tmpfs.");
    cases.pop_back();
  }
  for (const auto& [folder, name, error] : cases) {
    DownloadRecorder refused = recorder();
    refused.folder = folder;
    refused.name = name;
    refused.allowOverwrite = true;
    EXPECT_EQ(download(server.url("/x"), refused).error, error);
  }
  EXPECT_TRUE(QDir(small).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
  if (isMounted) ::umount(small.toUtf8().constData());
}

TEST_F(DownloadTest, AFolderRemovedOrReplacedWhileWritingHurtsNobody) {
  std::counting_semaphore<> go(0);
  RawServer server([&](Connection& connection, const std::string&) {
    connection.send("HTTP/1.1 200 OK\r\nContent-Length: 400000\r\n\r\n" + std::string(300'000, 'x'));
    if (go.try_acquire_for(10s)) connection.send(std::string(100'000, 'x'));
    return After::close;
  });
  QDir root(directory.path());
  root.mkdir(QStringLiteral("other"));
  const std::string errors[] = {"The destination folder does not exist.", "",
                                "The unfinished file was removed or replaced by something else."};
  QString temporary;
  enum class Change { folderRemoved, folderReplaced, fileReplaced };
  for (const Change change : {Change::folderRemoved, Change::folderReplaced, Change::fileReplaced}) {
    root.mkdir(QStringLiteral("in"));
    DownloadRecorder result = recorder();
    result.folder = root.filePath(QStringLiteral("in"));
    bool isChanged = false;
    result.hook = [&](char call, WebDownload&) {
      if (call != 'C' || std::exchange(isChanged, true)) return;
      QDir in(result.folder);
      if (change == Change::fileReplaced) {
        temporary = in.filePath(in.entryList(QDir::Files | QDir::Hidden).value(0));
        QFile foreign(temporary);
        EXPECT_TRUE(foreign.remove() && foreign.open(QIODevice::NewOnly));
      } else if (change == Change::folderReplaced) {
        root.rename(QStringLiteral("in"), QStringLiteral("moved"));
        QFile::link(QStringLiteral("other"), root.filePath(QStringLiteral("in")));
      } else {
        in.removeRecursively();
      }
      go.release();
    };
    start(server.url("/f"), result);
    ASSERT_TRUE(RunLoopUntil([&] { return result.isOver(); }));
    EXPECT_EQ(result.error, errors[static_cast<int>(change)]);
    if (change == Change::folderReplaced) {
      EXPECT_EQ(result.path, root.filePath(QStringLiteral("moved/f")));
      root.remove(QStringLiteral("in"));
    }
  }
  EXPECT_TRUE(QFile::exists(temporary)) << "a file of others was taken away";
  EXPECT_FALSE(root.exists(QStringLiteral("in/f")));
  EXPECT_EQ(QFile(root.filePath(QStringLiteral("moved/f"))).size(), 400'000);
  EXPECT_TRUE(QDir(root.filePath(QStringLiteral("other"))).isEmpty());
}

TEST_F(DownloadTest, CancellingAtAnyCallbackIsTheLastOfItAndLeavesNothing) {
  RawServer server([](Connection& connection, const std::string& request) {
    if (request.starts_with("GET /refused")) {
      connection.send(HttpReply("404 No", ""));
    } else if (request.starts_with("GET /auth")) {
      connection.send(HttpReply("401 No", "x", "WWW-Authenticate: Basic realm=r\r\n"));
    } else {
      connection.send("HTTP/1.1 200 OK\r\nContent-Length: 900000\r\n\r\n" + std::string(600'000, 'x'));
      (void)connection.waitForEnd(10'000);
    }
    return After::close;
  });
  for (const char at : {'B', 'W', 'R', 'D', 'C', 'L'}) {
    for (const bool byDestroyingTheService : {false, true}) {
      DownloadRecorder result = recorder();
      bool isCancelled = false;
      result.hook = [&](char call, WebDownload& download) {
        EXPECT_TRUE(!isCancelled || byDestroyingTheService) << call;
        isCancelled = isCancelled || call == at;
        if (isCancelled && !byDestroyingTheService) download.cancel();
      };
      const std::shared_ptr<WebDownload> cancelled = start(server.url(at == 'W' ? "/auth" : "/x"), result);
      ASSERT_TRUE(RunLoopUntil([&] { return isCancelled; })) << at << result.calls;
      if (byDestroyingTheService) restart();
      EXPECT_TRUE(RunLoopUntil([&] { return names().isEmpty(); })) << at;
      EXPECT_TRUE(download(server.url("/refused")).calls.ends_with('E')) << "what was left has been told";
      cancelled->cancel();  // again: nothing
      cancelled->setDestinationAllowOverwrite(directory.filePath(QStringLiteral("late")), true);
    }
  }
}

TEST_F(DownloadTest, AFinishedFileThatNobodyHasHeardOfStaysAndAtTheEndItIsTold) {
  RawServer server([](Connection& connection, const std::string&) {
    connection.send(HttpReply("200 OK", std::string(400'000, 'x')));
    return After::close;
  });
  enum class Then { cancelled, serviceGone, ended };
  for (const Then then : {Then::cancelled, Then::serviceGone, Then::ended}) {
    DownloadRecorder next = recorder();
    DownloadRecorder result = recorder();
    result.name = QStringLiteral("f");
    result.hook = [&](char call, WebDownload&) {
      if (call == 'D') service->setDelivering(false);
      if (call == 'F') start(server.url("/next"), next);
    };
    const std::shared_ptr<WebDownload> download = start(server.url("/f"), result);
    ASSERT_TRUE(RunLoopUntil([&] { return names() == QStringList(result.name); })) << result.calls;
    const std::size_t requestCount = server.requests().size();
    if (then == Then::cancelled) download->cancel();
    if (then == Then::ended) service->end();
    restart();
    EXPECT_EQ(result.isOver(), then == Then::ended) << result.calls;
    EXPECT_EQ(next.calls, "");
    EXPECT_EQ(server.requests().size(), requestCount);
    EXPECT_EQ(QFile(directory.filePath(result.name)).size(), 400'000);
    QFile::remove(directory.filePath(result.name));
  }
}

TEST_F(DownloadTest, ManyCountsOfAFastTransferBecomeFew) {
  RawServer server([](Connection& connection, const std::string&) {
    connection.send("HTTP/1.1 200 OK\r\nContent-Length: 60000000\r\n\r\n");
    for (int i = 0; i < 60; ++i) connection.send(std::string(1'000'000, 'x'));
    return After::close;
  });
  const DownloadRecorder result = download(server.url("/f"));
  EXPECT_EQ(result.received, 60'000'000U);
  constexpr int kPieces = 60'000'000 / 16'384;  // as libcurl hands them over
  EXPECT_LT(std::count(result.calls.begin(), result.calls.end(), 'L'), kPieces / 10);
}

}  // namespace
}  // namespace quillforth::tests
