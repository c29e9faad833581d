/*
 * Checks the string table shipped with the program and the parser that reads it. ParseStringTable
 * takes lines made of an id, a tab and a text, turns UTF-8 into the Windows-1252 code page and
 * undoes backslash escapes. It records one problem message per unusable line and keeps the good
 * lines. The tests over StringTableSource hold the real table to that format, to every id the
 * program names and to exact texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/ResString.h"
#include "model/StringTable.h"
#include "resources/ResourceData.h"

namespace ovr {
namespace {

// The table as the program reads it: every line understood, no id twice, every character in the code page.
TEST(StringTableSource, ParsesWithoutProblems) {
  // Each problem message becomes its own failure, so a broken line is reported by what the parser
  // said about it.
  const StringTable table = ParseStringTable(StringTableSource());
  for (const auto& p : table.problems) ADD_FAILURE() << p;
  EXPECT_FALSE(table.texts.empty());
}

struct IdRange {
  ResId first;
  ResId last;
};

// Every id that the catalogues, the result codes, the dialogs and the views name has a text.
TEST(StringTableSource, EveryNamedIdHasAText) {
  // Inclusive ranges of ids; every id inside must load a non-empty text.
  const IdRange ranges[] = {
      {1, 3},         {5, 5},         {10, 24},       {30, 31},       {40, 42},       {50, 53},
      {61, 68},       {70, 76},       {78, 80},       {95, 98},       {100, 103},     {110, 116},
      {120, 123},     {1000, 1019},   {1100, 1104},   {2000, 2005},   {2100, 2103},   {3001, 3053},
      {3100, 3153},   {3181, 3188},   {3300, 3303},   {3310, 3311},   {3321, 3323},   {3360, 3362},
      {3400, 3413},   {4001, 4006},   {4040, 4041},   {4050, 4052},   {4060, 4062},   {29997, 30037},
      {40000, 40004}, {50000, 50000}, {51000, 51000},
  };
  for (const auto& r : ranges)
    for (ResId id = r.first; id <= r.last; ++id) EXPECT_NE(LoadResString(id), "") << id;
  // Id 3320 is checked exactly because its whole text is one blank.
  EXPECT_EQ(LoadResString(3320), " ");
}

// The "none" ids without text, the empty home page and contact address, the About box lines.
TEST(StringTableSource, IdsThatReadAsEmpty) {
  for (ResId id : {4, 6, 7, 8, 9, 1099, 3180}) EXPECT_EQ(LoadResString(id), "") << id;
}

// An id with its expected text written in UTF-8, converted before comparing since the table loads
// code-page text.
struct Expected {
  ResId id;
  const char* utf8;
};

TEST(StringTableSource, Texts) {
  const Expected cases[] = {
      // catalogues
      {100, "50 Hz"},
      {102, "400 Hz"},
      {103, "50-60 Hz"},
      {1001, "MX01"},
      {1019, "MX19"},
      {1102, "+/- 20mA"},
      {2001, "Triphasé équilibré 3 fils"},
      {2005, "Biphasé"},
      {3001, "WD01"},
      {3053, "WD53"},
      {3100, "V1"},
      {3126, "Tan phi"},
      {3131, "phi 1 Fond. (rad)"},
      {3143, "I3 (signé)"},
      {3153, "Angle U31/U12 (deg)"},
      {3181, "V"},
      {3188, "deg"},
      {3300, "Linéaire"},
      {3302, "Double pente"},
      {3303, "Quad."},
      {3310, "Ind."},
      {3311, "Cap."},
      {3323, "G"},
      {3362, "cas"},
      {3400, "20ms"},
      {3413, "1000ms"},
      {4006, "115200"},
      {4040, "80-265 V AC/DC"},
      {4041, "19-58 V DC"},
      {4050, "Aucune"},
      {4061, "Impaire"},
      // result codes
      {29997, "Lecture en cours"},
      {29998, "Ecriture en cours"},
      {29999, "OK"},
      {30001, "Incompatilité avec les cartes options"},
      {30002, "Demande impossible, échange en cour. réessayez."},
      {30011, "Echec de communication"},
      {30012, "Défaut de crc"},
      {30028, "Délai d'attente de l'interrogation en cours dépassé"},
      {30030, "Annulation de la demande en cours"},
      {30036, "ModBus/Jbus erreur inconnue"},
      {30037, "Identifiant matériel incompatible"},
      // main window, editors, device transfers
      {1, "Ovrelset 2 %0"},
      {3, "démarrage du navigateur WEB impossible"},
      {10, "Vous devez relancer le programme pour prendre en compte la modification\r\nVoulez-vous sortir du programme ?"},
      {11, "Modification du mode d'éxécution"},
      {18, "Le rapport Primaire TP x Primaire TC x racinne(3) doit être toujours inférieur ou égale à 2 Gigas."},
      {19, "            pour l'étendue de mesure, il faut min%0<=max"},
      {22, "            L'étendue de mesure est hors classe."},
      {24, "Les voies suivantes hors classe a été réinitialisées :"},
      {31, "La configuration a été modifié et n'est pas enregistrée\r\n voulez vous l'enregistrer"},
      {40, "Attention"},
      {50, "L'identifiant matériel lu ne correspond pas avec celui actuellement utilisé.\r Voulez vous écraser la "
           "configuration PC ?"},
      {80, "La configuration locale a été modifiée sans mise à jour du produit.\rVoulez vous continuer ?"},
      {95, "Inconnu"},
      {98, "Optique"},
      {2101, "Tension Nominale"},
      {40004, "[Profil visualisateur]"},
      {50000, " : valeur hors limite corrigée !"},
      {51000, " (Ph-Ph)"},
      // live views
      {63, "Unité/Quadrant"},
      {66, "Schéma de branchement"},
      {67, "Date"},
      {71, "Générateur"},
      {74, "Aiguille"},
      {113, "V + I"},
      {116, "I + U"},
      {120, "0°"},
      {123, "270°"},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadResString(c.id), Utf8ToAnsi(c.utf8)) << c.id;
  // The same text checked as raw code-page bytes, without going through the conversion.
  EXPECT_EQ(LoadResString(120), "0\xB0");
}

TEST(ParseStringTable, ReadsIdsTextsCommentsAndEscapes) {
  // Lines starting with # are comments and blank lines are skipped, but # after the tab is text; a
  // trailing CR is dropped, inner and outer spaces kept, and an id without a text gets the empty
  // text.
  const StringTable t = ParseStringTable(
      "# comment\n"
      "\n"
      "1\tun\r\n"
      "2\t  deux  \n"
      "3\ta\\r\\nb\\tc\\\\d\n"
      "4\t\n"
      "5\n"
      "6\t# pas un commentaire\n"
      "7\tcaf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_TRUE(t.problems.empty());
  const std::map<int32_t, AnsiString> expected = {
      {1, "un"}, {2, "  deux  "}, {3, "a\r\nb\tc\\d"}, {4, ""}, {5, ""}, {6, "# pas un commentaire"},
      {7, "caf\xE9 \x80"}};
  EXPECT_EQ(t.texts, expected);
}

TEST(ParseStringTable, ReportsBadLinesAndKeepsTheRest) {
  // Each source holds exactly one bad line, and the texts of the other lines must still come
  // through.
  const struct {
    const char* source;
    std::map<int32_t, AnsiString> texts;
  } cases[] = {
      {"x1\tun\n2\tdeux", {{2, "deux"}}},
      {"1 un\n2\tdeux", {{2, "deux"}}},
      {"-1\tun", {}},
      {"99999999999\tgrand", {}},
      {"\tsans id", {}},
      {"1\tpremier\n1\tsecond", {{1, "premier"}}},
      {"1\ta\\qb", {{1, "a\\qb"}}},
      {"1\tfin\\", {{1, "fin\\"}}},
      {"1\tohm \xCE\xA9", {{1, "ohm ?"}}},
  };
  // A non-numeric, missing, negative or too large id and a space instead of the tab are refused; a
  // second id keeps its first text, an unknown or trailing escape stays as written and an
  // unmappable character becomes ?, each still counting as one problem.
  for (const auto& c : cases) {
    const StringTable t = ParseStringTable(c.source);
    EXPECT_EQ(t.texts, c.texts) << c.source;
    EXPECT_EQ(t.problems.size(), 1u) << c.source;
  }
}

}  // namespace
}  // namespace ovr
