#pragma once
// The main window: menus, tool bar, actions and their enabling rules, status bar and caption, the current link,
// start-up and shutdown, and the configuration file commands.
#include <QMainWindow>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FrameRules.h"
#include "app/LanguageModules.h"
#include "comm/TCommBase.h"
#include "comm/TOvrel2.h"
#include "model/TStrCfgIhm.h"
#include "resources/ImageList.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolBar;

namespace ovr {

class IniFile;
class TImage;
class TStaticText;
class TStatusBar;
class TrsStorage;
class TrsXMLData;
struct ConfigFileStore;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // ---- state of the run --------------------------------------------------------------------------------------
  bool FirstActivate = true;
  bool ShowWarningDialog = true;
  bool ProductOutOfDate = false;
  // The controls of the four analog output groups, 22 a row (filled by the display of the channels).
  std::array<std::array<QWidget*, 22>, 4> OutputControls{};
  std::string DataDir;
  TStrCfgIhm Config;
  std::unique_ptr<TCommBase> Link;
  TOvrel2 Device;
  std::string CmdLineFileName;
  bool ViewerProfile = false;

  // The store holding the current configuration file and its XML back-end; the back-end's file name is the
  // current file (empty without one).
  TrsStorage& DeviceSettingsStorage();
  TrsXMLData& DeviceXmlSettings();
  std::string CurrentFileName() const;

  // ---- start-up and shutdown ---------------------------------------------------------------------------------
  void FormActivate();
  // The close question; true when the window may close.
  bool FormCloseQuery();
  void FormClose();
  void MenuQuit();

  // ---- frame --------------------------------------------------------------------------------------------------
  void UpdateActions();
  ActionFacts CurrentActionFacts();
  void ShowStatus(int kind, int code);
  void ShowProgress(uint16_t step);
  void UpdateCaption();
  void CreateLink();
  static AnsiString GetFileVersionString();
  void ApplicationEvents1Hint(const QString& hint);
  int StatusIconIndex = -1;

  // ---- display of the configuration --------------------------------------------------------------------------
  void DisplayAll();
  void DisplayMetrology();
  void DisplayDescription();
  void DisplayComm();
  // Shows the communication group of the model's card and sets the configuration's card type; true when the
  // model has a card.
  bool DisplayCommCard();
  // One channel group (row 0-3 of OutputControls) from its record; nothing when the group is hidden.
  void DisplayChannel(const TStrVoieX& channel, int row);

  // ---- file commands -----------------------------------------------------------------------------------------
  void ActionFileNewExecute();
  void ActionFileOpenExecute();
  void ActionFileSaveExecute();
  void ActionFileSaveAsExecute();
  void ActionFileViewExecute();
  void ActionFilePrintExecute();
  void ActionFilePrintStickExecute();
  // Save and Save As, telling whether the file was written.
  bool SaveCurrent();
  bool SaveAs();
  // Loads a configuration file into the store and the configuration; on any failure the error is shown and the
  // current file, the store and the configuration stay as they were (`beforeErrorBox` runs just before the error
  // is shown). True when the file was loaded.
  bool OpenFile(const std::string& fileName, const std::function<void()>& beforeErrorBox = {});

  // ---- device transfers (TForm1Device.cpp) -------------------------------------------------------------------
  void ActionProdLectureExecute();
  void ActionProdEcritureExecute();

  // ---- launchers -----------------------------------------------------------------------------------------------
  // Before a live view (and a read): when the configuration may differ from the device's, asks question #80.
  // True when the caller may go on (the product is up to date, or the user answered Yes).
  bool ConfirmProductOutOfDate();
  // The editors of the configuration. The sender is the text or group double-clicked in the display (the
  // editor's field of that text gets the focus) or the action (the editor's cancel button gets it). Nothing
  // happens in the viewer profile.
  void ActionProdConfCommExecute(QObject* sender);
  void ActionProdConfParamExecute(QObject* sender);
  void ActionProdConfDescExecute(QObject* sender);
  void ActionProdConfOut1Execute(QObject* sender);
  void ActionProdConfOut2Execute(QObject* sender);
  void ActionProdConfOut3Execute(QObject* sender);
  void ActionProdConfOut4Execute(QObject* sender);
  // The wiring diagram of the configuration, in its window.
  void BitBtnSchemaClick();
  // The live views on the current link and device object (question #80 first).
  void ActionProdVisuInstExecute();
  void ActionProdDiagOutExecute();
  void ActionCommConfPCExecute();
  void ActionProdDiagInExecute();
  void ActionProdDiagFresnelExecute();
  void ActionProdVisuGalvaExecute();
  void ActionCommScanExecute();
  void ActionProfilExecute();
  void Apropos1Click();

  // ---- language and help menus -------------------------------------------------------------------------------
  // The language items that can be chosen (their module exists; French always).
  void Langue1Click();
  // Records the language of the next start (empty: automatic) and offers to quit when it changed.
  void SetLanguage(const std::string& code);
  // The check mark of the recorded language, at start.
  void LanguageMenuAtStart();
  // Contact and home page enabled when their addresses are known.
  void AboutMainMenuClick();
  void Contact1Click();
  void Pagedaccueil1Click();
  // The lock image of the profile in force on the profile's tool button and menu item.
  void SetProfileImages();

  // Connects an action to the handler that opens its window or runs its workflow. An action without a handler
  // (its window is not part of the program yet) stays disabled whatever the enabling rules say.
  void SetLauncher(QAction* action, void (TForm1::*handler)());
  // A handler that takes its sender gets the action.
  void SetLauncher(QAction* action, void (TForm1::*handler)(QObject*));
  bool HasLauncher(const QAction* action) const;

  // ---- widgets -----------------------------------------------------------------------------------------------
  ImageList ImageList1;
  TStatusBar* StatusBar = nullptr;
  QToolBar* ToolBar1 = nullptr;

  QAction* ActionFileNew = nullptr;
  QAction* ActionFileOpen = nullptr;
  QAction* ActionFileSave = nullptr;
  QAction* ActionFileSaveAs = nullptr;
  QAction* ActionFileView = nullptr;
  QAction* ActionFilePrint = nullptr;
  QAction* ActionFilePrintStick = nullptr;
  QAction* ActionProdConfDesc = nullptr;
  QAction* ActionProdConfParam = nullptr;
  QAction* ActionProdConfComm = nullptr;
  std::array<QAction*, 4> ActionProdConfOut{};
  QAction* ActionProdEcriture = nullptr;
  QAction* ActionProdLecture = nullptr;
  QAction* ActionProdVisuInst = nullptr;
  QAction* ActionProdVisuGalva = nullptr;
  QAction* ActionProdDiagFresnel = nullptr;
  QAction* ActionProdDiagIn = nullptr;
  QAction* ActionProdDiagOut = nullptr;
  QAction* ActionCommConfPC = nullptr;
  QAction* ActionCommScan = nullptr;
  QAction* ActionProfile = nullptr;

  QAction* Quitter1 = nullptr;
  QAction* Rechercher1 = nullptr;
  QAction* Apropos1 = nullptr;
  QAction* Contact1 = nullptr;
  QAction* Pagedaccueil1 = nullptr;
  QAction* Profile1 = nullptr;
  QMenu* Langue1 = nullptr;
  QAction* AutomatiqueLng = nullptr;
  // The items of the languages ("DeutschDEU" .. "ItalianoITA"), in the order of kLanguages.
  std::array<QAction*, kLanguageCount> LanguageItems{};
  QAction* LanguageItem(const std::string& code) const;
  QMenu* AboutMainMenu = nullptr;

  QGroupBox* GBCfg = nullptr;
  QGroupBox* GBCommApp = nullptr;
  QPushButton* BitBtnDesc = nullptr;
  QPushButton* BitBtnParam = nullptr;
  QPushButton* BitBtnCom = nullptr;
  std::array<QPushButton*, 4> BitBtnVoie{};
  QPushButton* BitBtnLec = nullptr;
  QPushButton* BitBtn2 = nullptr;

  // The display of the configuration: read-only texts in groups; the channel groups are in OutputControls.
  QGroupBox* GBDesc = nullptr;
  TStaticText* STModel = nullptr;
  TStaticText* STNumeroAppareil = nullptr;
  TStaticText* STCarteAlim = nullptr;
  TStaticText* STVersionFirmware = nullptr;
  TStaticText* stTypeCarteCom = nullptr;
  TStaticText* STOutputType = nullptr;
  TStaticText* STNumbOutput = nullptr;
  QGroupBox* GBParam = nullptr;
  TStaticText* STTypeCablage = nullptr;
  TStaticText* STSchBranchement = nullptr;
  TStaticText* STTPPrim = nullptr;
  TStaticText* STTPSec = nullptr;
  TStaticText* STTCPrim = nullptr;
  TStaticText* STTCSec = nullptr;
  TStaticText* STFrqReseau = nullptr;
  QLabel* LTPPrim = nullptr;
  QLabel* LTPSec = nullptr;
  QLabel* LTCPrim = nullptr;
  QLabel* LTCSec = nullptr;
  TImage* ImageRacine3 = nullptr;
  QPushButton* BitBtnSchema = nullptr;
  QGroupBox* GBCommRS485 = nullptr;
  TStaticText* STAdresse485 = nullptr;
  TStaticText* STVitesse485 = nullptr;
  TStaticText* STParite485 = nullptr;
  TStaticText* STNumbStopBit485 = nullptr;
  TStaticText* STTpsReponse485 = nullptr;
  TImage* ImgDefRS = nullptr;
  QGroupBox* GBCommEthernet = nullptr;
  TStaticText* STIPAdresse = nullptr;
  TStaticText* STMasque = nullptr;
  TStaticText* STPasserelleAdresse = nullptr;
  TStaticText* STEthernetPort = nullptr;
  TImage* ImgDefIP = nullptr;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildActions();
  void BuildMenus();
  void BuildToolBar();
  void BuildBody();
  void BuildDisplay(QWidget* body);
  void BuildChannelGroup(QWidget* body, int row, const QRect& where);
  // Double-clicking a text, a picture or a group of the display runs the launcher of its group.
  // (Only while the action has its launcher: a window not built yet opens from nowhere.)
  void RouteDoubleClicks(QWidget* group, QAction* action, void (TForm1::*launcher)(QObject*));
  void StatusBarDrawPanel(QPainter& painter, int panel, const QRect& rect);
  void WaitForSplash();

  std::unique_ptr<ConfigFileStore> file_;
  std::vector<const QAction*> launched_;
  QObject* doubleClicks_ = nullptr;  // routes the display's double-clicks to the launchers
  // Metrology and description changes carried over to the rest of the configuration.
  void ApplyMetrologyChange(DiagramId diagram, FrequencyId frequency, int32_t vtPrimary, int32_t vtSecondary,
                            int32_t ctPrimary);
  void ApplyDescriptionChange(ModelId model, OutputRangeId outputType);
  void LaunchChannelEditor(int channel, QObject* sender);
  // Shows the channels again after a ratio change: whether a shown class changed, and the channels (1-4) whose
  // class went out of class and that were set back to no quantity.
  struct ClassRecheck {
    bool changed = false;
    std::vector<int> reset;
  };
  ClassRecheck RedisplayClasses();
  void RegisterEditorLaunchers();
};

}  // namespace ovr
