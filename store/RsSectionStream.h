#pragma once
// Section streams of the settings store: a section's subtree (its child sections, recursively, and its keys)
// as a binary stream, and back. Renaming a section and enciphering one go through them.
//
// Format of one section (little-endian): u32 child count, u32 key count; then per child, in table order, a
// u8 name length, the name and the child's own section stream; then per key, in table order, a u8 name
// length, the name, the u16 key type and the value: text and byte string as u32 length and bytes; integer,
// boolean and pointer 4 bytes; float, currency, date-time and 64-bit integer 8 bytes; point x then y, 4 bytes
// each; nothing for ktNone. Key options are not kept.
//
// A pointer keeps only its low 32 bits: an address has no meaning outside the process anyway.
#include "platform/AnsiString.h"
#include "store/RsStream.h"

namespace ovr {

class TrsStorage;

// Longest section or key name a section stream holds.
constexpr size_t kSectionStreamMaxName = 255;

// Writes the subtree of the section of `path` (the root for an empty path; relative paths start at the
// current section) to `stream`. A path that is not found writes nothing. A name longer than 255 bytes or a
// key of a type the format has no value layout for raises TrsException before anything is written.
void SectionSaveToStream(TrsStorage& storage, const AnsiString& path, TrsStream& stream);

// Makes the section of `path` (taken from the root, as SetRootSection takes it; the root for an empty path)
// exist and empties it; then, when `stream` has bytes left after its position, reads one section stream into
// it. The previous RootSection is current again afterwards.
//
// The stream is checked whole before anything changes: counts and lengths that run past its end, unknown key
// types, empty names, names holding a separator and names given twice within one section raise
// TrsException, and the store is left as it was. An invalid path (an empty component) changes nothing.
void SectionLoadFromStream(TrsStorage& storage, const AnsiString& path, TrsStream& stream);

}  // namespace ovr
