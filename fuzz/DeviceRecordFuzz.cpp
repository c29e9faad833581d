// Fuzz target of the decoding of the device's register images into the configuration records, as the main
// window's read does it. The input is the register images, high byte first: identification (26 words),
// frequency limitation (1), option cards (6), metrology (12), RS485 (6), Ethernet (7) and the four output
// channels (24 each); a last byte chooses French or English number formats. Checks:
// - every coded field of the records is one of its catalogue's values, the identification texts are the
//   device's, and a channel's range prefixes are 0 to 3 (a quantity with a quadrant keeps the device's word);
// - the texts of the main window (ranges, accuracy classes) can be made from what was read;
// - the configuration saved to a file and opened again is the same;
// - the RS485 and Ethernet commands built from the records give back the device's values.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "comm/ConfigRegisterMaps.h"
#include "comm/DeviceRecordMapping.h"
#include "comm/RegisterMapWords.h"
#include "comm/TBaseRegisterMap.h"
#include "comm/WriteCommands.h"
#include "model/CatalogueIds.h"
#include "model/ConfigFileIo.h"
#include "model/DeviceModels.h"
#include "model/Quantities.h"
#include "model/TStrCfgIhm.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "platform/Paths.h"
#include "tests/common/TestEnv.h"

namespace {

using ovr::fuzz::Check;

// Inclusive at both ends.
bool Within(int32_t v, int32_t first, int32_t last) { return v >= first && v <= last; }

// The block sizes add up to 154 words, so an input needs at least 308 bytes.
constexpr size_t kWords = 26 + 1 + 6 + 12 + 6 + 7 + 4 * 24;

// One decoded image per register block, in the order the input lays them out.
struct Images {
  ovr::TBaseRegisterMap ident;
  ovr::TFreqLimitRegisterMap limit;
  ovr::TCarteRegisterMap cards;
  ovr::TParamRegisterMap param;
  ovr::TRS485RegisterMap rs485;
  ovr::TEthernetRegisterMap ethernet;
  std::array<ovr::TVoieRegisterMap, 4> voie;
};

Images Decode(const std::array<uint16_t, kWords>& w) {
  Images m;
  size_t at = 0;
  // Each block is decoded at the running offset, marked Valid as if read from the device, and the
  // offset advances by the block's WordCount. The calls below must follow the order of kWords'
  // terms.
  auto next = [&](auto& map, size_t n) {
    map.Decode(w.data() + at);
    map.Valid = true;
    at += n;
  };
  next(m.ident, ovr::TBaseRegisterMap::WordCount);
  next(m.limit, ovr::TFreqLimitRegisterMap::WordCount);
  next(m.cards, ovr::TCarteRegisterMap::WordCount);
  next(m.param, ovr::TParamRegisterMap::WordCount);
  next(m.rs485, ovr::TRS485RegisterMap::WordCount);
  next(m.ethernet, ovr::TEthernetRegisterMap::WordCount);
  for (size_t i = 0; i < m.voie.size(); ++i) {
    m.voie[i].Channel = static_cast<int>(i);
    next(m.voie[i], ovr::TVoieRegisterMap::WordCount);
  }
  return m;
}

// Only channels listed in applied are checked; the others still hold the record's defaults.
void CheckCatalogues(const ovr::TStrCfgIhm& c, const Images& m, const std::array<bool, 4>& applied) {
  const ovr::TStrDescription& d = c.Description;
  Check(Within(d.Model(), ovr::kModelFirst, ovr::kModelLast));
  Check(d.NumeroAppareil() == m.ident.SerialNumber && d.NumeroAppareil().size() <= 10);
  // The serial text must equal the decoded one, hold at most 10 characters and carry no NUL
  // padding.
  Check(d.NumeroAppareil().find('\0') == std::string::npos);
  Check(d.VersionFirmware() == ovr::FormatVersionWord(m.ident.FirmwareVersion));
  Check(d.CarteAlim() == ovr::kIdUnknown || Within(d.CarteAlim(), 4040, 4041));
  Check(Within(d.LimitationFreqReseau(), 0, 3));
  Check(d.OutputType() == ovr::kOutputRangeNone || Within(d.OutputType(), ovr::kOutputRange1mA, ovr::kOutputRange10V));
  const ovr::TStrParam& p = c.Param;
  Check(Within(p.FrqReseau(), 100, 102));
  Check(p.SchBranchement() == ovr::kIdUnknown || Within(p.SchBranchement(), ovr::kDiagramFirst, ovr::kDiagramLast));
  Check(Within(p.TypeCablage(), ovr::kNetworkMono, ovr::kNetworkTwoPhase));
  Check(Within(c.Comm.TypeComm(), 4050, 4052));
  Check(Within(c.Comm.RS485.Vitesse(), 4001, 4006));
  Check(Within(c.Comm.RS485.Parite(), 4060, 4062));
  for (int i = 0; i < 4; ++i) {
    if (!applied[static_cast<size_t>(i)]) continue;
    const ovr::TStrVoieX& v = *c.GetVoie(i);
    Check(v.Grandeur() == ovr::kIdUnknown || Within(v.Grandeur(), ovr::kQuantityFirst, ovr::kQuantityLast));
    Check(Within(v.FctTransfert(), ovr::kTransferLinear, ovr::kTransferDoubleSlope));
    Check(Within(v.TpsReponse(), 3400, 3413));
    // All six range values must be finite even when the register bits spell NaN or infinity.
    for (float f : {v.EtendueMesureMin(), v.EtendueMesureCass(), v.EtendueMesureMax(), v.EtendueSortieMin(),
                    v.EtendueSortieCass(), v.EtendueSortieMax()})
      Check(std::isfinite(f));
    const ovr::TVoieRegisterMap& map = m.voie[static_cast<size_t>(i)];
    const bool quadrant = ovr::GetQuantityKind(v.Grandeur()).PowerFactorLike;
    // For a PowerFactorLike quantity, each prefix word must keep the device's raw word; the int32
    // cast compares the same bits. Any other quantity must hold a prefix from 0 to 3.
    const int32_t words[] = {v.EtendueMesureMinQuad(), v.EtendueMesureCassQuad(), v.EtendueMesureMaxQuad()};
    const uint32_t device[] = {map.RangeMinWord, map.RangeKneeWord, map.RangeMaxWord};
    for (size_t k = 0; k < 3; ++k)
      Check(quadrant ? words[k] == static_cast<int32_t>(device[k]) : Within(words[k], 0, 3));
  }
}

// The records' fields that a configuration file keeps.
bool Same(const ovr::TStrCfgIhm& a, const ovr::TStrCfgIhm& b) {
  const auto& pa = a.Param;
  const auto& pb = b.Param;
  // Float fields are compared exactly, so saving and loading must give back the same floats under
  // both English and French number formats.
  bool same = pa.TypeCablage() == pb.TypeCablage() && pa.TPPrimaire() == pb.TPPrimaire() &&
              pa.TPSecondaire() == pb.TPSecondaire() && pa.TCPrimaire() == pb.TCPrimaire() &&
              pa.TCSecondaire() == pb.TCSecondaire() && pa.FrqReseau() == pb.FrqReseau() &&
              pa.SchBranchement() == pb.SchBranchement() && pa.FlagRc3() == pb.FlagRc3();
  const auto& da = a.Description;
  const auto& db = b.Description;
  same = same && da.Model() == db.Model() && da.NumeroAppareil() == db.NumeroAppareil() &&
         da.VersionFirmware() == db.VersionFirmware() && da.CarteAlim() == db.CarteAlim() &&
         da.LimitationFreqReseau() == db.LimitationFreqReseau() && da.OutputType() == db.OutputType();
  const auto& ra = a.Comm.RS485;
  const auto& rb = b.Comm.RS485;
  const auto& ea = a.Comm.Ethernet;
  const auto& eb = b.Comm.Ethernet;
  same = same && a.Comm.TypeComm() == b.Comm.TypeComm() && ra.Adresse() == rb.Adresse() &&
         ra.Vitesse() == rb.Vitesse() && ra.Parite() == rb.Parite() && ra.NumbStopBit() == rb.NumbStopBit() &&
         ra.TpsReponse() == rb.TpsReponse() && ea.AdrIP() == eb.AdrIP() && ea.Masque() == eb.Masque() &&
         ea.AdrPass() == eb.AdrPass() && ea.PortEcoute() == eb.PortEcoute();
  for (int i = 0; i < 4; ++i) {
    const ovr::TStrVoieX& va = *a.GetVoie(i);
    const ovr::TStrVoieX& vb = *b.GetVoie(i);
    same = same && va.Grandeur() == vb.Grandeur() && va.TpsReponse() == vb.TpsReponse() &&
           va.FctTransfert() == vb.FctTransfert() && va.EtendueMesureMin() == vb.EtendueMesureMin() &&
           va.EtendueMesureMinQuad() == vb.EtendueMesureMinQuad() && va.EtendueMesureCass() == vb.EtendueMesureCass() &&
           va.EtendueMesureCassQuad() == vb.EtendueMesureCassQuad() && va.EtendueMesureMax() == vb.EtendueMesureMax() &&
           va.EtendueMesureMaxQuad() == vb.EtendueMesureMaxQuad() && va.EtendueSortieMin() == vb.EtendueSortieMin() &&
           va.EtendueSortieCass() == vb.EtendueSortieCass() && va.EtendueSortieMax() == vb.EtendueSortieMax() &&
           va.DepassementMin() == vb.DepassementMin() && va.DepassementMax() == vb.DepassementMax();
  }
  return same;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Runs once per process, before any input.
  ovr::test::PrepareTestEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Inputs shorter than the images are skipped. The byte after them, when present, picks French if
  // odd; without it English is used.
  if (size < 2 * kWords) return 0;
  ovr::SetFormatSettings(size > 2 * kWords && data[2 * kWords] % 2 ? ovr::FormatSettings::French()
                                                                    : ovr::FormatSettings::English());
  std::array<uint16_t, kWords> words{};
  // Each word is taken high byte first: the bytes 0x12, 0x34 give 0x1234.
  for (size_t i = 0; i < kWords; ++i) words[i] = static_cast<uint16_t>((data[2 * i] << 8) | data[2 * i + 1]);
  const Images m = Decode(words);

  // The read of the main window, for a device of a known model.
  const ovr::ModelId model = ovr::ModelCodeToId(m.ident.ModelCode);
  // Model codes that map to no model end the run here.
  if (model == ovr::kIdUnknown) return 0;
  ovr::TStrCfgIhm config;
  ovr::ApplyIdentification(m.ident, model, config.Description);
  ovr::ApplyCards(m.cards, config);
  ovr::ApplyFreqLimit(m.limit, config.Description);
  ovr::ApplyMetrology(m.param, config.Param);
  // The communication card comes from the model, not from the card images. Only the matching RS485
  // or Ethernet image is applied, and the other record keeps its defaults.
  config.Comm.SetTypeComm(ovr::CommCardOfKind(ovr::GetModelCommCard(model)));
  if (config.Comm.TypeComm() == ovr::kCommCardRS485) ovr::ApplyRS485(m.rs485, config.Comm.RS485);
  if (config.Comm.TypeComm() == ovr::kCommCardEthernet) ovr::ApplyEthernet(m.ethernet, config.Comm.Ethernet);
  std::array<bool, 4> applied{};
  // The loop is bounded by both the model's output count and the record's channel count, so a
  // larger output count cannot index past the four images.
  for (int i = 0; i < config.Description.GetOutputCount() && i < ovr::TStrCfgIhm::kChannelCount; ++i) {
    const ovr::TVoieRegisterMap& map = m.voie[static_cast<size_t>(i)];
    if (!ovr::IsVoieReadable(map)) break;  // refused like a malformed reply: the read ends there
    ovr::ApplyVoie(map, config.Param.FrqReseau(), *config.GetVoie(i));
    // applied marks only the channels read before the first refusal: if channel 1 is unreadable,
    // channels 1 to 3 stay false even when channel 2 is readable.
    applied[static_cast<size_t>(i)] = true;
  }
  CheckCatalogues(config, m, applied);

  // What the main window shows of the channels.
  const ovr::TStrParam& p = config.Param;
  for (int i = 0; i < 4; ++i) {
    if (!applied[static_cast<size_t>(i)]) continue;
    const ovr::TStrVoieX& v = *config.GetVoie(i);
    // Results are discarded; the formatting and class calls are run for any failure they raise.
    v.FormatMeasuringRange();
    v.FormatOutputRange(config.Description.OutputType());
    // The range class is computed for spans 16 and 20, the slope classes only for 16.
    for (double span : {16.0, 20.0})
      v.ClassOfRange(p.SchBranchement(), p.TCPrimaire(), p.TPSecondaire(), p.TPPrimaire(), p.FrqReseau(), span);
    v.ClassOfLowerSlope(p.SchBranchement(), p.TCPrimaire(), p.TPSecondaire(), p.TPPrimaire(), p.FrqReseau(), 16.0);
    v.ClassOfUpperSlope(p.SchBranchement(), p.TCPrimaire(), p.TPSecondaire(), p.TPPrimaire(), p.FrqReseau(), 16.0);
  }

  // Saved and opened again.
  const std::string path = ovr::AppFolder() + "/read.ovx";
  {
    // Each store lives in its own block, so the load uses a fresh store and takes nothing from the
    // save.
    ovr::ConfigFileStore file;
    file.xml.SetFileName(path);
    ovr::SaveConfigFile(file, config);
  }
  ovr::TStrCfgIhm reopened;
  {
    ovr::ConfigFileStore file;
    ovr::LoadConfigFile(file, path, reopened);
  }
  // All four channels are compared, including unapplied ones, which hold defaults in both records.
  Check(Same(config, reopened));

  // Writing back what was read.
  const ovr::TStrCommRS485& rs = config.Comm.RS485;
  // The command is built even without an RS485 card. It is checked only when the card is RS485 and
  // the parity and stop-bit codes are at most 2 and 1.
  const ovr::CommandWords r = ovr::RS485Command(rs.Adresse(), ovr::BaudIdToDiv100(rs.Vitesse()), rs.Parite(),
                                                rs.NumbStopBit(), rs.TpsReponse());
  if (config.Comm.TypeComm() == ovr::kCommCardRS485 && m.rs485.ParityCode <= 2 && m.rs485.StopBitsCode <= 1) {
    Check(r.Result == 0 && r.Words.size() == 6);
    // Words 1, 3, 4 and 5 must equal address, parity, stop bits and delay; word 0 and the baud
    // word 2 are not compared.
    Check(r.Words[1] == m.rs485.Address && r.Words[3] == m.rs485.ParityCode && r.Words[4] == m.rs485.StopBitsCode &&
          r.Words[5] == m.rs485.ResponseDelay);
  }
  const ovr::TStrCommEthernet& e = config.Comm.Ethernet;
  const ovr::CommandWords c = ovr::EthernetCommand(e.AdrIP(), e.AdrPass(), e.Masque(), e.PortEcoute());
  if (config.Comm.TypeComm() == ovr::kCommCardEthernet) {
    Check(c.Result == 0 && c.Words.size() == 8);
    // Each double word spans two words from its index: IP at 1, AdrPass against the image's
    // Gateway at 3, mask at 5, then the port at word 7.
    Check(ovr::DWordAt(c.Words.data(), 1) == m.ethernet.IpAddress && ovr::DWordAt(c.Words.data(), 3) == m.ethernet.Gateway &&
          ovr::DWordAt(c.Words.data(), 5) == m.ethernet.SubnetMask && c.Words[7] == m.ethernet.Port);
  }
  // Always returns 0; failures are reported only through Check.
  return 0;
}
