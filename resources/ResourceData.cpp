/*
 * Wraps the linked-in string table bytes and their linked size in a string_view, without copying
 * them.
 */
#include "resources/ResourceData.h"

#include <cstddef>

extern const unsigned char ovr_string_table_source[];
extern const std::size_t ovr_string_table_source_size;

namespace ovr {

std::string_view StringTableSource() {
  return {reinterpret_cast<const char*>(ovr_string_table_source), ovr_string_table_source_size};
}

}  // namespace ovr
