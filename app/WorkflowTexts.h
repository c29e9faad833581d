#pragma once
// String-table ids of the main window's questions and boxes around its device workflows.

namespace ovr {

constexpr int kCaptionQuestion = 40;       // "Attention"
constexpr int kCaptionError = 41;          // "Erreur"
constexpr int kCaptionInformation = 42;    // "Information"
constexpr int kTextProductOutOfDate = 80;  // the configuration was changed without updating the device: go on?

}  // namespace ovr
