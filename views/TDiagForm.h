#pragma once
// The output forcing dialog "Sortie produit": for each analog output of the device, its quantity and transfer
// function, a value to force it to and the measured value that level stands for. While an output is forced
// the forcing state is read again every 10 seconds; closing the dialog releases every output it shows.
#include <QDialog>
#include <array>
#include <optional>

#include "comm/TCommBase.h"
#include "model/CatalogueIds.h"
#include "model/Quantities.h"
#include "views/OutputForcing.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

namespace ovr {

class ImageList;
class TCSpinEditFloat;
class TOvrel2;
class TDeviceStatusBar;

class TDiagForm : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kOutputs = 4;
  static constexpr int kRefreshMs = 10000;

  explicit TDiagForm(QWidget* parent = nullptr);
  ~TDiagForm() override;

  // One modal opening on the link and device object; returns when the dialog closes.
  void Execute(TCommBase* link, TOvrel2* device, const ImageList* images);
  // Its steps: prepare the opening; after the modal loop release every output shown (a box says which could not
  // be released), stop the refresh and close the link.
  void load(TCommBase* link, TOvrel2* device, const ImageList* images);
  void finish();

  // ---- handlers and operations ---------------------------------------------------------------------------------
  void FormActivate();
  void Timer1Timer();
  void BitBtnExitClick();
  void cbVoieClick(int output);       // output 1-4
  void CSEFOutChange(int output);     // output 1-4
  // Forces or releases one output (channel 0-3) after its box; the result of the exchange.
  TResultCode ApplyForcing(int channel);
  // The value field's range and the output's label from the output's hardware code; true when the code is known.
  bool SetOutputRange(TCSpinEditFloat* spin, uint16_t code);
  void ShowEquivalentMeasure(int channel);
  void SetStatus(int kind, int code);
  void StepAnimation(int step);

  // ---- state of the opening ---------------------------------------------------------------------------------
  TCommBase* Link = nullptr;
  TOvrel2* Device = nullptr;
  const ImageList* StatusImages = nullptr;
  int AnimStep = 0;
  bool FirstActivate = false;
  std::array<bool, kOutputs> OutputKnown{};
  std::array<bool, kOutputs> MeasureValid{};
  std::array<QuantityId, kOutputs> OutputQuantity{};
  std::array<QuantityKind, kOutputs> OutputKind{};
  ModelId DeviceModel = 0;
  int OutputCount = 0;
  bool RefreshBusy = false;

  // ---- controls ------------------------------------------------------------------------------------------------
  QWidget* pCmdDiagOut = nullptr;
  TDeviceStatusBar* StatusBar1 = nullptr;
  QPushButton* BitBtnExit = nullptr;
  QWidget* PDiagOut = nullptr;
  std::array<QGroupBox*, kOutputs> gbVoie{};
  std::array<QLabel*, kOutputs> LGrd{};
  std::array<QLabel*, kOutputs> STGrd{};
  std::array<QLabel*, kOutputs> lFct{};
  std::array<QLabel*, kOutputs> stFct{};
  std::array<QGroupBox*, kOutputs> gbMes{};
  std::array<QLabel*, kOutputs> stVal{};
  std::array<QLabel*, kOutputs> stQuad{};
  std::array<QCheckBox*, kOutputs> cbVoie{};
  std::array<TCSpinEditFloat*, kOutputs> CSEFOut{};
  std::array<QLabel*, kOutputs> lOut{};
  std::array<QLabel*, kOutputs> Image{};
  QTimer* Timer1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QGroupBox* BuildOutputGroup(int n);
  TResultCode ReadDevice();
  void RunTimerWhenForced();
  // The value of an output's field held in its hardware range.
  double OutputValue(int channel) const;
  // Closes the link when it is open; its result counts when r is 0.
  TResultCode CloseLink(TResultCode r);
  void ShowResult(TResultCode r);

  // The range of each output's hardware, as SetOutputRange found it (none when the code is unknown).
  std::array<std::optional<OutputHardwareRange>, kOutputs> outputRange_{};
};

}  // namespace ovr
