#pragma once
// Renaming keys and whole sections of the settings store.
#include "platform/AnsiString.h"

namespace ovr {

class TrsStorage;

// Moves the key of `oldPath` to `newPath` (created with its sections when missing): the new key takes the old
// key's options, type and value, replacing what it held, and the old key is deleted. Nothing changes (and
// nothing is created) when the old key is missing, when either path is invalid, or when both paths designate
// the same key.
void KeyRename(TrsStorage& storage, const AnsiString& oldPath, const AnsiString& newPath);

// Moves the subtree of the section of `oldPath` to the section of `newPath` (created when missing; an existing
// one is emptied first), through a section stream, then deletes the old section. Key options are not carried
// over and the moved sections get new ids. Client notifications are suspended meanwhile. Nothing changes when
// the old section is missing, when the new path is invalid, or when the new section would be the old one or
// lie inside it. A subtree that a section stream cannot hold raises TrsException and changes nothing.
void SectionRename(TrsStorage& storage, const AnsiString& oldPath, const AnsiString& newPath);

}  // namespace ovr
