#pragma once
// The input diagnostics window "Entrée produit": once a second it reads which voltage and current inputs carry
// a signal, whether the phase order is right and which way power flows on each phase, and shows for the wiring
// diagram configured in the device an OK or bad mark per expected input, for the phase order and for the wiring
// as a whole, beside the picture of the diagram. The link stays open for the whole opening.
#include <array>

#include "model/CatalogueIds.h"
#include "views/InputDiagnosis.h"
#include "views/TDeviceViewForm.h"

class QGroupBox;
class QLabel;

namespace ovr {

class TFrmDiagIn : public TDeviceViewForm {
  Q_OBJECT

 public:
  explicit TFrmDiagIn(QWidget* parent = nullptr);

  // The start of an opening: the phase texts and voltage names emptied, then the link opened.
  void load(TCommBase* link, TOvrel2* device, const ImageList* images) override;

  void FormActivate() override;
  void FormClose() { done(1); }
  void Timer1Timer() override;

  DiagramId DeviceDiagram = 0;
  DiagInFlags Flags;

  QGroupBox* GBVI = nullptr;
  std::array<QLabel*, 3> LV{}, IVOk{}, IVBad{};
  std::array<QLabel*, 3> LI{}, IIOk{}, IIBad{};
  QLabel* LCablage = nullptr;
  QLabel* ICablageOk = nullptr;
  QLabel* ICablageBad = nullptr;
  QLabel* LODP = nullptr;
  QGroupBox* GBODP = nullptr;
  QLabel* IODPFixe = nullptr;
  QLabel* IOdpOk = nullptr;
  QLabel* IOdpBad = nullptr;
  QGroupBox* GBGR = nullptr;
  std::array<QLabel*, 3> LPhase{}, STPhase{};
  std::array<QGroupBox*, 3> GBPhase{};
  std::array<QLabel*, 3> IPhase{};
  QLabel* ImgSchema = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowSchema(DiagramId diagram);
  // The marks and phase pictures are drawn the first time the window is shown, not when it is built at start.
  void DrawPictures();
  bool picturesDrawn_ = false;
};

}  // namespace ovr
