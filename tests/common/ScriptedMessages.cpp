/*
 * Implements the scripted responder. The constructor installs Respond as the message responder.
 * Each shown box is recorded and matched against the front of the expectation queue. The
 * destructor uninstalls the responder and reports every expectation still queued.
 */
#include "tests/common/ScriptedMessages.h"

#include "platform/AnsiString.h"

namespace ovr::test {

ScriptedMessages::ScriptedMessages() {
  SetMessageResponder([this](const MessageRequest& r) { return Respond(r); });
}

ScriptedMessages::~ScriptedMessages() {
  SetMessageResponder(nullptr);
  for (const auto& e : expected_) ADD_FAILURE() << "message box never shown: " << AnsiToUtf8(e.textPart);
}

ScriptedMessages& ScriptedMessages::Expect(const std::string& textPart, MsgResult answer) {
  expected_.push_back({textPart, answer});
  return *this;
}

MsgResult ScriptedMessages::Respond(const MessageRequest& request) {
  shown_.push_back(request);
  if (expected_.empty()) {
    ADD_FAILURE() << "unexpected message box: " << AnsiToUtf8(request.text);
    // With nothing expected, the answer is chosen by the buttons the box offers: Cancel first,
    // then No, else OK.
    return (request.buttons & mbCancel) ? MsgResult::Cancel : (request.buttons & mbNo) ? MsgResult::No : MsgResult::OK;
  }
  Expected e = expected_.front();
  expected_.pop_front();
  EXPECT_NE(request.text.find(e.textPart), std::string::npos)
      << "message box text: " << AnsiToUtf8(request.text) << "\nexpected to contain: " << AnsiToUtf8(e.textPart);
  return e.answer;
}

}  // namespace ovr::test
