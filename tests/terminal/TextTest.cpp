// SPDX-License-Identifier: MIT

#include "terminal/Text.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "terminal/ProgressDisplay.h"
#include "terminal/Reporter.h"

namespace quillforth::terminal {
namespace {

TEST(Text, WhatCouldSteerATerminalBecomesAnEscape) {
  const std::pair<QString, const char*> cases[] = {
      {QStringLiteral("plain \\ text"), "plain \\ text"},
      {QStringLiteral("a\x1b[31m\nb\x7f"), "a\\x1b[31m\\x0ab\\x7f"},
      {QString(QChar(0x9b)) + u'm', "\\x9bm"},
      {QString(QChar(0x202e)) + QChar(0x2028) + QChar(0x200b), "\\u202e\\u2028\\u200b"},
      {QString::fromUtf8("caf\u00e9 \u6f22 \U0001f600"), "caf\u00e9 \u6f22 \U0001f600"},
      {QString::fromUcs4(U"\U000e0001"), "\\U000e0001"},
      {QString(QChar(0xd800)), "\ufffd"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Printable(text).toStdString(), expected);
  EXPECT_EQ(PercentEncodedControls("http://h/a\r\nb\x1b\x7f\xc2\x9b\xc3\xa9\xc2"),
            "http://h/a%0D%0Ab%1B%7F%C2%9B\xc3\xa9\xc2");
}

TEST(Text, CuttingCountsColumnsAndNotCharacters) {
  const QString wide = QString::fromUtf8("\u6f22\u5b57\u6f22\u5b57");
  const QString combined = QString::fromUtf8("e\u0301e\u0301e\u0301");
  EXPECT_EQ(DisplayWidth(wide), 8);
  EXPECT_EQ(DisplayWidth(combined), 3);
  EXPECT_EQ(CutToWidth(wide, 5), wide.first(2));
  EXPECT_EQ(CutToWidth(combined, 2), combined.first(4));
  EXPECT_EQ(CutToWidth(wide, -1), QString());
  EXPECT_EQ(ElideMiddle(QStringLiteral("http://host/path/file.jpg"), 17).toStdString(), "http://...ile.jpg");
  for (const QString& text : {wide.repeated(9), combined.repeated(9), QStringLiteral("x").repeated(99)}) {
    for (int columns = 0; columns < 40; ++columns) {
      EXPECT_LE(DisplayWidth(ElideMiddle(text, columns)), columns);
      EXPECT_LE(DisplayWidth(CutToWidth(text, columns)), columns);
    }
  }
}

TEST(ProgressDisplay, LiveLinesFitEveryWindow) {
  Status status;
  EXPECT_TRUE(LiveLines(status, {80, 24}).isEmpty());
  status.currentURL = QStringLiteral("http://me:secret@host/\x1b[2J/") + QStringLiteral("long/").repeated(50);
  status.progressText = QString::fromUtf8("42 percent, (1,234 of 2,938 bytes, \u6f22 ").repeated(4);
  status.countText = QStringLiteral("17 urls queued");
  status.currentURLHidden = status.progressBarHidden = status.progressTextHidden = false;
  for (const double fraction : {0.0, 0.5, 1.0, -3.0, 7.0, std::nan(""), HUGE_VAL}) {
    status.fraction = fraction;
    for (const int columns : {1, 2, 7, 60, 80, 500}) {
      for (const int rows : {1, 2, 3, 24}) {
        const QByteArrayList lines = LiveLines(status, {columns, rows});
        EXPECT_LE(lines.size(), std::max(rows - 1, 1));
        for (const QByteArray& line : lines) {
          EXPECT_LT(DisplayWidth(QString::fromUtf8(line)), std::max(columns, 2));
          EXPECT_FALSE(line.contains('\x1b') || line.contains("secret"));
        }
      }
    }
  }
  status.fraction = 0.5;
  const QByteArrayList lines = LiveLines(status, {60, 24});
  EXPECT_EQ(lines[1], "[##############---------------] 17 urls queued");
  EXPECT_TRUE(lines[2].startsWith("42 percent, (1,234 of 2,938 bytes, "));
}

// What a reporter writes on a pipe.
QByteArray Written(const std::function<void(Output&)>& write) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) std::abort();
  Output output(ends[1]);
  write(output);
  ::close(ends[1]);
  QByteArray bytes(65536, '\0');
  bytes.resize(std::max<ssize_t>(::read(ends[0], bytes.data(), 65536), 0));
  ::close(ends[0]);
  return bytes;
}

TEST(Reporter, LinesAndJsonHoldHostileTextsHarmlessly) {
  const QString reason = QString::fromUtf8("no\n\x1b]0;title\x07 \u202e\u00e9");
  const QString path = QString::fromUtf8("/tmp/\u00e9\n.jpg");
  const auto report = [&](Reporter& reporter) {
    reporter.fileDidBegin(QStringLiteral("http://h/a"));
    reporter.fileDidFinish(QStringLiteral("http://h/a"), path, 5'000'000'000);
    reporter.didFail(QStringLiteral("bad url"), reason);
    reporter.end({.finished = 1, .failed = 1, .notFetched = 0, .exitStatus = 1});
  };
  EXPECT_EQ(
      Written([&](Output& output) {
        LineReporter lines(output, output);
        report(lines);
      }).toStdString(),
      "done http://h/a -> /tmp/\u00e9\\x0a.jpg\nfailed bad url: no\\x0a\\x1b]0;title\\x07 \\u202e\u00e9\n");
  const QByteArray json = Written([&](Output& output) {
    JsonReporter objects(output, output);
    report(objects);
  });
  const QByteArrayList lines = json.split('\n');
  ASSERT_EQ(lines.size(), 5);
  EXPECT_TRUE(std::ranges::all_of(json, [](char c) { return c == '\n' || (c >= ' ' && c <= '~'); }));
  const QJsonObject done = QJsonDocument::fromJson(lines[1]).object();
  EXPECT_EQ(done[QStringLiteral("path")].toString(), path);
  EXPECT_EQ(done[QStringLiteral("bytes")].toInteger(), 5'000'000'000);
  EXPECT_EQ(QJsonDocument::fromJson(lines[2]).object()[QStringLiteral("reason")].toString(), reason);
}

}  // namespace
}  // namespace quillforth::terminal
