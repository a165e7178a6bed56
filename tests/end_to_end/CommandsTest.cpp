// SPDX-License-Identifier: MIT
//
// The commands beside `get`, by what they print and how they end.

#include "tests/end_to_end/EndToEnd.h"

namespace quillforth::tests {
namespace {

using Commands = EndToEnd;

TEST_F(Commands, LinksComeInQueueOrderFromFileInputAndServer) {
  // The last one is cut inside a character.
  std::string page =
      "<html><head><base href=\"http://base.test/b/\"></head>"
      "<img src=\"i.jpg\"><a href='../up/q.zip'>q</a><a href=\"i.jpg\">again</a><a href=\"r\nx/\"><a href=\"";
  for (int i = 0; i < 100; ++i) page += "\u6f22";
  page += "\"></html>";
  const RawServer server(Serving({{"/dir/page.html", HtmlReply(page)}}));
  const std::string file = inRoot("page.html"), url = server.url("/dir/page.html");
  std::ofstream(file) << page;
  const auto links = [](const std::string& base) {
    return base + "/b/i.jpg\n" + base + "/up/q.zip\nhttp://base.test/b/\n" + base + "/b/r%0Ax/\n";
  };
  const std::tuple<std::vector<std::string>, std::string, std::string> cases[] = {
      {{"links", "--base", "http://fixed.test/b/", file}, "", links("http://fixed.test")},
      {{"links", "--url", "http://own.test/x", file}, "", links("http://base.test")},
      {{"links", "--url", "http://own.test/x", "-"}, page, links("http://base.test")},
      {{"links", url}, "", links("http://base.test")},
      {{"links", "--base", "http://fixed.test/b/", url}, "", links("http://fixed.test")},
      {{"links", "--url", "http://o/d/x.html", "-"}, "<a href=\"y.jpg\">", "http://o/d/y.jpg\n"},
      {{"links", "--url", "http://own.test/", "-"}, "", ""},
      {{"links", "--null", "--base", "http://h/", "-"},
       "<a href=\"\x1b\n\u6f22\">",
       {"\x1b\n\u6f22\0http://h/\x1b\n\u6f22\0", 21}},
      {{"links", "--url", "http://own.test/x", file, url},
       "",
       links("http://base.test") + links("http://base.test")},
      {{"links", "--null", "--with-filename", "--base", "http://h/", "-", "-"},
       "src=\"a\"src=\"b\"",
       {"-\0a\0http://h/a\0-\0b\0http://h/b\0", 30}},
  };
  for (const auto& [arguments, input, output] : cases) {
    const Outcome outcome = run(arguments, input);
    EXPECT_EQ(outcome.output, output) << ::testing::PrintToString(arguments) << outcome.errors;
    EXPECT_EQ(outcome.exitStatus, 0);
  }
  const Outcome some = run({"links", "--url", "http://own.test/x", inRoot("missing"), file});
  EXPECT_EQ(some.output, links("http://base.test"));
  EXPECT_EQ(some.errors, "quillforth-cli: " + inRoot("missing") + ": No such file or directory\n");
  EXPECT_EQ(some.exitStatus, 1);
}

TEST_F(Commands, WhatCannotBeReadIsAClearError) {
  const RawServer broken(
      Serving({{"/", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nshort"}}, After::close));
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{"links", "--url", "http://h/", inRoot("missing")}, 1},
      {{"links", "--url", "http://h/", root_.string()}, 1},
      {{"links", "--base", "http://h/", "--with-filename", "/dev/null"}, 2},
      {{"links", broken.url("/")}, 1},
      {{"links", "http://h/a b"}, 1},
      {{"links", "page.html"}, 2},
      {{"links", "-"}, 2},
      {{"settings", "nonsense"}, 2},
      {{"settings", "nonsense", "yes"}, 2},
      {{"settings", "--unset", "nonsense"}, 2},
      {{"settings", "aggregateFiles", "maybe"}, 2},
      {{"settings", "downloadsAhead", "9"}, 2},
      {{"get", "--ahead", "-1", "http://h/"}, 2},
      {{"settings", "DestinationDirectory", inRoot("missing")}, 1},
      {{"settings", "DestinationDirectory", "/etc/passwd"}, 1},
      {{"get", "--set", "nonsense=yes", "http://h/"}, 2},
      {{"get", "--set", "aggregateFiles", "http://h/"}, 2},
      {{"get", "--set", "aggregateFiles=2", "http://h/"}, 2},
      {{"get", "--to", "/proc/nowhere", "http://h/"}, 1},
      {{"get", "--to", "/etc/passwd", "http://h/"}, 1},
      {{"frobnicate"}, 2},
  };
  for (const auto& [arguments, status] : cases) {
    const Outcome outcome = run(arguments);
    EXPECT_EQ(outcome.exitStatus, status) << ::testing::PrintToString(arguments);
    EXPECT_EQ(outcome.output, "");
    EXPECT_TRUE(outcome.errors.starts_with("quillforth-cli")) << outcome.errors;
    EXPECT_EQ(outcome.errors.find("--help") != std::string::npos, status == 2);
  }
}

TEST_F(Commands, ClassifySaysPageOrFileAndWhy) {
  const RawServer server(
      Serving({{"/dir/", HttpReply("200 OK", "x", "Content-Type: text/html; charset=utf-8\r\n")},
               {"/blob", HttpReply("200 OK", "x", "Content-Type: application/octet-stream\r\n")},
               {"/evil", HttpReply("200 OK", "x", "Content-Type: text/\x1b]0;t\r\n")}}));
  const std::string origin = server.url("");
  EXPECT_EQ(run({"classify", origin + "/a.zip", origin.substr(7) + "/my a.html", origin + "/a.php",
                 origin + "/dir/", origin + "/blob", "http://me:secret@127.0.0.1:1/", "two words", "x:y"})
                .output,
            "file\t" + origin + "/a.zip\textension .zip is application/zip\n" +            //
                "page\t" + origin + "/my%20a.html\textension .html is text/html\n" +       //
                "file\t" + origin + "/a.php\textension .php is not in the table\n" +       //
                "page\t" + origin + "/dir/\tthe server says text/html; charset=utf-8\n" +  //
                "file\t" + origin + "/blob\tthe server says application/octet-stream\n" +  //
                "file\thttp://127.0.0.1:1/\tthe server did not answer\n" +                 //
                "file\ttwo words\tnot a valid URL\nfile\tx:y\tnot a valid URL\n");
  EXPECT_EQ(run({"classify", origin + "/evil"}).output.find('\x1b'), std::string::npos);
}

TEST_F(Commands, ExtensionsFollowTheDataFolders) {
  EXPECT_EQ(run({"extensions"}).output, ".zip\tapplication/zip\n.html\ttext/html\n.jpg\timage/jpeg\n");
  std::filesystem::create_directories(root_ / "own/mime");
  std::ofstream(root_ / "own/mime/globs2") << "50:text/x-mine:*.zip\n";
  environment_["XDG_DATA_HOME"] = inRoot("own");
  const std::string lines = run({"extensions"}).output;
  EXPECT_NE(lines.find(".zip\ttext/x-mine\n"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("application/zip"), std::string::npos) << lines;
}

TEST_F(Commands, SettingsAreListedStoredAndForgotten) {
  const std::string defaults = run({"settings"}).output;
  EXPECT_NE(defaults.find("aggregateFiles\tno\tdefault\n"), std::string::npos) << defaults;
  EXPECT_NE(defaults.find("DestinationDirectory\t" + root_.string()), std::string::npos) << defaults;
  EXPECT_EQ(std::count(defaults.begin(), defaults.end(), '\n'), 15);
  EXPECT_EQ(run({"settings", "aggregateFiles", "ON"}).exitStatus, 0);
  EXPECT_EQ(run({"settings", "aggregateFiles"}).output, "yes\n");
  EXPECT_EQ(run({"settings", "--unset", "aggregateFiles"}).exitStatus, 0);
  EXPECT_EQ(run({"settings", "downloadsAhead", "8"}).exitStatus, 0);
  EXPECT_EQ(run({"settings", "downloadsAhead"}).output, "8\n");
  EXPECT_EQ(run({"settings"}).output.find("aggregateFiles\tyes"), std::string::npos);
  const std::string chosen = inRoot("chosen");
  std::filesystem::create_directories(chosen);
  EXPECT_EQ(run({"settings", "DestinationDirectory", chosen + "/../chosen/"}).exitStatus, 0);
  EXPECT_EQ(run({"settings", "DestinationDirectory"}).output, chosen + "\n");
  std::filesystem::rename(chosen, root_ / "renamed");
  EXPECT_EQ(run({"settings", "DestinationDirectory"}).output, inRoot("renamed") + "\n");

  const std::filesystem::path file = inRoot(".config/Tessary Software/Quillforth.conf");
  std::ofstream(file, std::ios::app) << "a damaged line\n";
  const auto size = std::filesystem::file_size(file);
  EXPECT_EQ(run({"settings", "aggregateFiles", "yes"}).exitStatus, 1);
  EXPECT_EQ(std::filesystem::file_size(file), size);
  EXPECT_EQ(run({"settings", "DestinationDirectory"}).output, inRoot("renamed") + "\n");
}

TEST_F(Commands, AnOutputThatCannotBeWrittenIsAFailure) {
  for (const char* command : {"extensions", "settings", "--version"}) {
    Program::Setup toFullDevice = setup({command});
    toFullDevice.wrapper = {"sh", "-c", "exec \"$0\" \"$@\" >/dev/full"};
    const Outcome outcome = Program(toFullDevice).wait();
    EXPECT_EQ(outcome.exitStatus, 1) << command;
    EXPECT_NE(outcome.errors.find("No space left on device"), std::string::npos) << outcome.errors;
  }
}

}  // namespace
}  // namespace quillforth::tests
