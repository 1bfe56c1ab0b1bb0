/*
 * Builds keys from the shared table's entries and finds them by exact name, so "esc" in small
 * letters gives none.
 */
#include "console/keys.hpp"

namespace trident {

Key key_of(const NamedKey& named) {
  if (named.code != 0) return Key(1, named.code);
  return Key{'\0', named.scan_code};
}

std::optional<Key> key_named(std::string_view name) {
  for (const NamedKey& named : named_keys) {
    if (named.name == name) return key_of(named);
  }
  return std::nullopt;
}

}  // namespace trident
