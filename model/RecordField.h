#pragma once
// The one rule of every configuration setter: assign, and raise the record's modified flag on a real change.

namespace ovr {

template <class T>
void AssignField(T& field, const T& value, bool& modified) {
  if (!(field == value)) {
    field = value;
    modified = true;
  }
}

}  // namespace ovr
