// The body of the main window: the configuration shown in read-only texts, group by group, and the routing of
// double-clicks to the editors' launchers.
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <map>

#include "app/DisplayPictures.h"
#include "app/DisplayRules.h"
#include "app/TForm1.h"
#include "app/TImage.h"
#include "app/TStaticText.h"
#include "model/Diagrams.h"
#include "platform/qt/QtText.h"

namespace ovr {

namespace {

// Columns of a row of OutputControls.
enum OutputColumn : size_t {
  // Column 0 holds the channel's group box and every other column holds a control placed inside
  // it, so hiding column 0 hides the whole channel, and DisplayChannel and RedisplayClasses then
  // skip that row.
  ocGroup = 0,
  ocGrandeur = 1,
  ocTpsReponse = 2,
  ocFctTransfert = 3,
  ocGBEtendueMesure = 4,
  ocGBEtendueSortie = 5,
  ocLEtendueMesureCass = 6,
  ocLEtendueSortieCass = 7,
  // Each range point (min, cas, max) has a measure text, a Quad text and an output text;
  // BuildChannelGroup and DisplayChannel reach them through parallel three-entry arrays in that
  // order.
  ocEtendueMesureMin = 8,
  ocEtendueMesureMinQuad = 9,
  ocEtendueSortieMin = 10,
  ocEtendueMesureCass = 11,
  ocEtendueMesureCassQuad = 12,
  ocEtendueSortieCass = 13,
  ocEtendueMesureMax = 14,
  ocEtendueMesureMaxQuad = 15,
  ocEtendueSortieMax = 16,
  ocClasse = 17,
  ocClasseH = 18,
  ocDepassMin = 19,
  ocDepassMax = 20,
  ocImgDef = 21,
};

// The red of a class out of class.
const QColor kOutOfClassColor(255, 0, 0);

// The three columns of the window body and the heights of its groups.
constexpr int kLeftX = 16, kLeftWidth = 137;
// The columns follow from the left one: kMiddleX 168 is 16 + 137 + 15, and kRightX 592 is 168 +
// 416 + 8.
constexpr int kMiddleX = 168, kRightX = 592, kWideWidth = 416;
constexpr int kTopY = 8, kTopHeight = 126;
// Channel groups start at 8 + 126 + 6 = 140, and the second row of channels starts at 140 + 246 +
// 6 = 392.
constexpr int kChannelHeight = 246, kGap = 6;

// Used for captions with accented characters, so they are read as UTF-8.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The box is created as a child of parent, so the Qt parent deletes it.
QGroupBox* Group(QWidget* parent, const QString& name, const QString& title, const QRect& where) {
  auto* g = new QGroupBox(title, parent);
  g->setObjectName(name);
  g->setGeometry(where);
  return g;
}

QLabel* Label(QWidget* parent, const QString& name, const QString& text, const QRect& where) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(where);
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return l;
}

// The caller gives only the horizontal alignment; vertical centring is always added.
TStaticText* Text(QWidget* parent, const QString& name, const QRect& where,
                  Qt::Alignment align = Qt::AlignLeft) {
  auto* t = new TStaticText(parent);
  t->setObjectName(name);
  t->setGeometry(where);
  t->setAlignment(align | Qt::AlignVCenter);
  return t;
}

TImage* Picture(QWidget* parent, const QString& name, const QImage& picture, const QRect& where) {
  auto* i = new TImage(parent);
  i->setObjectName(name);
  i->SetPicture(picture);
  i->setGeometry(where);
  return i;
}

// A label with its text below it, in a column of the given width: 34 pixels a pair.
TStaticText* Stacked(QWidget* parent, const char* textName, const QString& labelName, const QString& caption,
                     int x, int y, int width, QLabel** label = nullptr) {
  // The label is 14 pixels high at y and the text 18 pixels high at y + 14; callers step y by 34
  // (18, 52, 86, ...) to leave 2 pixels between pairs.
  QLabel* l = Label(parent, labelName, caption, QRect(x, y, width, 14));
  if (label) *label = l;
  return Text(parent, textName, QRect(x, y + 14, width, 18));
}

// The widget must really be a QLabel or a subclass of it, because static_cast does not check the
// type.
void SetText(QWidget* text, const AnsiString& value) { static_cast<QLabel*>(text)->setText(ToQString(value)); }

// Runs a launcher with the text, picture or group that was double-clicked.
class DoubleClickRouter : public QObject {
 public:
  using Launch = std::function<void(QObject*)>;
  explicit DoubleClickRouter(QObject* parent) : QObject(parent) {}
  // Watching the same object again replaces its launcher in the map.
  void Watch(QObject* object, Launch launch) {
    routes_[object] = std::move(launch);
    object->installEventFilter(this);
  }

 protected:
  // Only double-clicks on a watched object are consumed (true); every other event, and any object
  // with no route, passes on unchanged (false).
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonDblClick) return false;
    const auto it = routes_.find(watched);
    if (it == routes_.end()) return false;
    const Launch launch = it->second;  // the launcher may rebuild nothing, but keep a copy all the same
    launch(watched);
    return true;
  }

 private:
  // One launcher per watched object, keyed by its pointer.
  std::map<QObject*, Launch> routes_;
};

}  // namespace

// ---- building -------------------------------------------------------------------------------------------------

void TForm1::BuildDisplay(QWidget* body) {
  // Must exist before the RouteDoubleClicks calls below, which cast doubleClicks_ back to
  // DoubleClickRouter; the form is its Qt parent.
  doubleClicks_ = new DoubleClickRouter(this);

  // Description: labels above their texts in the narrow left column.
  GBDesc = Group(body, "GBDesc", "Description", QRect(kLeftX, 342, kLeftWidth, 262));
  // 8 pixels of margin on each side: 137 - 16 = 121.
  const int dw = kLeftWidth - 16;
  STModel = Stacked(GBDesc, "STModel", "LModel", U("Identifiant matériel"), 8, 18, dw);
  STNumeroAppareil = Stacked(GBDesc, "STNumeroAppareil", "LNumeroAppareil", U("Numéro d'appareil"), 8, 52, dw);
  STCarteAlim = Stacked(GBDesc, "STCarteAlim", "LCarteAlim", "Carte Alimentation", 8, 86, dw);
  STVersionFirmware = Stacked(GBDesc, "STVersionFirmware", "LVersionFirmware", "Version Firmware", 8, 120, dw);
  stTypeCarteCom = Stacked(GBDesc, "stTypeCarteCom", "LTypeCarteCom", "Carte COM", 8, 154, dw);
  STOutputType = Stacked(GBDesc, "STOutputType", "LOutputType", "Type de sortie(s)", 8, 188, dw);
  STNumbOutput = Stacked(GBDesc, "STNumbOutput", "LNumbOutput", "Nombre de sorties", 8, 222, dw);

  // Metrology: network, diagram and frequency; the VT ratios; the CT ratios.
  GBParam = Group(body, "GBParam", U("Métrologie"), QRect(kMiddleX, kTopY, kWideWidth, kTopHeight));
  STTypeCablage = Stacked(GBParam, "STTypeCablage", "LTypeCablage", U("Type de câblage"), 8, 18, 154);
  // The label is captured so it can be widened to 154 while its text stays 126 wide; the button at
  // x 138 fills the gap (8 + 126 = 134, 138 + 24 = 162 = 8 + 154).
  QLabel* lSchema = nullptr;
  STSchBranchement =
      Stacked(GBParam, "STSchBranchement", "LSchBranchement", U("Schéma de branchement"), 8, 52, 126, &lSchema);
  lSchema->setFixedWidth(154);
  BitBtnSchema = new QPushButton(GBParam);
  BitBtnSchema->setObjectName("BitBtnSchema");
  BitBtnSchema->setIcon(QIcon(QPixmap::fromImage(DrawSchemaGlyph())));
  BitBtnSchema->setGeometry(138, 65, 24, 20);
  BitBtnSchema->setFocusPolicy(Qt::TabFocus);
  BitBtnSchema->setToolTip(U("Schéma de branchement"));
  connect(BitBtnSchema, &QPushButton::clicked, this, &TForm1::BitBtnSchemaClick);
  STFrqReseau = Stacked(GBParam, "STFrqReseau", "LFrqReseau", U("Fréquence réseau"), 8, 86, 154);
  // The ratio labels are kept in members because DisplayMetrology hides them and rewrites their
  // captions.
  STTPPrim = Stacked(GBParam, "STTPPrim", "LTPPrim", "TP Primaire", 172, 18, 132, &LTPPrim);
  STTPSec = Stacked(GBParam, "STTPSec", "LTPSec", "TP Secondaire", 172, 52, 132, &LTPSec);
  ImageRacine3 = Picture(GBParam, "ImageRacine3", DrawRootThreePicture(), QRect(172, 92, 28, 20));
  STTCPrim = Stacked(GBParam, "STTCPrim", "LTCPrim", "TC primaire", 312, 18, 96, &LTCPrim);
  STTCSec = Stacked(GBParam, "STTCSec", "LTCSec", "TC secondaire", 312, 52, 96, &LTCSec);
  for (TStaticText* t : {STTPPrim, STTPSec, STTCPrim, STTCSec}) t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  // The device's communication card: RS485 or Ethernet, in the same place.
  const QRect commPlace(kRightX, kTopY, kWideWidth, kTopHeight);
  GBCommRS485 = Group(body, "GBCommRS485", "Communication RS485", commPlace);
  STAdresse485 = Stacked(GBCommRS485, "STAdresse485", "LAdresse485", "Adresse JBus", 8, 18, 180);
  STVitesse485 = Stacked(GBCommRS485, "STVitesse485", "LVitesse485", "Vitesse", 8, 52, 180);
  STParite485 = Stacked(GBCommRS485, "STParite485", "LParite485", U("Parité"), 8, 86, 180);
  STNumbStopBit485 = Stacked(GBCommRS485, "STNumbStopBit485", "LNumbStopBit485", "Bit de stop", 204, 18, 180);
  STTpsReponse485 =
      Stacked(GBCommRS485, "STTpsReponse485", "LTpsReponse485", "Temps de retournement (ms)", 204, 52, 180);
  ImgDefRS = Picture(GBCommRS485, "ImgDefRS", DrawFaultPicture(), QRect(392, 101, 16, 16));
  GBCommEthernet = Group(body, "GBCommEthernet", "Communication  Ethernet", commPlace);
  STIPAdresse = Stacked(GBCommEthernet, "STIPAdresse", "LIPAdresse", "Adresse IP", 8, 18, 180);
  STMasque = Stacked(GBCommEthernet, "STMasque", "LMasque", "Masque", 8, 52, 180);
  STPasserelleAdresse =
      Stacked(GBCommEthernet, "STPasserelleAdresse", "LPasserelleAdresse", "Adresse Passerelle", 8, 86, 180);
  STEthernetPort = Stacked(GBCommEthernet, "STEthernetPort", "LEthernetPort", U("Port d'écoute"), 204, 18, 180);
  ImgDefIP = Picture(GBCommEthernet, "ImgDefIP", DrawFaultPicture(), QRect(392, 101, 16, 16));

  // Channels 1 and 3 in the middle column, 2 and 4 on the right.
  const int channelTop = kTopY + kTopHeight + kGap;
  // Even rows go to the middle column and odd rows to the right, and row / 2 picks the vertical
  // slot; for example, row 3 gives x = 592 and y = 140 + 252 = 392.
  for (int row = 0; row < 4; ++row) {
    const int x = row % 2 == 0 ? kMiddleX : kRightX;
    const int y = channelTop + (row / 2) * (kChannelHeight + kGap);
    BuildChannelGroup(body, row, QRect(x, y, kWideWidth, kChannelHeight));
  }

  // The designed start state: no channel 1, no second class, no fault picture, no Ethernet group.
  OutputControls[0][ocGroup]->hide();
  for (auto& row : OutputControls) {
    row[ocClasseH]->hide();
    row[ocImgDef]->hide();
  }
  ImgDefRS->hide();
  ImgDefIP->hide();
  GBCommEthernet->hide();

  RegisterEditorLaunchers();
  // HasLauncher is tested when a double-click arrives, not here, so an action whose launcher is
  // missing at click time simply does nothing.
  RouteDoubleClicks(GBDesc, ActionProdConfDesc, &TForm1::ActionProdConfDescExecute);
  RouteDoubleClicks(GBParam, ActionProdConfParam, &TForm1::ActionProdConfParamExecute);
  RouteDoubleClicks(GBCommRS485, ActionProdConfComm, &TForm1::ActionProdConfCommExecute);
  // Both communication groups open the same editor, whichever of them is shown.
  RouteDoubleClicks(GBCommEthernet, ActionProdConfComm, &TForm1::ActionProdConfCommExecute);
  void (TForm1::*channels[4])(QObject*) = {&TForm1::ActionProdConfOut1Execute, &TForm1::ActionProdConfOut2Execute,
                                           &TForm1::ActionProdConfOut3Execute, &TForm1::ActionProdConfOut4Execute};
  // This has to run after BuildChannelGroup, because RouteDoubleClicks only watches children that
  // already exist.
  for (size_t i = 0; i < 4; ++i) RouteDoubleClicks(OutputControls[i][ocGroup], ActionProdConfOut[i], channels[i]);
}

void TForm1::BuildChannelGroup(QWidget* body, int row, const QRect& where) {
  auto& c = OutputControls[static_cast<size_t>(row)];
  // The row suffix makes each object name unique, for example row 2 gives "GBVoieV3" and
  // "STGrandeurV3".
  const QString v = "V" + QString::number(row + 1);
  auto name = [&](const char* base) { return QString(base) + v; };

  auto* group = Group(body, "", "Voie " + QString::number(row + 1), where);
  group->setObjectName(name("GBVoie"));
  c[ocGroup] = group;
  Label(group, name("LGrandeur"), "Grandeur", QRect(8, 20, 110, 18));
  c[ocGrandeur] = Text(group, name("STGrandeur"), QRect(120, 20, 120, 18));
  Label(group, name("LTpsReponse"), U("Temps de réponse"), QRect(252, 20, 96, 18));
  c[ocTpsReponse] = Text(group, name("STTpsReponse"), QRect(348, 20, 60, 18));
  Label(group, name("LFctTransfert"), "Fonction de transfert", QRect(8, 44, 110, 18));
  c[ocFctTransfert] = Text(group, name("STFctTransfert"), QRect(120, 44, 120, 18));
  c[ocImgDef] = Picture(group, name("ImgDef"), DrawFaultPicture(), QRect(392, 45, 16, 16));

  auto* measure = Group(group, "", "Etendue de mesure", QRect(8, 68, 246, 94));
  measure->setObjectName(name("GBEtendueMesure"));
  c[ocGBEtendueMesure] = measure;
  auto* output = Group(group, "", "Etendue de sortie (mA)", QRect(262, 68, 146, 94));
  output->setObjectName(name("GBEtendueSortie"));
  c[ocGBEtendueSortie] = output;
  const char* points[3] = {"min", "cas", "max"};
  const char* measureNames[3] = {"STEtendueMesureMin", "STEtendueMesureCass", "STEtendueMesureMax"};
  const char* wordNames[3] = {"STEtendueMesureMinQuad", "STEtendueMesureCassQuad", "STEtendueMesureMaxQuad"};
  const char* outputNames[3] = {"STEtendueSortieMin", "STEtendueSortieCass", "STEtendueSortieMax"};
  const char* measureLabels[3] = {"LEtendueMesureMin", "LEtendueMesureCass", "LEtendueMesureMax"};
  const char* outputLabels[3] = {"LEtendueSortieMin", "LEtendueSortieCass", "LEtendueSortieMax"};
  const size_t measureColumns[3] = {ocEtendueMesureMin, ocEtendueMesureCass, ocEtendueMesureMax};
  const size_t wordColumns[3] = {ocEtendueMesureMinQuad, ocEtendueMesureCassQuad, ocEtendueMesureMaxQuad};
  const size_t outputColumns[3] = {ocEtendueSortieMin, ocEtendueSortieCass, ocEtendueSortieMax};
  for (size_t i = 0; i < 3; ++i) {
    // The three points sit at y 20, 44 and 68 in both the measure and output boxes.
    const int y = 20 + 24 * static_cast<int>(i);
    QLabel* lm = Label(measure, name(measureLabels[i]), points[i], QRect(8, y, 28, 18));
    c[measureColumns[i]] = Text(measure, name(measureNames[i]), QRect(38, y, 150, 18), Qt::AlignRight);
    c[wordColumns[i]] = Text(measure, name(wordNames[i]), QRect(192, y, 46, 18));
    QLabel* lo = Label(output, name(outputLabels[i]), points[i], QRect(8, y, 28, 18));
    c[outputColumns[i]] = Text(output, name(outputNames[i]), QRect(38, y, 100, 18), Qt::AlignRight);
    // Only the labels of the middle point are kept, because DisplayChannel hides them for a single
    // slope; the min and max labels are always shown.
    if (i == 1) {
      c[ocLEtendueMesureCass] = lm;
      c[ocLEtendueSortieCass] = lo;
    }
  }

  auto* classes = Group(group, name("GBClasse"), "Classe (%)", QRect(8, 168, 246, 48));
  c[ocClasse] = Text(classes, name("STClasse"), QRect(8, 20, 110, 18), Qt::AlignRight);
  // The second class text is named after the first with "H" appended, for example "STClasseV1H".
  c[ocClasseH] = Text(classes, name("STClasse") + "H", QRect(128, 20, 110, 18), Qt::AlignRight);
  auto* overruns = Group(group, name("GBDepassement"), U("Dépassement (%)"), QRect(262, 168, 146, 48));
  Label(overruns, name("LDepassMin"), "min", QRect(8, 20, 24, 18));
  c[ocDepassMin] = Text(overruns, name("STDepassMin"), QRect(32, 20, 40, 18), Qt::AlignRight);
  Label(overruns, name("LDepassMax"), "max", QRect(78, 20, 24, 18));
  c[ocDepassMax] = Text(overruns, name("STDepassMax"), QRect(100, 20, 40, 18), Qt::AlignRight);
}

void TForm1::RouteDoubleClicks(QWidget* group, QAction* action, void (TForm1::*launcher)(QObject*)) {
  auto* router = static_cast<DoubleClickRouter*>(doubleClicks_);
  // The lambda copies this, the action and the member pointer, and it checks HasLauncher on each
  // double-click before calling the launcher with the clicked object.
  const DoubleClickRouter::Launch launch = [this, action, launcher](QObject* sender) {
    if (HasLauncher(action)) (this->*launcher)(sender);
  };
  router->Watch(group, launch);
  // findChildren searches recursively, so labels inside nested boxes (range, class, overrun) route
  // too; buttons such as BitBtnSchema match none of the casts and keep their normal clicks.
  for (QWidget* w : group->findChildren<QWidget*>())
    if (qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w) || qobject_cast<TImage*>(w)) router->Watch(w, launch);
}

// ---- display routines -----------------------------------------------------------------------------------------

void TForm1::DisplayAll() {
  // Metrology runs first and redisplays the channels with the old visibility; DisplayDescription
  // then sets visibility and redisplays them again, so newly shown channels are filled too.
  DisplayMetrology();
  DisplayDescription();
}

void TForm1::DisplayMetrology() {
  UpdateActions();
  const TStrParam& p = Config.Param;
  const MetrologyTexts t = TextsOfMetrology(p);
  SetText(STTypeCablage, t.network);
  SetText(STTPPrim, t.vtPrimary);
  SetText(STTPSec, t.vtSecondary);
  SetText(STTCPrim, t.ctPrimary);
  SetText(STTCSec, t.ctSecondary);
  SetText(STFrqReseau, t.frequency);
  SetText(STSchBranchement, t.diagram);
  // The root-three picture follows FlagRc3 of the parameters.
  ImageRacine3->setVisible(p.FlagRc3());
  // Channel views read Config.Param, so every visible channel is redrawn whenever metrology
  // changes.
  for (size_t row = 0; row < 4; ++row) DisplayChannel(Config.Voies[row], static_cast<int>(row));

  // Which ratio lines show depends on the input kind of the selected diagram and on the cabling
  // type; the CT pair is shown or hidden as one.
  const RatioLines lines = RatioLinesOf(GetDiagramInputKind(p.SchBranchement()), p.TypeCablage());
  STTPPrim->setVisible(lines.vtPrimary);
  LTPPrim->setVisible(lines.vtPrimary);
  STTPSec->setVisible(lines.vtSecondary);
  LTPSec->setVisible(lines.vtSecondary);
  for (QWidget* w : {static_cast<QWidget*>(STTCPrim), static_cast<QWidget*>(LTCPrim),
                     static_cast<QWidget*>(STTCSec), static_cast<QWidget*>(LTCSec)})
    w->setVisible(lines.ct);
  LTPSec->setText(ToQString(lines.vtSecondaryLabel));
  LTPPrim->setText(ToQString(lines.vtPrimaryLabel));
}

void TForm1::DisplayDescription() {
  UpdateActions();
  const TStrDescription& d = Config.Description;
  // The model alone decides whether metrology and channels appear, how many channels there are,
  // and which communication card is used.
  const BodyLayout layout = BodyLayoutOf(d.Model());
  GBParam->setVisible(layout.metrology);
  const DescriptionTexts t = TextsOfDescription(d);
  SetText(STModel, t.model);
  SetText(STNumeroAppareil, t.number);
  SetText(STCarteAlim, t.supply);
  SetText(STVersionFirmware, t.firmware);
  // DisplayComm only fills whichever communication group is currently shown; choosing that group
  // is done by DisplayCommCard.
  DisplayComm();
  SetText(STOutputType, t.outputType);
  SetText(STNumbOutput, t.outputCount);
  for (size_t row = 0; row < 4; ++row)
    OutputControls[row][ocGroup]->setVisible(layout.metrology && static_cast<int>(row) < layout.channels);
  for (size_t row = 0; row < 4; ++row) DisplayChannel(Config.Voies[row], static_cast<int>(row));
}

// Returns false when the model has no communication card; otherwise it records the card's text id
// in Config.Comm and returns true.
bool TForm1::DisplayCommCard() {
  const CommCardKind card = BodyLayoutOf(Config.Description.Model()).card;
  if (stTypeCarteCom) {  // the body exists (the rules may run while the window is being built)
    SetText(stTypeCarteCom, LoadResString(CommCardTextId(card)));
    // With CardKindNone both groups are hidden, and DisplayComm then fills neither.
    GBCommRS485->setVisible(card == CardKindRS485);
    GBCommEthernet->setVisible(card == CardKindEthernet);
  }
  if (card == CardKindNone) return false;
  Config.Comm.SetTypeComm(CommCardTextId(card));
  return true;
}

void TForm1::DisplayComm() {
  UpdateActions();
  const TStrComm& comm = Config.Comm;
  // isHidden reads each group's own flag; if both were shown, RS485 would win.
  if (!GBCommRS485->isHidden()) {
    ImgDefRS->setVisible(comm.CommCardFault());
    const Rs485Texts t = TextsOfRs485(comm.RS485);
    SetText(STAdresse485, t.address);
    SetText(STVitesse485, t.speed);
    SetText(STParite485, t.parity);
    SetText(STNumbStopBit485, t.stopBits);
    SetText(STTpsReponse485, t.turnaround);
  } else if (!GBCommEthernet->isHidden()) {
    ImgDefIP->setVisible(comm.CommCardFault());
    const EthernetTexts t = TextsOfEthernet(comm.Ethernet);
    SetText(STIPAdresse, t.address);
    SetText(STMasque, t.mask);
    SetText(STPasserelleAdresse, t.gateway);
    SetText(STEthernetPort, t.port);
  }
}

TForm1::ClassRecheck TForm1::RedisplayClasses() {
  ClassRecheck result;
  for (size_t row = 0; row < 4; ++row) {
    auto& c = OutputControls[row];
    // The texts are read before DisplayChannel so the new texts can be compared with them.
    const QString before = static_cast<QLabel*>(c[ocClasse])->text();
    const QString upperBefore = static_cast<QLabel*>(c[ocClasseH])->text();
    TStrVoieX& channel = Config.Voies[row];
    DisplayChannel(channel, static_cast<int>(row));
    // A hidden channel was not redrawn, so its texts cannot have changed.
    if (c[ocGroup]->isHidden()) continue;
    const ChannelView view = ViewOfChannel(channel, Config.Param, Config.Description.OutputType());
    const bool differs = static_cast<QLabel*>(c[ocClasse])->text() != before ||
                         (view.doubleSlope && static_cast<QLabel*>(c[ocClasseH])->text() != upperBefore);
    if (!differs) continue;
    result.changed = true;
    // A changed but still valid class only sets changed; an out-of-class one also clears the
    // quantity and is redrawn, so row 2 adds 3 to reset.
    if (view.classOut || (view.doubleSlope && view.upperClassOut)) {
      channel.SetGrandeur(kIdUnknown);
      DisplayChannel(channel, static_cast<int>(row));
      result.reset.push_back(static_cast<int>(row) + 1);
    }
  }
  return result;
}

void TForm1::DisplayChannel(const TStrVoieX& channel, int row) {
  // Rows outside 0 to 3 are ignored.
  if (row < 0 || row >= 4) return;
  auto& c = OutputControls[static_cast<size_t>(row)];
  if (c[ocGroup]->isHidden()) return;
  const ChannelView view = ViewOfChannel(channel, Config.Param, Config.Description.OutputType());
  c[ocImgDef]->setVisible(view.fault);
  static_cast<QGroupBox*>(c[ocGBEtendueMesure])->setTitle(ToQString(view.measureCaption));
  static_cast<QGroupBox*>(c[ocGBEtendueSortie])->setTitle(ToQString(view.outputCaption));
  SetText(c[ocGrandeur], view.quantity);
  SetText(c[ocTpsReponse], view.responseTime);
  SetText(c[ocFctTransfert], view.transfer);
  // The middle point's texts, Quad text and labels appear only for a double slope.
  for (size_t col : {ocEtendueMesureCass, ocEtendueSortieCass, ocLEtendueMesureCass, ocLEtendueSortieCass,
                     ocEtendueMesureCassQuad})
    c[col]->setVisible(view.doubleSlope);
  c[ocEtendueMesureMinQuad]->setVisible(true);
  c[ocEtendueMesureMaxQuad]->setVisible(true);
  const size_t measures[3] = {ocEtendueMesureMin, ocEtendueMesureCass, ocEtendueMesureMax};
  const size_t words[3] = {ocEtendueMesureMinQuad, ocEtendueMesureCassQuad, ocEtendueMesureMaxQuad};
  const size_t outputs[3] = {ocEtendueSortieMin, ocEtendueSortieCass, ocEtendueSortieMax};
  for (size_t i = 0; i < 3; ++i) {
    SetText(c[measures[i]], view.measure[i]);
    SetText(c[words[i]], view.measureWord[i]);
    SetText(c[outputs[i]], view.output[i]);
  }
  auto* classText = static_cast<TStaticText*>(c[ocClasse]);
  auto* upperText = static_cast<TStaticText*>(c[ocClasseH]);
  upperText->setVisible(view.doubleSlope);
  SetText(classText, view.classText);
  classText->SetColor(view.classOut ? kOutOfClassColor : QColor());
  // For a single slope the upper text keeps its old content, but it stays hidden.
  if (view.doubleSlope) {
    SetText(upperText, view.upperClassText);
    upperText->SetColor(view.upperClassOut ? kOutOfClassColor : QColor());
  }
  SetText(c[ocDepassMin], view.overrunMin);
  SetText(c[ocDepassMax], view.overrunMax);
}

}  // namespace ovr
