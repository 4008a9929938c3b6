#pragma once
// Dump helpers for fields that name a component: they show as whether its object runs.

#include <string_view>
#include <vector>

#include "platform/core/FieldWriter.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace game {

template <class T>
const engine::Object* ObjectOf(const engine::Handle<T>& component) {
  const T* target = component.Get();
  return target ? &target->GetObject() : nullptr;
}

template <class T>
void DescribeRef(engine::FieldWriter& out, std::string_view name, const engine::Handle<T>& component) {
  out.ObjectRef(name, ObjectOf(component));
}

template <class T>
void DescribeRefs(engine::FieldWriter& out, std::string_view name, const std::vector<engine::Handle<T>>& components) {
  out.BeginList(name);
  for (const auto& component : components) out.ObjectRef("", ObjectOf(component));
  out.EndList();
}

}  // namespace game
