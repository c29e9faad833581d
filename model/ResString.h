#pragma once
// The string table: every text the program shows has an id; enumerated values of the configuration are carried
// as the id of the text that names them. Texts are Windows-1252.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "model/ItemList.h"
#include "platform/AnsiString.h"
#include "platform/Format.h"

namespace ovr {

using ResId = int32_t;

// The text of an id; an id without an entry gives "".
AnsiString LoadResString(ResId id);

// Replaces the built-in texts id by id with those of a language module (ids it lacks keep their text).
void ApplyLanguageTexts(const std::map<int32_t, AnsiString>& texts);
// Back to the built-in texts.
void RestoreBuiltInTexts();

// Completes the first "%i" of each argument i with ":" and its type letter (types[i], "S" text or "d" integer)
// and formats the text with the arguments. Any formatting error gives "Format error for Res Key:<id>".
AnsiString FormatResString(ResId id, const std::vector<char>& types, const std::vector<FormatArg>& args);
// The same with a type text per argument, for width and precision as well ("3.1F" makes "%1" into "%1:3.1F").
AnsiString FormatResString(ResId id, std::initializer_list<AnsiString> types, const std::vector<FormatArg>& args);

// Appends an item with the id's text and the id as object; returns its position.
int AddResStringObject(ItemList& items, ResId id);
// Position of the first item whose object is the id, or -1.
int IndexOfResId(const ItemList& items, ResId id);
// The id of the item at the position; 0 for a position outside the list (-1: nothing selected).
ResId ResIdAt(const ItemList& items, int position);

}  // namespace ovr
