#include "runner/StateDump.h"

#include "platform/store/IntStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/vehicle/VehicleController.h"
#include "runner/JsonFieldWriter.h"

namespace runner {

namespace {

// The entries come sorted and unique, so they are appended as they are: looking each key up
// in the ordered object first made a dump slow with the square of the keys.
Json DumpStore(engine::Engine& engine) {
  Json store = Json::object();
  auto& fields = store.get_ref<Json::object_t&>();
  const auto entries = engine.Prefs().Store().Entries();
  fields.reserve(entries.size());
  for (const auto& [key, value] : entries) fields.emplace_back(key, value);
  return store;
}

void AddComponent(Json& components, std::string_view className, Json fields) {
  std::string key(className);
  if (!components.contains(key)) {
    components[key] = std::move(fields);
    return;
  }
  Json& slot = components[key];
  // A second instance turns the entry into a list; a component's own fields are an object.
  if (!slot.is_array()) slot = Json::array({std::move(slot)});
  slot.push_back(std::move(fields));
}

Json DumpComponents(engine::Engine& engine) {
  Json components = Json::object();
  JsonFieldWriter writer;
  engine.Tree().VisitRunning([&](engine::Object& object) {
    for (const auto& component : object.Components()) {
      // The vehicle being driven shows where it is and how fast it goes, beside the game's own.
      const bool dumped =
          component->IsGameComponent() || dynamic_cast<const engine::VehicleController*>(component.get());
      if (!component->Running() || !dumped) continue;
      component->Describe(writer);
      AddComponent(components, component->ClassName(), writer.Take());
    }
    return true;
  });
  return components;
}

}  // namespace

Json DumpState(engine::Engine& engine) {
  return Json{{"scene", engine.Tree().ActiveSceneName()},
              {"time_scale", TidyNumber(engine.Schedule().TimeScale())},
              {"volume", TidyNumber(engine.ListenerVolume())},
              {"store", DumpStore(engine)},
              {"components", DumpComponents(engine)}};
}

}  // namespace runner
