// The main window's device transfers: "Lecture" reads the configuration held by the connected device into the
// records, "Ecriture" sends the configuration to the device, one command per block.
#include <QApplication>
#include <QCursor>
#include <QGroupBox>

#include "app/Forms.h"
#include "app/TForm1.h"
#include "app/TFormCommPC.h"
#include "app/TransferInput.h"
#include "app/WorkflowTexts.h"
#include "comm/DeviceRecordMapping.h"
#include "comm/RegisterMapWords.h"
#include "model/DeviceModels.h"
#include "model/ResString.h"
#include "platform/Clock.h"
#include "platform/qt/MessageBoxService.h"
#include "resources/StatusKind.h"

namespace ovr {

namespace {

constexpr int kTextOtherModel = 50;      // the device is another model: overwrite the configuration?
constexpr int kTextOtherNumber = 51;     // the device has another number: go on?
constexpr int kTextModelMismatch = 52;   // the device is not the configuration's model (write)
constexpr int kTextWriteOk = 53;         // "Ecriture OK"
constexpr int kTextCardFault = 70;       // "Défaut de carte option."
constexpr int kPcLinkOptical = 1;
constexpr int64_t kRelinkWaitMs = 2000;  // the device applies its new communication settings

// The hourglass for the length of a transfer; the pointer comes back once, before the closing boxes.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { Restore(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  void Restore() {
    if (active_) QApplication::restoreOverrideCursor();
    active_ = false;
  }

 private:
  bool active_ = true;
};

// One transfer's result and busy animation. A step runs only while no error occurred; the first error shows
// in the status bar and skips every later step.
class Transfer {
 public:
  explicit Transfer(TForm1& form) : form_(form) {}

  TResultCode r = rc::Ok;
  bool ok() const { return r == rc::Ok; }

  void Progress() { form_.ShowProgress(step_++); }
  template <class Step>
  void Run(Step&& step) {
    if (r != rc::Ok) return;
    r = step();
    if (r != rc::Ok) form_.ShowStatus(skError, r);
  }
  // Progress, then the step.
  template <class Step>
  void RunStep(Step&& step) {
    Run([&] {
      Progress();
      return step();
    });
  }
  // Without a link: status 17 and false. Otherwise the link is opened and the device's identification read.
  bool OpenAndIdentify() {
    if (!form_.Link) {
      form_.ShowStatus(skError, rc::OpenFailed);
      return false;
    }
    r = form_.Link->Open();
    form_.ShowStatus(skReading, 0);
    if (r != rc::Ok) form_.ShowStatus(skError, r);
    RunStep([this] { return form_.Device.IdentMap.Read(*form_.Link); });
    return true;
  }
  // The link is closed in every case; a failed close is the result only of a transfer that went well.
  void CloseLink() {
    const TResultCode closed = form_.Link ? form_.Link->Close() : rc::Ok;
    if (r == rc::Ok) r = closed;
    form_.ShowStatus(r == rc::Ok ? skOK : skError, r);
  }

 private:
  TForm1& form_;
  uint16_t step_ = 0;
};

// A box of a transfer. What waits for the main window is taken in first, so that a close request queued during
// the exchange is held rather than lost while the box blocks the window.
MsgResult Box(TransferInputDiscard& input, QWidget* parent, int textId, int captionId, unsigned buttons,
              MsgIcon icon) {
  input.TakeInWaiting();
  return ShowMessageBox(LoadResString(textId), LoadResString(captionId), buttons, icon, parent);
}

MsgResult Ask(TransferInputDiscard& input, QWidget* parent, int textId, MsgIcon icon) {
  return Box(input, parent, textId, kCaptionQuestion, mbYesNo, icon);
}

// The failure box of a transfer: the cancel note for 31, the code's text otherwise.
void ShowFailure(TransferInputDiscard& input, QWidget* parent, TResultCode r) {
  if (r == rc::Cancelled)
    Box(input, parent, kTextResultBase + r, kCaptionInformation, mbOK, MsgIcon::Information);
  else
    Box(input, parent, kTextResultBase + r, kCaptionError, mbOK, MsgIcon::Error);
}

}  // namespace

void TForm1::ActionProdLectureExecute() {
  if (!ConfirmProductOutOfDate()) return;
  TransferInputDiscard input(*this);
  ProductOutOfDate = false;
  WaitCursor cursor;
  Transfer t(*this);
  if (!t.OpenAndIdentify()) return;

  // Identity. A model outside the catalogue ends the read and leaves the configuration as it is: the program
  // cannot handle that device, and the user's configuration stays usable.
  ModelId model = kIdUnknown;
  t.Run([&]() -> TResultCode {
    model = ModelCodeToId(Device.IdentMap.ModelCode);
    if (model == kIdUnknown) return rc::HardwareIdMismatch;
    const ModelId current = Config.Description.Model();
    if (current != kIdUnknown && current != model) {
      ShowStatus(skOK, 0);
      if (Ask(input, this, kTextOtherModel, MsgIcon::Question) != MsgResult::Yes) return rc::Cancelled;
      ActionFileNewExecute();
    }
    const AnsiString& number = Config.Description.NumeroAppareil();
    if (!number.empty() && number != Device.IdentMap.SerialNumber) {
      ShowStatus(skOK, 0);
      if (Ask(input, this, kTextOtherNumber, MsgIcon::Question) != MsgResult::Yes) return rc::Cancelled;
    }
    return rc::Ok;
  });

  bool cardFault = false;
  t.Run([&] {
    ApplyIdentification(Device.IdentMap, model, Config.Description);
    return rc::Ok;
  });
  t.RunStep([&] { return Device.FreqLimitMap.Read(*Link); });
  t.RunStep([&] { return Device.CarteMap.Read(*Link); });
  t.Run([&] {
    cardFault = ApplyCards(Device.CarteMap, Config);
    ApplyFreqLimit(Device.FreqLimitMap, Config.Description);
    return rc::Ok;
  });
  t.RunStep([&] { return Device.ParamMap.Read(*Link); });
  t.Run([&]() -> TResultCode {
    ApplyMetrology(Device.ParamMap, Config.Param);
    Config.Comm.SetTypeComm(CommCardOfKind(GetModelCommCard(model)));
    switch (Config.Comm.TypeComm()) {
      case kCommCardRS485: {
        t.Progress();
        const TResultCode r = Device.RS485Map.Read(*Link);
        if (r == rc::Ok) ApplyRS485(Device.RS485Map, Config.Comm.RS485);
        return r;
      }
      case kCommCardEthernet: {
        t.Progress();
        const TResultCode r = Device.EthernetMap.Read(*Link);
        if (r == rc::Ok) ApplyEthernet(Device.EthernetMap, Config.Comm.Ethernet);
        return r;
      }
      default:
        return rc::Ok;
    }
  });
  for (int i = 0; i < Config.Description.GetOutputCount() && i < TStrCfgIhm::kChannelCount; ++i) {
    TVoieRegisterMap& map = Device.VoieMap[static_cast<size_t>(i)];
    t.RunStep([&] {
      TResultCode r = map.Read(*Link);
      // A value that is not a number would reach the display, the files and the next write: such a reply is
      // refused like a malformed one.
      if (r == rc::Ok && !IsVoieReadable(map)) r = rc::ReplyFault;
      if (r == rc::Ok) ApplyVoie(map, Config.Param.FrqReseau(), *Config.GetVoie(i));
      return r;
    });
  }

  t.CloseLink();
  DisplayAll();
  const CommCardId card = Config.Comm.TypeComm();
  if (t.ok() && (card == kCommCardRS485 || card == kCommCardEthernet)) {
    QGroupBox* group = card == kCommCardRS485 ? GBCommRS485 : GBCommEthernet;
    if (group) group->setVisible(true);
    DisplayComm();
  }
  cursor.Restore();
  if (cardFault)
    Box(input, this, kTextCardFault, kCaptionError, mbOK, MsgIcon::Error);
  if (ShowWarningDialog && !t.ok()) ShowFailure(input, this, t.r);
}

void TForm1::ActionProdEcritureExecute() {
  TransferInputDiscard input(*this);
  WaitCursor cursor;
  Transfer t(*this);
  if (!t.OpenAndIdentify()) return;

  // Identity: only the configuration's own model is written. A model outside the catalogue leaves the
  // configuration as it is.
  t.Run([&]() -> TResultCode {
    const ModelId model = ModelCodeToId(Device.IdentMap.ModelCode);
    if (model == kIdUnknown) return rc::HardwareIdMismatch;
    if (model != Config.Description.Model()) {
      Box(input, this, kTextModelMismatch, kCaptionError, mbOK, MsgIcon::Error);
      return rc::ProductMismatch;
    }
    TResultCode r = rc::Ok;
    if (Device.IdentMap.SerialNumber != Config.Description.NumeroAppareil() &&
        Ask(input, this, kTextOtherNumber, MsgIcon::Warning) != MsgResult::Yes)
      r = rc::Cancelled;
    ShowStatus(skWriting, 0);
    return r;
  });

  if (t.ok()) {
    TStrParam& param = Config.Param;
    t.RunStep([&] { return Device.WriteSchema(param.SchBranchement(), *Link); });
    ForceRatiosByInputKind(param);
    t.Run([&] {
      return Device.WriteRatios(static_cast<uint32_t>(param.TPPrimaire()), static_cast<uint32_t>(param.TPSecondaire()),
                                static_cast<uint32_t>(param.TCPrimaire()), static_cast<uint32_t>(param.TCSecondaire()),
                                *Link);
    });
    t.RunStep([&] { return Device.WriteFrequency(param.FrqReseau(), *Link); });
    t.RunStep([&] { return Device.WriteFlagRc3(param.FlagRc3(), *Link); });

    t.Run([&]() -> TResultCode {
      Config.Comm.SetTypeComm(CommCardOfKind(GetModelCommCard(Config.Description.Model())));
      const TStrComm& comm = Config.Comm;
      if (comm.TypeComm() == kCommCardRS485) {
        t.Progress();
        return Device.WriteRS485(comm.RS485.Adresse(), BaudIdToDiv100(comm.RS485.Vitesse()), comm.RS485.Parite(),
                                 comm.RS485.NumbStopBit(), comm.RS485.TpsReponse(), *Link);
      }
      if (comm.TypeComm() == kCommCardEthernet) {
        t.Progress();
        return Device.WriteEthernet(comm.Ethernet.AdrIP(), comm.Ethernet.AdrPass(), comm.Ethernet.Masque(),
                                    comm.Ethernet.PortEcoute(), *Link);
      }
      return rc::Ok;
    });

    // The PC side follows the configuration's RS485 or Ethernet part on every link but the optical head.
    const int pcType = FormCommPC ? FormCommPC->GetCommType() : 0;
    if (t.ok() && pcType != kPcLinkOptical) {
      t.Run([&] { return Link->Close(); });
      t.Run([&] {
        if (TConfigCommBase* pc = FormCommPC ? FormCommPC->GetCurrentConfig() : nullptr)
          FollowDeviceSettings(pcType, Config.Comm, *pc);
        GetClock().SleepMs(kRelinkWaitMs);
        CreateLink();
        return Link ? Link->Open() : rc::OpenFailed;
      });
    }

    if (t.ok()) t.Progress();
    for (int i = 0; i < Config.Description.GetOutputCount() && i < TStrCfgIhm::kChannelCount; ++i) {
      const TStrVoieX& voie = *Config.GetVoie(i);
      t.RunStep([&] { return Device.WriteVoie(i, param.FrqReseau(), Config.Description.OutputType(), voie, *Link); });
      t.RunStep([&] { return Device.WriteVoieDepassement(i, voie, *Link); });
    }
  }

  t.CloseLink();
  cursor.Restore();
  if (t.ok()) {
    ProductOutOfDate = false;
    Box(input, this, kTextWriteOk, kCaptionInformation, mbOK, MsgIcon::Information);
  } else if (t.r != rc::ProductMismatch && ShowWarningDialog) {
    ShowFailure(input, this, t.r);
  }
}

}  // namespace ovr
