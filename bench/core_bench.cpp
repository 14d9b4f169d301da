// Frame cost of the engine core, template spawning and finding by tag.
#include "bf/core/assets.h"
#include "bf/core/world.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public bf::Component {
 public:
  float speed = 1.f;
  bf::ObjectRef target;
  float angle = 0.f;
  void OnUpdate() override { angle += speed * 0.016f; }
  void Fields(bf::FieldVisitor& v) override {
    v("speed", speed);
    v("target", target);
  }
};

void RegisterOnce() {
  // The library may call a benchmark function several times while it settles the iteration count;
  // the static's initialiser still registers the class only once.
  static bool done = [] {
    bf::ClassRegistry::Get().Register<Spinner>("Spinner");
    return true;
  }();
  (void)done;
}

void BM_FrameWith10000Components(benchmark::State& state) {
  RegisterOnce();
  bf::World world;
  for (int i = 0; i < 10000; ++i) world.CreateObject("o").AddComponent<Spinner>();
  world.Frame(1.f / 60);  // starts
  for (auto _ : state) world.Frame(1.f / 60);
  // Counts one item per component per frame, so the reported rate is component updates a second
  // rather than frames.
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWith10000Components)->Unit(benchmark::kMicrosecond);

void BM_Spawn100ObjectTemplate(benchmark::State& state) {
  RegisterOnce();
  bf::World world(std::make_shared<bf::AssetDatabase>(BF_BENCH_FIXTURES));
  const bf::TemplateRef hundred{"Hundred"};
  world.Remove(*world.Instantiate(hundred));  // parse once: measure spawning, not file reading
  world.Frame(1.f / 60);
  for (auto _ : state) {
    bf::GameObject* root = world.Instantiate(hundred);
    // Removal and the frame after it stay off the clock, so only Instantiate is timed, and each
    // spawn's objects are removed before the next.
    state.PauseTiming();
    world.Remove(*root);
    world.Frame(1.f / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Spawn100ObjectTemplate)->Unit(benchmark::kMicrosecond);

void BM_FindWithTagAmong10000(benchmark::State& state) {
  bf::World world;
  // Only the last object created carries the wanted tag, so a search in creation order would pass
  // 9,999 others first.
  for (int i = 0; i < 10000; ++i) world.CreateObject("o").SetTag(i == 9999 ? "Wanted" : "Other");
  // Keeps the result in use, so the optimiser cannot discard it as unused.
  for (auto _ : state) benchmark::DoNotOptimize(world.FindWithTag("Wanted"));
}
BENCHMARK(BM_FindWithTagAmong10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
