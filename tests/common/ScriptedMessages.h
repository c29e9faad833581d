#pragma once
// A message-box responder for tests: each expected box is checked in order (its text must contain the
// expected part) and answered; an unexpected box fails the test and is answered with Cancel/No.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/qt/MessageBoxService.h"

namespace ovr::test {

class ScriptedMessages {
 public:
  struct Expected {
    std::string textPart;  // Windows-1252 text that the box's text must contain ("" matches any)
    MsgResult answer;
  };

  ScriptedMessages();   // installs itself
  ~ScriptedMessages();  // uninstalls; fails the test when expected boxes were not shown

  ScriptedMessages& Expect(const std::string& textPart, MsgResult answer);
  const std::vector<MessageRequest>& Shown() const { return shown_; }

 private:
  MsgResult Respond(const MessageRequest& request);
  std::deque<Expected> expected_;
  std::vector<MessageRequest> shown_;
};

}  // namespace ovr::test
