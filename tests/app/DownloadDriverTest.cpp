// SPDX-License-Identifier: MIT

#include <QFile>
#include <QTemporaryDir>

#include "tests/app/ControllerTest.h"

namespace quillforth::tests {
namespace {

using Driver = ControllerTest;

const char* const kHidden = "bar.hidden YES; line.hidden YES; cancelButton.hidden YES; currentURL.hidden YES";

TEST_F(Driver, ShowsADownloadFromItsStartToItsEnd) {
  controller.startURL(QStringLiteral("http://site-a.test/a"), false);
  EXPECT_EQ(
      log.takeText(),
      "currentURL.hidden NO; currentURL = http://site-a.test/a; spinner.start; start http://site-a.test/a");
  EXPECT_FALSE(controller.isDownloading());
  FakeDownload& download = latest();
  download.begin();
  EXPECT_EQ(log.takeText(), "line = ; bar = 0.000; bar.hidden NO; line.hidden NO; cancelButton.hidden NO");
  EXPECT_TRUE(controller.isDownloading());
  download.respond(2938);
  host.seconds += 63;
  download.receive(1000);
  download.receive(234);
  EXPECT_EQ(
      log.takeOnly({"bar", "line"}),
      "bar = 0.340; line = 34 percent, (1,000 of 2,938 bytes, Elapsed: 1 min 3 secs , Remaining: 2 mins 2 "
      "secs ); bar = 0.420; line = 42 percent, (1,234 of 2,938 bytes, Elapsed: 1 min 3 secs , Remaining: 1 "
      "min 26 secs )");
  EXPECT_EQ(controller.downloadWindowForAuthenticationSheet(download), &outlets.statusWindow);
  EXPECT_FALSE(
      controller.downloadShouldDecodeSourceDataOfMIMEType(download, QStringLiteral("application/gzip")));
  download.finish();
  EXPECT_EQ(log.takeText(),
            "bar.hidden YES; currentURL.hidden YES; cancelButton.hidden YES; spinner.stop; line = Done!");
  EXPECT_FALSE(controller.isDownloading());
}

TEST_F(Driver, CountsWrapAndUnknownLengthsShowNothing) {
  const struct {
    std::int64_t expected;
    std::vector<std::uint64_t> lengths;
    const char* lastLine;
  } cases[] = {
      {-1, {5, 5}, ""},
      {0, {5}, ""},
      {0x1'0000'0000, {5}, ""},  // 4 GiB leave 0 in 32 bits
      {0x8000'0000, {5}, ""},    // 2 GiB leave a negative number
      {0x1'0000'000A, {5}, "50 percent, (5 of 10 bytes, Elapsed: 0 secs, Remaining: 0 secs)"},
      {10, {0}, "0 percent, (0 of 10 bytes, Elapsed: 0 secs, Remaining: 0 secs)"},
      {10, {0x1'0000'0000}, "0 percent, (0 of 10 bytes, Elapsed: 0 secs, Remaining: 0 secs)"},
      {10,
       {0x7FFF'FFFF, 1},
       "-2147483648 percent, (-2,147,483,648 of 10 bytes, Elapsed: 0 secs, Remaining: 0 secs)"},
      {1,
       {0x7FFF'FFFF},
       "2147483647 percent, (2,147,483,647 of 1 bytes, Elapsed: 0 secs, Remaining: 0 secs)"},
  };
  for (const auto& c : cases) {
    FakeDownload& download = begin("http://site-a.test/a");
    download.respond(c.expected);
    for (const std::uint64_t length : c.lengths) download.receive(length);
    EXPECT_EQ(outlets.line.text.toStdString(), c.lastLine);
    download.finish();
  }
}

TEST_F(Driver, TheClockMayWrapToo) {
  host.seconds = 0xFFFF'FFFF;
  FakeDownload& download = begin("http://site-a.test/a");
  download.respond(4);
  host.seconds = 9;
  download.receive(1);
  EXPECT_EQ(outlets.line.text, u"25 percent, (1 of 4 bytes, Elapsed: 10 secs , Remaining: 30 secs )");
}

TEST_F(Driver, SetsTheDestinationOnTheDownloadThatAsks) {
  FakeDownload& download = begin("http://site-a.test/a");
  const QString name = QStringLiteral("a.zip");
  controller.downloadDecideDestinationWithSuggestedFilename(download, name);
  host.defaults.set("overwriteFilesBySameName", true);
  controller.downloadDecideDestinationWithSuggestedFilename(download, name);
  EXPECT_EQ(
      log.takeText(),
      "download.to /data/Tessary Software/Quillforth/a.zip; statusWindow.front; download.to /data/Tessary "
      "Software/Quillforth/a.zip over; statusWindow.front");
  app::MyAppController folderless(outlets.outlets(), host.host());
  host.files.supportStatus = common::kIOError;
  folderless.downloadDecideDestinationWithSuggestedFilename(download, name);
  EXPECT_EQ(log.takeText(), "statusWindow.front");
  host.defaults.set("DestinationDirectory", QByteArray("@/"));
  folderless.downloadDecideDestinationWithSuggestedFilename(download, name);
  EXPECT_EQ(log.takeText(), "download.to /a.zip over; statusWindow.front");
}

TEST_F(Driver, CommentsAFinishedFileThatExistsWithoutCredentials) {
  const QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("a"));
  const struct {
    bool isSet;
    bool exists;
    bool isCreated;
  } cases[] = {{true, true, true}, {false, true, true}, {true, false, true}, {true, true, false}};
  for (const auto& c : cases) {
    host.defaults.set("setCommentToLocationURL", c.isSet);
    QFile file(path);
    ASSERT_TRUE(!c.exists || file.open(QIODevice::WriteOnly));
    FakeDownload& download = begin("http://user:word@site-a.test/a");
    if (c.isCreated) controller.downloadDidCreateDestination(download, path);
    download.finish();
    const bool comments = c.isSet && c.exists && c.isCreated;
    EXPECT_EQ(log.take().first(),
              comments ? QStringLiteral("comment ") + path + QStringLiteral(" http://site-a.test/a")
                       : QStringLiteral("bar.hidden YES"));
    file.remove();
  }
}

TEST_F(Driver, EveryEndTakesTheNextAndSortsWhereItShould) {
  host.defaults.set("aggregateFiles", true);
  const std::string sorted = "; aggregate /data/Tessary Software/Quillforth";
  const std::string next = "; currentURL.hidden NO; currentURL = b; spinner.start; start b";
  const std::string taken = "; table.reload; count = 0 urls queued" + next;
  const std::string finished = "bar.hidden YES; currentURL.hidden YES; cancelButton.hidden YES";
  const std::string failed =
      "log Quillforth download failed. Error - no luck http://x; " + std::string(kHidden);
  const std::string cancelled = "download.cancel x; " + std::string(kHidden);
  enum class End { finish, fail, cancel };
  const struct {
    End end;
    std::initializer_list<const char*> waiting;
    std::string calls;
  } cases[] = {{End::finish, {}, finished + "; spinner.stop; line = Done!" + sorted},
               {End::finish, {"b"}, finished + taken},
               {End::fail, {}, failed + sorted},
               {End::fail, {"b"}, failed + taken + sorted},
               {End::fail, {"b", "c"}, failed + "; table.reload; count = 1 urls queued" + next},
               {End::cancel, {}, cancelled},
               {End::cancel, {"b"}, cancelled + taken}};
  for (const auto& c : cases) {
    controller.clearQueue();
    FakeDownload& download = begin("x");
    queue(c.waiting);
    if (c.end == End::finish) download.finish();
    if (c.end == End::fail) download.fail(QStringLiteral("no luck"), QStringLiteral("http://x"));
    if (c.end == End::cancel) controller.cancelDownloadFile();
    EXPECT_EQ(log.takeText(), c.calls);
    EXPECT_FALSE(controller.isDownloading());
  }
}

TEST_F(Driver, FailuresAreLoggedAlwaysAndShownWhenThatIsSet) {
  begin("x").fail({}, {});
  EXPECT_EQ(log.takeOnly({"log", "statusWindow"}), "log Quillforth download failed. Error - (null) (null)");
  host.defaults.set("showAlertsWhenErrorsOccur", QStringLiteral("Yes"));
  begin("x").fail({}, {});
  EXPECT_EQ(log.takeOnly({"statusWindow"}),
            "statusWindow.sheet Download Failed | An error occured during download.");
  begin("x").fail(QStringLiteral("no luck"), {});
  EXPECT_EQ(log.takeOnly({"statusWindow"}), "statusWindow.sheet Download Failed | no luck");
}

TEST_F(Driver, AStartBeforeTheFirstBeginsReplacesItWithoutCancellingIt) {
  controller.startURL(QStringLiteral("a"), false);
  FakeDownload& first = latest();
  controller.startURL(QStringLiteral("b"), false);
  FakeDownload& second = latest();
  EXPECT_EQ(log.takeOnly({"start", "download"}), "start a; start b");
  first.begin();
  controller.startURL(QStringLiteral("c"), false);
  EXPECT_EQ(queued(), "c");
  first.finish();  // takes "c", though "b" has not ended
  second.begin();
  controller.cancelDownloadFile();
  EXPECT_EQ(log.takeOnly({"start", "download"}), "start c; download.cancel c");
  EXPECT_FALSE(second.isCancelled);
}

TEST_F(Driver, ACountThatWasReceivedDoesNotLastIntoTheNextDownload) {
  begin("a").receive(7);  // the length is unknown: not even counted
  latest().respond(10);
  latest().receive(3);
  controller.cancelDownloadFile();
  begin("b").receive(5);  // the length announced for "a" is still there
  EXPECT_EQ(outlets.line.text, u"50 percent, (5 of 10 bytes, Elapsed: 0 secs, Remaining: 0 secs)");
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
