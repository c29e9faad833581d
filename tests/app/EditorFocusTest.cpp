// The editor field that gets the focus for the text double-clicked in the main window's display.
#include <gtest/gtest.h>

#include "app/EditorFocus.h"

namespace ovr {
namespace {

// ChannelEditorControl maps a channel text, named with a suffix from V1 to V4 and an optional H
// for the second class, to the editor field that takes focus; unknown texts, channel V5, group
// boxes and "" all map to "".
TEST(EditorFocus, ChannelTextsOfEveryGroupAndTheSecondClass) {
  const std::pair<const char*, const char*> cases[] = {
      {"STEtendueSortieMaxV3", "CSEFMaxOut"},       {"STClasseV1", "CBClasse"},
      {"STClasseV4H", "CBClasse"},                  {"STEtendueMesureCassQuadV2", "CBEtendueMesureCassQuad"},
      {"STDepassMinV1", "cseDepassementMin"},       {"STGrandeurV2", "CBGrandeur"},
      {"STTpsReponseV1", ""},                       {"GBVoieV1", ""},
      {"STEtendueSortieMaxV5", ""},                 {"", ""},
  };
  for (const auto& [sender, control] : cases)
    EXPECT_EQ(ChannelEditorControl(sender, false), control) << sender;
  // With the second argument true, the quantity list CBGrandeur takes the focus instead, even for
  // a sender that is not a channel text.
  EXPECT_EQ(ChannelEditorControl("STEtendueSortieMaxV3", true), "CBGrandeur") << "no quantity yet";
  EXPECT_EQ(ChannelEditorControl("ActionProdConfOut1", true), "CBGrandeur");
}

// The communication, metrology and description texts each have their own map; labels such as
// LTPPrim and group boxes map to "".
TEST(EditorFocus, OtherEditors) {
  EXPECT_EQ(CommEditorControl("STTpsReponse485"), "CSETpsReponse485");
  EXPECT_EQ(CommEditorControl("STEthernetPort"), "CSEEthernetPort");
  EXPECT_EQ(CommEditorControl("GBCommRS485"), "");
  EXPECT_EQ(ParamEditorControl("ImageRacine3"), "CkBRc3");
  EXPECT_EQ(ParamEditorControl("STSchBranchement"), "CBSchBranchement");
  EXPECT_EQ(ParamEditorControl("LTPPrim"), "");
  EXPECT_EQ(DescEditorControl("STOutputType"), "CBOutputType");
  EXPECT_EQ(DescEditorControl("STNumeroAppareil"), "");
}

}  // namespace
}  // namespace ovr
