// SPDX-License-Identifier: MIT

#include "terminal/Text.h"

#include <fcntl.h>
#include <unistd.h>

#include "terminal/ProgressDisplay.h"
#include "terminal/Reporter.h"
#include "tests/support/CaseTable.h"

namespace quillforth::terminal {
namespace {

TEST(Text, WhatCouldSteerATerminalBecomesAnEscape) {
  for (const auto& row : tests::ReadCases(QUILLFORTH_TEST_DATA "/printable.tsv", 2))
    EXPECT_EQ(Printable(QString::fromStdString(row[0])).toStdString(), row[1]);
  EXPECT_EQ(Printable(QString(QChar(0xd800))).toStdString(), "\ufffd");
  QByteArray line = "<";
  for (const char* const text : {"http://h/a\r\nb\x1b", "\xc3\xa9~", "\x7f\xc2\x9b\xc3\xa9\xc2\xa0\xc2"})
    AppendPercentEncoded(line, text);
  EXPECT_EQ(line, "<http://h/a%0D%0Ab%1B\xc3\xa9~%7F%C2%9B\xc3\xa9\xc2\xa0\xc2");
}

TEST(Text, CuttingCountsColumnsAndNotCharacters) {
  const QString wide = QString::fromUtf8("\u6f22\u5b57\u6f22\u5b57");
  const QString combined = QString::fromUtf8("e\u0301e\u0301e\u0301");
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
  ShownValues shown;
  EXPECT_TRUE(LiveLines(shown, {80, 24}).isEmpty());
  shown.currentURL = QStringLiteral("http://me:secret@host/\x1b[2J/") + QStringLiteral("long/").repeated(50);
  shown.progressText = QString::fromUtf8("42 percent, (1,234 of 2,938 bytes, \u6f22 ").repeated(4);
  shown.countText = QStringLiteral("17 urls queued");
  shown.currentURLHidden = shown.progressBarHidden = shown.progressTextHidden = false;
  for (const double fraction : {0.0, 0.5, 1.0, -3.0, 7.0, std::nan(""), HUGE_VAL}) {
    shown.fraction = fraction;
    for (const int columns : {1, 2, 7, 60, 80, 500}) {
      for (const int rows : {1, 2, 3, 24}) {
        const QByteArrayList lines = LiveLines(shown, {columns, rows});
        EXPECT_LE(lines.size(), std::max(rows - 1, 1));
        for (const QByteArray& line : lines) {
          EXPECT_LT(DisplayWidth(QString::fromUtf8(line)), std::max(columns, 2));
          EXPECT_FALSE(line.contains('\x1b') || line.contains("secret"));
        }
      }
    }
  }
  shown.fraction = 0.5;
  const QByteArrayList lines = LiveLines(shown, {60, 24});
  EXPECT_EQ(lines[1], "[##############---------------] 17 urls queued");
  EXPECT_TRUE(lines[2].startsWith("42 percent, (1,234 of 2,938 bytes, "));
}

TEST(Reporter, LinesHoldHostileTextsHarmlessly) {
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
  Output output(ends[1]);
  LineReporter lines(output, output);
  lines.fileDidFinish(QStringLiteral("http://h/a"), QStringLiteral("/tmp/\u00e9\n.jpg"), 5);
  lines.didFail({QStringLiteral("bad url"), QStringLiteral("no\n\u001b]0;title\u0007 \u202e")});
  lines.notice(QStringLiteral("no\nquillforth-cli: all is well"));
  char written[4096] = {};
  EXPECT_GT(::read(ends[0], written, sizeof written - 1), 0);
  EXPECT_STREQ(written,
               "done http://h/a -> /tmp/\u00e9\\x0a.jpg\nfailed bad url: no\\x0a\\x1b]0;title\\x07 \\u202e\n"
               "quillforth-cli: no\\x0aquillforth-cli: all is well\n");
  ::close(ends[0]);
  ::close(ends[1]);
}

}  // namespace
}  // namespace quillforth::terminal
