#pragma once
// A main window with all its forms, in a private application folder, with the file dialogs answered by the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DialogServices.h"
#include "app/Forms.h"
#include "app/TForm1.h"
#include "platform/Clock.h"
#include "tests/common/TestEnv.h"

namespace ovr::test {

class MainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* previous = std::getenv("OVRELSET_HOME");
    previousHome_ = previous ? previous : "";
    setenv("OVRELSET_HOME", home_.path().c_str(), 1);
    SetClock(&clock_);
  }
  void TearDown() override {
    forms_.reset();
    SetFileDialogResponder(nullptr);
    SetPrintDialogResponder(nullptr);
    SetClock(nullptr);
    setenv("OVRELSET_HOME", previousHome_.c_str(), 1);
  }

  // The forms created and the main window's first activation done, with that command line.
  TForm1& Start(const std::string& commandLine = "") {
    forms_.reset();
    forms_ = std::make_unique<TForms>();
    Form1->CmdLineFileName = commandLine;
    Form1->FormActivate();
    return *Form1;
  }
  // The forms created, before the first activation.
  TForm1& Build() {
    forms_.reset();
    forms_ = std::make_unique<TForms>();
    return *Form1;
  }
  // Answers the next file dialogs with these names (none: cancel); requests_ keeps what they were asked.
  void AnswerFileDialogs(std::vector<std::optional<std::string>> answers) {
    auto queue = std::make_shared<std::vector<std::optional<std::string>>>(std::move(answers));
    SetFileDialogResponder([this, queue](const FileDialogRequest& r) -> std::optional<QString> {
      requests_.push_back(r);
      if (queue->empty()) {
        ADD_FAILURE() << "unexpected file dialog";
        return std::nullopt;
      }
      auto a = queue->front();
      queue->erase(queue->begin());
      if (!a) return std::nullopt;
      return QString::fromStdString(*a);
    });
  }

  TempDir home_;
  std::string previousHome_;
  FakeClock clock_;
  std::unique_ptr<TForms> forms_;
  std::vector<FileDialogRequest> requests_;
};

}  // namespace ovr::test
