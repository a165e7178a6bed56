// SPDX-License-Identifier: MIT
//
// The lines of a response head: what they say of the body, the name and the next URL, and what a trace shows.

#include <QRegularExpression>

#include "fuzz/Fuzz.h"
#include "linux/transfer/HeadTrace.h"
#include "linux/transfer/ResponseHead.h"
#include "linux/transfer/TransferRequest.h"

namespace quillforth::fuzz {

using namespace platform;

namespace {

void CheckTarget(const RequestURL& target) {
  static const QRegularExpression form(QStringLiteral("\\A(https?|ftp)://[^/?#@]+([/?][^#]*)?\\z"),
                                       QRegularExpression::DotMatchesEverythingOption);
  const QString text = QString::fromLatin1(target.text);
  Require(form.match(text).hasMatch(), "what is asked for has a known scheme, a host and no login");
  const std::optional<RequestURL> again = RequestURL::parse(target.text);
  Require(again && again->text == target.text && again->origin == target.origin,
          "it is the same, taken apart again");
  Require(target.path.starts_with('/') && !target.port.empty(), "a path and a port are always there");
}

}  // namespace

void Check(std::string_view input) {
  ResponseHead head;
  TransferSettings settings;
  settings.headers = {{"X-Secret", "value"}};
  for (std::string_view rest = input; !rest.empty();) {
    const std::string_view line = rest.substr(0, std::min(rest.find('\n'), rest.size() - 1) + 1);
    rest.remove_prefix(line.size());
    head.addLine(line);
    Require(ShownHeadLine("x-SECRET:" + std::string(line), settings).find("(not shown)") != std::string::npos,
            "a secret field is not shown");
    if (head.lineFault() != OutcomeKind::whole) return;
  }
  Require(head.status() == 0 || (head.status() >= 100 && head.status() <= 999), "a status has three digits");
  const bool isGood = head.fault(true) == OutcomeKind::whole;
  Require(!isGood || head.announcedLength() >= -1, "a length that can be is announced, or none");
  Require(!isGood || head.fault(false) == OutcomeKind::whole,
          "a head that is good for a body is good without");
  const std::string type = MIMETypeOf(head);
  Require(type.size() <= 255, "a type is bounded");
  Require(!FilenameOf(head, "http://h/", type).contains(u'/'), "a name is one component");
  const auto here = RequestURL::parse("http://user:word@h.test:81/a/b?c");
  if (const auto next = here->redirectedTo(std::string(head.location()))) CheckTarget(*next);
  if (const auto typed = RequestURL::parse(std::string(head.location()))) CheckTarget(*typed);
}

}  // namespace quillforth::fuzz
