/*
 * Builds the main window in a fixed order. The actions come first, then the menus, the toolbar and
 * the body buttons that reuse them, then the status bar, and last a new configuration. SetLauncher
 * connects an action to its handler and records it. UpdateActions enables an action only when
 * EnabledActions allows it and it has been recorded. The status bar shows the link text in panel
 * 0, an icon drawn from StatusIconIndex in panel 1, and messages or hints in panel 2. CreateLink
 * rebuilds Link from the PC link dialog's type after that dialog is confirmed or a search
 * succeeds.
 */
#include "app/TForm1.h"

#include <algorithm>

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/FormFont.h"
#include "app/Forms.h"
#include "app/LinkText.h"
#include "app/TAboutFrm.h"
#include "app/TFormCommPC.h"
#include "app/TFrmModeExe.h"
#include "app/TStatusBar.h"
#include "comm/LinkTexts.h"
#include "comm/TCommEthernet.h"
#include "comm/TCommIR.h"
#include "comm/TCommRS485.h"
#include "model/ConfigFileIo.h"
#include "model/DeviceModels.h"
#include "model/ResString.h"
#include "platform/Paths.h"
#include "platform/qt/QtText.h"
#include "resources/StatusKind.h"

namespace ovr {

namespace {

constexpr int kClientWidth = 1018;
constexpr int kClientHeight = 697;

// One row of the action table. The member pointer names the field that receives the action made
// from the row.
struct ActionSpec {
  QAction* TForm1::*member;
  const char* name;
  const char* caption;
  const char* hint;  // the tooltip; the long hint (after "|") is empty for every action
  int image;         // -1: none
  QKeySequence shortcut;
};

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent), file_(std::make_unique<ConfigFileStore>()) {
  setObjectName("Form1");
  setWindowTitle("Ovrelset 2");
  ApplyFormFont(this);
  ImageList1 = MakeMainImageList();

  // The order matters: the menus, the toolbar and the body take the actions' icons and enabled
  // state, so the actions must exist first.
  BuildActions();
  BuildMenus();
  BuildToolBar();
  BuildBody();
  StatusBar = new TStatusBar(this);
  StatusBar->OnDrawPanel = [this](QPainter& p, int panel, const QRect& r) { StatusBarDrawPanel(p, panel, r); };
  setStatusBar(StatusBar);
  // The height adds the menu bar's size hint, so the client area stays kClientWidth ×
  // kClientHeight.
  setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
  // Centred on the screen before it shows, so that the splash, centred on this window, is centred too.
  if (const QScreen* s = screen()) {
    const QRect a = s->availableGeometry();
    const auto at = CentredPosition(a.left(), a.top(), a.width(), a.height(), width(), height());
    move(at[0], at[1]);
  }

  // Construction: a new configuration, no link, the data folder beside the program.
  DataDir = DataFolder();
  // ActionFileNewExecute runs only after every widget, the status bar included, has been built.
  ForceDirectories(DataDir);
  ActionFileNewExecute();
  StatusBar->repaint();
}

TForm1::~TForm1() = default;

// Accessors into the store owned by file_.
std::string TForm1::CurrentFileName() const { return file_->FileName(); }
TrsStorage& TForm1::DeviceSettingsStorage() { return file_->storage; }
TrsXMLData& TForm1::DeviceXmlSettings() { return file_->xml; }

void TForm1::BuildActions() {
  const ActionSpec specs[] = {
      {&TForm1::ActionFileNew, "ActionFileNew", "&Nouveau", "Nouveau", kImgFileNew, QKeySequence("Ctrl+N")},
      {&TForm1::ActionFileOpen, "ActionFileOpen", "&Ouvrir...", "Ouvrir", kImgFileOpen, QKeySequence("Ctrl+O")},
      {&TForm1::ActionFileSave, "ActionFileSave", "&Enregistrer", "Enregistrer", kImgFileSave,
       QKeySequence("Ctrl+S")},
      {&TForm1::ActionFileSaveAs, "ActionFileSaveAs", "En&registrer sous...", "Enregistrer sous", -1,
       QKeySequence("Ctrl+Alt+S")},
      {&TForm1::ActionFileView, "ActionFileView", "Aperçu fichier configuré", "Aperçu fichier configuré",
       kImgFileView, {}},
      {&TForm1::ActionFilePrint, "ActionFilePrint", "&Imprimer...", "Imprimer", kImgFilePrint,
       QKeySequence("Ctrl+P")},
      {&TForm1::ActionFilePrintStick, "ActionFilePrintStick", "Imprimer étiquette ...", "Imprimer étiquette",
       kImgFilePrintStick, QKeySequence("Ctrl+Alt+P")},
      {&TForm1::ActionProdConfDesc, "ActionProdConfDesc", "Description ...", "Description", kImgConfDesc, {}},
      {&TForm1::ActionProdConfParam, "ActionProdConfParam", "Métrologie ...", "Métrologie", kImgConfParam, {}},
      {&TForm1::ActionProdConfComm, "ActionProdConfComm", "Communication [Produit] ...", "Communication",
       kImgConfComm, {}},
      {&TForm1::ActionProdEcriture, "ActionProdEcriture", "Ecriture", "Ecriture", kImgEcriture, QKeySequence("F4")},
      {&TForm1::ActionProdLecture, "ActionProdLecture", "Lecture", "Lecture", kImgLecture, QKeySequence("F5")},
      {&TForm1::ActionProdVisuInst, "ActionProdVisuInst", "Mesures instantanées", "Mesures instantanées",
       kImgVisuInst, {}},
      {&TForm1::ActionProdVisuGalva, "ActionProdVisuGalva", "Galvanomètre", "Galvanomètre", kImgVisuGalva, {}},
      {&TForm1::ActionProdDiagFresnel, "ActionProdDiagFresnel", "Fresnel", "Fresnel", kImgDiagFresnel, {}},
      {&TForm1::ActionProdDiagIn, "ActionProdDiagIn", "Entrée produit", "Entrée produit", kImgDiagIn, {}},
      {&TForm1::ActionProdDiagOut, "ActionProdDiagOut", "Sortie produit", "Sortie produit", kImgDiagOut, {}},
      {&TForm1::ActionCommConfPC, "ActionCommConfPC", "Configuration [PC]", "Configuration [PC]", kImgCommConfPC,
       {}},
      {&TForm1::ActionCommScan, "ActionCommScan", "Rechercher", "Rechercher", kImgCommScan, QKeySequence("Ctrl+F")},
      {&TForm1::ActionProfile, "ActionProfile", "Profil utilisateur", "", kImgProfileConfigurator, {}},
  };
  auto make = [this](const char* name, const QString& caption, const QString& hint, int image,
                     const QKeySequence& shortcut) {
    // Every action is parented to the window, which deletes it with itself.
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    // An empty hint falls back to the caption. "Profil utilisateur" has an empty hint, so its
    // tooltip is its caption.
    a->setToolTip(hint.isEmpty() ? caption : hint);
    a->setStatusTip(QString());  // the long part of every hint is empty
    if (image >= 0) a->setIcon(ImageList1.Icon(image));
    a->setShortcut(shortcut);
    addAction(a);  // shortcuts work whatever shows the action
    return a;
  };
  // Each row's member pointer receives the action made from it, so the table and the fields stay
  // in step.
  for (const ActionSpec& s : specs) this->*s.member = make(s.name, U(s.caption), U(s.hint), s.image, s.shortcut);
  // The four output actions follow one pattern: names and captions numbered 1 to 4, and
  // consecutive images from kImgConfOut1.
  for (int i = 0; i < 4; ++i) {
    const QString n = QString::number(i + 1);
    // The temporary behind qPrintable lives until make returns, which is long enough for
    // setObjectName.
    ActionProdConfOut[static_cast<size_t>(i)] =
        make(qPrintable("ActionProdConfOut" + n), "Voie " + n + " ...", "Voie " + n, kImgConfOut1 + i, {});
  }

  // Only actions given a launcher can ever be enabled by UpdateActions. Any other action stays
  // disabled.
  SetLauncher(ActionFileNew, &TForm1::ActionFileNewExecute);
  SetLauncher(ActionFileOpen, &TForm1::ActionFileOpenExecute);
  SetLauncher(ActionFileSave, &TForm1::ActionFileSaveExecute);
  SetLauncher(ActionFileSaveAs, &TForm1::ActionFileSaveAsExecute);
  SetLauncher(ActionFilePrint, &TForm1::ActionFilePrintExecute);
  SetLauncher(ActionFilePrintStick, &TForm1::ActionFilePrintStickExecute);
  SetLauncher(ActionCommConfPC, &TForm1::ActionCommConfPCExecute);
  SetLauncher(ActionProdLecture, &TForm1::ActionProdLectureExecute);
  SetLauncher(ActionProdEcriture, &TForm1::ActionProdEcritureExecute);
  SetLauncher(ActionCommScan, &TForm1::ActionCommScanExecute);
  SetLauncher(ActionProfile, &TForm1::ActionProfilExecute);
  SetLauncher(ActionFileView, &TForm1::ActionFileViewExecute);
  SetLauncher(ActionProdVisuInst, &TForm1::ActionProdVisuInstExecute);
  SetLauncher(ActionProdDiagOut, &TForm1::ActionProdDiagOutExecute);
  SetLauncher(ActionProdDiagIn, &TForm1::ActionProdDiagInExecute);
  SetLauncher(ActionProdDiagFresnel, &TForm1::ActionProdDiagFresnelExecute);
  SetLauncher(ActionProdVisuGalva, &TForm1::ActionProdVisuGalvaExecute);
  // The editors, the browser, the label, the search, the profile, the device transfers and the live views set
  // their launchers where they are built.
}

void TForm1::SetLauncher(QAction* action, void (TForm1::*handler)()) {
  connect(action, &QAction::triggered, this, handler);
  // Recording the action is what HasLauncher checks, so an action connected any other way stays
  // disabled.
  launched_.push_back(action);
}

void TForm1::SetLauncher(QAction* action, void (TForm1::*handler)(QObject*)) {
  // This overload passes the action itself to the handler as its sender.
  connect(action, &QAction::triggered, this, [this, action, handler] { (this->*handler)(action); });
  launched_.push_back(action);
}

bool TForm1::HasLauncher(const QAction* action) const {
  return std::find(launched_.begin(), launched_.end(), action) != launched_.end();
}

void TForm1::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");
  QMenu* fichier = bar->addMenu("&Fichier");
  fichier->setObjectName("Fichier1");
  fichier->addAction(ActionFileNew);
  fichier->addAction(ActionFileOpen);
  fichier->addAction(ActionFileSave);
  fichier->addAction(ActionFileSaveAs);
  fichier->addAction(ActionFileView);
  fichier->addSeparator();
  fichier->addAction(ActionFilePrint);
  fichier->addAction(ActionFilePrintStick);
  fichier->addSeparator();
  // Quitter is a plain menu item, not one of the table's actions, so UpdateActions never disables
  // it.
  Quitter1 = fichier->addAction("&Quitter");
  Quitter1->setObjectName("Quitter1");
  Quitter1->setShortcut(QKeySequence("Ctrl+Q"));
  connect(Quitter1, &QAction::triggered, this, &TForm1::MenuQuit);

  // Object names do not follow the captions. Produit is "Configuration1", its Configuration
  // submenu "Paramtrage1", Visualisation "Voie21", Diagnostic "Voie31" and Communication
  // "Option1".
  QMenu* produit = bar->addMenu("&Produit");
  produit->setObjectName("Configuration1");
  QMenu* configuration = produit->addMenu("Configuration");
  configuration->setObjectName("Paramtrage1");
  configuration->addAction(ActionProdConfDesc);
  configuration->addAction(ActionProdConfParam);
  configuration->addAction(ActionProdConfComm);
  for (QAction* a : ActionProdConfOut) configuration->addAction(a);
  produit->addSeparator();
  produit->addAction(ActionProdEcriture);
  produit->addAction(ActionProdLecture);
  produit->addSeparator();
  QMenu* visualisation = produit->addMenu("Visualisation");
  visualisation->setObjectName("Voie21");
  visualisation->addAction(ActionProdVisuInst);
  visualisation->addAction(ActionProdVisuGalva);
  produit->addSeparator();
  QMenu* diagnostic = produit->addMenu("Diagnostic");
  diagnostic->setObjectName("Voie31");
  diagnostic->addAction(ActionProdDiagFresnel);
  diagnostic->addAction(ActionProdDiagIn);
  diagnostic->addAction(ActionProdDiagOut);

  QMenu* communication = bar->addMenu("&Communication");
  communication->setObjectName("Option1");
  communication->addAction(ActionCommConfPC);
  // The search's menu item is hidden; its shortcut stays on the action.
  Rechercher1 = communication->addAction(ActionCommScan->icon(), ActionCommScan->text());
  Rechercher1->setObjectName("Rechercher1");
  Rechercher1->setVisible(false);
  // Triggering the hidden item fires the search action, so both share one handler and one enabled
  // state source.
  connect(Rechercher1, &QAction::triggered, ActionCommScan, &QAction::trigger);

  Langue1 = bar->addMenu("&Langue");
  Langue1->setObjectName("Langue1");
  auto* languages = new QActionGroup(this);
  // ExclusiveOptional: at most one language is checked, and a checked one can be unchecked.
  languages->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  const auto addLanguage = [&](const char* name, const char* caption, const std::string& code) {
    QAction* a = Langue1->addAction(U(caption));
    a->setObjectName(name);
    a->setCheckable(true);
    languages->addAction(a);
    connect(a, &QAction::triggered, this, [this, code] { SetLanguage(code); });
    return a;
  };
  // Automatique starts checked. Langue1Click runs each time the menu is about to open.
  AutomatiqueLng = addLanguage("AutomatiqueLng", "Automatique", "");
  AutomatiqueLng->setChecked(true);
  Langue1->addSeparator();
  // One checkable item per entry of kLanguages, kept in LanguageItems at the same index.
  for (int i = 0; i < kLanguageCount; ++i)
    LanguageItems[i] = addLanguage(kLanguages[i].item, kLanguages[i].caption, kLanguages[i].code);
  connect(Langue1, &QMenu::aboutToShow, this, &TForm1::Langue1Click);

  AboutMainMenu = bar->addMenu("?");
  AboutMainMenu->setObjectName("AboutMainMenu");
  Apropos1 = AboutMainMenu->addAction(ImageList1.Icon(kImgAbout), "A propos");
  Apropos1->setObjectName("Apropos1");
  Apropos1->setShortcut(QKeySequence("F1"));
  connect(Apropos1, &QAction::triggered, this, &TForm1::Apropos1Click);
  Contact1 = AboutMainMenu->addAction(ImageList1.Icon(kImgContact), "Contact");
  Contact1->setObjectName("Contact1");
  Pagedaccueil1 = AboutMainMenu->addAction(ImageList1.Icon(kImgHomePage), U("Page d'accueil"));
  Pagedaccueil1->setObjectName("Pagedaccueil1");
  connect(Contact1, &QAction::triggered, this, &TForm1::Contact1Click);
  connect(Pagedaccueil1, &QAction::triggered, this, &TForm1::Pagedaccueil1Click);
  connect(AboutMainMenu, &QMenu::aboutToShow, this, &TForm1::AboutMainMenuClick);
  // AboutMainMenuClick runs once now, as well as before each opening of the menu.
  AboutMainMenuClick();
  AboutMainMenu->addSeparator();
  Profile1 = AboutMainMenu->addAction(ImageList1.Icon(kImgProfileConfigurator), "Profil");
  Profile1->setObjectName("Profile1");
  connect(Profile1, &QAction::triggered, ActionProfile, &QAction::trigger);
  // Profile1 follows the enabled state of ActionProfile, just as the body buttons follow their
  // actions.
  connect(ActionProfile, &QAction::changed, Profile1, [this] { Profile1->setEnabled(ActionProfile->isEnabled()); });
}

void TForm1::BuildToolBar() {
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName("ToolBar1");
  // The toolbar is fixed at the top: it cannot be moved or floated, and it offers no context menu.
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolBar1->setIconSize(QSize(kIconSize, kIconSize));
  ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
  ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
  addToolBar(Qt::TopToolBarArea, ToolBar1);
  auto button = [this](QAction* action, const char* name) {
    ToolBar1->addAction(action);
    // The button's object name goes on the widget the toolbar made for the action, when there is
    // one.
    if (QWidget* w = ToolBar1->widgetForAction(action)) w->setObjectName(name);
  };
  button(ActionFileNew, "TBNew");
  button(ActionFileOpen, "TBOpen");
  button(ActionFileSave, "TBSave");
  button(ActionFileView, "TBViewFile");
  button(ActionFilePrint, "TBImprimer");
  button(ActionFilePrintStick, "TBImprimerEtiquette");
  ToolBar1->addSeparator();
  button(ActionProdConfDesc, "TBDescription");
  button(ActionProdConfParam, "TBParametrage");
  button(ActionProdConfComm, "TBCommProduit");
  for (int i = 0; i < 4; ++i)
    button(ActionProdConfOut[static_cast<size_t>(i)], qPrintable("TBVoie" + QString::number(i + 1)));
  ToolBar1->addSeparator();
  button(ActionProdLecture, "TBLecture");
  button(ActionProdEcriture, "TBEcriture");
  ToolBar1->addSeparator();
  button(ActionProdVisuInst, "TBVisuTableau");
  button(ActionProdVisuGalva, "TBGalva");
  ToolBar1->addSeparator();
  button(ActionProdDiagFresnel, "TBFresnel");
  button(ActionProdDiagIn, "TBDiagIn");
  button(ActionProdDiagOut, "TBDiagOut");
  ToolBar1->addSeparator();
  button(ActionCommConfPC, "TBCommPC");
  button(Rechercher1, "TBRechercher");  // hidden, as its menu item
  ToolBar1->addSeparator();
  button(ActionProfile, "TBLock");
}

void TForm1::BuildBody() {
  auto* body = new QWidget(this);
  body->setObjectName("Body");
  setCentralWidget(body);
  auto linked = [body](QWidget* parent, QAction* action, const QString& caption, const char* name,
                       const QRect& where) {
    // A button without a group is placed straight on the body.
    auto* b = new QPushButton(action->icon(), caption, parent ? parent : body);
    b->setObjectName(name);
    b->setGeometry(where);
    // Each body button copies its action's enabled state now and after every change, and a click
    // triggers the action.
    b->setEnabled(action->isEnabled());
    // Tab focus only, so clicking a button does not take the focus.
    b->setFocusPolicy(Qt::TabFocus);
    QObject::connect(b, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, b, [b, action] { b->setEnabled(action->isEnabled()); });
    return b;
  };
  GBCfg = new QGroupBox("Configuration", body);
  GBCfg->setObjectName("GBCfg");
  GBCfg->setGeometry(16, 8, 137, 238);
  // The body buttons carry their own captions, which can differ from the actions' captions, such
  // as "Description" against "Description ...".
  BitBtnDesc = linked(GBCfg, ActionProdConfDesc, "Description", "BitBtnDesc", QRect(8, 20, 121, 25));
  BitBtnParam = linked(GBCfg, ActionProdConfParam, U("Métrologie"), "BitBtnParam", QRect(8, 50, 121, 25));
  BitBtnCom = linked(GBCfg, ActionProdConfComm, "Communication", "BitBtnCom", QRect(8, 80, 121, 25));
  for (int i = 0; i < 4; ++i) {
    const QString n = QString::number(i + 1);
    BitBtnVoie[static_cast<size_t>(i)] = linked(GBCfg, ActionProdConfOut[static_cast<size_t>(i)], "Voie " + n,
                                                qPrintable("BitBtnVoie" + n), QRect(8, 110 + 30 * i, 121, 25));
  }
  GBCommApp = new QGroupBox(body);
  GBCommApp->setObjectName("GBCommApp");
  GBCommApp->setGeometry(16, 252, 137, 84);
  BitBtnLec = linked(GBCommApp, ActionProdLecture, "Lecture", "BitBtnLec", QRect(8, 16, 121, 25));
  BitBtn2 = linked(GBCommApp, ActionProdEcriture, "Ecriture", "BitBtn2", QRect(8, 48, 121, 25));
  // The measurement display is built last, on the same body.
  BuildDisplay(body);
}

// ---- enabling rules ---------------------------------------------------------------------------------------------

ActionFacts TForm1::CurrentActionFacts() {
  ActionFacts f;
  f.known = Config.Description.Model() != kIdUnknown;
  f.editable = !ViewerProfile;
  // A missing PC link dialog counts as no defined port.
  f.defined = FormCommPC && FormCommPC->IsPortDefined();
  f.outputs = Config.Description.GetOutputCount();
  f.commCard = DisplayCommCard();
  f.fresnel = Config.Param.IsFresnelAvailable();
  return f;
}

void TForm1::UpdateActions() {
  const ActionEnables e = EnabledActions(CurrentActionFacts());
  // An action is enabled only when its rule allows it and SetLauncher gave it a handler.
  const auto set = [this](QAction* action, bool enabled) { action->setEnabled(enabled && HasLauncher(action)); };
  set(ActionFileSave, e.fileSave);
  set(ActionFileSaveAs, e.fileSaveAs);
  set(ActionFilePrint, e.filePrint);
  set(ActionFilePrintStick, e.filePrintStick);
  set(ActionProdConfDesc, e.confDesc);
  set(ActionProdConfParam, e.confParam);
  set(ActionProdConfComm, e.confComm);
  // One rule for each output action, in the order of the four Voie actions.
  for (size_t i = 0; i < 4; ++i) set(ActionProdConfOut[i], e.confOut[i]);
  set(ActionProdEcriture, e.ecriture);
  set(ActionProdLecture, e.lecture);
  set(ActionProdVisuInst, e.visuInst);
  set(ActionProdVisuGalva, e.visuGalva);
  set(ActionProdDiagFresnel, e.diagFresnel);
  set(ActionProdDiagIn, e.diagIn);
  set(ActionProdDiagOut, e.diagOut);
  set(ActionFileView, true);
  set(ActionCommScan, true);
  set(ActionProfile, true);
}

// ---- status bar -------------------------------------------------------------------------------------------------

void TForm1::ShowStatus(int kind, int code) {
  const StatusLook look = LookOfStatus(kind, code);
  // A look without an icon leaves the current status icon as it is, while the text always changes.
  if (look.icon) StatusIconIndex = *look.icon;
  StatusBar->SetPanelText(2, ToQString(LoadResString(look.textId)));
  // repaint draws at once rather than at a later pass of the event loop.
  StatusBar->repaint();
}

void TForm1::ShowProgress(uint16_t step) {
  // Progress changes only the icon drawn in panel 1; the text stays.
  StatusIconIndex = BusyIconOfStep(step);
  StatusBar->repaint();
}

void TForm1::StatusBarDrawPanel(QPainter& painter, int panel, const QRect& rect) {
  // Only panel 1 is drawn here. The icon sits one pixel inside the panel's corner.
  if (panel != 1) return;
  ImageList1.Draw(painter, rect.left() + 1, rect.top() + 1, StatusIconIndex);
}

void TForm1::ApplicationEvents1Hint(const QString& hint) {
  const qsizetype bar = hint.indexOf('|');
  // Only the part after the first "|" is shown, and a hint without one is shown whole:
  // "Ouvrir|Ouvre" shows "Ouvre".
  StatusBar->SetPanelText(2, bar < 0 ? hint : hint.mid(bar + 1));
}

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    ApplicationEvents1Hint(static_cast<QStatusTipEvent*>(event)->tip());
    // Status tips are handled here and go to panel 2, instead of QMainWindow's own handling.
    return true;
  }
  return QMainWindow::event(event);
}

// ---- caption and version ----------------------------------------------------------------------------------------

AnsiString TForm1::GetFileVersionString() { return VersionText(BuildVersion()); }

void TForm1::UpdateCaption() {
  // The caption combines the version, the profile and the file name. The status bar is repainted
  // after it.
  setWindowTitle(MakeCaption(GetFileVersionString(), ViewerProfile, CurrentFileName()));
  StatusBar->repaint();
}

// ---- link -------------------------------------------------------------------------------------------------------

void TForm1::CreateLink() {
  // The old link is dropped first, so a type other than 1 to 3 leaves Link empty.
  Link.reset();
  AnsiString text = LoadResString(kTextLinkNone);
  if (FormCommPC) {
    const int type = FormCommPC->GetCommType();
    // Types 1, 2 and 3 build an optical, RS485 or Ethernet link, each from its own settings in the
    // dialog.
    switch (type) {
      case 1: Link = std::make_unique<TCommIR>(FormCommPC->GetConfigIR()); break;
      case 2: Link = std::make_unique<TCommRS485>(FormCommPC->GetConfigRS485()); break;
      case 3: Link = std::make_unique<TCommEthernet>(FormCommPC->GetConfigEthernet()); break;
      default: break;
    }
    // The panel text comes from the dialog's current settings even when no link was built.
    text = LinkText(type, FormCommPC->GetCurrentConfig(), FormCommPC->IsPortDefined());
  }
  // Panel 0 holds the link text. Without the dialog it is the text of kTextLinkNone.
  StatusBar->SetPanelText(0, ToQString(text));
}

// ---- launchers kept by the frame --------------------------------------------------------------------------------

void TForm1::ActionCommConfPCExecute() {
  // Nothing changes when the dialog is missing or cancelled. After a confirmation, the enables
  // follow the new port, then the link and its display are updated.
  if (!FormCommPC || !FormCommPC->Execute(&ImageList1)) return;
  UpdateActions();
  CreateLink();
  DisplayComm();
}

void TForm1::ActionCommScanExecute() {
  // Only a search result of 1 rebuilds the link and then runs the read action at once. Link may be
  // null when it is passed.
  if (RunDeviceSearch(FormCommPC ? FormCommPC->GetCommType() : 0, Link.get(), &ImageList1) != 1) return;
  CreateLink();
  ActionProdLectureExecute();
}

void TForm1::ActionProfilExecute() {
  // A confirmed profile change updates the caption, which shows the profile, and the enables,
  // which depend on ViewerProfile.
  if (!FrmModeExe || !FrmModeExe->Execute()) return;
  UpdateCaption();
  UpdateActions();
}

void TForm1::SetProfileImages() {
  // The toolbar action and the menu item show the same picture for the current profile.
  const int image = ViewerProfile ? kImgProfileViewer : kImgProfileConfigurator;
  ActionProfile->setIcon(ImageList1.Icon(image));
  Profile1->setIcon(ImageList1.Icon(image));
}

void TForm1::Apropos1Click() {
  // The About box is shown modally and centred on this window, not as a splash.
  if (AboutFrm) AboutFrm->ShowAbout(false, this);
}

}  // namespace ovr
