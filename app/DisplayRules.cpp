/*
 * Turns the configuration records into the texts and flags that the main window's display shows.
 * BodyLayoutOf picks the groups from the model, and RatioLinesOf picks the transformer lines from
 * a diagram's input kind. Each TextsOf function formats one record. ViewOfChannel combines a
 * channel with the metrology parameters to compute its class. Texts come from the resource table
 * through LoadResString, and numbers through FormatFloat and IntToStr.
 */
#include "app/DisplayRules.h"

#include "model/OutputEditorRules.h"
#include "model/OutputValues.h"
#include "model/Quantities.h"
#include "model/ResString.h"
#include "model/TStrComm.h"
#include "model/TStrDescription.h"
#include "model/TStrParam.h"
#include "model/TStrVoieX.h"
#include "platform/NumberText.h"

namespace ovr {

namespace {

constexpr ResId kTextVtSecondary = 2100;   // "TP Secondaire"
constexpr ResId kTextNominalVoltage = 2101;  // "Tension Nominale"
constexpr ResId kTextVtPrimary = 2102;     // "TP Primaire"
constexpr ResId kTextPhaseToPhase = 51000;  // " (Ph-Ph)"
constexpr ResId kTextMeasureCaption = 12;  // "Etendue de mesure (%0)"
constexpr ResId kTextOutputCaption = 13;   // "Etendue de sortie (%0)"

// Two decimals with at least one whole digit, e.g. 0.5 shows as "0.50".
AnsiString ClassText(double value) { return FormatFloat("##0.00", value); }

// "Ind." for 0, "Cap." for 1; a word from a damaged file names no text.
ResId QuadrantTextId(int32_t word) {
  return word == 0 ? kTextInductive : word == 1 ? kTextCapacitive : kIdEmptyText;
}

}  // namespace

BodyLayout BodyLayoutOf(ModelId model) {
  BodyLayout layout;
  // An unknown or zero model leaves every group hidden and no channels.
  if (model == kIdUnknown || model == 0) return layout;
  layout.metrology = true;
  layout.channels = GetModelOutputCount(model);
  layout.card = GetModelCommCard(model);
  return layout;
}

CommCardId CommCardTextId(CommCardKind card) {
  switch (card) {
    case CardKindRS485: return kCommCardRS485;
    case CardKindEthernet: return kCommCardEthernet;
    default: return kCommCardNone;
  }
}

RatioLines RatioLinesOf(InputKind kind, NetworkTypeId network) {
  RatioLines lines;
  // There is a VT primary only where a transformer feeds the voltage inputs, a VT secondary
  // everywhere except on current-only inputs, and a CT only where there are current inputs.
  lines.vtPrimary = kind == InputVtAndCurrent || kind == InputVtVoltage;
  lines.vtSecondary = kind != InputCurrentOnly;
  lines.ct = kind == InputVtAndCurrent || kind == InputCurrentOnly || kind == InputDirectAndCurrent;
  const bool direct = kind == InputDirectVoltage || kind == InputDirectAndCurrent;
  lines.vtSecondaryLabel = LoadResString(direct ? kTextNominalVoltage : kTextVtSecondary);
  lines.vtPrimaryLabel = LoadResString(kTextVtPrimary);
  // The three-phase types form one consecutive id range, so a single range test catches all of
  // them.
  if (network >= kNetworkBalanced3Wire && network <= kNetworkUnbalanced4Wire) {
    lines.vtSecondaryLabel += LoadResString(kTextPhaseToPhase);
    lines.vtPrimaryLabel += LoadResString(kTextPhaseToPhase);
  }
  return lines;
}

AnsiString RatioText(int32_t value) { return FormatFloat("###,###,###,##0", value); }

DescriptionTexts TextsOfDescription(const TStrDescription& d) {
  DescriptionTexts t;
  t.model = LoadResString(d.Model());
  t.number = d.NumeroAppareil();
  const PowerSupplyId supply = d.CarteAlim();
  // Only the two known supplies name a text; any other id leaves the supply empty.
  t.supply = (supply == kSupplyAcDc || supply == kSupplyDc) ? LoadResString(supply) : AnsiString();
  t.firmware = d.VersionFirmware();
  t.outputType = LoadResString(d.OutputType());
  t.outputCount = IntToStr(GetModelOutputCount(d.Model()));
  return t;
}

AnsiString PrintJobTitle(const TStrDescription& d) {
  AnsiString title = LoadResString(d.Model());
  // With no device number, the title is the model's text alone, with no trailing blank.
  if (!d.NumeroAppareil().empty()) title += " " + d.NumeroAppareil();
  return title;
}

MetrologyTexts TextsOfMetrology(const TStrParam& p) {
  MetrologyTexts t;
  t.network = LoadResString(p.TypeCablage());
  t.vtPrimary = RatioText(p.TPPrimaire());
  t.vtSecondary = RatioText(p.TPSecondaire());
  t.ctPrimary = RatioText(p.TCPrimaire());
  t.ctSecondary = RatioText(p.TCSecondaire());
  t.frequency = LoadResString(p.FrqReseau());
  t.diagram = LoadResString(p.SchBranchement());
  return t;
}

Rs485Texts TextsOfRs485(const TStrCommRS485& r) {
  return {IntToStr(r.Adresse()), LoadResString(r.Vitesse()), LoadResString(r.Parite()),
          IntToStr(int64_t{r.NumbStopBit()} + 1), IntToStr(r.TpsReponse())};
}

EthernetTexts TextsOfEthernet(const TStrCommEthernet& e) {
  return {e.AdrIP(), e.Masque(), e.AdrPass(), IntToStr(e.PortEcoute())};
}

ChannelView ViewOfChannel(const TStrVoieX& c, const TStrParam& p, OutputRangeId outputType) {
  ChannelView v;
  const QuantityId q = c.Grandeur();
  v.fault = c.CardFault();
  // Each caption fills its %0 with a unit: the quantity's unit for the measure, the output range's
  // unit for the output.
  v.measureCaption = FormatResString(kTextMeasureCaption, {'S'}, {LoadResString(GetQuantityUnitId(q))});
  v.outputCaption = FormatResString(kTextOutputCaption, {'S'}, {GetOutputUnitText(outputType)});
  v.quantity = LoadResString(q);
  v.responseTime = LoadResString(c.TpsReponse());
  v.transfer = LoadResString(c.FctTransfert());
  v.doubleSlope = c.FctTransfert() == kTransferDoubleSlope;

  // Each point pairs its value with a word. The word also picks the number format, and it is shown
  // as a quadrant for power-factor-like quantities, otherwise as a prefix.
  const std::array<float, 3> points{c.EtendueMesureMin(), c.EtendueMesureCass(), c.EtendueMesureMax()};
  const std::array<int32_t, 3> words{c.EtendueMesureMinQuad(), c.EtendueMesureCassQuad(), c.EtendueMesureMaxQuad()};
  const std::array<float, 3> outputs{c.EtendueSortieMin(), c.EtendueSortieCass(), c.EtendueSortieMax()};
  const bool quadrant = GetQuantityKind(q).PowerFactorLike;
  for (size_t i = 0; i < 3; ++i) {
    v.measure[i] = FormatFloat(GetQuantityFormatFixed(q, words[i]), points[i]);
    // A quadrant word other than 0 or 1 shows the empty text rather than a wrong one.
    v.measureWord[i] = LoadResString(quadrant ? QuadrantTextId(words[i]) : PrefixTextId(words[i]));
    v.output[i] = FormatFloat("###,###,###,##0.000", outputs[i]);
  }

  // The output range's reference span enters every class computation.
  const double span = GetOutputScale(outputType).referenceSpan;
  // One lambda passes the same metrology arguments to whichever class method is chosen, so both
  // branches call with identical arguments.
  const auto args = [&](auto method) {
    return (c.*method)(p.SchBranchement(), p.TCPrimaire(), p.TPSecondaire(), p.TPPrimaire(), p.FrqReseau(), span);
  };
  // A double slope gets a class per slope. The lower one goes into classValue, so the text and
  // flag below serve both cases.
  if (v.doubleSlope) {
    v.classValue = args(&TStrVoieX::ClassOfLowerSlope);
    v.upperClassValue = args(&TStrVoieX::ClassOfUpperSlope);
    v.upperClassText = ClassText(v.upperClassValue);
    v.upperClassOut = v.upperClassValue >= kOutOfClass;
  } else {
    v.classValue = args(&TStrVoieX::ClassOfRange);
  }
  v.classText = ClassText(v.classValue);
  // Example: a class of 99.00 or more is flagged out of class.
  v.classOut = v.classValue >= kOutOfClass;
  v.overrunMin = IntToStr(c.DepassementMin());
  v.overrunMax = IntToStr(c.DepassementMax());
  return v;
}

}  // namespace ovr
