// SPDX-License-Identifier: MIT

#include <QFile>
#include <QTemporaryDir>

#include "tests/app/ControllerTest.h"

namespace quillforth::tests {
namespace {

using Driver = ControllerTest;

TEST_F(Driver, ShowsADownloadFromItsStartToItsEnd) {
  FakeDownload& download = start("http://site-a.test/a");
  EXPECT_EQ(
      log.take(),
      "currentURL.hidden NO; currentURL = http://site-a.test/a; spinner.start; start http://site-a.test/a");
  EXPECT_FALSE(controller.isDownloading());
  controller.downloadDidBegin(download);
  EXPECT_EQ(log.take(), "line = ; bar = 0.000; bar.hidden NO; line.hidden NO; cancelButton.hidden NO");
  EXPECT_TRUE(controller.isDownloading());
  download.respond(2938);
  host.seconds += 63;
  download.receive(1000);
  download.receive(234);
  EXPECT_EQ(
      log.take(),
      "bar = 0.340; line = 34 percent, (1,000 of 2,938 bytes, Elapsed: 1 min 3 secs , Remaining: 2 mins 2 "
      "secs ); bar = 0.420; line = 42 percent, (1,234 of 2,938 bytes, Elapsed: 1 min 3 secs , Remaining: 1 "
      "min 26 secs )");
  EXPECT_EQ(controller.downloadWindowForAuthenticationSheet(download), &outlets.statusWindow);
  EXPECT_FALSE(
      controller.downloadShouldDecodeSourceDataOfMIMEType(download, QStringLiteral("application/gzip")));
}

TEST_F(Driver, CountsWrapAndUnknownLengthsShowNothing) {
  const std::string now = ", Elapsed: 0 secs, Remaining: 0 secs)";
  const std::tuple<std::int64_t, std::vector<std::uint64_t>, std::string> cases[] = {
      {-1, {5, 5}, ""},
      {0, {5}, ""},
      {0x1'0000'0000, {5}, ""},
      {0x8000'0000, {5}, ""},
      {0x1'0000'000A, {5}, "50 percent, (5 of 10 bytes" + now},
      {10, {0}, "0 percent, (0 of 10 bytes" + now},
      {10, {0x1'0000'0000}, "0 percent, (0 of 10 bytes" + now},
      {10, {0x7FFF'FFFF, 1}, "-2147483648 percent, (-2,147,483,648 of 10 bytes" + now},
      {1, {0x7FFF'FFFF}, "2147483647 percent, (2,147,483,647 of 1 bytes" + now}};
  for (const auto& [expected, lengths, line] : cases) {
    FakeDownload& download = begin("a");
    download.respond(expected);
    for (const std::uint64_t length : lengths) download.receive(length);
    EXPECT_EQ(outlets.line.text.toStdString(), line);
    download.finish();
  }
}

TEST_F(Driver, TheClockMayWrapAndTheLastLengthStaysUntilTheNextResponse) {
  begin("a").receive(7);  // not even counted
  host.downloads.started.back()->respond(4);
  host.downloads.started.back()->receive(3);
  controller.cancelDownloadFile();
  host.seconds = 0xFFFF'FFFF;
  FakeDownload& download = begin("b");
  host.seconds = 9;
  download.receive(1);
  EXPECT_EQ(outlets.line.text, u"25 percent, (1 of 4 bytes, Elapsed: 10 secs , Remaining: 30 secs )");
}

TEST_F(Driver, SetsTheDestinationOnTheDownloadThatAsks) {
  FakeDownload& download = begin("a");
  const QString name = QStringLiteral("a.zip");
  const auto ask = [&] {
    app::MyAppController fresh(outlets.outlets(), host.host());
    fresh.downloadDecideDestinationWithSuggestedFilename(download, name);
    return log.take();
  };
  EXPECT_EQ(ask(), "download.to " + kSupportFolder + "/a.zip; statusWindow.front");
  host.defaults.set("overwriteFilesBySameName", true);
  host.defaults.set("DestinationDirectory", QByteArray("@/"));
  EXPECT_EQ(ask(), "download.to (over) /a.zip; statusWindow.front");
  host.services.moved["/"] = "";
  host.files.supportStatus = common::kIOError;
  EXPECT_EQ(ask(), "statusWindow.front");
}

TEST_F(Driver, CommentsAFinishedFileThatExistsWithoutCredentials) {
  const QTemporaryDir folder;
  QFile file(folder.filePath(QStringLiteral("a")));
  for (int without = 0; without < 4; ++without) {  // 0: everything is there
    host.defaults.set("setCommentToLocationURL", without != 1);
    ASSERT_TRUE(without == 2 || file.open(QIODevice::WriteOnly));
    FakeDownload& download = begin("http://user:word@site-a.test/a");
    if (without != 3) controller.downloadDidCreateDestination(download, file.fileName());
    download.finish();
    EXPECT_EQ(log.take({"comment", "line"}),
              (without == 0 ? "comment " + file.fileName().toStdString() + " | http://site-a.test/a; " : "") +
                  "line = Done!");
    file.remove();
  }
}

TEST_F(Driver, EveryEndTakesTheNextAndSortsWhereItShould) {
  host.defaults.set("aggregateFiles", true);
  const std::string sorted = "; aggregate " + kSupportFolder;
  const std::string next = "; currentURL.hidden NO; currentURL = b; spinner.start; start b";
  const std::string taken = "; table.reload; count = 0 urls queued" + next;
  const std::string hidden =
      "bar.hidden YES; line.hidden YES; cancelButton.hidden YES; currentURL.hidden YES";
  const std::string finished = "bar.hidden YES; currentURL.hidden YES; cancelButton.hidden YES";
  const std::string failed = "log Quillforth download failed. Error - no luck http://x; " + hidden;
  const std::string cancelled = "download.cancel x; " + hidden;
  enum class End { finish, fail, cancel };
  const std::tuple<End, std::vector<const char*>, std::string> cases[] = {
      {End::finish, {}, finished + "; spinner.stop; line = Done!" + sorted},
      {End::finish, {"b"}, finished + taken},
      {End::fail, {}, failed + sorted},
      {End::fail, {"b"}, failed + taken + sorted},
      {End::fail, {"b", "c"}, failed + "; table.reload; count = 1 urls queued" + next},
      {End::cancel, {}, cancelled},
      {End::cancel, {"b"}, cancelled + taken}};
  for (const auto& [end, waiting, calls] : cases) {
    controller.clearQueue();
    FakeDownload& download = begin("x");
    queue(waiting);
    if (end == End::finish) download.finish();
    if (end == End::fail) download.fail(QStringLiteral("no luck"), QStringLiteral("http://x"));
    if (end == End::cancel) controller.cancelDownloadFile();
    EXPECT_EQ(log.take(), calls);
    EXPECT_FALSE(controller.isDownloading());
  }
}

TEST_F(Driver, FailuresAreLoggedAlwaysAndShownWhenThatIsSet) {
  const std::string logged = "log Quillforth download failed. Error - (null) (null)";
  begin("x").fail({}, {});
  EXPECT_EQ(log.take({"log", "statusWindow"}), logged);
  host.defaults.set("showAlertsWhenErrorsOccur", QStringLiteral("Yes"));
  begin("x").fail({}, {});
  EXPECT_EQ(log.take({"log", "statusWindow"}),
            logged + "; statusWindow.sheet Download Failed | An error occured during download.");
  begin("x").fail(QStringLiteral("no luck"), {});
  EXPECT_EQ(log.take({"statusWindow"}), "statusWindow.sheet Download Failed | no luck");
}

TEST_F(Driver, AStartBeforeTheFirstBeginsReplacesItWithoutCancellingIt) {
  FakeDownload& first = start("a");
  FakeDownload& second = start("b");
  controller.downloadDidBegin(first);
  start("c");
  EXPECT_EQ(queued(), "c");
  first.finish();  // takes "c", though "b" has not ended
  controller.downloadDidBegin(second);
  controller.cancelDownloadFile();
  EXPECT_EQ(log.take({"start", "download"}), "start a; start b; start c; download.cancel c");
  EXPECT_FALSE(second.isCancelled);
}

TEST_F(Driver, NoDownloadOutlivesItsDelegate) {
  {
    app::MyAppController doomed(outlets.outlets(), host.host());
    doomed.startURL(QStringLiteral("a"), false);
    doomed.startURL(QStringLiteral("b"), false);
  }
  for (const auto& download : host.downloads.started) EXPECT_TRUE(download->isCancelled);
}

}  // namespace
}  // namespace quillforth::tests
