/*
 * Names field kinds and looks up a component type's fields and handlers by name. index fills two
 * maps from name to position, and field and handlerIndex read them, so a lookup finds nothing
 * until index has run, and entries added afterwards stay unknown until it runs again.
 */
#include "engine/reflection.hpp"

namespace er {

const char* fieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int:
      return "integer";
    case FieldKind::IntList:
      return "integer list";
    case FieldKind::Float:
      return "number";
    case FieldKind::Text:
      return "text";
    case FieldKind::TextList:
      return "text list";
    case FieldKind::Object:
      return "object";
    case FieldKind::ObjectList:
      return "object list";
    case FieldKind::Picture:
      return "picture";
    case FieldKind::PictureList:
      return "picture list";
    case FieldKind::Clip:
      return "clip";
    case FieldKind::Button:
      return "button";
  }
  return "?";
}

void ComponentType::index() {
  fieldIndex_.clear();
  handlerIndex_.clear();
  // Positions, unlike pointers, stay right when the type is moved. emplace keeps the first of two
  // equal names.
  for (int i = 0; i < static_cast<int>(fields.size()); ++i) fieldIndex_.emplace(fields[i].name, i);
  for (int i = 0; i < static_cast<int>(handlers.size()); ++i)
    handlerIndex_.emplace(handlers[i].name, i);
}

const FieldInfo* ComponentType::field(std::string_view fieldName) const {
  auto it = fieldIndex_.find(std::string(fieldName));
  return it == fieldIndex_.end() ? nullptr : &fields[it->second];
}

int ComponentType::handlerIndex(std::string_view handlerName) const {
  auto it = handlerIndex_.find(std::string(handlerName));
  return it == handlerIndex_.end() ? -1 : it->second;
}

}  // namespace er
