// SPDX-License-Identifier: MIT
//
// Downloads from servers of every kind: what becomes a file, what becomes an error, and that nothing else is
// left in the folder.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <semaphore>

#include "tests/platform/DownloadFixture.h"

namespace quillforth::tests {
namespace {

using namespace std::string_literals;
using namespace std::chrono_literals;
using After = RawServer::After;
using platform::DownloadOptions;
using platform::FileCalls;

// Answers every request with the same bytes, then closes.
RawServer::Handler Always(std::string reply) {
  return [reply = std::move(reply)](RawServer::Connection& connection, const std::string&) {
    connection.send(reply);
    return After::close;
  };
}

TEST_F(DownloadTest, TellsWholeBodiesFromBrokenOnes) {
  const std::string ok = "HTTP/1.1 200 OK\r\n", chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
  const std::string partial = "The server sent less than the whole file.";
  const std::string damaged = "The server's answer broke off or was damaged.";
  const std::string puzzling = "The server's answer cannot be understood.";
  const std::string impossible = "The server announced an impossible length.";
  struct Case {
    std::string reply;
    std::string body;   // of the file, when there is no error
    std::string error;  // "*": any
  };
  const Case cases[] = {
      {ok + "Content-Length: 3\r\n\r\nabc", "abc", ""},
      {ok + "Content-Length: 3\r\n\r\nabcdef", "abc", ""},
      {ok + "Content-Length: 3\r\nContent-Length: 3\r\n\r\nabc", "abc", ""},
      {ok + "Content-Length: 3, 3\r\n\r\nabc", "abc", ""},
      {ok + "\r\nabc", "abc", ""},
      {"HTTP/1.0 200 OK\r\n\r\nabc", "abc", ""},
      {ok + "Content-Length: 0\r\n\r\n", "", ""},
      {ok + "\r\n", "", ""},
      {"HTTP/1.1 204 No Content\r\n\r\n", "", ""},
      {"HTTP/1.1 103 Early Hints\r\n\r\n" + ok + "Content-Length: 3\r\n\r\nabc", "abc", ""},
      {ok + "Content-Encoding: gzip\r\nContent-Length: 3\r\n\r\nabc", "abc", ""},
      {chunked + "3\r\nabc\r\n2;x=y\r\nde\r\n0\r\nTrailer: x\r\n\r\n", "abcde", ""},
      {ok + "Content-Length: 99\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", "abc", ""},
      {ok + "Content-Length: 10\r\n\r\nabc", "", partial},
      {ok + "Content-Length: 10\r\n\r\n", "", partial},
      {ok + "Content-Length: 5000000000\r\n\r\nabc", "", partial},
      {chunked + "3\r\nabc\r\n", "", "*"},
      {chunked + "5\r\nabc", "", "*"},
      {chunked + "xyz\r\nabc\r\n0\r\n\r\n", "", damaged},
      {chunked + "FFFFFFFFFFFFFFFFF\r\nabc\r\n0\r\n\r\n", "", damaged},
      {chunked + "FFFFFFFFFFFFFFFF\r\nabc\r\n0\r\n\r\n", "", "*"},
      {chunked + "3\r\nabcX\r\n0\r\n\r\n", "", damaged},
      {ok + "Content-Length: -3\r\n\r\nabc", "", "*"},
      {ok + "Content-Length: three\r\n\r\nabc", "", "*"},
      {ok + "Content-Length: 99999999999999999999\r\n\r\nabc", "", impossible},
      {ok + "Content-Length: 3\r\nContent-Length: 4\r\n\r\nabcd", "", impossible},
      {ok + "Content-Length: 4, 3\r\n\r\nabcd", "", impossible},
      {"", "", "The server closed the connection without an answer."},
      {"220 ftp.test ready\r\n", "", puzzling},
      {"<html>hello</html>", "", puzzling},
      {ok + "X: a\0b\r\nContent-Length: 3\r\n\r\nabc"s, "", "*"},
      {ok + "X: " + std::string(2'000'000, 'x') + "\r\n\r\nabc", "", "*"},
      {"HTTP/1.1 206 Partial Content\r\nContent-Length: 3\r\n\r\nabc", "",
       "The server answered 206 Partial Content."},
      {"HTTP/1.1 302 Found\r\nContent-Length: 3\r\n\r\nabc", "", "The server answered 302 Found."},
      {"HTTP/1.1 302 Found\r\nLocation: \r\nContent-Length: 3\r\n\r\nabc", "",
       "The server answered 302 Found."},
      {HttpReply("404 Nope, user:secret", "<html>"), "", "The server answered 404 Not Found."},
      {HttpReply("410 Gone", "<html>"), "", "The server answered 410 Gone."},
      {HttpReply("500 E", std::string(200'000, 'x')), "", "The server answered 500 Internal Server Error."},
      {HttpReply("503 Busy", ""), "", "The server answered 503 Service Unavailable."},
      {HttpReply("499 What", "x"), "", "The server answered 499."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.substr(0, 120));
    RawServer server(Always(c.reply));
    const DownloadRecorder result = download(server.url("/file.bin"));
    expectError(result, c.error);
    EXPECT_EQ(c.error.empty() ? content(result) : std::string(), c.body);
    EXPECT_EQ(result.calls.find('S') != std::string::npos, c.reply.find("gzip") != std::string::npos);
  }
}

TEST_F(DownloadTest, EndlessHeadersAndResetsFail) {
  RawServer endless([](RawServer::Connection& connection, const std::string&) {
    while (connection.send("HTTP/1.1 100 Continue\r\nX: " + std::string(1000, 'x') + "\r\n\r\n")) continue;
    return After::close;
  });
  EXPECT_EQ(download(endless.url("/")).error,
            QStringLiteral("The header of the server's answer is too long."));
  for (const char* sent : {"", "HTTP/1.1 200 O", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"}) {
    RawServer resetting([sent](RawServer::Connection& connection, const std::string&) {
      connection.send(sent);
      connection.reset();
      return After::close;
    });
    EXPECT_TRUE(download(resetting.url("/")).calls.ends_with('E')) << sent;
  }
}

TEST_F(DownloadTest, OnlySilenceCountsAsAStall) {
  restart({.stallTimeout = 600ms});
  RawServer server([](RawServer::Connection& connection, const std::string& request) {
    if (request.starts_with("GET /silent")) {
      (void)connection.waitForEnd(10'000);
      return After::close;
    }
    connection.send("HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\n");
    const bool stops = request.starts_with("GET /stops");
    for (int i = 0; i < (stops ? 3 : 8); ++i) {
      connection.send("x");
      if (connection.waitForEnd(150)) return After::close;
    }
    if (stops) (void)connection.waitForEnd(10'000);
    return After::close;
  });
  for (const char* path : {"/silent", "/stops"}) {
    EXPECT_EQ(download(server.url(path)).error, QStringLiteral("The server has sent nothing for too long."));
  }
  EXPECT_EQ(content(download(server.url("/slow"))), "xxxxxxxx");
}

TEST_F(DownloadTest, FollowsRedirectsToFetchableURLsOnly) {
  RawServer server([](RawServer::Connection& connection, const std::string& request) {
    const std::string path = request.substr(4, request.find(' ', 4) - 4);
    const auto to = [](const std::string& location) {
      return HttpReply("302 Found", "moved",
                       "Location: " + location + "\r\nContent-Disposition: a; filename=no\r\n");
    };
    std::string reply = HttpReply("200 OK", path);
    if (path.starts_with("/chain")) {
      const int left = std::stoi(path.substr(6));
      reply = to(left == 1 ? "/end.txt" : "/chain" + std::to_string(left - 1));
    } else if (path == "/loop") {
      reply = to("/loop");
    } else if (path.starts_with("/to?")) {
      std::string location = path.substr(4);
      if (location == "blank") location = "a b.txt";
      if (location == "utf8") location = "/n\xC3\xA4.txt";
      reply = to(location);
    }
    connection.send(reply);
    return After::keepOpen;
  });
  const std::string many = "The server redirected too many times.";
  const std::string other = "The server redirected to something other than http, https or ftp.";
  struct Case {
    std::string path, body, name, error;
  };
  const Case cases[] = {
      {"/chain20", "/end.txt", "end.txt", ""},
      {"/to?rel.txt", "/rel.txt", "rel.txt", ""},
      {"/to?blank", "/a%20b.txt", "a b.txt", ""},
      {"/to?utf8", "/n%c3%a4.txt", "n\u00e4.txt", ""},
      {"/chain21", "", "", many},
      {"/loop", "", "", many},
      {"/to?file:///etc/passwd", "", "", other},
      {"/to?data:text/plain,x", "", "", "*"},
      {"/to?javascript:x", "", "", "*"},
      {"/to?gopher://127.0.0.1/x", "", "", other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const DownloadRecorder result = download(server.url(c.path));
    expectError(result, c.error);
    EXPECT_EQ(c.error.empty() ? content(result) : std::string(), c.body);
    EXPECT_EQ(result.suggested.toStdString(), c.name);
  }
}

TEST_F(DownloadTest, RefusesOtherURLsAfterItsBegin) {
  for (const char* url : {"site-a.test", "javascript:x", "file:///etc/passwd", "http:", "http:///x",
                          "data:,x", "http://127.0.0.1:99999/", "//127.0.0.1/x"}) {
    EXPECT_EQ(download(url).calls, "BE") << url;
  }
  const DownloadRecorder result = download("http://user:secret@127.0.0.1:1/x?y");
  EXPECT_EQ(result.error, QStringLiteral("The server cannot be reached."));
  EXPECT_EQ(result.failingURL, QStringLiteral("http://127.0.0.1:1/x?y"));
}

TEST_F(DownloadTest, KeepsOneConnectionForManyFilesAndNamesThemByTheirHeader) {
  constexpr int kFiles = 50;
  RawServer server([](RawServer::Connection& connection, const std::string&) {
    connection.send(HttpReply("200 OK", std::string(10'240, 'x'),
                              "Content-Disposition: attachment; filename=\"../n\xE4me.JPG\"\r\n"
                              "Content-Type: Text/HTML; charset=x\r\n"));
    return After::keepOpen;
  });
  for (int i = 0; i < kFiles; ++i) {
    const DownloadRecorder result = download(server.url("/x"));
    EXPECT_EQ(result.response.MIMEType, QStringLiteral("text/html"));
    const QString suffix = i == 0 ? QString() : u'-' + QString::number(i);
    EXPECT_EQ(fileName(result), QStringLiteral("n\u00e4me") + suffix + QStringLiteral(".JPG"));
  }
  EXPECT_EQ(server.connectionCount(), 1);
}

TEST_F(DownloadTest, WaitsWithLargeBodiesUntilTheDestinationIsDecided) {
  std::string body(5'000'000, '\0');
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7 + i / 251);
  for (const std::size_t length : {262'143UL, 262'144UL, 262'145UL, body.size()}) {
    std::atomic<bool> isSent = false;
    RawServer server([&](RawServer::Connection& connection, const std::string&) {
      connection.send(HttpReply("200 OK", body.substr(0, length), "Content-Type: image/png\r\n"));
      isSent = true;
      return After::close;
    });
    DownloadRecorder slow = recorder();
    slow.hook = [&](char call, WebDownload&) {
      if (call != 'D') return;
      QEventLoop panel;  // as a modal panel would
      QTimer::singleShot(80, &panel, &QEventLoop::quit);
      panel.exec();
    };
    download(server.url("/large"), slow);
    EXPECT_EQ(slow.response.expectedContentLength, static_cast<std::int64_t>(length));
    EXPECT_TRUE(slow.suggested == u"large.png" && content(slow) == body.substr(0, length)) << length;
  }
}

TEST_F(DownloadTest, ADestinationThatCannotBeIsAnError) {
  RawServer server(Always(HttpReply("200 OK", "abc")));
  const QString path = directory.path();
  QFile(directory.filePath(QStringLiteral("file"))).open(QIODevice::WriteOnly);
  QDir(path).mkdir(QStringLiteral("taken"));
  struct Case {
    QString folder, name, error;
    bool allowOverwrite = false;
  };
  const QString none = QStringLiteral("There is no destination folder for the file.");
  const QString missing = QStringLiteral("The destination folder does not exist.");
  const Case cases[] = {
      {QString(), QString(), none},
      {QStringLiteral("relative"), QString(), none},
      {path, QStringLiteral(".."), none},
      {path, QLatin1StringView(""), none},
      {directory.filePath(QStringLiteral("absent")), QString(), missing},
      {directory.filePath(QStringLiteral("file")), QString(), missing},
      {path, QString(256, u'n'),
       QStringLiteral("The name of the file is too long for the destination folder.")},
      {path, QStringLiteral("taken"), QStringLiteral("A folder has the name of the file."), true},
      {QStringLiteral("/proc"), QString(), missing},
  };
  for (const Case& c : cases) {
    DownloadRecorder refused = recorder();
    refused.folder = c.folder;
    refused.name = c.name;
    refused.allowOverwrite = c.allowOverwrite;
    EXPECT_EQ(download(server.url("/x"), refused).error, c.error);
  }
}

TEST_F(DownloadTest, AFullDiskLeavesNothing) {
  const QString mounted = directory.filePath(QStringLiteral("small"));
  QDir().mkdir(mounted);
  if (::mount("none", mounted.toUtf8().constData(), "tmpfs", 0, "size=256k") != 0) {
    GTEST_SKIP() << "no permission to mount a small tmpfs";
  }
  RawServer server(Always(HttpReply("200 OK", std::string(1'000'000, 'x'))));
  DownloadRecorder full = recorder();
  full.folder = mounted;
  download(server.url("/x"), full);
  EXPECT_EQ(full.error, QStringLiteral("There is not enough space in the destination folder."));
  EXPECT_TRUE(QDir(mounted).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
  ::umount(mounted.toUtf8().constData());
}

TEST_F(DownloadTest, AFolderRemovedOrReplacedWhileWritingHurtsNobody) {
  std::counting_semaphore<> go(0);
  RawServer server([&](RawServer::Connection& connection, const std::string&) {
    connection.send("HTTP/1.1 200 OK\r\nContent-Length: 400000\r\n\r\n" + std::string(300'000, 'x'));
    if (go.try_acquire_for(10s)) connection.send(std::string(100'000, 'x'));
    return After::close;
  });
  QDir root(directory.path());
  root.mkdir(QStringLiteral("other"));
  for (const bool isReplaced : {false, true}) {
    root.mkdir(QStringLiteral("in"));
    DownloadRecorder result = recorder();
    result.folder = root.filePath(QStringLiteral("in"));
    result.hook = [&](char call, WebDownload&) {
      if (call != 'C') return;
      if (isReplaced) {
        root.rename(QStringLiteral("in"), QStringLiteral("moved"));
        QFile::link(QStringLiteral("other"), root.filePath(QStringLiteral("in")));
      } else {
        QDir(result.folder).removeRecursively();
      }
      go.release();
    };
    start(server.url("/f"), result);
    ASSERT_TRUE(RunLoopUntil([&] { return result.isOver(); }));
    EXPECT_EQ(result.calls.back(), isReplaced ? 'F' : 'E');
    EXPECT_EQ(result.error.isNull(), isReplaced);
  }
  EXPECT_EQ(QFile(root.filePath(QStringLiteral("moved/f"))).size(), 400'000);
  EXPECT_TRUE(root.isEmpty() || QDir(root.filePath(QStringLiteral("other"))).isEmpty());
}

TEST_F(DownloadTest, TwoOfOneNameBothArriveAndOverwritingReplacesTheFirst) {
  std::counting_semaphore<> both(0);
  RawServer server([&](RawServer::Connection& connection, const std::string& request) {
    connection.send("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n" + request.substr(5, 1));
    if (both.try_acquire_for(10s)) connection.send("x");
    return After::close;
  });
  DownloadRecorder first = recorder(), second = recorder();
  first.name = second.name = QStringLiteral("same.txt");
  first.hook = second.hook = [&](char call, WebDownload&) {
    if (call == 'C' && first.path == second.path) both.release(2);  // both planned the same name
  };
  start(server.url("/1"), first);
  start(server.url("/2"), second);
  ASSERT_TRUE(RunLoopUntil([&] { return first.isOver() && second.isOver(); }));
  EXPECT_NE(first.path, second.path);
  EXPECT_EQ(content(first) + content(second), "1x2x");
  EXPECT_EQ(names(), QStringList({QStringLiteral("same-1.txt"), QStringLiteral("same.txt")}));

  both.release(1);
  DownloadRecorder third = recorder();
  third.name = QStringLiteral("same.txt");
  third.allowOverwrite = true;
  EXPECT_EQ(content(download(server.url("/3"), third)), "3x");
  EXPECT_EQ(names().size(), 2);
}

TEST_F(DownloadTest, CancellingAtAnyCallbackIsTheLastOfItAndLeavesNothing) {
  RawServer server([](RawServer::Connection& connection, const std::string& request) {
    if (request.starts_with("GET /auth")) {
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
      const std::shared_ptr<WebDownload> download = start(server.url(at == 'W' ? "/auth" : "/x"), result);
      ASSERT_TRUE(RunLoopUntil([&] { return isCancelled; })) << at << result.calls;
      if (byDestroyingTheService) restart();
      if (!byDestroyingTheService) download->cancel();  // again: nothing
      QElapsedTimer time;
      time.start();
      EXPECT_TRUE(RunLoopUntil([&] { return names().isEmpty() && time.elapsed() > 20; })) << at;
      download->cancel();
      download->setDestinationAllowOverwrite(directory.filePath(QStringLiteral("late")), true);
    }
  }
}

TEST_F(DownloadTest, AFinishedFileThatNobodyHasHeardOfGoesWhenCancelled) {
  RawServer server(Always(HttpReply("200 OK", "abc")));
  DownloadRecorder result = recorder();
  result.hook = [&](char call, WebDownload& download) {
    EXPECT_TRUE(call != 'L' && call != 'F');
    if (call != 'C') return;
    EXPECT_EQ(content(result), "abc");  // it was made while the callback was on its way
    download.cancel();
  };
  start(server.url("/f"), result);
  EXPECT_TRUE(RunLoopUntil([&] { return !result.path.isNull() && names().isEmpty(); }));
}

TEST_F(DownloadTest, ManyCountsOfAFastTransferBecomeFew) {
  constexpr std::size_t kLength = 60'000'000;
  RawServer server([](RawServer::Connection& connection, const std::string&) {
    connection.send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kLength) + "\r\n\r\n");
    const std::string piece(kLength / 60, 'x');
    for (int i = 0; i < 60; ++i) connection.send(piece);
    return After::close;
  });
  QElapsedTimer time;
  time.start();
  const DownloadRecorder result = download(server.url("/f"));
  EXPECT_EQ(result.received, kLength);
  const auto counts = std::count(result.calls.begin(), result.calls.end(), 'L');
  EXPECT_LE(counts, 3 + time.elapsed() / 30);
}

}  // namespace
}  // namespace quillforth::tests
